/*
 * Simulates the driver behind DriverConnector and DriverChannel. A test sets the answers in the
 * connector's state, and each channel opened from it replies from that state and records its calls
 * there. Channels hold a reference to the state, so the connector must outlive them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "link/DriverChannel.h"
#include "platform/OsVersion.h"

namespace zeph::test {

// What the driver answers and what it was asked; shared by the connector and
// every channel it opened.
struct FakeDriverState {
  bool reachable = true;  // Open succeeds
  bool callSucceeds = true;
  std::uint32_t bytesReturned = kDriverBufferSize;
  DriverBuffer output{};

  int opens = 0;
  int openChannels = 0;
  int maxOpenChannels = 0;
  std::vector<std::uint32_t> controlCodes;
  std::vector<DriverBuffer> inputs;
};

class FakeDriverChannel final : public DriverChannel {
 public:
  explicit FakeDriverChannel(FakeDriverState& state) : state_(state) {
    ++state_.openChannels;
    // Keeps the highest number open at once, which tells channels opened one after another from
    // overlapping ones.
    if (state_.openChannels > state_.maxOpenChannels)
      state_.maxOpenChannels = state_.openChannels;
  }
  ~FakeDriverChannel() override { --state_.openChannels; }
  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    state_.controlCodes.push_back(controlCode);
    state_.inputs.push_back(input);
    // The output and byte count are filled in even when the call is set to fail, so callers must
    // go by the return value.
    output = state_.output;
    bytesReturned = state_.bytesReturned;
    return state_.callSucceeds;
  }

 private:
  FakeDriverState& state_;
};

class FakeDriverConnector final : public DriverConnector {
 public:
  std::unique_ptr<DriverChannel> Open() override {
    ++state.opens;
    // The attempt is counted before this check, so refused opens show up in the count too.
    if (!state.reachable)
      return nullptr;
    return std::make_unique<FakeDriverChannel>(state);
  }
  FakeDriverState state;
};

inline std::optional<OsVersion> NtVersion() {
  return OsVersion{kPlatformNt, 10, 0};
}
inline std::optional<OsVersion> Win9xVersion() {
  return OsVersion{kPlatformWin9x, 4, 10};
}
inline std::optional<OsVersion> FailedVersion() {
  return std::nullopt;
}

}  // namespace zeph::test
