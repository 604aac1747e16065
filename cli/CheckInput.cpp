/*
 * Turns a named input into a template image in two stages, reading the bytes and then converting
 * them with ImageFromBytes, and stops at the first stage that fails.
 */
#include "cli/CheckInput.h"

#include <cstring>

#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {

DocumentStatus ReadCheckInput(const std::string& name, TemplateImage& image,
                              MessageSink& messages) {
  std::string data;
  // One byte more than an image tells a longer input from a template.
  if (const int error = ReadInput(name, image.bytes.size() + 1, data)) {
    messages.Show(IsStandardStream(name)
                      ? StandardInputMessage(error)
                      : FormatText(kFileCannotBeOpenedMessage, {name, std::strerror(error)}));
    return DocumentStatus::CannotOpen;
  }
  const DocumentStatus status = ImageFromBytes(data, image, messages);
  // The read stops at one byte over the image's size, so data shows that more follows but not how
  // much; the message therefore gives only the image's size.
  if (status == DocumentStatus::Ok && data.size() > image.bytes.size())
    messages.Show(FormatText(kCheckTooLongMessage, {InputName(name), image.bytes.size()}));
  return status;
}

}  // namespace zeph::cli
