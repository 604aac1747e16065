// The hidapi functions, answered by the simulated system of ShimState.

#include <hidapi.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <string>
#include <thread>

#include "sim/shim/ShimState.h"

namespace {

using zeph::sim::State;

constexpr hid_api_version kVersion = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                      HID_API_VERSION_PATCH};

// Stores the text where hid_error will find it: on the device, or for a null device in the
// library-wide error that hid_error(nullptr) reads. It returns -1, so a caller can record and
// report a failure in one statement.
int Fail(hid_device* device, const wchar_t* text) {
  if (device != nullptr)
    device->error = text;
  else
    State().SetError(text);
  return -1;
}

// Copies a device string into the caller's buffer of maxlen wide characters,
// cut to fit and always terminated.
int CopyString(hid_device* device, const std::wstring& text, wchar_t* buffer, size_t maxlen) {
  if (buffer == nullptr || maxlen == 0)
    return Fail(device, L"Invalid string buffer");
  // One place is kept for the terminator: with maxlen 4, "Keyboard" gives min(8, 3) = 3, so "Key"
  // and the terminator are written. The check above keeps maxlen - 1 from wrapping around at zero.
  const std::size_t count = std::min(text.size(), maxlen - 1);
  std::wmemcpy(buffer, text.c_str(), count);
  buffer[count] = L'\0';
  device->error.clear();
  return 0;
}

using StringQuery = bool (zeph::HidHandle::*)(std::wstring&);

// Shared path of the manufacturer and product queries, which differ only in the handle method
// passed in. The text goes into a local string first, so the caller's buffer stays untouched when
// the device does not answer.
int QueryString(hid_device* device, StringQuery query, wchar_t* buffer, size_t maxlen) {
  if (device == nullptr)
    return Fail(device, L"Invalid device");
  std::wstring text;
  if (!((*device->handle).*query)(text))
    return Fail(device, L"The device does not answer");
  return CopyString(device, text, buffer, maxlen);
}

}  // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) {
  // The first use of State() builds the simulated system and loads its file. A file that fails to
  // load still gives 0 here; the program then simply finds no devices.
  State();
  return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void) {
  // Only writes changed memory back. Open devices and enumerations stay valid, because the state
  // lives until the program ends.
  State().SaveChanges();
  return 0;
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id) {
  // A zero vendor or product matches any device. The records stay owned by the state until the
  // head of the list is passed to hid_free_enumeration.
  return State().Enumerate(vendor_id, product_id);
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
  if (devs != nullptr)
    State().FreeEnumeration(devs);
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id,
                                                 unsigned short product_id,
                                                 const wchar_t* serial_number) {
  // Unlike in hid_enumerate, zero is no wildcard here: both numbers must match exactly. A null
  // serial number takes the first present device that matches.
  return State().Open(vendor_id, product_id, serial_number);
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
  // OpenPath leaves the reason for a failure in errno as well, so nothing that could change errno
  // may run after this call.
  return State().OpenPath(path);
}

// The keyboard speaks only in feature reports: it takes no output reports and
// sends no input reports.
int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char*, size_t) {
  return Fail(dev, L"The simulated keyboard takes no output reports");
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char*, size_t,
                                                 int milliseconds) {
  if (dev == nullptr)
    return Fail(dev, L"Invalid device");
  // Blocking for good would hang the program: no input report ever comes.
  if (milliseconds < 0)
    return Fail(dev, L"The simulated keyboard sends no input reports");
  // Waiting out the whole timeout keeps a program that reads in a loop from spinning. The 0
  // returned means that no report came in time.
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return 0;
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
  if (dev == nullptr)
    return Fail(dev, L"Invalid device");
  // Blocking mode becomes -1, which fails at once instead of waiting; nonblocking mode becomes a
  // timeout of 0, which returns 0 for no report.
  return hid_read_timeout(dev, data, length, dev->nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock) {
  if (dev == nullptr)
    return Fail(dev, L"Invalid device");
  // Only hid_read looks at this flag; hid_read_timeout goes by its own argument.
  dev->nonblocking = nonblock != 0;
  return 0;
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char* data,
                                                        size_t length) {
  if (dev == nullptr)
    return Fail(dev, L"Invalid device");
  if (!dev->handle->SendFeatureReport(data, length))
    return Fail(dev, L"The device did not take the feature report");
  dev->error.clear();
  return static_cast<int>(length);
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char* data,
                                                       size_t length) {
  if (dev == nullptr)
    return Fail(dev, L"Invalid device");
  const int count = dev->handle->GetFeatureReport(data, length);
  // Only a negative count is a failure; zero and above reach the caller unchanged.
  if (count < 0)
    return Fail(dev, L"The device did not answer the feature report");
  dev->error.clear();
  return count;
}

int HID_API_EXPORT HID_API_CALL hid_get_input_report(hid_device* dev, unsigned char*, size_t) {
  return Fail(dev, L"The simulated keyboard sends no input reports");
}

// Ends the life of dev and of the info record inside it, and writes the memory file if packages
// were stored since the last save.
void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
  if (dev != nullptr)
    State().Close(dev);
}

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string,
                                                    size_t maxlen) {
  return QueryString(dev, &zeph::HidHandle::GetManufacturerString, string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen) {
  return QueryString(dev, &zeph::HidHandle::GetProductString, string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string,
                                                     size_t maxlen) {
  zeph::HidAttributes present;
  // The attributes are fetched only to see whether the device still answers. The serial number
  // itself comes from the record made at opening, which would otherwise be returned even for a
  // device that has stopped answering.
  if (dev == nullptr || !dev->handle->GetAttributes(present))
    return Fail(dev, L"The device does not answer");
  return CopyString(dev, dev->record.serial, string, maxlen);
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_get_device_info(hid_device* dev) {
  zeph::HidAttributes attributes;
  if (dev == nullptr || !dev->handle->GetAttributes(attributes)) {
    Fail(dev, L"The device does not answer");
    return nullptr;
  }
  dev->error.clear();
  // The record is part of the opened device: it is valid until hid_close and belongs to no
  // enumeration.
  return &dev->record.info;
}

int HID_API_EXPORT_CALL hid_get_indexed_string(hid_device* dev, int, wchar_t*, size_t) {
  return Fail(dev, L"The simulated keyboard has no indexed strings");
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev) {
  // The text stays owned by the device or the state, so the pointer holds only until that error
  // next changes or the device is closed.
  return State().Error(dev);
}

HID_API_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void) {
  return &kVersion;
}

HID_API_EXPORT const char* HID_API_CALL hid_version_str(void) {
  return HID_API_VERSION_STR;
}

}  // extern "C"
