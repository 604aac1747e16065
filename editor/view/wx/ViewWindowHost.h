#pragma once

#include "editor/view/ViewHost.h"
#include "template/MessageSink.h"

class ViewCanvas;

// The view core's window: repaints of the canvas and the message boxes.
class ViewWindowHost final : public zeph::ViewHost {
 public:
  ViewWindowHost(ViewCanvas& canvas, zeph::MessageSink& messages)
      : canvas_(&canvas), messages_(messages) {}
  // The view is closed: nothing is repainted any more.
  void Detach() { canvas_ = nullptr; }

  void ShowMessage(const std::string& text) override { messages_.Show(text); }
  void Invalidate(zeph::ViewArea area) override;

 private:
  ViewCanvas* canvas_;
  zeph::MessageSink& messages_;
};
