#pragma once
// Reads a version-information block back into its nodes, strictly: every
// node on a multiple of 4, its fill bytes 0, its length covering exactly its
// head, key, value, the fill after the value and its children.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::testing {

struct VersionNode {
  std::size_t offset = 0;
  std::uint16_t length = 0;
  std::uint16_t valueLength = 0;
  std::uint16_t type = 0;
  std::u16string key;
  std::vector<std::uint8_t> value;
  std::vector<VersionNode> children;

  // A text value without its terminator.
  std::u16string Text() const;
};

struct VersionBlockRead {
  std::optional<VersionNode> root;
  std::string error;
};

VersionBlockRead ReadVersionBlock(std::span<const std::uint8_t> block);

}  // namespace quorvan::testing
