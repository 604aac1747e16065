/*
 * Turns the name given for a keyboard into the form the link takes and checks that it belongs to
 * the family. CheckDevice compares names as exact strings, so it needs the name that ResolveDevice
 * returned. An empty name and the driver's name pass through both without a lookup.
 */
#include "cli/DeviceChoice.h"

#include <cstdio>
#include <vector>

#include "cli/ExitCode.h"
#include "link/KeyboardLink.h"
#include "platform/DeviceName.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// Masking to 16 bits keeps each identifier at four digits, so 0x12 and 0xABCD give 0012:abcd,
// which fits the buffer.
std::string Ids(unsigned vendorId, unsigned productId) {
  char text[16];
  std::snprintf(text, sizeof text, "%04x:%04x", vendorId & 0xFFFFu, productId & 0xFFFFu);
  return text;
}

}  // namespace

std::string ResolveDevice(const std::string& device) {
  if (device.empty() || device == kDriverDevice)
    return device;
  return SystemDeviceName(device);
}

int CheckDevice(const std::string& device, const LinkSettings& settings, HidBackend& hid,
                MessageSink& messages) {
  if (device.empty() || device == kDriverDevice)
    return kSuccess;
  std::vector<HidDeviceEntry> devices;
  hid.Enumerate(devices);
  for (const HidDeviceEntry& entry : devices) {
    if (entry.path != device)
      continue;
    // The first entry with this path decides; later ones are not looked at.
    if (entry.vendorId == settings.vendorId && entry.productId == settings.productId)
      return kSuccess;
    messages.Show(
        FormatText(kNotFamilyDeviceMessage, {device, Ids(entry.vendorId, entry.productId),
                                             Ids(settings.vendorId, settings.productId)}));
    return kNoKeyboard;
  }
  messages.Show(FormatText(kNoHidDeviceMessage, {device}));
  return kNoKeyboard;
}

}  // namespace zeph::cli
