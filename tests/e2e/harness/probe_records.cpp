/*
 * Turns the probe's text answer into records and converts their fields on request.
 * ParseProbeAnswer cuts the text into lines, ParseLine cuts a line into a kind and fields, and
 * Unquote decodes quoted values. Malformed syntax travels up as null and discards the whole
 * answer. Field values stay strings until an accessor is called, so a bad number shows up there,
 * as an exception.
 */
#include "tests/e2e/harness/probe_records.h"

#include <charconv>
#include <stdexcept>

namespace quorvan::e2e {

namespace {

// Picks one to four bytes by the size of the code point: U+20AC takes the three-byte branch and
// becomes e2 82 ac.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

std::optional<unsigned> HexUnit(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // from_chars succeeds on a valid prefix, so "00g1" is refused only because parsing stopped
  // before the end.
  if (error != std::errc{} || end != digits.data() + digits.size() || digits.size() != 4) {
    return std::nullopt;
  }
  return value;
}

// Reads a quoted text at line[pos] == '"'; advances pos past the closing quote.
std::optional<std::string> Unquote(std::string_view line, std::size_t& pos) {
  std::string text;
  std::optional<unsigned> pendingHighSurrogate;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      // A high surrogate still waiting for its partner at the closing quote becomes the
      // replacement character.
      if (pendingHighSurrogate) {
        AppendUtf8(text, 0xfffd);
      }
      return text;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++pos >= line.size()) {
      return std::nullopt;
    }
    if (line[pos] == '"' || line[pos] == '\\') {
      text += line[pos];
      continue;
    }
    // The four digits lie at pos + 1 to pos + 4, so pos + 4 must still be inside the line.
    if (line[pos] != 'u' || pos + 4 >= line.size()) {
      return std::nullopt;
    }
    const auto unit = HexUnit(line.substr(pos + 1, 4));
    if (!unit) {
      return std::nullopt;
    }
    // Leaves pos on the last digit; the loop's own increment steps past it.
    pos += 4;
    if (*unit >= 0xd800 && *unit < 0xdc00) {
      pendingHighSurrogate = unit;
    } else if (*unit >= 0xdc00 && *unit < 0xe000 && pendingHighSurrogate) {
      // Joins the two halves of a UTF-16 pair: d83d and de00 give 0x10000 + 0xf400 + 0x200 =
      // U+1F600.
      AppendUtf8(text, 0x10000 + ((*pendingHighSurrogate - 0xd800) << 10) + (*unit - 0xdc00));
      pendingHighSurrogate.reset();
    } else {
      AppendUtf8(text, *unit);
    }
  }
  return std::nullopt;  // no closing quote
}

// At the top of each round pos is at the blank before a field, at the line's end, or npos. A line
// without a blank is a kind with no fields. A trailing blank makes the line malformed, since a key
// must follow it.
std::optional<ProbeRecord> ParseLine(std::string_view line) {
  ProbeRecord record;
  std::size_t pos = line.find(' ');
  record.kind = line.substr(0, pos);
  while (pos != std::string_view::npos && pos < line.size()) {
    ++pos;  // the blank
    const std::size_t equals = line.find('=', pos);
    if (equals == std::string_view::npos || equals == pos) {
      return std::nullopt;
    }
    const std::string key(line.substr(pos, equals - pos));
    pos = equals + 1;
    std::string value;
    if (pos < line.size() && line[pos] == '"') {
      auto text = Unquote(line, pos);
      if (!text) {
        return std::nullopt;
      }
      value = std::move(*text);
    } else {
      const std::size_t blank = line.find(' ', pos);
      // With no further blank the count is huge and substr clamps it to the rest of the line; pos
      // then becomes npos and ends the loop.
      value = line.substr(pos, blank - pos);
      pos = blank;
    }
    // Only a blank or the line's end may follow a closing quote, so text="a"b is refused.
    if (pos != std::string_view::npos && pos < line.size() && line[pos] != ' ') {
      return std::nullopt;
    }
    // A repeated key keeps its last value.
    record.fields[key] = std::move(value);
  }
  return record;
}

// Returns exactly count numbers or an empty vector, which the callers take as failure. For a count
// of 2, "3,4" gives 3 and 4, while "3" and "3,4,5" give nothing.
std::vector<int> Integers(const std::string& text, std::size_t count) {
  std::vector<int> values;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (values.size() < count) {
    int value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc{}) {
      break;
    }
    values.push_back(value);
    at = next;
    if (at == end || *at != ',') {
      break;
    }
    ++at;
  }
  if (values.size() != count || at != end) {
    return {};
  }
  return values;
}

}  // namespace

const std::string& ProbeRecord::Text(std::string_view key) const {
  // The map's std::less<> allows this lookup by string_view without building a string. The
  // reference returned below points into the record and lives no longer than it.
  const auto found = fields.find(key);
  if (found == fields.end()) {
    throw std::runtime_error("probe record '" + kind + "' lacks field '" + std::string(key) + "'");
  }
  return found->second;
}

long long ProbeRecord::Number(std::string_view key) const {
  const std::string& text = Text(key);
  // from_chars does not accept the 0x prefix, so it is skipped and just selects the base: "0x1f"
  // gives 31. Trailing text, as in "12px", is refused by the comparison with the end.
  const bool hex = text.starts_with("0x");
  const char* begin = text.data() + (hex ? 2 : 0);
  long long value = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, hex ? 16 : 10);
  if (error != std::errc{} || end != text.data() + text.size() || begin == end) {
    throw std::runtime_error("probe field '" + std::string(key) + "' is not a number: " + text);
  }
  return value;
}

std::pair<int, int> ProbeRecord::Pair(std::string_view key) const {
  const auto values = Integers(Text(key), 2);
  if (values.empty()) {
    throw std::runtime_error("probe field '" + std::string(key) + "' is not a pair: " + Text(key));
  }
  return {values[0], values[1]};
}

Rect ProbeRecord::Rectangle(std::string_view key) const {
  const auto values = Integers(Text(key), 4);
  if (values.empty()) {
    throw std::runtime_error("probe field '" + std::string(key) + "' is not a rectangle: " + Text(key));
  }
  return {values[0], values[1], values[2], values[3]};
}

std::optional<std::vector<ProbeRecord>> ParseProbeAnswer(std::string_view text) {
  std::vector<ProbeRecord> records;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The last line may lack its newline; the remainder is then empty and the loop ends after this
    // line.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      continue;
    }
    // Whatever follows the "end" line is ignored.
    if (line == "end") {
      return records;
    }
    auto record = ParseLine(line);
    if (!record) {
      return std::nullopt;
    }
    records.push_back(std::move(*record));
  }
  return std::nullopt;
}

}  // namespace quorvan::e2e
