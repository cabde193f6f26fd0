/*
 * Converts shots to and from the general form in which a replay keeps outcomes, and compares two
 * runs shot by shot. The comparison covers the stretch both runs have first, and only when that
 * agrees does it look at which run is longer.
 */
#include "app/shot_outcome.h"

#include <algorithm>

#include "platform/replay/replay_run.h"

namespace vorkadel {

namespace {

std::string shotText(const ShotOutcome& shot) {
  return std::to_string(shot.points) + " points, total " + std::to_string(shot.total);
}

std::string whereText(const ShotOutcome& shot) {
  return "game " + std::to_string(shot.game) + ", shot " + std::to_string(shot.shot);
}

}  // namespace

// The order shot, points, total is the one shotOutcomes reads back by index; change both together.
ShownOutcome shownOutcome(const ShotOutcome& shot) {
  return {shot.game, {shot.shot, shot.points, shot.total}};
}

// Each outcome must hold at least three numbers, as they are read without a check.
std::vector<ShotOutcome> shotOutcomes(const std::vector<ShownOutcome>& shown) {
  std::vector<ShotOutcome> shots;
  shots.reserve(shown.size());
  for (const ShownOutcome& outcome : shown) {
    shots.push_back({outcome.game, outcome.numbers[0], outcome.numbers[1], outcome.numbers[2]});
  }
  return shots;
}

std::optional<std::string> firstShotDifference(const std::vector<ShownOutcome>& recordedShown,
                                               const std::vector<ShownOutcome>& replayedShown,
                                               bool cut) {
  const std::vector<ShotOutcome> recorded = shotOutcomes(recordedShown);
  const std::vector<ShotOutcome> replayed = shotOutcomes(replayedShown);
  const std::size_t both = std::min(recorded.size(), replayed.size());
  for (std::size_t i = 0; i < both; ++i) {
    if (recorded[i] == replayed[i]) continue;
    // When the places differ, points and totals belong to different shots, so only the places are
    // told.
    if (recorded[i].game != replayed[i].game || recorded[i].shot != replayed[i].shot) {
      return whereText(recorded[i]) + ": the replay shows " + whereText(replayed[i]) + " instead";
    }
    return whereText(recorded[i]) + ": the recording shows " + shotText(recorded[i]) +
           ", the replay " + shotText(replayed[i]);
  }
  // Beyond a cut the replay may go on a little without answers, where the recording is lost.
  if (replayed.size() > recorded.size() && !cut) {
    // With 10 shots recorded and 12 replayed, both is 10, the index of the first extra shot.
    return whereText(replayed[both]) + ": the replay shows a shot the recording does not have";
  }
  // A missing shot is reported for a cut replay as well; cut only goes into the wording.
  if (recorded.size() > replayed.size()) {
    return whereText(recorded[both]) + ", which the recording shows: " + unreachedClaim(cut);
  }
  return std::nullopt;
}

}  // namespace vorkadel
