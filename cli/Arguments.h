#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/TextFormat.h"

namespace zeph::cli {

// A command line of zeph-cli, checked against what its command takes.
struct Arguments {
  std::string command;  // empty with --help, --version or nothing at all
  std::vector<std::string> files;
  std::optional<std::string> model;
  std::optional<std::string> base;
  std::optional<std::string> backup;  // push: the keyboard's template is read here first
  // push: the keyboard's template is read into a new file of this folder first.
  std::optional<std::string> backupDir;
  bool verify = false;                // push: read back and compare after the write
  std::optional<std::string> device;  // --device PATH|driver: the keyboard to use
  std::optional<std::string> serial;  // --serial SERIAL: the keyboard with this serial number
  std::optional<std::string> wait;    // --wait SECONDS as given
  int waitSeconds = 0;       // how long a busy keyboard is waited for; 0: it is refused at once
  bool ifDifferent = false;  // push: written only when the keyboard does not hold the file
  bool all = false;          // push: every keyboard that answers
  bool quiet = false;        // no progress lines, even on a terminal
  bool progress = false;     // progress lines even where standard error is no terminal
  bool json = false;         // one JSON document on standard output
  // render: the legend sheet's choices, as given; render checks their values.
  std::optional<std::string> text;    // --text TEXTTEMPLATE: the legends of a text template
  std::optional<std::string> pitch;   // --pitch MM
  std::optional<std::string> paper;   // --paper a4|letter
  std::optional<std::string> dpi;     // --dpi N
  std::optional<std::string> format;  // --format pdf|svg|png
  bool content = false;               // each key's content in place of its legend
  bool landscape = false;             // the paper turned
  // Per file name: true where --keyboard stands in its place (diff).
  std::vector<bool> keyboard;
  bool help = false;
  bool version = false;
};

// Options are --model MODEL, --base TEMPLATE, --backup FILE, --backup-dir DIR,
// --device PATH, --serial SERIAL, --wait SECONDS, --text TEXTTEMPLATE,
// --pitch MM, --paper PAPER, --dpi N and --format FORMAT (or --model=MODEL and
// so on), --verify, --if-different, --all, --quiet, --progress, --json,
// --content, --landscape,
// --keyboard (a side of diff, in the place of a file name), --help, --version
// and "--", after which every argument is a file name. An option the command
// does not take or that is given twice, an empty value, a value that starts
// with -- unless given as --name=value (it is an option whose value was left
// out, as by an empty shell variable), an unknown command and a wrong number
// of file names are usage errors: nothing is returned and error holds the
// message.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& argv, std::string& error);

// A usage error: the problem's text with its values, in the usage message.
std::string Usage(std::string_view problem, std::initializer_list<TextArg> args = {});

}  // namespace zeph::cli
