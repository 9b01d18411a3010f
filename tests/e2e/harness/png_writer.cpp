/*
 * Builds a whole PNG in memory and then writes it to a file. WriteRgbPng checks the sizes, puts a
 * filter byte before each row, has StoredZlib wrap the rows without compressing them, and frames
 * the parts with PutChunk. Two checksums are involved: a CRC-32 for each chunk and an Adler-32 at
 * the end of the zlib stream.
 */
#include "tests/e2e/harness/png_writer.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace quorvan::e2e {

namespace {

// Works a byte at a time through a table built on the first call. Because the value is inverted on
// entry and on return, an earlier result passed as crc continues that checksum over further bytes.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      }
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (const std::uint8_t b : bytes) {
    crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  }
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// The type is four letters; the fifth array element is the literal's terminating zero and is not
// written. The length counts the data alone while the CRC covers type and data, so an empty IEND
// has length 0 but still a CRC over its letters.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(std::span(out).subspan(typeStart)));
}

// zlib stream of stored blocks, each at most 65535 bytes.
std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t offset = 0;
  // The body runs at least once, so empty input still yields a final block. 70000 bytes give a
  // block of 65535 and a last one of 4465.
  do {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(length);
    // A stored block gives its length and then the complement, both low byte first: 5 becomes 05
    // 00 fa ff.
    const auto nlen = static_cast<std::uint16_t>(~len);
    out.push_back(static_cast<std::uint8_t>(len & 0xff));
    out.push_back(static_cast<std::uint8_t>(len >> 8));
    out.push_back(static_cast<std::uint8_t>(nlen & 0xff));
    out.push_back(static_cast<std::uint8_t>(nlen >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
               raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  // Adler-32 over the uncompressed bytes, not over the blocks. The single byte 0x61 makes both
  // sums 98, stored as 00 62 00 62.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WriteRgbPng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgb) {
  const auto rowBytes = static_cast<std::size_t>(width) * 3;
  // The signs are tested first, so a negative size is refused before its wrapped value is used.
  if (width <= 0 || height <= 0 || rgb.size() != rowBytes * static_cast<std::size_t>(height)) {
    return false;
  }
  std::vector<std::uint8_t> filtered;
  filtered.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    filtered.push_back(0);  // filter type: none
    const auto start = rgb.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
    filtered.insert(filtered.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
  }

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(filtered));
  PutChunk(png, "IEND", {});

  std::ofstream out(file, std::ios::binary);
  // If the file could not be opened the stream has already failed, so this writes nothing and the
  // result is false.
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace quorvan::e2e
