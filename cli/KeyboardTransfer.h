#pragma once

#include <memory>
#include <string>

#include "cli/KeyboardOptions.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"
#include "template/TemplateImage.h"

namespace zeph::cli {

// Moves templates into and out of the connected keyboard with the editor's
// detection, procedures and budgets. Each returns an exit code of ExitCode.h.

// Reads a template file, or standard input for "-", that may go into a
// keyboard: one that passes the load checks, as a damaged image would damage
// the keyboard's configuration.
int ReadPushableTemplate(const std::string& templatePath, TemplateImage& image,
                         MessageSink& messages);

// The keyboard a session found.
struct KeyboardIdentity {
  std::string device;  // the hidraw path, or "driver"
  std::string serial;  // the serial number string the system lists; empty when it has none
  bool usb = true;     // false for the port driver
};

// One keyboard for every transfer of a command: found once, and its lock held
// until the session ends, so that no other program's packages come between a
// backup, the write and the read that verifies it, and all of them go to the
// same keyboard.
class KeyboardSession {
 public:
  // options: the keyboard --device or --serial names (else the detection
  // chooses), how long one in use is waited for, and where progress shows.
  KeyboardSession(const LinkSettings& settings, const KeyboardOptions& options);
  ~KeyboardSession();
  KeyboardSession(const KeyboardSession&) = delete;
  KeyboardSession& operator=(const KeyboardSession&) = delete;

  // The first transfer finds the keyboard and takes its lock. Write writes the image into the
  // keyboard; SIGINT or SIGTERM stops the write after the package in flight (kInterrupted).
  int Write(const ImageBytes& image, MessageSink& messages);
  int Read(ImageBytes& image, MessageSink& messages);
  // The keyboard the first transfer found; empty before it found one.
  KeyboardIdentity Identity() const;
  bool Found() const { return found_; }
  // The packages the last transfer moved, and all transfers together.
  int LastPackages() const { return lastPackages_; }
  int Packages() const { return packages_; }

 private:
  class Connection;
  int Find(bool write, MessageSink& messages);
  int Transfer(bool write, ImageBytes& image, MessageSink& messages);

  LinkSettings settings_;
  KeyboardOptions options_;
  std::unique_ptr<Connection> connection_;
  bool found_ = false;
  int lastPackages_ = 0;
  int packages_ = 0;
};

// Reads the keyboard's template into a file, replaced only after a complete
// read; an output that could not be written is refused before the keyboard is
// looked for. report receives the keyboard and the packages. Returns an exit code.
struct TransferReport;
int PullTemplate(const std::string& outputPath, const LinkSettings& settings,
                 const KeyboardOptions& options, MessageSink& messages, TransferReport& report);

}  // namespace zeph::cli
