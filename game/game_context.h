#pragma once
// The program-wide variables of the game, and the context every screen and step receives.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/pc.h"

namespace vorkadel {

// Stored in shotNumber: the player abandoned the game (the ESC key's code).
inline constexpr std::int16_t ABORT_MARK = 27;

inline constexpr std::size_t NAME_LENGTH = 15;
inline constexpr std::size_t HIGH_SCORE_ENTRIES = 6;
inline constexpr std::size_t DOT_SPRITE_WORDS = 101;

struct HighScoreEntry {
  std::array<std::uint8_t, NAME_LENGTH> name{};  // code page 437 bytes, exactly as stored
  std::int32_t score = 0;

  bool operator==(const HighScoreEntry&) const = default;
};

using HighScoreTable = std::array<HighScoreEntry, HIGH_SCORE_ENTRIES>;  // entry 1 at index 0

// The start-up's values: set once by startUpDisplay, read-only once it returns.
struct StartUpValues {
  Single speedFactor = 0;
  Single circleAspect = 0;
  std::int32_t delayCount = 0;
  std::array<std::uint16_t, DOT_SPRITE_WORDS> dotSprite{};
};

// The aim dot of the shot in play.
struct AimDot {
  std::int16_t dotX = 0, dotY = 0;
  std::int16_t dotVX = 0, dotVY = 0;
  std::int16_t prevDotX = 0, prevDotY = 0;
};

// The game in play: its total and the shot counter, ABORT_MARK once abandoned.
struct Round {
  std::int16_t totalScore = 0;
  std::int16_t shotNumber = 0;
};

// The high-score stage: the table, the entry whose name is typed, and its error capture.
struct HighScores {
  HighScoreTable highScoreTable{};
  // The table as this visit loaded it: a save that finds another game's table in the file
  // places this visit's entries into that one instead.
  HighScoreTable loadedTable{};
  std::int16_t editSlot = 0;
  std::int16_t diskError = 0;
  std::int16_t reportedDiskError = 0;
};

// The program-wide variables, grouped by the stage that owns them; lastError is the
// start-up's error capture.
struct GameVariables {
  StartUpValues startUp;
  std::int16_t lastError = 0;
  AimDot aimDot;
  Round round;
  HighScores highScores;
};

struct Game {
  Pc& pc;
  GameVariables& vars;
};

// The maker's notice, on the top row of the game's screens and on the title screen.
inline constexpr std::string_view MAKERS_NOTICE_SHORT = "(c) Vorkadel";             // 12
inline constexpr std::string_view MAKERS_NOTICE_LONG = "  (c) Vorkadel-project  ";  // 24

}  // namespace vorkadel
