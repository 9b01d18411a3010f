#pragma once
// What the executable's version block must hold, node by node: checked on
// the builder's output and on the resource inside the built image alike.

#include <cstdint>
#include <span>

namespace quorvan::testing {

// Reads the block back and checks, with gtest expectations, every node's
// key, type, value and length.
void ExpectProductVersionBlock(std::span<const std::uint8_t> block);

}  // namespace quorvan::testing
