#pragma once
// The page's replays: the run's recording kept by the page as it goes (offered for download),
// and a replay the player dropped on the page or chose, to be shown at this start.

#include <cstdint>
#include <vector>

#include "platform/replay/replay_recorder.h"

namespace vorkadel {

// Hands each batch to the page, which keeps the run's replay in memory.
class PageReplaySink final : public ReplaySink {
 public:
  // Starts the page's replay afresh with the header.
  explicit PageReplaySink(const std::vector<std::uint8_t>& header);
  void write(std::vector<std::uint8_t>&& bytes) override;
};

// The replay the page was asked to show (empty when none); the page forgets it.
std::vector<std::uint8_t> pageReplayToWatch();
// One line for the page's status, about a replay it cannot show.
void pageReplayRefused(const char* why);

}  // namespace vorkadel
