#pragma once
// Classification of single characters, and the bounds of the characters a
// reader sees in a text, by the Unicode character tables.

#include "rtl/Types.h"

#include <cstddef>
#include <string_view>
#include <vector>

// True for the Unicode number categories: decimal digit (0..9, Arabic-Indic
// digits …), letter number (Roman numerals) and other number (², ½). A lone
// surrogate is no number.
bool IsNumber(Char c);

// True for a code point that is no visible character: a control (C0, C1),
// a format character (bidirectional controls, zero-width characters, the
// byte-order mark, tags), a line or paragraph separator, or a surrogate.
bool IsControlOrFormat(char32_t c);

// True for a code point Unicode marks default-ignorable: shown as nothing
// when a font has no glyph for it (variation selectors, fillers, joiners,
// the unassigned code points reserved as such among them).
bool IsDefaultIgnorable(char32_t c);

// True for one of the 66 noncharacters: U+FDD0..U+FDEF and the last two
// code points of every plane.
bool IsNoncharacter(char32_t c);

// True for a combining mark (nonspacing, spacing or enclosing): it shows on
// the character before it.
bool IsCombiningMark(char32_t c);

// The ends, in code units, of the first characters a reader sees in Text
// (extended grapheme clusters: a letter with its combining marks, an emoji
// joined by zero-width joiners, a flag's two regional indicators), at most
// MaxCount of them. A lone surrogate is a character of its own.
std::vector<size_t> CharacterEnds(std::u16string_view Text, size_t MaxCount);
