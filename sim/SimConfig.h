#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/KeyboardSim.h"
#include "sim/SimHidBackend.h"

namespace zeph::sim {

// Without a device line the simulated system has one keyboard here, with the
// family's default identifiers.
constexpr const char* kDefaultSimPath = "/dev/hidraw-sim0";
constexpr const char* kDefaultSimProduct = "PX0480U Simulated";
constexpr const char* kDefaultSimManufacturer = "ZEPH Simulator";

// The simulator's file, a text of `name=value` lines:
//   memory=FILE            the keyboard's 2048-byte memory, written back after writes
//   serial=TEXT            the keyboard's serial number string (default none)
//   keyboard=SERIAL FILE   a further keyboard with this serial number and its
//                          own memory file; devices name it as role keyboard:SERIAL
//   device=PATH VID PID ROLE PRODUCT...   one HID interface (ids in hex; role
//                          keyboard, keyboard:SERIAL, silent, denied or
//                          unopenable; the product
//                          string is the rest of the line)
//   manufacturer=TEXT      the manufacturer string of every device
//   fail_set_feature=3,17  and fail_get_feature, fail_driver_read,
//                          fail_driver_write: call numbers (from 1) that fail
//   bad_checksum_package=N,...  drop_write_package=N,...  unplug_after_package=N
//   poll_fails=0|1
//   driver_status=0|1|2    short_report=N (1..8 bytes)
//   empty_answers=0|1      get-feature calls succeed with no bytes
//   fail_strings=0|1  fail_attributes=0|1   the string or identifier queries fail
//   driver_leftover=N      the byte (0..255) the driver leaves in its buffer where it
//                          answers nothing
// Blank lines and lines starting with '#' or ';' are skipped.
// One keyboard of the simulated system: its serial number and its memory.
struct SimKeyboardConfig {
  std::string serial;
  std::string memoryFile;  // resolved; empty: the memory lives only in the process
};

struct SimConfig {
  std::string memoryFile;  // resolved; empty: the memory lives only in the process
  std::string serial;      // the first keyboard's serial number
  // The keyboards after the first, in the order of their lines.
  std::vector<SimKeyboardConfig> moreKeyboards;
  std::string manufacturer = kDefaultSimManufacturer;
  std::vector<SimDevice> devices;  // in listing order; their keyboard is not set here
  SimFaults faults;
};

// Parses the file's text; a relative memory file is taken relative to folder.
// False with a message naming the line at the first error.
bool ParseSimConfig(const std::string& text, const std::string& folder, SimConfig& config,
                    std::string& error);

// The largest configuration file that is read.
constexpr std::size_t kMaxSimConfigBytes = 64 * 1024;

// Reads and parses the file at path; messages start with the path. Only a
// regular file of at most kMaxSimConfigBytes bytes is read.
bool LoadSimConfig(const std::string& path, SimConfig& config, std::string& error);

}  // namespace zeph::sim
