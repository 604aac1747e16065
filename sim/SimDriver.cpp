/*
 * Gives the port-driver interface a simulated keyboard to talk to: the connector opens channels,
 * and each passes its control calls on to the same KeyboardSim.
 */
#include "sim/SimDriver.h"

#include <utility>

namespace zeph::sim {

namespace {

class SimDriverChannel final : public DriverChannel {
 public:
  SimDriverChannel(KeyboardSim& keyboard, std::shared_ptr<KeyboardSim> owner)
      : keyboard_(keyboard), owner_(std::move(owner)) {}

  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    return keyboard_.DriverControl(controlCode, input, output, bytesReturned);
  }

 private:
  KeyboardSim& keyboard_;
  // Null if the caller owns the keyboard; otherwise it keeps keyboard_ valid after the connector
  // is gone.
  std::shared_ptr<KeyboardSim> owner_;
};

}  // namespace

SimDriverConnector::SimDriverConnector(KeyboardSim& keyboard) : keyboard_(keyboard) {}

// Relies on keyboard_ being declared before owner_: the pointer must be dereferenced before it is
// moved from.
SimDriverConnector::SimDriverConnector(std::shared_ptr<KeyboardSim> keyboard)
    : keyboard_(*keyboard), owner_(std::move(keyboard)) {}

std::unique_ptr<DriverChannel> SimDriverConnector::Open() {
  ++opens_;
  if (keyboard_.Faults().driverStatus == 2)
    return nullptr;
  return std::make_unique<SimDriverChannel>(keyboard_, owner_);
}

}  // namespace zeph::sim
