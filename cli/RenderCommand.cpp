/*
 * Checks render's options, then lays out and draws the legend sheet. ChooseRender looks only at
 * the arguments; its helpers leave the usage text in error, and it shows that text once.
 * RenderSheet takes the resulting choice, gathers the source, lays it out with Pango's text
 * measurements, draws it into memory and writes OUTPUT last, so a failure in an earlier step
 * leaves OUTPUT untouched. The input is args.files[0] and the output args.files[1], both read
 * without a check of the count, so the caller must have made sure of two names.
 */
#include "cli/RenderCommand.h"

#include <ctime>
#include <filesystem>

#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/ExitCode.h"
#include "cli/StandardStreams.h"
#include "cli/TextTemplateInput.h"
#include "sheet/DisplayText.h"
#include "sheet/SheetLayout.h"
#include "sheet/cairo/PangoTextMeasure.h"
#include "sheet/cairo/SheetDrawing.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::cli {
namespace {

// A resolution as typed: digits only, within the limits.
std::optional<int> DpiFromText(const std::string& text) {
  // Four digits at most keep the sum below at 9999 or less, so it cannot overflow. "300" builds up
  // as 3, 30, 300; a sign, a blank or a decimal point is refused.
  if (text.empty() || text.size() > 4)
    return std::nullopt;
  int dpi = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    dpi = dpi * 10 + (c - '0');
  }
  if (dpi < kMinSheetDpi || dpi > kMaxSheetDpi)
    return std::nullopt;
  return dpi;
}

// The format named by --format, else by OUTPUT's extension; both must agree.
std::optional<SheetFormat> ChooseFormat(const Arguments& args, std::string& error) {
  const std::string& output = args.files[1];
  std::optional<SheetFormat> named;
  if (args.format) {
    named = SheetFormatFromName(*args.format);
    if (!named) {
      error = Usage(kFormatNotKnown, {*args.format});
      return std::nullopt;
    }
  }
  // A stream has no extension to judge by, so --format alone decides; without it the empty result
  // goes back with error set.
  if (IsStandardStream(output)) {
    if (!named)
      error = Usage(kRenderNeedsFormat);
    return named;
  }
  const std::optional<SheetFormat> byExtension = SheetFormatFromPath(output);
  if (!byExtension) {
    error = Usage(kRenderUnknownExtension, {output});
    return std::nullopt;
  }
  // With a file, --format can only confirm the extension: PNG named for an output whose extension
  // means PDF is refused rather than written under a misleading name.
  if (named && *named != *byExtension) {
    error = Usage(kFormatDisagrees, {*args.format, output});
    return std::nullopt;
  }
  return byExtension;
}

// The cast drops any fraction, so a limit of 12.5 would be shown as 12.
std::string WholeMillimetres(double mm) {
  return std::to_string(static_cast<int>(mm));
}

// Without --pitch or --paper the defaults of SheetOptions stay, while landscape and content are
// set on each successful call. On false, sheet may already hold the new pitch, so the caller must
// drop it.
bool ChooseSheet(const Arguments& args, SheetOptions& sheet, std::string& error) {
  if (args.pitch) {
    const std::optional<double> pitch = PitchFromText(*args.pitch);
    if (!pitch) {
      error = Usage(kPitchNotMillimetres,
                    {*args.pitch, WholeMillimetres(kMinPitchMm), WholeMillimetres(kMaxPitchMm)});
      return false;
    }
    sheet.pitchMm = *pitch;
  }
  if (args.paper) {
    const std::optional<Paper> paper = PaperFromName(*args.paper);
    if (!paper) {
      error = Usage(kPaperNotKnown, {*args.paper});
      return false;
    }
    sheet.paper = *paper;
  }
  sheet.landscape = args.landscape;
  sheet.content = args.content ? SheetContent::Content : SheetContent::Legend;
  return true;
}

// Today in the local time, as the sheet's header shows it.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  char date[16] = "";
  // localtime gives null for a time it cannot convert; the date then stays empty. The format needs
  // 11 bytes with its terminator.
  if (const std::tm* local = std::localtime(&now))
    std::strftime(date, sizeof date, "%Y-%m-%d", local);
  return date;
}

std::string TemplateName(const std::string& input) {
  if (IsStandardStream(input))
    return FormatText(kStandardInputName);
  // Only the last part of the path goes on the sheet: "layouts/till.dat" gives "till.dat".
  return std::filesystem::u8path(input).filename().u8string();
}

// The sheet's source: the template's layout and key texts, its legends
// replaced by those of the text template when there is one.
int MakeSource(const TemplateDocument& doc, const Arguments& args, SheetSource& source,
               MessageSink& messages) {
  const KeyboardModel& model = doc.Model();
  source.typeCode = model.typeCode;
  source.modelName = model.name;
  source.templateName = TemplateName(args.files[0]);
  source.date = Today();
  source.layout = doc.Layout();
  source.texts = doc.Texts();
  if (!args.text)
    return kSuccess;
  std::string bytes;
  if (const int code = ReadTextTemplateInput(*args.text, bytes, messages); code != kSuccess)
    return code;
  const std::vector<TextTemplateRow> rows = ParseTextTemplate(bytes);
  // The loop below uses the row number as the key index, so the count must match first: more rows
  // would write past the layout's keys, fewer would leave old legends among the new.
  if (rows.size() != static_cast<std::size_t>(source.layout.keyCount)) {
    messages.Show(RowCountMessage(*args.text, bytes, rows.size(), model));
    return kRowCountWrong;
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    source.layout.legend[i] = LegendToUtf8(rows[i].legend);
  return kSuccess;
}

}  // namespace

std::optional<RenderChoice> ChooseRender(const Arguments& args, MessageSink& messages) {
  RenderChoice choice;
  std::string error;
  const std::optional<SheetFormat> format = ChooseFormat(args, error);
  // The || stops at the first failure, so a format error is not overwritten by one from
  // ChooseSheet.
  if (!format || !ChooseSheet(args, choice.sheet, error)) {
    messages.Show(error);
    return std::nullopt;
  }
  choice.format = *format;
  if (args.dpi) {
    // Needs the format chosen above. A resolution given for another format is refused even when
    // its value would be valid.
    if (choice.format != SheetFormat::Png) {
      messages.Show(Usage(kDpiOnlyForPng));
      return std::nullopt;
    }
    const std::optional<int> dpi = DpiFromText(*args.dpi);
    if (!dpi) {
      messages.Show(Usage(kDpiNotResolution, {*args.dpi, kMinSheetDpi, kMaxSheetDpi}));
      return std::nullopt;
    }
    choice.dpi = *dpi;
  }
  return choice;
}

int RenderSheet(const TemplateDocument& doc, const Arguments& args, const RenderChoice& choice,
                MessageSink& messages) {
  SheetSource source;
  if (const int code = MakeSource(doc, args, source, messages); code != kSuccess)
    return code;
  const PangoTextMeasure measure;
  const SheetResult laidOut = LayOutSheet(source, choice.sheet, measure);
  // A layout that fails counts as a usage error, and nothing is drawn.
  if (!laidOut.error.empty()) {
    messages.Show(FormatText(kSheetLayoutMessage, {laidOut.error}));
    return kUsage;
  }
  const DrawnSheet drawn = DrawSheet(laidOut.sheet, choice.format, choice.dpi);
  switch (drawn.error) {
    case SheetDrawError::None:
      break;
    // The message gives the size in pixels that the sheet would need at this resolution, beside
    // the limit, so the user can see how far to go down.
    case SheetDrawError::TooLarge:
      messages.Show(FormatText(kSheetTooLargeMessage,
                               {drawn.widthPx, drawn.heightPx, choice.dpi, kMaxSheetPixels}));
      return kUsage;
    case SheetDrawError::Drawing:
      messages.Show(FormatText(kSheetDrawFailedMessage, {drawn.cause}));
      return kCannotWrite;
  }
  const std::string& output = args.files[1];
  if (const int error = WriteOutput(output, drawn.bytes)) {
    messages.Show(SaveFailedMessage(output, error));
    return kCannotWrite;
  }
  return kSuccess;
}

}  // namespace zeph::cli
