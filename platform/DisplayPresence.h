#pragma once

namespace zeph {

// Whether this process was given a display to show windows on (an X server
// or a Wayland compositor). Without one, the window programs end with a word
// of their own before the toolkit starts: over SSH, say, the toolkit itself
// would only trap.
bool DisplayNamed();

}  // namespace zeph
