#pragma once
// The valley: a lake at the middle of a ring of ridged mountains, sampled
// once onto a grid and then read with bilinear interpolation, so that a ray
// can take hundreds of steps cheaply.

#include <cstdint>
#include <vector>

#include "colour_math.h"

namespace artwork {

class Terrain {
 public:
  explicit Terrain(std::uint32_t seed);

  // Height in kilometres above the lake's surface; far below it off the grid.
  double Height(double x, double z) const;
  Vec3 Normal(double x, double z) const;
  static constexpr double kHalfExtent = 18.0;  // the grid spans ±18 km

  // Distance along the ray to the land, or a negative value if it reaches
  // no land before maxDistance.
  double Intersect(Vec3 origin, Vec3 dir, double maxDistance) const;
  // 0 (in the land's shadow) .. 1 (in full light), with soft edges.
  double SoftShadow(Vec3 point, Vec3 toLight) const;

 private:
  static constexpr int kCells = 1024;
  static constexpr double kCell = 2.0 * kHalfExtent / kCells;
  std::vector<float> heights_;  // (kCells + 1) squared samples
  double highest_ = 0;          // above this a ray meets no more land
};

}  // namespace artwork
