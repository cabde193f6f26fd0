#include <gtest/gtest.h>

#include <string>

#include "screens/instructions.h"
#include "screens/title_menu.h"
#include "tests/support/game_rig.h"
#include "tests/support/golden_picture.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::Display;
using test::GameRig;

// Each screen as the player sees it once it waits for a key: the title's star field complete,
// the instructions between their bars.
TEST(ScreenGoldens, TitleAndInstructionsOnBothDisplays) {
  struct Case {
    Display display;
    const char* golden;
    bool title;
  };
  const Case CASES[] = {
      {Display::Hercules, "title_hercules.png", true},
      {Display::Cga, "instructions_cga.png", false},
      {Display::Hercules, "instructions_hercules.png", false},
  };
  for (const Case& c : CASES) {
    GameRig fixture(c.display);
    if (c.title) {
      fixture.typeAfter(2 * NS_PER_SECOND, {test::key('1')});
      showTitleMenu(fixture.pc);
    } else {
      fixture.typeAfter(20 * test::MS, {test::ESC});
      showInstructions(fixture.pc);
    }
    EXPECT_TRUE(test::matchesGolden(fixture.screen(), c.golden));
  }
}

}  // namespace
}  // namespace vorkadel
