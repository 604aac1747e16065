#include "editor/keys/wx/KeyTranslation.h"

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/utils.h>

#include "editor/keys/VirtualKeys.h"

namespace zeph {

namespace {

// X11 hardware keycodes are the Linux input codes moved up by 8.
constexpr std::uint32_t kX11KeycodeOffset = 8;

// One physical key: its Linux input code, its set 1 make code (with the
// extended bit), its virtual-key code, and the toolkit's key code for it. A
// keypad key that doubles as a cursor key also has its Num Lock codes.
struct KeyRow {
  std::uint16_t inputCode;
  std::uint16_t scanFlags;
  unsigned virtualKey;
  int toolkitKey;
  unsigned digitVirtualKey;
  int digitToolkitKey;
};

constexpr KeyRow Key(std::uint16_t input, std::uint16_t scan, unsigned virtualKey, int toolkit) {
  return {input, scan, virtualKey, toolkit, 0, 0};
}
constexpr KeyRow Ext(std::uint16_t input, std::uint16_t scan, unsigned virtualKey, int toolkit) {
  return {input, static_cast<std::uint16_t>(keyflag::kExtended | scan), virtualKey, toolkit, 0, 0};
}
constexpr KeyRow Pad(std::uint16_t input, std::uint16_t scan, unsigned virtualKey, int toolkit,
                     unsigned digitVk, int digitToolkit) {
  return {input, scan, virtualKey, toolkit, digitVk, digitToolkit};
}

// The keys of a 102/104-key board. For the main block the input code equals
// the set 1 make code; rows of one toolkit key code (Shift, Ctrl, Alt) list the
// left key first.
// clang-format off
constexpr KeyRow kKeys[] = {
    Key(1, 0x01, vk::kEscape, WXK_ESCAPE),
    Key(2, 0x02, '1', '1'), Key(3, 0x03, '2', '2'), Key(4, 0x04, '3', '3'),
    Key(5, 0x05, '4', '4'), Key(6, 0x06, '5', '5'), Key(7, 0x07, '6', '6'),
    Key(8, 0x08, '7', '7'), Key(9, 0x09, '8', '8'), Key(10, 0x0A, '9', '9'),
    Key(11, 0x0B, '0', '0'),
    Key(12, 0x0C, vk::kOemMinus, '-'),
    Key(13, 0x0D, vk::kOemPlus, '='),
    Key(14, 0x0E, vk::kBack, WXK_BACK),
    Key(15, 0x0F, vk::kTab, WXK_TAB),
    Key(16, 0x10, 'Q', 'Q'), Key(17, 0x11, 'W', 'W'), Key(18, 0x12, 'E', 'E'),
    Key(19, 0x13, 'R', 'R'), Key(20, 0x14, 'T', 'T'), Key(21, 0x15, 'Y', 'Y'),
    Key(22, 0x16, 'U', 'U'), Key(23, 0x17, 'I', 'I'), Key(24, 0x18, 'O', 'O'),
    Key(25, 0x19, 'P', 'P'),
    Key(26, 0x1A, vk::kOemOpenBracket, '['),
    Key(27, 0x1B, vk::kOemCloseBracket, ']'),
    Key(28, 0x1C, vk::kReturn, WXK_RETURN),
    Key(29, 0x1D, vk::kControl, WXK_CONTROL),
    Key(30, 0x1E, 'A', 'A'), Key(31, 0x1F, 'S', 'S'), Key(32, 0x20, 'D', 'D'),
    Key(33, 0x21, 'F', 'F'), Key(34, 0x22, 'G', 'G'), Key(35, 0x23, 'H', 'H'),
    Key(36, 0x24, 'J', 'J'), Key(37, 0x25, 'K', 'K'), Key(38, 0x26, 'L', 'L'),
    Key(39, 0x27, vk::kOemSemicolon, ';'),
    Key(40, 0x28, vk::kOemQuote, '\''),
    Key(41, 0x29, vk::kOemBackquote, '`'),
    Key(42, 0x2A, vk::kShift, WXK_SHIFT),
    Key(43, 0x2B, vk::kOemBackslash, '\\'),
    Key(44, 0x2C, 'Z', 'Z'), Key(45, 0x2D, 'X', 'X'), Key(46, 0x2E, 'C', 'C'),
    Key(47, 0x2F, 'V', 'V'), Key(48, 0x30, 'B', 'B'), Key(49, 0x31, 'N', 'N'),
    Key(50, 0x32, 'M', 'M'),
    Key(51, 0x33, vk::kOemComma, ','),
    Key(52, 0x34, vk::kOemPeriod, '.'),
    Key(53, 0x35, vk::kOemSlash, '/'),
    Key(54, 0x36, vk::kShift, WXK_SHIFT),
    Key(55, 0x37, vk::kMultiply, WXK_NUMPAD_MULTIPLY),
    Key(56, 0x38, vk::kAlt, WXK_ALT),
    Key(57, 0x39, vk::kSpace, WXK_SPACE),
    Key(58, 0x3A, vk::kCapsLock, WXK_CAPITAL),
    Key(59, 0x3B, vk::kF1 + 0, WXK_F1), Key(60, 0x3C, vk::kF1 + 1, WXK_F2),
    Key(61, 0x3D, vk::kF1 + 2, WXK_F3), Key(62, 0x3E, vk::kF1 + 3, WXK_F4),
    Key(63, 0x3F, vk::kF1 + 4, WXK_F5), Key(64, 0x40, vk::kF1 + 5, WXK_F6),
    Key(65, 0x41, vk::kF1 + 6, WXK_F7), Key(66, 0x42, vk::kF1 + 7, WXK_F8),
    Key(67, 0x43, vk::kF1 + 8, WXK_F9), Key(68, 0x44, vk::kF10, WXK_F10),
    // Num Lock shares its make code with Pause and tells itself apart by the extended bit.
    Ext(69, 0x45, vk::kNumLock, WXK_NUMLOCK),
    Key(70, 0x46, vk::kScrollLock, WXK_SCROLL),
    Pad(71, 0x47, vk::kHome, WXK_NUMPAD_HOME, vk::kNumpad7, WXK_NUMPAD7),
    Pad(72, 0x48, vk::kUp, WXK_NUMPAD_UP, vk::kNumpad8, WXK_NUMPAD8),
    Pad(73, 0x49, vk::kPageUp, WXK_NUMPAD_PAGEUP, vk::kNumpad9, WXK_NUMPAD9),
    Key(74, 0x4A, vk::kSubtract, WXK_NUMPAD_SUBTRACT),
    Pad(75, 0x4B, vk::kLeft, WXK_NUMPAD_LEFT, vk::kNumpad4, WXK_NUMPAD4),
    Pad(76, 0x4C, vk::kClear, WXK_NUMPAD_BEGIN, vk::kNumpad0 + 5, WXK_NUMPAD5),
    Pad(77, 0x4D, vk::kRight, WXK_NUMPAD_RIGHT, vk::kNumpad6, WXK_NUMPAD6),
    Key(78, 0x4E, vk::kAdd, WXK_NUMPAD_ADD),
    Pad(79, 0x4F, vk::kEnd, WXK_NUMPAD_END, vk::kNumpad1, WXK_NUMPAD1),
    Pad(80, 0x50, vk::kDown, WXK_NUMPAD_DOWN, vk::kNumpad2, WXK_NUMPAD2),
    Pad(81, 0x51, vk::kPageDown, WXK_NUMPAD_PAGEDOWN, vk::kNumpad0 + 3, WXK_NUMPAD3),
    Pad(82, 0x52, vk::kInsert, WXK_NUMPAD_INSERT, vk::kNumpad0, WXK_NUMPAD0),
    Pad(83, 0x53, vk::kDelete, WXK_NUMPAD_DELETE, vk::kDecimal, WXK_NUMPAD_DECIMAL),
    Key(86, 0x56, vk::kOem102, 0),
    Key(87, 0x57, vk::kF11, WXK_F11),
    Key(88, 0x58, vk::kF12, WXK_F12),
    Ext(96, 0x1C, vk::kReturn, WXK_NUMPAD_ENTER),
    Ext(97, 0x1D, vk::kControl, WXK_CONTROL),
    Ext(98, 0x35, vk::kDivide, WXK_NUMPAD_DIVIDE),
    Ext(99, 0x37, vk::kPrintScreen, WXK_PRINT),
    Ext(100, 0x38, vk::kAlt, WXK_ALT),
    Ext(102, 0x47, vk::kHome, WXK_HOME),
    Ext(103, 0x48, vk::kUp, WXK_UP),
    Ext(104, 0x49, vk::kPageUp, WXK_PAGEUP),
    Ext(105, 0x4B, vk::kLeft, WXK_LEFT),
    Ext(106, 0x4D, vk::kRight, WXK_RIGHT),
    Ext(107, 0x4F, vk::kEnd, WXK_END),
    Ext(108, 0x50, vk::kDown, WXK_DOWN),
    Ext(109, 0x51, vk::kPageDown, WXK_PAGEDOWN),
    Ext(110, 0x52, vk::kInsert, WXK_INSERT),
    Ext(111, 0x53, vk::kDelete, WXK_DELETE),
    Key(119, 0x45, vk::kPause, WXK_PAUSE),
    Ext(125, 0x5B, vk::kLeftWin, WXK_WINDOWS_LEFT),
    Ext(126, 0x5C, vk::kRightWin, WXK_WINDOWS_RIGHT),
    Ext(127, 0x5D, vk::kApps, WXK_MENU),
};
// clang-format on

const KeyRow* FindByInputCode(std::uint32_t inputCode) {
  for (const KeyRow& row : kKeys) {
    if (row.inputCode == inputCode)
      return &row;
  }
  return nullptr;
}

const KeyRow* FindByToolkitKey(int toolkitKey) {
  if (toolkitKey == 0)
    return nullptr;
  for (const KeyRow& row : kKeys) {
    if (row.toolkitKey == toolkitKey || row.digitToolkitKey == toolkitKey)
      return &row;
  }
  return nullptr;
}

// With Num Lock on, the toolkit reports the keypad's keys as digits and the
// decimal point.
bool IsKeypadDigit(int toolkitKey) {
  return (toolkitKey >= WXK_NUMPAD0 && toolkitKey <= WXK_NUMPAD9) ||
         toolkitKey == WXK_NUMPAD_DECIMAL;
}

}  // namespace

KeyStroke TranslateKey(const KeyEventValues& values) {
  const KeyRow* row = nullptr;
  if (values.hardwareCode >= kX11KeycodeOffset)
    row = FindByInputCode(values.hardwareCode - kX11KeycodeOffset);
  if (row == nullptr)
    row = FindByToolkitKey(values.keyCode);

  // Bit 14 tells that the key was down before: always so for a release, and
  // for a press only when it repeats.
  std::uint32_t flags = 0;
  if (values.keyUp)
    flags = keyflag::kRelease | keyflag::kRepeat;
  else if (values.autoRepeat)
    flags = keyflag::kRepeat;
  if (row == nullptr)
    return {0, flags, false};

  const bool digit = row->digitVirtualKey != 0 && IsKeypadDigit(values.keyCode);
  const unsigned virtualKey = digit ? row->digitVirtualKey : row->virtualKey;
  const bool altHeld = values.altDown || virtualKey == vk::kAlt;
  const bool systemKey = (altHeld && !values.controlDown) || virtualKey == vk::kF10;
  return {static_cast<int>(virtualKey), flags | row->scanFlags, systemKey};
}

bool HeldKeys::Press(std::uint32_t hardwareCode) {
  if (hardwareCode == 0 || hardwareCode >= down_.size())
    return false;
  const bool wasDown = down_.test(hardwareCode);
  down_.set(hardwareCode);
  return wasDown;
}

void HeldKeys::Release(std::uint32_t hardwareCode) {
  if (hardwareCode < down_.size())
    down_.reset(hardwareCode);
}

KeyStroke TranslateKeyEvent(const wxKeyEvent& event, bool keyUp, HeldKeys& held) {
#if defined(__WXMSW__)
  // The key message's own values: the virtual-key code and, in the high word
  // of its long parameter, the key flags; Alt marks the system keys (bit 13).
  (void)held;
  (void)keyUp;
  constexpr std::uint32_t kAltContext = 0x2000;
  const int virtualKey = static_cast<int>(event.GetRawKeyCode());
  const std::uint32_t flags = (event.GetRawKeyFlags() >> 16) & keyflag::kMessageBits;
  const bool systemKey =
      (flags & kAltContext) != 0 || static_cast<unsigned>(virtualKey) == vk::kF10;
  return {virtualKey, flags, systemKey};
#else
#if defined(__WXGTK__)
  // GTK's raw key flags are the hardware keycode.
  const std::uint32_t hardwareCode = event.GetRawKeyFlags();
#else
  const std::uint32_t hardwareCode = 0;
#endif
  KeyEventValues values;
  values.keyCode = event.GetKeyCode();
  values.hardwareCode = hardwareCode;
  values.keyUp = keyUp;
  if (keyUp)
    held.Release(hardwareCode);
  else
    values.autoRepeat = held.Press(hardwareCode);
  values.altDown = event.AltDown();
  values.controlDown = event.ControlDown();
  return TranslateKey(values);
#endif
}

bool CapsLockOn() {
  return wxGetKeyState(WXK_CAPITAL);
}

}  // namespace zeph
