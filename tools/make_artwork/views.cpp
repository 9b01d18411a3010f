/*
 * Fills in the camera and lighting of each named view as fixed data. Fields left out keep the
 * defaults of scene.h, and the designated names must follow the order of declaration there. Since
 * sunInView follows the camera's axes, turning or tilting a camera also moves its sun. Each view
 * has a seed of its own, so clouds, stars and ripples differ between them.
 */
#include "views.h"

namespace artwork {

// Every view stands a few metres above the water, as on a landing stage, and
// looks across the lake; the sun's place is given along the view's axes
// (forward, right, up), so that it stands where the picture needs it.

View AlpenglowView(double pixelAspect) {
  // The sun is behind the eye to the left and about 3 degrees up, so it lights slopes that face
  // the camera. This view alone takes its pixelAspect from the caller; the others keep 1.
  return {
      .camera = {{0.0, 0.015, 0.0}, {-7.0, 0.25, 7.0}, 0.34, pixelAspect},
      .light = {
          .sunInView = {-0.6, -0.8, 0.06},
          .sunColour = Rgb(0xFF9050) * 3.0,
          .discColour = Rgb(0xFFD0A0) * 12.0,
          .glow = 0.4,
          .zenith = Rgb(0x28488E),
          .horizon = Rgb(0xF0B8A0),
          .skyFalloff = 1.9,
          .ambient = Rgb(0x4A5A98) * 0.85,
          .water = Rgb(0x102040),
          .haze = 0.012,
          .cloudCover = 0.35,
          .cloudLit = Rgb(0xFFA888) * 1.4,
          .cloudShade = Rgb(0x6A6090),
          .snowLine = 1.3,
          .exposure = 1.7,
          .ripples = 0.3,
      },
      .seed = 11,
  };
}

View DawnView() {
  // The camera looks up by about 5.5 degrees, which cancels the sun's small rise: its y works out
  // near 0.001, right on the horizon and still above Land's limit of -0.02.
  return {
      .camera = {{-2.0, 0.02, -1.5}, {-10.0, 0.8, -3.0}, 0.3},
      .light = {
          .sunInView = {-0.3, 0.95, 0.03},
          .sunColour = Rgb(0xFF8870) * 1.6,
          .discColour = Rgb(0xFFC0A0) * 6.0,
          .glow = 0.6,
          .zenith = Rgb(0x2A3A78),
          .horizon = Rgb(0xF0B090),
          .skyFalloff = 1.5,
          .ambient = Rgb(0x5A5888) * 0.5,
          .water = Rgb(0x1C2040),
          .haze = 0.015,
          .mist = 0.35,
          .mistColour = Rgb(0xD8B0B8) * 0.7,
          .cloudCover = 0.25,
          .cloudLit = Rgb(0xFFB0A0) * 1.2,
          .cloudShade = Rgb(0x605878),
          .exposure = 1.9,
          .ripples = 0.3,
      },
      .seed = 21,
  };
}

View MorningMistView() {
  // The sun is in front, at 0.2 against a halfHeight of 0.34, which places it inside the picture's
  // height. A mist of 0.8 is the densest of these views.
  return {
      .camera = {{2.0, 0.02, -1.5}, {2.5, 1.5, -11.5}, 0.34},
      .light = {
          .sunInView = {1.0, 0.38, 0.2},
          .sunColour = Rgb(0xFFD8A0) * 2.0,
          .discColour = Rgb(0xFFF4DC) * 16.0,
          .glow = 1.2,
          .zenith = Rgb(0x4C7CC0),
          .horizon = Rgb(0xEADCC4),
          .ambient = Rgb(0x7088B0) * 0.7,
          .water = Rgb(0x284858),
          .haze = 0.03,
          .mist = 0.8,
          .mistColour = Rgb(0xFFE4C0) * 1.1,
          .cloudCover = 0.2,
          .cloudLit = Rgb(0xFFFFFF) * 1.3,
          .cloudShade = Rgb(0xA0A8B8),
          .exposure = 1.6,
          .ripples = 0.6,
      },
      .seed = 31,
  };
}

View NoonView() {
  // The sun stands about 43 degrees high and slightly behind the eye.
  return {
      .camera = {{0.5, 0.03, -1.5}, {10.0, 0.4, 0.5}, 0.3},
      .light = {
          .sunInView = {-0.3, 0.9, 0.9},
          .sunColour = Rgb(0xFFF8F0) * 2.6,
          .discColour = Rgb(0xFFFFFF) * 20.0,
          .zenith = Rgb(0x2860B8),
          .horizon = Rgb(0xA8C8E8),
          .ambient = Rgb(0x7898D0) * 0.8,
          .water = Rgb(0x1C5060),
          .haze = 0.018,
          .cloudCover = 0.55,
          .cloudLit = Rgb(0xFFFFFF) * 1.6,
          .cloudShade = Rgb(0x8C98B0),
          .exposure = 1.5,
          .ripples = 0.6,
      },
      .seed = 41,
  };
}

View AfternoonView() {
  // Cover of 0.75 is the heaviest of these views. ripples stays at its default of 1, which makes
  // this the roughest water too.
  return {
      .camera = {{2.5, 0.03, 1.5}, {3.0, 0.9, -8.5}, 0.34},
      .light = {
          .sunInView = {-0.3, -0.8, 0.6},
          .sunColour = Rgb(0xFFE8C8) * 2.4,
          .discColour = Rgb(0xFFFFF0) * 18.0,
          .zenith = Rgb(0x3468B0),
          .horizon = Rgb(0xC8D4DC),
          .ambient = Rgb(0x8090B8) * 0.75,
          .water = Rgb(0x204858),
          .haze = 0.022,
          .cloudCover = 0.75,
          .cloudScale = 1.4,
          .cloudLit = Rgb(0xFFF8F0) * 1.5,
          .cloudShade = Rgb(0x8890A0),
          .exposure = 1.5,
      },
      .seed = 51,
  };
}

View SunsetView() {
  // The sun is almost straight ahead, a little left, and with the camera's tilt about 8 degrees
  // up.
  return {
      .camera = {{-2.0, 0.03, 1.0}, {6.0, 0.6, -4.0}, 0.3},
      .light = {
          .sunInView = {1.0, -0.1, 0.08},
          .sunColour = Rgb(0xFF8040) * 1.8,
          .discColour = Rgb(0xFFE0A0) * 14.0,
          .glow = 1.4,
          .zenith = Rgb(0x30407A),
          .horizon = Rgb(0xF89050),
          .ambient = Rgb(0x604868) * 0.6,
          .water = Rgb(0x201828),
          .haze = 0.01,
          .cloudCover = 0.45,
          .cloudLit = Rgb(0xFFA060) * 1.4,
          .cloudShade = Rgb(0x604060),
          .exposure = 1.7,
          .ripples = 0.7,
      },
      .seed = 61,
  };
}

View BlueHourView() {
  // The sun's y comes to about -0.03, below the -0.02 where Land drops direct light, so sunColour
  // tints only the halo and the water. The empty discColour leaves no disc to see.
  return {
      .camera = {{2.5, 0.02, 1.5}, {-4.0, 0.4, -6.0}, 0.3},
      .light = {
          .sunInView = {0.8, 0.5, -0.06},
          .sunColour = Rgb(0xFF9060) * 0.5,
          .discColour = {},
          .glow = 0.35,
          .zenith = Rgb(0x081A50),
          .horizon = Rgb(0x5870A8),
          .ambient = Rgb(0x404C80) * 0.5,
          .water = Rgb(0x101830),
          .haze = 0.02,
          .stars = 0.5,
          .exposure = 2.2,
          .ripples = 0.4,
      },
      .seed = 71,
  };
}

View MoonlightView() {
  // discColour stays below 1, unlike the bright suns', which leaves the moon's markings visible at
  // an exposure of 3.
  return {
      .camera = {{-1.5, 0.02, -1.5}, {4.0, 0.5, 8.0}, 0.3},
      .light = {
          .sunInView = {1.0, -0.35, 0.22},
          .sunColour = Rgb(0xB0C0E0) * 0.8,
          .discColour = Rgb(0xF0F0E8) * 0.45,
          .discRadius = 0.018,
          .glow = 0.5,
          .moon = true,
          .zenith = Rgb(0x060A1C),
          .horizon = Rgb(0x1C2848),
          .ambient = Rgb(0x283458) * 0.4,
          .water = Rgb(0x080C18),
          .haze = 0.02,
          .stars = 1.0,
          .exposure = 3.0,
          .ripples = 0.5,
      },
      .seed = 81,
  };
}

View AuroraView() {
  // The camera looks along -z, where Sky::Aurora hangs its curtains around z = -11 and -8. The sun
  // is far below the horizon and has no colour, so the land gets ambient light alone.
  return {
      .camera = {{0.0, 0.02, 2.5}, {0.0, 1.2, -8.0}, 0.3},
      .light = {
          .sunInView = {0.3, 0.5, -0.6},
          .sunColour = {},
          .discColour = {},
          .glow = 0.0,
          .zenith = Rgb(0x040814),
          .horizon = Rgb(0x0C1830),
          .ambient = Rgb(0x203C48) * 0.35,
          .water = Rgb(0x04080C),
          .haze = 0.02,
          .stars = 0.8,
          .aurora = 1.5,
          .exposure = 2.4,
          .ripples = 0.3,
      },
      .seed = 91,
  };
}

}  // namespace artwork
