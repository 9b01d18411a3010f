#pragma once
// Seeded, reproducible gradient noise and the fractal sums built from it.

#include <cstdint>

namespace artwork {

// A 32-bit integer hash (two rounds of multiply-xorshift); the whole of the
// randomness in the pictures comes from here.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
// Hash mapped to [0, 1).
double HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed);

// Gradient noise in about [-1, 1], smooth, with a period far beyond any use.
double Noise(double x, double y, std::uint32_t seed);

// Sum of `octaves` layers of Noise, each twice the frequency and `gain` the
// amplitude of the one before; normalised to about [-1, 1].
double Fbm(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5);

// How much Fbm changes from -e to +e along x and along y: its slope, unscaled.
struct FbmSlope {
  double dx, dy;
};
FbmSlope SlopeOfFbm(double x, double y, std::uint32_t seed, int octaves, double e);

// Ridged multifractal: sharp crests where the noise crosses zero, each octave
// weighted by the one before so that crests carry detail and valleys are
// smooth. About [0, 1].
double Ridged(double x, double y, std::uint32_t seed, int octaves);

}  // namespace artwork
