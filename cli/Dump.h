#pragma once

#include <ostream>

#include "document/TemplateDocument.h"

namespace zeph::cli {

// Every position of the model with its legend, key number, mode, byte count
// and text; the space left; every configuration field decoded by name.
void DumpTemplate(const TemplateDocument& doc, std::ostream& out);

}  // namespace zeph::cli
