/*
 * Carries replays between the program's memory and the page's script: a recording goes out in
 * batches, header first, and a replay to watch comes in as one block.
 */
#include "platform/web/page_replay.h"

#include <emscripten/emscripten.h>

EM_JS(void, vorkadel_page_replay_begin, (), { VorkadelReplay.begin(); });
// slice copies the bytes out of the program's memory, so the caller may free the batch once the
// call returns.
EM_JS(void, vorkadel_page_replay_bytes, (const std::uint8_t* bytes, int length),
      { VorkadelReplay.append(HEAPU8.slice(bytes, bytes + length)); });
EM_ASYNC_JS(void, vorkadel_page_fetch_watch, (), { await VorkadelReplay.fetchToWatch(); });
EM_JS(int, vorkadel_page_watch_length, (), { return VorkadelReplay.toWatchLength(); });
EM_JS(void, vorkadel_page_watch_copy, (std::uint8_t * into), { VorkadelReplay.toWatchInto(into); });
EM_JS(void, vorkadel_page_replay_refused, (const char* why),
      { VorkadelReplay.refused(UTF8ToString(why)); });

namespace vorkadel {

PageReplaySink::PageReplaySink(const std::vector<std::uint8_t>& header) {
  vorkadel_page_replay_begin();
  vorkadel_page_replay_bytes(header.data(), static_cast<int>(header.size()));
}

void PageReplaySink::write(std::vector<std::uint8_t>&& bytes) {
  vorkadel_page_replay_bytes(bytes.data(), static_cast<int>(bytes.size()));
}

std::vector<std::uint8_t> pageReplayToWatch() {
  vorkadel_page_fetch_watch();
  // The program is suspended until the fetch is done, and only then is the length asked for. The
  // script writes straight into the vector, which must therefore have its full size first.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(vorkadel_page_watch_length()));
  if (!bytes.empty()) vorkadel_page_watch_copy(bytes.data());
  return bytes;
}

void pageReplayRefused(const char* why) {
  vorkadel_page_replay_refused(why);
}

}  // namespace vorkadel
