#include "cli/TextTemplateInput.h"

#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/ExitCode.h"
#include "cli/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::cli {

int ReadTextTemplateInput(const std::string& input, std::string& bytes, MessageSink& messages) {
  // One byte more than the bound tells an input at the bound from a larger one.
  if (const int error = ReadInput(input, kMaxTextTemplateBytes + 1, bytes)) {
    messages.Show(IsStandardStream(input)
                      ? StandardInputMessage(error)
                      : WithErrorText(NotInDirectoryMessage(input, error), error));
    return kCannotRead;
  }
  if (bytes.size() > kMaxTextTemplateBytes) {
    messages.Show(
        TooLargeMessage(IsStandardStream(input) ? FormatText(kStandardInputName) : input));
    return kCannotRead;
  }
  return kSuccess;
}

}  // namespace zeph::cli
