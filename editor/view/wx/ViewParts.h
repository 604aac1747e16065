#pragma once

#include <wx/docview.h>
#include <wx/font.h>

#include <functional>

#include "editor/view/EditorLink.h"
#include "editor/view/EditorTransfers.h"
#include "editor/view/EditorView.h"
#include "editor/view/OutputPanel.h"
#include "editor/view/ViewDocument.h"
#include "editor/view/wx/KeyRouter.h"
#include "editor/view/wx/ModelMenu.h"
#include "editor/view/wx/ViewCommandHandlers.h"
#include "editor/view/wx/ViewFrame.h"
#include "editor/view/wx/ViewTransfers.h"
#include "editor/view/wx/ViewWindowHost.h"

// The view's working parts, made and wired together once the view knows its
// document and its frame: the keyboard link, the view core with its window,
// the transfers with theirs, the output test's panel, the commands and the
// key routing.
struct ViewParts {
  // onQuit runs after the output test's "Quit" hid its panel.
  ViewParts(wxView& view, zeph::ViewDocument& document, zeph::MessageSink& messages,
            ViewFrame& frame, const wxFont& font, std::function<void()> onQuit);

  zeph::MessageSink& messages;
  zeph::EditorLink link;
  ViewWindowHost host;
  zeph::EditorView editor;
  ViewTransferHost transferHost;
  zeph::EditorTransfers transfers;
  zeph::OutputPanel& outputTest;  // the frame's
  ViewCommandHandlers commands;
  ModelMenu models;
  KeyRouter keys;
};
