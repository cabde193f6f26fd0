// The settings file where POSIX keeps it: the XDG rule, and the whole start's reading through
// the environment and a real file, which may be a FIFO or a device.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/settings/settings_file.h"

namespace vorkadel {
namespace {

// XDG_CONFIG_HOME counts only as an absolute path. Unset, empty or relative, it gives way to
// .config in the home folder, and without a home either there is no path at all.
TEST(SettingsFilePath, FollowsTheXdgRule) {
  struct PathCase {
    const char* xdgConfigHome;
    const char* home;
    std::optional<std::string> expected;
  };
  const std::vector<PathCase> cases = {
      {"/cfg", "/home/p", "/cfg/vorkadel/vorkadel.conf"},
      {nullptr, "/home/p", "/home/p/.config/vorkadel/vorkadel.conf"},
      {"", "/home/p", "/home/p/.config/vorkadel/vorkadel.conf"},
      {"relative/cfg", "/home/p", "/home/p/.config/vorkadel/vorkadel.conf"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const PathCase& c : cases) {
    // The message tells an unset variable from an empty one, since the two are separate rows.
    EXPECT_EQ(settingsFilePath(c.xdgConfigHome, c.home), c.expected)
        << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

// The whole start's reading, through the environment and a real file.
class SettingsForStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it has chosen over the six X's, so it needs a string it may change,
    // and afterwards the pattern is the folder's path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vorkadel-conf.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv below, which may make the pointer from getenv invalid. An empty
    // optional means the variable was unset, which is not the same as set to nothing.
    if (old) oldConfigHome_ = old;
    setenv("XDG_CONFIG_HOME", folder_.string().c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    // The environment belongs to the whole process: left as it is, the variable would point later
    // tests to a folder that is gone.
    if (oldConfigHome_) {
      setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  void writeSettings(const std::string& text) {
    // SetUp makes only the outer folder, so a test that never calls this has no settings file.
    std::filesystem::create_directories(folder_ / "vorkadel");
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the test reads it.
    std::ofstream(folder_ / "vorkadel" / "vorkadel.conf") << text;
  }

  std::filesystem::path folder_;
  std::optional<std::string> oldConfigHome_;
};

TEST_F(SettingsForStart, AMissingFileIsTheDefaultsWithoutAWord) {
  std::ostringstream warnings;
  const SettingsParse parse = settingsForStart({}, warnings);
  EXPECT_TRUE(parse.settings == MachineSettings{});
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsForStart, WarnsWithFileLineAndSettingAndLetsTheCommandLineWin) {
  // One good line, one bad one and one that the command line overrides. Only the bad one may bring
  // a warning.
  writeSettings("zoom = 3\nvolume = loud\nmute = yes\n");
  std::ostringstream warnings;
  const SettingsParse parse = settingsForStart({"--mute=no"}, warnings);
  ASSERT_FALSE(parse.error);
  EXPECT_EQ(parse.settings.zoom, 3);
  EXPECT_EQ(parse.settings.volume, 50);
  EXPECT_FALSE(parse.settings.mute);
  const std::string path = (folder_ / "vorkadel" / "vorkadel.conf").string();
  EXPECT_EQ(warnings.str(),
            "VORKADEL: " + path + ":2: bad value 'loud' for 'volume'; the line is left out\n");
}

TEST_F(SettingsForStart, ShowsAWrongLineShortAndPrintable) {
  // The first line has 3 zero bytes, 4 of the escape sequence and 50 z's, 57 in all. It is cut to
  // 40 before the escapes are written, which leaves 33 z's. The key of the second line is a lone
  // byte that is no UTF-8 character.
  writeSettings(std::string(3, '\0') + "\x1b[2J" + std::string(50, 'z') + "\n\x85 = 1\n");
  std::ostringstream warnings;
  settingsForStart({}, warnings);
  const std::string path = (folder_ / "vorkadel" / "vorkadel.conf").string();
  EXPECT_EQ(warnings.str(),
            "VORKADEL: " + path + ":1: expected 'key = value' for '\\x00\\x00\\x00\\x1b[2J" +
                std::string(33, 'z') + "...'; the line is left out\n" + "VORKADEL: " + path +
                ":2: unknown setting for '\\x85'; the line is left out\n");
}

TEST_F(SettingsForStart, NamesTenBadLinesAndCountsTheRest) {
  std::string text;
  for (int line = 1; line <= 25; ++line) text += "volume = " + std::to_string(100 + line) + "\n";
  writeSettings(text + "zoom = 4\n");
  std::ostringstream warnings;
  // The good line stands behind all the bad ones: the warnings stop after ten, but the reading
  // goes on.
  EXPECT_EQ(settingsForStart({}, warnings).settings.zoom, 4);
  const std::string path = (folder_ / "vorkadel" / "vorkadel.conf").string();
  std::string expected;
  for (int line = 1; line <= 10; ++line) {
    expected += "VORKADEL: " + path + ":" + std::to_string(line) + ": bad value '" +
                std::to_string(100 + line) + "' for 'volume'; the line is left out\n";
  }
  EXPECT_EQ(warnings.str(),
            expected + "VORKADEL: " + path + ": 15 more lines left out without a word\n");
}

// A FIFO would hold up every start (even --version) if it were opened for reading as a file
// is; a device or a folder is no settings file either.
TEST_F(SettingsForStart, ReadsOnlyARegularFile) {
  const std::filesystem::path file = folder_ / "vorkadel" / "vorkadel.conf";
  // The device is reached through a symbolic link, so the kind that counts is the target's.
  // Reading /dev/zero to its end would never finish. The ASSERT inside the first maker leaves only
  // that lambda.
  const std::vector<std::pair<const char*, void (*)(const std::filesystem::path&)>> kinds = {
      {"a FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"a device",
       [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
      {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
  };
  for (const auto& [kind, make] : kinds) {
    std::filesystem::create_directories(file.parent_path());
    // Clears what the kind before has left. For the link this removes the link itself and not the
    // device.
    std::filesystem::remove_all(file);
    make(file);
    std::ostringstream warnings;
    const SettingsParse parse = settingsForStart({"--zoom=2"}, warnings);
    // The command line still counts when the file is refused.
    EXPECT_EQ(parse.settings.zoom, 2) << kind;
    EXPECT_EQ(warnings.str(), "VORKADEL: " + file.string() +
                                  " is not a regular file; the settings are the defaults\n")
        << kind;
  }
}

}  // namespace
}  // namespace vorkadel
