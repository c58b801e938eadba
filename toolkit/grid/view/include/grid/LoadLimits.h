#pragma once
// The bounds every reader of outside data holds the grid to. A file, stream
// or clipboard text that declares or implies a larger grid, or a longer
// cell, is refused before anything is allocated for it, and the grid stays
// as it was.

#include "rtl/Types.h"

#include <string_view>

class TStream;

// At most this many cells (columns × rows) in a grid a load makes or grows.
constexpr Int64 MaxLoadedCellCount = 10000000;
// At most this many UTF-16 units (64 MiB) in one cell's text.
constexpr Int64 MaxLoadedTextLength = Int64(32) * 1024 * 1024;

// EKelGridError "Grid of <cols> x <rows> cells is larger than a load may
// make" unless 0 <= Cols, Rows and Cols × Rows <= MaxLoadedCellCount.
void CheckLoadedGridSize(Int64 Cols, Int64 Rows);
// EKelGridError "Cell text longer than 33554432 characters" for a longer text.
void CheckLoadedTextLength(Int64 Length);

// Reads a text file's bytes from the stream's position to its end, in
// pieces and without keeping them, and refuses before anything is decoded:
// with "Cell text longer than ..." a run of bytes holding none of Separators
// (CR and LF always count) that no cell could hold (UTF-8 takes at most three
// bytes for a UTF-16 unit, the other encodings fewer), and with "Grid of 1 x
// <lines> ..." more than MaxLines lines (not counted in a UTF-16 file, whose
// characters may hold the bytes of CR and LF). The position is restored.
void CheckLoadedTextBytes(TStream& Stream, std::string_view Separators, Int64 MaxLines);
