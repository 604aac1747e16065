#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>

#include "editor/view/TransferHost.h"
#include "editor/view/ViewDocument.h"
#include "editor/view/ViewHost.h"

class ViewCanvas;
class wxGauge;

// The window side of the keyboard transfers: the timer whose ticks move the
// packages, the progress bar over the view's window and the messages.
class ViewTransferHost final : public wxEvtHandler, public zeph::TransferHost {
 public:
  // onTick hands each tick to the transfers.
  ViewTransferHost(ViewCanvas& canvas, zeph::ViewHost& view, zeph::ViewDocument& document,
                   std::function<void(int timerId)> onTick);
  // The view closes: no tick any more.
  void StopTicks() { timer_.Stop(); }

  void StartTimer(int timerId, int intervalMs) override;
  void StopTimer(int timerId) override;
  void Show(const std::string& text) override { view_.ShowMessage(text); }
  void RepaintView() override { view_.Invalidate(zeph::ViewArea::Client); }
  void CreateProgress() override;
  void StepProgress(int percent) override;
  void DestroyProgress() override;
  void ReloadModelTables() override { document_.LoadModelTables(); }

 private:
  void OnTimer(wxTimerEvent& event);

  ViewCanvas& canvas_;
  zeph::ViewHost& view_;
  zeph::ViewDocument& document_;
  std::function<void(int)> onTick_;
  wxTimer timer_;
  wxGauge* progress_ = nullptr;  // the canvas's child while a transfer runs
};
