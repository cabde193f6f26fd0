#include "app/shot_watch.h"

#include <string_view>

#include "app/shot_outcome.h"
#include "shooting/shot_scoring.h"

namespace vorkadel {

namespace {

bool textAt(const ScreenImage& screen, int row, int column, std::string_view text) {
  for (char c : text) {
    if (column > TEXT_COLUMNS ||
        screen.cell(row, column++).character != static_cast<std::uint8_t>(c)) {
      return false;
    }
  }
  return true;
}

// A number printed right-aligned in the cells, or nothing when they hold something else.
std::optional<int> numberAt(const ScreenImage& screen, int row, int column, int width) {
  int value = 0;
  bool digits = false;
  for (int at = column; at < column + width; ++at) {
    const std::uint8_t c = screen.cell(row, at).character;
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  return value;
}

constexpr int LABEL_WIDTH = 6;  // "Score:", "Schot:"

}  // namespace

std::optional<ShownOutcome> ShotWatch::look(const ScreenImage& screen) {
  const bool targetScreen = screen.mode != 0 && textAt(screen, SCORE_ROW, SCORE_COLUMN, "Score:") &&
                            textAt(screen, SHOT_ROW, SHOT_COLUMN, "Schot:");
  if (!targetScreen) {
    shown_.reset();
    return std::nullopt;
  }
  const std::optional<int> shot = numberAt(screen, SHOT_ROW, SHOT_COLUMN + LABEL_WIDTH, 2);
  const std::optional<int> points = numberAt(screen, POINTS_ROW, POINTS_COLUMN, 2);
  const bool pointsShown = points && textAt(screen, POINTS_ROW, POINTS_COLUMN + 2, " Punt");
  if (pointsShown && !shown_ && shot) {
    if (game_ == 0 || *shot <= lastShot_) ++game_;
    lastShot_ = *shot;
    shown_ = Shown{*shot, *points};
    return std::nullopt;
  }
  if (pointsShown || !shown_) return std::nullopt;
  const std::optional<int> total = numberAt(screen, SCORE_ROW, SCORE_COLUMN + LABEL_WIDTH, 4);
  const ShotOutcome outcome{game_, shown_->shot, shown_->points, total.value_or(-1)};
  shown_.reset();
  return shownOutcome(outcome);
}

}  // namespace vorkadel
