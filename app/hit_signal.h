#pragma once
// Tells of each shot that scores points, as the shots' watch reads it off the screen, and
// passes every outcome on as it came: the page shakes the player's pads at a hit.

#include <functional>
#include <optional>

#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

class HitSignal final : public ShownOutcomes {
 public:
  HitSignal(ShownOutcomes& shots, std::function<void()> hit)
      : shots_(shots), hit_(std::move(hit)) {}

  std::optional<ShownOutcome> look(const ScreenImage& screen, Language language) override;

 private:
  ShownOutcomes& shots_;
  std::function<void()> hit_;
};

}  // namespace vorkadel
