#include "app/hit_signal.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/shot_outcome.h"

namespace vorkadel {
namespace {

// Gives the outcomes in turn, one a look.
class ScriptedOutcomes final : public ShownOutcomes {
 public:
  explicit ScriptedOutcomes(std::vector<std::optional<ShownOutcome>> script)
      : script_(std::move(script)) {}
  std::optional<ShownOutcome> look(const ScreenImage&, Language) override {
    return next_ < script_.size() ? script_[next_++] : std::nullopt;
  }

 private:
  std::vector<std::optional<ShownOutcome>> script_;
  std::size_t next_ = 0;
};

// Only a shot with points is a hit, told once; a miss, a look that finds nothing and a shot of
// a later game with points are told as they are, and every outcome passes on unchanged.
TEST(HitSignal, TellsOfEachShotWithPointsOnceAndPassesEveryOutcomeOn) {
  const std::vector<std::optional<ShownOutcome>> script{
      std::nullopt,
      shownOutcome({1, 1, 0, 0}),
      shownOutcome({1, 2, 7, 7}),
      std::nullopt,
      shownOutcome({1, 3, 10, 17}),
      shownOutcome({2, 1, 0, 0}),
      shownOutcome({2, 2, 1, 1}),
  };
  ScriptedOutcomes shots(script);
  std::vector<std::size_t> hitsAt;
  std::size_t look = 0;
  HitSignal signal(shots, [&] { hitsAt.push_back(look); });
  for (; look < script.size(); ++look) {
    EXPECT_EQ(signal.look(ScreenImage{}, Language::Dutch), script[look]) << "look " << look;
  }
  EXPECT_EQ(hitsAt, (std::vector<std::size_t>{2, 4, 6}));
}

}  // namespace
}  // namespace vorkadel
