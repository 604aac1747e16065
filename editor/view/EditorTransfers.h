#pragma once

#include <memory>

#include "document/TemplateDocument.h"
#include "editor/view/EditorView.h"
#include "editor/view/TransferHost.h"
#include "editor/view/ViewCommands.h"
#include "link/Clock.h"
#include "link/KeyboardLink.h"
#include "link/TransferSession.h"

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
  EditorTransfers(KeyboardLink& link, Clock& clock, TemplateDocument& document, EditorView& view,
                  TransferHost& host);
  ~EditorTransfers();
  EditorTransfers(const EditorTransfers&) = delete;
  EditorTransfers& operator=(const EditorTransfers&) = delete;

  // USB, then the port driver. Nothing found: the message; found: the
  // document's model tables again, through the host. A failed version query is the caller's to
  // report, and ends the program.
  DetectionResult Detect();
  // Lets other programs have the keyboard until the next command looks for it.
  void ReleaseKeyboard() { link_.ReleaseLock(); }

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
  bool Active() const { return session_ != nullptr; }
  bool Reading() const { return reading_; }
  // The percentage of the last package moved, 0 before the first.
  int Percent() const { return percent_; }
  // The view's copy of the image a transfer reads into or writes from.
  const ImageBytes& TransferImage() const { return image_; }

 private:
  bool Redetect();
  void UsbRead();
  void DriverRead();
  void UsbWrite();
  void DriverWrite();
  // The check of a write: the key being edited, then every key as a save
  // checks them; then the image is built and copied.
  bool PrepareWriteImage();
  // A driver start on the NT family asks the status first.
  bool DriverReady(bool write);
  void Begin(TransferKind kind, std::unique_ptr<PackageOps> ops);
  void Finish(bool completed);
  // After the timer stopped: the USB device closed, the progress bar and the
  // session gone.
  void Release(TransferKind kind);
  // The end of a read or a write, completed or not.
  void EndTransfer(bool completed);
  void EndOfRead(bool completed);
  void EndOfWrite();
  void SelectionReset();
  bool DriverOnNt() const;

  KeyboardLink& link_;
  Clock& clock_;
  TemplateDocument& document_;
  EditorView& view_;
  TransferHost& host_;
  LinkFlags flags_;
  ImageBytes image_{};
  bool reading_ = false;
  int percent_ = 0;
  std::unique_ptr<PackageOps> ops_;
  std::unique_ptr<TransferSession> session_;
};

}  // namespace zeph
