#include "cli/ProgressLine.h"

#include <iostream>

#include "link/HidReport.h"
#include "link/TransferSession.h"
#include "platform/StandardStreams.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {

ProgressLine::ProgressLine(std::string_view verb, ProgressLines where)
    : verb_(verb), shown_(false), terminal_(StandardErrorIsTerminal()) {
  shown_ = where == ProgressLines::Always || (where == ProgressLines::OnTerminal && terminal_);
}

ProgressLine::~ProgressLine() {
  End();
}

void ProgressLine::End() {
  if (shown_ && terminal_ && drawn_)
    std::cerr << '\n';
  drawn_ = false;
}

void ProgressLine::Update(int count) {
  if (!shown_)
    return;
  const int percent = count == 0 ? 0 : TransferPercent(count - 1);
  const std::string line =
      FormatText(kProgressLine, {FormatText(verb_), count, kPackageCount, percent});
  if (terminal_) {
    drawn_ = true;
    std::cerr << line << std::flush;
    return;
  }
  // A log gets no carriage returns, and a line at the start, at each quarter
  // and at the end rather than one per package.
  const int quarter = count * 4 / kPackageCount;
  if (quarter == lastLogged_)
    return;
  lastLogged_ = quarter;
  std::cerr << line.substr(1) << '\n' << std::flush;
}

}  // namespace zeph::cli
