/*
 * Takes a template document through reset, opening, saving, accepting an image and switching the
 * model, and checks what each step keeps or drops. Files are written to a temporary folder,
 * messages are collected in a sink, and whole images are compared as byte strings. Much of it
 * concerns failure: a refused save leaves the old file alone, and the document's path changes only
 * when an open or save worked. A missing file leaves the template as it was, whereas a file that
 * is too short leaves a fresh one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/TemplateDocument.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::RecordingSink;
using test::TempFolder;

// The length is passed explicitly, so zero bytes inside the image do not end the string and it can
// be compared with file contents.
std::string ImageString(const TemplateImage& image) {
  return std::string(reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size());
}

// Gives empty key texts and the default image of the model's family. Tests also use it as the
// expected state after a failed open or a model switch.
TemplateDocument FreshDocument(int typeCode) {
  TemplateDocument doc(typeCode, "/work-dir");
  doc.ResetTemplate();
  return doc;
}

// An image built from a few key texts, with a recognisable configuration area.
TemplateImage BuiltImage(int typeCode) {
  TemplateDocument doc = FreshDocument(typeCode);
  doc.SetKeyText(0, "abc");
  doc.SetKeyText(120, "[F1][Delay5][A]");
  // For 2013 the open test finds this text at key 121 as well, the mirror of key 160.
  doc.SetKeyText(160, "[Caps]Hello[CR]");
  // Works on copies: the configuration bytes are set in a copied image, then BuildImage encodes
  // the texts into it. The delay of 7 matters, because a delay of 0 is reported as corrupted when
  // the file is opened.
  TemplateImage image = doc.Image();
  image[field::InterCharDelay] = 7;
  image[field::Track1Prefix] = 'X';
  KeyTexts texts = doc.Texts();
  BuildImage(texts, image, typeCode);
  return image;
}

// A setting changed as the properties dialogs change it.
void SetSetting(TemplateDocument& doc, int offset, std::uint8_t value) {
  // The document takes a changed setting as a whole image, so one byte is altered in a copy and
  // the copy handed back.
  TemplateImage image = doc.Image();
  image[offset] = value;
  doc.ApplySettings(image, EditKind::KeyboardProperties, false);
}

// Keeps settings in memory under "section/name", so a test can look directly at what was written.
class MapSettings : public SettingsStore {
 public:
  int ReadInt(const std::string& section, const std::string& name,
              int defaultValue) const override {
    // find is used because operator[] would insert a missing entry and cannot be called in a const
    // method.
    const auto found = values.find(section + "/" + name);
    return found == values.end() ? defaultValue : found->second;
  }
  void WriteInt(const std::string& section, const std::string& name, int value) override {
    values[section + "/" + name] = value;
  }
  std::map<std::string, int> values;
};

// With nothing stored the code is 2013. A stored code is returned without being replaced, even
// 2020, which is outside the families with their own reset defaults.
TEST(TemplateDocumentModel, StoredTypeCodeDefaultsTo2013AndKeepsAnyStoredValue) {
  MapSettings settings;
  EXPECT_EQ(TemplateDocument::StoredTypeCode(settings), 2013);
  settings.WriteInt("ZRTKeyboard", "Klaser", 2020);
  EXPECT_EQ(TemplateDocument::StoredTypeCode(settings), 2020);
}

TEST(TemplateDocumentModel, LoadModelTablesSetsNameTitleCountAndCardReader) {
  struct Case {
    int typeCode;
    const char* title;
    int keyCount;
    bool cardReader;
  };
  // Code 0 gets the same title, key count and card reader as 2020, while TypeCode still returns 0.
  for (const Case& c :
       {Case{2016, "Template : MT0250", 67, true}, Case{2018, "Template : MT0230", 176, false},
        Case{2020, "Template : PX0480", 124, true}, Case{0, "Template : PX0480", 124, true}}) {
    const TemplateDocument doc(c.typeCode, "");
    EXPECT_EQ(doc.Title(), c.title) << c.typeCode;
    EXPECT_EQ(doc.KeyCount(), c.keyCount) << c.typeCode;
    EXPECT_EQ(doc.CardReader(), c.cardReader) << c.typeCode;
    EXPECT_EQ(doc.TypeCode(), c.typeCode) << "an unknown code stays as it was";
  }
}

TEST(TemplateDocumentReset, FreshTemplateFollowsTheModelFamily) {
  // The reset tests for 2013-2016, so an unknown code gets the other family's defaults.
  for (const auto& [typeCode, cardFill] :
       std::map<int, std::uint8_t>{{2013, 0xFF}, {2016, 0xFF}, {2018, 0x00}, {2020, 0x00}}) {
    const TemplateDocument doc = FreshDocument(typeCode);
    // Covers the 64 bytes from 1968 to 2031, which end just before the group offsets at 2032.
    for (int offset = 1968; offset < 2032; ++offset) {
      ASSERT_EQ(doc.Image()[offset], cardFill) << typeCode << " at " << offset;
    }
    for (int k = 0; k < kKeyCount; ++k) {
      ASSERT_TRUE(doc.Texts()[k].empty());
      ASSERT_TRUE(doc.Blank()[k]);
      // After a reset a key is both blank and defined, so Defined does not mean that the key has a
      // text; Blank tells that.
      ASSERT_TRUE(doc.Defined()[k]);
    }
  }
}

TEST(TemplateDocumentOpen, ReadsTheFirst2048BytesAndSavesExactly2048) {
  TempFolder folder;
  const TemplateImage built = BuiltImage(2013);
  // Twice the needed size: a full image followed by 2048 filler bytes, none of which may turn up
  // in the saved file.
  folder.Write("long.tpl", ImageString(built) + std::string(2048, '\x5A'));
  TemplateDocument doc = FreshDocument(2013);
  RecordingSink messages;
  ASSERT_EQ(doc.Open(folder / "long.tpl", messages), DocumentStatus::Ok);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(doc.Texts()[120], "[F1][Delay5][A]");
  EXPECT_EQ(doc.Texts()[121], "[Caps]Hello[CR]") << "the mirror key follows the KeyLock key";
  ASSERT_EQ(doc.Save(folder / "saved.tpl", messages), DocumentStatus::Ok);
  EXPECT_EQ(folder.Read("saved.tpl"), ImageString(built));
}

// Saving encodes the key texts again. Equal bytes therefore mean that decoding lost nothing and
// that bytes belonging to no key were carried over from the opened image.
TEST(TemplateDocumentOpen, SavingWithoutEditsKeepsEveryByte) {
  TempFolder folder;
  TemplateImage image = BuiltImage(2014);
  // Bytes after the last record and in the unused configuration bits are carried through.
  image[1900] = 0x33;
  image[field::Reserved] = 0x42;
  image[field::FeatureFlags2] = 0x1F;
  folder.Write("t.tpl", ImageString(image));
  TemplateDocument doc = FreshDocument(2014);
  RecordingSink messages;
  ASSERT_EQ(doc.Open(folder / "t.tpl", messages), DocumentStatus::Ok);
  ASSERT_EQ(doc.Save(folder / "t.tpl", messages), DocumentStatus::Ok);
  EXPECT_EQ(folder.Read("t.tpl"), ImageString(image));
}

TEST(TemplateDocumentOpen, ShortFileFailsAndLeavesAFreshTemplate) {
  TempFolder folder;
  // 2047 is one byte short of a full image, the largest size that must still be refused.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2047}}) {
    folder.Write("short.tpl", std::string(size, '\x41'));
    TemplateDocument doc = FreshDocument(2013);
    doc.SetKeyText(5, "kept?");
    SetSetting(doc, field::InterCharDelay, 99);
    RecordingSink messages;
    EXPECT_EQ(doc.Open(folder / "short.tpl", messages), DocumentStatus::UnexpectedFormat);
    ASSERT_EQ(messages.shown, std::vector<std::string>{"Unexpected file format."}) << size;
    EXPECT_TRUE(doc.Texts()[5].empty());
    // The earlier edits are gone although the open failed: neither the text of key 5 nor the delay
    // of 99 remains.
    EXPECT_EQ(ImageString(doc.Image()), ImageString(FreshDocument(2013).Image()));
  }
}

// Unlike a short file, one that cannot be opened must not cause a reset, so the edited text stays.
TEST(TemplateDocumentOpen, MissingFileFailsAndChangesNothing) {
  TempFolder folder;
  TemplateDocument doc = FreshDocument(2013);
  doc.SetKeyText(5, "kept");
  RecordingSink messages;
  EXPECT_EQ(doc.Open(folder / "none.tpl", messages), DocumentStatus::CannotOpen);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("none.tpl"), std::string::npos);
  EXPECT_EQ(doc.Texts()[5], "kept");
}

TEST(TemplateDocumentOpen, CorruptedTemplateStillOpensAfterItsMessage) {
  TempFolder folder;
  TemplateImage image = BuiltImage(2015);
  // A delay of 0 makes the load check answer Corrupted. That only produces a message; the status
  // is still Ok and the keys are decoded.
  image[field::InterCharDelay] = 0;
  folder.Write("bad.tpl", ImageString(image));
  TemplateDocument doc = FreshDocument(2015);
  RecordingSink messages;
  ASSERT_EQ(doc.Open(folder / "bad.tpl", messages), DocumentStatus::Ok);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], ImageCheckMessage(ImageCheck::Corrupted));
  EXPECT_EQ(doc.Texts()[0], "abc");
}

// A reset marks keys as defined and TouchKey takes the mark away. Opening sets it again for a key
// that has a text, here key 0, and leaves it alone for an empty one, so key 1 stays undefined.
TEST(TemplateDocumentOpen, FlagsMarkBlankAndDefinedKeysAndKeepDefinedOfEmptyKeys) {
  TempFolder folder;
  folder.Write("t.tpl", ImageString(BuiltImage(2013)));
  TemplateDocument doc = FreshDocument(2013);
  doc.TouchKey(0);  // an edited key that the file fills
  doc.TouchKey(1);  // an edited key that the file leaves empty
  RecordingSink messages;
  ASSERT_EQ(doc.Open(folder / "t.tpl", messages), DocumentStatus::Ok);
  EXPECT_FALSE(doc.Blank()[0]);
  EXPECT_TRUE(doc.Defined()[0]);
  EXPECT_TRUE(doc.Blank()[1]);
  EXPECT_FALSE(doc.Defined()[1]);
}

// The words have to be checked before writing starts, otherwise the old contents would be lost to
// a save that is then refused.
TEST(TemplateDocumentSave, RefusesWrongWordsBeforeTouchingTheFile) {
  TempFolder folder;
  folder.Write("t.tpl", "old contents");
  TemplateDocument doc = FreshDocument(2013);
  doc.SetKeyText(17, "[NoSuchWord]");
  RecordingSink messages;
  EXPECT_EQ(doc.Save(folder / "t.tpl", messages), DocumentStatus::WrongWord);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Wrong function word or scan code word!!"});
  EXPECT_EQ(folder.Read("t.tpl"), "old contents");
}

TEST(TemplateDocumentSave, RefusesTextsThatDoNotFitAndNamesTheMissingBytes) {
  TempFolder folder;
  folder.Write("t.tpl", "old contents");
  TemplateDocument doc = FreshDocument(2013);
  doc.SetKeyText(120, std::string(2000, 'x'));  // space left 1792 - 2000 = -208
  RecordingSink messages;
  EXPECT_EQ(doc.Save(folder / "t.tpl", messages), DocumentStatus::DoesNotFit);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], DoesNotFitMessage(208));
  EXPECT_NE(messages.shown[0].find("208"), std::string::npos);
  EXPECT_EQ(folder.Read("t.tpl"), "old contents");

  // Each plain character takes one byte, so 1792 of them use up the space exactly and the save
  // must go through. It also shows that a refused save does not block the next one.
  doc.SetKeyText(120, std::string(1792, 'x'));  // exactly full
  messages.shown.clear();
  EXPECT_EQ(doc.Save(folder / "t.tpl", messages), DocumentStatus::Ok);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(folder.Read("t.tpl").size(), 2048u);
}

TEST(TemplateDocumentSave, WriteFailureIsReportedAndLeavesNoTemporaryFile) {
  TempFolder folder;
  TemplateDocument doc = FreshDocument(2013);
  RecordingSink messages;
  EXPECT_EQ(doc.Save(folder / "missing-folder/t.tpl", messages), DocumentStatus::CannotWrite);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("missing-folder/t.tpl"), std::string::npos);

  // A folder standing where the file should go: the rename fails, nothing is left behind.
  std::filesystem::create_directory(folder.Path() / "dir.tpl");
  messages.shown.clear();
  EXPECT_EQ(doc.Save(folder / "dir.tpl", messages), DocumentStatus::CannotWrite);
  // Counts what is left in the folder. A forgotten temporary file would make it 2, and so would a
  // missing-folder created by the first save.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1) << "only the folder itself remains";
}

TEST(TemplateDocumentSave, BuildsGroupOffsetsIntoTheSavedFile) {
  TempFolder folder;
  TemplateDocument doc = FreshDocument(2018);
  RecordingSink messages;
  ASSERT_EQ(doc.Save(folder / "t.tpl", messages), DocumentStatus::Ok);
  const std::string saved = folder.Read("t.tpl");
  // The five offsets are two bytes each, low byte first, from 2032 on. Without texts a group takes
  // 32 bytes, so they read 32, 64, 96, 128 and 160.
  for (int g = 0; g < 5; ++g) {
    // The casts keep a byte of 0x80 or more from turning negative where char is signed: the last
    // offset, 160, is 0xA0.
    const int offset = static_cast<unsigned char>(saved[2032 + 2 * g]) |
                       static_cast<unsigned char>(saved[2033 + 2 * g]) << 8;
    EXPECT_EQ(offset, 32 * (g + 1));
  }
}

// AcceptImage takes no message sink and returns no status to check here. The zeroed signature
// stays in the image, and the key marks follow the same rule as after Open.
TEST(TemplateDocumentAcceptImage, DecodesWithoutCheckingAndMarksKeys) {
  TemplateImage image = BuiltImage(2013);
  image[field::ImageSignature] = 0;  // would fail the load check
  TemplateDocument doc = FreshDocument(2013);
  doc.TouchKey(0);
  doc.AcceptImage(image.bytes);
  EXPECT_EQ(doc.Texts()[0], "abc");
  EXPECT_FALSE(doc.Blank()[0]);
  EXPECT_TRUE(doc.Defined()[0]);
  EXPECT_TRUE(doc.Blank()[1]);
  EXPECT_EQ(doc.Image()[field::ImageSignature], 0);
}

// The file a template belongs to: an open or a save that worked makes it the
// path, a failed one keeps the old path, a new template has none.
TEST(TemplateDocumentPath, FollowsOpensAndSavesThatWorkedOnly) {
  TempFolder folder;
  folder.Write("shop.tpl", ImageString(BuiltImage(2013)));
  folder.Write("short.tpl", "AB");
  TemplateDocument doc = FreshDocument(2013);
  RecordingSink messages;
  EXPECT_EQ(doc.Path(), "");
  ASSERT_EQ(doc.Open(folder / "shop.tpl", messages), DocumentStatus::Ok);
  EXPECT_EQ(doc.Path(), folder / "shop.tpl");
  // Three failures in a row, with the path checked once after them. The short file resets the
  // template, yet the path must still name shop.tpl.
  EXPECT_EQ(doc.Open(folder / "short.tpl", messages), DocumentStatus::UnexpectedFormat);
  EXPECT_EQ(doc.Open(folder / "none.tpl", messages), DocumentStatus::CannotOpen);
  doc.SetKeyText(0, "[Nonsense]");
  EXPECT_EQ(doc.Save(folder / "other.tpl", messages), DocumentStatus::WrongWord);
  EXPECT_EQ(doc.Path(), folder / "shop.tpl");
  doc.SetKeyText(0, "ok");
  ASSERT_EQ(doc.Save(folder / "other.tpl", messages), DocumentStatus::Ok);
  EXPECT_EQ(doc.Path(), folder / "other.tpl");

  // The flag is set first so that NewTemplate can be seen to clear it, along with the path and the
  // texts.
  doc.SetModified(true);
  doc.NewTemplate();
  EXPECT_EQ(doc.Path(), "");
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(doc.Texts()[0], "");
}

TEST(TemplateDocumentSwitch, GivesTheNewModelsEmptyTemplateRememberedAtOnce) {
  // Both values are needed: with one alone, a switch that always set or always cleared the flag
  // could pass.
  for (const bool modified : {true, false}) {
    SCOPED_TRACE(modified);
    TempFolder folder;
    TemplateDocument doc = FreshDocument(2013);
    RecordingSink messages;
    doc.SetKeyText(0, "abc");
    ASSERT_EQ(doc.Save(folder / "shop.tpl", messages), DocumentStatus::Ok);
    doc.SetKeyText(5, "edited");
    SetSetting(doc, field::InterCharDelay, 99);
    doc.SetModified(modified);
    MapSettings settings;
    // The old code is stored beforehand, so finding 2018 later shows that the switch itself
    // overwrote it, without any save.
    settings.WriteInt("ZRTKeyboard", "Klaser", 2013);

    doc.SwitchModel(2018, settings);

    EXPECT_EQ(doc.TypeCode(), 2018);
    EXPECT_EQ(settings.values.at("ZRTKeyboard/Klaser"), 2018);
    EXPECT_EQ(doc.Title(), "Template : MT0230");
    EXPECT_EQ(doc.KeyCount(), 176);
    EXPECT_FALSE(doc.CardReader());
    for (const std::string& text : doc.Texts())
      EXPECT_EQ(text, "");
    EXPECT_TRUE(doc.Blank()[5]);
    // Comparing whole images shows that nothing of the old model's settings, such as the delay of
    // 99, is carried over.
    EXPECT_EQ(ImageString(doc.Image()), ImageString(FreshDocument(2018).Image()));
    // The file and the modified flag are the document's, not the model's.
    EXPECT_EQ(doc.Path(), folder / "shop.tpl");
    EXPECT_EQ(doc.Modified(), modified);
  }
}

}  // namespace
}  // namespace zeph
