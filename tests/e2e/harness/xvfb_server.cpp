/*
 * Starts an Xvfb process, learns its display number through a pipe, and returns the server only
 * once a connection to that display succeeds. Both waits are bounded by kStartTimeout, and a
 * server that does not come up leads to an exception with its error output. Destruction stops the
 * process.
 */
#include "tests/e2e/harness/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/e2e/harness/x_connection.h"

namespace quorvan::e2e {

namespace {

// Both ends are close-on-exec, so that other children do not inherit them by accident; Start names
// the write end explicitly for Xvfb.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe2 failed");
    }
    read = ends[0];
    write = ends[1];
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseWrite();
    ::close(read);
  }
  void CloseWrite() {
    if (write >= 0) {
      ::close(write);
      write = -1;
    }
  }
};

// Xvfb writes the display number and a newline once it listens.
std::string ReadDisplayNumber(int fd, ChildProcess& server) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 100) > 0) {
      char c;
      const ssize_t n = ::read(fd, &c, 1);
      if (n <= 0) {
        break;  // the server ended without a display
      }
      if (c == '\n') {
        return number;
      }
      number += c;
    } else if (!server.Running()) {
      break;
    }
  }
  throw std::runtime_error("Xvfb did not report a display: " + DescribeEnd(server) + "\n" + server.ErrorOutput());
}

}  // namespace

XvfbServer XvfbServer::Start(ScreenSize size) {
  Pipe displayPipe;
  // Width, height and colour depth, such as 1024x768x24.
  const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height) + "x24";
  ChildProcess process = ChildProcess::Spawn({
      .argv = {"Xvfb", "-displayfd", std::to_string(displayPipe.write), "-screen", "0", screen, "-nolisten",
               "tcp", "-noreset", "-retro"},
      .environment = {},
      .inheritedDescriptors = {displayPipe.write},
  });
  // While this process held a write end, the read end would never report the end of file that
  // tells of a server that has died.
  displayPipe.CloseWrite();
  const std::string displayName = ":" + ReadDisplayNumber(displayPipe.read, process);

  // Each attempt opens a connection and closes it again; without -noreset the server would reset
  // itself when its last client leaves.
  const bool answers = WaitUntil([&] { return OpenXConnection(displayName) != nullptr; }, kStartTimeout, 50ms);
  if (!answers) {
    throw std::runtime_error("Xvfb on " + displayName + " does not answer: " + process.ErrorOutput());
  }
  return XvfbServer(std::move(process), displayName, size);
}

XvfbServer::~XvfbServer() { Stop(); }

void XvfbServer::Stop() { process_.Terminate(5s); }

}  // namespace quorvan::e2e
