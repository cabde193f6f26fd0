#pragma once
// The words of vorkadel-script's command line in UTF-8 on every host: on Windows from its
// UTF-16 command line, so that a replay named outside the code page (łódź.vkr) is found.

#include <string>
#include <vector>

namespace vorkadel {

// The words after the program's name.
std::vector<std::string> scriptWords(int argc, char** argv);

}  // namespace vorkadel
