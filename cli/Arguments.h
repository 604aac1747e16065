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
  std::optional<std::string> device;  // --device PATH: the keyboard to use
  bool json = false;                  // --json: one JSON document on standard output
  bool help = false;
  bool version = false;
};

// Options are --model MODEL and --base TEMPLATE (or --model=MODEL,
// --base=TEMPLATE), --help, --version and "--", after which every argument is
// a file name. An option the command does not take, an unknown command and a
// wrong number of file names are usage errors: nothing is returned and error
// holds the message.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& argv, std::string& error);

}  // namespace zeph::cli
