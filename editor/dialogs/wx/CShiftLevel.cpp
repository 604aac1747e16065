/*
 * Supplies the layout, range and box place that SpinDialog runs on.
 */
#include "editor/dialogs/wx/CShiftLevel.h"

namespace {

constexpr SpinDialogLayout kShiftLevelLayout = {"137", zeph::kShiftLevelRange, 70, 25, 105, 45};

}  // namespace

CShiftLevel::CShiftLevel() : SpinDialog(kShiftLevelLayout) {}
