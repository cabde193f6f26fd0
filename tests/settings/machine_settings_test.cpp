#include "platform/settings/machine_settings.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

TEST(ApplySetting, TakesEachSettingsValuesAndRefusesTheRest) {
  struct Case {
    const char* name;
    const char* value;
    SettingOutcome outcome;
    MachineSettings expected;
  };
  const std::vector<Case> cases = {
      {"video", "hercules", SettingOutcome::Taken,
       MachineSettings{.adapter = VideoAdapter::Hercules}},
      {"video", "cga", SettingOutcome::Taken, {}},
      {"video", "ega", SettingOutcome::BadValue, {}},
      {"video", "Hercules", SettingOutcome::BadValue, {}},
      {"monitor", "green", SettingOutcome::Taken, MachineSettings{.monitor = Monitor::Green}},
      {"monitor", "red", SettingOutcome::BadValue, {}},
      {"zoom", "1", SettingOutcome::Taken, MachineSettings{.zoom = 1}},
      {"zoom", "16", SettingOutcome::Taken, MachineSettings{.zoom = 16}},
      {"zoom", "0", SettingOutcome::BadValue, {}},
      {"zoom", "17", SettingOutcome::BadValue, {}},
      {"zoom", "2x", SettingOutcome::BadValue, {}},
      {"zoom", " 2", SettingOutcome::BadValue, {}},
      {"volume", "0", SettingOutcome::Taken, MachineSettings{.volume = 0}},
      {"volume", "100", SettingOutcome::Taken, MachineSettings{.volume = 100}},
      {"volume", "150", SettingOutcome::BadValue, {}},
      {"volume", "-1", SettingOutcome::BadValue, {}},
      {"volume", "", SettingOutcome::BadValue, {}},
      {"volume", "99999999999", SettingOutcome::BadValue, {}},
      {"mute", "yes", SettingOutcome::Taken, MachineSettings{.mute = true}},
      {"mute", "no", SettingOutcome::Taken, {}},
      {"mute", "1", SettingOutcome::BadValue, {}},
      {"mute", "", SettingOutcome::BadValue, {}},
      {"fullscreen", "yes", SettingOutcome::Taken, MachineSettings{.fullscreen = true}},
      {"replays", "0", SettingOutcome::Taken, MachineSettings{.replays = 0}},
      {"replays", "100000", SettingOutcome::Taken, MachineSettings{.replays = 100000}},
      {"replays", "100001", SettingOutcome::BadValue, {}},
      {"replays", "-1", SettingOutcome::BadValue, {}},
      {"replays", "lots", SettingOutcome::BadValue, {}},
      {"priority", "normal", SettingOutcome::Taken,
       MachineSettings{.priority = PriorityChoice::Normal}},
      {"priority", "auto", SettingOutcome::Taken, {}},
      {"priority", "realtime", SettingOutcome::BadValue, {}},
      {"priority", "Normal", SettingOutcome::BadValue, {}},
      {"colour", "red", SettingOutcome::UnknownName, {}},
      {"ZOOM", "2", SettingOutcome::UnknownName, {}},
      {"--zoom", "2", SettingOutcome::UnknownName, {}},
  };
  for (const Case& c : cases) {
    MachineSettings settings;
    EXPECT_EQ(applySetting(settings, c.name, c.value), c.outcome) << c.name << '=' << c.value;
    EXPECT_TRUE(settings == c.expected) << c.name << '=' << c.value;
  }
}

TEST(Printable, WritesEveryByteATerminalWouldActOnAsAnEscape) {
  EXPECT_EQ(printable("zoom = 2, 'x' # ~"), "zoom = 2, 'x' # ~");
  EXPECT_EQ(printable("\x1b]0;title\a\x1b[2J"), "\\x1b]0;title\\x07\\x1b[2J");
  EXPECT_EQ(printable(std::string("a\0b\x7f", 4)), "a\\x00b\\x7f");
  EXPECT_EQ(printable("\x9b"
                      "31m\xc3\xa9\xff"),
            "\\x9b31m\\xc3\\xa9\\xff");
}

// The page's address read by the desktop's rule: ?volume=150 is refused, not clamped, and
// ?mute=no does not mute.
TEST(ParseAddressSettings, ReadsEachPairAsTheCommandLineDoes) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> pairs;
    MachineSettings expected;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {{}, {}, {}},
      {{{"video", "hercules"}, {"monitor", "amber"}, {"volume", "30"}, {"mute", ""}},
       {.adapter = VideoAdapter::Hercules, .volume = 30, .mute = true, .monitor = Monitor::Amber},
       {}},
      {{{"mute", "no"}}, {}, {}},
      {{{"mute", "yes"}, {"mute", "no"}}, {}, {}},
      {{{"volume", "150"}},
       {},
       {"bad value '150' for 'volume' in the address; the pair is left out"}},
      {{{"volume", "30"}, {"volume", "loud"}},
       MachineSettings{.volume = 30},
       {"bad value 'loud' for 'volume' in the address; the pair is left out"}},
      {{{"video", ""}}, {}, {"bad value '' for 'video' in the address; the pair is left out"}},
      {{{"colour", "red"}, {"zoom", "2"}},
       MachineSettings{.zoom = 2},
       {"unknown setting 'colour' in the address",
        "the page does not use these settings of the address: zoom"}},
      {{{"monitor", "\x1b[2J"}},
       {},
       {"bad value '\\x1b[2J' for 'monitor' in the address; the pair is left out"}},
  };
  for (const Case& c : cases) {
    const AddressSettings address = parseAddressSettings(c.pairs);
    std::string pairs;
    for (const auto& [name, value] : c.pairs) pairs += name + "=" + value + "&";
    EXPECT_TRUE(address.settings == c.expected) << pairs;
    EXPECT_EQ(address.warnings, c.warnings) << pairs;
  }
}

// The window's and the desktop's settings are read, so that a pair is refused as on the
// command line, and then named, each once in one line, as of no use on the page.
TEST(ParseAddressSettings, NamesOnceTheSettingsThePageDoesNotUse) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> warnings;
  };
  const std::string notUsed = "the page does not use these settings of the address: ";
  const std::vector<Case> cases = {
      {{{"video", "hercules"}, {"monitor", "green"}, {"volume", "9"}, {"mute", "yes"}}, {}},
      {{{"zoom", "3"}}, {notUsed + "zoom"}},
      {{{"fullscreen", ""}}, {notUsed + "fullscreen"}},
      {{{"replays", "5"}}, {notUsed + "replays"}},
      {{{"replays", "0"}, {"mute", ""}, {"fullscreen", "no"}, {"zoom", "2"}, {"replays", "7"}},
       {notUsed + "replays, fullscreen, zoom"}},
      {{{"zoom", "99"}, {"Zoom", "2"}},
       {"bad value '99' for 'zoom' in the address; the pair is left out",
        "unknown setting 'Zoom' in the address", notUsed + "zoom"}},
  };
  for (const Case& c : cases) {
    std::string pairs;
    for (const auto& [name, value] : c.pairs) pairs += name + "=" + value + "&";
    EXPECT_EQ(parseAddressSettings(c.pairs).warnings, c.warnings) << pairs;
  }
}

}  // namespace
}  // namespace vorkadel
