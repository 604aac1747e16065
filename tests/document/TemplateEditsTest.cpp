// The document's edits: what each does to the key texts, their flags, the
// KeyLock key's mirror and the modified flag, and the history that takes
// them back.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/TemplateDocument.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::RecordingSink;
using test::TempFolder;

// The tests type into this key when an edit needs text to work on, and offsets count from the
// "abc" that LoadedDocument puts there.
constexpr int kLoadedKey = 5;
constexpr int kEmptyKey = 7;

// PX0480 as opened from a file: key 5 and the KeyLock key hold texts (the
// mirror key follows the KeyLock key), every other key is blank.
TemplateDocument LoadedDocument() {
  TemplateDocument doc(kMirrorTypeCode, "");
  // The image is taken after the reset, so the texts are built into a freshly reset template.
  doc.ResetTemplate();
  KeyTexts texts{};
  texts[kLoadedKey] = "abc";
  texts[kKeyLockKey] = "lock";
  TemplateImage image = doc.Image();
  // BuildImage writes into the local copy, so the document knows nothing of the texts until Open
  // takes the image.
  BuildImage(texts, image, doc.TypeCode());
  RecordingSink messages;
  // Opening the image, rather than setting the texts one by one, leaves the document unmodified
  // and its history empty. The undo tests count on that: the first edit they make is the first
  // step.
  EXPECT_EQ(doc.Open(image, messages), DocumentStatus::Ok);
  EXPECT_FALSE(doc.Modified());
  return doc;
}

// What an edit can change, for comparing the states before and after it.
struct Snapshot {
  // These are copies, so a snapshot taken before an edit keeps the old state while the document
  // changes.
  KeyTexts texts;
  KeyFlags blank;
  KeyFlags defined;
  // Compared because a settings edit shows here: the properties case writes InterCharDelay and
  // leaves the text "abc" as it was.
  ImageBytes image;
  // A text template renames keys as well as filling them, so undo has to bring the legends back
  // too.
  std::array<std::string, kKeyCount> legends;

  explicit Snapshot(const TemplateDocument& doc)
      : texts(doc.Texts()),
        blank(doc.Blank()),
        defined(doc.Defined()),
        image(doc.Image().bytes),
        legends(doc.Layout().legend) {}
  // The modified flag and the history are left out, because they differ on purpose between states
  // with equal contents. The tests check them separately.
  bool operator==(const Snapshot& o) const {
    return texts == o.texts && blank == o.blank && defined == o.defined && image == o.image &&
           legends == o.legends;
  }
};

// An image of PX0480 whose key 5 holds "read" and key 9 "x".
ImageBytes ReadImage() {
  // A second document plays the keyboard, so building its image leaves the document under test and
  // its history alone.
  TemplateDocument keyboard(kMirrorTypeCode, "");
  keyboard.ResetTemplate();
  // The KeyLock key stays empty here. Accepting this image therefore also empties the mirror,
  // which is why that case expects "" where the others started from "lock".
  KeyTexts texts{};
  texts[kLoadedKey] = "read";
  texts[9] = "x";
  TemplateImage image = keyboard.Image();
  BuildImage(texts, image, keyboard.TypeCode());
  return image.bytes;
}

// A text template's rows: every position keeps its legend and text but the
// first, which becomes "F1" holding "row".
std::vector<TextTemplateRow> Rows(const TemplateDocument& doc) {
  std::vector<TextTemplateRow> rows;
  for (int p = 0; p < doc.KeyCount(); ++p) {
    const auto position = static_cast<std::size_t>(p);
    // Legends are stored by position but texts by key number, so the text is looked up through
    // keyNumber. Indexing the texts by position would pair a legend with another key's text.
    rows.push_back({doc.Layout().legend[position],
                    doc.Texts()[static_cast<std::size_t>(doc.Layout().keyNumber[position])]});
  }
  // The replaced row belongs to position 0, so the edit shows on key keyNumber[0] and not on key
  // 0.
  rows[0] = {"F1", "row"};
  return rows;
}

// Each case takes a fresh document through edit, undo and redo. The snapshot before the edit must
// come back after the undo, and the one after it must come back after the redo.
TEST(TemplateEdits, EachEditKeepsFlagsMirrorAndModifiedAndUndoesAndRedoesWhole) {
  struct Case {
    const char* what;
    std::function<void(TemplateDocument&)> edit;
    EditKind kind;
    int key;  // the key to look at afterwards
    std::string text;
    // Follows the text: it is expected to be true in the two clear cases, which end with an empty
    // text.
    bool blank;
    // Inserting, deleting and setting a text turn the flag off. Clearing, a read image, a text
    // template and new settings are expected to leave the key defined.
    bool defined;
    // Checked in all cases, because the edits treat the mirror differently: deleting from "lock"
    // gives "ock" in both keys, while inserting "!" gives "lock!" and leaves the mirror at "lock".
    std::string mirror;  // key 121's text afterwards
  };
  const int firstKey = LoadedDocument().Layout().keyNumber[0];
  // Offsets count from 0 and DeleteText takes a start and a length: "XY" at 1 turns "abc" into
  // "aXYbc", and deleting 2 from 0 leaves "c".
  const Case cases[] = {
      {"insert", [](TemplateDocument& d) { d.InsertText(kLoadedKey, 1, "XY"); }, EditKind::Typing,
       kLoadedKey, "aXYbc", false, false, "lock"},
      {"insert on the KeyLock key reaches the mirror only when built",
       [](TemplateDocument& d) { d.InsertText(kKeyLockKey, 4, "!"); }, EditKind::Typing,
       kKeyLockKey, "lock!", false, false, "lock"},
      {"delete", [](TemplateDocument& d) { d.DeleteText(kLoadedKey, 0, 2); }, EditKind::Typing,
       kLoadedKey, "c", false, false, "lock"},
      {"delete on the KeyLock key", [](TemplateDocument& d) { d.DeleteText(kKeyLockKey, 0, 1); },
       EditKind::Typing, kKeyLockKey, "ock", false, false, "ock"},
      {"set a key's text",
       [](TemplateDocument& d) { d.SetKeyText(kKeyLockKey, "[F1]", EditKind::Paste); },
       EditKind::Paste, kKeyLockKey, "[F1]", false, false, "[F1]"},
      {"clear a key keeps it defined", [](TemplateDocument& d) { d.ClearKey(kLoadedKey); },
       EditKind::ClearKey, kLoadedKey, "", true, true, "lock"},
      {"clear the KeyLock key", [](TemplateDocument& d) { d.ClearKey(kKeyLockKey); },
       EditKind::ClearKey, kKeyLockKey, "", true, true, ""},
      {"an image read from the keyboard", [](TemplateDocument& d) { d.AcceptImage(ReadImage()); },
       EditKind::ReadFromKb, kLoadedKey, "read", false, true, ""},
      {"a text template",
       [](TemplateDocument& d) { d.TakeTextTemplate(Rows(d), EditKind::ImportTextData); },
       EditKind::ImportTextData, firstKey, "row", false, true, "lock"},
      {"the properties dialogs' values",
       [](TemplateDocument& d) {
         TemplateImage image = d.Image();
         // The value has to differ from the one in the opened image. With equal bytes and no
         // force, ApplySettings would record no step and the check of UndoKind would fail.
         image[field::InterCharDelay] = 42;
         d.ApplySettings(image, EditKind::KeyboardProperties, false);
       },
       EditKind::KeyboardProperties, kLoadedKey, "abc", false, true, "lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new document per case means a history of exactly one step, so UndoKind must be empty after
    // a single undo.
    TemplateDocument doc = LoadedDocument();
    const Snapshot before(doc);
    c.edit(doc);
    const auto k = static_cast<std::size_t>(c.key);
    EXPECT_EQ(doc.Texts()[k], c.text);
    EXPECT_EQ(doc.Blank()[k], c.blank);
    EXPECT_EQ(doc.Defined()[k], c.defined);
    EXPECT_EQ(doc.Texts()[kMirrorKey], c.mirror);
    EXPECT_TRUE(doc.Modified());
    ASSERT_EQ(doc.UndoKind(), c.kind);
    const Snapshot after(doc);
    // Guards the checks below: if the edit had changed nothing, comparing with the earlier
    // snapshot after the undo would prove nothing.
    EXPECT_FALSE(after == before);

    ASSERT_TRUE(doc.Undo().has_value());
    EXPECT_TRUE(Snapshot(doc) == before);
    EXPECT_FALSE(doc.Modified()) << "back at the state opened";
    EXPECT_FALSE(doc.UndoKind().has_value());
    ASSERT_EQ(doc.RedoKind(), c.kind);

    ASSERT_TRUE(doc.Redo().has_value());
    // Redo has to restore the state as it was, not bring it up to date: after the KeyLock insert
    // the mirror must again read "lock" beside "lock!".
    EXPECT_TRUE(Snapshot(doc) == after);
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.RedoKind().has_value());
  }
}

// A keystroke that writes nothing, an insert without room, a deletion or a
// clear with nothing to take: the key counts as edited and the document as
// modified, but there is no step to undo, so Ctrl+Z, whose Ctrl reaches the
// key as a keystroke, undoes the step before.
TEST(TemplateEdits, EditsThatChangeNoTextOnlyMarkTheKey) {
  TemplateDocument doc = LoadedDocument();
  // A real step to stand on top of the history. If one of the calls below recorded a step,
  // UndoKind would stop being ClearKey or the undo at the end would not bring "abc" back.
  doc.ClearKey(kLoadedKey);
  const std::function<void(TemplateDocument&)> noChanges[] = {
      [](TemplateDocument& d) { d.TouchKey(kEmptyKey); },
      [](TemplateDocument& d) { d.DeleteText(kEmptyKey, 0, 0); },
      [](TemplateDocument& d) { d.ClearKey(kEmptyKey); },
      [](TemplateDocument& d) { d.SetKeyText(kEmptyKey, ""); },
      [](TemplateDocument& d) { d.InsertText(kEmptyKey, 0, ""); },
  };
  for (const auto& noChange : noChanges) {
    noChange(doc);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.UndoKind(), EditKind::ClearKey);
  }
  EXPECT_FALSE(doc.Defined()[kEmptyKey]);
  EXPECT_TRUE(doc.Blank()[kEmptyKey]);
  // One undo has to pass over all five calls and reach the clear.
  doc.Undo();
  EXPECT_EQ(doc.Texts()[kLoadedKey], "abc");
}

TEST(TemplateEdits, AnInsertWithoutRoomOnlyMarksTheKey) {
  TemplateDocument doc = LoadedDocument();
  // Fills the template to the last byte: the text is as long as the space left, at one byte for
  // each plain character.
  doc.SetKeyText(150, std::string(static_cast<std::size_t>(SpaceLeft(doc.Texts())), 'x'));
  ASSERT_EQ(SpaceLeft(doc.Texts()), 0);
  // CapsCode differs from the Typing step that SetKeyText has just recorded, so a step wrongly
  // kept for the refused insert would show in UndoKind.
  EXPECT_FALSE(doc.InsertText(kEmptyKey, 0, "a", EditKind::CapsCode));
  EXPECT_EQ(doc.Texts()[kEmptyKey], "");
  EXPECT_FALSE(doc.Defined()[kEmptyKey]);
  EXPECT_EQ(doc.UndoKind(), EditKind::Typing) << "no step for what did not go in";
  // One byte free: a word of several bytes still goes in whole.
  doc.DeleteText(150, 0, 1);
  // An insert is refused when no room is left, not when the text is longer than the room.
  // SpaceLeft can therefore go below zero, and code that uses it as a length must expect that.
  EXPECT_TRUE(doc.InsertText(kEmptyKey, 0, "[F1][F2]"));
  EXPECT_EQ(doc.Texts()[kEmptyKey], "[F1][F2]");
  EXPECT_LT(SpaceLeft(doc.Texts()), 0);
}

TEST(TemplateEdits, SettingsThatDoNotChangeAByteAreNoEditUnlessForced) {
  TemplateDocument doc = LoadedDocument();
  doc.ApplySettings(doc.Image(), EditKind::CardReaderProperties, false);
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.UndoKind().has_value());
  // The bytes are the same as before, so the step recorded here comes from the force argument
  // alone.
  doc.ApplySettings(doc.Image(), EditKind::KeyboardProperties, true);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(doc.UndoKind(), EditKind::KeyboardProperties);
}

TEST(TemplateEdits, ImportingAMissingFileChangesNothing) {
  TempFolder folder;
  TemplateDocument doc = LoadedDocument();
  RecordingSink messages;
  EXPECT_EQ(doc.ImportTextTemplate(folder / "none.txt", EditKind::ImportTextData, messages),
            ImportStatus::CannotOpen);
  // Checked before the second import, because the sink goes on collecting messages.
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.UndoKind().has_value());

  // One row is fewer than the layout has positions. The row is still applied before the count is
  // reported, so a status other than success does not mean an unchanged document.
  folder.Write("keys.txt", "F1,imported\r\n");
  EXPECT_EQ(doc.ImportTextTemplate(folder / "keys.txt", EditKind::LoadDefault, messages),
            ImportStatus::RowCountWrong);
  EXPECT_EQ(doc.Texts()[static_cast<std::size_t>(doc.Layout().keyNumber[0])], "imported");
  EXPECT_TRUE(doc.Modified()) << "the rows read replaced keys: closing must ask";
  EXPECT_EQ(doc.UndoKind(), EditKind::LoadDefault);
}

TEST(TemplateHistory, TypingOnOneKeyIsOneStepAndAnotherKeyOrCommandStartsTheNext) {
  TemplateDocument doc = LoadedDocument();
  doc.InsertText(kLoadedKey, 3, "d");
  doc.InsertText(kLoadedKey, 4, "e");
  // Deleting belongs to the same typing run as the two inserts. The run turns "abc" into "abcd"
  // and is undone in one go.
  doc.DeleteText(kLoadedKey, 4, 1);
  doc.InsertText(kEmptyKey, 0, "z");
  doc.InsertText(kEmptyKey, 1, "y");
  doc.ClearKey(kEmptyKey);
  // The clear ended the run of "zy", so this starts a new step although the key is the same.
  doc.InsertText(kEmptyKey, 0, "w");
  doc.CloseTypingRun();  // the selection went elsewhere and came back
  doc.InsertText(kEmptyKey, 1, "v");
  EXPECT_EQ(doc.Texts()[kEmptyKey], "wv");

  // Newest step first: "v", "w", the clear, "zy", and the run on the loaded key. The place is
  // where the undone step began, so the last one is offset 3, where "d" went in.
  const struct {
    std::string loaded, empty;
    EditPlace place;
  } steps[] = {
      {"abcd", "w", {kEmptyKey, 1}}, {"abcd", "", {kEmptyKey, 0}}, {"abcd", "zy", {kEmptyKey, 0}},
      {"abcd", "", {kEmptyKey, 0}},  {"abc", "", {kLoadedKey, 3}},
  };
  for (const auto& step : steps) {
    const std::optional<EditPlace> place = doc.Undo();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, step.place);
    EXPECT_EQ(doc.Texts()[kLoadedKey], step.loaded);
    EXPECT_EQ(doc.Texts()[kEmptyKey], step.empty);
  }
  EXPECT_FALSE(doc.Undo().has_value());
  EXPECT_FALSE(doc.Modified());
  const std::optional<EditPlace> redone = doc.Redo();
  ASSERT_TRUE(redone.has_value());
  EXPECT_EQ(*redone, (EditPlace{kLoadedKey, 4}));  // where the typing ended
}

TEST(TemplateHistory, TheSavedStateIsUnmodifiedFromEitherSide) {
  TempFolder folder;
  TemplateDocument doc = LoadedDocument();
  RecordingSink messages;
  doc.InsertText(kLoadedKey, 0, "1");
  // Clearing a blank key adds no step, so the history at the save holds just the typing of "1".
  doc.ClearKey(kEmptyKey);
  ASSERT_EQ(doc.Save(folder / "t.tpl", messages), DocumentStatus::Ok);
  EXPECT_FALSE(doc.Modified());
  doc.InsertText(kLoadedKey, 0, "2");  // typing after the save is a step of its own
  EXPECT_TRUE(doc.Modified());
  doc.Undo();
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(doc.Texts()[kLoadedKey], "1abc");
  // Goes back past the save to "abc". The file holds "1abc", so the document counts as modified
  // although this is the state first opened.
  doc.Undo();
  EXPECT_TRUE(doc.Modified());
  doc.Redo();
  EXPECT_FALSE(doc.Modified());

  // An edit after an undo drops the steps undone: the saved state with them.
  doc.Undo();
  // The undo before this one already reached the start of the history, so this one finds no step
  // to take back.
  doc.Undo();
  // Drops the typing of "1" and "2" from the redo side. The undo that follows returns to "abc",
  // and no step leads to the saved "1abc" any more.
  doc.InsertText(kEmptyKey, 0, "new");
  EXPECT_FALSE(doc.RedoKind().has_value());
  doc.Undo();
  EXPECT_TRUE(doc.Modified()) << "the file holds a state no longer in the history";
}

TEST(TemplateHistory, OpenNewAndAModelSwitchStartANewHistory) {
  // Hands back the defaults and drops what is written, so switching the model depends on no stored
  // settings and leaves none behind.
  struct MapSettings : SettingsStore {
    int ReadInt(const std::string&, const std::string&, int defaultValue) const override {
      return defaultValue;
    }
    void WriteInt(const std::string&, const std::string&, int) override {}
  };
  TempFolder folder;
  RecordingSink messages;
  TemplateDocument saved = LoadedDocument();
  ASSERT_EQ(saved.Save(folder / "t.tpl", messages), DocumentStatus::Ok);
  const std::function<void(TemplateDocument&)> starts[] = {
      [&](TemplateDocument& d) {
        // A failed ASSERT leaves the lambda, not the test, so the checks after start(doc) still
        // run.
        ASSERT_EQ(d.Open(folder / "t.tpl", messages), DocumentStatus::Ok);
      },
      [](TemplateDocument& d) { d.NewTemplate(); },
      [](TemplateDocument& d) {
        MapSettings settings;
        d.SwitchModel(2018, settings);
      },
  };
  for (const auto& start : starts) {
    TemplateDocument doc = LoadedDocument();
    // Gives the history a step, without which the checks below would hold even if nothing had been
    // cleared.
    doc.ClearKey(kLoadedKey);
    start(doc);
    EXPECT_FALSE(doc.UndoKind().has_value());
    EXPECT_FALSE(doc.Undo().has_value());
  }
}

// The Key Edit menu puts these names after Undo and Redo, as in "&Undo Typing", so changing one
// changes the menu's text.
TEST(TemplateHistory, StepsAreNamedAsTheirCommands) {
  EXPECT_EQ(EditName(EditKind::ClearKey), "Clear Key");
  EXPECT_EQ(EditName(EditKind::Typing), "Typing");
  EXPECT_EQ(EditName(EditKind::ReadFromKb), "Read From KB");
  EXPECT_EQ(EditName(EditKind::Paste), "Paste");
}

}  // namespace
}  // namespace zeph
