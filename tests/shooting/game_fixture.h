#pragma once
// A game set up as the start-up leaves it, on the virtual machine, and the helpers the play and
// screen tests share.

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/headless/virtual_machine.h"

namespace vorkadel::gametest {

enum class Display { Cga, Hercules };

inline VirtualMachineSettings settingsFor(Display display) {
  VirtualMachineSettings settings;
  if (display == Display::Hercules) {
    settings.adapter = VideoAdapter::Hercules;
    settings.herculesDriverResident = true;
  }
  return settings;
}

inline constexpr std::int64_t MS = 1'000'000;

inline constexpr PcKey ESC = PcKey::plain(27);
inline constexpr PcKey SPACE = PcKey::plain(' ');
inline constexpr PcKey key(char c) {
  return PcKey::plain(static_cast<std::uint8_t>(c));
}

// Mode, world window, aspect and the captured dot as the start-up leaves them; the screen
// cleared. The deadline keeps a test that never sees its key from running on.
struct GameFixture {
  explicit GameFixture(Display display = Display::Cga)
      : vm(settingsFor(display)), pc(vm), game{pc, vars} {
    const bool hercules = display == Display::Hercules;
    pc.screen.setScreenMode(hercules ? 3 : 2);
    pc.screen.setWorldWindow(-500, -500, 500, 500);
    vars.speedFactor = hercules ? 1.15f : 1.0f;
    vars.circleAspect = hercules ? 0.49f : 0.301f;
    vars.delayCount = 3;
    pc.screen.drawCircle(4, 4, 3, 1);
    pc.screen.floodFill(4, 4, 1, -1);
    pc.screen.captureImage(0, 0, 8, 8, vars.dotSprite);
    pc.screen.clearScreen();
    vm.setDeadline(vm.monotonicNs() + 600 * NS_PER_SECOND);
  }

  ScreenImage screen() { return vm.video().snapshot(); }
  std::int64_t now_ns() { return vm.monotonicNs(); }
  // Keys typed relative to the present moment of the virtual clock.
  void typeAfter(std::int64_t delay_ns, std::initializer_list<PcKey> keys) {
    vm.scheduleKeys(now_ns() + delay_ns, keys);
  }
  std::vector<ScheduledTone> tonesOf(std::int32_t freq_hz) const {
    std::vector<ScheduledTone> found;
    for (const ScheduledTone& tone : vm.toneLog()) {
      if (tone.freq_hz == freq_hz) found.push_back(tone);
    }
    return found;
  }

  VirtualMachine vm;
  Pc pc;
  GameVariables vars;
  Game game;
};

// The runtime's random formula written out once more, to check what the game drew.
class ReferenceRandom {
 public:
  Single next() {
    state_ =
        static_cast<std::uint32_t>((std::uint64_t{state_} * 16598013u + 12820163u) % 16777216u);
    return static_cast<Single>(state_) / 16777216.0f;
  }

 private:
  std::uint32_t state_ = 327680;
};

// How many random values the game has drawn since `before` was copied from its generator:
// found by where the game's next value falls in the sequence from there.
inline int randomValuesDrawnSince(RandomGenerator before, RandomGenerator now) {
  const Single next = now.randomUnit();
  for (int drawn = 0; drawn < 100000; ++drawn) {
    if (before.randomUnit() == next) return drawn;
  }
  return -1;
}

}  // namespace vorkadel::gametest
