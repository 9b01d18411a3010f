#pragma once
// From a true-colour rendering to a picture of a few hundred colours: a
// palette made for the picture, then error-diffusion dithering onto it.

#include <cstdint>
#include <vector>

#include "indexed_picture.h"
#include "renderer.h"

namespace artwork {

// `count` colours that represent the picture well: median cut over its
// colours, refined by a few rounds of k-means; darkest first.
std::vector<Colour8> PaletteFor(const TrueColourPicture& picture, int count);

// Each pixel the index of a colour among the first `usable` entries of the
// palette, with Floyd–Steinberg error diffusion on a serpentine path.
std::vector<std::uint8_t> Dither(const TrueColourPicture& picture, const std::vector<Colour8>& palette,
                                 int usable);

}  // namespace artwork
