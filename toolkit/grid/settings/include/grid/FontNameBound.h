#pragma once
// The longest font name a settings file may hold. Family names run to a few
// dozen characters (a Windows face name holds at most 31), and a font's
// name-table entry or file name rarely passes 255, so no real font's name is
// longer; a longer one is damage, which the font system would otherwise
// match against every face at a cost growing with its length.

#include <cstddef>

constexpr size_t MaxFontName = 255;
