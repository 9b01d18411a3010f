#pragma once
// Writes 8-bit RGB pixels as a PNG without a compression library: the image
// data goes into stored (uncompressed) deflate blocks, which every reader
// accepts. Files are large but need nothing beyond the standard library.

#include <cstdint>
#include <filesystem>
#include <span>

namespace quorvan::e2e {

// rgb holds width * height * 3 bytes, rows from the top.
bool WriteRgbPng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgb);

}  // namespace quorvan::e2e
