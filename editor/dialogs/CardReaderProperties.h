#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editor/dialogs/CardText.h"
#include "template/CardString.h"
#include "template/TemplateImage.h"

namespace zeph {

// One track's settings as "Config MR properties" shows them. The strings are
// in the dialog's text form: control characters as [CR], [LF], [TB] and a
// bracket doubled.
struct TrackProperties {
  bool lrcOutput = false;
  bool data = false;
  bool endSentinel = false;
  std::string prefix;
  bool separator = false;
  bool startSentinel = false;
  std::string suffix;
  std::string terminator;
};

// The error policy's radio buttons, in their order.
enum class CardErrorPolicy { SkipBadTrack = 0, NoDataOnError = 1 };

struct CardReaderProperties {
  std::array<TrackProperties, 3> tracks;  // track 1 to 3
  bool goodReadBeep = false;
  bool errorBeeps = false;
  std::string cardSuffix;
  std::string cardPrefix;
  CardErrorPolicy errorPolicy = CardErrorPolicy::SkipBadTrack;
};

CardReaderProperties LoadCardReaderProperties(const TemplateImage& image);
// Every field at once; malformed bracket sequences leave 0xFF bytes. Bits 4 to
// 6 of the track bytes and the feature bits not named keep their values.
void StoreCardReaderProperties(const CardReaderProperties& values, TemplateImage& image);

// The text member that holds a string field; nullptr for a field the dialog
// does not edit.
std::string* CardTextOf(CardReaderProperties& values, CardStringField field);
const std::string* CardTextOf(const CardReaderProperties& values, CardStringField field);

// The dialog's eleven text boxes: the control, its field, its byte limit and
// the message of its check.
struct CardTextBox {
  int controlId;
  CardStringField field;
  int characterLimit;  // what the box accepts
  const char* message;
};
const std::array<CardTextBox, 11>& CardTextBoxes();
// The check on leaving a box: nullptr when the text converts and fits, else
// the box's message.
const char* CheckCardTextBox(const CardTextBox& box, std::string_view text);

// The length check every text box goes through before its own check and on
// OK: a text longer than the box accepts can only come from the image (such
// as "[CR]" in a one-character box) and must be shortened first.
bool FitsCardTextBox(const CardTextBox& box, std::string_view text);
// kTooManyCharactersMessage with the box's character limit filled in.
std::string TooManyCharactersMessage(int characterLimit);

}  // namespace zeph
