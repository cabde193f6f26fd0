/*
 * Classifies a file after a save by comparing it with the table before and the table saved. Bytes
 * beyond the first 114 are checked first, because a change there rules out both answers.
 */
#include "tests/files/save_outcome.h"

#include <algorithm>

namespace vorkadel {

namespace {

Bytes tableRead(const Bytes& file) {
  Bytes table(TABLE_BYTES, 0);
  std::copy_n(file.begin(), std::min(file.size(), TABLE_BYTES), table.begin());
  return table;
}

bool tailKept(const Bytes& before, const Bytes& after) {
  if (after.size() < before.size()) return false;
  // A file may grow only up to the end of the table: 0 bytes may become 114, but 150 must stay
  // 150.
  if (after.size() > std::max(before.size(), TABLE_BYTES)) return false;
  const std::size_t from = std::min(before.size(), TABLE_BYTES);
  return std::equal(before.begin() + static_cast<std::ptrdiff_t>(from), before.end(),
                    after.begin() + static_cast<std::ptrdiff_t>(from));
}

}  // namespace

Bytes savedTable(std::uint8_t firstByte) {
  Bytes table;
  for (int record = 0; record < 6; ++record) {
    table.insert(table.end(), 19, static_cast<std::uint8_t>(firstByte + record));
  }
  return table;
}

TableLeft tableLeft(const Bytes& before, const Bytes& saved, const Bytes& after) {
  if (!tailKept(before, after)) return TableLeft::Mixed;
  const Bytes table = tableRead(after);
  // Old is tried first, so saving a table equal to the old one gives Old.
  if (table == tableRead(before)) return TableLeft::Old;
  if (table == saved) return TableLeft::New;
  return TableLeft::Mixed;
}

std::ostream& operator<<(std::ostream& out, TableLeft left) {
  switch (left) {
    case TableLeft::Old:
      return out << "the old table";
    case TableLeft::New:
      return out << "the new table";
    case TableLeft::Mixed:
      return out << "a mix";
  }
  return out;
}

}  // namespace vorkadel
