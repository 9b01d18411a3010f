// pe_stamp's work, on copies of the built executable.

#include "tools/pe_stamp/image_stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "resources/little_endian.h"
#include "tests/identity/built_image.h"
#include "tests/identity/case_name.h"

namespace quorvan {
namespace {

using testing::PrintTo;

// Returns by value, so a test can damage its bytes without touching what other tests see.
std::vector<std::uint8_t> BuiltCopy() { return testing::BuiltImageBytes(); }

std::size_t DescriptionEntryOffset(const std::vector<std::uint8_t>& file) {
  // A data directory entry takes 8 bytes, an address and then a size, so the index is multiplied
  // by 8. An image that does not parse gives 0.
  const auto parsed = pe::ParsePeImage(file);
  return parsed.value ? parsed.value->dataDirectoriesOffset + pe::kDirectoryDescription * 8 : 0;
}

TEST(ImageStamp, BuiltImageReadsBackAsStamped) {
  ASSERT_FALSE(BuiltCopy().empty()) << "cannot read " << testing::BuiltImagePath();
  const std::vector<std::string> problems = CheckStamp(BuiltCopy(), ProgramStampPlan());
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// Undoes part of the stamp, as an unstamped link would have it.
struct Unstamped {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> make;
};

class ImageStampRepairs : public ::testing::TestWithParam<Unstamped> {};

// The damage must first be noticed by CheckStamp, which proves that the fault took effect.
// StampImage then works on the same bytes in place and answers with an empty string for success,
// after which CheckStamp must find nothing.
TEST_P(ImageStampRepairs, WhatTheLinkerLeaves) {
  std::vector<std::uint8_t> file = BuiltCopy();
  ASSERT_FALSE(file.empty()) << "cannot read " << testing::BuiltImagePath();
  GetParam().make(file);
  EXPECT_FALSE(CheckStamp(file, ProgramStampPlan()).empty());
  EXPECT_EQ(StampImage(file, ProgramStampPlan()), "");
  EXPECT_TRUE(CheckStamp(file, ProgramStampPlan()).empty());
  // Stamping is the whole difference: the same bytes as the build's.
  EXPECT_TRUE(file == BuiltCopy());
}

INSTANTIATE_TEST_SUITE_P(
    Links, ImageStampRepairs,
    ::testing::Values(
        Unstamped{"NoDescriptionString",
                  [](auto& f) {
                    // Address and size are both cleared, which is how a PE image marks a directory
                    // as absent.
                    const std::size_t entry = DescriptionEntryOffset(f);
                    StoreU32(f, entry, 0);
                    StoreU32(f, entry + 4, 0);
                  }},
        Unstamped{"CodePagesZero",
                  [](auto& f) {
                    const auto parsed = pe::ParsePeImage(f);
                    const auto resources = pe::ReadResources(*parsed.value);
                    // In a resource data entry the code page follows the 4-byte address and the
                    // 4-byte size, hence the offset of 8.
                    for (const pe::Resource& r : *resources.value) StoreU32(f, r.dataEntryOffset + 8, 0);
                  }},
        Unstamped{"StaleChecksum",
                  [](auto& f) {
                    const auto parsed = pe::ParsePeImage(f);
                    // One more than the stored value differs from it in any case, even if the
                    // addition wraps to 0.
                    StoreU32(f, parsed.value->checksumOffset, parsed.value->checksum + 1);
                  }}),
    testing::CaseName{});

std::size_t RecordOffset(const std::vector<std::uint8_t>& file) {
  const std::string_view record = ProgramStampPlan().recordBytes;
  // The predicate converts the char before comparing, since a signed char of 0x80 or above would
  // never equal the same unsigned byte. A record that is not found gives file.size().
  const auto at = std::search(file.begin(), file.end(), record.begin(), record.end(),
                              [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
  return static_cast<std::size_t>(at - file.begin());
}

TEST(ImageStamp, RefusesAnImageWithoutTheStartupRecord) {
  std::vector<std::uint8_t> file = BuiltCopy();
  ASSERT_LT(RecordOffset(file), file.size());
  // One changed byte spoils the single copy, so the search counts 0 matches and the returned
  // message says so.
  file[RecordOffset(file)] = 'q';
  EXPECT_NE(StampImage(file, ProgramStampPlan()).find("found 0"), std::string::npos);
}

TEST(ImageStamp, RefusesAnImageWithTheStartupRecordTwice) {
  std::vector<std::uint8_t> file = BuiltCopy();
  const auto parsed = pe::ParsePeImage(file);
  ASSERT_TRUE(parsed.value);
  // A second copy at the start of the first section's file data.
  const std::string_view record = ProgramStampPlan().recordBytes;
  // The original record stays where it is, so the count becomes 2 and the stamp cannot tell which
  // one to point at.
  std::copy(record.begin(), record.end(), file.begin() + parsed.value->sections.front().rawOffset);
  EXPECT_NE(StampImage(file, ProgramStampPlan()).find("found 2"), std::string::npos);
}

TEST(ImageStamp, RefusesWhatIsNotAnImage) {
  // The two letters pass for the start of a DOS header but nothing follows them, so both functions
  // must report a problem.
  std::vector<std::uint8_t> file{'M', 'Z'};
  EXPECT_NE(StampImage(file, ProgramStampPlan()), "");
  EXPECT_FALSE(CheckStamp(file, ProgramStampPlan()).empty());
}

}  // namespace
}  // namespace quorvan
