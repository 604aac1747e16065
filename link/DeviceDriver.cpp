#include <utility>

#include "link/DriverChannel.h"
#include "platform/DriverDevice.h"

namespace zeph {

namespace {

// One control call per package operation on the driver's device. The call is
// synchronous: the driver itself answers or fails it.
class DeviceDriverChannel final : public DriverChannel {
 public:
  explicit DeviceDriverChannel(std::unique_ptr<DriverDevice> device) : device_(std::move(device)) {}

  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    return device_->Control(controlCode, input.data(), input.size(), output.data(), output.size(),
                            bytesReturned);
  }

 private:
  std::unique_ptr<DriverDevice> device_;
};

}  // namespace

PortDriverConnector::PortDriverConnector(std::string address, int callTimeoutMs)
    : address_(std::move(address)), callTimeoutMs_(callTimeoutMs) {}

// A device that is not there or may not be opened gives no channel, as an
// unreachable service does; one held by another program is told apart.
std::unique_ptr<DriverChannel> PortDriverConnector::Open() {
  DriverOpenError error = DriverOpenError::None;
  std::unique_ptr<DriverDevice> device = OpenDriverDevice(address_, error);
  heldElsewhere_ = error == DriverOpenError::InUse;
  if (!device)
    return nullptr;
  return std::make_unique<DeviceDriverChannel>(std::move(device));
}

}  // namespace zeph
