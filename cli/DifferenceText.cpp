/*
 * Turns a finished comparison into plain text, in the order keys, settings, then remaining bytes.
 * Key texts, legends and string settings pass through Printable before they are placed in a line.
 * The byte line is added without looking at the other two lists, since no remaining runs simply
 * give an empty string.
 */
#include "cli/DifferenceText.h"

#include <cstdio>

#include "cli/Printable.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// More runs than this are counted, not listed: the line stays one line.
constexpr std::size_t kMaxRunsShown = 8;

std::string Quoted(const std::string& text, bool cardWords) {
  return FormatText(kQuotedText, {Printable(text, cardWords)});
}

std::string Offset(int offset) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(offset));
  return FormatText(kByteOffset, {hex});
}

std::string OtherBytesText(const std::vector<ByteRange>& runs) {
  if (runs.empty())
    return {};
  if (runs.size() == 1 && runs[0].length == 1)
    return FormatText(kOtherByteDiffers, {Offset(runs[0].offset)});
  std::string shown;
  for (std::size_t i = 0; i < runs.size() && i < kMaxRunsShown; ++i) {
    const ByteRange& run = runs[i];
    if (i > 0)
      shown += FormatText(kByteRunSeparator);
    // A run's end is shown inclusive, hence the minus one: offset 1792 with length 3 gives 0700
    // and 0702.
    shown += run.length == 1
                 ? Offset(run.offset)
                 : FormatText(kByteRun, {Offset(run.offset), Offset(run.offset + run.length - 1)});
  }
  // With 11 runs the first 8 are listed and the other 3 only counted.
  if (runs.size() > kMaxRunsShown)
    shown += FormatText(kMoreByteRuns, {runs.size() - kMaxRunsShown});
  return FormatText(kOtherBytesDiffer, {shown});
}

}  // namespace

std::string SettingText(const SettingValue& value) {
  if (const bool* bit = std::get_if<bool>(&value))
    return *bit ? "1" : "0";
  if (const int* number = std::get_if<int>(&value))
    return std::to_string(*number);
  // Whatever is neither bit nor number is taken to be a string; std::get throws for any other
  // alternative.
  return Quoted(std::get<std::string>(value), true);
}

std::string DifferenceText(const TemplateComparison& comparison) {
  std::string text;
  for (const KeyDifference& key : comparison.keys) {
    // A negative position marks a key that the layout does not place, so no position or legend is
    // shown for it.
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
  return text + OtherBytesText(comparison.otherBytes);
}

}  // namespace zeph::cli
