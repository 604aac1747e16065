/*
 * Gives the shared spin dialog its layout and the delay-time range.
 */
#include "editor/dialogs/wx/CDelayTime.h"

namespace {

constexpr SpinDialogLayout kDelayTimeLayout = {"136", zeph::kDelayTimeRange, 65, 25, 110, 45};

}  // namespace

CDelayTime::CDelayTime() : SpinDialog(kDelayTimeLayout) {}
