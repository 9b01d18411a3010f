#pragma once
// The pictures and the icon, stored inside the executable with the window's
// definition: each a complete file image with its length in bytes.

#include <cstdint>
#include <span>

#include "saver_window/picture_element.h"

namespace quorvan {

struct StoredFile {
  const std::uint8_t* data;
  std::uint32_t length;
  std::span<const std::uint8_t> Bytes() const { return {data, length}; }
};

StoredFile StoredPicture(Element element);
StoredFile StoredIcon();

}  // namespace quorvan
