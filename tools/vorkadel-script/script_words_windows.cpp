/*
 * Ignores argc and argv, and returns what commandLineWords gives instead.
 */
#include "tools/vorkadel-script/script_words.h"

#include "app/desktop/windows/wide_arguments.h"

namespace vorkadel {

std::vector<std::string> scriptWords(int /*argc*/, char** /*argv*/) {
  return commandLineWords();
}

}  // namespace vorkadel
