/*
 * Lists and opens HID interfaces through hidapi and turns the library's failures into false, -1 or
 * null with a reason. The backend starts hidapi when constructed and shuts it down when destroyed,
 * so a handle must not outlive the backend that opened it. Each handle owns its hid_device and
 * closes it in its destructor, which is why handles cannot be copied.
 */
#include <hidapi.h>

#include <cerrno>
#include <utility>

#include "link/CUSBport.h"
#include "link/HidBackend.h"
#include "platform/DeviceAccess.h"

namespace zeph {

namespace {

// hid_get_*_string take the buffer size in wide characters.
constexpr std::size_t kStringBufferSize = 256;

class HidapiHandle final : public HidHandle {
 public:
  explicit HidapiHandle(hid_device* device) : device_(device) {}
  ~HidapiHandle() override { hid_close(device_); }
  HidapiHandle(const HidapiHandle&) = delete;
  HidapiHandle& operator=(const HidapiHandle&) = delete;

  bool GetManufacturerString(std::wstring& text) override {
    return ReadString(text, &hid_get_manufacturer_string);
  }
  bool GetProductString(std::wstring& text) override {
    return ReadString(text, &hid_get_product_string);
  }
  bool GetAttributes(HidAttributes& attributes) override {
    // The record belongs to the open device and hidapi frees it on close, so the numbers are
    // copied out and the pointer is not freed here.
    const hid_device_info* info = hid_get_device_info(device_);
    if (info == nullptr)
      return false;
    attributes.vendorId = info->vendor_id;
    attributes.productId = info->product_id;
    attributes.versionNumber = info->release_number;
    return true;
  }
  bool SendFeatureReport(const std::uint8_t* data, std::size_t length) override {
    // A short count is a failure as well: a 9-byte report succeeds only when 9 comes back.
    return hid_send_feature_report(device_, data, length) == static_cast<int>(length);
  }
  int GetFeatureReport(std::uint8_t* data, std::size_t length) override {
    const int count = hid_get_feature_report(device_, data, length);
    return count < 0 ? -1 : count;
  }

 private:
  using StringQuery = int (*)(hid_device*, wchar_t*, size_t);
  // Both string getters come through here; text keeps its old value when the query fails.
  bool ReadString(std::wstring& text, StringQuery query) {
    wchar_t buffer[kStringBufferSize] = {};
    if (query(device_, buffer, kStringBufferSize) != 0)
      return false;
    // A string that fills the buffer could lack a terminator, and the assignment to text reads up
    // to the first zero.
    buffer[kStringBufferSize - 1] = L'\0';
    text = buffer;
    return true;
  }

  hid_device* device_;
};

}  // namespace

HidapiBackend::HidapiBackend() {
  hid_init();
}

HidapiBackend::~HidapiBackend() {
  hid_exit();
}

bool HidapiBackend::Enumerate(std::vector<HidDeviceEntry>& devices) {
  devices.clear();
  // Vendor 0 and product 0 match every device; choosing among them is left to the caller.
  hid_device_info* list = hid_enumerate(0, 0);
  // No list is no devices: hidapi cannot tell an empty system from a failure.
  for (const hid_device_info* info = list; info != nullptr; info = info->next) {
    // An interface without a path could not be opened later, and a string cannot be built from
    // null.
    if (info->path == nullptr)
      continue;
    HidDeviceEntry entry{info->path, info->vendor_id, info->product_id, {}, {}};
    if (info->product_string != nullptr)
      entry.product = NarrowDeviceString(info->product_string);
    if (info->serial_number != nullptr)
      entry.serial = NarrowDeviceString(info->serial_number);
    devices.push_back(std::move(entry));
  }
  // The entries hold their own copies of the strings, so the list can go.
  hid_free_enumeration(list);
  return true;
}

std::unique_ptr<HidHandle> HidapiBackend::Open(const std::string& path, HidOpenError& error) {
  // Cleared first, so that an EACCES left by some earlier call is not taken for this open's
  // reason.
  errno = 0;
  hid_device* device = hid_open_path(path.c_str());
  if (device == nullptr) {
    // The open's own reason first; the access check covers a library that
    // lost it on the way out.
    const bool denied = errno == EACCES || ReadWriteDenied(path);
    error = denied ? HidOpenError::PermissionDenied : HidOpenError::Failed;
    return nullptr;
  }
  error = HidOpenError::None;
  return std::make_unique<HidapiHandle>(device);
}

}  // namespace zeph
