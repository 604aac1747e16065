/*
 * Reads and sets the text of a native dialog's accept button through GTK functions looked up by
 * name. Both public functions find the button with AcceptButton and then call the label function;
 * when either is missing, setting does nothing and reading gives an empty text. Builds without GTK
 * get stubs.
 */
#include "editor/shell/NativeDialogButton.h"

#ifdef __WXGTK__
#include "platform/LoadedFunction.h"

namespace {

// GTK's own calls, found in the toolkit's GTK library at run time: the program
// is built without GTK's headers.
using WidgetForResponse = void* (*)(void* dialog, int response);
using SetButtonLabel = void (*)(void* button, const char* label);
using GetButtonLabel = const char* (*)(void* button);
constexpr int kResponseAccept = -3;  // GTK_RESPONSE_ACCEPT, the file chooser's OK

// Function must match the C signature of the named function, since the cast checks nothing.
template <typename Function>
Function Lookup(const char* name) {
  return reinterpret_cast<Function>(zeph::FindLoadedFunction(name));
}

void* AcceptButton(const wxDialog& dialog) {
  const auto widgetFor = Lookup<WidgetForResponse>("gtk_dialog_get_widget_for_response");
  return widgetFor != nullptr ? widgetFor(dialog.GetHandle(), kResponseAccept) : nullptr;
}

}  // namespace

void SetAcceptLabel(wxDialog& dialog, const wxString& label) {
  const auto setLabel = Lookup<SetButtonLabel>("gtk_button_set_label");
  if (void* button = AcceptButton(dialog); button != nullptr && setLabel != nullptr)
    setLabel(button, label.utf8_str());
}

wxString GetAcceptLabel(const wxDialog& dialog) {
  const auto getLabel = Lookup<GetButtonLabel>("gtk_button_get_label");
  void* button = AcceptButton(dialog);
  if (button == nullptr || getLabel == nullptr)
    return {};
  // GTK keeps ownership of this text, so it is copied and not freed.
  const char* label = getLabel(button);
  return label != nullptr ? wxString::FromUTF8(label) : wxString();
}

#else

void SetAcceptLabel(wxDialog& /*dialog*/, const wxString& /*label*/) {}

wxString GetAcceptLabel(const wxDialog& /*dialog*/) {
  return {};
}

#endif
