#pragma once
// What the probe reports of Windows' side of the screen, typed: top-level
// windows with their controls, system metrics, and renderings of the
// standard icons. Rectangles are in screen pixels, as on the X screen.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/probe_records.h"
#include "tests/e2e/harness/screenshot.h"

namespace quorvan::e2e {

// Window styles, as Windows numbers them.
inline constexpr std::uint32_t kStyleSysMenu = 0x00080000;  // WS_SYSMENU
inline constexpr std::uint32_t kStyleMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kStyleMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kStaticTypeMask = 0x1f;  // SS_TYPEMASK
inline constexpr std::uint32_t kStaticIcon = 0x03;      // SS_ICON

// What the probe reports of windows and controls alike.
struct ProbedWindowFields {
  std::uint64_t handle = 0;
  std::string windowClass;
  std::string text;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  Rect rect;
  Rect client;
  bool visible = false;
};

struct ProbedControl : ProbedWindowFields {
  int id = 0;

  bool IsButton() const;
  bool IsIconStatic() const;
  bool IsTextStatic() const;
};

struct ProbedWindow : ProbedWindowFields {
  bool zoomed = false;
  std::vector<ProbedControl> controls;

  std::vector<ProbedControl> VisibleControls() const;
};

std::ostream& operator<<(std::ostream& out, const ProbedControl& control);
std::ostream& operator<<(std::ostream& out, const ProbedWindow& window);

struct SystemMetrics {
  ScreenSize screen;
  ScreenSize captionButton;  // SM_CXSIZE, SM_CYSIZE
};

enum class SystemIcon { Application, Error, Question, Warning, Information };
std::string_view ProbeNameOf(SystemIcon icon);

// A system icon drawn as a static control draws it, over black and over
// white: where the two agree, the icon is opaque.
struct IconRendering {
  ScreenSize size;
  std::vector<Rgb> onBlack;
  std::vector<Rgb> onWhite;
};

// Each throws std::runtime_error on an answer that does not fit.
std::vector<ProbedWindow> ToProbedWindows(const std::vector<ProbeRecord>& records);
SystemMetrics ToSystemMetrics(const std::vector<ProbeRecord>& records);
IconRendering ToIconRendering(const std::vector<ProbeRecord>& records);

}  // namespace quorvan::e2e
