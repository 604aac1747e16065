#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/HidBackend.h"
#include "link/HidReport.h"

namespace zeph::test {

// What the program asked of one HID interface.
struct HidCalls {
  int opens = 0;  // handles opened
  std::vector<HidReport> sent;
  int gets = 0;
};

// Passes every call on to another HID service and writes down what was asked:
// per interface, and in one list of events ("send", "manufacturer", "product",
// "attributes", "get") shared with an EventClock.
class RecordingHidBackend final : public HidBackend {
 public:
  explicit RecordingHidBackend(HidBackend& inner, std::vector<std::string>* events = nullptr)
      : inner_(inner), events_(events) {}

  bool Enumerate(std::vector<HidDeviceEntry>& list) override { return inner_.Enumerate(list); }
  std::unique_ptr<HidHandle> Open(const std::string& path, HidOpenError& error) override {
    std::unique_ptr<HidHandle> handle = inner_.Open(path, error);
    if (handle == nullptr)
      return nullptr;
    HidCalls& calls = calls_[path];
    ++calls.opens;
    return std::make_unique<Handle>(std::move(handle), calls, events_);
  }

  // The calls made to the interface at path; none for one never opened.
  HidCalls& Calls(const std::string& path) { return calls_[path]; }

 private:
  class Handle final : public HidHandle {
   public:
    Handle(std::unique_ptr<HidHandle> inner, HidCalls& calls, std::vector<std::string>* events)
        : inner_(std::move(inner)), calls_(calls), events_(events) {}

    bool GetManufacturerString(std::wstring& text) override {
      Log("manufacturer");
      return inner_->GetManufacturerString(text);
    }
    bool GetProductString(std::wstring& text) override {
      Log("product");
      return inner_->GetProductString(text);
    }
    bool GetAttributes(HidAttributes& attributes) override {
      Log("attributes");
      return inner_->GetAttributes(attributes);
    }
    bool SendFeatureReport(const std::uint8_t* data, std::size_t length) override {
      Log("send");
      HidReport report{};
      for (std::size_t i = 0; i < length && i < report.size(); ++i)
        report[i] = data[i];
      calls_.sent.push_back(report);
      return inner_->SendFeatureReport(data, length);
    }
    int GetFeatureReport(std::uint8_t* data, std::size_t length) override {
      Log("get");
      ++calls_.gets;
      return inner_->GetFeatureReport(data, length);
    }

   private:
    void Log(const char* event) {
      if (events_ != nullptr)
        events_->push_back(event);
    }
    std::unique_ptr<HidHandle> inner_;
    HidCalls& calls_;
    std::vector<std::string>* events_;
  };

  HidBackend& inner_;
  std::vector<std::string>* events_;
  std::map<std::string, HidCalls> calls_;  // a map keeps each entry in place for its handles
};

}  // namespace zeph::test
