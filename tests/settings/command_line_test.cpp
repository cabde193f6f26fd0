/*
 * Checks how a list of command-line words becomes one parse result. Each test hands words to
 * parseSettings and reads the returned settings, error, flags and replay path. Settings may be
 * passed in as a starting point, and the words then change only what they name.
 */
#include "platform/settings/command_line.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

TEST(ParseSettings, DefaultsWithoutWords) {
  const SettingsParse parse = parseSettings({});
  EXPECT_FALSE(parse.error);
  EXPECT_FALSE(parse.help);
  EXPECT_EQ(parse.settings.adapter, VideoAdapter::Cga);
  // Zero stands for a zoom nobody has set: as a given value it is refused below.
  EXPECT_EQ(parse.settings.zoom, 0);
  EXPECT_EQ(parse.settings.volume, 50);
  EXPECT_FALSE(parse.settings.mute);
  EXPECT_FALSE(parse.settings.fullscreen);
  EXPECT_EQ(parse.settings.replays, 100);
  EXPECT_TRUE(parse.replayPath.empty());
}

TEST(ParseSettings, TakesEverySettingInBothForms) {
  const SettingsParse parse =
      parseSettings({"--video", "hercules", "--zoom=3", "--volume", "0", "--mute", "--fullscreen",
                     "--monitor=amber", "--replays", "0", "--replay", "run.vkr"});
  // The error is read only when the check fails, which is just when it holds a text.
  ASSERT_FALSE(parse.error) << *parse.error;
  EXPECT_EQ(parse.settings.adapter, VideoAdapter::Hercules);
  EXPECT_EQ(parse.settings.zoom, 3);
  EXPECT_EQ(parse.settings.volume, 0);
  EXPECT_TRUE(parse.settings.mute);
  EXPECT_TRUE(parse.settings.fullscreen);
  EXPECT_EQ(parse.settings.monitor, Monitor::Amber);
  EXPECT_EQ(parse.settings.replays, 0);
  EXPECT_EQ(parse.replayPath, "run.vkr");
  EXPECT_TRUE(parseSettings({"--monitor", "green", "--help"}).help);
  // Only the first '=' parts name from value, so the path keeps its own '=' and its blank.
  EXPECT_EQ(parseSettings({"--replay=my run=1.vkr"}).replayPath, "my run=1.vkr");
}

TEST(ParseSettings, RefusesWrongWords) {
  // Each row is a whole command line. A switch takes its value only behind '=', so the yes after
  // --fullscreen is a stray word. A good --replay=x does not excuse a later --replay without a
  // path.
  const std::vector<std::vector<std::string>> wrong = {
      {"--video", "ega"},
      {"--video"},
      {"--zoom", "0"},
      {"--zoom", "17"},
      {"--zoom", "2x"},
      {"--volume", "101"},
      {"--volume", "-1"},
      {"--volume="},
      {"--monitor", "red"},
      {"--mute=maybe"},
      {"--colour"},
      {"hercules"},
      {"--fullscreen", "yes"},
      {"--zoom", "--mute"},
      {"-zoom=2"},
      {"--=3"},
      {"--replays", "-1"},
      {"--replays", "many"},
      {"--replay"},
      {"--replay="},
      {"--replay", ""},
      {"--replay=x", "--replay"},
  };
  for (const auto& words : wrong) {
    std::string joined;
    for (const auto& word : words) joined += word + " ";
    EXPECT_TRUE(parseSettings(words).error) << joined;
  }
}

TEST(ParseSettings, CommandLineWinsOverTheGivenSettings) {
  // Each field set here differs from its default, while the words below put adapter, fullscreen
  // and mute back to theirs. A value equal to the default must therefore still override the
  // file's.
  MachineSettings fromFile;
  fromFile.adapter = VideoAdapter::Hercules;
  fromFile.fullscreen = true;
  fromFile.mute = true;
  fromFile.volume = 20;
  fromFile.zoom = 4;
  const SettingsParse parse =
      parseSettings({"--video=cga", "--fullscreen=no", "--mute=no", "--zoom", "2"}, fromFile);
  ASSERT_FALSE(parse.error) << *parse.error;
  EXPECT_EQ(parse.settings.adapter, VideoAdapter::Cga);
  EXPECT_FALSE(parse.settings.fullscreen);
  EXPECT_FALSE(parse.settings.mute);
  EXPECT_EQ(parse.settings.zoom, 2);
  EXPECT_EQ(parse.settings.volume, 20) << "a setting the command line leaves stays the file's";
  EXPECT_TRUE(parseSettings({"--version"}).version);
}

}  // namespace
}  // namespace vorkadel
