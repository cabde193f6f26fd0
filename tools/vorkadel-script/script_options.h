#pragma once
// The command line of vorkadel-script, and the key script it reads.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/machine.h"
#include "platform/core/pc_key.h"

namespace vorkadel {

// An output written at a moment of the virtual clock.
struct TimedOutput {
  std::int64_t at_ns = 0;
  std::string path;
  friend bool operator==(const TimedOutput&, const TimedOutput&) = default;
};

struct ScriptOptions {
  VideoAdapter video = VideoAdapter::Cga;
  Language language = Language::Dutch;
  bool languageGiven = false;
  std::int64_t startTimeOfDay_ns = 12 * 3600 * std::int64_t{1'000'000'000};
  std::optional<std::int64_t> until_ns;
  std::string keysPath;  // empty: no keys
  std::vector<TimedOutput> snapshots;
  std::vector<TimedOutput> texts;
  std::string tonesPath;       // empty: no tone file
  std::string replayPath;      // empty: the game itself, with the keys; else the recorded run
  std::string replayInfoPath;  // not empty: only what that replay says of itself
  bool help = false;
  bool version = false;
};

// What went wrong, worded for the user.
struct ScriptError {
  std::string message;
};

std::variant<ScriptOptions, ScriptError> parseScriptOptions(const std::vector<std::string>& args);

// Non-negative decimal seconds ("12", "0.25") in nanoseconds, or nothing.
std::optional<std::int64_t> parseSeconds(std::string_view text);
// HH:MM:SS as nanoseconds since midnight, or nothing.
std::optional<std::int64_t> parseTimeOfDay(std::string_view text);

struct ScriptedKey {
  std::int64_t at_ns = 0;
  PcKey key;
  friend bool operator==(const ScriptedKey&, const ScriptedKey&) = default;
};

// Lines "SECONDS KEY"; blank lines and lines starting with '#' are skipped. The first bad line
// gives an error naming its number.
std::variant<std::vector<ScriptedKey>, ScriptError> parseKeyScript(std::istream& script);

extern const char* const SCRIPT_USAGE;

}  // namespace vorkadel
