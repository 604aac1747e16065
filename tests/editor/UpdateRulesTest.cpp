// Every command's update rule reaches its menu item and its tool through the
// frame's routing: view, document, frame.
#include <wx/toolbar.h>

#include "editor/view/ViewCommands.h"
#include "tests/editor/EditorHarness.h"

namespace zeph::test {
namespace {

struct Expected {
  int id;
  bool enabled;
};

void CheckRules(const std::vector<Expected>& rules) {
  Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
  for (const Expected& rule : rules) {
    SCOPED_TRACE(FromWxId(rule.id));
    EXPECT_EQ(UpdateRule(rule.id).enabled, rule.enabled);
    if (Frame().GetToolBar()->FindById(rule.id) != nullptr) {
      EXPECT_EQ(Frame().GetToolBar()->GetToolEnabled(rule.id), rule.enabled);
    }
  }
}

int Id(int command) {
  return ToWxId(command);
}

TEST_F(EditorTest, RulesFollowTheSelectedKeyAndTheModel) {
  // An empty key in ASCII Mode on PX0480, no keyboard found.
  CheckRules({{Id(cmd::kClearCurrentKey), false},
              {Id(cmd::kSetAsciiMode), false},
              {Id(cmd::kSetScanCodeMode), true},
              {Id(cmd::kInsertCapsCode), true},
              {Id(cmd::kInsertDelayTime), true},
              {Id(cmd::kEnterLevelSeparator), true},
              {Id(cmd::kEnterShiftLevel), true},
              {Id(cmd::kEnterAsciiCode), true},
              {Id(cmd::kSwitchAsciiDisplay), true},
              {Id(cmd::kSelectScanCode), false},
              {Id(cmd::kReadFromKb), true},
              {Id(cmd::kWriteIntoKb), true},
              {Id(cmd::kConfigKbProperties), true},
              {Id(cmd::kConfigMrProperties), true},
              {Id(cmd::kKeyboardOutput), true},
              // The accelerators' commands without a handler.
              {wxID_UNDO, false},
              {wxID_CUT, false},
              {wxID_COPY, false},
              {wxID_PASTE, false},
              {Id(shellcmd::kNextPane), false},
              {Id(shellcmd::kPreviousPane), false}});

  // A key with text: it can be cleared, and no shift level goes first any more.
  Template().SetKeyText(static_cast<std::size_t>(View().Editor().Fields().selectedKey), "x");
  CheckRules({{Id(cmd::kClearCurrentKey), true}, {Id(cmd::kEnterShiftLevel), false}});

  // ScanCode Mode; without a keyboard it can be chosen again.
  RunCommand(Id(cmd::kSetScanCodeMode));
  CheckRules({{Id(cmd::kSetAsciiMode), true},
              {Id(cmd::kSetScanCodeMode), true},
              {Id(cmd::kSelectScanCode), true},
              {Id(cmd::kInsertCapsCode), false},
              {Id(cmd::kEnterAsciiCode), false},
              {Id(cmd::kSwitchAsciiDisplay), false},
              {Id(cmd::kEnterShiftLevel), false}});

  // A saved template that has not changed since can be saved again.
  Doc().SetFilename("/nonexistent/shop.tpl");
  Doc().SetDocumentSaved(true);
  Doc().Modify(false);
  CheckRules({{wxID_SAVE, true}, {wxID_SAVEAS, true}, {wxID_NEW, true}, {wxID_OPEN, true}});

  // A model without a card reader.
  View().SwitchModel(2017);
  CheckRules({{Id(cmd::kConfigMrProperties), false}, {Id(cmd::kConfigKbProperties), true}});
}

}  // namespace
}  // namespace zeph::test
