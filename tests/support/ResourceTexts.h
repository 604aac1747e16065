#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <string>
#include <vector>

// The programs' windows against the resource tables they are made from.
namespace zeph::test {

// A text as the resource files write it: "\t" and "\n" stand for the characters.
inline wxString ResourceText(wxString text) {
  text.Replace("\\t", "\t");
  text.Replace("\\n", "\n");
  return text;
}

inline wxString Property(const wxXmlNode& object, const char* name) {
  for (const wxXmlNode* child = object.GetChildren(); child != nullptr; child = child->GetNext()) {
    if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
      return ResourceText(child->GetNodeContent());
  }
  return wxString();
}

inline std::string Text(const wxString& text) {
  return text.utf8_string();
}

inline bool IsObject(const wxXmlNode& node) {
  return node.GetType() == wxXML_ELEMENT_NODE && node.GetName() == "object";
}

// The windows of a layout in the order they were made.
inline void ShownWindows(wxWindow& window, std::vector<wxWindow*>& windows) {
  for (wxWindow* child : window.GetChildren()) {
    windows.push_back(child);
    ShownWindows(*child, windows);
  }
}
// The controls of a layout in the order the resource lists them, the
// layout's own objects (sizers) left out.
inline void ResourceControls(const wxXmlNode& node, std::vector<const wxXmlNode*>& controls) {
  for (const wxXmlNode* child = node.GetChildren(); child != nullptr; child = child->GetNext()) {
    if (!IsObject(*child))
      continue;
    const wxString kind = child->GetAttribute("class");
    if (kind != "sizeritem" && !kind.EndsWith("Sizer"))
      controls.push_back(child);
    ResourceControls(*child, controls);
  }
}

// The dialog shows the texts of its resource, and no label is cut short.
inline void CheckDialog(wxDialog& dialog, const char* resourceName) {
  SCOPED_TRACE(resourceName);
  const wxXmlNode* resource = wxXmlResource::Get()->GetResourceNode(resourceName);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(Text(dialog.GetTitle()), Text(Property(*resource, "title")));
  std::vector<const wxXmlNode*> controls;
  ResourceControls(*resource, controls);
  std::vector<wxWindow*> windows;
  ShownWindows(dialog, windows);
  // The controls of each kind in order; windows of that kind the program
  // adds to the layout come after them.
  std::map<wxString, std::size_t> taken;
  for (const wxXmlNode* control : controls) {
    const wxString kind = control->GetAttribute("class");
    SCOPED_TRACE(Text(kind + " " + control->GetAttribute("name")));
    const wxClassInfo* info = wxClassInfo::FindClass(kind);
    ASSERT_NE(info, nullptr);
    std::size_t& index = taken[kind];
    std::size_t seen = 0;
    wxWindow* shown = nullptr;
    for (wxWindow* window : windows) {
      if (window->GetClassInfo() == info && seen++ == index) {
        shown = window;
        break;
      }
    }
    ++index;
    ASSERT_NE(shown, nullptr);
    if (control->HasAttribute("name")) {
      EXPECT_EQ(shown->GetId(), wxXmlResource::GetXRCID(control->GetAttribute("name")));
    }
    if (kind != "wxTextCtrl" && kind != "wxComboBox") {
      EXPECT_EQ(Text(shown->GetLabel()), Text(Property(*control, "label")));
    }
    if (kind == "wxStaticText" || kind == "wxCheckBox" || kind == "wxRadioButton") {
      EXPECT_GE(shown->GetSize().x, shown->GetBestSize().x) << Text(shown->GetLabel());
    }
  }
}

}  // namespace zeph::test
