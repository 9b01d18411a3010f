// pe_stamp IMAGE: stamps the linked executable in place (see image_stamp.h),
// then reads it back; any failure fails the build and removes the image, so
// that an unstamped executable never stands as built.

#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/common/file_bytes.h"
#include "tools/pe_stamp/image_stamp.h"

namespace {

int Fail(const std::filesystem::path& image, const std::string& reason) {
  std::cerr << "pe_stamp: " << image.string() << ": " << reason << "\n";
  std::error_code ignored;
  std::filesystem::remove(image, ignored);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pe_stamp IMAGE\n";
    return 2;
  }
  const std::filesystem::path path = argv[1];
  std::optional<std::vector<std::uint8_t>> image = quorvan::ReadFileBytes(path);
  if (!image) return Fail(path, "cannot read");

  const quorvan::StampPlan plan = quorvan::ProgramStampPlan();
  if (const std::string error = quorvan::StampImage(*image, plan); !error.empty()) return Fail(path, error);
  if (!quorvan::WriteFileBytes(path, *image)) return Fail(path, "cannot write");

  const std::optional<std::vector<std::uint8_t>> written = quorvan::ReadFileBytes(path);
  if (!written) return Fail(path, "cannot read back");
  const std::vector<std::string> problems = quorvan::CheckStamp(*written, plan);
  for (const std::string& problem : problems) {
    std::cerr << "pe_stamp: " << path.string() << ": " << problem << "\n";
  }
  if (!problems.empty()) return Fail(path, "the stamp did not read back as written");
  return 0;
}
