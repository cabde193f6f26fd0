#pragma once
// A machine that answers the game from a recording: the clocks' readings, the keys at the
// polls that took them, the file calls' answers (through ReplaySystemCalls), the end a closed
// window brought. The wrapped machine shows the video memory and sounds the tones, and sets the
// pace: each recorded moment is waited for on it, so a replay on the real machine runs at the
// run's own pace and one on the virtual machine follows the run's clock. The game's keys are
// this machine's own: keys typed on the wrapped machine are the viewer's (SPACE pauses, ESC
// ends). Game thread, monotonicNs() included (the window and the audio read the wrapped
// machine's clock), except the hardware accessors.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/machine.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

// Thrown when the replay cannot answer: it is cut there, or the program asked what the
// recording does not hold (another program made it). Not a std::exception, so that the
// program's own runner lets it pass.
struct ReplayStopped {
  bool cut = false;
  std::string what;
};

struct WrittenFile {
  std::string name;
  std::int64_t offset = 0;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const WrittenFile&, const WrittenFile&) = default;
};

// Proving keeps to the recorded clock exactly. Watching takes the viewer's keys and catches up
// with the wrapped machine's clock where it has fallen behind (at a key or a clock tick, while
// no tone sounds or waits), so that no tone is laid out in the past.
enum class ReplayMode { Prove, Watch };

class ReplayMachine final : public Machine {
 public:
  // `shown` may be null (no outcomes are read). The recording must outlive the machine.
  ReplayMachine(Machine& inner, const Replay& replay, ShownOutcomes* shown, ReplayMode mode);

  // Before each start of the program, from 0.
  void beginStart(std::size_t start);
  // After the start has ended: a start whose end is recorded must have used every answer of
  // its recording and made its service calls; throws ReplayStopped.
  void endStart();
  const RecordedStart& recordedStart() const { return start(); }
  // The program does otherwise than the recorded run: throws ReplayStopped.
  [[noreturn]] void differs(const std::string& what);

  VideoMemory& video() override { return inner_.video(); }
  ToneTimeline& tones() override { return inner_.tones(); }
  VideoAdapter adapter() const override { return start().adapter; }
  bool herculesDriverResident() const override { return start().herculesDriverResident; }

  std::int64_t monotonicNs() override;
  std::int64_t timeOfDayNs() override;
  void charge(ServiceCall call) override;
  void keyTaken(PcKey key) override { inner_.keyTaken(key); }
  void waitUntil(std::int64_t monotonic_ns) override { inner_.waitUntil(monotonic_ns); }
  void runCountingLoop(std::int32_t limit) override { inner_.runCountingLoop(limit); }
  void waitCountedPasses(std::int32_t passes, double pass_ns) override {
    inner_.waitCountedPasses(passes, pass_ns);
  }

  // The file services' next answer, which must be of the kind; throws ReplayStopped.
  const FileAnswer& fileAnswer(FileCallKind kind);
  void fileWritten(WrittenFile written) { written_.push_back(std::move(written)); }
  // Whether the replay has stopped; then every call answers without throwing again, so that
  // the program's stack unwinds (its files close).
  bool stopped() const { return stopped_; }

  // What the replay showed and stored, in the order it happened.
  const std::vector<ShownOutcome>& shown() const { return shown_outcomes_; }
  const std::vector<WrittenFile>& written() const { return written_; }

 private:
  const RecordedStart& start() const { return replay_.starts[start_]; }
  std::string where() const;
  [[noreturn]] void leave(const std::string& what);
  // The recording holds no answer for what the program asks.
  [[noreturn]] void noAnswer(const std::string& what);
  void checkMoment(std::int64_t moment_ns);
  void pace(std::int64_t moment_ns);
  void paceCatchingUp(std::int64_t moment_ns);
  void offerKey();
  void viewerKeys();
  [[noreturn]] void endForViewer();
  bool tonesIdle(std::int64_t game_ns);
  std::int64_t nextMoment() const;
  void pauseForViewer();

  Machine& inner_;
  const Replay& replay_;
  ShownOutcomes* shown_ = nullptr;
  ReplayMode mode_ = ReplayMode::Prove;
  std::size_t start_ = 0;
  // The recorded clock begins where the wrapped machine's stands at the replay's beginning.
  std::int64_t offset_ns_ = 0;
  std::size_t monotonicRead_ = 0;
  std::size_t clockChange_ = 0;
  std::uint64_t clockRead_ = 0;
  std::int64_t tick_ = -1;
  std::size_t keyAnswer_ = 0;
  std::size_t fileAnswer_ = 0;
  std::uint64_t calls_ = 0;
  std::uint64_t polls_ = 0;
  std::uint64_t lookedAtChange_ = ~std::uint64_t{0};
  bool stopped_ = false;
  bool pauseWanted_ = false;
  bool calledSinceReading_ = false;
  std::vector<ShownOutcome> shown_outcomes_;
  std::vector<WrittenFile> written_;
};

}  // namespace vorkadel
