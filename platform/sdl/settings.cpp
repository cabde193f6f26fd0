/*
 * Turns command-line words into a SettingsParse and supplies the help text. Words are taken left
 * to right: a word is split at its '=' when it has one, then handled as help, a switch or a
 * setting with a value. The value parsers answer nothing on bad input, so a rejected value leaves
 * its setting as it was. The first error ends the walk, and settings applied before it stay in the
 * result.
 */
#include "platform/sdl/settings.h"

#include <charconv>
#include <string_view>

namespace vorkadel {

namespace {

constexpr int MAX_ZOOM = 16;

// Accepts a whole decimal number within the range, ends included. Left-over text as in "3x", a
// leading plus or blank, and a number too big for int all give nothing.
std::optional<int> parseNumber(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) return {};
  if (value < lowest || value > highest) return {};
  return value;
}

std::optional<Monitor> parseMonitor(std::string_view text) {
  if (text == "white") return Monitor::White;
  if (text == "amber") return Monitor::Amber;
  if (text == "green") return Monitor::Green;
  return {};
}

std::optional<VideoAdapter> parseAdapter(std::string_view text) {
  if (text == "cga") return VideoAdapter::Cga;
  if (text == "hercules") return VideoAdapter::Hercules;
  return {};
}

// A setting with a value; false when the value does not fit it.
bool applyValue(MachineSettings& settings, std::string_view name, std::string_view value) {
  if (name == "--video") {
    const auto adapter = parseAdapter(value);
    if (adapter) settings.adapter = *adapter;
    return adapter.has_value();
  }
  if (name == "--monitor") {
    const auto monitor = parseMonitor(value);
    if (monitor) settings.monitor = *monitor;
    return monitor.has_value();
  }
  // A name that is none of --video, --monitor and --zoom is taken as the volume here, so the
  // caller checks it with takesValue first; a new setting needs a place in both.
  const auto number =
      name == "--zoom" ? parseNumber(value, 1, MAX_ZOOM) : parseNumber(value, 0, MAX_VOLUME);
  if (number) (name == "--zoom" ? settings.zoom : settings.volume) = *number;
  return number.has_value();
}

bool takesValue(std::string_view name) {
  return name == "--video" || name == "--zoom" || name == "--volume" || name == "--monitor";
}

}  // namespace

SettingsParse parseSettings(const std::vector<std::string>& words) {
  SettingsParse parse;
  for (std::size_t at = 0; at < words.size() && !parse.error; ++at) {
    std::string_view word = words[at];
    std::string_view value;
    const std::size_t equals = word.find('=');
    const bool joined = equals != std::string_view::npos;
    if (joined) {
      // Only the first '=' splits: --zoom=3 becomes --zoom and 3.
      value = word.substr(equals + 1);
      word = word.substr(0, equals);
    }
    if (word == "--help" || word == "-h") {
      parse.help = true;
    } else if ((word == "--fullscreen" || word == "--mute") && !joined) {
      (word == "--fullscreen" ? parse.settings.fullscreen : parse.settings.mute) = true;
    } else if (!takesValue(word)) {
      parse.error = "unknown setting: " + words[at];
    } else if (!joined && at + 1 == words.size()) {
      // The value should have been the next word; this check keeps words[++at] below inside the
      // vector.
      parse.error = "missing value for " + std::string(word);
    } else if (!applyValue(parse.settings, word, joined ? value : words[++at])) {
      // In the two-word form at now stands on the value: --zoom 99 is reported with '99'.
      parse.error = "bad value for " + std::string(word) + ": '" + words[at] + "'";
    }
  }
  return parse;
}

// Ranges and defaults are typed out here, so a change to MAX_ZOOM, MAX_VOLUME or the defaults in
// MachineSettings must be made here too.
std::string settingsHelp() {
  return "Usage: VORKADEL.EXE [setting...]\n"
         "The PC the game runs on:\n"
         "  --video cga|hercules   display adapter (default cga); the Hercules mode needs\n"
         "                         KWTHERC.COM, which the game runs itself\n"
         "  --monitor white|amber|green\n"
         "                         colour of the Hercules monochrome monitor (default white)\n"
         "  --fullscreen           start in full screen (Alt+Enter toggles it)\n"
         "  --zoom N               window N times 640x480 (720x540 Hercules), 1 to 16;\n"
         "                         default: as large as fits the desktop\n"
         "  --volume 0-100         loudness of the speaker (default 50)\n"
         "  --mute                 no sound\n"
         "  --help                 this text\n"
         "Ctrl+F5 saves a picture of the screen in screenshots/.\n"
         "VORKADEL_TRACE=FILE writes a trace of keys, frames and tones, one JSON object a line.\n";
}

}  // namespace vorkadel
