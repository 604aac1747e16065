#include "sim/SimSetup.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/AtomicFile.h"

namespace zeph::sim {

bool LoadSimMemory(const std::string& path, ImageBytes& memory, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    memory.fill(0);
    return true;
  }
  std::string bytes;
  if (const int failure = ReadWholeFile(path, bytes); failure != 0) {
    error = path + ": " + std::strerror(failure);
    return false;
  }
  if (bytes.size() != memory.size()) {
    error = path + ": a keyboard memory file holds " + std::to_string(memory.size()) +
            " bytes, this one " + std::to_string(bytes.size());
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), memory.begin());
  return true;
}

SimSetup::SimSetup(SimConfig config, const ImageBytes& memory)
    : config_(std::move(config)), keyboard_(std::make_shared<KeyboardSim>(config_.faults)) {
  keyboard_->Memory() = memory;
}

std::unique_ptr<SimSetup> SimSetup::Create(SimConfig config, std::string& error) {
  ImageBytes memory{};
  if (!config.memoryFile.empty() && !LoadSimMemory(config.memoryFile, memory, error))
    return nullptr;
  return std::make_unique<SimSetup>(std::move(config), memory);
}

std::unique_ptr<SimSetup> SimSetup::Load(const std::string& configPath, std::string& error) {
  SimConfig config;
  if (!LoadSimConfig(configPath, config, error))
    return nullptr;
  return Create(std::move(config), error);
}

std::vector<SimDevice> SimSetup::Devices() const {
  std::vector<SimDevice> devices = config_.devices;
  for (SimDevice& device : devices)
    device.keyboard = keyboard_;
  return devices;
}

bool SimSetup::SaveChanges(std::string& error) {
  const int written = keyboard_->PackagesWritten();
  if (config_.memoryFile.empty() || written == savedWrites_)
    return true;
  const ImageBytes& memory = keyboard_->Memory();
  const std::string_view bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
  if (const int failure = ReplaceFile(config_.memoryFile, bytes); failure != 0) {
    error = config_.memoryFile + ": " + std::strerror(failure);
    return false;
  }
  savedWrites_ = written;
  return true;
}

}  // namespace zeph::sim
