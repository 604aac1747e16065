#include "cli/Doctor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>

#include "cli/CliMessages.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardSurvey.h"
#include "cli/Printable.h"
#include "cli/StandardStreams.h"
#include "cli/UdevRules.h"
#include "link/KeyboardLock.h"
#include "link/LinkSettings.h"
#include "platform/AccessList.h"
#include "platform/DeviceAccess.h"
#include "platform/FolderAccess.h"
#include "platform/RegularFileRead.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// udev's folders in its order: a file in an earlier one takes the place of one
// of the same name in a later one. /lib comes after /usr/lib, so that where it
// is a link to /usr/lib the rule is named by the path the package installs.
constexpr const char* kSystemRuleFolders[] = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                              "/usr/local/lib/udev/rules.d",
                                              "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value & 0xFFFFu);
  return text;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The value a rule matches KEY against (KEY=="value"), lower-cased; empty
// when the rule does not.
std::string MatchValue(const std::vector<UdevRuleKey>& keys, const std::string& key) {
  for (const UdevRuleKey& each : keys) {
    if (each.key == key && each.op == "==")
      return Lower(each.value);
  }
  return {};
}

// Whether a key sets a value (=, += or :=) rather than matching or removing one.
bool Assigns(const UdevRuleKey& key) {
  return key.op == "=" || key.op == "+=" || key.op == ":=";
}

bool TagsUaccess(const std::vector<UdevRuleKey>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](const UdevRuleKey& key) {
    return key.key == "TAG" && Assigns(key) && key.value == "uaccess";
  });
}

// The MODE a rule gives the node when it lets every user read and write it;
// empty when it gives none or one that does not.
std::string ModeForEveryUser(const std::vector<UdevRuleKey>& keys) {
  std::string mode;
  for (const UdevRuleKey& key : keys) {
    if (key.key == "MODE" && Assigns(key))
      mode = key.value;
  }
  if (mode.empty() || mode.size() > 4 || mode.find_first_not_of("01234567") != std::string::npos)
    return {};
  return (std::stoul(mode, nullptr, 8) & 06u) == 06u ? mode : std::string();
}

// The largest rule file that is read: a rule takes a few lines.
constexpr std::size_t kMaxRuleFileBytes = 64 * 1024;

// What the rules that name the identifiers of link.conf give, the best of them.
enum class RuleGrant {
  NoRule,        // no rule names them
  NoAccess,      // a rule names them but gives no access
  EveryUser,     // by a MODE that lets every user read and write the node
  LocalSession,  // by TAG+="uaccess"
};

struct RuleCheck {
  std::string path;  // empty: not installed
  int error = 0;     // why the file cannot be read; 0: it was read
  RuleGrant grant = RuleGrant::NoRule;
  std::string mode;   // the MODE of RuleGrant::EveryUser
  std::string found;  // the identifiers the last rule that names any names
};

RuleCheck CheckRule(const LinkSettings& settings) {
  RuleCheck check;
  for (const std::string& folder : UdevRuleFolders()) {
    const std::string path = folder + "/" + std::string(kUdevRuleName);
    std::string text;
    const int error = ReadRegularFile(path, kMaxRuleFileBytes, text);
    if (error == ENOENT || error == ENOTDIR)
      continue;
    check.path = path;
    // Readable or not, the first folder that holds it is the one udev uses.
    check.error = error;
    if (error != 0)
      return check;
    // Only rules count, as udev reads them: not a comment, nor a rule that
    // udev refuses.
    for (const std::string& rule : UdevRules(text)) {
      const std::optional<std::vector<UdevRuleKey>> keys = UdevRuleKeys(rule);
      if (!keys)
        continue;
      const std::string vendor = MatchValue(*keys, "ATTRS{idVendor}");
      const std::string product = MatchValue(*keys, "ATTRS{idProduct}");
      if (vendor.empty() && product.empty())
        continue;
      check.found = vendor + ":" + product;
      if (vendor != Hex4(settings.vendorId) || product != Hex4(settings.productId))
        continue;
      RuleGrant grant = RuleGrant::NoAccess;
      const std::string mode = ModeForEveryUser(*keys);
      if (TagsUaccess(*keys))
        grant = RuleGrant::LocalSession;
      else if (!mode.empty())
        grant = RuleGrant::EveryUser;
      if (grant > check.grant) {
        check.grant = grant;
        check.mode = mode;
      }
    }
    return check;  // the first folder that holds it is the one udev uses
  }
  return check;
}

// An SSH login, or one outside any session, is not the active local session
// that the uaccess tag gives devices to.
bool ActiveLocalSession() {
  const char* session = std::getenv("XDG_SESSION_ID");
  const char* ssh = std::getenv("SSH_CONNECTION");
  return session != nullptr && *session != '\0' && (ssh == nullptr || *ssh == '\0');
}

// Why this user may not open a device node, with the way out.
std::string DeniedWhy(const std::string& node, const RuleCheck& rule) {
  if (!DeviceAccessByUdevRules())
    return FormatText(kDeniedBySystemFix);
  if (rule.path.empty())
    return FormatText(kDeniedNoRule, {kPackageUdevRule});
  if (rule.error != 0)
    return FormatText(kDeniedRuleUnreadable, {rule.path, kPackageUdevRule});
  if (rule.grant == RuleGrant::NoRule)
    return FormatText(kDeniedRuleMismatch, {rule.path});
  if (rule.grant == RuleGrant::NoAccess)
    return FormatText(kDeniedRuleNoAccess, {rule.path});
  // Access for every user does not depend on the session or an access list.
  if (rule.grant == RuleGrant::EveryUser)
    return FormatText(kDeniedRuleNotApplied);
  if (!ActiveLocalSession())
    return FormatText(kDeniedNotLocalSession);
  if (!HasAccessList(node))
    return FormatText(kDeniedRuleNotApplied);
  return FormatText(kDeniedNoAcl);
}

// The fix for a keyboard that another program holds: wait for it, named
// when its lock file names it.
std::string WaitFix(const LinkSettings& settings, const std::string& keyboard) {
  const std::string holder = LockHolder(settings.lockFolder, keyboard);
  return holder.empty() ? FormatText(kWaitFix) : FormatText(kWaitForProcessFix, {holder});
}

struct LockFolderFix {
  FolderAccess access;
  std::string_view fix;
};
constexpr LockFolderFix kLockFolderFixes[] = {
    {FolderAccess::Missing, kLockFolderMissingFix},
    {FolderAccess::NotFolder, kLockFolderNotFolderFix},
    {FolderAccess::NotWritable, kLockFolderNotWritableFix},
    {FolderAccess::OpenToAll, kLockFolderNotStickyFix},
};

// The fix for a keyboard whose lock cannot be made: what is wrong with the
// lock folder, else with the keyboard's lock file in it.
std::string LockFix(const LinkSettings& settings, const std::string& keyboard) {
  const FolderAccess access = CheckFolderAccess(settings.lockFolder);
  for (const LockFolderFix& known : kLockFolderFixes) {
    if (known.access == access)
      return FormatText(known.fix, {settings.lockFolder});
  }
  return FormatText(kLockFileFix, {KeyboardLockFile(settings.lockFolder, keyboard)});
}

// The fix for a keyboard that was found but cannot be used, by its state.
std::string StateFix(const LinkSettings& settings, const SurveyEntry& entry,
                     const std::string& keyboard) {
  switch (entry.state) {
    case KeyboardState::Busy:
      return WaitFix(settings, keyboard);
    case KeyboardState::LockFailed:
      return LockFix(settings, keyboard);
    case KeyboardState::NotFamily:
      return FormatText(kNotFamilyFix);
    case KeyboardState::Unreachable:
      return FormatText(entry.refusal.empty() ? kDriverCannotBeReachedFix : kDriverRefusedFix);
    default:
      // Silent or unopenable: the port driver reaches its keyboard through
      // the cable to the terminal; a USB one starts afresh when plugged in.
      return FormatText(entry.usb ? kReplugFix : kCableFix);
  }
}

// The lines hold strings from outside (device strings and paths, rule lines,
// settings): their control characters are shown escaped, as list shows them,
// so that none drives the terminal.
class Report {
 public:
  void Ok(const std::string& text) { text_ += FormatText(kDoctorOk, {Printable(text)}); }
  void Problem(const std::string& text, const std::string& fix) {
    text_ += fix.empty() ? FormatText(kDoctorProblem, {Printable(text)})
                         : FormatText(kDoctorProblemWithFix, {Printable(text), Printable(fix)});
  }
  void Note(const std::string& text) { text_ += FormatText(kDoctorNote, {Printable(text)}); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Whether the udev rule lets this user open the keyboard's nodes.
void ReportRule(const RuleCheck& rule, const std::string& ids, Report& report) {
  if (rule.path.empty())
    report.Problem(FormatText(kRuleMissing, {kUdevRuleName}),
                   FormatText(kRuleMissingFix, {kPackageUdevRule}));
  else if (rule.error != 0)
    report.Problem(FormatText(kRuleUnreadable, {rule.path, RegularFileReadErrorText(rule.error)}),
                   FormatText(kRuleUnreadableFix, {kPackageUdevRule}));
  else if (rule.grant == RuleGrant::NoRule)
    report.Problem(
        FormatText(kRuleMismatch,
                   {rule.path, rule.found.empty() ? FormatText(kRuleNoIds) : rule.found, ids}),
        FormatText(kRuleMismatchFix));
  else if (rule.grant == RuleGrant::NoAccess)
    report.Problem(FormatText(kRuleNoAccess, {rule.path, ids}), FormatText(kRuleNoAccessFix));
  else if (rule.grant == RuleGrant::EveryUser)
    report.Ok(FormatText(kRuleMatchesEveryUser, {rule.path, ids, rule.mode}));
  else
    report.Ok(FormatText(kRuleMatches, {rule.path, ids}));
}

}  // namespace

std::vector<std::string> UdevRuleFolders() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("ZEPH_UDEV_RULES_PATH"); path != nullptr && *path != '\0') {
    std::istringstream entries(path);
    std::string folder;
    while (std::getline(entries, folder, ':')) {
      if (!folder.empty())
        folders.push_back(folder);
    }
    return folders;
  }
  return {std::begin(kSystemRuleFolders), std::end(kSystemRuleFolders)};
}

int Doctor(const LoadedLinkSettings& loaded, MessageSink& messages) {
  const LinkSettings& settings = loaded.settings;
  Report report;

  std::string from = loaded.files.empty() ? FormatText(kDoctorDefaultSettings) : std::string();
  for (const std::string& file : loaded.files)
    from = from.empty() ? file : FormatText(kDoctorThenSettings, {from, file});
  report.Note(FormatText(kDoctorSettings, {from, Hex4(settings.vendorId), Hex4(settings.productId),
                                           settings.driverSocket, settings.lockFolder}));
  for (const LinkSettingsProblem& problem : loaded.problems)
    report.Problem(LinkSettingsProblemText(problem),
                   FormatText(problem.line == 0 ? kSettingsFileFix : kSettingsLineFix));

  const std::string ids = Hex4(settings.vendorId) + ":" + Hex4(settings.productId);
  const RuleCheck rule = DeviceAccessByUdevRules() ? CheckRule(settings) : RuleCheck{};
  if (DeviceAccessByUdevRules())
    ReportRule(rule, ids, report);

  const std::vector<SurveyEntry> entries = SurveyKeyboards(settings);
  bool anyNode = false;
  for (const SurveyEntry& entry : entries) {
    if (!entry.usb) {
      const std::string where =
          FormatText(kDriverAt, {DriverSocketText(settings.driverSocket, entry.refusal)});
      if (entry.state == KeyboardState::Answers)
        report.Ok(FormatText(kDriverAnswers, {where}));
      else
        report.Problem(entry.state == KeyboardState::Unreachable
                           ? FormatText(kDriverCannotBeReached, {where})
                           : FormatText(kWithDetail, {where, entry.detail}),
                       StateFix(settings, entry, entry.lock));
      continue;
    }
    anyNode = true;
    const std::string node = FormatText(
        kHidrawNode,
        {entry.device, entry.product.empty() ? FormatText(kNoProductString) : entry.product});
    switch (entry.state) {
      case KeyboardState::Answers:
        report.Ok(FormatText(kNodeAnswers, {node}));
        break;
      case KeyboardState::Denied:
        report.Problem(FormatText(kNodeDenied, {node}), DeniedWhy(entry.device, rule));
        break;
      default:
        report.Problem(FormatText(kWithDetail, {node, entry.detail}),
                       StateFix(settings, entry, entry.lock));
        break;
    }
  }
  if (!anyNode)
    report.Problem(FormatText(kNoNode, {ids}), FormatText(kNoNodeFix));

  if (const int error = WriteStandardOutput(report.Text())) {
    messages.Show(SaveFailedMessage(kStandardStreamName, error));
    return kCannotWrite;
  }
  return SurveyExit(entries);
}

}  // namespace zeph::cli
