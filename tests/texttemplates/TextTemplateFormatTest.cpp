/*
 * Pins down the text template format in memory, without files, from the single line up to the
 * whole layout. EscapeField and ParseTextTemplateLine must undo each other, ParseTextTemplate cuts
 * bytes into completed lines, and FormatTextTemplate and ApplyTextTemplate carry rows out of and
 * into a layout with its key texts. The layout tests use a tiny hand-made layout with a shared key
 * and a marked entry beyond the key count.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "texttemplates/TextTemplate.h"

namespace zeph {
namespace {

using namespace std::string_literals;

struct LineCase {
  std::string line;
  std::string legend;
  std::string content;
};

TEST(TextTemplateLine, SplitsFieldsWithTheEscapeFlag) {
  // Escapes are read from left to right: in "a\\\,b,c" the first two backslashes give one
  // backslash, the third makes the comma text, and the next bare comma separates, so the legend is
  // "a\,b" and the text "c". The s suffix keeps the bytes behind a NUL, where a plain literal
  // would end.
  const std::vector<LineCase> cases = {
      {"Q,[Q]", "Q", "[Q]"},
      // Legend is a comma, the text is a,b\c.
      {"\\,,a\\,b\\\\c", ",", "a,b\\c"},
      {"WholeLine", "WholeLine", ""},
      {"a,b,third", "a", "b"},
      {"a,b,c,d,e", "a", "b"},
      {"a,b,c\\,d", "a", "b"},
      {"", "", ""},
      {",", "", ""},
      {",,,", "", ""},
      {",x", "", "x"},
      // A backslash at the line end is dropped.
      {"x\\", "x", ""},
      {"a,b\\", "a", "b"},
      // A backslash in front of an ordinary character only disappears.
      {"\\q,\\[F1\\]", "q", "[F1]"},
      {"\\\\,x", "\\", "x"},
      {"a\\\\\\,b,c", "a\\,b", "c"},
      {"\\\\\\\\", "\\\\", ""},
      // Any byte is text, NUL and CR included.
      {"\0\xff,\r\x7f"s, "\0\xff"s, "\r\x7f"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const TextTemplateRow row = ParseTextTemplateLine(c.line);
    EXPECT_EQ(row.legend, c.legend);
    EXPECT_EQ(row.content, c.content);
  }
}

TEST(TextTemplateLine, EscapesOnlyBackslashAndComma) {
  // Brackets, CR and NUL pass through as they are; "a,b\c" becomes "a\,b\\c".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},           {"abc[F1]", "abc[F1]"}, {"a,b\\c", "a\\,b\\\\c"},
      {"[\\]", "[\\\\]"}, {",,", "\\,\\,"},       {"\r\t\0\xff]["s, "\r\t\0\xff]["s},
  };
  for (const auto& [text, escaped] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(EscapeField(text), escaped);
  }
}

TEST(TextTemplateLine, EscapedFieldsParseBackUnchanged) {
  const std::vector<std::string> texts = {"",    ",",   "\\",    "\\\\",     "a,b\\c", "[\\][,]",
                                          "x\\", "\\,", "end\r", "\0,\xff"s, ",,,\\,,"};
  // Every text serves as legend and as content, 121 pairs in all. A legend such as "x\" is the
  // hard case: without escaping, its last backslash would swallow the separating comma.
  for (const std::string& legend : texts) {
    for (const std::string& content : texts) {
      SCOPED_TRACE(legend + " | " + content);
      const TextTemplateRow row =
          ParseTextTemplateLine(EscapeField(legend) + "," + EscapeField(content));
      EXPECT_EQ(row.legend, legend);
      EXPECT_EQ(row.content, content);
    }
  }
}

// Joins both fields with a bar so that whole row lists compare as strings and print readably on
// failure; an empty line shows as a lone bar.
std::vector<std::string> RowsAsText(const std::vector<TextTemplateRow>& rows) {
  std::vector<std::string> legends;
  for (const TextTemplateRow& row : rows)
    legends.push_back(row.legend + "|" + row.content);
  return legends;
}

TEST(TextTemplateParse, CompletedLinesOnly) {
  using Rows = std::vector<std::string>;
  const std::vector<std::pair<std::string, Rows>> cases = {
      {"a,1\nb,2\n", {"a|1", "b|2"}},
      {"a,1\r\nb,2\r\n", {"a|1", "b|2"}},
      {"a,1\r\nb,2\n", {"a|1", "b|2"}},
      // A last line without a line end is not a line.
      {"a,1\nb,2", {"a|1"}},
      {"a,1\r\nb,2\r", {"a|1"}},
      {"no line end at all", {}},
      {"", {}},
      {"\n", {"|"}},
      {"\r\n\r\n", {"|", "|"}},
      // Only the CR directly before the LF belongs to the line end.
      {"a\r,1\r\r\n", {"a\r|1\r"}},
      {"\r\r\n", {"\r|"}},
      {"a,\\\r\n", {"a|"}},
  };
  for (const auto& [bytes, rows] : cases) {
    SCOPED_TRACE(bytes);
    // The line end is removed before the escapes are read, so in the case of a backslash before CR
    // LF the backslash is the last character and is dropped instead of protecting the CR.
    EXPECT_EQ(RowsAsText(ParseTextTemplate(bytes)), rows);
  }
}

TEST(TextTemplateParse, VeryLongLine) {
  const std::string legend(200000, 'x');
  // Without a line end there is no row, however long the text is.
  EXPECT_TRUE(ParseTextTemplate(legend + ",\\").empty());
  const auto rows = ParseTextTemplate(legend + ",\\\r\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].legend, legend);
  EXPECT_EQ(rows[0].content, "");
}

// Three positions; the first and last share key 5, as the two parts of an
// L-shaped Enter key do.
class SmallLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.keyCount = 3;
    layout.keyNumber[0] = 5;
    layout.keyNumber[1] = 0;
    layout.keyNumber[2] = 5;
    // Position 3 lies beyond the key count of 3. Its legend and the text of key 7 are marks that
    // formatting must not write and applying must not change.
    layout.keyNumber[3] = 7;
    layout.legend[0] = ",";
    layout.legend[1] = "B";
    layout.legend[2] = "";
    layout.legend[3] = "beyond";
    texts[5] = "a,b\\c";
    texts[0] = "[F1]";
    texts[7] = "unused";
  }
  KeyLayout layout;
  KeyTexts texts;
};

TEST_F(SmallLayout, FormatWritesOneCrLfLinePerPosition) {
  // The text of key 5 appears in the first and the third line, as both positions refer to it. The
  // empty legend leaves a line that begins with its separating comma.
  EXPECT_EQ(FormatTextTemplate(layout, texts),
            "\\,,a\\,b\\\\c\r\n"
            "B,[F1]\r\n"
            ",a\\,b\\\\c\r\n");
}

TEST_F(SmallLayout, ApplySetsLegendsAndKeyTextsBelowTheKeyCount) {
  const std::vector<TextTemplateRow> rows = {{"L0", "t0"}, {"L1", "t1"}, {"L2", "t2"}};
  EXPECT_TRUE(ApplyTextTemplate(rows, layout, texts));
  EXPECT_EQ(layout.legend[0], "L0");
  EXPECT_EQ(layout.legend[1], "L1");
  EXPECT_EQ(layout.legend[2], "L2");
  EXPECT_EQ(texts[0], "t1");
  EXPECT_EQ(texts[5], "t2");  // the later position of a shared key wins
}

TEST_F(SmallLayout, ApplyWithTooFewRowsKeepsTheRest) {
  // The one row empties key 5 through position 0, because an empty text is applied like any other.
  // Position 2 shares that key but has no row, so nothing sets it again.
  EXPECT_FALSE(ApplyTextTemplate({{"L0", ""}}, layout, texts));
  EXPECT_EQ(layout.legend[0], "L0");
  EXPECT_EQ(texts[5], "");
  EXPECT_EQ(layout.legend[1], "B");
  EXPECT_EQ(texts[0], "[F1]");
}

TEST_F(SmallLayout, ApplyWithTooManyRowsTouchesNothingBeyondTheKeyCount) {
  const std::vector<TextTemplateRow> rows = {
      {"L0", "t0"}, {"L1", "t1"}, {"L2", "t2"}, {"L3", "t3"}};
  // The fourth row makes the result false, yet the first three are applied; writing it as well
  // would change legend 3 and key 7.
  EXPECT_FALSE(ApplyTextTemplate(rows, layout, texts));
  EXPECT_EQ(layout.legend[2], "L2");
  EXPECT_EQ(layout.legend[3], "beyond");
  EXPECT_EQ(texts[7], "unused");
}

}  // namespace
}  // namespace zeph
