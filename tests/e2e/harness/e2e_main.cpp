// The main of every end-to-end test binary: saves a screenshot and a window
// listing of each live session when an assertion fails (into the artifacts
// directory, see diagnostics.h), and ends the shared session after the
// last test, so that no Xvfb or Wine program outlives the binary.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/harness/diagnostics.h"
#include "tests/e2e/harness/shared_session.h"

namespace {

class DiagnosticsOnFailure : public testing::EmptyTestEventListener {
 public:
  // The name is taken here: during OnTestPartResult gtest holds the lock
  // that current_test_info() needs.
  void OnTestStart(const testing::TestInfo& test) override {
    failures_ = 0;
    test_ = std::string(test.test_suite_name()) + "." + test.name();
  }
  void OnTestEnd(const testing::TestInfo&) override { test_ = "outside-a-test"; }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    // The first few failures of a test are enough to see what went wrong.
    if (!result.failed() || ++failures_ > 3) {
      return;
    }
    quorvan::e2e::SaveDiagnosticsOfLiveSessions(test_ + "-failure" + std::to_string(failures_));
  }

 private:
  int failures_ = 0;
  std::string test_ = "outside-a-test";
};

class EndSessionsAtExit : public testing::Environment {
 public:
  void TearDown() override { quorvan::e2e::EndSharedSession(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new DiagnosticsOnFailure);
  testing::AddGlobalTestEnvironment(new EndSessionsAtExit);
  return RUN_ALL_TESTS();
}
