/*
 * Converts parsed probe records into windows with their controls, system metrics and icon pixels,
 * and classifies and prints the results. ToProbedWindows depends on record order, attaching each
 * control to the window reported last before it. ToSystemMetrics and ToIconRendering instead
 * demand a single record of the right kind. The converters throw on a missing or malformed field,
 * so a caller does not get a half-filled result.
 */
#include "tests/e2e/harness/probed_windows.h"

#include <charconv>
#include <stdexcept>

namespace quorvan::e2e {

namespace {

ScreenSize SizeField(const ProbeRecord& record, std::string_view key) {
  const auto [width, height] = record.Pair(key);
  return {width, height};
}

const ProbeRecord& OnlyRecord(const std::vector<ProbeRecord>& records, std::string_view kind) {
  // The size is tested first because front() is undefined on an empty vector. The reference
  // returned points into the caller's records.
  if (records.size() != 1 || records.front().kind != kind) {
    throw std::runtime_error("the probe did not answer with one '" + std::string(kind) + "' record");
  }
  return records.front();
}

// Takes six hex digits a pixel, two for each channel: a 2 x 1 icon needs 12, and "ff000000ff00"
// gives {255,0,0} and {0,255,0}. The length check comes first because the loop reads through raw
// pointers.
std::vector<Rgb> HexPixels(const std::string& hex, ScreenSize size) {
  const auto count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  if (hex.size() != count * 6) {
    throw std::runtime_error("icon pixels of the wrong length");
  }
  std::vector<Rgb> pixels;
  pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t channels[3];
    for (std::size_t c = 0; c < 3; ++c) {
      const char* at = hex.data() + i * 6 + c * 2;
      const auto [end, error] = std::from_chars(at, at + 2, channels[c], 16);
      // A single valid digit would satisfy from_chars, so "1g" is caught only by checking that
      // both characters were used.
      if (error != std::errc{} || end != at + 2) {
        throw std::runtime_error("icon pixels are not hex");
      }
    }
    pixels.push_back({channels[0], channels[1], channels[2]});
  }
  return pixels;
}

// Changes ASCII letters only and does not depend on the locale.
std::string ToLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

}  // namespace

// Windows treats class names as equal whatever their case, so "Button" and "BUTTON" must both
// count.
bool ProbedControl::IsButton() const { return ToLower(windowClass) == "button"; }

bool ProbedControl::IsIconStatic() const {
  // The type of a static control is a number within the style, not a flag of its own, so the other
  // bits are masked off before comparing.
  return ToLower(windowClass) == "static" && (style & kStaticTypeMask) == kStaticIcon;
}

bool ProbedControl::IsTextStatic() const {
  return ToLower(windowClass) == "static" && (style & kStaticTypeMask) <= 0x02;  // left, centre, right
}

std::vector<ProbedControl> ProbedWindow::VisibleControls() const {
  std::vector<ProbedControl> shown;
  for (const ProbedControl& control : controls) {
    if (control.visible) {
      shown.push_back(control);
    }
  }
  return shown;
}

std::ostream& operator<<(std::ostream& out, const ProbedControl& control) {
  // std::hex stays in force on a stream, so std::dec must come before the rectangle, whose
  // coordinates would otherwise print in hex.
  return out << "control " << control.id << " \"" << control.windowClass << "\" \"" << control.text
             << "\" style 0x" << std::hex << control.style << std::dec << " at " << control.rect
             << (control.visible ? " visible" : " hidden");
}

std::ostream& operator<<(std::ostream& out, const ProbedWindow& window) {
  out << "window \"" << window.windowClass << "\" \"" << window.text << "\" style 0x" << std::hex
      << window.style << " exstyle 0x" << window.exStyle << std::dec << " at " << window.rect << " client "
      << window.client << (window.visible ? " visible" : " hidden") << (window.zoomed ? " maximised" : "");
  for (const ProbedControl& control : window.controls) {
    out << "\n  " << control;
  }
  return out;
}

std::string_view ProbeNameOf(SystemIcon icon) {
  switch (icon) {
    case SystemIcon::Application: return "application";
    case SystemIcon::Error: return "error";
    case SystemIcon::Question: return "question";
    case SystemIcon::Warning: return "warning";
    case SystemIcon::Information: return "information";
  }
  // Reached only by a value outside the enumerators listed above.
  return "information";
}

namespace {

// Fills the part that windows and controls have in common; "zoomed" and "id" are read by
// ToProbedWindows, as they belong to one kind each.
void ReadWindowFields(const ProbeRecord& record, ProbedWindowFields& fields) {
  fields.handle = static_cast<std::uint64_t>(record.Number("hwnd"));
  fields.windowClass = record.Text("class");
  fields.text = record.Text("text");
  fields.style = static_cast<std::uint32_t>(record.Number("style"));
  fields.exStyle = static_cast<std::uint32_t>(record.Number("exstyle"));
  fields.rect = record.Rectangle("rect");
  fields.client = record.Rectangle("client");
  fields.visible = record.Flag("visible");
}

}  // namespace

std::vector<ProbedWindow> ToProbedWindows(const std::vector<ProbeRecord>& records) {
  std::vector<ProbedWindow> windows;
  for (const ProbeRecord& record : records) {
    if (record.kind == "window") {
      ProbedWindow window;
      ReadWindowFields(record, window);
      window.zoomed = record.Flag("zoomed");
      windows.push_back(std::move(window));
    } else if (record.kind == "control") {
      // Only the latest window is compared. After windows 0x10 and 0x20, a control whose parent is
      // 0x10 throws, even though that window is in the list. The test for an empty list has to
      // come first, because back() needs an element.
      if (windows.empty() || static_cast<std::uint64_t>(record.Number("parent")) != windows.back().handle) {
        throw std::runtime_error("the probe reported a control before its window");
      }
      ProbedControl control;
      ReadWindowFields(record, control);
      control.id = static_cast<int>(record.Number("id"));
      windows.back().controls.push_back(std::move(control));
    } else {
      throw std::runtime_error("unexpected probe record '" + record.kind + "'");
    }
  }
  return windows;
}

SystemMetrics ToSystemMetrics(const std::vector<ProbeRecord>& records) {
  const ProbeRecord& record = OnlyRecord(records, "metrics");
  SystemMetrics metrics;
  metrics.screen = SizeField(record, "screen");
  metrics.captionButton = SizeField(record, "caption-button");
  return metrics;
}

IconRendering ToIconRendering(const std::vector<ProbeRecord>& records) {
  const ProbeRecord& record = OnlyRecord(records, "icon");
  IconRendering rendering;
  // Read before the pixels, as both renderings are checked against it. They thus end up equally
  // long, and CompareShownIcon can use one index for both.
  rendering.size = SizeField(record, "size");
  rendering.onBlack = HexPixels(record.Text("on-black"), rendering.size);
  rendering.onWhite = HexPixels(record.Text("on-white"), rendering.size);
  return rendering;
}

}  // namespace quorvan::e2e
