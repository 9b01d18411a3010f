/*
 * Keeps picture palettes distinct index by index, nudging a colour only while one of the caller's
 * earlier palettes holds it at the same place, and builds grey ramps.
 */
#include "palette_rules.h"

#include <algorithm>
#include <array>

namespace artwork {

namespace {

bool TakenAt(const Colour8& c, std::size_t index, const std::vector<std::vector<Colour8>>& earlier) {
  return std::any_of(earlier.begin(), earlier.end(), [&](const std::vector<Colour8>& other) {
    return index < other.size() && other[index] == c;
  });
}

// Clamped as an int before narrowing, so 255 + 1 stays 255 and does not wrap to 0.
std::uint8_t Step(std::uint8_t v, int by) { return static_cast<std::uint8_t>(std::clamp(v + by, 0, 255)); }

}  // namespace

void SetApart(std::vector<Colour8>& palette, const std::vector<std::vector<Colour8>>& earlier) {
  // Candidates at growing distance: ±1 blue, ±1 red, ±1 green, then ±2 …
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Colour8 original = palette[i];
    // Distances 1, 2, 3, 4 give by = 1, -1, 2, -2. Each try starts from original, so steps do not
    // add up across rounds.
    for (int distance = 1; TakenAt(palette[i], i, earlier); ++distance) {
      const int by = (distance + 1) / 2 * (distance % 2 == 1 ? 1 : -1);
      const std::array<Colour8, 3> tries{
          Colour8{original.r, original.g, Step(original.b, by)},
          Colour8{Step(original.r, by), original.g, original.b},
          Colour8{original.r, Step(original.g, by), original.b}};
      for (const Colour8& c : tries) {
        if (!TakenAt(c, i, earlier)) {
          palette[i] = c;
          break;
        }
      }
    }
  }
}

std::vector<Colour8> GreyRamp(int count) {
  std::vector<Colour8> ramp;
  for (int i = 0; i < count; ++i) {
    // Integer steps reach both ends: 16 greys rise by 17, from 0 to 255.
    const auto v = static_cast<std::uint8_t>(i * 255 / (count - 1));
    ramp.push_back({v, v, v});
  }
  return ramp;
}

}  // namespace artwork
