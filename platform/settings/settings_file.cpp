/*
 * Finds, reads and parses the settings file, then lays the command line over it. settingsForStart
 * drives it all: the host's path, the text, the parse, the warnings, and last parseSettings with
 * the file's settings as its base, which is what makes the command line win. Nothing in the file
 * stops the start: an unreadable file gives the defaults, and a bad line is recorded as a problem
 * while the lines after it are still read.
 */
#include "platform/settings/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/host/host_file.h"

namespace vorkadel {

namespace {

// Far more than any settings file needs; a larger one (a device, a wrong link) is cut here.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
// A file of garbage is a few lines of warnings, not a screenful.
constexpr std::size_t MOST_PROBLEMS_SHOWN = 10;

std::string_view trimmed(std::string_view text) {
  // The '\r' is here for files with Windows line ends, since lines are split at '\n' alone.
  constexpr std::string_view BLANKS = " \t\r\f\v";
  const std::size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// A setting or value as a warning shows it: printable, and not more than a line's worth.
std::string shown(std::string_view text) {
  constexpr std::size_t MOST_SHOWN = 40;
  // Cut before it is made printable, so the limit counts bytes of the original. A letter split at
  // byte 40 shows its remaining bytes as \xNN.
  const std::string start = printable(text.substr(0, MOST_SHOWN));
  return text.size() > MOST_SHOWN ? start + "..." : start;
}

std::optional<SettingsFileProblem> applyLine(MachineSettings& settings, std::string_view line) {
  // A '#' starts a comment anywhere in the line, so no value can contain one.
  const std::string_view content = trimmed(line.substr(0, line.find('#')));
  if (content.empty()) return {};
  const std::size_t equals = content.find('=');
  // Unlike on the command line, a bare "mute" is refused here; it has to be "mute = yes".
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
  return SettingsFileProblem{0, std::string(key), "bad value '" + shown(value) + "'"};
}

// Accepts absolute paths only; an unset variable comes in as nullptr and an empty one fails on its
// first character.
bool isUsableDirectory(const char* path) {
  return path != nullptr && path[0] == '/';
}

// The file's text, or nothing; a missing file is no problem, any other failure is reported.
std::optional<std::string> readSettingsFile(const std::string& path, std::ostream& warnings) {
  const std::string shownPath = printable(path);
  // Asks for one byte over the limit, so that the size test below can tell a file of exactly 65536
  // bytes from a longer one.
  HostFileText file = readHostFile(path, MAX_FILE_BYTES + 1);
  if (!file.regular) {
    warnings << "VORKADEL: " << shownPath
             << " is not a regular file; the settings are the defaults\n";
    return {};
  }
  if (file.error != 0) {
    // ENOENT and ENOTDIR mean there is no such file, the ordinary case for a player who never
    // wrote one, so they pass without a word.
    if (file.error != ENOENT && file.error != ENOTDIR) {
      warnings << "VORKADEL: cannot read " << shownPath << ": " << std::strerror(file.error)
               << '\n';
    }
    return {};
  }
  if (file.text.size() > MAX_FILE_BYTES) {
    warnings << "VORKADEL: " << shownPath << ": only the first " << MAX_FILE_BYTES
             << " bytes are read\n";
    file.text.resize(MAX_FILE_BYTES);
  }
  // The move is needed: `text` is a member of a local, which a plain return would copy.
  return std::move(file.text);
}

}  // namespace

SettingsFileParse parseSettingsFile(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  SettingsFileParse parse;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Blank and comment lines count too, so the number in a warning is the one an editor shows.
    ++number;
    if (auto problem = applyLine(parse.settings, text.substr(start, end - start))) {
      problem->line = number;
      parse.problems.push_back(std::move(*problem));
    }
    start = end + 1;
  }
  return parse;
}

std::optional<std::string> settingsFilePath(const char* xdgConfigHome, const char* home) {
  constexpr const char* FILE_IN_CONFIG = "/vorkadel/vorkadel.conf";
  if (isUsableDirectory(xdgConfigHome)) return std::string(xdgConfigHome) + FILE_IN_CONFIG;
  if (isUsableDirectory(home)) return std::string(home) + "/.config" + FILE_IN_CONFIG;
  return {};
}

SettingsParse settingsForStart(const std::vector<std::string>& words, std::ostream& warnings) {
  const std::optional<std::string> path = hostSettingsFilePath();
  const std::optional<std::string> text = path ? readSettingsFile(*path, warnings) : std::nullopt;
  // The text may be a temporary that ends with this statement; the parse keeps only settings and
  // strings of its own.
  const SettingsFileParse file = parseSettingsFile(text.value_or(""));
  const std::size_t shownProblems = std::min(file.problems.size(), MOST_PROBLEMS_SHOWN);
  for (std::size_t at = 0; at < shownProblems; ++at) {
    const SettingsFileProblem& problem = file.problems[at];
    // A problem can only come from a text that was read, so `path` holds a value here and below.
    warnings << "VORKADEL: " << printable(*path) << ':' << problem.line << ": " << problem.problem
             << " for '" << shown(problem.setting) << "'; the line is left out\n";
  }
  // With 25 problems, ten have been shown and this line reports the other 15.
  if (file.problems.size() > shownProblems) {
    warnings << "VORKADEL: " << printable(*path) << ": " << file.problems.size() - shownProblems
             << " more lines left out without a word\n";
  }
  return parseSettings(words, file.settings);
}

}  // namespace vorkadel
