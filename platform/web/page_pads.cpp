#include "platform/web/page_pads.h"

#include <emscripten/emscripten.h>

#include "platform/web/page_keys.h"

EM_JS(void, vorkadel_page_shake_pads, (), { VorkadelPads.shake(); });

namespace vorkadel {

namespace {

// The page's script calls in from its own event, between two turns of the game.
WebMachine* typingMachine = nullptr;

}  // namespace

void pageShakePads() {
  vorkadel_page_shake_pads();
}

PagePads::PagePads(WebMachine& machine) {
  typingMachine = &machine;
}

PagePads::~PagePads() {
  typingMachine = nullptr;
}

}  // namespace vorkadel

// A button of the standard layout went down. Its result says whether it typed a key.
extern "C" EMSCRIPTEN_KEEPALIVE int vorkadel_page_pad_button(int index) {
  using namespace vorkadel;
  if (typingMachine == nullptr) return 0;
  const std::optional<PadButton> button = padButtonOfStandardGamepad(index);
  if (!button) return 0;
  const std::optional<PcKey> key = pcKeyForPadButton(*button);
  if (!key) return 0;
  typingMachine->typeKey(*key);
  return 1;
}
