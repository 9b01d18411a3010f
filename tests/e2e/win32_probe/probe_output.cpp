/*
 * Gathers each record in one string and writes it to stdout only when the Record is destroyed, so
 * fields must be added while it lives and lines appear in order of destruction.
 */
#include "tests/e2e/win32_probe/probe_output.h"

#include <cstdio>

namespace quorvan::probe {

namespace {

// Flushing after each line hands finished records over even if the process dies before its next
// one.
void WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

Record::Record(std::string_view kind) : line_(kind) {}

Record::~Record() { WriteLine(line_); }

// The other field methods all end here; the value goes in unescaped, so a caller must pass one
// without blanks or line breaks.
Record& Record::Raw(std::string_view key, std::string_view value) {
  line_ += ' ';
  line_ += key;
  line_ += '=';
  line_ += value;
  return *this;
}

Record& Record::Text(std::string_view key, std::wstring_view text) {
  std::string quoted = "\"";
  for (const wchar_t unit : text) {
    if (unit == L'"' || unit == L'\\') {
      quoted += '\\';
      quoted += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7f) {
      quoted += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
      quoted += escaped;
    }
  }
  quoted += '"';
  return Raw(key, quoted);
}

Record& Record::Number(std::string_view key, long long value) { return Raw(key, std::to_string(value)); }

Record& Record::Hex(std::string_view key, std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return Raw(key, text);
}

Record& Record::Rectangle(std::string_view key, const RECT& rect) {
  return Raw(key, std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                      std::to_string(rect.right) + "," + std::to_string(rect.bottom));
}

Record& Record::Pair(std::string_view key, int first, int second) {
  return Raw(key, std::to_string(first) + "," + std::to_string(second));
}

void WriteEnd() { WriteLine("end"); }

}  // namespace quorvan::probe
