#pragma once
// What the executable's version information says about this program.

#include <cstdint>

#include "resources/version_block.h"

namespace quorvan {

// UTF-16: the code page of the version strings, and the code page that
// every resource data entry of the image gives.
inline constexpr std::uint16_t kResourceCodePage = 1200;
// English (United States).
inline constexpr std::uint16_t kVersionLanguage = 0x0409;

VersionInfo ProductVersionInfo();

}  // namespace quorvan
