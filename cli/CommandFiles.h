#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/TemplateDocument.h"
#include "template/MessageSink.h"
#include "template/TemplateImage.h"

namespace zeph::cli {

// The files a command names. "-" is standard input as an input and standard
// output as an output; a stream is read or written as it comes, never replaced.

// Reads at most maxBytes bytes of an input. Returns 0, or the system's error number.
int ReadInput(const std::string& name, std::size_t maxBytes, std::string& data);

// The template image of a file or of standard input; only its first 2048
// bytes are read.
DocumentStatus ReadTemplateInput(const std::string& name, TemplateImage& image,
                                 MessageSink& messages);

// Writes the whole output: standard output directly, a file only by replacing
// it with a complete new one. Returns 0, or the system's error number.
int WriteOutput(const std::string& name, std::string_view data);

// True when the output exists and is the very file of the input (same device
// and inode, whatever path or link leads to it), so that writing it would
// destroy what is being read. Character devices (a terminal, /dev/null) read
// and write independently and never count as the same.
bool IsSameFile(const std::string& input, const std::string& output);

// "standard output" or "standard input" for "-", else "<name>", for messages.
std::string OutputName(const std::string& name);
std::string InputName(const std::string& name);

}  // namespace zeph::cli
