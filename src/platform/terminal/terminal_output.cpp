#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace platform::terminal {
namespace {

int cursesPipe[2] = {-1, -1};  // curses writes to [1], we read [0]
int terminalOut = STDOUT_FILENO;
std::string queued;
std::size_t queuedFrom = 0;  // bytes of `queued` already written
// A whole page of 80 x 50 in 256 colours is some tens of KB: the pipe must hold the largest
// refresh, as curses waits on a full one and we empty it only after the refresh.
constexpr int kPipeBytes = 1 << 20;

void CloseOnExec(int fd) {
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Our own opening of the terminal, non-blocking; standard output itself when it has no name.
int OpenTerminalForWrites() {
  const char* name = ttyname(STDOUT_FILENO);
  if (name == nullptr) return STDOUT_FILENO;
  int fd = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return fd < 0 ? STDOUT_FILENO : fd;
}

bool OpenPipe() {
  if (pipe(cursesPipe) != 0) return false;
  CloseOnExec(cursesPipe[0]);
  CloseOnExec(cursesPipe[1]);
  fcntl(cursesPipe[0], F_SETFL, fcntl(cursesPipe[0], F_GETFL) | O_NONBLOCK);
#ifdef F_SETPIPE_SZ
  fcntl(cursesPipe[1], F_SETPIPE_SZ, kPipeBytes);
#endif
  return true;
}

void DropWritten() {
  if (queuedFrom == queued.size()) {
    queued.clear();
    queuedFrom = 0;
  }
}

}  // namespace

std::FILE* OpenOutput() {
  if (!OpenPipe()) return stdout;
  std::FILE* stream = fdopen(cursesPipe[1], "w");
  if (stream == nullptr) {
    close(cursesPipe[0]);
    close(cursesPipe[1]);
    cursesPipe[0] = cursesPipe[1] = -1;
    return stdout;
  }
  terminalOut = OpenTerminalForWrites();
  return stream;
}

std::size_t CollectCursesOutput() {
  if (cursesPipe[0] < 0) return 0;
  std::array<char, 16384> bytes{};
  std::size_t came = 0;
  for (;;) {
    ssize_t count = read(cursesPipe[0], bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return came;
    queued.append(bytes.data(), static_cast<std::size_t>(count));
    came += static_cast<std::size_t>(count);
  }
}

void SendBytes(std::string_view bytes) {
  CollectCursesOutput();
  queued.append(bytes);
  WriteQueued();
}

void WriteQueued() {
  CollectCursesOutput();
  while (queuedFrom < queued.size()) {
    ssize_t written = write(terminalOut, queued.data() + queuedFrom, queued.size() - queuedFrom);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (written <= 0) {  // the terminal is gone: nobody is left to take the rest
      queuedFrom = queued.size();
      break;
    }
    queuedFrom += static_cast<std::size_t>(written);
  }
  DropWritten();
}

bool OutputWaiting() {
  return queuedFrom < queued.size();
}

int OutputDescriptor() {
  return terminalOut;
}

void DrainOutput() {
  WriteQueued();
  while (OutputWaiting()) {
    pollfd out{terminalOut, POLLOUT, 0};
    if (poll(&out, 1, -1) < 0 && errno != EINTR) break;
    WriteQueued();
  }
}

}  // namespace platform::terminal
