#pragma once
// The byte images of the stored bitmap and icon files.

#include <array>
#include <cstdint>
#include <vector>

#include "indexed_picture.h"

namespace artwork {

// Header fields that are not implied by the picture itself.
struct BitmapFields {
  std::uint32_t fileSizeField = 0;  // 0: the true length of the file
  std::uint32_t importantColours = 0;
};

// An uncompressed, bottom-up bitmap of 8 bits a pixel, each row padded with
// zero bytes to a multiple of 4.
std::vector<std::uint8_t> BitmapFile(const IndexedPicture& picture, BitmapFields fields);

constexpr int kIconSize = 32;
// A 32 × 32 icon of 4 bits a pixel with every pixel opaque.
std::vector<std::uint8_t> IconFile(const std::array<Colour8, 16>& palette,
                                   const std::array<std::uint8_t, kIconSize * kIconSize>& pixels);

}  // namespace artwork
