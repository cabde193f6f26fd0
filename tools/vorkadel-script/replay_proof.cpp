/*
 * Plays a recorded run again on a virtual machine and judges whether it came out as recorded.
 * Replays given as bytes or as a file are decoded into the same variant and meet in one function,
 * which prints the games and the stored high scores, then the verdict. The status returned tells
 * apart a bad file, a difference, a cut replay and a proven one.
 */
#include "tools/vorkadel-script/replay_proof.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <vector>

#include "app/main_loop.h"
#include "app/shot_outcome.h"
#include "app/shot_watch.h"
#include "platform/replay/replay_run.h"
#include "platform/replay/replay_source.h"
#include "platform/video/screen_picture.h"
#include "program_version.h"
#include "scores/high_score_file.h"

namespace vorkadel {

namespace {

// Each game on one line: its shots' points in order, then the total after the last. A game of
// fewer shots was left by the player, or, the last of a cut replay, cut.
void printGames(const std::vector<ShotOutcome>& shots, bool cut, std::ostream& out) {
  // Takes one run of equal game numbers at a time; first jumps to end, which is at least one
  // further on, so the loop finishes.
  for (std::size_t first = 0; first < shots.size();) {
    std::size_t end = first;
    while (end < shots.size() && shots[end].game == shots[first].game) ++end;
    out << "game " << shots[first].game << ':';
    for (std::size_t i = first; i < end; ++i) out << ' ' << shots[i].points;
    out << "  total " << shots[end - 1].total;
    // A short game counts as cut if the replay was cut and no shots follow it; other short games
    // are shown as abandoned.
    if (end - first < SHOTS_PER_GAME) {
      out << ((cut && end == shots.size()) ? " (cut after " : " (abandoned after ") << end - first
          << " shots)";
    }
    out << '\n';
    first = end;
  }
}

// Only the given name is raised to upper case, so the constant must be in upper case already.
// Passing both ends makes names of different length unequal, and the cast keeps toupper from
// getting a negative value.
bool isHighScoreFile(const std::string& name) {
  return std::equal(
      name.begin(), name.end(), HIGH_SCORE_FILE_NAME.begin(), HIGH_SCORE_FILE_NAME.end(),
      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// The table as the last whole write of the high-score file left it.
void printStoredTable(const std::vector<WrittenFile>& written, std::ostream& out) {
  // Searching from the back finds the latest write; one that begins further into the file is
  // passed over.
  const auto last = std::find_if(written.rbegin(), written.rend(), [](const WrittenFile& file) {
    return isHighScoreFile(file.name) && file.offset == 0;
  });
  if (last == written.rend()) {
    out << "no high-score table stored\n";
    return;
  }
  out << "high scores stored in " << last->name << ":\n";
  const auto record = static_cast<std::size_t>(HIGH_SCORE_RECORD_LENGTH);
  // A record must fit whole: bytes for two and a half records print two places, and the rest is
  // ignored.
  for (std::size_t at = 0, place = 1; at + record <= last->bytes.size(); at += record, ++place) {
    const HighScoreEntry entry = decodeHighScoreRecord(std::span(last->bytes).subspan(at, record));
    const std::string name(entry.name.begin(), entry.name.end());
    out << std::setw(3) << place << ". " << cp437ToUtf8(name) << std::setw(7) << entry.score
        << '\n';
  }
}

// The name serves the error message alone; the replay itself is already decoded.
int proveReplay(const std::variant<Replay, ReplayFileError>& read, const std::string& name,
                VirtualMachine& machine, std::ostream& out, std::ostream& errors) {
  if (const auto* failure = std::get_if<ReplayFileError>(&read)) {
    errors << "vorkadel-script: " << name << ": " << failure->message << '\n';
    return REPLAY_BAD_FILE_STATUS;
  }
  const Replay& replay = std::get<Replay>(read);
  out << "replay of VORKADEL " << replay.programVersion << ", recorded "
      << utcText(replay.startedAt_unixSeconds) << '\n';
  ShotWatch watch;
  const ReplayOutcome outcome = runReplay(
      replay, machine, &watch, ReplayMode::Prove, [](Pc& pc) { runVorkadel(pc); }, errors);
  // False as well when the run has no stop to report.
  const bool cut = outcome.stopped && outcome.stopped->cut;
  // Printed before the verdict, so the results can be seen even when the replay differs.
  printGames(shotOutcomes(outcome.shown), cut, out);
  printStoredTable(outcome.written, out);
  // Comes before the test for a cut, so a replay that is cut and also differs is reported as
  // different.
  if (const std::optional<std::string> difference =
          firstDifference(replay, outcome, firstShotDifference)) {
    out << "the replay differs from the recorded run: " << *difference << '\n';
    return REPLAY_DIFFERS_STATUS;
  }
  if (cut) {
    out << "the replay is cut at " << outcome.stopped->what
        << ": proven up to there, every claim before the cut as recorded\n";
    return REPLAY_CUT_STATUS;
  }
  out << "proven: every answer used, every total, stored table and end as recorded\n";
  return REPLAY_PROVEN_STATUS;
}

}  // namespace

std::string utcText(std::uint64_t unixSeconds) {
  // The cap keeps a huge count from a file from turning negative in a signed time_t; 2^40 seconds
  // is still some 34,000 years away.
  const auto seconds = static_cast<std::time_t>(std::min<std::uint64_t>(unixSeconds, 1ull << 40));
  const std::tm* parts = std::gmtime(&seconds);
  // gmtime returns null for a time it cannot represent.
  if (parts == nullptr) return "?";
  // Zero seconds gives 1970-01-01 00:00:00 UTC, 23 characters; the cap's five-digit year adds one,
  // which still fits with the closing null.
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", parts);
  return text;
}

int proveReplayBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                     VirtualMachine& machine, std::ostream& out, std::ostream& errors) {
  return proveReplay(replayOfBytes(bytes), name, machine, out, errors);
}

int proveReplayFile(const std::string& path, VirtualMachine& machine, std::ostream& out,
                    std::ostream& errors) {
  return proveReplay(loadReplayFile(path), path, machine, out, errors);
}

}  // namespace vorkadel
