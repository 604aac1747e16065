/*
 * Simulates the HID service on top of a list of SimDevice entries. Enumerate and Open look at the
 * list afresh on each call, so a keyboard that gets unplugged drops out of both. An opened handle
 * answers strings and identifiers from its own copy of the entry and forwards feature reports to
 * the KeyboardSim it shares with the list.
 */
#include "sim/SimHidBackend.h"

#include <utility>

namespace zeph::sim {

namespace {

class SimHidHandle final : public HidHandle {
 public:
  SimHidHandle(SimDevice device, std::shared_ptr<SimHandleCounts> counts)
      : device_(std::move(device)), counts_(std::move(counts)) {
    ++counts_->opened;
  }
  ~SimHidHandle() override { ++counts_->closed; }
  // A copy would count a close without a matching open.
  SimHidHandle(const SimHidHandle&) = delete;
  SimHidHandle& operator=(const SimHidHandle&) = delete;

  bool GetManufacturerString(std::wstring& text) override {
    return Answer([&] { text = WidenDeviceString(device_.manufacturer); }) &&
           !HasFault(&SimFaults::failStrings);
  }
  bool GetProductString(std::wstring& text) override {
    return Answer([&] { text = WidenDeviceString(device_.product); }) &&
           !HasFault(&SimFaults::failStrings);
  }
  bool GetAttributes(HidAttributes& attributes) override {
    return Answer([&] {
             attributes = {device_.vendorId, device_.productId, kSimVersionNumber};
           }) &&
           !HasFault(&SimFaults::failAttributes);
  }
  bool SendFeatureReport(const std::uint8_t* data, std::size_t length) override {
    if (device_.role == SimRole::Silent)
      return true;  // taken, and never acted on
    return device_.keyboard != nullptr && device_.keyboard->SetFeature(data, length);
  }
  int GetFeatureReport(std::uint8_t* data, std::size_t length) override {
    // -1 reports failure, which differs from a successful answer of 0 bytes.
    if (device_.role == SimRole::Silent || device_.keyboard == nullptr)
      return -1;
    return device_.keyboard->GetFeature(data, length);
  }

 private:
  // An unplugged keyboard answers nothing at all.
  template <typename Fill>
  bool Answer(Fill fill) {
    // Unplugging matters to the Keyboard role alone; a silent device goes on giving its strings.
    if (device_.role == SimRole::Keyboard && !IsPresent(device_))
      return false;
    fill();
    return true;
  }

  // A failing query still leaves its answer behind, as a device may leave a
  // half-written buffer: only the result tells the caller not to use it.
  bool HasFault(bool SimFaults::*fault) const {
    return device_.role == SimRole::Keyboard && device_.keyboard != nullptr &&
           device_.keyboard->Faults().*fault;
  }

  SimDevice device_;
  std::shared_ptr<SimHandleCounts> counts_;
};

}  // namespace

// The step through unsigned char prevents sign extension where char is signed: byte 0xE9 becomes
// 0x00E9, not a negative or huge value.
std::wstring WidenDeviceString(const std::string& text) {
  std::wstring wide;
  for (char c : text)
    wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

// A device with no KeyboardSim attached counts as present, as there is nothing that could be
// unplugged.
bool IsPresent(const SimDevice& device) {
  return device.role != SimRole::Keyboard || device.keyboard == nullptr ||
         !device.keyboard->Unplugged();
}

SimHidBackend::SimHidBackend(std::vector<SimDevice> devices) : devices_(std::move(devices)) {}

bool SimHidBackend::Enumerate(std::vector<HidDeviceEntry>& devices) {
  // Cleared before the failure check, so a failed call leaves no old entries behind.
  devices.clear();
  if (failEnumerate)
    return false;
  for (const SimDevice& device : devices_) {
    if (IsPresent(device))
      devices.push_back(
          {device.path, device.vendorId, device.productId, device.product, device.serial});
  }
  return true;
}

// If several devices share a path, the first present one wins. The pointer refers into devices_
// and is invalid once that list is resized or replaced.
const SimDevice* SimHidBackend::Find(const std::string& path) const {
  for (const SimDevice& device : devices_) {
    if (device.path == path && IsPresent(device))
      return &device;
  }
  return nullptr;
}

std::unique_ptr<HidHandle> SimHidBackend::Open(const std::string& path, HidOpenError& error) {
  const SimDevice* device = Find(path);
  if (device == nullptr || device->role == SimRole::Unopenable) {
    error = HidOpenError::Failed;
    return nullptr;
  }
  if (device->role == SimRole::Denied) {
    error = HidOpenError::PermissionDenied;
    return nullptr;
  }
  error = HidOpenError::None;
  // The handle gets a copy of the device, so later changes to the list do not reach it, though the
  // keyboard itself stays shared.
  return std::make_unique<SimHidHandle>(*device, counts_);
}

}  // namespace zeph::sim
