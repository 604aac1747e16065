#pragma once

class wxWindow;

// A font wider than the one a layout was drawn with would cut the labels of
// check boxes, radio buttons and static texts short; they grow to the right
// instead, keeping their places.
void WidenToFitLabels(wxWindow& dialog);
