#pragma once
// The program in the page: the game folder in the browser's storage, the picture on the
// canvas, keys, sound, and a fresh start in the same page when the program asks for it.

#include <functional>

#include "platform/pc.h"

namespace vorkadel {

// Runs the program until it ends (then the page says so); returns its exit status.
int runOnWebPage(const std::function<void(Pc&)>& program);

}  // namespace vorkadel
