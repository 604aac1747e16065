#include "cli/Doctor.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/CliMessages.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardSurvey.h"
#include "cli/StandardStreams.h"
#include "link/LinkMessages.h"
#include "link/LinkSettings.h"
#include "platform/AtomicFile.h"

namespace zeph::cli {
namespace {

constexpr const char* kSystemRuleFolders[] = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                              "/lib/udev/rules.d", "/usr/lib/udev/rules.d"};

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

struct RuleCheck {
  std::string path;  // empty: not installed
  bool matches = false;
  std::string found;  // the identifiers the rule names
};

RuleCheck CheckRule(const LinkSettings& settings) {
  RuleCheck check;
  for (const std::string& folder : UdevRuleFolders()) {
    const std::string path = folder + "/" + kUdevRuleName;
    std::string text;
    if (ReadWholeFile(path, text) != 0)
      continue;
    check.path = path;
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
    return "no udev rule gives access: install " + std::string(kUdevRuleName) +
           " (the zeph package does), then unplug and plug the keyboard";
  if (!rule.matches)
    return "the udev rule " + rule.path +
           " does not name this keyboard's identifiers: fix it, "
           "then unplug and plug the keyboard";
  if (!ActiveLocalSession())
    return "this is not the active local session, so uaccess does not apply (an SSH login gets "
           "no access): run on the terminal's own session, or give a group access in a rule of "
           "your own and add the user to it";
  struct stat status {};
  const bool hasAcl = ::stat(node.c_str(), &status) == 0 &&
                      ::getxattr(node.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
  if (!hasAcl)
    return "the udev rule is not applied yet: unplug and plug the keyboard (or run "
           "sudo udevadm trigger)";
  return "the node's access list does not name this user: log out and in again, then unplug "
         "and plug the keyboard";
}

class Report {
 public:
  void Ok(const std::string& text) { text_ += "ok    " + text + "\n"; }
  void Problem(const std::string& text, const std::string& fix) {
    text_ += "FAIL  " + text + (fix.empty() ? std::string() : " -- fix: " + fix) + "\n";
  }
  void Note(const std::string& text) { text_ += "info  " + text + "\n"; }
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

int Doctor(MessageSink& messages) {
  std::vector<std::string> files;
  const LinkSettings settings = LoadLinkSettings(&files);
  Report report;

  std::string from =
      files.empty() ? std::string("the built-in defaults (no link.conf found)") : std::string();
  for (const std::string& file : files)
    from += (from.empty() ? "" : ", then ") + file;
  report.Note("link settings from " + from + ": VendorId=" + Hex4(settings.vendorId) +
              " ProductId=" + Hex4(settings.productId) + " DriverSocket=" + settings.driverSocket +
              " LockFolder=" + settings.lockFolder);

  const RuleCheck rule = CheckRule(settings);
  const std::string ids = Hex4(settings.vendorId) + ":" + Hex4(settings.productId);
  if (rule.path.empty())
    report.Problem(std::string("the udev rule ") + kUdevRuleName + " is not installed",
                   "install the zeph package (or copy the rule to /etc/udev/rules.d), then "
                   "unplug and plug the keyboard");
  else if (!rule.matches)
    report.Problem("the udev rule " + rule.path + " names " +
                       (rule.found.empty() ? std::string("no identifiers") : rule.found) +
                       ", link.conf " + ids,
                   "make ATTRS{idVendor} and ATTRS{idProduct} in the rule match VendorId and "
                   "ProductId (with TAG+=\"uaccess\"), then unplug and plug the keyboard");
  else
    report.Ok("the udev rule " + rule.path + " matches " + ids);

  const std::vector<SurveyEntry> entries = SurveyKeyboards(settings);
  bool anyNode = false;
  for (const SurveyEntry& entry : entries) {
    if (!entry.usb) {
      const std::string where = "the port driver service at " + settings.driverSocket;
      if (entry.state == KeyboardState::Answers)
        report.Ok(where + " answers and a keyboard is behind it");
      else if (entry.state == KeyboardState::Unreachable)
        report.Problem(where + " cannot be reached",
                       "start the port driver service, or set DriverSocket in link.conf (not "
                       "needed when the keyboard is on USB)");
      else
        report.Problem(where + ": " + entry.detail,
                       entry.state == KeyboardState::Busy
                           ? "wait for the other program to finish"
                           : "check the keyboard's cable to the terminal");
      continue;
    }
    anyNode = true;
    const std::string node =
        "the hidraw node " + entry.device + " (" +
        (entry.product.empty() ? std::string("no product string") : entry.product) + ")";
    switch (entry.state) {
      case KeyboardState::Answers:
        report.Ok(node + ": this user may open it, and the keyboard answers");
        break;
      case KeyboardState::Denied:
        report.Problem(node + ": this user may not open it", DeniedWhy(entry.device, rule));
        break;
      case KeyboardState::Busy:
        report.Problem(node + ": " + entry.detail, "wait for the other program to finish");
        break;
      default:
        report.Problem(node + ": " + entry.detail, "unplug and plug the keyboard");
        break;
    }
  }
  if (!anyNode)
    report.Problem("no hidraw node with the identifiers " + ids + " is present",
                   "plug the keyboard in over USB, or check VendorId and ProductId in link.conf");

  if (const int error = WriteStandardOutput(report.Text())) {
    messages.Show(SaveFailedMessage(kStandardStreamName, error));
    return kCannotWrite;
  }
  return SurveyExit(entries);
}

}  // namespace zeph::cli
