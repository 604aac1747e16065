// The built editor on the same X server, driven like a user: a template file
// on its command line, keys chosen with the mouse, typed with real key
// presses, saved with Ctrl+S and compared byte for byte with what the core
// saves for the same key texts; and the same with a simulated keyboard that
// the template is written into and read back from.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/view/KeyState.h"
#include "models/KeyLayout.h"
#include "tests/editor/EditorHarness.h"
#include "tests/editor/EditorProgram.h"
#include "tests/editor/screenshots/ScreenCapture.h"
#include "tests/support/TempFolder.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::test {
namespace {

TEST(EditorEndToEnd, KeysProgrammedWithMouseAndKeyboardAreSavedByteForByte) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  const int asciiKey = 31;     // "Q" on PX0480: programmed in ASCII Mode
  const int scanKey = 32;      // "W": holds a scan code word, so it opens in ScanCode Mode
  const int switchedKey = 33;  // "E": empty, switched to ScanCode Mode with the toolbar
  const int keptKey = 34;      // "R": loaded, left alone
  auto key = [&](int position) {
    return static_cast<std::size_t>(layout.keyNumber[static_cast<std::size_t>(position)]);
  };

  TempFolder folder;
  {
    TemplateDocument start(2013, "");
    start.ResetTemplate();
    start.SetKeyText(key(scanKey), "[A]");
    start.SetKeyText(key(keptKey), "kept");
    RecordingSink messages;
    ASSERT_EQ(start.Save(folder / "shop.tpl", messages), DocumentStatus::Ok);
  }
  folder.Write("original.tpl", folder.Read("shop.tpl"));
  WriteLinkSettings(folder);

  const wxPoint canvas = CanvasOffset();
  Frame().Hide();
  Pump();

  EditorProgram editor(folder, folder / "shop.tpl");
  // No keyboard is connected: the start-up says so first.
  ASSERT_TRUE(editor.AnswerMessage());
  const std::string window = editor.Window("^shop.tpl - Orvanta  Programmable Keyboard$");
  ASSERT_FALSE(window.empty());

  auto click = [&](int x, int y) {
    return editor.Xdotool({"mousemove", "--window", window, Number(x), Number(y), "click", "1"})
        .has_value();
  };
  auto clickPosition = [&](int position) {
    const KeyRect& r = layout.rect[static_cast<std::size_t>(position)];
    return click(canvas.x + r.left + r.width / 2, canvas.y + r.top + r.height / 2);
  };
  auto type = [&](std::vector<std::string> keys) {
    std::vector<std::string> arguments = {"windowfocus", "--sync", window, "key", "--delay", "60"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return editor.Xdotool(arguments).has_value();
  };

  // ASCII Mode: Shift gives capitals and symbols, Enter a carriage return.
  ASSERT_TRUE(clickPosition(asciiKey));
  ASSERT_TRUE(type({"shift+h", "i", "shift+1", "Return"}));
  // ScanCode Mode: every key a word; ESC then a function key its word, ESC
  // then E the break code prefix.
  ASSERT_TRUE(clickPosition(scanKey));
  ASSERT_TRUE(type({"End", "b", "2", "space", "Return", "Escape", "F2", "Escape", "e"}));
  // An empty key switched from the menu ("&Key Edit", "Set &ScanCode Mode",
  // the first item with that mnemonic); ESC twice is the ESC key's word and
  // the prefix stays.
  ASSERT_TRUE(clickPosition(switchedKey));
  ASSERT_TRUE(type({"alt+k", "s", "Return"}));
  ASSERT_TRUE(type({"1", "Escape", "Escape", "F3"}));

  ASSERT_TRUE(type({"ctrl+s"}));
  const std::string original = folder.Read("original.tpl");
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (folder.Read("shop.tpl") == original && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

  TemplateDocument expected(2013, "");
  RecordingSink messages;
  ASSERT_EQ(expected.Open(folder / "original.tpl", messages), DocumentStatus::Ok);
  expected.SetKeyText(key(asciiKey), "Hi![CR]");
  expected.SetKeyText(key(scanKey), "[A][B][2][Space][Enter][F2][0E0]");
  expected.SetKeyText(key(switchedKey), "[1][ESC][F3]");
  ASSERT_EQ(expected.Save(folder / "expected.tpl", messages), DocumentStatus::Ok);
  const std::string saved = folder.Read("shop.tpl");
  ASSERT_EQ(saved.size(), 2048u);
  if (saved != folder.Read("expected.tpl")) {
    // Say which keys differ.
    TemplateDocument got(2013, "");
    got.Open(folder / "shop.tpl", messages);
    for (int position : {asciiKey, scanKey, switchedKey, keptKey})
      EXPECT_EQ(got.Texts()[key(position)], expected.Texts()[key(position)]) << position;
    ADD_FAILURE() << "the saved template differs from the expected one";
  }
  EXPECT_TRUE(editor.Process().Running());
  editor.Process().Stop(std::chrono::seconds(5));
}

TEST(EditorEndToEnd, ATemplateFileThatCannotBeOpenedEndsTheProgram) {
  TempFolder folder;
  WriteLinkSettings(folder);
  Frame().Hide();
  Pump();
  EditorProgram editor(folder, folder / "missing.tpl");
  ASSERT_TRUE(editor.AnswerMessage());
  const std::optional<int> code = editor.Process().Wait(kWait);
  ASSERT_TRUE(code.has_value());
  EXPECT_NE(*code, 0);
}

ino_t Inode(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// A user's own template file made read-only (chmod 0444) is not replaced by
// Ctrl+S: the save fails with its message and the file keeps its contents.
TEST(EditorEndToEnd, SavingOverAWriteProtectedFileFailsWithItsMessage) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "acting as another user needs root";
  TempFolder folder;
  WriteLinkSettings(folder);
  {
    TemplateDocument start(2013, "");
    start.ResetTemplate();
    start.SetKeyText(0, "old");
    RecordingSink messages;
    ASSERT_EQ(start.Save(folder / "shop.tpl", messages), DocumentStatus::Ok);
  }
  const std::string original = folder.Read("shop.tpl");
  // A copy of the editor that the other user can reach wherever the build lies.
  ASSERT_EQ(std::system(("cp '" + std::string(ZEPH_EDITOR_PATH) + "' '" + (folder / "ZEPH") +
                         "' && chown -R nobody:nogroup '" + folder.Path().string() +
                         "' && chmod 0444 '" + (folder / "shop.tpl") + "'")
                            .c_str()),
            0);
  const ino_t inode = Inode(folder / "shop.tpl");
  Frame().Hide();
  Pump();

  EditorProgram editor(folder, folder / "shop.tpl", {},
                       {FindProgram("setpriv"), "--reuid=nobody", "--regid=nogroup",
                        "--clear-groups", folder / "ZEPH"});
  ASSERT_TRUE(editor.AnswerMessage());  // no keyboard
  const std::string window = editor.Window("^shop.tpl - Orvanta  Programmable Keyboard$");
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(editor.Xdotool({"windowfocus", "--sync", window, "key", "ctrl+s"}));
  EXPECT_TRUE(editor.AnswerMessage()) << "the failed save is shown";
  EXPECT_TRUE(folder.Read("shop.tpl") == original) << "the protected file is unchanged";
  EXPECT_EQ(std::filesystem::status(folder.Path() / "shop.tpl").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                std::filesystem::perms::others_read);
  EXPECT_EQ(Inode(folder / "shop.tpl"), inode) << "the protected file is not replaced";
  EXPECT_TRUE(editor.Process().Running());
  editor.Process().Stop(std::chrono::seconds(5));
}

// Root's editor opened a template through a link that another user laid in a
// folder everybody writes: Ctrl+S does not write through it, says so, and the
// file the link names keeps its contents, rights and owner.
TEST(EditorEndToEnd, SavingThroughAnotherUsersLinkInASharedFolderIsRefused) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "acting as another user needs root";
  TempFolder folder;
  WriteLinkSettings(folder);
  {
    TemplateDocument start(2013, "");
    start.ResetTemplate();
    start.SetKeyText(0, "old");
    RecordingSink messages;
    ASSERT_EQ(start.Save(folder / "root.tpl", messages), DocumentStatus::Ok);
  }
  const std::string original = folder.Read("root.tpl");
  ASSERT_EQ(::chmod((folder / "root.tpl").c_str(), 04755), 0);
  std::filesystem::create_directory(folder.Path() / "shared");
  ASSERT_EQ(::chmod((folder / "shared").c_str(), 01777), 0);
  ChildProcess planter(
      {{FindProgram("setpriv"), "--reuid=nobody", "--regid=nogroup", "--clear-groups",
        FindProgram("ln"), "-s", folder / "root.tpl", folder / "shared/shop.tpl"},
       {},
       "",
       "",
       ""});
  ASSERT_EQ(planter.Wait(kWait), 0);
  Frame().Hide();
  Pump();

  EditorProgram editor(folder, folder / "shared/shop.tpl");
  ASSERT_TRUE(editor.AnswerMessage());  // no keyboard
  const std::string window = editor.Window("^shop.tpl - Orvanta  Programmable Keyboard$");
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(editor.Xdotool({"windowfocus", "--sync", window, "key", "ctrl+s"}));
  EXPECT_TRUE(editor.AnswerMessage()) << "the refused save is shown";
  EXPECT_TRUE(folder.Read("root.tpl") == original) << "the linked file is unchanged";
  struct stat linked {};
  ASSERT_EQ(::stat((folder / "root.tpl").c_str(), &linked), 0);
  EXPECT_EQ(linked.st_mode & 07777, 04755u);
  EXPECT_EQ(linked.st_uid, 0u);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "shared/shop.tpl"));
  EXPECT_TRUE(editor.Process().Running());
  editor.Process().Stop(std::chrono::seconds(5));
}

// Opens a new template file shop.tpl with the editor program (the built one
// when empty), gives "Load Default" from the menu, saves, and reads back what
// was saved. No data folders of the system's are looked in.
std::optional<TemplateDocument> SavedAfterLoadDefault(const TempFolder& folder,
                                                      const std::string& program) {
  WriteLinkSettings(folder);
  {
    TemplateDocument start(2013, "");
    start.ResetTemplate();
    RecordingSink messages;
    EXPECT_EQ(start.Save(folder / "shop.tpl", messages), DocumentStatus::Ok);
  }
  const std::string original = folder.Read("shop.tpl");
  Frame().Hide();
  Pump();
  std::vector<std::string> runAs;
  if (!program.empty())
    runAs.push_back(program);
  EditorProgram editor(folder, folder / "shop.tpl", {"XDG_DATA_DIRS=" + (folder / "no-data")},
                       runAs);
  EXPECT_TRUE(editor.AnswerMessage());  // no keyboard
  const std::string window = editor.Window("^shop.tpl - Orvanta  Programmable Keyboard$");
  if (window.empty())
    return std::nullopt;
  // "&Template", "Load &Default", then save.
  EXPECT_TRUE(
      editor.Xdotool({"windowfocus", "--sync", window, "key", "--delay", "60", "alt+t", "d"}));
  EXPECT_TRUE(editor.Xdotool({"windowfocus", "--sync", window, "key", "ctrl+s"}));
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (folder.Read("shop.tpl") == original && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(editor.Process().Running());
  editor.Process().Stop(std::chrono::seconds(5));

  TemplateDocument saved(2013, "");
  RecordingSink messages;
  if (saved.Open(folder / "shop.tpl", messages) != DocumentStatus::Ok)
    return std::nullopt;
  return saved;
}

// An editor started from the desktop menu starts in the user's home, where no
// default text template lies: "Load Default" reads the one installed with the
// program (<prefix>/share/zeph beside <prefix>/bin), as in an unpacked package.
TEST(EditorEndToEnd, LoadDefaultFindsTheTextTemplatesInstalledWithTheProgram) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  const std::size_t programmed =
      static_cast<std::size_t>(layout.keyNumber[static_cast<std::size_t>(31)]);
  TempFolder folder;
  {
    TemplateDocument installed(2013, "");
    installed.ResetTemplate();
    installed.SetKeyText(programmed, "installed");
    std::filesystem::create_directories(folder.Path() / "prefix/share/zeph/texttemplates");
    folder.Write("prefix/share/zeph/texttemplates/PX0480.txt",
                 FormatTextTemplate(installed.Layout(), installed.Texts()));
  }
  std::filesystem::create_directories(folder.Path() / "prefix/bin");
  std::filesystem::copy_file(ZEPH_EDITOR_PATH, folder.Path() / "prefix/bin/ZEPH");

  const auto saved = SavedAfterLoadDefault(folder, folder / "prefix/bin/ZEPH");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Texts()[programmed], "installed");
}

// The quick start runs the editor in the build tree: "Load Default" finds the
// project's own default text templates there, as it would in an installation.
TEST(EditorEndToEnd, LoadDefaultFindsTheProjectsTextTemplatesFromTheBuildTree) {
  TempFolder folder;
  std::string fileBytes;
  int error = 0;
  ASSERT_EQ(
      ReadTextTemplateFile(std::string(ZEPH_SOURCE_DIR) + "/texttemplates/defaults/PX0480.txt",
                           fileBytes, error),
      ImportStatus::Ok);
  KeyLayout layout;
  LoadLayout(2013, layout);
  KeyTexts expected{};
  ApplyTextTemplate(ParseTextTemplate(fileBytes), layout, expected);

  const auto saved = SavedAfterLoadDefault(folder, "");
  ASSERT_TRUE(saved.has_value());
  int programmed = 0;
  for (std::size_t key = 0; key < expected.size(); ++key) {
    if (expected[key].empty())
      continue;  // a mirrored key may take another's text
    ++programmed;
    EXPECT_EQ(saved->Texts()[key], expected[key]) << "key " << key;
  }
  EXPECT_GT(programmed, 0);
}

// "E&xit" from the menu ends the program; an unmodified template asks nothing.
TEST(EditorEndToEnd, ExitFromTheMenuEndsTheProgram) {
  TempFolder folder;
  WriteLinkSettings(folder);
  Frame().Hide();
  Pump();
  EditorProgram editor(folder, "");
  ASSERT_TRUE(editor.AnswerMessage());
  const std::string window = editor.Window("^Untitled - Orvanta  Programmable Keyboard$");
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(
      editor.Xdotool({"windowfocus", "--sync", window, "key", "--delay", "100", "alt+t", "x"}));
  const std::optional<int> code = editor.Process().Wait(kWait);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

// The program's own window with this name that is mapped and viewable on the
// screen within the time; empty when none shows. Unlike Window, the search
// gives up: a window that never shows is a finding, not a hang.
std::string ShownWindowOf(EditorProgram& editor, const std::string& name,
                          std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    // --all: by default xdotool takes a window that meets either condition.
    const std::optional<std::string> found =
        editor.Xdotool({"search", "--all", "--onlyvisible", "--pid", Number(editor.Process().Pid()),
                        "--name", name});
    if (found && !found->empty())
      return found->substr(0, found->find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < end);
  return "";
}

// The top-level windows as the window manager stacks them, bottom first.
std::vector<unsigned long> StackingOrder(const TempFolder& folder) {
  ChildProcess xprop({{FindProgram("xprop"), "-root", "_NET_CLIENT_LIST_STACKING"},
                      {},
                      "",
                      folder / "stacking.out",
                      ""});
  std::vector<unsigned long> windows;
  if (xprop.Wait(kWait) != 0)
    return windows;
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x60000a, 0x60000e"
  const std::string text = ReadText(folder / "stacking.out");
  for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
    windows.push_back(std::stoul(text.substr(at), nullptr, 16));
  return windows;
}

// Started without a keyboard, the editor says so in a message box of its own
// that stands over the main window: the window is already on the screen, and
// maximized, while the message waits for its answer, and the editor goes on
// after it.
TEST(EditorEndToEnd, TheNoKeyboardMessageStandsOverTheShownMainWindow) {
  const std::string mainWindow = "^Untitled - Orvanta  Programmable Keyboard$";
  TempFolder folder;
  WriteLinkSettings(folder);
  Frame().Hide();
  Pump();
  EditorProgram editor(folder, "");
  const std::string box = ShownWindowOf(editor, "^ZEPH$", kWait);
  ASSERT_FALSE(box.empty()) << "no message about the missing keyboard";

  const std::string window = ShownWindowOf(editor, mainWindow, std::chrono::seconds(3));
  EXPECT_FALSE(window.empty()) << "the message box stands alone: the main window is not shown";
  EXPECT_NE(window, box);
  EXPECT_EQ(ShownWindowOf(editor, "^ZEPH$", std::chrono::seconds(0)), box)
      << "the message was gone before the main window was looked for";
  if (!window.empty()) {
    // Maximized already: as wide as the screen, window frame aside.
    const std::optional<std::string> geometry =
        editor.Xdotool({"getwindowgeometry", "--shell", window});
    const std::optional<std::string> screen = editor.Xdotool({"getdisplaygeometry"});
    ASSERT_TRUE(geometry && screen);
    const std::size_t width = geometry->find("WIDTH=");
    ASSERT_NE(width, std::string::npos);
    EXPECT_GE(std::stoi(geometry->substr(width + 6)), std::stoi(*screen) - 16) << *geometry;
    const std::vector<unsigned long> stacking = StackingOrder(folder);
    const auto below = std::find(stacking.begin(), stacking.end(), std::stoul(window));
    const auto above = std::find(stacking.begin(), stacking.end(), std::stoul(box));
    EXPECT_TRUE(below < above && above != stacking.end())
        << "the message box is not over the main window";
  }

  ASSERT_TRUE(editor.Xdotool({"windowfocus", "--sync", box, "key", "Return"}));
  const std::string after = editor.Window(mainWindow);
  EXPECT_FALSE(after.empty()) << "no main window after the message";
  EXPECT_TRUE(window.empty() || after == window) << "the main window was made again";
  // "&Template", "E&xit": the editor takes the keyboard and ends normally.
  ASSERT_TRUE(
      editor.Xdotool({"windowfocus", "--sync", after, "key", "--delay", "100", "alt+t", "x"}));
  EXPECT_EQ(editor.Process().Wait(kWait), 0);
}

// A saved template whose keys at these positions of PX0480 hold these texts.
void WriteTemplate(const TempFolder& folder, const std::string& name,
                   const std::vector<std::pair<int, std::string>>& keys) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  TemplateDocument start(2013, "");
  start.ResetTemplate();
  for (const auto& [position, text] : keys)
    start.SetKeyText(layout.keyNumber[static_cast<std::size_t>(position)], text);
  RecordingSink messages;
  ASSERT_EQ(start.Save(folder / name, messages), DocumentStatus::Ok);
}

// The text of the key at a position of PX0480 in a template file.
std::string KeyTextInFile(const std::string& path, int position) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  TemplateDocument saved(2013, "");
  RecordingSink messages;
  if (saved.Open(path, messages) != DocumentStatus::Ok)
    return "(cannot open " + path + ")";
  return saved
      .Texts()[static_cast<std::size_t>(layout.keyNumber[static_cast<std::size_t>(position)])];
}

// Root reads any file; the editor then runs without that privilege, so a file
// without read permission cannot be opened, as for every other user. The
// command line up to the template file; empty for the editor as it is.
std::vector<std::string> WithoutReadOverride() {
  if (geteuid() != 0)
    return {};
  return {FindProgram("setpriv"), "--inh-caps=-dac_override,-dac_read_search",
          "--bounding-set=-dac_override,-dac_read_search", "--", ZEPH_EDITOR_PATH};
}

// Edits, "No" to the question of "&Load...", then a file that cannot be read:
// the question came before the file dialog, the edits stay, and Exit asks
// about them again; "Yes" saves them.
TEST(EditorEndToEnd, AFailedLoadAfterNoKeepsTheEditsForTheQuestionOnExit) {
  const int editedKey = 31;
  const int keptKey = 34;
  TempFolder folder;
  WriteTemplate(folder, "shop.tpl", {{keptKey, "kept"}});
  WriteTemplate(folder, "locked.tpl", {{keptKey, "locked"}});
  ASSERT_EQ(chmod((folder / "locked.tpl").c_str(), 0), 0);
  WriteLinkSettings(folder);

  const wxPoint canvas = CanvasOffset();
  Frame().Hide();
  Pump();
  EditorProgram editor(folder, folder / "shop.tpl", {}, WithoutReadOverride());
  ASSERT_TRUE(editor.AnswerMessage());  // no keyboard
  const std::string window = editor.Window("^shop.tpl - Orvanta  Programmable Keyboard$");
  ASSERT_FALSE(window.empty());
  KeyLayout layout;
  LoadLayout(2013, layout);
  const KeyRect& r = layout.rect[static_cast<std::size_t>(editedKey)];
  ASSERT_TRUE(editor.Xdotool({"mousemove", "--window", window, Number(canvas.x + r.left + 5),
                              Number(canvas.y + r.top + 5), "click", "1"}));
  ASSERT_TRUE(editor.Xdotool({"windowfocus", "--sync", window, "key", "--delay", "60", "x", "y"}));

  ASSERT_TRUE(ChooseFromMenu(editor, window, "alt+t", {"l"}));
  const std::string question = editor.Window("^ZEPH$");
  ASSERT_FALSE(question.empty()) << "no question about the edits before the file dialog";
  // "No" by its mnemonic, once the box has settled.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(editor.Xdotool({"windowfocus", "--sync", question, "key", "alt+n"}));
  const std::string chooser = editor.Window("^Open File$");
  ASSERT_FALSE(chooser.empty());
  ASSERT_TRUE(editor.Xdotool(
      {"windowfocus", "--sync", chooser, "type", "--delay", "40", folder / "locked.tpl"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(editor.Xdotool({"key", "Return"}));
  ASSERT_TRUE(editor.AnswerMessage()) << "no message about the file that cannot be opened";

  // Exit asks again; Enter answers "Yes".
  ASSERT_TRUE(ChooseFromMenu(editor, window, "alt+t", {"x"}));
  ASSERT_TRUE(editor.AnswerMessage()) << "Exit did not ask about the edits";
  EXPECT_EQ(editor.Process().Wait(kWait), 0);
  EXPECT_EQ(KeyTextInFile(folder / "shop.tpl", editedKey), "xy");
  EXPECT_EQ(KeyTextInFile(folder / "shop.tpl", keptKey), "kept");
}

#ifdef ZEPH_HIDSIM_PATH
TEST(EditorEndToEnd, AKeyboardFoundAtStartRetitlesTheTemplateWithItsModel) {
  TempFolder folder;
  WriteLinkSettings(folder);
  folder.Write("hidsim.conf", "device=/dev/hidraw-sim0 1234 5678 keyboard PX0480U Simulated\n");
  Frame().Hide();
  Pump();
  // A simulated keyboard on USB: no message, and the model's tables loaded
  // again give the template its model's title.
  EditorProgram editor(
      folder, "",
      {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH, "ZEPH_KBSIM=" + (folder / "hidsim.conf")});
  EXPECT_FALSE(editor.Window("^Template : PX0480 - Orvanta  Programmable Keyboard$").empty());
  EXPECT_EQ(editor.Xdotool({"search", "--onlyvisible", "--name", "^ZEPH$"}), std::nullopt);
  editor.Process().Stop(std::chrono::seconds(5));
}

// Whether the editor's window shows a running transfer: its status text
// stands on the view's background where nothing is drawn otherwise.
bool TransferShown(const wxPoint& canvasOnScreen) {
  const wxImage status = GrabScreen(canvasOnScreen.x + 250, canvasOnScreen.y + 366, 200, 12);
  for (int y = 0; y < status.GetHeight(); ++y) {
    for (int x = 0; x < status.GetWidth(); ++x) {
      if (status.GetRed(x, y) != kBackgroundColour.red ||
          status.GetGreen(x, y) != kBackgroundColour.green ||
          status.GetBlue(x, y) != kBackgroundColour.blue)
        return true;
    }
  }
  return false;
}

// Waits until the condition holds; false after the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// The whole story on a simulated USB keyboard: keys programmed, written into
// the keyboard, the document changed, the keyboard read back, and saved: the
// keys come back and the file holds the keyboard's memory byte for byte.
TEST(EditorEndToEnd, KeysWrittenIntoTheKeyboardComeBackFromIt) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  const int greetingKey = 31;
  const int wordKey = 32;
  auto key = [&](int position) {
    return static_cast<std::size_t>(layout.keyNumber[static_cast<std::size_t>(position)]);
  };

  TempFolder folder;
  {
    TemplateDocument start(2013, "");
    start.ResetTemplate();
    RecordingSink messages;
    ASSERT_EQ(start.Save(folder / "shop.tpl", messages), DocumentStatus::Ok);
  }
  WriteLinkSettings(folder);
  folder.Write("keyboard.bin", std::string(kImageSize, '\x11'));
  folder.Write("hidsim.conf",
               "memory=" + (folder / "keyboard.bin") +
                   "\ndevice=/dev/hidraw-sim0 1234 5678 keyboard PX0480U Simulated\n");

  const wxPoint canvas = CanvasOffset();
  Frame().Hide();
  Pump();
  EditorProgram editor(
      folder, folder / "shop.tpl",
      {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH, "ZEPH_KBSIM=" + (folder / "hidsim.conf")});
  const std::string window = editor.Window("Orvanta  Programmable Keyboard$");
  ASSERT_FALSE(window.empty());
  const std::optional<std::string> geometry =
      editor.Xdotool({"getwindowgeometry", "--shell", window});
  ASSERT_TRUE(geometry.has_value());
  auto value = [&](const std::string& name) {
    const std::size_t at = geometry->find(name + "=");
    return at == std::string::npos ? 0 : std::stoi(geometry->substr(at + name.size() + 1));
  };
  const wxPoint canvasOnScreen(value("X") + canvas.x, value("Y") + canvas.y);

  auto clickPosition = [&](int position) {
    const KeyRect& r = layout.rect[static_cast<std::size_t>(position)];
    return editor
        .Xdotool({"mousemove", "--window", window, Number(canvas.x + r.left + r.width / 2),
                  Number(canvas.y + r.top + r.height / 2), "click", "1"})
        .has_value();
  };
  auto type = [&](std::vector<std::string> keys) {
    std::vector<std::string> arguments = {"windowfocus", "--sync", window, "key", "--delay", "60"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return editor.Xdotool(arguments).has_value();
  };
  // "&Configuration" opens on "&Read From KB", "&Write Into KB" is next; the
  // menu is given time to open and follow. The transfer's status shows while
  // it runs and goes when it ends.
  auto transfer = [&](std::vector<std::string> item) {
    item.push_back("Return");
    if (!type({"alt+c"}))
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::string> arguments = {"key", "--delay", "200"};
    arguments.insert(arguments.end(), item.begin(), item.end());
    if (!editor.Xdotool(arguments))
      return false;
    return WaitFor([&] { return TransferShown(canvasOnScreen); }, std::chrono::seconds(20)) &&
           WaitFor([&] { return !TransferShown(canvasOnScreen); }, std::chrono::seconds(90));
  };

  ASSERT_TRUE(clickPosition(greetingKey));
  ASSERT_TRUE(type({"shift+h", "i", "shift+1", "Return"}));
  ASSERT_TRUE(clickPosition(wordKey));
  ASSERT_TRUE(type({"o", "k"}));
  ASSERT_TRUE(transfer({"Down"})) << "the write did not run to its end";

  TemplateDocument expected(2013, "");
  RecordingSink messages;
  ASSERT_EQ(expected.Open(folder / "shop.tpl", messages), DocumentStatus::Ok);
  expected.SetKeyText(key(greetingKey), "Hi![CR]");
  expected.SetKeyText(key(wordKey), "ok");
  ASSERT_EQ(expected.Save(folder / "expected.tpl", messages), DocumentStatus::Ok);
  // The simulator keeps the memory in its file once the device is closed.
  ASSERT_TRUE(WaitFor([&] { return folder.Read("keyboard.bin") == folder.Read("expected.tpl"); },
                      std::chrono::seconds(10)));

  // The document changes; the read brings the keyboard's keys back.
  ASSERT_TRUE(clickPosition(greetingKey));
  ASSERT_TRUE(type({"End", "x", "y"}));
  ASSERT_TRUE(clickPosition(wordKey));
  ASSERT_TRUE(type({"BackSpace"}));
  ASSERT_TRUE(transfer({})) << "the read did not run to its end";
  ASSERT_TRUE(type({"ctrl+s"}));
  ASSERT_TRUE(WaitFor([&] { return folder.Read("shop.tpl") == folder.Read("keyboard.bin"); },
                      std::chrono::seconds(20)))
      << "the saved template differs from the keyboard's memory";

  TemplateDocument saved(2013, "");
  ASSERT_EQ(saved.Open(folder / "shop.tpl", messages), DocumentStatus::Ok);
  EXPECT_EQ(saved.Texts()[key(greetingKey)], "Hi![CR]");
  EXPECT_EQ(saved.Texts()[key(wordKey)], "ok");
  EXPECT_TRUE(editor.Process().Running());
  editor.Process().Stop(std::chrono::seconds(5));
}
// A simulated USB keyboard whose memory is a file of the folder.
void PrepareKeyboard(const TempFolder& folder, const std::string& memory) {
  WriteLinkSettings(folder);
  folder.Write("keyboard.bin", memory);
  folder.Write("hidsim.conf",
               "memory=" + (folder / "keyboard.bin") +
                   "\ndevice=/dev/hidraw-sim0 1234 5678 keyboard PX0480U Simulated\n");
  Frame().Hide();
  Pump();
}

// The editor with the folder's "shop.tpl" and its simulated keyboard; its
// main window and where its view lies on screen.
struct EditorWithKeyboard {
  explicit EditorWithKeyboard(const TempFolder& folder)
      : canvas(CanvasOffset()),
        editor(folder, folder / "shop.tpl",
               {std::string("LD_PRELOAD=") + ZEPH_HIDSIM_PATH,
                "ZEPH_KBSIM=" + (folder / "hidsim.conf")}) {
    window = editor.Window("Orvanta  Programmable Keyboard$");
    const std::optional<std::string> geometry =
        editor.Xdotool({"getwindowgeometry", "--shell", window});
    if (!geometry)
      return;
    auto value = [&](const std::string& name) {
      const std::size_t at = geometry->find(name + "=");
      return at == std::string::npos ? 0 : std::stoi(geometry->substr(at + name.size() + 1));
    };
    canvasOnScreen = wxPoint(value("X") + canvas.x, value("Y") + canvas.y);
  }

  bool TypeOnKey(int position, const std::vector<std::string>& keys) {
    KeyLayout layout;
    LoadLayout(2013, layout);
    const KeyRect& r = layout.rect[static_cast<std::size_t>(position)];
    if (!editor.Xdotool({"mousemove", "--window", window, Number(canvas.x + r.left + 5),
                         Number(canvas.y + r.top + 5), "click", "1"}))
      return false;
    std::vector<std::string> arguments = {"windowfocus", "--sync", window, "key", "--delay", "60"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return editor.Xdotool(arguments).has_value();
  }

  // Keys pressed in the main window.
  bool Press(const std::string& keys) {
    return editor.Xdotool({"windowfocus", "--sync", window, "key", keys}).has_value();
  }

  // "&Configuration", then the items' keys; true once the transfer shows.
  bool StartTransfer(std::vector<std::string> keys) {
    keys.push_back("Return");
    return ChooseFromMenu(editor, window, "alt+c", keys) &&
           WaitFor([&] { return TransferShown(canvasOnScreen); }, std::chrono::seconds(20));
  }

  // Every message box answered with Enter ("OK", or "Yes" to a question)
  // until the program ends; its exit code.
  std::optional<int> AnswerUntilEnd() {
    for (int box = 0; box < 4 && editor.Process().Running(); ++box) {
      editor.AnswerMessage();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return editor.Process().Wait(kWait);
  }

  wxPoint canvas;
  EditorProgram editor;
  std::string window;
  wxPoint canvasOnScreen;
};

// The user's template "shop.tpl" and a keyboard whose keys differ from it:
// the user edits kEditedKey, the keyboard holds other texts there and at kKeptKey.
constexpr int kEditedKey = 31;
constexpr int kKeptKey = 34;
void PrepareReadOverEdits(const TempFolder& folder) {
  WriteTemplate(folder, "board.tpl", {{kKeptKey, "board"}, {kEditedKey, "board"}});
  WriteTemplate(folder, "shop.tpl", {{kKeptKey, "kept"}});
  PrepareKeyboard(folder, folder.Read("board.tpl"));
}

// Types on kEditedKey, then starts "Read From KB".
::testing::AssertionResult EditThenRead(EditorWithKeyboard& program) {
  if (program.window.empty())
    return ::testing::AssertionFailure() << "the main window did not show";
  if (!program.TypeOnKey(kEditedKey, {"x", "y"}))
    return ::testing::AssertionFailure() << "the keys were not typed";
  if (!program.StartTransfer({}))
    return ::testing::AssertionFailure() << "the read did not start";
  return ::testing::AssertionSuccess();
}

// Exit while "Read From KB" runs: the read stops before the question, so
// "Yes" saves what the user sees and not the keyboard's keys.
TEST(EditorEndToEnd, ExitDuringAReadSavesTheTemplateAsTheUserLeftIt) {
  TempFolder folder;
  PrepareReadOverEdits(folder);
  EditorWithKeyboard program(folder);
  ASSERT_TRUE(EditThenRead(program));

  ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+t", {"x"}));
  // The user takes a while over the question: longer than the whole read.
  std::this_thread::sleep_for(std::chrono::seconds(20));
  EXPECT_EQ(program.AnswerUntilEnd(), 0);
  EXPECT_EQ(KeyTextInFile(folder / "shop.tpl", kEditedKey), "xy");
  EXPECT_EQ(KeyTextInFile(folder / "shop.tpl", kKeptKey), "kept");
}

// The close box while "Write Into KB" runs: the program says that the
// keyboard holds an incomplete template before it ends.
TEST(EditorEndToEnd, ClosingDuringAWriteSaysTheKeyboardIsIncomplete) {
  TempFolder folder;
  WriteTemplate(folder, "shop.tpl", {{31, "written"}});
  PrepareKeyboard(folder, std::string(kImageSize, '\x11'));
  EditorWithKeyboard program(folder);
  ASSERT_FALSE(program.window.empty());
  ASSERT_TRUE(program.StartTransfer({"Down"})) << "the write did not start";

  // The window manager's close: Alt+F4.
  ASSERT_TRUE(program.editor.Xdotool({"windowfocus", "--sync", program.window, "key", "alt+F4"}));
  ASSERT_TRUE(program.editor.AnswerMessage()) << "the stopped write was not reported";
  EXPECT_EQ(program.editor.Process().Wait(kWait), 0);
  EXPECT_TRUE(folder.Read("keyboard.bin") != folder.Read("shop.tpl"))
      << "the write was not stopped";
}
// A model switch chosen while "Read From KB" runs: the read stops before the
// confirmation, so cancelling the switch leaves the template as the user left it.
TEST(EditorEndToEnd, AModelSwitchDuringAReadStopsTheReadBeforeItAsks) {
  TempFolder folder;
  PrepareReadOverEdits(folder);
  EditorWithKeyboard program(folder);
  ASSERT_TRUE(EditThenRead(program));

  // "Key&board", its first model.
  ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+b", {"Return"}));
  // The menu closes before the message shows.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(program.editor.AnswerMessage()) << "the stopped read was not reported";
  const std::string confirmation = program.editor.Window("^Select Keyboard$");
  ASSERT_FALSE(confirmation.empty());
  ASSERT_TRUE(program.editor.Xdotool({"windowfocus", "--sync", confirmation, "key", "Escape"}));
  ASSERT_TRUE(program.editor.Xdotool({"windowfocus", "--sync", program.window, "key", "ctrl+s"}));
  EXPECT_TRUE(WaitFor([&] { return KeyTextInFile(folder / "shop.tpl", kEditedKey) == "xy"; },
                      std::chrono::seconds(10)));
  EXPECT_EQ(KeyTextInFile(folder / "shop.tpl", kKeptKey), "kept");
  program.editor.Process().Stop(std::chrono::seconds(5));
}

// Saves with Ctrl+S and waits for the file: every save replaces it by a new one.
bool SaveWithCtrlS(EditorWithKeyboard& program, const std::string& path) {
  const ino_t before = Inode(path);
  return program.editor.Xdotool({"windowfocus", "--sync", program.window, "key", "ctrl+s"}) &&
         WaitFor([&] { return Inode(path) != before; }, std::chrono::seconds(10));
}

// The edited and the kept key of a template file.
struct SavedKeys {
  std::string edited, kept;
};
// Ctrl+S, then the file holds these keys.
void ExpectSaved(EditorWithKeyboard& program, const std::string& path, const SavedKeys& expected) {
  ASSERT_TRUE(SaveWithCtrlS(program, path));
  EXPECT_EQ(KeyTextInFile(path, kEditedKey), expected.edited);
  EXPECT_EQ(KeyTextInFile(path, kKeptKey), expected.kept);
}

// A text template of PX0480 that gives the edited key this text and every
// other key none.
void WriteTextTemplate(const TempFolder& folder, const std::string& name, const std::string& text) {
  KeyLayout layout;
  LoadLayout(2013, layout);
  KeyTexts texts{};
  texts[static_cast<std::size_t>(layout.keyNumber[kEditedKey])] = text;
  folder.Write(name, FormatTextTemplate(layout, texts));
}

// Typing, Clear Key, "Load Default" and "Read From KB", each undone and done
// again with the keys, and the saved file decoded after each.
TEST(EditorEndToEnd, EveryChangeIsUndoneAndRedoneAsTheSavedFileShows) {
  TempFolder folder;
  PrepareReadOverEdits(folder);
  // The model's default text template in the start-up folder.
  WriteTextTemplate(folder, "PX0480.txt", "default");
  EditorWithKeyboard program(folder);
  ASSERT_FALSE(program.window.empty());
  const std::string shop = folder / "shop.tpl";
  const auto expectSaved = [&](const SavedKeys& expected) { ExpectSaved(program, shop, expected); };

  // A run of typing on one key is one step.
  ASSERT_TRUE(program.TypeOnKey(kEditedKey, {"x", "y"}));
  ASSERT_TRUE(program.Press("ctrl+z"));
  expectSaved({"", "kept"});
  ASSERT_TRUE(program.Press("ctrl+y"));
  expectSaved({"xy", "kept"});

  // "&Key Edit", "&Clear Current Key" (the first item with that mnemonic).
  ASSERT_TRUE(program.TypeOnKey(kKeptKey, {"End"}));
  ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+k", {"c", "Return"}));
  expectSaved({"xy", ""});
  ASSERT_TRUE(program.Press("alt+BackSpace"));
  expectSaved({"xy", "kept"});
  ASSERT_TRUE(program.Press("ctrl+y"));
  expectSaved({"xy", ""});
  ASSERT_TRUE(program.Press("ctrl+z"));

  // "&Template", "Load &Default".
  ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+t", {"d"}));
  expectSaved({"default", ""});
  ASSERT_TRUE(program.Press("ctrl+z"));
  expectSaved({"xy", "kept"});

  // "Read From KB" brings the keyboard's keys.
  ASSERT_TRUE(program.StartTransfer({}));
  ASSERT_TRUE(
      WaitFor([&] { return !TransferShown(program.canvasOnScreen); }, std::chrono::seconds(90)));
  expectSaved({"board", "board"});
  ASSERT_TRUE(program.Press("ctrl+z"));
  expectSaved({"xy", "kept"});
  ASSERT_TRUE(program.Press("ctrl+y"));
  expectSaved({"board", "board"});
  EXPECT_TRUE(program.editor.Process().Running());
  program.editor.Process().Stop(std::chrono::seconds(5));
}

// Undone back to the state saved, the template is unchanged: Exit asks
// nothing. After "Load Default" it asks.
// "&Template", "&Import Text Data" through its file dialog, as a person
// imports: the keys it brings are one step back and forth.
TEST(EditorEndToEnd, AnImportThroughItsDialogIsUndoneAndRedone) {
  TempFolder folder;
  PrepareReadOverEdits(folder);
  WriteTextTemplate(folder, "shop keys.txt", "imported");
  EditorWithKeyboard program(folder);
  ASSERT_FALSE(program.window.empty());
  const std::string shop = folder / "shop.tpl";

  ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+t", {"i"}));
  const std::string chooser = program.editor.Window("^Text File Template Import/Export$");
  ASSERT_FALSE(chooser.empty()) << "no file dialog for the import";
  ASSERT_TRUE(program.editor.Xdotool(
      {"windowfocus", "--sync", chooser, "type", "--delay", "40", folder / "shop keys.txt"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(program.editor.Xdotool({"key", "Return"}));
  // The import names the template after the text file.
  ASSERT_FALSE(
      program.editor.Window("^shop keys.txt : PX0480 - Orvanta  Programmable Keyboard$").empty());

  ExpectSaved(program, shop, {"imported", ""});
  ASSERT_TRUE(program.Press("ctrl+z"));
  ExpectSaved(program, shop, {"", "kept"});
  ASSERT_TRUE(program.Press("ctrl+y"));
  ExpectSaved(program, shop, {"imported", ""});
  EXPECT_TRUE(program.editor.Process().Running());
  program.editor.Process().Stop(std::chrono::seconds(5));
}

TEST(EditorEndToEnd, ExitAsksAfterAnImportButNotAfterUndoingBackToTheSavedState) {
  TempFolder folder;
  PrepareReadOverEdits(folder);
  WriteTextTemplate(folder, "PX0480.txt", "");
  {
    EditorWithKeyboard program(folder);
    ASSERT_FALSE(program.window.empty());
    ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+t", {"d"}));
    ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+t", {"x"}));
    const std::string question = program.editor.Window("^ZEPH$");
    ASSERT_FALSE(question.empty()) << "the imported keys were dropped without a question";
    // "No": the keys imported are dropped, the file stays.
    ASSERT_TRUE(program.editor.Xdotool({"windowfocus", "--sync", question, "key", "alt+n"}));
    EXPECT_EQ(program.editor.Process().Wait(kWait), 0);
    EXPECT_EQ(KeyTextInFile(folder / "shop.tpl", kKeptKey), "kept");
  }
  EditorWithKeyboard program(folder);
  ASSERT_FALSE(program.window.empty());
  ASSERT_TRUE(program.TypeOnKey(kKeptKey, {"End", "x"}));
  ASSERT_TRUE(program.editor.Xdotool(
      {"windowfocus", "--sync", program.window, "key", "--delay", "100", "ctrl+z"}));
  ASSERT_TRUE(ChooseFromMenu(program.editor, program.window, "alt+t", {"x"}));
  EXPECT_EQ(program.editor.Process().Wait(kWait), 0) << "Exit asked about an unchanged template";
}

// A key copied and pasted on another saves as the same text; a paste that is
// no key text there, or does not fit, changes nothing and says so.
TEST(EditorEndToEnd, CopyAndPasteCarryAKeyToAnotherAndRefuseWhatCannotGoIn) {
  constexpr int kScanKey = 35;  // holds a scan code word
  constexpr int kLongKey = 36;  // holds most of the key area
  constexpr int kEmptyKey = 37;
  TempFolder folder;
  WriteTemplate(folder, "shop.tpl",
                {{kKeptKey, "kept"}, {kScanKey, "[A]"}, {kLongKey, std::string(1000, 'w')}});
  PrepareKeyboard(folder, std::string(kImageSize, '\x11'));
  EditorWithKeyboard program(folder);
  ASSERT_FALSE(program.window.empty());
  const std::string shop = folder / "shop.tpl";

  ASSERT_TRUE(program.TypeOnKey(kKeptKey, {"ctrl+c"}));
  ASSERT_TRUE(program.TypeOnKey(kEmptyKey, {"ctrl+v"}));
  ASSERT_TRUE(SaveWithCtrlS(program, shop));
  EXPECT_EQ(KeyTextInFile(shop, kEmptyKey), "kept");
  EXPECT_EQ(KeyTextInFile(shop, kKeptKey), "kept");

  // A scan code word after ASCII text is neither mode's key text.
  ASSERT_TRUE(program.TypeOnKey(kScanKey, {"ctrl+c"}));
  ASSERT_TRUE(program.TypeOnKey(kEmptyKey, {"End", "ctrl+v"}));
  EXPECT_TRUE(program.editor.AnswerMessage()) << "the wrong word was not reported";
  // A thousand bytes more do not fit.
  ASSERT_TRUE(program.TypeOnKey(kLongKey, {"ctrl+c"}));
  ASSERT_TRUE(program.TypeOnKey(kEmptyKey, {"ctrl+v"}));
  EXPECT_TRUE(program.editor.AnswerMessage()) << "the missing room was not reported";
  ASSERT_TRUE(SaveWithCtrlS(program, shop));
  EXPECT_EQ(KeyTextInFile(shop, kEmptyKey), "kept");

  // Cut takes the key's text along; one Ctrl+Z brings it back.
  ASSERT_TRUE(program.TypeOnKey(kScanKey, {"ctrl+x"}));
  ASSERT_TRUE(SaveWithCtrlS(program, shop));
  EXPECT_EQ(KeyTextInFile(shop, kScanKey), "");
  ASSERT_TRUE(program.Press("ctrl+z"));
  ASSERT_TRUE(SaveWithCtrlS(program, shop));
  EXPECT_EQ(KeyTextInFile(shop, kScanKey), "[A]");
  program.editor.Process().Stop(std::chrono::seconds(5));
}
#endif

}  // namespace
}  // namespace zeph::test
