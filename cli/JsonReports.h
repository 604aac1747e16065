#pragma once

#include <string>

#include "document/TemplateComparison.h"
#include "document/TemplateDocument.h"
#include "template/TemplateImage.h"

namespace zeph::cli {

// The documents of --json, one per command, each ending in a line end. The
// schema is in the README; it only ever grows by new fields, and
// "schemaVersion" changes when a field changes its meaning.

// Texts of the template are byte strings: each byte is written as the
// character U+0000 to U+00FF of the same number (read as Latin-1), so every
// text survives as it is. File names are the system's, written as UTF-8; a
// byte of one that is not UTF-8 becomes U+FFFD.

// What one side of a comparison or a checked file is.
struct JsonSource {
  std::string name;  // a file name, "-" for standard input; unused for the keyboard
  bool keyboard;
  ImageCheck check;
};

std::string CheckJson(const JsonSource& file);
std::string DumpJson(const JsonSource& file, const TemplateDocument& doc);
std::string DiffJson(const JsonSource& first, const JsonSource& second, int typeCode,
                     const TemplateComparison& comparison);
// push and pull: what was done, to which keyboard; typeCode names push's keys.
struct TransferReport;
std::string TransferJson(const TransferReport& report, int typeCode);

}  // namespace zeph::cli
