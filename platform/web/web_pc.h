#pragma once
// The program in the page: the game folder in the browser's storage, the picture on the
// canvas, keys, sound, and a fresh start in the same page when the program asks for it.

#include <functional>

#include "platform/pc.h"
#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

// Runs the program until it ends (then the page says so), recorded for the page with the
// outcomes `shown` reads off the screen, or shows the replay the page was given; returns its
// exit status.
int runOnWebPage(const std::function<void(Pc&)>& program, ShownOutcomes& shown);

}  // namespace vorkadel
