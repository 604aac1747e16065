#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph {

// The file, in the folder tpush runs in, whose first line names the template file.
constexpr const char* kTemplateListName = "Template.txt";
// The longest first line, in bytes before its line feed, that names a file:
// a file name with room to spare.
constexpr std::size_t kMaxTemplateListLine = 512;

// The template file name from the bytes of "Template.txt": the first line (up
// to a line feed or the end) keeps only bytes 0x20..0x7E, loses its first five
// characters, unread, loses its trailing blanks and is upper-cased (ASCII
// letters). May be empty.
std::string TemplateFileNameFrom(std::string_view listBytes);

// Reads the first line of the list file at path into name; false when the file
// cannot be opened or is no regular file (a FIFO, a device), which is never
// read. Reading stops at the first line feed; a first line longer than
// kMaxTemplateListLine names no file (name is empty). Like the template file,
// the list is found whatever the case of its name.
bool ReadTemplateFileName(const std::string& path, std::string& name);

}  // namespace zeph
