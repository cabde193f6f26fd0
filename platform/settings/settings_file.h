#pragma once
// The settings file: the command line's settings kept for every start, one `key = value` a
// line. The game reads it and never writes it.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/command_line.h"

namespace vorkadel {

// A line of the file that did not count: the rest of the file still does.
struct SettingsFileProblem {
  int line = 0;
  std::string setting;  // the key as written, or the whole line when it has no '='
  std::string problem;
  friend bool operator==(const SettingsFileProblem&, const SettingsFileProblem&) = default;
};

struct SettingsFileParse {
  MachineSettings settings;
  std::vector<SettingsFileProblem> problems;
};

// Lines `key = value` with the command line's names without the dashes; blanks around both,
// blank lines and '#' comments are allowed; a later line wins over an earlier one. A UTF-8
// byte-order mark at the start is no part of the first line.
SettingsFileParse parseSettingsFile(std::string_view text);

// $XDG_CONFIG_HOME/vorkadel/vorkadel.conf, else $HOME/.config/vorkadel/vorkadel.conf; nothing
// when neither is usable (unset, empty or relative).
std::optional<std::string> settingsFilePath(const char* xdgConfigHome, const char* home);

// Where this host keeps the settings file: settingsFilePath of the environment here, the
// player's roaming application data on Windows.
std::optional<std::string> hostSettingsFilePath();
// The help's words for that place, ending in "one a line:\n".
std::string_view hostSettingsFileHelp();

// The settings of this start: the file's, then the words. Only a regular file is read. Each
// problem of the file is one warning naming the file and the line, the first ten of them and
// then one line with the number left out; every byte shown is printable. Reads the
// environment: call before any thread starts.
SettingsParse settingsForStart(const std::vector<std::string>& words, std::ostream& warnings);

}  // namespace vorkadel
