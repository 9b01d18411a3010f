/*
 * Pins the startup record's name block and its four stored lengths, then checks that the accessors
 * cut the same names back out.
 */
#include "resources/startup_record.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorvan {
namespace {

using namespace std::string_view_literals;

TEST(StartupRecord, StoresTheFourNamesOneAfterAnotherEachWithItsTerminator) {
  EXPECT_EQ(kStartupRecord.NameBlock(), "QuorvanSCR\0SCRNSAVE:QuorvanSCR\0\0Project1\0"sv);
  // The lengths include the terminators, so the empty help file counts 1.
  EXPECT_EQ(kStartupRecord.lengths, (std::array<std::uint16_t, 4>{11, 20, 1, 9}));
}

TEST(StartupRecord, GivesEachNameWithoutItsTerminator) {
  EXPECT_EQ(kStartupRecord.ExecutableName(), "QuorvanSCR");
  EXPECT_EQ(kStartupRecord.ProgramTitle(), "SCRNSAVE:QuorvanSCR");
  EXPECT_EQ(kStartupRecord.HelpFile(), "");
  EXPECT_EQ(kStartupRecord.ProjectName(), "Project1");
  // Stored keeps the terminator that ProgramTitle leaves off: 20 characters against 19.
  EXPECT_EQ(kStartupRecord.Stored(StartupName::ProgramTitle), "SCRNSAVE:QuorvanSCR\0"sv);
}

}  // namespace
}  // namespace quorvan
