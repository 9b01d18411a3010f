/*
 * Loads the executable's version resource into one block and queries it for the fixed part, the
 * translation and the strings. ProbeVersionInfo owns the block and passes it to the three helpers,
 * which read through pointers into it, so it must outlive their use of them. If the block cannot
 * be loaded the helpers do not run; otherwise a failure in one leaves the others running.
 */
#include <windows.h>

#include <array>
#include <vector>

#include "tests/identity/win32_probe/probes.h"

namespace quorvan::probe {

namespace {

struct ExpectedString {
  const wchar_t* key;
  const wchar_t* value;
};

// Values are compared whole, so the two spaces of Comments matter. A further entry needs the array
// size changed too.
constexpr std::array<ExpectedString, 8> kStrings{{
    {L"Comments", L"  "},
    {L"CompanyName", L"Quorvan Software"},
    {L"FileDescription", L"Windows 95 screen saver"},
    {L"ProductName", L"QuorvanSCR - Quorvan Theme"},
    {L"FileVersion", L"1.00"},
    {L"ProductVersion", L"1.00"},
    {L"InternalName", L"QuorvanSCR"},
    {L"OriginalFilename", L"QuorvanSCR.Exe"},
}};

void ProbeFixedPart(Report& report, std::vector<BYTE>& block) {
  void* value = nullptr;
  UINT length = 0;
  // The length is checked before the cast, so the fields read below lie inside the returned value.
  if (!report.Check(::VerQueryValueW(block.data(), L"\\", &value, &length) && length == sizeof(VS_FIXEDFILEINFO),
                    "version: the fixed part is there")) {
    return;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  report.Equal(fixed->dwSignature, 0xFEEF04BDul, "version: signature");
  report.Equal(fixed->dwStrucVersion, 0x00010000ul, "version: structure version 1.0");
  // The high word is the major number and the low word the minor one, so 0x00010000 reads as 1.0.
  report.Equal(fixed->dwFileVersionMS, 0x00010000ul, "version: file version 1.0 ...");
  report.Equal(fixed->dwFileVersionLS, 0ul, "version: file version ... .0.0");
  report.Equal(fixed->dwProductVersionMS, 0x00010000ul, "version: product version 1.0 ...");
  report.Equal(fixed->dwProductVersionLS, 0ul, "version: product version ... .0.0");
  report.Equal(fixed->dwFileFlagsMask, 0ul, "version: flag mask 0");
  report.Equal(fixed->dwFileFlags, 0ul, "version: flags 0");
  report.Equal(fixed->dwFileOS, VOS__WINDOWS32, "version: operating system 32-bit Windows");
  report.Equal(fixed->dwFileType, VFT_APP, "version: file type application");
  report.Equal(fixed->dwFileSubtype, 0ul, "version: file subtype 0");
  report.Equal(fixed->dwFileDateMS, 0ul, "version: file date high 0");
  report.Equal(fixed->dwFileDateLS, 0ul, "version: file date low 0");
}

void ProbeTranslation(Report& report, std::vector<BYTE>& block) {
  void* value = nullptr;
  UINT length = 0;
  // A translation is two WORDs, language then code page, so 4 bytes mean exactly one; two would
  // take 8.
  if (!report.Check(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) && length == 4,
                    "version: one translation")) {
    return;
  }
  const auto* pair = static_cast<const WORD*>(value);
  report.Equal(pair[0], 0x0409ul, "version: translation language 0x0409");
  report.Equal(pair[1], 0x04B0ul, "version: translation code page 0x04B0");
}

void ProbeStrings(Report& report, std::vector<BYTE>& block) {
  for (const ExpectedString& expected : kStrings) {
    // The table name is the translation in hexadecimal, 0409 followed by 04B0, the same pair that
    // ProbeTranslation expects. If one changes, the other must follow.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + expected.key;
    void* value = nullptr;
    UINT length = 0;
    // Narrowing character by character loses nothing because the keys are plain ASCII.
    const std::string what = "version: " + std::string(expected.key, expected.key + wcslen(expected.key));
    // A missing key is reported once, and its value is compared only when there is one to read.
    if (report.Check(::VerQueryValueW(block.data(), path.c_str(), &value, &length) != FALSE, what + " is there")) {
      report.Equal(static_cast<const wchar_t*>(value), expected.value, what);
    }
  }
  void* value = nullptr;
  UINT length = 0;
  // Here the lookup has to fail: finding the key is what fails the check.
  report.Check(!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\LegalCopyright", &value, &length),
               "version: no key beyond the eight (LegalCopyright absent)");
}

}  // namespace

void ProbeVersionInfo(Report& report, const std::wstring& exe) {
  DWORD ignored = 0;
  // Zero means that no version information could be found; any other value is the buffer size that
  // the next call needs.
  const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  if (!report.Check(size != 0, "version: GetFileVersionInfoSize finds a version resource")) {
    return;
  }
  std::vector<BYTE> block(size);
  if (!report.Check(::GetFileVersionInfoW(exe.c_str(), 0, size, block.data()) != FALSE,
                    "version: GetFileVersionInfo reads it")) {
    return;
  }
  ProbeFixedPart(report, block);
  ProbeTranslation(report, block);
  ProbeStrings(report, block);
}

}  // namespace quorvan::probe
