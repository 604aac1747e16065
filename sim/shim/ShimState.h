#pragma once

#include <hidapi.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/SimHidBackend.h"
#include "sim/SimSetup.h"

namespace zeph::sim {

// A device's hidapi info record and the strings it points to, which is why it
// never moves.
struct DeviceRecord {
  explicit DeviceRecord(const SimDevice& device);
  DeviceRecord(const DeviceRecord&) = delete;
  DeviceRecord& operator=(const DeviceRecord&) = delete;

  hid_device_info info{};
  std::string path;
  std::wstring manufacturer;
  std::wstring product;
  std::wstring serial;
};

}  // namespace zeph::sim

// An opened simulated device as hidapi hands it out.
struct hid_device_ {
  hid_device_(const zeph::sim::SimDevice& device, std::unique_ptr<zeph::HidHandle> opened)
      : record(device), handle(std::move(opened)) {}

  zeph::sim::DeviceRecord record;
  std::unique_ptr<zeph::HidHandle> handle;
  std::wstring error;
  bool nonblocking = false;
};

namespace zeph::sim {

// The environment variable that names the simulator's file.
constexpr const char* kSimConfigVariable = "ZEPH_KBSIM";

// Everything the preloaded hidapi knows: the simulated system named by
// ZEPH_KBSIM (none without it), the devices the program opened and the
// enumerations it has not freed yet.
class ShimState {
 public:
  ShimState();
  ~ShimState();
  ShimState(const ShimState&) = delete;
  ShimState& operator=(const ShimState&) = delete;

  hid_device_info* Enumerate(unsigned short vendorId, unsigned short productId);
  void FreeEnumeration(hid_device_info* list);
  hid_device* OpenPath(const char* path);
  hid_device* Open(unsigned short vendorId, unsigned short productId, const wchar_t* serial);
  void Close(hid_device* device);

  // The last error of a device, or of the library for null.
  const wchar_t* Error(hid_device* device) const;
  void SetError(std::wstring text) { error_ = std::move(text); }

  // Writes the keyboard's memory back when packages were stored since the
  // last time; problems go to standard error.
  void SaveChanges();

 private:
  std::unique_ptr<SimSetup> setup_;
  std::unique_ptr<SimHidBackend> backend_;
  std::vector<std::unique_ptr<hid_device>> open_;
  std::vector<std::vector<std::unique_ptr<DeviceRecord>>> enumerations_;
  std::wstring error_;
};

// The one state of the process.
ShimState& State();

}  // namespace zeph::sim
