// Merged cells follow their cells through every edit of the cell store: an
// edit of rows or of real columns is seen as a window of lines whose old
// lines take new places (or leave, or new lines come in). Each merge the
// window touches is read before the edit and laid again after it: a merge
// whose remaining lines stay together and in order keeps them (also growing
// over new lines that come in among them, and handing its text to its new
// first cell when the first one left); a merge whose lines were torn apart
// or reordered, or that another line (or a grouping's header row) came
// into, is split, each cell keeping its own text. A merge never reaches past
// the grid.

#include "grid/ZirOvararIzazCore.h"

#include <algorithm>
#include <map>

namespace {

bool IsMergedRecord(const TCellProperties* P) {
    return P && (P->CellSpanX() > 0 || P->CellSpanY() > 0);
}

} // namespace

std::vector<TZirOvararIzazCore::TMergeArea> TZirOvararIzazCore::MergesTouching(const TLineEdit& Edit) const {
    std::vector<TMergeArea> Found;
    if (!HasCellProps() || FMergesHeld) return Found;
    const Integer Lines = Edit.Rows ? RowCount() : TotalColCount();
    const Integer Across = Edit.Rows ? TotalColCount() : RowCount();
    auto At = [&](Integer Line, Integer A) { return Edit.Rows ? TPoint{A, Line} : TPoint{Line, A}; };
    auto BaseOf = [&](TPoint P) {
        const TCellProperties* R = RecordOf(P.X, P.Y);
        return R ? R->BaseCellOf(P.X, P.Y) : P;
    };
    // Merges by first cell: their place in Found, or -1 when they are not
    // laid again (a contracted node's).
    std::map<std::pair<Integer, Integer>, Integer> Seen;
    // The line before the window finds the merges reaching into it from
    // above, the line after it those reaching out of it (or across an
    // insert).
    const Integer Last = std::min(Edit.OldEnd, Lines - 1);
    for (Integer Line = std::max(Edit.First - 1, 0); Line <= Last; ++Line)
        for (Integer A = 0; A < Across; ++A) {
            const TPoint P = At(Line, A);
            const TCellProperties* R = RecordOf(P.X, P.Y);
            if (!IsMergedRecord(R)) continue;
            const TPoint B = R->BaseCellOf(P.X, P.Y);
            // A cell naming a first cell outside the grid belongs to no merge
            // that can be laid again.
            if (B.X < 0 || B.Y < 0 || B.X >= TotalColCount() || B.Y >= RowCount()) continue;
            const TCellProperties* BR = RecordOf(B.X, B.Y);
            const bool Whole = BR && BR->IsBaseCell() && IsMergedRecord(BR);
            auto [It, New] = Seen.try_emplace({B.X, B.Y}, Integer(Found.size()));
            if (New) {
                // A contracted node row's merge keeps its rows, hidden with
                // the node and back when it opens (shown one row high
                // meanwhile).
                if (BR && BR->MergeCollaps()) {
                    It->second = -1;
                    continue;
                }
                // A row parked whole took its text along, and handed it on
                // already (HandMergeTextsOn).
                Found.push_back({B.X, B.Y, 0, 0, TStringGrid::Cells(B.X, B.Y), StoredColCount(B.Y) > B.X});
                if (Whole) {
                    Found.back().SpanX = std::max(BR->CellSpanX(), 0);
                    Found.back().SpanY = std::max(BR->CellSpanY(), 0);
                }
            }
            if (It->second < 0 || Whole) continue;
            // The first cell's record went before the edit (a removal frees
            // the records of the lines it takes, a hide parks them): the
            // merge reaches as far as the cells that still name it, each
            // cell found in the window and those after it in its row and
            // column.
            Integer X = P.X, Y = P.Y;
            while (X + 1 < TotalColCount() && BaseOf({X + 1, P.Y}) == B)
                ++X;
            while (Y + 1 < RowCount() && BaseOf({P.X, Y + 1}) == B)
                ++Y;
            TMergeArea& M = Found[size_t(It->second)];
            M.SpanX = std::max(M.SpanX, X - B.X);
            M.SpanY = std::max(M.SpanY, Y - B.Y);
        }
    return Found;
}

void TZirOvararIzazCore::FollowMerges(const TLineEdit& Edit, const std::vector<TMergeArea>& Merges) {
    if (Merges.empty()) return;
    const Integer NewEnd = Edit.First + Integer(Edit.OldOf.size());
    const Integer Shift = NewEnd - Edit.OldEnd;
    std::vector<Integer> NewInWindow(size_t(std::max(Edit.OldEnd - Edit.First, 0)), -1);
    for (size_t i = 0; i < Edit.OldOf.size(); ++i)
        if (Edit.OldOf[i] >= Edit.First && Edit.OldOf[i] < Edit.OldEnd)
            NewInWindow[size_t(Edit.OldOf[i] - Edit.First)] = Edit.First + Integer(i);
    auto NewOf = [&](Integer Old) {
        if (Old < Edit.First) return Old;
        if (Old >= Edit.OldEnd) return Old + Shift;
        return NewInWindow[size_t(Old - Edit.First)];
    };
    // The old line at a new one, -1 for a new line.
    auto OldOf = [&](Integer New) {
        if (New < Edit.First) return New;
        if (New >= NewEnd) return New - Shift;
        return Edit.OldOf[size_t(New - Edit.First)];
    };
    const Integer Lines = Edit.Rows ? RowCount() : TotalColCount();
    const Integer Across = Edit.Rows ? TotalColCount() : RowCount();
    auto Record = [&](Integer Line, Integer A) {
        return Edit.Rows ? CellProperties(A, Line) : CellProperties(Line, A);
    };
    for (const TMergeArea& M : Merges) {
        const Integer Start = Edit.Rows ? M.Row : M.Col, Span = Edit.Rows ? M.SpanY : M.SpanX;
        const Integer AcrossFirst = Edit.Rows ? M.Col : M.Row;
        const Integer AcrossLast = std::min((Edit.Rows ? M.Col + M.SpanX : M.Row + M.SpanY), Across - 1);
        std::vector<Integer> Kept; // the new lines of the lines that stay, in their old order
        for (Integer Line = Start; Line <= Start + Span; ++Line)
            if (const Integer New = NewOf(Line); New >= 0 && New < Lines) Kept.push_back(New);
        if (Kept.empty() || AcrossLast < AcrossFirst) continue;
        bool Together = std::is_sorted(Kept.begin(), Kept.end());
        // The header and summary rows of a grouping are no rows of the
        // merge: one that comes in among its rows splits it.
        for (Integer New = Kept.front(); Together && New <= Kept.back(); ++New) {
            const Integer Old = OldOf(New);
            Together = (Old == -1 && !FIsGrouping) || (Old >= Start && Old <= Start + Span);
        }
        if (!Together) {
            for (const Integer Line : Kept)
                for (Integer A = AcrossFirst; A <= AcrossLast; ++A) {
                    TCellProperties* P = Record(Line, A);
                    if (!P) continue;
                    P->SetIsBaseCell(true);
                    P->SetCellSpanX(-1);
                    P->SetCellSpanY(-1);
                }
            continue;
        }
        const Integer First = Kept.front(), LineSpan = Kept.back() - Kept.front();
        const Integer AcrossSpan = AcrossLast - AcrossFirst;
        for (Integer Line = First; Line <= First + LineSpan; ++Line)
            for (Integer A = AcrossFirst; A <= AcrossLast; ++A) {
                TCellProperties* P = Record(Line, A);
                if (!P) continue;
                const bool Base = Line == First && A == AcrossFirst;
                const bool Single = LineSpan == 0 && AcrossSpan == 0;
                P->SetIsBaseCell(Base);
                const Integer Along = Base ? LineSpan : Line - First,
                              Over = Base ? AcrossSpan : A - AcrossFirst;
                P->SetCellSpanX(Single ? -1 : Edit.Rows ? Over : Along);
                P->SetCellSpanY(Single ? -1 : Edit.Rows ? Along : Over);
                if (Single) P->SetIsBaseCell(true);
            }
        // The first cell left: the merge's text goes to its new first cell.
        if (NewOf(Start) != First && M.TextHere) {
            if (Edit.Rows)
                TStringGrid::SetCells(AcrossFirst, First, M.Text);
            else
                TStringGrid::SetCells(First, AcrossFirst, M.Text);
        }
    }
}

TZirOvararIzazCore::TLineEdit TZirOvararIzazCore::LineMove(bool Rows, Integer From, Integer Count,
                                                           Integer To) {
    // The window runs from the first to the last line that moves.
    TLineEdit Edit{Rows, std::min(From, To), std::max(From, To) + Count, {}};
    std::vector<Integer> Old;
    for (Integer l = Edit.First; l < Edit.OldEnd; ++l)
        if (l < From || l >= From + Count) Old.push_back(l);
    std::vector<Integer> Block;
    for (Integer k = 0; k < Count; ++k)
        Block.push_back(From + k);
    Old.insert(Old.begin() + (To - Edit.First), Block.begin(), Block.end());
    Edit.OldOf = std::move(Old);
    return Edit;
}

TZirOvararIzazCore::TLineEdit TZirOvararIzazCore::LinesInPlace(Integer First, Integer End) {
    TLineEdit Edit{true, First, std::max(First, End), {}};
    for (Integer l = Edit.First; l < Edit.OldEnd; ++l)
        Edit.OldOf.push_back(l);
    return Edit;
}

void TZirOvararIzazCore::LeaveMerges(Integer D) {
    if (!HasCellProps()) return;
    for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(D)); c < Stored; ++c) {
        TCellProperties* P = RecordOf(c, D);
        if (!IsMergedRecord(P)) continue;
        const TPoint B = P->BaseCellOf(c, D);
        if (const TCellProperties* BR = RecordOf(B.X, B.Y); BR && BR->MergeCollaps()) continue;
        P->SetIsBaseCell(true);
        P->SetCellSpanX(-1);
        P->SetCellSpanY(-1);
    }
}

void TZirOvararIzazCore::HandMergeTextsOn(const std::vector<Integer>& Leaving) {
    if (!HasCellProps()) return;
    for (const Integer d : Leaving)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(d)); c < Stored; ++c) {
            const TCellProperties* P = RecordOf(c, d);
            if (!IsMergedRecord(P) || !P->IsBaseCell()) continue;
            for (Integer y = d + 1; y <= d + std::max(P->CellSpanY(), 0) && y < RowCount(); ++y)
                if (!std::binary_search(Leaving.begin(), Leaving.end(), y)) {
                    TStringGrid::SetCells(c, y, TStringGrid::Cells(c, d));
                    break;
                }
        }
}
