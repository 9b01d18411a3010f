// The program's entry: hands the start-up record to the layer that starts the
// program, which runs SaverMain and then, while the saver window is open,
// its event loop.

#include <windows.h>

#include "resources/startup_record.h"
#include "startup/saver_main.h"
#include "startup/win32_startup_platform.h"

namespace quorvan {

int RunProgram(const StartupRecord& record, HINSTANCE instance, const wchar_t* commandLine) {
  Win32StartupPlatform platform(record, instance, commandLine);
  SaverMain(platform);
  if (!platform.SaverWindowOpen()) {
    return 0;
  }
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace quorvan

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  return quorvan::RunProgram(quorvan::kStartupRecord, instance, commandLine);
}
