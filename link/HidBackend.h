#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zeph {

// One HID interface as the enumeration lists it.
struct HidDeviceEntry {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  // The strings the system lists without opening the device, narrowed.
  std::string product;
  std::string serial;
};

struct HidAttributes {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t versionNumber = 0;
};

enum class HidOpenError { None, Failed, PermissionDenied };

// An opened HID interface. Feature reports include the report identifier in
// byte 0. Every call reports failure instead of throwing.
class HidHandle {
 public:
  virtual ~HidHandle() = default;
  virtual bool GetManufacturerString(std::wstring& text) = 0;
  virtual bool GetProductString(std::wstring& text) = 0;
  virtual bool GetAttributes(HidAttributes& attributes) = 0;
  // True when the whole report was sent.
  virtual bool SendFeatureReport(const std::uint8_t* data, std::size_t length) = 0;
  // Number of bytes received (report identifier included), or -1 on failure.
  virtual int GetFeatureReport(std::uint8_t* data, std::size_t length) = 0;
};

// The platform's HID service: hidapi in the programs, the simulator in tests.
class HidBackend {
 public:
  virtual ~HidBackend() = default;
  // Every present HID interface in a stable order; false when no list can be had.
  virtual bool Enumerate(std::vector<HidDeviceEntry>& devices) = 0;
  // Opens a device path for reading and writing; null on failure, with the reason.
  virtual std::unique_ptr<HidHandle> Open(const std::string& path, HidOpenError& error) = 0;
};

// hidapi (hidraw backend on Linux). hid_init runs once per object.
class HidapiBackend final : public HidBackend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;
  bool Enumerate(std::vector<HidDeviceEntry>& devices) override;
  std::unique_ptr<HidHandle> Open(const std::string& path, HidOpenError& error) override;
};

}  // namespace zeph
