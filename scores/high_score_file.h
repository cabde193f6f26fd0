#pragma once
// The high-score file VORKADEL.HS: six records of 19 bytes, a 15-byte name and a 32-bit
// little-endian score. Both operations run while the file error capture is on.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/game_context.h"

namespace vorkadel {

inline constexpr std::string_view HIGH_SCORE_FILE_NAME = "VORKADEL.HS";
inline constexpr std::int16_t HIGH_SCORE_FILE_NUMBER = 1;
inline constexpr std::int16_t HIGH_SCORE_RECORD_LENGTH = 19;
// The most the game reads of the file; a shorter file reads as though zero bytes followed.
inline constexpr std::size_t HIGH_SCORE_FILE_BYTES = HIGH_SCORE_ENTRIES * HIGH_SCORE_RECORD_LENGTH;

// The record layout: the name over bytes 0 to 14, the score over bytes 15 to 18. A buffer of
// another length is left alone (decode gives an empty entry).
HighScoreEntry decodeHighScoreRecord(std::span<const std::uint8_t> record);
void encodeHighScoreRecord(const HighScoreEntry& entry, std::span<std::uint8_t> record);

// Fills highScoreTable (and loadedTable) from records 1 to 6, all read at one moment.
// reportedDiskError: 0, or the number of the failure when the file does not exist, cannot be
// opened or a record cannot be read.
void loadHighScores(Files& files, HighScores& highScores);

// Writes highScoreTable into records 1 to 6 (bytes beyond the table kept); when another game
// has saved since the load, highScoreTable first becomes the table found with this game's
// entries placed into it (high_score_merge.h). When the table cannot be read again, nothing is
// written. On a failure reportedDiskError becomes the number of the last one, else it is left
// as it was.
void saveHighScores(Files& files, const Round& round, HighScores& highScores);

}  // namespace vorkadel
