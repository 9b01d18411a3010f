#pragma once
// One record a line: a kind, then key=value fields separated by blanks.
// Texts are quoted; a quote or backslash in them is escaped with a
// backslash, and every character outside printable ASCII is written as
// \uXXXX (one UTF-16 code unit), so that a line never breaks and the
// harness reads back exactly the code units that Windows holds.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvan::probe {

class Record {
 public:
  explicit Record(std::string_view kind);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record();  // writes the line

  Record& Text(std::string_view key, std::wstring_view text);
  Record& Number(std::string_view key, long long value);
  Record& Hex(std::string_view key, std::uint64_t value);
  Record& Rectangle(std::string_view key, const RECT& rect);
  Record& Pair(std::string_view key, int first, int second);
  Record& Raw(std::string_view key, std::string_view value);

 private:
  std::string line_;
};

// Marks the end of a command's output, so that the harness can tell a
// complete answer from one cut short.
void WriteEnd();

}  // namespace quorvan::probe
