// Arbitrary bytes for the picture reader: whatever they are, it answers
// without reading past them, and a picture that it accepts is whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/dib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvan;
  const DibResult result = DecodeDib({data, size});
  if (result.picture.has_value() != (result.error == DibError::Decoded)) {
    std::abort();  // a picture exactly when there is no error
  }
  if (!result.picture) {
    return 0;
  }
  const DecodedPicture& picture = *result.picture;
  const auto pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  // Every pixel comes from a byte of the input.
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != pixels || pixels > size) {
    std::abort();
  }
  for (const std::uint32_t colour : picture.pixels) {
    if (colour > 0xFFFFFFu) std::abort();
  }
  // Stretching what was accepted stays inside it too.
  const DecodedPicture stretched = StretchNearest(picture, 19, 7);
  if (stretched.pixels.size() != 19u * 7u) {
    std::abort();
  }
  return 0;
}
