#pragma once
// One test screen: an Xvfb of a given size, the tests' Wine prefix with a
// wineserver (and so a Wine desktop) of its own on that screen, and the
// means to start Windows programs there, look at what they show and give
// them input.
//
//   Session s = Session::Start({800, 600});
//   WineProcess saver = s.Launch("/s");
//   auto window = s.WaitForSaverWindow();
//   s.Keyboard().Tap(XK_a);
//   EXPECT_TRUE(saver.WaitForExit());
//   EXPECT_TRUE(s.PointerVisible());
//
// Wine keeps one wineserver per prefix, and its desktop keeps the screen
// size it first saw: a session therefore ends the prefix's wineserver when
// it starts and when it ends. Everything a session starts it ends, by pid;
// `wineserver -k` reaches only the tests' own prefix.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/damage_recorder.h"
#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/mapped_window_recorder.h"
#include "tests/e2e/harness/pointer_image.h"
#include "tests/e2e/harness/probed_windows.h"
#include "tests/e2e/harness/screenshot.h"
#include "tests/e2e/harness/wait.h"
#include "tests/e2e/harness/x_windows.h"
#include "tests/e2e/harness/xtest_input.h"

namespace quorvan::e2e {

// The program's title for the saver window: one blank.
inline constexpr std::string_view kSaverWindowTitle = " ";

// A Windows program started under wine; killed, by its pid, when the last
// owner lets go of it if it still runs. Wine's loader execs in place, so the
// pid is the Windows process's own.
class WineProcess {
 public:
  WineProcess(std::shared_ptr<ChildProcess> process, std::string description);

  pid_t Pid() const { return process_->Pid(); }
  bool Running() { return process_->Running(); }
  // True once the process has ended, at the latest after timeout.
  bool WaitForExit(Duration timeout = kExitTimeout) { return process_->WaitForExit(timeout); }
  std::optional<int> ExitCode() const { return process_->ExitCode(); }
  std::string Output() const { return process_->Output(); }
  void Kill() { process_->Kill(); }
  // "QuorvanSCR.exe /s (pid 123): still running", for assertion messages.
  std::string Describe() const;

 private:
  std::shared_ptr<ChildProcess> process_;
  std::string description_;
};

class Session {
 public:
  // Throws std::runtime_error if the screen or Wine cannot be brought up,
  // or if Wine's desktop does not see the screen at the asked size, and
  // std::logic_error while another session is open: the prefix has one
  // wineserver, whose desktop serves one screen.
  static Session Start(ScreenSize size);

  Session(Session&&) noexcept;
  Session& operator=(Session&&) noexcept;
  ~Session();

  ScreenSize Size() const;
  const std::string& DisplayName() const;
  // The X class of the program's windows, e.g. "quorvanscr.exe".
  const std::string& ProgramClass() const;
  const std::filesystem::path& ProbePath() const;

  // Starts the program under test; commandLineText is what its WinMain
  // receives. Throws std::invalid_argument for text wine cannot carry
  // exactly (see wine_command_line.h).
  WineProcess Launch(std::string_view commandLineText);
  WineProcess LaunchWindowsProgram(const std::filesystem::path& program, std::string_view commandLineText);

  // The program's top-level X windows, without Wine's input-method helpers.
  std::vector<TopLevelWindow> ProgramWindows() const;
  std::optional<TopLevelWindow> WaitForProgramWindow(std::string_view title, Duration timeout = kStartTimeout);
  std::optional<TopLevelWindow> WaitForSaverWindow(Duration timeout = kStartTimeout);
  bool WaitUntilNoProgramWindows(Duration timeout = kExitTimeout);

  Screenshot CaptureScreen() const;
  bool PointerVisible() const;
  // See the free function of that name (pointer_image.h).
  bool WaitForSteadyPointer(bool visible, Duration hold = kPointerHold, Duration timeout = kStartTimeout);

  XTestKeyboard& Keyboard();
  XTestMouse& Mouse();

  // Recorders on connections of their own, from now until they go.
  std::unique_ptr<MappedWindowRecorder> RecordMappedWindows() const;
  std::unique_ptr<DamageRecorder> RecordDamage() const;

  // The probe, run in the same prefix and screen (each throws
  // std::runtime_error on a failed or garbled answer).
  std::vector<ProbedWindow> ProbeWindowsTitled(std::string_view title);
  SystemMetrics ProbeMetrics();
  IconRendering ProbeIcon(SystemIcon icon, ScreenSize size);
  // Runs the probe with these arguments and returns its output.
  std::string RunProbe(const std::vector<std::string>& arguments);

  // A screenshot and a list of the screen's windows, in the artifacts
  // directory, named after label.
  void SaveDiagnostics(const std::string& label) const;

  // Ends every program of the prefix (`wineserver -k`), waits for the
  // server to go and starts a fresh one; for a scenario that left
  // something stuck.
  void EndAllWinePrograms();

 private:
  struct Impl;
  explicit Session(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};


}  // namespace quorvan::e2e
