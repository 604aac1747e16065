/*
 * Moves keyboard packages through a port driver, one control call per operation. OpenDriver has to
 * come first, since it makes the channel that Call sends over; without a channel each operation
 * fails. Call lays out the request, and the public methods judge the outcome by its success and,
 * except in EndWrite, by whether any bytes came back.
 */
#include "link/CKBIO.h"

#include <algorithm>

namespace zeph {

CKBIO::CKBIO(DriverConnector& connector, OsVersionQuery queryVersion)
    : connector_(connector), queryVersion_(queryVersion) {}

bool CKBIO::OpenDriver() {
  const std::optional<OsVersion> version = queryVersion_();
  if (!version)
    return false;
  platformId_ = version->platformId;
  if (IsNt()) {
    // The driver admits one opener at a time: let go of the old connection
    // before asking for a new one. A failed open leaves none, and the next
    // status query answers kDriverUnreachable.
    channel_.reset();
    channel_ = connector_.Open();
  }
  return true;
}

bool CKBIO::Call(std::uint8_t command, std::uint8_t packageNumber, const std::uint8_t* package,
                 DriverBuffer& output, std::uint32_t& bytesReturned) {
  // Cleared before the channel check, so a caller finds zeros and not old bytes when there is no
  // channel.
  output.fill(0);
  bytesReturned = 0;
  if (!channel_)
    return false;
  DriverBuffer input{};
  // Without a package, as in a status query or a read, these bytes stay zero.
  if (package != nullptr)
    std::copy_n(package, kDriverPackageSize, input.begin());
  input[kDriverPackageNumberOffset] = packageNumber;
  input[kDriverCommandOffset] = command;
  return channel_->Control(kDriverControlCode, input, output, bytesReturned);
}

int CKBIO::QueryStatus() {
  DriverBuffer output{};
  std::uint32_t bytesReturned = 0;
  int status = kKeyboardPresent;
  if (!Call(kDriverStatus, 0, nullptr, output, bytesReturned)) {
    status = kDriverUnreachable;
  } else if (bytesReturned == 0) {
    // The driver took the call but returned nothing. statusBytes_ is replaced only by a real
    // answer, so here it keeps the previous one.
    status = kNoKeyboardAnswering;
  } else {
    std::copy_n(output.begin(), statusBytes_.size(), statusBytes_.begin());
  }
  lastResult_ = static_cast<std::uint8_t>(status);
  return status;
}

bool CKBIO::ReadBlock(std::uint8_t packageNumber, std::uint8_t* package) {
  DriverBuffer output{};
  std::uint32_t bytesReturned = 0;
  const bool ok =
      Call(kDriverReadPackage, packageNumber, nullptr, output, bytesReturned) && bytesReturned != 0;
  if (ok)
    std::copy_n(output.begin(), kDriverPackageSize, package);
  lastResult_ = ok ? 1 : 0;
  return ok;
}

bool CKBIO::WriteBlock(std::uint8_t packageNumber, const std::uint8_t* package) {
  DriverBuffer output{};
  std::uint32_t bytesReturned = 0;
  const bool ok = Call(kDriverWritePackage, packageNumber, package, output, bytesReturned) &&
                  bytesReturned != 0;
  lastResult_ = ok ? 1 : 0;
  return ok;
}

bool CKBIO::EndWrite() {
  DriverBuffer output{};
  std::uint32_t bytesReturned = 0;
  return Call(kDriverEndWrite, 0, nullptr, output, bytesReturned);
}

}  // namespace zeph
