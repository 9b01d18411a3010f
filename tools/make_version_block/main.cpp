// make_version_block OUT: writes the executable's version block, the data of
// its version resource.

#include <iostream>

#include "resources/product_version.h"
#include "resources/version_block.h"
#include "tools/common/file_bytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_version_block OUT\n";
    return 2;
  }
  const auto block = quorvan::BuildVersionBlock(quorvan::ProductVersionInfo());
  if (!block) {
    std::cerr << "make_version_block: the version information does not fit a version block\n";
    return 1;
  }
  if (!quorvan::WriteFileBytes(argv[1], *block)) {
    std::cerr << "make_version_block: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
