#include "platform/web/page_address.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/settings/setting_list.h"

EM_JS(int, vorkadel_address_pair_count, (),
      { return [... new URLSearchParams(location.search)].length; });
// Its length in UTF-8; written into the buffer, ended by a zero byte, when it fits.
EM_JS(int, vorkadel_address_pair_part, (int pair, int part, char* buffer, int size), {
  const text = [... new URLSearchParams(location.search)][pair][part];
  if (buffer) stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});
EM_JS(void, vorkadel_address_warn, (const char* text), { VorkadelPage.warn(UTF8ToString(text)); });
EM_JS(void, vorkadel_page_use_settings, (int hercules, const char* monitor, int volume, int mute), {
  VorkadelPage.useSettings(
      {hercules : hercules != 0, monitor : UTF8ToString(monitor), volume, mute : mute != 0});
});

namespace vorkadel {

namespace {

std::string addressPairPart(int pair, int part) {
  std::string text(static_cast<std::size_t>(vorkadel_address_pair_part(pair, part, nullptr, 0)),
                   '\0');
  vorkadel_address_pair_part(pair, part, text.data(), static_cast<int>(text.size() + 1));
  return text;
}

std::string monitorName(Monitor monitor) {
  for (const auto& [word, value] : monitorWords()) {
    if (value == monitor) return std::string(word);
  }
  return {};
}

}  // namespace

MachineSettings takeAddressSettings() {
  std::vector<std::pair<std::string, std::string>> pairs;
  const int count = vorkadel_address_pair_count();
  for (int pair = 0; pair < count; ++pair) {
    pairs.emplace_back(addressPairPart(pair, 0), addressPairPart(pair, 1));
  }
  const AddressSettings address = parseAddressSettings(pairs);
  for (const std::string& warning : address.warnings) {
    vorkadel_address_warn(("VORKADEL: " + warning).c_str());
  }
  const MachineSettings& settings = address.settings;
  vorkadel_page_use_settings(settings.adapter == VideoAdapter::Hercules ? 1 : 0,
                             monitorName(settings.monitor).c_str(), settings.volume,
                             settings.mute ? 1 : 0);
  return settings;
}

}  // namespace vorkadel
