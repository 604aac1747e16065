#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/KeyboardSim.h"
#include "sim/SimConfig.h"
#include "sim/SimHidBackend.h"

namespace zeph::sim {

// Reads a keyboard memory file: a missing file is a keyboard with all memory
// zero; a file of any size but 2048 bytes is an error.
bool LoadSimMemory(const std::string& path, ImageBytes& memory, std::string& error);

// A simulated system made from its file. Every keyboard device of the file is
// an interface of the one keyboard whose memory the memory file holds, so
// what one of them writes, all of them read.
class SimSetup {
 public:
  SimSetup(SimConfig config, const ImageBytes& memory);

  // The file's keyboard with its memory file loaded; null with a message.
  static std::unique_ptr<SimSetup> Create(SimConfig config, std::string& error);
  static std::unique_ptr<SimSetup> Load(const std::string& configPath, std::string& error);

  KeyboardSim& Keyboard() { return *keyboard_; }
  const std::shared_ptr<KeyboardSim>& SharedKeyboard() const { return keyboard_; }
  const SimConfig& Config() const { return config_; }
  // The file's devices, each on the shared keyboard.
  std::vector<SimDevice> Devices() const;

  // Writes the memory file when packages were stored since it was last
  // written. False with a message when writing failed.
  bool SaveChanges(std::string& error);

 private:
  SimConfig config_;
  std::shared_ptr<KeyboardSim> keyboard_;
  int savedWrites_ = 0;  // PackagesWritten() when the memory file was last in step
};

}  // namespace zeph::sim
