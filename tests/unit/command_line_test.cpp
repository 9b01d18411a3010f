/*
 * Checks that the argument /s makes SelectMode choose the RunSaver mode.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

namespace quorvan {
namespace {

TEST(SelectMode, Placeholder) { EXPECT_EQ(SelectMode(u"/s"), SaverMode::RunSaver); }

}  // namespace
}  // namespace quorvan
