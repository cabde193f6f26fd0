/*
 * Follows the target screen from look to look and makes one outcome of each shot. When points
 * appear, the shot and its points are kept in shown_; when they vanish while the target screen
 * stays, the total is read and the outcome returned. The fields are found by matching the game's
 * own texts in the given language, so the looks must come in screen order and often enough to see
 * the points both shown and gone.
 */
#include "app/shot_watch.h"

#include <string_view>

#include "app/shot_outcome.h"
#include "game/texts.h"
#include "shooting/shot_scoring.h"

namespace vorkadel {

namespace {

// Text that would run past the last column counts as no match, before a cell out there is read.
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
    // Blanks are accepted only before the first digit: in two cells " 7" is 7, while "7 " is no
    // number.
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  return value;
}

// A picture of the target screen in the start's language: the text around its number, and
// the number's width.
struct Picture {
  std::string_view before;
  int width = 0;
  std::string_view after;
};

// The text must contain a '#'. "A ##B" gives "A ", width 2 and "B"; only the first run of '#'
// counts. The views point into the game's text, not into a copy.
Picture pictureOf(Language language, TextId id) {
  const std::string_view text = gameText(language, id);
  const std::size_t first = text.find('#');
  const std::size_t end = text.find_first_not_of('#', first);
  const std::size_t last = end == std::string_view::npos ? text.size() : end;
  return {text.substr(0, first), static_cast<int>(last - first), text.substr(last)};
}

std::optional<int> fieldNumber(const ScreenImage& screen, int row, int column,
                               const Picture& picture) {
  if (!textAt(screen, row, column, picture.before)) return std::nullopt;
  const int at = column + static_cast<int>(picture.before.size());
  return numberAt(screen, row, at, picture.width);
}

// The points of a shot while the target screen shows them, in either of their pictures.
std::optional<int> shownPoints(const ScreenImage& screen, Language language) {
  for (const TextId id : {TextId::TargetOnePoint, TextId::TargetPoints}) {
    const Picture picture = pictureOf(language, id);
    const std::optional<int> points = fieldNumber(screen, POINTS_ROW, POINTS_COLUMN, picture);
    const int after = POINTS_COLUMN + static_cast<int>(picture.before.size()) + picture.width;
    // The text after the number must match too, which tells the two pictures apart where they
    // differ only there.
    if (points && textAt(screen, POINTS_ROW, after, picture.after)) return points;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ShownOutcome> ShotWatch::look(const ScreenImage& screen, Language language) {
  const Picture scoreField = pictureOf(language, TextId::TargetScore);
  const Picture shotField = pictureOf(language, TextId::TargetShot);
  const bool targetScreen = screen.mode != 0 &&
                            textAt(screen, SCORE_ROW, SCORE_COLUMN, scoreField.before) &&
                            textAt(screen, SHOT_ROW, SHOT_COLUMN, shotField.before);
  if (!targetScreen) {
    // Leaving the target screen drops a shot whose points were still showing, so it gives no
    // outcome.
    shown_.reset();
    return std::nullopt;
  }
  const std::optional<int> shot = fieldNumber(screen, SHOT_ROW, SHOT_COLUMN, shotField);
  const std::optional<int> points = shownPoints(screen, language);
  const bool pointsShown = points.has_value();
  // Holds only at the first look that shows the points; later looks find shown_ set and fall
  // through to return nothing.
  if (pointsShown && !shown_ && shot) {
    // Shot numbers rise within a game, so one that does not marks a new game: 1 after 25, or 1
    // after 1 when a game ended early.
    if (game_ == 0 || *shot <= lastShot_) ++game_;
    lastShot_ = *shot;
    shown_ = Shown{*shot, *points};
    return std::nullopt;
  }
  if (pointsShown || !shown_) return std::nullopt;
  const std::optional<int> total = fieldNumber(screen, SCORE_ROW, SCORE_COLUMN, scoreField);
  // A total that cannot be read is given as -1, so the shot itself is still reported.
  const ShotOutcome outcome{game_, shown_->shot, shown_->points, total.value_or(-1)};
  shown_.reset();
  return shownOutcome(outcome);
}

}  // namespace vorkadel
