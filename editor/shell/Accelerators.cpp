/*
 * Builds the main frame's accelerator table by copying a constant list of modifier, key and
 * command rows into wxWidgets entries.
 */
#include "editor/shell/Accelerators.h"

#include <iterator>

#include "editor/shell/ShellCommands.h"

namespace {

struct Accelerator {
  int flags;
  int key;
  int command;
};

// Several keys may share a command: Ctrl+X and Shift+Delete both send wxID_CUT. The frame binds
// some of these commands to an empty handler and keeps them disabled.
constexpr Accelerator kAccelerators[] = {
    {wxACCEL_CTRL, 'N', wxID_NEW},
    {wxACCEL_CTRL, 'O', wxID_OPEN},
    {wxACCEL_CTRL, 'S', wxID_SAVE},
    {wxACCEL_CTRL, 'Z', wxID_UNDO},
    {wxACCEL_ALT, WXK_BACK, wxID_UNDO},
    {wxACCEL_CTRL, 'Y', wxID_REDO},
    {wxACCEL_CTRL, 'X', wxID_CUT},
    {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
    {wxACCEL_CTRL, 'C', wxID_COPY},
    {wxACCEL_CTRL, WXK_INSERT, wxID_COPY},
    {wxACCEL_CTRL, 'V', wxID_PASTE},
    {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
    {wxACCEL_NORMAL, WXK_F6, ToWxId(shellcmd::kNextPane)},
    {wxACCEL_SHIFT, WXK_F6, ToWxId(shellcmd::kPreviousPane)},
};

}  // namespace

wxAcceleratorTable MainAccelerators() {
  // Array, loop and count all take their size from the list, so a new row needs no change here.
  wxAcceleratorEntry entries[std::size(kAccelerators)];
  for (std::size_t i = 0; i < std::size(kAccelerators); ++i)
    entries[i].Set(kAccelerators[i].flags, kAccelerators[i].key, kAccelerators[i].command);
  return wxAcceleratorTable(static_cast<int>(std::size(kAccelerators)), entries);
}
