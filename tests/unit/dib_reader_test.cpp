// Reading stored pictures: the layout the saver's pictures use, and refusal
// of everything malformed without a read past the input.

#include "assets/dib_reader.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/unit/asset_files.h"
#include "tests/unit/dib_fixture.h"

namespace quorvan::test {
namespace {

// The length adds up as 566 bytes before the pixels plus 228 rows of 304, which is 69878, so the
// whole picture is there although the field at byte 2 says 17469. Each decoded pixel is compared
// with the colour its stored index names in the file's own palette.
TEST(DecodeDib, MainPictureGivesAll228RowsDespiteItsFileSizeField) {
  const std::vector<std::uint8_t> file = ReadAsset("imgMain.bmp");
  ASSERT_EQ(file.size(), 69878u);
  ASSERT_EQ(U32(file, 2), 17469u);  // would end the pixel data within row 56
  const DibResult result = DecodeExactly(file);
  ASSERT_EQ(result.error, DibError::Decoded) << Describe(result.error);
  ASSERT_EQ(result.picture->width, 303);
  ASSERT_EQ(result.picture->height, 228);
  for (std::size_t row = 0; row < 228; ++row) {
    // Top row `row` is stored row 227 - row, 304 bytes a stored row.
    const std::size_t stored = 566 + (227 - row) * 304;
    // A stored row holds 304 bytes for 303 pixels; stopping at 303 leaves the last byte, which is
    // fill, out of the comparison.
    for (std::size_t x = 0; x < 303; ++x) {
      const auto entry = PaletteEntry(file, file[stored + x]);
      // The entry's first byte goes into the lowest eight bits, so bytes 0x10, 0x20, 0x30 give
      // 0x302010. The same packing must be used wherever a palette is compared with decoded
      // pixels.
      const auto colour = static_cast<std::uint32_t>(entry[0] | entry[1] << 8 | entry[2] << 16);
      ASSERT_EQ(result.picture->pixels[row * 303 + x], colour) << "row " << row << " column " << x;
    }
  }
}

TEST(DecodeDib, FirstStoredRowIsTheBottomRow) {
  const DibFixture fixture;  // stored rows {0, 1, 2} then {3, 2, 1}
  const DibResult result = DecodeExactly(fixture.Build());
  ASSERT_EQ(result.error, DibError::Decoded) << Describe(result.error);
  const auto& p = fixture.palette;
  // Output starts with the top row, so the second stored row {3, 2, 1} comes first and {0, 1, 2}
  // follows it.
  EXPECT_EQ(result.picture->pixels, (std::vector<std::uint32_t>{p[3], p[2], p[1], p[0], p[1], p[2]}));
}

// The built file has 78 bytes. The field is tried below the header size (1), inside the palette
// (60, where the palette runs from 54 to 70) and at its largest value, and the picture must decode
// each time.
TEST(DecodeDib, FileSizeFieldIsNotConsulted) {
  for (const std::uint32_t field : {1u, 60u, 0xFFFFFFFFu}) {
    DibFixture fixture;
    fixture.fileSizeField = field;
    EXPECT_EQ(DecodeExactly(fixture.Build()).error, DibError::Decoded) << field;
  }
}

TEST(DecodeDib, ColoursFieldZeroMeans256Entries) {
  DibFixture fixture;
  fixture.coloursField = 0;
  // Entries 0 to 254 share one colour, so 0xABCDEF can appear in the output only if entry 255 was
  // really read.
  fixture.palette.assign(256, 0x102030);
  fixture.palette[255] = 0xABCDEF;
  // Each row is three indices and one fill byte. The second row is the top one, so pixel 0 is
  // index 0, and pixel 3, the first of the bottom row, is index 255. That index would be refused
  // if zero were taken to mean an empty palette.
  fixture.storedRows = {{255, 0, 255, 0}, {0, 255, 0, 0}};
  const DibResult result = DecodeExactly(fixture.Build());
  ASSERT_EQ(result.error, DibError::Decoded) << Describe(result.error);
  EXPECT_EQ(result.picture->pixels[0], 0x102030u);
  EXPECT_EQ(result.picture->pixels[3], 0xABCDEFu);
}

// Rows are stored at the width rounded up to 4 bytes; the bytes behind the
// pixels are never drawn, whether they name a palette entry or none.
struct StrideCase {
  std::int32_t width;
  // The width rounded up to a multiple of 4, written out by hand so that the decoder's own sum is
  // checked: 5 gives 8, and 4 stays 4.
  std::size_t stride;
  // With the four-entry palette below, 3 names the last entry, while 0xEE and 0xFF name none. The
  // first would show up as a wrong colour if drawn, the others as an index error if checked.
  std::uint8_t fill;
};

class RowStride : public ::testing::TestWithParam<StrideCase> {};

TEST_P(RowStride, PixelsComeFromTheStartOfEachStoredRowAndFillIsNotDrawn) {
  const StrideCase c = GetParam();
  DibFixture fixture;
  fixture.width = c.width;
  fixture.height = 3;
  fixture.palette = {0x000000, 0x111111, 0x222222, 0xFFFFFF};  // the fill's colour is white
  std::vector<std::uint32_t> expected;
  fixture.storedRows.clear();
  for (std::size_t row = 0; row < 3; ++row) {
    std::vector<std::uint8_t> stored(c.stride, c.fill);
    // Indices stay within 0 to 2, so the white entry 3 can reach the output only from a fill byte.
    // Adding the row makes neighbouring rows differ, which exposes rows read in the wrong order or
    // at the wrong stride.
    for (std::size_t x = 0; x < static_cast<std::size_t>(c.width); ++x) stored[x] = static_cast<std::uint8_t>((x + row) % 3);
    fixture.storedRows.push_back(stored);
  }
  // The expected picture is gathered from the last stored row up. The test and decrement in one
  // step give the body 2, 1, 0 and stop before the unsigned counter is used after wrapping.
  for (std::size_t row = 3; row-- > 0;) {
    for (std::size_t x = 0; x < static_cast<std::size_t>(c.width); ++x) expected.push_back(fixture.palette[(x + row) % 3]);
  }
  const DibResult result = DecodeExactly(fixture.Build());
  ASSERT_EQ(result.error, DibError::Decoded) << Describe(result.error);
  EXPECT_EQ(result.picture->pixels, expected);
}

// The widths give from zero to three fill bytes: 4 needs none, 3 needs one, 2 needs two, 1 and 5
// need three.
INSTANTIATE_TEST_SUITE_P(Widths, RowStride,
                         ::testing::Values(StrideCase{1, 4, 3}, StrideCase{2, 4, 0xEE}, StrideCase{3, 4, 3},
                                           StrideCase{3, 4, 0xEE}, StrideCase{4, 4, 3}, StrideCase{5, 8, 3},
                                           StrideCase{7, 8, 0xFF}, StrideCase{303, 304, 3}));

struct Malformed {
  const char* name;
  // A plain function pointer, so the table's lambdas must not capture anything. The bytes are
  // built when the test asks for them, not when the table is.
  std::vector<std::uint8_t> (*bytes)();
  DibError error;
};

// Starts from a fixture that decodes and alters just what the case names, so the error can be put
// down to that change.
std::vector<std::uint8_t> Changed(void (*change)(DibFixture&)) {
  DibFixture fixture;
  change(fixture);
  return fixture.Build();
}
// The headers end at byte 54, the palette at 70 and the file at 78. A length above 78 would pad
// with zeros instead of cutting.
std::vector<std::uint8_t> CutTo(std::size_t length) {
  std::vector<std::uint8_t> bytes = DibFixture{}.Build();  // 54 + 16 + 8 bytes
  bytes.resize(length);
  return bytes;
}

// Some rows pin which check answers. Ten bytes still carry the signature, so they are Truncated
// and not NotABitmap. A side of 16384 passes the size limit and fails for want of data, while a
// height of 1 << 24 is refused as a dimension. A negative height is an unsupported format, but a
// negative width is a bad dimension. With four palette entries, index 4 is the first one out of
// range.
const Malformed kMalformed[] = {
    {"Empty", [] { return std::vector<std::uint8_t>{}; }, DibError::NotABitmap},
    {"OneByte", [] { return std::vector<std::uint8_t>{'B'}; }, DibError::NotABitmap},
    {"OtherSignature", [] { auto b = DibFixture{}.Build(); b[1] = 'A'; return b; }, DibError::NotABitmap},
    {"CutInFileHeader", [] { return CutTo(10); }, DibError::Truncated},
    {"CutInInfoHeader", [] { return CutTo(40); }, DibError::Truncated},
    {"CutInPalette", [] { return CutTo(60); }, DibError::Truncated},
    {"CutAtPixelRows", [] { return CutTo(70); }, DibError::Truncated},
    {"CutInLastRow", [] { return CutTo(77); }, DibError::Truncated},
    {"CoreHeader", [] { return Changed([](DibFixture& f) { f.headerSize = 12; }); }, DibError::UnsupportedHeader},
    {"V5Header", [] { return Changed([](DibFixture& f) { f.headerSize = 124; }); }, DibError::UnsupportedHeader},
    {"FourBits", [] { return Changed([](DibFixture& f) { f.bitsPerPixel = 4; }); }, DibError::UnsupportedFormat},
    {"TwentyFourBits", [] { return Changed([](DibFixture& f) { f.bitsPerPixel = 24; }); }, DibError::UnsupportedFormat},
    {"RunLength", [] { return Changed([](DibFixture& f) { f.compression = 1; }); }, DibError::UnsupportedFormat},
    {"BitFields", [] { return Changed([](DibFixture& f) { f.compression = 3; }); }, DibError::UnsupportedFormat},
    {"TwoPlanes", [] { return Changed([](DibFixture& f) { f.planes = 2; }); }, DibError::UnsupportedFormat},
    {"NegativeHeight", [] { return Changed([](DibFixture& f) { f.height = -2; }); }, DibError::UnsupportedFormat},
    {"LowestHeight", [] { return Changed([](DibFixture& f) { f.height = INT_MIN; }); }, DibError::UnsupportedFormat},
    {"ZeroWidth", [] { return Changed([](DibFixture& f) { f.width = 0; }); }, DibError::BadDimensions},
    {"ZeroHeight", [] { return Changed([](DibFixture& f) { f.height = 0; }); }, DibError::BadDimensions},
    {"NegativeWidth", [] { return Changed([](DibFixture& f) { f.width = -3; }); }, DibError::BadDimensions},
    {"HugeWidth", [] { return Changed([](DibFixture& f) { f.width = INT_MAX; }); }, DibError::BadDimensions},
    {"HugeHeight", [] { return Changed([](DibFixture& f) { f.height = 1 << 24; }); }, DibError::BadDimensions},
    {"LargeButShort", [] { return Changed([](DibFixture& f) { f.width = f.height = 16384; }); }, DibError::Truncated},
    {"Colours257", [] { return Changed([](DibFixture& f) { f.coloursField = 257; }); }, DibError::BadPalette},
    {"ColoursAllBits", [] { return Changed([](DibFixture& f) { f.coloursField = 0xFFFFFFFF; }); }, DibError::BadPalette},
    {"PaletteLongerThanFile", [] { return Changed([](DibFixture& f) { f.coloursField = 200; }); }, DibError::Truncated},
    {"PixelsInsidePalette", [] { return Changed([](DibFixture& f) { f.pixelOffset = 62; }); }, DibError::BadPixelOffset},
    {"PixelsInsideHeaders", [] { return Changed([](DibFixture& f) { f.pixelOffset = 14; }); }, DibError::BadPixelOffset},
    {"PixelsBeyondEnd", [] { return Changed([](DibFixture& f) { f.pixelOffset = 0xFFFFFFF0; }); }, DibError::Truncated},
    {"IndexJustBeyondPalette", [] { return Changed([](DibFixture& f) { f.storedRows[1][2] = 4; }); }, DibError::IndexOutOfPalette},
    {"IndexFarBeyondPalette", [] { return Changed([](DibFixture& f) { f.storedRows[0][0] = 255; }); }, DibError::IndexOutOfPalette},
};

class Refused : public ::testing::TestWithParam<Malformed> {};

TEST_P(Refused, WithItsErrorAndNoPicture) {
  const DibResult result = DecodeExactly(GetParam().bytes());
  // An EXPECT, not an ASSERT, so the absence of a picture is still checked when the error is a
  // different one.
  EXPECT_EQ(result.error, GetParam().error) << Describe(result.error);
  EXPECT_FALSE(result.picture.has_value());
}

// The names become parts of test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Inputs, Refused, ::testing::ValuesIn(kMalformed),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvan::test
