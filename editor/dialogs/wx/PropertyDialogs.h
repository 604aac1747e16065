#pragma once

#include "editor/dialogs/CardReaderProperties.h"
#include "editor/dialogs/KeyboardProperties.h"

// The two settings dialogs of the editor. Each runs modally without a parent
// window on a copy of the values and hands them back only after OK.

// "Config KB properties" (CProperty, dialog 133).
bool EditKeyboardProperties(zeph::KeyboardProperties& values);
// "Config MR properties" (CMREdit, dialog 147).
bool EditCardReaderProperties(zeph::CardReaderProperties& values);
