/*
 * Has imagehlp read the stored checksum and compute a fresh one, then compares the two. When the
 * call fails there is no comparison, since neither value would mean anything.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <imagehlp.h>

#include "tests/identity/win32_probe/probes.h"

namespace quorvan::probe {

void ProbeChecksum(Report& report, const std::wstring& exe) {
  DWORD inHeader = 0;
  DWORD computed = 0;
  std::wstring path = exe;
  if (report.Check(::MapFileAndCheckSumW(path.data(), &inHeader, &computed) == CHECKSUM_SUCCESS,
                   "checksum: imagehlp computes it")) {
    report.Equal(inHeader, computed, "checksum: the header holds the image's checksum");
  }
}

}  // namespace quorvan::probe
