#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/KeyboardSim.h"
#include "sim/SimConfig.h"
#include "sim/SimHidBackend.h"

namespace zeph::sim {

// Reads a keyboard memory file: a missing file is a keyboard with all memory
// zero; a file of any size but 2048 bytes, or no regular file, is an error.
bool LoadSimMemory(const std::string& path, ImageBytes& memory, std::string& error);

// A simulated system made from its file. Every device of role keyboard is an
// interface of the first keyboard, whose memory the memory file holds, so what
// one of them writes, all of them read; a device of role keyboard:SERIAL is an
// interface of that further keyboard, with its own memory file.
class SimSetup {
 public:
  // memories: the first keyboard's, then one per further keyboard.
  SimSetup(SimConfig config, const std::vector<ImageBytes>& memories);

  // The file's keyboard with its memory file loaded; null with a message.
  static std::unique_ptr<SimSetup> Create(SimConfig config, std::string& error);
  static std::unique_ptr<SimSetup> Load(const std::string& configPath, std::string& error);

  // The first keyboard: the one the port driver service serves.
  KeyboardSim& Keyboard() { return *keyboards_.front().sim; }
  const std::shared_ptr<KeyboardSim>& SharedKeyboard() const { return keyboards_.front().sim; }
  // Every keyboard, the first one first.
  std::size_t KeyboardCount() const { return keyboards_.size(); }
  KeyboardSim& KeyboardAt(std::size_t index) { return *keyboards_.at(index).sim; }
  const SimConfig& Config() const { return config_; }
  // The file's devices, each on its keyboard.
  std::vector<SimDevice> Devices() const;

  // Writes each keyboard's memory file when packages were stored since it was
  // last written. False with a message when writing failed.
  bool SaveChanges(std::string& error);

 private:
  struct KeyboardMemory {
    std::string memoryFile;
    std::shared_ptr<KeyboardSim> sim;
    int savedWrites = 0;  // PackagesWritten() when the memory file was last in step
  };

  SimConfig config_;
  std::vector<KeyboardMemory> keyboards_;
};

}  // namespace zeph::sim
