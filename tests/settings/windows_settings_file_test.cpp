// The settings file where Windows keeps it, and its reading there: by the file's UTF-8 name,
// only a regular file, at most the bytes asked for.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/host_file.h"
#include "platform/settings/settings_file.h"
#include "tests/support/temporary_folder.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

// The roaming application data follows the player from computer to computer; the local one
// does not.
TEST(WindowsSettingsFile, IsVorkadelConfInTheRoamingApplicationData) {
  const char* roaming = std::getenv("APPDATA");
  ASSERT_NE(roaming, nullptr);
  EXPECT_EQ(hostSettingsFilePath(), std::string(roaming) + "\\vorkadel\\vorkadel.conf");
}

TEST(WindowsSettingsFile, ReadsARegularFileByItsUtf8NameUpToTheLimit) {
  const test::TemporaryFolder temporary;
  const fs::path folder = temporary.path() / u8"Instellingén";
  fs::create_directory(folder);
  const fs::path file = folder / "vorkadel.conf";
  std::ofstream(file, std::ios::binary) << "zoom = 3\r\nmute = yes\n";

  const HostFileText whole = readHostFile(utf8(file), 1000);
  EXPECT_TRUE(whole.regular);
  EXPECT_EQ(whole.error, 0);
  EXPECT_EQ(whole.text, "zoom = 3\r\nmute = yes\n");

  const HostFileText cut = readHostFile(utf8(file), 4);
  EXPECT_EQ(cut.error, 0);
  EXPECT_EQ(cut.text, "zoom");
}

TEST(WindowsSettingsFile, AMissingFileIsNoFileAndAFolderIsNotRead) {
  const test::TemporaryFolder temporary;
  const HostFileText missing = readHostFile(utf8(temporary.path() / "vorkadel.conf"), 1000);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.text, "");

  const fs::path folder = temporary.path() / "vorkadel.conf.d";
  fs::create_directory(folder);
  const HostFileText notAFile = readHostFile(utf8(folder), 1000);
  EXPECT_FALSE(notAFile.regular);
  EXPECT_EQ(notAFile.text, "");
}

}  // namespace
}  // namespace vorkadel
