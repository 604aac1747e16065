#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zeph {

// The keyboard port driver's one call: control code 0x100 with 48-byte input
// and output buffers.
constexpr std::uint32_t kDriverControlCode = 0x100;
constexpr std::size_t kDriverBufferSize = 48;
using DriverBuffer = std::array<std::uint8_t, kDriverBufferSize>;

// Buffer layout: the package first, in the input and in a read's output.
constexpr std::size_t kDriverPackageSize = 32;
constexpr std::size_t kDriverPackageNumberOffset = kDriverPackageSize;
constexpr std::size_t kDriverCommandOffset = 33;

enum DriverCommand : std::uint8_t {
  kDriverReadPackage = 1,
  kDriverStatus = 2,
  kDriverWritePackage = 3,
  kDriverEndWrite = 4,
};

// An open connection to the driver.
class DriverChannel {
 public:
  virtual ~DriverChannel() = default;
  // One synchronous control call; false when the call itself failed.
  virtual bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
                       std::uint32_t& bytesReturned) = 0;
};

// Opens the driver; null when it cannot be reached.
class DriverConnector {
 public:
  virtual ~DriverConnector() = default;
  virtual std::unique_ptr<DriverChannel> Open() = 0;
  // The last Open found the driver held by another program: a driver device
  // that admits one opener at a time, open elsewhere.
  virtual bool HeldElsewhere() const { return false; }
};

// On Linux the driver is a service on a Unix-domain socket. One request is the
// control code (4 bytes, little-endian) and the input buffer; one answer is the
// success flag (1 byte), the byte count (4 bytes, little-endian) and the output
// buffer.
constexpr std::size_t kDriverRequestSize = 4 + kDriverBufferSize;
constexpr std::size_t kDriverAnswerSize = 1 + 4 + kDriverBufferSize;
using DriverRequest = std::array<std::uint8_t, kDriverRequestSize>;
using DriverAnswer = std::array<std::uint8_t, kDriverAnswerSize>;

DriverRequest EncodeDriverRequest(std::uint32_t controlCode, const DriverBuffer& input);
void DecodeDriverRequest(const DriverRequest& request, std::uint32_t& controlCode,
                         DriverBuffer& input);
DriverAnswer EncodeDriverAnswer(bool success, std::uint32_t bytesReturned,
                                const DriverBuffer& output);
void DecodeDriverAnswer(const DriverAnswer& answer, bool& success, std::uint32_t& bytesReturned,
                        DriverBuffer& output);

// A driver call that gets no answer in this time has failed: a service that
// stopped answering must not hold up the programs for ever.
constexpr int kDriverCallTimeoutMs = 2000;

// The port driver as this system offers it, at `address`: on Linux a service
// on a Unix-domain socket (link/SocketDriver.cpp), on Windows the driver's own
// device (link/DeviceDriver.cpp). Refusal() says why the last Open found no
// driver it may use, in words; empty when it did.
//
// On Linux only a service run by root or by this program's user is trusted:
// another user's service could read every template and be sent every push. A
// socket in a folder every user may write is refused unless the folder is
// sticky and the socket (not a link) is root's or this user's. A refused
// socket gives no channel, as an unreachable one. A channel whose call timed
// out or whose stream broke connects again, with the same checks, at its next
// call.
class PortDriverConnector final : public DriverConnector {
 public:
  explicit PortDriverConnector(std::string address, int callTimeoutMs = kDriverCallTimeoutMs);
  std::unique_ptr<DriverChannel> Open() override;
  // Why the last Open refused the socket, in words; empty when it did not.
  const std::string& Refusal() const { return refusal_; }
  bool HeldElsewhere() const override { return heldElsewhere_; }

 private:
  std::string address_;
  int callTimeoutMs_;
  std::string refusal_;
  bool heldElsewhere_ = false;
};

}  // namespace zeph
