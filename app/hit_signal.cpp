/*
 * Forwards each look to the wrapped watch and calls hit_ before returning an outcome with points
 * above zero.
 */
#include "app/hit_signal.h"

#include "app/shot_outcome.h"

namespace vorkadel {

std::optional<ShownOutcome> HitSignal::look(const ScreenImage& screen, Language language) {
  const std::optional<ShownOutcome> outcome = shots_.look(screen, language);
  if (outcome && shotOutcomes({*outcome}).front().points > 0) hit_();
  return outcome;
}

}  // namespace vorkadel
