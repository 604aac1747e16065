/*
 * Ties the resources' command names, which are the command numbers in decimal, to toolkit
 * identifiers. RegisterCommandIds sends a fixed table, the exit command and each model's command
 * through one helper.
 */
#include "editor/shell/ShellCommands.h"

#include <wx/xrc/xmlres.h>

#include <string>

#include "editor/view/ViewCommands.h"
#include "models/KeyboardModel.h"

namespace {

constexpr int kResourceCommands[] = {
    shellcmd::kImportTextData,      shellcmd::kLoadDefault,         shellcmd::kExportTextData,
    shellcmd::kKeyWordList,         shellcmd::kToggleToolBar,       shellcmd::kToggleStatusBar,
    zeph::cmd::kReadFromKb,         zeph::cmd::kWriteIntoKb,        zeph::cmd::kConfigKbProperties,
    zeph::cmd::kSetAsciiMode,       zeph::cmd::kSetScanCodeMode,    zeph::cmd::kClearCurrentKey,
    zeph::cmd::kInsertCapsCode,     zeph::cmd::kInsertDelayTime,    zeph::cmd::kEnterLevelSeparator,
    zeph::cmd::kEnterShiftLevel,    zeph::cmd::kKeyboardOutput,     zeph::cmd::kEnterAsciiCode,
    zeph::cmd::kSwitchAsciiDisplay, zeph::cmd::kConfigMrProperties, zeph::cmd::kSelectScanCode,
    shellcmd::kPrintLegendSheet,    shellcmd::kPrintPreview,        shellcmd::kPageSetup,
};

// GetXRCID uses its second argument only for a name it has not met. A name looked up earlier keeps
// the identifier it got then, so this must run before a resource with that name is loaded. Command
// 32774 registers the name "32774" as 32774 - 32768 = 6.
void Register(int command) {
  wxXmlResource::GetXRCID(std::to_string(command).c_str(), ToWxId(command));
}

}  // namespace

void RegisterCommandIds() {
  for (const int command : kResourceCommands)
    Register(command);
  Register(shellcmd::kExit);
  for (const zeph::KeyboardModel& model : zeph::ModelCatalogue())
    Register(model.commandId);
}
