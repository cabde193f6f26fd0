/*
 * Checks how text from outside becomes settings, and how such text is shown again. applySetting
 * takes one name and value, and parseAddressSettings applies the same rules to the pairs of a page
 * address. The values quoted in the address warnings appear in the escaped form that printable
 * gives. The tests are tables, and a failing row is reported with its own input.
 */
#include "platform/settings/machine_settings.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

// The match is exact: another case, a leading blank or a trailing letter makes a value bad, and
// another case or leading dashes make a name unknown.
TEST(ApplySetting, TakesEachSettingsValuesAndRefusesTheRest) {
  struct Case {
    const char* name;
    const char* value;
    SettingOutcome outcome;
    // Compared as a whole, so a row also shows that no other field has changed. For a refused
    // value or an unknown name it is the plain defaults: the settings must stay untouched.
    MachineSettings expected;
  };
  // Number ranges are tried at both ends and one step beyond, as with zoom 0, 1, 16 and 17. A row
  // that is Taken yet expects {} gives the default itself, such as cga, no, auto, nl or smooth.
  // The volume of eleven digits does not fit in 32 bits and must come out as a bad value, not as a
  // wrapped number.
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
      {"language", "en", SettingOutcome::Taken, MachineSettings{.language = Language::English}},
      {"language", "nl", SettingOutcome::Taken, {}},
      {"language", "EN", SettingOutcome::BadValue, {}},
      {"language", "english", SettingOutcome::BadValue, {}},
      {"language", "", SettingOutcome::BadValue, {}},
      {"scale", "whole", SettingOutcome::Taken, MachineSettings{.scale = Scale::Whole}},
      {"scale", "smooth", SettingOutcome::Taken, {}},
      {"scale", "Whole", SettingOutcome::BadValue, {}},
      {"scale", "2", SettingOutcome::BadValue, {}},
      {"colour", "red", SettingOutcome::UnknownName, {}},
      {"ZOOM", "2", SettingOutcome::UnknownName, {}},
      {"--zoom", "2", SettingOutcome::UnknownName, {}},
  };
  for (const Case& c : cases) {
    // Made anew for each row, or a value taken by one row would show up in the next.
    MachineSettings settings;
    EXPECT_EQ(applySetting(settings, c.name, c.value), c.outcome) << c.name << '=' << c.value;
    EXPECT_TRUE(settings == c.expected) << c.name << '=' << c.value;
  }
}

TEST(Printable, WritesEveryByteATerminalWouldActOnAsAnEscapeAndKeepsLetters) {
  // The row with a zero byte gives its length, 4, because a string built from the bare literal
  // would end at that byte. Some literals are split after a hex escape because the escape takes in
  // every hex digit that follows: "\x9b31m" in one piece would read 9b31 as one number.
  const std::pair<std::string, std::string> cases[] = {
      {"zoom = 2, 'x' # ~", "zoom = 2, 'x' # ~"},
      {"\x1b]0;title\a\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},
      {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      // Letters of every alphabet, in UTF-8, as themselves: a profile folder, a name.
      {"C:\\users\\Jos\xc3\xa9\\AppData", "C:\\users\\Jos\xc3\xa9\\AppData"},
      {"\xc5\x82\xc3\xb3"
       "d\xc5\xba \xce\xb1\xce\xb2 \xd0\xb6 \xe6\x97\xa5 \xf0\x9f\x8e\xaf",
       "\xc5\x82\xc3\xb3"
       "d\xc5\xba \xce\xb1\xce\xb2 \xd0\xb6 \xe6\x97\xa5 \xf0\x9f\x8e\xaf"},
      {"\xc2\xa0\xc2\xa9", "\xc2\xa0\xc2\xa9"},  // the first characters after the C1 controls
      // A C1 control, raw or in UTF-8 (a terminal in UTF-8 acts on both); a lone byte.
      {"\x9b"
       "31m\xc3\xa9\xff",
       "\\x9b31m\xc3\xa9\\xff"},
      {"\xc2\x9b"
       "2J\xc2\x80",
       "\\xc2\\x9b2J\\xc2\\x80"},
      // No well-formed character: cut short, overlong, a surrogate, beyond U+10FFFF.
      {"\xc3", "\\xc3"},
      {"\xe6\x97x", "\\xe6\\x97x"},
      {"\xc0\xaf\xe0\x83\xa9", "\\xc0\\xaf\\xe0\\x83\\xa9"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
  };
  // A sequence that breaks off costs only its own bytes: for e6 97 x the first two become escapes
  // and the x stays a letter. The bytes f4 8f bf bf are U+10FFFF, the last character there is, and
  // pass unchanged.
  for (const auto& [text, shown] : cases) EXPECT_EQ(printable(text), shown) << shown;
}

// The page's address read by the desktop's rule: ?volume=150 is refused, not clamped, and
// ?mute=no does not mute.
TEST(ParseAddressSettings, ReadsEachPairAsTheCommandLineDoes) {
  struct Case {
    // A list and not a map, since order and repeats count: mute=yes and then mute=no ends unmuted.
    std::vector<std::pair<std::string, std::string>> pairs;
    MachineSettings expected;
    std::vector<std::string> warnings;
  };
  // An empty value turns a switch on here, although applySetting itself refuses it; for video it
  // stays a bad value. A later bad pair does not undo an earlier good one: volume=30 and then
  // volume=loud leaves 30 and one warning.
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
    // The order of the warnings counts too: the line on unused settings comes after those on
    // single pairs.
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
  // A setting is named for being there, whatever its value: fullscreen=no counts, and zoom=99 is
  // both refused and named. The name Zoom is unknown and so brings only its own warning. With
  // replays given first and last, the line still holds it once, at its first place.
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
