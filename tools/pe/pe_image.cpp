/*
 * Turns the raw bytes of a PE32 file into a PeImage and reads further tables through it.
 * ParsePeImage comes first: it checks that each header fits before reading it, then copies the
 * fields, the data directories and the section table. ReadResources and ReadImportedDlls start
 * from a data directory and follow addresses relative to the loaded image, which Bytes, FileOffset
 * and SectionHolding translate in a chain. A failure travels as a PeError beside an empty value,
 * so callers get no half-filled result. ComputeChecksum needs no parsed image, just the bytes and
 * the offset of the checksum field.
 */
#include "tools/pe/pe_image.h"

#include <algorithm>

#include "resources/little_endian.h"

namespace quorvan::pe {

namespace {

// The four bytes here hold the file offset of the PE signature, so the headers after it have no
// fixed place.
constexpr std::size_t kDosLfanewOffset = 0x3C;
constexpr std::size_t kCoffHeaderBytes = 20;
constexpr std::uint16_t kPe32Magic = 0x010B;
// Optional header fields of PE32, counted from its start.
constexpr std::size_t kOptOsVersion = 40;
constexpr std::size_t kOptImageVersion = 44;
constexpr std::size_t kOptSubsystemVersion = 48;
constexpr std::size_t kOptChecksum = 64;
constexpr std::size_t kOptSubsystem = 68;
constexpr std::size_t kOptRvaAndSizesCount = 92;
constexpr std::size_t kOptDataDirectories = 96;
constexpr std::size_t kDataDirectoryBytes = 8;
constexpr std::uint32_t kMaxDataDirectories = 16;
constexpr std::size_t kSectionHeaderBytes = 40;

constexpr std::size_t kResourceDirectoryBytes = 16;
constexpr std::size_t kResourceEntryBytes = 8;
constexpr std::size_t kResourceDataEntryBytes = 16;
// One flag with two uses: in an entry's first word it marks a string name instead of a number, in
// the second a subdirectory instead of a data entry. A second word of 0x80000018 thus means a
// subdirectory 0x18 bytes from the start of the resource directory.
constexpr std::uint32_t kResourceHighBit = 0x80000000u;
// Far more than any executable carries; stops a directory whose entries
// point at each other from multiplying without end.
constexpr std::size_t kMaxResources = 65536;
constexpr std::size_t kImportDescriptorBytes = 20;
constexpr std::size_t kMaxImports = 4096;
constexpr std::size_t kMaxNameBytes = 4096;

// T cannot be deduced from the argument, so callers name the type they would have returned.
template <typename T>
Parsed<T> Fail(PeError error) {
  return {std::nullopt, error};
}

Version LoadVersion(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return {LoadU16(bytes, offset), LoadU16(bytes, offset + 2)};
}

// Walks the resource directory, every offset relative to its start.
class ResourceWalker {
 public:
  // Keeps a reference to the image, so the walker must not outlive it.
  ResourceWalker(const PeImage& image, DataDirectory directory) : image_(image), directory_(directory) {}

  // One loop per level: type, id, language. A tree that ends earlier or goes deeper is rejected.
  // On an error, out still holds the resources read so far; ReadResources drops them.
  PeError Walk(std::vector<Resource>& out) {
    std::vector<Entry> types;
    if (PeError e = Entries(0, types); e != PeError::None) return e;
    for (const Entry& type : types) {
      std::vector<Entry> ids;
      if (!type.isDirectory) return PeError::BadResourceDirectory;
      if (PeError e = Entries(type.target, ids); e != PeError::None) return e;
      for (const Entry& id : ids) {
        std::vector<Entry> languages;
        if (!id.isDirectory) return PeError::BadResourceDirectory;
        if (PeError e = Entries(id.target, languages); e != PeError::None) return e;
        for (const Entry& language : languages) {
          // The test for a number also guarantees that the std::get below finds one.
          if (language.isDirectory || !std::holds_alternative<std::uint16_t>(language.key.value)) {
            return PeError::BadResourceDirectory;
          }
          // Tested before the push, so exactly 65536 resources pass and one more fails.
          if (out.size() == kMaxResources) return PeError::TooManyEntries;
          Resource resource{type.key, id.key, std::get<std::uint16_t>(language.key.value)};
          if (PeError e = DataEntry(language.target, resource); e != PeError::None) return e;
          out.push_back(std::move(resource));
        }
      }
    }
    return PeError::None;
  }

 private:
  struct Entry {
    ResourceKey key;
    bool isDirectory = false;
    std::uint32_t target = 0;
  };

  // Compares the size with what is left after the offset instead of adding the two, so no sum can
  // wrap past the check. In a directory of 0x100 bytes, offset 0xF8 leaves 8, and a size of 0x10
  // fails.
  std::optional<std::span<const std::uint8_t>> At(std::uint32_t offset, std::uint32_t size) const {
    if (offset > directory_.size || size > directory_.size - offset) return std::nullopt;
    return image_.Bytes(directory_.rva + offset, size);
  }

  PeError Entries(std::uint32_t offset, std::vector<Entry>& out) const {
    const auto head = At(offset, kResourceDirectoryBytes);
    if (!head) return PeError::BadResourceDirectory;
    // Named and numbered entries have separate counts but form one unbroken run. Their largest
    // total, 2 * 65535 entries of 8 bytes, is 1048560 bytes, so the cast to 32 bits below loses
    // nothing.
    const std::size_t count = std::size_t{LoadU16(*head, 12)} + LoadU16(*head, 14);
    const auto entries = At(offset + static_cast<std::uint32_t>(kResourceDirectoryBytes),
                            static_cast<std::uint32_t>(count * kResourceEntryBytes));
    if (!entries) return PeError::BadResourceDirectory;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t name = LoadU32(*entries, i * kResourceEntryBytes);
      const std::uint32_t target = LoadU32(*entries, i * kResourceEntryBytes + 4);
      Entry entry;
      if ((name & kResourceHighBit) != 0) {
        const auto text = Name(name & ~kResourceHighBit);
        if (!text) return PeError::BadResourceDirectory;
        entry.key.value = *text;
      } else {
        // A wider number would lose its upper half in the cast, and two different entries could
        // end up with the same key.
        if (name > 0xFFFF) return PeError::BadResourceDirectory;
        entry.key.value = static_cast<std::uint16_t>(name);
      }
      entry.isDirectory = (target & kResourceHighBit) != 0;
      entry.target = target & ~kResourceHighBit;
      out.push_back(std::move(entry));
    }
    return PeError::None;
  }

  // A counted UTF-16 name.
  std::optional<std::u16string> Name(std::uint32_t offset) const {
    const auto length = At(offset, 2);
    if (!length) return std::nullopt;
    const std::uint16_t units = LoadU16(*length, 0);
    // The length counts 16-bit units, not bytes: a length of 5 covers the 10 bytes right after it.
    const auto text = At(offset + 2, std::uint32_t{units} * 2);
    if (!text) return std::nullopt;
    std::u16string name;
    for (std::size_t i = 0; i < units; ++i) {
      name.push_back(static_cast<char16_t>(LoadU16(*text, 2 * i)));
    }
    return name;
  }

  // Two kinds of address meet here. The entry is found by its offset from the directory's start,
  // but the dataRva inside it counts from the image base, so it is checked with Bytes and not with
  // At. The entry's own file offset is kept so that its code page can be overwritten in place
  // without another walk.
  PeError DataEntry(std::uint32_t offset, Resource& resource) const {
    const auto entry = At(offset, kResourceDataEntryBytes);
    if (!entry) return PeError::BadResourceDirectory;
    const auto fileOffset = image_.FileOffset(directory_.rva + offset, kResourceDataEntryBytes);
    if (!fileOffset) return PeError::BadResourceDirectory;
    resource.dataRva = LoadU32(*entry, 0);
    resource.size = LoadU32(*entry, 4);
    resource.codePage = LoadU32(*entry, 8);
    resource.dataEntryOffset = *fileOffset;
    if (!image_.Bytes(resource.dataRva, resource.size)) return PeError::AddressNotInFile;
    return PeError::None;
  }

  const PeImage& image_;
  DataDirectory directory_;
};

}  // namespace

std::string_view Describe(PeError error) {
  switch (error) {
    case PeError::None: return "read";
    case PeError::NotMz: return "not an executable: no MZ signature";
    case PeError::Truncated: return "the image is cut short inside its headers";
    case PeError::NoPeSignature: return "no PE signature where the DOS header points";
    case PeError::NotPe32: return "not a 32-bit (PE32) image";
    case PeError::BadOptionalHeader: return "the optional header cannot hold the data directories it counts";
    case PeError::AddressNotInFile: return "an address points outside the file data of every section";
    case PeError::BadResourceDirectory: return "the resource directory is malformed";
    case PeError::TooManyEntries: return "more resources or imports than an image can sensibly hold";
  }
  // Reached only by a value outside the enumeration, since every enumerator returns above.
  return "unknown error";
}

// Meant for reading, not for comparing: each unit beyond ASCII becomes '?', so different names can
// give the same text. Use operator== to tell keys apart.
std::string ResourceKey::ToString() const {
  if (const auto* id = std::get_if<std::uint16_t>(&value)) {
    return std::to_string(*id);
  }
  std::string out;
  for (const char16_t unit : std::get<std::u16string>(value)) {
    out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return out;
}

// With virtualAddress 0x1000, virtualSize 0x234 and rawSize 0x400, only 0x1000 to 0x1233 count.
// The first section that fits wins. The pointer leads into sections and is good only while that
// vector stays unchanged.
const Section* PeImage::SectionHolding(std::uint32_t rva, std::uint32_t size) const {
  for (const Section& section : sections) {
    // Only what is both loaded and backed by the file: past the virtual size
    // nothing is mapped, past the raw size the loader gives zeros.
    const std::uint64_t loaded = section.virtualSize == 0 ? section.rawSize
                                                          : std::min(section.virtualSize, section.rawSize);
    const std::uint64_t begin = section.virtualAddress;
    // Summed in 64 bits, so a range near the top of the address space cannot wrap round and seem
    // to fit.
    if (rva >= begin && std::uint64_t{rva} + size <= begin + loaded) {
      return &section;
    }
  }
  return nullptr;
}

std::optional<std::size_t> PeImage::FileOffset(std::uint32_t rva, std::uint32_t size) const {
  const Section* section = SectionHolding(rva, size);
  if (section == nullptr) return std::nullopt;
  // In a section at 0x2000 with rawOffset 0x600, rva 0x2010 lies at 0x610. ParsePeImage does not
  // compare a section's raw range with the file's length, so the next line has to.
  const std::uint64_t offset = std::uint64_t{section->rawOffset} + (rva - section->virtualAddress);
  if (offset + size > file.size()) return std::nullopt;
  return static_cast<std::size_t>(offset);
}

// The span is a view of the caller's buffer, not a copy, so later writes to that buffer show
// through it.
std::optional<std::span<const std::uint8_t>> PeImage::Bytes(std::uint32_t rva, std::uint32_t size) const {
  const auto offset = FileOffset(rva, size);
  if (!offset) return std::nullopt;
  return file.subspan(*offset, size);
}

// An image may count fewer directories than the format allows; the readers below treat a missing
// one like one whose rva is 0.
std::optional<DataDirectory> PeImage::Directory(std::size_t index) const {
  if (index >= dataDirectories.size()) return std::nullopt;
  return dataDirectories[index];
}

Parsed<PeImage> ParsePeImage(std::span<const std::uint8_t> file) {
  if (!Has(file, 0, 2) || file[0] != 'M' || file[1] != 'Z') return Fail<PeImage>(PeError::NotMz);
  if (!Has(file, kDosLfanewOffset, 4)) return Fail<PeImage>(PeError::Truncated);
  const std::size_t pe = LoadU32(file, kDosLfanewOffset);
  // Covers the signature and the COFF header in one check, so the reads of both below stay inside
  // the file.
  if (!Has(file, pe, 4 + kCoffHeaderBytes)) return Fail<PeImage>(PeError::Truncated);
  if (file[pe] != 'P' || file[pe + 1] != 'E' || file[pe + 2] != 0 || file[pe + 3] != 0) {
    return Fail<PeImage>(PeError::NoPeSignature);
  }
  const std::size_t coff = pe + 4;
  const std::size_t optional = coff + kCoffHeaderBytes;
  const std::uint16_t sectionCount = LoadU16(file, coff + 2);
  const std::uint16_t optionalSize = LoadU16(file, coff + 16);
  if (!Has(file, optional, optionalSize)) return Fail<PeImage>(PeError::Truncated);
  // The size is tested first: with at least 96 bytes, the magic and the fixed fields read below
  // all lie inside the header. A header that is too short is therefore reported as NotPe32 as
  // well.
  if (optionalSize < kOptDataDirectories || LoadU16(file, optional) != kPe32Magic) {
    return Fail<PeImage>(PeError::NotPe32);
  }
  const std::uint32_t directoryCount = LoadU32(file, optional + kOptRvaAndSizesCount);
  // Limiting the count first keeps the product small. The full 16 directories need 96 + 16 * 8 =
  // 224 bytes, so a header of 216 bytes that counts 16 is refused.
  if (directoryCount > kMaxDataDirectories ||
      kOptDataDirectories + directoryCount * kDataDirectoryBytes > optionalSize) {
    return Fail<PeImage>(PeError::BadOptionalHeader);
  }

  PeImage image;
  image.file = file;
  image.machine = LoadU16(file, coff);
  image.characteristics = LoadU16(file, coff + 18);
  image.symbolTableOffset = LoadU32(file, coff + 8);
  image.symbolCount = LoadU32(file, coff + 12);
  image.osVersion = LoadVersion(file, optional + kOptOsVersion);
  image.imageVersion = LoadVersion(file, optional + kOptImageVersion);
  image.subsystemVersion = LoadVersion(file, optional + kOptSubsystemVersion);
  // The offset is kept along with the value because the stamping code writes the new checksum back
  // to this place.
  image.checksumOffset = optional + kOptChecksum;
  image.checksum = LoadU32(file, image.checksumOffset);
  image.subsystem = LoadU16(file, optional + kOptSubsystem);
  image.dataDirectoriesOffset = optional + kOptDataDirectories;
  for (std::size_t i = 0; i < directoryCount; ++i) {
    const std::size_t at = image.dataDirectoriesOffset + i * kDataDirectoryBytes;
    image.dataDirectories.push_back({LoadU32(file, at), LoadU32(file, at + 4)});
  }

  // The section table follows the optional header's stated size, not its last directory, since the
  // header may be longer than its directories need.
  const std::size_t table = optional + optionalSize;
  if (!Has(file, table, std::size_t{sectionCount} * kSectionHeaderBytes)) return Fail<PeImage>(PeError::Truncated);
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t at = table + i * kSectionHeaderBytes;
    Section section;
    // Up to eight bytes, zero-padded when shorter.
    for (std::size_t c = 0; c < 8 && file[at + c] != 0; ++c) {
      section.name.push_back(static_cast<char>(file[at + c]));
    }
    section.virtualSize = LoadU32(file, at + 8);
    section.virtualAddress = LoadU32(file, at + 12);
    section.rawSize = LoadU32(file, at + 16);
    section.rawOffset = LoadU32(file, at + 20);
    section.characteristics = LoadU32(file, at + 36);
    image.sections.push_back(std::move(section));
  }
  return {std::move(image), PeError::None};
}

Parsed<std::vector<Resource>> ReadResources(const PeImage& image) {
  const std::optional<DataDirectory> directory = image.Directory(kDirectoryResource);
  // Having no resources is a valid result: an empty list with PeError::None, unlike the missing
  // value of a failure.
  if (!directory || directory->rva == 0) return {std::vector<Resource>{}, PeError::None};
  if (!image.Bytes(directory->rva, directory->size)) return Fail<std::vector<Resource>>(PeError::AddressNotInFile);
  std::vector<Resource> resources;
  const PeError error = ResourceWalker(image, *directory).Walk(resources);
  if (error != PeError::None) return Fail<std::vector<Resource>>(error);
  return {std::move(resources), PeError::None};
}

Parsed<std::vector<std::string>> ReadImportedDlls(const PeImage& image) {
  const std::optional<DataDirectory> directory = image.Directory(kDirectoryImport);
  if (!directory || directory->rva == 0) return {std::vector<std::string>{}, PeError::None};
  std::vector<std::string> names;
  // The list ends at the first all-zero descriptor; the directory's size is not consulted. That
  // test precedes the limit, so exactly 4096 names still pass.
  for (std::uint32_t rva = directory->rva;; rva += static_cast<std::uint32_t>(kImportDescriptorBytes)) {
    const auto descriptor = image.Bytes(rva, kImportDescriptorBytes);
    if (!descriptor) return Fail<std::vector<std::string>>(PeError::AddressNotInFile);
    if (std::all_of(descriptor->begin(), descriptor->end(), [](std::uint8_t b) { return b == 0; })) break;
    if (names.size() == kMaxImports) return Fail<std::vector<std::string>>(PeError::TooManyEntries);
    // The name runs to its zero byte, which must lie in the same section.
    std::string name;
    // The name field holds an address, not an offset into the directory. Length is tested before
    // the terminator, so 4095 characters is the longest name accepted; a longer one gives the same
    // error as one that leaves the file data.
    for (std::uint32_t at = LoadU32(*descriptor, 12);; ++at) {
      const auto byte = image.Bytes(at, 1);
      if (!byte || name.size() == kMaxNameBytes) return Fail<std::vector<std::string>>(PeError::AddressNotInFile);
      if ((*byte)[0] == 0) break;
      name.push_back(static_cast<char>((*byte)[0]));
    }
    names.push_back(std::move(name));
  }
  return {std::move(names), PeError::None};
}

// Skipping the field by position means the old checksum need not be cleared before the call.
std::uint32_t ComputeChecksum(std::span<const std::uint8_t> file, std::size_t checksumOffset) {
  // The field itself counts as 0, wherever it lies.
  const auto byteAt = [&](std::size_t i) -> std::uint32_t {
    const bool inField = i >= checksumOffset && i - checksumOffset < 4;
    return i < file.size() && !inField ? file[i] : 0u;
  };
  std::uint64_t sum = 0;
  // In a file of odd length the last byte is paired with a 0, which byteAt returns past the end.
  for (std::size_t i = 0; i < file.size(); i += 2) {
    sum += byteAt(i) | byteAt(i + 1) << 8;
    // Adds the carry back in at the low end: 0xFFFF + 0x0002 = 0x10001 becomes 0x0001 + 1 =
    // 0x0002.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  // The length is added after the folding, so the result can exceed 16 bits.
  return static_cast<std::uint32_t>(sum + file.size());
}

}  // namespace quorvan::pe
