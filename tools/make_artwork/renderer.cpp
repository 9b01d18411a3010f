/*
 * Renders a view by casting four rays a pixel and turning the averaged light into colours from 0
 * to 255. Render fixes the camera axes and the sun's direction, then threads share one const
 * Tracer and each writes rows of its own. Trace settles what a ray meets first: land, which Land
 * shades through Albedo, water, or open sky; Fogged then veils land and water with distance. Water
 * calls Trace again for its mirror image, and since that ray is made to climb, one bounce is the
 * limit.
 */
#include "renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "noise.h"
#include "sky.h"

namespace artwork {

namespace {

struct Basis {
  Vec3 forward, right, up;
};

Basis CameraBasis(const Camera& camera) {
  const Vec3 forward = Normalise(camera.target - camera.position);
  // Needs a view that is not straight up or down, where this cross product would vanish.
  const Vec3 right = Normalise(Cross(forward, {0.0, 1.0, 0.0}));
  return {forward, right, Cross(right, forward)};
}

// Holds references to the terrain and the view's lighting, so both must outlive it.
class Tracer {
 public:
  Tracer(const Terrain& land, const View& view, Vec3 sun, Vec3 across)
      : land_(land), light_(view.light), sky_(view.light, sun, view.seed), sun_(sun), seed_(view.seed),
        across_(Normalise({across.x, 0.0, across.z})), along_{-across_.z, 0.0, across_.x} {}

  Vec3 Trace(Vec3 origin, Vec3 dir, bool reflected) const {
    // The lake is the plane y = 0: from 0.02 km up, a ray with dir.y = -0.01 meets it after 2 km.
    // Level and rising rays get 1e9, meaning no water.
    const double toWater = dir.y < 0.0 ? -origin.y / dir.y : 1e9;
    // Ending the land search at the water keeps the lake bed from being hit through the surface.
    const double reach = std::min(toWater, 40.0);
    const double t = land_.Intersect(origin, dir, reach);
    if (t >= 0.0) {
      return Fogged(Land(origin + dir * t), dir, t, origin.y, reflected);
    }
    if (toWater < 1e9) {
      return Fogged(Water(origin + dir * toWater, dir, reflected), dir, toWater, origin.y, reflected);
    }
    return sky_.Colour(origin, dir);
  }

 private:
  Vec3 Fogged(Vec3 colour, Vec3 dir, double t, double eyeHeight, bool reflected) const {
    const double haze = 1.0 - ExpNeg(t * light_.haze);
    colour = Mix(colour, sky_.Haze(dir), haze);
    if (light_.mist > 0.0 && !reflected) {
      // Mist lies in drifts on the water, in the bottom hundred metres: dense
      // along rays that stay low, thin where the drifts part. (Seen in the
      // lake's mirror it would only veil the water twice.)
      const Vec3 end = dir * t;
      // Uses the ray's height at its midpoint: an eye at 0.02 and an end 0.1 higher give 0.07.
      const double low = ExpNeg(std::max(eyeHeight + end.y * 0.5, 0.0) * 15.0);
      const double drifts = Clamp01(0.55 + 0.8 * Fbm(end.x * 0.5 + 0.3, end.z * 1.2, seed_ + 61, 4));
      const double amount = (1.0 - ExpNeg(t * light_.mist * drifts)) * low;
      colour = Mix(colour, light_.mistColour + sky_.Haze(dir) * 0.3, amount);
    }
    return colour;
  }

  Vec3 Albedo(Vec3 p, Vec3 n) const {
    const double detail = Fbm(p.x * 2.5, p.z * 2.5, seed_ + 41, 4);
    const double fine = Fbm(p.x * 12.0, p.z * 12.0, seed_ + 43, 3);
    const double steep = 1.0 - SmoothStep(0.55, 0.8, n.y + 0.08 * fine);
    const Vec3 rock = Mix(Rgb(0x6E655C), Rgb(0x8E8A86), 0.5 + 0.5 * detail);
    const double crowns = Fbm(p.x * 90.0, p.z * 90.0, seed_ + 45, 2);
    const Vec3 forest = Mix(Rgb(0x10221A), Rgb(0x34522A), Clamp01(0.45 + 0.4 * fine + 0.8 * crowns));
    const Vec3 meadow = Mix(Rgb(0x4A5A30), Rgb(0x6A6444), 0.5 + 0.5 * detail);
    const double treeLine = 0.75 + 0.2 * detail;
    // Each later mix covers the earlier ones: meadow over forest, then rock, snow and beach.
    Vec3 ground = Mix(forest, meadow, SmoothStep(treeLine - 0.1, treeLine + 0.1, p.y));
    ground = Mix(ground, rock, steep);
    const double snowLine = light_.snowLine + 0.3 * detail;
    // Snow needs both height and a slope gentle enough to hold it; the last term lets it cling to
    // steeper ground the higher it lies.
    const double snow = SmoothStep(snowLine - 0.08, snowLine + 0.08, p.y) *
                        SmoothStep(0.45, 0.7, n.y + 0.15 * fine + 0.1 * (p.y - snowLine));
    ground = Mix(ground, Rgb(0xF2F4F8), snow);
    const double beach = SmoothStep(0.02, 0.004, p.y + 0.01 * fine) * SmoothStep(0.6, 0.9, n.y);
    return Mix(ground, Rgb(0x575040), beach);
  }

  Vec3 Land(Vec3 p) const {
    // Crags and tree crowns below the grid's resolution, in the shading only.
    const FbmSlope crags = SlopeOfFbm(p.x * 16.0, p.z * 16.0, seed_ + 47, 3, 0.05);
    const Vec3 n = Normalise(land_.Normal(p.x, p.z) + Vec3{crags.dx, 0.0, crags.dy} * 3.5);
    const Vec3 albedo = Albedo(p, n);
    // A sun lower than y = -0.02 gives the land no direct light, and the shadow march is skipped.
    const double direct = std::max(Dot(n, sun_), 0.0) * (sun_.y > -0.02 ? land_.SoftShadow(p, sun_) : 0.0);
    const double skyLight = 0.55 + 0.45 * n.y;
    const double bounce = 0.15 * Clamp01(-n.y + 0.5);
    const Vec3 lightSum = light_.sunColour * direct + light_.ambient * (skyLight + bounce);
    return albedo * lightSum;
  }

  Vec3 Water(Vec3 p, Vec3 dir, bool reflected) const {
    const Vec3 body = light_.water * (0.3 + 0.7 * light_.ambient.y) + light_.sunColour * 0.02;
    if (reflected) {
      return body;
    }
    // Ripples: long crests across the view, a few metres apart along it.
    const FbmSlope waves = SlopeOfFbm(Dot(p, across_) * 25.0, Dot(p, along_) * 110.0, seed_ + 53, 3, 0.05);
    const double height = light_.ripples * 0.14;
    const Vec3 n = Normalise(Vec3{0.0, 1.0, 0.0} - (across_ * waves.dx + along_ * waves.dy) * height);
    Vec3 r = Reflect(dir, n);
    // Ripples can tip the reflection below the horizon; the floor keeps it rising, so Trace can
    // find only land or sky.
    r.y = std::max(r.y, 0.002);
    r = Normalise(r);
    const double facing = Clamp01(-Dot(dir, n));
    // Looking straight down gives 0.02, a grazing ray close to 1. The final mix still keeps at
    // least 0.3 of the mirror.
    const double fresnel = 0.02 + 0.98 * PowInt(1.0 - facing, 5);
    const Vec3 mirrored = Trace(p + Vec3{0.0, 0.0005, 0.0}, r, true);
    // Shallows near the shore show the lake bed.
    const double depth = -land_.Height(p.x, p.z);
    const Vec3 bed = Rgb(0x6A6048) * (light_.ambient.y + light_.sunColour.y * 0.5);
    const Vec3 under = Mix(bed, body, SmoothStep(0.0, 0.03, depth));
    return Mix(under, mirrored, std::max(fresnel, 0.3));
  }

  const Terrain& land_;
  const Lighting& light_;
  Sky sky_;
  Vec3 sun_;
  std::uint32_t seed_;
  // across_ must stay ahead of along_, whose initialiser reads it.
  Vec3 across_, along_;  // horizontal axes of the view
};

}  // namespace

TrueColourPicture Render(const Terrain& land, const View& view, int width, int height) {
  const Camera& camera = view.camera;
  const Basis basis = CameraBasis(camera);
  const Vec3& s = view.light.sunInView;
  const Vec3 sun = Normalise(basis.forward * s.x + basis.right * s.y + basis.up * s.z);
  const Tracer tracer(land, view, sun, basis.right);

  TrueColourPicture picture{width, height, std::vector<Vec3>(static_cast<std::size_t>(width * height))};
  // A picture of 1600 by 900 square pixels with halfHeight 0.3 gets 0.533.
  const double halfWidth = camera.halfHeight * width * camera.pixelAspect / height;
  const auto renderRow = [&](int y) {
    // Four rays a pixel on a rotated grid.
    constexpr double kOffsets[4][2] = {{0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};
    for (int x = 0; x < width; ++x) {
      Vec3 sum;
      for (const auto& o : kOffsets) {
        const double u = (2.0 * (x + o[0]) / width - 1.0) * halfWidth;
        const double v = (1.0 - 2.0 * (y + o[1]) / height) * camera.halfHeight;
        const Vec3 dir = Normalise(basis.forward + basis.right * u + basis.up * v);
        sum += tracer.Trace(camera.position, dir, false);
      }
      Vec3 c = sum * (0.25 * view.light.exposure);
      // Soft shoulder for highlights, then back from linear light.
      c = {1.0 - ExpNeg(c.x), 1.0 - ExpNeg(c.y), 1.0 - ExpNeg(c.z)};
      picture.pixels[static_cast<std::size_t>(y * width + x)] =
          Vec3{std::sqrt(c.x), std::sqrt(c.y), std::sqrt(c.z)} * 255.0;
    }
  };
  // Every pixel depends on nothing but its place, so rows can be shared out
  // among threads without changing a single value.
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
  std::vector<std::jthread> threads;
  for (int k = 0; k < workers; ++k) {
    // k is captured by value because the loop changes it. With 8 workers, thread 3 takes rows 3,
    // 11, 19 and so on, which spreads sky and land rows among them all.
    threads.emplace_back([&, k] {
      for (int y = k; y < height; y += workers) renderRow(y);
    });
  }
  // Must come before the return: the threads write to picture and read locals of this function.
  threads.clear();  // joins
  return picture;
}

}  // namespace artwork
