#include "resources/startup_record.h"

namespace quorvan {

namespace {

constexpr std::string_view kTitlePrefix = "SCRNSAVE:";

// A name holds no zero byte of its own: the next name starts right after its
// one terminator.
constexpr bool EachNameEndsAtItsTerminator(const StartupRecord& record) {
  for (std::size_t i = 0; i < kStartupNameCount; ++i) {
    const std::string_view stored = record.Stored(static_cast<StartupName>(i));
    if (stored.back() != '\0' || stored.substr(0, stored.size() - 1).find('\0') != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Defined constexpr here, so that the checks below read the very object the
// entry hands on; declared extern const in the header for everyone else.
constexpr StartupRecord kStartupRecord = MakeStartupRecord("QuorvanSCR", "SCRNSAVE:QuorvanSCR", "", "Project1");

static_assert(kStartupRecord.lengths[0] == 11, "executable name: 10 characters and the terminator");
static_assert(kStartupRecord.lengths[1] == 20, "program title: 19 characters and the terminator");
static_assert(kStartupRecord.lengths[2] == 1, "help file: the empty text, its terminator alone");
static_assert(kStartupRecord.lengths[3] == 9, "project name: 8 characters and the terminator");
static_assert(EachNameEndsAtItsTerminator(kStartupRecord));
// Windows lists a screen saver by this title: "SCRNSAVE:" and the
// executable name, with no blank between.
static_assert(kStartupRecord.ProgramTitle().substr(0, kTitlePrefix.size()) == kTitlePrefix);
static_assert(kStartupRecord.ProgramTitle().substr(kTitlePrefix.size()) == kStartupRecord.ExecutableName());
static_assert(kStartupRecord.Offset(StartupName::ProgramTitle) == 11);

}  // namespace quorvan
