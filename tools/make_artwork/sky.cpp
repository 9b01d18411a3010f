/*
 * Computes the light that arrives from the sky along a ray. Colour adds up the gradient, stars,
 * aurora and disc, then lets Clouds cover that sum, so Clouds has to come last. Haze takes
 * Gradient alone, which gives distant land a colour free of stars, disc and clouds. The object
 * keeps a reference to the lighting, which must outlive it.
 */
#include "sky.h"

#include <cmath>

#include "noise.h"

namespace artwork {

namespace {
constexpr double kCloudHeight = 4.0;  // kilometres above the lake
}

Sky::Sky(const Lighting& light, Vec3 sunDirection, std::uint32_t seed)
    : light_(light), sun_(sunDirection), seed_(seed) {
  // Needs a sun away from the vertical, where this cross product would vanish.
  discRight_ = Normalise(Cross({0.0, 1.0, 0.0}, sun_));
  discUp_ = Cross(sun_, discRight_);
}

Vec3 Sky::Gradient(Vec3 dir) const {
  // Directions below the horizon count as level and start from the horizon colour.
  const double up = std::max(dir.y, 0.0);
  const Vec3 base = Mix(light_.horizon, light_.zenith, SmoothStep(0.0, 1.0, std::sqrt(up) * light_.skyFalloff));
  const double toward = std::max(Dot(dir, sun_), 0.0);
  // A wide halo, brighter low down where the light crosses more air.
  const double halo = PowInt(toward, 4) * 0.35 * PowInt(1.0 - up, 3) + PowInt(toward, 48) * 0.5;
  return base + light_.sunColour * (halo * light_.glow);
}

// The sky a little above the horizon, in the same compass direction.
Vec3 Sky::Haze(Vec3 dir) const {
  const Vec3 level = Normalise({dir.x, 0.0, dir.z});
  return Gradient(Normalise(level + Vec3{0.0, 0.1, 0.0}));
}

Vec3 Sky::Disc(Vec3 dir) const {
  const double along = Dot(dir, sun_);
  // The projection divides by along, so directions at right angles to the sun or behind it leave
  // first.
  if (along <= 0.0) {
    return {};
  }
  const Vec3 offset = dir * (1.0 / along) - sun_;  // on the tangent plane
  const double r = Length(offset) / light_.discRadius;
  if (r >= 1.0) {
    return {};
  }
  const double edge = SmoothStep(1.0, 0.85, r);
  if (!light_.moon) {
    return light_.discColour * edge;
  }
  const double u = Dot(offset, discRight_) / light_.discRadius;
  const double v = Dot(offset, discUp_) / light_.discRadius;
  const double maria = SmoothStep(0.0, 0.4, Fbm(u * 1.8 + 3.0, v * 1.8, seed_ + 71, 4));
  const double limb = 1.0 - 0.25 * r * r;
  return light_.discColour * (edge * limb * (1.0 - 0.5 * maria));
}

Vec3 Sky::Stars(Vec3 dir) const {
  if (light_.stars <= 0.0 || dir.y <= 0.0) {
    return {};
  }
  // Cuts directions into cells 1/380 wide. Negative values pass through a signed integer first, as
  // a direct cast to unsigned would be undefined.
  const auto cell = [](double v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(v * 380.0))); };
  const std::uint32_t cx = cell(dir.x), cy = cell(dir.y), cz = cell(dir.z);
  const double chance = HashUnit(cx, cy * 4099u + cz, seed_ + 17);
  // At stars = 1 a cell lights up when its hash is at most 0.0035, at 0.5 when it is at most
  // 0.00175.
  if (chance > 0.0035 * light_.stars) {
    return {};
  }
  const double brightness = PowInt(HashUnit(cx, cy, cz + seed_), 3) * 1.4 + 0.12;
  const double tint = HashUnit(cz, cx, cy + seed_);
  return Vec3{0.85 + 0.15 * tint, 0.9, 1.0 - 0.15 * tint} * (brightness * SmoothStep(0.02, 0.25, dir.y));
}

Vec3 Sky::Aurora(Vec3 dir) const {
  // The lower limit also bounds t: the top layer, at 4.98, is less than 249 units away.
  if (light_.aurora <= 0.0 || dir.y <= 0.02) {
    return {};
  }
  Vec3 sum;
  for (int layer = 0; layer < 28; ++layer) {
    const double height = 1.2 + layer * 0.14;  // curtains hang from 1.2 up to 5 units
    const double t = height / dir.y;
    const double x = dir.x * t;
    const double z = dir.z * t;
    // line is zero along a wavering curtain near z = -11; the second, fainter band lies 3 units
    // nearer, around z = -8.
    const double line = z + 11.0 + 3.0 * Fbm(x * 0.12, 0.3, seed_ + 91, 3);
    const double band = ExpNeg(line * line * 1.5) + 0.6 * ExpNeg((line - 3.0) * (line - 3.0) * 0.8);
    // Noise taken from x alone repeats in every layer, which draws the rays out vertically.
    const double rays = 2.0 * PowInt(0.5 + 0.5 * Noise(x * 1.6, 0.0, seed_ + 93), 3) * (0.6 + 0.4 * Noise(x * 7.0, 0.0, seed_ + 95));
    // Green low down, fading into violet at the curtains' upper edge.
    const double up = layer / 28.0;
    const Vec3 colour = Mix(Rgb(0x30FF90), Rgb(0xC050FF), SmoothStep(0.3, 0.9, up));
    const double strength = (1.0 - up) * (1.0 - up) + 0.35 * SmoothStep(0.3, 0.7, up) * (1.0 - up);
    sum += colour * (band * rays * strength * 0.09 / (1.0 + t * 0.02));
  }
  return sum * (light_.aurora * SmoothStep(0.02, 0.2, dir.y));
}

Vec3 Sky::Clouds(Vec3 origin, Vec3 dir, Vec3 behind) const {
  if (light_.cloudCover <= 0.0 || dir.y <= 0.0) {
    return behind;
  }
  const double t = (kCloudHeight - origin.y) / dir.y;
  const double s = 0.12 * light_.cloudScale;
  const double x = (origin.x + dir.x * t) * s;
  const double z = (origin.z + dir.z * t) * s * 1.6;
  const double field = 0.5 + 0.5 * Fbm(x, z, seed_ + 31, 6);
  // More cover lowers the threshold: 0.35 gives 0.6275, 0.75 gives 0.4875.
  const double threshold = 0.75 - 0.35 * light_.cloudCover;
  const double density = SmoothStep(threshold - 0.05, threshold + 0.25, field);
  if (density <= 0.0) {
    return behind;
  }
  // Lit where the field thins towards the sun, shaded where it thickens.
  const double towardSun = 0.5 + 0.5 * Fbm(x + sun_.x * 0.25, z + sun_.z * 0.25, seed_ + 31, 6);
  // Equal samples give 0.55; a field thinner by 0.05 towards the sun gives 0.85.
  const double lit = Clamp01(0.55 + (field - towardSun) * 6.0);
  const double rim = PowInt(std::max(Dot(dir, sun_), 0.0), 12) * (1.0 - density) * 2.0;
  const Vec3 colour = Mix(light_.cloudShade, light_.cloudLit, lit) + light_.sunColour * (rim * light_.glow);
  const double fade = ExpNeg(t * 0.012);
  return Mix(behind, colour, density * fade);
}

Vec3 Sky::Colour(Vec3 origin, Vec3 dir) const {
  const Vec3 back = Gradient(dir) + Stars(dir) + Aurora(dir) + Disc(dir);
  return Clouds(origin, dir, back);
}

}  // namespace artwork
