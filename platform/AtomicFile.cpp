/*
 * Saves a file by writing the new content to a temporary file beside it and renaming that over the
 * target, so the target is not touched until the content is complete. ReplaceFile supplies the
 * temporary names and WriteAndReplace, in a Windows and a POSIX form, does the work. Reading goes
 * through ReadFileStart, with or without a limit. Results are 0 or the system's error number.
 */
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zeph {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return path.substr(0, 1);
  return path.substr(0, slash);
}

#ifdef _WIN32

int WriteAndReplace(const std::string& temp, const std::string& path, std::string_view data) {
  // CREATE_NEW refuses an existing name, which ReplaceFile answers with the next one.
  HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return static_cast<int>(GetLastError());
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
      written == data.size() && FlushFileBuffers(file);
  // Fetched before CloseHandle, which may overwrite the last error.
  const int error = ok ? 0 : static_cast<int>(GetLastError());
  // The file was opened without sharing, so it must be closed before it can be deleted or moved.
  CloseHandle(file);
  if (error != 0) {
    DeleteFileA(temp.c_str());
    return error;
  }
  if (!MoveFileExA(temp.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const int moveError = static_cast<int>(GetLastError());
    DeleteFileA(temp.c_str());
    return moveError;
  }
  return 0;
}

#else

// Owns a POSIX file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int Close() {
    const int result = ::close(fd_);
    // Keeps the destructor from closing the number again, when it may already belong to another
    // file.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may take only part of the data: if it takes 4096 of 10000 bytes, the loop goes on with
    // the remaining 5904.
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR)
        continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int WriteTemp(const std::string& temp, const std::string& path, std::string_view data) {
  // O_EXCL makes a taken name fail with EEXIST. The mode 0666, less the umask, stays in force when
  // there is no old file to copy rights from.
  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.get() < 0)
    return errno;
  // The new file keeps the access rights the old one had.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0)
    ::fchmod(file.get(), old.st_mode & 07777);
  if (const int error = WriteAll(file.get(), data))
    return error;
  if (::fsync(file.get()) != 0)
    return errno;
  // Closed by hand because the destructor drops the result, and some file systems report a failed
  // write only here.
  if (file.Close() != 0)
    return errno;
  return 0;
}

int WriteAndReplace(const std::string& temp, const std::string& path, std::string_view data) {
  int error = WriteTemp(temp, path, data);
  // rename swaps the name in one step, so another process opening path gets either the old content
  // or the new.
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  // The rename itself must reach the disk before the new file counts as saved.
  Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new file is already in place, so the outcome here does not change the result.
  if (folder.get() >= 0)
    ::fsync(folder.get());
  return 0;
}

#endif

// "a.txt" in process 1234 gives "a.txt.tmp1234", then "a.txt.tmp1234-1". Extending the path keeps
// both files in one folder, as a rename cannot cross file systems.
std::string TempNameFor(const std::string& path, int attempt) {
  std::string name = path + ".tmp";
#ifdef _WIN32
  name += std::to_string(GetCurrentProcessId());
#else
  name += std::to_string(::getpid());
#endif
  if (attempt > 0)
    name += "-" + std::to_string(attempt);
  return name;
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view data) {
  // A leftover temporary file of a crashed run must not block a save.
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    error = WriteAndReplace(TempNameFor(path, attempt), path, data);
#ifdef _WIN32
    if (error != ERROR_FILE_EXISTS)
      return error;
#else
    if (error != EEXIST)
      return error;
#endif
  }
  return error;
}

int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& data) {
  // Cleared so that an older error is not taken for one of this call.
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file)
    return errno != 0 ? errno : ENOENT;
  // Cleared only after the open succeeded: a file that cannot be opened leaves data as it was,
  // while a read error leaves the part read so far.
  data.clear();
  char chunk[8192];
  while (data.size() < maxBytes) {
    // With maxBytes 10000 the reads ask for 8192 and then 1808 bytes.
    const std::size_t n =
        std::fread(chunk, 1, std::min(sizeof chunk, maxBytes - data.size()), file.get());
    if (n == 0)
      break;
    data.append(chunk, n);
  }
  // A folder opens like a file on some systems and fails only when read.
  if (std::ferror(file.get()))
    return errno != 0 ? errno : EIO;
  return 0;
}

int ReadWholeFile(const std::string& path, std::string& data) {
  return ReadFileStart(path, std::numeric_limits<std::size_t>::max(), data);
}

}  // namespace zeph
