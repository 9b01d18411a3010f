#pragma once
// What one picture shows: where the eye stands and how the lake is lit.

#include <cstdint>

#include "colour_math.h"

namespace artwork {

struct Camera {
  Vec3 position{};        // kilometres; the lake's surface is y = 0
  Vec3 target{};          // the point at the centre of the picture
  double halfHeight = 0;  // tangent of half the vertical field of view
  // Width of a displayed pixel over its height: 1 unless the picture is
  // stretched unevenly when it is drawn.
  double pixelAspect = 1.0;
};

struct Lighting {
  // The sun (or moon) is placed relative to the view: forward, right and up
  // components along the camera's axes, normalised by the renderer.
  Vec3 sunInView{};
  Vec3 sunColour{};    // direct light on the land
  Vec3 discColour{};   // the disc itself, usually far brighter
  double discRadius = 0.012;  // radians
  double glow = 1.0;          // strength of the halo round the disc
  bool moon = false;          // a moon with its darker seas, not a plain disc
  Vec3 zenith{}, horizon{};   // sky gradient
  double skyFalloff = 1.6;    // larger: the zenith colour reaches lower
  Vec3 ambient{};             // light from the whole sky on the land
  Vec3 water{};               // colour of the lake's body
  double haze = 0.05;         // aerial perspective per kilometre
  double mist = 0.0;          // low fog lying on the lake
  Vec3 mistColour{};
  double cloudCover = 0.0;    // 0 clear .. 1 overcast
  double cloudScale = 1.0;    // larger: smaller clouds
  Vec3 cloudLit{}, cloudShade{};
  double stars = 0.0;
  double aurora = 0.0;
  double snowLine = 1.3;      // kilometres above the lake
  double exposure = 1.0;
  double ripples = 1.0;       // wave height on the lake
};

struct View {
  Camera camera;
  Lighting light;
  std::uint32_t seed = 1;     // clouds, stars and ripples
};

}  // namespace artwork
