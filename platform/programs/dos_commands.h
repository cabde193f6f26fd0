#pragma once
// The rules DOS applied to a command line and to the name of a program to start.

#include <string>
#include <string_view>

namespace vorkadel {

// The longest command that fits DOS's command tail behind "/C ".
inline constexpr std::size_t MAX_COMMAND_CHARACTERS = 124;

// The command as the host's interpreter is to run it: when its first word names a file in the
// current directory (DOS lookup), that file runs, as DOS searched the current directory first.
std::string hostCommandOf(std::string_view command);

// Whether DOS would have taken the text as a file name in the current directory: not empty, no
// directory part, no control character and none of  " * + , / : ; < = > ? [ \ ] |
bool isWellFormedProgramName(std::string_view name);

}  // namespace vorkadel
