// extract_icon ICON_FILE IMAGE_OUT GROUP_OUT: writes the icon image resource
// (the bytes of the file's one image) and the icon group resource that names
// it by the image's resource id.

#include <iostream>

#include "resources/icon_resources.h"
#include "resources/resource_ids.h"
#include "tools/common/file_bytes.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: extract_icon ICON_FILE IMAGE_OUT GROUP_OUT\n";
    return 2;
  }
  const auto file = quorvan::ReadFileBytes(argv[1]);
  if (!file) {
    std::cerr << "extract_icon: cannot read " << argv[1] << "\n";
    return 1;
  }
  const quorvan::IconResult icon = quorvan::MakeIconResources(*file, QUORVAN_ICON_IMAGE_ID);
  if (!icon.resources) {
    std::cerr << "extract_icon: " << argv[1] << ": " << quorvan::Describe(icon.error) << "\n";
    return 1;
  }
  if (!quorvan::WriteFileBytes(argv[2], icon.resources->image) ||
      !quorvan::WriteFileBytes(argv[3], icon.resources->group)) {
    std::cerr << "extract_icon: cannot write the icon resources\n";
    return 1;
  }
  return 0;
}
