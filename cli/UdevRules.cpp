#include "cli/UdevRules.h"

#include <sstream>
#include <string_view>
#include <utility>

namespace zeph::cli {
namespace {

// udev's blanks; commas separate keys as blanks do.
constexpr std::string_view kBlanks = " \t\n\r";
constexpr std::string_view kSeparators = " \t\n\r,";
// The two-character operators first, so that == is not read as =.
constexpr std::string_view kOperators[] = {"==", "!=", "+=", "-=", ":=", "="};

std::size_t Skip(const std::string& text, std::size_t from, std::string_view chars) {
  const std::size_t next = text.find_first_not_of(chars, from);
  return next == std::string::npos ? text.size() : next;
}

// Where the key that starts at begin ends: at a blank, =, { or an operator.
std::size_t KeyEnd(const std::string& rule, std::size_t begin) {
  for (std::size_t at = begin; at < rule.size(); ++at) {
    const char c = rule[at];
    if (kBlanks.find(c) != std::string_view::npos || c == '=' || c == '{')
      return at;
    if (std::string_view("+-!:").find(c) != std::string_view::npos && at + 1 < rule.size() &&
        rule[at + 1] == '=')
      return at;
  }
  return std::string::npos;
}

// The quoted value at at, after at most one e (escapes) and one i (any case)
// prefix; at moves past its closing quote.
std::optional<std::string> QuotedValue(const std::string& rule, std::size_t& at) {
  bool escaped = false;
  bool anyCase = false;
  for (int prefix = 0; prefix < 2 && at < rule.size() && rule[at] != '"'; ++prefix, ++at) {
    if (rule[at] == 'e' && !escaped)
      escaped = true;
    else if (rule[at] == 'i' && !anyCase)
      anyCase = true;
    else
      return std::nullopt;
  }
  if (at >= rule.size() || rule[at] != '"')
    return std::nullopt;
  std::string value;
  for (++at; at < rule.size() && rule[at] != '"'; ++at) {
    // A plain value knows only \" as an escape; an e value takes every
    // backslash as one, and its keys here are read for their plain words.
    if (rule[at] == '\\' && at + 1 < rule.size() && (escaped || rule[at + 1] == '"'))
      ++at;
    value.push_back(rule[at]);
  }
  if (at >= rule.size())
    return std::nullopt;
  ++at;
  return value;
}

}  // namespace

std::vector<std::string> UdevRules(const std::string& text) {
  std::vector<std::string> rules;
  std::optional<std::string> continued;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::string rule = line.substr(Skip(line, 0, kBlanks));
    if (!rule.empty() && rule.front() == '#')
      continue;
    if (continued)
      rule = *continued + rule;
    if (!rule.empty() && rule.back() == '\\') {
      rule.pop_back();
      continued = rule;
      continue;
    }
    continued.reset();
    if (!rule.empty())
      rules.push_back(rule);
  }
  return rules;
}

std::optional<std::vector<UdevRuleKey>> UdevRuleKeys(const std::string& rule) {
  std::vector<UdevRuleKey> keys;
  for (std::size_t at = Skip(rule, 0, kSeparators); at < rule.size();
       at = Skip(rule, at, kSeparators)) {
    const std::size_t begin = at;
    at = KeyEnd(rule, begin);
    if (at == std::string::npos || at == begin)
      return std::nullopt;
    if (rule[at] == '{') {
      at = rule.find('}', at);
      if (at == std::string::npos)
        return std::nullopt;
      ++at;
    }
    UdevRuleKey key;
    key.key = rule.substr(begin, at - begin);
    at = Skip(rule, at, kBlanks);
    for (const std::string_view op : kOperators) {
      if (rule.compare(at, op.size(), op) == 0) {
        key.op = std::string(op);
        break;
      }
    }
    if (key.op.empty())
      return std::nullopt;
    at = Skip(rule, at + key.op.size(), kBlanks);
    std::optional<std::string> value = QuotedValue(rule, at);
    if (!value)
      return std::nullopt;
    key.value = std::move(*value);
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace zeph::cli
