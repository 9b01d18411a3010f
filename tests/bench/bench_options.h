#pragma once
// The command line of the benchmark commands: "--name value" pairs, and how
// a command's failure is told.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::bench {

class Options {
 public:
  // Throws std::invalid_argument for an option not in `known` or one
  // without its value.
  Options(int argc, const char* const* argv, const std::vector<std::string_view>& known);

  // A whole number of at least 1; `fallback` when the option is absent.
  // Throws std::invalid_argument for anything else.
  int Positive(std::string_view name, int fallback) const;
  std::string Text(std::string_view name, std::string fallback) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Returns what `run` returns; an exception becomes a message on standard
// error, prefixed with `command`, and status 1.
int RunCommand(std::string_view command, const std::function<int()>& run);

}  // namespace quorvan::bench
