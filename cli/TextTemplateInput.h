#pragma once

#include <string>

#include "template/MessageSink.h"

namespace zeph::cli {

// The bytes of a text template, from a file or standard input ("-"), at
// most a text template's bound. Returns kSuccess, or kCannotRead after
// showing why it could not be read or that it is too large.
int ReadTextTemplateInput(const std::string& input, std::string& bytes, MessageSink& messages);

}  // namespace zeph::cli
