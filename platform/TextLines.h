#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zeph {

// A stream of text that arrives in pieces, taken apart into lines: each
// complete line of pending goes to line without its line end and leaves
// pending; once the stream has ended, what is left is a line of its own.
void TakeLines(std::string& pending, bool ended,
               const std::function<void(std::string_view line)>& line);

}  // namespace zeph
