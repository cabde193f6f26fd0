#include "platform/web/page_address.h"

#include <emscripten/emscripten.h>

#include <algorithm>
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
// The language the player last chose on the page, or an empty text; as a pair's part.
EM_JS(int, vorkadel_page_kept_language, (char* buffer, int size), {
  const text = VorkadelSettings.keptLanguage();
  if (buffer) stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});
EM_JS(void, vorkadel_page_use_settings,
      (int hercules, const char* monitor, int volume, int mute, const char* language), {
        VorkadelPage.useSettings({
          hercules : hercules != 0,
          monitor : UTF8ToString(monitor),
          volume,
          mute : mute != 0,
          language : UTF8ToString(language)
        });
      });

namespace vorkadel {

namespace {

// A text the page hands over: its length first, then the text into a buffer that holds it.
template <typename Read>
std::string pageText(Read read) {
  std::string text(static_cast<std::size_t>(read(nullptr, 0)), '\0');
  read(text.data(), static_cast<int>(text.size() + 1));
  return text;
}

std::string addressPairPart(int pair, int part) {
  return pageText(
      [=](char* buffer, int size) { return vorkadel_address_pair_part(pair, part, buffer, size); });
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
  // Where the address names no language, the one the player last chose on the page holds.
  const bool named = std::any_of(pairs.begin(), pairs.end(),
                                 [](const auto& pair) { return pair.first == "language"; });
  const std::string kept = pageText(vorkadel_page_kept_language);
  if (!named && !kept.empty()) pairs.emplace_back("language", kept);
  const AddressSettings address = parseAddressSettings(pairs);
  for (const std::string& warning : address.warnings) {
    vorkadel_address_warn(("VORKADEL: " + warning).c_str());
  }
  const MachineSettings& settings = address.settings;
  vorkadel_page_use_settings(settings.adapter == VideoAdapter::Hercules ? 1 : 0,
                             monitorName(settings.monitor).c_str(), settings.volume,
                             settings.mute ? 1 : 0,
                             std::string(LANGUAGE_CODES[languageIndex(settings.language)]).c_str());
  return settings;
}

}  // namespace vorkadel
