// The README's run command on a desktop as a user has it: a window manager
// (openbox) runs, another application has the keyboard focus, and
// `tools/run-saver.sh` is started with $DISPLAY pointing there. The saver
// must cover the screen above everything, hide the pointer, and end on the
// first key or click with the pointer visible again, as it does on Windows.
// A window manager withholds the focus from a window without a taskbar
// entry, so a saver left to it would never see a key.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/expected_screen.h"
#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/session.h"

namespace quorvan::e2e {
namespace {

constexpr ScreenSize kScreen{800, 600};
// The run command runs the .scr; Wine names the X class after that file.
constexpr std::string_view kSaverClass = "quorvanscr.scr";
constexpr std::string_view kOtherApplicationClass = "Xmessage";
constexpr int kCycleLength = 13;
// Installing nothing and building nothing is quick, but the first run makes
// its Wine prefix, which on a loaded machine takes a minute or more.
constexpr Duration kRunCommandStart = 180s;

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) {
    throw std::runtime_error(std::string(name) + " must be set; run this test through ctest, which sets it");
  }
  return value;
}

// Runs a command to its end, off any display; fails the test if it does not
// succeed within the bound.
void RunToEnd(std::vector<std::string> argv, std::vector<std::pair<std::string, std::string>> environment,
              Duration bound = kExitTimeout) {
  argv.insert(argv.begin(), {"env", "-u", "DISPLAY"});
  ChildProcess command = ChildProcess::Spawn(
      {.argv = argv, .environment = std::move(environment), .inheritedDescriptors = {}, .ownProcessGroup = true});
  ASSERT_TRUE(command.WaitForExit(bound)) << argv[3] << ": " << DescribeEnd(command);
  ASSERT_EQ(command.ExitCode(), 0) << argv[3] << ": " << DescribeEnd(command) << "\n" << command.ErrorOutput();
}

class RunCommandOnDesktop : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop_ = std::make_unique<DesktopSession>(DesktopSession::Start(kScreen));
    cycleScreens_ = ExpectedScreensForTicks(kScreen.width, kScreen.height, kCycleLength);
  }
  static void TearDownTestSuite() {
    desktop_.reset();
    cycleScreens_.clear();
  }

  void SetUp() override {
    sourceDir_ = FromEnvironment("QUORVAN_SOURCE_DIR");
    buildDir_ = FromEnvironment("QUORVAN_BUILD_DIR");
    // Another application has the focus, as on a desktop in use.
    otherApplication_ = desktop_->StartFocusedApplication(
        {"xmessage", "-geometry", "300x100+50+50", "another application"}, kOtherApplicationClass);
    // Resting where it will stay: the saver's first movement event then
    // carries this place.
    desktop_->Screen().Mouse().MoveTo({kScreen.width / 2, kScreen.height / 2});
  }

  void TearDown() override {
    runCommand_.Kill();
    // Ends the saver if it is still there, and the Wine desktop that the
    // run command's prefix started on this screen.
    RunPrefixScript("kill");
    otherApplication_.Kill();
  }

  std::filesystem::path DesktopPrefix() const { return buildDir_ / "desktop-prefix"; }

  void RunPrefixScript(const char* action, Duration bound = kExitTimeout) {
    RunToEnd({(sourceDir_ / "tests/wine_prefix.sh").string(), action, DesktopPrefix().string()}, {}, bound);
  }

  // As on a machine where the run command has never run.
  void RemoveDesktopPrefix() {
    RunPrefixScript("kill");
    std::filesystem::remove_all(DesktopPrefix());
  }

  // The prefix as the run command used to leave it: its X11 driver
  // managed, so that the window manager handles the saver's window.
  void LeaveDesktopPrefixManaged() {
    if (!std::filesystem::exists(DesktopPrefix() / "system.reg")) {
      RunPrefixScript("create", kRunCommandStart);
    }
    const std::vector<std::pair<std::string, std::string>> prefix = {{"WINEPREFIX", DesktopPrefix().string()}};
    RunToEnd({"wine", "reg", "add", R"(HKCU\Software\Wine\X11 Driver)", "/v", "Managed", "/d", "Y", "/f"}, prefix);
    RunToEnd({"wineserver", "-w"}, prefix);
  }

  // Starts the README's run command on the desktop and waits until the
  // saver covers the screen with its pictures and has hidden the pointer.
  void StartRunCommand() {
    runCommand_ = ChildProcess::Spawn({
        .argv = {"bash", (sourceDir_ / "tools/run-saver.sh").string()},
        .environment = {{"DISPLAY", desktop_->Screen().DisplayName()}, {"QUORVAN_BUILD_DIR", buildDir_.string()}},
        .inheritedDescriptors = {},
        // Ending it ends what it runs, also before it has become the saver.
        .ownProcessGroup = true,
    });
    const Rect wholeScreen = WholeScreen(kScreen);
    std::optional<TopLevelWindow> saver;
    const bool opened = WaitUntil(
        [&] {
          saver = MappedWindowTitled(desktop_->WindowsOfClass(kSaverClass), kSaverWindowTitle);
          return (saver && saver->geometry == wholeScreen) || !runCommand_.Running();
        },
        kRunCommandStart);
    ASSERT_TRUE(opened && runCommand_.Running())
        << "the run command " << DescribeEnd(runCommand_) << "; saver window " << saver << "\n"
        << runCommand_.Output() << runCommand_.ErrorOutput();

    // Nothing of the desktop shows through: the screen is one of the
    // saver's own, pixel for pixel.
    EXPECT_TRUE(WaitUntil([&] { return ShowsASaverScreen(); }, kStartTimeout))
        << "the screen is not one of the saver's";
    EXPECT_TRUE(desktop_->Screen().WaitForSteadyPointer(false)) << "the pointer is not hidden";
    // Keys reach the saver, not the application focused before it, nor
    // whatever lies under the pointer.
    ASSERT_TRUE(WaitUntil([&] { return desktop_->FocusIsIn(kSaverClass); }, kStartTimeout))
        << "the keyboard's input goes to " << desktop_->FocusWindow();
    ASSERT_TRUE(runCommand_.Running()) << "the saver ended by itself: " << DescribeEnd(runCommand_);
  }

  bool ShowsASaverScreen() const {
    const Screenshot shown = desktop_->Screen().CaptureScreen();
    return std::ranges::any_of(cycleScreens_, [&](const ExpectedScreen& expected) { return !Compare(expected, shown); });
  }

  void ExpectEndedWithPointerVisible() {
    EXPECT_TRUE(runCommand_.WaitForExit(kExitTimeout))
        << "the saver still runs; the keyboard focus is on " << desktop_->FocusWindow();
    EXPECT_EQ(runCommand_.ExitCode(), 0) << DescribeEnd(runCommand_);
    EXPECT_TRUE(desktop_->Screen().WaitForSteadyPointer(true)) << "the pointer stays hidden";
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::none_of(desktop_->WindowsOfClass(kSaverClass), &TopLevelWindow::mapped); },
        kExitTimeout))
        << "a window of the saver stays on the screen";
  }

  static std::unique_ptr<DesktopSession> desktop_;
  static std::vector<ExpectedScreen> cycleScreens_;

  std::filesystem::path sourceDir_;
  std::filesystem::path buildDir_;
  ChildProcess otherApplication_;
  ChildProcess runCommand_;
};

std::unique_ptr<DesktopSession> RunCommandOnDesktop::desktop_;
std::vector<ExpectedScreen> RunCommandOnDesktop::cycleScreens_;

TEST_F(RunCommandOnDesktop, KeyEndsTheSaverOnTheFirstRun) {
  ASSERT_NO_FATAL_FAILURE(RemoveDesktopPrefix());
  ASSERT_NO_FATAL_FAILURE(StartRunCommand());
  desktop_->Screen().Keyboard().Tap(XK_a);
  ExpectEndedWithPointerVisible();
}

TEST_F(RunCommandOnDesktop, KeyEndsTheSaverAfterAnEarlierRunLeftThePrefixManaged) {
  ASSERT_NO_FATAL_FAILURE(LeaveDesktopPrefixManaged());
  ASSERT_NO_FATAL_FAILURE(StartRunCommand());
  desktop_->Screen().Keyboard().Tap(XK_a);
  ExpectEndedWithPointerVisible();
}

TEST_F(RunCommandOnDesktop, ClickEndsTheSaver) {
  ASSERT_NO_FATAL_FAILURE(StartRunCommand());
  desktop_->Screen().Mouse().Click(1);
  ExpectEndedWithPointerVisible();
}

}  // namespace
}  // namespace quorvan::e2e
