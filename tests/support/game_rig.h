#pragma once
// The game on the virtual machine: one start of the program, and the rig that has run the
// real start-up on it, with the keys and the look at the screen that the game tests share.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/headless/virtual_machine.h"

namespace vorkadel::test {

enum class Display { Cga, Hercules };

// A CGA card, or a Hercules card with its driver resident; the game speaking the language.
VirtualMachineSettings settingsFor(Display display, Language language = Language::Dutch);

inline constexpr PcKey ESC = PcKey::plain(27);
inline constexpr PcKey SPACE = PcKey::plain(' ');
inline constexpr PcKey ENTER = PcKey::plain(13);
inline constexpr PcKey key(char c) {
  return PcKey::plain(static_cast<std::uint8_t>(c));
}
std::vector<PcKey> keysFor(std::string_view text);

// One start of the program on a virtual machine, nothing run yet.
struct VirtualStart {
  explicit VirtualStart(VirtualMachineSettings settings = {});
  // With other system calls for the files than the real ones (tests inject failures).
  VirtualStart(VirtualMachineSettings settings, SystemCalls& systemCalls);

  ScreenImage screen() { return vm.video().snapshot(); }
  std::int64_t now_ns() { return vm.monotonicNs(); }
  // Keys typed relative to the present moment of the virtual clock.
  void typeAfter(std::int64_t delay_ns, std::initializer_list<PcKey> keys);
  std::vector<ScheduledTone> tonesOf(std::int32_t freq_hz) const;

  VirtualMachine vm;
  Pc pc;
  GameVariables vars;
  Game game{pc, vars};
};

// After the real startUpDisplay, with the screen cleared as the title screen leaves it and a
// deadline that turns a screen that never returns into a failed test.
struct GameRig : VirtualStart {
  explicit GameRig(Display display = Display::Cga, Language language = Language::Dutch);
  GameRig(Display display, SystemCalls& systemCalls);

 private:
  void startUp();
};

// The text row (1 to 25) of the screen's text cells, 80 code page 437 bytes.
std::string textRow(const ScreenImage& image, int row);
bool screenShows(const ScreenImage& image, const std::string& text);

// The runtime's random formula written out once more, to check what the game drew.
class ReferenceRandom {
 public:
  Single next();

 private:
  std::uint32_t state_ = 327680;
};

// How many random values the game has drawn since `before` was copied from its generator:
// found by where the game's next value falls in the sequence from there.
int randomValuesDrawnSince(RandomGenerator before, RandomGenerator now);

}  // namespace vorkadel::test
