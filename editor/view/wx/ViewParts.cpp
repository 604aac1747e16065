/*
 * Wires the view's parts together in one constructor.
 */
#include "editor/view/wx/ViewParts.h"

#include "editor/view/wx/ViewCanvas.h"

// Members are built in their declared order, each from earlier ones. The tick callback names
// transfers, built after transferHost, so it must not run before then.
ViewParts::ViewParts(wxView& view, zeph::ViewDocument& document, zeph::MessageSink& messages,
                     ViewFrame& frame, const wxFont& font, std::function<void()> onQuit)
    : messages(messages),
      host(frame.Canvas(), messages),
      editor(document.Template(), host),
      transferHost(frame.Canvas(), host, document, [this](int id) { transfers.Tick(id); }),
      transfers(link.Link(), document.Template(), editor, transferHost),
      outputTest(frame.MakeOutputPanel(font, std::move(onQuit))),
      commands(view, {document, editor, transfers, link, outputTest, frame.Canvas()}),
      models(view, document, editor, transfers, host),
      keys(frame.Canvas().HeldKeys(), editor, outputTest) {}
