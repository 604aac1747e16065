#include "platform/StandardStreams.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <fcntl.h>
#include <io.h>

#include "platform/DescriptorRead.h"
#include "platform/DescriptorWrite.h"
#include "platform/windows/HandleDescriptor.h"
#include "platform/windows/UniqueHandle.h"
#include "platform/windows/WideText.h"

namespace zeph {
namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr int kErrors = 2;

// Templates are bytes: the runtime's text mode would turn each 0x0A into
// 0x0D 0x0A on the way out and stop reading at 0x1A.
void Binary(int fd) {
  ::_setmode(fd, _O_BINARY);
}

// The file's identity: its volume and its number there, the same whatever
// path, link or redirection leads to it. Only files on a volume have one; a
// console, NUL or a pipe reads and writes independently and has none.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IdentifyHandle(HANDLE file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (file == nullptr || ::GetFileType(file) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file, &info))
    return false;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// A stream redirected to a file for writing only may not read the file's
// identity: a second handle on the same file, allowed just that, may.
bool IdentifyStream(int fd, FileIdentity& identity) {
  const HANDLE stream = HandleOf(fd);
  if (IdentifyHandle(stream, identity))
    return true;
  if (stream == nullptr || ::GetFileType(stream) != FILE_TYPE_DISK)
    return false;
  const UniqueHandle reopened(::ReOpenFile(stream, FILE_READ_ATTRIBUTES, kShareAll, 0));
  return reopened.IsOpen() && IdentifyHandle(reopened.Get(), identity);
}

// The identity of a named file, or of the stream that no name stands for.
bool Identify(const std::optional<std::string>& name, int streamFd, FileIdentity& identity) {
  if (!name)
    return IdentifyStream(streamFd, identity);
  // Only the identity is asked for; a folder opens only with backup semantics.
  const UniqueHandle file(::CreateFileW(Widen(*name).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr));
  return file.IsOpen() && IdentifyHandle(file.Get(), identity);
}

}  // namespace

// The runtime takes the lowest free descriptor for a new file as POSIX does,
// so a stream the program was started without gets NUL, opened the other way
// round so that using it still fails.
void ReserveStandardStreams() {
  const int modes[] = {_O_WRONLY, _O_RDONLY, _O_RDONLY};
  for (int fd = kInput; fd <= kErrors; ++fd) {
    if (HandleOf(fd) != nullptr)
      continue;
    const int opened = ::_open("NUL", modes[fd] | _O_BINARY);
    if (opened >= 0 && opened != fd) {
      ::_dup2(opened, fd);
      ::_close(opened);
    }
  }
}

int WriteStandardOutput(std::string_view data) {
  Binary(kOutput);
  return WriteAll(kOutput, data);
}

int ReadStandardInput(std::size_t maxBytes, std::string& data) {
  data.clear();
  Binary(kInput);
  return ReadUpTo(kInput, maxBytes, data);
}

// A console, where a line can be redrawn in place: _isatty says yes for NUL
// and every other character device too.
bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  const HANDLE errors = HandleOf(kErrors);
  return errors != nullptr && ::GetConsoleMode(errors, &mode) != 0;
}

bool IsSameFile(const std::optional<std::string>& input, const std::optional<std::string>& output) {
  FileIdentity in;
  FileIdentity out;
  if (!Identify(input, kInput, in) || !Identify(output, kOutput, out))
    return false;
  return in.volume == out.volume && in.indexHigh == out.indexHigh && in.indexLow == out.indexLow;
}

}  // namespace zeph
