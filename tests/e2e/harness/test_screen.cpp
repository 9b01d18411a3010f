/*
 * Brings up an Xvfb with a connection to it, and passes captures, pointer checks and input on to
 * helpers that use that connection. Keyboard and mouse are built on the Display that x_ owns.
 * SaveDiagnostics gets its window list from the caller and writes a picture and a text listing
 * side by side.
 */
#include "tests/e2e/harness/test_screen.h"

#include <fstream>
#include <sstream>

#include "tests/e2e/harness/diagnostics.h"
#include "tests/e2e/harness/pointer_image.h"

namespace quorvan::e2e {

TestScreen TestScreen::Start(ScreenSize size) {
  // The server comes first, since the connection needs its display name.
  XvfbServer xvfb = XvfbServer::Start(size);
  XConnection x = ConnectForInput(xvfb.DisplayName());
  return TestScreen(std::move(xvfb), std::move(x));
}

// The input devices take x_.get(), not x.get(): the parameter has been moved from by then.
TestScreen::TestScreen(XvfbServer xvfb, XConnection x)
    : xvfb_(std::move(xvfb)), x_(std::move(x)), keyboard_(x_.get()), mouse_(x_.get()) {}

Screenshot TestScreen::CaptureScreen() const { return quorvan::e2e::CaptureScreen(X()); }

bool TestScreen::PointerVisible() const { return ReadPointerImage(X()).Visible(); }

bool TestScreen::WaitForSteadyPointer(bool visible, Duration hold, Duration timeout) const {
  return quorvan::e2e::WaitForSteadyPointer(X(), visible, hold, timeout);
}

void TestScreen::SaveDiagnostics(const std::string& label, const std::string& header,
                                 const std::vector<TopLevelWindow>& windows) const {
  const std::filesystem::path directory = ArtifactsDirectory();
  std::error_code error;
  // The error_code overload keeps a failure here from throwing.
  std::filesystem::create_directories(directory, error);
  std::ostringstream size;
  size << Size();
  const std::filesystem::path base = directory / SafeFileName(label + "-" + size.str());
  try {
    CaptureScreen().SavePng(base.string() + ".png");
  } catch (const std::exception&) {
    // The listing below still helps.
  }
  std::ofstream listing(base.string() + ".txt");
  listing << header << "display " << DisplayName() << " " << Size() << "\n";
  for (const TopLevelWindow& window : windows) {
    if (!IsImeHelperWindow(window)) {
      listing << window << "\n";
    }
  }
  listing << "pointer " << (PointerVisible() ? "visible" : "hidden") << " at " << mouse_.Position() << "\n";
}

}  // namespace quorvan::e2e
