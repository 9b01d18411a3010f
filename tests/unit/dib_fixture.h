#pragma once
// Small stored bitmaps built field by field, to feed the reader edge cases
// and malformed input.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "assets/dib_reader.h"

namespace quorvan::test {

struct DibFixture {
  std::int32_t width = 3;
  std::int32_t height = 2;
  std::uint32_t headerSize = 40;
  std::uint32_t planes = 1;
  std::uint32_t bitsPerPixel = 8;
  std::uint32_t compression = 0;
  std::uint32_t coloursField = 4;
  std::uint32_t fileSizeField = 0;           // 0: the true length
  std::optional<std::uint32_t> pixelOffset;  // the field only; the rows always follow the palette
  std::vector<std::uint32_t> palette{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};  // 0x00RRGGBB
  // In file order, bottom row first, each with its fill bytes.
  std::vector<std::vector<std::uint8_t>> storedRows{{0, 1, 2, 0xEE}, {3, 2, 1, 0xEE}};

  std::uint32_t Offset() const { return pixelOffset.value_or(54 + 4 * static_cast<std::uint32_t>(palette.size())); }

  std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> out;
    const auto put = [&out](std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    std::uint32_t rowBytes = 0;
    for (const auto& row : storedRows) rowBytes += static_cast<std::uint32_t>(row.size());
    const std::uint32_t length = 54 + 4 * static_cast<std::uint32_t>(palette.size()) + rowBytes;
    out.push_back('B');
    out.push_back('M');
    put(fileSizeField != 0 ? fileSizeField : length, 4);
    put(0, 4);
    put(Offset(), 4);
    put(headerSize, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(planes, 2);
    put(bitsPerPixel, 2);
    put(compression, 4);
    put(rowBytes, 4);
    put(0, 4);  // no resolution, either way
    put(0, 4);
    put(coloursField, 4);
    put(0, 4);
    for (const std::uint32_t c : palette) put(c, 4);  // blue, green, red, zero
    for (const auto& row : storedRows) out.insert(out.end(), row.begin(), row.end());
    return out;
  }
};

// Decodes from a heap block of exactly the input's length, so that a read
// past its end is caught by the address sanitizer.
inline DibResult DecodeExactly(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) {
    return DecodeDib({});
  }
  const auto block = std::make_unique<std::uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), block.get());
  return DecodeDib(std::span<const std::uint8_t>(block.get(), bytes.size()));
}

}  // namespace quorvan::test
