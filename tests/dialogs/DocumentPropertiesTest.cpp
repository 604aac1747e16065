// The settings dialogs' apply after OK, as the document takes it.
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/dialogs/DocumentProperties.h"
#include "tests/support/RandomImage.h"

namespace zeph {
namespace {

using test::RandomImage;

// A document of the model whose image holds random bytes in every field, so
// a bit the dialog does not name shows when it is lost. The settings are
// stored once as loaded: what OK without an edit leaves.
TemplateDocument RandomDocument(int typeCode, unsigned seed) {
  TemplateDocument document(typeCode, "");
  document.ResetTemplate();
  TemplateImage image = RandomImage(seed);
  StoreKeyboardProperties(LoadKeyboardProperties(image, typeCode, false), typeCode, image);
  StoreCardReaderProperties(LoadCardReaderProperties(image), image);
  document.ApplySettings(image, EditKind::KeyboardProperties, true);
  document.SetModified(false);
  return document;
}

TEST(ApplyKeyboardProperties, ChangesTheEditedBitOnlyAndMarksTheDocument) {
  // "Beep on key" is bit 6 of FeatureFlags1 in both model families.
  constexpr std::uint8_t kBeepBit = 0x40;
  for (const int typeCode : {2013, 2018}) {
    SCOPED_TRACE(typeCode);
    TemplateDocument document = RandomDocument(typeCode, 7);
    const TemplateImage before = document.Image();
    KeyboardProperties values = KeyboardPropertiesOf(document, false);
    values.beepOnKey = !values.beepOnKey;

    ApplyKeyboardProperties(document, values);

    EXPECT_TRUE(document.Modified());
    for (std::size_t i = 0; i < before.bytes.size(); ++i) {
      const std::uint8_t flipped =
          static_cast<int>(i) == field::FeatureFlags1 ? kBeepBit : std::uint8_t{0};
      ASSERT_EQ(document.Image().bytes[i], before.bytes[i] ^ flipped) << "byte " << i;
    }
    EXPECT_EQ(KeyboardPropertiesOf(document, false).beepOnKey, values.beepOnKey);
  }
}

TEST(ApplyKeyboardProperties, MarksTheDocumentAlsoWhenNothingChanged) {
  TemplateDocument document = RandomDocument(2016, 11);
  const TemplateImage before = document.Image();
  ApplyKeyboardProperties(document, KeyboardPropertiesOf(document, false));
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(document.Image().bytes, before.bytes);
}

TEST(ApplyCardReaderProperties, MarksTheDocumentOnlyWhenAByteChanged) {
  TemplateDocument document = RandomDocument(2013, 3);
  const TemplateImage loaded = document.Image();

  ApplyCardReaderProperties(document, CardReaderPropertiesOf(document));
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.Image().bytes, loaded.bytes);

  CardReaderProperties values = CardReaderPropertiesOf(document);
  values.cardPrefix = "[CR]";
  ApplyCardReaderProperties(document, values);
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(ReadCardString(document.Image(), card_field::CardPrefix), "\r");

  // An unchanged apply never clears the flag either.
  ApplyCardReaderProperties(document, CardReaderPropertiesOf(document));
  EXPECT_TRUE(document.Modified());
}

}  // namespace
}  // namespace zeph
