#pragma once
// Tallies the probe's checks and prints one line for each.

#include <string>
#include <string_view>

namespace quorvan::probe {

class Report {
 public:
  // Returns ok, so that a caller can stop where later checks would only
  // follow a failed one.
  bool Check(bool ok, std::string_view what);
  bool Equal(std::wstring_view actual, std::wstring_view expected, std::string_view what);
  bool Equal(unsigned long actual, unsigned long expected, std::string_view what);
  int Failures() const { return failures_; }

 private:
  int failures_ = 0;
};

}  // namespace quorvan::probe
