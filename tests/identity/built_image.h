#pragma once
// The executable that the build made, read once for all the tests of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "tools/pe/pe_image.h"

namespace quorvan::testing {

// Empty when the file cannot be read; see BuiltImagePath().
const std::vector<std::uint8_t>& BuiltImageBytes();
const char* BuiltImagePath();

// A test of the built image: fails at once when the image cannot be read or
// parsed.
class BuiltImageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  pe::PeImage image_;
};

// The bytes of a resource, empty when they do not lie in the file.
std::span<const std::uint8_t> ResourceBytes(const pe::PeImage& image, const pe::Resource& resource);

}  // namespace quorvan::testing
