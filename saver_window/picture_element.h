#pragma once
// Names of the window's nine picture elements.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvan {

enum class Element : std::uint8_t {
  imgMain,
  Image1,
  Image2,
  Image3,
  Image4,
  Image5,
  Image6,
  Image7,
  Image8,
};

inline constexpr std::size_t kElementCount = 9;

constexpr std::size_t IndexOf(Element e) { return static_cast<std::size_t>(e); }

std::string_view NameOf(Element e);

}  // namespace quorvan
