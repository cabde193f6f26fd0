#pragma once
// DOS file names on a host that tells case apart.

#include <optional>
#include <string>
#include <string_view>

namespace vorkadel {

// The host path a DOS name stands for, relative to the current directory. '\' separates
// directories as '/' does. Each part is the entry of exactly that name, else the first entry
// (in byte order) whose name matches it ignoring ASCII case, else the part as written.
std::string hostPathOf(std::string_view dosName);

// The host path of the existing entry that a DOS name names, or nothing.
std::optional<std::string> findDosName(std::string_view dosName);

// Whether the file services accept the name: not empty, no NUL or other control character.
bool isAcceptableFileName(std::string_view dosName);

}  // namespace vorkadel
