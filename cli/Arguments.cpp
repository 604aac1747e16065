#include "cli/Arguments.h"

#include <initializer_list>
#include <string_view>

#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// What each command takes.
struct CommandRule {
  const char* name;
  std::size_t files;
  bool model = false;
  bool base = false;
  bool pushChecks = false;  // --backup and --verify
  bool json = false;
  bool keyboard = false;
  bool device = false;
};

// name, file names, --model, --base, --backup/--verify, --json, --keyboard, --device
constexpr CommandRule kCommandRules[] = {
    {"new", 1, true, false, false, false, false, false},
    {"check", 1, false, false, false, true, false, false},
    {"dump", 1, true, false, false, true, false, false},
    {"export", 2, true, false, false, false, false, false},
    {"import", 2, true, true, false, false, false, false},
    {"push", 1, true, false, true, false, false, true},
    {"pull", 1, false, false, false, false, false, true},
    {"diff", 2, true, false, false, true, true, true},
    {"list", 0, false, false, false, true, false, false},
    {"doctor", 0, false, false, false, false, false, false},
};

const CommandRule* FindRule(const std::string& command) {
  for (const CommandRule& rule : kCommandRules) {
    if (command == rule.name)
      return &rule;
  }
  return nullptr;
}

// A usage error: the problem's text with its values, in the usage message.
std::string Usage(std::string_view problem, std::initializer_list<TextArg> args = {}) {
  return FormatText(kUsageMessage, {FormatText(problem, args)});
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
    error = Usage(kOptionNeedsValue, {name});
    return false;
  }
  return true;
}

// An option given on the command line, and whether the command takes it.
struct OptionUse {
  const char* name;
  bool given;
  bool taken;
};

bool IsOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

}  // namespace

std::optional<Arguments> ParseArguments(const std::vector<std::string>& argv, std::string& error,
                                        std::string* command) {
  Arguments args;
  std::vector<std::string> positional;
  std::vector<std::size_t> keyboard;  // where --keyboard stands among them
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
    } else if (options && IsOption(arg, "--backup")) {
      if (!TakeValue(argv, i, "--backup", args.backup, error))
        return std::nullopt;
    } else if (options && arg == "--verify") {
      args.verify = true;
    } else if (options && arg == "--json") {
      args.json = true;
    } else if (options && arg == "--keyboard") {
      positional.push_back(arg);
      keyboard.push_back(positional.size() - 1);
    } else if (options && IsOption(arg, "--device")) {
      if (!TakeValue(argv, i, "--device", args.device, error))
        return std::nullopt;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is standard input or output, not an option.
      error = Usage(kUnknownOption, {arg});
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (args.help || args.version || positional.empty())
    return args;

  args.command = positional.front();
  if (command != nullptr)
    *command = args.command;
  args.files.assign(positional.begin() + 1, positional.end());
  const CommandRule* rule = FindRule(args.command);
  if (rule == nullptr) {
    error = Usage(kUnknownCommand, {args.command});
    return std::nullopt;
  }
  // Options first: --keyboard stands among the file names.
  const OptionUse uses[] = {
      {"--model", args.model.has_value(), rule->model},
      {"--base", args.base.has_value(), rule->base},
      {"--backup", args.backup.has_value(), rule->pushChecks},
      {"--verify", args.verify, rule->pushChecks},
      {"--json", args.json, rule->json},
      {"--keyboard", !keyboard.empty(), rule->keyboard},
      {"--device", args.device.has_value(), rule->device},
  };
  for (const OptionUse& use : uses) {
    if (use.given && !use.taken) {
      error = Usage(kOptionNotTaken, {args.command, use.name});
      return std::nullopt;
    }
  }
  // push names the keys that differ after --verify under the model; the model
  // means nothing to the write itself.
  if (args.model && args.command == "push" && !args.verify) {
    error = Usage(kPushModelWithoutVerify);
    return std::nullopt;
  }
  if (args.device && args.device->empty()) {
    error = Usage(kDeviceNeedsValue);
    return std::nullopt;
  }
  // diff reads a keyboard only for a --keyboard side.
  if (args.device && args.command == "diff" && keyboard.empty()) {
    error = Usage(kDiffDeviceWithoutKeyboard);
    return std::nullopt;
  }
  if (keyboard.size() > 1) {
    error = Usage(kKeyboardOnOneSideOnly, {args.command});
    return std::nullopt;
  }
  if (args.files.size() != rule->files) {
    error = rule->files == 0 ? Usage(kTakesNoFileName, {args.command})
                             : Usage(rule->files == 1 ? kNeedsOneFileName : kNeedsFileNames,
                                     {args.command, rule->files});
    return std::nullopt;
  }
  // The command itself is never --keyboard: it would be an unknown command.
  args.keyboard.assign(args.files.size(), false);
  for (const std::size_t at : keyboard)
    args.keyboard[at - 1] = true;
  return args;
}

}  // namespace zeph::cli
