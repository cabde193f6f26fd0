#pragma once
// What a save of six records may leave in a file: the table as it was or the table saved,
// with every byte beyond the table as it was.

#include <cstdint>
#include <ostream>
#include <vector>

namespace vorkadel {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t TABLE_BYTES = 114;

// The six records saveSixRecords writes with this first byte.
Bytes savedTable(std::uint8_t firstByte);

enum class TableLeft { Old, New, Mixed };

// Which table the file reads as afterwards. Records beyond the end of a file read as zero
// bytes, so an old file grown with zero bytes still holds the old table. Changed bytes beyond
// the table, or a file that lost bytes, count as a mix.
TableLeft tableLeft(const Bytes& before, const Bytes& saved, const Bytes& after);

std::ostream& operator<<(std::ostream& out, TableLeft left);

}  // namespace vorkadel
