#include "startup/saver_main.h"

#include "startup/command_line.h"

namespace quorvan {

void SaverMain(StartupPlatform& platform) {
  // Decides before the command line is even read: a second copy touches
  // neither the pointer nor the screen, whatever it was asked to do.
  if (platform.PreviousInstanceRunning()) {
    platform.EndProgramNow();
  }
  switch (SelectMode(platform.CommandLineText())) {
    case SaverMode::RunSaver:
      HideMouseCursor(platform.Pointer());
      platform.ShowSaverWindow();
      return;
    case SaverMode::ShowSetup:
      platform.ShowMessageBox(kSetupMessageText, kSetupMessageTitle, kSetupMessageStyle);
      return;
    case SaverMode::Nothing:
      return;
  }
}

}  // namespace quorvan
