// A device on the USB link may answer anything: strings of any length, reports
// of any size and content, failures at any call. The lookup and the package
// operations must stay inside their buffers and keep their promises.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "link/CUSBport.h"
#include "link/HidReport.h"
#include "tests/support/FakeClock.h"

namespace {

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG and the fuzzer
// records the failing input as a crash.
void Require(bool condition) {
  if (!condition)
    std::abort();
}

// Hands out the fuzzer's bytes one by one, zeros once they run out.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  bool Flag() { return (Byte() & 1) != 0; }
  // The length runs from 0 to 79, so a text can exceed kDeviceStringLimit (51) and reach the cut
  // in NarrowDeviceString. Zero characters may stand anywhere in it.
  std::wstring Text() {
    std::wstring text(Byte() % 80, L'\0');
    for (auto& c : text)
      c = static_cast<wchar_t>(Byte() | (Byte() << 8));
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// An opened device whose answers come from the script. Construction and destruction move the
// backend's counter, so a handle that is not released shows up as a nonzero count.
class ScriptedHandle : public zeph::HidHandle {
 public:
  ScriptedHandle(Script& script, int& openHandles) : script_(script), openHandles_(openHandles) {
    ++openHandles_;
  }
  ~ScriptedHandle() override { --openHandles_; }
  bool GetManufacturerString(std::wstring& text) override { return Answer(text); }
  bool GetProductString(std::wstring& text) override { return Answer(text); }
  bool GetAttributes(zeph::HidAttributes& attributes) override {
    attributes.vendorId = static_cast<std::uint16_t>(script_.Byte() | (script_.Byte() << 8));
    attributes.productId = static_cast<std::uint16_t>(script_.Byte() | (script_.Byte() << 8));
    return script_.Flag();
  }
  bool SendFeatureReport(const std::uint8_t*, std::size_t) override { return !script_.Flag(); }
  int GetFeatureReport(std::uint8_t* data, std::size_t length) override {
    // Gives -1 to 10: a remainder of 0 is a failure, 1 an empty answer, 10 a full 9-byte report,
    // and 11 asks for 10 bytes, which the next step cuts to the buffer's length.
    const int answer = static_cast<int>(script_.Byte() % 12) - 1;
    if (answer < 0)
      return -1;
    const std::size_t count = std::min(length, static_cast<std::size_t>(answer));
    for (std::size_t i = 0; i < count; ++i)
      data[i] = script_.Byte();
    return static_cast<int>(count);
  }

 private:
  bool Answer(std::wstring& text) {
    // The text is filled even when the call reports failure, so the port has to go by the result
    // and not by the text.
    text = script_.Text();
    return !script_.Flag();
  }
  Script& script_;
  int& openHandles_;
};

class ScriptedBackend : public zeph::HidBackend {
 public:
  explicit ScriptedBackend(Script& script) : script_(script) {}
  bool Enumerate(std::vector<zeph::HidDeviceEntry>& devices) override {
    devices.clear();
    // Up to 15 devices, more than kCandidateLimit (10), so matches that are counted but not kept
    // can occur.
    const int count = script_.Byte() % 16;
    for (int i = 0; i < count; ++i) {
      // The 300-character path is longer than kFoundPathSize (256) and reaches the cut of
      // FoundPath; the index keeps the paths distinct.
      std::string path(script_.Byte() % 3 == 0 ? 300 : 12, 'p');
      path += std::to_string(i);
      devices.push_back({path, 0x0D3D, 0x0480});
    }
    return !script_.Flag();
  }
  std::unique_ptr<zeph::HidHandle> Open(const std::string&, zeph::HidOpenError& error) override {
    // Remainder 0 fails, 1 is denied, 2 and 3 open. A script that has run out yields zeros, so
    // every later open fails.
    const std::uint8_t how = script_.Byte() % 4;
    error = how == 0   ? zeph::HidOpenError::Failed
            : how == 1 ? zeph::HidOpenError::PermissionDenied
                       : zeph::HidOpenError::None;
    if (error != zeph::HidOpenError::None)
      return nullptr;
    return std::make_unique<ScriptedHandle>(script_, openHandles);
  }
  int openHandles = 0;

 private:
  Script& script_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The report decoder on its own: whatever arrives, the result says whether
  // the 33 values it produced XOR to zero.
  if (size >= zeph::kDataReportCount * zeph::kReportSize) {
    zeph::DataReports reports{};
    for (std::size_t k = 0; k < reports.size(); ++k)
      std::copy_n(data + k * zeph::kReportSize, zeph::kReportSize, reports[k].begin());
    std::uint8_t values[33];
    const bool ok = zeph::DecodeReadReports(reports, values);
    std::uint8_t sum = 0;
    for (std::uint8_t v : values)
      sum ^= v;
    // The equality checks both directions: a matching checksum must be accepted and a wrong one
    // refused.
    Require(ok == (sum == 0));
  }

  // The script starts at the first byte again, so bytes already used for the decoder check also
  // drive the device.
  Script script(data, size);
  ScriptedBackend backend(script);
  zeph::test::FakeClock clock;
  zeph::CUSBport usb(backend, clock);
  usb.SetLookup(0, zeph::kProductPrefix, 0x0D3D, 0x0480);
  const bool found = usb.GetDeviceFullPath();
  // The lookup closes what it opens, whether or not it found a keyboard.
  Require(backend.openHandles == 0);
  Require(usb.Candidates().size() <= zeph::kCandidateLimit);
  Require(usb.Candidates().size() <= usb.MatchCount());
  Require(usb.FoundPath().size() <= zeph::kFoundPathSize);
  Require(usb.Manufacturer().size() <= zeph::kDeviceStringLimit);
  Require(usb.Product().size() <= zeph::kDeviceStringLimit);
  // The reverse need not hold: a device can match by its strings and identifiers and still fail
  // the probing read.
  Require(!found || usb.MatchCount() > 0);

  // Tried even after a failed lookup. The scripted backend ignores the path, so the package
  // operations also run without a match.
  if (usb.OpenHIDDevice()) {
    for (std::uint8_t n : {std::uint8_t{0}, std::uint8_t{63}}) {
      // A read that fails leaves the caller's package as it was.
      std::array<std::uint8_t, zeph::kPackageSize> package;
      package.fill(0xA5);
      if (!usb.GetHIDBlockData(n, package.data())) {
        for (std::uint8_t v : package)
          Require(v == 0xA5);
      }
      // The results are ignored because a scripted failure is legitimate at any of these calls.
      usb.SetHIDBlockData(n, package.data());
      usb.PollHIDFeature();
    }
    usb.CloseHIDDevice();
  }
  Require(backend.openHandles == 0);
  return 0;
}
