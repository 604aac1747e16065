#include "cli/DifferenceText.h"

#include "cli/Printable.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

std::string Quoted(const std::string& text, bool cardWords) {
  return FormatText(kQuotedText, {Printable(text, cardWords)});
}

}  // namespace

std::string SettingText(const SettingValue& value) {
  if (const bool* bit = std::get_if<bool>(&value))
    return *bit ? "1" : "0";
  if (const int* number = std::get_if<int>(&value))
    return std::to_string(*number);
  return Quoted(std::get<std::string>(value), true);
}

std::string DifferenceText(const TemplateComparison& comparison) {
  std::string text;
  for (const KeyDifference& key : comparison.keys) {
    const std::string where = key.position < 0
                                  ? FormatText(kKeyOffLayout)
                                  : FormatText(kKeyOnLayout, {key.position, Printable(key.legend)});
    text += FormatText(kKeyDifference,
                       {key.keyNumber, where, Quoted(key.first, false), Quoted(key.second, false)});
  }
  for (const SettingDifference& setting : comparison.settings) {
    text += FormatText(kSettingDifference,
                       {setting.name, SettingText(setting.first), SettingText(setting.second)});
  }
  return text;
}

}  // namespace zeph::cli
