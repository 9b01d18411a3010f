// The built executable's five resources, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/interface_id.h"
#include "resources/little_endian.h"
#include "resources/product_version.h"
#include "resources/version_block.h"
#include "tests/identity/built_image.h"
#include "tests/identity/expected_version_block.h"
#include "tools/common/file_bytes.h"

namespace quorvan {
namespace {

using pe::Resource;
using pe::ResourceKey;

ResourceKey Id(std::uint16_t id) { return {id}; }
ResourceKey Name(std::u16string name) { return {std::move(name)}; }

std::vector<std::uint8_t> FileBytes(const char* path) {
  return ReadFileBytes(path).value_or(std::vector<std::uint8_t>{});
}

class BuiltResources : public testing::BuiltImageTest {
 protected:
  void SetUp() override {
    BuiltImageTest::SetUp();
    if (HasFatalFailure()) return;
    auto resources = pe::ReadResources(image_);
    ASSERT_TRUE(resources.value) << pe::Describe(resources.error);
    resources_ = std::move(*resources.value);
  }

  // The bytes of the one resource of that type and id; fails the test when
  // there is not exactly one.
  std::vector<std::uint8_t> Data(const ResourceKey& type, const ResourceKey& id) const {
    const auto matches = [&](const Resource& r) { return r.type == type && r.id == id; };
    const auto count = std::count_if(resources_.begin(), resources_.end(), matches);
    EXPECT_EQ(count, 1) << type.ToString() << "/" << id.ToString();
    const auto found = std::find_if(resources_.begin(), resources_.end(), matches);
    if (found == resources_.end()) return {};
    const auto bytes = testing::ResourceBytes(image_, *found);
    return {bytes.begin(), bytes.end()};
  }

  std::vector<Resource> resources_;
};

TEST_F(BuiltResources, AreExactlyTheFive) {
  std::vector<std::string> found;
  for (const Resource& r : resources_) found.push_back(r.type.ToString() + "/" + r.id.ToString());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"14/1", "16/1", "3/30001", "TYPELIB/2", "_IID_FRMSCREENSAVER/1"}));
}

TEST_F(BuiltResources, AreAllNeutralLanguageAndCodePage1200) {
  for (const Resource& r : resources_) {
    SCOPED_TRACE(r.type.ToString() + "/" + r.id.ToString());
    EXPECT_EQ(r.language, 0);
    EXPECT_EQ(r.codePage, 1200u);
  }
}

TEST_F(BuiltResources, IconImageIsTheIconFilesImage) {
  const std::vector<std::uint8_t> iconFile = FileBytes(QUORVAN_ICON_PATH);
  ASSERT_EQ(iconFile.size(), 766u) << QUORVAN_ICON_PATH;
  const std::vector<std::uint8_t> image = Data(Id(3), Id(30001));
  EXPECT_EQ(image.size(), 744u);
  EXPECT_TRUE(image == std::vector<std::uint8_t>(iconFile.begin() + 22, iconFile.end()));
}

TEST_F(BuiltResources, IconGroupListsIcon30001) {
  const std::vector<std::uint8_t> expected{0,    0,    1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0,
                                           0xE8, 0x02, 0, 0,  // 744 bytes
                                           0x31, 0x75};       // id 30001
  EXPECT_EQ(Data(Id(14), Id(1)), expected);
}

TEST_F(BuiltResources, VersionBlockHoldsEveryNodeWithItsLengths) {
  const std::vector<std::uint8_t> block = Data(Id(16), Id(1));
  testing::ExpectProductVersionBlock(block);
  // And it is exactly what the builder writes, to the last fill byte.
  EXPECT_EQ(block, BuildVersionBlock(ProductVersionInfo()).value_or(std::vector<std::uint8_t>{}));
}

TEST_F(BuiltResources, TypeLibraryIsWidlsImportingOleAutomation1) {
  const std::vector<std::uint8_t> library = Data(Name(u"TYPELIB"), Id(2));
  EXPECT_EQ(library, FileBytes(QUORVAN_TYPELIB_PATH));
  ASSERT_GE(library.size(), 4u);
  EXPECT_EQ(std::string(library.begin(), library.begin() + 4), "MSFT");
  // The record of an imported library in an MSFT type library: its GUID's
  // offset, its locale and its version (major in the low 16 bits, minor in
  // the high), then its file name after a 16-bit length-and-flags word.
  // Wine resolves IDispatch by the GUID alone, so only here does the
  // version show.
  const std::string_view imported = "stdole32.tlb";
  const auto name = std::search(library.begin(), library.end(), imported.begin(), imported.end());
  ASSERT_NE(name, library.end());
  const auto nameOffset = static_cast<std::size_t>(name - library.begin());
  ASSERT_GE(nameOffset, 6u);
  EXPECT_EQ(LoadU32(library, nameOffset - 6), 0x00000001u) << "OLE Automation 1.0";
}

TEST_F(BuiltResources, InterfaceIdIsTheIdlsUuid) {
  const std::vector<std::uint8_t> idl = FileBytes(QUORVAN_IDL_PATH);
  const InterfaceUuidResult uuid = FindInterfaceUuid(std::string(idl.begin(), idl.end()), "frmScreenSaver");
  ASSERT_TRUE(uuid.guid) << Describe(uuid.error);
  EXPECT_EQ(Data(Name(u"_IID_FRMSCREENSAVER"), Id(1)), std::vector<std::uint8_t>(uuid.guid->begin(), uuid.guid->end()));
}

}  // namespace
}  // namespace quorvan
