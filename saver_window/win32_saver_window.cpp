#include "saver_window/win32_saver_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assets/dib_reader.h"
#include "assets/stored_files.h"
#include "startup/win32_process.h"

namespace quorvan {

namespace {

constexpr wchar_t kWindowClass[] = L"QuorvanSCR.frmScreenSaver";
constexpr UINT_PTR kTimer1Id = 1;

// Bytes of the icon image behind an icon file's header and one directory entry.
constexpr std::uint32_t kIconImageOffset = 22;

int DotsPerInch() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) {
    ::ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : 96;
}

HICON IconFromStoredFile(int size) {
  const StoredFile icon = StoredIcon();
  if (icon.length <= kIconImageOffset) {
    return nullptr;
  }
  // CreateIconFromResourceEx takes a non-const pointer but only reads it.
  auto* image = const_cast<std::uint8_t*>(icon.data + kIconImageOffset);
  return ::CreateIconFromResourceEx(image, icon.length - kIconImageOffset, TRUE, 0x00030000, size, size,
                                    LR_DEFAULTCOLOR);
}

// A 32-bit top-down DIB section holding the decoded colours.
HBITMAP BitmapOf(const DecodedPicture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
  }
  return bitmap;
}

std::int16_t ShiftState() {
  std::int16_t shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (::GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

std::int16_t ButtonState(WPARAM wParam) {
  std::int16_t buttons = 0;
  if (wParam & MK_LBUTTON) buttons |= 1;
  if (wParam & MK_RBUTTON) buttons |= 2;
  if (wParam & MK_MBUTTON) buttons |= 4;
  if (wParam & MK_XBUTTON1) buttons |= 8;
  if (wParam & MK_XBUTTON2) buttons |= 16;
  return buttons;
}

std::int16_t ButtonOf(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_LBUTTONDOWN: return 1;
    case WM_RBUTTONDOWN: return 2;
    case WM_MBUTTONDOWN: return 4;
    default: return GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? 8 : 16;
  }
}

float PointerX(LPARAM lParam) { return static_cast<float>(GET_X_LPARAM(lParam)); }
float PointerY(LPARAM lParam) { return static_cast<float>(GET_Y_LPARAM(lParam)); }

RECT ToRect(const PixelRect& r) { return RECT{r.left, r.top, r.left + r.width, r.top + r.height}; }

}  // namespace

Win32SaverWindow::Win32SaverWindow(HINSTANCE instance, PointerDisplay& pointer)
    : instance_(instance), pointer_(pointer) {
  const int dpi = DotsPerInch();
  form_.emplace(*this, dpi);
  PreparePictures();
  largeIcon_.Reset(IconFromStoredFile(32));
  smallIcon_.Reset(IconFromStoredFile(16));

  // No CS_DBLCLKS: a second press in quick succession stays a button press.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Win32SaverWindow::WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = largeIcon_.Get();
  windowClass.hIconSm = smallIcon_.Get();
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kWindowClass;
  ::RegisterClassExW(&windowClass);

  const WindowSettings& settings = kScreenSaverDefinition.settings;
  const PixelRect restored = TwipsToPixels(settings.restoredPlacement, dpi);
  const std::wstring title(settings.title.begin(), settings.title.end());
  // A popup has no border, caption or system menu; a tool window has no
  // taskbar entry.
  window_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, title.c_str(), WS_POPUP, restored.left,
                              restored.top, restored.width, restored.height, nullptr, nullptr, instance_,
                              this);
}

Win32SaverWindow::~Win32SaverWindow() {
  if (window_) {
    ::DestroyWindow(window_);
  }
}

void Win32SaverWindow::Show() {
  if (!window_) {
    return;
  }
  ::ShowWindow(window_, SW_SHOWMAXIMIZED);
  ::UpdateWindow(window_);
  ::SetForegroundWindow(window_);
}

void Win32SaverWindow::PreparePictures() {
  for (std::size_t i = 0; i < kElementCount; ++i) {
    const auto element = static_cast<Element>(i);
    DibResult decoded = DecodeDib(StoredPicture(element).Bytes());
    if (!decoded.picture) {
      continue;  // an element without a picture draws nothing
    }
    const PixelRect& rect = form_->RectOf(element);
    const bool stretched = RecordOf(element).stretched;
    const DecodedPicture& picture = *decoded.picture;
    const DecodedPicture drawn = stretched ? StretchNearest(picture, rect.width, rect.height) : picture;
    pictures_[i].Reset(BitmapOf(drawn));
    if (pictures_[i]) {
      pictureSizes_[i] = SIZE{drawn.width, drawn.height};
    }
  }
}

void Win32SaverWindow::InvalidateArea(const PixelRect& area) {
  const RECT rect = ToRect(area);
  ::InvalidateRect(window_, &rect, FALSE);
}

void Win32SaverWindow::EndProgramNow() { EndProcessNow(); }

void Win32SaverWindow::FillMaximisedSize(MINMAXINFO& info) const {
  // Maximised means the whole monitor, taskbar included, not the work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    info.ptMaxPosition = {monitor.rcMonitor.left, monitor.rcMonitor.top};
    info.ptMaxSize = {monitor.rcMonitor.right - monitor.rcMonitor.left,
                      monitor.rcMonitor.bottom - monitor.rcMonitor.top};
    info.ptMaxTrackSize = info.ptMaxSize;
  }
}

void Win32SaverWindow::Paint() {
  PAINTSTRUCT paint;
  HDC screen = ::BeginPaint(window_, &paint);
  const RECT& area = paint.rcPaint;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width > 0 && height > 0) {
    // Every pixel is drawn once, with what it shows in the end: the pictures
    // from the top of the drawing order down, each one's pixels then taken
    // out of the clip, and black in what is left. A changing picture never
    // shows the black beneath it, and nothing is composed off screen first
    // (which cost as much again per tick: a new bitmap, its fill, one more
    // copy).
    UniqueMemoryDc source(::CreateCompatibleDC(screen));
    const std::vector<PaintItem> plan = form_->PaintPlan({area.left, area.top, width, height});
    for (auto item = plan.rbegin(); item != plan.rend(); ++item) {
      const UniqueGdiObject& picture = pictures_[IndexOf(item->element)];
      if (!picture) {
        continue;
      }
      // A picture at its own size may be smaller than its element's place;
      // only the pixels it covers are its.
      const SIZE& size = pictureSizes_[IndexOf(item->element)];
      const int drawnWidth = std::min<int>(item->rect.width, size.cx);
      const int drawnHeight = std::min<int>(item->rect.height, size.cy);
      {
        ScopedSelect selectSource(source.Get(), picture.Get());
        ::BitBlt(screen, item->rect.left, item->rect.top, drawnWidth, drawnHeight, source.Get(), 0, 0, SRCCOPY);
      }
      ::ExcludeClipRect(screen, item->rect.left, item->rect.top, item->rect.left + drawnWidth,
                        item->rect.top + drawnHeight);
    }
    ::FillRect(screen, &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
  ::EndPaint(window_, &paint);
}

LRESULT CALLBACK Win32SaverWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Win32SaverWindow*>(create->lpCreateParams);
    self->window_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32SaverWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) {
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Win32SaverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Ticks from creation; the first comes one interval later.
      ::SetTimer(window_, kTimer1Id, static_cast<UINT>(TimerRecord().timerIntervalMs), nullptr);
      return 0;
    case WM_GETMINMAXINFO:
      FillMaximisedSize(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel of its area
    case WM_PAINT:
      Paint();
      return 0;
    case WM_TIMER:
      if (wParam == kTimer1Id) {
        form_->Timer1_Timer();
      }
      return 0;
    // Alt and F10 arrive as system keys: they are keys pressed down too.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      form_->KeyDown(static_cast<std::int16_t>(wParam), ShiftState());
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      form_->MouseDown(ButtonOf(message, wParam), ShiftState(), PointerX(lParam), PointerY(lParam));
      return 0;
    case WM_MOUSEMOVE:
      form_->MouseMove(ButtonState(wParam), ShiftState(), PointerX(lParam), PointerY(lParam));
      return 0;
    case WM_DESTROY:
      // Only something outside the program destroys the window; the process
      // then has nothing left to do.
      ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      HWND window = std::exchange(window_, nullptr);
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      return ::DefWindowProcW(window_, message, wParam, lParam);
  }
}

}  // namespace quorvan
