#pragma once
// The committed picture and icon files, read from the source tree, and the
// formats that the saver relies on them having.

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "saver_window/picture_element.h"

namespace quorvan::test {

inline std::vector<std::uint8_t> ReadAsset(const std::string& name) {
  std::ifstream in(std::string(QUORVAN_ASSET_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian fields; the caller has checked that they lie inside.
inline std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}
inline std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

struct PictureFormat {
  const char* file;
  Element element;
  std::uint32_t width, height;
  std::uint32_t length;
  std::uint32_t entries;
  std::uint32_t pixelOffset;
  std::uint32_t stride;
  std::uint32_t fileSizeField;
  std::uint32_t importantColours;
  std::uint32_t usableEntries;  // pixels name only entries below this
};

inline constexpr std::array<PictureFormat, kElementCount> kPictureFormats{{
    {"imgMain.bmp", Element::imgMain, 303, 228, 69878, 128, 566, 304, 17469, 0, 87},
    {"Image1.bmp", Element::Image1, 300, 212, 64678, 256, 1078, 300, 64678, 256, 236},
    {"Image2.bmp", Element::Image2, 300, 212, 64678, 256, 1078, 300, 64678, 256, 236},
    {"Image3.bmp", Element::Image3, 300, 210, 64078, 256, 1078, 300, 64078, 256, 236},
    {"Image4.bmp", Element::Image4, 300, 212, 64678, 256, 1078, 300, 64678, 256, 236},
    {"Image5.bmp", Element::Image5, 300, 210, 64078, 256, 1078, 300, 64078, 256, 236},
    {"Image6.bmp", Element::Image6, 300, 210, 64078, 256, 1078, 300, 64078, 256, 236},
    {"Image7.bmp", Element::Image7, 300, 212, 64678, 256, 1078, 300, 64678, 256, 236},
    {"Image8.bmp", Element::Image8, 300, 212, 64678, 256, 1078, 300, 64678, 256, 236},
}};

inline constexpr std::size_t kPaletteOffset = 54;

// Palette entry i of a stored picture, as its four stored bytes.
inline std::array<std::uint8_t, 4> PaletteEntry(std::span<const std::uint8_t> file, std::size_t i) {
  const std::size_t at = kPaletteOffset + 4 * i;
  return {file[at], file[at + 1], file[at + 2], file[at + 3]};
}

// The palette indices of a stored picture, stored row by stored row, without
// the fill bytes.
inline std::vector<std::uint8_t> PixelIndices(std::span<const std::uint8_t> file, const PictureFormat& f) {
  std::vector<std::uint8_t> indices;
  for (std::size_t row = 0; row < f.height; ++row) {
    const auto first = file.begin() + static_cast<std::ptrdiff_t>(f.pixelOffset + row * f.stride);
    indices.insert(indices.end(), first, first + f.width);
  }
  return indices;
}

}  // namespace quorvan::test
