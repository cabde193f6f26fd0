#pragma once
// Reads each shot's points and the total after it off the target screen, where the game prints
// them: the outcome a replay keeps and proves (app/shot_outcome.h).

#include <optional>

#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

class ShotWatch final : public ShownOutcomes {
 public:
  // A shot once its points have been shown and taken away again, when the total below shows
  // them added; the fields are read by their pictures in the language the game speaks.
  std::optional<ShownOutcome> look(const ScreenImage& screen, Language language) override;

 private:
  struct Shown {
    int shot = 0;
    int points = 0;
  };
  std::optional<Shown> shown_;
  std::uint32_t game_ = 0;
  int lastShot_ = 0;
};

}  // namespace vorkadel
