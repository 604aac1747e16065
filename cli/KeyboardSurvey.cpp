/*
 * Asks the keyboards of a system one by one whether they answer, and sums up what was seen.
 * FamilyDevices picks the HID interfaces by their identifiers, AskUsb questions one of them and
 * AskDriver the port driver; both give an entry whose state and detail say how it went. Each
 * survey makes its own backend, clock and lock. OnePerKeyboard and SurveyExit work on finished
 * entries alone, and SurveyExit relies on the port driver's entry being the last.
 */
#include "cli/KeyboardSurvey.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cli/CliMessages.h"
#include "cli/ExitCode.h"
#include "link/CUSBport.h"
#include "link/Clock.h"
#include "link/DriverChannel.h"
#include "link/LinkSession.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

struct StateText {
  KeyboardState state;
  const char* name;
};
constexpr StateText kStateNames[] = {
    {KeyboardState::Answers, "answers"},         {KeyboardState::Silent, "silent"},
    {KeyboardState::Denied, "denied"},           {KeyboardState::Unopenable, "unopenable"},
    {KeyboardState::NotFamily, "not-family"},    {KeyboardState::Busy, "busy"},
    {KeyboardState::Unreachable, "unreachable"}, {KeyboardState::LockFailed, "lock-failed"},
};

// The entry starts as Answers and changes only after a failed question, by what the port recorded.
// Denial and lock trouble are tested first, because a match count of 0 alone does not give the
// reason.
SurveyEntry AskUsb(const HidDeviceEntry& device, const LinkSettings& settings, HidBackend& hid,
                   Clock& clock, KeyboardLock& lock) {
  // Filled by position: detail, refusal and lock are neighbouring strings, so reordering the
  // fields of SurveyEntry would still compile and misplace them.
  SurveyEntry entry{true,
                    device.path,
                    device.vendorId,
                    device.productId,
                    device.product,
                    device.serial,
                    KeyboardState::Answers,
                    {},
                    {},
                    UsbLockName(device)};
  CUSBport usb(hid, clock);
  usb.SetLookup(0, kProductPrefix, settings.vendorId, settings.productId);
  // Several interfaces can share the identifiers; the path ties the answer to this one.
  usb.SetOnlyPath(device.path);
  usb.SetLock(&lock);
  const bool answers = usb.GetDeviceFullPath();
  // One lock object serves all interfaces of a survey, so it is let go, whatever the answer,
  // before the next is asked.
  lock.Release();
  if (answers)
    return entry;
  if (!usb.DeniedPath().empty()) {
    entry.state = KeyboardState::Denied;
    entry.detail = FormatText(kDeniedDetail);
  } else if (!usb.LockProblem().empty()) {
    entry.state =
        usb.LockBlock() == LockOutcome::Busy ? KeyboardState::Busy : KeyboardState::LockFailed;
    entry.detail = usb.LockProblem();
  } else if (usb.MatchCount() == 0 && !usb.Product().empty()) {
    // Without a match the product string decides: one that was read belongs to another device, an
    // empty one means the device could not be opened.
    entry.state = KeyboardState::NotFamily;
    entry.detail = FormatText(kNotFamilyDetail, {kProductPrefix});
  } else if (usb.MatchCount() == 0) {
    entry.state = KeyboardState::Unopenable;
    entry.detail = FormatText(kUnopenableDetail);
  } else {
    entry.state = KeyboardState::Silent;
    entry.detail = FormatText(kSilentDetail);
  }
  return entry;
}

SurveyEntry AskDriver(const LinkSettings& settings, HidBackend& hid, Clock& clock) {
  SurveyEntry entry{false, kDriverDevice, 0, 0, {}, {}, KeyboardState::Answers, {}, {}, {}};
  entry.lock = DriverLockName(settings.driverSocket);
  PortDriverConnector connector(settings.driverSocket);
  LinkSession link(hid, connector, clock, settings);
  link.SetDevice(kDriverDevice);
  const LinkResult found = link.Detect();
  if (found.Ok())
    return entry;
  if (found.outcome == LinkOutcome::SystemUnknown) {
    entry.state = KeyboardState::Unreachable;
    entry.detail = FormatText(kDriverVersionDetail, {settings.driverSocket});
  } else if (found.outcome == LinkOutcome::Busy || found.outcome == LinkOutcome::LockFailed) {
    entry.state =
        found.outcome == LinkOutcome::Busy ? KeyboardState::Busy : KeyboardState::LockFailed;
    entry.detail = found.reason;
  } else if (found.outcome == LinkOutcome::KeyboardSilent) {
    entry.state = KeyboardState::Silent;
    entry.detail = FormatText(kDriverSilentDetail, {settings.driverSocket});
  } else {
    // Outcomes not named above end here. The connector can give its refusal only after Detect has
    // tried the socket.
    entry.state = KeyboardState::Unreachable;
    entry.refusal = connector.Refusal();
    entry.detail = FormatText(kDriverUnreachableDetail,
                              {DriverSocketText(settings.driverSocket, entry.refusal)});
  }
  return entry;
}

std::vector<HidDeviceEntry> FamilyDevices(const LinkSettings& settings, HidBackend& hid) {
  std::vector<HidDeviceEntry> devices;
  std::vector<HidDeviceEntry> family;
  // A failed enumeration gives an empty list, so SurveyKeyboards still goes on to the port driver.
  if (hid.Enumerate(devices)) {
    for (const HidDeviceEntry& device : devices) {
      if (device.vendorId == settings.vendorId && device.productId == settings.productId)
        family.push_back(device);
    }
  }
  return family;
}

}  // namespace

const char* StateName(KeyboardState state) {
  for (const StateText& known : kStateNames) {
    if (known.state == state)
      return known.name;
  }
  return "unknown";
}

std::vector<SurveyEntry> SurveyKeyboards(const LinkSettings& settings) {
  std::vector<SurveyEntry> entries;
  HidapiBackend hid;
  SteadyClock clock;
  KeyboardLock lock(settings.lockFolder);
  for (const HidDeviceEntry& device : FamilyDevices(settings, hid))
    entries.push_back(AskUsb(device, settings, hid, clock, lock));
  entries.push_back(AskDriver(settings, hid, clock));
  return entries;
}

std::vector<SurveyEntry> SurveySerial(const LinkSettings& settings, const std::string& serial,
                                      std::vector<std::string>& seen) {
  std::vector<SurveyEntry> entries;
  HidapiBackend hid;
  SteadyClock clock;
  KeyboardLock lock(settings.lockFolder);
  seen.clear();
  for (const HidDeviceEntry& device : FamilyDevices(settings, hid)) {
    // Noted before the comparison, so serial numbers that do not match are listed too, with
    // repeats where interfaces share one.
    seen.push_back(device.serial);
    if (device.serial == serial)
      entries.push_back(AskUsb(device, settings, hid, clock, lock));
  }
  return entries;
}

std::vector<SurveyEntry> OnePerKeyboard(const std::vector<SurveyEntry>& entries,
                                        const std::vector<KeyboardState>& states) {
  // Per lock's name: the rank of the state in states, and the entry.
  std::map<std::string, std::pair<std::size_t, std::size_t>> chosen;
  // With states {Answers, Busy} and entries 0 Busy on lock A, 1 Answers on A, 2 Busy on B, lock A
  // first holds (1, 0) and then takes (0, 1), as rank 0 is below 1; B holds (1, 2). Entries 1 and
  // 2 are kept.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto state = std::find(states.begin(), states.end(), entries[i].state);
    if (state == states.end())
      continue;
    const std::pair<std::size_t, std::size_t> candidate(state - states.begin(), i);
    const auto [at, added] = chosen.emplace(entries[i].lock, candidate);
    // Strictly less, so that of two entries in the same state the earlier one stays.
    if (!added && candidate.first < at->second.first)
      at->second = candidate;
  }
  std::vector<std::size_t> kept;
  for (const auto& entry : chosen)
    kept.push_back(entry.second.second);
  // The map is ordered by lock name; sorting the indices brings back the survey's order.
  std::sort(kept.begin(), kept.end());
  std::vector<SurveyEntry> keyboards;
  for (const std::size_t i : kept)
    keyboards.push_back(entries[i]);
  return keyboards;
}

// The first four states count wherever they occur, in this order, so one answering keyboard
// outweighs a busy one. After them only the port driver's entry decides: a silent USB keyboard
// with an unreachable driver gives kDriverUnreachable. Entries that do not end in the driver, as
// from SurveySerial, give kNoKeyboard.
int SurveyExit(const std::vector<SurveyEntry>& entries) {
  const auto any = [&](KeyboardState state) {
    return std::any_of(entries.begin(), entries.end(),
                       [state](const SurveyEntry& entry) { return entry.state == state; });
  };
  if (any(KeyboardState::Answers))
    return kSuccess;
  if (any(KeyboardState::Busy))
    return kBusy;
  if (any(KeyboardState::LockFailed))
    return kLockFailed;
  if (any(KeyboardState::Denied))
    return kPermissionDenied;
  // As push and pull tell it: the port driver is asked last, where it was.
  if (entries.empty() || entries.back().usb)
    return kNoKeyboard;
  const SurveyEntry& driver = entries.back();
  if (driver.state == KeyboardState::Silent)
    return kKeyboardSilent;
  if (driver.state == KeyboardState::Unreachable)
    return kDriverUnreachable;
  return kNoKeyboard;
}

}  // namespace zeph::cli
