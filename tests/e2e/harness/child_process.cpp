/*
 * Starts programs with fork and execve, keeps their output in memory files, and collects their
 * exit status with waitpid. Spawn hands the pid and both files to a ChildProcess, whose destructor
 * kills what still runs and closes the files. Every wait goes through Reap, which stores the
 * status once; ExitCode, TerminatingSignal and DescribeEnd read that stored status and do not look
 * at the process themselves. An end is therefore seen only after Running, WaitForExit, Terminate
 * or Kill has reaped the child.
 */
#include "tests/e2e/harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace quorvan::e2e {

namespace {

// Reads errno at the call, so a caller that cleans up first has to put the original value back.
[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Tries the PATH directories in order and takes the first executable match: with
// "/opt/bin:/usr/bin", /opt/bin/wine wins over /usr/bin/wine. A name with a slash is returned
// unchecked.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    return name;
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  throw std::system_error(ENOENT, std::generic_category(), "program not found on PATH: " + name);
}

std::vector<std::string> EnvironmentFor(const SpawnRequest& request) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    bool replaced = false;
    for (const auto& [key, value] : request.environment) {
      // The '=' must follow the key directly, so a request for DISPLAY does not drop an inherited
      // DISPLAY_NAME=x.
      replaced = replaced || (text.size() > key.size() && text.substr(0, key.size()) == key &&
                              text[key.size()] == '=');
    }
    if (!replaced) {
      entries.emplace_back(text);
    }
  }
  for (const auto& [key, value] : request.environment) {
    entries.push_back(key + "=" + value);
  }
  return entries;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged until execve. The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess ChildProcess::Spawn(const SpawnRequest& request) {
  if (request.argv.empty()) {
    throw std::invalid_argument("SpawnRequest without a program");
  }
  // Everything the child needs is prepared here: between fork and exec only
  // async-signal-safe calls are allowed (the harness runs threads).
  const std::string program = FindProgram(request.argv.front());
  // Copied because execve takes pointers to non-const characters, which the const request cannot
  // give.
  std::vector<std::string> arguments = request.argv;
  std::vector<std::string> environment = EnvironmentFor(request);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  // A file, not a pipe: a daemon that inherits it (wine starts wineserver)
  // can never make a reader wait for the end of the stream.
  const int output = ::memfd_create("quorvan-child-output", MFD_CLOEXEC);
  const int errors = ::memfd_create("quorvan-child-errors", MFD_CLOEXEC);
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (output < 0 || errors < 0 || nothing < 0) {
    // close may overwrite errno, and the message should name the call that failed first.
    const int error = errno;
    for (const int fd : {output, errors, nothing}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
    errno = error;
    ThrowErrno("files for a child's output");
  }
  const bool ownGroup = request.ownProcessGroup;
  // Taken before the fork, so that the child can tell whether its parent is still the one that
  // started it.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int error = errno;
    ::close(output);
    ::close(errors);
    ::close(nothing);
    errno = error;
    ThrowErrno("fork");
  }
  // The child leaves only through execve or _exit, so none of the test binary's destructors, exit
  // handlers or buffered output run a second time. If execve fails, the parent sees an exit status
  // of 127.
  if (pid == 0) {
    // Ends with the test binary even when that is killed: nothing the
    // harness started may outlive it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect sends no death signal any more; the child then
    // has a new parent and must leave by itself.
    if (::getppid() != parent) {
      ::_exit(127);
    }
    if (ownGroup) {
      ::setpgid(0, 0);
    }
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(errors, STDERR_FILENO);
    // Clears close-on-exec, which would otherwise shut these descriptors at execve. The three
    // standard ones need no such step, as dup2 does not copy that flag.
    for (const int fd : request.inheritedDescriptors) {
      ::fcntl(fd, F_SETFD, 0);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(nothing);
  if (ownGroup) {
    // Also here, so that the group exists whichever side runs first.
    ::setpgid(pid, pid);
  }
  // From here the object owns the pid and both files.
  return ChildProcess(pid, output, errors, ownGroup);
}

// The source is left with -1 for the pid and both files, so its destructor neither kills the
// process nor closes what has moved.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      outputFile_(std::exchange(other.outputFile_, -1)),
      errorFile_(std::exchange(other.errorFile_, -1)),
      groupLeader_(other.groupLeader_),
      reaped_(other.reaped_),
      status_(other.status_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The process held so far is killed before the new one is taken over; without the self-check,
    // assigning an object to itself would kill its own process.
    Release();
    pid_ = std::exchange(other.pid_, -1);
    outputFile_ = std::exchange(other.outputFile_, -1);
    errorFile_ = std::exchange(other.errorFile_, -1);
    groupLeader_ = other.groupLeader_;
    reaped_ = other.reaped_;
    status_ = other.status_;
  }
  return *this;
}

ChildProcess::~ChildProcess() { Release(); }

void ChildProcess::Release() {
  if (pid_ > 0) {
    Kill();
  }
  for (int* file : {&outputFile_, &errorFile_}) {
    if (*file >= 0) {
      ::close(*file);
      *file = -1;
    }
  }
  pid_ = -1;
}

// Returns true when there is nothing left to wait for, including an object that never had a
// process. With WNOHANG, waitpid gives 0 while the child runs, so the answer is false. Once
// reaped, the pid is not waited for again, since the system may give it to another process.
bool ChildProcess::Reap(int options) {
  if (pid_ <= 0 || reaped_) {
    return true;
  }
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(pid_, &status, options);
  } while (result < 0 && errno == EINTR);
  if (result == pid_) {
    reaped_ = true;
    status_ = status;
  }
  return reaped_;
}

// Not const, because asking may reap the child and store its status.
bool ChildProcess::Running() { return !Reap(WNOHANG); }

bool ChildProcess::WaitForExit(Duration timeout) {
  // Polls without blocking, as waitpid itself takes no time limit.
  return WaitUntil([this] { return Reap(WNOHANG); }, timeout, 10ms);
}

// Empty for a process ended by a signal: exit(3) gives 3, while SIGKILL gives nothing here and
// shows in TerminatingSignal.
std::optional<int> ChildProcess::ExitCode() const {
  if (!reaped_ || !WIFEXITED(status_)) {
    return std::nullopt;
  }
  return WEXITSTATUS(status_);
}

std::optional<int> ChildProcess::TerminatingSignal() const {
  if (!reaped_ || !WIFSIGNALED(status_)) {
    return std::nullopt;
  }
  return WTERMSIG(status_);
}

namespace {

std::string ReadWhole(int file) {
  std::string text;
  if (file < 0) {
    return text;
  }
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    // The child writes at the offset it shares with this descriptor. pread leaves that offset
    // alone, so reading while the child runs does not shift where its next output lands.
    const ssize_t n = ::pread(file, buffer, sizeof buffer, offset);
    if (n <= 0) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

}  // namespace

std::string ChildProcess::Output() const { return ReadWhole(outputFile_); }

std::string ChildProcess::ErrorOutput() const { return ReadWhole(errorFile_); }

void ChildProcess::Terminate(Duration grace) {
  if (pid_ <= 0 || reaped_) {
    return;
  }
  Signal(SIGTERM);
  if (!WaitForExit(grace)) {
    Kill();
  }
}

void ChildProcess::Kill() {
  if (pid_ <= 0 || reaped_) {
    return;
  }
  Signal(SIGKILL);
  // Blocks until the child is collected; SIGKILL cannot be caught or ignored, so no grace period
  // is needed.
  Reap(0);
}

// A negative pid addresses a whole process group: for a leader with pid 4242, kill(-4242) reaches
// its commands too.
void ChildProcess::Signal(int signal) {
  // The pid is still ours: an unreaped child cannot be replaced by another
  // process of the same number.
  ::kill(groupLeader_ ? -pid_ : pid_, signal);
}

std::string DescribeEnd(const ChildProcess& process) {
  if (const auto code = process.ExitCode()) {
    return "exited with status " + std::to_string(*code);
  }
  if (const auto signal = process.TerminatingSignal()) {
    return std::string("ended by signal ") + ::strsignal(*signal);
  }
  return "still running";
}

}  // namespace quorvan::e2e
