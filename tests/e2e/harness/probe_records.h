#pragma once
// Reads the probe's answer: one record a line, a kind and key=value fields
// (see tests/e2e/win32_probe/probe_output.h for the writing side), the
// last line "end".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/geometry.h"

namespace quorvan::e2e {

struct ProbeRecord {
  std::string kind;
  std::map<std::string, std::string, std::less<>> fields;  // texts unquoted, as UTF-8

  // Each throws std::runtime_error naming the field if it is missing or
  // malformed.
  const std::string& Text(std::string_view key) const;
  long long Number(std::string_view key) const;  // decimal or 0x hex
  std::pair<int, int> Pair(std::string_view key) const;
  Rect Rectangle(std::string_view key) const;
  bool Flag(std::string_view key) const { return Number(key) != 0; }
};

// Null when the answer is cut short (no "end") or a line is malformed.
std::optional<std::vector<ProbeRecord>> ParseProbeAnswer(std::string_view text);

}  // namespace quorvan::e2e
