#pragma once

#include "document/TemplateDocument.h"
#include "editor/view/EditorView.h"
#include "editor/view/TransferHost.h"
#include "editor/view/ViewCommands.h"
#include "link/LinkSession.h"

namespace zeph {

// The view's timer identifier of each transfer.
int TransferTimerId(TransferKind kind);

enum class DetectionResult { Found, None, VersionQueryFailed };

// The editor's keyboard detection and its read and write commands: one
// package per tick of the view's timer, the progress, the ends and their
// messages. The document is touched only when a write starts (the image is
// built) and when a read completes (the image is taken).
class EditorTransfers {
 public:
  EditorTransfers(LinkSession& link, TemplateDocument& document, EditorView& view,
                  TransferHost& host);
  ~EditorTransfers();
  EditorTransfers(const EditorTransfers&) = delete;
  EditorTransfers& operator=(const EditorTransfers&) = delete;

  // USB, then the port driver. Nothing found: the message; found: the
  // document's model tables again, through the host. A failed version query is the caller's to
  // report, and ends the program.
  DetectionResult Detect();
  // Lets other programs have the keyboard until the next command looks for it.
  void ReleaseKeyboard() { link_.Release(); }

  // Commands "&Read From KB" and "&Write Into KB".
  void Read();
  void Write();
  // A tick of the view's timer; ticks of other timers are ignored.
  void Tick(int timerId);
  // Ends a running transfer at once and says so: a read leaves the document
  // as it was, a write leaves the keyboard with an incomplete template. No
  // transfer, nothing happens.
  void Stop();

  // What the drawing and the update rules show.
  const LinkFlags& Flags() const { return flags_; }
  bool Active() const { return link_.Running(); }
  bool Reading() const { return reading_; }
  // The percentage of the last package moved, 0 before the first.
  int Percent() const { return percent_; }

 private:
  // The detection, a repaint, and the found link asked once more.
  bool Redetect();
  // Opens the found link: over USB a device that does not open is told and
  // the transfer runs on without it (its packages fail until the budget is
  // spent); over the port driver a start refused by its status is told and
  // nothing runs.
  bool Open(bool write);
  // The check of a write: the key being edited, then every key as a save
  // checks them, and the image built.
  bool PrepareWriteImage();
  void Begin(TransferDirection direction);
  void Finish(const LinkResult& result);
  // After the timer stopped: the transfer ended on the link and the progress
  // bar gone; then the document and the view as the end leaves them.
  void EndTransfer(bool completed);
  void SelectionReset();

  LinkSession& link_;
  TemplateDocument& document_;
  EditorView& view_;
  TransferHost& host_;
  LinkFlags flags_;
  bool reading_ = false;
  int percent_ = 0;
};

}  // namespace zeph
