#include "platform/settings/machine_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace vorkadel {

namespace {

constexpr int MAX_ZOOM = 16;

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

struct SettingName {
  std::string_view name;
  bool onPage;  // the page acts on it
};

// The page sizes its picture to the window itself (zoom), goes full screen only at the
// player's own doing (fullscreen) and keeps no folder of replays (replays).
constexpr std::array<SettingName, 7> SETTING_NAMES{{{"video", true},
                                                    {"monitor", true},
                                                    {"zoom", false},
                                                    {"volume", true},
                                                    {"fullscreen", false},
                                                    {"mute", true},
                                                    {"replays", false}}};

const SettingName* settingNamed(std::string_view name) {
  const auto found =
      std::find_if(SETTING_NAMES.begin(), SETTING_NAMES.end(),
                   [name](const SettingName& setting) { return setting.name == name; });
  return found == SETTING_NAMES.end() ? nullptr : &*found;
}

std::string notUsedOnPage(const std::vector<std::string_view>& names) {
  std::string warning = "the page does not use these settings of the address: ";
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (at > 0) warning += ", ";
    warning += names[at];
  }
  return warning;
}

}  // namespace

SettingOutcome applySetting(MachineSettings& settings, std::string_view name,
                            std::string_view value) {
  if (name == "video") return store(settings.adapter, parseAdapter(value));
  if (name == "monitor") return store(settings.monitor, parseMonitor(value));
  if (name == "zoom") return store(settings.zoom, parseNumber(value, 1, MAX_ZOOM));
  if (name == "volume") return store(settings.volume, parseNumber(value, 0, MAX_VOLUME));
  if (name == "fullscreen") return store(settings.fullscreen, parseSwitch(value));
  if (name == "mute") return store(settings.mute, parseSwitch(value));
  if (name == "replays") return store(settings.replays, parseNumber(value, 0, MAX_REPLAYS));
  return SettingOutcome::UnknownName;
}

bool isSettingName(std::string_view name) {
  return settingNamed(name) != nullptr;
}

bool isSwitch(std::string_view name) {
  return name == "fullscreen" || name == "mute";
}

std::string printable(std::string_view text) {
  constexpr std::string_view HEX = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte < 0x7f) {
      shown += c;
    } else {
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
  std::vector<std::string_view> notUsed;
  for (const auto& [name, value] : pairs) {
    const SettingName* setting = settingNamed(name);
    if (setting && !setting->onPage &&
        std::find(notUsed.begin(), notUsed.end(), setting->name) == notUsed.end()) {
      notUsed.push_back(setting->name);
    }
    const std::string_view given =
        value.empty() && isSwitch(name) ? std::string_view("yes") : std::string_view(value);
    switch (applySetting(address.settings, name, given)) {
      case SettingOutcome::Taken:
        break;
      case SettingOutcome::UnknownName:
        address.warnings.push_back("unknown setting '" + printable(name) + "' in the address");
        break;
      case SettingOutcome::BadValue:
        address.warnings.push_back("bad value '" + printable(value) + "' for '" + name +
                                   "' in the address; the pair is left out");
        break;
    }
  }
  if (!notUsed.empty()) address.warnings.push_back(notUsedOnPage(notUsed));
  return address;
}

}  // namespace vorkadel
