#include "platform/sdl/pad_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace vorkadel {
namespace {

// SDL's own virtual game controller, its buttons pressed through SDL's event queue as a real
// pad's would be.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    // Button i of the virtual joystick is SDL's controller button i.
    desc.button_mask = (1U << desc.nbuttons) - 1;
    desc.name = "VORKADEL test pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  }
  bool attached() const { return joystick_ != nullptr; }
  void set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }

 private:
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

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

}  // namespace
}  // namespace vorkadel
