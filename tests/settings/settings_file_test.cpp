/*
 * Checks how the text of a settings file becomes settings and a list of problems, without a file
 * on disk. Each row is a whole file: good lines change the settings, and a bad one is passed over
 * and listed with its line number, key and reason.
 */
#include "platform/settings/settings_file.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

// Starts from the defaults, so a row states only what its file changes. The plain function pointer
// takes lambdas without captures.
MachineSettings withFile(void (*change)(MachineSettings&)) {
  MachineSettings settings;
  change(settings);
  return settings;
}

struct FileCase {
  const char* name;
  const char* text;
  MachineSettings expected;
  // In the order of the lines, which count from 1.
  std::vector<SettingsFileProblem> problems;
};

TEST(ParseSettingsFile, TakesGoodLinesAndNamesEveryBadOne) {
  const std::vector<FileCase> cases = {
      {"empty file", "", {}, {}},
      {"every setting",
       "video = hercules\nmonitor = amber\nzoom = 3\nvolume = 0\nfullscreen = yes\nmute = yes\n",
       withFile([](MachineSettings& s) {
         s.adapter = VideoAdapter::Hercules;
         s.monitor = Monitor::Amber;
         s.zoom = 3;
         s.volume = 0;
         s.fullscreen = true;
         s.mute = true;
       }),
       {}},
      {"blanks, tabs, CRLF and comments",
       "# my settings\n\n  zoom=2\t# small window\r\n\tvolume   =   70  \n   # video = hercules\n",
       withFile([](MachineSettings& s) {
         s.zoom = 2;
         s.volume = 70;
       }),
       {}},
      {"no newline at the end",
       "mute = yes",
       withFile([](MachineSettings& s) { s.mute = true; }),
       {}},
      {"a later line wins",
       "zoom = 2\nzoom = 5\nfullscreen = yes\nfullscreen = no\n",
       withFile([](MachineSettings& s) { s.zoom = 5; }),
       {}},
      {"bad values leave the default and the rest counts",
       "zoom = 0\nvolume = 101\nvideo = ega\nmute = 1\nmonitor =\nvolume = 30\n",
       withFile([](MachineSettings& s) { s.volume = 30; }),
       {{1, "zoom", "bad value '0'"},
        {2, "volume", "bad value '101'"},
        {3, "video", "bad value 'ega'"},
        {4, "mute", "bad value '1'"},
        {5, "monitor", "bad value ''"}}},
      {"unknown keys and lines that are no setting",
       "colour = red\n--zoom = 2\nfullscreen\nZOOM = 2\n= 3\nvolume = 10\n",
       withFile([](MachineSettings& s) { s.volume = 10; }),
       {{1, "colour", "unknown setting"},
        {2, "--zoom", "unknown setting"},
        {3, "fullscreen", "expected 'key = value'"},
        {4, "ZOOM", "unknown setting"},
        {5, "", "unknown setting"}}},
      {"a byte-order mark before the first line",
       "\xef\xbb\xbfzoom = 2\n\xef\xbb\xbfvolume = 5\n",
       withFile([](MachineSettings& s) { s.zoom = 2; }),
       {{2, "\xef\xbb\xbfvolume", "unknown setting"}}},
      {"a bad value is shown printable and short",
       "volume = \x1b]0;owned\a\x1b[2J\x9b"
       "31m\n",
       {},
       {{1, "volume", "bad value '\\x1b]0;owned\\x07\\x1b[2J\\x9b31m'"}}},
      {"a bad line does not swallow the line after it",
       "zoom = 2 3\nvolume = 5",
       withFile([](MachineSettings& s) { s.volume = 5; }),
       {{1, "zoom", "bad value '2 3'"}}},
  };
  for (const FileCase& c : cases) {
    const SettingsFileParse parse = parseSettingsFile(c.text);
    EXPECT_TRUE(parse.settings == c.expected) << c.name;
    // The whole list is compared, so an empty one also means that no line was complained of.
    EXPECT_EQ(parse.problems, c.problems) << c.name;
  }
}

}  // namespace
}  // namespace vorkadel
