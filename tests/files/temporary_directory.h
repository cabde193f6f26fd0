#pragma once
// Each test of the file services runs in a fresh directory of its own, as its current directory.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace vorkadel {

class InTemporaryDirectory : public ::testing::Test {
 private:
  test::TemporaryFolder folder_;
};

std::vector<std::uint8_t> fileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// count bytes counting up from `first`, wrapping at 256.
std::vector<std::uint8_t> countingBytes(std::size_t count, std::uint8_t first = 0);
// The names in the current directory (or the given one), sorted.
std::vector<std::string> directoryEntries(const std::string& directory = ".");

}  // namespace vorkadel
