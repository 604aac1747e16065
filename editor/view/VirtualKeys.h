#pragma once

namespace zeph {

// A key press reaches the view as a virtual-key code (US layout) and the key
// flags of the key message.
namespace vk {
constexpr unsigned kClear = 0x0C;   // keypad 5 with Num Lock off
constexpr unsigned kReturn = 0x0D;  // main and keypad Enter
constexpr unsigned kSpace = 0x20;
constexpr unsigned kDigit0 = 0x30;
constexpr unsigned kDigit9 = 0x39;
constexpr unsigned kLetterA = 0x41;
constexpr unsigned kLetterE = 0x45;
constexpr unsigned kLetterF = 0x46;
constexpr unsigned kLetterZ = 0x5A;
constexpr unsigned kNumpad0 = 0x60;
constexpr unsigned kNumpad1 = 0x61;
constexpr unsigned kNumpad2 = 0x62;
constexpr unsigned kNumpad4 = 0x64;
constexpr unsigned kNumpad6 = 0x66;
constexpr unsigned kNumpad7 = 0x67;
constexpr unsigned kNumpad8 = 0x68;
constexpr unsigned kNumpad9 = 0x69;
constexpr unsigned kMultiply = 0x6A;  // keypad * + , - . / follow in this order
constexpr unsigned kDivide = 0x6F;
constexpr unsigned kOemSemicolon = 0xBA;
constexpr unsigned kOemPlus = 0xBB;
constexpr unsigned kOemComma = 0xBC;
constexpr unsigned kOemMinus = 0xBD;
constexpr unsigned kOemPeriod = 0xBE;
constexpr unsigned kOemSlash = 0xBF;
constexpr unsigned kOemBackquote = 0xC0;
constexpr unsigned kOemOpenBracket = 0xDB;
constexpr unsigned kOemBackslash = 0xDC;
constexpr unsigned kOemCloseBracket = 0xDD;
constexpr unsigned kOemQuote = 0xDE;
}  // namespace vk

// Key flags: bits 0-7 the set 1 scan code, bit 8 the extended-key flag, bit 14
// an auto-repeat, bit 15 a release.
namespace keyflag {
constexpr unsigned kScanCodeMask = 0x00FF;
constexpr unsigned kExtended = 0x0100;
constexpr unsigned kRepeat = 0x4000;
constexpr unsigned kRelease = 0x8000;
constexpr unsigned kMessageBits = 0xFFFF;  // the part of the flags the view reads
constexpr unsigned kCapsLock = 0x3A;
constexpr unsigned kLeftShiftUp = 0xC02A;
constexpr unsigned kRightShiftUp = 0xC036;
}  // namespace keyflag

}  // namespace zeph
