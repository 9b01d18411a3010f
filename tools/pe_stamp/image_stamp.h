#pragma once
// What the linker cannot write into the executable, written after the link:
// the description-string entry of the data directory, pointed at the program
// title inside the start-up record, and the code page of every resource data
// entry. The checksum is recomputed, since the linker wrote one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

struct StampPlan {
  // Found exactly once in a loaded section other than the resources'.
  std::string_view recordBytes;
  // Where the title starts inside recordBytes, and its bytes, terminator
  // included: what the description-string entry must cover.
  std::size_t titleOffset = 0;
  std::string_view storedTitle;
  std::uint32_t resourceCodePage = 0;
};

// The plan for this program: its start-up record, code page 1200.
StampPlan ProgramStampPlan();

// Stamps the image in place; an empty result means done, otherwise the
// reason nothing could be stamped.
std::string StampImage(std::vector<std::uint8_t>& image, const StampPlan& plan);

// Reads the image afresh and lists every stamped field that does not read
// back as planned; empty when all do.
std::vector<std::string> CheckStamp(std::span<const std::uint8_t> image, const StampPlan& plan);

}  // namespace quorvan
