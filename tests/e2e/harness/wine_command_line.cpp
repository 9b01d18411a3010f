/*
 * Checks the whole text for characters that cannot pass, then cuts it at its blanks.
 */
#include "tests/e2e/harness/wine_command_line.h"

namespace quorvan::e2e {

std::optional<std::vector<std::string>> WineArgumentsFor(std::string_view text) {
  std::vector<std::string> arguments;
  if (text.empty()) {
    return arguments;
  }
  for (const char c : text) {
    // Without the cast, UTF-8 bytes would be negative where char is signed, and so refused.
    if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return std::nullopt;
    }
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = text.find(' ', start);
    // For the last word blank is npos, and the count still reaches the end.
    const std::string_view word = text.substr(start, blank - start);
    if (word.empty()) {
      return std::nullopt;  // a blank at an end, or two in a row
    }
    arguments.emplace_back(word);
    if (blank == std::string_view::npos) {
      return arguments;
    }
    start = blank + 1;
  }
}

}  // namespace quorvan::e2e
