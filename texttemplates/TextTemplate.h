#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "models/KeyLayout.h"
#include "template/KeyCodec.h"
#include "template/MessageSink.h"

namespace zeph {

// A text template of the largest model is a few kilobytes: a larger input is no
// text template, and reading it whole (an endless device, a huge file) would
// hang or exhaust memory.
constexpr std::size_t kMaxTextTemplateBytes = 1024 * 1024;
// "The text file: <path> is larger than 1048576 bytes: it is no text template."
std::string TooLargeMessage(const std::string& path);

// "The text file: <path> can't be written !! Error code = n"
std::string CantWriteMessage(const std::string& path, int errorNumber);
// "The text file: <path> is NOT in the directory !! Error code = n"
std::string NotInDirectoryMessage(const std::string& path, int errorNumber);

struct TextTemplateRow {
  std::string legend;
  std::string content;
};

// A backslash or comma that belongs to the text gets a backslash in front.
std::string EscapeField(std::string_view text);
// One line without its line end -> legend and content (a third field is ignored).
TextTemplateRow ParseTextTemplateLine(std::string_view line);
// The completed lines of a file (a last line without a line end is not one);
// LF and CR LF line ends are both accepted.
std::vector<TextTemplateRow> ParseTextTemplate(std::string_view fileBytes);
// Row i sets the legend of position i and the text of its key number, for
// every row below the key count; rows beyond are ignored. True when the row
// count equals the key count.
bool ApplyTextTemplate(const std::vector<TextTemplateRow>& rows, KeyLayout& layout,
                       KeyTexts& texts);
// The file's bytes: one line per position, CR LF line ends.
std::string FormatTextTemplate(const KeyLayout& layout, const KeyTexts& texts);

// Writes the text template; shows kTextFileCannotBeWrittenMessage
// on failure. The file is replaced only by a complete new one.
bool ExportTextTemplate(const std::string& path, const KeyLayout& layout, const KeyTexts& texts,
                        MessageSink& messages);
enum class ImportStatus { Ok, CannotOpen, TooLarge, RowCountWrong };
// Reads the bytes of a text template file, at most kMaxTextTemplateBytes.
// CannotOpen sets error to the system's error number.
ImportStatus ReadTextTemplateFile(const std::string& path, std::string& fileBytes, int& error);
// Reads a text template into the legends and key texts; shows the open failure,
// the size failure or the row count message. Lines up to the key count stay
// applied even when the row count is wrong.
ImportStatus ImportTextTemplate(const std::string& path, KeyLayout& layout, KeyTexts& texts,
                                MessageSink& messages);

// WorkDir + "/" + the model's default text template name.
std::string DefaultTextTemplatePath(const std::string& workDir, int typeCode);

}  // namespace zeph
