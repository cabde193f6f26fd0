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

constexpr const wchar_t* GAME_KEY = L"Software\\vorkadel";
constexpr const wchar_t* MARKER_KEY = L"Software\\vorkadel\\Hercules driver";

bool isPresent(const wchar_t* path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

// Only a volatile key refuses a lasting one below it: it is gone at logoff.
bool isVolatile(const wchar_t* path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_CREATE_SUB_KEY, &key) != ERROR_SUCCESS) {
    return false;
  }
  HKEY child = nullptr;
  const LSTATUS made = ::RegCreateKeyExW(key, L"lasting", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_READ, nullptr, &child, nullptr);
  if (child != nullptr) {
    ::RegCloseKey(child);
    ::RegDeleteKeyW(key, L"lasting");
  }
  ::RegCloseKey(key);
  return made == ERROR_CHILD_MUST_BE_VOLATILE;
}

// The player's own marker is put back as it was.
class RegistryMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv(DRIVER_FOLDER_VARIABLE);
    wasResident_ = herculesDriverResident();
    ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
    // Gone only when it holds no other key.
    ::RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY);
  }
  void TearDown() override {
    ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY);
    if (wasResident_) installHerculesDriver(nullptr);
  }

 private:
  bool wasResident_ = false;
};

// Where the game had no key of its own yet, the one made for the marker is volatile too:
// nothing of the marker lasts past logoff.
TEST_F(RegistryMarker, TheDriverLeavesVolatileKeysThatTheNextStartFinds) {
  ASSERT_FALSE(isPresent(GAME_KEY)) << "HKEY_CURRENT_USER\\Software\\vorkadel holds more";
  EXPECT_FALSE(herculesDriverResident());
  std::string error;
  ASSERT_TRUE(installHerculesDriver(&error)) << error;
  EXPECT_TRUE(herculesDriverResident());
  EXPECT_TRUE(isVolatile(MARKER_KEY));
  EXPECT_TRUE(isVolatile(GAME_KEY));
  ::RegDeleteKeyW(HKEY_CURRENT_USER, MARKER_KEY);
  EXPECT_FALSE(herculesDriverResident());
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
