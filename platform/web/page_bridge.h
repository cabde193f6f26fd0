#pragma once
// The calls from the machine into the page's script (platform/web/page/page_*.js). Only
// platform/web/ includes this.

#include <cstdint>

#include "platform/core/tone_timeline.h"

namespace vorkadel {

// The page's clock in nanoseconds (performance.now(); never goes back).
std::int64_t pageNowNs();
// Gives the page its turn for about the milliseconds (0: one turn of its event loop) and
// returns after it; without the 4 ms floor that nested browser timers have.
void pageSleep(double ms);
// The same, but a key typed meanwhile ends it at once (pageKeyTyped).
void pageNap(double ms);
void pageKeyTyped();
// How finely the page's sleeps end: a millisecond on timers, a microsecond on a wait of a
// cross-origin isolated page.
std::int64_t pageTimerGrainNs();
// Shows a picture of the size (any pixel but 0 lit) in the monitor's colour; text mode or graphics.
// The page keeps the characters last printed into the 80 x 25 cells (for tests) and the video
// memory's change count (for its timing log).
struct PagePicture {
  const std::uint8_t* grey = nullptr;
  int width = 0;
  int height = 0;
  bool textMode = false;
  const std::uint8_t* cellCharacters = nullptr;  // 25 rows of 80
  std::uint64_t changeCount = 0;
};
void pagePresent(const PagePicture& picture);
// Whether the game's text cursor is shown: only its name editor shows it, and the page then
// offers the editor's keys and the system's keyboard.
void pageNameEditing(bool cursorShown);
// Lays a tone out on the page's audio clock: monotonic start and end, frequency 0 for a pause.
void pageTone(const ScheduledTone& tone);
// A tone laid out before now ends earlier (or, ending at its start, never sounds).
void pageToneCut(const ScheduledTone& tone);
// A run of the counting loop (or a counted wait) from start to end, for the page's timing log.
void pageCounted(std::int32_t passes, std::int64_t start_ns, std::int64_t end_ns);
// A key the game took, for the page's timing log.
void pageKeyTaken(int character, int scanCode, std::uint64_t changeCount);

}  // namespace vorkadel
