/*
 * Writes a StampPlan into a linked image and checks the result. StampImage parses the buffer,
 * finds the title through the record around it, and overwrites the description-string entry, the
 * code pages and, last, the checksum. CheckStamp parses the bytes again and compares the same
 * fields with the plan, relying on nothing StampImage computed. Both use ResourceSection to tell
 * the resources from the rest of the image.
 */
#include "tools/pe_stamp/image_stamp.h"

#include <algorithm>
#include <optional>

#include "resources/little_endian.h"
#include "resources/product_version.h"
#include "resources/startup_record.h"
#include "tools/pe/pe_image.h"

namespace quorvan {

namespace {

// Must match the position from which the resource reader in pe_image.cpp loads codePage.
constexpr std::size_t kDataEntryCodePageOffset = 8;

// Gives eight digits whatever the value, highest first: 0x1F becomes 0x0000001F.
std::string Hex(std::uint32_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string out = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) {
    out.push_back(kDigits[(value >> shift) & 0xF]);
  }
  return out;
}

// Asks for a single byte because the directory's start is enough to identify its section. Callers
// compare the result by address, so it must come from the same PeImage as the section it is
// compared with. Null means no resources were located, and FindTitle then skips no section.
const pe::Section* ResourceSection(const pe::PeImage& image) {
  const std::optional<pe::DataDirectory> resources = image.Directory(pe::kDirectoryResource);
  if (!resources || resources->rva == 0) return nullptr;
  return image.SectionHolding(resources->rva, 1);
}

// The rva belongs to the last match found, so it is meaningful only when matches is 1.
struct TitlePlace {
  std::uint32_t rva = 0;
  std::size_t matches = 0;
};

// Looks for the record in every section's loaded, file-backed bytes, except
// those of the resource section.
TitlePlace FindTitle(const pe::PeImage& image, const StampPlan& plan) {
  const pe::Section* resources = ResourceSection(image);
  const std::string_view needle = plan.recordBytes;
  TitlePlace place;
  for (const pe::Section& section : image.sections) {
    if (&section == resources) continue;
    const std::uint32_t loaded =
        section.virtualSize == 0 ? section.rawSize : std::min(section.virtualSize, section.rawSize);
    const auto bytes = image.Bytes(section.virtualAddress, loaded);
    if (!bytes) continue;
    // Each search resumes one byte after the previous match, so overlapping copies are counted
    // too.
    for (auto at = bytes->begin();; ++at) {
      at = std::search(at, bytes->end(), needle.begin(), needle.end(),
                       [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
      if (at == bytes->end()) break;
      ++place.matches;
      const auto offset = static_cast<std::size_t>(at - bytes->begin());
      // The match is the start of the record, not of the title. For a section at 0x3000, a match
      // at 0x120 and a titleOffset of 0x40, the title is at 0x3160.
      place.rva = section.virtualAddress + static_cast<std::uint32_t>(offset + plan.titleOffset);
    }
  }
  return place;
}

}  // namespace

// The values are matched to StampPlan's fields by position, so the order here must follow the
// declaration.
StampPlan ProgramStampPlan() {
  return {kStartupRecord.NameBlock(), kStartupRecord.Offset(StartupName::ProgramTitle),
          kStartupRecord.Stored(StartupName::ProgramTitle), kResourceCodePage};
}

// Everything that can fail comes before the first store, so an error leaves the buffer as it was.
// The parsed image views this same buffer, which is overwritten but never resized, so the view and
// the stored offsets stay good.
std::string StampImage(std::vector<std::uint8_t>& file, const StampPlan& plan) {
  const pe::Parsed<pe::PeImage> parsed = pe::ParsePeImage(file);
  if (!parsed.value) return std::string(pe::Describe(parsed.error));
  const pe::PeImage& image = *parsed.value;
  if (image.dataDirectories.size() <= pe::kDirectoryDescription) {
    return "the optional header has no description-string entry";
  }
  const TitlePlace title = FindTitle(image, plan);
  if (title.matches != 1) {
    return "the start-up record must occur exactly once outside the resources; found " +
           std::to_string(title.matches);
  }
  const pe::Parsed<std::vector<pe::Resource>> resources = pe::ReadResources(image);
  if (!resources.value) return std::string(pe::Describe(resources.error));

  // Entry 7 starts 56 bytes into the directories: the address first, the size four bytes later.
  const std::size_t entry = image.dataDirectoriesOffset + pe::kDirectoryDescription * 8;
  StoreU32(file, entry, title.rva);
  StoreU32(file, entry + 4, static_cast<std::uint32_t>(plan.storedTitle.size()));
  // windres leaves every code page 0.
  for (const pe::Resource& resource : *resources.value) {
    StoreU32(file, resource.dataEntryOffset + kDataEntryCodePageOffset, plan.resourceCodePage);
  }
  // Has to be the last store, because the sum covers the fields written above.
  StoreU32(file, image.checksumOffset, pe::ComputeChecksum(file, image.checksumOffset));
  return {};
}

// Gathers the problems instead of stopping at the first; only an image that cannot be parsed ends
// the check early.
std::vector<std::string> CheckStamp(std::span<const std::uint8_t> file, const StampPlan& plan) {
  const pe::Parsed<pe::PeImage> parsed = pe::ParsePeImage(file);
  if (!parsed.value) return {std::string(pe::Describe(parsed.error))};
  const pe::PeImage& image = *parsed.value;
  std::vector<std::string> problems;

  const std::optional<pe::DataDirectory> description = image.Directory(pe::kDirectoryDescription);
  if (!description || description->size != plan.storedTitle.size()) {
    problems.push_back("description-string entry: size is not " + std::to_string(plan.storedTitle.size()));
  } else {
    const auto bytes = image.Bytes(description->rva, description->size);
    const pe::Section* section = image.SectionHolding(description->rva, description->size);
    // The sizes were found equal above, so std::equal cannot run past the stored title. When bytes
    // is present, section is not null, so the comparison below cannot match two null pointers.
    if (!bytes || !std::equal(bytes->begin(), bytes->end(), plan.storedTitle.begin(),
                              [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); })) {
      problems.push_back("description-string entry: " + Hex(description->rva) + " does not hold the title");
    } else if (section == ResourceSection(image)) {
      problems.push_back("description-string entry: the title lies in the resource section");
    }
  }

  const pe::Parsed<std::vector<pe::Resource>> resources = pe::ReadResources(image);
  if (!resources.value) {
    problems.emplace_back(pe::Describe(resources.error));
  } else {
    for (const pe::Resource& resource : *resources.value) {
      if (resource.codePage != plan.resourceCodePage) {
        problems.push_back("resource " + resource.type.ToString() + "/" + resource.id.ToString() + ": code page " +
                           std::to_string(resource.codePage));
      }
    }
  }

  // Compares the value read from the header with a fresh sum over the same bytes.
  if (image.checksum != pe::ComputeChecksum(file, image.checksumOffset)) {
    problems.push_back("checksum " + Hex(image.checksum) + " does not match the image");
  }
  return problems;
}

}  // namespace quorvan
