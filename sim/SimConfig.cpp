/*
 * Turns the text of a simulator file into a SimConfig. LoadSimConfig reads the file and passes its
 * text to ParseSimConfig, which trims each line, splits it in two and lets ApplyLine choose a
 * handler: first from the two tables of fault settings, then from the settings tested by name. A
 * handler returns an empty string for success or a message, to which ParseSimConfig adds the line
 * number and LoadSimConfig the path. Lines take effect in order, so a device can refer only to
 * keyboards declared above it. The result builds up in a local config, and the caller's is
 * replaced only once the whole text has parsed.
 */
#include "sim/SimConfig.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <sstream>

#include "link/LinkSettings.h"
#include "platform/RegularFileRead.h"

namespace zeph::sim {

namespace {

// The carriage return is here because getline cuts only at the newline; lines ending in CR LF
// would otherwise keep a stray character in their value.
constexpr const char* kBlanks = " \t\r\n";
constexpr int kLastPackage = kPackageCount - 1;
// One byte less than a whole report, since an answer of full length would not be short.
constexpr int kMaxShortReport = static_cast<int>(kReportSize) - 1;

// Settings that take a comma-separated list of numbers.
struct ListSetting {
  const char* name;
  // A pointer to member lets ApplyList fill whichever set the table row names.
  std::set<int> SimFaults::*member;
  // Both bounds are inclusive; a high of INT_MAX means no upper limit and is worded that way by
  // Range.
  int low;
  int high;
};
constexpr ListSetting kListSettings[] = {
    {"fail_set_feature", &SimFaults::failSetFeature, 1, INT_MAX},
    {"fail_get_feature", &SimFaults::failGetFeature, 1, INT_MAX},
    {"fail_driver_read", &SimFaults::failDriverRead, 1, INT_MAX},
    {"fail_driver_write", &SimFaults::failDriverWrite, 1, INT_MAX},
    {"bad_checksum_package", &SimFaults::badChecksumPackages, 0, kLastPackage},
    {"drop_write_package", &SimFaults::dropWritePackages, 0, kLastPackage},
};

// Settings that take one number.
struct NumberSetting {
  const char* name;
  int low;
  int high;
  // A function rather than a member pointer, because the target fields differ in type (int, bool,
  // size_t, uint8_t). It runs only after the range check, so the narrowing casts in the table lose
  // nothing.
  void (*apply)(SimFaults&, int);
};
constexpr NumberSetting kNumberSettings[] = {
    {"unplug_after_package", 0, kLastPackage,
     [](SimFaults& faults, int value) { faults.unplugAfterPackage = value; }},
    {"poll_fails", 0, 1, [](SimFaults& faults, int value) { faults.pollFails = value != 0; }},
    {"driver_status", 0, 2, [](SimFaults& faults, int value) { faults.driverStatus = value; }},
    // Without the line every answer is whole; a report of no bytes is empty_answers.
    {"short_report", 1, kMaxShortReport,
     [](SimFaults& faults, int value) {
       faults.shortReportLength = static_cast<std::size_t>(value);
     }},
    {"empty_answers", 0, 1, [](SimFaults& faults, int value) { faults.emptyAnswers = value != 0; }},
    {"fail_strings", 0, 1, [](SimFaults& faults, int value) { faults.failStrings = value != 0; }},
    {"fail_attributes", 0, 1,
     [](SimFaults& faults, int value) { faults.failAttributes = value != 0; }},
    {"driver_leftover", 0, 0xFF,
     [](SimFaults& faults, int value) {
       faults.driverLeftover = static_cast<std::uint8_t>(value);
     }},
};

struct RoleName {
  const char* name;
  SimRole role;
};
constexpr RoleName kRoleNames[] = {
    {"keyboard", SimRole::Keyboard},
    {"silent", SimRole::Silent},
    {"denied", SimRole::Denied},
    {"unopenable", SimRole::Unopenable},
};

// Text of nothing but blanks gives an empty string. Otherwise both searches succeed: " a b " has
// its first character at 1 and its last at 3, so 3 - 1 + 1 = 3 characters are kept.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Accepts a decimal number only if it fills the whole text and lies within low and high. Blanks
// are trimmed first because from_chars does not skip them, which lets a list be written as "3,
// 17". "3x" fails as parsing stops before the end, and a number too large for int fails through
// the error code.
std::optional<int> ParseNumber(const std::string& text, int low, int high) {
  const std::string digits = Trim(text);
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, failure] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || failure != std::errc() || stop != end || value < low || value > high)
    return std::nullopt;
  return value;
}

// The 0x prefix is optional and must be removed by hand, as from_chars does not take it in base
// 16: "0x1A2B" and "1A2B" both give 6699. A bare "0x" is left as it is and fails, because parsing
// stops at the x. Values above 0xFFFF are refused before the cast could cut them.
std::optional<std::uint16_t> ParseHexId(std::string text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.erase(0, 2);
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value, 16);
  if (text.empty() || failure != std::errc() || stop != end || value > 0xFFFF)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::string Range(int low, int high) {
  return std::to_string(low) + (high == INT_MAX ? " up" : " to " + std::to_string(high));
}

// A line's own error, without the line number.
using LineError = std::string;

// Numbers gather in a set of their own, so a bad item leaves the faults as they were. A later line
// for the same setting replaces the earlier list instead of adding to it. An empty value clears
// the list, while an empty item between commas, as in "3,,17", is an error.
LineError ApplyList(const ListSetting& setting, const std::string& value, SimFaults& faults) {
  std::set<int> numbers;
  std::istringstream items(value);
  std::string item;
  while (std::getline(items, item, ',')) {
    const auto number = ParseNumber(item, setting.low, setting.high);
    if (!number)
      return std::string(setting.name) + " takes numbers from " + Range(setting.low, setting.high) +
             ", separated by commas";
    numbers.insert(*number);
  }
  faults.*setting.member = std::move(numbers);
  return {};
}

// Unlike a list, an empty value is refused here, since ParseNumber needs at least one digit.
LineError ApplyNumber(const NumberSetting& setting, const std::string& value, SimFaults& faults) {
  const auto number = ParseNumber(value, setting.low, setting.high);
  if (!number)
    return std::string(setting.name) + " takes a number from " + Range(setting.low, setting.high);
  setting.apply(faults, *number);
  return {};
}

// A role of keyboard:SERIAL names a keyboard declared on an earlier line.
LineError ParseKeyboardRole(const std::string& role, const SimConfig& config, SimDevice& device) {
  const std::string serial = role.substr(std::string("keyboard:").size());
  for (std::size_t i = 0; i < config.moreKeyboards.size(); ++i) {
    if (config.moreKeyboards[i].serial == serial) {
      device.role = SimRole::Keyboard;
      // Index 0 stands for the first keyboard, so entry i of moreKeyboards is keyboard i + 1.
      device.keyboardIndex = i + 1;
      return {};
    }
  }
  // The first keyboard keeps the default index 0. Its serial is known here only if the serial line
  // came earlier.
  if (serial == config.serial) {
    device.role = SimRole::Keyboard;
    return {};
  }
  return "no keyboard=" + serial + " line before this device";
}

// PATH VID PID ROLE PRODUCT...: the product string is the rest of the line.
LineError ParseDevice(const std::string& value, const SimConfig& config, SimDevice& device) {
  std::istringstream fields(value);
  std::string vendor, product, role;
  // Fields are split at blanks, so a path cannot contain any. The stream stops right after the
  // role, leaving the product string unread.
  if (!(fields >> device.path >> vendor >> product >> role))
    return "device takes PATH VENDOR-ID PRODUCT-ID ROLE PRODUCT-STRING";
  const auto vendorId = ParseHexId(vendor);
  const auto productId = ParseHexId(product);
  if (!vendorId || !productId)
    return "\"" + (vendorId ? product : vendor) + "\" is not a USB identifier in hex";
  device.vendorId = *vendorId;
  device.productId = *productId;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (role.rfind("keyboard:", 0) == 0) {
    if (LineError error = ParseKeyboardRole(role, config, device); !error.empty())
      return error;
  } else {
    const RoleName* match = nullptr;
    for (const RoleName& known : kRoleNames) {
      if (role == known.name)
        match = &known;
    }
    if (match == nullptr)
      return "unknown role \"" + role +
             "\" (keyboard, keyboard:SERIAL, silent, denied or unopenable)";
    device.role = match->role;
  }
  std::string rest;
  // What remains starts with the blank after the role, hence the trim. With nothing after the role
  // the read fails and the product is empty.
  std::getline(fields, rest);
  device.product = Trim(rest);
  return {};
}

// With folder "conf", "a.bin" becomes "conf/a.bin" on Linux, while an absolute path stays as it
// is. An empty folder leaves the name relative to the working directory.
std::string ResolvePath(const std::string& folder, const std::string& file) {
  const std::filesystem::path path(file);
  if (path.is_absolute() || folder.empty())
    return path.string();
  return (std::filesystem::path(folder) / path).string();
}

LineError ApplyLine(const std::string& name, const std::string& value, const std::string& folder,
                    SimConfig& config) {
  for (const ListSetting& setting : kListSettings) {
    if (name == setting.name)
      return ApplyList(setting, value, config.faults);
  }
  for (const NumberSetting& setting : kNumberSettings) {
    if (name == setting.name)
      return ApplyNumber(setting, value, config.faults);
  }
  if (name == "memory") {
    if (value.empty())
      return "memory takes a file name";
    config.memoryFile = ResolvePath(folder, value);
    return {};
  }
  if (name == "serial") {
    config.serial = value;
    return {};
  }
  if (name == "keyboard") {
    std::istringstream fields(value);
    SimKeyboardConfig keyboard;
    std::string file, extra;
    // Reading a third word must fail: exactly two are allowed, so a memory file named here cannot
    // have blanks in its name.
    if (!(fields >> keyboard.serial >> file) || (fields >> extra))
      return "keyboard takes SERIAL MEMORY-FILE";
    if (keyboard.serial == config.serial)
      return "the keyboard " + keyboard.serial + " is declared twice";
    // A second keyboard with the same serial could not be reached by a device role, because
    // ParseKeyboardRole stops at the first match.
    for (const SimKeyboardConfig& known : config.moreKeyboards) {
      if (known.serial == keyboard.serial)
        return "the keyboard " + keyboard.serial + " is declared twice";
    }
    keyboard.memoryFile = ResolvePath(folder, file);
    config.moreKeyboards.push_back(std::move(keyboard));
    return {};
  }
  if (name == "manufacturer") {
    config.manufacturer = value;
    return {};
  }
  if (name == "device") {
    SimDevice device;
    LineError error = ParseDevice(value, config, device);
    if (error.empty())
      config.devices.push_back(std::move(device));
    return error;
  }
  return "unknown setting \"" + name + "\"";
}

}  // namespace

bool ParseSimConfig(const std::string& text, const std::string& folder, SimConfig& config,
                    std::string& error) {
  SimConfig parsed;
  std::istringstream lines(text);
  std::string line;
  // Blank lines and comments count too, so the number in a message matches the line in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';')
      continue;
    // Only the first equals sign separates, so a value may contain more of them.
    const std::size_t equals = line.find('=');
    LineError lineError = equals == std::string::npos
                              ? "expected name=value"
                              : ApplyLine(Trim(line.substr(0, equals)),
                                          Trim(line.substr(equals + 1)), folder, parsed);
    if (!lineError.empty()) {
      error = "line " + std::to_string(number) + ": " + lineError;
      return false;
    }
  }
  // The role and keyboard index keep their defaults, which ties this device to the first keyboard.
  // A file that sets only faults therefore still has something to show them on.
  if (parsed.devices.empty()) {
    const LinkSettings defaults = DefaultLinkSettings();
    SimDevice keyboard;
    keyboard.path = kDefaultSimPath;
    keyboard.vendorId = defaults.vendorId;
    keyboard.productId = defaults.productId;
    keyboard.product = kDefaultSimProduct;
    parsed.devices.push_back(std::move(keyboard));
  }
  // Done after the last line so that a manufacturer line also covers devices listed above it.
  for (SimDevice& device : parsed.devices)
    device.manufacturer = parsed.manufacturer;
  config = std::move(parsed);
  return true;
}

bool LoadSimConfig(const std::string& path, SimConfig& config, std::string& error) {
  std::string text;
  if (const int failure = ReadRegularFile(path, kMaxSimConfigBytes, text); failure != 0) {
    error = path + ": " + RegularFileReadErrorText(failure);
    return false;
  }
  // A path without a folder part gives an empty string, which ResolvePath takes as the working
  // directory.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!ParseSimConfig(text, folder, config, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace zeph::sim
