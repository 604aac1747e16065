#include "cli/CommandFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "cli/CliMessages.h"
#include "cli/StandardStreams.h"
#include "platform/AtomicFile.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// The identity of a named file, or of the stream "-" stands for.
bool Identify(const std::string& name, int streamFd, struct stat& info) {
  if (IsStandardStream(name))
    return ::fstat(streamFd, &info) == 0;
  return ::stat(name.c_str(), &info) == 0;
}

}  // namespace

int ReadInput(const std::string& name, std::size_t maxBytes, std::string& data) {
  if (IsStandardStream(name))
    return ReadStandardInput(maxBytes, data);
  return ReadFileStart(name, maxBytes, data);
}

DocumentStatus ReadTemplateInput(const std::string& name, TemplateImage& image,
                                 MessageSink& messages) {
  if (!IsStandardStream(name))
    return ReadImageFile(name, image, messages);
  std::string data;
  if (const int error = ReadStandardInput(image.bytes.size(), data)) {
    messages.Show(StandardInputMessage(error));
    return DocumentStatus::CannotOpen;
  }
  return ImageFromBytes(data, image, messages);
}

int WriteOutput(const std::string& name, std::string_view data) {
  if (IsStandardStream(name))
    return WriteStandardOutput(data);
  return ReplaceFile(name, data);
}

bool IsSameFile(const std::string& input, const std::string& output) {
  struct stat in {};
  struct stat out {};
  if (!Identify(input, STDIN_FILENO, in) || !Identify(output, STDOUT_FILENO, out))
    return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino && !S_ISCHR(out.st_mode);
}

std::string OutputName(const std::string& name) {
  return FormatText(IsStandardStream(name) ? kStandardOutputName : kFileName, {name});
}

std::string InputName(const std::string& name) {
  return FormatText(IsStandardStream(name) ? kStandardInputName : kFileName, {name});
}

}  // namespace zeph::cli
