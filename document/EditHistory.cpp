/*
 * Keeps undo and redo in one vector split by done_: the steps below that index are done, those
 * from it on are undone. Begin and End bracket each change, and Undo and Redo move done_ by one
 * while exchanging whole template states with the caller's object. The saved mark is also a
 * position in that vector, so it is compared with done_.
 */
#include "document/EditHistory.h"

#include <array>
#include <cstddef>
#include <utility>

namespace zeph {
namespace {

// By EditKind, in its order: the names of the commands as their menu items
// show them.
constexpr std::array<std::string_view, 16> kEditNames = {
    "Typing",        "Clear Key",        "Set Mode",     "Caps Code",
    "Delay Time",    "Level Separator",  "Shift Level",  "ASCII Code",
    "Scan Code",     "Import Text Data", "Load Default", "Read From KB",
    "KB Properties", "MR Properties",    "Cut",          "Paste",
};
static_assert(kEditNames.size() == static_cast<std::size_t>(EditKind::Paste) + 1);

}  // namespace

std::string_view EditName(EditKind kind) {
  return kEditNames[static_cast<std::size_t>(kind)];
}

void EditHistory::Begin(EditKind kind, EditPlace place, const TemplateState& state) {
  if (kind == EditKind::Typing && done_ == steps_.size() && done_ > 0) {
    const Step& top = steps_[done_ - 1];
    // Only the key has to match: typing at another offset of the same key joins the run too.
    if (top.open && top.kind == EditKind::Typing && top.before.key == place.key)
      return;
  }
  CloseRun();
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  // Saved at 3 and undone to 1, the next step makes done_ 2; a mark left at 3 would later match a
  // different state.
  if (saved_ && *saved_ > done_)
    saved_.reset();
  steps_.push_back(Step{kind, place, place, state, std::nullopt, true});
  ++done_;
}

void EditHistory::End(EditPlace place) {
  if (done_ > 0)
    steps_[done_ - 1].after = place;
}

void EditHistory::CloseRun() {
  if (done_ > 0)
    steps_[done_ - 1].open = false;
}

std::optional<EditKind> EditHistory::UndoKind() const {
  if (!CanUndo())
    return std::nullopt;
  return steps_[done_ - 1].kind;
}

std::optional<EditKind> EditHistory::RedoKind() const {
  if (!CanRedo())
    return std::nullopt;
  return steps_[done_].kind;
}

std::optional<EditPlace> EditHistory::Undo(TemplateState& state) {
  if (!CanUndo())
    return std::nullopt;
  CloseRun();
  Step& step = steps_[--done_];
  // The state moves out before it is overwritten; Redo relies on each undone step having it.
  step.stateAfter = std::move(state);
  state = step.stateBefore;
  return step.before;
}

std::optional<EditPlace> EditHistory::Redo(TemplateState& state) {
  if (!CanRedo())
    return std::nullopt;
  Step& step = steps_[done_++];
  state = *step.stateAfter;
  return step.after;
}

void EditHistory::MarkSaved() {
  // Typing that joined the step after a save would leave done_ equal to saved_ and hide the
  // change.
  CloseRun();
  saved_ = done_;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  saved_ = 0;
}

}  // namespace zeph
