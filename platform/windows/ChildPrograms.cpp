#include "platform/ChildPrograms.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <mutex>
#include <thread>

#include "platform/TextLines.h"
#include "platform/windows/ErrorNumber.h"
#include "platform/windows/UniqueHandle.h"
#include "platform/windows/WideText.h"

namespace zeph {
namespace {

constexpr DWORD kAskStopMs = 100;

// What one pipe's thread has read and the loop has not taken yet.
struct Inbox {
  std::mutex lock;
  std::string text;    // guarded by lock
  bool ended = false;  // guarded by lock
};

// A program started, and what its threads hand over.
struct Child {
  UniqueHandle process;
  DWORD id = 0;
  Inbox output;
  Inbox errors;
  std::string pendingLine;  // standard error's text after its last line end
  bool streamsEnded = false;
  ChildResult result;
  std::vector<std::thread> threads;

  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Join(); }
  void Join() {
    for (std::thread& thread : threads) {
      if (thread.joinable())
        thread.join();
    }
  }
};

// An anonymous pipe cannot be waited on with the program's end, so each is
// read to its end by a thread of its own, which wakes the loop for each piece.
void Drain(UniqueHandle pipe, Inbox& inbox, HANDLE wake) {
  char buffer[4096];
  DWORD got = 0;
  // The end of the stream is a broken pipe; a read of nothing is a write of
  // nothing.
  while (::ReadFile(pipe.Get(), buffer, sizeof buffer, &got, nullptr)) {
    const std::lock_guard<std::mutex> guard(inbox.lock);
    inbox.text.append(buffer, got);
    ::SetEvent(wake);
  }
  const std::lock_guard<std::mutex> guard(inbox.lock);
  inbox.ended = true;
  ::SetEvent(wake);
}

// Moves what the inbox holds to into; true once its stream has ended.
bool Take(Inbox& inbox, std::string& into) {
  const std::lock_guard<std::mutex> guard(inbox.lock);
  into += inbox.text;
  inbox.text.clear();
  return inbox.ended;
}

// Writes the program's input on a thread of its own, so that a program that
// writes before it reads never waits for this one. A program that ends before
// it reads its input (a refused command line) breaks the pipe: that ends the
// write, not this program.
void Feed(UniqueHandle pipe, std::string_view input) {
  constexpr std::size_t kPiece = 1 << 20;
  while (!input.empty()) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(input.size(), kPiece));
    if (!::WriteFile(pipe.Get(), input.data(), piece, &written, nullptr))
      return;
    input.remove_prefix(written);
  }
}

// One argument as the C runtime's start-up code of the program takes it from
// the command line again: quoted when empty or holding a blank or a quote;
// inside quotes, backslashes are doubled only before a quote and at the end.
std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
    return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + '"';
}

std::string CommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& argument : argv)
    line += (line.empty() ? "" : " ") + Quoted(argument);
  return line;
}

// A pipe whose one end the program inherits; the other stays this process's
// alone.
int MakePipe(UniqueHandle& readEnd, UniqueHandle& writeEnd, bool childReads) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readHandle = nullptr;
  HANDLE writeHandle = nullptr;
  if (!::CreatePipe(&readHandle, &writeHandle, &inherited, 0))
    return LastErrorNumber();
  readEnd = UniqueHandle(readHandle);
  writeEnd = UniqueHandle(writeHandle);
  const HANDLE ownEnd = childReads ? writeHandle : readHandle;
  return ::SetHandleInformation(ownEnd, HANDLE_FLAG_INHERIT, 0) ? 0 : LastErrorNumber();
}

// The handles one program inherits, and none else of this process: the pipes
// of the programs started beside it would otherwise reach it too, and their
// ends would not close while it runs.
class InheritedHandles {
 public:
  explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      error_ = LastErrorNumber();
      return;
    }
    list_ = list;
    if (!::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                     handles_.size() * sizeof(HANDLE), nullptr, nullptr))
      error_ = LastErrorNumber();
  }
  ~InheritedHandles() {
    if (list_ != nullptr)
      ::DeleteProcThreadAttributeList(list_);
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  int Error() const { return error_; }
  LPPROC_THREAD_ATTRIBUTE_LIST Get() const { return list_; }

 private:
  std::vector<HANDLE> handles_;
  std::vector<std::max_align_t> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  int error_ = 0;
};

// Starts the program in a process group of its own: the console's Ctrl+C then
// reaches this process alone, which passes a stop on as Ctrl+Break to each
// group, as SIGTERM to each program on POSIX.
int Start(const ChildRun& run, Child& child, HANDLE wake) {
  if (run.argv.empty())
    return EINVAL;
  UniqueHandle inputRead, inputWrite, outputRead, outputWrite, errorsRead, errorsWrite;
  if (const int error = MakePipe(inputRead, inputWrite, true))
    return error;
  if (const int error = MakePipe(outputRead, outputWrite, false))
    return error;
  if (const int error = MakePipe(errorsRead, errorsWrite, false))
    return error;
  const InheritedHandles inherited({inputRead.Get(), outputWrite.Get(), errorsWrite.Get()});
  if (inherited.Error() != 0)
    return inherited.Error();

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = inputRead.Get();
  startup.StartupInfo.hStdOutput = outputWrite.Get();
  startup.StartupInfo.hStdError = errorsWrite.Get();
  startup.lpAttributeList = inherited.Get();
  // The first argument is the program's path, as on POSIX: no search.
  const std::wstring program = Widen(run.argv[0]);
  std::wstring commandLine = Widen(CommandLine(run.argv));
  // Without a console of this process's, each program would open a console
  // window of its own; its streams are the pipes all the same.
  const DWORD noWindow = ::GetConsoleWindow() != nullptr ? 0 : CREATE_NO_WINDOW;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP | EXTENDED_STARTUPINFO_PRESENT | noWindow, nullptr,
                        nullptr, &startup.StartupInfo, &started))
    return LastErrorNumber();
  const UniqueHandle thread(started.hThread);
  child.process = UniqueHandle(started.hProcess);
  child.id = started.dwProcessId;
  // The program's ends close with this function: each stream ends when the
  // program lets go of it.
  child.threads.emplace_back(Drain, std::move(outputRead), std::ref(child.output), wake);
  child.threads.emplace_back(Drain, std::move(errorsRead), std::ref(child.errors), wake);
  if (!run.input.empty())
    child.threads.emplace_back(Feed, std::move(inputWrite), std::string_view(run.input));
  return 0;
}

bool Running(const Child& child) {
  return child.process.IsOpen() && ::WaitForSingleObject(child.process.Get(), 0) == WAIT_TIMEOUT;
}

// Waits for every started program's end, as many at a time as the system
// allows.
void WaitForEnds(const std::vector<Child>& children) {
  std::vector<HANDLE> processes;
  for (const Child& child : children) {
    if (child.process.IsOpen())
      processes.push_back(child.process.Get());
  }
  for (std::size_t first = 0; first < processes.size(); first += MAXIMUM_WAIT_OBJECTS) {
    const auto count =
        static_cast<DWORD>(std::min<std::size_t>(processes.size() - first, MAXIMUM_WAIT_OBJECTS));
    ::WaitForMultipleObjects(count, processes.data() + first, TRUE, INFINITE);
  }
}

}  // namespace

std::vector<ChildResult> RunSideBySide(
    const std::vector<ChildRun>& runs,
    const std::function<void(std::size_t child, std::string_view line)>& errorLine,
    const std::function<bool()>& stopArrived) {
  // Set by every piece a pipe's thread hands over; it outlives the threads.
  const UniqueHandle wake(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!wake.IsOpen())
    return std::vector<ChildResult>(runs.size(), ChildResult{LastErrorNumber(), -1, 0, {}});
  std::vector<Child> children(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    children[i].result.startError = Start(runs[i], children[i], wake.Get());
    children[i].streamsEnded = children[i].result.startError != 0;
  }
  for (;;) {
    bool open = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
      Child& child = children[i];
      if (child.streamsEnded)
        continue;
      const bool outputEnded = Take(child.output, child.result.output);
      const bool errorsEnded = Take(child.errors, child.pendingLine);
      // A program's lines end in CR LF where its runtime writes text.
      TakeLines(child.pendingLine, errorsEnded, [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
          line.remove_suffix(1);
        errorLine(i, line);
      });
      child.streamsEnded = outputEnded && errorsEnded;
      open = open || !child.streamsEnded;
    }
    if (!open)
      break;
    ::WaitForSingleObject(wake.Get(), kAskStopMs);
    // A stop comes only through a console, which the programs share, so the
    // Ctrl+Break reaches them.
    if (stopArrived()) {
      for (const Child& child : children) {
        if (Running(child))
          ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, child.id);
      }
    }
  }
  WaitForEnds(children);
  std::vector<ChildResult> results;
  for (Child& child : children) {
    child.Join();
    DWORD code = 0;
    // An end by the system (Ctrl+Break, a crash) is a status with the high
    // bit set: negative, as an end by a signal is on POSIX.
    if (child.process.IsOpen() && ::GetExitCodeProcess(child.process.Get(), &code))
      child.result.exitCode = static_cast<int>(code);
    results.push_back(std::move(child.result));
  }
  return results;
}

}  // namespace zeph
