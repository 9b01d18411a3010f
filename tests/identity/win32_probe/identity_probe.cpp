// identity_probe EXE: asks Windows, here Wine, what the executable says
// about itself (version information, type library, icon, checksum) and
// prints one line a check; exits 1 when any check fails.

#include <windows.h>

#include <cstdio>
#include <string>

#include "saver_window/win32_handles.h"
#include "tests/identity/win32_probe/probes.h"

namespace {

struct ModuleTraits {
  static HMODULE Invalid() { return nullptr; }
  static void Close(HMODULE module) { ::FreeLibrary(module); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: identity_probe EXE\n", stderr);
    return 2;
  }
  const std::wstring exe = argv[1];
  quorvan::probe::Report report;

  quorvan::probe::ProbeVersionInfo(report, exe);
  quorvan::probe::ProbeChecksum(report, exe);
  // As data: the resources only, no code of the executable runs.
  const quorvan::UniqueOwner<HMODULE, ModuleTraits> image(
      ::LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (report.Check(static_cast<bool>(image), "the executable loads as a data file")) {
    quorvan::probe::ProbeTypeLibrary(report, exe, image.Get());
    quorvan::probe::ProbeIcon(report, exe, image.Get());
  }

  std::printf("%d failed\n", report.Failures());
  return report.Failures() == 0 ? 0 : 1;
}
