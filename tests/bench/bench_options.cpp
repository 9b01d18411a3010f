/*
 * Collects option pairs into a map at construction and interprets them when asked. An unknown name
 * or a missing value throws at once, but a malformed number throws only when Positive reads it, so
 * both steps belong inside the callable given to RunCommand if they are to end as a message and a
 * status.
 */
#include "tests/bench/bench_options.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <stdexcept>

namespace quorvan::bench {

Options::Options(int argc, const char* const* argv, const std::vector<std::string_view>& known) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.substr(0, 2) != "--" || std::find(known.begin(), known.end(), word.substr(2)) == known.end()) {
      throw std::invalid_argument("unknown option " + std::string(word));
    }
    if (i + 1 >= argc) {
      throw std::invalid_argument("option " + std::string(word) + " needs a value");
    }
    // The next word is the value whatever it looks like, even one starting with "--". A repeated
    // option keeps its last value.
    values_[std::string(word.substr(2))] = argv[++i];
  }
}

int Options::Positive(std::string_view name, int fallback) const {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    return fallback;
  }
  const std::string& text = found->second;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit: "12x" reads as 12 but ends short of
  // the text, and is refused here. Empty text and numbers too large for int set the error.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1) {
    throw std::invalid_argument("--" + std::string(name) + " wants a whole number of at least 1, not " + text);
  }
  return value;
}

std::string Options::Text(std::string_view name, std::string fallback) const {
  const auto found = values_.find(name);
  return found == values_.end() ? fallback : found->second;
}

int RunCommand(std::string_view command, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    std::cerr << command << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace quorvan::bench
