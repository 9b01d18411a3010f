#pragma once
// The record that the program's entry hands to the layer that starts the
// program: its names, each ended by a zero byte, with their lengths.

#include <cstdint>
#include <string_view>

namespace quorvan {

struct StartupRecord {
  std::string_view executableName;
  std::string_view programTitle;
  std::string_view helpFile;
  std::string_view projectName;
};

extern const StartupRecord kStartupRecord;

}  // namespace quorvan
