#pragma once
// Ray-traces one view of the valley into a true-colour picture.

#include <vector>

#include "scene.h"
#include "terrain.h"

namespace artwork {

// Colours 0..255 a channel, top row first.
struct TrueColourPicture {
  int width = 0;
  int height = 0;
  std::vector<Vec3> pixels;
};

TrueColourPicture Render(const Terrain& land, const View& view, int width, int height);

}  // namespace artwork
