#pragma once
// What the player was shown of a run, read off the screen as it went: the recording keeps it
// as the run's outcome, the replay reads it again the same way and compares. Only the program
// knows where its screens show what, what the numbers mean and how to word them; it gives the
// reader and the words (the game's: app/shot_watch.h, app/shot_outcome.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/language.h"
#include "platform/core/video_memory.h"

namespace vorkadel {

// One outcome as the recording keeps it: the game of the run it belongs to (1 for the first)
// and the program's numbers.
inline constexpr std::size_t SHOWN_NUMBERS = 3;
struct ShownOutcome {
  std::uint32_t game = 0;
  std::array<std::int32_t, SHOWN_NUMBERS> numbers{};
  friend bool operator==(const ShownOutcome&, const ShownOutcome&) = default;
};

class ShownOutcomes {
 public:
  virtual ~ShownOutcomes() = default;
  // Game thread, at every service call, with the screen as it is then and the language the
  // game's texts are in: an outcome once the program has shown it whole.
  virtual std::optional<ShownOutcome> look(const ScreenImage& screen, Language language) = 0;
};

}  // namespace vorkadel
