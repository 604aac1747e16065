#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeph::cli {

// A command line of zeph-cli, checked against what its command takes.
struct Arguments {
  std::string command;  // empty with --help, --version or nothing at all
  std::vector<std::string> files;
  std::optional<std::string> model;
  std::optional<std::string> base;
  std::optional<std::string> backup;  // push: the keyboard's template is read here first
  bool verify = false;                // push: read back and compare after the write
  std::optional<std::string> device;  // --device PATH|driver: the keyboard to use
  bool json = false;  // list, check, dump, diff: one JSON document on standard output
  // Per file name: true where --keyboard stands in its place (diff).
  std::vector<bool> keyboard;
  bool help = false;
  bool version = false;
};

// Options are --model MODEL, --base TEMPLATE and --backup FILE (or
// --model=MODEL and so on), --verify, --json, --keyboard (a side of diff, in
// the place of a file name), --help, --version and "--", after which every
// argument is a file name. An option the command does not take, an unknown command and a
// wrong number of file names are usage errors: nothing is returned and error
// holds the message; command, when given, receives the command named all the
// same, as diff's usage errors have an exit code of their own.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& argv, std::string& error,
                                        std::string* command = nullptr);

}  // namespace zeph::cli
