#pragma once
// Turns an icon file into the two resources that carry it in an executable:
// the image (the bytes after the file's header and directory) and the icon
// group that lists it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvan {

// Header (6 bytes) and one group entry (14 bytes).
inline constexpr std::size_t kIconGroupBytes = 20;

enum class IconFileError {
  None,
  Truncated,         // shorter than its header and directory
  NotAnIcon,         // reserved field not 0 or resource type not 1
  NotOneImage,       // the executable carries exactly one icon image
  ImageOutsideFile,  // the directory's offset and size reach past the file
  BadImageHeader,    // the image does not start with a 40-byte bitmap info header
};

std::string_view Describe(IconFileError error);

struct IconResources {
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> group;
};

struct IconResult {
  std::optional<IconResources> resources;
  IconFileError error = IconFileError::None;
};

// The group names the image by imageId. Its planes and bits per pixel come
// from the image's own info header: an icon file's directory may leave both
// 0, and the group entry is what Windows matches against the display.
IconResult MakeIconResources(std::span<const std::uint8_t> iconFile, std::uint16_t imageId);

}  // namespace quorvan
