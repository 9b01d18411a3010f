// The built executable's headers, description string and imports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "tests/identity/built_image.h"
#include "tools/common/file_bytes.h"

namespace quorvan {
namespace {

using namespace std::string_view_literals;

// The first three bits belong to the characteristics word of the COFF header and are tested
// together under one mask. The last two belong to the characteristics of a single section.
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t k32BitMachine = 0x0100;
constexpr std::uint16_t kDll = 0x2000;
constexpr std::uint32_t kSectionDiscardable = 0x02000000;
constexpr std::uint32_t kSectionReadable = 0x40000000;

class BuiltImage : public testing::BuiltImageTest {
 protected:
  // A range that the image cannot supply gives an empty view, so a caller's comparison with the
  // expected text fails cleanly and no empty optional is dereferenced.
  std::string_view Text(std::uint32_t rva, std::uint32_t size) const {
    const auto bytes = image_.Bytes(rva, size);
    if (!bytes) return {};
    return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
  }
};

TEST_F(BuiltImage, IsAWindowedExecutableForTheIntel386) {
  EXPECT_EQ(image_.machine, 0x014C);
  EXPECT_EQ(image_.subsystem, 2);
  // Including kDll in the mask makes the test demand that this bit is clear. Of 0x2102, exactly
  // 0x0102 must remain, and bits outside the mask do not matter.
  EXPECT_EQ(image_.characteristics & (kExecutableImage | k32BitMachine | kDll), kExecutableImage | k32BitMachine);
}

TEST_F(BuiltImage, HeaderVersions) {
  EXPECT_EQ(image_.osVersion, (pe::Version{4, 0}));
  EXPECT_EQ(image_.subsystemVersion, (pe::Version{4, 0}));
  EXPECT_EQ(image_.imageVersion, (pe::Version{1, 0}));
}

TEST_F(BuiltImage, CarriesNoSymbolsOrDebugSections) {
  EXPECT_EQ(image_.symbolTableOffset, 0u);
  EXPECT_EQ(image_.symbolCount, 0u);
  for (const pe::Section& section : image_.sections) {
    EXPECT_FALSE(section.name.starts_with(".debug")) << section.name;
  }
}

TEST_F(BuiltImage, ChecksumIsTheImages) {
  EXPECT_NE(image_.checksum, 0u);
  // The checksum's own offset is passed because the PE checksum counts its own field as zero.
  EXPECT_EQ(image_.checksum, pe::ComputeChecksum(image_.file, image_.checksumOffset));
}

TEST_F(BuiltImage, DescriptionStringIsExactlyTheTitle) {
  const auto entry = image_.Directory(pe::kDirectoryDescription);
  ASSERT_TRUE(entry);
  // The title has 19 characters and its terminator makes 20. The sv literal keeps that last zero,
  // so the comparison covers it too.
  EXPECT_EQ(entry->size, 20u);
  EXPECT_EQ(Text(entry->rva, entry->size), "SCRNSAVE:QuorvanSCR\0"sv);
}

TEST_F(BuiltImage, DescriptionStringLiesInALoadedSectionOutsideTheResources) {
  const auto entry = image_.Directory(pe::kDirectoryDescription);
  const auto resources = image_.Directory(pe::kDirectoryResource);
  ASSERT_TRUE(entry && resources);
  const pe::Section* section = image_.SectionHolding(entry->rva, entry->size);
  ASSERT_NE(section, nullptr);
  // Two pointers into the same section list are compared, so this tests which section it is,
  // whatever its name.
  EXPECT_NE(section, image_.SectionHolding(resources->rva, 1));
  EXPECT_NE(section->name, ".rsrc");
  EXPECT_NE(section->characteristics & kSectionReadable, 0u);
  // A discardable section may be dropped from memory once loading is over, and the string would go
  // with it.
  EXPECT_EQ(section->characteristics & kSectionDiscardable, 0u);
}

TEST_F(BuiltImage, DescriptionStringPointsIntoTheStartupRecord) {
  const auto entry = image_.Directory(pe::kDirectoryDescription);
  ASSERT_TRUE(entry);
  // Lengths 11, 20, 1, 9 as 16-bit numbers, then the executable name before
  // the title and the empty text and project name after it.
  constexpr std::string_view kRecord = "\x0B\0\x14\0\x01\0\x09\0QuorvanSCR\0SCRNSAVE:QuorvanSCR\0\0Project1\0"sv;
  // The title follows four 16-bit lengths (8 bytes) and the executable name with its terminator
  // (11 bytes). Going back 19 bytes from the title therefore reaches the record's start, and 8 +
  // 11 + 20 + 1 + 9 = 49 bytes are compared.
  constexpr std::uint32_t kTitleOffset = 8 + 11;
  EXPECT_EQ(Text(entry->rva - kTitleOffset, static_cast<std::uint32_t>(kRecord.size())), kRecord);
}

TEST_F(BuiltImage, ImportsOnlySystemDlls) {
  const auto imports = pe::ReadImportedDlls(image_);
  ASSERT_TRUE(imports.value) << pe::Describe(imports.error);
  EXPECT_FALSE(imports.value->empty());
  const std::set<std::string> system{"kernel32.dll", "user32.dll", "gdi32.dll",   "msvcrt.dll", "advapi32.dll",
                                     "shell32.dll",  "ole32.dll",  "oleaut32.dll", "comctl32.dll"};
  // The name is taken by value because it is lowered in place before the lookup; the set holds
  // lower-case names. The cast to unsigned char is needed since tolower is undefined for negative
  // values.
  for (std::string name : *imports.value) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    EXPECT_TRUE(system.contains(name)) << name;
  }
}

TEST(BuiltScreenSaver, IsTheSameBytesAsTheExecutable) {
  const auto scr = ReadFileBytes(QUORVAN_SCR_PATH);
  ASSERT_TRUE(scr) << "cannot read " << QUORVAN_SCR_PATH;
  // Without this check two empty byte lists would compare equal and the test would pass.
  ASSERT_FALSE(testing::BuiltImageBytes().empty());
  EXPECT_TRUE(*scr == testing::BuiltImageBytes());
}

}  // namespace
}  // namespace quorvan
