#pragma once

#include <wx/accel.h>

// Accelerator table 128: the keys the main frame turns into commands before
// the view sees them.
wxAcceleratorTable MainAccelerators();
