#include "startup/win32_process.h"

#include <windows.h>

namespace quorvan {

void EndProcessNow() {
  // TerminateProcess on our own process does not return and runs no
  // library or program clean-up; ExitProcess stands behind it only in case
  // the system refuses.
  ::TerminateProcess(::GetCurrentProcess(), 0);
  ::ExitProcess(0);
}

}  // namespace quorvan
