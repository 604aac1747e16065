#include "sim/shim/ShimState.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <iostream>

namespace zeph::sim {

DeviceRecord::DeviceRecord(const SimDevice& device)
    : path(device.path),
      manufacturer(WidenDeviceString(device.manufacturer)),
      product(WidenDeviceString(device.product)),
      serial(WidenDeviceString(device.serial)) {
  info.path = path.data();
  info.vendor_id = device.vendorId;
  info.product_id = device.productId;
  info.serial_number = serial.data();
  info.release_number = kSimVersionNumber;
  info.manufacturer_string = manufacturer.data();
  info.product_string = product.data();
  info.interface_number = 0;
  info.next = nullptr;
  info.bus_type = HID_API_BUS_USB;
}

ShimState::ShimState() {
  std::vector<SimDevice> devices;
  if (const char* file = std::getenv(kSimConfigVariable); file != nullptr && *file != '\0') {
    std::string error;
    setup_ = SimSetup::Load(file, error);
    if (setup_ == nullptr)
      std::cerr << "zeph-hidsim: " << error << " (no HID devices)\n";
    else
      devices = setup_->Devices();
  }
  backend_ = std::make_unique<SimHidBackend>(std::move(devices));
}

ShimState::~ShimState() {
  open_.clear();
  SaveChanges();
}

void ShimState::SaveChanges() {
  std::string error;
  if (setup_ != nullptr && !setup_->SaveChanges(error))
    std::cerr << "zeph-hidsim: " << error << '\n';
}

hid_device_info* ShimState::Enumerate(unsigned short vendorId, unsigned short productId) {
  std::vector<std::unique_ptr<DeviceRecord>> list;
  for (const SimDevice& device : backend_->Devices()) {
    if (!IsPresent(device) || (vendorId != 0 && device.vendorId != vendorId) ||
        (productId != 0 && device.productId != productId))
      continue;
    auto entry = std::make_unique<DeviceRecord>(device);
    if (!list.empty())
      list.back()->info.next = &entry->info;
    list.push_back(std::move(entry));
  }
  if (list.empty()) {
    error_ = L"No HID devices found in the system.";
    return nullptr;
  }
  error_.clear();
  hid_device_info* head = &list.front()->info;
  enumerations_.push_back(std::move(list));
  return head;
}

void ShimState::FreeEnumeration(hid_device_info* list) {
  for (auto it = enumerations_.begin(); it != enumerations_.end(); ++it) {
    if (&it->front()->info == list) {
      enumerations_.erase(it);
      return;
    }
  }
}

hid_device* ShimState::OpenPath(const char* path) {
  if (path == nullptr) {
    error_ = L"Invalid device path";
    errno = EINVAL;
    return nullptr;
  }
  HidOpenError reason = HidOpenError::None;
  std::unique_ptr<HidHandle> handle = backend_->Open(path, reason);
  if (handle == nullptr) {
    // As a real device node would: the reason shows in the text and in errno,
    // which is set last so nothing can change it on the way out.
    const bool denied = reason == HidOpenError::PermissionDenied;
    error_ = L"Failed to open a device with path '" + WidenDeviceString(path) + L"': " +
             (denied ? L"Permission denied" : L"No such device");
    errno = denied ? EACCES : ENOENT;
    return nullptr;
  }
  auto opened = std::make_unique<hid_device>(*backend_->Find(path), std::move(handle));
  error_.clear();
  open_.push_back(std::move(opened));
  return open_.back().get();
}

hid_device* ShimState::Open(unsigned short vendorId, unsigned short productId,
                            const wchar_t* serial) {
  for (const SimDevice& device : backend_->Devices()) {
    if (IsPresent(device) && device.vendorId == vendorId && device.productId == productId &&
        (serial == nullptr || WidenDeviceString(device.serial) == serial))
      return OpenPath(device.path.c_str());
  }
  error_ = L"No HID device with the requested vendor and product identifier";
  return nullptr;
}

void ShimState::Close(hid_device* device) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->get() == device) {
      open_.erase(it);
      break;
    }
  }
  // A transfer ends by closing its device: the memory file follows at once,
  // so it is up to date even when the program does not end normally.
  SaveChanges();
}

const wchar_t* ShimState::Error(hid_device* device) const {
  const std::wstring& text = device != nullptr ? device->error : error_;
  return text.empty() ? L"Success" : text.c_str();
}

ShimState& State() {
  // The hidapi functions carry no context of their own, so the simulated
  // system lives in this one object for the life of the program. Its
  // destructor writes the keyboard's memory back when the program ends.
  static ShimState state;
  return state;
}

}  // namespace zeph::sim
