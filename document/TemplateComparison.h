#pragma once

#include <string>
#include <vector>

#include "document/TemplateSettings.h"
#include "template/TemplateImage.h"

namespace zeph {

// A key whose text differs between two templates. Keys that the model's
// layout does not show have no position and no legend.
struct KeyDifference {
  int keyNumber;
  int position;  // -1: not on the model's layout
  std::string legend;
  std::string first;
  std::string second;
};

// A setting that differs, by the name ReadSettings gives it. Bits of the
// configuration bytes that no setting names are compared too, as the byte of
// their field ("Reserved", "GroupOffsets[2]", "ModeFlags"), with the whole
// byte's values, so that no difference in what the keyboard keeps goes unseen;
// the group offsets only when no key differs, as they follow from the keys.
struct SettingDifference {
  std::string name;
  SettingValue first;
  SettingValue second;
};

// A run of bytes that differ: offset in the image and how many.
struct ByteRange {
  int offset;
  int length;
};

// What differs between two templates read under one model: keys by their
// decoded text, in the order of the layout's positions and then the keys
// without a position; settings by name, in the order of ReadSettings, then the
// unnamed bytes. When neither a key nor a setting differs, the bytes that
// still do (the key area after the last record, a bit a setting ignores), as
// runs in the order of their offsets. So two templates are equal exactly when
// all their bytes are, as the keyboard is checked after a write.
struct TemplateComparison {
  std::vector<KeyDifference> keys;
  std::vector<SettingDifference> settings;
  std::vector<ByteRange> otherBytes;
  bool Equal() const { return keys.empty() && settings.empty() && otherBytes.empty(); }
};

TemplateComparison CompareTemplates(const TemplateImage& first, const TemplateImage& second,
                                    int typeCode);

}  // namespace zeph
