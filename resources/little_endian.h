#pragma once
// Little-endian numbers in byte buffers, for the files the build writes and
// reads (version block, icon group, PE image). A read never goes past the
// buffer: out of range it gives 0, so callers check Has() first where the
// difference matters.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvan {

inline void AppendU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  AppendU16(out, static_cast<std::uint16_t>(v >> 16));
}

inline bool Has(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
  return offset <= bytes.size() && count <= bytes.size() - offset;
}

inline std::uint16_t LoadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (!Has(bytes, offset, 2)) {
    return 0;
  }
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t LoadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (!Has(bytes, offset, 4)) {
    return 0;
  }
  return static_cast<std::uint32_t>(LoadU16(bytes, offset)) | static_cast<std::uint32_t>(LoadU16(bytes, offset + 2))
                                                                    << 16;
}

// Returns false, writing nothing, when the field would lie past the buffer.
inline bool StoreU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t v) {
  if (!Has(bytes, offset, 2)) {
    return false;
  }
  bytes[offset] = static_cast<std::uint8_t>(v & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(v >> 8);
  return true;
}

inline bool StoreU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t v) {
  return Has(bytes, offset, 4) && StoreU16(bytes, offset, static_cast<std::uint16_t>(v & 0xFFFF)) &&
         StoreU16(bytes, offset + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace quorvan
