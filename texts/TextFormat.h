#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace zeph {

// One value put into a text: a string or a whole number, written as the
// text shows it.
class TextArg {
 public:
  TextArg(std::string_view text) : text_(text) {}
  TextArg(const char* text) : text_(text == nullptr ? "" : text) {}
  TextArg(const std::string& text) : text_(text) {}
  TextArg(char c) : text_(1, c) {}
  template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number> &&
                                                         !std::is_same_v<Number, bool> &&
                                                         !std::is_same_v<Number, char>>>
  TextArg(Number value) : text_(std::to_string(value)) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Fills the placeholders %1 to %9 of text with the first to the ninth value,
// in any order and as often as the text names them; %% is one percent sign.
// A placeholder without a value and a % before anything else stay as they
// are, so a wrong text shows its fault instead of losing words. Values are
// put in as they are, never read for placeholders themselves.
std::string FormatText(std::string_view text, std::initializer_list<TextArg> args = {});

}  // namespace zeph
