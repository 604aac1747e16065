/*
 * Finds the hidraw node for a serial number and words the refusal when there is none. SurveySerial
 * gives the matching nodes and fills seen, which only the not-found message uses. device is set
 * only on success, so a caller must check the code first.
 */
#include "cli/SerialChoice.h"

#include <algorithm>

#include "cli/ExitCode.h"
#include "cli/KeyboardSurvey.h"
#include "cli/ListCommand.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {

std::string SerialNotFoundMessage(const std::string& serial, const std::vector<std::string>& seen) {
  std::string list;
  for (const std::string& other : seen)
    list += (list.empty() ? "" : ", ") + QuotedDeviceString(other);
  return FormatText(kSerialNotFoundMessage,
                    {QuotedDeviceString(serial), list.empty() ? FormatText(kNoSerialSeen) : list});
}

int ChooseBySerial(const std::string& serial, const LinkSettings& settings, MessageSink& messages,
                   std::string& device) {
  std::vector<std::string> seen;
  const std::vector<SurveyEntry> nodes = SurveySerial(settings, serial, seen);
  if (nodes.empty()) {
    messages.Show(SerialNotFoundMessage(serial, seen));
    return kNoKeyboard;
  }
  // Two keyboards that answer with one serial number: a push must not pick
  // one of them by chance.
  std::vector<std::string> answering;
  // Several nodes of one keyboard count once here, so a second entry means a second keyboard and
  // not another interface.
  for (const SurveyEntry& keyboard : OnePerKeyboard(nodes, {KeyboardState::Answers}))
    answering.push_back(keyboard.device);
  if (answering.size() > 1) {
    std::string list;
    for (const std::string& node : answering)
      list += (list.empty() ? "" : ", ") + node;
    messages.Show(
        FormatText(kSerialTwiceMessage, {answering.size(), QuotedDeviceString(serial), list}));
    return kNoKeyboard;
  }
  // nodes is not empty here, so front is valid even when nothing answers.
  device = answering.empty() ? nodes.front().device : answering.front();
  return kSuccess;
}

}  // namespace zeph::cli
