// Command lines that hold neither "/s" nor "/c" (the search is
// case-sensitive): the program ends at once, showing nothing and leaving the
// pointer alone.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/e2e/scenario_support.h"

namespace quorvan::e2e {
namespace {

class QuietCommandLine : public testing::TestWithParam<std::string> {};

TEST_P(QuietCommandLine, EndsWithoutWindowOrMessage) {
  Session& session = CleanScreen();
  ASSERT_TRUE(session.PointerVisible());
  ExpectEndsWithoutTrace(session, GetParam(), true);
  EXPECT_TRUE(session.ProgramWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLines, QuietCommandLine,
                         testing::Values("/S", "/C", "/p 1234", "/a", ""),
                         [](const testing::TestParamInfo<std::string>& test) {
                           std::string name = test.param.empty() ? "Empty" : test.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               c = '_';
                             }
                           }
                           return name + "_" + std::to_string(test.index);
                         });

}  // namespace
}  // namespace quorvan::e2e
