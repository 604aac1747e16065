/*
 * Surveys the keyboards, turns the entries into plain lines or one JSON document, and writes the
 * result to standard output in one go. Both forms are built from the same entries, and the JSON
 * also carries the exit code that the survey gives. Messages go to the sink and not into the
 * listing, so a program can parse the output. A failed write replaces the survey's exit code with
 * kCannotWrite.
 */
#include "cli/ListCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/CliMessages.h"
#include "cli/ExitCode.h"
#include "cli/SerialChoice.h"
#include "cli/StandardStreams.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// The version of list's JSON document; it changes only when a field changes
// its meaning or goes away.
constexpr int kListSchema = 1;

// The mask keeps the low 16 bits, so the result is four digits and fits the buffer with its
// terminator: 0x46D gives "046d", and 0x1046D gives the same.
std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value & 0xFFFFu);
  return text;
}

}  // namespace

std::string QuotedDeviceString(const std::string& text) {
  // A quote inside the string comes out as \", and the indent of -1 keeps the result on one line.
  // Without the replace handler, dump would throw on bytes that are not UTF-8.
  return text.empty()
             ? FormatText(kNoValue)
             : nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ListText(const std::vector<SurveyEntry>& entries) {
  std::string text;
  for (const SurveyEntry& entry : entries) {
    const std::string usbDetails =
        entry.usb ? FormatText(kUsbDetails, {Hex4(entry.vendorId), Hex4(entry.productId),
                                             QuotedDeviceString(entry.product),
                                             QuotedDeviceString(entry.serial)})
                  : std::string();
    const std::string detail =
        entry.detail.empty() ? std::string() : FormatText(kStateDetail, {entry.detail});
    text += FormatText(kListLine, {FormatText(entry.usb ? kUsbLink : kDriverLink), entry.device,
                                   usbDetails, StateName(entry.state), detail});
  }
  return text;
}

std::string ListJson(const std::vector<SurveyEntry>& entries) {
  nlohmann::json keyboards = nlohmann::json::array();
  for (const SurveyEntry& entry : entries) {
    // An entry that is not USB gets null here, while a USB entry without the string gets "", so a
    // reader can tell the two apart.
    const auto optional = [&](const std::string& text) {
      return entry.usb ? nlohmann::json(text) : nlohmann::json(nullptr);
    };
    keyboards.push_back({
        {"link", entry.usb ? "usb" : "driver"},
        {"device", entry.device},
        {"vendorId", entry.usb ? nlohmann::json(Hex4(entry.vendorId)) : nlohmann::json(nullptr)},
        {"productId", entry.usb ? nlohmann::json(Hex4(entry.productId)) : nlohmann::json(nullptr)},
        {"product", optional(entry.product)},
        {"serial", optional(entry.serial)},
        {"state", StateName(entry.state)},
        {"detail", entry.detail},
    });
  }
  const nlohmann::json document = {
      {"schemaVersion", kListSchema}, {"keyboards", keyboards}, {"exitCode", SurveyExit(entries)}};
  // Device strings are bytes: one that is not UTF-8 is shown with U+FFFD.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

int ListKeyboards(const LinkSettings& settings, const std::string& serial, bool json,
                  MessageSink& messages) {
  std::vector<std::string> seen;
  const std::vector<SurveyEntry> entries =
      serial.empty() ? SurveyKeyboards(settings) : SurveySerial(settings, serial, seen);
  if (entries.empty())
    messages.Show(SerialNotFoundMessage(serial, seen));
  // An empty survey is still written: as no lines at all, or as a document whose keyboards array
  // is empty.
  const std::string text = json ? ListJson(entries) : ListText(entries);
  if (const int error = WriteStandardOutput(text)) {
    messages.Show(SaveFailedMessage(kStandardStreamName, error));
    return kCannotWrite;
  }
  return SurveyExit(entries);
}

}  // namespace zeph::cli
