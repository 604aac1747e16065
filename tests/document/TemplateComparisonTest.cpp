#include <gtest/gtest.h>

#include <string>

#include "document/TemplateComparison.h"
#include "document/TemplateDocument.h"
#include "models/KeyLayout.h"
#include "support/RecordingSink.h"
#include "template/CardString.h"

namespace zeph {
namespace {

// A template of the model built from a few key texts.
TemplateImage Built(int typeCode, const std::string& keyZero, const std::string& keyFive) {
  TemplateDocument doc(typeCode, "");
  doc.ResetTemplate();
  doc.SetKeyText(0, keyZero);
  doc.SetKeyText(5, keyFive);
  test::RecordingSink messages;
  EXPECT_EQ(doc.Build(messages), DocumentStatus::Ok);
  return doc.Image();
}

int PositionOf(int typeCode, int key) {
  KeyLayout layout;
  LoadLayout(typeCode, layout);
  for (int p = 0; p < layout.keyCount; ++p) {
    if (layout.keyNumber[p] == key)
      return p;
  }
  return -1;
}

TEST(TemplateComparison, EqualTemplatesHaveNoDifference) {
  const TemplateImage image = Built(2013, "abc", "[F1]");
  EXPECT_TRUE(CompareTemplates(image, image, 2013).Equal());
}

TEST(TemplateComparison, KeysDifferByTextWithTheirLegendAndPosition) {
  const TemplateImage a = Built(2013, "abc", "[F1]");
  const TemplateImage b = Built(2013, "abd", "[F1]");
  const TemplateComparison c = CompareTemplates(a, b, 2013);
  ASSERT_EQ(c.keys.size(), 1u);
  const KeyDifference& key = c.keys[0];
  EXPECT_EQ(key.keyNumber, 0);
  EXPECT_EQ(key.position, PositionOf(2013, 0));
  KeyLayout layout;
  LoadLayout(2013, layout);
  EXPECT_EQ(key.legend, layout.legend[key.position]);
  EXPECT_EQ(key.first, "abc");
  EXPECT_EQ(key.second, "abd");
  // The group offsets follow from the keys and are not a difference of their own.
  EXPECT_TRUE(c.settings.empty());
}

// A key moved to a later record shifts every later key's bytes; only the keys
// whose text differs are named.
TEST(TemplateComparison, ALongerKeyDoesNotMakeLaterKeysDiffer) {
  const TemplateImage a = Built(2017, "a", "[F1]");
  const TemplateImage b = Built(2017, "a very long text", "[F1]");
  const TemplateComparison c = CompareTemplates(a, b, 2017);
  ASSERT_EQ(c.keys.size(), 1u);
  EXPECT_EQ(c.keys[0].keyNumber, 0);
}

TEST(TemplateComparison, AKeyOutsideTheLayoutHasNoPosition) {
  const int typeCode = 2019;  // a grid model without every key number
  int hidden = -1;
  for (int k = 0; k < kKeyCount && hidden < 0; ++k) {
    if (PositionOf(typeCode, k) < 0)
      hidden = k;
  }
  ASSERT_GE(hidden, 0);
  TemplateImage a = Built(typeCode, "", "");
  TemplateDocument doc(typeCode, "");
  doc.ResetTemplate();
  doc.SetKeyText(hidden, "x");
  TemplateImage b = doc.Image();
  KeyTexts texts = doc.Texts();
  BuildImage(texts, b, typeCode);
  const TemplateComparison c = CompareTemplates(a, b, typeCode);
  ASSERT_EQ(c.keys.size(), 1u);
  EXPECT_EQ(c.keys[0].keyNumber, hidden);
  EXPECT_EQ(c.keys[0].position, -1);
  EXPECT_EQ(c.keys[0].legend, "");
}

// Settings are named as the model family names them; bits and bytes without a
// name are still told, by their field, with the whole byte's values.
TEST(TemplateComparison, SettingsDifferByName) {
  constexpr int kNamed = -1;
  struct Case {
    int typeCode;
    void (*change)(TemplateImage& before, TemplateImage& after);
    std::string name;
    SettingValue first;   // for a byte without a name: unused
    SettingValue second;  // likewise
    int byte;             // the byte without a name, or kNamed
  };
  const Case cases[] = {
      {2013,
       [](TemplateImage& a, TemplateImage& b) {
         WriteFlag(a, card_reader_flags::KeyBeep, false);
         b = a;
         WriteFlag(b, card_reader_flags::KeyBeep, true);
       },
       "KeyBeep", false, true, kNamed},
      {2013,
       [](TemplateImage& a, TemplateImage& b) {
         WriteCardString(a, card_field::Track2Suffix, "");
         b = a;
         WriteCardString(b, card_field::Track2Suffix, "\r");
       },
       "Track2Suffix", std::string(), std::string("\r"), kNamed},
      {2013,
       [](TemplateImage& a, TemplateImage& b) {
         a[field::Track3Flags] = 0;
         b = a;
         b[field::Track3Flags] = track_bits::TrackNoLrc;
       },
       "Track3.TrackNoLrc", false, true, kNamed},
      {2018,
       [](TemplateImage& a, TemplateImage& b) {
         a[field::FeatureFlags2] = WithBaudIndex(a[field::FeatureFlags2], 0);
         b = a;
         b[field::FeatureFlags2] = WithBaudIndex(b[field::FeatureFlags2], 3);
       },
       "SerialBaud", 2400, 19200, kNamed},
      {2018,
       [](TemplateImage& a, TemplateImage& b) {
         a[field::InterCharDelay] = 0;
         b = a;
         b[field::InterCharDelay] = 9;
       },
       "InterCharDelay", 0, 9, kNamed},
      {2013, [](TemplateImage&, TemplateImage& b) { b[field::Reserved] ^= 0x01; }, "Reserved", 0, 0,
       field::Reserved},
      {2013, [](TemplateImage&, TemplateImage& b) { b[field::ImageSignature + 2] ^= 0x01; },
       "ImageSignature[2]", 0, 0, field::ImageSignature + 2},
      // The card reader's fields are no settings of a model without one.
      {2018, [](TemplateImage&, TemplateImage& b) { b[field::CardPrefix + 1] ^= 0x01; },
       "CardPrefix[1]", 0, 0, field::CardPrefix + 1},
  };
  for (const Case& c : cases) {
    TemplateImage a = Built(c.typeCode, "k", "");
    TemplateImage b = a;
    c.change(a, b);
    const TemplateComparison comparison = CompareTemplates(a, b, c.typeCode);
    EXPECT_TRUE(comparison.keys.empty()) << c.name;
    ASSERT_EQ(comparison.settings.size(), 1u) << c.name;
    const SettingDifference& d = comparison.settings[0];
    EXPECT_EQ(d.name, c.name);
    EXPECT_EQ(d.first, c.byte == kNamed ? c.first : SettingValue{int{a[c.byte]}}) << c.name;
    EXPECT_EQ(d.second, c.byte == kNamed ? c.second : SettingValue{int{b[c.byte]}}) << c.name;
  }
}

// The parity's odd bit means nothing while "no parity" is set: no setting
// differs, yet the templates are not equal, and the byte is told.
TEST(TemplateComparison, ABitTheSettingIgnoresIsNoSettingButTheByteDiffers) {
  TemplateImage a = Built(2018, "", "");
  a[field::FeatureFlags2] = WriteParity(a[field::FeatureFlags2], Parity::None);
  TemplateImage b = a;
  b[field::FeatureFlags2] ^= parity_bits::OddParity;
  const TemplateComparison c = CompareTemplates(a, b, 2018);
  EXPECT_TRUE(c.keys.empty());
  EXPECT_TRUE(c.settings.empty());
  ASSERT_EQ(c.otherBytes.size(), 1u);
  EXPECT_EQ(c.otherBytes[0].offset, field::FeatureFlags2);
  EXPECT_EQ(c.otherBytes[0].length, 1);
  EXPECT_FALSE(c.Equal());
}

TEST(TemplateComparison, GroupOffsetsThatDifferAloneAreTold) {
  const TemplateImage a = Built(2013, "abc", "");
  TemplateImage b = a;
  b[field::GroupOffsets + 3] ^= 0x01;
  const TemplateComparison c = CompareTemplates(a, b, 2013);
  ASSERT_EQ(c.settings.size(), 1u);
  EXPECT_EQ(c.settings[0].name, "GroupOffsets[3]");
}

}  // namespace
}  // namespace zeph
