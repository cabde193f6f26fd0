#pragma once
// The browser's gamepads: the page's script (page/page_pads.js) reports each button pressed,
// which the machine types as the pad's rule gives it, as the desktop does; and shakes them.

#include "platform/web/web_machine.h"

namespace vorkadel {

// Shakes the connected pads that can (a standard pad with a rumble motor), as a hit does.
void pageShakePads();

// Types the pads' presses into the machine while it lives.
class PagePads {
 public:
  explicit PagePads(WebMachine& machine);
  PagePads(const PagePads&) = delete;
  PagePads& operator=(const PagePads&) = delete;
  ~PagePads();
};

}  // namespace vorkadel
