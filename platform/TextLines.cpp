/*
 * Splits buffered text into lines and keeps an unfinished tail for the next call.
 */
#include "platform/TextLines.h"

namespace zeph {

void TakeLines(std::string& pending, bool ended,
               const std::function<void(std::string_view line)>& line) {
  std::size_t start = 0;
  for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
    line(std::string_view(pending).substr(start, end - start));
  // Erased only after the loop, since the views passed to line point into pending; "a\nb" leaves
  // "b".
  pending.erase(0, start);
  if (ended) {
    if (!pending.empty())
      line(pending);
    pending.clear();
  }
}

}  // namespace zeph
