#pragma once
// Interface identifiers: from their text form in an IDL file to the 16 bytes
// that a GUID occupies in memory.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvan {

// Data1 (32 bits), Data2 and Data3 (16 bits each) little-endian, then the
// eight bytes of Data4 in the order written.
using GuidBytes = std::array<std::uint8_t, 16>;

// "FFD18573-94EA-40A0-9CCE-C19DDF14F44B", either case, no braces.
std::optional<GuidBytes> ParseGuid(std::string_view text);

enum class InterfaceUuidError {
  None,
  InterfaceNotFound,  // no "interface <name>" outside comments
  NoUuidAttribute,    // the interface has no [... uuid(...) ...] right before it
  BadUuid,            // the uuid attribute does not hold a GUID
};

std::string_view Describe(InterfaceUuidError error);

struct InterfaceUuidResult {
  std::optional<GuidBytes> guid;
  InterfaceUuidError error = InterfaceUuidError::None;
};

// The uuid attribute of the named interface's definition in IDL text.
InterfaceUuidResult FindInterfaceUuid(std::string_view idl, std::string_view interfaceName);

}  // namespace quorvan
