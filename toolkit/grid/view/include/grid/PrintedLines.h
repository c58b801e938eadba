#pragma once
// The cell lines of one printed page, gathered as its rows are drawn and
// stroked when its rows are done. The pieces of one line that meet end to
// end with the same pen are stroked as one line: a dashed or dotted pen
// keeps its pattern along the whole line, where a piece per cell would
// start it anew in every cell and a dash longer than a cell would show
// solid.

#include "graphics/GraphicsObjects.h"
#include "rtl/Types.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

class TCanvas;

class TPrintedLines {
public:
    // A piece across (Y1 == Y2) or down (X1 == X2) drawn with Pen, in
    // distances right of the page's left and below its top.
    void Add(const TPen& Pen, Integer X1, Integer Y1, Integer X2, Integer Y2);
    // Strokes every line gathered on Canvas (in the page's metric mapping,
    // its y negated), each from its start to its end as one line, and
    // forgets them. The canvas keeps its pen.
    void Stroke(TCanvas* Canvas);

private:
    // The pen (colour, width, style, mode), whether the line runs down, and
    // where it lies across its run.
    using TLineKey = std::tuple<TColor, Integer, TPenStyle, TPenMode, bool, Integer>;
    // The stretches of each line, from their lesser end to their greater.
    std::map<TLineKey, std::vector<std::pair<Integer, Integer>>> FPieces;
};
