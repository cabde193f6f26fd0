#pragma once
// The host's names in UTF-8 on every host: the environment's values and the paths of files the
// program writes for the player (a trace, a picture). POSIX keeps them as bytes; Windows in
// UTF-16, which its narrow calls would turn into the code page and lose an é.

#include <cstdio>
#include <optional>
#include <string>

namespace vorkadel {

// The variable's value; nothing when it is not set.
std::optional<std::string> environmentValue(const char* name);

// std::fopen of a UTF-8 path.
std::FILE* openHostFile(const std::string& path, const char* mode);

}  // namespace vorkadel
