/*
 * Runs an Xvfb server as a child process and points this process's DISPLAY at it, so code that
 * opens a display afterwards finds it. Start forks the server, waits for the display number it
 * writes to a pipe, and only then changes the environment. A pid_ above 0 means a server is owned
 * here, and both Start and Stop decide by it. Ensure starts nothing when DISPLAY is already set.
 */
#include "render/desktop/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace render {

namespace {

// Returns the first executable match, or an empty string. Empty entries are skipped:
// "/usr/bin::/bin" tries /usr/bin, then /bin.
std::string FindOnPath(const char* exe) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string dir = p.substr(start, end - start);
    if (!dir.empty()) {
      std::string full = dir + "/" + exe;
      if (access(full.c_str(), X_OK) == 0) return full;
    }
    start = end + 1;
  }
  return "";
}

// Reads the display number Xvfb writes to the pipe once it accepts connections.
bool ReadDisplayNumber(int fd, std::string& number, int timeoutMs) {
  // One deadline covers all reads, so output arriving in pieces does not extend the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd pfd{fd, POLLIN, 0};
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    // The remaining time can round down to 0 or turn negative after the loop's test; a negative
    // timeout would make poll wait forever, so 1 ms is used.
    if (poll(&pfd, 1, left > 0 ? left : 1) <= 0) continue;
    char buf[32];
    ssize_t n = read(fd, buf, sizeof buf);
    // End of file means the server has exited, so this fails at once instead of waiting out the
    // timeout.
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
      // Digits gather across reads until the newline: "9" followed by "9\n" gives 99.
      if (buf[i] == '\n') return !number.empty();
      if (buf[i] >= '0' && buf[i] <= '9') number.push_back(buf[i]);
    }
  }
  return false;
}

}  // namespace

VirtualDisplay::~VirtualDisplay() { Stop(); }

bool VirtualDisplay::Available() { return !FindOnPath("Xvfb").empty(); }

bool VirtualDisplay::Ensure(std::string& error) {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) {
    display_ = d;
    return true;
  }
  return Start(error);
}

bool VirtualDisplay::Start(std::string& error) {
  if (pid_ > 0) return true;
  std::string exe = FindOnPath("Xvfb");
  if (exe.empty()) {
    error = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  std::string fdText = std::to_string(fds[1]);
  // A fixed argument list, no shell: nothing from outside reaches the command line.
  std::vector<std::string> args = {exe, "-displayfd", fdText, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                   "-noreset"};
  // Built before the fork because allocating in the child may deadlock if another thread held the
  // allocator's lock. The pointers lead into args, which must stay unchanged until execve.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // In the child, only calls that are safe after fork: the server goes when this process goes, even when it
    // is killed without running destructors (a test timing out).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    execve(exe.c_str(), argv.data(), environ);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // The parent's copy of the write end must go, or the read would never see end of file when the
  // server dies.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    error = std::string("cannot start Xvfb: ") + std::strerror(errno);
    return false;
  }
  // Set before the wait, so that Stop can end a server that never reports.
  pid_ = pid;
  std::string number;
  bool ok = ReadDisplayNumber(fds[0], number, 10000);
  close(fds[0]);
  if (!ok) {
    Stop();
    error = "Xvfb did not come up";
    return false;
  }
  const char* prev = std::getenv("DISPLAY");
  hadDisplay_ = prev != nullptr;
  previousDisplay_ = prev ? prev : "";
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

void VirtualDisplay::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Allows about 2 seconds (100 waits of 20 ms) for a normal exit before SIGKILL. waitpid also
  // reaps the child, so no zombie remains.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    usleep(20000);
  }
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (hadDisplay_)
    setenv("DISPLAY", previousDisplay_.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace render
