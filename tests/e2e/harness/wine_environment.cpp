/*
 * Reads the run's paths from environment variables and checks that the program and probe files
 * exist, so that a wrong setup fails here with a message. The X class used to find the program's
 * windows is derived from the same program path.
 */
#include "tests/e2e/harness/wine_environment.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace quorvan::e2e {

namespace {

// Treats an unset variable like an empty one: getenv returns null for it, and a std::string must
// not be built from null.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

WineEnvironment WineEnvironment::FromProcessEnvironment() {
  WineEnvironment environment;
  environment.prefix = Variable("WINEPREFIX");
  environment.program = Variable("QUORVAN_EXE");
  if (environment.prefix.empty() || environment.program.empty()) {
    throw std::runtime_error(
        "WINEPREFIX and QUORVAN_EXE must be set; run the end-to-end tests through ctest, which sets them");
  }
  const std::string probe = Variable("QUORVAN_PROBE");
  environment.probe = probe.empty() ? environment.program.parent_path() / "quorvan_probe.exe" : std::filesystem::path(probe);
  for (const auto* file : {&environment.program, &environment.probe}) {
    if (!std::filesystem::exists(*file)) {
      throw std::runtime_error("missing " + file->string() + "; build the Windows side first");
    }
  }
  return environment;
}

std::string WineEnvironment::ProgramClass() const {
  std::string name = program.filename().string();
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace quorvan::e2e
