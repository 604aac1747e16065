// Any bytes as a card-reader string and as the text of its box: the text form
// of bytes without 0xFF reads back to those bytes, and the store writes what
// the strict reading finds wherever that reading succeeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "editor/dialogs/CardText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zeph;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The bytes up to the first 0xFF are the string a field holds.
  const std::string_view bytes = input.substr(0, input.find('\xFF'));
  const std::optional<std::string> reread = ParseCardText(CardTextForm(input));
  if (!reread || *reread != bytes)
    std::abort();

  const std::optional<std::string> parsed = ParseCardText(input);
  for (int width = 0; width <= 9; ++width) {
    const std::string stored = CardTextToBytes(input, width);
    if (stored.size() != static_cast<std::size_t>(width))
      std::abort();
    if (parsed && parsed->size() <= stored.size()) {
      std::string expected = *parsed;
      expected.resize(stored.size(), '\xFF');
      if (stored != expected)
        std::abort();
    }
  }
  return 0;
}
