#include "platform/web/web_pc.h"

#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "platform/core/program_runner.h"
#include "platform/replay/recorded_start.h"
#include "platform/replay/replay_run.h"
#include "platform/replay/replay_source.h"
#include "platform/web/page_address.h"
#include "platform/web/page_frames.h"
#include "platform/web/page_keyboard.h"
#include "platform/web/page_pads.h"
#include "platform/web/page_replay.h"
#include "platform/web/page_session.h"
#include "platform/web/page_system_calls.h"
#include "platform/web/web_machine.h"
#include "program_version.h"

namespace vorkadel {

namespace {

// The replay the page was given, when it is one this program can show.
std::optional<Replay> replayToWatch() {
  const std::vector<std::uint8_t> bytes = pageReplayToWatch();
  if (bytes.empty()) return std::nullopt;
  auto read = replayOfBytes(bytes);
  if (const auto* failure = std::get_if<ReplayFileError>(&read)) {
    pageReplayRefused(failure->message.c_str());
    return std::nullopt;
  }
  return std::get<Replay>(std::move(read));
}

// Each start of the program, recorded: a fresh start (after the Hercules driver has run) makes
// a new Pc on the same machine, which looks at the driver's marker again and is told that the
// start before ran the driver; the page and its settings stay.
int playRecorded(WebMachine& machine, const std::function<void(Pc&)>& program,
                 ShownOutcomes& shown) {
  PageReplaySink sink(
      replayHeader(PROGRAM_VERSION, static_cast<std::uint64_t>(std::time(nullptr))));
  ReplayRecorder recorder(sink);
  for (std::size_t start = 0;; ++start) {
    machine.setHerculesDriverResident(pageDriverResident());
    const ProgramOutcome outcome =
        runRecordedStart(machine, pageSystemCalls(), &recorder, &shown, program, std::cerr);
    if (!startsAfresh(start, outcome)) return outcome.status;
    machine.setStartedAfterDriver(outcome.afterDriver);
  }
}

}  // namespace

int runOnWebPage(const std::function<void(Pc&)>& program, ShownOutcomes& shown) {
  pageOpenGameFolder();
  useThePagesCommandInterpreter();
  const std::optional<Replay> watched = replayToWatch();
  const MachineSettings asked = takeAddressSettings();
  const VideoAdapter adapter = watched ? watched->starts.front().adapter : asked.adapter;
  WebMachine machine(adapter);
  machine.setLanguage(asked.language);
  PageFrames frames(machine);
  const PageKeyboard keyboard(machine);
  const PagePads pads(machine);
  machine.warmUpCountingLoop();
  int status = 0;
  if (watched) {
    const ReplayOutcome outcome =
        runReplay(*watched, machine, nullptr, ReplayMode::Watch, program, std::cerr);
    if (outcome.stopped) {
      const std::string why = outcome.stopped->cut
                                  ? "the replay is cut at " + outcome.stopped->what
                                  : "the replay is not of this program: " + outcome.stopped->what;
      pageReplayRefused(why.c_str());
    }
  } else {
    status = playRecorded(machine, program, shown);
  }
  frames.refresh();
  pageProgramEnded(status);
  return status;
}

}  // namespace vorkadel
