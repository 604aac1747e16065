/*
 * Builds the simulated keyboards from a configuration and carries their memories between files and
 * process. Load parses the configuration, Create reads the memory files, and the constructor makes
 * one KeyboardSim for each. Devices then hands out the device list tied to those keyboards, and
 * SaveChanges writes changed memories back. Throughout, index 0 is the first keyboard and index i
 * is moreKeyboards[i - 1].
 */
#include "sim/SimSetup.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/RegularFileRead.h"

namespace zeph::sim {

// A file that does not exist yet gives a memory of zeros, so a new keyboard needs no prepared
// file. An existing one must have exactly the memory's size.
bool LoadSimMemory(const std::string& path, ImageBytes& memory, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    memory.fill(0);
    return true;
  }
  std::string bytes;
  const int failure = ReadRegularFile(path, memory.size(), bytes);
  // EFBIG is let through to the size check below, which gives a clearer message than the general
  // error text.
  if (failure != 0 && failure != EFBIG) {
    error = path + ": " + RegularFileReadErrorText(failure);
    return false;
  }
  if (failure == EFBIG || bytes.size() != memory.size()) {
    error = path + ": a keyboard memory file holds " + std::to_string(memory.size()) +
            " bytes, this one " + (failure == EFBIG ? "more" : std::to_string(bytes.size()));
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), memory.begin());
  return true;
}

SimSetup::SimSetup(SimConfig config, const std::vector<ImageBytes>& memories)
    : config_(std::move(config)) {
  std::vector<std::string> files{config_.memoryFile};
  for (const SimKeyboardConfig& keyboard : config_.moreKeyboards)
    files.push_back(keyboard.memoryFile);
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto sim = std::make_shared<KeyboardSim>(config_.faults);
    // Keyboards beyond the end of memories start with zeros.
    if (i < memories.size())
      sim->Memory() = memories[i];
    keyboards_.push_back({files[i], std::move(sim), 0});
  }
}

std::unique_ptr<SimSetup> SimSetup::Create(SimConfig config, std::string& error) {
  std::vector<std::string> files{config.memoryFile};
  for (const SimKeyboardConfig& keyboard : config.moreKeyboards)
    files.push_back(keyboard.memoryFile);
  std::vector<ImageBytes> memories(files.size(), ImageBytes{});
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].empty() && !LoadSimMemory(files[i], memories[i], error))
      return nullptr;
  }
  return std::make_unique<SimSetup>(std::move(config), memories);
}

std::unique_ptr<SimSetup> SimSetup::Load(const std::string& configPath, std::string& error) {
  SimConfig config;
  if (!LoadSimConfig(configPath, config, error))
    return nullptr;
  return Create(std::move(config), error);
}

std::vector<SimDevice> SimSetup::Devices() const {
  std::vector<SimDevice> devices = config_.devices;
  for (SimDevice& device : devices) {
    // An index past the end falls back to the last keyboard. The subtraction cannot wrap, as the
    // constructor adds the first keyboard in every case.
    const std::size_t index = std::min(device.keyboardIndex, keyboards_.size() - 1);
    device.keyboard = keyboards_[index].sim;
    if (device.role == SimRole::Keyboard)
      device.serial = index == 0 ? config_.serial : config_.moreKeyboards[index - 1].serial;
  }
  return devices;
}

bool SimSetup::SaveChanges(std::string& error) {
  bool saved = true;
  for (KeyboardMemory& keyboard : keyboards_) {
    // The write count serves as a change mark: if it equals the count at the last save, the file
    // is left alone.
    const int written = keyboard.sim->PackagesWritten();
    if (keyboard.memoryFile.empty() || written == keyboard.savedWrites)
      continue;
    const ImageBytes& memory = keyboard.sim->Memory();
    const std::string_view bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
    if (const int failure = ReplaceFile(keyboard.memoryFile, bytes); failure != 0) {
      error = keyboard.memoryFile + ": " + std::strerror(failure);
      saved = false;
      // One failure does not keep the other keyboards from being saved; error then holds the last
      // failure. As savedWrites is not updated, the next call tries this file again.
      continue;
    }
    keyboard.savedWrites = written;
  }
  return saved;
}

}  // namespace zeph::sim
