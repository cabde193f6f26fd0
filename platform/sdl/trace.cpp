/*
 * Writes timing events as JSON lines. The event methods build the fields that follow t_us and hand
 * them to line, which adds the time and writes under a lock, so threads can share one Trace.
 * ToneWatcher turns a tone timeline into such events by remembering how far it has reported.
 */
#include "platform/sdl/trace.h"

#include <cinttypes>

#include "platform/core/host_names.h"

namespace vorkadel {

namespace {

// Key names are plain ASCII, but a quote or a backslash needs escaping in JSON.
std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// The Trace is made only once the file is open, because line writes to file_ without checking it.
std::unique_ptr<Trace> Trace::open(const std::string& path) {
  std::FILE* file = openHostFile(path, "wb");
  if (file == nullptr) return nullptr;
  auto trace = std::make_unique<Trace>();
  trace->file_.reset(file);
  return trace;
}

void Trace::start(std::int64_t now_ns, std::int64_t unix_us) {
  line(now_ns, "\"ev\":\"start\",\"unix_us\":" + std::to_string(unix_us));
}

void Trace::keyIn(std::int64_t now_ns, PcKey key) {
  line(now_ns, "\"ev\":\"key_in\",\"key\":" + jsonString(keyName(key)));
}

void Trace::keyTaken(std::int64_t now_ns, PcKey key, std::uint64_t fb) {
  line(now_ns, "\"ev\":\"key_taken\",\"key\":" + jsonString(keyName(key)) +
                   ",\"fb\":" + std::to_string(fb));
}

void Trace::frame(std::int64_t now_ns, std::uint64_t fb) {
  line(now_ns, "\"ev\":\"frame\",\"fb\":" + std::to_string(fb));
}

void Trace::viewerPaused(std::int64_t now_ns, bool paused, std::uint64_t fb) {
  line(now_ns, std::string("\"ev\":\"") + (paused ? "pause" : "pause_end") +
                   "\",\"fb\":" + std::to_string(fb));
}

void Trace::aimStep(std::int64_t now_ns) {
  line(now_ns, "\"ev\":\"aim_step\"");
}

void Trace::priority(std::int64_t now_ns, Scheduling granted) {
  line(now_ns,
       "\"ev\":\"priority\",\"granted\":" + jsonString(std::string(schedulingName(granted))));
}

void Trace::tone(std::int64_t at_ns, bool on, const ScheduledTone& tone) {
  line(at_ns, std::string("\"ev\":\"") + (on ? "tone_on" : "tone_off") + "\",\"hz\":" +
                  std::to_string(tone.freq_hz) + ",\"periods\":" + std::to_string(tone.periods));
}

// Each line goes out whole at once, so a killed program leaves whole lines behind.
void Trace::line(std::int64_t at_ns, const std::string& fields) {
  // Fractions of a microsecond are dropped: frame at 2500000 ns with fb 7 writes
  // {"t_us":2500,"ev":"frame","fb":7}.
  const std::int64_t t_us = at_ns / 1000;
  std::lock_guard lock(mutex_);
  std::fprintf(file_.get(), "{\"t_us\":%" PRId64 ",%s}\n", t_us, fields.c_str());
  std::fflush(file_.get());
}

void ToneWatcher::report(const ToneTimeline& tones, std::int64_t now_ns, Trace& trace) {
  // A stretch not read now is reported at the next call.
  if (!tones.readRecent(recent_)) return;
  for (const ScheduledTone& tone : recent_.view()) {
    // Starts and ends have separate marks because a tone can still be sounding: one from 100 to
    // 300 seen at 200 has its start reported now and its end at a later call. A start at or before
    // the mark is skipped, so this counts on view() giving earlier tones first.
    if (tone.start_ns > reported_.start_ns && tone.start_ns <= now_ns) {
      trace.tone(tone.start_ns, true, tone);
      reported_.start_ns = tone.start_ns;
    }
    if (tone.end_ns > reported_.end_ns && tone.end_ns <= now_ns) {
      trace.tone(tone.end_ns, false, tone);
      reported_.end_ns = tone.end_ns;
    }
  }
}

}  // namespace vorkadel
