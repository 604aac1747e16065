/*
 * Turns check results, templates, comparisons and transfer reports into JSON text. Small
 * converters each make one piece, and the four exported functions put the pieces together and end
 * in Document, which adds the schema version and serialises the whole. Template texts pass through
 * Latin1 on the way, while file names and messages go in as they are. No state is kept between
 * calls.
 */
#include "cli/JsonReports.h"

#include <nlohmann/json.hpp>

#include "cli/TransferReport.h"
#include "document/TemplateSettings.h"
#include "models/KeyboardModel.h"
#include "template/KeyCodec.h"

namespace zeph::cli {
namespace {

using nlohmann::json;

constexpr int kSchemaVersion = 1;

// Bytes below 0x80 are copied, a higher one becomes the two bytes of its UTF-8 form: 0xE4 gives
// 0xC0 | 3 = 0xC3 and 0x80 | 0x24 = 0xA4. Without this, Document would replace bytes that do not
// form UTF-8.
std::string Latin1(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    // Where char is signed, 0xE4 is negative and would pass the test below 0x80 uncast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

const char* CheckName(ImageCheck check) {
  switch (check) {
    case ImageCheck::Ok:
      return "ok";
    case ImageCheck::Corrupted:
      return "corrupted";
    case ImageCheck::WrongKeyNumber:
      return "wrongKeyNumber";
  }
  return "corrupted";
}

json Source(const JsonSource& source) {
  // May be null, which has to become a JSON null: a string cannot be built from a null pointer.
  const char* message = ImageCheckMessage(source.check);
  // A file name is the system's bytes, UTF-8 as it is (Document replaces what
  // is not UTF-8), not a byte string of the template.
  return {{"file", source.keyboard ? json(nullptr) : json(source.name)},
          {"keyboard", source.keyboard},
          {"check", CheckName(source.check)},
          {"message", message != nullptr ? json(message) : json(nullptr)}};
}

json Model(int typeCode) {
  return {{"name", ModelForTypeCode(typeCode).name}, {"typeCode", typeCode}};
}

json Value(const SettingValue& value) {
  if (const bool* bit = std::get_if<bool>(&value))
    return *bit;
  if (const int* number = std::get_if<int>(&value))
    return *number;
  // Taken without a test: std::get throws std::bad_variant_access if the value holds none of the
  // three types.
  return Latin1(std::get<std::string>(value));
}

const char* ModeName(const std::string& text) {
  if (text.empty())
    return "blank";
  // The order decides: a text that passes both tests is reported as ascii.
  if (IsAsciiKeyText(text))
    return "ascii";
  return IsScanKeyText(text) ? "scanCode" : "invalid";
}

std::string Document(json document) {
  // The document must be an object here, as a string index into an array throws. Members are
  // sorted by name, so adding this one last does not show.
  document["schemaVersion"] = kSchemaVersion;
  // Only file names can hold bytes that are not UTF-8: each such byte is
  // written as U+FFFD, as the device strings of list are.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The differences of a comparison, as diff and push tell them.
json Comparison(const TemplateComparison& comparison) {
  // Started as an array so that no differences print as [], where a default json would print null.
  json keys = json::array();
  for (const KeyDifference& key : comparison.keys) {
    // A negative position means the key has no place to show, so its legend is left out too.
    const bool shown = key.position >= 0;
    keys.push_back({{"key", key.keyNumber},
                    {"position", shown ? json(key.position) : json(nullptr)},
                    {"legend", shown ? json(Latin1(key.legend)) : json(nullptr)},
                    {"first", Latin1(key.first)},
                    {"second", Latin1(key.second)}});
  }
  json settings = json::array();
  for (const SettingDifference& setting : comparison.settings) {
    settings.push_back({{"name", setting.name},
                        {"first", Value(setting.first)},
                        {"second", Value(setting.second)}});
  }
  json otherBytes = json::array();
  for (const ByteRange& run : comparison.otherBytes)
    otherBytes.push_back({{"offset", run.offset}, {"length", run.length}});
  return {{"equal", comparison.Equal()},
          {"keys", keys},
          {"settings", settings},
          {"otherBytes", otherBytes}};
}

const char* ActionName(KeyboardAction action) {
  switch (action) {
    case KeyboardAction::None:
      return "none";
    case KeyboardAction::Read:
      return "read";
    case KeyboardAction::Written:
      return "written";
    case KeyboardAction::Unchanged:
      return "unchanged";
    case KeyboardAction::Incomplete:
      return "incomplete";
  }
  return "none";
}

}  // namespace

std::string CheckJson(const JsonSource& file) {
  return Document(Source(file));
}

std::string DumpJson(const JsonSource& file, const TemplateDocument& doc) {
  json keys = json::array();
  for (int p = 0; p < doc.KeyCount(); ++p) {
    // Entries follow the positions, but texts are stored by key number: if position 0 holds key 5,
    // its text is Texts()[5].
    const int k = doc.Layout().keyNumber[p];
    const std::string& text = doc.Texts()[k];
    keys.push_back({{"position", p},
                    {"legend", Latin1(doc.Layout().legend[p])},
                    {"key", k},
                    {"mode", ModeName(text)},
                    {"bytes", KeyByteCount(text)},
                    {"text", Latin1(text)}});
  }
  json settings = json::object();
  for (const Setting& setting : ReadSettings(doc.Image(), doc.TypeCode()))
    settings[setting.name] = Value(setting.value);
  json groups = json::array();
  for (int g = 0; g < 5; ++g)
    groups.push_back(doc.Image().GroupOffset(g));
  json signature = json::array();
  for (int o = field::ImageSignature; o < kImageSize; ++o)
    signature.push_back(doc.Image()[o]);
  return Document({{"source", Source(file)},
                   {"model", Model(doc.TypeCode())},
                   {"spaceLeft", SpaceLeft(doc.Texts())},
                   {"keys", keys},
                   {"settings", settings},
                   {"groupOffsets", groups},
                   {"imageSignature", signature}});
}

std::string DiffJson(const JsonSource& first, const JsonSource& second, int typeCode,
                     const TemplateComparison& comparison) {
  // The comparison's object becomes the root. The first and second inside its keys and settings
  // are nested deeper, so the two sources set here do not overwrite them.
  json document = Comparison(comparison);
  document["first"] = Source(first);
  document["second"] = Source(second);
  document["model"] = Model(typeCode);
  return Document(std::move(document));
}

std::string TransferJson(const TransferReport& report, int typeCode) {
  // Null says that no comparison was made, unlike one that found no differences.
  const auto optional = [](const std::optional<TemplateComparison>& comparison) {
    return comparison ? Comparison(*comparison) : json(nullptr);
  };
  const auto text = [](bool known, const std::string& value) {
    return known ? json(value) : json(nullptr);
  };
  const KeyboardIdentity& keyboard = report.keyboard;
  // found guards the keyboard's members: the default usb = true would otherwise show a usb link
  // for a keyboard never found. A USB keyboard without a serial number gives an empty string, the
  // port driver gives null.
  json document = {
      {"command", report.command},
      {"exitCode", report.exitCode},
      {"file", report.file},
      {"device", text(report.found, keyboard.device)},
      {"serial", text(report.found && keyboard.usb, keyboard.serial)},
      {"link", text(report.found, keyboard.usb ? "usb" : "driver")},
      {"action", ActionName(report.action)},
      {"packages", report.packages},
      {"backup", text(!report.backup.empty(), report.backup)},
      {"differences", optional(report.differences)},
      {"verify", optional(report.verify)},
      {"messages", report.messages},
  };
  // For other commands typeCode is ignored and the document has no model member.
  if (report.command == "push")
    document["model"] = Model(typeCode);
  return Document(std::move(document));
}

}  // namespace zeph::cli
