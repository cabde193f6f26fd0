#include "platform/web/page_keyboard.h"

#include <emscripten/html5.h>

#include "platform/web/page_keys.h"
#include "platform/web/page_session.h"

namespace vorkadel {

namespace {

// True when the key was the game's or the machine's, so that the browser does nothing more
// with it (Tab moving the focus, F5 reloading, Backspace going back).
EM_BOOL onKeyDown(int /*eventType*/, const EmscriptenKeyboardEvent* event, void* machine) {
  const PageKeyMeaning meaning =
      meaningOfKeyPress({event->key, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0});
  if (meaning.toggleFullscreen) {
    // A held machine key repeats; only its first press counts.
    if (!event->repeat) pageToggleFullscreen();
    return EM_TRUE;
  }
  if (!meaning.pcKey) return EM_FALSE;
  static_cast<WebMachine*>(machine)->typeKey(*meaning.pcKey);
  return EM_TRUE;
}

}  // namespace

PageKeyboard::PageKeyboard(WebMachine& machine) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &machine, EM_FALSE, onKeyDown);
}

PageKeyboard::~PageKeyboard() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

}  // namespace vorkadel
