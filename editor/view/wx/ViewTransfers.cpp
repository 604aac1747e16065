// The view's side of the keyboard transfers: the commands, the timer whose
// ticks move the packages, and the progress bar.
#include <wx/gauge.h>

#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/view/wx/CZEPHView.h"
#include "editor/view/wx/ViewCanvas.h"

void CZEPHView::OnReadFromKb(wxCommandEvent& /*event*/) {
  transfers_->Read();
}

void CZEPHView::OnWriteIntoKb(wxCommandEvent& /*event*/) {
  transfers_->Write();
}

void CZEPHView::StopTransfer() {
  transfers_->Stop();
}

// One transfer runs at a time, so one timer serves all four; its id tells
// which transfer it ticks for.
void CZEPHView::StartTimer(int timerId, int intervalMs) {
  transferTimer_.SetOwner(this, timerId);
  transferTimer_.Start(intervalMs);
}

void CZEPHView::StopTimer(int timerId) {
  if (transferTimer_.GetId() == timerId)
    transferTimer_.Stop();
}

void CZEPHView::OnTransferTimer(wxTimerEvent& event) {
  transfers_->Tick(event.GetId());
  event.Skip();
}

void CZEPHView::Show(const std::string& text) {
  ShowMessage(text);
}

void CZEPHView::RepaintView() {
  Invalidate(zeph::ViewArea::Client);
}

void CZEPHView::CreateProgress() {
  using zeph::kProgressBottom, zeph::kProgressLeft, zeph::kProgressRight, zeph::kProgressTop;
  progress_ = new wxGauge(canvas_, zeph::kProgressBarId, zeph::kPackageCount,
                          wxPoint(kProgressLeft, kProgressTop),
                          wxSize(kProgressRight - kProgressLeft, kProgressBottom - kProgressTop),
                          wxGA_HORIZONTAL | wxBORDER_SIMPLE);
  progress_->SetValue(0);
}

// The percentage is part of the picture while the transfer runs; the tick
// blocks the program, so the bar and the text are painted at once.
void CZEPHView::StepProgress(int /*percent*/) {
  if (progress_ != nullptr)
    progress_->SetValue(std::min(progress_->GetValue() + 1, progress_->GetRange()));
  canvas_->RefreshRect(wxRect(zeph::kPercentX, zeph::kPercentY, 60, 20), false);
  canvas_->Update();
  if (progress_ != nullptr)
    progress_->Update();
}

void CZEPHView::ReloadModelTables() {
  Doc().LoadModelTables();
}

void CZEPHView::DestroyProgress() {
  if (progress_ != nullptr)
    progress_->Destroy();
  progress_ = nullptr;
}
