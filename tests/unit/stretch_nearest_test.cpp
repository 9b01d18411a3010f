// Stretching a decoded picture to its element's size.

#include "assets/dib_reader.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/unit/asset_files.h"

namespace quorvan::test {
namespace {

TEST(StretchNearest, MainPictureToItsElementKeepsOnlyPaletteColours) {
  const std::vector<std::uint8_t> file = ReadAsset("imgMain.bmp");
  const DibResult decoded = DecodeDib(file);
  ASSERT_EQ(decoded.error, DibError::Decoded) << Describe(decoded.error);
  std::set<std::uint32_t> palette;
  // Collects the colours of the file's 128 entries, packed with the first byte lowest as in the
  // decoded pixels.
  for (std::size_t i = 0; i < 128; ++i) {
    const auto e = PaletteEntry(file, i);
    palette.insert(static_cast<std::uint32_t>(e[0] | e[1] << 8 | e[2] << 16));
  }
  const DecodedPicture stretched = StretchNearest(*decoded.picture, 409, 297);
  ASSERT_EQ(stretched.width, 409);
  ASSERT_EQ(stretched.height, 297);
  ASSERT_EQ(stretched.pixels.size(), 409u * 297u);
  for (const std::uint32_t colour : stretched.pixels) {
    // Blending neighbouring pixels would produce colours outside the palette, so this holds the
    // stretch to copying source pixels.
    ASSERT_TRUE(palette.count(colour)) << std::hex << colour;
  }
}

// A picture whose every pixel holds its own position, y × width + x.
DecodedPicture Numbered(std::int32_t width, std::int32_t height) {
  DecodedPicture p{width, height, {}};
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(width * height); ++i) p.pixels.push_back(i);
  return p;
}

// The source size comes first, then the target size.
struct Scale {
  std::int32_t fromWidth, fromHeight, toWidth, toHeight;
};

class Stretch : public ::testing::TestWithParam<Scale> {};

// With numbered pixels an output value tells which source pixel it came from. Values that never
// fall along the top row or down the left column show that the picture is neither mirrored nor
// shuffled there.
TEST_P(Stretch, CornersComeFromCornersAndPositionsNeverGoBack) {
  const Scale s = GetParam();
  const DecodedPicture out = StretchNearest(Numbered(s.fromWidth, s.fromHeight), s.toWidth, s.toHeight);
  ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(s.toWidth * s.toHeight));
  const auto at = [&](std::int32_t x, std::int32_t y) { return out.pixels[static_cast<std::size_t>(y * s.toWidth + x)]; };
  const auto source = [&](std::int32_t x, std::int32_t y) { return static_cast<std::uint32_t>(y * s.fromWidth + x); };
  EXPECT_EQ(at(0, 0), source(0, 0));
  EXPECT_EQ(at(s.toWidth - 1, 0), source(s.fromWidth - 1, 0));
  EXPECT_EQ(at(0, s.toHeight - 1), source(0, s.fromHeight - 1));
  EXPECT_EQ(at(s.toWidth - 1, s.toHeight - 1), source(s.fromWidth - 1, s.fromHeight - 1));
  for (std::int32_t x = 1; x < s.toWidth; ++x) EXPECT_GE(at(x, 0), at(x - 1, 0));
  for (std::int32_t y = 1; y < s.toHeight; ++y) EXPECT_GE(at(0, y), at(0, y - 1));
}

// Enlarged, the whole picture shows: no source row or column is left out.
TEST_P(Stretch, EnlargingLeavesNothingOut) {
  const Scale s = GetParam();
  // A smaller target has fewer rows or columns than the source and must drop some, so those sizes
  // are skipped.
  if (s.toWidth < s.fromWidth || s.toHeight < s.fromHeight) GTEST_SKIP() << "made smaller";
  const DecodedPicture out = StretchNearest(Numbered(s.fromWidth, s.fromHeight), s.toWidth, s.toHeight);
  std::set<std::uint32_t> columns, rows;
  // The top output row comes from source row 0, where a pixel's number is its column.
  for (std::int32_t x = 0; x < s.toWidth; ++x) columns.insert(out.pixels[static_cast<std::size_t>(x)]);
  for (std::int32_t y = 0; y < s.toHeight; ++y) {
    // Dividing by the source width turns a pixel's number into its row: in a source 5 wide, 10 is
    // row 2.
    rows.insert(out.pixels[static_cast<std::size_t>(y * s.toWidth)] / static_cast<std::uint32_t>(s.fromWidth));
  }
  EXPECT_EQ(columns.size(), static_cast<std::size_t>(s.fromWidth));
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(s.fromHeight));
}

// The first source claims 4 × 3 but holds 11 pixels; the second is sound but is asked for a width
// of 0. Both must give an empty picture.
TEST(StretchNearest, SourceWhosePixelsDisagreeWithItsSizeGivesNothing) {
  DecodedPicture source = Numbered(4, 3);
  source.pixels.pop_back();
  EXPECT_EQ(StretchNearest(source, 8, 6), DecodedPicture{});
  EXPECT_EQ(StretchNearest(Numbered(4, 3), 0, 6), DecodedPicture{});
}

// Covers enlarging, an unchanged size, a single pixel spread over the whole target, shrinking, and
// a small case whose two scales differ.
INSTANTIATE_TEST_SUITE_P(Sizes, Stretch,
                         ::testing::Values(Scale{303, 228, 409, 297}, Scale{300, 212, 300, 212}, Scale{1, 1, 409, 297},
                                           Scale{409, 297, 303, 228}, Scale{5, 3, 7, 11}));

}  // namespace
}  // namespace quorvan::test
