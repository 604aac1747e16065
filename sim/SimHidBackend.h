#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/HidBackend.h"
#include "sim/KeyboardSim.h"

namespace zeph::sim {

enum class SimRole {
  Keyboard,    // answers from its KeyboardSim
  Silent,      // strings and identifiers as given, but never answers a read
  Denied,      // listed, but opening it fails for lack of permission
  Unopenable,  // listed, but opening it fails
};

// One HID interface of the simulated system.
struct SimDevice {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string product;
  std::string manufacturer;
  SimRole role = SimRole::Keyboard;
  std::shared_ptr<KeyboardSim> keyboard;  // used by the Keyboard role
  std::string serial;                     // the serial number string; empty when none
  std::size_t keyboardIndex = 0;          // which keyboard of the setup a Keyboard device is
};

// Device strings are bytes; hidapi hands them out as wide characters of the
// same numbers.
std::wstring WidenDeviceString(const std::string& text);

// The release number every simulated device reports.
constexpr std::uint16_t kSimVersionNumber = 0x0100;

// A keyboard device that has been unplugged is gone: it is not listed and
// does not open.
bool IsPresent(const SimDevice& device);

// Handles opened and closed so far; shared with the handles so a handle may
// outlive its backend.
struct SimHandleCounts {
  int opened = 0;
  int closed = 0;
};

// The HID service of a simulated system: lists its devices in order and opens
// handles that answer from the device's KeyboardSim.
class SimHidBackend final : public HidBackend {
 public:
  explicit SimHidBackend(std::vector<SimDevice> devices);

  bool Enumerate(std::vector<HidDeviceEntry>& devices) override;
  std::unique_ptr<HidHandle> Open(const std::string& path, HidOpenError& error) override;

  std::vector<SimDevice>& Devices() { return devices_; }
  const std::vector<SimDevice>& Devices() const { return devices_; }
  // The present device at path, or null.
  const SimDevice* Find(const std::string& path) const;

  int OpenedHandles() const { return counts_->opened; }
  int ClosedHandles() const { return counts_->closed; }
  int OpenHandles() const { return counts_->opened - counts_->closed; }

  // When set, no list of devices can be had.
  bool failEnumerate = false;

 private:
  std::vector<SimDevice> devices_;
  std::shared_ptr<SimHandleCounts> counts_ = std::make_shared<SimHandleCounts>();
};

}  // namespace zeph::sim
