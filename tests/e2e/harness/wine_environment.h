#pragma once
// Where the tests' Wine prefix, the program and the probe are: set by the
// test registration (quorvan_wine_test) in the environment.
//   WINEPREFIX            the shared prefix (required)
//   QUORVAN_EXE           the program under test (required)
//   QUORVAN_PROBE         the probe; by default quorvan_probe.exe next to
//                         the program
// (Where screenshots of failures go: diagnostics.h.)

#include <filesystem>
#include <string>

namespace quorvan::e2e {

struct WineEnvironment {
  std::filesystem::path prefix;
  std::filesystem::path program;
  std::filesystem::path probe;

  // Throws std::runtime_error naming what is missing.
  static WineEnvironment FromProcessEnvironment();

  // The X class that Wine gives the program's windows: its file name in
  // lower case.
  std::string ProgramClass() const;
};

}  // namespace quorvan::e2e
