#pragma once
// Choosing what a run of the program does from its command-line text.

#include <string_view>

namespace quorvan {

enum class SaverMode {
  RunSaver,   // "/s" anywhere in the text
  ShowSetup,  // "/c" anywhere, and no "/s"
  Nothing,    // neither switch, an empty text included
};

// Case-sensitive substring searches, "/s" first: "/S" is not a switch, and
// "x/sy" is.
SaverMode SelectMode(std::u16string_view commandLineText);

}  // namespace quorvan
