// The bytes built into the program are the committed files, whole.

#include "assets/stored_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/asset_files.h"

namespace quorvan::test {
namespace {

void ExpectSameBytes(const StoredFile& stored, const std::vector<std::uint8_t>& file) {
  // The lengths must be compared first: std::equal takes its count from the file alone and would
  // read past shorter stored bytes.
  ASSERT_EQ(stored.length, file.size());
  EXPECT_TRUE(std::equal(file.begin(), file.end(), stored.Bytes().begin()));
}

class StoredPictures : public ::testing::TestWithParam<PictureFormat> {};

TEST_P(StoredPictures, EqualTheCommittedFile) {
  ExpectSameBytes(StoredPicture(GetParam().element), ReadAsset(GetParam().file));
}

// One test for each entry of kPictureFormats, so a picture added there is compared without a
// change here.
INSTANTIATE_TEST_SUITE_P(Assets, StoredPictures, ::testing::ValuesIn(kPictureFormats),
                         [](const auto& test) { return std::string(NameOf(test.param.element)); });

TEST(StoredIcon, EqualsTheCommittedFile) { ExpectSameBytes(StoredIcon(), ReadAsset("QuorvanSCR.ico")); }

}  // namespace
}  // namespace quorvan::test
