/*
 * Sets up a virtual machine with the game on it and gives tests the means to type keys and examine
 * tones, text and random draws. VirtualStart only builds the parts, while GameRig goes on to run
 * the start-up in its constructor, so a test begins with a cleared screen and a running deadline.
 */
#include "tests/support/game_rig.h"

#include <algorithm>

#include "app/start_up_display.h"
#include "platform/video/screen_picture.h"

namespace vorkadel::test {

namespace {
constexpr std::int64_t DEADLINE_NS = 600 * NS_PER_SECOND;
}  // namespace

VirtualMachineSettings settingsFor(Display display, Language language) {
  VirtualMachineSettings settings;
  settings.language = language;
  if (display == Display::Hercules) {
    settings.adapter = VideoAdapter::Hercules;
    settings.herculesDriverResident = true;
  }
  return settings;
}

std::vector<PcKey> keysFor(std::string_view text) {
  std::vector<PcKey> keys;
  for (char c : text) keys.push_back(key(c));
  return keys;
}

VirtualStart::VirtualStart(VirtualMachineSettings settings) : vm(settings), pc(vm) {}

VirtualStart::VirtualStart(VirtualMachineSettings settings, SystemCalls& systemCalls)
    : vm(settings), pc(vm, systemCalls) {}

void VirtualStart::typeAfter(std::int64_t delay_ns, std::initializer_list<PcKey> keys) {
  vm.scheduleKeys(now_ns() + delay_ns, keys);
}

std::vector<ScheduledTone> VirtualStart::tonesOf(std::int32_t freq_hz) const {
  std::vector<ScheduledTone> found;
  for (const ScheduledTone& tone : vm.toneLog()) {
    if (tone.freq_hz == freq_hz) found.push_back(tone);
  }
  return found;
}

GameRig::GameRig(Display display, Language language)
    : VirtualStart(settingsFor(display, language), hostSystemCalls()) {
  startUp();
}

GameRig::GameRig(Display display, SystemCalls& systemCalls)
    : VirtualStart(settingsFor(display), systemCalls) {
  startUp();
}

void GameRig::startUp() {
  startUpDisplay(pc, vars.startUp, vars.lastError);
  pc.screen.clearScreen();
  // Counted from the moment after the start-up, so the virtual time that took is not charged to
  // the test.
  vm.setDeadline(vm.monotonicNs() + DEADLINE_NS);
}

std::string textRow(const ScreenImage& image, int row) {
  // Rows count from 1; a row outside the screen makes at() throw.
  return textRows(image).at(static_cast<std::size_t>(row - 1));
}

bool screenShows(const ScreenImage& image, const std::string& text) {
  // The text must lie within one row, as text that wraps onto the next is not found.
  const std::vector<std::string> rows = textRows(image);
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

Single ReferenceRandom::next() {
  // The product can need 48 bits, hence the 64-bit step. The first state is 11837123, which gives
  // about 0.70555.
  state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 16598013u + 12820163u) % 16777216u);
  return static_cast<Single>(state_) / 16777216.0f;
}

int randomValuesDrawnSince(RandomGenerator before, RandomGenerator now) {
  const Single next = now.randomUnit();
  // Both generators are copies, so the game's own sequence does not advance. After three draws the
  // fourth value matches, at drawn = 3.
  for (int drawn = 0; drawn < 100000; ++drawn) {
    if (before.randomUnit() == next) return drawn;
  }
  return -1;
}

}  // namespace vorkadel::test
