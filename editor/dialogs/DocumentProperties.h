#pragma once

#include "document/TemplateDocument.h"
#include "editor/dialogs/CardReaderProperties.h"
#include "editor/dialogs/KeyboardProperties.h"

namespace zeph {

// The two settings dialogs' values as the document holds them, and their
// apply after OK: the settings of a template change through these only.

// usbLink: the last detection found the keyboard on USB.
KeyboardProperties KeyboardPropertiesOf(const TemplateDocument& document, bool usbLink);
// Every feature setting at once; the document counts as modified after OK even
// when no value changed.
void ApplyKeyboardProperties(TemplateDocument& document, const KeyboardProperties& values);

CardReaderProperties CardReaderPropertiesOf(const TemplateDocument& document);
// Every card reader setting at once; the document becomes modified when a byte
// changed, so closing asks before they are lost.
void ApplyCardReaderProperties(TemplateDocument& document, const CardReaderProperties& values);

}  // namespace zeph
