#pragma once
// What the player was shown of a run, read off the screen as it went: the recording keeps it
// as the run's outcome, the replay reads it again the same way and compares. Only the program
// knows where its screens show points; it gives the reader (app/shot_watch.h).

#include <cstdint>
#include <optional>

#include "platform/core/language.h"
#include "platform/core/video_memory.h"

namespace vorkadel {

struct ShotOutcome {
  std::uint32_t game = 0;  // 1 for the run's first game
  std::int32_t shot = 0;   // 1 to 25
  std::int32_t points = 0;
  std::int32_t total = 0;  // the score shown after the shot
  friend bool operator==(const ShotOutcome&, const ShotOutcome&) = default;
};

class ShownOutcomes {
 public:
  virtual ~ShownOutcomes() = default;
  // Game thread, at every service call, with the screen as it is then and the language the
  // game's texts are in: a shot once its points and the total after it have been shown.
  virtual std::optional<ShotOutcome> look(const ScreenImage& screen, Language language) = 0;
};

}  // namespace vorkadel
