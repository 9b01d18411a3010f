/*
 * Keeps one process-wide list of live diagnostics sources and passes a save request on to them.
 * Constructing a source adds it and destroying it removes it, both under the mutex that also
 * covers the walk over the list.
 */
#include "tests/e2e/harness/diagnostics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace quorvan::e2e {

namespace {

std::mutex gSourcesMutex;
std::vector<const DiagnosticsSource*> gSources;

}  // namespace

std::filesystem::path ArtifactsDirectory() {
  const char* directory = std::getenv("QUORVAN_E2E_ARTIFACTS");
  // A variable that is set but empty counts as unset.
  return directory && *directory ? std::filesystem::path(directory)
                                 : std::filesystem::current_path() / "e2e-artifacts";
}

std::string SafeFileName(std::string label) {
  for (char& c : label) {
    // std::isalnum is undefined for negative values, hence the cast.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) {
      c = '_';
    }
  }
  return label;
}

DiagnosticsSource::DiagnosticsSource() {
  std::lock_guard lock(gSourcesMutex);
  gSources.push_back(this);
}

DiagnosticsSource::~DiagnosticsSource() {
  std::lock_guard lock(gSourcesMutex);
  std::erase(gSources, this);
}

void SaveDiagnosticsOfLiveSessions(const std::string& label) {
  // Held through the calls: SaveDiagnostics must not create or destroy a source, as std::mutex is
  // not recursive.
  std::lock_guard lock(gSourcesMutex);
  for (const DiagnosticsSource* source : gSources) {
    source->SaveDiagnostics(label);
  }
}

}  // namespace quorvan::e2e
