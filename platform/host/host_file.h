#pragma once
// Reading a small file of the player's (the settings file, a replay) by its UTF-8 name: only a
// regular file is read, without waiting for a FIFO or a device, and of it at most the bytes
// asked for, so that no name the player gives can hold up or swamp the program.

#include <cstddef>
#include <string>

namespace vorkadel {

struct HostFileText {
  bool regular = true;   // false: a FIFO, a device, a folder; nothing was read
  int error = 0;         // the errno of a failed open or read (ENOENT: there is no file)
  bool tooLong = false;  // with HostFileLength::Refuse: longer than asked; nothing kept
  std::string text;
};

// What a file longer than the bytes asked for gives: its first bytes (a settings file), or
// nothing, refused before it is read (a replay).
enum class HostFileLength { ReadItsStart, Refuse };

HostFileText readHostFile(const std::string& path, std::size_t mostBytes,
                          HostFileLength longer = HostFileLength::ReadItsStart);

}  // namespace vorkadel
