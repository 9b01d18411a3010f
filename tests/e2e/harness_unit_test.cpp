// The harness's own logic that needs no screen: turning command-line text
// into wine's arguments, reading the probe's answers, and placing Wine's
// caption buttons.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/harness/caption_buttons.h"
#include "tests/e2e/harness/icon_comparison.h"
#include "tests/e2e/harness/probe_records.h"
#include "tests/e2e/harness/probed_windows.h"
#include "tests/e2e/harness/wine_command_line.h"

namespace quorvan::e2e {
namespace {

using testing::ElementsAre;
using testing::Optional;

// A null arguments value means that the text must be refused, which differs from the empty list
// that an empty text gives.
struct ArgumentCase {
  std::string text;
  std::optional<std::vector<std::string>> arguments;
};

class WineArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(WineArguments, SplitAtBlanksOrRefuse) { EXPECT_EQ(WineArgumentsFor(GetParam().text), GetParam().arguments); }

using Words = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Texts, WineArguments,
    testing::Values(ArgumentCase{"", Words{}}, ArgumentCase{"/s", Words{"/s"}},
                    ArgumentCase{"/p 1234", Words{"/p", "1234"}}, ArgumentCase{"a\\b /c:1", Words{"a\\b", "/c:1"}},
                    // wine would quote, drop or merge these
                    ArgumentCase{" /s", std::nullopt}, ArgumentCase{"/s ", std::nullopt},
                    ArgumentCase{"/p  1", std::nullopt}, ArgumentCase{"/p\t1", std::nullopt},
                    ArgumentCase{"\"/s\"", std::nullopt}, ArgumentCase{" ", std::nullopt}));

// The number 0x2a reads as 42, the escape for U+00E9 becomes the UTF-8 bytes c3 a9, and the two
// surrogates d83d and de00 are joined into U+1F600, the four bytes f0 9f 98 80. The window line
// ends in a carriage return and a newline, and its last value must still read as a flag.
TEST(ProbeAnswer, ReadsFieldsAndUnescapesTexts) {
  const auto records = ParseProbeAnswer(
      "window hwnd=0x2a text=\"say \\\"hi\\\" \\\\ \\u00e9\\ud83d\\ude00\" rect=1,2,3,4 visible=1\r\nend\n");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u);
  const ProbeRecord& record = records->front();
  EXPECT_EQ(record.kind, "window");
  EXPECT_EQ(record.Number("hwnd"), 42);
  EXPECT_EQ(record.Text("text"), "say \"hi\" \\ \xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_EQ(record.Rectangle("rect"), (Rect{1, 2, 3, 4}));
  EXPECT_TRUE(record.Flag("visible"));
  EXPECT_THROW(record.Text("missing"), std::runtime_error);
  EXPECT_THROW(record.Pair("rect"), std::runtime_error);
}

class BrokenProbeAnswer : public testing::TestWithParam<std::string> {};

TEST_P(BrokenProbeAnswer, IsRefused) { EXPECT_EQ(ParseProbeAnswer(GetParam()), std::nullopt); }

// After the first two, each answer has its closing end line, so it is refused for its own broken
// line and not for being cut short.
INSTANTIATE_TEST_SUITE_P(Answers, BrokenProbeAnswer,
                         testing::Values("", "metrics caption=19\n",                      // cut short
                                         "window text=\"open\nend\n",                     // unclosed quote
                                         "window text=\"a\"b=1\nend\n",                   // no blank after it
                                         "window text=\"\\u12\"\nend\n",                  // short escape
                                         "window =1\nend\n", "window novalue\nend\n"));  // no key, no '='

// The control record follows its window and carries that window's hwnd, 0x1, as its parent, so
// order and number agree.
TEST(ProbedWindows, ControlsBelongToTheWindowBeforeThem) {
  const auto records = ParseProbeAnswer(
      "window hwnd=0x1 pid=8 class=\"#32770\" text=\"T\" style=0x94c801c4 exstyle=0x10101 rect=0,0,10,10 "
      "client=1,5,9,9 visible=1 enabled=1 zoomed=0\n"
      "control parent=0x1 hwnd=0x2 id=1 class=\"Button\" text=\"OK\" style=0x50030001 exstyle=0x4 "
      "rect=2,6,4,8 client=2,6,4,8 visible=1 enabled=1\n"
      "end\n");
  ASSERT_TRUE(records);
  const auto windows = ToProbedWindows(*records);
  ASSERT_EQ(windows.size(), 1u);
  ASSERT_EQ(windows[0].controls.size(), 1u);
  EXPECT_TRUE(windows[0].controls[0].IsButton());
  EXPECT_EQ(windows[0].controls[0].text, "OK");

  // The record is well formed by itself, so parsing succeeds; the refusal comes from
  // ToProbedWindows, as no window precedes the control.
  const auto orphan = ParseProbeAnswer(
      "control parent=0x1 hwnd=0x2 id=1 class=\"Button\" text=\"OK\" style=0x0 exstyle=0x0 rect=0,0,1,1 "
      "client=0,0,1,1 visible=1 enabled=1\nend\n");
  ASSERT_TRUE(orphan);
  EXPECT_THROW(ToProbedWindows(*orphan), std::runtime_error);
}

TEST(CloseButton, StandsInsideTheFrameAtTheCaptionsRightEnd) {
  // A message box as Wine 8 lays it out at 1024 x 768: fixed frame of 3,
  // caption buttons of 18 x 18.
  ProbedWindow box;
  box.rect = {353, 330, 671, 437};
  box.client = {356, 352, 668, 434};
  SystemMetrics metrics;
  metrics.captionButton = {18, 18};
  // The frame is 356 - 353 = 3 wide, so the caption's right end is 671 - 3 = 668 and its top 330 +
  // 3 = 333. The expected button stands 2 inside both, at right 666 and top 335, and measures 16 x
  // 14, which is 2 narrower and 4 lower than the 18 x 18 of the metrics.
  EXPECT_EQ(CloseButtonRect(box, metrics), (Rect{650, 335, 666, 349}));
}

TEST(IconComparison, NeedsEveryOpaquePixel) {
  IconRendering icon;
  icon.size = {16, 16};
  // An opaque pixel looks the same on black and on white, so equal renderings make all 16 x 16 =
  // 256 pixels opaque; changing pixel 0 on white leaves 255.
  icon.onBlack.assign(256, Rgb{10, 20, 30});
  icon.onWhite = icon.onBlack;
  icon.onWhite[0] = Rgb{255, 255, 255};  // one transparent pixel
  std::vector<Rgb> pixels(32 * 32, Rgb{10, 20, 30});
  // The icon lies at 8,8 of a picture 32 wide, so index 8 * 32 + 8 = 264 is icon pixel 0, whose
  // colour must not matter.
  pixels[static_cast<std::size_t>(8 * 32 + 8)] = Rgb{1, 2, 3};  // under the transparent pixel
  const Rect at{8, 8, 24, 24};
  Screenshot same({32, 32}, pixels);
  EXPECT_TRUE(CompareShownIcon(same, at, icon).Matches());
  EXPECT_EQ(CompareShownIcon(same, at, icon).opaquePixels, 255);

  // This is the icon's pixel 2,2, which is opaque, and a blue value off by one is enough to fail.
  pixels[static_cast<std::size_t>(10 * 32 + 10)] = Rgb{10, 20, 31};
  EXPECT_FALSE(CompareShownIcon(Screenshot({32, 32}, pixels), at, icon).Matches());
  EXPECT_FALSE(CompareShownIcon(same, Rect{8, 8, 25, 24}, icon).Matches());  // size differs
  EXPECT_FALSE(CompareShownIcon(same, Rect{20, 20, 36, 36}, icon).Matches());  // off the screen
}

}  // namespace
}  // namespace quorvan::e2e
