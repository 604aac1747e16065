#pragma once

#include <cstddef>
#include <string>

#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"
#include "template/KeyCodec.h"

namespace zeph::cli {

// The system's messages with what a script's author needs to find the cause:
// the editor shows the plain texts, zeph-cli these.

// message + " (" + the system's text for the error number + ")".
std::string WithErrorText(const std::string& message, int error);

// An unknown --model value, with the names and codes that are known.
std::string UnknownModelMessage(const std::string& name);

// The row count message with the rows found, the rows the model needs and, when
// the input ends inside a line, that the unfinished line does not count.
std::string RowCountMessage(const std::string& input, const std::string& fileBytes,
                            std::size_t rows, const KeyboardModel& model);

// The wrong word message for key number key: the line of the text template
// that set it, or else that it came from the base template.
std::string WrongWordMessage(const KeyLayout& layout, const KeyTexts& texts, int key,
                             const std::string& input, const std::string& base);

// The port driver's socket as the messages name it: with why it was refused,
// when it was.
std::string DriverSocketText(const std::string& socket, const std::string& refusal);

// "The file <path> can't be saved: ..." or that standard output cannot be written.
std::string SaveFailedMessage(const std::string& output, int error);
// That standard input cannot be read.
std::string StandardInputMessage(int error);

}  // namespace zeph::cli
