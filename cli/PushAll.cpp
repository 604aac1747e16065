#include "cli/PushAll.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/BackupFile.h"
#include "cli/CliMessages.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardSurvey.h"
#include "cli/KeyboardTransfer.h"
#include "cli/ListCommand.h"
#include "cli/StandardStreams.h"
#include "platform/ChildPrograms.h"
#include "platform/ProgramPath.h"
#include "platform/StandardStreams.h"
#include "platform/StopSignals.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

using nlohmann::json;

// The push of one keyboard, as this program runs it: every option of the
// command line but --all, the keyboard by its device, and one JSON document.
std::vector<std::string> OnePush(const Arguments& args, const std::string& program,
                                 const std::string& device) {
  std::vector<std::string> argv = {program, "push", "--device=" + device, "--json"};
  if (args.verify)
    argv.push_back("--verify");
  if (args.ifDifferent)
    argv.push_back("--if-different");
  // A log's progress lines, or none: a pipe is not a terminal.
  argv.push_back(args.progress ? "--progress" : "--quiet");
  const std::pair<const char*, const std::optional<std::string>&> values[] = {
      {"--backup-dir=", args.backupDir}, {"--model=", args.model}, {"--wait=", args.wait}};
  for (const auto& [option, value] : values) {
    if (value)
      argv.push_back(option + *value);
  }
  argv.push_back("--");
  argv.push_back(args.files[0]);
  return argv;
}

// Where no keyboard answers: the message push would show for what was seen.
void ShowWhyNone(const std::vector<SurveyEntry>& entries, int code, MessageSink& messages) {
  for (const SurveyEntry& entry : entries) {
    if (!entry.detail.empty() && SurveyExit({entry}) == code && code != kNoKeyboard) {
      messages.Show(FormatText(kAllNoneAnswersMessage, {entry.device, entry.detail}));
      return;
    }
  }
  messages.Show(FormatText(kNoKeyboardMessage));
}

// One keyboard's document: what its push printed, or, where it printed none
// (it could not start, or a signal ended it), what is known of it.
json Outcome(const std::string& device, const ChildResult& result, int code) {
  json document = json::parse(result.output, nullptr, false);
  if (document.is_object()) {
    // A push that found its keyboard in use names none; this one it was for.
    if (document.value("device", json(nullptr)).is_null())
      document["device"] = device;
    return document;
  }
  return {{"schemaVersion", 1}, {"command", "push"}, {"exitCode", code},
          {"device", device},   {"action", nullptr}, {"messages", json::array()}};
}

int ExitOf(const ChildResult& result) {
  if (result.startError != 0)
    return kTransferFailed;
  // Ended by a stop during a read, which ends a push at once.
  if (result.exitCode < 0)
    return kInterrupted;
  return result.exitCode;
}

}  // namespace

int PushAll(const Arguments& args, const LinkSettings& settings, MessageSink& messages) {
  // The template and the backup folder are checked once, before any keyboard.
  TemplateImage image;
  if (const int code = ReadPushableTemplate(args.files[0], image, messages); code != kSuccess)
    return code;
  if (const int code = CheckBackupPlace({std::nullopt, args.backupDir}, messages); code != kSuccess)
    return code;
  // A keyboard with several interfaces gets one push, through one that
  // answers; one in use, or whose lock cannot be made, is pushed to all the
  // same: its push waits for it with --wait, or says why it was not written.
  std::vector<std::string> devices;
  const std::vector<SurveyEntry> entries = SurveyKeyboards(settings);
  for (const SurveyEntry& keyboard : OnePerKeyboard(
           entries, {KeyboardState::Answers, KeyboardState::Busy, KeyboardState::LockFailed}))
    devices.push_back(keyboard.device);
  if (devices.empty()) {
    const int code = SurveyExit(entries);
    ShowWhyNone(entries, code, messages);
    return code;
  }
  const std::string program = ProgramPath();
  // Standard input is read once, here: each push gets the same template.
  const std::string input =
      IsStandardStream(args.files[0]) ? std::string(image.bytes.begin(), image.bytes.end()) : "";
  std::vector<ChildRun> runs;
  for (const std::string& device : devices)
    runs.push_back({OnePush(args, program, device), input});
  StopSignals stops;
  const std::vector<ChildResult> results = RunSideBySide(
      runs,
      [&](std::size_t child, std::string_view line) {
        messages.Show(FormatText(kAllMessageLine, {devices[child], std::string(line)}));
      },
      [&] { return stops.Arrived(0); });

  int worst = kSuccess;
  json documents = json::array();
  std::string lines;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const int code = ExitOf(results[i]);
    if (results[i].startError != 0)
      messages.Show(
          WithErrorText(FormatText(kAllStartFailedMessage, {devices[i]}), results[i].startError));
    worst = std::max(worst, code);
    const json document = Outcome(devices[i], results[i], code);
    documents.push_back(document);
    const json& serial = document.value("serial", json(nullptr));
    const json& action = document.value("action", json(nullptr));
    lines += FormatText(kAllResultLine,
                        {devices[i], serial.is_string() ? QuotedDeviceString(serial) : "-",
                         action.is_string() ? action.get<std::string>() : "none", code});
  }
  const std::string text =
      args.json ? documents.dump(2, ' ', false, json::error_handler_t::replace) + "\n" : lines;
  if (const int error = WriteStandardOutput(text)) {
    messages.Show(SaveFailedMessage(kStandardStreamName, error));
    return std::max(worst, static_cast<int>(kCannotWrite));
  }
  return worst;
}

}  // namespace zeph::cli
