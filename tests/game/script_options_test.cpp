/*
 * Checks how the script tool turns text into typed values: times into whole nanoseconds, a command
 * line into options, and a script into timed keys. The time parsers give an empty optional for
 * text they refuse. The two larger parsers return either their result or a ScriptError, whose
 * message must name the option or the line at fault.
 */
#include "tools/vorkadel-script/script_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vorkadel {
namespace {

// In both tables an empty seconds_ns means that the text must be refused.
TEST(ScriptOptions, ReadsSecondsAndTimesOfDayOrRefusesThem) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds_ns;
  };
  // A digit must stand before the point, and signs, exponents and units are refused. Nine decimals
  // are kept exactly. The limit of a year is inclusive, so half a second more fails; 99999999999
  // seconds would be about 10^20 nanoseconds, too many for 64 signed bits.
  const Case SECONDS[] = {{"0", 0},
                          {"12", 12'000'000'000},
                          {"0.25", 250'000'000},
                          {"1.000000001", 1'000'000'001},
                          {"", {}},
                          {"-1", {}},
                          {".5", {}},
                          {"1e3", {}},
                          {"2s", {}},
                          {"nan", {}},
                          {"31536000", 31'536'000'000'000'000},  // a year
                          {"31536000.5", {}},
                          {"99999999999", {}}};
  for (const Case& c : SECONDS) EXPECT_EQ(parseSeconds(c.text), c.seconds_ns) << c.text;

  // Each part needs two digits and colons between them, and the last time of a day is 23:59:59, or
  // 86,399 seconds.
  const Case TIMES[] = {{"00:00:00", 0},
                        {"12:00:00", 43'200'000'000'000},
                        {"23:59:59", 86'399'000'000'000},
                        {"24:00:00", {}},
                        {"12:60:00", {}},
                        {"1:00:00", {}},
                        {"12:00", {}},
                        {"12-00-00", {}}};
  for (const Case& c : TIMES) EXPECT_EQ(parseTimeOfDay(c.text), c.seconds_ns) << c.text;
}

TEST(ScriptOptions, TakesEveryOptionAndRepeatsTheTimedOutputs) {
  const auto parsed =
      parseScriptOptions({"--video", "hercules", "--language", "en", "--start", "23:59:58",
                          "--until", "30", "--keys", "k.txt", "--snapshot", "1.5:a.png",
                          "--snapshot", "2:b:c.png", "--text", "3:t.txt", "--tones", "tones.txt"});
  // The message after << is evaluated only when the assertion fails. On success the variant holds
  // no ScriptError and std::get would throw.
  ASSERT_TRUE(std::holds_alternative<ScriptOptions>(parsed))
      << std::get<ScriptError>(parsed).message;
  const ScriptOptions& options = std::get<ScriptOptions>(parsed);
  EXPECT_EQ(options.video, VideoAdapter::Hercules);
  EXPECT_EQ(options.language, Language::English);
  EXPECT_EQ(options.startTimeOfDay_ns, 86'398'000'000'000);
  EXPECT_EQ(options.until_ns, 30'000'000'000);
  EXPECT_EQ(options.keysPath, "k.txt");
  // The time ends at the first colon, so "2:b:c.png" is 2 seconds and the path "b:c.png". Repeated
  // options add up in the order given.
  EXPECT_EQ(options.snapshots,
            (std::vector<TimedOutput>{{1'500'000'000, "a.png"}, {2'000'000'000, "b:c.png"}}));
  EXPECT_EQ(options.texts, (std::vector<TimedOutput>{{3'000'000'000, "t.txt"}}));
  EXPECT_EQ(options.tonesPath, "tones.txt");
  EXPECT_FALSE(options.help);

  // With no arguments the day starts at noon, 43,200 seconds after midnight, and no end is set.
  const auto defaults = std::get<ScriptOptions>(parseScriptOptions({}));
  EXPECT_EQ(defaults.video, VideoAdapter::Cga);
  EXPECT_EQ(defaults.language, Language::Dutch);
  EXPECT_EQ(defaults.startTimeOfDay_ns, 43'200'000'000'000);
  EXPECT_FALSE(defaults.until_ns);
  EXPECT_TRUE(std::get<ScriptOptions>(parseScriptOptions({"--help"})).help);
}

// The offending option comes first in each row, so args[0] is what the message must contain. The
// last row pairs a valid --language with --replay: the combination is refused, not the value.
TEST(ScriptOptions, NamesWhatIsWrongWithABadCommandLine) {
  const std::vector<std::vector<std::string>> BAD = {
      {"--video", "ega"},    {"--start", "noon"},     {"--until"},
      {"--until", "soon"},   {"--snapshot", "a.png"}, {"--snapshot", "1:"},
      {"--text", "x:t.txt"}, {"--keys", ""},          {"--frobnicate", "1"},
      {"--language", "de"},  {"--language", "EN"},    {"--language", "en", "--replay", "run.vkr"}};
  for (const auto& args : BAD) {
    const auto parsed = parseScriptOptions(args);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << args[0];
    EXPECT_NE(std::get<ScriptError>(parsed).message.find(args[0]), std::string::npos)
        << std::get<ScriptError>(parsed).message;
  }
}

// Spaces, tabs and a carriage return around the fields are ignored. A # opens a comment at the
// start of a line, but after a time it is the key itself. F10 has no character and becomes a
// special key with its PC scan code, 68.
TEST(KeyScript, ReadsTimedKeysAndSkipsCommentsAndBlankLines) {
  std::istringstream script(
      "# the menu\n"
      "2 1\n"
      "\n"
      "  10.5\tSPACE  \r\n"
      "11 ESC\n"
      "12 CODE:200\n"
      "13 #\n"
      "14 F10\n"
      "15 \xC3\xA9\n"        // é, code page 437's 130
      "16 \xE2\x95\x90\n");  // ═, its 205
  const auto parsed = parseKeyScript(script);
  ASSERT_TRUE((std::holds_alternative<std::vector<ScriptedKey>>(parsed)))
      << std::get<ScriptError>(parsed).message;
  EXPECT_EQ(std::get<std::vector<ScriptedKey>>(parsed),
            (std::vector<ScriptedKey>{{2'000'000'000, PcKey::plain('1')},
                                      {10'500'000'000, PcKey::plain(' ')},
                                      {11'000'000'000, PcKey::plain(27)},
                                      {12'000'000'000, PcKey::plain(200)},
                                      {13'000'000'000, PcKey::plain('#')},
                                      {14'000'000'000, PcKey::special(68)},
                                      {15'000'000'000, PcKey::plain(130)},
                                      {16'000'000'000, PcKey::plain(205)}}));
}

TEST(KeyScript, NamesTheFirstBadLine) {
  // Code page 437 has no euro sign and no ő; two characters, or a broken one, are no key.
  const char* BAD[] = {"3 NOSUCHKEY",    "SPACE",      "3",
                       "3 A B",          "-1 A",       "x A",
                       "3 \xE2\x82\xAC", "3 \xC5\x91", "3 \xC3\xA9\xC3\xA9",
                       "3 \xC3",         "3 \xA9"};
  for (const char* line : BAD) {
    // The bad line is always the third, after a comment and a good key, so the comment must be
    // counted too. The good line after it must not hide the error.
    std::istringstream script(std::string("# fine\n1 A\n") + line + "\n4 B\n");
    const auto parsed = parseKeyScript(script);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
    EXPECT_NE(std::get<ScriptError>(parsed).message.find("line 3"), std::string::npos)
        << std::get<ScriptError>(parsed).message;
  }
}

}  // namespace
}  // namespace vorkadel
