#pragma once
// The saver window's definition: fixed data, read when the window is created.
// Places and sizes are in twips (1/1440 inch), as the layout was designed.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "saver_window/picture_element.h"

namespace quorvan {

inline constexpr int kTwipsPerInch = 1440;

struct TwipsRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
};

struct PixelRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
  constexpr bool operator==(const PixelRect&) const = default;
};

// Whole pixels for a length in twips at the display's dots per inch; 15 twips
// a pixel at 96.
std::int32_t TwipsToPixels(std::int32_t twips, int dotsPerInch);
PixelRect TwipsToPixels(const TwipsRect& rect, int dotsPerInch);

enum class ChildKind : std::uint8_t { Timer, Picture };

struct ChildRecord {
  std::string_view name;
  ChildKind kind;
  std::int32_t timerIntervalMs;   // timers only
  TwipsRect place;                // pictures only
  bool stretched;                 // pictures only
  bool visibleAtCreation;         // pictures only
  std::optional<Element> element; // pictures only
};

struct WindowSettings {
  std::u16string_view title;
  bool border;
  bool minMaxButtons;
  bool controlBox;
  bool taskbarEntry;
  std::uint32_t backColor;  // 0x00BBGGRR
  bool maximised;
  TwipsRect restoredPlacement;
};

struct WindowDefinition {
  WindowSettings settings;
  std::array<ChildRecord, 10> children;
};

extern const WindowDefinition kScreenSaverDefinition;

// The record of one picture element.
const ChildRecord& RecordOf(Element e);
// The timer's record: the one child without a place on the screen.
const ChildRecord& TimerRecord();

}  // namespace quorvan
