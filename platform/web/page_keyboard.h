#pragma once
// The page's key presses into the machine's type-ahead buffer; Alt+Enter switches full screen.

#include "platform/web/web_machine.h"

namespace vorkadel {

// Listens while it lives.
class PageKeyboard {
 public:
  explicit PageKeyboard(WebMachine& machine);
  PageKeyboard(const PageKeyboard&) = delete;
  PageKeyboard& operator=(const PageKeyboard&) = delete;
  ~PageKeyboard();
};

}  // namespace vorkadel
