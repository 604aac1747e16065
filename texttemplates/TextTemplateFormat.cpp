#include <cstddef>

#include "texttemplates/TextTemplate.h"

namespace zeph {

std::string EscapeField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == ',')
      escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

TextTemplateRow ParseTextTemplateLine(std::string_view line) {
  TextTemplateRow row;
  // Field 2 is the third field: it is scanned like the others but kept nowhere.
  std::string* const fields[] = {&row.legend, &row.content, nullptr};
  int field = 0;
  bool escaped = false;
  for (const char c : line) {
    if (!escaped && c == ',') {
      if (field < 2)
        ++field;
      continue;
    }
    if (!escaped && c == '\\') {
      escaped = true;
      continue;
    }
    if (fields[field] != nullptr)
      fields[field]->push_back(c);
    escaped = false;
  }
  return row;
}

std::vector<TextTemplateRow> ParseTextTemplate(std::string_view fileBytes) {
  std::vector<TextTemplateRow> rows;
  std::size_t start = 0;
  for (std::size_t end = fileBytes.find('\n'); end != std::string_view::npos;
       end = fileBytes.find('\n', start)) {
    std::string_view line = fileBytes.substr(start, end - start);
    // A CR directly before the LF belongs to the line end; any other CR is text.
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    rows.push_back(ParseTextTemplateLine(line));
    start = end + 1;
  }
  return rows;
}

bool ApplyTextTemplate(const std::vector<TextTemplateRow>& rows, KeyLayout& layout,
                       KeyTexts& texts) {
  const std::size_t keyCount = static_cast<std::size_t>(layout.keyCount);
  for (std::size_t position = 0; position < rows.size() && position < keyCount; ++position) {
    layout.legend[position] = rows[position].legend;
    texts[layout.keyNumber[position]] = rows[position].content;
  }
  return rows.size() == keyCount;
}

std::string FormatTextTemplate(const KeyLayout& layout, const KeyTexts& texts) {
  std::string file;
  for (int position = 0; position < layout.keyCount; ++position) {
    file += EscapeField(layout.legend[position]);
    file += ',';
    file += EscapeField(texts[layout.keyNumber[position]]);
    // Written the same on every platform so files move between them unchanged.
    file += "\r\n";
  }
  return file;
}

}  // namespace zeph
