/*
 * Compares a version block with fixed tables, walking the tree that ReadVersionBlock returns from
 * the root down to the single strings. Plain expectations let the walk go on after a mismatch,
 * while the assertions on the root and on child counts end it before a missing child is indexed.
 * Lengths are fixed numbers too, so changing a string in kStrings can also change its node's
 * length, the table's, StringFileInfo's and the root's.
 */
#include "tests/identity/expected_version_block.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/identity/version_block_reader.h"

namespace quorvan::testing {

namespace {

constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;

struct ExpectedString {
  std::u16string_view key;
  std::u16string_view value;
  // In bytes, terminator included; the node's includes the fill after it.
  std::uint16_t valueLength;
  // The key's length decides the fill before the value: FileVersion is 6 + 24 + 2 + 10 + 2 = 44,
  // but ProductVersion, with the same value, is 6 + 30 + 10 + 2 = 48.
  std::uint16_t nodeLength;
};

// CompanyName "Quorvan Software": 16 characters, so 34 bytes and a node of
// 6 + 24 (key) + 2 (fill) + 34 + 2 (fill) = 68.
constexpr std::array<ExpectedString, 8> kStrings{{
    {u"Comments", u"  ", 6, 32},
    {u"CompanyName", u"Quorvan Software", 34, 68},
    {u"FileDescription", u"Windows 95 screen saver", 48, 88},
    {u"ProductName", u"QuorvanSCR - Quorvan Theme", 54, 88},
    {u"FileVersion", u"1.00", 10, 44},
    {u"ProductVersion", u"1.00", 10, 48},
    {u"InternalName", u"QuorvanSCR", 22, 56},
    {u"OriginalFilename", u"QuorvanSCR.Exe", 30, 72},
}};

// The thirteen 32-bit fields of the fixed part.
constexpr std::array<std::uint32_t, 13> kFixedPart{
    0xFEEF04BD,  // signature
    0x00010000,  // structure version 1.0
    0x00010000, 0x00000000,  // file version 1.0.0.0
    0x00010000, 0x00000000,  // product version 1.0.0.0
    0, 0,  // flag mask, flags
    4,     // 32-bit Windows
    1,     // application
    0,     // subtype
    0, 0,  // date
};

// Lowest byte first: 0xFEEF04BD becomes BD 04 EF FE, and the thirteen words give the 52 bytes
// expected as the root's value length.
std::vector<std::uint8_t> LittleEndian(std::span<const std::uint32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t word : words) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
  }
  return bytes;
}

void ExpectNode(const VersionNode& node, std::u16string_view key, std::uint16_t type, std::uint16_t valueLength,
                std::size_t childCount) {
  SCOPED_TRACE(std::string(key.begin(), key.end()));
  EXPECT_TRUE(node.key == key);
  EXPECT_EQ(node.type, type);
  EXPECT_EQ(node.valueLength, valueLength);
  EXPECT_EQ(node.children.size(), childCount);
}

}  // namespace

// A failed assertion returns from this function alone; the caller goes on after it.
void ExpectProductVersionBlock(std::span<const std::uint8_t> block) {
  const VersionBlockRead read = ReadVersionBlock(block);
  ASSERT_TRUE(read.root) << read.error;
  const VersionNode& root = *read.root;
  ExpectNode(root, u"VS_VERSION_INFO", kBinary, 52, 2);
  EXPECT_EQ(root.value, LittleEndian(kFixedPart));
  // 40 (head and key) + 52 + 68 (VarFileInfo) + 556 (StringFileInfo).
  EXPECT_EQ(root.length, 716);
  ASSERT_EQ(root.children.size(), 2u);

  // VarFileInfo before StringFileInfo.
  const VersionNode& varFileInfo = root.children[0];
  ExpectNode(varFileInfo, u"VarFileInfo", kBinary, 0, 1);
  // 32 (head, key and fill) + 36 for Translation, itself 32 + 4 bytes of value.
  EXPECT_EQ(varFileInfo.length, 68);
  ASSERT_EQ(varFileInfo.children.size(), 1u);
  const VersionNode& translation = varFileInfo.children[0];
  ExpectNode(translation, u"Translation", kBinary, 4, 0);
  // The 16-bit words 0x0409 and 0x04B0, the same pair that the string table's key spells as
  // 040904B0.
  EXPECT_EQ(translation.value, (std::vector<std::uint8_t>{0x09, 0x04, 0xB0, 0x04}));
  EXPECT_EQ(translation.length, 36);

  const VersionNode& stringFileInfo = root.children[1];
  ExpectNode(stringFileInfo, u"StringFileInfo", kText, 0, 1);
  // 36 (head and key) + 520 for the one table.
  EXPECT_EQ(stringFileInfo.length, 556);
  ASSERT_EQ(stringFileInfo.children.size(), 1u);
  const VersionNode& table = stringFileInfo.children[0];
  ExpectNode(table, u"040904B0", kText, 0, kStrings.size());
  // 24 (head and key) + the eight strings, 496.
  EXPECT_EQ(table.length, 520);
  ASSERT_EQ(table.children.size(), kStrings.size());

  for (std::size_t i = 0; i < kStrings.size(); ++i) {
    const ExpectedString& expected = kStrings[i];
    const VersionNode& node = table.children[i];
    ExpectNode(node, expected.key, kText, expected.valueLength, 0);
    // The trace set inside ExpectNode ended when it returned, so the two checks below need their
    // own.
    SCOPED_TRACE(std::string(expected.key.begin(), expected.key.end()));
    EXPECT_TRUE(node.Text() == expected.value);
    EXPECT_EQ(node.length, expected.nodeLength);
  }
}

}  // namespace quorvan::testing
