#pragma once
// A reader of 32-bit PE images (PE32), enough to check and stamp what the
// build puts into the executable: headers, sections, resources, imports.
// It reads only inside the given bytes; whatever does not fit is an error.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvan::pe {

inline constexpr std::uint16_t kMachineI386 = 0x014C;
inline constexpr std::uint16_t kSubsystemWindowsGui = 2;
inline constexpr std::size_t kDirectoryImport = 1;
inline constexpr std::size_t kDirectoryResource = 2;
// Called "architecture" in later documents; the loader ignores it, and it
// holds the image's description string.
inline constexpr std::size_t kDirectoryDescription = 7;

enum class PeError {
  None,
  NotMz,                 // no "MZ" at the start
  Truncated,             // a header lies past the end of the file
  NoPeSignature,         // no "PE\0\0" where the DOS header points
  NotPe32,               // an optional header other than the 32-bit one
  BadOptionalHeader,     // its size cannot hold the data directories it counts
  AddressNotInFile,      // a directory or name points outside every section's file data
  BadResourceDirectory,  // not the three levels of type, id and language
  TooManyEntries,        // more resources or imports than any image holds
};

std::string_view Describe(PeError error);

struct Section {
  std::string name;
  std::uint32_t virtualAddress = 0;
  std::uint32_t virtualSize = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
  std::uint32_t characteristics = 0;
};

struct DataDirectory {
  std::uint32_t rva = 0;
  std::uint32_t size = 0;
};

struct Version {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  bool operator==(const Version&) const = default;
};

// A resource type or id: a number, or a name.
struct ResourceKey {
  std::variant<std::uint16_t, std::u16string> value;
  bool operator==(const ResourceKey&) const = default;
  std::string ToString() const;
};

struct Resource {
  ResourceKey type;
  ResourceKey id;
  std::uint16_t language = 0;
  std::uint32_t dataRva = 0;
  std::uint32_t size = 0;
  std::uint32_t codePage = 0;
  // Where the resource's data entry lies in the file, for stamping it.
  std::size_t dataEntryOffset = 0;
};

// The parsed headers of an image; the bytes stay with the caller and must
// outlive it.
class PeImage {
 public:
  std::uint16_t machine = 0;
  std::uint16_t characteristics = 0;
  // The COFF symbol table: none in a stripped image.
  std::uint32_t symbolTableOffset = 0;
  std::uint32_t symbolCount = 0;
  std::uint16_t subsystem = 0;
  Version osVersion;
  Version imageVersion;
  Version subsystemVersion;
  std::uint32_t checksum = 0;
  std::size_t checksumOffset = 0;
  // Where data directory 0 lies in the file; entry i follows 8 * i bytes on.
  std::size_t dataDirectoriesOffset = 0;
  std::vector<DataDirectory> dataDirectories;
  std::vector<Section> sections;

  // The section whose loaded, file-backed part holds [rva, rva + size).
  const Section* SectionHolding(std::uint32_t rva, std::uint32_t size) const;
  // Where [rva, rva + size) lies in the file, when it lies in one section's
  // file data.
  std::optional<std::size_t> FileOffset(std::uint32_t rva, std::uint32_t size) const;
  std::optional<std::span<const std::uint8_t>> Bytes(std::uint32_t rva, std::uint32_t size) const;
  std::optional<DataDirectory> Directory(std::size_t index) const;

  std::span<const std::uint8_t> file;
};

template <typename T>
struct Parsed {
  std::optional<T> value;
  PeError error = PeError::None;
};

Parsed<PeImage> ParsePeImage(std::span<const std::uint8_t> file);

// Every resource, in directory order (types, then ids, then languages). An
// image without a resource directory has none.
Parsed<std::vector<Resource>> ReadResources(const PeImage& image);

// The names of the DLLs in the import directory, as stored.
Parsed<std::vector<std::string>> ReadImportedDlls(const PeImage& image);

// The PE checksum: the file summed as 16-bit words with end-around carry,
// the checksum field itself counted as 0, plus the file length.
std::uint32_t ComputeChecksum(std::span<const std::uint8_t> file, std::size_t checksumOffset);

}  // namespace quorvan::pe
