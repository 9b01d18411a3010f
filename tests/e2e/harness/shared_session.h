#pragma once
// One session kept for a whole test binary, so that scenarios at the same
// screen size share one Xvfb and one Wine desktop. Asking for another size
// ends the current session first (Xvfb, and the prefix's wineserver, whose
// desktop keeps the size it first saw). The binary's main ends the last one.

#include "tests/e2e/harness/geometry.h"
#include "tests/e2e/harness/session.h"

namespace quorvan::e2e {

// Throws what Session::Start throws.
Session& SharedSession(ScreenSize size);
void EndSharedSession();

}  // namespace quorvan::e2e
