#pragma once

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <optional>
#include <string>

#include "editor/shell/ShellCommands.h"
#include "editor/view/EditorTransfers.h"

namespace zeph::bench {

using TransferClock = std::chrono::steady_clock;

// Sees every event the editor handles while its event loop runs; the first
// one after the transfer has ended ends the loop. A tick that ends the
// transfer repaints the view, so such an event follows at once.
class TransferEndWatch final : public wxEventFilter {
 public:
  TransferEndWatch(const EditorTransfers& transfers, wxEventLoopBase& loop)
      : transfers_(transfers), loop_(loop) {
    wxEvtHandler::AddFilter(this);
  }
  ~TransferEndWatch() override { wxEvtHandler::RemoveFilter(this); }
  TransferEndWatch(const TransferEndWatch&) = delete;
  TransferEndWatch& operator=(const TransferEndWatch&) = delete;

  int FilterEvent(wxEvent& /*event*/) override {
    if (!end_ && !transfers_.Active()) {
      end_ = TransferClock::now();
      if (loop_.IsRunning())
        loop_.Exit();
    }
    return Event_Skip;
  }

  const std::optional<TransferClock::time_point>& End() const { return end_; }

 private:
  const EditorTransfers& transfers_;
  wxEventLoopBase& loop_;
  std::optional<TransferClock::time_point> end_;
};

// Runs a view command (its program number) as the frame routes a menu choice,
// then the editor's event loop until the transfer the command started has
// ended: the seconds from the command to that end. Nothing, with the reason,
// when the command started no transfer or the transfer outlasted the limit.
inline std::optional<double> TimeTransferCommand(wxFrame& frame, const EditorTransfers& transfers,
                                                 int command, std::chrono::seconds limit,
                                                 std::string& error) {
  wxCommandEvent event(wxEVT_MENU, ToWxId(command));
  event.SetEventObject(&frame);
  const TransferClock::time_point start = TransferClock::now();
  frame.ProcessWindowEvent(event);
  if (!transfers.Active()) {
    error = "the command started no transfer";
    return std::nullopt;
  }

  wxEventLoop loop;
  TransferEndWatch watch(transfers, loop);
  bool outlasted = false;
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    outlasted = true;
    loop.Exit();
  });
  deadline.StartOnce(static_cast<int>(std::chrono::milliseconds(limit).count()));
  loop.Run();
  deadline.Stop();
  if (outlasted || !watch.End()) {
    error = "the transfer did not end within " + std::to_string(limit.count()) + " s";
    return std::nullopt;
  }
  return std::chrono::duration<double>(*watch.End() - start).count();
}

}  // namespace zeph::bench
