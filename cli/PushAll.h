#pragma once

#include "cli/Arguments.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// push --all: the template into every keyboard that answers, all at once,
// each by a push of its own (its own process, lock, backup and verify). Their
// messages come on standard error after the keyboard's device; standard
// output gets a result line per keyboard, or with --json an array of their
// documents. Returns the highest of their exit codes, or, where no keyboard
// answers, the code push gives for what was seen.
int PushAll(const Arguments& args, const LinkSettings& settings, MessageSink& messages);

}  // namespace zeph::cli
