/*
 * Keeps one session, started on first request, in a function-local static and hands out references
 * to it.
 */
#include "tests/e2e/harness/shared_session.h"

#include <optional>

namespace quorvan::e2e {

namespace {

std::optional<Session>& Current() {
  static std::optional<Session> session;
  return session;
}

}  // namespace

Session& SharedSession(ScreenSize size) {
  std::optional<Session>& current = Current();
  if (current && !(current->Size() == size)) {
    // Must precede Start, which throws while a session is open.
    current.reset();
  }
  if (!current) {
    current.emplace(Session::Start(size));
  }
  return *current;
}

void EndSharedSession() { Current().reset(); }

}  // namespace quorvan::e2e
