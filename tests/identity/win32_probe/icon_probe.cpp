/*
 * Checks the icon along three paths: the raw group resource, LoadImageW on the loaded module, and
 * the shell's ExtractIconW on the file path. Each path reports by itself, so a failure in one does
 * not stop the others. Both loaded icons end in the same 32 x 32 check.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "saver_window/win32_handles.h"
#include "tests/identity/win32_probe/probes.h"

namespace quorvan::probe {

namespace {

// The size comes from the colour bitmap. A failed query, or an icon without a colour bitmap, gives
// 0 x 0, which ProbeSize reports as a failed check.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return {0, 0};
  // GetIconInfo hands over both bitmaps.
  const UniqueGdiObject colour(info.hbmColor);
  const UniqueGdiObject mask(info.hbmMask);
  BITMAP bitmap{};
  if (!colour || ::GetObjectW(colour.Get(), sizeof bitmap, &bitmap) != sizeof bitmap) return {0, 0};
  return {bitmap.bmWidth, bitmap.bmHeight};
}

void ProbeSize(Report& report, HICON icon, const std::string& what) {
  const SIZE size = IconSize(icon);
  report.Check(size.cx == 32 && size.cy == 32, what + " is 32 x 32");
}

}  // namespace

void ProbeIcon(Report& report, const std::wstring& exe, HMODULE image) {
  // The group names its one image; the system picks it for a 32 x 32 icon.
  HRSRC group = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
  if (report.Check(group != nullptr, "icon: group 1 is there")) {
    auto* bytes = static_cast<BYTE*>(::LockResource(::LoadResource(image, group)));
    // Without resource bytes the id stays 0, so the comparison below fails instead of a null
    // pointer being read.
    const int id = bytes ? ::LookupIconIdFromDirectoryEx(bytes, TRUE, 32, 32, LR_DEFAULTCOLOR) : 0;
    report.Equal(static_cast<unsigned long>(id), 30001ul, "icon: group 1 names icon 30001");
  }

  // 0 x 0 without LR_DEFAULTSIZE: the size the resource itself has.
  const UniqueIcon loaded(
      static_cast<HICON>(::LoadImageW(image, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR)));
  if (report.Check(static_cast<bool>(loaded), "icon: LoadImage loads group 1")) {
    ProbeSize(report, loaded.Get(), "icon: LoadImage's icon");
  }

  // Index -1 asks for the number of icons, so the returned handle is really a count and gets no
  // owner.
  report.Equal(static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(::ExtractIconW(nullptr, exe.c_str(), UINT(-1)))),
               1ul, "icon: ExtractIcon counts one icon");
  const UniqueIcon extracted(::ExtractIconW(::GetModuleHandleW(nullptr), exe.c_str(), 0));
  // ExtractIconW returns null when it finds no icon and 1 when the file is of the wrong kind, so
  // both values are ruled out.
  if (report.Check(extracted.Get() != nullptr && reinterpret_cast<UINT_PTR>(extracted.Get()) != 1,
                   "icon: ExtractIcon takes the first icon")) {
    ProbeSize(report, extracted.Get(), "icon: ExtractIcon's icon");
  }
}

}  // namespace quorvan::probe
