#pragma once
// What the probe asks the system about the executable, one area a function.

#include <windows.h>

#include <string>

#include "tests/identity/win32_probe/probe_report.h"

namespace quorvan::probe {

// GetFileVersionInfo and VerQueryValue: fixed part, translation, strings.
void ProbeVersionInfo(Report& report, const std::wstring& exe);
// LoadTypeLib on the executable's TYPELIB 2, and the IID resource beside it.
void ProbeTypeLibrary(Report& report, const std::wstring& exe, HMODULE image);
// Icon group 1 and icon 30001, through the resource and shell interfaces.
void ProbeIcon(Report& report, const std::wstring& exe, HMODULE image);
// The header checksum against the one that imagehlp computes.
void ProbeChecksum(Report& report, const std::wstring& exe);

}  // namespace quorvan::probe
