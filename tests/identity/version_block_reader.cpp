/*
 * Reads a version block by recursive descent. Node checks a head, key and value with their fill,
 * then calls itself for the children until the node's length is used up. A failed check stores its
 * message through Fail and returns an empty optional, which the outer levels pass on unchanged.
 * ReadVersionBlock starts at offset 0 and finally requires the root to cover the whole block.
 */
#include "tests/identity/version_block_reader.h"

#include "resources/little_endian.h"

namespace quorvan::testing {

namespace {

// Three 16-bit words: the node's length, its value's length and its type.
constexpr std::size_t kHeadBytes = 6;
constexpr std::uint16_t kTextType = 1;
// Root, its two children, their children and the strings: four levels.
constexpr int kMaxDepth = 4;

// 14 becomes 16, and 16 stays 16.
std::size_t RoundUpTo4(std::size_t n) { return (n + 3) / 4 * 4; }

class Reader {
 public:
  // The span does not own the bytes, so they must outlive the reader. Nodes copy their values and
  // do not depend on them afterwards.
  explicit Reader(std::span<const std::uint8_t> block) : block_(block) {}

  // The limit is the offset where the parent ends, so a child cannot claim bytes beyond it.
  std::optional<VersionNode> Node(std::size_t offset, std::size_t limit, int depth) {
    VersionNode node;
    node.offset = offset;
    if (offset % 4 != 0) return Fail("a node starts off a multiple of 4", offset);
    if (!Has(block_, offset, kHeadBytes) || offset + kHeadBytes > limit) return Fail("a node head is cut off", offset);
    node.length = LoadU16(block_, offset);
    node.valueLength = LoadU16(block_, offset + 2);
    node.type = LoadU16(block_, offset + 4);
    const std::size_t end = offset + node.length;
    if (node.length % 4 != 0) return Fail("a node length is not a multiple of 4", offset);
    if (end > limit) return Fail("a node reaches past its parent", offset);

    std::size_t at = offset + kHeadBytes;
    for (;; at += 2) {
      // Tested before each load, so a key without a zero unit stops at the node's end. It also
      // catches a length too small for the head: with length 4, the first unit would end at offset
      // + 8.
      if (at + 2 > end) return Fail("a key runs past its node", offset);
      const std::uint16_t unit = LoadU16(block_, at);
      if (unit == 0) break;
      node.key.push_back(static_cast<char16_t>(unit));
    }
    if (!ZeroFill(at + 2, RoundUpTo4(at + 2))) return Fail("the fill after a key is not zero", offset);
    at = RoundUpTo4(at + 2);

    if (at + node.valueLength > end) return Fail("a value runs past its node", offset);
    node.value.assign(block_.begin() + static_cast<std::ptrdiff_t>(at),
                      block_.begin() + static_cast<std::ptrdiff_t>(at + node.valueLength));
    // An empty value is let through first because IsTerminatedText looks at the last two bytes and
    // needs at least that many.
    if (node.type == kTextType && node.valueLength != 0 && !IsTerminatedText(node.value)) {
      return Fail("a text value is not UTF-16 ended by one zero unit", offset);
    }
    at += node.valueLength;
    if (RoundUpTo4(at) > end) return Fail("a node length leaves out the fill after its value", offset);
    if (!ZeroFill(at, RoundUpTo4(at))) return Fail("the fill after a value is not zero", offset);
    at = RoundUpTo4(at);

    while (at < end) {
      // The root has depth 1 and the strings depth 4. Bytes left over in a string node are refused
      // here, which also bounds the recursion.
      if (depth == kMaxDepth) return Fail("nodes nest deeper than a version block does", offset);
      std::optional<VersionNode> child = Node(at, end, depth + 1);
      if (!child) return std::nullopt;
      if (child->length == 0) return Fail("a child of length 0", at);
      at += child->length;
      node.children.push_back(std::move(*child));
    }
    return node;
  }

  const std::string& Error() const { return error_; }

 private:
  bool ZeroFill(std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) {
      if (i >= block_.size() || block_[i] != 0) return false;
    }
    return true;
  }

  static bool IsTerminatedText(const std::vector<std::uint8_t>& value) {
    if (value.size() % 2 != 0) return false;
    // The last unit is left out of the loop, so a zero found here lies inside the text.
    for (std::size_t i = 0; i + 2 < value.size(); i += 2) {
      if (LoadU16(value, i) == 0) return false;
    }
    return LoadU16(value, value.size() - 2) == 0;
  }

  std::optional<VersionNode> Fail(std::string_view what, std::size_t offset) {
    error_ = std::string(what) + " (at byte " + std::to_string(offset) + ")";
    return std::nullopt;
  }

  std::span<const std::uint8_t> block_;
  std::string error_;
};

}  // namespace

std::u16string VersionNode::Text() const {
  std::u16string text;
  // Stops before the last unit, the terminator. Adding to i, not subtracting from the size, keeps
  // an empty value from wrapping round.
  for (std::size_t i = 0; i + 2 < value.size(); i += 2) {
    text.push_back(static_cast<char16_t>(LoadU16(value, i)));
  }
  return text;
}

VersionBlockRead ReadVersionBlock(std::span<const std::uint8_t> block) {
  Reader reader(block);
  std::optional<VersionNode> root = reader.Node(0, block.size(), 1);
  if (!root) return {std::nullopt, reader.Error()};
  if (root->length != block.size()) {
    return {std::nullopt, "the root's length " + std::to_string(root->length) + " is not the block's size " +
                              std::to_string(block.size())};
  }
  return {std::move(root), {}};
}

}  // namespace quorvan::testing
