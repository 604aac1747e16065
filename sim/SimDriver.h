#pragma once

#include <memory>

#include "link/DriverChannel.h"
#include "sim/KeyboardSim.h"

namespace zeph::sim {

// Reaches the port-driver side of a KeyboardSim. With driver status 2 the
// driver cannot be reached: Open() gives no channel.
class SimDriverConnector final : public DriverConnector {
 public:
  // The keyboard must outlive the connector and its channels.
  explicit SimDriverConnector(KeyboardSim& keyboard);
  // Shares ownership of the keyboard with the connector and its channels.
  explicit SimDriverConnector(std::shared_ptr<KeyboardSim> keyboard);

  std::unique_ptr<DriverChannel> Open() override;

  // Every Open() asked for, reached or not.
  int Opens() const { return opens_; }

 private:
  KeyboardSim& keyboard_;
  std::shared_ptr<KeyboardSim> owner_;
  int opens_ = 0;
};

}  // namespace zeph::sim
