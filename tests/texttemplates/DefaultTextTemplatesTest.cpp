#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "models/KeyboardModel.h"
#include "platform/AtomicFile.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {
namespace {

const std::string kDefaultsFolder = std::string(ZEPH_SOURCE_DIR) + "/texttemplates/defaults";

// The delivered default text template of every model fits its layout: one CR LF
// line per position, the layout's own legends, and contents the codec accepts.
TEST(DefaultTextTemplates, MatchTheirModelsLayout) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(DefaultTextTemplatePath(kDefaultsFolder, model.typeCode), bytes), 0);
    std::string withoutCr;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
        withoutCr += bytes[i];
    }
    EXPECT_EQ(bytes.size() - withoutCr.size(), static_cast<std::size_t>(model.keyCount))
        << "every line ends with CR LF";

    const std::vector<TextTemplateRow> rows = ParseTextTemplate(bytes);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(model.keyCount));
    KeyLayout layout;
    LoadLayout(model.typeCode, layout);
    std::map<int, std::string> contentOfKey;
    for (int p = 0; p < model.keyCount; ++p) {
      const TextTemplateRow& row = rows[p];
      EXPECT_EQ(row.legend, layout.legend[p]) << "position " << p;
      EXPECT_TRUE(IsValidKeyText(row.content)) << "position " << p << ": " << row.content;
      // Positions of one key (the two parts of Enter) must not contradict each other.
      const auto known = contentOfKey.emplace(layout.keyNumber[p], row.content).first;
      EXPECT_EQ(known->second, row.content) << "position " << p;
    }
  }
}

}  // namespace
}  // namespace zeph
