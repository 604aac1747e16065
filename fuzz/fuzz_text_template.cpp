// Any bytes as a text template: reading must stay in bounds, and writing what
// was read must read back to the same legends and key texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "models/KeyLayout.h"
#include "texttemplates/TextTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zeph;
  if (size == 0)
    return 0;
  // The first byte picks the model; 2020 reaches the fallback to PX0480.
  const int typeCode = 2013 + data[0] % 8;
  const std::string_view fileBytes(reinterpret_cast<const char*>(data + 1), size - 1);

  KeyLayout layout;
  LoadLayout(typeCode, layout);
  KeyTexts texts;
  ApplyTextTemplate(ParseTextTemplate(fileBytes), layout, texts);

  const std::string written = FormatTextTemplate(layout, texts);
  KeyLayout reread;
  LoadLayout(typeCode, reread);
  KeyTexts rereadTexts;
  if (!ApplyTextTemplate(ParseTextTemplate(written), reread, rereadTexts))
    std::abort();
  if (reread.legend != layout.legend || rereadTexts != texts)
    std::abort();
  return 0;
}
