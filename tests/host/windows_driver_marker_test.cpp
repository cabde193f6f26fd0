// The Hercules driver's marker on Windows: a volatile key of the player's registry, or a file
// in the folder that DRIVER_FOLDER_VARIABLE names, that folder's name read in UTF-16.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/host/driver_marker.h"
#include "tests/support/temporary_folder.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* MARKER_KEY = L"Software\\vorkadel\\Hercules driver";

// The player's own marker is put back as it was.
class RegistryMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv(DRIVER_FOLDER_VARIABLE);
    wasResident_ = herculesDriverResident();
    ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
  }
  void TearDown() override {
    ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
    if (wasResident_) installHerculesDriver(nullptr);
  }

 private:
  bool wasResident_ = false;
};

TEST_F(RegistryMarker, TheDriverLeavesAVolatileKeyThatTheNextStartFinds) {
  EXPECT_FALSE(herculesDriverResident());
  std::string error;
  ASSERT_TRUE(installHerculesDriver(&error)) << error;
  EXPECT_TRUE(herculesDriverResident());
  // Only a volatile key refuses a lasting one below it: the marker is gone at logoff.
  HKEY marker = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, MARKER_KEY, 0, KEY_CREATE_SUB_KEY, &marker),
            ERROR_SUCCESS);
  HKEY child = nullptr;
  EXPECT_EQ(::RegCreateKeyExW(marker, L"lasting", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                              nullptr, &child, nullptr),
            ERROR_CHILD_MUST_BE_VOLATILE);
  if (child != nullptr) ::RegCloseKey(child);
  ::RegCloseKey(marker);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
  EXPECT_FALSE(herculesDriverResident());
}

// Where the game has no key yet, the one it makes for the marker is volatile too: nothing of
// the marker lasts past logoff.
TEST_F(RegistryMarker, TheGamesOwnKeyMadeForTheMarkerIsVolatileToo) {
  constexpr const wchar_t* GAME_KEY = L"Software\\vorkadel";
  HKEY game = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, GAME_KEY, 0, KEY_READ, &game) == ERROR_SUCCESS) {
    DWORD keys = 0, values = 0;
    ::RegQueryInfoKeyW(game, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr,
                       nullptr, nullptr, nullptr);
    ::RegCloseKey(game);
    if (keys != 0 || values != 0) GTEST_SKIP() << "HKEY_CURRENT_USER\\Software\\vorkadel is in use";
    ASSERT_EQ(::RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY), ERROR_SUCCESS);
  }
  std::string error;
  ASSERT_TRUE(installHerculesDriver(&error)) << error;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, GAME_KEY, 0, KEY_CREATE_SUB_KEY, &game),
            ERROR_SUCCESS);
  HKEY child = nullptr;
  EXPECT_EQ(::RegCreateKeyExW(game, L"lasting", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                              nullptr, &child, nullptr),
            ERROR_CHILD_MUST_BE_VOLATILE);
  if (child != nullptr) ::RegCloseKey(child);
  ::RegCloseKey(game);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY);
}

TEST(NamedMarkerFolder, AFolderWithAnAccentHoldsTheMarkerFile) {
  const test::TemporaryFolder temporary;
  const fs::path folder = temporary.path() / u8"Stuurprogrammé";
  const std::u8string name = folder.u8string();
  ::setenv(DRIVER_FOLDER_VARIABLE, std::string(name.begin(), name.end()).c_str(), 1);
  EXPECT_FALSE(herculesDriverResident());
  std::string error;
  EXPECT_TRUE(installHerculesDriver(&error)) << error;
  EXPECT_TRUE(herculesDriverResident());
  std::ifstream marker(folder / "hercules-driver", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(marker), {}), "resident\n");
  ::unsetenv(DRIVER_FOLDER_VARIABLE);
}

}  // namespace
}  // namespace vorkadel
