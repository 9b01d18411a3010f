/*
 * Searches the unsplit text for one switch and then the other, and the first hit decides: "/c /s"
 * runs the saver.
 */
#include "startup/command_line.h"

namespace quorvan {

SaverMode SelectMode(std::u16string_view commandLineText) {
  if (commandLineText.find(u"/s") != std::u16string_view::npos) {
    return SaverMode::RunSaver;
  }
  if (commandLineText.find(u"/c") != std::u16string_view::npos) {
    return SaverMode::ShowSetup;
  }
  return SaverMode::Nothing;
}

}  // namespace quorvan
