#include "editor/view/wx/ViewTransfers.h"

#include <wx/gauge.h>

#include <algorithm>

#include "editor/view/wx/ViewCanvas.h"
#include "link/HidReport.h"

ViewTransferHost::ViewTransferHost(ViewCanvas& canvas, zeph::ViewHost& view,
                                   zeph::ViewDocument& document,
                                   std::function<void(int timerId)> onTick)
    : canvas_(canvas), view_(view), document_(document), onTick_(std::move(onTick)) {
  Bind(wxEVT_TIMER, &ViewTransferHost::OnTimer, this);
}

// One transfer runs at a time, so one timer serves all four; its id tells
// which transfer it ticks for.
void ViewTransferHost::StartTimer(int timerId, int intervalMs) {
  timer_.SetOwner(this, timerId);
  timer_.Start(intervalMs);
}

void ViewTransferHost::StopTimer(int timerId) {
  if (timer_.GetId() == timerId)
    timer_.Stop();
}

void ViewTransferHost::OnTimer(wxTimerEvent& event) {
  onTick_(event.GetId());
  event.Skip();
}

void ViewTransferHost::CreateProgress() {
  using zeph::kProgressBottom, zeph::kProgressLeft, zeph::kProgressRight, zeph::kProgressTop;
  progress_ = new wxGauge(&canvas_, zeph::kProgressBarId, zeph::kPackageCount,
                          wxPoint(kProgressLeft, kProgressTop),
                          wxSize(kProgressRight - kProgressLeft, kProgressBottom - kProgressTop),
                          wxGA_HORIZONTAL | wxBORDER_SIMPLE);
  progress_->SetValue(0);
}

// The percentage is part of the picture while the transfer runs; the tick
// blocks the program, so the bar and the text are painted at once.
void ViewTransferHost::StepProgress(int /*percent*/) {
  if (progress_ != nullptr)
    progress_->SetValue(std::min(progress_->GetValue() + 1, progress_->GetRange()));
  canvas_.RefreshRect(wxRect(zeph::kPercentX, zeph::kPercentY, 60, 20), false);
  canvas_.Update();
  if (progress_ != nullptr)
    progress_->Update();
}

void ViewTransferHost::DestroyProgress() {
  if (progress_ != nullptr)
    progress_->Destroy();
  progress_ = nullptr;
}
