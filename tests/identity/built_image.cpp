/*
 * Reads the built executable from disk on the first request only, and parses those kept bytes anew
 * for each test.
 */
#include "tests/identity/built_image.h"

#include "tools/common/file_bytes.h"

namespace quorvan::testing {

const char* BuiltImagePath() { return QUORVAN_EXE_PATH; }

const std::vector<std::uint8_t>& BuiltImageBytes() {
  static const std::vector<std::uint8_t> bytes = ReadFileBytes(BuiltImagePath()).value_or(std::vector<std::uint8_t>{});
  return bytes;
}

void BuiltImageTest::SetUp() {
  const auto& bytes = BuiltImageBytes();
  // A failed read is kept as an empty vector, so later tests stop here too; gtest skips the test
  // body after it.
  ASSERT_FALSE(bytes.empty()) << "cannot read " << BuiltImagePath();
  auto parsed = pe::ParsePeImage(bytes);
  ASSERT_TRUE(parsed.value) << pe::Describe(parsed.error);
  image_ = std::move(*parsed.value);
}

std::span<const std::uint8_t> ResourceBytes(const pe::PeImage& image, const pe::Resource& resource) {
  return image.Bytes(resource.dataRva, resource.size).value_or(std::span<const std::uint8_t>{});
}

}  // namespace quorvan::testing
