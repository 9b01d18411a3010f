#pragma once
// The start-up routine: one pass that decides how this run of the program
// goes, before any window of the program exists.

#include <string_view>

#include "startup/mouse_cursor.h"

namespace quorvan {

inline constexpr std::u16string_view kSetupMessageText = u"No setup necessary for this screen saver!";
inline constexpr std::u16string_view kSetupMessageTitle = u"Quorvan Screen Saver";
// Information icon (64) with a single OK button (0).
inline constexpr int kSetupMessageStyle = 64;

// What start-up needs of the platform.
class StartupPlatform {
 public:
  virtual ~StartupPlatform() = default;
  virtual bool PreviousInstanceRunning() = 0;
  // Ends the process within the call.
  [[noreturn]] virtual void EndProgramNow() = 0;
  // What follows the program's own name, unsplit; may be empty.
  virtual std::u16string_view CommandLineText() = 0;
  virtual PointerDisplay& Pointer() = 0;
  // Creates the saver window from its definition, shows it and returns
  // without waiting for it to close.
  virtual void ShowSaverWindow() = 0;
  // Modal; returns once the user has dismissed the box.
  virtual void ShowMessageBox(std::u16string_view text, std::u16string_view title, int style) = 0;
};

void SaverMain(StartupPlatform& platform);

}  // namespace quorvan
