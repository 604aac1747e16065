/*
 * Gathers what the view's picture shows into one value, and compares two such values so the
 * painter can tell whether its kept picture still holds.
 */
#include "editor/view/wx/ViewScene.h"

#include "editor/view/EditorTransfers.h"
#include "editor/view/EditorView.h"
#include "editor/view/wx/OemText.h"
#include "editor/view/wx/ViewText.h"
#include "template/KeyCodec.h"
#include "texts/EditorTexts.h"

ViewScene SceneOf(zeph::TemplateDocument& document, const zeph::EditorView& editor,
                  const zeph::EditorTransfers& transfers, const std::string& portName,
                  const wxFont& font, const OemText& oem, const wxSize& client) {
  const zeph::ViewFields& fields = editor.Fields();
  ViewScene scene;
  scene.client = client;
  scene.font = font;
  scene.keyName = oem(document.Layout().legend[static_cast<std::size_t>(fields.selectedPosition)]);
  scene.entryMode = ViewText(editor.EntryModeText());
  scene.spaceLeft = ViewText(zeph::kSpaceLeftValue, {zeph::SpaceLeft(document.Texts())});
  scene.contentLine = oem(editor.ContentLine());
  scene.caretColumn = fields.caretColumn;
  scene.usageHint = ViewText(editor.UsageHint());
  scene.portName = ViewText(zeph::kPortNameText, {portName});
  scene.wrongWord = fields.showWrongWord;
  // With no transfer active the field keeps its default, None.
  if (transfers.Active())
    scene.transfer =
        transfers.Reading() ? ViewScene::Transfer::Reading : ViewScene::Transfer::Writing;
  // Copied even when no transfer runs; the painter draws it only during one, and only above 0.
  scene.percent = transfers.Percent();
  scene.map = MapSceneOf(document, fields.selectedPosition, font);
  return scene;
}

bool operator==(const ViewScene& a, const ViewScene& b) {
  // A field added to ViewScene must be compared here too. Otherwise a change in that field alone
  // leaves the scenes equal, and ViewPainter::PaintWindow goes on copying the old picture.
  return a.client == b.client && a.font == b.font && a.keyName == b.keyName &&
         a.entryMode == b.entryMode && a.spaceLeft == b.spaceLeft &&
         a.contentLine == b.contentLine && a.caretColumn == b.caretColumn &&
         a.usageHint == b.usageHint && a.portName == b.portName && a.wrongWord == b.wrongWord &&
         a.transfer == b.transfer && a.percent == b.percent && a.map == b.map;
}
