#include "app/driver_start.h"

#include <cstddef>
#include <string_view>

#include "game/clock_wait.h"
#include "game/texts.h"

namespace vorkadel {

namespace {

constexpr std::string_view DRIVER_FILE = "KWTHERC.COM";
constexpr std::string_view OWN_EXECUTABLE = "VORKADEL.EXE";

struct MessageLine {
  TextId text = TextId{};
  bool lineEnd = false;
};

constexpr MessageLine MESSAGE_A[] = {{TextId::StartupNoDriver, false}};
constexpr MessageLine MESSAGE_B[] = {{TextId::StartupWrongFolder, false}};
constexpr MessageLine MESSAGE_C[] = {{TextId::StartupDriverLine1, true},
                                     {TextId::StartupDriverLine2, true},
                                     {TextId::StartupDriverLine3, true}};
constexpr Single MESSAGE_A_SECONDS = 5;
constexpr Single MESSAGE_B_SECONDS = 5;
constexpr Single MESSAGE_C_SECONDS = 10;

// The text screen is still the cleared one of the start, cursor at row 1, column 1. The wait
// reads no keys: it cannot be shortened.
template <std::size_t LINES>
[[noreturn]] void stopWithMessage(Pc& pc, const MessageLine (&message)[LINES], Single wait_s) {
  Screen& screen = pc.screen;
  screen.setScreenMode(0);
  screen.setTextColors(7, 0);
  for (const MessageLine& line : message) screen.printText(gameText(pc, line.text), line.lineEnd);
  waitClockSeconds(pc.clock, wait_s);
  screen.setTextColors(7, 0);
  screen.clearScreen();
  pc.programs.endProgram();
}

// The existence test of the runtime: open and close at once, the capture catching a failure.
bool fileOpens(Pc& pc, const std::int16_t& lastError, std::string_view name) {
  pc.files.openForInput(1, name);
  pc.files.closeFile(1);
  return lastError == 0;
}

}  // namespace

void startWithHerculesDriver(Pc& pc, std::int16_t& lastError) {
  lastError = 0;
  if (!fileOpens(pc, lastError, DRIVER_FILE)) stopWithMessage(pc, MESSAGE_A, MESSAGE_A_SECONDS);
  if (!fileOpens(pc, lastError, OWN_EXECUTABLE)) stopWithMessage(pc, MESSAGE_B, MESSAGE_B_SECONDS);
  if (pc.programs.startedAfterDriver()) stopWithMessage(pc, MESSAGE_C, MESSAGE_C_SECONDS);
  pc.programs.runProgram(DRIVER_FILE);
  if (lastError != 0) stopWithMessage(pc, MESSAGE_C, MESSAGE_C_SECONDS);
  pc.programs.restartProgram(OWN_EXECUTABLE, /*afterDriver=*/true);
  // Only a malformed name comes back, and ours is well formed; should it ever, the driver
  // route has failed all the same.
  stopWithMessage(pc, MESSAGE_C, MESSAGE_C_SECONDS);
}

}  // namespace vorkadel
