/*
 * Converts a single-image icon file into the bytes of an icon image resource and of the group
 * resource that refers to it. MakeIconResources checks the file from the header inwards, each step
 * making the next reads valid, and writes output only once all checks have passed. Failures return
 * an error and no resources.
 */
#include "resources/icon_resources.h"

#include "resources/little_endian.h"

namespace quorvan {

namespace {

constexpr std::size_t kFileHeaderBytes = 6;
constexpr std::size_t kDirectoryEntryBytes = 16;
constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint32_t kInfoHeaderBytes = 40;

IconResult Fail(IconFileError error) { return {std::nullopt, error}; }

}  // namespace

std::string_view Describe(IconFileError error) {
  switch (error) {
    case IconFileError::None: return "converted";
    case IconFileError::Truncated: return "the icon file is shorter than its header and directory";
    case IconFileError::NotAnIcon: return "not an icon file: reserved field or resource type wrong";
    case IconFileError::NotOneImage: return "the icon file must hold exactly one image";
    case IconFileError::ImageOutsideFile: return "the directory places the image past the end of the file";
    case IconFileError::BadImageHeader: return "the image does not start with a 40-byte bitmap info header";
  }
  return "unknown error";
}

IconResult MakeIconResources(std::span<const std::uint8_t> iconFile, std::uint16_t imageId) {
  if (!Has(iconFile, 0, kFileHeaderBytes)) {
    return Fail(IconFileError::Truncated);
  }
  if (LoadU16(iconFile, 0) != 0 || LoadU16(iconFile, 2) != kTypeIcon) {
    return Fail(IconFileError::NotAnIcon);
  }
  if (LoadU16(iconFile, 4) != 1) {
    return Fail(IconFileError::NotOneImage);
  }
  if (!Has(iconFile, kFileHeaderBytes, kDirectoryEntryBytes)) {
    return Fail(IconFileError::Truncated);
  }
  const std::span<const std::uint8_t> entry = iconFile.subspan(kFileHeaderBytes, kDirectoryEntryBytes);
  const std::uint32_t imageSize = LoadU32(entry, 8);
  const std::uint32_t imageOffset = LoadU32(entry, 12);
  // Has compares without adding offset and size, so large stored values cannot wrap around;
  // subspan below relies on this check.
  if (!Has(iconFile, imageOffset, imageSize)) {
    return Fail(IconFileError::ImageOutsideFile);
  }
  const std::span<const std::uint8_t> image = iconFile.subspan(imageOffset, imageSize);
  // The 40 bytes also guarantee that the reads at 12 and 14 below lie inside the image, where
  // LoadU16 would otherwise quietly give 0.
  if (!Has(image, 0, kInfoHeaderBytes) || LoadU32(image, 0) != kInfoHeaderBytes) {
    return Fail(IconFileError::BadImageHeader);
  }

  IconResources out;
  out.image.assign(image.begin(), image.end());
  AppendU16(out.group, 0);  // reserved
  AppendU16(out.group, kTypeIcon);
  AppendU16(out.group, 1);  // one image
  // Width, height, colour count and reserved, as the file's directory has them.
  out.group.insert(out.group.end(), entry.begin(), entry.begin() + 4);
  AppendU16(out.group, LoadU16(image, 12));  // planes
  AppendU16(out.group, LoadU16(image, 14));  // bits per pixel
  AppendU32(out.group, imageSize);
  // The file's entry ends in a 4-byte offset where the group's has this 2-byte id, so 16 bytes
  // become 14 and the group totals 6 + 14 = 20.
  AppendU16(out.group, imageId);
  return {std::move(out), IconFileError::None};
}

}  // namespace quorvan
