#pragma once
// The sky of one view: gradient, sun or moon with its halo, clouds on a
// plane high above the lake, stars and, on one night, an aurora.

#include <cstdint>

#include "scene.h"

namespace artwork {

class Sky {
 public:
  Sky(const Lighting& light, Vec3 sunDirection, std::uint32_t seed);

  Vec3 Colour(Vec3 origin, Vec3 dir) const;
  // The colour that distance fades the land towards, seen along dir.
  Vec3 Haze(Vec3 dir) const;

 private:
  Vec3 Gradient(Vec3 dir) const;
  Vec3 Disc(Vec3 dir) const;
  Vec3 Stars(Vec3 dir) const;
  Vec3 Aurora(Vec3 dir) const;
  Vec3 Clouds(Vec3 origin, Vec3 dir, Vec3 behind) const;

  const Lighting& light_;
  Vec3 sun_;
  Vec3 discRight_, discUp_;  // axes across the disc, for the moon's face
  std::uint32_t seed_;
};

}  // namespace artwork
