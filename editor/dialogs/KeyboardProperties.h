#pragma once

#include "template/TemplateImage.h"

namespace zeph {

// "Config KB properties": the keyboard's feature settings as the dialog shows
// them. The same boxes stand for different bits on the models with an RS232
// port (type codes 2017 to 2019) and on every other model.
struct KeyboardProperties {
  bool sendBreakCodes = false;   // 1001
  bool beepOnKey = false;        // 1002
  bool noBeepUndefined = false;  // 1003
  bool translateSet2 = false;    // 1004
  bool typematicScan = false;    // 1007
  bool typematicAscii = false;   // 1008
  bool altNumAscii = false;      // 1006
  bool opos = false;             // 1083
  bool usePort = false;          // 1012
  int baudIndex = 0;             // 1013: "2400", "4800", "9600", "19200"
  int parityIndex = 0;           // 1014: "NONE", "EVEN", "ODD"
  int dataBitsIndex = 0;         // 1015: "7 Bits", "8 Bits"
  bool showPortSettings = false;  // the RS232 group is shown and enabled
  int delay = 0;                  // inter-character delay in ms, 1 to 250 in the dialog
};

// The inter-character delay the dialog's up-down control allows.
constexpr int kMinInterCharDelay = 1;
constexpr int kMaxInterCharDelay = 250;

// True for the models whose feature bits have the RS232 port's mapping.
bool HasSerialPortMapping(int typeCode);

// The dialog's values from the image. usbLink: the last detection found the
// keyboard on USB, where the RS232 port cannot be used.
KeyboardProperties LoadKeyboardProperties(const TemplateImage& image, int typeCode, bool usbLink);
// The values back into InterCharDelay (its low byte), ModeFlags, FeatureFlags1
// and FeatureFlags2; bits the mapping does not name keep their values.
void StoreKeyboardProperties(const KeyboardProperties& values, int typeCode, TemplateImage& image);

}  // namespace zeph
