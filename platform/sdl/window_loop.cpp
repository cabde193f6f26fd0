#include "platform/sdl/window_loop.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "platform/sdl/key_input.h"
#include "platform/sdl/pad_input.h"
#include "platform/sdl/screenshot.h"

namespace vorkadel {

namespace {

constexpr std::int64_t NS_PER_MS = 1'000'000;
// With the picture still, the loop wakes this often even without events.
constexpr std::int64_t STILL_WAIT_NS = 250 * NS_PER_MS;
// How long before the next refresh a picture is taken: the least that the last frames needed,
// so that a change coming just before a refresh is still shown at it.
constexpr std::int64_t FIRST_BUDGET_NS = 4 * NS_PER_MS;
constexpr std::int64_t LEAST_BUDGET_NS = 2 * NS_PER_MS;
constexpr std::int64_t BUDGET_STEP_DOWN_NS = NS_PER_MS / 10;
constexpr const char* SCREENSHOT_FOLDER = "screenshots";

class WindowLoop {
 public:
  explicit WindowLoop(WindowParts parts)
      : parts_(parts), period_ns_(parts.display.refreshPeriodNs()) {}

  // A picture that keeps changing is taken as late before each refresh as the renderer allows
  // (a renderer that syncs to the display waits for the refresh in show()); a change to a still
  // picture is shown at once; a still one costs nothing: the loop sleeps until an event or the
  // game's next change wakes it.
  void run(const std::atomic<bool>& gameEnded) {
    std::int64_t next_ns = parts_.machine.monotonicNs();
    bool onSchedule = false;
    while (!gameEnded) {
      // Events first, every time round: a show() that waits for the display's refresh must
      // not hold keys back while the picture keeps changing.
      handlePendingEvents();
      const std::int64_t now_ns = parts_.machine.monotonicNs();
      if (now_ns < next_ns) {
        waitForEvents(next_ns - now_ns);
        continue;
      }
      if (parts_.trace) toneWatcher_.report(parts_.machine.tones(), now_ns, *parts_.trace);
      if (needsShowing()) {
        show();
        const std::int64_t shown_ns = parts_.machine.monotonicNs();
        if (onSchedule) adaptBudget(shown_ns - now_ns);
        next_ns = shown_ns + period_ns_ - budget_ns_;
        onSchedule = true;
        continue;
      }
      onSchedule = false;
      parts_.machine.wakeOnChange(shownCount_, SDL_USEREVENT);
      // A change just before the wake-up was armed would wake nobody.
      // The tone watcher reports late tones with their own moments, so it needs no wake-ups.
      if (!needsShowing()) waitForEvents(STILL_WAIT_NS);
    }
  }

 private:
  // A picture begun on schedule returns at the refresh when it was in time; one that took
  // half a refresh longer than its budget missed it.
  void adaptBudget(std::int64_t took_ns) {
    if (took_ns > budget_ns_ + period_ns_ / 2) {
      budget_ns_ = std::min(budget_ns_ + NS_PER_MS, period_ns_ / 2);
    } else {
      budget_ns_ = std::max(budget_ns_ - BUDGET_STEP_DOWN_NS, LEAST_BUDGET_NS);
    }
  }

  bool needsShowing() const {
    return redraw_ || parts_.machine.video().changeCount() != shownCount_;
  }

  // Sleeps in the event queue for at most the time; events wake it at once.
  void waitForEvents(std::int64_t wait_ns) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>((wait_ns + NS_PER_MS - 1) / NS_PER_MS))) {
      return;
    }
    handle(event);
    handlePendingEvents();
  }

  void handlePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return parts_.machine.requestEnd();
      case SDL_WINDOWEVENT:
      case SDL_RENDER_TARGETS_RESET:  // a texture drawn into lost what it held
        redraw_ = redrawWhole_ = true;
        return;
      case SDL_RENDER_DEVICE_RESET:
        parts_.display.renderDeviceReset();
        redraw_ = redrawWhole_ = true;
        return;
      default:
        break;
    }
    if (pads_.handle(event, parts_.machine)) return;
    switch (handleKeyEvent(event, parts_.machine)) {
      case MachineKey::ToggleFullscreen:
        parts_.display.toggleFullscreen();
        redraw_ = redrawWhole_ = true;
        return;
      case MachineKey::Screenshot:
        return takeScreenshot();
      case MachineKey::None:
        return;
    }
  }

  void show() {
    const ScreenImage image = parts_.machine.video().snapshot();
    parts_.display.show(image, redrawWhole_);
    redrawWhole_ = false;
    shownCount_ = image.changeCount;
    redraw_ = false;
    if (parts_.trace) parts_.trace->frame(parts_.machine.monotonicNs(), shownCount_);
  }

  void takeScreenshot() {
    std::string error;
    const auto path = saveScreenshot(parts_.machine.video().snapshot(), SCREENSHOT_FOLDER, &error);
    if (path) {
      std::cout << "VORKADEL: screenshot " << *path << std::endl;
    } else {
      std::cerr << "VORKADEL: no screenshot: " << error << std::endl;
    }
  }

  WindowParts parts_;
  std::int64_t period_ns_ = 0;
  std::int64_t budget_ns_ = FIRST_BUDGET_NS;
  std::uint64_t shownCount_ = std::numeric_limits<std::uint64_t>::max();
  bool redraw_ = true;
  bool redrawWhole_ = true;  // the window was resized or uncovered
  ToneWatcher toneWatcher_;
  PadInput pads_;
};

}  // namespace

void serveWindow(WindowParts parts, const std::atomic<bool>& gameEnded) {
  WindowLoop(parts).run(gameEnded);
}

}  // namespace vorkadel
