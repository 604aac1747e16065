#pragma once

#include <string>

namespace zeph {

// The text of the "Special Function Key Word Table" window: a heading, one line
// per key word with its description, groups apart by an empty line, and a note.
// Lines end with a line feed.
std::string KeyWordTableText();

}  // namespace zeph
