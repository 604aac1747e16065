/*
 * Exercises ExportTextTemplate and ImportTextTemplate on real files in a temporary folder, and
 * DefaultTextTemplatePath on plain values. An import starts from a layout filled by LoadLayout,
 * because a line of the file carries only a legend and a text; the key count and the key numbers
 * come from the model. The import changes that layout and the texts in place, so the tests plant
 * known values first and check which were replaced and which survived. A wrong row count is
 * reported by status and message although the rows that fit have been applied.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "models/KeyboardModel.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {
namespace {

// GoogleTest builds a new fixture for each test, so file names such as out.txt can recur and
// messages starts without entries from another test.
class TextTemplateFile : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder / name; }
  void Write(const std::string& name, const std::string& bytes) const { folder.Write(name, bytes); }
  std::string Read(const std::string& name) const { return folder.Read(name); }

  test::TempFolder folder;
  test::RecordingSink messages;
};

// Every key of the model gets a text that needs escaping, and a few legends
// are replaced by ones that do.
void FillTrickyContents(KeyLayout& layout, KeyTexts& texts) {
  for (int k = 0; k < kKeyCount; ++k) {
    // The key number makes mixed-up keys visible. Key 1 gets "k1,a\b,\[F1]", key 0 gets "k0,a\b,\"
    // with a backslash at its end, which the parser would drop if the export had not doubled it.
    texts[k] = "k" + std::to_string(k) + ",a\\b,\\" + (k % 2 ? "[F1]" : "");
  }
  layout.legend[0] = ",";
  layout.legend[1] = "\\";
  // Indexed from the key count so that the last position is hit in every model, whatever its size.
  layout.legend[layout.keyCount - 1] = "x,\\y\\";
}

// The legends and the texts of the keys that have a position agree.
void ExpectSameKeys(const KeyLayout& layout, const KeyTexts& texts, const KeyLayout& expected,
                    const KeyTexts& expectedTexts) {
  for (int p = 0; p < expected.keyCount; ++p) {
    EXPECT_EQ(layout.legend[p], expected.legend[p]) << "position " << p;
    // Texts are stored by key number, not by position. Keys without a position never reach the
    // file, so comparing the whole text arrays would fail for them.
    const int key = expected.keyNumber[p];
    EXPECT_EQ(texts[key], expectedTexts[key]) << "position " << p;
  }
}

TEST_F(TextTemplateFile, ExportThenImportGivesBackLegendsAndTextsForEveryModel) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    KeyLayout written;
    LoadLayout(model.typeCode, written);
    KeyTexts writtenTexts;
    FillTrickyContents(written, writtenTexts);
    // Each model overwrites the out.txt of the model before it.
    ASSERT_TRUE(ExportTextTemplate(PathOf("out.txt"), written, writtenTexts, messages));

    KeyLayout read;
    // Loaded afresh from the model, so the replaced legends can only come back through the file.
    LoadLayout(model.typeCode, read);
    KeyTexts readTexts;
    ASSERT_EQ(ImportTextTemplate(PathOf("out.txt"), read, readTexts, messages), ImportStatus::Ok);
    ExpectSameKeys(read, readTexts, written, writtenTexts);
  }
  // Checked once after the loop: no export and no import of any model may have shown a message.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TextTemplateFile, WrittenFileHasOneCrLfLinePerPosition) {
  KeyLayout layout;
  LoadLayout(2017, layout);
  KeyTexts texts;
  // Goes through keyNumber so that the text lands on the key of the first position, whose line is
  // compared below.
  texts[layout.keyNumber[0]] = "a,b";
  ASSERT_TRUE(ExportTextTemplate(PathOf("out.txt"), layout, texts, messages));
  const std::string bytes = Read("out.txt");
  int lineFeeds = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n')
      continue;
    ++lineFeeds;
    EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
  }
  EXPECT_EQ(lineFeeds, layout.keyCount);
  // The whole first line: legend K01 from the layout, the separating comma, then "a,b" with its
  // own comma escaped.
  EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "K01,a\\,b\r\n");
}

TEST_F(TextTemplateFile, ExportReplacesAnExistingFile) {
  // If the export did not truncate the file, leftover z bytes beyond the new contents would break
  // the comparison.
  Write("out.txt", std::string(10000, 'z'));
  KeyLayout layout;
  LoadLayout(2019, layout);
  KeyTexts texts;
  ASSERT_TRUE(ExportTextTemplate(PathOf("out.txt"), layout, texts, messages));
  EXPECT_EQ(Read("out.txt"), FormatTextTemplate(layout, texts));
}

TEST_F(TextTemplateFile, LineFeedOnlyFilesAreAccepted) {
  KeyLayout source;
  LoadLayout(2016, source);
  KeyTexts sourceTexts;
  FillTrickyContents(source, sourceTexts);
  std::string bytes;
  // The filled-in texts contain no CR, so dropping the CRs changes their line ends and not the
  // texts themselves.
  for (const char c : FormatTextTemplate(source, sourceTexts)) {
    if (c != '\r')
      bytes += c;
  }
  Write("lf.txt", bytes);

  KeyLayout layout;
  LoadLayout(2016, layout);
  KeyTexts texts;
  EXPECT_EQ(ImportTextTemplate(PathOf("lf.txt"), layout, texts, messages), ImportStatus::Ok);
  EXPECT_TRUE(messages.shown.empty());
  ExpectSameKeys(layout, texts, source, sourceTexts);
}

// MT0240's 17 keys, each line naming its position.
std::string Mt0240Lines(int count) {
  std::string bytes;
  // A count of 2 gives "L0,t0" and "L1,t1", each ended by CR LF. The count is free so that callers
  // can go past the 17 positions or cut the result short.
  for (int p = 0; p < count; ++p) {
    bytes += "L" + std::to_string(p) + ",t" + std::to_string(p) + "\r\n";
  }
  return bytes;
}

TEST_F(TextTemplateFile, OneLineTooManyAppliesAllKeysAndReportsTheRowCount) {
  KeyLayout layout;
  LoadLayout(2017, layout);
  // Positions run from 0 to 16, so index 17 is the first entry an import must leave alone; the
  // mark shows whether the 18th line was written there.
  layout.legend[17] = "untouched";
  KeyTexts texts;
  Write("long.txt", Mt0240Lines(18));
  // RowCountWrong does not mean that nothing happened: the checks below expect the first 17 rows
  // in the layout and the texts.
  EXPECT_EQ(ImportTextTemplate(PathOf("long.txt"), layout, texts, messages),
            ImportStatus::RowCountWrong);
  EXPECT_EQ(messages.shown, std::vector<std::string>{FormatText(kRowCountMessage)});
  EXPECT_EQ(layout.legend[16], "L16");
  EXPECT_EQ(texts[layout.keyNumber[16]], "t16");
  EXPECT_EQ(layout.legend[17], "untouched");
}

TEST_F(TextTemplateFile, LastLineWithoutLineEndIsLostAndKeepsTheOldKey) {
  KeyLayout layout;
  LoadLayout(2017, layout);
  KeyTexts texts;
  texts[layout.keyNumber[16]] = "old";
  std::string bytes = Mt0240Lines(17);
  // Cuts the final CR LF, leaving "L16,t16" without a line end. The parser counts completed lines
  // only, so 16 rows remain for 17 positions.
  bytes.resize(bytes.size() - 2);
  Write("cut.txt", bytes);
  EXPECT_EQ(ImportTextTemplate(PathOf("cut.txt"), layout, texts, messages),
            ImportStatus::RowCountWrong);
  EXPECT_EQ(messages.shown, std::vector<std::string>{FormatText(kRowCountMessage)});
  EXPECT_EQ(layout.legend[15], "L15");
  EXPECT_EQ(texts[layout.keyNumber[15]], "t15");
  // K17 is the legend LoadLayout gave to position 16; it stays, as does the old text, because no
  // row reached that position.
  EXPECT_EQ(layout.legend[16], "K17");
  EXPECT_EQ(texts[layout.keyNumber[16]], "old");
}

TEST_F(TextTemplateFile, LinesWithoutCommaOrWithThreeFields) {
  KeyLayout layout;
  LoadLayout(2017, layout);
  KeyTexts texts;
  texts[layout.keyNumber[0]] = "old";
  // Two rows are too few for this model, but only the splitting matters here, so the status is not
  // looked at.
  Write("odd.txt", "NoComma\r\nK2,[Q],ignored,too\r\n");
  ImportTextTemplate(PathOf("odd.txt"), layout, texts, messages);
  EXPECT_EQ(layout.legend[0], "NoComma");
  // A line without a comma still counts as a row with an empty text, and that empty text replaces
  // "old".
  EXPECT_EQ(texts[layout.keyNumber[0]], "");
  EXPECT_EQ(layout.legend[1], "K2");
  EXPECT_EQ(texts[layout.keyNumber[1]], "[Q]");
}

TEST_F(TextTemplateFile, MissingFileNamesPathAndErrorAndChangesNothing) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  // A copy, since the import works on the layout in place and could otherwise not be compared with
  // its earlier state.
  const KeyLayout before = layout;
  KeyTexts texts;
  texts[5] = "keep";
  const std::string path = PathOf("missing.txt");
  EXPECT_EQ(ImportTextTemplate(path, layout, texts, messages), ImportStatus::CannotOpen);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"The text file: <" + path +
                                                     "> is NOT in the directory !! Error code = " +
                                                     std::to_string(ENOENT)});
  EXPECT_EQ(layout.legend, before.legend);
  EXPECT_EQ(texts[5], "keep");
}

TEST_F(TextTemplateFile, InputsBeyondTheBoundAreRefusedUnchangedAndEndlessOnesEnd) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  const KeyLayout before = layout;
  KeyTexts texts;
  texts[5] = "keep";
  // One row at the very bound is still read (and is one row too few).
  std::string atBound(kMaxTextTemplateBytes, 'x');
  // The line feed takes the place of the last x, so the file has exactly kMaxTextTemplateBytes
  // bytes and holds one completed row.
  atBound.back() = '\n';
  Write("at-bound.txt", atBound);
  EXPECT_EQ(ImportTextTemplate(PathOf("at-bound.txt"), layout, texts, messages),
            ImportStatus::RowCountWrong);
  // The import at the bound has applied its single row and shown the row count message. Layout,
  // text and messages are put back so that the refusals below are judged from a known state.
  layout = before;
  texts[5] = "keep";
  messages.shown.clear();
  // beyond.txt exceeds the bound by the four bytes of its extra line. /dev/zero never reaches an
  // end, so the import has to stop by the amount read and not by waiting for the end of the file.
  for (const std::string& path : {PathOf("beyond.txt"), std::string("/dev/zero")}) {
    Write("beyond.txt", atBound + "K,x\n");
    EXPECT_EQ(ImportTextTemplate(path, layout, texts, messages), ImportStatus::TooLarge) << path;
    // Both paths add to the same list of messages, so the newest one belongs to the current path.
    EXPECT_EQ(messages.shown.back(), "The text file: <" + path +
                                         "> is larger than 1048576 bytes: it is no text template.");
    EXPECT_EQ(layout.legend, before.legend);
    EXPECT_EQ(texts[5], "keep");
  }
}

TEST_F(TextTemplateFile, UnwritablePathNamesPathAndError) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  KeyTexts texts;
  // The parent folder does not exist, so opening the file for writing fails with ENOENT; the
  // export does not create folders.
  const std::string path = PathOf("no-such-folder/out.txt");
  EXPECT_FALSE(ExportTextTemplate(path, layout, texts, messages));
  EXPECT_EQ(messages.shown, std::vector<std::string>{
                                "The text file: <" + path +
                                "> can't be written !! Error code = " + std::to_string(ENOENT)});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(DefaultTextTemplatePath, ModelFileInTheStartUpFolder) {
  const std::vector<std::pair<int, std::string>> cases = {
      {2013, "/w/PX0480.txt"}, {2014, "/w/PX0410.txt"}, {2015, "/w/PX0420.txt"},
      {2016, "/w/MT0250.txt"}, {2017, "/w/MT0240.txt"}, {2018, "/w/MT0230.txt"},
      {2019, "/w/MT0260.txt"}, {2012, "/w/PX0480.txt"}, {2020, "/w/PX0480.txt"},
  };
  // The codes 2012 and 2020 lie just outside the models' range of 2013 to 2019 and get the file
  // name of 2013, PX0480.txt.
  for (const auto& [typeCode, path] : cases) {
    EXPECT_EQ(DefaultTextTemplatePath("/w", typeCode), path) << typeCode;
  }
}

}  // namespace
}  // namespace zeph
