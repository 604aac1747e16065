#include "cli/Arguments.h"

namespace zeph::cli {
namespace {

// What each command takes.
struct CommandRule {
  const char* name;
  std::size_t files;
  bool model;
  bool base;
  bool device = false;
  bool json = false;
};

constexpr CommandRule kCommandRules[] = {
    {"new", 1, true, false},         {"check", 1, false, false},
    {"dump", 1, true, false},        {"export", 2, true, false},
    {"import", 2, true, true},       {"push", 1, false, false, true},
    {"pull", 1, false, false, true}, {"list", 0, false, false, false, true},
    {"doctor", 0, false, false},
};

const CommandRule* FindRule(const std::string& command) {
  for (const CommandRule& rule : kCommandRules) {
    if (command == rule.name)
      return &rule;
  }
  return nullptr;
}

std::string Usage(const std::string& text) {
  return "zeph-cli: " + text + " (see --help)";
}

// The value of an option given as --name=value or as --name value.
bool TakeValue(const std::vector<std::string>& argv, std::size_t& i, const std::string& name,
               std::optional<std::string>& value, std::string& error) {
  const std::string& arg = argv[i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
  } else if (i + 1 < argv.size()) {
    value = argv[++i];
  } else {
    error = Usage(name + " needs a value");
    return false;
  }
  return true;
}

bool IsOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

}  // namespace

std::optional<Arguments> ParseArguments(const std::vector<std::string>& argv, std::string& error) {
  Arguments args;
  std::vector<std::string> positional;
  bool options = true;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      args.help = true;
    } else if (options && arg == "--version") {
      args.version = true;
    } else if (options && IsOption(arg, "--model")) {
      if (!TakeValue(argv, i, "--model", args.model, error))
        return std::nullopt;
    } else if (options && IsOption(arg, "--base")) {
      if (!TakeValue(argv, i, "--base", args.base, error))
        return std::nullopt;
    } else if (options && IsOption(arg, "--device")) {
      if (!TakeValue(argv, i, "--device", args.device, error))
        return std::nullopt;
    } else if (options && arg == "--json") {
      args.json = true;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is standard input or output, not an option.
      error = Usage("unknown option " + arg);
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (args.help || args.version || positional.empty())
    return args;

  args.command = positional.front();
  args.files.assign(positional.begin() + 1, positional.end());
  const CommandRule* rule = FindRule(args.command);
  if (rule == nullptr) {
    error = Usage("unknown command " + args.command);
    return std::nullopt;
  }
  if (args.files.size() != rule->files) {
    error = Usage(rule->files == 0 ? args.command + " takes no file name"
                                   : args.command + " needs " + std::to_string(rule->files) +
                                         " file name" + (rule->files == 1 ? "" : "s"));
    return std::nullopt;
  }
  if ((args.model && !rule->model) || (args.base && !rule->base)) {
    error = Usage(args.command + " takes no " +
                  (args.model && !rule->model ? "--model" : "--base") + " option");
    return std::nullopt;
  }
  if ((args.device && !rule->device) || (args.json && !rule->json)) {
    error = Usage(args.command + " takes no " +
                  (args.device && !rule->device ? "--device" : "--json") + " option");
    return std::nullopt;
  }
  if (args.device && args.device->empty()) {
    error = Usage("--device needs a device path or driver");
    return std::nullopt;
  }
  return args;
}

}  // namespace zeph::cli
