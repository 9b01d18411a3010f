#pragma once
// Writes a version-information block: the node tree that Windows reads with
// GetFileVersionInfo and VerQueryValue, byte for byte.
//
// Each node: its length, the length of its value and its type (16 bits
// each), its key in UTF-16 with a zero unit, zero bytes up to a multiple of
// 4, its value, zero bytes up to a multiple of 4, then its children. A node's
// length covers all of that, so every node length is a multiple of 4. A text
// value's length is counted in bytes, terminator included.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvan {

// A version a.b.c.d as the fixed part stores it: (a << 16 | b, c << 16 | d).
struct FourPartVersion {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t build = 0;
  std::uint16_t revision = 0;
};

struct FixedVersionInfo {
  FourPartVersion fileVersion;
  FourPartVersion productVersion;
  std::uint32_t flagsMask = 0;
  std::uint32_t flags = 0;
  std::uint32_t operatingSystem = 0;
  std::uint32_t fileType = 0;
  std::uint32_t fileSubtype = 0;
  std::uint32_t fileDateHigh = 0;
  std::uint32_t fileDateLow = 0;
};

struct VersionString {
  std::u16string_view key;
  std::u16string_view value;
};

struct VersionInfo {
  FixedVersionInfo fixed;
  std::uint16_t language = 0;
  std::uint16_t codePage = 0;
  // The one string table, under the key that language and code page make
  // ("040904B0" for 0x0409 and 0x04B0); stored in this order.
  std::span<const VersionString> strings;
};

inline constexpr std::uint32_t kFixedVersionSignature = 0xFEEF04BD;
// Structure version 1.0: 1 in the high 16 bits.
inline constexpr std::uint32_t kFixedVersionStructVersion = 0x00010000;
inline constexpr std::size_t kFixedVersionInfoBytes = 52;

enum class VersionNodeType : std::uint16_t { Binary = 0, Text = 1 };

// Root VS_VERSION_INFO with the fixed part; then VarFileInfo with its
// Translation, then StringFileInfo with the one string table. Nothing when
// the block would outgrow the 16-bit length of its root.
std::optional<std::vector<std::uint8_t>> BuildVersionBlock(const VersionInfo& info);

// "040904B0": the language and the code page as eight capital hex digits.
std::u16string StringTableKey(std::uint16_t language, std::uint16_t codePage);

}  // namespace quorvan
