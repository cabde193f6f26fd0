/*
 * Holds the list of settings against its own help and against applySetting. The loops run over
 * settingList, so a new entry is checked without a new test: the values its help names must be
 * taken, its name must be found, and its usage must appear in the help. The last test fixes the
 * layout of a single help entry.
 */
#include "platform/settings/setting_list.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vorkadel {
namespace {

// The values the help names: each word of "white|amber|green", or the ends of "0-100".
std::vector<std::string> documentedValues(const std::string& form) {
  std::vector<std::string> values;
  const char between = form.find('|') != std::string::npos ? '|' : '-';
  // For "0-100" the first turn ends at 1 and gives "0". The second finds no further '-', so min
  // sets the end at the size, 5, and gives "100"; start is then 6 and the loop stops.
  for (std::size_t start = 0; start <= form.size();) {
    const std::size_t end = std::min(form.find(between, start), form.size());
    values.push_back(form.substr(start, end - start));
    start = end + 1;
  }
  return values;
}

TEST(SettingList, EverySettingTakesTheValuesItsHelpNamesEachToItsOwnEffect) {
  std::set<std::string_view> names;
  for (const Setting& setting : settingList()) {
    EXPECT_TRUE(names.insert(setting.name).second) << setting.name << " is listed twice";
    // Compares addresses: the lookup must give the list's own entry, not an equal copy.
    EXPECT_EQ(settingNamed(setting.name), &setting);
    const std::string form = setting.values.form();
    // A bare N names no values to try.
    if (form == "N") continue;
    std::vector<MachineSettings> effects;
    for (const std::string& value : documentedValues(form)) {
      MachineSettings settings;
      EXPECT_EQ(applySetting(settings, setting.name, value), SettingOutcome::Taken)
          << setting.name << '=' << value;
      // Compared with the earlier values and not with the defaults, because one of the values may
      // be the default itself.
      for (const MachineSettings& earlier : effects) {
        EXPECT_FALSE(settings == earlier) << setting.name << '=' << value << " changes nothing";
      }
      effects.push_back(settings);
    }
    MachineSettings settings;
    // The form as a whole, such as "0-100", is no value.
    EXPECT_EQ(applySetting(settings, setting.name, form), SettingOutcome::BadValue)
        << setting.name << '=' << form;
  }
  EXPECT_EQ(settingNamed("Zoom"), nullptr);
}

// Given by its name alone, a switch is on, as though it were given yes; the rest need a value.
TEST(SettingList, OnlyASwitchMeansYesByItsNameAlone) {
  for (const Setting& setting : settingList()) {
    const std::optional<std::string_view> alone = valueOfNameAlone(setting.name);
    EXPECT_EQ(alone.has_value(), setting.isSwitch) << setting.name;
    if (!alone) continue;
    MachineSettings byName;
    MachineSettings byYes;
    EXPECT_EQ(applySetting(byName, setting.name, *alone), SettingOutcome::Taken);
    EXPECT_EQ(applySetting(byYes, setting.name, "yes"), SettingOutcome::Taken);
    // The switch must also differ from the defaults, or two settings that both did nothing would
    // pass.
    EXPECT_TRUE(byName == byYes && !(byName == MachineSettings{})) << setting.name;
  }
  EXPECT_FALSE(valueOfNameAlone("sound"));
}

TEST(SettingList, TheHelpShowsEverySettingWithItsUsageAtTheStartOfItsEntry) {
  // The newline in front lets the first entry match a search for the start of a line too.
  const std::string help = "\n" + settingListHelp();
  for (const Setting& setting : settingList()) {
    EXPECT_NE(help.find("\n  " + settingUsage(setting)), std::string::npos)
        << settingUsage(setting) << " in\n"
        << help;
    EXPECT_NE(help.find(setting.help.substr(0, setting.help.find('\n'))), std::string::npos);
  }
}

// The text starts in one column; a usage that leaves less than two blanks before it stands on
// a line of its own.
TEST(HelpEntry, SetsTheTextInItsColumnBesideOrBelowTheUsage) {
  struct Case {
    std::string_view usage;
    std::string_view lines;
    std::string_view entry;
  };
  // The text starts after 25 characters. Two blanks and the 21 of --fullscreen[=yes|no] make 23,
  // which leaves just the two blanks needed; one character more and the text moves to the next
  // line.
  const std::vector<Case> cases = {
      {"--help", "this text\n", "  --help                 this text\n"},
      {"--fullscreen[=yes|no]", "full\n", "  --fullscreen[=yes|no]  full\n"},
      {"--fullscreen[=yes|no]x", "full\n",
       "  --fullscreen[=yes|no]x\n                         full\n"},
      {"--zoom N", "one\ntwo\n", "  --zoom N               one\n                         two\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(helpEntry(c.usage, c.lines), c.entry) << c.usage;
}

}  // namespace
}  // namespace vorkadel
