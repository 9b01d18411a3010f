/*
 * Forwards to user32; without the leading "::" the call would find this method again and recurse.
 */
#include "startup/win32_pointer_display.h"

#include <windows.h>

namespace quorvan {

std::int32_t Win32PointerDisplay::ShowCursor(std::int32_t show) { return ::ShowCursor(show); }

}  // namespace quorvan
