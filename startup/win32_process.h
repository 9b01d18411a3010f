#pragma once

namespace quorvan {

// Ends this process within the call: no handler, no atexit step and no
// window message of the program's runs afterwards.
[[noreturn]] void EndProcessNow();

}  // namespace quorvan
