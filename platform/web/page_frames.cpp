#include "platform/web/page_frames.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <array>

#include "platform/video/screen_picture.h"
#include "platform/web/page_bridge.h"

namespace vorkadel {

PageFrames::PageFrames(WebMachine& machine) : machine_(machine) {
  machine_.tones().setListener([this](const ScheduledTone& tone) {
    pageTone(tone);
    laidOut_.push_back(tone);
  });
  machine_.setBeforePageTurn([this] { requestFrameIfDue(); });
}

PageFrames::~PageFrames() {
  machine_.tones().setListener(nullptr);
  machine_.setBeforePageTurn(nullptr);
  if (frameRequested_) emscripten_cancel_animation_frame(frameRequest_);
}

EM_BOOL PageFrames::onFrame(double /*time*/, void* frames) {
  auto* self = static_cast<PageFrames*>(frames);
  self->frameRequested_ = false;
  self->refresh();
  return EM_FALSE;
}

// Tones laid out may yet be cut short, which the page must follow.
void PageFrames::requestFrameIfDue() {
  if (frameRequested_) return;
  if (machine_.video().changeCount() == shownCount_ && laidOut_.empty()) return;
  frameRequest_ = emscripten_request_animation_frame(onFrame, this);
  frameRequested_ = true;
}

void PageFrames::refresh() {
  present();
  followCutTones();
}

void PageFrames::present() {
  if (machine_.video().changeCount() == shownCount_) return;
  const ScreenImage image = machine_.video().snapshot();
  const GrayPicture picture = renderScreen(image);
  std::array<std::uint8_t, TEXT_COLUMNS * TEXT_ROWS> cells{};
  std::transform(image.text.begin(), image.text.end(), cells.begin(),
                 [](const TextCell& cell) { return cell.character; });
  pagePresent({picture.pixels.data(), picture.width, picture.height, image.mode == 0, cells.data(),
               image.changeCount});
  pageNameEditing(image.cursorShown);
  shownCount_ = image.changeCount;
}

// silence() drops the waiting tones and cuts the sounding one at that moment: a tone the page
// was told of that the timeline no longer holds as still sounding ends now, or never starts.
void PageFrames::followCutTones() {
  if (laidOut_.empty()) return;
  const std::int64_t now_ns = machine_.monotonicNs();
  const std::vector<ScheduledTone> sounding =
      machine_.tones().between(now_ns, std::numeric_limits<std::int64_t>::max());
  for (ScheduledTone& told : laidOut_) {
    if (told.end_ns <= now_ns) continue;
    const auto same = [&told](const ScheduledTone& t) { return t.start_ns == told.start_ns; };
    const auto held = std::find_if(sounding.begin(), sounding.end(), same);
    const std::int64_t end_ns =
        held != sounding.end() ? held->end_ns : std::max(told.start_ns, now_ns);
    if (end_ns == told.end_ns) continue;
    told.end_ns = end_ns;
    pageToneCut(told);
  }
  std::erase_if(laidOut_, [now_ns](const ScheduledTone& tone) { return tone.end_ns <= now_ns; });
}

}  // namespace vorkadel
