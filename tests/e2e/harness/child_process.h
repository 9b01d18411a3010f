#pragma once
// A process that the harness starts and owns: started with fork and exec,
// known by its pid, waited for with a bound, and ended by that pid (or by
// the process group it leads) when its owner lets go of it. Nothing else is
// ever signalled.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/harness/wait.h"

namespace quorvan::e2e {

struct SpawnRequest {
  // argv[0] without a slash is looked up on PATH.
  std::vector<std::string> argv;
  // Added to, or replacing, the harness's own environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Descriptors the child keeps open under the same numbers.
  std::vector<int> inheritedDescriptors;
  // The child leads a process group of its own, and ending it ends the
  // group: for a script, whose commands would outlive a signal to the shell
  // alone.
  bool ownProcessGroup = false;
};

class ChildProcess {
 public:
  // Throws std::system_error when the program cannot be started.
  static ChildProcess Spawn(const SpawnRequest& request);

  ChildProcess() = default;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // kills the process if it still runs

  pid_t Pid() const { return pid_; }
  bool Running();
  // True once the process has ended, at the latest after timeout.
  bool WaitForExit(Duration timeout);
  // The exit status of a process that ended by itself.
  std::optional<int> ExitCode() const;
  std::optional<int> TerminatingSignal() const;
  // What the process wrote to its standard output, and to its standard
  // error, so far.
  std::string Output() const;
  std::string ErrorOutput() const;

  // SIGTERM, then SIGKILL if it has not ended after grace.
  void Terminate(Duration grace);
  void Kill();

 private:
  ChildProcess(pid_t pid, int outputFile, int errorFile, bool groupLeader)
      : pid_(pid), outputFile_(outputFile), errorFile_(errorFile), groupLeader_(groupLeader) {}
  bool Reap(int options);
  void Release();
  // While the child is unreaped its pid, and so its group's id, stays ours.
  void Signal(int signal);

  pid_t pid_ = -1;
  int outputFile_ = -1;
  int errorFile_ = -1;
  bool groupLeader_ = false;
  bool reaped_ = false;
  int status_ = 0;
};

// Describes how a process ended, for assertion messages.
std::string DescribeEnd(const ChildProcess& process);

}  // namespace quorvan::e2e
