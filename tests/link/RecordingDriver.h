#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "link/DriverChannel.h"

namespace zeph::test {

// What the program asked of the port driver, over every channel it opened.
struct DriverCalls {
  int openChannels = 0;
  int maxOpenChannels = 0;
  std::vector<std::uint32_t> controlCodes;
  std::vector<DriverBuffer> inputs;
};

// Passes every call on to another driver connector and writes down the
// channels held at once and each control call with its input buffer.
class RecordingDriverConnector final : public DriverConnector {
 public:
  explicit RecordingDriverConnector(DriverConnector& inner) : inner_(inner) {}

  std::unique_ptr<DriverChannel> Open() override {
    std::unique_ptr<DriverChannel> channel = inner_.Open();
    if (channel == nullptr)
      return nullptr;
    return std::make_unique<Channel>(std::move(channel), calls);
  }

  DriverCalls calls;

 private:
  class Channel final : public DriverChannel {
   public:
    Channel(std::unique_ptr<DriverChannel> inner, DriverCalls& calls)
        : inner_(std::move(inner)), calls_(calls) {
      ++calls_.openChannels;
      if (calls_.openChannels > calls_.maxOpenChannels)
        calls_.maxOpenChannels = calls_.openChannels;
    }
    ~Channel() override { --calls_.openChannels; }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
                 std::uint32_t& bytesReturned) override {
      calls_.controlCodes.push_back(controlCode);
      calls_.inputs.push_back(input);
      return inner_->Control(controlCode, input, output, bytesReturned);
    }

   private:
    std::unique_ptr<DriverChannel> inner_;
    DriverCalls& calls_;
  };

  DriverConnector& inner_;
};

}  // namespace zeph::test
