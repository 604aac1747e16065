// Real key presses on the X server, through GTK, into the translation.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <vector>

#include "editor/keys/VirtualKeys.h"
#include "editor/keys/wx/KeyTranslation.h"
#include "input_wx/DialogDriver.h"

namespace zeph::test {
namespace {

// A window with the keyboard focus that keeps the strokes it receives.
class KeyWindow {
 public:
  KeyWindow() : frame_(nullptr, wxID_ANY, "keys"), panel_(&frame_, wxID_ANY) {
    panel_.Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      strokes.push_back(TranslateKeyEvent(event, false, held_));
    });
    panel_.Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
      strokes.push_back(TranslateKeyEvent(event, true, held_));
    });
    // The window manager activates the frame some time after it is shown;
    // key presses go to the active window only.
    frame_.Show();
    PumpUntil([this] { return frame_.IsActive(); });
    panel_.SetFocus();
    PumpUntil([this] { return panel_.HasFocus(); }, 2000);
  }
  ~KeyWindow() { frame_.Hide(); }

  std::vector<KeyStroke> strokes;

 private:
  wxFrame frame_;
  wxPanel panel_;
  HeldKeys held_;
};

TEST(KeyEvents, ReachTheViewAsVirtualKeysAndKeyFlags) {
  KeyWindow window;
  wxUIActionSimulator keyboard;
  const struct {
    const char* name;
    int key;
    int virtualKey;
    std::uint32_t keyFlags;
  } cases[] = {
      {"A", 'A', 'A', 0x1E},
      {"Shift", WXK_SHIFT, 0x10, 0x2A},
      {"Right", WXK_RIGHT, 0x27, 0x14D},
      {"keypad Enter", WXK_NUMPAD_ENTER, vk::kReturn, 0x11C},
      // The X server starts with Num Lock off: keypad 4 is the cursor key.
      {"keypad 4", WXK_NUMPAD4, 0x25, 0x4B},
  };
  for (const auto& c : cases) {
    window.strokes.clear();
    keyboard.KeyDown(c.key);
    keyboard.KeyUp(c.key);
    ASSERT_TRUE(PumpUntil([&window] { return window.strokes.size() >= 2; })) << c.name;
    EXPECT_EQ(window.strokes[0].virtualKey, c.virtualKey) << c.name;
    EXPECT_EQ(window.strokes[0].keyFlags, c.keyFlags) << c.name;
    EXPECT_EQ(window.strokes[1].virtualKey, c.virtualKey) << c.name;
    EXPECT_EQ(window.strokes[1].keyFlags, c.keyFlags | keyflag::kRelease | keyflag::kRepeat)
        << c.name;
  }
}

TEST(KeyEvents, CapsLockOnFollowsTheLockNotTheKey) {
  KeyWindow window;
  wxUIActionSimulator keyboard;
  ASSERT_FALSE(CapsLockOn());
  const auto pressCapsLock = [&] {
    window.strokes.clear();
    keyboard.KeyDown(WXK_CAPITAL);
    keyboard.KeyUp(WXK_CAPITAL);
    return PumpUntil([&window] { return window.strokes.size() >= 2; });
  };
  ASSERT_TRUE(pressCapsLock());
  EXPECT_EQ(window.strokes[0].keyFlags, keyflag::kCapsLock);
  EXPECT_TRUE(CapsLockOn());
  ASSERT_TRUE(pressCapsLock());
  EXPECT_FALSE(CapsLockOn());
}

}  // namespace
}  // namespace zeph::test
