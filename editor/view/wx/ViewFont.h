#pragma once

#include <wx/font.h>

// The view's one font: fixed pitch ("modern" family), bold, 16 pixels high,
// made smaller when needed so a character fits the 7-pixel columns the
// content box and its caret are laid out on.
wxFont CreateViewFont();
