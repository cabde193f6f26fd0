/*
 * Describes a replay file without playing it. The bytes are read, then decoded, and a failure at
 * either step ends in the same one-line message and status. What follows comes from the recording
 * alone: the header, a line for each start, and the games its recorded outcomes claim.
 */
#include "tools/vorkadel-script/replay_info.h"

#include <iomanip>
#include <ostream>

#include "app/shot_outcome.h"
#include "platform/replay/replay_run.h"
#include "platform/replay/replay_source.h"
#include "tools/vorkadel-script/replay_proof.h"

namespace vorkadel {

namespace {

// Builds one line piece by piece; each branch of the last test supplies the line break.
void printStart(std::size_t number, const RecordedStart& start, std::ostream& out) {
  out << "start " << number << ": "
      << (start.adapter == VideoAdapter::Hercules ? "Hercules" : "CGA") << ", driver "
      << (start.herculesDriverResident ? "resident" : "not resident")
      << (start.startedAfterDriver ? ", started afresh after the driver" : "");
  // Dutch, the old game's, is what a start speaks unless it says otherwise.
  if (start.language != Language::Dutch) {
    out << ", language " << LANGUAGE_CODES[languageIndex(start.language)];
  }
  out << "; " << start.callsCovered << " service calls";
  // A span needs two readings: 1,000,000,000 and 3,500,000,000 ns print as 2.5 s, while a single
  // reading prints nothing.
  if (start.monotonic_ns.size() > 1) {
    const double seconds =
        static_cast<double>(start.monotonic_ns.back() - start.monotonic_ns.front()) / 1e9;
    out << ", " << std::fixed << std::setprecision(1) << seconds << " s of its clock";
  }
  // Tested first, because restart and status describe an end, and without a recorded stop there is
  // none to describe.
  if (!start.stopped) {
    out << "; its end is not recorded\n";
  } else if (start.restart) {
    out << "; starts afresh\n";
  } else {
    out << "; ends with status " << start.status << '\n';
  }
}

// Each game the recording claims: its shots and the total shown after the last.
void printClaimedGames(const std::vector<ShotOutcome>& shots, std::ostream& out) {
  std::size_t games = 0;
  // Neighbouring shots with the same game number form one group. For game numbers 1, 1, 1, 2, 2
  // the groups are shots 0 to 2 and 3 to 4, and two games are counted.
  for (std::size_t first = 0; first < shots.size(); ++games) {
    std::size_t end = first;
    while (end < shots.size() && shots[end].game == shots[first].game) ++end;
    // The group holds at least the shot at first, so end - 1 is a valid index; with no shots the
    // loop is not entered.
    out << "game " << shots[first].game << ": " << end - first << " shots, total "
        << shots[end - 1].total << '\n';
    first = end;
  }
  out << "games: " << games << '\n';
}

}  // namespace

int printReplayInfo(const std::string& path, std::ostream& out, std::ostream& errors) {
  auto bytes = readReplayFile(path);
  const auto* failure = std::get_if<ReplayFileError>(&bytes);
  // A read failure is copied into the variant that decoding returns, so the single check below
  // covers both steps.
  auto read = failure != nullptr ? std::variant<Replay, ReplayFileError>(*failure)
                                 : readReplay(std::get<std::vector<std::uint8_t>>(bytes));
  if (const auto* bad = std::get_if<ReplayFileError>(&read)) {
    errors << "vorkadel-script: " << path << ": " << bad->message << '\n';
    return REPLAY_BAD_FILE_STATUS;
  }
  const Replay& replay = std::get<Replay>(read);
  // From here on bytes is known to hold the file's contents, which the length below relies on.
  out << "program: VORKADEL " << replay.programVersion << '\n'
      << "format: " << int{REPLAY_FORMAT_VERSION} << '\n'
      << "recorded: " << utcText(replay.startedAt_unixSeconds) << '\n'
      << "length: " << std::get<std::vector<std::uint8_t>>(bytes).size() << " bytes"
      << (replay.cut ? ", cut before the run's end\n" : "\n") << "starts: " << replay.starts.size()
      << '\n';
  for (std::size_t i = 0; i < replay.starts.size(); ++i) printStart(i + 1, replay.starts[i], out);
  printClaimedGames(shotOutcomes(recordedOutcomes(replay)), out);
  out << "claimed, not proved: vorkadel-script --replay " << path << " proves it\n";
  return 0;
}

}  // namespace vorkadel
