#include "icon_art.h"

#include <algorithm>
#include <cstdlib>

namespace artwork {

namespace {

enum Ink : std::uint8_t {
  SkyTop, SkyMid, SkyLow, Horizon, SunRim, SunCore, Snow, SnowShade,
  RockLit, RockShade, Forest, ForestDark, Lake, LakeDeep, Glint, TreeShadow
};

constexpr std::array<Colour8, 16> kPalette{{
    {0x2A, 0x5C, 0xB0}, {0x4A, 0x84, 0xD0}, {0x7C, 0xB0, 0xE8}, {0xC4, 0xDE, 0xF4},
    {0xFF, 0xB0, 0x20}, {0xFF, 0xEC, 0x80}, {0xFF, 0xFF, 0xFF}, {0xA8, 0xBC, 0xDC},
    {0x8A, 0x86, 0x90}, {0x4E, 0x50, 0x66}, {0x2E, 0x7A, 0x3A}, {0x18, 0x4A, 0x2A},
    {0x28, 0x6C, 0xB8}, {0x16, 0x40, 0x80}, {0xA8, 0xD4, 0xF8}, {0x10, 0x18, 0x2C},
}};

constexpr int kShore = 21;  // first row of the lake

// Height of the mountains' outline above row kShore, at column x.
int Ridge(int x) {
  const int big = 17 - std::abs(x - 11) * 17 / 12;   // the main peak, top at column 11
  const int side = 11 - std::abs(x - 24) * 11 / 9;    // a lower one to the right
  return std::max({big, side, 2});
}

Ink Sky(int x, int y) {
  const int dx = x - 25, dy = y - 6;
  const int r2 = dx * dx + dy * dy;
  if (r2 <= 6) return SunCore;
  if (r2 <= 14) return SunRim;
  // Bands of sky, each boundary row a checkerboard of the two bands.
  const bool odd = ((x + y) & 1) != 0;
  if (y < 4 || (y == 4 && odd)) return SkyTop;
  if (y < 10 || (y == 10 && odd)) return SkyMid;
  return y < 15 || (y == 15 && odd) ? SkyLow : Horizon;
}

// The land above the shore: rock lit from the sun on the right, snow above
// a ragged line, a fringe of forest along the water.
Ink Land(int x, int y) {
  const int height = kShore - y;  // 1 .. 17
  if (height <= 2 + ((x * 7) % 3 == 0 ? 1 : 0)) return height == 1 ? ForestDark : Forest;
  const bool big = 17 - std::abs(x - 11) * 17 / 12 >= 11 - std::abs(x - 24) * 11 / 9;
  const int peak = big ? 11 : 24;
  const bool lit = x >= peak;
  const int snowFrom = (big ? 10 : 7) + ((x * 5) % 4 == 0 ? -1 : 0);
  if (height >= snowFrom) return lit ? Snow : SnowShade;
  return lit ? RockLit : RockShade;
}

// The lake mirrors the peak, darker, with bands of light on the ripples.
Ink Water(int x, int y) {
  const int depth = y - kShore + 1;  // 1 .. 11
  if ((y == 24 && x > 14 && x < 30) || (y == 27 && x > 3 && x < 12) || (y == 29 && x > 18 && x < 27)) {
    return Glint;
  }
  if (depth == 1) return TreeShadow;  // the wooded shore's reflection
  return depth <= Ridge(x) / 2 ? LakeDeep : Lake;
}

}  // namespace

IconArt DrawIcon() {
  IconArt art{kPalette, {}};
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      Ink ink;
      if (y >= kShore) {
        ink = Water(x, y);
      } else if (kShore - y <= Ridge(x)) {
        ink = Land(x, y);
      } else {
        ink = Sky(x, y);
      }
      art.pixels[static_cast<std::size_t>(y * kIconSize + x)] = ink;
    }
  }
  return art;
}

}  // namespace artwork
