#pragma once
// The save the high-score file makes: records 1 to 6 of 19 bytes written, then the close.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/files/files.h"

namespace vorkadel {

inline constexpr std::int16_t RECORD_BYTES = 19;

// Record k is filled with the byte firstByte + k - 1.
inline void saveSixRecords(Files& files, std::string_view name, WriteMode mode,
                           std::uint8_t firstByte) {
  files.openRandom(1, name, RECORD_BYTES, mode);
  for (std::int32_t record = 1; record <= 6; ++record) {
    const std::span<std::uint8_t> buffer = files.recordBuffer(1);
    std::fill(buffer.begin(), buffer.end(), static_cast<std::uint8_t>(firstByte + record - 1));
    files.writeRecord(1, record);
  }
  files.closeFile(1);
}

}  // namespace vorkadel
