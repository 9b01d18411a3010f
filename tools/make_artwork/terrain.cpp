/*
 * Builds the valley's height grid once and answers ray queries against it. The constructor fills
 * heights_ from ShapeOfLand and then records the highest sample; afterwards nothing changes
 * either. Height interpolates the grid, and Normal, Intersect and SoftShadow all work through it,
 * so they see the same surface.
 */
#include "terrain.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace artwork {

namespace {

// The land before sampling: a basin whose floor lies under water, low wooded
// shores, and ridged mountains rising with the distance from the lake.
double ShapeOfLand(double x, double z, std::uint32_t seed) {
  const double warpX = x + 1.5 * Fbm(x * 0.08, z * 0.08, seed + 7, 3);
  const double warpZ = z + 1.5 * Fbm(x * 0.08 + 5.2, z * 0.08 + 1.3, seed + 9, 3);
  // Dividing x squared by 2.2 stretches the basin about 1.48 times along x.
  const double shore = std::sqrt(x * x / 2.2 + z * z) + 0.9 * Fbm(x * 0.22, z * 0.22, seed + 3, 4);
  const double lakeEdge = SmoothStep(2.8, 4.0, shore);
  const double mountainRise = SmoothStep(3.4, 6.5, shore);
  const double hills = 0.5 + 0.5 * Fbm(x * 0.35, z * 0.35, seed + 5, 7);
  const double ridges = Ridged(warpX * 0.1, warpZ * 0.1, seed + 11, 9);
  const double massif = 0.55 + 0.45 * Fbm(x * 0.06, z * 0.06, seed + 13, 2);
  // With both masks at 0 the floor lies at -0.15, 150 m under water; lakeEdge at 1 lifts it to
  // 0.02 plus the hills.
  return -0.15 + lakeEdge * (0.17 + 0.25 * hills) + mountainRise * massif * 5.5 * ridges * (0.3 + 0.7 * ridges);
}

}  // namespace

Terrain::Terrain(std::uint32_t seed) : heights_(static_cast<std::size_t>(kCells + 1) * (kCells + 1)) {
  for (int j = 0; j <= kCells; ++j) {
    for (int i = 0; i <= kCells; ++i) {
      heights_[static_cast<std::size_t>(j) * (kCells + 1) + static_cast<std::size_t>(i)] =
          static_cast<float>(ShapeOfLand(-kHalfExtent + i * kCell, -kHalfExtent + j * kCell, seed));
    }
  }
  highest_ = *std::max_element(heights_.begin(), heights_.end());
}

double Terrain::Height(double x, double z) const {
  const double gx = (x + kHalfExtent) / kCell;
  const double gz = (z + kHalfExtent) / kCell;
  // The strict upper bound leaves a neighbour at i + 1 and j + 1 for the interpolation; the
  // negated form also turns away NaN.
  if (!(gx >= 0.0 && gz >= 0.0 && gx < kCells && gz < kCells)) {
    return -10.0;
  }
  const int i = static_cast<int>(gx);
  const int j = static_cast<int>(gz);
  const double fx = gx - i;
  const double fz = gz - j;
  const std::size_t at = static_cast<std::size_t>(j) * (kCells + 1) + static_cast<std::size_t>(i);
  const double a = heights_[at];
  const double b = heights_[at + 1];
  const double c = heights_[at + kCells + 1];
  const double d = heights_[at + kCells + 2];
  return Mix(Mix(a, b, fx), Mix(c, d, fx), fz);
}

Vec3 Terrain::Normal(double x, double z) const {
  constexpr double e = 1.5 * kCell;
  return Normalise({Height(x - e, z) - Height(x + e, z), 2.0 * e, Height(x, z - e) - Height(x, z + e)});
}

double Terrain::Intersect(Vec3 origin, Vec3 dir, double maxDistance) const {
  double t = 0.005;
  double previousT = t;
  double previousGap = origin.y - Height(origin.x, origin.z);
  for (int step = 0; step < 600 && t < maxDistance; ++step) {
    const Vec3 p = origin + dir * t;
    if (p.y > highest_ && dir.y >= 0.0) {
      return -1.0;
    }
    const double gap = p.y - Height(p.x, p.z);
    // Counts as a hit within a margin that grows with distance: 5 m at 10 km.
    if (gap < 0.0005 * t) {
      // Between the last point above the land and this one: interpolate.
      const double k = previousGap / (previousGap - gap);
      return previousT + (t - previousT) * Clamp01(k);
    }
    previousT = t;
    previousGap = gap;
    // Moves by less than the gap, because a slope ahead may be nearer than the ground below; the
    // minimum keeps grazing rays moving.
    t += std::max(0.45 * gap, 0.002 * t + 0.001);
  }
  return -1.0;
}

double Terrain::SoftShadow(Vec3 point, Vec3 toLight) const {
  double light = 1.0;
  double t = 0.02;
  for (int step = 0; step < 64 && t < 25.0; ++step) {
    const Vec3 p = point + toLight * t;
    if (p.y > highest_) {
      break;
    }
    const double gap = p.y - Height(p.x, p.z);
    if (gap <= 0.0) {
      return 0.0;
    }
    // The tightest clearance along the way decides: 0.05 km at a distance of 1 km gives 0.5, and a
    // tenth of the distance or more gives full light.
    light = std::min(light, 10.0 * gap / t);
    t += std::clamp(0.5 * gap, 0.02, 0.6);
  }
  return SmoothStep(0.0, 1.0, light);
}

}  // namespace artwork
