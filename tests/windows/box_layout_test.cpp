#include "app/desktop/windows/box_layout.h"

#include <gtest/gtest.h>

#include <utility>

namespace vorkadel {
namespace {

TEST(BoxLayout, PutsEachEntrysDescriptionAfterATabAndJoinsItsLines) {
  const std::pair<std::string, std::string> cases[] = {
      {"Usage: vorkadel [setting...]\n", "Usage: vorkadel [setting...]\n"},
      {"  --volume 0-100         loudness of the speaker (default 50)\n",
       "--volume 0-100\n\tloudness of the speaker (default 50)\n"},
      {"  --video cga|hercules   display adapter (default cga); the Hercules mode needs\n"
       "                         KWTHERC.COM, which the game runs itself\n"
       "  --mute[=yes|no]        no sound\n",
       "--video cga|hercules\n\tdisplay adapter (default cga); the Hercules mode needs "
       "KWTHERC.COM, which the game runs itself\n--mute[=yes|no]\n\tno sound\n"},
      // A term too long for its column has its description on the next line.
      {"  --monitor white|amber|green\n"
       "                         colour of the Hercules monochrome monitor (default white)\n",
       "--monitor white|amber|green\n\tcolour of the Hercules monochrome monitor (default "
       "white)\n"},
      // Text after the entries stays as it is; an indented line after it is an entry again.
      {"The command line wins.\n  video = hercules       ('#' starts a comment)\nEnd",
       "The command line wins.\nvideo = hercules\n\t('#' starts a comment)\nEnd"},
      {"VORKADEL: C:\\users\\Jos\xc3\xa9\\vorkadel.conf:3: bad value\n",
       "VORKADEL: C:\\users\\Jos\xc3\xa9\\vorkadel.conf:3: bad value\n"},
      {"", ""},
  };
  for (const auto& [text, laidOut] : cases) EXPECT_EQ(laidOutForBox(text), laidOut) << text;
}

}  // namespace
}  // namespace vorkadel
