#include "platform/windows/network_path.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vorkadel {
namespace {

TEST(NetworkPath, TellsAShareFromADriveAndADevice) {
  const struct {
    std::wstring_view path;
    bool network;
  } cases[] = {
      {L"\\\\server\\share\\VORKADEL", true},
      {L"//server/share", true},
      {L"\\\\?\\UNC\\server\\share\\VORKADEL", true},
      {L"C:\\Games\\VORKADEL", false},
      {L"\\\\?\\C:\\Games\\VORKADEL", false},
      {L"\\\\.\\PhysicalDrive0", false},
      {L"\\Games", false},
      {L"\\\\", false},
      {L"", false},
  };
  // Each row's path has a different length, so the length in the message picks out the failing
  // row.
  for (const auto& [path, network] : cases) {
    EXPECT_EQ(isNetworkPath(path), network) << std::wstring(path).size();
  }
}

}  // namespace
}  // namespace vorkadel
