#pragma once
// The saver's pictures each carry a palette of their own: no two of them
// hold the same colour at the same index, so none can stand in for another.

#include <vector>

#include "indexed_picture.h"

namespace artwork {

// Moves each colour of `palette` by the least step
// (one unit of one channel at a time) until it differs from the colour at the
// same index of every palette in `earlier`.
void SetApart(std::vector<Colour8>& palette, const std::vector<std::vector<Colour8>>& earlier);

// A ramp of `count` greys from black to white.
std::vector<Colour8> GreyRamp(int count);

}  // namespace artwork
