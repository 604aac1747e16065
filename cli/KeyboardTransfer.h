#pragma once

#include <memory>
#include <string>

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
};

// One keyboard for every transfer of a command: found once, and its lock held
// until the session ends, so that no other program's packages come between a
// backup, the write and the read that verifies it, and all of them go to the
// same keyboard.
class KeyboardSession {
 public:
  // device: the keyboard --device names (a hidraw path, or "driver"); empty:
  // the detection chooses.
  KeyboardSession(const LinkSettings& settings, const std::string& device);
  ~KeyboardSession();
  KeyboardSession(const KeyboardSession&) = delete;
  KeyboardSession& operator=(const KeyboardSession&) = delete;

  // The first transfer finds the keyboard and takes its lock. Write writes the image into the
  // keyboard; SIGINT or SIGTERM stops the write after the package in flight (kInterrupted).
  int Write(const ImageBytes& image, MessageSink& messages);
  int Read(ImageBytes& image, MessageSink& messages);
  // The keyboard the first transfer found; empty before it found one.
  KeyboardIdentity Identity() const;

 private:
  class Connection;
  int Transfer(bool write, ImageBytes& image, MessageSink& messages);

  std::unique_ptr<Connection> connection_;
  bool found_ = false;
};

// Reads the keyboard's template into a file, replaced only after a complete
// read; an output that could not be written is refused before the keyboard is
// looked for.
int PullTemplate(const std::string& outputPath, const LinkSettings& settings, MessageSink& messages,
                 const std::string& device = {});

}  // namespace zeph::cli
