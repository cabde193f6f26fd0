/*
 * Holds the table of settings and what is derived from it: lookup by name, value reading and the
 * help's entries. Each entry pairs a name with two functions made at compile time by oneOf or
 * number, one that reads a text into its field of MachineSettings and one that writes the value's
 * form for the help. The word tables feed both, so a word added to one is accepted and shown in
 * the help's usage at once; the help's prose is written by hand and has to be kept in step.
 */
#include "platform/settings/setting_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace vorkadel {

namespace {

// The help text of zoom spells out "1 to 16", so a change here needs one there too.
constexpr int MAX_ZOOM = 16;

constexpr std::array<SettingWord<VideoAdapter>, 2> ADAPTERS{
    {{"cga", VideoAdapter::Cga}, {"hercules", VideoAdapter::Hercules}}};
constexpr std::array<SettingWord<Monitor>, 3> MONITORS{
    {{"white", Monitor::White}, {"amber", Monitor::Amber}, {"green", Monitor::Green}}};
constexpr std::array<SettingWord<Scale>, 2> SCALES{
    {{"smooth", Scale::Smooth}, {"whole", Scale::Whole}}};
constexpr std::array<SettingWord<PriorityChoice>, 2> PRIORITIES{
    {{"auto", PriorityChoice::Auto}, {"normal", PriorityChoice::Normal}}};
// SWITCH_ON is the word valueOfNameAlone hands out for a bare switch, so it has to stay in this
// table as true.
constexpr std::array<SettingWord<bool>, 2> YES_NO{{{SWITCH_ON, true}, {"no", false}}};
// Each language by its code, in the order of the catalogues.
constexpr auto LANGUAGES = [] {
  // The position in LANGUAGE_CODES becomes the enum value, so Language has to count from 0 in the
  // same order as the codes.
  std::array<SettingWord<Language>, LANGUAGE_CODES.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {LANGUAGE_CODES[i], static_cast<Language>(i)};
  }
  return words;
}();

// A value given by one of the words, written as they are.
template <auto FIELD, const auto& NAMES>
constexpr SettingValues oneOf() {
  // Both lambdas capture nothing, since the field and the table are template arguments; that lets
  // them convert to the plain function pointers of SettingValues.
  return {[](MachineSettings& settings, std::string_view text) {
            for (const auto& [word, value] : NAMES) {
              // The match is exact, capitals included: "CGA" is a bad value for video.
              if (word != text) continue;
              settings.*FIELD = value;
              return SettingOutcome::Taken;
            }
            return SettingOutcome::BadValue;
          },
          [] {
            std::string form;
            // The bar goes before every word but the first: "cga", then "cga|hercules".
            for (const auto& named : NAMES)
              form += (form.empty() ? "" : "|") + std::string(named.word);
            return form;
          }};
}

// How the help writes a number: as N, its text saying the range, or as the range itself.
enum class NumberForm { N, Range };

// A whole number in decimal digits, a minus sign allowed, within the bounds.
template <int MachineSettings::*FIELD, int LOWEST, int HIGHEST, NumberForm FORM>
constexpr SettingValues number() {
  return {
      [](MachineSettings& settings, std::string_view text) {
        int value = 0;
        // from_chars takes no leading blank or plus sign and reports a number too large for int as
        // a failure. It stops quietly at the first other character, so `end` has to be compared as
        // well: "3x" reads 3 but ends before the x and is refused.
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || failure != std::errc{} || end != text.data() + text.size() ||
            value < LOWEST || value > HIGHEST) {
          return SettingOutcome::BadValue;
        }
        // Written only once every check has passed, so a refused value leaves the field as it was.
        // The default zoom of 0 cannot be typed, as its lowest value is 1.
        settings.*FIELD = value;
        return SettingOutcome::Taken;
      },
      [] {
        return FORM == NumberForm::Range ? std::to_string(LOWEST) + "-" + std::to_string(HIGHEST)
                                         : std::string("N");
      }};
}

// In the help's order. The page sizes its picture to the window itself (zoom), goes full
// screen only at the player's own doing (fullscreen), keeps no folder of replays (replays) and
// has no say over its thread's priority (priority).
constexpr std::array<Setting, 10> SETTINGS{{
    {"video", oneOf<&MachineSettings::adapter, ADAPTERS>(), false, true,
     "display adapter (default cga); the Hercules mode needs\n"
     "KWTHERC.COM, which the game runs itself\n"},
    {"monitor", oneOf<&MachineSettings::monitor, MONITORS>(), false, true,
     "colour of the Hercules monochrome monitor (default white)\n"},
    {"fullscreen", oneOf<&MachineSettings::fullscreen, YES_NO>(), true, false,
     "start in full screen (Alt+Enter toggles it)\n"},
    {"zoom", number<&MachineSettings::zoom, 1, MAX_ZOOM, NumberForm::N>(), false, false,
     "window N times 640x480 (720x540 Hercules), 1 to 16;\n"
     "default: as large as fits the desktop\n"},
    {"scale", oneOf<&MachineSettings::scale, SCALES>(), false, true,
     "smooth: the picture fills its 4:3 box (default); whole:\n"
     "whole pixels only, as large as fits, on black\n"},
    {"volume", number<&MachineSettings::volume, 0, MAX_VOLUME, NumberForm::Range>(), false, true,
     "loudness of the speaker (default 50)\n"},
    {"mute", oneOf<&MachineSettings::mute, YES_NO>(), true, true, "no sound\n"},
    {"replays", number<&MachineSettings::replays, 0, MAX_REPLAYS, NumberForm::N>(), false, false,
     "replays kept in replays/ of the game folder, the newest\n"
     "(default 100); 0 records none\n"},
    {"language", oneOf<&MachineSettings::language, LANGUAGES>(), false, true,
     "language of the game's texts: nl Dutch, the old game's\n"
     "own (default), or en English\n"},
    {"priority", oneOf<&MachineSettings::priority, PRIORITIES>(), false, false,
     "auto (the default): the game asks the desktop for a\n"
     "higher priority while it runs, so that the dot keeps its\n"
     "pace on a busy computer; normal: it never asks\n"},
}};

}  // namespace

std::span<const Setting> settingList() {
  return SETTINGS;
}

std::span<const SettingWord<Monitor>> monitorWords() {
  return MONITORS;
}

// The pointer leads into the constant table and stays valid for the whole run; nullptr means no
// such name. Names are compared exactly, and with two entries of one name the first would win.
const Setting* settingNamed(std::string_view name) {
  const auto found = std::find_if(SETTINGS.begin(), SETTINGS.end(),
                                  [name](const Setting& setting) { return setting.name == name; });
  return found == SETTINGS.end() ? nullptr : &*found;
}

// A switch shows its value in brackets because it may be left out; any other setting shows it
// after a space.
std::string settingUsage(const Setting& setting) {
  const std::string form = setting.values.form();
  return "--" + std::string(setting.name) + (setting.isSwitch ? "[=" + form + "]" : " " + form);
}

std::string helpEntry(std::string_view usage, std::string_view lines) {
  constexpr std::size_t TEXT_COLUMN = 25;
  constexpr std::size_t LEAST_GAP = 2;
  std::string entry = "  " + std::string(usage);
  // The usage and its two-blank indent may take 23 columns. "--fullscreen[=yes|no]" is 21 long and
  // just fits with 23 + 2 = 25; "--monitor white|amber|green" is 27 long, so its text starts on
  // the next line.
  if (entry.size() + LEAST_GAP > TEXT_COLUMN) {
    entry += '\n' + std::string(TEXT_COLUMN, ' ');
  } else {
    entry.resize(TEXT_COLUMN, ' ');
  }
  for (std::size_t start = 0; start < lines.size();) {
    // A last line without '\n' ends at the text's end and still gets its newline.
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    // The first line follows the usage, which already reaches the text column; only later lines
    // need the indent.
    if (start > 0) entry += std::string(TEXT_COLUMN, ' ');
    entry += std::string(lines.substr(start, end - start)) + '\n';
    start = end + 1;
  }
  return entry;
}

std::string settingListHelp() {
  std::string help;
  for (const Setting& setting : SETTINGS) help += helpEntry(settingUsage(setting), setting.help);
  return help;
}

}  // namespace vorkadel
