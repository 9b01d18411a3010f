/*
 * Runs Windows programs under Wine on one virtual screen and asks a probe program what Windows
 * itself sees there. Start ends a server left over, brings up the screen, starts a persistent
 * wineserver on it and accepts the session only if the probed screen size matches. Programs and
 * probe runs both go through SpawnWine, which remembers them weakly so that ~Impl can kill those
 * still held before it ends the server. The counter gOpenSessions keeps Start from opening a
 * second session beside a live one.
 */
#include "tests/e2e/harness/session.h"

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/harness/diagnostics.h"
#include "tests/e2e/harness/probe_records.h"
#include "tests/e2e/harness/test_screen.h"
#include "tests/e2e/harness/wine_command_line.h"
#include "tests/e2e/harness/wine_environment.h"

namespace quorvan::e2e {

namespace {

// What every wine and wineserver of a session runs with: the session's
// screen, and quiet defaults where the caller set nothing.
std::vector<std::pair<std::string, std::string>> WineVariables(const std::string& displayName) {
  std::vector<std::pair<std::string, std::string>> variables = {{"DISPLAY", displayName}};
  // Only an unset variable gets the default; one that is set but empty counts as the caller's
  // choice.
  if (!std::getenv("WINEDEBUG")) {
    variables.emplace_back("WINEDEBUG", "-all");
  }
  if (!std::getenv("WINEDLLOVERRIDES")) {
    // Keeps Wine from offering to install Mono or Gecko.
    variables.emplace_back("WINEDLLOVERRIDES", "mscoree,mshtml=");
  }
  return variables;
}

// wineserver -k ends the prefix's server and every program in it; -w waits
// until the server has gone. Both touch only WINEPREFIX, the tests' own.
void EndWineserver(const std::string& displayName) {
  // The order matters: -w on its own would wait for a server that nothing has told to end.
  for (const char* option : {"-k", "-w"}) {
    ChildProcess server = ChildProcess::Spawn({.argv = {"wineserver", option},
                                               .environment = WineVariables(displayName),
                                               .inheritedDescriptors = {}});
    server.WaitForExit(kExitTimeout);
  }
}

// One server for a whole session: programs that start one after another, or
// twenty at once, then meet the same server and desktop instead of racing
// to start them. It stays for 30 s after the last program has gone, so that
// one left by a killed test binary still ends by itself. The server puts
// itself in the background.
void StartPersistentWineserver(const std::string& displayName) {
  ChildProcess server = ChildProcess::Spawn(
      {.argv = {"wineserver", "-p30"}, .environment = WineVariables(displayName), .inheritedDescriptors = {}});
  server.WaitForExit(kStartTimeout);
}

// The prefix has one wineserver, and its desktop one screen.
std::atomic<int> gOpenSessions = 0;

}  // namespace

// Copies of a WineProcess share the process. The session keeps only a weak pointer to it, so
// dropping the last copy lets go of the program even while the session lives on.
WineProcess::WineProcess(std::shared_ptr<ChildProcess> process, std::string description)
    : process_(std::move(process)), description_(std::move(description)) {}

std::string WineProcess::Describe() const {
  return description_ + " (pid " + std::to_string(process_->Pid()) + "): " + DescribeEnd(*process_);
}

struct Session::Impl final : DiagnosticsSource {
  Impl(WineEnvironment environment, TestScreen testScreen)
      : wine(std::move(environment)), programClass(wine.ProgramClass()), screen(std::move(testScreen)) {
    // Counted only after the members are built, so a constructor that throws earlier leaves the
    // count as it was; ~Impl then takes back exactly this one.
    ++gOpenSessions;
  }

  ~Impl() {
    // Programs go first, then their server, both while the screen is still up: the screen is a
    // member and is destroyed only after this body. Entries whose owners have all gone no longer
    // lock and are skipped.
    for (const auto& weak : launched) {
      if (auto process = weak.lock()) {
        process->Kill();
      }
    }
    EndWineserver(screen.DisplayName());
    --gOpenSessions;
  }

  void SaveDiagnostics(const std::string& label) const override {
    screen.SaveDiagnostics(label, "", ListTopLevelWindows(screen.X()));
  }

  std::shared_ptr<ChildProcess> SpawnWine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "wine");
    auto process = std::make_shared<ChildProcess>(ChildProcess::Spawn({
        .argv = std::move(arguments),
        .environment = WineVariables(screen.DisplayName()),
        .inheritedDescriptors = {},
    }));
    // Each probe run adds an entry too, so ended ones are dropped here to keep the list from
    // growing over a long session.
    std::erase_if(launched, [](const auto& weak) { return weak.expired(); });
    launched.push_back(process);
    return process;
  }

  // Must stay declared before programClass, whose initialiser calls wine.ProgramClass(); members
  // are built in order of declaration.
  WineEnvironment wine;
  std::string programClass;
  TestScreen screen;
  std::vector<std::weak_ptr<ChildProcess>> launched;
};

Session Session::Start(ScreenSize size) {
  // Has to come before EndWineserver below, which would end the open session's server along with
  // its programs.
  if (gOpenSessions > 0) {
    throw std::logic_error("another session is still open; end it first (EndSharedSession() for the shared one)");
  }
  WineEnvironment wine = WineEnvironment::FromProcessEnvironment();
  // A server left from an earlier screen would keep that screen's desktop.
  EndWineserver("");
  // From here on the session owns the screen, so a throw further down ends the server and the
  // screen through ~Impl.
  Session session(std::make_unique<Impl>(std::move(wine), TestScreen::Start(size)));

  StartPersistentWineserver(session.DisplayName());
  // The probe is the first Windows program on the new server. Its answer shows both that Wine
  // works and that the desktop took this screen's size: asked for 800 by 600, any other answer
  // throws.
  const SystemMetrics metrics = session.ProbeMetrics();
  if (!(metrics.screen == size)) {
    std::ostringstream message;
    message << "Wine sees a screen of " << metrics.screen << ", not " << size;
    throw std::runtime_error(message.str());
  }
  return session;
}

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is a complete type. A move hands over the pointer, so ~Impl runs
// once; a moved-from session may only be assigned to or destroyed. Move assignment ends the
// session the target held before.
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;
Session::~Session() = default;

ScreenSize Session::Size() const { return impl_->screen.Size(); }

const std::string& Session::DisplayName() const { return impl_->screen.DisplayName(); }

const std::string& Session::ProgramClass() const { return impl_->programClass; }

const std::filesystem::path& Session::ProbePath() const { return impl_->wine.probe; }

WineProcess Session::Launch(std::string_view commandLineText) {
  return LaunchWindowsProgram(impl_->wine.program, commandLineText);
}

WineProcess Session::LaunchWindowsProgram(const std::filesystem::path& program, std::string_view commandLineText) {
  // Split before anything is spawned, so refused text starts no process.
  auto arguments = WineArgumentsFor(commandLineText);
  if (!arguments) {
    throw std::invalid_argument("wine cannot pass this command line exactly: \"" + std::string(commandLineText) +
                                "\"");
  }
  // SpawnWine later puts "wine" in front of this, so "/p 1234" runs as wine, program, "/p",
  // "1234".
  arguments->insert(arguments->begin(), program.string());
  std::string description = program.filename().string();
  if (!commandLineText.empty()) {
    description += " " + std::string(commandLineText);
  }
  return WineProcess(impl_->SpawnWine(std::move(*arguments)), std::move(description));
}

std::vector<TopLevelWindow> Session::ProgramWindows() const {
  return WindowsOfProgram(ListTopLevelWindows(impl_->screen.X()), impl_->programClass);
}

std::optional<TopLevelWindow> Session::WaitForProgramWindow(std::string_view title, Duration timeout) {
  std::optional<TopLevelWindow> found;
  WaitUntil(
      [&] {
        // Overwritten at each poll, so after a timeout it holds the result of the last look, which
        // is empty.
        found = MappedWindowTitled(ProgramWindows(), title);
        return found.has_value();
      },
      timeout);
  return found;
}

std::optional<TopLevelWindow> Session::WaitForSaverWindow(Duration timeout) {
  return WaitForProgramWindow(kSaverWindowTitle, timeout);
}

bool Session::WaitUntilNoProgramWindows(Duration timeout) {
  return WaitUntil([&] { return ProgramWindows().empty(); }, timeout);
}

Screenshot Session::CaptureScreen() const { return impl_->screen.CaptureScreen(); }

bool Session::PointerVisible() const { return impl_->screen.PointerVisible(); }

bool Session::WaitForSteadyPointer(bool visible, Duration hold, Duration timeout) {
  return impl_->screen.WaitForSteadyPointer(visible, hold, timeout);
}

// The reference points into Impl, so it survives a move of the Session but not its end.
XTestKeyboard& Session::Keyboard() { return impl_->screen.Keyboard(); }

XTestMouse& Session::Mouse() { return impl_->screen.Mouse(); }

std::unique_ptr<MappedWindowRecorder> Session::RecordMappedWindows() const {
  return std::make_unique<MappedWindowRecorder>(DisplayName());
}

std::unique_ptr<DamageRecorder> Session::RecordDamage() const {
  return std::make_unique<DamageRecorder>(DisplayName());
}

// The arguments bypass WineArgumentsFor and stay separate as given, so even a window title of a
// single blank can be passed as one argument.
std::string Session::RunProbe(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = arguments;
  command.insert(command.begin(), impl_->wine.probe.string());
  const auto probe = impl_->SpawnWine(std::move(command));
  if (!probe->WaitForExit(kStartTimeout)) {
    probe->Kill();
    throw std::runtime_error("the probe did not finish");
  }
  // An empty ExitCode also compares unequal to 0, so a probe without an exit code counts as
  // failed.
  if (probe->ExitCode() != 0) {
    throw std::runtime_error("the probe " + DescribeEnd(*probe) + ": " + probe->ErrorOutput());
  }
  return probe->Output();
}

namespace {

// Turns an unparsable answer into an exception that carries the raw text. Records that parse can
// still be refused by the To... conversions that the callers apply next.
std::vector<ProbeRecord> Parsed(const std::string& answer) {
  auto records = ParseProbeAnswer(answer);
  if (!records) {
    throw std::runtime_error("garbled probe answer:\n" + answer);
  }
  return std::move(*records);
}

}  // namespace

std::vector<ProbedWindow> Session::ProbeWindowsTitled(std::string_view title) {
  return ToProbedWindows(Parsed(RunProbe({"windows", std::string(title)})));
}

SystemMetrics Session::ProbeMetrics() { return ToSystemMetrics(Parsed(RunProbe({"metrics"}))); }

IconRendering Session::ProbeIcon(SystemIcon icon, ScreenSize size) {
  return ToIconRendering(Parsed(RunProbe(
      {"icon", std::string(ProbeNameOf(icon)), std::to_string(size.width), std::to_string(size.height)})));
}

void Session::SaveDiagnostics(const std::string& label) const { impl_->SaveDiagnostics(label); }

// The screen and its display name stay, so the connection and input devices remain usable.
// Programs launched earlier have ended, though their WineProcess objects still exist.
void Session::EndAllWinePrograms() {
  EndWineserver(DisplayName());
  StartPersistentWineserver(DisplayName());
}

}  // namespace quorvan::e2e
