/*
 * Moves settings between a template document and its dialogs. Loading decodes the document's image
 * directly, while applying writes into a copy of it and hands that back through ApplySettings.
 */
#include "editor/dialogs/DocumentProperties.h"

namespace zeph {

KeyboardProperties KeyboardPropertiesOf(const TemplateDocument& document, bool usbLink) {
  return LoadKeyboardProperties(document.Image(), document.TypeCode(), usbLink);
}

void ApplyKeyboardProperties(TemplateDocument& document, const KeyboardProperties& values) {
  TemplateImage image = document.Image();
  StoreKeyboardProperties(values, document.TypeCode(), image);
  // The true marks the document modified even if the image is unchanged; the card reader's apply
  // passes false.
  document.ApplySettings(image, EditKind::KeyboardProperties, true);
}

CardReaderProperties CardReaderPropertiesOf(const TemplateDocument& document) {
  return LoadCardReaderProperties(document.Image());
}

void ApplyCardReaderProperties(TemplateDocument& document, const CardReaderProperties& values) {
  TemplateImage image = document.Image();
  StoreCardReaderProperties(values, image);
  document.ApplySettings(image, EditKind::CardReaderProperties, false);
}

}  // namespace zeph
