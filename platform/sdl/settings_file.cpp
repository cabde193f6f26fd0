/*
 * Finds, reads and parses the settings file, then lays the command line over it. settingsForStart
 * drives the steps: the path leads to the text, the text to settings plus a list of problems, and
 * those settings are the base handed to parseSettings. Trouble with the file is written to the
 * warnings stream and the start goes on.
 */
#include "platform/sdl/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vorkadel {

namespace {

// Far more than any settings file needs; a larger one (a device, a wrong link) is cut here.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

// The blanks include '\r', so a file with CRLF line ends parses the same. Text of blanks alone
// gives an empty view.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\r\f\v";
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::optional<SettingsFileProblem> applyLine(MachineSettings& settings, std::string_view line) {
  // A '#' starts a comment wherever it stands, also inside a value; without one, find gives npos
  // and substr keeps the whole line.
  const std::string_view content = trimmed(line.substr(0, line.find('#')));
  if (content.empty()) return {};
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) {
    return SettingsFileProblem{0, std::string(content), "expected 'key = value'"};
  }
  const std::string_view key = trimmed(content.substr(0, equals));
  const std::string_view value = trimmed(content.substr(equals + 1));
  switch (applySetting(settings, key, value)) {
    case SettingOutcome::Taken:
      return {};
    case SettingOutcome::UnknownName:
      return SettingsFileProblem{0, std::string(key), "unknown setting"};
    case SettingOutcome::BadValue:
      break;
  }
  return SettingsFileProblem{0, std::string(key), "bad value '" + std::string(value) + "'"};
}

// A setting as a warning shows it: control bytes as '?', and not more than a line's worth.
std::string shown(std::string_view setting) {
  constexpr std::size_t MOST_SHOWN = 40;
  std::string text;
  for (const char c : setting.substr(0, MOST_SHOWN)) {
    // Without the cast, bytes from 0x80 up are negative where char is signed and would turn into
    // '?', spoiling UTF-8 text.
    text += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c;
  }
  return setting.size() > MOST_SHOWN ? text + "..." : text;
}

bool isUsableDirectory(const char* path) {
  return path != nullptr && path[0] == '/';
}

// The file's text, or nothing; a missing file is no problem, any other failure is reported.
std::optional<std::string> readSettingsFile(const std::string& path, std::ostream& warnings) {
  // The path is UTF-8 on every host, also where the narrow form means another code page.
  std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
  if (!file) {
    if (errno != ENOENT && errno != ENOTDIR) {
      warnings << "VORKADEL: cannot read " << path << ": " << std::strerror(errno) << '\n';
    }
    return {};
  }
  // One byte more than the limit is asked for, so that a file of exactly 65536 bytes passes and a
  // longer one shows itself.
  std::string text(MAX_FILE_BYTES + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail but not bad, so only bad is taken as a read
  // error.
  if (file.bad()) {
    warnings << "VORKADEL: cannot read " << path << ": " << std::strerror(errno) << '\n';
    return {};
  }
  text.resize(static_cast<std::size_t>(file.gcount()));
  if (text.size() > MAX_FILE_BYTES) {
    warnings << "VORKADEL: " << path << ": only the first " << MAX_FILE_BYTES
             << " bytes are read\n";
    text.resize(MAX_FILE_BYTES);
  }
  return text;
}

}  // namespace

SettingsFileParse parseSettingsFile(std::string_view text) {
  SettingsFileParse parse;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without '\n' gives npos, which min turns into the end of the text; start then
    // passes the end and the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++number;
    if (auto problem = applyLine(parse.settings, text.substr(start, end - start))) {
      problem->line = number;
      parse.problems.push_back(std::move(*problem));
    }
    start = end + 1;
  }
  return parse;
}

// A directory that is unset, empty or relative is passed over: first XDG's, then .config under
// home, else there is no path.
std::optional<std::string> settingsFilePath(const char* xdgConfigHome, const char* home) {
  constexpr const char* FILE_IN_CONFIG = "/vorkadel/vorkadel.conf";
  if (isUsableDirectory(xdgConfigHome)) return std::string(xdgConfigHome) + FILE_IN_CONFIG;
  if (isUsableDirectory(home)) return std::string(home) + "/.config" + FILE_IN_CONFIG;
  return {};
}

SettingsParse settingsForStart(const std::vector<std::string>& words, std::ostream& warnings) {
  const std::optional<std::string> path = hostSettingsFilePath();
  const std::optional<std::string> text = path ? readSettingsFile(*path, warnings) : std::nullopt;
  const SettingsFileParse file = parseSettingsFile(text.value_or(""));
  for (const SettingsFileProblem& problem : file.problems) {
    warnings << "VORKADEL: " << *path << ':' << problem.line << ": " << problem.problem << " for '"
             << shown(problem.setting) << "'; the line is left out\n";
  }
  return parseSettings(words, file.settings);
}

}  // namespace vorkadel
