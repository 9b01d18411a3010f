/*
 * Gives access to byte arrays linked into the program, pairing each array with its length; nothing
 * is copied.
 */
#include "assets/stored_files.h"

#include <array>

// The arrays are declared without a bound, so sizeof cannot tell their size and each needs its
// length symbol. C linkage keeps the symbol names exactly as pasted together here.
#define QUORVAN_DECLARE_STORED(name)               \
  extern "C" const std::uint8_t name##_data[];     \
  extern "C" const std::uint32_t name##_length;

QUORVAN_DECLARE_STORED(quorvan_imgMain)
QUORVAN_DECLARE_STORED(quorvan_Image1)
QUORVAN_DECLARE_STORED(quorvan_Image2)
QUORVAN_DECLARE_STORED(quorvan_Image3)
QUORVAN_DECLARE_STORED(quorvan_Image4)
QUORVAN_DECLARE_STORED(quorvan_Image5)
QUORVAN_DECLARE_STORED(quorvan_Image6)
QUORVAN_DECLARE_STORED(quorvan_Image7)
QUORVAN_DECLARE_STORED(quorvan_Image8)
QUORVAN_DECLARE_STORED(quorvan_icon)

namespace quorvan {

StoredFile StoredPicture(Element element) {
  // Indexed by Element.
  const std::array<StoredFile, kElementCount> pictures{{
      {quorvan_imgMain_data, quorvan_imgMain_length},
      {quorvan_Image1_data, quorvan_Image1_length},
      {quorvan_Image2_data, quorvan_Image2_length},
      {quorvan_Image3_data, quorvan_Image3_length},
      {quorvan_Image4_data, quorvan_Image4_length},
      {quorvan_Image5_data, quorvan_Image5_length},
      {quorvan_Image6_data, quorvan_Image6_length},
      {quorvan_Image7_data, quorvan_Image7_length},
      {quorvan_Image8_data, quorvan_Image8_length},
  }};
  // The rows above must follow the order of IndexOf. Should kElementCount exceed the nine rows,
  // the extra elements would yield null data and length 0.
  return pictures[IndexOf(element)];
}

StoredFile StoredIcon() { return {quorvan_icon_data, quorvan_icon_length}; }

}  // namespace quorvan
