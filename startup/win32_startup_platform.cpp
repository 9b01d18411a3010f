#include "startup/win32_startup_platform.h"

#include "startup/win32_process.h"

#include <cwchar>

namespace quorvan {

namespace {

std::wstring Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

std::wstring Terminated(std::u16string_view text) { return {text.begin(), text.end()}; }

}  // namespace

Win32StartupPlatform::Win32StartupPlatform(const StartupRecord& record, HINSTANCE instance,
                                           const wchar_t* commandLine)
    : record_(record),
      instance_(instance),
      // wchar_t is UTF-16 on Windows: the same code units, copied rather than
      // read through a pointer of another type.
      commandLine_(commandLine ? std::u16string(commandLine, commandLine + std::wcslen(commandLine))
                               : std::u16string()) {}

bool Win32StartupPlatform::PreviousInstanceRunning() {
  // A named mutex answers for many copies starting at the same moment: the
  // system creates it exactly once, and every later copy is told it exists.
  // A search for a window could not, since no window exists yet.
  const std::wstring name = L"Local\\" + Widen(record_.ExecutableName()) + L".PreviousInstance";
  instanceMutex_.Reset(::CreateMutexW(nullptr, FALSE, name.c_str()));
  const DWORD error = ::GetLastError();
  return !instanceMutex_ || error == ERROR_ALREADY_EXISTS;
}

void Win32StartupPlatform::EndProgramNow() { EndProcessNow(); }

std::u16string_view Win32StartupPlatform::CommandLineText() { return commandLine_; }

void Win32StartupPlatform::ShowSaverWindow() {
  window_ = std::make_unique<Win32SaverWindow>(instance_, pointer_);
  window_->Show();
}

void Win32StartupPlatform::ShowMessageBox(std::u16string_view text, std::u16string_view title, int style) {
  ::MessageBoxW(nullptr, Terminated(text).c_str(), Terminated(title).c_str(), static_cast<UINT>(style));
}

}  // namespace quorvan
