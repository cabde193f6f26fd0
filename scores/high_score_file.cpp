#include "scores/high_score_file.h"

#include <algorithm>

#include "scores/high_score_merge.h"

namespace vorkadel {

namespace {

constexpr std::size_t SCORE_OFFSET = NAME_LENGTH;
constexpr std::size_t SCORE_BYTES = 4;

bool isWholeRecord(std::span<const std::uint8_t> record) {
  return record.size() == static_cast<std::size_t>(HIGH_SCORE_RECORD_LENGTH);
}

std::int32_t recordNumberOf(std::size_t index) {
  return static_cast<std::int32_t>(index) + 1;
}

HighScoreTable readTable(Files& files) {
  HighScoreTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    files.readRecord(HIGH_SCORE_FILE_NUMBER, recordNumberOf(i));
    table[i] = decodeHighScoreRecord(files.recordBuffer(HIGH_SCORE_FILE_NUMBER));
  }
  return table;
}

}  // namespace

HighScoreEntry decodeHighScoreRecord(std::span<const std::uint8_t> record) {
  HighScoreEntry entry;
  if (!isWholeRecord(record)) return entry;
  std::copy_n(record.begin(), NAME_LENGTH, entry.name.begin());
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < SCORE_BYTES; ++i) {
    bits |= std::uint32_t{record[SCORE_OFFSET + i]} << (8 * i);
  }
  entry.score = static_cast<std::int32_t>(bits);
  return entry;
}

void encodeHighScoreRecord(const HighScoreEntry& entry, std::span<std::uint8_t> record) {
  if (!isWholeRecord(record)) return;
  std::copy(entry.name.begin(), entry.name.end(), record.begin());
  const auto bits = static_cast<std::uint32_t>(entry.score);
  for (std::size_t i = 0; i < SCORE_BYTES; ++i) {
    record[SCORE_OFFSET + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

void loadHighScores(Files& files, HighScores& highScores) {
  highScores.diskError = 0;
  highScores.reportedDiskError = 0;

  // The existence test: the game never creates the file on its own.
  files.openForInput(HIGH_SCORE_FILE_NUMBER, HIGH_SCORE_FILE_NAME);
  files.closeFile(HIGH_SCORE_FILE_NUMBER);
  if (highScores.diskError != 0) {
    highScores.reportedDiskError = highScores.diskError;
    return;
  }

  // One moment's table, even while another game saves: read whole under the shared lock.
  files.openRandomTable(HIGH_SCORE_FILE_NUMBER, HIGH_SCORE_FILE_NAME, HIGH_SCORE_RECORD_LENGTH,
                        static_cast<std::int32_t>(HIGH_SCORE_ENTRIES));
  highScores.highScoreTable = readTable(files);
  files.closeFile(HIGH_SCORE_FILE_NUMBER);
  highScores.loadedTable = highScores.highScoreTable;

  // A record that could not be read is a failed load too: a table the screen never read
  // must not be ranked and saved over the good file.
  if (highScores.diskError != 0) highScores.reportedDiskError = highScores.diskError;
}

void saveHighScores(Files& files, const Round& round, HighScores& highScores) {
  highScores.diskError = 0;

  // The records reach the file itself together on close, in one write: a kill, a full disk or
  // another game saving at the same moment leaves the old table or the new one, never a mix.
  // From the open to the close no other game saves, so the table read here is the one that
  // this save replaces. One that cannot be read is left as it is: it may hold another game's
  // entries stored since the load, which this visit's table would lose.
  files.openRandom(HIGH_SCORE_FILE_NUMBER, HIGH_SCORE_FILE_NAME, HIGH_SCORE_RECORD_LENGTH,
                   WriteMode::WholeOnClose);
  const HighScoreTable inFile = readTable(files);
  if (highScores.diskError == 0) {
    highScores.highScoreTable = mergeHighScores(
        inFile,
        {highScores.loadedTable, highScores.highScoreTable, highScores.editSlot, round.totalScore});
    for (std::size_t i = 0; i < highScores.highScoreTable.size(); ++i) {
      encodeHighScoreRecord(highScores.highScoreTable[i],
                            files.recordBuffer(HIGH_SCORE_FILE_NUMBER));
      files.writeRecord(HIGH_SCORE_FILE_NUMBER, recordNumberOf(i));
    }
  }
  files.closeFile(HIGH_SCORE_FILE_NUMBER);

  if (highScores.diskError != 0) highScores.reportedDiskError = highScores.diskError;
}

}  // namespace vorkadel
