#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>

#include "platform/DescriptorWrite.h"
#include "platform/OutputPath.h"
#include "platform/UniqueFd.h"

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

// Writes to a pipe or a device wait for room, as anyone's writes would.
int MakeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

// Opens a FIFO or a device for writing without following a link and without
// waiting, then checks that it is still the node that was looked at.
int OpenNodeForWriting(const std::string& target, const struct stat& seen, UniqueFd& file) {
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  file = UniqueFd(::open(target.c_str(), kFlags | O_NONBLOCK));
  // A FIFO that nobody reads yet: one that passed the checks is the user's
  // own choice, so the write waits for its reader as a shell's would.
  if (!file.IsOpen() && errno == ENXIO && S_ISFIFO(seen.st_mode))
    file = UniqueFd(::open(target.c_str(), kFlags));
  if (!file.IsOpen())
    return errno;
  struct stat opened {};
  if (::fstat(file.Get(), &opened) != 0)
    return errno;
  if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
    return EAGAIN;  // swapped meanwhile
  return MakeBlocking(file.Get());
}

int WriteAndClose(UniqueFd& file, std::string_view data) {
  if (const int error = WriteAll(file.Get(), data))
    return error;
  return ::close(file.Release()) == 0 ? 0 : errno;
}

// A FIFO or a character device (a terminal, /dev/null) takes the data as a
// stream; there is no file to replace.
int WriteInPlace(const std::string& target, const struct stat& seen, std::string_view data) {
  // Another user's FIFO in /tmp could hold this program for ever, or pass
  // what it writes to that user.
  if (IsForeignNodeInSharedFolder(seen.st_uid, FolderOf(target)))
    return EACCES;
  UniqueFd file;
  if (const int error = OpenNodeForWriting(target, seen, file))
    return error;
  return WriteAndClose(file, data);
}

// Holds back every signal that can be held for the few calls that put a
// finished temporary file in place, so that a stop asked for then comes after
// them and leaves no temporary file behind.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_{};
};

// A name next to the target that no other save picks: a leftover of a killed
// run under any name never blocks a save.
std::string TempNameFor(const std::string& target, std::mt19937& random) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = target + ".tmp" + std::to_string(::getpid()) + "-";
  for (int i = 0; i < 8; ++i)
    name += kDigits[random() % 16];
  return name;
}

// The new file's contents, owner, group and access rights, flushed to disk.
// The rights never include set-user-ID or set-group-ID: a saved template is
// no program.
int FillFile(int fd, const struct stat* old, std::string_view data) {
  if (old != nullptr) {
    // As root over another user's file the owner and group stay; anyone else
    // keeps at least the group where allowed.
    mode_t mode = old->st_mode & 0777;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
      // The file stays in this user's group, which must not gain what the
      // old file's group was allowed: it gets no more than everybody.
      mode = (mode & ~static_cast<mode_t>(S_IRWXG)) | ((mode & S_IRWXO) << 3);
    }
    if (::fchmod(fd, mode) != 0)
      return errno;
  }
  if (const int error = WriteAll(fd, data))
    return error;
  return ::fsync(fd) == 0 ? 0 : errno;
}

constexpr int kNameAttempts = 100;

// Gives the unnamed file fd a name: the target itself when it is new, else a
// temporary name renamed over the target at once; with replace false, a name
// taken meanwhile is kept and the write ends with EEXIST. kNoUnnamed when this
// system cannot link an unnamed file.
constexpr int kNoUnnamed = -1;

int LinkUnnamed(int fd, const std::string& target, bool exists, bool replace,
                std::mt19937& random) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const auto link = [&](const std::string& name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
  };
  if (!exists) {
    const int error = link(target);
    if (error != EEXIST || !replace)
      return error == ENOENT ? kNoUnnamed : error;
    // Made by someone else meanwhile: replace it like an old file.
  }
  const HeldSignals held;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string temp = TempNameFor(target, random);
    const int error = link(temp);
    if (error == EEXIST)
      continue;
    if (error != 0)
      return error == ENOENT ? kNoUnnamed : error;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      const int renameError = errno;
      ::unlink(temp.c_str());
      return renameError;
    }
    return 0;
  }
  return EEXIST;
}

// Puts the complete temporary file under the target's name: renamed over an
// old file, or given the name as a second one, which fails when it is taken.
int PutInPlace(const std::string& temp, const std::string& target, bool replace) {
  const HeldSignals held;
  if (replace)
    return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  const int error = ::link(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  return error;
}

// Where unnamed files are not to be had: a named temporary file, put in the
// target's place when complete.
int WriteNamed(const std::string& target, const struct stat* old, std::string_view data,
               bool replace, std::mt19937& random) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string temp = TempNameFor(target, random);
    UniqueFd file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.IsOpen()) {
      if (errno == EEXIST)
        continue;
      return errno;
    }
    int error = FillFile(file.Get(), old, data);
    if (::close(file.Release()) != 0 && error == 0)
      error = errno;
    if (error == 0)
      error = PutInPlace(temp, target, replace);
    if (error == 0)
      return 0;
    ::unlink(temp.c_str());
    return error;
  }
  return EEXIST;
}

int WriteAndReplace(const std::string& target, const struct stat* old, std::string_view data,
                    bool replace) {
  std::mt19937 random(std::random_device{}());
  const std::string folder = FolderOf(target);
  int error = kNoUnnamed;
#ifdef O_TMPFILE
  // An unnamed file disappears by itself when the program is killed while
  // writing it.
  UniqueFd file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (file.IsOpen()) {
    error = FillFile(file.Get(), old, data);
    if (error == 0)
      error = LinkUnnamed(file.Get(), target, old != nullptr, replace, random);
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return errno;
  }
#endif
  if (error == kNoUnnamed)
    error = WriteNamed(target, old, data, replace, random);
  if (error != 0)
    return error;
  // The rename itself must reach the disk before the new file counts as saved.
  UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.IsOpen())
    ::fsync(folderFd.Get());
  return 0;
}

// /dev/stdout and the like: a pipe, a terminal or a socket takes the data as
// it is; a file that standard output was sent to is replaced like any other,
// under the name the system gives for it.
int WriteToOwnDescriptor(const std::string& path, std::string_view data) {
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen())
    return errno;
  struct stat opened {};
  if (::fstat(file.Get(), &opened) != 0)
    return errno;
  if (!S_ISREG(opened.st_mode)) {
    if (const int error = MakeBlocking(file.Get()))
      return error;
    return WriteAndClose(file, data);
  }
  std::string name(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), name.data(), name.size());
  if (length < 0)
    return errno;
  name.resize(static_cast<std::size_t>(length));
  if (name.empty() || name[0] != '/' || name.rfind("/proc/", 0) == 0)
    return ELOOP;
  return ReplaceFile(name, data);
}

// What has the name a write goes to, as found before the write.
enum class WriteKind {
  NewFile,        // nothing yet
  OldFile,        // a regular file, which a new one replaces
  Node,           // a FIFO or a character device, which takes the data in place
  OwnDescriptor,  // one of this process's descriptors, which the system follows
  Folder,
  Other,  // a block device, a socket, or a link put there since the path was followed
};

struct WritePlan {
  WriteKind kind = WriteKind::NewFile;
  std::string target;  // the path with its links followed
  struct stat old {};  // what has the name, but for a new file
};

// Follows the path as a write would and looks at what has its name: 0 and
// the plan, or the error number the write would end with.
int PlanWrite(const std::string& path, WritePlan& plan) {
  OutputPath target;
  if (const int error = ResolveOutputPath(path, target))
    return error;
  plan.target = target.path;
  if (target.ownDescriptor) {
    plan.kind = WriteKind::OwnDescriptor;
  } else if (::lstat(target.path.c_str(), &plan.old) != 0) {
    if (errno != ENOENT)
      return errno;
    plan.kind = WriteKind::NewFile;
  } else if (S_ISFIFO(plan.old.st_mode) || S_ISCHR(plan.old.st_mode)) {
    plan.kind = WriteKind::Node;
  } else if (S_ISDIR(plan.old.st_mode)) {
    plan.kind = WriteKind::Folder;
  } else {
    plan.kind = S_ISREG(plan.old.st_mode) ? WriteKind::OldFile : WriteKind::Other;
  }
  return 0;
}

// Why a new file may not take the place of what has the name, or 0.
int ReplaceRefusal(const WritePlan& plan) {
  switch (plan.kind) {
    case WriteKind::Folder:
      return EISDIR;
    // A block device or a socket is never swapped for a plain file, nor a
    // link put there since the path was followed.
    case WriteKind::Other:
      return S_ISLNK(plan.old.st_mode) ? EAGAIN : EINVAL;
    // Only a file this user may write is replaced, as opening it would allow.
    case WriteKind::OldFile:
      return ::faccessat(AT_FDCWD, plan.target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
    case WriteKind::NewFile:
    case WriteKind::Node:
    case WriteKind::OwnDescriptor:
      break;
  }
  return 0;
}

// A new file, or one that replaces another, is made in the folder.
int FolderTakesFiles(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Whether the write of the plan could go through now, short of writing.
int CheckPlan(const WritePlan& plan) {
  if (const int refusal = ReplaceRefusal(plan))
    return refusal;
  switch (plan.kind) {
    case WriteKind::NewFile:
    case WriteKind::OldFile:
      return FolderTakesFiles(FolderOf(plan.target));
    case WriteKind::Node:
      if (IsForeignNodeInSharedFolder(plan.old.st_uid, FolderOf(plan.target)))
        return EACCES;
      return ::faccessat(AT_FDCWD, plan.target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
    case WriteKind::OwnDescriptor:
    case WriteKind::Folder:
    case WriteKind::Other:
      break;
  }
  return 0;
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view data) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  if (const int refusal = ReplaceRefusal(plan))
    return refusal;
  switch (plan.kind) {
    case WriteKind::NewFile:
      return WriteAndReplace(plan.target, nullptr, data, true);
    case WriteKind::Node:
      return WriteInPlace(plan.target, plan.old, data);
    case WriteKind::OwnDescriptor:
      return WriteToOwnDescriptor(plan.target, data);
    case WriteKind::OldFile:
    case WriteKind::Folder:
    case WriteKind::Other:
      break;
  }
  return WriteAndReplace(plan.target, &plan.old, data, true);
}

int CreateNewFile(const std::string& path, std::string_view data) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  if (plan.kind != WriteKind::NewFile)
    return EEXIST;
  return WriteAndReplace(plan.target, nullptr, data, false);
}

int CheckReplaceFile(const std::string& path) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  return CheckPlan(plan);
}

int CheckCreateNewFile(const std::string& path) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  return plan.kind == WriteKind::NewFile ? CheckPlan(plan) : EEXIST;
}

int CheckNewFileIn(const std::string& folder) {
  OutputPath target;
  if (const int error = ResolveOutputPath(folder, target))
    return error;
  struct stat info {};
  if (::stat(target.path.c_str(), &info) != 0)
    return errno;
  if (!S_ISDIR(info.st_mode))
    return ENOTDIR;
  return FolderTakesFiles(target.path);
}

int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& data) {
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file)
    return errno != 0 ? errno : ENOENT;
  data.clear();
  char chunk[8192];
  while (data.size() < maxBytes) {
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
