/*
 * Tests MakeIconResources on an icon file built in memory. Every test starts from a fresh
 * IconFile(): two check the image and the group made from it, and the refused cases each apply one
 * change first, so that the error can be traced to that change. A new fault therefore has to leave
 * the checks that come before its own satisfied.
 */
#include "resources/icon_resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/little_endian.h"
#include "tests/identity/case_name.h"

namespace quorvan {
namespace {

using testing::PrintTo;

// An icon file as the saver's has it: one 32 x 32 image of 4 bits a pixel,
// 744 bytes at offset 22, the directory's planes and bit count left 0.
std::vector<std::uint8_t> IconFile() {
  std::vector<std::uint8_t> file;
  AppendU16(file, 0);  // reserved
  AppendU16(file, 1);  // icon
  AppendU16(file, 1);  // one image
  file.insert(file.end(), {32, 32, 16, 0});
  AppendU16(file, 0);  // planes
  AppendU16(file, 0);  // bits per pixel
  AppendU32(file, 744);
  AppendU32(file, 22);
  // The image's own header starts here: 40 bytes long, 32 wide, and 64 high because the height
  // counts the colour rows and the mask rows together. The 744 bytes are 40 + 64 (palette) + 512
  // (colours) + 128 (mask).
  AppendU32(file, 40);
  AppendU32(file, 32);
  AppendU32(file, 64);
  AppendU16(file, 1);
  AppendU16(file, 4);
  while (file.size() < 22 + 744) {
    // The filler follows the position, cut to 8 bits: the first, at offset 38, is 266 - 256 = 10.
    // Neighbouring bytes differ, so an image copied from a slightly wrong offset would not compare
    // equal.
    file.push_back(static_cast<std::uint8_t>(file.size() * 7));
  }
  return file;
}

TEST(IconResources, ImageIsTheFilesBytesAfterHeaderAndDirectory) {
  const std::vector<std::uint8_t> file = IconFile();
  const IconResult result = MakeIconResources(file, 30001);
  ASSERT_TRUE(result.resources) << Describe(result.error);
  EXPECT_EQ(result.resources->image, std::vector<std::uint8_t>(file.begin() + 22, file.end()));
}

TEST(IconResources, GroupTakesPlanesAndBitCountFromTheImage) {
  const IconResult result = MakeIconResources(IconFile(), 30001);
  ASSERT_TRUE(result.resources) << Describe(result.error);
  // The entry ends in a two-byte id where the file has a four-byte offset, which makes 20 bytes of
  // the file's first 22.
  const std::vector<std::uint8_t> expected{
      0, 0, 1, 0, 1, 0,           // reserved, type icon, one image
      32, 32, 16, 0,              // width, height, colours, reserved
      1, 0, 4, 0,                 // planes 1, 4 bits a pixel
      0xE8, 0x02, 0, 0,           // 744 bytes
      0x31, 0x75};                // id 30001
  EXPECT_EQ(result.resources->group, expected);
  EXPECT_EQ(result.resources->group.size(), kIconGroupBytes);
}

// The name becomes part of the test's name through CaseName, so it must be unique and hold only
// characters that gtest accepts there.
struct IconFault {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> make;
  IconFileError error;
};

class IconResourcesRefuse : public ::testing::TestWithParam<IconFault> {};

TEST_P(IconResourcesRefuse, TheFault) {
  std::vector<std::uint8_t> file = IconFile();
  GetParam().make(file);
  const IconResult result = MakeIconResources(file, 30001);
  EXPECT_FALSE(result.resources);
  EXPECT_EQ(result.error, GetParam().error) << Describe(result.error);
}

// The numbers sit at the edges. 21 bytes is one short of header and directory. Offset 0xFFFFFFF0 +
// 744 would wrap to 728 in 32 bits, and 22 + 0xFFFFFFFF to 21, both inside the file's 766 bytes,
// so a wrapped sum would let them through. PngImage stores 89 50 4E 47, the start of a PNG
// signature, where the header's size belongs.
INSTANTIATE_TEST_SUITE_P(
    Faults, IconResourcesRefuse,
    ::testing::Values(
        IconFault{"Empty", [](auto& f) { f.clear(); }, IconFileError::Truncated},
        IconFault{"HeaderCutShort", [](auto& f) { f.resize(5); }, IconFileError::Truncated},
        IconFault{"DirectoryCutShort", [](auto& f) { f.resize(21); }, IconFileError::Truncated},
        IconFault{"ReservedNotZero", [](auto& f) { StoreU16(f, 0, 1); }, IconFileError::NotAnIcon},
        IconFault{"Cursor", [](auto& f) { StoreU16(f, 2, 2); }, IconFileError::NotAnIcon},
        IconFault{"NoImage", [](auto& f) { StoreU16(f, 4, 0); }, IconFileError::NotOneImage},
        IconFault{"TwoImages", [](auto& f) { StoreU16(f, 4, 2); }, IconFileError::NotOneImage},
        IconFault{"ImageCutShort", [](auto& f) { f.pop_back(); }, IconFileError::ImageOutsideFile},
        IconFault{"OffsetPastEnd", [](auto& f) { StoreU32(f, 18, 0xFFFFFFF0); }, IconFileError::ImageOutsideFile},
        IconFault{"SizeWraps", [](auto& f) { StoreU32(f, 14, 0xFFFFFFFF); }, IconFileError::ImageOutsideFile},
        IconFault{"ImageSmallerThanHeader", [](auto& f) { StoreU32(f, 14, 12); }, IconFileError::BadImageHeader},
        IconFault{"CoreHeader", [](auto& f) { StoreU32(f, 22, 12); }, IconFileError::BadImageHeader},
        IconFault{"PngImage", [](auto& f) { StoreU32(f, 22, 0x474E5089); }, IconFileError::BadImageHeader}),
    testing::CaseName{});

}  // namespace
}  // namespace quorvan
