#include "platform/ChildPrograms.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/DescriptorWrite.h"
#include "platform/TextLines.h"
#include "platform/UniqueFd.h"

extern char** environ;

namespace zeph {
namespace {

// A program started, and the parent's ends of its pipes.
struct Child {
  pid_t pid = -1;
  UniqueFd output;
  UniqueFd errors;
  std::string pendingLine;  // standard error's text after its last line end
  ChildResult result;
  bool ended = false;
};

int MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    return errno;
  readEnd = UniqueFd(fds[0]);
  writeEnd = UniqueFd(fds[1]);
  return 0;
}

// A program that ends before it reads its input (a refused command line)
// must not end this one by SIGPIPE: the signal is held back for the write
// and taken away unseen after it.
int WriteInput(int fd, std::string_view input) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const int error = WriteAll(fd, input);
  if (error == EPIPE) {
    const timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error == EPIPE ? 0 : error;
}

// Frees the attributes and file actions of posix_spawn however Start ends.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

int Start(const ChildRun& run, Child& child) {
  UniqueFd inputRead, inputWrite, outputWrite, errorsWrite;
  if (int error = MakePipe(inputRead, inputWrite))
    return error;
  if (int error = MakePipe(child.output, outputWrite))
    return error;
  if (int error = MakePipe(child.errors, errorsWrite))
    return error;
  SpawnSetup setup;
  posix_spawn_file_actions_adddup2(&setup.actions, inputRead.Get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, outputWrite.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, errorsWrite.Get(), STDERR_FILENO);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv;
  for (const std::string& arg : run.argv)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  if (const int error = posix_spawn(&child.pid, argv[0], &setup.actions, &setup.attributes,
                                    argv.data(), environ)) {
    child.pid = -1;
    return error;
  }
  // The input is a template or less: it fits into the pipe before the
  // program reads it, and the end of the pipe is its end.
  inputRead.Reset();
  return run.input.empty() ? 0 : WriteInput(inputWrite.Get(), run.input);
}

// Reads what is there; false at the end of the stream.
bool ReadSome(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR)
      continue;
    return false;
  }
}

void Reap(Child& child) {
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    child.result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    child.result.signal = WTERMSIG(status);
  }
  child.ended = true;
}

}  // namespace

std::vector<ChildResult> RunSideBySide(
    const std::vector<ChildRun>& runs,
    const std::function<void(std::size_t child, std::string_view line)>& errorLine,
    const std::function<bool()>& stopArrived) {
  std::vector<Child> children(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    children[i].result.startError = Start(runs[i], children[i]);
    if (children[i].result.startError != 0) {
      children[i].output.Reset();
      children[i].errors.Reset();
      if (children[i].pid > 0)
        Reap(children[i]);
      children[i].ended = true;
    }
  }
  constexpr int kAskStopMs = 100;
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<std::pair<std::size_t, bool>> owners;  // child, and whether standard error
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i].output.IsOpen()) {
        fds.push_back({children[i].output.Get(), POLLIN, 0});
        owners.emplace_back(i, false);
      }
      if (children[i].errors.IsOpen()) {
        fds.push_back({children[i].errors.Get(), POLLIN, 0});
        owners.emplace_back(i, true);
      }
    }
    if (fds.empty())
      break;
    const int ready = poll(fds.data(), fds.size(), kAskStopMs);
    if (ready < 0 && errno != EINTR)
      break;
    for (std::size_t f = 0; ready > 0 && f < fds.size(); ++f) {
      if (fds[f].revents == 0)
        continue;
      Child& child = children[owners[f].first];
      if (!owners[f].second) {
        if (!ReadSome(fds[f].fd, child.result.output))
          child.output.Reset();
        continue;
      }
      const bool open = ReadSome(fds[f].fd, child.pendingLine);
      TakeLines(child.pendingLine, !open,
                [&](std::string_view line) { errorLine(owners[f].first, line); });
      if (!open)
        child.errors.Reset();
    }
    if (stopArrived()) {
      for (const Child& child : children) {
        if (!child.ended && child.pid > 0)
          kill(child.pid, SIGTERM);
      }
    }
  }
  std::vector<ChildResult> results;
  for (Child& child : children) {
    if (!child.ended)
      Reap(child);
    results.push_back(std::move(child.result));
  }
  return results;
}

}  // namespace zeph
