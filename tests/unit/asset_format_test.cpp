// The committed pictures, field by field, and the icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/dib_reader.h"
#include "tests/unit/asset_files.h"

namespace quorvan::test {
namespace {

// Runs its tests once for each row of kPictureFormats, with the file's bytes read afresh for each
// test.
class PictureFile : public ::testing::TestWithParam<PictureFormat> {
 protected:
  void SetUp() override {
    file_ = ReadAsset(GetParam().file);
    // A fatal failure here keeps the test body from running, so the tests can index the file at
    // the table's offsets without checks of their own. A file that cannot be opened reads as empty
    // and stops here too.
    ASSERT_EQ(file_.size(), GetParam().length) << GetParam().file;
  }
  std::vector<std::uint8_t> file_;
};

TEST_P(PictureFile, HeadersHoldTheFormat) {
  const PictureFormat& f = GetParam();
  EXPECT_EQ(file_[0], 'B');
  EXPECT_EQ(file_[1], 'M');
  // Compared with the table and not with the true length, because the two can differ: imgMain.bmp
  // has 69878 bytes but stores 17469 here.
  EXPECT_EQ(U32(file_, 2), f.fileSizeField);
  EXPECT_EQ(U16(file_, 6), 0u);
  EXPECT_EQ(U16(file_, 8), 0u);
  EXPECT_EQ(U32(file_, 10), f.pixelOffset);
  // The 14-byte file header ends here, and the 40-byte info header begins with its own size.
  EXPECT_EQ(U32(file_, 14), 40u);
  EXPECT_EQ(U32(file_, 18), f.width);
  EXPECT_EQ(U32(file_, 22), f.height);  // positive: bottom row first
  EXPECT_EQ(U16(file_, 26), 1u);
  EXPECT_EQ(U16(file_, 28), 8u);
  EXPECT_EQ(U32(file_, 30), 0u);
  // The size covers the fill bytes as well: for imgMain.bmp, 304 * 228 = 69312.
  EXPECT_EQ(U32(file_, 34), f.stride * f.height);
  EXPECT_EQ(U32(file_, 38), 0u);
  EXPECT_EQ(U32(file_, 42), 0u);
  EXPECT_EQ(U32(file_, 46), f.entries);
  EXPECT_EQ(U32(file_, 50), f.importantColours);
}

// Checks the table against itself, so that no gap or overlap lies between headers, palette and
// rows. For imgMain.bmp, (303 + 3) / 4 * 4 = 304, then 14 + 40 + 4 * 128 = 566, and 566 + 304 *
// 228 = 69878.
TEST_P(PictureFile, RegionsFollowOneAnotherExactly) {
  const PictureFormat& f = GetParam();
  EXPECT_EQ(f.stride, (f.width + 3) / 4 * 4);
  EXPECT_EQ(f.pixelOffset, 14 + 40 + 4 * f.entries);
  EXPECT_EQ(f.pixelOffset + f.stride * f.height, f.length);
}

TEST_P(PictureFile, PaletteEntriesEndInAZeroByte) {
  for (std::size_t i = 0; i < GetParam().entries; ++i) {
    EXPECT_EQ(PaletteEntry(file_, i)[3], 0) << "entry " << i;
  }
}

TEST_P(PictureFile, PixelsNameOnlyTheUsableEntries) {
  const std::vector<std::uint8_t> indices = PixelIndices(file_, GetParam());
  // Usable entries can be fewer than stored ones: imgMain.bmp stores 128, yet its highest index
  // may be 86 at most.
  EXPECT_LT(*std::max_element(indices.begin(), indices.end()), GetParam().usableEntries);
}

TEST_P(PictureFile, FillBytesAreZero) {
  const PictureFormat& f = GetParam();
  for (std::size_t row = 0; row < f.height; ++row) {
    // Rows 300 pixels wide need no fill, so this loop runs only for imgMain.bmp, once a row for
    // its single fill byte.
    for (std::size_t x = f.width; x < f.stride; ++x) {
      EXPECT_EQ(file_[f.pixelOffset + row * f.stride + x], 0) << "row " << row;
    }
  }
}

// A picture, not a flat field or a test pattern of a few colours.
TEST_P(PictureFile, UsesMostOfItsColours) {
  const std::vector<std::uint8_t> indices = PixelIndices(file_, GetParam());
  const std::set<std::uint8_t> used(indices.begin(), indices.end());
  // Integer division rounds down: 87 * 3 / 4 is 65, so imgMain.bmp needs at least 66 indices in
  // use, and 236 gives 177, so the others need 178.
  EXPECT_GT(used.size(), GetParam().usableEntries * 3 / 4);
}

TEST_P(PictureFile, Decodes) {
  const DibResult result = DecodeDib(file_);
  // Fatal, because the lines below dereference the picture.
  ASSERT_EQ(result.error, DibError::Decoded) << Describe(result.error);
  EXPECT_EQ(result.picture->width, static_cast<std::int32_t>(GetParam().width));
  EXPECT_EQ(result.picture->height, static_cast<std::int32_t>(GetParam().height));
}

// The element's name becomes the test's suffix, so it must be unique in the table and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(Assets, PictureFile, ::testing::ValuesIn(kPictureFormats),
                         [](const auto& test) { return std::string(NameOf(test.param.element)); });

TEST(PictureFiles, PicturesOfOneSizeShareTheirFirst54Bytes) {
  for (const PictureFormat& a : kPictureFormats) {
    for (const PictureFormat& b : kPictureFormats) {
      if (a.width == b.width && a.height == b.height) {
        const auto fa = ReadAsset(a.file), fb = ReadAsset(b.file);
        // Guards the iterator arithmetic below, since this test does not use the fixture that
        // checks lengths.
        ASSERT_GE(std::min(fa.size(), fb.size()), kPaletteOffset);
        EXPECT_TRUE(std::equal(fa.begin(), fa.begin() + kPaletteOffset, fb.begin())) << a.file << " " << b.file;
      }
    }
  }
}

// The parts add up: 6 bytes of directory and 16 of its one entry put the image at 22, and 22 + 744
// = 766, the whole file.
TEST(IconFile, DirectoryAndImageHeader) {
  const std::vector<std::uint8_t> icon = ReadAsset("QuorvanSCR.ico");
  ASSERT_EQ(icon.size(), 766u);
  const std::vector<std::uint32_t> directory{U16(icon, 0), U16(icon, 2), U16(icon, 4), icon[6], icon[7], icon[8],
                                             icon[9], U16(icon, 10), U16(icon, 12), U32(icon, 14), U32(icon, 18)};
  EXPECT_EQ(directory, (std::vector<std::uint32_t>{0, 1, 1, 32, 32, 16, 0, 0, 0, 744, 22}));
  const std::vector<std::uint32_t> header{U32(icon, 22), U32(icon, 26), U32(icon, 30), U16(icon, 34),
                                          U16(icon, 36), U32(icon, 38), U32(icon, 42), U32(icon, 46),
                                          U32(icon, 50), U32(icon, 54), U32(icon, 58)};
  // The height is 64 for a 32-pixel icon because it counts the colour rows and the mask rows
  // together. The image size 640 is 512 bytes of colour and 128 of mask.
  EXPECT_EQ(header, (std::vector<std::uint32_t>{40, 32, 64, 1, 4, 0, 640, 0, 0, 0, 0}));
}

TEST(IconFile, PaletteColourMaskAndOpaqueMask) {
  const std::vector<std::uint8_t> icon = ReadAsset("QuorvanSCR.ico");
  ASSERT_EQ(icon.size(), 766u);
  // The palette starts at 62, the colour pixels at 126 and the mask at 638, which leaves 128 bytes
  // for the mask: 32 rows of 4.
  constexpr std::size_t kPalette = 22 + 40, kColourMask = kPalette + 64, kMask = kColourMask + 512;
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(icon[kPalette + 4 * i + 3], 0) << "entry " << i;
  }
  std::set<std::uint8_t> inks;
  for (std::size_t i = kColourMask; i < kMask; ++i) {
    // At 4 bits a pixel, one byte holds two palette indices, one in each half.
    inks.insert(icon[i] >> 4);
    inks.insert(icon[i] & 15);
  }
  EXPECT_GE(inks.size(), 8u) << "a drawing, not a flat square";
  // A mask bit of 0 lets the colour pixel show, so an all-zero mask leaves nothing transparent.
  EXPECT_TRUE(std::all_of(icon.begin() + kMask, icon.end(), [](std::uint8_t b) { return b == 0; }))
      << "every pixel opaque";
}

}  // namespace
}  // namespace quorvan::test
