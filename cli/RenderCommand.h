#pragma once

#include <string>

#include "cli/Arguments.h"
#include "document/TemplateDocument.h"
#include "sheet/SheetOptions.h"
#include "sheet/cairo/SheetFormat.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// What render draws, from its options.
struct RenderChoice {
  SheetFormat format = SheetFormat::Pdf;
  int dpi = kDefaultSheetDpi;
  SheetOptions sheet;
};

// render's options checked before anything is read: the format from
// --format or OUTPUT's extension, the pitch, the paper and the resolution.
// Returns nothing after showing the usage error.
std::optional<RenderChoice> ChooseRender(const Arguments& args, MessageSink& messages);

// Draws the legend sheet of the opened template (with --text, the legends of
// that text template) into OUTPUT. Returns the exit code.
int RenderSheet(const TemplateDocument& doc, const Arguments& args, const RenderChoice& choice,
                MessageSink& messages);

}  // namespace zeph::cli
