/*
 * Turns a DOS command line into one for the host's shell. hostCommandOf takes the first word,
 * looks it up as a DOS name and, when that finds a regular file, puts the found program in its
 * place. In every other case the command comes back unchanged.
 */
#include "platform/programs/dos_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/files/dos_names.h"
#include "platform/programs/host_shell.h"

namespace vorkadel {

namespace {

constexpr std::string_view REFUSED_NAME_CHARACTERS = "\"*+,/:;<=>?[\\]|";
constexpr std::string_view WORD_SEPARATORS = " \t";

bool isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string hostCommandOf(std::string_view command) {
  // A search that finds nothing gives npos, clamped here to the length: a blank command yields an
  // empty first word, which is refused below.
  const std::size_t start = std::min(command.find_first_not_of(WORD_SEPARATORS), command.size());
  const std::size_t end = std::min(command.find_first_of(WORD_SEPARATORS, start), command.size());
  const std::string_view firstWord = command.substr(start, end - start);
  if (!isWellFormedProgramName(firstWord)) return std::string(command);
  const std::optional<std::string> found = findDosName(firstWord);
  if (!found || !isRegularFile(*found)) return std::string(command);
  // Only the word is replaced: in "  GAME /x" it spans 2 to 6, and the blanks and arguments around
  // it are kept.
  return std::string(command.substr(0, start)) + programInCurrentFolder(*found) +
         std::string(command.substr(end));
}

bool isWellFormedProgramName(std::string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and be refused
    // as control characters.
    return static_cast<unsigned char>(c) < 0x20 ||
           REFUSED_NAME_CHARACTERS.find(c) != std::string_view::npos;
  });
}

}  // namespace vorkadel
