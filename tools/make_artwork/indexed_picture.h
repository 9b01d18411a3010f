#pragma once
// A picture of palette indices, the form in which the saver stores them.

#include <cstdint>
#include <vector>

namespace artwork {

struct Colour8 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Colour8&) const = default;
};

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<Colour8> palette;       // every entry of the stored palette
  std::vector<std::uint8_t> indices;  // top row first, width × height
};

}  // namespace artwork
