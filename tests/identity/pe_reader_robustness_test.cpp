// The PE reader on damaged copies of the built executable: a clear error
// each time, and (under the sanitizers) never a read past the bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/little_endian.h"
#include "tests/identity/built_image.h"
#include "tests/identity/case_name.h"

namespace quorvan {
namespace {

using testing::PrintTo;

using pe::PeError;

// Where the fields that the faults below change lie in the good image.
struct Layout {
  // These are byte offsets into the file, not addresses in memory. Zero stands for a place that
  // was not found.
  std::size_t coff = 0;
  std::size_t optional = 0;
  std::size_t sectionTable = 0;
  std::size_t resourceDirectory = 0;
  std::size_t firstImport = 0;
  std::size_t dataDirectories = 0;
};

Layout LayoutOf(const std::vector<std::uint8_t>& file) {
  const auto parsed = pe::ParsePeImage(file);
  Layout layout;
  // An image that does not parse leaves every offset 0, which the test below checks for before it
  // uses them.
  if (!parsed.value) return layout;
  const pe::PeImage& image = *parsed.value;
  // The 32-bit value at 0x3C of the DOS header is the offset of the PE signature, and the COFF
  // header comes right after those 4 bytes.
  layout.coff = LoadU32(file, 0x3C) + 4;
  layout.optional = layout.coff + 20;
  // The COFF header is 20 bytes long and stores the optional header's size at its offset 16. The
  // section table begins where the optional header ends, so its place must be worked out from that
  // field.
  layout.sectionTable = layout.optional + LoadU16(file, layout.coff + 16);
  layout.dataDirectories = image.dataDirectoriesOffset;
  // The directory gives an address, which has to be mapped to a file offset through the sections.
  // The lengths asked for are one resource directory header (16 bytes) and, below, one import
  // descriptor (20 bytes).
  layout.resourceDirectory = image.FileOffset(image.dataDirectories[pe::kDirectoryResource].rva, 16).value_or(0);
  layout.firstImport = image.FileOffset(image.dataDirectories[pe::kDirectoryImport].rva, 20).value_or(0);
  return layout;
}

// Names the reader that is expected to report the fault.
enum class Stage { Headers, Resources, Imports };

struct ImageFault {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&, const Layout&)> make;
  Stage stage;
  PeError error;
};

PeError ErrorAt(Stage stage, const std::vector<std::uint8_t>& file) {
  const auto parsed = pe::ParsePeImage(file);
  // Headers are parsed first whatever the stage. A fault meant for a later stage that also breaks
  // the headers therefore shows up as a header error and fails the test.
  if (!parsed.value || stage == Stage::Headers) return parsed.error;
  return stage == Stage::Resources ? pe::ReadResources(*parsed.value).error : pe::ReadImportedDlls(*parsed.value).error;
}

class PeReaderRefuses : public ::testing::TestWithParam<ImageFault> {};

TEST_P(PeReaderRefuses, TheFault) {
  std::vector<std::uint8_t> file = testing::BuiltImageBytes();
  ASSERT_FALSE(file.empty()) << "cannot read " << testing::BuiltImagePath();
  // Offsets are taken while the image is still good, since the damaged one may no longer parse.
  const Layout layout = LayoutOf(file);
  // With an offset of 0 the fault would be written into the DOS header and test something else.
  ASSERT_NE(layout.resourceDirectory, 0u);
  ASSERT_NE(layout.firstImport, 0u);
  GetParam().make(file, layout);
  EXPECT_EQ(ErrorAt(GetParam().stage, file), GetParam().error);
}

constexpr std::size_t kDirectoryEntryBytes = 8;

// 0x3E cuts through the 4-byte field at 0x3C, and 0xFFFFFFF0 would wrap round if 32-bit sums were
// used. Byte coff - 3 is the E of the signature. An optional header of 64 bytes is shorter than
// the 96 fixed bytes of PE32, and its field at 92 counts directories, of which there are at most
// 16. A section header takes 40 bytes, so a cut at 45 falls inside the second one. In a resource
// entry the high bit marks a subdirectory or a name, so 0x80000000 means the directory at offset
// 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, PeReaderRefuses,
    ::testing::Values(
        ImageFault{"Empty", [](auto& f, auto&) { f.clear(); }, Stage::Headers, PeError::NotMz},
        ImageFault{"NoMz", [](auto& f, auto&) { f[0] = 'Z'; }, Stage::Headers, PeError::NotMz},
        ImageFault{"CutInDosHeader", [](auto& f, auto&) { f.resize(0x3E); }, Stage::Headers, PeError::Truncated},
        ImageFault{"PeOffsetPastEnd", [](auto& f, auto&) { StoreU32(f, 0x3C, 0xFFFFFFF0); }, Stage::Headers,
                   PeError::Truncated},
        ImageFault{"CutInCoffHeader", [](auto& f, const Layout& l) { f.resize(l.coff + 10); }, Stage::Headers,
                   PeError::Truncated},
        ImageFault{"NoPeSignature", [](auto& f, const Layout& l) { f[l.coff - 3] = 'X'; }, Stage::Headers,
                   PeError::NoPeSignature},
        ImageFault{"Pe32Plus", [](auto& f, const Layout& l) { StoreU16(f, l.optional, 0x020B); }, Stage::Headers,
                   PeError::NotPe32},
        ImageFault{"OptionalHeaderTooSmall", [](auto& f, const Layout& l) { StoreU16(f, l.coff + 16, 64); },
                   Stage::Headers, PeError::NotPe32},
        ImageFault{"SeventeenDirectories", [](auto& f, const Layout& l) { StoreU32(f, l.optional + 92, 17); },
                   Stage::Headers, PeError::BadOptionalHeader},
        ImageFault{"CountlessDirectories", [](auto& f, const Layout& l) { StoreU32(f, l.optional + 92, 0xFFFFFFFF); },
                   Stage::Headers, PeError::BadOptionalHeader},
        ImageFault{"CountlessSections", [](auto& f, const Layout& l) { StoreU16(f, l.coff + 2, 0xFFFF); },
                   Stage::Headers, PeError::Truncated},
        ImageFault{"CutInSectionTable", [](auto& f, const Layout& l) { f.resize(l.sectionTable + 45); },
                   Stage::Headers, PeError::Truncated},
        ImageFault{"ResourcesOutsideEverySection",
                   [](auto& f, const Layout& l) {
                     // The address comes first in a directory entry. This one lies beyond the
                     // sections, so it maps to no file offset.
                     StoreU32(f, l.dataDirectories + pe::kDirectoryResource * kDirectoryEntryBytes, 0x7FFFFFF0);
                   },
                   Stage::Resources, PeError::AddressNotInFile},
        ImageFault{"ResourcesSizeHuge",
                   [](auto& f, const Layout& l) {
                     // The size lies 4 bytes into the entry. The start address stays valid here,
                     // so the reader must check the whole range and not just where it begins.
                     StoreU32(f, l.dataDirectories + pe::kDirectoryResource * kDirectoryEntryBytes + 4, 0x7FFFFFF0);
                   },
                   Stage::Resources, PeError::AddressNotInFile},
        ImageFault{"ResourceSectionCutShort", [](auto& f, const Layout& l) { f.resize(l.resourceDirectory + 20); },
                   Stage::Resources, PeError::AddressNotInFile},
        ImageFault{"CountlessResourceEntries",
                   [](auto& f, const Layout& l) { StoreU16(f, l.resourceDirectory + 14, 0xFFFF); }, Stage::Resources,
                   PeError::BadResourceDirectory},
        // The first type's entry points back at the root: three levels of
        // directories where the third must be data.
        ImageFault{"ResourceDirectoryLoop",
                   [](auto& f, const Layout& l) { StoreU32(f, l.resourceDirectory + 16 + 4, 0x80000000); },
                   Stage::Resources, PeError::BadResourceDirectory},
        ImageFault{"ResourceNamePastDirectory",
                   [](auto& f, const Layout& l) { StoreU32(f, l.resourceDirectory + 16, 0xFFFFFFF0); },
                   Stage::Resources, PeError::BadResourceDirectory},
        ImageFault{"ImportsOutsideEverySection",
                   [](auto& f, const Layout& l) {
                     // The same fault in the import entry; the next case leaves that entry alone
                     // and spoils the name address, 12 bytes into the first descriptor.
                     StoreU32(f, l.dataDirectories + pe::kDirectoryImport * kDirectoryEntryBytes, 0x7FFFFFF0);
                   },
                   Stage::Imports, PeError::AddressNotInFile},
        ImageFault{"ImportNameOutsideEverySection",
                   [](auto& f, const Layout& l) { StoreU32(f, l.firstImport + 12, 0x7FFFFFF0); }, Stage::Imports,
                   PeError::AddressNotInFile}),
    testing::CaseName{});

// Every reader on the image cut short at many places: whatever it answers,
// it reads only what is there.
TEST(PeReader, ReadsNothingPastAnImageCutShortAnywhere) {
  const std::vector<std::uint8_t>& whole = testing::BuiltImageBytes();
  ASSERT_FALSE(whole.empty()) << "cannot read " << testing::BuiltImagePath();
  // The step grows with the size: 0, 1, 2 and so on up to 8, then 10 and 12, and from 80 to 91.
  // Cuts are dense in the headers, where the fields lie close together, and the number of rounds
  // stays small for a large file.
  for (std::size_t size = 0; size < whole.size(); size += 1 + size / 8) {
    // A fresh vector is built for each size, so its storage ends where the cut does and a
    // sanitizer can see a read past it. Shrinking a longer copy would leave the old bytes
    // allocated behind the end.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    const auto parsed = pe::ParsePeImage(cut);
    if (parsed.value) {
      // The answers are dropped on purpose: an error and a success are equally acceptable here.
      pe::ReadResources(*parsed.value);
      pe::ReadImportedDlls(*parsed.value);
    }
  }
}

}  // namespace
}  // namespace quorvan
