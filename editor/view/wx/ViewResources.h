#pragma once

// Names of the view window's resources in zeph.xrc.
namespace viewresource {
// The "Select Keyboard" confirmation of a model switch.
constexpr const char* kSelectKeyboardResource = "140";
}  // namespace viewresource
