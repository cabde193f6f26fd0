#include "platform/sdl/pad_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <thread>

#include "app/main_loop.h"
#include "platform/core/program_runner.h"
#include "tests/sdl/virtual_pad.h"

namespace vorkadel {
namespace {

using test::VirtualPad;

class PadInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }

  // What the window's loop does with the queue: every event to the pads.
  int serveEvents() {
    int handled = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handled += pads_.handle(event, machine_) ? 1 : 0;
    return handled;
  }
  std::optional<PcKey> typed() { return machine_.typeAhead().pop(); }
  void press(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.set(button, true);
    serveEvents();
    pad.set(button, false);
    serveEvents();
  }
  // Serves the events until the condition holds, for at most 20 s.
  bool serveUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      serveEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Presses the button every quarter second until the condition holds, for at most 20 s. The
  // game empties the keyboard after it draws a screen, so a single press made as the screen
  // appears may be thrown away; few enough presses that the type-ahead buffer keeps room.
  bool pressUntil(VirtualPad& pad, SDL_GameControllerButton button,
                  const std::function<bool()>& condition) {
    auto nextPress = std::chrono::steady_clock::now();
    return serveUntil([&] {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= nextPress) {
        press(pad, button);
        nextPress += std::chrono::milliseconds(250);
      }
      return false;
    });
  }
  bool menuShown() { return machine_.video().snapshot().cell(15, 31).character == '1'; }

  RealMachine machine_{VideoAdapter::Cga, false, nullptr};
  PadInput pads_;
};

TEST_F(PadInputTest, AButtonPressedOnAVirtualPadTypesItsKeyOnceUntilReleased) {
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  serveEvents();  // the pad plugged in, opened as a game controller
  const struct {
    SDL_GameControllerButton button;
    std::optional<PcKey> key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PcKey::plain(' ')},
      {SDL_CONTROLLER_BUTTON_B, PcKey::plain(27)},
      {SDL_CONTROLLER_BUTTON_START, PcKey::plain(13)},
      {SDL_CONTROLLER_BUTTON_BACK, PcKey::plain('9')},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PcKey::plain('1')},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PcKey::plain('2')},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PcKey::special(75)},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PcKey::special(77)},
      {SDL_CONTROLLER_BUTTON_Y, std::nullopt},
  };
  for (const auto& c : cases) {
    pad.set(c.button, true);
    EXPECT_GT(serveEvents(), 0) << "no event for button " << c.button;
    // Held, it types nothing more.
    serveEvents();
    pad.set(c.button, false);
    serveEvents();
    EXPECT_EQ(typed(), c.key) << "button " << c.button;
    EXPECT_EQ(typed(), std::nullopt) << "button " << c.button;
  }
}

TEST_F(PadInputTest, APadPluggedOutAndInAgainStillTypes) {
  {
    VirtualPad first;
    ASSERT_TRUE(first.attached()) << SDL_GetError();
    serveEvents();
  }
  EXPECT_GT(serveEvents(), 0);  // removed
  VirtualPad second;
  ASSERT_TRUE(second.attached()) << SDL_GetError();
  serveEvents();
  second.set(SDL_CONTROLLER_BUTTON_A, true);
  serveEvents();
  EXPECT_EQ(typed(), PcKey::plain(' '));
}

// The whole program on the real machine, its game thread beside this one, which serves SDL's
// events as the window's loop does: the d-pad's up chooses a game, the south button fires until
// the shot's tone is laid out, the east one abandons the game, Back ends the program.
TEST_F(PadInputTest, TheSouthButtonFiresAShotInTheGame) {
  VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  serveEvents();
  constexpr std::int32_t SHOT_HZ = 100, SHOT_PERIODS = 33;
  std::atomic<int> shots = 0;
  machine_.tones().setListener([&shots](const ScheduledTone& tone) {
    if (tone.freq_hz == SHOT_HZ && tone.periods == SHOT_PERIODS) ++shots;
  });
  std::atomic<bool> ended = false;
  ProgramOutcome outcome;
  std::thread game([&] {
    outcome = runProgramStart(
        [&] {
          Pc pc(machine_);
          runVorkadel(pc);
        },
        std::cerr);
    ended = true;
  });
  const bool menu = serveUntil([&] { return menuShown(); });
  const bool shot = menu &&
                    pressUntil(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, [&] { return !menuShown(); }) &&
                    pressUntil(pad, SDL_CONTROLLER_BUTTON_A, [&] { return shots > 0; });
  const bool backToMenu =
      shot && pressUntil(pad, SDL_CONTROLLER_BUTTON_B, [&] { return menuShown(); });
  if (!backToMenu || !pressUntil(pad, SDL_CONTROLLER_BUTTON_BACK, [&] { return ended.load(); })) {
    machine_.requestEnd();
  }
  game.join();
  machine_.tones().setListener(nullptr);
  EXPECT_TRUE(menu) << "no title menu";
  EXPECT_TRUE(shot) << "no shot fired";
  EXPECT_TRUE(backToMenu) << "ESC did not abandon the game";
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace vorkadel
