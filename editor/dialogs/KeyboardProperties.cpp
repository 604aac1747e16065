#include "editor/dialogs/KeyboardProperties.h"

#include <iterator>

#include "models/KeyboardModel.h"
#include "template/FeatureFlags.h"

namespace zeph {

namespace {

// A check box and the bit it stands for. An inverted bit is clear while its
// box is checked.
struct BoxBit {
  bool KeyboardProperties::*box;
  FlagBits bits;
  bool inverted;
};

using KP = KeyboardProperties;

// Every model other than 2017 to 2019. "Use port" has no place on these
// keyboards: it is stored into the port bit only so that the bit is cleared.
constexpr BoxBit kCardReaderBoxes[] = {
    {&KP::sendBreakCodes, card_reader_flags::NoBreakCode, true},
    {&KP::beepOnKey, card_reader_flags::KeyBeep, false},
    {&KP::noBeepUndefined, card_reader_flags::NoBeepUndefined, false},
    {&KP::translateSet2, card_reader_flags::TranslateSet2, false},
    {&KP::altNumAscii, card_reader_flags::AltNumAscii, false},
    {&KP::typematicScan, card_reader_flags::TypematicScan, false},
    {&KP::typematicAscii, card_reader_flags::TypematicAscii, false},
    {&KP::opos, NoOpos, true},
    {&KP::usePort, card_reader_flags::SerialPortOn, false},
};

// The models with an RS232 port (2017 to 2019); the port's drop-down lists
// are mapped apart, since they hold bit groups.
constexpr BoxBit kSerialPortBoxes[] = {
    {&KP::sendBreakCodes, serial_port_flags::NoBreakCode, true},
    {&KP::beepOnKey, serial_port_flags::KeyBeep, false},
    {&KP::noBeepUndefined, serial_port_flags::NoBeepUndefined, false},
    {&KP::translateSet2, serial_port_flags::TranslateSet2, false},
    {&KP::altNumAscii, serial_port_flags::AltNumAscii, false},
    {&KP::typematicScan, serial_port_flags::TypematicScan, false},
    {&KP::typematicAscii, serial_port_flags::TypematicAscii, false},
    {&KP::opos, NoOpos, true},
    {&KP::usePort, serial_port_flags::SerialPortOn, false},
};

struct BoxTable {
  const BoxBit* first;
  const BoxBit* last;
};

BoxTable BoxesFor(int typeCode) {
  if (HasSerialPortMapping(typeCode))
    return {std::begin(kSerialPortBoxes), std::end(kSerialPortBoxes)};
  return {std::begin(kCardReaderBoxes), std::end(kCardReaderBoxes)};
}

}  // namespace

bool HasSerialPortMapping(int typeCode) {
  return !UsesCardReaderMapping(typeCode);
}

KeyboardProperties LoadKeyboardProperties(const TemplateImage& image, int typeCode, bool usbLink) {
  KeyboardProperties values;
  const BoxTable boxes = BoxesFor(typeCode);
  for (const BoxBit* b = boxes.first; b != boxes.last; ++b)
    values.*(b->box) = ReadFlag(image, b->bits) != b->inverted;

  const bool serialPort = HasSerialPortMapping(typeCode);
  if (serialPort) {
    const std::uint8_t flags2 = image[field::FeatureFlags2];
    values.baudIndex = BaudIndex(flags2);
    values.parityIndex = static_cast<int>(ReadParity(flags2));
    values.dataBitsIndex = DataBits(flags2) == 8 ? 1 : 0;
  }
  // Over USB the port cannot be used, and the card-reader models have none:
  // the box is hidden and unchecked, so OK turns the port off.
  values.showPortSettings = serialPort && !usbLink;
  if (!values.showPortSettings)
    values.usePort = false;
  values.delay = image[field::InterCharDelay];
  return values;
}

void StoreKeyboardProperties(const KeyboardProperties& values, int typeCode, TemplateImage& image) {
  image[field::InterCharDelay] = static_cast<std::uint8_t>(values.delay & 0xFF);
  const BoxTable boxes = BoxesFor(typeCode);
  for (const BoxBit* b = boxes.first; b != boxes.last; ++b)
    WriteFlag(image, b->bits, values.*(b->box) != b->inverted);

  if (HasSerialPortMapping(typeCode)) {
    std::uint8_t flags2 = image[field::FeatureFlags2];
    flags2 = WithBaudIndex(flags2, values.baudIndex);
    flags2 = WriteParity(flags2, static_cast<Parity>(values.parityIndex));
    flags2 = WithDataBits(flags2, values.dataBitsIndex == 1 ? 8 : 7);
    image[field::FeatureFlags2] = flags2;
  }
}

}  // namespace zeph
