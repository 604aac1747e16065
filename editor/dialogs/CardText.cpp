#include "editor/dialogs/CardText.h"

#include <algorithm>
#include <cstddef>

#include "template/CardString.h"

namespace zeph {

namespace {

// A control character and its bracket form.
struct BracketWord {
  char byte;
  std::string_view text;
};

constexpr BracketWord kBracketWords[] = {
    {'\x0D', "[CR]"},
    {'\x0A', "[LF]"},
    {'\x09', "[TB]"},
};

constexpr char kOpen = '[';

// One character or bracket sequence of a text: the byte it stands for, or
// none when the sequence is malformed, and how many characters it takes.
struct Token {
  std::optional<char> byte;
  std::size_t length;
};

// A malformed sequence takes the characters up to and including the first one
// that does not fit, so "[" and one more, "[C" and one more, "[CR" and one more.
Token ReadToken(std::string_view text, std::size_t at) {
  if (text[at] != kOpen)
    return {text[at], 1};
  const std::string_view rest = text.substr(at);
  if (rest.size() > 1 && rest[1] == kOpen)
    return {kOpen, 2};
  for (const BracketWord& word : kBracketWords) {
    if (rest.size() < 2 || rest[1] != word.text[1])
      continue;
    std::size_t matched = 2;
    while (matched < word.text.size() && matched < rest.size() &&
           rest[matched] == word.text[matched])
      ++matched;
    if (matched == word.text.size())
      return {word.byte, matched};
    return {std::nullopt, std::min(matched + 1, rest.size())};
  }
  return {std::nullopt, std::min<std::size_t>(2, rest.size())};
}

}  // namespace

std::string CardTextForm(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (byte == kCardStringEnd)
      break;
    const auto word = std::find_if(std::begin(kBracketWords), std::end(kBracketWords),
                                   [byte](const BracketWord& w) { return w.byte == byte; });
    if (word != std::end(kBracketWords))
      text += word->text;
    else if (byte == kOpen)
      text += "[[";
    else
      text += byte;
  }
  return text;
}

std::string CardTextToBytes(std::string_view text, int width) {
  std::string bytes(static_cast<std::size_t>(std::max(width, 0)), kCardStringEnd);
  std::size_t out = 0;
  for (std::size_t at = 0; at < text.size() && out < bytes.size(); ++out) {
    const Token token = ReadToken(text, at);
    if (token.byte)
      bytes[out] = *token.byte;
    at += token.length;
  }
  return bytes;
}

std::optional<std::string> ParseCardText(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    const Token token = ReadToken(text, at);
    if (!token.byte)
      return std::nullopt;
    bytes += *token.byte;
    at += token.length;
  }
  return bytes;
}

}  // namespace zeph
