// zeph-cli: the template core for scripts and version control, without the
// editor: make, check, list, export and import template files, and move them
// into and out of a connected keyboard.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/Dump.h"
#include "cli/ExitCode.h"
#include "cli/KeyboardTransfer.h"
#include "models/KeyboardModel.h"
#include "template/document/TemplateDocument.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::cli {
namespace {

constexpr const char* kHelp =
    "Usage: zeph-cli COMMAND [ARGUMENTS] [--model MODEL]\n"
    "\n"
    "Commands:\n"
    "  new OUTPUT                 write a fresh template file for the model\n"
    "  check TEMPLATE             run the load checks of a template file\n"
    "  dump TEMPLATE              list every key of the model and every setting\n"
    "  export TEMPLATE OUTPUT     write the template as a text template\n"
    "  import TEXT OUTPUT [--base TEMPLATE]\n"
    "                             build a template file from a text template, starting\n"
    "                             from a fresh template or from the base template file\n"
    "\n"
    "Options:\n"
    "  --model MODEL   PX0480, PX0410, PX0420, MT0250, MT0240, MT0230 or MT0260, or\n"
    "                  a type code 2013 to 2019 (default PX0480)\n"
    "  --help          show this text\n"
    "\n"
    "Messages go to standard error. Exit codes:\n"
    "  0  success\n"
    "  1  usage error: unknown command, missing argument or unknown model\n"
    "  2  an input file cannot be read\n"
    "  3  a template file shorter than 2048 bytes (\"Unexpected file format.\")\n"
    "  4  the template file is corrupted (signature or inter-character delay)\n"
    "  5  the key number is wrong in the template file\n"
    "  6  a key holds a wrong function word or scan code word\n"
    "  7  the key texts do not fit into the template\n"
    "  8  the output file cannot be written\n"
    "  9  the number of rows in the text file is wrong (nothing is written)\n"
    " 10  no keyboard is connected (USB or port driver)\n"
    " 11  a keyboard is connected but this user may not open it (see the udev rule)\n"
    " 12  the port driver answers but no keyboard does\n"
    " 13  the port driver cannot be reached\n"
    " 14  the transfer gave up after repeated failures\n"
    " 15  the system's version could not be read\n"
    " 16  push stopped by Ctrl+C or SIGTERM: the keyboard holds an incomplete template\n";

class StderrSink : public MessageSink {
 public:
  void Show(const std::string& text) override {
    std::cerr << text;
    if (text.empty() || text.back() != '\n')
      std::cerr << '\n';
  }
};

struct Arguments {
  std::string command;
  std::vector<std::string> positional;
  std::string model = "PX0480";
  std::optional<std::string> base;
  bool help = false;
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--model" || arg == "--base") {
      if (i + 1 >= argc) {
        std::cerr << "zeph-cli: " << arg << " needs a value\n";
        return std::nullopt;
      }
      (arg == "--model" ? args.model : args.base.emplace()) = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << "zeph-cli: unknown option " << arg << "\n";
      return std::nullopt;
    } else if (args.command.empty()) {
      args.command = arg;
    } else {
      args.positional.push_back(arg);
    }
  }
  return args;
}

int StatusExit(DocumentStatus status) {
  switch (status) {
    case DocumentStatus::Ok:
      return kSuccess;
    case DocumentStatus::CannotOpen:
      return kCannotRead;
    case DocumentStatus::UnexpectedFormat:
      return kUnexpectedFormat;
    case DocumentStatus::WrongWord:
      return kWrongWord;
    case DocumentStatus::DoesNotFit:
      return kDoesNotFit;
    case DocumentStatus::CannotWrite:
      return kCannotWrite;
  }
  return kUsage;
}

std::string CurrentFolder() {
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

int Check(const std::string& path, MessageSink& messages) {
  TemplateImage image;
  if (const DocumentStatus status = ReadImageFile(path, image, messages);
      status != DocumentStatus::Ok) {
    return StatusExit(status);
  }
  const ImageCheck check = CheckImage(image);
  if (const char* message = ImageCheckMessage(check))
    messages.Show(message);
  switch (check) {
    case ImageCheck::Ok:
      return kSuccess;
    case ImageCheck::Corrupted:
      return kCorrupted;
    case ImageCheck::WrongKeyNumber:
      return kKeyNumberWrong;
  }
  return kCorrupted;
}

int Run(const Arguments& args) {
  StderrSink messages;
  const KeyboardModel* model = FindModel(args.model);
  if (model == nullptr) {
    std::cerr << "zeph-cli: unknown model " << args.model << "\n";
    return kUsage;
  }
  const auto need = [&](std::size_t count) {
    if (args.positional.size() == count)
      return true;
    std::cerr << "zeph-cli: " << args.command << " needs " << count << " file name"
              << (count == 1 ? "" : "s") << " (see --help)\n";
    return false;
  };
  if (args.command == "push" || args.command == "pull") {
    if (!need(1))
      return kUsage;
    return args.command == "push" ? PushTemplate(args.positional[0], messages)
                                  : PullTemplate(args.positional[0], messages);
  }
  TemplateDocument doc(model->typeCode, CurrentFolder());
  doc.ResetTemplate();

  if (args.command == "new") {
    if (!need(1))
      return kUsage;
    return StatusExit(doc.Save(args.positional[0], messages));
  }
  if (args.command == "check") {
    if (!need(1))
      return kUsage;
    return Check(args.positional[0], messages);
  }
  if (args.command == "dump" || args.command == "export") {
    if (!need(args.command == "dump" ? 1 : 2))
      return kUsage;
    // A template that fails its check still opens after the warning: exporting
    // it is how such a template is repaired.
    if (const DocumentStatus status = doc.Open(args.positional[0], messages);
        status != DocumentStatus::Ok) {
      return StatusExit(status);
    }
    if (args.command == "dump") {
      DumpTemplate(doc, std::cout);
      return kSuccess;
    }
    return ExportTextTemplate(args.positional[1], doc.Layout(), doc.Texts(), messages)
               ? kSuccess
               : kCannotWrite;
  }
  if (args.command == "import") {
    if (!need(2))
      return kUsage;
    if (args.base) {
      if (const DocumentStatus status = doc.Open(*args.base, messages);
          status != DocumentStatus::Ok) {
        return StatusExit(status);
      }
    }
    switch (ImportTextTemplate(args.positional[0], doc.Layout(), doc.Texts(), messages)) {
      case ImportStatus::Ok:
        break;
      case ImportStatus::CannotOpen:
        return kCannotRead;
      case ImportStatus::RowCountWrong:
        return kRowCountWrong;
    }
    return StatusExit(doc.Save(args.positional[1], messages));
  }
  std::cerr << "zeph-cli: unknown command " << args.command << " (see --help)\n";
  return kUsage;
}

}  // namespace
}  // namespace zeph::cli

int main(int argc, char** argv) {
  const auto args = zeph::cli::Parse(argc, argv);
  if (!args)
    return zeph::cli::kUsage;
  if (args->help || args->command.empty()) {
    std::cout << zeph::cli::kHelp;
    return args->help ? zeph::cli::kSuccess : zeph::cli::kUsage;
  }
  return zeph::cli::Run(*args);
}
