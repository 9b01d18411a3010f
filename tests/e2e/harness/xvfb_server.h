#pragma once
// An Xvfb of its own for a test binary: 24-bit colour at a given size, a
// free display number chosen by the server (-displayfd), no TCP, and the
// classic stippled root, so that a black screen always means a window drew
// black and never that nothing covers the root.

#include <string>

#include "tests/e2e/harness/child_process.h"
#include "tests/e2e/harness/geometry.h"

namespace quorvan::e2e {

class XvfbServer {
 public:
  // Returns once the server answers; throws std::runtime_error otherwise.
  static XvfbServer Start(ScreenSize size);

  XvfbServer(XvfbServer&&) noexcept = default;
  XvfbServer& operator=(XvfbServer&&) noexcept = default;
  ~XvfbServer();

  const std::string& DisplayName() const { return displayName_; }
  ScreenSize Size() const { return size_; }
  void Stop();

 private:
  XvfbServer(ChildProcess process, std::string displayName, ScreenSize size)
      : process_(std::move(process)), displayName_(std::move(displayName)), size_(size) {}

  ChildProcess process_;
  std::string displayName_;
  ScreenSize size_;
};

}  // namespace quorvan::e2e
