#pragma once

namespace zeph {

// A key press reaches the view and the output test as a virtual-key code (US
// layout) and the key flags of the key message.
namespace vk {
constexpr unsigned kBack = 0x08;
constexpr unsigned kTab = 0x09;
constexpr unsigned kClear = 0x0C;   // keypad 5 with Num Lock off
constexpr unsigned kReturn = 0x0D;  // main and keypad Enter
constexpr unsigned kShift = 0x10;
constexpr unsigned kControl = 0x11;
constexpr unsigned kAlt = 0x12;
constexpr unsigned kPause = 0x13;
constexpr unsigned kCapsLock = 0x14;
constexpr unsigned kEscape = 0x1B;
constexpr unsigned kSpace = 0x20;
constexpr unsigned kPageUp = 0x21;
constexpr unsigned kPageDown = 0x22;
constexpr unsigned kEnd = 0x23;
constexpr unsigned kHome = 0x24;
constexpr unsigned kLeft = 0x25;
constexpr unsigned kUp = 0x26;
constexpr unsigned kRight = 0x27;
constexpr unsigned kDown = 0x28;
constexpr unsigned kPrintScreen = 0x2C;
constexpr unsigned kInsert = 0x2D;
constexpr unsigned kDelete = 0x2E;
constexpr unsigned kDigit0 = 0x30;
constexpr unsigned kDigit9 = 0x39;
constexpr unsigned kLetterA = 0x41;
constexpr unsigned kLetterE = 0x45;
constexpr unsigned kLetterF = 0x46;
constexpr unsigned kLetterZ = 0x5A;
constexpr unsigned kLeftWin = 0x5B;
constexpr unsigned kRightWin = 0x5C;
constexpr unsigned kApps = 0x5D;
constexpr unsigned kNumpad0 = 0x60;
constexpr unsigned kNumpad1 = 0x61;
constexpr unsigned kNumpad2 = 0x62;
constexpr unsigned kNumpad4 = 0x64;
constexpr unsigned kNumpad6 = 0x66;
constexpr unsigned kNumpad7 = 0x67;
constexpr unsigned kNumpad8 = 0x68;
constexpr unsigned kNumpad9 = 0x69;
constexpr unsigned kMultiply = 0x6A;  // keypad * + , - . / follow in this order
constexpr unsigned kAdd = 0x6B;
constexpr unsigned kSubtract = 0x6D;
constexpr unsigned kDecimal = 0x6E;
constexpr unsigned kDivide = 0x6F;
constexpr unsigned kF1 = 0x70;  // F2 to F9 follow in this order
constexpr unsigned kF10 = 0x79;
constexpr unsigned kF11 = 0x7A;
constexpr unsigned kF12 = 0x7B;
constexpr unsigned kNumLock = 0x90;
constexpr unsigned kScrollLock = 0x91;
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
constexpr unsigned kOem102 = 0xE2;  // the extra key beside left Shift on 102-key boards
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
