#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zeph {

// The card reader's strings as the dialog shows them: 0x0D, 0x0A and 0x09 as
// "[CR]", "[LF]" and "[TB]", "[" doubled, every other byte itself.

// A string field's bytes (up to its first 0xFF) in the text form.
std::string CardTextForm(std::string_view bytes);
// The text form back into at most `width` bytes as the store writes them:
// a malformed sequence writes nothing but takes its byte's place, so that
// byte stays 0xFF. The result has exactly `width` bytes.
std::string CardTextToBytes(std::string_view text, int width);
// The strict reading of a text box: the bytes, or nothing at the first
// malformed sequence (a "[" at the end included).
std::optional<std::string> ParseCardText(std::string_view text);

}  // namespace zeph
