#include "cli/Doctor.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/CliMessages.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardSurvey.h"
#include "cli/Printable.h"
#include "cli/StandardStreams.h"
#include "link/LinkSettings.h"
#include "platform/RegularFileRead.h"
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

// The value of KEY=="value" in a rule line, lower-cased; empty when absent.
std::string RuleValue(const std::string& line, const std::string& key) {
  const std::string pattern = key + "==\"";
  const std::size_t start = line.find(pattern);
  if (start == std::string::npos)
    return {};
  const std::size_t from = start + pattern.size();
  const std::size_t end = line.find('"', from);
  return end == std::string::npos ? std::string() : Lower(line.substr(from, end - from));
}

// The largest rule file that is read: a rule takes a few lines.
constexpr std::size_t kMaxRuleFileBytes = 64 * 1024;

struct RuleCheck {
  std::string path;  // empty: not installed
  int error = 0;     // why the file cannot be read; 0: it was read
  bool matches = false;
  std::string found;  // the identifiers the rule names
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
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      const std::string vendor = RuleValue(line, "ATTRS{idVendor}");
      const std::string product = RuleValue(line, "ATTRS{idProduct}");
      if (vendor.empty() && product.empty())
        continue;
      check.found = vendor + ":" + product;
      if (vendor == Hex4(settings.vendorId) && product == Hex4(settings.productId) &&
          line.find("uaccess") != std::string::npos)
        check.matches = true;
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
  if (rule.path.empty())
    return FormatText(kDeniedNoRule, {kPackageUdevRule});
  if (rule.error != 0)
    return FormatText(kDeniedRuleUnreadable, {rule.path, kPackageUdevRule});
  if (!rule.matches)
    return FormatText(kDeniedRuleMismatch, {rule.path});
  if (!ActiveLocalSession())
    return FormatText(kDeniedNotLocalSession);
  struct stat status {};
  const bool hasAcl = ::stat(node.c_str(), &status) == 0 &&
                      ::getxattr(node.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
  if (!hasAcl)
    return FormatText(kDeniedRuleNotApplied);
  return FormatText(kDeniedNoAcl);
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

  const RuleCheck rule = CheckRule(settings);
  const std::string ids = Hex4(settings.vendorId) + ":" + Hex4(settings.productId);
  if (rule.path.empty())
    report.Problem(FormatText(kRuleMissing, {kUdevRuleName}),
                   FormatText(kRuleMissingFix, {kPackageUdevRule}));
  else if (rule.error != 0)
    report.Problem(FormatText(kRuleUnreadable, {rule.path, RegularFileReadErrorText(rule.error)}),
                   FormatText(kRuleUnreadableFix, {kPackageUdevRule}));
  else if (!rule.matches)
    report.Problem(
        FormatText(kRuleMismatch,
                   {rule.path, rule.found.empty() ? FormatText(kRuleNoIds) : rule.found, ids}),
        FormatText(kRuleMismatchFix));
  else
    report.Ok(FormatText(kRuleMatches, {rule.path, ids}));

  const std::vector<SurveyEntry> entries = SurveyKeyboards(settings);
  bool anyNode = false;
  for (const SurveyEntry& entry : entries) {
    if (!entry.usb) {
      const std::string where =
          FormatText(kDriverAt, {DriverSocketText(settings.driverSocket, entry.refusal)});
      if (entry.state == KeyboardState::Answers)
        report.Ok(FormatText(kDriverAnswers, {where}));
      else if (entry.state == KeyboardState::Unreachable)
        report.Problem(FormatText(kDriverCannotBeReached, {where}),
                       FormatText(kDriverCannotBeReachedFix));
      else
        report.Problem(FormatText(kWithDetail, {where, entry.detail}),
                       FormatText(entry.state == KeyboardState::Busy ? kWaitFix : kCableFix));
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
      case KeyboardState::Busy:
        report.Problem(FormatText(kWithDetail, {node, entry.detail}), FormatText(kWaitFix));
        break;
      default:
        report.Problem(FormatText(kWithDetail, {node, entry.detail}), FormatText(kReplugFix));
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
