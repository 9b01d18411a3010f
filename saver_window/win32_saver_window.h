#pragma once
// The saver window on Win32: a thin layer that turns the window's messages
// into calls on frmScreenSaver and draws what it says is visible.

#include <windows.h>

#include <array>
#include <optional>

#include "saver_window/frm_screen_saver.h"
#include "saver_window/win32_handles.h"

namespace quorvan {

class Win32SaverWindow final : public SaverWindowHost {
 public:
  Win32SaverWindow(HINSTANCE instance, PointerDisplay& pointer);
  Win32SaverWindow(const Win32SaverWindow&) = delete;
  Win32SaverWindow& operator=(const Win32SaverWindow&) = delete;
  ~Win32SaverWindow() override;

  // Shows the window maximised and returns at once.
  void Show();
  bool IsOpen() const { return window_ != nullptr; }

  // SaverWindowHost
  void InvalidateArea(const PixelRect& area) override;
  PointerDisplay& Pointer() override { return pointer_; }
  [[noreturn]] void EndProgramNow() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void PreparePictures();
  void Paint();
  void FillMaximisedSize(MINMAXINFO& info) const;

  HINSTANCE instance_;
  PointerDisplay& pointer_;
  std::optional<frmScreenSaver> form_;
  HWND window_ = nullptr;
  UniqueIcon largeIcon_;
  UniqueIcon smallIcon_;
  // Each picture decoded, and for imgMain stretched, once, at creation:
  // a paint only copies them.
  std::array<UniqueGdiObject, kElementCount> pictures_;
  // The size each picture is drawn at, known once it is prepared.
  std::array<SIZE, kElementCount> pictureSizes_{};
};

}  // namespace quorvan
