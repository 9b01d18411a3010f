/*
 * Prints the outcome of a check on one line and counts the failures. Both Equal overloads print
 * differing values first and then go through Check, so a mismatch counts once and its detail
 * stands above its FAIL line.
 */
#include "tests/identity/win32_probe/probe_report.h"

#include <cstdio>

namespace quorvan::probe {

namespace {

// Anything outside printable ASCII becomes a question mark, so the result suits a plain %s.
std::string Narrow(std::wstring_view text) {
  std::string out;
  for (const wchar_t c : text) {
    out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  }
  return out;
}

}  // namespace

bool Report::Check(bool ok, std::string_view what) {
  // A string_view need not end in a null, so the length is passed as the precision.
  std::printf("%s %.*s\n", ok ? "ok  " : "FAIL", static_cast<int>(what.size()), what.data());
  if (!ok) {
    ++failures_;
  }
  return ok;
}

bool Report::Equal(std::wstring_view actual, std::wstring_view expected, std::string_view what) {
  const bool ok = actual == expected;
  if (!ok) {
    std::printf("     got \"%s\", expected \"%s\"\n", Narrow(actual).c_str(), Narrow(expected).c_str());
  }
  return Check(ok, what);
}

bool Report::Equal(unsigned long actual, unsigned long expected, std::string_view what) {
  const bool ok = actual == expected;
  if (!ok) {
    std::printf("     got 0x%lX, expected 0x%lX\n", actual, expected);
  }
  return Check(ok, what);
}

}  // namespace quorvan::probe
