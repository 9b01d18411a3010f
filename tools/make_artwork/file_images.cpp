/*
 * Lays out bitmap and icon files in memory, byte by byte. Both formats go through one
 * little-endian writer and share the routines for the info header and the palette, so the result
 * doesn't depend on the host's byte order or struct padding. Sizes and offsets are worked out
 * before anything is written, because the headers come ahead of the data they describe.
 */
#include "file_images.h"

#include <cstddef>

namespace artwork {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

class LittleEndian {
 public:
  void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void U16(std::uint32_t v) {
    U8(v & 0xFFu);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFFu);
    U16(v >> 16);
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Callers fill this in by position and every field has the same type, so swapping two would still
// compile.
struct InfoHeader {
  std::uint32_t width, height, bitsPerPixel, pixelDataSize, coloursUsed, importantColours;
};

void PutInfoHeader(LittleEndian& out, const InfoHeader& h) {
  out.U32(kInfoHeaderSize);
  out.U32(h.width);
  out.U32(h.height);
  out.U16(1);  // planes
  out.U16(h.bitsPerPixel);
  out.U32(0);  // no compression
  out.U32(h.pixelDataSize);
  out.U32(0);  // no resolution given, either way
  out.U32(0);
  out.U32(h.coloursUsed);
  out.U32(h.importantColours);
}

// A template because the bitmap's palette is a vector and the icon's a fixed array. Entries are
// four bytes, blue first, with a zero at the end.
template <typename Palette>
void PutPalette(LittleEndian& out, const Palette& palette) {
  for (const Colour8& c : palette) {
    out.U8(c.b);
    out.U8(c.g);
    out.U8(c.r);
    out.U8(0);
  }
}

}  // namespace

std::vector<std::uint8_t> BitmapFile(const IndexedPicture& picture, BitmapFields fields) {
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  const auto colours = static_cast<std::uint32_t>(picture.palette.size());
  // Rounds up to a multiple of 4: a width of 303 gives 304, one padding byte a row. With 128
  // colours the pixels then start at 14 + 40 + 512 = 566.
  const std::uint32_t stride = (width + 3) / 4 * 4;
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
  const std::uint32_t length = pixelOffset + stride * height;

  LittleEndian out;
  out.U8('B');
  out.U8('M');
  // A nonzero field is written as given, even when it differs from the real length.
  out.U32(fields.fileSizeField != 0 ? fields.fileSizeField : length);
  out.U16(0);
  out.U16(0);
  out.U32(pixelOffset);
  PutInfoHeader(out, {width, height, 8, stride * height, colours, fields.importantColours});
  PutPalette(out, picture.palette);
  // The test runs before the decrement, so the unsigned counter handles row 0 and then stops; a
  // height of 0 writes no rows.
  for (std::uint32_t row = height; row-- > 0;) {  // bottom row first
    for (std::uint32_t x = 0; x < stride; ++x) {
      out.U8(x < width ? picture.indices[static_cast<std::size_t>(row) * width + x] : 0u);
    }
  }
  return out.Take();
}

std::vector<std::uint8_t> IconFile(const std::array<Colour8, 16>& palette,
                                   const std::array<std::uint8_t, kIconSize * kIconSize>& pixels) {
  constexpr std::uint32_t kColourMaskSize = kIconSize * kIconSize / 2;
  constexpr std::uint32_t kTransparencyRow = kIconSize / 8;  // 4 bytes: already a multiple of 4
  constexpr std::uint32_t kTransparencySize = kTransparencyRow * kIconSize;
  // 40 + 64 + 512 + 128 = 744 bytes, placed after a directory of 22.
  constexpr std::uint32_t kImageSize = kInfoHeaderSize + 16 * 4 + kColourMaskSize + kTransparencySize;
  constexpr std::uint32_t kDirectorySize = 6 + 16;

  LittleEndian out;
  out.U16(0);
  out.U16(1);  // an icon, not a cursor
  out.U16(1);  // one image
  out.U8(kIconSize);
  out.U8(kIconSize);
  out.U8(16);  // colours
  out.U8(0);
  out.U16(0);  // planes and bits per pixel are left to the image's own header
  out.U16(0);
  out.U32(kImageSize);
  out.U32(kDirectorySize);
  // The image's height counts the colour mask and the transparency mask.
  PutInfoHeader(out, {kIconSize, 2 * kIconSize, 4, kColourMaskSize + kTransparencySize, 0, 0});
  PutPalette(out, palette);
  for (int row = kIconSize; row-- > 0;) {
    for (int x = 0; x < kIconSize; x += 2) {
      const std::size_t at = static_cast<std::size_t>(row * kIconSize + x);
      // Two pixels share a byte, the left one in the high half: colours 6 and 10 give 0x6A.
      out.U8(static_cast<std::uint32_t>((pixels[at] & 15u) << 4 | (pixels[at + 1] & 15u)));
    }
  }
  for (std::uint32_t i = 0; i < kTransparencySize; ++i) {
    out.U8(0);  // every pixel opaque
  }
  return out.Take();
}

}  // namespace artwork
