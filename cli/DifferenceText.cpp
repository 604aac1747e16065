#include "cli/DifferenceText.h"

#include "cli/Printable.h"

namespace zeph::cli {
namespace {

std::string Quoted(const std::string& text, bool cardWords) {
  return "\"" + Printable(text, cardWords) + "\"";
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
    text += "key " + std::to_string(key.keyNumber);
    text += key.position < 0 ? std::string(" (not on the model's layout)")
                             : " at position " + std::to_string(key.position) + " (legend " +
                                   Printable(key.legend) + ")";
    text += ": " + Quoted(key.first, false) + " -> " + Quoted(key.second, false) + "\n";
  }
  for (const SettingDifference& setting : comparison.settings) {
    text += "setting " + setting.name + ": " + SettingText(setting.first) + " -> " +
            SettingText(setting.second) + "\n";
  }
  return text;
}

}  // namespace zeph::cli
