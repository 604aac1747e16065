/*
 * Lets commands use a file name or the name of a standard stream alike: reading, writing and
 * naming each test IsStandardStream and choose the stream or the file. Reads and writes return 0
 * or an error number, except ReadTemplateInput, which shows its own message and returns a status.
 */
#include "cli/CommandFiles.h"

#include "cli/CliMessages.h"
#include "cli/StandardStreams.h"
#include "platform/AtomicFile.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {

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
  // The limit is exactly the image's size, so a longer input is not noticed here, while
  // ReadCheckInput asks for one byte more.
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
  // The qualifier is needed: an unqualified call would find this function first.
  return zeph::IsSameFile(FileOrStream(input), FileOrStream(output));
}

std::string OutputName(const std::string& name) {
  return FormatText(IsStandardStream(name) ? kStandardOutputName : kFileName, {name});
}

std::string InputName(const std::string& name) {
  return FormatText(IsStandardStream(name) ? kStandardInputName : kFileName, {name});
}

}  // namespace zeph::cli
