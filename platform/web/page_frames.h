#pragma once
// What the page shows and plays of the machine: the picture once it has changed, at the game's
// next turn or the display's next refresh, and the tones, laid out on the page's audio clock as
// soon as they are queued. A refresh is asked for only when there is something to do, so that a
// still picture costs the page nothing.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/video/screen_picture.h"
#include "platform/web/web_machine.h"

namespace vorkadel {

class PageFrames {
 public:
  // Follows the machine from now until destroyed.
  explicit PageFrames(WebMachine& machine);
  PageFrames(const PageFrames&) = delete;
  PageFrames& operator=(const PageFrames&) = delete;
  ~PageFrames();

  // One refresh of the display.
  void refresh();

 private:
  static int onFrame(double time, void* frames);
  void beforeTurn();
  void requestFrameIfDue();
  void present();
  // A tone that silence() cut short sounds no longer than that.
  void followCutTones();

  WebMachine& machine_;
  long frameRequest_ = 0;
  bool frameRequested_ = false;
  std::uint64_t shownCount_ = std::numeric_limits<std::uint64_t>::max();
  // When the last picture went to the page.
  std::int64_t presented_ns_ = std::numeric_limits<std::int64_t>::min() / 2;
  // The picture last sent to the page, and the text mode's rendering and the cells' characters.
  ScreenImage shown_;
  GrayPicture textPicture_;
  std::array<std::uint8_t, TEXT_COLUMNS * TEXT_ROWS> cells_{};
  // Tones laid out that have not ended yet, as the page was told them.
  std::vector<ScheduledTone> laidOut_;
};

}  // namespace vorkadel
