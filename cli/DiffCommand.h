#pragma once

#include <string>
#include <vector>

#include "cli/KeyboardOptions.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// One side of a comparison: a template file, "-" for standard input, or the
// connected keyboard.
struct DiffSide {
  std::string name;
  bool keyboard = false;
};

// Compares two templates under the model's layout and prints every key and
// setting that differ, or else the bytes that do, as lines or as one JSON
// document. Returns 0 when all bytes are equal, kDiffDiffer when not; a side that cannot be read
// ends with its own code before anything is printed, and a damaged side (the load checks fail) is
// compared all the same but ends with the check's code, so that a script never
// takes it for a clean result. options: the keyboard for a keyboard side.
int DiffTemplates(const DiffSide& first, const DiffSide& second, int typeCode, bool json,
                  const KeyboardOptions& options, const LinkSettings& settings,
                  MessageSink& messages);

}  // namespace zeph::cli
