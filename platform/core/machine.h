#pragma once
// The backend's side of the emulated PC: the hardware the services drive (video memory,
// type-ahead buffer, speaker timeline) and the passage of time. The real machine (SDL) and
// the virtual machine (headless) derive from it; nothing above platform/ sees which one runs.
//
// Threads: the game thread is the one that runs the program; a backend may have others (the
// window's, the audio device's). Each member says who may call it; "game thread" means that
// no other thread touches it while the program runs.

#include <cstdint>

#include "platform/core/language.h"
#include "platform/core/pc_key.h"
#include "platform/core/tone_timeline.h"
#include "platform/core/type_ahead_buffer.h"
#include "platform/core/video_memory.h"

namespace vorkadel {

enum class VideoAdapter { Cga, Hercules };

// Calls whose cost the machine models (virtual) or uses to give the processor back (real).
enum class ServiceCall {
  KeyTaken,        // pollKey handed a key to the game
  NoKey,           // pollKey found the buffer empty
  ClockRead,       // clockSeconds returned a new value
  ClockUnchanged,  // clockSeconds returned the value of the previous read
};

class Machine {
 public:
  virtual ~Machine() = default;

  // The hardware is the machine's own; a machine that wraps another (recording, replaying)
  // hands out the wrapped one's instead, so the window and the speaker show what the game did.
  // Any thread: the game thread draws through access(), others copy with snapshot().
  virtual VideoMemory& video() { return video_; }
  // Any thread: the backend pushes keys from wherever they arrive, pollKey pops them.
  virtual TypeAheadBuffer& typeAhead() { return typeAhead_; }
  // The game thread lays tones out and asks about them; other threads only read the tones
  // published for them (ToneTimeline::readRecent), without a lock.
  virtual ToneTimeline& tones() { return tones_; }

  // Any thread. The display adapter, and whether the Hercules driver was resident when the
  // program (this start of it) began.
  virtual VideoAdapter adapter() const = 0;
  virtual bool herculesDriverResident() const = 0;

  // Whether the start before this one ran the Hercules driver and then started this one
  // afresh. Set by the backend's runner before the program starts; read by any thread.
  bool startedAfterDriver() const { return startedAfterDriver_; }
  void setStartedAfterDriver(bool afterDriver) { startedAfterDriver_ = afterDriver; }

  // The language of the game's texts, a setting of the machine's owner like the adapter. Set
  // by the backend's runner before the program starts; read by any thread.
  Language language() const { return language_; }
  void setLanguage(Language language) { language_ = language; }

  // Nanoseconds since the machine was switched on; never goes back. The game thread; and a
  // backend's own threads (the window's, the audio device's) on the backend's own machine,
  // never through a machine that wraps it: the recording machine writes each reading down and
  // the replaying one answers the next from its recording, so that a reading from elsewhere
  // would change the recording or the replay.
  virtual std::int64_t monotonicNs() = 0;
  // Game thread. Nanoseconds since local midnight, 0 to just under 86 400 s.
  virtual std::int64_t timeOfDayNs() = 0;

  // Game thread. A service call has happened. May throw ProgramEnd (a closed window).
  virtual void charge(ServiceCall call) = 0;
  // Game thread. pollKey handed this key to the game (after charge(KeyTaken)).
  virtual void keyTaken(PcKey /*key*/) {}
  // Game thread. The viewer of a replay paused it (true) or let it go on (false).
  virtual void viewerPaused(bool /*paused*/) {}
  // Game thread. Returns once monotonicNs() has reached the moment (playTone's waiting rule).
  virtual void waitUntil(std::int64_t monotonic_ns) = 0;
  // Game thread. The empty counting loop: a 32-bit counter from 1 while it is <= limit.
  virtual void runCountingLoop(std::int32_t limit) = 0;
  // Game thread. The aim dot's counted wait: returns once `passes` passes of the counting loop,
  // each taking `pass_ns` (the calibrated time of one pass), have gone by since the call. Returns
  // at once when passes <= 0.
  virtual void waitCountedPasses(std::int32_t passes, double pass_ns) = 0;

 private:
  VideoMemory video_;
  TypeAheadBuffer typeAhead_;
  ToneTimeline tones_;
  bool startedAfterDriver_ = false;
  Language language_ = Language::Dutch;
};

}  // namespace vorkadel
