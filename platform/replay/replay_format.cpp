/*
 * Turns values into replay bytes and back. The encoder appends to one vector; the decoder walks a
 * span with a position that only moves forward. Nothing in the bytes tells which kind of value
 * comes next, so values must be read in the order they were written. Texts and data rest on the
 * varint for their length, and the header's reader takes its fields in the writer's order.
 */
#include "platform/replay/replay_format.h"

#include <algorithm>

namespace vorkadel {

namespace {
constexpr std::uint8_t MORE = 0x80;
constexpr std::uint8_t LOW_BITS = 0x7f;
constexpr int BITS = 64;
}  // namespace

void ReplayEncoder::number(std::uint64_t value) {
  while (value >= MORE) {
    // Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes 0xac
    // 0x02.
    byte(static_cast<std::uint8_t>((value & LOW_BITS) | MORE));
    value >>= 7;
  }
  byte(static_cast<std::uint8_t>(value));
}

void ReplayEncoder::signedNumber(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // The sign goes to the lowest bit, so small steps either way stay short: 3 becomes 6, -3 becomes
  // 5.
  number((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void ReplayEncoder::data(std::span<const std::uint8_t> bytes) {
  number(bytes.size());
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ReplayEncoder::text(const std::string& value) {
  number(value.size());
  bytes_.insert(bytes_.end(), value.begin(), value.end());
}

bool ReplayDecoder::byte(std::uint8_t& value) {
  if (at_ >= bytes_.size()) return false;
  value = bytes_[at_++];
  return true;
}

bool ReplayDecoder::number(std::uint64_t& value) {
  std::uint64_t result = 0;
  for (int shift = 0; shift < BITS; shift += 7) {
    std::uint8_t next = 0;
    if (!byte(next)) return false;
    const std::uint64_t bits = next & LOW_BITS;
    // The tenth byte has room for one bit; higher ones would be shifted out and lost unnoticed.
    if (shift == 63 && bits > 1) break;
    result |= bits << shift;
    if ((next & MORE) == 0) {
      value = result;
      return true;
    }
  }
  overlong_ = true;
  return false;
}

bool ReplayDecoder::signedNumber(std::int64_t& value) {
  std::uint64_t bits = 0;
  if (!number(bits)) return false;
  // The right side is zero for an even number and all ones for an odd one: 5 gives 2 with every
  // bit flipped, -3.
  value = static_cast<std::int64_t>((bits >> 1) ^ (~(bits & 1) + 1));
  return true;
}

bool ReplayDecoder::data(std::vector<std::uint8_t>& value) {
  std::uint64_t length = 0;
  if (!number(length)) return false;
  if (length > REPLAY_LONGEST_DATA) {
    overlong_ = true;
    return false;
  }
  // at_ never passes the size, so the subtraction cannot wrap. Bytes that end early leave
  // overlong_ false, which tells a cut file from a bad length.
  if (length > bytes_.size() - at_) return false;
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
  value.assign(first, first + static_cast<std::ptrdiff_t>(length));
  at_ += static_cast<std::size_t>(length);
  return true;
}

bool ReplayDecoder::text(std::string& value) {
  std::vector<std::uint8_t> bytes;
  if (!data(bytes)) return false;
  value.assign(bytes.begin(), bytes.end());
  return true;
}

std::vector<std::uint8_t> replayHeader(const std::string& programVersion,
                                       std::uint64_t startedAt_unixSeconds) {
  ReplayEncoder header;
  for (std::uint8_t magic : REPLAY_MAGIC) header.byte(magic);
  header.byte(REPLAY_FORMAT_VERSION);
  header.text(programVersion);
  header.number(startedAt_unixSeconds);
  return std::move(header.bytes());
}

std::optional<std::uint64_t> replayStartedAt(std::span<const std::uint8_t> firstBytes) {
  // The size goes first, as std::equal reads as many bytes as the magic has.
  if (firstBytes.size() < REPLAY_MAGIC.size() ||
      !std::equal(REPLAY_MAGIC.begin(), REPLAY_MAGIC.end(), firstBytes.begin())) {
    return std::nullopt;
  }
  ReplayDecoder header(firstBytes.subspan(REPLAY_MAGIC.size()));
  std::uint8_t formatVersion = 0;
  std::string programVersion;
  std::uint64_t startedAt = 0;
  if (!header.byte(formatVersion) || !header.text(programVersion) || !header.number(startedAt)) {
    return std::nullopt;
  }
  return startedAt;
}

}  // namespace vorkadel
