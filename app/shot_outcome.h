#pragma once
// What a shot's outcome is: its place in the run, its points and the total shown after it, as
// a replay keeps it among the outcomes the player was shown, and the words for a replay whose
// shots differ from the recording's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

struct ShotOutcome {
  std::uint32_t game = 0;  // 1 for the run's first game
  std::int32_t shot = 0;   // 1 to 25
  std::int32_t points = 0;
  std::int32_t total = 0;  // the score shown after the shot
  friend bool operator==(const ShotOutcome&, const ShotOutcome&) = default;
};

ShownOutcome shownOutcome(const ShotOutcome& shot);
std::vector<ShotOutcome> shotOutcomes(const std::vector<ShownOutcome>& shown);

// The first shot in which the replay differs from the recording, worded for the user, or
// nothing. Beyond the cut of a cut replay the replay may show a shot the recording lost.
std::optional<std::string> firstShotDifference(const std::vector<ShownOutcome>& recorded,
                                               const std::vector<ShownOutcome>& replayed, bool cut);

}  // namespace vorkadel
