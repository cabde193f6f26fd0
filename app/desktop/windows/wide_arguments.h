#pragma once
// The words of this program's command line, as Windows keeps it: in UTF-16, so that a name
// with letters outside the code page (a folder with an é) reaches the program whole.

#include <string>
#include <vector>

namespace vorkadel {

// The words after the program's name, in UTF-8, split by the C runtime's rules.
std::vector<std::string> commandLineWords();

}  // namespace vorkadel
