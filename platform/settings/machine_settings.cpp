/*
 * Applies named values to the machine's settings and makes foreign text fit to show. applySetting
 * looks the name up in the setting list and lets that entry's own reader judge the value.
 * parseAddressSettings runs the page's pairs through it in order and turns each refusal into a
 * warning instead of stopping. printable walks a text letter by letter, with printableLetterLength
 * deciding what may stay.
 */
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

// The bytes of the character that `text` starts with when it is one that shows as itself: a
// printable ASCII byte, or a letter of any alphabet in well-formed UTF-8; 0 for a control byte,
// a C1 control (a terminal in UTF-8 acts on those too) or a byte of no well-formed character.
std::size_t printableLetterLength(std::string_view text) {
  // Reads the first byte unasked, so the text must not be empty; printable calls it only while
  // bytes are left.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return lead >= ' ' && lead < 0x7f ? 1 : 0;
  const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  // The mask keeps the lead byte's share of the code: 0x1f, 0x0f or 0x07 for 2, 3 or 4 bytes. For
  // c3 a9 that is 3, and (3 << 6) | 0x29 gives 0xe9.
  char32_t code = lead & (0x7f >> length);
  for (std::size_t at = 1; at < length; ++at) {
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  // The lowest code that needs each length, indexed by the length. It refuses overlong forms: c0
  // af decodes to 0x2f, below 0x80, so it does not count as a slash.
  constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool wellFormed =
      code >= SHORTEST[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
  return wellFormed && code >= 0xa0 ? length : 0;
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
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t letter = printableLetterLength(text.substr(at));
    if (letter > 0) {
      shown += text.substr(at, letter);
      at += letter;
      continue;
    }
    // Only one byte is passed over, and the next one is judged afresh: the C1 control c2 85 comes
    // out as \xc2\x85.
    const auto byte = static_cast<unsigned char>(text[at++]);
    shown += "\\x";
    shown += HEX[byte >> 4];
    shown += HEX[byte & 0xf];
  }
  return shown;
}

AddressSettings parseAddressSettings(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
  AddressSettings address;
  std::vector<std::string_view> notUsed;
  for (const auto& [name, value] : pairs) {
    const Setting* setting = settingNamed(name);
    // Compares and keeps the list's own name, not the pair's, so a setting given twice is named
    // once. The setting is still applied below.
    if (setting && !setting->onPage &&
        std::find(notUsed.begin(), notUsed.end(), setting->name) == notUsed.end()) {
      notUsed.push_back(setting->name);
    }
    // An empty value counts as none given: mute then means yes, while zoom keeps the empty value
    // and is refused.
    const std::string_view given =
        value.empty() ? valueOfNameAlone(name).value_or(value) : std::string_view(value);
    switch (applySetting(address.settings, name, given)) {
      case SettingOutcome::Taken:
        break;
      case SettingOutcome::UnknownName:
        address.warnings.push_back("unknown setting '" + printable(name) + "' in the address");
        break;
      case SettingOutcome::BadValue:
        // The name needs no printable: a bad value means it matched a name of the list exactly.
        address.warnings.push_back("bad value '" + printable(value) + "' for '" + name +
                                   "' in the address; the pair is left out");
        break;
    }
  }
  if (!notUsed.empty()) address.warnings.push_back(notUsedOnPage(notUsed));
  return address;
}

}  // namespace vorkadel
