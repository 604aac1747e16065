#include "cli/Arguments.h"

#include <initializer_list>
#include <string_view>
#include <utility>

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
  bool pushChecks = false;  // --backup, --backup-dir and --verify
  bool json = false;
  bool keyboard = false;
  bool device = false;
};

// name, file names, --model, --base, --backup/--backup-dir/--verify, --json, --keyboard, --device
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

// The options that take a value, and the value each fills.
struct ValueOption {
  const char* name;
  std::optional<std::string> Arguments::*value;
};
const ValueOption kValueOptions[] = {
    {"--model", &Arguments::model},   {"--base", &Arguments::base},
    {"--backup", &Arguments::backup}, {"--backup-dir", &Arguments::backupDir},
    {"--device", &Arguments::device},
};

// The options that stand alone.
struct FlagOption {
  const char* name;
  bool Arguments::*flag;
};
const FlagOption kFlagOptions[] = {{"--verify", &Arguments::verify}, {"--json", &Arguments::json}};

bool IsOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

const ValueOption* FindValueOption(const std::string& arg) {
  for (const ValueOption& option : kValueOptions) {
    if (IsOption(arg, option.name))
      return &option;
  }
  return nullptr;
}

const FlagOption* FindFlagOption(const std::string& arg) {
  for (const FlagOption& option : kFlagOptions) {
    if (arg == option.name)
      return &option;
  }
  return nullptr;
}

// The value of an option given as --name=value or as --name value. A value
// given apart never starts with --: that is the next option, and the value
// was left out, as an empty shell variable without quotes leaves it out.
bool TakeValue(const std::vector<std::string>& argv, std::size_t& i, const std::string& name,
               std::optional<std::string>& value, std::string& error) {
  if (value) {
    error = Usage(kOptionGivenTwice, {name});
    return false;
  }
  const std::string& arg = argv[i];
  std::string given;
  if (arg.size() > name.size()) {
    given = arg.substr(name.size() + 1);  // after the '='
  } else if (i + 1 < argv.size()) {
    given = argv[++i];
    if (given.rfind("--", 0) == 0) {
      error = Usage(kOptionValueIsOption, {name, given});
      return false;
    }
  } else {
    error = Usage(kOptionNeedsValue, {name});
    return false;
  }
  if (given.empty()) {
    error = Usage(kOptionValueEmpty, {name});
    return false;
  }
  value = std::move(given);
  return true;
}

// An option given on the command line, and whether the command takes it.
struct OptionUse {
  const char* name;
  bool given;
  bool taken;
};

}  // namespace

std::optional<Arguments> ParseArguments(const std::vector<std::string>& argv, std::string& error) {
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
    } else if (const ValueOption* option = options ? FindValueOption(arg) : nullptr) {
      if (!TakeValue(argv, i, option->name, args.*(option->value), error))
        return std::nullopt;
    } else if (const FlagOption* flag = options ? FindFlagOption(arg) : nullptr) {
      if (args.*(flag->flag)) {
        error = Usage(kOptionGivenTwice, {flag->name});
        return std::nullopt;
      }
      args.*(flag->flag) = true;
    } else if (options && arg == "--keyboard") {
      positional.push_back(arg);
      keyboard.push_back(positional.size() - 1);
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
      {"--backup-dir", args.backupDir.has_value(), rule->pushChecks},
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
  // One backup: a file named here, or a new file in a folder.
  if (args.backup && args.backupDir) {
    error = Usage(kBackupOrBackupDir);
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
