/*
 * Builds repeatable noise from an integer hash. Noise hashes the four lattice corners round a
 * point to pick gradients and blends their contributions; Fbm and Ridged add up octaves of it,
 * giving each its own seed. No state is kept, so equal arguments give equal results.
 */
#include "noise.h"

#include <cmath>

namespace artwork {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

double HashUnit(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // The top 24 bits over 2^24 convert exactly, and the largest result is 1 - 2^-24, never 1.
  return static_cast<double>(Hash(x, y, seed) >> 8) / 16777216.0;
}

namespace {

// Sixteen unit gradients spread evenly round the circle (cos, sin of k·22.5°).
constexpr double kGradients[16][2] = {
    {1.0, 0.0},        {0.92388, 0.38268},   {0.70711, 0.70711},   {0.38268, 0.92388},
    {0.0, 1.0},        {-0.38268, 0.92388},  {-0.70711, 0.70711},  {-0.92388, 0.38268},
    {-1.0, 0.0},       {-0.92388, -0.38268}, {-0.70711, -0.70711}, {-0.38268, -0.92388},
    {0.0, -1.0},       {0.38268, -0.92388},  {0.70711, -0.70711},  {0.92388, -0.38268}};

// Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring cells join
// without a visible crease.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double Corner(std::int64_t ix, std::int64_t iy, double fx, double fy, std::uint32_t seed) {
  // Negative coordinates wrap to large unsigned values, which is well defined, and the low four
  // bits choose one of the 16 gradients.
  const auto* g = kGradients[Hash(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy), seed) & 15u];
  return g[0] * fx + g[1] * fy;
}

}  // namespace

double Noise(double x, double y, std::uint32_t seed) {
  // Floor rather than a plain cast, which would round towards zero: -0.25 must fall in cell -1
  // with fraction 0.75.
  const double flx = std::floor(x);
  const double fly = std::floor(y);
  const auto ix = static_cast<std::int64_t>(flx);
  const auto iy = static_cast<std::int64_t>(fly);
  const double fx = x - flx;
  const double fy = y - fly;
  const double u = Fade(fx);
  const double v = Fade(fy);
  const double a = Corner(ix, iy, fx, fy, seed);
  const double b = Corner(ix + 1, iy, fx - 1.0, fy, seed);
  const double c = Corner(ix, iy + 1, fx, fy - 1.0, seed);
  const double d = Corner(ix + 1, iy + 1, fx - 1.0, fy - 1.0, seed);
  // Gradient noise of unit gradients peaks near ±0.7; scale to about ±1.
  return 1.4 * (a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v);
}

double Fbm(double x, double y, std::uint32_t seed, int octaves, double gain) {
  double sum = 0.0;
  double amplitude = 1.0;
  double total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * Noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
    total += amplitude;
    amplitude *= gain;
    // Rotate a little between octaves so that the grid never lines up.
    const double nx = 1.6 * x - 1.2 * y;
    // Uses the old x, hence nx. The matrix's columns have length 2, so this step also doubles the
    // frequency.
    y = 1.2 * x + 1.6 * y;
    x = nx;
  }
  // Needs at least one octave, or this is 0 / 0.
  return sum / total;
}

FbmSlope SlopeOfFbm(double x, double y, std::uint32_t seed, int octaves, double e) {
  return {Fbm(x + e, y, seed, octaves) - Fbm(x - e, y, seed, octaves),
          Fbm(x, y + e, seed, octaves) - Fbm(x, y - e, seed, octaves)};
}

double Ridged(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0.0;
  double amplitude = 0.5;
  double weight = 1.0;
  double total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    double crest = 1.0 - std::fabs(Noise(x, y, seed + static_cast<std::uint32_t>(i) * 131u));
    crest *= crest;
    crest *= weight;
    // The crest already carries the previous weight, so a valley damps all finer octaves: noise of
    // 0.5 gives a crest of 0.25 and a weight of 0.4.
    weight = crest * 1.6 > 1.0 ? 1.0 : crest * 1.6;
    sum += crest * amplitude;
    total += amplitude;
    amplitude *= 0.5;
    const double nx = 1.6 * x - 1.2 * y;
    y = 1.2 * x + 1.6 * y;
    x = nx;
  }
  return sum / total;
}

}  // namespace artwork
