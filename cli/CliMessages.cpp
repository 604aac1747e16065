/*
 * Builds message strings by filling text templates with values such as file names, row counts and
 * the system's error texts. The functions keep no state and show nothing: a caller such as Backup
 * passes the result to its MessageSink. Model names, legends and key texts taken from input go
 * through Printable first.
 */
#include "cli/CliMessages.h"

#include <cstdio>
#include <cstring>

#include "cli/CommandFiles.h"
#include "cli/Printable.h"
#include "cli/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::cli {

std::string WithErrorText(const std::string& message, int error) {
  return FormatText(kWithErrorText, {message, std::strerror(error)});
}

std::string DriverSocketText(const std::string& socket, const std::string& refusal) {
  return refusal.empty() ? socket : FormatText(kDriverSocketRefused, {socket, refusal});
}

std::string UnknownModelMessage(const std::string& name) {
  std::string names;
  const auto& catalogue = ModelCatalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    // With three models, i = 1 is preceded by kListSeparator and i = 2, where i + 1 equals the
    // size, by kListLastSeparator.
    if (i > 0)
      names += FormatText(i + 1 == catalogue.size() ? kListLastSeparator : kListSeparator);
    names += catalogue[i].name;
  }
  // front() and back() need a catalogue that holds at least one model.
  return FormatText(kUnknownModelMessage, {Printable(name), names, catalogue.front().typeCode,
                                           catalogue.back().typeCode});
}

std::string RowCountMessage(const std::string& input, const std::string& fileBytes,
                            std::size_t rows, const KeyboardModel& model) {
  std::string message = FormatText(kRowCountMessage) +
                        FormatText(rows == 1 ? kRowsFound : kRowsFoundPlural,
                                   {InputName(input), rows, model.name, model.keyCount});
  // The empty test comes first because back() is undefined on an empty string.
  if (!fileBytes.empty() && fileBytes.back() != '\n')
    message += FormatText(kUnfinishedLastLine);
  return message;
}

std::string WrongWordMessage(const KeyLayout& layout, const KeyTexts& texts, int key,
                             const std::string& input, const std::string& base) {
  std::string where;
  for (int position = 0; position < layout.keyCount && where.empty(); ++position) {
    if (layout.keyNumber[position] == key) {
      where = FormatText(kWrongWordLine,
                         {position + 1, InputName(input), Printable(layout.legend[position]), key});
    }
  }
  // No position of the layout holds this key, so no line can be named and the base template is
  // given as the source.
  if (where.empty())
    where = FormatText(kWrongWordInBase, {key, InputName(base)});
  return FormatText(kWrongWordPlace, {FormatText(kWrongWordMessage), where, Printable(texts[key])});
}

std::string SaveFailedMessage(const std::string& output, int error) {
  if (IsStandardStream(output))
    return FormatText(kStandardOutputFailedMessage, {std::strerror(error)});
  return FormatText(kFileCannotBeSavedMessage, {output, std::strerror(error)});
}

std::string StandardInputMessage(int error) {
  return FormatText(kStandardInputFailedMessage, {std::strerror(error)});
}

}  // namespace zeph::cli
