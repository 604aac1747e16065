// The built editor on the same X server, driven like a user: a template file
// on its command line, keys chosen with the mouse, typed with real key
// presses, saved with Ctrl+S and compared byte for byte with what the core
// saves for the same key texts.
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "models/KeyLayout.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/TempFolder.h"

namespace zeph::test {
namespace {

constexpr auto kWait = std::chrono::seconds(20);

// The built editor in a folder of its own: its settings (no port driver)
// and its start-up folder.
class EditorProgram {
 public:
  // Without a template file a new template; variables on top of the settings'.
  EditorProgram(const TempFolder& folder, const std::string& templateFile,
                std::vector<std::string> variables = {})
      : folder_(folder), program_(Start(folder, templateFile, std::move(variables))) {}

  ChildProcess& Process() { return program_; }

  // Runs xdotool while the editor runs; its standard output.
  std::optional<std::string> Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {FindProgram("xdotool")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess xdotool({command, {}, "", folder_ / "xdotool.out", ""});
    const std::optional<int> code = xdotool.Wait(kWait);
    if (code != 0)
      return std::nullopt;
    return ReadText(folder_ / "xdotool.out");
  }

  // The first visible window whose name matches, once it shows.
  std::string Window(const std::string& name) {
    const std::optional<std::string> found =
        Xdotool({"search", "--sync", "--onlyvisible", "--name", name});
    return found ? found->substr(0, found->find('\n')) : "";
  }

  // The message box captioned with the program's name, answered with OK.
  bool AnswerMessage() {
    const std::string box = Window("^ZEPH$");
    return !box.empty() && Xdotool({"windowfocus", "--sync", box, "key", "Return"});
  }

 private:
  static ProgramStart Start(const TempFolder& folder, const std::string& templateFile,
                            std::vector<std::string> variables) {
    std::vector<std::string> arguments = {ZEPH_EDITOR_PATH};
    if (!templateFile.empty())
      arguments.push_back(templateFile);
    variables.push_back("XDG_CONFIG_HOME=" + (folder / "config"));
    return {arguments, variables, folder.Path().string(), "", folder / "editor.err"};
  }

  const TempFolder& folder_;
  ChildProcess program_;
};

// Settings of the editor in the folder: the keyboard family's identifiers
// and a port driver socket nobody serves.
void WriteLinkSettings(const TempFolder& folder) {
  std::filesystem::create_directories(folder.Path() / "config" / "zeph");
  folder.Write("config/zeph/link.conf",
               "VendorId=1234\nProductId=5678\nDriverSocket=" + (folder / "no-driver.sock") + "\n");
}

// Where the view's window lies inside the main window: the same frame runs in
// this process, with the same menu and toolbar.
wxPoint CanvasOffset() {
  return Frame().Canvas().GetScreenPosition() - Frame().GetScreenPosition();
}

std::string Number(int value) {
  return std::to_string(value);
}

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
    start.Texts()[key(scanKey)] = "[A]";
    start.Texts()[key(keptKey)] = "kept";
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
  expected.Texts()[key(asciiKey)] = "Hi![CR]";
  expected.Texts()[key(scanKey)] = "[A][B][2][Space][Enter][F2][0E0]";
  expected.Texts()[key(switchedKey)] = "[1][ESC][F3]";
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
#endif

}  // namespace
}  // namespace zeph::test
