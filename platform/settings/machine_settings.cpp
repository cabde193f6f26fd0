/*
 * Turns setting names and their text into typed values in a MachineSettings. applySetting picks
 * the field by name, has one of the small parsers read the text, and passes the result to store,
 * which writes only a value that parsed. parseAddressSettings runs the pairs through applySetting
 * one after another on default settings, so a later pair overrides an earlier one, and turns
 * refusals into warnings.
 */
#include "platform/settings/machine_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace vorkadel {

namespace {

constexpr int MAX_ZOOM = 16;

// The whole text must be the number: "3" passes, while "3x", " 3" and "+3" do not. Both limits are
// included.
std::optional<int> parseNumber(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An unread tail shows as an end short of the text's end, and a number too large for an int as a
  // failure.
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

std::optional<bool> parseSwitch(std::string_view text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  return {};
}

// Stores a parsed value; BadValue when the text did not parse.
template <typename Value>
SettingOutcome store(Value& setting, const std::optional<Value>& value) {
  if (!value) return SettingOutcome::BadValue;
  setting = *value;
  return SettingOutcome::Taken;
}

// Must name the same settings as the chain in applySetting; a name added to one only would make
// isSettingName and applySetting disagree.
constexpr std::array<std::string_view, 7> SETTING_NAMES{"video",      "monitor", "zoom",   "volume",
                                                        "fullscreen", "mute",    "replays"};

}  // namespace

SettingOutcome applySetting(MachineSettings& settings, std::string_view name,
                            std::string_view value) {
  if (name == "video") return store(settings.adapter, parseAdapter(value));
  if (name == "monitor") return store(settings.monitor, parseMonitor(value));
  // The default of 0 lies below the range, so it cannot be given as a value: "0" is a BadValue.
  if (name == "zoom") return store(settings.zoom, parseNumber(value, 1, MAX_ZOOM));
  if (name == "volume") return store(settings.volume, parseNumber(value, 0, MAX_VOLUME));
  if (name == "fullscreen") return store(settings.fullscreen, parseSwitch(value));
  if (name == "mute") return store(settings.mute, parseSwitch(value));
  if (name == "replays") return store(settings.replays, parseNumber(value, 0, MAX_REPLAYS));
  return SettingOutcome::UnknownName;
}

bool isSettingName(std::string_view name) {
  return std::find(SETTING_NAMES.begin(), SETTING_NAMES.end(), name) != SETTING_NAMES.end();
}

bool isSwitch(std::string_view name) {
  return name == "fullscreen" || name == "mute";
}

std::string printable(std::string_view text) {
  constexpr std::string_view HEX = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 on would be negative, which would spoil the shift and
    // the index into HEX below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte < 0x7f) {
      shown += c;
    } else {
      // Two digits for each byte: 0x1b becomes \x1b. A backslash in the text passes unchanged, so
      // the result cannot be turned back with certainty.
      shown += "\\x";
      shown += HEX[byte >> 4];
      shown += HEX[byte & 0xf];
    }
  }
  return shown;
}

AddressSettings parseAddressSettings(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
  AddressSettings address;
  for (const auto& [name, value] : pairs) {
    // Only a switch gets the implied yes; an empty value for another setting, such as zoom, goes
    // on to its parser and is refused.
    const std::string_view given =
        value.empty() && isSwitch(name) ? std::string_view("yes") : std::string_view(value);
    switch (applySetting(address.settings, name, given)) {
      case SettingOutcome::Taken:
        break;
      case SettingOutcome::UnknownName:
        address.warnings.push_back("unknown setting '" + printable(name) + "' in the address");
        break;
      case SettingOutcome::BadValue:
        // The name needs no printable here, since BadValue comes only for a name that applySetting
        // knows; the value is shown as it was given.
        address.warnings.push_back("bad value '" + printable(value) + "' for '" + name +
                                   "' in the address; the pair is left out");
        break;
    }
  }
  return address;
}

}  // namespace vorkadel
