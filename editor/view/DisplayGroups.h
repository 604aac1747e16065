#pragma once

#include <string>
#include <string_view>

namespace zeph {

// ASCII Decimal Mode shows a key text as groups: each character, escape and
// function word of the text becomes one bracketed group of its DecimalForm.
// While that display is on, the caret index counts these groups, so a caret
// move, a deletion or an insertion never splits an escape or a word.
//
// A group of the text is an escape ("[[" or "]]"), a word from "[" up to its
// "]", or one other character. A text that is not valid ASCII-mode text shows
// no groups; there every character counts as one.

// The number of groups of the text.
int GroupCount(std::string_view text);
// The offset in the text where group `group` starts; the text's length for
// the end and beyond.
int GroupOffset(std::string_view text, int group);

// Removes group `group` from the text; nothing at or beyond its end.
void EraseGroup(std::string& text, int group);

// Whether the DecimalForm has a group starting at the index; its end counts
// as one.
bool IsDisplayGroupStart(std::string_view decimalForm, int index);

}  // namespace zeph
