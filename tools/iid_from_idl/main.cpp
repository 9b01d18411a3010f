// iid_from_idl IDL_FILE INTERFACE OUT: writes the 16 bytes of the named
// interface's uuid, as a GUID lies in memory.

#include <iostream>
#include <string>

#include "resources/interface_id.h"
#include "tools/common/file_bytes.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: iid_from_idl IDL_FILE INTERFACE OUT\n";
    return 2;
  }
  const auto idl = quorvan::ReadFileBytes(argv[1]);
  if (!idl) {
    std::cerr << "iid_from_idl: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text(idl->begin(), idl->end());
  const quorvan::InterfaceUuidResult found = quorvan::FindInterfaceUuid(text, argv[2]);
  if (!found.guid) {
    std::cerr << "iid_from_idl: " << argv[1] << ": " << argv[2] << ": " << quorvan::Describe(found.error) << "\n";
    return 1;
  }
  if (!quorvan::WriteFileBytes(argv[3], *found.guid)) {
    std::cerr << "iid_from_idl: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
