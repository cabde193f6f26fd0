#pragma once
// The game folders of the soak: a high-score file of a random kind, and the check that a
// program run left it as it was or with a well-formed new table.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace vorkadel {

enum class FixtureKind {
  Missing,
  RandomBytes,  // of any length, an empty file among them
  Table,        // six records, with bytes beyond them now and then
  ReadOnlyTable,
  LinkToTable,
  HardLinkedTable,
  LowerCaseName,
  Directory,
  DanglingLink,
};

struct Fixture {
  FixtureKind kind = FixtureKind::Missing;
  std::vector<std::uint8_t> bytes;  // what the table's file holds
  std::filesystem::path tableFile;  // where they are, in the folder
};

// Makes the folder's VORKADEL.HS (and what it links to) of a random kind.
Fixture makeFixture(const std::filesystem::path& folder, std::mt19937_64& random);

struct FixtureCheck {
  std::string problem;    // empty when the folder is as it may be
  bool newTable = false;  // the file holds a new table
};

// Whether the folder is as it may be after `games` games: the file's bytes as they were, or
// the old table with new entries ranked in and the bytes beyond it kept.
FixtureCheck checkFixture(const std::filesystem::path& folder, const Fixture& fixture, int games);

}  // namespace vorkadel
