#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/view/EditorView.h"
#include "models/KeyboardModel.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::test {

// Keeps what the view asked of its window.
class RecordingHost : public ViewHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void Invalidate(ViewArea area) override { invalidated.push_back(area); }

  std::vector<std::string> messages;
  std::vector<ViewArea> invalidated;
};

class NullSink : public MessageSink {
 public:
  void Show(const std::string& /*text*/) override {}
};

// A key as the view receives it: virtual-key code and key flags.
struct Key {
  unsigned vk;
  unsigned flags;
};

constexpr Key kEsc = {0x1B, 0x01};
constexpr Key kBackspace = {0x08, 0x0E};
constexpr Key kTab = {0x09, 0x0F};
constexpr Key kLeftShift = {0x10, 0x2A};
constexpr Key kRightShift = {0x10, 0x36};
constexpr Key kCapsLock = {0x14, 0x3A};
constexpr Key kF1 = {0x70, 0x3B};
constexpr Key kF2 = {0x71, 0x3C};
constexpr Key kHome = {0x24, 0x147};
constexpr Key kEnd = {0x23, 0x14F};
constexpr Key kLeft = {0x25, 0x14B};
constexpr Key kRight = {0x27, 0x14D};
constexpr Key kUp = {0x26, 0x148};
constexpr Key kDown = {0x28, 0x150};
constexpr Key kDelete = {0x2E, 0x153};
constexpr Key kEnter = {0x0D, 0x1C};
constexpr Key kPadEnter = {0x0D, 0x11C};
constexpr Key kSpaceBar = {0x20, 0x39};
constexpr Key kDigit1 = {0x31, 0x02};
constexpr Key kLetterA = {0x41, 0x1E};
constexpr Key kLetterE = {0x45, 0x12};
constexpr Key kLetterF = {0x46, 0x21};
constexpr Key kOpenBracket = {0xDB, 0x1A};

constexpr unsigned kLeftShiftUp = 0xC02A;
constexpr unsigned kRightShiftUp = 0xC036;
constexpr unsigned kRepeatBit = 0x4000;

// A fresh template of one model with the view on it.
class ViewFixture : public ::testing::Test {
 protected:
  explicit ViewFixture(int typeCode = kPx0480) : doc(typeCode, "/work-dir"), view(doc, host) {
    doc.ResetTemplate();
  }

  void Press(Key key, bool capsLock = false) { view.OnKeyDown(key.vk, key.flags, capsLock); }
  void Press(Key key, int times) {
    for (int i = 0; i < times; ++i) {
      Press(key);
    }
  }
  void Release(Key key, unsigned flags) { view.OnKeyUp(key.vk, flags); }

  const ViewFields& F() const { return view.Fields(); }
  const std::string& Selected() const {
    return doc.Texts()[static_cast<std::size_t>(F().selectedKey)];
  }
  // The selected key's text as the file had it: defined, and no edit.
  void SetSelected(const std::string& text) { Load(F().selectedKey, text); }
  // Gives a key a text, valid or not, and leaves the document unmodified. A
  // text that a template can hold comes as from a file: the key is defined.
  // Otherwise a key of the layout gets it as a text template gives it.
  void Load(int key, const std::string& text) {
    KeyTexts texts = doc.Texts();
    texts[static_cast<std::size_t>(key)] = text;
    if (IsValidKeyText(text) && SpaceLeft(texts) >= 0) {
      TemplateImage image = doc.Image();
      BuildImage(texts, image, doc.TypeCode());
      NullSink warnings;
      doc.Open(image, warnings);
      doc.SetModified(false);
      return;
    }
    std::vector<TextTemplateRow> rows;
    bool onLayout = false;
    for (int p = 0; p < doc.KeyCount(); ++p) {
      const int k = doc.Layout().keyNumber[static_cast<std::size_t>(p)];
      onLayout = onLayout || k == key;
      rows.push_back({doc.Layout().legend[static_cast<std::size_t>(p)],
                      k == key ? text : doc.Texts()[static_cast<std::size_t>(k)]});
    }
    if (onLayout)
      doc.TakeTextTemplate(rows, EditKind::ImportTextData);
    else
      doc.SetKeyText(key, text);
    doc.SetModified(false);
  }

  int PositionOf(int keyNumber) const {
    for (int p = 0; p < doc.KeyCount(); ++p) {
      if (doc.Layout().keyNumber[static_cast<std::size_t>(p)] == keyNumber) {
        return p;
      }
    }
    ADD_FAILURE() << "key " << keyNumber << " has no position";
    return 0;
  }

  void ClickPosition(int position) {
    const KeyRect& r = doc.Layout().rect[static_cast<std::size_t>(position)];
    view.OnLButtonDown(r.left + r.width / 2, r.top + r.height / 2);
  }

  // Selects the position after giving its key a text, so the key's entry
  // mode follows the text.
  void SelectWithText(int position, const std::string& text) {
    Load(doc.Layout().keyNumber[static_cast<std::size_t>(position)], text);
    view.SelectPosition(position);
  }

  // The x of a click in content-box column c.
  static int ColumnX(int c) { return 99 + 7 * c + 3; }
  void ClickColumn(int c) { view.OnLButtonDown(ColumnX(c), 340); }

  // Fills a key that the selection never uses until `left` bytes are free.
  void LeaveSpace(int left) {
    const int spare = 175 == F().selectedKey ? 174 : 175;
    Load(spare, std::string(static_cast<std::size_t>(SpaceLeft(doc.Texts()) - left), 'x'));
    ASSERT_EQ(SpaceLeft(doc.Texts()), left);
  }

  TemplateDocument doc;
  RecordingHost host;
  EditorView view;
};

}  // namespace zeph::test
