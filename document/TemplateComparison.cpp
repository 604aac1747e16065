/*
 * Compares two template images in three stages, each narrower than a plain byte comparison:
 * decoded key texts, then named settings together with the configuration bits no setting covers,
 * then raw bytes. Whether keys differ steers the second stage, and the third runs only when the
 * first two found nothing. Both images are read under the same type code.
 */
#include "document/TemplateComparison.h"

#include <array>

#include "models/KeyLayout.h"
#include "template/KeyCodec.h"

namespace zeph {
namespace {

constexpr int kConfigurationSize = kImageSize - kKeyAreaSize;

void CompareKeys(const TemplateImage& first, const TemplateImage& second, int typeCode,
                 std::vector<KeyDifference>& differences) {
  KeyTexts a;
  KeyTexts b;
  DecodeImage(first, a, typeCode);
  DecodeImage(second, b, typeCode);
  KeyLayout layout;
  LoadLayout(typeCode, layout);
  std::array<bool, kKeyCount> shown{};
  // Keys are walked by layout position, so the result follows the keyboard; the loop after it
  // picks up the keys the layout leaves out.
  for (int p = 0; p < layout.keyCount; ++p) {
    const int k = layout.keyNumber[p];
    // A key that stands at two positions is reported once, at its first.
    if (shown[k])
      continue;
    shown[k] = true;
    if (a[k] != b[k])
      differences.push_back({k, p, layout.legend[p], a[k], b[k]});
  }
  for (int k = 0; k < kKeyCount; ++k) {
    if (!shown[k] && a[k] != b[k])
      differences.push_back({k, -1, "", a[k], b[k]});
  }
}

// The group offsets follow from the key texts: they are reported only when no
// key differs, as a difference of their own.
void CompareSettings(const TemplateImage& first, const TemplateImage& second, int typeCode,
                     bool keysDiffer, std::vector<SettingDifference>& differences) {
  // The two lists are paired by index, so ReadSettings has to give the same settings in the same
  // order for both images.
  const std::vector<Setting> a = ReadSettings(first, typeCode);
  const std::vector<Setting> b = ReadSettings(second, typeCode);
  std::array<std::uint8_t, kConfigurationSize> named{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].value != b[i].value)
      differences.push_back({a[i].name, a[i].value, b[i].value});
    // Collects for each configuration byte the bits that settings already cover; a setting of
    // several bytes applies its mask to each of them.
    for (int o = a[i].offset; o < a[i].offset + a[i].width; ++o)
      named[static_cast<std::size_t>(o - kKeyAreaSize)] |= a[i].mask;
  }
  for (int o = kKeyAreaSize; o < kImageSize; ++o) {
    const std::uint8_t unnamed =
        static_cast<std::uint8_t>(~named[static_cast<std::size_t>(o - kKeyAreaSize)]);
    // With 0x05 against 0x04 the XOR is 0x01; if a setting's mask covers that bit, nothing is left
    // and the byte is skipped.
    if (((first[o] ^ second[o]) & unnamed) == 0)
      continue;
    int fieldOffset = o;
    int width = 1;
    const char* name = ConfigurationFieldName(o, fieldOffset, width);
    if (keysDiffer && fieldOffset == field::GroupOffsets)
      continue;
    std::string shown = name != nullptr ? name : "Byte" + std::to_string(o);
    if (width > 1)
      shown += "[" + std::to_string(o - fieldOffset) + "]";
    differences.push_back({shown, int{first[o]}, int{second[o]}});
  }
}

std::vector<ByteRange> DifferingBytes(const TemplateImage& first, const TemplateImage& second) {
  std::vector<ByteRange> runs;
  for (int o = 0; o < kImageSize; ++o) {
    if (first[o] == second[o])
      continue;
    // Differences at 10, 11 and 14 give the runs {10, 2} and {14, 1}.
    if (!runs.empty() && runs.back().offset + runs.back().length == o)
      ++runs.back().length;
    else
      runs.push_back({o, 1});
  }
  return runs;
}

}  // namespace

TemplateComparison CompareTemplates(const TemplateImage& first, const TemplateImage& second,
                                    int typeCode) {
  TemplateComparison comparison;
  CompareKeys(first, second, typeCode, comparison.keys);
  CompareSettings(first, second, typeCode, !comparison.keys.empty(), comparison.settings);
  if (comparison.keys.empty() && comparison.settings.empty())
    comparison.otherBytes = DifferingBytes(first, second);
  return comparison;
}

}  // namespace zeph
