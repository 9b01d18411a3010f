// Each picture carries a palette of its own; the pictures are all different.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/asset_files.h"

namespace quorvan::test {
namespace {

constexpr std::size_t kOwnEntries = 236;  // of a small picture; 236..255 are shared

// Holds all the pictures at once for comparison in pairs. An index into files_ also picks the
// matching row of kPictureFormats, so the order must stay the same.
class Palettes : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const PictureFormat& f : kPictureFormats) {
      files_.push_back(ReadAsset(f.file));
      // Stops before a test can read palette entries or rows beyond a short file.
      ASSERT_EQ(files_.back().size(), f.length) << f.file;
    }
  }
  // imgMain first, then Image1 .. Image8, as in kPictureFormats.
  std::vector<std::vector<std::uint8_t>> files_;
  static constexpr std::size_t kMain = 0;
  static constexpr std::size_t kFirstSmall = 1;
};

// Compares entries at equal indices only, so a colour may recur elsewhere in another palette. The
// eight small pictures make 28 pairs.
TEST_F(Palettes, SmallPalettesDifferAtEveryOwnIndex) {
  for (std::size_t a = kFirstSmall; a < files_.size(); ++a) {
    for (std::size_t b = a + 1; b < files_.size(); ++b) {
      for (std::size_t i = 0; i < kOwnEntries; ++i) {
        EXPECT_NE(PaletteEntry(files_[a], i), PaletteEntry(files_[b], i))
            << kPictureFormats[a].file << " and " << kPictureFormats[b].file << " at " << i;
      }
    }
  }
}

TEST_F(Palettes, SmallPalettesShareTheirLastTwentyEntries) {
  // Comparing with Image1 is enough, as palettes that equal it also equal one another.
  for (std::size_t p = kFirstSmall + 1; p < files_.size(); ++p) {
    for (std::size_t i = kOwnEntries; i < 256; ++i) {
      EXPECT_EQ(PaletteEntry(files_[p], i), PaletteEntry(files_[kFirstSmall], i)) << kPictureFormats[p].file << " at " << i;
    }
  }
}

TEST_F(Palettes, MainPaletteSharesNoEntryAtTheSameIndex) {
  for (std::size_t p = kFirstSmall; p < files_.size(); ++p) {
    // The main palette ends after 128 entries, so the upper half of the small ones has no
    // counterpart.
    for (std::size_t i = 0; i < 128; ++i) {
      EXPECT_NE(PaletteEntry(files_[kMain], i), PaletteEntry(files_[p], i)) << kPictureFormats[p].file << " at " << i;
    }
  }
}

// Compares indices, not colours, so different palettes alone do not make two pictures differ.
// Pictures of unequal size differ by length already; the test matters for those of one size.
TEST_F(Palettes, NoTwoPicturesHaveTheSamePixels) {
  for (std::size_t a = 0; a < files_.size(); ++a) {
    for (std::size_t b = a + 1; b < files_.size(); ++b) {
      EXPECT_NE(PixelIndices(files_[a], kPictureFormats[a]), PixelIndices(files_[b], kPictureFormats[b]))
          << kPictureFormats[a].file << " and " << kPictureFormats[b].file;
    }
  }
}

}  // namespace
}  // namespace quorvan::test
