/*
 * Prints and previews the open template's legend sheet. Both commands gather the template's data
 * and the sheet options, lay the sheet out once against the window to catch keys that do not fit,
 * and only then build their printouts from those same values. The paper lives in print_: Page
 * Setup writes it, and print and preview read it.
 */
#include "editor/shell/LegendPrinting.h"

#include <wx/datetime.h>
#include <wx/dcclient.h>
#include <wx/printdlg.h>

#include <memory>
#include <string>

#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/ShellCommands.h"
#include "editor/shell/SingleDocManager.h"
#include "sheet/wx/LegendPrintout.h"
#include "sheet/wx/PrintPaper.h"
#include "sheet/wx/WxTextMeasure.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace {

// The key pitch of the sheet, in millimetres as text ("19.05"), is the value
// LegendPitch in the editor's settings section (on Linux [ZRTKeyboard] in
// ~/.config/zeph/ZEPH.conf, on Windows the registry key beside Klaser).
constexpr const char* kLegendPitchValue = "LegendPitch";

// The setting is read on each call and not kept here. Text that yields no pitch falls back to
// kDefaultPitchMm.
double LegendPitch() {
  const std::string text =
      wxGetApp().Settings().ReadText(zeph::kSettingsSection, kLegendPitchValue, "");
  return zeph::PitchFromText(text).value_or(zeph::kDefaultPitchMm);
}

}  // namespace

LegendPrinting::LegendPrinting(wxFrame& frame) : frame_(frame) {
  // The paper is set before the copy to pageSetup_, so both start with A4.
  print_.GetPrintData().SetPaperId(wxPAPER_A4);
  pageSetup_.SetPrintData(print_.GetPrintData());
  // The frame's handlers point at this object, so it has to be alive whenever the frame handles
  // one of these commands.
  frame_.Bind(wxEVT_MENU, &LegendPrinting::OnPrint, this, ToWxId(shellcmd::kPrintLegendSheet));
  frame_.Bind(wxEVT_MENU, &LegendPrinting::OnPreview, this, ToWxId(shellcmd::kPrintPreview));
  frame_.Bind(wxEVT_MENU, &LegendPrinting::OnPageSetup, this, ToWxId(shellcmd::kPageSetup));
}

zeph::SheetOptions LegendPrinting::Options() {
  zeph::SheetOptions options;
  options.pitchMm = LegendPitch();
  zeph::TakePaper(print_.GetPrintData(), options);
  options.content = zeph::SheetContent::Legend;
  return options;
}

// Without an open document the result is empty, and print and preview then return without a
// message.
std::optional<zeph::SheetSource> LegendPrinting::Source() const {
  const CZEPHDoc* document = wxGetApp().DocManager().Document();
  if (document == nullptr)
    return std::nullopt;
  const zeph::TemplateDocument& core = document->Core();
  zeph::SheetSource source;
  source.typeCode = core.TypeCode();
  source.modelName = core.ModelName();
  source.templateName = document->GetUserReadableName().utf8_string();
  // The date is today's, year first: 5 March 2024 gives 2024-03-05.
  source.date = wxDateTime::Today().FormatISODate().utf8_string();
  source.layout = core.Layout();
  source.texts = core.Texts();
  return source;
}

wxString LegendPrinting::JobTitle() const {
  const CZEPHDoc* document = wxGetApp().DocManager().Document();
  const std::string name =
      document != nullptr ? document->GetUserReadableName().utf8_string() : std::string();
  return wxString::FromUTF8(zeph::FormatText(zeph::kLegendSheetTitle, {name}));
}

bool LegendPrinting::Fits(const zeph::SheetSource& source, const zeph::SheetOptions& options) {
  // The keys' sizes alone decide whether they fit: the window's own fonts
  // measure well enough to find out before a print dialog is shown.
  wxClientDC dc(&frame_);
  zeph::WxSheetScale scale;
  // Pixels per millimetre: at 96 pixels per inch this is 96 / 25.4, about 3.78, so a pitch of
  // 19.05 mm spans 72 pixels.
  scale.unitsPerMm = dc.GetPPI().x / zeph::kMmPerInch;
  scale.screenPpi = dc.GetPPI().x;
  const zeph::WxTextMeasure measure(dc, scale);
  const zeph::SheetResult result = zeph::LayOutSheet(source, options, measure);
  if (!result.error.empty()) {
    // The error is shown here, so callers just return on false.
    wxGetApp().Messages().Show(result.error);
    return false;
  }
  return true;
}

void LegendPrinting::OnPrint(wxCommandEvent& /*event*/) {
  const std::optional<zeph::SheetSource> source = Source();
  const zeph::SheetOptions options = Options();
  if (!source || !Fits(*source, options))
    return;
  zeph::LegendPrintout printout(JobTitle(), *source, options);
  wxPrinter printer(&print_);
  // The last argument brings up the print dialog. Print also returns false when the user cancels,
  // hence the check of the last error below.
  if (printer.Print(&frame_, &printout, true))
    return;
  // A failure is told; a print dialog cancelled says nothing.
  if (wxPrinter::GetLastError() == wxPRINTER_ERROR || !printout.Result().error.empty()) {
    // The layout's own error says more than the general message, so it goes first.
    wxGetApp().Messages().Show(printout.Result().error.empty()
                                   ? zeph::FormatText(zeph::kLegendSheetNotPrintedMessage)
                                   : printout.Result().error);
  }
}

void LegendPrinting::OnPreview(wxCommandEvent& /*event*/) {
  const std::optional<zeph::SheetSource> source = Source();
  const zeph::SheetOptions options = Options();
  if (!source || !Fits(*source, options))
    return;
  const wxString title = JobTitle();
  // The preview owns both printouts, its window owns the preview.
  auto shown = std::make_unique<zeph::LegendPrintout>(title, *source, options);
  auto printed = std::make_unique<zeph::LegendPrintout>(title, *source, options);
  // One printout draws the pages on screen, the other serves the preview window's Print button.
  auto preview = std::make_unique<wxPrintPreview>(shown.release(), printed.release(), &print_);
  // On this return the unique_ptr deletes the preview, and both printouts with it.
  if (!preview->IsOk()) {
    wxGetApp().Messages().Show(zeph::FormatText(zeph::kLegendSheetNoPreviewMessage));
    return;
  }
  auto window = std::make_unique<wxPreviewFrame>(preview.release(), &frame_, title);
  // Initialize builds the window's canvas and control bar, so it comes before Show.
  window->Initialize();
  window->Show();
  // The window closes and destroys itself.
  window.release();
}

void LegendPrinting::OnPageSetup(wxCommandEvent& /*event*/) {
  // The dialog starts from the paper now in use. Cancelling leaves print_ as it was.
  pageSetup_.SetPrintData(print_.GetPrintData());
  wxPageSetupDialog dialog(&frame_, &pageSetup_);
  if (dialog.ShowModal() != wxID_OK)
    return;
  pageSetup_ = dialog.GetPageSetupDialogData();
  // Without this copy back the choice would not reach print and preview, which read print_ alone.
  print_.SetPrintData(pageSetup_.GetPrintData());
}
