#pragma once
// The program's icon: a snow-capped peak under the sun, over its lake, drawn
// pixel by pixel in sixteen colours so that it reads at 32 × 32.

#include <array>
#include <cstdint>

#include "file_images.h"

namespace artwork {

struct IconArt {
  std::array<Colour8, 16> palette;
  std::array<std::uint8_t, kIconSize * kIconSize> pixels;  // top row first
};

IconArt DrawIcon();

}  // namespace artwork
