#include "platform/web/page_frames.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "platform/video/screen_picture.h"
#include "platform/web/page_bridge.h"

namespace vorkadel {

namespace {

// A picture that changed goes to the page at the game's next turn once the last one went at
// least this long ago, and the page draws it at the display's next refresh; one that changed
// sooner waits for the next animation frame. Each step of the running dot goes at its turn,
// so the page's thread takes part in no refresh of the display while the dot runs.
constexpr std::int64_t SHORTEST_PRESENT_GAP_NS = 8'000'000;

}  // namespace

PageFrames::PageFrames(WebMachine& machine) : machine_(machine) {
  machine_.tones().setListener([this](const ScheduledTone& tone) {
    pageTone(tone);
    laidOut_.push_back(tone);
  });
  machine_.setBeforePageTurn([this] { beforeTurn(); });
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

void PageFrames::beforeTurn() {
  const bool changed = machine_.video().changeCount() != shownCount_;
  if (changed && machine_.monotonicNs() - presented_ns_ >= SHORTEST_PRESENT_GAP_NS) {
    refresh();
  } else {
    requestFrameIfDue();
  }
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

// A graphics picture goes to the page as the machine holds it (any pixel but 0 is lit), from a
// copy whose storage is kept: the page paints sixty of them a second while the dot runs.
void PageFrames::present() {
  if (machine_.video().changeCount() == shownCount_) return;
  machine_.video().copyTo(shown_);
  const bool textMode = shown_.mode == 0;
  if (textMode) textPicture_ = renderScreen(shown_);
  std::transform(shown_.text.begin(), shown_.text.end(), cells_.begin(),
                 [](const TextCell& cell) { return cell.character; });
  if (textMode) {
    pagePresent({textPicture_.pixels.data(), textPicture_.width, textPicture_.height, true,
                 cells_.data(), shown_.changeCount});
  } else {
    pagePresent({shown_.pixels.data(), shown_.width, shown_.height, false, cells_.data(),
                 shown_.changeCount});
  }
  pageNameEditing(shown_.cursorShown);
  shownCount_ = shown_.changeCount;
  presented_ns_ = machine_.monotonicNs();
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
