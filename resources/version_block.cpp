#include "resources/version_block.h"

#include <optional>
#include <string>

#include "resources/little_endian.h"

namespace quorvan {

namespace {

class BlockWriter {
 public:
  // Opens a node and writes its head, value and the fill after the value;
  // returns where the node starts, for Close once its children are written.
  // The value's length is its size in bytes: for text, the UTF-16 units
  // and the terminator, counted in bytes.
  std::size_t Open(std::u16string_view key, VersionNodeType type, std::span<const std::uint8_t> value) {
    const std::size_t start = bytes_.size();
    U16(0);  // the length, filled in by Close
    U16(static_cast<std::uint16_t>(value.size()));  // a value too long makes its node too long
    U16(static_cast<std::uint16_t>(type));
    for (const char16_t unit : key) {
      U16(unit);
    }
    U16(0);
    AlignTo4();
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    AlignTo4();
    return start;
  }

  void Close(std::size_t start) {
    const std::size_t length = bytes_.size() - start;
    if (length > kMaxNodeLength) {
      tooLong_ = true;
      return;
    }
    StoreU16(bytes_, start, static_cast<std::uint16_t>(length));
  }

  // Nothing when a node, and so the root, outgrew its 16-bit length.
  std::optional<std::vector<std::uint8_t>> Take() {
    if (tooLong_) {
      return std::nullopt;
    }
    return std::move(bytes_);
  }

 private:
  void U16(std::uint16_t v) { AppendU16(bytes_, v); }
  // Counted from the start of the block; every node starts on a multiple of
  // 4, so this is the same as counting from the node's start.
  void AlignTo4() {
    while (bytes_.size() % 4 != 0) {
      bytes_.push_back(0);
    }
  }

  static constexpr std::size_t kMaxNodeLength = 0xFFFF;
  std::vector<std::uint8_t> bytes_;
  bool tooLong_ = false;
};

void AppendVersion(std::vector<std::uint8_t>& out, const FourPartVersion& version) {
  AppendU32(out, static_cast<std::uint32_t>(version.major) << 16 | version.minor);
  AppendU32(out, static_cast<std::uint32_t>(version.build) << 16 | version.revision);
}

std::vector<std::uint8_t> FixedPart(const FixedVersionInfo& fixed) {
  std::vector<std::uint8_t> out;
  AppendU32(out, kFixedVersionSignature);
  AppendU32(out, kFixedVersionStructVersion);
  AppendVersion(out, fixed.fileVersion);
  AppendVersion(out, fixed.productVersion);
  for (const std::uint32_t field : {fixed.flagsMask, fixed.flags, fixed.operatingSystem, fixed.fileType,
                                    fixed.fileSubtype, fixed.fileDateHigh, fixed.fileDateLow}) {
    AppendU32(out, field);
  }
  return out;
}

// UTF-16 text with its zero unit, as a node's value.
std::vector<std::uint8_t> TextValue(std::u16string_view text) {
  std::vector<std::uint8_t> out;
  for (const char16_t unit : text) {
    AppendU16(out, unit);
  }
  AppendU16(out, 0);
  return out;
}

}  // namespace

std::u16string StringTableKey(std::uint16_t language, std::uint16_t codePage) {
  constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
  const std::uint32_t both = static_cast<std::uint32_t>(language) << 16 | codePage;
  std::u16string key(8, u'0');
  for (std::size_t i = 0; i < key.size(); ++i) {
    key[key.size() - 1 - i] = kHexDigits[(both >> (4 * i)) & 0xF];
  }
  return key;
}

std::optional<std::vector<std::uint8_t>> BuildVersionBlock(const VersionInfo& info) {
  BlockWriter out;
  const std::vector<std::uint8_t> fixed = FixedPart(info.fixed);
  const std::size_t root = out.Open(u"VS_VERSION_INFO", VersionNodeType::Binary, fixed);

  // VarFileInfo first, then StringFileInfo.
  const std::size_t varFileInfo = out.Open(u"VarFileInfo", VersionNodeType::Binary, {});
  std::vector<std::uint8_t> translation;
  AppendU16(translation, info.language);
  AppendU16(translation, info.codePage);
  out.Close(out.Open(u"Translation", VersionNodeType::Binary, translation));
  out.Close(varFileInfo);

  const std::size_t stringFileInfo = out.Open(u"StringFileInfo", VersionNodeType::Text, {});
  const std::size_t table =
      out.Open(StringTableKey(info.language, info.codePage), VersionNodeType::Text, {});
  for (const VersionString& entry : info.strings) {
    const std::vector<std::uint8_t> value = TextValue(entry.value);
    out.Close(out.Open(entry.key, VersionNodeType::Text, value));
  }
  out.Close(table);
  out.Close(stringFileInfo);
  out.Close(root);
  return out.Take();
}

}  // namespace quorvan
