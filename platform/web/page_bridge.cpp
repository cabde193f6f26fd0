/*
 * Carries calls from C++ to the page's script. Each page function wraps one script stub, turning
 * nanoseconds into milliseconds, flags into ints and change counts into doubles on the way out,
 * and milliseconds into whole nanoseconds on the way back. No state is kept here between calls.
 * Only pageSleep and pageNap suspend the C++ side until a promise settles.
 */
#include "platform/web/page_bridge.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "platform/core/video_memory.h"

// The script's side lives in page/page_*.js, merged into the same module as `VorkadelPage`.
// Times cross as milliseconds in doubles: the page's own unit, exact to well below a
// microsecond for days.

EM_JS(double, vorkadel_page_now_ms, (), { return performance.now(); });

// While the await is pending the browser goes on running its events, so page handlers may have
// changed shared state by the time this returns.
EM_ASYNC_JS(void, vorkadel_page_sleep, (double ms), { await VorkadelPage.sleep(ms, false); });

EM_ASYNC_JS(void, vorkadel_page_nap, (double ms), { await VorkadelPage.sleep(ms, true); });

EM_JS(double, vorkadel_page_timer_grain_ms, (), { return VorkadelPage.timerGrainMs; });

EM_JS(void, vorkadel_page_key_typed, (), { VorkadelPage.keyTyped(); });

// The grey pixels go over as a view of the module's memory, width * height bytes, not as a copy:
// the script can rely on them only during the call, since later writes show through and memory
// growth detaches the view. The cells are copied by slice and may be kept.
EM_JS(void, vorkadel_page_present,
      (const std::uint8_t* grey, int width, int height, int text, const std::uint8_t* cells,
       int cell_count, double change_count),
      {
        VorkadelPage.present(HEAPU8.subarray(grey, grey + width * height), width, height, text != 0,
                             HEAPU8.slice(cells, cells + cell_count), change_count);
      });

EM_JS(void, vorkadel_page_name_editing, (int editing), { VorkadelPage.nameEditing(editing != 0); });

EM_JS(void, vorkadel_page_tone, (double start_ms, double end_ms, int freq_hz, int periods),
      { VorkadelPage.tone(start_ms, end_ms, freq_hz, periods); });

EM_JS(void, vorkadel_page_tone_cut, (double start_ms, double end_ms),
      { VorkadelPage.toneCut(start_ms, end_ms); });

EM_JS(void, vorkadel_page_counted, (int passes, double start_ms, double end_ms),
      { VorkadelPage.counted(passes, start_ms, end_ms); });

EM_JS(void, vorkadel_page_key_taken, (int character, int scan_code, double change_count),
      { VorkadelPage.keyTaken(character, scan_code, change_count); });

namespace vorkadel {

namespace {

constexpr double NS_PER_MS = 1e6;

// No offset is added, so a time keeps its origin: 1500000 ns becomes 1.5 ms.
double toMs(std::int64_t ns) {
  return static_cast<double>(ns) / NS_PER_MS;
}

}  // namespace

std::int64_t pageNowNs() {
  // Rounded to the nearest, since a product that lands just below a whole nanosecond would lose
  // one if cut off.
  return std::llround(vorkadel_page_now_ms() * NS_PER_MS);
}

void pageSleep(double ms) {
  vorkadel_page_sleep(ms);
}

void pageNap(double ms) {
  vorkadel_page_nap(ms);
}

std::int64_t pageTimerGrainNs() {
  return std::llround(vorkadel_page_timer_grain_ms() * NS_PER_MS);
}

void pageKeyTyped() {
  vorkadel_page_key_typed();
}

// cellCharacters must point to 80 * 25 = 2000 readable bytes in the graphics modes too, as the
// count does not depend on textMode. The change count stays exact as a double up to 2^53.
void pagePresent(const PagePicture& picture) {
  vorkadel_page_present(picture.grey, picture.width, picture.height, picture.textMode ? 1 : 0,
                        picture.cellCharacters, TEXT_COLUMNS * TEXT_ROWS,
                        static_cast<double>(picture.changeCount));
}

void pageNameEditing(bool cursorShown) {
  vorkadel_page_name_editing(cursorShown ? 1 : 0);
}

void pageTone(const ScheduledTone& tone) {
  vorkadel_page_tone(toMs(tone.start_ns), toMs(tone.end_ns), tone.freq_hz, tone.periods);
}

// Only the start and end cross; the script gets neither frequency nor periods to tell tones apart.
void pageToneCut(const ScheduledTone& tone) {
  vorkadel_page_tone_cut(toMs(tone.start_ns), toMs(tone.end_ns));
}

void pageCounted(std::int32_t passes, std::int64_t start_ns, std::int64_t end_ns) {
  vorkadel_page_counted(passes, toMs(start_ns), toMs(end_ns));
}

void pageKeyTaken(int character, int scanCode, std::uint64_t changeCount) {
  vorkadel_page_key_taken(character, scanCode, static_cast<double>(changeCount));
}

}  // namespace vorkadel
