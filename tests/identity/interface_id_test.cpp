/*
 * Checks two steps that lead from interface text to resource bytes: turning a written GUID into
 * its 16 bytes in memory, and finding the uuid attribute of a named interface in IDL text. Both
 * are run on short strings, good and bad, through parameterised tests. Successful results are
 * compared with one shared constant, so a wrong uuid picked from the text shows up as a mismatch.
 * The last test applies the same search to the real IDL file.
 */
#include "resources/interface_id.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/identity/case_name.h"
#include "tools/common/file_bytes.h"

namespace quorvan {
namespace {

using testing::PrintTo;

// FFD18573-94EA-40A0-9CCE-C19DDF14F44B as it lies in memory.
constexpr GuidBytes kFrmScreenSaverIid{0x73, 0x85, 0xD1, 0xFF, 0xEA, 0x94, 0xA0, 0x40,
                                       0x9C, 0xCE, 0xC1, 0x9D, 0xDF, 0x14, 0xF4, 0x4B};

// The first three groups are numbers stored low byte first, so FFD18573 becomes 73 85 D1 FF and
// 94EA becomes EA 94. The last two groups keep their written order. Upper and lower case digits
// must give the same bytes.
TEST(ParseGuid, StoresTheFirstThreeGroupsLittleEndian) {
  EXPECT_EQ(ParseGuid("FFD18573-94EA-40A0-9CCE-C19DDF14F44B"), kFrmScreenSaverIid);
  EXPECT_EQ(ParseGuid("ffd18573-94ea-40a0-9cce-c19ddf14f44b"), kFrmScreenSaverIid);
}

class ParseGuidRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseGuidRefuses, TheText) { EXPECT_FALSE(ParseGuid(GetParam())); }

// The texts cover an empty string, one digit too few, one too many and surrounding braces. The
// fifth has the right length of 36 but its hyphens are in the wrong places, so a length check
// alone would let it through. The last two have a non-hexadecimal digit and spaces for hyphens.
INSTANTIATE_TEST_SUITE_P(Texts, ParseGuidRefuses,
                         ::testing::Values("", "FFD18573-94EA-40A0-9CCE-C19DDF14F44",
                                           "FFD18573-94EA-40A0-9CCE-C19DDF14F44B0",
                                           "{FFD18573-94EA-40A0-9CCE-C19DDF14F44B}",
                                           "FFD1857394EA-40A0-9CCE-C19DDF14F44B-",
                                           "FFD18573-94EA-40A0-9CCE-C19DDF14F44G",
                                           "FFD18573 94EA 40A0 9CCE C19DDF14F44B"));

struct IdlCase {
  const char* name;
  const char* idl;
  InterfaceUuidError error;
};

constexpr const char* kDefinition =
    "[uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B), dual]\n"
    "interface frmScreenSaver : IDispatch { HRESULT EndScreenSaver(void); };\n";

class FindInterfaceUuidIn : public ::testing::TestWithParam<IdlCase> {};

TEST_P(FindInterfaceUuidIn, TheIdl) {
  const InterfaceUuidResult result = FindInterfaceUuid(GetParam().idl, "frmScreenSaver");
  EXPECT_EQ(result.error, GetParam().error) << Describe(result.error);
  // On success the guid must be the expected one; on failure it must be absent, so that a caller
  // cannot pick up a half-read value beside an error.
  if (GetParam().error == InterfaceUuidError::None) {
    EXPECT_EQ(result.guid, kFrmScreenSaverIid);
  } else {
    EXPECT_FALSE(result.guid);
  }
}

// Decoys carry other uuids, so choosing one fails the comparison. A forward declaration must be
// passed over, and the name must match as a whole, since frmScreenSaverOld and frmScreenSaverX
// begin with it. Comments are ignored, but the two slashes inside the quoted help string must not
// start one, or the uuid after them would be lost. An interface that is defined without a uuid
// gives NoUuidAttribute, not InterfaceNotFound.
INSTANTIATE_TEST_SUITE_P(
    Idls, FindInterfaceUuidIn,
    ::testing::Values(
        IdlCase{"Definition", kDefinition, InterfaceUuidError::None},
        IdlCase{"AfterAForwardDeclaration",
                "interface frmScreenSaver;\n"
                "[uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B)] interface frmScreenSaver{};",
                InterfaceUuidError::None},
        IdlCase{"BesideOtherInterfaces",
                "[uuid(00000000-0000-0000-0000-000000000001)] interface frmScreenSaverOld : IDispatch {};\n"
                "[ uuid( FFD18573-94EA-40A0-9CCE-C19DDF14F44B ) ] interface frmScreenSaver : IDispatch {};",
                InterfaceUuidError::None},
        IdlCase{"CommentedOutDefinitionIgnored",
                "/* [uuid(00000000-0000-0000-0000-000000000001)] interface frmScreenSaver {}; */\n"
                "// [uuid(00000000-0000-0000-0000-000000000002)] interface frmScreenSaver {};\n"
                "[uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B)] interface frmScreenSaver {};",
                InterfaceUuidError::None},
        IdlCase{"CommentMarkInsideAString",
                "[helpstring(\"see //here\"), uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B)]\n"
                "interface frmScreenSaver {};",
                InterfaceUuidError::None},
        IdlCase{"OnlyCommentedOut", "// [uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B)] interface frmScreenSaver {};",
                InterfaceUuidError::InterfaceNotFound},
        IdlCase{"OnlyALongerName", "[uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B)] interface frmScreenSaverX {};",
                InterfaceUuidError::InterfaceNotFound},
        IdlCase{"NoAttributes", "interface frmScreenSaver : IUnknown {};", InterfaceUuidError::NoUuidAttribute},
        IdlCase{"AttributesWithoutUuid", "[dual, oleautomation] interface frmScreenSaver {};",
                InterfaceUuidError::NoUuidAttribute},
        IdlCase{"UuidNotAGuid", "[uuid(FFD18573-94EA)] interface frmScreenSaver {};", InterfaceUuidError::BadUuid},
        IdlCase{"UuidUnclosed", "[uuid(FFD18573-94EA-40A0-9CCE-C19DDF14F44B] interface frmScreenSaver {};",
                InterfaceUuidError::BadUuid},
        IdlCase{"Empty", "", InterfaceUuidError::InterfaceNotFound}),
    testing::CaseName{});

TEST(FrmScreenSaverIdl, DefinesTheInterfaceWithItsFixedUuid) {
  const auto idl = ReadFileBytes(QUORVAN_IDL_PATH);
  ASSERT_TRUE(idl) << QUORVAN_IDL_PATH;
  const InterfaceUuidResult result = FindInterfaceUuid(std::string(idl->begin(), idl->end()), "frmScreenSaver");
  // An empty result compares unequal to the constant, so a failed search fails here and prints its
  // reason.
  EXPECT_EQ(result.guid, kFrmScreenSaverIid) << Describe(result.error);
}

}  // namespace
}  // namespace quorvan
