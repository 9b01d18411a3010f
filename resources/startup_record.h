#pragma once
// The record that the program's entry hands to the layer that starts the
// program: four names in one block of bytes, one after the other, each ended
// by a zero byte, and the length of each, terminator included, as 16-bit
// numbers in the same order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvan {

enum class StartupName : std::size_t { ExecutableName, ProgramTitle, HelpFile, ProjectName };

inline constexpr std::size_t kStartupNameCount = 4;
// "QuorvanSCR" 11 + "SCRNSAVE:QuorvanSCR" 20 + "" 1 + "Project1" 9.
inline constexpr std::size_t kStartupNameBytes = 41;

struct StartupRecord {
  // Terminators included; in the order of StartupName.
  std::array<std::uint16_t, kStartupNameCount> lengths{};
  std::array<char, kStartupNameBytes> names{};

  // Where a name's first byte lies in `names`.
  constexpr std::size_t Offset(StartupName which) const {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(which); ++i) {
      offset += lengths[i];
    }
    return offset;
  }
  // The name without its terminator.
  constexpr std::string_view Name(StartupName which) const {
    return {names.data() + Offset(which), static_cast<std::size_t>(lengths[static_cast<std::size_t>(which)] - 1u)};
  }
  // The name with its terminator: the bytes exactly as the record stores them.
  constexpr std::string_view Stored(StartupName which) const {
    return {names.data() + Offset(which), lengths[static_cast<std::size_t>(which)]};
  }
  // All four names with their terminators.
  constexpr std::string_view NameBlock() const { return {names.data(), names.size()}; }

  constexpr std::string_view ExecutableName() const { return Name(StartupName::ExecutableName); }
  constexpr std::string_view ProgramTitle() const { return Name(StartupName::ProgramTitle); }
  constexpr std::string_view HelpFile() const { return Name(StartupName::HelpFile); }
  constexpr std::string_view ProjectName() const { return Name(StartupName::ProjectName); }
};

// Lays the four texts out as the record stores them. Each argument is a
// string literal, so its array length is its length with the terminator.
template <std::size_t Executable, std::size_t Title, std::size_t Help, std::size_t Project>
consteval StartupRecord MakeStartupRecord(const char (&executable)[Executable], const char (&title)[Title],
                                          const char (&help)[Help], const char (&project)[Project]) {
  static_assert(Executable + Title + Help + Project == kStartupNameBytes, "the names must fill the block exactly");
  StartupRecord record;
  record.lengths = {static_cast<std::uint16_t>(Executable), static_cast<std::uint16_t>(Title),
                    static_cast<std::uint16_t>(Help), static_cast<std::uint16_t>(Project)};
  std::size_t at = 0;
  for (const std::string_view text : {std::string_view(executable, Executable), std::string_view(title, Title),
                                      std::string_view(help, Help), std::string_view(project, Project)}) {
    for (const char c : text) {
      record.names[at++] = c;
    }
  }
  return record;
}

// The program's own record. Its bytes are also the image's description
// string: the build points the image header at the title inside it.
extern const StartupRecord kStartupRecord;

}  // namespace quorvan
