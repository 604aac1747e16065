#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeph::cli {

// One key of a udev rule: KEY{attribute} OPERATOR "value".
struct UdevRuleKey {
  std::string key;    // with its attribute, as ATTRS{idVendor}
  std::string op;     // ==, !=, +=, -=, = or :=
  std::string value;  // without its quotes, \" read as "
};

// The rules of a rule file as udev reads them: a line whose first character
// other than a blank is # is a comment, even within a continued rule; a line
// that ends in \ goes on in the next one, joined without the \ and the next
// line's leading blanks; a blank line ends a continued rule; a rule still
// continued at the end of the file is dropped.
std::vector<std::string> UdevRules(const std::string& text);

// The keys of one rule, blanks and commas between them and around their
// operators as udev allows; empty when udev refuses the rule as a whole for a
// key it cannot read.
std::optional<std::vector<UdevRuleKey>> UdevRuleKeys(const std::string& rule);

}  // namespace zeph::cli
