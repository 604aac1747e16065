#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zeph::test {

// How to start a program: its arguments, variables set on top of this
// process's environment, its working folder and where its output goes
// (empty: /dev/null).
struct ProgramStart {
  std::vector<std::string> arguments;  // arguments[0] is the program's path
  std::vector<std::string> variables;  // "NAME=value", replacing an inherited NAME
  std::string folder;
  std::string outputFile;
  std::string errorFile;
};

// A started program. A program still running when this is destroyed is
// killed, so a test that fails half-way leaves nothing behind.
class ChildProcess {
 public:
  explicit ChildProcess(const ProgramStart& start) {
    std::vector<std::string> environment = start.variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string entry = *variable;
      const std::string name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const std::string& own : start.variables)
        replaced = replaced || own.compare(0, name.size(), name) == 0;
      if (!replaced)
        environment.push_back(entry);
    }
    std::vector<char*> argv = Pointers(start.arguments);
    std::vector<char*> envp = Pointers(environment);
    const std::string output = start.outputFile.empty() ? "/dev/null" : start.outputFile;
    const std::string error = start.errorFile.empty() ? "/dev/null" : start.errorFile;

    pid_ = ::fork();
    if (pid_ != 0)
      return;
    // The child: only calls that are safe after a fork.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || (!start.folder.empty() && ::chdir(start.folder.c_str()) != 0))
      ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ~ChildProcess() {
    if (Running()) {
      ::kill(pid_, SIGKILL);
      Reap(true);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running() { return Started() && !exitStatus_ && !Reap(false); }

  // The exit code (128 + the signal for a program ended by a signal), or
  // nothing when the program did not end in time; it is then killed.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
      if (std::chrono::steady_clock::now() >= end) {
        ::kill(pid_, SIGKILL);
        Reap(true);
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitStatus_;
  }

  // Asks the program to stop and waits for it.
  std::optional<int> Stop(std::chrono::milliseconds timeout) {
    if (Running())
      ::kill(pid_, SIGTERM);
    return Wait(timeout);
  }

 private:
  // execve takes the texts as non-const but leaves them alone.
  static std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts)
      pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }

  // True when the program has ended (its status is then kept).
  bool Reap(bool block) {
    int status = 0;
    const pid_t result = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    if (result != pid_)
      return false;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }

  pid_t pid_ = -1;
  std::optional<int> exitStatus_;
};

// The full path of a program found on PATH, or the name itself.
inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t begin = 0;
  while (begin <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', begin), folders.size());
    const std::string candidate = folders.substr(begin, end - begin) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    begin = end + 1;
  }
  return name;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits until the file holds text; false when it does not in time.
inline bool WaitForText(const std::string& path, const std::string& text,
                        std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (ReadText(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Waits until a service process holds at least this many sockets (its
// listening socket and the connections of its clients); false when it does not
// in time.
inline bool WaitForSockets(pid_t service, int count, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  const std::filesystem::path fds = "/proc/" + std::to_string(service) + "/fd";
  do {
    int sockets = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      std::error_code linkError;
      const std::string target = std::filesystem::read_symlink(entry.path(), linkError).string();
      sockets += target.rfind("socket:", 0) == 0 ? 1 : 0;
    }
    if (sockets >= count)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace zeph::test
