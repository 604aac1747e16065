#include "cli/Arguments.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// The options a command may take, one bit each.
enum Option : unsigned {
  kModel = 1u << 0,
  kBase = 1u << 1,
  kBackup = 1u << 2,  // --backup and --backup-dir
  kVerify = 1u << 3,
  kJson = 1u << 4,
  kKeyboard = 1u << 5,
  kDevice = 1u << 6,
  kSerial = 1u << 7,
  kWait = 1u << 8,
  kIfDifferent = 1u << 9,
  kAll = 1u << 10,
  kProgress = 1u << 11,  // --quiet and --progress
  kSheet = 1u << 12,  // render's --text, --content, --pitch, --paper, --landscape, --dpi, --format
};

// What each command takes: how many file names, and which options.
struct CommandRule {
  const char* name;
  std::size_t files;
  unsigned options;
};

// The commands that move packages choose a keyboard and show progress.
constexpr unsigned kTransfer = kDevice | kSerial | kWait | kProgress;

constexpr CommandRule kCommandRules[] = {
    {"new", 1, kModel},
    {"check", 1, kJson},
    {"dump", 1, kModel | kJson},
    {"export", 2, kModel},
    {"import", 2, kModel | kBase},
    {"push", 1, kModel | kBackup | kVerify | kJson | kTransfer | kIfDifferent | kAll},
    {"pull", 1, kJson | kTransfer},
    {"diff", 2, kModel | kJson | kKeyboard | kTransfer},
    {"list", 0, kJson | kSerial},
    {"doctor", 0, 0},
    {"render", 2, kModel | kSheet},
};

const CommandRule* FindRule(const std::string& command) {
  for (const CommandRule& rule : kCommandRules) {
    if (command == rule.name)
      return &rule;
  }
  return nullptr;
}

// The options that take a value, and the value each fills.
struct ValueOption {
  const char* name;
  std::optional<std::string> Arguments::*value;
};
const ValueOption kValueOptions[] = {
    {"--model", &Arguments::model},   {"--base", &Arguments::base},
    {"--backup", &Arguments::backup}, {"--backup-dir", &Arguments::backupDir},
    {"--device", &Arguments::device}, {"--serial", &Arguments::serial},
    {"--wait", &Arguments::wait},     {"--text", &Arguments::text},
    {"--pitch", &Arguments::pitch},   {"--paper", &Arguments::paper},
    {"--dpi", &Arguments::dpi},       {"--format", &Arguments::format},
};

// The options that stand alone.
struct FlagOption {
  const char* name;
  bool Arguments::*flag;
};
const FlagOption kFlagOptions[] = {
    {"--verify", &Arguments::verify},
    {"--json", &Arguments::json},
    {"--if-different", &Arguments::ifDifferent},
    {"--all", &Arguments::all},
    {"--quiet", &Arguments::quiet},
    {"--progress", &Arguments::progress},
    {"--content", &Arguments::content},
    {"--landscape", &Arguments::landscape},
};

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

// --wait's seconds: digits only, up to a day, so that a typing slip such as
// "30s" or "-1" is refused rather than read as something else.
std::optional<int> WaitSeconds(const std::string& text) {
  constexpr int kMaxWaitSeconds = 86400;
  if (text.empty() || text.size() > 5)
    return std::nullopt;
  int seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  if (seconds > kMaxWaitSeconds)
    return std::nullopt;
  return seconds;
}

// An option given on the command line, and the bit that lets a command take it.
struct OptionUse {
  const char* name;
  bool given;
  Option option;
};

// Two options that do not go together: the usage error's text names both.
struct Conflict {
  const char* first;
  bool firstGiven;
  const char* second;
  bool secondGiven;
};

// What the options mean together, once each is known to be taken by the command.
bool CheckCombinations(const Arguments& args, bool keyboardSide, std::string& error) {
  // push names the keys under the model when it compares the keyboard with
  // the file; the model means nothing to the write itself.
  if (args.model && args.command == "push" && !args.verify && !args.ifDifferent) {
    error = Usage(kPushModelWithoutVerify);
    return false;
  }
  const Conflict conflicts[] = {
      {"--backup", args.backup.has_value(), "--backup-dir", args.backupDir.has_value()},
      {"--device", args.device.has_value(), "--serial", args.serial.has_value()},
      {"--quiet", args.quiet, "--progress", args.progress},
      // Every keyboard keeps a backup of its own: a folder, never one file.
      {"--all", args.all, "--backup", args.backup.has_value()},
      {"--all", args.all, "--device", args.device.has_value()},
      {"--all", args.all, "--serial", args.serial.has_value()},
  };
  for (const Conflict& conflict : conflicts) {
    if (conflict.firstGiven && conflict.secondGiven) {
      error = Usage(kOptionsExclusive, {args.command, conflict.first, conflict.second});
      return false;
    }
  }
  // Standard output holds the template or the document, not both.
  const bool templateOut =
      (args.command == "pull" && args.files.size() == 1 && args.files[0] == "-") ||
      (args.backup && *args.backup == "-");
  if (args.json && templateOut) {
    error = Usage(kJsonAndTemplateOut, {args.command});
    return false;
  }
  // diff reads a keyboard only for a --keyboard side.
  if (args.command == "diff" && !keyboardSide) {
    const OptionUse keyboardOnly[] = {{"--device", args.device.has_value(), kDevice},
                                      {"--serial", args.serial.has_value(), kSerial},
                                      {"--wait", args.wait.has_value(), kWait}};
    for (const OptionUse& use : keyboardOnly) {
      if (use.given) {
        error = Usage(kDiffOptionWithoutKeyboard, {use.name});
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::string Usage(std::string_view problem, std::initializer_list<TextArg> args) {
  return FormatText(kUsageMessage, {FormatText(problem, args)});
}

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
      {"--model", args.model.has_value(), kModel},
      {"--base", args.base.has_value(), kBase},
      {"--backup", args.backup.has_value(), kBackup},
      {"--backup-dir", args.backupDir.has_value(), kBackup},
      {"--verify", args.verify, kVerify},
      {"--json", args.json, kJson},
      {"--keyboard", !keyboard.empty(), kKeyboard},
      {"--device", args.device.has_value(), kDevice},
      {"--serial", args.serial.has_value(), kSerial},
      {"--wait", args.wait.has_value(), kWait},
      {"--if-different", args.ifDifferent, kIfDifferent},
      {"--all", args.all, kAll},
      {"--quiet", args.quiet, kProgress},
      {"--progress", args.progress, kProgress},
      {"--text", args.text.has_value(), kSheet},
      {"--content", args.content, kSheet},
      {"--pitch", args.pitch.has_value(), kSheet},
      {"--paper", args.paper.has_value(), kSheet},
      {"--landscape", args.landscape, kSheet},
      {"--dpi", args.dpi.has_value(), kSheet},
      {"--format", args.format.has_value(), kSheet},
  };
  for (const OptionUse& use : uses) {
    if (use.given && (rule->options & use.option) == 0) {
      error = Usage(kOptionNotTaken, {args.command, use.name});
      return std::nullopt;
    }
  }
  if (args.wait) {
    const std::optional<int> seconds = WaitSeconds(*args.wait);
    if (!seconds) {
      error = Usage(kWaitNotSeconds, {*args.wait});
      return std::nullopt;
    }
    args.waitSeconds = *seconds;
  }
  if (!CheckCombinations(args, !keyboard.empty(), error))
    return std::nullopt;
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
