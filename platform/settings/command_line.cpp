/*
 * Turns the command line's words into a SettingsParse and builds the help and version texts.
 * parseSettings starts from the settings it is given and lays each word over them through
 * applySetting, so a later word wins over an earlier one. The first error ends the reading; words
 * before it have already taken effect in the result, so a caller has to look at the error before
 * using the settings.
 */
#include "platform/settings/command_line.h"

#include "platform/settings/setting_list.h"
#include "platform/settings/settings_file.h"
#include "program_version.h"

namespace vorkadel {

namespace {
constexpr std::string_view REPLAY_FLAG = "--replay";
}  // namespace

SettingsParse parseSettings(const std::vector<std::string>& words, const MachineSettings& base) {
  SettingsParse parse;
  parse.settings = base;
  for (std::size_t at = 0; at < words.size() && !parse.error; ++at) {
    const std::string& word = words[at];
    if (word == "--help" || word == "-h") {
      parse.help = true;
      continue;
    }
    if (word == "--version") {
      parse.version = true;
      continue;
    }
    // Both spellings are taken: "--replay=run" gives the path after the sign, "--replay run" uses
    // up the next word, whatever it looks like. "--replay=" and a last "--replay" leave the path
    // empty, which is an error.
    if (word == "--replay" || word.starts_with("--replay=")) {
      std::string path;
      if (word.size() > REPLAY_FLAG.size()) {
        path = word.substr(REPLAY_FLAG.size() + 1);
      } else if (at + 1 < words.size()) {
        path = words[++at];
      }
      if (path.empty()) parse.error = "missing value for --replay";
      parse.replayPath = path;
      continue;
    }
    const std::size_t equals = word.find('=');
    const std::string flag = word.substr(0, equals);
    // A view into `flag`, which lives to the end of this pass.
    const std::string_view name = std::string_view(flag).substr(flag.starts_with("--") ? 2 : 0);
    std::string value;
    if (equals != std::string::npos) {
      // Asked before the next word is looked at, so a switch never takes one: in "--mute no" mute
      // becomes yes and "no" is then refused as an unknown setting.
      value = word.substr(equals + 1);
    } else if (const auto alone = valueOfNameAlone(name)) {
      value = *alone;
    } else if (settingNamed(name) && at + 1 < words.size()) {
      value = words[++at];
    }
    // The dashes are required here: "zoom=3" is refused although its name is in the list.
    const SettingOutcome outcome = !flag.starts_with("--")
                                       ? SettingOutcome::UnknownName
                                       : applySetting(parse.settings, name, value);
    if (outcome == SettingOutcome::UnknownName) {
      parse.error = "unknown setting: " + printable(word);
    }
    // "--zoom" as the last word is a missing value; "--zoom=" has its sign, so it is a bad value
    // ''.
    if (outcome == SettingOutcome::BadValue) {
      parse.error = value.empty() && equals == std::string::npos
                        ? "missing value for " + printable(flag)
                        : "bad value for " + printable(flag) + ": '" + printable(value) + "'";
    }
  }
  return parse;
}

std::string settingsHelp(std::string_view command) {
  return "Usage: " + printable(command) +
         " [setting...]\n"
         "The PC the game runs on:\n" +
         settingListHelp() +
         helpEntry("--replay FILE",
                   "show a recorded run at its own pace, with its tones:\n"
                   "SPACE pauses, ESC ends\n") +
         helpEntry("--help", "this text\n") + helpEntry("--version", "the program's version\n") +
         std::string(hostSettingsFileHelp()) +
         "  video = hercules       ('#' starts a comment; fullscreen = yes, mute = no)\n"
         "The command line wins over the file.\n"
         "Ctrl+F5 saves a picture of the screen in screenshots/.\n"
         "VORKADEL_TRACE=FILE writes a trace of keys, frames and tones, one JSON object a line.\n";
}

std::string versionText() {
  return std::string("VORKADEL ") + PROGRAM_VERSION + "\n";
}

}  // namespace vorkadel
