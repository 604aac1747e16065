#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "link/Clock.h"
#include "link/HidBackend.h"
#include "link/HidReport.h"

namespace zeph::test {

constexpr std::uint16_t kTestVendorId = 0x0D3D;
constexpr std::uint16_t kTestProductId = 0x0480;

// The nine reports a keyboard answers to a package read, laid out as the read
// direction's table says: in report k, byte 8 holds the high and byte 7 the low
// nibble of d(4k), bytes 6 and 5 those of d(4k+1), and so on; the ninth report
// carries the checksum in bytes 8 and 7. The high halves are 0xD like a keyboard's.
inline DataReports KeyboardReadReports(const std::uint8_t* package, std::uint8_t checksumFlip = 0) {
  std::uint8_t values[kPackageSize + 1];
  std::uint8_t sum = 0;
  for (int i = 0; i < kPackageSize; ++i) {
    values[i] = package[i];
    sum ^= package[i];
  }
  values[kPackageSize] = static_cast<std::uint8_t>(sum ^ checksumFlip);
  DataReports reports{};
  for (int m = 0; m <= kPackageSize; ++m) {
    HidReport& report = reports[static_cast<std::size_t>(m / 4)];
    const int high = 8 - 2 * (m % 4);
    report[static_cast<std::size_t>(high)] = static_cast<std::uint8_t>(0xD0 | (values[m] >> 4));
    report[static_cast<std::size_t>(high - 1)] =
        static_cast<std::uint8_t>(0xD0 | (values[m] & 0x0F));
  }
  return reports;
}

// One HID interface and what it was asked. Every knob defaults to a
// well-behaved keyboard of the family.
struct FakeDevice {
  std::string path;
  std::uint16_t vendorId = kTestVendorId;
  std::uint16_t productId = kTestProductId;
  std::wstring product = L"PX0480U Keyboard";
  std::wstring manufacturer = L"Maker";
  HidOpenError openError = HidOpenError::None;
  bool stringsFail = false;
  bool attributesFail = false;
  std::uint8_t package[kPackageSize] = {};  // what a package read answers
  std::uint8_t checksumFlip = 0;            // non-zero: reads answer a wrong checksum
  int answerLength = static_cast<int>(kReportSize);
  std::set<int> failSend;  // these set-feature calls fail, counted from 1
  std::set<int> failGet;   // these get-feature calls fail, counted from 1

  // What happened, in order: "send", "manufacturer", "product", "attributes", "get".
  std::vector<std::string>* events = nullptr;
  std::vector<HidReport> sent;
  int getCalls = 0;
  int opens = 0;
};

class FakeHidHandle final : public HidHandle {
 public:
  FakeHidHandle(FakeDevice& device, int& openHandles) : device_(device), openHandles_(openHandles) {
    ++openHandles_;
    ++device_.opens;
  }
  ~FakeHidHandle() override { --openHandles_; }

  bool GetManufacturerString(std::wstring& text) override {
    Log("manufacturer");
    text = device_.manufacturer;
    return !device_.stringsFail;
  }
  bool GetProductString(std::wstring& text) override {
    Log("product");
    text = device_.product;
    return !device_.stringsFail;
  }
  bool GetAttributes(HidAttributes& attributes) override {
    Log("attributes");
    attributes = {device_.vendorId, device_.productId, 0x0100};
    return !device_.attributesFail;
  }
  bool SendFeatureReport(const std::uint8_t* data, std::size_t length) override {
    Log("send");
    HidReport report{};
    for (std::size_t i = 0; i < length && i < report.size(); ++i)
      report[i] = data[i];
    device_.sent.push_back(report);
    if (device_.failSend.count(static_cast<int>(device_.sent.size())) != 0)
      return false;
    if (report[1] == kReadPackageCommand) {
      answers_ = KeyboardReadReports(device_.package, device_.checksumFlip);
      next_ = 0;
    }
    return true;
  }
  int GetFeatureReport(std::uint8_t* data, std::size_t length) override {
    Log("get");
    ++device_.getCalls;
    if (device_.failGet.count(device_.getCalls) != 0)
      return -1;
    HidReport answer{};
    if (next_ < answers_.size())
      answer = answers_[next_++];
    const auto count = static_cast<std::size_t>(device_.answerLength);
    for (std::size_t i = 0; i < count && i < length; ++i)
      data[i] = answer[i];
    return device_.answerLength;
  }

 private:
  void Log(const char* event) {
    if (device_.events != nullptr)
      device_.events->push_back(event);
  }
  FakeDevice& device_;
  int& openHandles_;
  DataReports answers_{};
  std::size_t next_ = kDataReportCount;
};

class FakeHidBackend final : public HidBackend {
 public:
  bool Enumerate(std::vector<HidDeviceEntry>& list) override {
    list.clear();
    for (const FakeDevice& device : devices)
      list.push_back({device.path, device.vendorId, device.productId, {}, {}});
    return !enumerateFails;
  }
  std::unique_ptr<HidHandle> Open(const std::string& path, HidOpenError& error) override {
    for (FakeDevice& device : devices) {
      if (device.path != path)
        continue;
      error = device.openError;
      if (error != HidOpenError::None)
        return nullptr;
      return std::make_unique<FakeHidHandle>(device, openHandles);
    }
    error = HidOpenError::Failed;
    return nullptr;
  }

  FakeDevice& Add(const std::string& path) {
    devices.push_back(FakeDevice{});
    devices.back().path = path;
    return devices.back();
  }

  std::deque<FakeDevice> devices;  // a deque keeps references valid across Add
  bool enumerateFails = false;
  int openHandles = 0;
};

// A clock that writes its sleeps into the same event list as a device.
class EventClock final : public Clock {
 public:
  explicit EventClock(std::vector<std::string>& events) : events_(events) {}
  void SleepMs(int milliseconds) override {
    events_.push_back("sleep " + std::to_string(milliseconds));
    now_ += milliseconds;
  }
  std::int64_t NowMs() const override { return now_; }

 private:
  std::vector<std::string>& events_;
  std::int64_t now_ = 0;
};

}  // namespace zeph::test
