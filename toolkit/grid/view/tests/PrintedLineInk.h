#pragma once
// The ink along the longest printed line of a page picture, across or down:
// whether a dashed or dotted line keeps its gaps and a solid one has none.

#include "graphics/Graphic.h"
#include "rtl/Types.h"

#include <algorithm>
#include <functional>
#include <vector>

struct TLineInk {
    Integer Inked = 0, Blank = 0;
};

// Along the pixel row (Across) or column holding the most ink of Page, from
// its first inked pixel to its last: how many pixels are inked and how many
// blank. Where a line crosses it (ink on both sides, two pixels off the
// line's band of rows or columns) nothing is counted: a crossing line would
// fill the gap it passes.
inline TLineInk InkAlongLongestLine(TBitmap* Page, bool Across, const std::function<bool(TColor)>& Ink) {
    const Integer Length = Across ? Page->Width() : Page->Height();
    const Integer Lines = Across ? Page->Height() : Page->Width();
    auto InkAt = [&](Integer Along, Integer Line) {
        if (Line < 0 || Line >= Lines) return false;
        return Ink(Page->Canvas()->Pixels(Across ? Along : Line, Across ? Line : Along));
    };
    std::vector<Integer> PerLine(std::size_t(Lines), 0);
    for (Integer L = 0; L < Lines; ++L)
        for (Integer P = 0; P < Length; ++P)
            if (InkAt(P, L)) ++PerLine[std::size_t(L)];
    const Integer At = Integer(std::max_element(PerLine.begin(), PerLine.end()) - PerLine.begin());
    // The line's band: the rows (or columns) beside it inked half as much.
    Integer Lo = At, Hi = At;
    while (Lo > 0 && PerLine[std::size_t(Lo - 1)] * 2 >= PerLine[std::size_t(At)])
        --Lo;
    while (Hi + 1 < Lines && PerLine[std::size_t(Hi + 1)] * 2 >= PerLine[std::size_t(At)])
        ++Hi;
    Integer First = 0, Last = Length - 1;
    while (First < Length && !InkAt(First, At))
        ++First;
    while (Last > First && !InkAt(Last, At))
        --Last;
    TLineInk Result;
    for (Integer P = First; P <= Last; ++P) {
        if (InkAt(P, Lo - 2) && InkAt(P, Hi + 2)) continue;
        ++(InkAt(P, At) ? Result.Inked : Result.Blank);
    }
    return Result;
}

// Whether Line, drawn with a pen of Style, shows as that style does: a
// solid line without a blank pixel, a broken one (dashed, dotted, dash-dot)
// with at least a tenth of it blank and a tenth inked.
inline bool ShowsItsStyle(const TLineInk& Line, TPenStyle Style) {
    const Integer Length = Line.Inked + Line.Blank;
    if (Length < 20) return false;
    if (Style == psSolid) return Line.Blank == 0;
    return Line.Blank * 10 >= Length && Line.Inked * 10 >= Length;
}
