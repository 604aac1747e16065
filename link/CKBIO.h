#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "link/DriverChannel.h"
#include "platform/OsVersion.h"

namespace zeph {

// Results of QueryStatus.
enum DriverStatus {
  kKeyboardPresent = 0,
  kNoKeyboardAnswering = 1,
  kDriverUnreachable = 2,
};

using OsVersionQuery = std::optional<OsVersion> (*)();

// The port-driver link: one driver call per package operation.
class CKBIO {
 public:
  explicit CKBIO(DriverConnector& connector, OsVersionQuery queryVersion = &QueryOsVersion);
  CKBIO(const CKBIO&) = delete;
  CKBIO& operator=(const CKBIO&) = delete;

  // Records the platform and, on the NT family, opens the driver (again). False
  // only when the version query failed: the caller shows
  // kSystemInformationMessage and ends the program.
  bool OpenDriver();
  int QueryStatus();
  // A package is kDriverPackageSize bytes; a read fills it only when the
  // driver answered.
  bool ReadBlock(std::uint8_t packageNumber, std::uint8_t* package);
  bool WriteBlock(std::uint8_t packageNumber, const std::uint8_t* package);
  bool EndWrite();
  // Lets go of the driver without a call; the next OpenDriver opens it anew.
  void CloseDriver() { channel_.reset(); }

  int PlatformId() const { return platformId_; }
  bool IsNt() const { return platformId_ == kPlatformNt; }
  std::uint8_t LastResult() const { return lastResult_; }
  const std::array<std::uint8_t, 6>& StatusBytes() const { return statusBytes_; }

 private:
  // package: sent with the command; null for none.
  bool Call(std::uint8_t command, std::uint8_t packageNumber, const std::uint8_t* package,
            DriverBuffer& output, std::uint32_t& bytesReturned);

  DriverConnector& connector_;
  OsVersionQuery queryVersion_;
  std::unique_ptr<DriverChannel> channel_;
  int platformId_ = 0;
  std::uint8_t lastResult_ = 0;
  std::array<std::uint8_t, 6> statusBytes_{};
};

}  // namespace zeph
