// The main window's menu, toolbar and status bar as the program shows them.
#include <wx/bmpbndl.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <vector>

#include "editor/view/ViewCommands.h"
#include "tests/editor/EditorHarness.h"

namespace zeph::test {
namespace {

// Compares the running main window with tables written out by hand: menus, toolbar buttons, status
// bar panes and the two show-or-hide commands. The tests reach the window through Frame() and read
// the wx objects back, so a changed text, number or position in the program needs the same change
// in a table. Id() turns the tables' command numbers into the ids those objects carry. kSeparator
// marks a separator row in both tables, and the texts of such a row are not compared.
constexpr int kSeparator = wxID_SEPARATOR;

// One expected menu entry. A row whose id is kSeparator is checked by its id alone, so its empty
// texts and false are only fillers.
struct Item {
  int id;
  const char* label;  // with mnemonic and shortcut text
  const char* help;   // the status-bar prompt
  bool checkable;
};
// The title keeps its mnemonic ampersand, because GetMenuLabel returns it unstripped. The items
// stand in display order.
struct Menu {
  const char* title;
  std::vector<Item> items;
};

// Lets the tables hold plain command numbers. The wxID_ constants are wx ids already and are
// written without it.
int Id(int command) {
  return ToWxId(command);
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Order matters: the test pairs menus and items by position, so a moved entry fails
// just as a missing one does. Texts must match to the letter, down to "keyboard" in the MT0250
// prompt and "Keyboard" in the MT0240 one.
const std::vector<Menu>& ExpectedMenus() {
  static const std::vector<Menu> menus = {
      {"&Template",
       {{wxID_NEW, "&New\tCtrl+N", "Create a new Template", false},
        {wxID_OPEN, "&Load...\tCtrl+L", "Load from template file", false},
        {wxID_SAVE, "&Save\tCtrl+S", "Save to template file", false},
        {wxID_SAVEAS, "Save &As...", "Save the active Template with a new name", false},
        {kSeparator, "", "", false},
        {Id(32795), "Load &Default\tCtrl+D", "Load default template", false},
        {kSeparator, "", "", false},
        {Id(32774), "&Import Text Data\tCtrl+I", "Import template data from a text file", false},
        {Id(32798), "&Export Text Data\tCtrl+E", "Export template data from a text file", false},
        {kSeparator, "", "", false},
        {Id(32830), "Print Legend Sheet...",
         "Print the keys' legends to cut out and slide under the key caps", false},
        {Id(32831), "Print Preview", "Show the legend sheet's pages as they will print", false},
        {Id(32832), "Page Setup...", "Choose the paper and orientation of the legend sheet", false},
        {kSeparator, "", "", false},
        {Id(57665), "E&xit", "Quit the application; prompts to save documents", false}}},
      {"Key&board",
       {{Id(32818), "PX0410", "Select PX0410 keyboard", true},
        {Id(32819), "PX0420", "Select PX0420 keyboard", true},
        {Id(32811), "PX0480", "Select PX0480 keyboard", true},
        {Id(32823), "MT0230", "Select MT0230 keyboard", true},
        {Id(32821), "MT0250", "Select MT0250 keyboard", true},
        {Id(32822), "MT0240", "Select MT0240 Keyboard", true},
        {Id(32826), "MT0260", "Select MT0260 Keyboard", true}}},
      {"&Key Edit",
       {{wxID_UNDO, "&Undo\tCtrl+Z", "Undo the last change of the template", false},
        {wxID_REDO, "&Redo\tCtrl+Y", "Redo the change undone last", false},
        {kSeparator, "", "", false},
        {Id(32785), "&Clear Current Key", "Clear current key content", false},
        {Id(32783), "Set &ASCII Mode", "Set key to ASCII code mode", false},
        {Id(32784), "Set &ScanCode Mode", "Set key to scan code mode", false},
        {Id(32788), "Insert &Caps Code", "Insert a Caps function code", false},
        {Id(32789), "Insert &Delay Time", "Insert inter-string delay time function code", false},
        {Id(32790), "Enter &Level Separator", "Enter level-separator function code", false},
        {Id(32791), "Enter &Shift Level code", "Enter multi-level function code", false},
        {Id(32801), "&Enter ASCII Code", "Enter ASCII code as decimal", false},
        {Id(32807), "Switch ASCII Display mode", "Switch ASCII display mode", false},
        {Id(32816), "Select Scan Code", "Enter scan code from list", false}}},
      {"&Configuration",
       {{Id(32771), "&Read From KB", "Read data from keyboard", false},
        {Id(32772), "&Write Into KB", "Write data into keyboard", false},
        {Id(32773), "Config &KB Properties", "Config KB properties", false},
        {Id(32810), "Config &MR properties", "Config MR properties", false}}},
      {"T&esting", {{Id(32797), "Keyboard Output", "", false}}},
      {"&View",
       {{Id(59392), "&Toolbar", "Show or hide the toolbar", true},
        {Id(59393), "&Status Bar", "Show or hide the status bar", true}}},
      {"&Help",
       {{wxID_ABOUT, "&About ZEPH...", "Display program information, version number and copyright",
         false},
        {Id(32803), "Key Word &List", "Special Function Key Word Table", false}}},
  };
  return menus;
}

TEST_F(EditorTest, MenuHoldsEveryItemWithItsTextPromptAndNumber) {
  wxMenuBar* bar = Frame().GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const std::vector<Menu>& expected = ExpectedMenus();
  // An assertion that stops the test, since the loop uses one index for both the bar and the
  // table.
  ASSERT_EQ(bar->GetMenuCount(), expected.size());
  for (std::size_t m = 0; m < expected.size(); ++m) {
    SCOPED_TRACE(expected[m].title);
    EXPECT_EQ(bar->GetMenuLabel(m), expected[m].title);
    const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
    // Equal counts keep items[i++] below inside the expected vector, which does no bounds check of
    // its own.
    ASSERT_EQ(items.size(), expected[m].items.size());
    std::size_t i = 0;
    for (const wxMenuItem* item : items) {
      // The index advances here, before the separator's early continue, so that a skipped row
      // cannot put the two lists out of step.
      const Item& want = expected[m].items[i++];
      SCOPED_TRACE(want.label);
      // Compared before the skip, so a command standing where a separator is expected still fails.
      EXPECT_EQ(item->GetId(), want.id);
      if (want.id == kSeparator)
        continue;
      // GetItemLabel gives the raw text with ampersand and tab, as in "&New\tCtrl+N"; the stripped
      // label would be just "New" and would leave the shortcut unchecked.
      EXPECT_EQ(item->GetItemLabel(), want.label);
      EXPECT_EQ(item->GetHelp(), want.help);
      // True for check and radio items alike, so this does not tell which of the two kinds an item
      // is.
      EXPECT_EQ(item->IsCheckable(), want.checkable);
    }
  }
}

// The tip is compared with the tool's short help and the prompt with its long help. The prompts
// repeat the help texts of the menu items with the same ids.
struct Tool {
  int id;
  const char* tip;
  const char* prompt;
};

TEST_F(EditorTest, ToolbarButtonsComeInOrderWithTipsAndPrompts) {
  const std::vector<Tool> expected = {
      {wxID_NEW, "New Template", "Create a new Template"},
      {wxID_OPEN, "Load Template", "Load from template file"},
      {wxID_SAVE, "Save Template", "Save to template file"},
      {kSeparator, "", ""},
      {Id(32773), "Config KB", "Config KB properties"},
      {Id(32810), "Config MR", "Config MR properties"},
      {kSeparator, "", ""},
      {Id(32771), "Read data", "Read data from keyboard"},
      {Id(32772), "Write data", "Write data into keyboard"},
      {kSeparator, "", ""},
      {Id(32785), "Clear Key", "Clear current key content"},
      {Id(32783), "ASCII code mode", "Set key to ASCII code mode"},
      {Id(32784), "Scan code mode", "Set key to scan code mode"},
      {kSeparator, "", ""},
      {Id(32788), "Insert caps code", "Insert a Caps function code"},
      {Id(32789), "Insert Delay time", "Insert inter-string delay time function code"},
      {Id(32790), "Enter Level separator", "Enter level-separator function code"},
      {Id(32791), "Multi-level code", "Enter multi-level function code"},
      {kSeparator, "", ""},
      {Id(32816), "Enter Scan code", "Enter scan code from list"},
      {Id(32801), "Enter ASCII code", "Enter ASCII code as decimal"},
      {Id(32807), "Display mode", "Switch ASCII display mode"},
  };
  wxToolBar* toolBar = Frame().GetToolBar();
  ASSERT_NE(toolBar, nullptr);
  // Separators count as tools in wx, so the 22 rows stand for 17 buttons and 5 separators.
  ASSERT_EQ(static_cast<std::size_t>(toolBar->GetToolsCount()), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
    SCOPED_TRACE(i);
    // A separator is recognised by its kind here, not by its id as in the menu test.
    if (expected[i].id == kSeparator) {
      EXPECT_TRUE(tool->IsSeparator());
      continue;
    }
    EXPECT_EQ(tool->GetId(), expected[i].id);
    EXPECT_EQ(tool->GetShortHelp(), expected[i].tip);
    EXPECT_EQ(tool->GetLongHelp(), expected[i].prompt);
    EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
  }
}

// A picture drawn at the size asked for: a vector picture suits every scale,
// where a bitmap's bundle offers only its own sizes and scales a copy between them.
::testing::AssertionResult IsVectorPicture(const wxBitmapBundle& bundle) {
  // An empty bundle is refused first, because the size and pixel checks below need a picture to
  // work on.
  if (!bundle.IsOk())
    return ::testing::AssertionFailure() << "no picture";
  // A picture of 16 by 16 at scale 1 should ask for 16 * 1.5 = 24 pixels a side.
  const wxSize atOneAndAHalf = bundle.GetPreferredBitmapSizeAtScale(1.5);
  if (atOneAndAHalf != wxSize(24, 24))
    return ::testing::AssertionFailure()
           << "prefers " << atOneAndAHalf.x << "x" << atOneAndAHalf.y << " at scale 1.5";
  // Renders the natural size and its double, so that a picture right at one size only does not
  // pass.
  for (const int size : {16, 32}) {
    const wxImage image = bundle.GetBitmap(wxSize(size, size)).ConvertToImage();
    if (image.GetSize() != wxSize(size, size))
      return ::testing::AssertionFailure() << "no " << size << "-pixel picture";
    // Counts pixels more than about half opaque. The bounds grow with the size: 16 to 128 of 256
    // pixels at size 16, and 32 to 512 of 1024 at size 32. An image without an alpha channel
    // counts 0 and is refused.
    int drawn = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        drawn += image.HasAlpha() && image.GetAlpha(x, y) > 128 ? 1 : 0;
    // Strokes, not an empty or a filled square.
    if (drawn < size || drawn > size * size / 2)
      return ::testing::AssertionFailure() << drawn << " of the " << size << "-pixel picture drawn";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(EditorTest, OwnToolbarButtonsAreSharpAtEveryScale) {
  // The 14 buttons of the toolbar table that have a command number of their own; the three with
  // wxID_ ids are left out. The numbers stay unconverted here, so that the trace prints them as
  // the table shows them.
  const int ownTools[] = {32773, 32810, 32771, 32772, 32785, 32783, 32784,
                          32788, 32789, 32790, 32791, 32816, 32801, 32807};
  wxToolBar* toolBar = Frame().GetToolBar();
  ASSERT_NE(toolBar, nullptr);
  // The 16-pixel base is what the 24 pixels expected by IsVectorPicture are reckoned from.
  EXPECT_EQ(toolBar->GetToolBitmapSize(), wxSize(16, 16));
  for (const int command : ownTools) {
    SCOPED_TRACE(command);
    const wxToolBarToolBase* tool = toolBar->FindById(Id(command));
    ASSERT_NE(tool, nullptr);
    // The bundle is needed rather than GetNormalBitmap(), which would give one finished size and
    // nothing to render at others.
    const wxBitmapBundle bundle = tool->GetNormalBitmapBundle();
    EXPECT_TRUE(IsVectorPicture(bundle));
    // The check tells a bitmap enlarged from the same picture apart.
    EXPECT_FALSE(IsVectorPicture(wxBitmapBundle::FromBitmap(bundle.GetBitmap(wxSize(16, 16)))));
  }
}

TEST_F(EditorTest, StatusBarHasTheMessagePaneAndTheLockIndicators) {
  wxStatusBar* statusBar = Frame().GetStatusBar();
  ASSERT_NE(statusBar, nullptr);
  // Pane 0 holds the message, and panes 1 to 3 the Caps, Num and Scroll Lock indicators. The reads
  // below rely on all four being there.
  ASSERT_EQ(statusBar->GetFieldsCount(), 4);
  EXPECT_EQ(statusBar->GetStatusText(0), "Ready");
  // "CAP" shows exactly while Caps Lock is on.
  const bool wasOn = wxGetKeyState(WXK_CAPITAL);
  // Two presses show the pane in both states whatever the state at the start, and leave Caps Lock
  // as it was found.
  for (int press = 0; press < 2; ++press) {
    PressKeys({"Caps_Lock"});
    const bool on = wxGetKeyState(WXK_CAPITAL);
    // If Caps Lock was off, the first press must give on (not equal to wasOn) and the second off
    // (not equal to !wasOn). Without this check, a key press that did nothing would go unnoticed.
    EXPECT_NE(on, press == 0 ? wasOn : !wasOn);
    EXPECT_EQ(statusBar->GetStatusText(1), on ? "CAP" : "");
  }
  // Num Lock and Scroll Lock are not pressed, so these panes are compared only in the state they
  // happen to be in.
  EXPECT_EQ(statusBar->GetStatusText(2), wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "");
  EXPECT_EQ(statusBar->GetStatusText(3), wxGetKeyState(WXK_SCROLL) ? "SCRL" : "");
}

TEST_F(EditorTest, ViewMenuShowsAndHidesToolbarAndStatusBarWithCheckMarks) {
  struct Toggle {
    int command;
    wxWindow* bar;
  };
  const Toggle toggles[] = {{Id(59392), Frame().GetToolBar()}, {Id(59393), Frame().GetStatusBar()}};
  for (const Toggle& toggle : toggles) {
    ASSERT_NE(toggle.bar, nullptr);
    // The bars must start out shown, or the first command below would show the bar instead of
    // hiding it.
    EXPECT_TRUE(UpdateRule(toggle.command).checked);
    RunCommand(toggle.command);
    EXPECT_FALSE(toggle.bar->IsShown());
    EXPECT_FALSE(UpdateRule(toggle.command).checked);
    // The second run checks the way back and also leaves the bar visible again.
    RunCommand(toggle.command);
    EXPECT_TRUE(toggle.bar->IsShown());
    EXPECT_TRUE(UpdateRule(toggle.command).checked);
  }
}

}  // namespace
}  // namespace zeph::test
