#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>

#include <functional>
#include <utility>

namespace zeph::bench {

// Sees every paint of the windows it is asked about, before the window's own
// handler draws. Whoever polls the count after the toolkit has dispatched the
// event knows that paint is complete.
class PaintWatch final : public wxEventFilter {
 public:
  using Matches = std::function<bool(const wxObject*)>;
  using Seen = std::function<void()>;

  explicit PaintWatch(Matches matches, Seen seen = {})
      : matches_(std::move(matches)), seen_(std::move(seen)) {
    wxEvtHandler::AddFilter(this);
  }
  ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT && matches_(event.GetEventObject())) {
      ++count_;
      if (seen_)
        seen_();
    }
    return Event_Skip;
  }

  long Count() const { return count_; }

 private:
  Matches matches_;
  Seen seen_;
  long count_ = 0;
};

}  // namespace zeph::bench
