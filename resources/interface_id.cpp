/*
 * Finds the uuid of a named interface in IDL text and converts it to the byte order a GUID has in
 * memory. FindInterfaceUuid blanks out comments, locates the definition, steps back to the
 * attribute list in front of it, and passes the text between the uuid parentheses to ParseGuid.
 * The helpers pass positions and views into that one blanked copy, reporting a miss as npos or an
 * empty view, which FindInterfaceUuid turns into the matching error.
 */
#include "resources/interface_id.h"

#include <cctype>
#include <string>

namespace quorvan {

namespace {

constexpr std::size_t kGuidTextLength = 36;

std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// The cast matters here and in IsSpace: the <cctype> functions are undefined for negative values,
// which a plain char above 127 may have.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text with every comment turned into blanks, so that positions stay as
// they were and a commented-out definition is never found. String literals
// are kept whole: a "//" inside one starts no comment.
std::string WithoutComments(std::string_view idl) {
  std::string out(idl);
  std::size_t i = 0;
  while (i < out.size()) {
    if (out[i] == '"') {
      for (++i; i < out.size() && out[i] != '"'; ++i) {
        // Steps over the escaped character, so that \" does not end the literal.
        if (out[i] == '\\') ++i;
      }
      ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t end = out.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
    } else {
      ++i;
    }
  }
  return out;
}

// Where `word` stands as a whole word at or after `from`, or npos.
std::size_t FindWord(std::string_view text, std::string_view word, std::size_t from) {
  for (std::size_t at = text.find(word, from); at != std::string_view::npos; at = text.find(word, at + 1)) {
    // An occurrence inside a longer identifier does not count: "interface" is passed over in
    // "dispinterface", because a "p" stands before it.
    const bool startsWord = at == 0 || !IsIdentifierChar(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !IsIdentifierChar(text[end]);
    if (startsWord && endsWord) return at;
  }
  return std::string_view::npos;
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// Where the definition (not a forward declaration) of the interface starts.
std::size_t FindInterfaceDefinition(std::string_view text, std::string_view name) {
  for (std::size_t at = FindWord(text, "interface", 0); at != std::string_view::npos;
       at = FindWord(text, "interface", at + 1)) {
    std::size_t next = SkipSpace(text, at + std::string_view("interface").size());
    // The second test keeps a search for IFoo from stopping at IFoo2, which begins with the same
    // characters.
    if (text.substr(next, name.size()) != name ||
        (next + name.size() < text.size() && IsIdentifierChar(text[next + name.size()]))) {
      continue;
    }
    next = SkipSpace(text, next + name.size());
    // A base list or a body marks a definition; "interface IFoo;" fails here and the search goes
    // on. The position returned is that of the keyword, which is where AttributesBefore starts
    // looking back.
    if (next < text.size() && (text[next] == ':' || text[next] == '{')) return at;
  }
  return std::string_view::npos;
}

// The attribute list "[...]" that ends right before `at`, without its
// brackets; empty when there is none.
std::string_view AttributesBefore(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end > 0 && IsSpace(text[end - 1])) --end;
  if (end == 0 || text[end - 1] != ']') return {};
  const std::size_t open = text.rfind('[', end - 1);
  if (open == std::string_view::npos) return {};
  // For "[uuid(x)]" open is 0 and end is 9, so 7 characters are taken: "uuid(x)".
  return text.substr(open + 1, end - 1 - (open + 1));
}

}  // namespace

std::optional<GuidBytes> ParseGuid(std::string_view text) {
  if (text.size() != kGuidTextLength) return std::nullopt;
  // The digits in the order written, the dashes where the format has them.
  std::array<std::uint8_t, 32> digits{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Dashes are accepted at these four places only, which leaves exactly 36 - 4 = 32 digits, so
    // count cannot run past the array.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const std::optional<std::uint8_t> digit = HexDigit(text[i]);
    if (!digit) return std::nullopt;
    digits[count++] = *digit;
  }
  // Each pair of digits makes one byte, still in written order: "FFD18573" gives FF D1 85 73,
  // which the return below reverses to 73 85 D1 FF.
  std::array<std::uint8_t, 16> asWritten{};
  for (std::size_t i = 0; i < asWritten.size(); ++i) {
    asWritten[i] = static_cast<std::uint8_t>(digits[2 * i] << 4 | digits[2 * i + 1]);
  }
  // Data1, Data2 and Data3 are numbers stored little-endian; Data4 is bytes.
  return GuidBytes{asWritten[3], asWritten[2], asWritten[1], asWritten[0], asWritten[5],  asWritten[4],
                   asWritten[7], asWritten[6], asWritten[8], asWritten[9], asWritten[10], asWritten[11],
                   asWritten[12], asWritten[13], asWritten[14], asWritten[15]};
}

std::string_view Describe(InterfaceUuidError error) {
  switch (error) {
    case InterfaceUuidError::None: return "found";
    case InterfaceUuidError::InterfaceNotFound: return "the IDL defines no interface of that name";
    case InterfaceUuidError::NoUuidAttribute: return "the interface has no uuid attribute";
    case InterfaceUuidError::BadUuid: return "the interface's uuid attribute is not a GUID";
  }
  return "unknown error";
}

InterfaceUuidResult FindInterfaceUuid(std::string_view idl, std::string_view interfaceName) {
  // Must stay alive until the GUID is parsed, since attributes is a view into it. The result holds
  // its own bytes.
  const std::string text = WithoutComments(idl);
  const std::size_t definition = FindInterfaceDefinition(text, interfaceName);
  if (definition == std::string_view::npos) {
    return {std::nullopt, InterfaceUuidError::InterfaceNotFound};
  }
  const std::string_view attributes = AttributesBefore(text, definition);
  const std::size_t uuid = FindWord(attributes, "uuid", 0);
  if (uuid == std::string_view::npos) {
    return {std::nullopt, InterfaceUuidError::NoUuidAttribute};
  }
  const std::size_t open = SkipSpace(attributes, uuid + std::string_view("uuid").size());
  const std::size_t close = attributes.find(')', open);
  // The bound is tested before the character, because SkipSpace returns the size of the list when
  // nothing follows "uuid".
  if (open >= attributes.size() || attributes[open] != '(' || close == std::string_view::npos) {
    return {std::nullopt, InterfaceUuidError::BadUuid};
  }
  // SkipSpace stops at the closing parenthesis at the latest, so first never exceeds close and
  // last - first cannot wrap. "uuid()" leaves an empty text, which ParseGuid refuses by its
  // length.
  std::size_t first = SkipSpace(attributes, open + 1);
  std::size_t last = close;
  while (last > first && IsSpace(attributes[last - 1])) --last;
  const std::optional<GuidBytes> guid = ParseGuid(attributes.substr(first, last - first));
  if (!guid) {
    return {std::nullopt, InterfaceUuidError::BadUuid};
  }
  return {guid, InterfaceUuidError::None};
}

}  // namespace quorvan
