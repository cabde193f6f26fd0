/*
 * Writes what a run leaves behind: pictures and text rows of the screen, and a log of tones.
 * Screen outputs are queued on the machine as actions that capture the screen when they run, not
 * when they are scheduled. A failed write is reported on stderr and does not stop the remaining
 * outputs.
 */
#include "tools/vorkadel-script/script_outputs.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/host/png_file.h"
#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace {

std::string textDump(const ScreenImage& image) {
  std::string dump;
  for (const std::string& row : textRows(image)) dump += cp437ToUtf8(row) + '\n';
  return dump;
}

}  // namespace

void scheduleSnapshots(VirtualMachine& machine, const std::vector<TimedOutput>& snapshots) {
  for (const TimedOutput& output : snapshots) {
    // The path is copied because the action runs later, when the caller's list may be gone; the
    // machine is held by reference.
    machine.scheduleAction(output.at_ns, [&machine, path = output.path] {
      std::string error;
      if (!writePng(path, renderScreen(machine.video().snapshot()), std::nullopt, &error)) {
        std::cerr << "vorkadel-script: cannot write " << path << ": " << error << '\n';
      }
    });
  }
}

void scheduleTextDumps(VirtualMachine& machine, const std::vector<TimedOutput>& texts) {
  for (const TimedOutput& output : texts) {
    machine.scheduleAction(output.at_ns, [&machine, path = output.path] {
      writeTextFile(path, textDump(machine.video().snapshot()));
    });
  }
}

std::string toneLogText(const std::vector<ScheduledTone>& tones) {
  std::string text;
  for (const ScheduledTone& tone : tones) {
    char line[64];
    // Zero padding keeps the fraction right: 1050000000 ns prints as "1.050000000", where an
    // unpadded remainder would read as 1.5.
    std::snprintf(line, sizeof line, "%lld.%09lld %d %d\n",
                  static_cast<long long>(tone.start_ns / NS_PER_SECOND),
                  static_cast<long long>(tone.start_ns % NS_PER_SECOND), tone.freq_hz,
                  tone.periods);
    text += line;
  }
  return text;
}

bool writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // A failed open also leaves the stream failed, so this one check covers it.
  if (!file) std::cerr << "vorkadel-script: cannot write " << path << '\n';
  return static_cast<bool>(file);
}

}  // namespace vorkadel
