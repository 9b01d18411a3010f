// quorvan_probe: run under the tests' Wine prefix, it reports what X cannot
// show of a program's windows, one record a line (see probe_output.h):
//
//   quorvan_probe windows TITLE      every top-level window titled TITLE,
//                                    each followed by its child controls
//   quorvan_probe metrics            the system metrics behind Wine's
//                                    drawing of captions and frames
//   quorvan_probe icon NAME W H      a system icon (information, warning,
//                                    error, question, application) drawn at
//                                    W x H over black and over white
//   quorvan_probe command-line       the command-line text after the
//                                    program's name, as a program's WinMain
//                                    receives it
//   quorvan_probe resources TITLE    for the process of each top-level
//                                    window titled TITLE, its GDI and USER
//                                    object counts (GetGuiResources, with
//                                    the error it left when it said 0) and
//                                    the kernel handles the system's handle
//                                    table lists for it
//
// Every answer ends with a line "end"; a usage error exits with status 2.

#include <windows.h>
#include <winternl.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "saver_window/win32_handles.h"
#include "tests/e2e/win32_probe/probe_output.h"

namespace quorvan::probe {

namespace {

std::wstring TextOf(HWND window) {
  // GetWindowTextW of another process's window reads the text that the
  // system keeps, without sending the window a message.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  const int length = ::GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

RECT ScreenRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

RECT ScreenClientRectOf(HWND window) {
  RECT rect{};
  ::GetClientRect(window, &rect);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::MapWindowPoints(window, nullptr, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

std::uint32_t StyleOf(HWND window) { return static_cast<std::uint32_t>(::GetWindowLongW(window, GWL_STYLE)); }

std::uint32_t ExStyleOf(HWND window) {
  return static_cast<std::uint32_t>(::GetWindowLongW(window, GWL_EXSTYLE));
}

std::uint64_t HandleValue(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// What windows and controls alike report; rectangles in screen pixels.
void AddWindowFields(Record& record, HWND window) {
  record.Hex("hwnd", HandleValue(window))
      .Text("class", ClassOf(window))
      .Text("text", TextOf(window))
      .Hex("style", StyleOf(window))
      .Hex("exstyle", ExStyleOf(window))
      .Rectangle("rect", ScreenRectOf(window))
      .Rectangle("client", ScreenClientRectOf(window))
      .Number("visible", ::IsWindowVisible(window) ? 1 : 0)
      .Number("enabled", ::IsWindowEnabled(window) ? 1 : 0);
}

void WriteControl(HWND parent, HWND control) {
  Record record("control");
  record.Hex("parent", HandleValue(parent));
  AddWindowFields(record, control);
  record.Number("id", ::GetDlgCtrlID(control));
}

void WriteWindow(HWND window) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  Record record("window");
  AddWindowFields(record, window);
  record.Number("pid", processId).Number("zoomed", ::IsZoomed(window) ? 1 : 0);
}

struct TitleSearch {
  std::wstring_view title;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTitled(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<TitleSearch*>(context);
  if (TextOf(window) == search.title) {
    search.found.push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK CollectControl(HWND control, LPARAM context) {
  reinterpret_cast<std::vector<HWND>*>(context)->push_back(control);
  return TRUE;
}

int ListWindowsTitled(std::wstring_view title) {
  TitleSearch search{title, {}};
  ::EnumWindows(&CollectTitled, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found) {
    WriteWindow(window);
    std::vector<HWND> controls;
    ::EnumChildWindows(window, &CollectControl, reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
      WriteControl(window, control);
    }
  }
  WriteEnd();
  return 0;
}

int WriteMetrics() {
  Record("metrics")
      .Pair("screen", ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))
      .Number("caption", ::GetSystemMetrics(SM_CYCAPTION))
      .Pair("caption-button", ::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE))
      .Pair("fixed-frame", ::GetSystemMetrics(SM_CXFIXEDFRAME), ::GetSystemMetrics(SM_CYFIXEDFRAME))
      .Pair("sizing-frame", ::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME))
      .Pair("border", ::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER))
      .Pair("icon", ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
  WriteEnd();
  return 0;
}

// The standard icons' resource numbers, as the system defines them.
const wchar_t* SystemIconId(std::wstring_view name) {
  struct Named {
    std::wstring_view name;
    WORD id;
  };
  static constexpr Named kIcons[] = {
      {L"application", 32512}, {L"error", 32513}, {L"question", 32514},
      {L"warning", 32515},     {L"information", 32516},
  };
  for (const Named& icon : kIcons) {
    if (icon.name == name) {
      return reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(icon.id));
    }
  }
  return nullptr;
}

// The icon drawn as a static control draws it (DrawIconEx, DI_NORMAL, at the
// control's size) over a plain background; pixels written as RRGGBB.
std::string RenderOver(HICON icon, int width, int height, COLORREF background) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueGdiObject bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc canvas(::CreateCompatibleDC(nullptr));
  if (!bitmap || !bits || !canvas) {
    return {};
  }
  HGDIOBJ previous = ::SelectObject(canvas.Get(), bitmap.Get());
  UniqueGdiObject brush(::CreateSolidBrush(background));
  RECT all{0, 0, width, height};
  ::FillRect(canvas.Get(), &all, static_cast<HBRUSH>(brush.Get()));
  ::DrawIconEx(canvas.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  ::GdiFlush();
  ::SelectObject(canvas.Get(), previous);

  static constexpr char kDigits[] = "0123456789abcdef";
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::string hex;
  hex.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 6);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
    const std::uint32_t pixel = pixels[i];  // 0x00RRGGBB
    for (int shift = 20; shift >= 0; shift -= 4) {
      hex += kDigits[(pixel >> shift) & 0xf];
    }
  }
  return hex;
}

int WriteIcon(std::wstring_view name, int width, int height) {
  const wchar_t* id = SystemIconId(name);
  if (!id || width <= 0 || height <= 0 || width > 256 || height > 256) {
    return 2;
  }
  // A shared system icon: not destroyed.
  HICON icon = ::LoadIconW(nullptr, id);
  if (!icon) {
    WriteEnd();
    return 1;
  }
  Record("icon")
      .Text("name", name)
      .Pair("size", width, height)
      .Raw("on-black", RenderOver(icon, width, height, RGB(0, 0, 0)))
      .Raw("on-white", RenderOver(icon, width, height, RGB(255, 255, 255)));
  WriteEnd();
  return 0;
}

// The part of the command line behind the program's name, found as the
// MinGW start-up code finds WinMain's command line: the name ends at the
// first blank or control character outside double quotes, and the blanks
// behind it are skipped.
std::wstring_view CommandLineAfterProgramName() {
  const wchar_t* text = ::GetCommandLineW();
  bool quoted = false;
  while (*text > L' ' || (*text && quoted)) {
    if (*text == L'"') {
      quoted = !quoted;
    }
    ++text;
  }
  while (*text && *text <= L' ') {
    ++text;
  }
  return text;
}

int WriteCommandLine() {
  Record("command-line").Text("text", CommandLineAfterProgramName());
  WriteEnd();
  return 0;
}

// GetGuiResources says 0 both for none and for a failure; the error it leaves
// tells them apart (a system that does not count answers
// ERROR_CALL_NOT_IMPLEMENTED).
void AddGuiCount(Record& record, HANDLE process, DWORD which, std::string_view key, std::string_view errorKey) {
  ::SetLastError(ERROR_SUCCESS);
  const DWORD count = ::GetGuiResources(process, which);
  record.Number(key, count).Number(errorKey, count == 0 ? ::GetLastError() : ERROR_SUCCESS);
}

// The process's entries in the system's handle table (Wine's server keeps
// it); -1 when the table cannot be read.
long long KernelHandleCount(DWORD processId) {
  constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
  std::vector<std::uint8_t> buffer(64 * 1024);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status = ::NtQuerySystemInformation(SystemHandleInformation, buffer.data(),
                                                       static_cast<ULONG>(buffer.size()), &needed);
    if (status == kInfoLengthMismatch) {
      buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
      continue;
    }
    if (status < 0) {
      return -1;
    }
    const auto* table = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    const std::size_t room =
        (buffer.size() - offsetof(SYSTEM_HANDLE_INFORMATION, Handle)) / sizeof(SYSTEM_HANDLE_ENTRY);
    const std::size_t entries = std::min<std::size_t>(table->Count, room);
    long long count = 0;
    for (std::size_t i = 0; i < entries; ++i) {
      count += table->Handle[i].OwnerPid == processId ? 1 : 0;
    }
    return count;
  }
  return -1;
}

void WriteResources(HWND window) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  Record record("resources");
  record.Number("pid", processId);
  UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
  if (!process) {
    record.Number("open-error", ::GetLastError());
    return;
  }
  AddGuiCount(record, process.Get(), GR_GDIOBJECTS, "gdi", "gdi-error");
  AddGuiCount(record, process.Get(), GR_USEROBJECTS, "user", "user-error");
  record.Number("handles", KernelHandleCount(processId));
}

int ListResourcesOfWindowsTitled(std::wstring_view title) {
  TitleSearch search{title, {}};
  ::EnumWindows(&CollectTitled, reinterpret_cast<LPARAM>(&search));
  for (HWND window : search.found) {
    WriteResources(window);
  }
  WriteEnd();
  return 0;
}

int Usage() {
  std::fputws(L"usage: quorvan_probe windows TITLE | metrics | icon NAME W H | command-line | resources TITLE\n",
               stderr);
  return 2;
}

}  // namespace

int Run(int argc, wchar_t** argv) {
  // Lines end in \n alone, as the harness reads them.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) {
    return Usage();
  }
  const std::wstring_view command = argv[1];
  if (command == L"windows" && argc == 3) {
    return ListWindowsTitled(argv[2]);
  }
  if (command == L"metrics" && argc == 2) {
    return WriteMetrics();
  }
  if (command == L"icon" && argc == 5) {
    return WriteIcon(argv[2], static_cast<int>(std::wcstol(argv[3], nullptr, 10)),
                     static_cast<int>(std::wcstol(argv[4], nullptr, 10)));
  }
  if (command == L"resources" && argc == 3) {
    return ListResourcesOfWindowsTitled(argv[2]);
  }
  if (command == L"command-line") {
    return WriteCommandLine();
  }
  return Usage();
}

}  // namespace quorvan::probe

int wmain(int argc, wchar_t** argv) { return quorvan::probe::Run(argc, argv); }
