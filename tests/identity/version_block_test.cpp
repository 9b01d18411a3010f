/*
 * Builds version blocks and reads them back with the strict reader, so the stored lengths are
 * checked independently of the code that wrote them. The product's own block is compared in full,
 * and small blocks cover an empty string and a block that is too long. A last group damages a
 * correct block in one place at a time and requires the reader to refuse it, since a lenient
 * reader would make the other tests worthless.
 */
#include "resources/version_block.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "resources/little_endian.h"
#include "resources/product_version.h"
#include "tests/identity/case_name.h"
#include "tests/identity/expected_version_block.h"
#include "tests/identity/version_block_reader.h"

namespace quorvan {
namespace {

using testing::PrintTo;

using testing::ReadVersionBlock;
using testing::VersionNode;

// A failed build gives an empty vector, which the reader refuses for its missing head.
std::vector<std::uint8_t> ProductBlock() {
  const auto block = BuildVersionBlock(ProductVersionInfo());
  return block ? *block : std::vector<std::uint8_t>{};
}

TEST(ProductVersionBlock, HoldsEveryNodeWithItsLengths) { testing::ExpectProductVersionBlock(ProductBlock()); }

TEST(VersionBlock, EmptyTextStillCountsItsTerminator) {
  const std::array strings{VersionString{u"Key", u""}};
  VersionInfo info;
  info.strings = strings;
  const auto block = BuildVersionBlock(info);
  ASSERT_TRUE(block);
  const auto read = ReadVersionBlock(*block);
  ASSERT_TRUE(read.root) << read.error;
  // The path goes from the root's second child to its first table and that table's first string.
  // at() throws if a level is missing, where plain indexing would be undefined.
  const VersionNode& entry = read.root->children.at(1).children.at(0).children.at(0);
  EXPECT_EQ(entry.valueLength, 2);
  // 6 + "Key" and its zero unit (8) = 14, filled to 16, + 2, filled to 20.
  EXPECT_EQ(entry.length, 20);
}

TEST(VersionBlock, RefusesABlockLongerThanItsSixteenBitLength) {
  // 40000 units take 80000 bytes, more than the 65535 that a 16-bit length can express.
  const std::u16string longText(40000, u'x');
  const std::array strings{VersionString{u"Comments", longText}};
  VersionInfo info;
  info.strings = strings;
  EXPECT_FALSE(BuildVersionBlock(info));
}

TEST(StringTableKey, IsLanguageThenCodePageInEightCapitalHexDigits) {
  struct Case {
    std::uint16_t language;
    std::uint16_t codePage;
    std::u16string_view key;
  };
  // The zero and 0x0001 cases show that each half is padded to four digits.
  for (const Case& c : {Case{0x0409, 0x04B0, u"040904B0"}, Case{0, 0, u"00000000"}, Case{0xABCD, 0x0001, u"ABCD0001"}}) {
    EXPECT_TRUE(StringTableKey(c.language, c.codePage) == c.key) << c.language << " " << c.codePage;
  }
}

// Faults a block could have, each made in a correct one: the reader the
// image tests use must refuse every one of them.
struct BlockFault {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&, const VersionNode& root)> make;
};

const VersionNode& StringNode(const VersionNode& root, std::size_t index) {
  return root.children.at(1).children.at(0).children.at(index);
}

class VersionBlockReaderRefuses : public ::testing::TestWithParam<BlockFault> {};

TEST_P(VersionBlockReaderRefuses, TheFault) {
  std::vector<std::uint8_t> block = ProductBlock();
  const auto good = ReadVersionBlock(block);
  // The undamaged block must read first. That ties the later refusal to the fault, and the nodes
  // it yields tell the fault where to write.
  ASSERT_TRUE(good.root) << good.error;
  GetParam().make(block, *good.root);
  EXPECT_FALSE(ReadVersionBlock(block).root);
}

// In "Comments" the head and key fill 24 bytes and the value ends at 30. A length of 30 fails as
// no multiple of 4, while 28 passes that check and fails because the value runs past it. A value
// length of 5 is odd and cannot be UTF-16 text. The two root lengths are multiples of 4 as well,
// so it is the bounds that refuse them, and cutting 4 bytes off the block leaves the root reaching
// past its end.
INSTANTIATE_TEST_SUITE_P(
    Faults, VersionBlockReaderRefuses,
    ::testing::Values(
        // "Comments" counted without the fill after its value: 30, not 32.
        BlockFault{"CommentsWithoutValueFill",
                   [](auto& b, const VersionNode& r) { StoreU16(b, StringNode(r, 0).offset, 30); }},
        BlockFault{"CommentsShorterThanItsValue",
                   [](auto& b, const VersionNode& r) { StoreU16(b, StringNode(r, 0).offset, 28); }},
        // "1.00" counted in 16-bit units with the terminator: 5, not 10.
        BlockFault{"FileVersionLengthInUnits",
                   [](auto& b, const VersionNode& r) { StoreU16(b, StringNode(r, 4).offset + 2, 5); }},
        BlockFault{"FillAfterValueNotZero",
                   [](auto& b, const VersionNode& r) { b.at(StringNode(r, 0).offset + 30) = 0x20; }},
        BlockFault{"FillAfterKeyNotZero",
                   [](auto& b, const VersionNode& r) { b.at(StringNode(r, 2).offset + 38) = 1; }},
        BlockFault{"RootShorterThanBlock", [](auto& b, const VersionNode&) { StoreU16(b, 0, 712); }},
        BlockFault{"RootLongerThanBlock", [](auto& b, const VersionNode&) { StoreU16(b, 0, 720); }},
        BlockFault{"CutShort", [](auto& b, const VersionNode&) { b.resize(b.size() - 4); }}),
    testing::CaseName{});

}  // namespace
}  // namespace quorvan
