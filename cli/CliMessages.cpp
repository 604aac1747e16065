#include "cli/CliMessages.h"

#include <cstdio>
#include <cstring>

#include "cli/CommandFiles.h"
#include "cli/Printable.h"
#include "cli/StandardStreams.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::cli {

std::string WithErrorText(const std::string& message, int error) {
  return message + " (" + std::strerror(error) + ")";
}

std::string UnknownModelMessage(const std::string& name) {
  std::string names;
  const auto& catalogue = ModelCatalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    names += i == 0 ? "" : (i + 1 == catalogue.size() ? " or " : ", ");
    names += catalogue[i].name;
  }
  return "zeph-cli: unknown model " + Printable(name) + "; the models are " + names +
         ", or their type codes " + std::to_string(catalogue.front().typeCode) + " to " +
         std::to_string(catalogue.back().typeCode);
}

std::string RowCountMessage(const std::string& input, const std::string& fileBytes,
                            std::size_t rows, const KeyboardModel& model) {
  std::string message = std::string(kRowCountMessage) + InputName(input) + " has " +
                        std::to_string(rows) + (rows == 1 ? " row" : " rows") + ", " + model.name +
                        " needs " + std::to_string(model.keyCount) + " (one per key)";
  if (!fileBytes.empty() && fileBytes.back() != '\n')
    message += "; its last line has no line end and does not count";
  return message;
}

std::string WrongWordMessage(const KeyLayout& layout, const KeyTexts& texts, int key,
                             const std::string& input, const std::string& base) {
  std::string where;
  for (int position = 0; position < layout.keyCount && where.empty(); ++position) {
    if (layout.keyNumber[position] == key) {
      where = "line " + std::to_string(position + 1) + " of " + InputName(input) + ", key " +
              Printable(layout.legend[position]) + " (key number " + std::to_string(key) + ")";
    }
  }
  if (where.empty())
    where = "key number " + std::to_string(key) + " of the base template " + InputName(base);
  return std::string(kWrongWordMessage) + "\n" + where + ": " + Printable(texts[key]);
}

std::string SaveFailedMessage(const std::string& output, int error) {
  if (IsStandardStream(output))
    return std::string("zeph-cli: standard output cannot be written: ") + std::strerror(error);
  return "The file <" + output + "> can't be saved: " + std::strerror(error);
}

std::string StandardInputMessage(int error) {
  return std::string("zeph-cli: standard input cannot be read: ") + std::strerror(error);
}

}  // namespace zeph::cli
