#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/KeyboardSim.h"
#include "sim/SimHidBackend.h"
#include "tests/link/RecordingHid.h"

namespace zeph::test {

constexpr std::uint16_t kTestVendorId = 0x0D3D;
constexpr std::uint16_t kTestProductId = 0x0480;

// A keyboard of the family as it lists itself over USB.
inline sim::SimDevice KeyboardDevice(const std::string& path,
                                     std::shared_ptr<sim::KeyboardSim> keyboard) {
  sim::SimDevice device;
  device.path = path;
  device.vendorId = kTestVendorId;
  device.productId = kTestProductId;
  device.product = "PX0480U Keyboard";
  device.manufacturer = "Maker";
  device.role = sim::SimRole::Keyboard;
  device.keyboard = std::move(keyboard);
  return device;
}

// The USB side of a simulated system in which every interface added is a
// keyboard with a memory of its own; `hid` records what the program asks.
struct SimUsbKeyboards {
  explicit SimUsbKeyboards(std::vector<std::string>* events = nullptr) : hid(system, events) {}

  // The new interface's entry stays valid until the next Add.
  sim::SimDevice& Add(const std::string& path) {
    system.Devices().push_back(KeyboardDevice(path, std::make_shared<sim::KeyboardSim>()));
    return system.Devices().back();
  }
  sim::SimDevice& Device(const std::string& path) {
    for (sim::SimDevice& device : system.Devices()) {
      if (device.path == path)
        return device;
    }
    throw std::out_of_range("no simulated device " + path);
  }
  sim::KeyboardSim& Keyboard(const std::string& path) { return *Device(path).keyboard; }

  // Read commands the interface at path was sent.
  int ReadProbes(const std::string& path) {
    int probes = 0;
    for (const HidReport& report : hid.Calls(path).sent)
      probes += report[1] == kReadPackageCommand ? 1 : 0;
    return probes;
  }

  sim::SimHidBackend system{{}};
  RecordingHidBackend hid;
};

// Call numbers counted from a later start: the keyboard counts from its first call.
inline std::set<int> CallsAfter(int done, const std::set<int>& calls) {
  std::set<int> shifted;
  for (int call : calls)
    shifted.insert(done + call);
  return shifted;
}

}  // namespace zeph::test
