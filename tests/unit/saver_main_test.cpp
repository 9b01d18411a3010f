/*
 * Runs SaverMain against a fake platform and judges it by one text log. Each platform step appends
 * its name, and the pointer display appends its calls to the same log, so comparing one string
 * checks which steps ran, how often and in what order. Ending the program is an exception that the
 * test catches. The table covers the choice made from the command line and from an earlier
 * instance, and the later tests cover a raised pointer counter and a very long command line.
 */
#include "startup/saver_main.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fake_pointer_display.h"

namespace quorvan {
namespace {

using testing::FakePointerDisplay;
using testing::ProgramEnded;

// Writes each call of the pointer display counter, with its result, to the
// log that the platform's other steps write to, so that the order between
// hiding the pointer and showing the window is seen.
class LoggedPointerDisplay final : public PointerDisplay {
 public:
  // Keeps a reference to the log, so the log's owner must outlive this object.
  LoggedPointerDisplay(std::string& log, std::int64_t counter) : log_(log), counter_(counter) {}

  std::int32_t ShowCursor(std::int32_t show) override {
    // The counting is left to the shared fake; the call is logged after it so that the entry can
    // include the result.
    const std::int32_t result = counter_.ShowCursor(show);
    log_ += "show-cursor(" + std::to_string(show) + ")=" + std::to_string(result) + ";";
    return result;
  }

 private:
  std::string& log_;
  FakePointerDisplay counter_;
};

class FakeStartupPlatform final : public StartupPlatform {
 public:
  // The log is declared before the pointer, so it already exists when the pointer takes its
  // reference. Swapping the two members would bind the reference to a string not yet constructed.
  FakeStartupPlatform(std::u16string commandLine, bool previousInstance, std::int64_t pointerCounter = 0)
      : pointer(log, pointerCounter), commandLine_(std::move(commandLine)), previousInstance_(previousInstance) {}

  bool PreviousInstanceRunning() override {
    log += "instance-test;";
    return previousInstance_;
  }
  // Logs before throwing, so the log ends with this step; the throw keeps the noreturn promise and
  // lets the test go on.
  [[noreturn]] void EndProgramNow() override {
    log += "end;";
    throw ProgramEnded{};
  }
  std::u16string_view CommandLineText() override {
    log += "read-command-line;";
    // The view points into a member, so it stays valid as long as the platform does.
    return commandLine_;
  }
  PointerDisplay& Pointer() override { return pointer; }
  void ShowSaverWindow() override { log += "show-window;"; }
  void ShowMessageBox(std::u16string_view text, std::u16string_view title, int style) override {
    log += "message-box;";
    // The text and title arrive as views, so they are copied for checking after the call has
    // returned.
    boxText = text;
    boxTitle = title;
    boxStyle = style;
  }

  std::string log;
  LoggedPointerDisplay pointer;
  std::u16string boxText;
  std::u16string boxTitle;
  int boxStyle = -1;

 private:
  std::u16string commandLine_;
  bool previousInstance_;
};

// Nothing means a normal return with no window or box; EndedAtOnce means the program was ended
// because another instance was running.
enum class Outcome { Saver, Setup, Nothing, EndedAtOnce };

struct ModeCase {
  const char* name;
  std::u16string commandLine;
  bool previousInstance;
  Outcome expected;
};

class SaverMainModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SaverMainModes, ChoosesTheRunFromTheCommandLine) {
  const ModeCase& c = GetParam();
  FakeStartupPlatform platform(c.commandLine, c.previousInstance);
  bool ended = false;
  // Without an earlier instance SaverMain returns normally, so whether the exception came is
  // itself part of each expected outcome.
  try {
    SaverMain(platform);
  } catch (const ProgramEnded&) {
    ended = true;
  }
  switch (c.expected) {
    case Outcome::EndedAtOnce:
      // Nothing but the test: the command line is not even read.
      EXPECT_TRUE(ended);
      EXPECT_EQ(platform.log, "instance-test;end;");
      break;
    case Outcome::Saver:
      EXPECT_FALSE(ended);
      // The pointer is hidden before the window shows.
      EXPECT_EQ(platform.log, "instance-test;read-command-line;show-cursor(0)=-1;show-window;");
      break;
    case Outcome::Setup:
      EXPECT_FALSE(ended);
      EXPECT_EQ(platform.log, "instance-test;read-command-line;message-box;");
      EXPECT_EQ(platform.boxText, u"No setup necessary for this screen saver!");
      EXPECT_EQ(platform.boxTitle, u"Quorvan Screen Saver");
      EXPECT_EQ(platform.boxStyle, 64);
      break;
    case Outcome::Nothing:
      EXPECT_FALSE(ended);
      EXPECT_EQ(platform.log, "instance-test;read-command-line;");
      break;
  }
}

using enum Outcome;

// The rows fix the rules of the search. The switch may stand anywhere in the text, even inside a
// word, and its case matters. /s wins over /c whatever their order, as "/c /s" still runs the
// saver. An earlier instance ends the run for each command line tried, including those that would
// otherwise do nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SaverMainModes,
    ::testing::Values(
        ModeCase{"Saver", u"/s", false, Saver},
        ModeCase{"Setup", u"/c", false, Setup},
        ModeCase{"CapitalS", u"/S", false, Nothing},
        ModeCase{"CapitalC", u"/C", false, Nothing},
        ModeCase{"BothSaverFirst", u"/s /c", false, Saver},
        ModeCase{"BothSetupFirst", u"/c /s", false, Saver},
        ModeCase{"SetupWithWindowHandle", u"/c:1234", false, Setup},
        ModeCase{"SaverInsideAWord", u"x/saver", false, Saver},
        ModeCase{"SaverAfterText", u"abc/s", false, Saver},
        ModeCase{"Preview", u"/p 1234", false, Nothing},
        ModeCase{"Password", u"/a", false, Nothing},
        ModeCase{"Empty", u"", false, Nothing},
        ModeCase{"NonAsciiAroundSaver", u"\u00e9\u4e2d/s\u00fc", false, Saver},
        ModeCase{"SecondSaver", u"/s", true, EndedAtOnce},
        ModeCase{"SecondSetup", u"/c", true, EndedAtOnce},
        ModeCase{"SecondCapitalS", u"/S", true, EndedAtOnce},
        ModeCase{"SecondBoth", u"/c /s", true, EndedAtOnce},
        ModeCase{"SecondSetupWithHandle", u"/c:1234", true, EndedAtOnce},
        ModeCase{"SecondPreview", u"/p 1234", true, EndedAtOnce},
        ModeCase{"SecondPassword", u"/a", true, EndedAtOnce},
        ModeCase{"SecondEmpty", u"", true, EndedAtOnce}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A counter that some other program has raised takes several steps to go
// below zero; every one of them comes before the window.
TEST(SaverMain, PointerIsHiddenFullyBeforeTheWindowShows) {
  // From 2 the counter passes 1 and 0, both still shown, and hiding stops at -1.
  FakeStartupPlatform platform(u"/s", false, 2);
  SaverMain(platform);
  EXPECT_EQ(platform.log,
            "instance-test;read-command-line;show-cursor(0)=1;show-cursor(0)=0;show-cursor(0)=-1;show-window;");
}

TEST(SaverMain, LongCommandLineIsSearchedWhole) {
  std::u16string text(32000, u'x');
  // The switch replaces two characters near the end and leaves eight after it, so a search that
  // stopped early or looked only at the ends would miss it.
  text.replace(31990, 2, u"/s");
  FakeStartupPlatform platform(text, false);
  SaverMain(platform);
  EXPECT_EQ(platform.log, "instance-test;read-command-line;show-cursor(0)=-1;show-window;");
}

}  // namespace
}  // namespace quorvan
