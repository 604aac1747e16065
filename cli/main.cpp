// zeph-cli: the template core for scripts and version control, without the
// editor: make, check, list, export and import template files, and move them
// into and out of a connected keyboard.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CheckInput.h"
#include "cli/CheckedPush.h"
#include "cli/CliMessages.h"
#include "cli/CommandFiles.h"
#include "cli/DiffCommand.h"
#include "cli/Doctor.h"
#include "cli/Dump.h"
#include "cli/ExitCode.h"
#include "cli/JsonReports.h"
#include "cli/KeyboardTransfer.h"
#include "cli/ListCommand.h"
#include "cli/MessageLog.h"
#include "cli/Printable.h"
#include "cli/PushAll.h"
#ifdef ZEPH_SHEET_OUTPUT
#include "cli/RenderCommand.h"
#endif
#include "cli/StandardStreams.h"
#include "cli/StatusExit.h"
#include "cli/TextTemplateInput.h"
#include "cli/TransferReport.h"
#include "document/TemplateDocument.h"
#include "link/LinkSettings.h"
#include "models/KeyboardModel.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::cli {
namespace {

class StderrSink : public MessageSink {
 public:
  void Show(const std::string& text) override {
    std::cerr << text;
    if (text.empty() || text.back() != '\n')
      std::cerr << '\n';
  }
};

// Writes a command's result to standard output; a failed write is the
// command's failure, as for any other output.
int Print(std::string_view text, MessageSink& messages) {
  if (const int error = WriteStandardOutput(text)) {
    messages.Show(SaveFailedMessage(kStandardStreamName, error));
    return kCannotWrite;
  }
  return kSuccess;
}

std::string CurrentFolder() {
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.u8string();
}

// Opens a template into the document; a template that fails its check opens
// after the warning, its check is returned for the caller to judge.
int OpenTemplate(TemplateDocument& doc, const std::string& name, MessageSink& messages,
                 ImageCheck& check) {
  TemplateImage image;
  if (const DocumentStatus status = ReadTemplateInput(name, image, messages);
      status != DocumentStatus::Ok) {
    return StatusExit(status);
  }
  check = CheckImage(image);
  return StatusExit(doc.Open(image, messages));
}

// Validates and builds the document's image and writes it to the output.
int WriteTemplate(TemplateDocument& doc, const std::string& output, MessageSink& messages) {
  if (const DocumentStatus status = doc.Build(messages); status != DocumentStatus::Ok)
    return StatusExit(status);
  const auto& bytes = doc.Image().bytes;
  if (const int error = WriteOutput(
          output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    messages.Show(SaveFailedMessage(output, error));
    return kCannotWrite;
  }
  return kSuccess;
}

int Check(const std::string& name, bool json, MessageSink& messages) {
  TemplateImage image;
  if (const DocumentStatus status = ReadCheckInput(name, image, messages);
      status != DocumentStatus::Ok) {
    return StatusExit(status);
  }
  const ImageCheck check = CheckImage(image);
  if (const char* message = ImageCheckMessage(check))
    messages.Show(FormatText(message));
  if (json) {
    if (const int code = Print(CheckJson({name, false, check}), messages); code != kSuccess)
      return code;
  }
  return CheckExit(check);
}

int Export(TemplateDocument& doc, const std::string& output, MessageSink& messages) {
  if (const int error = WriteOutput(output, FormatTextTemplate(doc.Layout(), doc.Texts()))) {
    messages.Show(IsStandardStream(output) ? SaveFailedMessage(output, error)
                                           : WithErrorText(CantWriteMessage(output, error), error));
    return kCannotWrite;
  }
  return kSuccess;
}

int Import(TemplateDocument& doc, const Arguments& args, MessageSink& messages) {
  const std::string& input = args.files[0];
  if (args.base) {
    // A base that fails the load checks would carry its damage into the
    // new template, as a push would into the keyboard.
    ImageCheck check = ImageCheck::Ok;
    if (const int code = OpenTemplate(doc, *args.base, messages, check); code != kSuccess)
      return code;
    if (check != ImageCheck::Ok)
      return CheckExit(check);
  }
  std::string bytes;
  if (const int code = ReadTextTemplateInput(input, bytes, messages); code != kSuccess)
    return code;
  const std::vector<TextTemplateRow> rows = ParseTextTemplate(bytes);
  if (!doc.TakeTextTemplate(rows, EditKind::ImportTextData)) {
    messages.Show(RowCountMessage(input, bytes, rows.size(), doc.Model()));
    return kRowCountWrong;
  }
  const auto& texts = doc.Texts();
  const auto wrong = std::find_if(texts.begin(), texts.end(),
                                  [](const std::string& text) { return !IsValidKeyText(text); });
  if (wrong != texts.end()) {
    messages.Show(WrongWordMessage(doc.Layout(), texts, static_cast<int>(wrong - texts.begin()),
                                   input, args.base.value_or("")));
    return kWrongWord;
  }
  return WriteTemplate(doc, args.files[1], messages);
}

// The files a command reads, and the one it writes (empty when none).
std::vector<std::string> Inputs(const Arguments& args) {
  if (args.command == "render" && args.text)
    return {args.files[0], *args.text};
  if (args.command == "check" || args.command == "dump" || args.command == "export" ||
      args.command == "import" || args.command == "push" || args.command == "render")
    return {args.files[0]};
  return {};
}

std::string Output(const Arguments& args) {
  if (args.command == "export" || args.command == "import" || args.command == "render")
    return args.files[1];
  if (args.command == "push")
    return args.backup.value_or("");
  return {};
}

// Refuses an output that is one of the inputs before anything is written;
// import's base may be its output, as it is read in full first.
bool RefuseSameFile(const Arguments& args, MessageSink& messages) {
  const std::string output = Output(args);
  if (output.empty())
    return false;
  for (const std::string& input : Inputs(args)) {
    if (IsSameFile(input, output)) {
      messages.Show(FormatText(kSameFileMessage, {OutputName(output), InputName(input)}));
      return true;
    }
  }
  if (args.base && IsStandardStream(*args.base) && IsStandardStream(args.files[0])) {
    messages.Show(FormatText(kInputReadTwiceImportMessage));
    return true;
  }
  if (args.text && IsStandardStream(*args.text) && IsStandardStream(args.files[0])) {
    messages.Show(FormatText(kInputReadTwiceRenderMessage));
    return true;
  }
  return false;
}

bool TalksToKeyboard(const Arguments& args) {
  return args.command == "pull" || args.command == "push" || args.command == "list" ||
         (args.command == "diff" &&
          std::find(args.keyboard.begin(), args.keyboard.end(), true) != args.keyboard.end());
}

// The link settings, read once for the whole command. A command that talks to
// a keyboard tells first which lines were not applied (doctor shows them among
// its checks); one that talks to none reads no settings and gets the defaults.
LinkSettings CommandLinkSettings(const Arguments& args, MessageSink& messages) {
  if (!TalksToKeyboard(args))
    return DefaultLinkSettings();
  const LoadedLinkSettings loaded = LoadLinkSettings();
  for (const LinkSettingsProblem& problem : loaded.problems)
    messages.Show(Printable(LinkSettingsProblemText(problem)));
  return loaded.settings;
}

KeyboardOptions ChosenKeyboard(const Arguments& args) {
  KeyboardOptions options;
  options.device = args.device.value_or("");
  options.serial = args.serial.value_or("");
  options.waitSeconds = args.waitSeconds;
  options.progress = args.quiet      ? ProgressLines::Off
                     : args.progress ? ProgressLines::Always
                                     : ProgressLines::OnTerminal;
  return options;
}

// push and pull: the command, and with --json its document at the end,
// which repeats the messages shown on standard error.
int Transfer(const Arguments& args, const KeyboardModel& model, const LinkSettings& settings,
             MessageSink& messages) {
  MessageLog log(&messages);
  TransferReport report;
  report.command = args.command;
  report.file = args.files[0];
  if (args.command == "pull") {
    report.exitCode = PullTemplate(args.files[0], settings, ChosenKeyboard(args), log, report);
  } else {
    const PushChecks checks{{args.backup, args.backupDir},
                            args.verify,
                            args.ifDifferent,
                            model.typeCode,
                            ChosenKeyboard(args)};
    report.exitCode = PushTemplate(args.files[0], checks, settings, log, report);
  }
  if (!args.json)
    return report.exitCode;
  report.messages = log.Texts();
  const int printed = Print(TransferJson(report, model.typeCode), messages);
  return report.exitCode != kSuccess ? report.exitCode : printed;
}

int Run(const Arguments& args, MessageSink& messages) {
  if (args.command == "doctor")
    return Doctor(LoadLinkSettings(), messages);
  const LinkSettings settings = CommandLinkSettings(args, messages);
  if (args.command == "list")
    return ListKeyboards(settings, args.serial.value_or(""), args.json, messages);
  const bool diff = args.command == "diff";
  const KeyboardModel* model =
      FindModel(args.model.value_or(ModelForTypeCode(kDefaultTypeCode).name));
  if (model == nullptr) {
    messages.Show(UnknownModelMessage(*args.model));
    return kUsage;
  }
  if (diff) {
    return DiffTemplates({args.files[0], args.keyboard[0]}, {args.files[1], args.keyboard[1]},
                         model->typeCode, args.json, ChosenKeyboard(args), settings, messages);
  }
#ifdef ZEPH_SHEET_OUTPUT
  std::optional<RenderChoice> render;
  if (args.command == "render" && !(render = ChooseRender(args, messages)))
    return kUsage;
#else
  if (args.command == "render") {
    messages.Show(FormatText(kNoSheetOutputMessage));
    return kUsage;
  }
#endif
  if (RefuseSameFile(args, messages))
    return kUsage;
  if (args.command == "push" && args.all)
    return PushAll(args, settings, messages);
  if (args.command == "push" || args.command == "pull")
    return Transfer(args, *model, settings, messages);

  TemplateDocument doc(model->typeCode, CurrentFolder());
  doc.ResetTemplate();
  if (args.command == "new")
    return WriteTemplate(doc, args.files[0], messages);
  if (args.command == "check")
    return Check(args.files[0], args.json, messages);
  if (args.command == "import")
    return Import(doc, args, messages);

  // dump, export and render: a template that fails its check still opens
  // after the warning, since exporting it is how such a template is repaired.
  ImageCheck check = ImageCheck::Ok;
  if (const int code = OpenTemplate(doc, args.files[0], messages, check); code != kSuccess)
    return code;
  if (args.command == "export")
    return Export(doc, args.files[1], messages);
#ifdef ZEPH_SHEET_OUTPUT
  if (render)
    return RenderSheet(doc, args, *render, messages);
#endif
  if (args.json)
    return Print(DumpJson({args.files[0], false, check}, doc), messages);
  std::ostringstream listing;
  DumpTemplate(doc, listing);
  return Print(listing.str(), messages);
}

}  // namespace
}  // namespace zeph::cli

int main(int argc, char** argv) {
  using namespace zeph::cli;
  using zeph::FormatText;
  using zeph::kCliHelp;
  using zeph::kCliVersion;
  zeph::ReserveStandardStreams();
  StderrSink messages;
  std::string error;
  const auto args = ParseArguments(zeph::ProgramArguments(argc, argv), error);
  if (!args) {
    messages.Show(error);
    return kUsage;
  }
  if (args->help)
    return Print(FormatText(kCliHelp), messages);
  if (args->version)
    return Print(FormatText(kCliVersion, {ZEPH_VERSION}), messages);
  if (args->command.empty()) {
    // No command: a usage error, told where errors go.
    messages.Show(FormatText(kCliHelp));
    return kUsage;
  }
  return Run(*args, messages);
}
