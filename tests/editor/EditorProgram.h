#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/editor/EditorHarness.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

// The built editor run as its own program on the tests' X server and driven
// with xdotool, as a user drives it.
namespace zeph::test {

inline constexpr auto kWait = std::chrono::seconds(20);

// The built editor in a folder of its own: its settings (no port driver)
// and its start-up folder.
class EditorProgram {
 public:
  // Without a template file a new template; variables on top of the settings'.
  // runAs: the command line that starts the editor as another user, up to the
  // template file; empty for the built editor as this user.
  EditorProgram(const TempFolder& folder, const std::string& templateFile,
                std::vector<std::string> variables = {}, std::vector<std::string> runAs = {})
      : folder_(folder),
        program_(Start(folder, templateFile, std::move(variables), std::move(runAs))) {}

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
  // A search that meets a window as it closes (a message box just answered)
  // fails at once; it is tried again.
  std::string Window(const std::string& name) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    do {
      const std::optional<std::string> found =
          Xdotool({"search", "--sync", "--onlyvisible", "--name", name});
      if (found && !found->empty())
        return found->substr(0, found->find('\n'));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return "";
  }

  // The message box captioned with the program's name, answered with OK.
  bool AnswerMessage() {
    const std::string box = Window("^ZEPH$");
    return !box.empty() && Xdotool({"windowfocus", "--sync", box, "key", "Return"});
  }

 private:
  static ProgramStart Start(const TempFolder& folder, const std::string& templateFile,
                            std::vector<std::string> variables, std::vector<std::string> runAs) {
    std::vector<std::string> arguments = std::move(runAs);
    if (arguments.empty())
      arguments.push_back(ZEPH_EDITOR_PATH);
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
inline void WriteLinkSettings(const TempFolder& folder) {
  std::filesystem::create_directories(folder.Path() / "config" / "zeph");
  folder.Write("config/zeph/link.conf",
               "VendorId=1234\nProductId=5678\nDriverSocket=" + (folder / "no-driver.sock") +
                   "\nLockFolder=" + folder.Path().string() + "\n");
}

// Where the view's window lies inside the main window: the same frame runs in
// this process, with the same menu and toolbar.
inline wxPoint CanvasOffset() {
  return Frame().Canvas().GetScreenPosition() - Frame().GetScreenPosition();
}

inline std::string Number(int value) {
  return std::to_string(value);
}

// A menu of the main window opened with its Alt key, then its items' keys
// once the menu has had time to open.
inline bool ChooseFromMenu(EditorProgram& editor, const std::string& window,
                           const std::string& menu, std::vector<std::string> keys) {
  if (!editor.Xdotool({"windowfocus", "--sync", window, "key", menu}))
    return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::string> arguments = {"key", "--delay", "200"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  return editor.Xdotool(arguments).has_value();
}

}  // namespace zeph::test
