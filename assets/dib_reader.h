#pragma once
// Decodes a stored device-independent bitmap into colours, bounded by the
// stored length alone.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvan {

// Pixels top row first, left to right, each 0x00RRGGBB: the memory layout of a
// 32-bit top-down DIB section, so a decoded picture can be copied into one.
struct DecodedPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const DecodedPicture&) const = default;
};

enum class DibError {
  Decoded,  // no error (not "None", which X11 headers define as a macro)
  Truncated,          // a header, the palette or the pixel rows lie past the stored length
  NotABitmap,         // no "BM" signature
  UnsupportedHeader,  // an info header other than the 40-byte one
  UnsupportedFormat,  // other than 8 bits a pixel, uncompressed, bottom-up
  BadDimensions,      // zero, negative or absurd width or height
  BadPalette,         // colour count larger than the bits per pixel allow
  BadPixelOffset,     // pixel data overlapping the headers or palette
  IndexOutOfPalette,  // a pixel naming an entry the palette lacks
};

std::string_view Describe(DibError error);

struct DibResult {
  std::optional<DecodedPicture> picture;
  DibError error = DibError::Decoded;
};

DibResult DecodeDib(std::span<const std::uint8_t> stored);

// Scales a picture to a size, each output pixel taking the colour of the
// source pixel under its centre, so that every pixel keeps an exact palette
// colour. An empty picture if either size is not positive or the source's
// pixels do not match its size.
DecodedPicture StretchNearest(const DecodedPicture& source, std::int32_t width, std::int32_t height);

}  // namespace quorvan
