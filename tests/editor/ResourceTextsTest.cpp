// Every menu and dialog of the editor shows its resources' texts, whole: the
// texts as the resource tables give them, no shortcut in a menu that the
// menu's own texts do not name, and no label cut short by a wider font.
#include <dlfcn.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

#include "editor/shell/AppResources.h"
#include "editor/view/ViewCommands.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/ResourceTexts.h"

namespace zeph::test {
namespace {

// The width of the shortcut text the toolkit shows beside the item's label;
// 0 when it shows none. The toolkit's own functions are reached by name, as
// the toolkit has them loaded into the program already.
int ShownShortcutWidth(wxMenuItem& item) {
  using Widget = void*;
  const auto child = reinterpret_cast<Widget (*)(Widget)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  const auto measure = reinterpret_cast<void (*)(Widget, int*, int*)>(
      dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
  const auto shortcutWidth = reinterpret_cast<unsigned (*)(Widget)>(
      dlsym(RTLD_DEFAULT, "gtk_accel_label_get_accel_width"));
  const auto accelLabelType =
      reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_accel_label_get_type"));
  const auto isA = reinterpret_cast<int (*)(Widget, unsigned long)>(
      dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  if (child == nullptr || measure == nullptr || shortcutWidth == nullptr ||
      accelLabelType == nullptr || isA == nullptr) {
    ADD_FAILURE() << "the toolkit's menu functions are not there";
    return -1;
  }
  Widget label = child(item.GetMenuItem());
  if (label == nullptr || !isA(label, accelLabelType()))
    return 0;
  int least = 0;
  int natural = 0;
  measure(label, &least, &natural);
  return static_cast<int>(shortcutWidth(label));
}

TEST_F(EditorTest, MenusShowTheirResourceTextsAndOnlyTheirOwnShortcuts) {
  const wxXmlNode* resource = wxXmlResource::Get()->GetResourceNode(appresource::kMenuResource);
  ASSERT_NE(resource, nullptr);
  wxMenuBar* bar = Frame().GetMenuBar();
  ASSERT_NE(bar, nullptr);
  std::size_t index = 0;
  for (const wxXmlNode* menu = resource->GetChildren(); menu != nullptr; menu = menu->GetNext()) {
    if (!IsObject(*menu) || menu->GetAttribute("class") != "wxMenu")
      continue;
    ASSERT_LT(index, bar->GetMenuCount());
    EXPECT_EQ(Text(bar->GetMenuLabel(index)), Text(Property(*menu, "label")));
    ++index;
    for (const wxXmlNode* item = menu->GetChildren(); item != nullptr; item = item->GetNext()) {
      if (!IsObject(*item) || item->GetAttribute("class") != "wxMenuItem")
        continue;
      const wxString text = Property(*item, "label");
      SCOPED_TRACE(text.utf8_string());
      wxMenuItem* shown = bar->FindItem(wxXmlResource::GetXRCID(item->GetAttribute("name")));
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(Text(shown->GetItemLabel()), Text(text));
      // A shortcut shows only where the menu's text names one.
      if (!text.Contains("\t")) {
        EXPECT_EQ(ShownShortcutWidth(*shown), 0);
      }
    }
  }
  EXPECT_EQ(index, bar->GetMenuCount());
}

// Looks at each dialog the editor opens and closes it.
class DialogCheck final : public wxModalDialogHook {
 public:
  DialogCheck() { Register(); }
  ~DialogCheck() override { Unregister(); }
  const char* resourceName = nullptr;
  int seen = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++seen;
    CheckDialog(*dialog, resourceName);
    return wxID_CANCEL;
  }
  void Exit(wxDialog* /*dialog*/) override {}
};

TEST_F(EditorTest, DialogsShowTheirResourceTextsWhole) {
  const struct {
    int command;
    const char* resourceName;
  } dialogs[] = {
      {ToWxId(cmd::kInsertDelayTime), "136"},
      {ToWxId(cmd::kEnterShiftLevel), "137"},
      {ToWxId(cmd::kEnterAsciiCode), "143"},
      {ToWxId(cmd::kSelectScanCode), "152"},
      {ToWxId(shellcmd::kKeyWordList), "144"},
      {ToWxId(cmd::kConfigKbProperties), "133"},
      {ToWxId(cmd::kConfigMrProperties), "147"},
      {wxID_ABOUT, appresource::kAboutResource},
      {ToWxId(32821), appresource::kSelectKeyboardResource},  // switching to MT0250 asks first
  };
  for (const auto& d : dialogs) {
    DialogCheck check;
    check.resourceName = d.resourceName;
    FocusEditor();
    RunCommand(d.command);
    EXPECT_EQ(check.seen, 1) << d.resourceName;
  }
  EXPECT_EQ(Template().TypeCode(), 2013);
}

}  // namespace
}  // namespace zeph::test
