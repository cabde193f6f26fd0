#include "platform/settings/machine_settings.h"

#include <algorithm>

#include "platform/settings/setting_list.h"

namespace vorkadel {

namespace {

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
  const Setting* setting = settingNamed(name);
  return setting ? setting->values.read(settings, value) : SettingOutcome::UnknownName;
}

std::optional<std::string_view> valueOfNameAlone(std::string_view name) {
  const Setting* setting = settingNamed(name);
  if (!setting || !setting->isSwitch) return {};
  return SWITCH_ON;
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
    const Setting* setting = settingNamed(name);
    if (setting && !setting->onPage &&
        std::find(notUsed.begin(), notUsed.end(), setting->name) == notUsed.end()) {
      notUsed.push_back(setting->name);
    }
    const std::string_view given =
        value.empty() ? valueOfNameAlone(name).value_or(value) : std::string_view(value);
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
