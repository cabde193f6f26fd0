/*
 * Copies the arguments after argv[0] unchanged; argc must be at least 1.
 */
#include "tools/vorkadel-script/script_words.h"

namespace vorkadel {

std::vector<std::string> scriptWords(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace vorkadel
