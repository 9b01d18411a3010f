#pragma once
// What a failing scenario leaves behind to look at: a screenshot and a
// listing of every screen that is open, saved when an assertion fails (by
// the failure listener of e2e_main.cpp) into one directory:
// $QUORVAN_E2E_ARTIFACTS, or e2e-artifacts in the working directory.

#include <filesystem>
#include <string>

namespace quorvan::e2e {

std::filesystem::path ArtifactsDirectory();

// label with every character that does not belong in a file name replaced.
std::string SafeFileName(std::string label);

// Something open that can show what it looks like. A source registers
// itself while it lives at a stable address (an object behind a pointer).
class DiagnosticsSource {
 public:
  virtual void SaveDiagnostics(const std::string& label) const = 0;

 protected:
  DiagnosticsSource();
  DiagnosticsSource(const DiagnosticsSource&) = delete;
  DiagnosticsSource& operator=(const DiagnosticsSource&) = delete;
  ~DiagnosticsSource();
};

// Calls SaveDiagnostics(label) on every source alive.
void SaveDiagnosticsOfLiveSessions(const std::string& label);

}  // namespace quorvan::e2e
