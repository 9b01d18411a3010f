/*
 * Checks the window's constant definition table against the expected layout: the window's own
 * settings, the children's names and order, and each picture's place and flags. Places are stored
 * in twips, so the tests pass them through TwipsToPixels at 96 dots an inch and compare pixels;
 * the last test tries that conversion alone at other densities.
 */
#include "saver_window/window_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvan {
namespace {

using enum Element;

TEST(WindowDefinition, Settings) {
  const WindowSettings& s = kScreenSaverDefinition.settings;
  EXPECT_EQ(s.title, u" ");
  EXPECT_FALSE(s.border);
  EXPECT_FALSE(s.minMaxButtons);
  EXPECT_FALSE(s.controlBox);
  EXPECT_FALSE(s.taskbarEntry);
  EXPECT_EQ(s.backColor, 0u);
  EXPECT_TRUE(s.maximised);
  EXPECT_EQ(TwipsToPixels(s.restoredPlacement, 96), (PixelRect{67, 114, 453, 386}));
}

TEST(WindowDefinition, ChildrenInStoredOrder) {
  std::vector<std::string_view> names;
  for (const ChildRecord& child : kScreenSaverDefinition.children) {
    names.push_back(child.name);
  }
  const std::vector<std::string_view> expected{"Timer1", "imgMain", "Image8", "Image7", "Image6",
                                               "Image1", "Image5", "Image4", "Image3", "Image2"};
  // Vector equality compares position by position, so a reordered table fails even when it holds
  // the same names.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(TimerRecord().timerIntervalMs, 1000);
}

struct PlaceCase {
  Element element;
  PixelRect pixels;
  bool stretched;
  bool visible;
};

class ElementPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ElementPlaces, AtFifteenTwipsAPixel) {
  const PlaceCase& c = GetParam();
  const ChildRecord& record = RecordOf(c.element);
  EXPECT_EQ(TwipsToPixels(record.place, 96), c.pixels);
  EXPECT_EQ(record.stretched, c.stretched);
  EXPECT_EQ(record.visibleAtCreation, c.visible);
  // Every place and size is a whole number of pixels at 96 dots an inch.
  for (std::int32_t twips : {record.place.left, record.place.top, record.place.width, record.place.height}) {
    // An inch is 1440 twips, so a pixel here is 1440 / 96 = 15. The pixel comparison above could
    // miss a value that only rounds to the right pixel; this remainder catches it.
    EXPECT_EQ(twips % 15, 0);
  }
}

// The eight small pictures share four corners in pairs, such as Image1 and Image3 at 64, 32. The
// last argument names each case after its element, and gtest needs those names to be unique.
INSTANTIATE_TEST_SUITE_P(Table, ElementPlaces,
                         ::testing::Values(PlaceCase{imgMain, {208, 152, 409, 297}, true, true},
                                           PlaceCase{Image1, {64, 32, 300, 212}, false, false},
                                           PlaceCase{Image2, {64, 296, 300, 212}, false, false},
                                           PlaceCase{Image3, {64, 32, 300, 210}, false, false},
                                           PlaceCase{Image4, {424, 296, 300, 212}, false, false},
                                           PlaceCase{Image5, {424, 32, 300, 210}, false, false},
                                           PlaceCase{Image6, {64, 296, 300, 210}, false, false},
                                           PlaceCase{Image7, {424, 32, 300, 212}, false, false},
                                           PlaceCase{Image8, {424, 296, 300, 212}, false, false}),
                         [](const auto& testInfo) { return std::string(NameOf(testInfo.param.element)); });

TEST(TwipsToPixels, OtherDisplayDensities) {
  EXPECT_EQ(TwipsToPixels(1440, 96), 96);
  EXPECT_EQ(TwipsToPixels(1440, 120), 120);
  // 6135 twips is the main picture's width, 409 × 15. At 120 dots a pixel is 12 twips, which
  // leaves a fraction that must not round up.
  EXPECT_EQ(TwipsToPixels(6135, 120), 511);  // 511.25
  EXPECT_EQ(TwipsToPixels(-15, 96), -1);
}

}  // namespace
}  // namespace quorvan
