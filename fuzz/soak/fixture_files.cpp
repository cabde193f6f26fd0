/*
 * Makes random high-score files in varied file-system arrangements, and judges afterwards what a
 * program run left of them. makeFixture writes the bytes and returns them with the path they can
 * be read back from; checkFixture needs that same Fixture, the same folder and the number of
 * games. An unchanged file passes at once; a changed one is tested for its length, the bytes
 * beyond the table and then the ranking, where an entry that is neither old nor possible as a new
 * total is refused. Problems come back as text, empty when there is none.
 */
#include "fuzz/soak/fixture_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vorkadel {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Fifteen name bytes, then the score in four, lowest byte first; six records make a table of 114
// bytes.
constexpr std::size_t RECORD_BYTES = 19;
constexpr std::size_t RECORDS = 6;
constexpr std::size_t TABLE_BYTES = RECORD_BYTES * RECORDS;
constexpr std::int32_t HIGHEST_TOTAL = 250;  // 25 shots of 10
constexpr std::string_view PLACEHOLDER = "KWTTIJDELIJK";

Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes randomBytes(std::mt19937_64& random, std::size_t count) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

// Six records of random names (the placeholder among them now and then) and scores of which
// some a game can beat.
Bytes randomTable(std::mt19937_64& random) {
  Bytes table = randomBytes(random, TABLE_BYTES);
  std::uniform_int_distribution<int> score(-5, 200);
  for (std::size_t record = 0; record < RECORDS; ++record) {
    std::uint8_t* bytes = table.data() + record * RECORD_BYTES;
    if (random() % 10 == 0) std::copy(PLACEHOLDER.begin(), PLACEHOLDER.end(), bytes);
    const auto value = static_cast<std::uint32_t>(score(random));
    // A score of -5 becomes FB FF FF FF at bytes 15 to 18; going through unsigned makes the shifts
    // plain bit moves.
    for (std::size_t i = 0; i < 4; ++i) bytes[15 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  if (random() % 3 == 0) {
    const Bytes tail = randomBytes(random, random() % 200);
    table.insert(table.end(), tail.begin(), tail.end());
  }
  return table;
}

struct Record {
  Bytes bytes;
  std::int32_t score = 0;
};

// A short file is read as if zeros followed: 40 bytes give two whole records, a third with two
// bytes of its own and three of zeros. Bytes beyond 114 are left out.
std::vector<Record> recordsOf(const Bytes& file) {
  Bytes table(TABLE_BYTES, 0);
  std::copy_n(file.begin(), std::min(file.size(), TABLE_BYTES), table.begin());
  std::vector<Record> records;
  for (std::size_t i = 0; i < RECORDS; ++i) {
    const auto begin = table.begin() + static_cast<std::ptrdiff_t>(i * RECORD_BYTES);
    Record record{Bytes(begin, begin + RECORD_BYTES), 0};
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < 4; ++b) bits |= std::uint32_t{record.bytes[15 + b]} << (8 * b);
    record.score = static_cast<std::int32_t>(bits);
    records.push_back(std::move(record));
  }
  return records;
}

bool startsWithPlaceholder(const Record& record) {
  return std::equal(PLACEHOLDER.begin(), PLACEHOLDER.end(), record.bytes.begin());
}

// The old entry still, or with its placeholder name typed over (the editor takes any entry
// whose name begins with the placeholder).
bool sameEntry(const Record& now, const Record& old) {
  return now.bytes == old.bytes || (now.score == old.score && startsWithPlaceholder(old));
}

// Marks the old entry that the new one is. False when there is none left.
bool takeOldEntry(const Record& now, const std::vector<Record>& old, std::vector<bool>& taken) {
  // Each old entry can be used once, so two equal new entries need two equal old ones.
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (!taken[i] && sameEntry(now, old[i])) {
      taken[i] = true;
      return true;
    }
  }
  return false;
}

// Unless every entry is where it was, totals have entered: each takes the last place and the
// table is sorted. So every entry is an old one or a game's total (at most one a game), and
// the best come first.
std::string checkRanking(const Bytes& before, const Bytes& after, int games) {
  const std::vector<Record> old = recordsOf(before);
  const std::vector<Record> now = recordsOf(after);
  // Comes before the sorting test because the tables made here are in random order, and one left
  // in place need not be sorted.
  if (std::equal(now.begin(), now.end(), old.begin(), sameEntry)) return {};
  std::vector<bool> taken(old.size(), false);
  int inserted = 0;
  for (const Record& entry : now) {
    if (takeOldEntry(entry, old, taken)) continue;
    // The count grows only for a score in range; with two games the third unknown entry is
    // refused.
    if (entry.score < 0 || entry.score > HIGHEST_TOTAL || ++inserted > games) {
      return "an entry that is neither old nor a game's total: a mix";
    }
  }
  // Equal neighbours pass: 50, 50, 20 is sorted, 20, 50 is not.
  const bool sorted = std::is_sorted(
      now.begin(), now.end(), [](const Record& a, const Record& b) { return a.score > b.score; });
  if (inserted == 0 || !sorted) return "entries moved without a total entering: a mix";
  return {};
}

std::string checkNewTable(const Bytes& before, const Bytes& after, int games) {
  // A file of 40 bytes must have grown to 114, one of 150 must still have 150. This comes first
  // because the comparison below counts on the new file being long enough.
  if (after.size() != std::max(before.size(), TABLE_BYTES)) return "the file has a wrong length";
  if (!std::equal(
          before.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), TABLE_BYTES)),
          before.end(),
          after.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), TABLE_BYTES)))) {
    return "the bytes beyond the table changed";
  }
  return checkRanking(before, after, games);
}

}  // namespace

Fixture makeFixture(const fs::path& folder, std::mt19937_64& random) {
  Fixture fixture;
  // The 9 is the number of kinds; a new one needs it raised to be drawn.
  fixture.kind = static_cast<FixtureKind>(random() % 9);
  fixture.tableFile = "VORKADEL.HS";
  const fs::path file = folder / "VORKADEL.HS";
  // Up to 159 random bytes, so files both shorter and longer than the 114 of a table come up.
  fixture.bytes = fixture.kind == FixtureKind::RandomBytes ? randomBytes(random, random() % 160)
                                                           : randomTable(random);
  switch (fixture.kind) {
    case FixtureKind::Missing:
      fixture.bytes.clear();
      break;
    case FixtureKind::RandomBytes:
    case FixtureKind::Table:
      writeBytes(file, fixture.bytes);
      break;
    case FixtureKind::ReadOnlyTable:
      // Written before the mode is set, since an ordinary user cannot open a 0444 file for
      // writing.
      writeBytes(file, fixture.bytes);
      ::chmod(file.c_str(), 0444);
      break;
    case FixtureKind::LinkToTable:
      fixture.tableFile = "data/scores";
      fs::create_directory(folder / "data");
      writeBytes(folder / fixture.tableFile, fixture.bytes);
      fs::create_symlink("data/scores", file);
      break;
    case FixtureKind::HardLinkedTable:
      fixture.tableFile = "OTHER.HS";
      writeBytes(file, fixture.bytes);
      fs::create_hard_link(file, folder / "OTHER.HS");
      break;
    case FixtureKind::LowerCaseName:
      fixture.tableFile = "vorkadel.hs";
      writeBytes(folder / fixture.tableFile, fixture.bytes);
      break;
    case FixtureKind::Directory:
      fs::create_directory(file);
      break;
    case FixtureKind::DanglingLink:
      fs::create_symlink("NOWHERE.HS", file);
      break;
  }
  return fixture;
}

FixtureCheck checkFixture(const fs::path& folder, const Fixture& fixture, int games) {
  switch (fixture.kind) {
    case FixtureKind::Missing:
      return {fs::exists(folder / "VORKADEL.HS") ? "a missing file was made" : ""};
    case FixtureKind::Directory:
      return {fs::is_directory(folder / "VORKADEL.HS") ? "" : "the directory is gone"};
    case FixtureKind::DanglingLink:
      return {fs::exists(folder / "NOWHERE.HS") ? "a file was made through a dangling link" : ""};
    case FixtureKind::ReadOnlyTable:
      return {readBytes(folder / "VORKADEL.HS") == fixture.bytes ? "" : "a read-only file changed"};
    default:
      break;
  }
  const Bytes after = readBytes(folder / fixture.tableFile);
  if (after == fixture.bytes) return {};
  // A save that replaced the file under one name would leave the other name with the old bytes;
  // both must read the same.
  if (fixture.kind == FixtureKind::HardLinkedTable && readBytes(folder / "VORKADEL.HS") != after) {
    return {"the hard link was split"};
  }
  return {checkNewTable(fixture.bytes, after, games), true};
}

}  // namespace vorkadel
