#pragma once
// Start-up's platform on Win32: process services, the pointer, the message
// box and the saver window.

#include <windows.h>

#include <memory>
#include <string>

#include "resources/startup_record.h"
#include "saver_window/win32_handles.h"
#include "saver_window/win32_saver_window.h"
#include "startup/saver_main.h"
#include "startup/win32_pointer_display.h"

namespace quorvan {

class Win32StartupPlatform final : public StartupPlatform {
 public:
  Win32StartupPlatform(const StartupRecord& record, HINSTANCE instance, const wchar_t* commandLine);

  bool PreviousInstanceRunning() override;
  [[noreturn]] void EndProgramNow() override;
  std::u16string_view CommandLineText() override;
  PointerDisplay& Pointer() override { return pointer_; }
  void ShowSaverWindow() override;
  void ShowMessageBox(std::u16string_view text, std::u16string_view title, int style) override;

  // Only a window that exists keeps the program alive: if it could not be
  // created, nothing would ever end an event loop.
  bool SaverWindowOpen() const { return window_ && window_->IsOpen(); }

 private:
  const StartupRecord& record_;
  HINSTANCE instance_;
  std::u16string commandLine_;
  Win32PointerDisplay pointer_;
  // Held for the life of the process: its existence is what tells a later
  // copy that this one runs.
  UniqueKernelHandle instanceMutex_;
  std::unique_ptr<Win32SaverWindow> window_;
};

}  // namespace quorvan
