/*
 * Turns the command line and the key script into checked values, or into one ScriptError worded
 * for the user. parseScriptOptions walks the arguments and hands each name with its value to
 * applyOption, which fills a ScriptOptions through the small parsers; pairs that exclude each
 * other are refused once the walk is over. parseKeyScript reads lines and leaves their two words
 * to parseSeconds and scriptedKey. The parsers return an empty optional for bad text, and their
 * callers add the wording. Nothing is kept between calls.
 */
#include "tools/vorkadel-script/script_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/numbers.h"
#include "platform/video/unicode_cp437.h"

namespace vorkadel {

namespace {

constexpr std::int64_t NS_PER_SECOND = 1'000'000'000;
// A year is enough for any script; it keeps the nanoseconds far from overflowing.
constexpr double MOST_SECONDS = 86'400.0 * 365;

// Reads one two-character field of a time of day, with limit exclusive: for limit 60, "59" gives
// 59 and "60" nothing. "7" fails on its length, "5x" because from_chars stops before the x.
std::optional<int> parseField(std::string_view text, int limit) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.size() != 2 || failure != std::errc{} || end != text.data() + text.size()) return {};
  // from_chars takes a minus sign, so "-5" has the right length and parses; the lower bound turns
  // it away.
  if (value < 0 || value >= limit) return {};
  return value;
}

// "SECONDS:FILE"
std::optional<TimedOutput> parseTimedOutput(std::string_view text) {
  // The first colon splits, so the path may hold more of them: "1.5:C:\a.png" is 1.5 seconds and
  // "C:\a.png".
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon + 1 == text.size()) return {};
  const std::optional<std::int64_t> at_ns = parseSeconds(text.substr(0, colon));
  if (!at_ns) return {};
  return TimedOutput{*at_ns, std::string(text.substr(colon + 1))};
}

// Stores one option's value; an empty result means success. A repeated option replaces its earlier
// value, except --snapshot and --text, which add to their lists in command-line order.
std::optional<ScriptError> applyOption(ScriptOptions& options, const std::string& name,
                                       const std::string& value) {
  const auto bad = [&] { return ScriptError{"bad value for " + name + ": '" + value + "'"}; };
  if (name == "--video") {
    if (value != "cga" && value != "hercules") return bad();
    options.video = value == "cga" ? VideoAdapter::Cga : VideoAdapter::Hercules;
  } else if (name == "--language") {
    const auto code = std::find(LANGUAGE_CODES.begin(), LANGUAGE_CODES.end(), value);
    if (code == LANGUAGE_CODES.end()) return bad();
    // The position in LANGUAGE_CODES becomes the enum value, so that table and Language must keep
    // the same order.
    options.language = static_cast<Language>(code - LANGUAGE_CODES.begin());
    // Needed because an explicit choice of the default language would otherwise look like no
    // choice, and parseScriptOptions refuses either beside --replay.
    options.languageGiven = true;
  } else if (name == "--start") {
    const auto start_ns = parseTimeOfDay(value);
    if (!start_ns) return bad();
    options.startTimeOfDay_ns = *start_ns;
  } else if (name == "--until") {
    options.until_ns = parseSeconds(value);
    if (!options.until_ns) return bad();
  } else if (name == "--snapshot" || name == "--text") {
    const auto output = parseTimedOutput(value);
    if (!output) return bad();
    (name == "--snapshot" ? options.snapshots : options.texts).push_back(*output);
  } else if (name == "--keys" || name == "--tones" || name == "--replay" ||
             name == "--replay-info") {
    // An empty path in ScriptOptions means the option was not given, so an empty value can't be
    // stored.
    if (value.empty()) return bad();
    (name == "--keys"     ? options.keysPath
     : name == "--tones"  ? options.tonesPath
     : name == "--replay" ? options.replayPath
                          : options.replayInfoPath) = value;
  } else {
    return ScriptError{"unknown option: " + name};
  }
  return {};
}

// A key's name, or one UTF-8 character that code page 437 has, typed as its byte there.
std::optional<PcKey> scriptedKey(std::string_view word) {
  if (const std::optional<PcKey> named = keyFromName(word)) return named;
  // Counts code points, not bytes: "é" is two bytes in UTF-8 but one character, and is accepted.
  const std::vector<char32_t> points = decodeUtf8(word);
  if (points.size() != 1) return std::nullopt;
  const std::optional<std::uint8_t> code = unicodeToCp437(points.front());
  if (!code) return std::nullopt;
  return PcKey::plain(*code);
}

// The words are views into the caller's line and hold only until it changes or goes. Counting \r
// as a blank lets files with CRLF line ends through: "1.5 a\r" gives "1.5" and "a".
std::vector<std::string_view> splitWords(std::string_view line) {
  constexpr std::string_view BLANKS = " \t\r";
  std::vector<std::string_view> words;
  for (std::size_t start = line.find_first_not_of(BLANKS); start != std::string_view::npos;) {
    // The last word may have no blank after it; min turns npos into the line's length.
    const std::size_t end = std::min(line.find_first_of(BLANKS, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(BLANKS, end);
  }
  return words;
}

}  // namespace

std::optional<std::int64_t> parseSeconds(std::string_view text) {
  // from_chars alone would also take "-1", "inf" and "nan"; the digit test stops them, and ".5"
  // too.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())))) return {};
  double seconds = 0;
  const auto [end, failure] =
      std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
  // With the fixed format "1e3" stops at the e, so the end test refuses it.
  if (failure != std::errc{} || end != text.data() + text.size()) return {};
  if (!(seconds >= 0) || seconds > MOST_SECONDS) return {};
  // "0.25" becomes 250,000,000. The largest accepted value gives about 3.2e16, well inside 64
  // bits.
  return roundHalfEven(Extended{seconds} * NS_PER_SECOND).toInt64();
}

std::optional<std::int64_t> parseTimeOfDay(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return {};
  const auto hours = parseField(text.substr(0, 2), 24);
  const auto minutes = parseField(text.substr(3, 2), 60);
  const auto seconds = parseField(text.substr(6, 2), 60);
  if (!hours || !minutes || !seconds) return {};
  // 60LL moves the sum to 64 bits before it grows: 12:00:00 is 43,200 seconds, or
  // 43,200,000,000,000 ns.
  return ((*hours * 60LL + *minutes) * 60 + *seconds) * 1'000'000'000LL;
}

std::variant<ScriptOptions, ScriptError> parseScriptOptions(const std::vector<std::string>& args) {
  ScriptOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--version") {
      options.version = true;
      continue;
    }
    if (i + 1 >= args.size()) return ScriptError{"missing value for " + name};
    // The next word is taken as the value whatever it looks like: in "--keys --tones", "--tones"
    // is the file name.
    if (auto failure = applyOption(options, name, args[++i])) return *failure;
  }
  // Checked after the loop, so the order of the options makes no difference.
  if (!options.replayPath.empty() && !options.keysPath.empty()) {
    return ScriptError{"--keys and --replay do not go together: a replay has its own keys"};
  }
  if (!options.replayPath.empty() && options.languageGiven) {
    return ScriptError{
        "--language and --replay do not go together: a replay speaks the language it was "
        "played in"};
  }
  return options;
}

std::variant<std::vector<ScriptedKey>, ScriptError> parseKeyScript(std::istream& script) {
  std::vector<ScriptedKey> keys;
  std::string line;
  // Skipped lines count too, so the number in an error matches the line in the file.
  for (int number = 1; std::getline(script, line); ++number) {
    const std::vector<std::string_view> words = splitWords(line);
    // Only a # that starts the first word makes a comment; "1.5 #" types that character.
    // splitWords gives no empty words, so the inner front() has a character to read.
    if (words.empty() || words.front().front() == '#') continue;
    const auto at_ns = words.size() == 2 ? parseSeconds(words[0]) : std::nullopt;
    const auto key = words.size() == 2 ? scriptedKey(words[1]) : std::nullopt;
    if (!at_ns || !key) {
      return ScriptError{"line " + std::to_string(number) + ": expected 'SECONDS KEY', got '" +
                         line + "'"};
    }
    // Keys stay in file order; their times are neither sorted nor compared here.
    keys.push_back(ScriptedKey{*at_ns, *key});
  }
  return keys;
}

// The parser doesn't read this text: options in applyOption and defaults in ScriptOptions must be
// matched here by hand.
const char* const SCRIPT_USAGE = R"(Usage: vorkadel-script OPTIONS...

Runs VORKADEL on a virtual machine whose clock moves only by the modelled cost of what the
game does, in the current directory (the high-score file VORKADEL.HS, KWTHERC.COM and
VORKADEL.EXE are looked for there, as the real program does). Every run is identical.

  --video cga|hercules     the display adapter (default cga); with hercules the driver is
                           not resident at the start: KWTHERC.COM runs, and its marker is
                           this run's alone
  --language nl|en         the language of the game's texts: nl Dutch, the old game's own
                           (default), or en English
  --start HH:MM:SS         the time of day at which the virtual clock starts (default 12:00:00)
  --until SECONDS          stop at this virtual time if the program has not ended: status 124
  --keys FILE              lines 'SECONDS KEY' ('#' starts a comment); KEY is one character
                           of code page 437, written in UTF-8 (a, 7, é, ═), or
                           ESC SPACE ENTER BACKSPACE TAB HOME END INSERT DELETE LEFT RIGHT UP
                           DOWN PGUP PGDN F1..F10 or CODE:n; it is typed at that virtual time
  --snapshot SECONDS:FILE  write the screen as a PNG picture at that time (repeatable)
  --text SECONDS:FILE      write the 25 text rows, in UTF-8, at that time (repeatable)
  --tones FILE             write every tone: start in seconds, frequency in Hz, timer periods
  --replay FILE            run a replay that VORKADEL recorded (replays/ of the game folder)
                           instead of keys: prints each game's 25 shots' points and total
                           and the high-score table it stored, and proves them against what
                           the recorded run showed and stored; no file is read or written
                           and no program is run
  --replay-info FILE       print what the replay says of itself (the program's version, the
                           format, when it was recorded, its length, each start's adapter,
                           driver and language, the games and totals it claims) without
                           proving it
  --help                   this text
  --version                the program's version

Times are seconds of virtual time from the program's start. The exit status is the program's
own, 124 when --until stopped it, 2 for a bad command line or key file, or none at all (this
text). With --replay: 0 when
the whole recording replayed, every answer in it was used, and every total, the stored table
and each end are as recorded; 1 with the first difference, or a claim the replay does not
reach; 2 for a file that is not a replay of this version of the program; 3 for a cut replay
(a killed game) whose claims up to its cut hold.
)";

}  // namespace vorkadel
