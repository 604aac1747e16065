#include "editor/dialogs/DocumentProperties.h"

namespace zeph {

KeyboardProperties KeyboardPropertiesOf(const TemplateDocument& document, bool usbLink) {
  return LoadKeyboardProperties(document.Image(), document.TypeCode(), usbLink);
}

void ApplyKeyboardProperties(TemplateDocument& document, const KeyboardProperties& values) {
  StoreKeyboardProperties(values, document.TypeCode(), document.Image());
  document.SetModified(true);
}

CardReaderProperties CardReaderPropertiesOf(const TemplateDocument& document) {
  return LoadCardReaderProperties(document.Image());
}

void ApplyCardReaderProperties(TemplateDocument& document, const CardReaderProperties& values) {
  const ImageBytes before = document.Image().bytes;
  StoreCardReaderProperties(values, document.Image());
  if (document.Image().bytes != before)
    document.SetModified(true);
}

}  // namespace zeph
