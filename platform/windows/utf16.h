#pragma once
// The program's strings are UTF-8; Windows' wide calls take UTF-16.

#include <string>
#include <string_view>

namespace vorkadel {

std::wstring widened(std::string_view utf8);
std::string narrowed(std::wstring_view utf16);

}  // namespace vorkadel
