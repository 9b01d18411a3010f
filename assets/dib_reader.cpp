/*
 * Turns a stored 8-bit palette bitmap into 32-bit colours, and resizes decoded pictures without
 * blending. DecodeDib checks the headers, the palette's extent and the rows' extent against the
 * stored length before it builds the palette table and translates pixels, flipping the rows from
 * bottom-up to top-down on the way. Each of its failures leaves through Fail, so a result holds
 * either a picture or an error other than Decoded. StretchNearest needs only a decoded picture,
 * and neither function keeps state between calls.
 */
#include "assets/dib_reader.h"

#include <array>

#include "resources/little_endian.h"

namespace quorvan {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kPaletteEntrySize = 4;
// Far beyond any stored picture; keeps every size computation well inside
// 64 bits and refuses images no one would embed.
constexpr std::int32_t kMaxDimension = 16384;

// The stored bytes, read little-endian; every offset is checked with Has()
// before it is read.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Has(std::size_t offset, std::size_t count) const { return quorvan::Has(bytes_, offset, count); }
  std::uint16_t U16(std::size_t offset) const { return LoadU16(bytes_, offset); }
  std::uint32_t U32(std::size_t offset) const { return LoadU32(bytes_, offset); }
  // Reinterprets the same 32 bits as signed, so a stored 0xFFFFFFFF reads as -1 and a negative
  // height can be recognised.
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  // Indexes directly, unlike U16 and U32, which give 0 past the end; the caller's Has() must
  // already cover the offset.
  std::uint8_t U8(std::size_t offset) const { return bytes_[offset]; }

 private:
  std::span<const std::uint8_t> bytes_;
};

DibResult Fail(DibError error) { return DibResult{std::nullopt, error}; }

}  // namespace

std::string_view Describe(DibError error) {
  switch (error) {
    case DibError::Decoded: return "decoded";
    case DibError::Truncated: return "the picture is cut short: headers, palette or rows lie past its stored length";
    case DibError::NotABitmap: return "no bitmap signature";
    case DibError::UnsupportedHeader: return "the info header is not the 40-byte form";
    case DibError::UnsupportedFormat: return "not an uncompressed bottom-up picture of 8 bits a pixel";
    case DibError::BadDimensions: return "the width or height is out of range";
    case DibError::BadPalette: return "the palette has more entries than 8 bits can name";
    case DibError::BadPixelOffset: return "the pixel rows overlap the headers or the palette";
    case DibError::IndexOutOfPalette: return "a pixel names a palette entry that does not exist";
  }
  return "unknown error";
}

DibResult DecodeDib(std::span<const std::uint8_t> stored) {
  const Reader in(stored);
  // The file-size field at offset 2 is deliberately never read: the stored
  // length and the info header alone decide what is read.
  if (!in.Has(0, kFileHeaderSize + kInfoHeaderSize)) {
    // Input under 54 bytes can still be told apart: with the signature it is a bitmap cut short,
    // without it no bitmap at all. Has(0, 2) must come first, because U8 does no check of its own.
    return Fail(in.Has(0, 2) && in.U8(0) == 'B' && in.U8(1) == 'M' ? DibError::Truncated
                                                                    : DibError::NotABitmap);
  }
  if (in.U8(0) != 'B' || in.U8(1) != 'M') {
    return Fail(DibError::NotABitmap);
  }
  const std::uint32_t pixelOffset = in.U32(10);
  if (in.U32(14) != kInfoHeaderSize) {
    return Fail(DibError::UnsupportedHeader);
  }
  const std::int32_t width = in.I32(18);
  const std::int32_t height = in.I32(22);
  const std::uint16_t bitsPerPixel = in.U16(28);
  const std::uint32_t compression = in.U32(30);
  std::uint32_t colours = in.U32(46);
  if (bitsPerPixel != 8 || compression != 0 || in.U16(26) != 1) {
    return Fail(DibError::UnsupportedFormat);
  }
  // Tested before the range check below, so that a negative height is reported as an unsupported
  // row order and not as a bad dimension.
  if (height < 0) {
    return Fail(DibError::UnsupportedFormat);  // top-down rows: no stored picture has them
  }
  // Both sizes must be positive before the casts to size_t further down, where a negative number
  // would turn into a huge one.
  if (width <= 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
    return Fail(DibError::BadDimensions);
  }
  constexpr std::uint32_t kMaxColours = 1u << 8;
  // A stored count of 0 stands for the full table of 256 entries, so the palette must then take up
  // 1024 bytes.
  if (colours == 0) {
    colours = kMaxColours;
  }
  if (colours > kMaxColours) {
    return Fail(DibError::BadPalette);
  }
  const std::size_t paletteOffset = kFileHeaderSize + kInfoHeaderSize;
  const std::size_t paletteSize = colours * kPaletteEntrySize;
  if (!in.Has(paletteOffset, paletteSize)) {
    return Fail(DibError::Truncated);
  }
  // With 256 entries the rows may start no earlier than 54 + 1024 = 1078. A gap after the palette
  // is accepted, since the rows are located by pixelOffset alone.
  if (pixelOffset < paletteOffset + paletteSize) {
    return Fail(DibError::BadPixelOffset);
  }
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  // Rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) / 4 * 4 = 8, while a
  // width of 4 stays 4.
  const std::size_t stride = (w * bitsPerPixel / 8 + 3) / 4 * 4;
  // This one check covers every U8 read in the pixel loop. It counts the padding of each row, the
  // last one included, so a picture lacking only its final padding is refused.
  if (!in.Has(pixelOffset, stride * h)) {
    return Fail(DibError::Truncated);
  }

  std::array<std::uint32_t, kMaxColours> palette{};
  for (std::size_t i = 0; i < colours; ++i) {
    const std::size_t entry = paletteOffset + i * kPaletteEntrySize;
    // An entry is stored blue, green, red and a fourth byte that is left out, so the top byte
    // stays 0: 10 20 30 FF in hex becomes 0x00302010.
    palette[i] = static_cast<std::uint32_t>(in.U8(entry)) | (static_cast<std::uint32_t>(in.U8(entry + 1)) << 8) |
                 (static_cast<std::uint32_t>(in.U8(entry + 2)) << 16);
  }

  DecodedPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(w * h);
  for (std::size_t row = 0; row < h; ++row) {
    // The first stored row is the bottom row on screen.
    const std::size_t stored_row = pixelOffset + (h - 1 - row) * stride;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t index = in.U8(stored_row + x);
      // Compared with the stored count, not with 256: the table is zero-filled past that count, so
      // a stray index would otherwise pass as black. The partly filled picture is dropped.
      if (index >= colours) {
        return Fail(DibError::IndexOutOfPalette);
      }
      picture.pixels[row * w + x] = palette[index];
    }
  }
  return DibResult{std::move(picture), DibError::Decoded};
}

DecodedPicture StretchNearest(const DecodedPicture& source, std::int32_t width, std::int32_t height) {
  DecodedPicture out;
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) {
    return out;
  }
  const auto ow = static_cast<std::size_t>(width);
  const auto oh = static_cast<std::size_t>(height);
  const auto sw = static_cast<std::size_t>(source.width);
  const auto sh = static_cast<std::size_t>(source.height);
  if (source.pixels.size() != sw * sh) {
    return out;  // pixels that disagree with the size: nothing to read safely
  }
  out.width = width;
  out.height = height;
  out.pixels.resize(ow * oh);
  for (std::size_t y = 0; y < oh; ++y) {
    // The source pixel under the centre of output pixel y: (2y+1)*sh/(2*oh).
    const std::size_t sy = (2 * y + 1) * sh / (2 * oh);
    for (std::size_t x = 0; x < ow; ++x) {
      // Shrinking 4 columns to 2 takes columns 1 * 4 / 4 = 1 and 3 * 4 / 4 = 3. The largest x
      // gives (2 * ow - 1) * sw / (2 * ow), which is below sw, so the index stays inside the
      // source row.
      const std::size_t sx = (2 * x + 1) * sw / (2 * ow);
      out.pixels[y * ow + x] = source.pixels[sy * sw + sx];
    }
  }
  return out;
}

}  // namespace quorvan
