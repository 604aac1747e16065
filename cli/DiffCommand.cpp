/*
 * Loads two templates, checks and compares them, and writes one report to standard output. Both
 * images must be complete before the comparison starts, so the first read that fails ends the
 * command with its own code and no report. Trouble is told through the message sink, apart from
 * the report, which is built in full and written once. The exit code then ranks the outcomes: a
 * failed write first, a failed check next, and only then whether the templates differ.
 */
#include "cli/DiffCommand.h"

#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/DifferenceText.h"
#include "cli/ExitCode.h"
#include "cli/JsonReports.h"
#include "cli/KeyboardTransfer.h"
#include "cli/StandardStreams.h"
#include "cli/StatusExit.h"
#include "document/TemplateComparison.h"
#include "models/KeyboardModel.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

std::string SideName(const DiffSide& side) {
  return side.keyboard ? FormatText(kKeyboardSide) : InputName(side.name);
}

// Reads a file side: exactly one template, told clearly when it is shorter
// or longer than one.
int ReadFileSide(const DiffSide& side, TemplateImage& image, MessageSink& messages) {
  std::string data;
  // One byte more than an image tells a longer file from a template.
  if (const int error = ReadInput(side.name, image.bytes.size() + 1, data)) {
    messages.Show(IsStandardStream(side.name)
                      ? StandardInputMessage(error)
                      : WithErrorText(FormatText(kSideUnreadable, {SideName(side)}), error));
    return kCannotRead;
  }
  if (data.size() < image.bytes.size()) {
    messages.Show(FormatText(
        kSideTooShortMessage,
        {FormatText(kUnexpectedFormatMessage), SideName(side), data.size(), image.bytes.size()}));
    return kUnexpectedFormat;
  }
  // ReadInput was told to stop one byte past the image size, so the real length is unknown and the
  // message gives only the expected one. This is a warning: the leading bytes are still compared.
  if (data.size() > image.bytes.size()) {
    messages.Show(FormatText(kSideTooLongMessage, {SideName(side), image.bytes.size()}));
  }
  std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(image.bytes.size()),
            image.bytes.begin());
  return kSuccess;
}

std::string Summary(const DiffSide& first, const DiffSide& second, int typeCode,
                    const TemplateComparison& c) {
  const std::size_t keys = c.keys.size();
  const std::size_t settings = c.settings.size();
  // Zero takes the plural wording, like any count other than 1.
  return FormatText(
      kDiffSummary,
      {SideName(first), SideName(second), ModelForTypeCode(typeCode).name,
       FormatText(keys == 1 ? kDiffKeyCount : kDiffKeyCountPlural, {keys}),
       FormatText(settings == 1 ? kDiffSettingCount : kDiffSettingCountPlural, {settings})});
}

}  // namespace

int DiffTemplates(const DiffSide& first, const DiffSide& second, int typeCode, bool json,
                  const KeyboardOptions& options, const LinkSettings& settings,
                  MessageSink& messages) {
  // The first read would drain the stream and leave nothing for the second. Two keyboard sides are
  // not refused: they are read in turn through the one session.
  if (!first.keyboard && !second.keyboard && IsStandardStream(first.name) &&
      IsStandardStream(second.name)) {
    messages.Show(FormatText(kInputReadTwiceDiffMessage));
    return kDiffUsage;
  }
  const DiffSide* sides[] = {&first, &second};
  TemplateImage images[2];
  KeyboardSession keyboard(settings, options);
  // Files first: a mistake in one is told before the keyboard's long read.
  for (const bool keyboardPass : {false, true}) {
    // Results go to the side's own index, so the order of reading does not swap the sides: with
    // the keyboard first and a file second, images[1] is filled before images[0].
    for (int i = 0; i < 2; ++i) {
      if (sides[i]->keyboard != keyboardPass)
        continue;
      const int code = keyboardPass ? keyboard.Read(images[i].bytes, messages)
                                    : ReadFileSide(*sides[i], images[i], messages);
      if (code != kSuccess)
        return code;
    }
  }
  const ImageCheck checks[2] = {CheckImage(images[0]), CheckImage(images[1])};
  for (int i = 0; i < 2; ++i) {
    if (const char* message = ImageCheckMessage(checks[i]))
      messages.Show(
          FormatText(kSideFailsChecksMessage, {FormatText(message), SideName(*sides[i])}));
  }
  const TemplateComparison comparison = CompareTemplates(images[0], images[1], typeCode);
  std::string report;
  // JSON is written for equal templates too, while the plain form then leaves the report empty.
  if (json) {
    report = DiffJson({first.name, first.keyboard, checks[0]},
                      {second.name, second.keyboard, checks[1]}, typeCode, comparison);
  } else if (!comparison.Equal()) {
    report = Summary(first, second, typeCode, comparison) + DifferenceText(comparison);
  }
  if (const int error = WriteStandardOutput(report)) {
    messages.Show(SaveFailedMessage(kStandardStreamName, error));
    return kCannotWrite;
  }
  // When both checks fail, the first side's code is returned, even if the second failed in another
  // way.
  for (const ImageCheck check : checks) {
    if (check != ImageCheck::Ok)
      return CheckExit(check);
  }
  return comparison.Equal() ? kSuccess : kDiffDiffer;
}

}  // namespace zeph::cli
