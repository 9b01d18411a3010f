#include "resources/product_version.h"

#include <array>

namespace quorvan {

namespace {

// VOS__WINDOWS32 and VFT_APP of the version-information format.
constexpr std::uint32_t kOperatingSystemWindows32 = 4;
constexpr std::uint32_t kFileTypeApplication = 1;

// In this order; no other key. The numeric versions read 1.0.0.0 while these
// texts read "1.00".
constexpr std::array kStrings{
    VersionString{u"Comments", u"  "},
    VersionString{u"CompanyName", u"Quorvan Software"},
    VersionString{u"FileDescription", u"Windows 95 screen saver"},
    VersionString{u"ProductName", u"QuorvanSCR - Quorvan Theme"},
    VersionString{u"FileVersion", u"1.00"},
    VersionString{u"ProductVersion", u"1.00"},
    VersionString{u"InternalName", u"QuorvanSCR"},
    VersionString{u"OriginalFilename", u"QuorvanSCR.Exe"},
};

}  // namespace

VersionInfo ProductVersionInfo() {
  VersionInfo info;
  info.fixed.fileVersion = {1, 0, 0, 0};
  info.fixed.productVersion = {1, 0, 0, 0};
  info.fixed.operatingSystem = kOperatingSystemWindows32;
  info.fixed.fileType = kFileTypeApplication;
  info.language = kVersionLanguage;
  info.codePage = kResourceCodePage;
  info.strings = kStrings;
  return info;
}

}  // namespace quorvan
