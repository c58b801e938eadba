// The grid's text search: one cell test and one scan behind every Find
// variant, counting all matches and replacing text.

#include "grid/ZirOvararIzazCore.h"
#include "gridbase/FilterExpression.h"
#include "gridbase/MarkupText.h"
#include "gridbase/RarEvad.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool IsEmptySearch(const String& S) { return S.empty() || S == u"\"\""; }

bool IsAsciiText(std::u16string_view S) {
    for (Char C : S)
        if (C >= 0x80) return false;
    return true;
}

Char AsciiUpper(Char C) { return C >= u'a' && C <= u'z' ? Char(C - 32) : C; }

// Whether the upper-cased ASCII Key lies in the ASCII Text at At, case
// ignored.
bool AsciiMatchAt(std::u16string_view Text, std::u16string_view Key, size_t At) {
    for (size_t i = 0; i < Key.size(); ++i)
        if (AsciiUpper(Text[At + i]) != Key[i]) return false;
    return true;
}

// The search of a case-blind find in a text of ASCII characters, without an
// upper-cased copy: the first place of Key (upper-cased) in Text, as the
// find over the upper-cased text would answer.
size_t AsciiFindNoCase(std::u16string_view Text, std::u16string_view Key) {
    if (Key.size() > Text.size()) return String::npos;
    if (Key.empty()) return 0;
    const Char First = Key[0];
    const Char FirstLower = First >= u'A' && First <= u'Z' ? Char(First + 32) : First;
    for (size_t i = 0, Last = Text.size() - Key.size(); i <= Last; ++i)
        if ((Text[i] == First || Text[i] == FirstLower) && AsciiMatchAt(Text, Key, i)) return i;
    return String::npos;
}

// The search text as the cells are compared with it.
String FoldFindKey(const String& S, TFindParams P, bool Wide) {
    String Key = S;
    if (P.Contains(fnIgnoreAccents) && !Wide) Key = StripDiacritics(Key);
    if (!P.Contains(fnMatchCase) && !P.Contains(fnMatchRegular)) Key = AnsiUpperCase(Key);
    return Key;
}

// A stored text as the search compares it (its tags dropped, its accents
// stripped, upper-cased, as the options ask), each character with the span
// of the stored text it stands for: what is found in the compared text is
// replaced in the stored one.
struct TFoldedText {
    String Text;
    std::vector<std::pair<size_t, size_t>> Spans;

    void Add(Char C, size_t From, size_t To) {
        Text += C;
        Spans.emplace_back(From, To);
    }
};

// Line-break tags become CR LF, then every tag goes, as in the plain text of
// markup.
TFoldedText DropMarkup(const TFoldedText& In) {
    TFoldedText Out = In;
    for (const std::u16string_view Tag : {std::u16string_view(u"<BR>"), std::u16string_view(u"<HR>")}) {
        TFoldedText Next;
        for (size_t i = 0; i < Out.Text.size();) {
            bool Hit = i + Tag.size() <= Out.Text.size();
            for (size_t k = 0; Hit && k < Tag.size(); ++k)
                Hit = AsciiUpper(Out.Text[i + k]) == Tag[k];
            if (!Hit) {
                Next.Add(Out.Text[i], Out.Spans[i].first, Out.Spans[i].second);
                ++i;
                continue;
            }
            const size_t From = Out.Spans[i].first, To = Out.Spans[i + Tag.size() - 1].second;
            Next.Add(u'\r', From, To);
            Next.Add(u'\n', From, To);
            i += Tag.size();
        }
        Out = std::move(Next);
    }
    TFoldedText Plain;
    for (size_t i = 0; i < Out.Text.size();) {
        if (Out.Text[i] != u'<') {
            Plain.Add(Out.Text[i], Out.Spans[i].first, Out.Spans[i].second);
            ++i;
            continue;
        }
        const size_t Close = Out.Text.find(u'>', i);
        if (Close == String::npos) break; // an open tag takes the rest
        i = Close + 1;
    }
    return Plain;
}

// Each character (a surrogate pair as one) mapped on its own by Map, an
// ASCII character by AsciiMap.
template <typename TAsciiMap, typename TMap>
TFoldedText MapCharacters(const TFoldedText& In, TAsciiMap AsciiMap, TMap Map) {
    TFoldedText Out;
    for (size_t i = 0; i < In.Text.size();) {
        size_t n = 1;
        if (In.Text[i] >= 0xD800 && In.Text[i] < 0xDC00 && i + 1 < In.Text.size() &&
            In.Text[i + 1] >= 0xDC00 && In.Text[i + 1] < 0xE000)
            n = 2;
        const size_t From = In.Spans[i].first, To = In.Spans[i + n - 1].second;
        if (In.Text[i] < 0x80)
            Out.Add(AsciiMap(In.Text[i]), From, To);
        else
            for (const Char C : Map(In.Text.substr(i, n)))
                Out.Add(C, From, To);
        i += n;
    }
    return Out;
}

TFoldedText FoldForSearch(const String& Raw, TFindParams P) {
    TFoldedText Folded;
    for (size_t i = 0; i < Raw.size(); ++i)
        Folded.Add(Raw[i], i, i + 1);
    if (P.Contains(fnIgnoreHTMLTags)) Folded = DropMarkup(Folded);
    if (P.Contains(fnIgnoreAccents))
        Folded = MapCharacters(
            Folded, [](Char C) { return C; }, [](const String& C) { return StripDiacritics(C); });
    if (!P.Contains(fnMatchCase))
        Folded = MapCharacters(Folded, AsciiUpper, [](const String& C) { return AnsiUpperCase(C); });
    return Folded;
}

} // namespace

bool TZirOvararIzazCore::MatchFindCell(Integer ACol, Integer ARow, bool Wide) {
    const TFindParams P = FFindParams;
    if (!P.Contains(fnIncludeHiddenColumns)) ACol = RealColIndex(ACol);
    // A cell shown as stored is searched in place, without a copy.
    if (!Wide && !P.Contains(fnIncludeHiddenRows) && !P.Contains(fnIgnoreHTMLTags) && !P.Contains(fnIgnoreAccents))
        if (const String* Plain = PlainFormattedCell(ACol, ARow)) return MatchFindText(*Plain);
    // The row is a real one with the hidden rows searched, in a wide search
    // as in a narrow one.
    String Text;
    if (P.Contains(fnIncludeHiddenRows))
        Text = AllCells(ACol, ARow);
    else if (Wide)
        Text = WideCells(ACol, ARow);
    else Text = GetFormattedCell(ACol, ARow);
    if (!Wide) {
        if (P.Contains(fnIgnoreHTMLTags)) Text = MarkupToPlainText(Text);
        if (P.Contains(fnIgnoreAccents)) Text = StripDiacritics(Text);
    }
    return MatchFindText(Text);
}

bool TZirOvararIzazCore::MatchFindText(const String& Text) const {
    const TFindParams P = FFindParams;
    if (IsEmptySearch(FFindText)) return Text.empty();
    if (P.Contains(fnMatchRegular)) return MatchFilterExpression(FFindText, Text, P.Contains(fnMatchCase));
    size_t Pos;
    if (P.Contains(fnMatchCase)) {
        Pos = Text.find(FFindText);
        if (Pos == String::npos) return false;
        if (P.Contains(fnMatchStart) && Pos != 0) return false;
        return !P.Contains(fnMatchFull) || Text == FFindText;
    }
    if (IsAsciiText(FFindText) && IsAsciiText(Text)) {
        // ASCII on both sides folds through a table. A text with other
        // characters takes the full upper-casing: some of them (the dotless
        // i, the long s) have ASCII capitals.
        Pos = AsciiFindNoCase(Text, FFindText);
        if (Pos == String::npos) return false;
        if (P.Contains(fnMatchStart) && Pos != 0) return false;
        return !P.Contains(fnMatchFull) || Text.size() == FFindText.size();
    }
    const String Upper = AnsiUpperCase(Text);
    Pos = Upper.find(FFindText);
    if (Pos == String::npos) return false;
    if (P.Contains(fnMatchStart) && Pos != 0) return false;
    return !P.Contains(fnMatchFull) || Upper == FFindText;
}

std::pair<Integer, Integer> TZirOvararIzazCore::FindMergeOf(Integer StoreCol, Integer ARow, bool RealRows) {
    constexpr std::pair<Integer, Integer> Alone{-1, -1};
    const Integer Displayed = RealRows ? DisplRowIndex(ARow) : ARow;
    const bool Parked = RealRows && IsHiddenRow(ARow);
    const TCellProperties* P = Parked ? GetRealObject(StoreCol, ARow) : RecordOf(StoreCol, Displayed);
    if (!P) return Alone;
    const bool Merged = !Parked && IsMergedCell(StoreCol, Displayed);
    // A merge's cells out of the display carry its tag only.
    if (P->MergeTag() != 0 && (Merged || (RealRows && !TornByGrouping(P)))) return {-2, P->MergeTag()};
    if (!Merged) return Alone;
    const TPoint Base = BaseCell(StoreCol, Displayed);
    return {Base.X, Base.Y};
}

TPoint TZirOvararIzazCore::FindCell(TPoint StartCell, const String& S, TFindParams FindParams, bool Wide) {
    TPoint Result{-1, -1};
    FFindParams = FindParams;
    FFindText = FoldFindKey(S, FindParams, Wide);
    // With the hidden columns included, a grid whose normal columns are all
    // hidden still has cells to search.
    const Integer Columns = FindParams.Contains(fnIncludeHiddenColumns) ? AllColCount() : ColCount();
    if (Columns <= FixedCols() || TotalRowCount() <= FixedRows() || Columns == 0 || RowCount() == 0)
        return Result;

    // The displayed cells a search may reach: the normal ones, or with
    // fnIncludeFixed all. The selection, a preset or the current row or
    // column narrow it and never widen it to a fixed line.
    const TGridRect Area = TextToolArea(FindParams.Contains(fnIncludeFixed), false);
    Integer C1 = Area.Left, R1 = Area.Top, C2 = Area.Right, R2 = Area.Bottom;
    if (FindParams.Contains(fnSelectedCells)) {
        // Its cells in the area: a hidden selection, parked past the last
        // row and column, holds none.
        const TGridRect Sel = Selection();
        C1 = std::max(Sel.Left, Area.Left), R1 = std::max(Sel.Top, Area.Top);
        C2 = std::min(Sel.Right, Area.Right), R2 = std::min(Sel.Bottom, Area.Bottom);
        if (C2 < C1 || R2 < R1) return Result;
    }
    if (FindParams.Contains(fnIncludeHiddenColumns)) {
        if (FindParams.Contains(fnSelectedCells)) {
            // As for the rows below: the selection's real columns are those
            // of its first to its last column with the hidden ones between
            // them and right of the last one.
            C1 = RealColIndex(C1);
            C2 = C2 + 1 >= ColCount() ? AllColCount() - 1 : RealColIndex(C2 + 1) - 1;
        } else {
            C2 += FNumHidden;
        }
    }
    if (FindParams.Contains(fnIncludeHiddenRows)) {
        if (FindParams.Contains(fnSelectedCells)) {
            // The selection names displayed rows: its real rows are those of
            // its first to its last row with the hidden rows between them
            // and below the last one (a contracted node's rows go with it).
            R1 = RealRowIndex(R1);
            R2 = std::min(RealRowIndex(R2 + 1) - 1, TotalRowCount() - 1);
        } else {
            R2 += NumHiddenRows();
        }
    }
    // The current and the preset cell are displayed ones; a scan that takes
    // the hidden rows (columns) in counts real ones.
    const auto ScanRow = [&](Integer ARow) {
        return FindParams.Contains(fnIncludeHiddenRows) ? RealRowIndex(ARow) : ARow;
    };
    const auto ScanCol = [&](Integer ACol) {
        return FindParams.Contains(fnIncludeHiddenColumns) ? RealColIndex(ACol) : ACol;
    };
    // A preset or current row or column outside the area (a fixed one, one
    // the grid does not show: the current cell of a hidden selection stands
    // past the last row and column) has no cells to search.
    const auto NoRow = [&](Integer ARow) { return ARow < Area.Top || ARow > Area.Bottom; };
    const auto NoCol = [&](Integer ACol) { return ACol < Area.Left || ACol > Area.Right; };
    const bool LineOutside = (FindParams.Contains(fnFindInCurrentRow) && NoRow(Row())) ||
                             (FindParams.Contains(fnFindInPresetRow) && NoRow(FindRow)) ||
                             (FindParams.Contains(fnFindInCurrentCol) && NoCol(Col())) ||
                             (FindParams.Contains(fnFindInPresetCol) && NoCol(FindCol));
    if (FindParams.Contains(fnFindInCurrentRow)) R1 = R2 = ScanRow(Row());
    if (FindParams.Contains(fnFindInPresetRow)) R1 = R2 = ScanRow(FindRow);
    if (FindParams.Contains(fnFindInCurrentCol)) C1 = C2 = ScanCol(Col());
    if (FindParams.Contains(fnFindInPresetCol)) C1 = C2 = ScanCol(FindCol);
    if (LineOutside || C2 < C1 || R2 < R1) return Result;

    const bool Back = FindParams.Contains(fnBackward);
    const bool ByRow = FindParams.Contains(fnDirectionLeftRight);
    const Integer Step = Back ? -1 : 1;
    // Start: the first (last) cell, or the first cell of the range after
    // StartCell in scan order. The scan runs along the inner line (a row's
    // columns left to right, else a column's rows) and steps the outer one;
    // each is placed in the range on its own: a start before the range on
    // a line begins the range's part of that line, one past it goes on to
    // the next line, and a line past the range leaves nothing to scan. A
    // start is brought into the range before it steps, so that a start at
    // the integer limits steps nowhere beyond them.
    Integer c, r;
    const bool Outside = (StartCell.X < C1 || StartCell.X > C2) && (StartCell.Y < R1 || StartCell.Y > R2);
    if ((StartCell.X == -1 && StartCell.Y == -1) || Outside) {
        c = Back ? C2 : C1;
        r = Back ? R2 : R1;
    } else {
        Integer& Inner = ByRow ? c : r;
        Integer& Outer = ByRow ? r : c;
        const Integer InnerLo = ByRow ? C1 : R1, InnerHi = ByRow ? C2 : R2;
        const Integer OuterLo = ByRow ? R1 : C1, OuterHi = ByRow ? R2 : C2;
        const Integer InnerFirst = Back ? InnerHi : InnerLo;
        Inner = ByRow ? StartCell.X : StartCell.Y;
        Outer = ByRow ? StartCell.Y : StartCell.X;
        const auto Before = [&](Integer V, Integer Lo, Integer Hi) { return Back ? V > Hi : V < Lo; };
        const auto Past = [&](Integer V, Integer Lo, Integer Hi) { return Back ? V < Lo : V > Hi; };
        if (Before(Outer, OuterLo, OuterHi)) {
            Outer = Back ? OuterHi : OuterLo;
            Inner = InnerFirst;
        } else if (Past(Outer, OuterLo, OuterHi)) {
            Outer = Back ? OuterLo - 1 : OuterHi + 1;
        } else if (Before(Inner, InnerLo, InnerHi)) {
            Inner = InnerFirst;
        } else if (Past(Inner, InnerLo, InnerHi) || Inner == (Back ? InnerLo : InnerHi)) {
            Inner = InnerFirst, Outer += Step;
        } else {
            Inner += Step;
        }
    }
    auto InRange = [&](Integer V, Integer Lo, Integer Hi) { return V >= Lo && V <= Hi; };
    bool Found = false;
    Integer FoundCol = -1, FoundRow = -1;
    // The cells of the rows ahead are fetched while the current one is
    // tested (they lie scattered in memory).
    const auto StoreCol = [&](Integer ACol) {
        return FindParams.Contains(fnIncludeHiddenColumns) ? ACol : RealColIndex(ACol);
    };
    // The ignore list names real columns, as for sorting and row sizing.
    const auto Ignored = [&](Integer ACol) { return IsIgnoredColumn(StoreCol(ACol)); };
    // A merge is one cell: it is searched once, at its first searched cell,
    // whichever way the scan runs, and as the cell holding its text, so that
    // one whose text lives in a fixed cell is a fixed cell and one whose text
    // lives in an ignored column an ignored cell (a hidden row's cell holds
    // its own text). In store columns the normal cells are those a search
    // with the hidden columns included covers.
    const bool RealRows = FindParams.Contains(fnIncludeHiddenRows);
    const bool FixedSearched = FindParams.Contains(fnIncludeFixed);
    const TGridRect Normal = TextToolArea(false, true);
    // The cell holding the text of the merge over a cell, or (-1, -1) for a
    // cell of no merge (a hidden row's among them).
    const auto MergeTextCell = [&](Integer Stored, Integer ARow) {
        if (RealRows && IsHiddenRow(ARow)) return TPoint{-1, -1};
        const Integer Displayed = RealRows ? DisplRowIndex(ARow) : ARow;
        if (!IsMergedCell(Stored, Displayed)) return TPoint{-1, -1};
        return BaseCell(Stored, Displayed);
    };
    const auto RowSearched = [&](Integer ARow) { return RealRows || !IsRowOutOfView(ARow); };
    const bool AnyMerge = HasCellProps();
    const auto Searched = [&](Integer ACol, Integer ARow) {
        if (Ignored(ACol)) return false;
        // A row a filter or a contraction keeps out of view is searched with
        // the hidden rows, as a row a filter or a contraction hides.
        if (!RowSearched(ARow)) return false;
        if (!AnyMerge) return true;
        const auto Merge = FindMergeOf(StoreCol(ACol), ARow, RealRows);
        if (Merge.first == -1) return true;
        if (const TPoint Text = MergeTextCell(StoreCol(ACol), ARow); Text.X != -1) {
            if (IsIgnoredColumn(Text.X)) return false;
            const bool Fixed =
                Text.X < Normal.Left || Text.X > Normal.Right || Text.Y < Normal.Top || Text.Y > Normal.Bottom;
            if (Fixed && !FixedSearched) return false;
        }
        // The merge's first searched cell: no searched column of the merge
        // lies to its left, no searched row of it above (the searched columns
        // and rows of a merge make a rectangle).
        for (Integer c = ACol - 1; c >= C1 && FindMergeOf(StoreCol(c), ARow, RealRows) == Merge; --c)
            if (!Ignored(c)) return false;
        for (Integer r = ARow - 1; r >= R1 && FindMergeOf(StoreCol(ACol), r, RealRows) == Merge; --r)
            if (RowSearched(r)) return false;
        return true;
    };
    // A FindAll scan column by column reads the rows a block at a time.
    const bool ByBlock = FFindBlock.Active && !ByRow;
    if (ByBlock && (FFindBlock.FromCol != C1 || FFindBlock.ToCol != C2 || FFindBlock.FromRow != R1 ||
                    FFindBlock.ToRow != R2 || FFindBlock.Wide != Wide || FFindBlock.Answers.empty())) {
        FFindBlock.FromCol = C1, FFindBlock.ToCol = C2, FFindBlock.FromRow = R1, FFindBlock.ToRow = R2;
        FFindBlock.Wide = Wide;
        FFindBlock.Ignored.assign(size_t(C2 - C1 + 1), false);
        for (Integer k = C1; k <= C2; ++k) FFindBlock.Ignored[size_t(k - C1)] = Ignored(k);
        FFindBlock.Answers.assign(size_t(C2 - C1 + 1) * size_t(R2 - R1 + 1), 0);
    }
    if (ByRow) {
        for (; InRange(r, R1, R2) && !Found; r += Step) {
            PrefetchAhead(StoreCol(C1), r, Step);
            ExportNotification(esExportFindRow, r);
            for (; InRange(c, C1, C2); c += Step)
                if (Searched(c, r) && MatchFindCell(c, r, Wide)) {
                    Found = true;
                    FoundCol = c, FoundRow = r;
                    break;
                }
            if (!Found) c = Back ? C2 : C1;
        }
    } else {
        for (; InRange(c, C1, C2) && !Found; c += Step) {
            const Integer Stored = StoreCol(c);
            if (!Ignored(c))
                for (; InRange(r, R1, R2); r += Step) {
                    if (!ByBlock) PrefetchAhead(Stored, r, Step);
                    ExportNotification(esExportFindRow, r);
                    if (!Searched(c, r)) continue;
                    if (ByBlock ? MatchFindCellByBlock(c, r, Wide, Step) : MatchFindCell(c, r, Wide)) {
                        Found = true;
                        FoundCol = c, FoundRow = r;
                        break;
                    }
                }
            if (!Found) r = Back ? R2 : R1;
        }
    }
    if (!Found) {
        ExportNotification(esExportFindRow, Row());
        return Result;
    }
    Result = TPoint{FoundCol, FoundRow};
    FLastFound = Result;
    if (FindParams.Contains(fnAutoGoto)) FindGotoFound(FoundCol, FoundRow, FindParams);
    return Result;
}

bool TZirOvararIzazCore::MatchFindCellByBlock(Integer ACol, Integer ARow, bool Wide, Integer Step) {
    TFindBlock& B = FFindBlock;
    const size_t Width = size_t(B.ToCol - B.FromCol + 1);
    const auto At = [&](Integer c, Integer r) { return size_t(r - B.FromRow) * Width + size_t(c - B.FromCol); };
    if (B.Answers[At(ACol, ARow)] == 0) {
        // The block of rows from ARow on in the scan's direction, every
        // searched column of each row in turn, as far as not known yet.
        constexpr Integer BlockRows = 64;
        const Integer FirstCol = FFindParams.Contains(fnIncludeHiddenColumns) ? B.FromCol : RealColIndex(B.FromCol);
        for (Integer i = 0, r = ARow; i < BlockRows && r >= B.FromRow && r <= B.ToRow; ++i, r += Step) {
            PrefetchAhead(FirstCol, r, Step);
            for (Integer c = B.FromCol; c <= B.ToCol; ++c)
                if (!B.Ignored[size_t(c - B.FromCol)] && B.Answers[At(c, r)] == 0)
                    B.Answers[At(c, r)] = MatchFindCell(c, r, Wide) ? 2 : 1;
        }
    }
    return B.Answers[At(ACol, ARow)] == 2;
}

// The node row (displayed) whose collapsed span holds the real row ARow; -1
// when no displayed node row holds it.
Integer TZirOvararIzazCore::NodeRowOfRealRow(Integer ARow) {
    for (Integer d = FixedRows(); d < RowCount(); ++d) {
        if (!IsNode(d)) continue;
        const Integer Real = RealRowIndex(d);
        if (Real > ARow) break;
        if (ARow < Real + GetNodeSpan(d)) return d;
    }
    return -1;
}

// Makes a found cell current. A row found among the hidden rows is a real
// row: the collapsed nodes that hold it open first; a row hidden otherwise
// (HideRows, a filter) stays hidden and the current cell stays.
void TZirOvararIzazCore::FindGotoFound(Integer ACol, Integer ARow, TFindParams FindParams) {
    if (FindParams.Contains(fnIncludeHiddenRows) && NumHiddenRows() > 0) {
        while (IsHiddenRow(ARow)) {
            const Integer Node = NodeRowOfRealRow(ARow);
            if (Node < 0) return;
            const Integer Hidden = NumHiddenRows();
            ExpandNode(RealRowIndex(Node));
            if (NumHiddenRows() == Hidden) return;
        }
        ARow = DisplRowIndex(ARow);
    }
    // A row a filter or a contraction keeps out of view stays out of it, as
    // a filtered-out row stays hidden.
    if (ARow < 0 || ARow >= RowCount() || IsRowOutOfView(ARow)) return;
    // A column found among the hidden ones is a real column.
    if (FindParams.Contains(fnIncludeHiddenColumns)) ACol = DisplColIndex(ACol);
    ACol = std::min(ACol, ColCount() - 1);
    // A fixed cell found with the fixed ones searched is never the current cell.
    const TGridRect Normal = TextToolArea(false, false);
    if (ARow < Normal.Top || ARow > Normal.Bottom || ACol < Normal.Left || ACol > Normal.Right) return;
    if (MouseActions()->DisjunctRowSelect()) {
        ClearRowSelectList();
        SetDisplayedRowSelect(ARow, true);
        SetRow(ARow);
        return;
    }
    SetRow(ARow);
    SetCol(ACol);
}

// After a search moved the current cell: the cell joins the disjunct cell
// selection, and a current row on the last visible row (the last three with
// the floating footer, which covers them) scrolls up into the grid.
void TZirOvararIzazCore::FindScrollAdjust() {
    if (MouseActions()->DisjunctCellSelect()) SelectCells(Col(), Row(), Col(), Row());
    const Integer Rows = FloatingFooter()->Visible() ? 3 : 1;
    const Integer Visible = VisibleRowCount();
    if (Row() >= TopRow() + Visible - Rows && RowCount() > FixedRows() + Visible)
        SetTopRow(std::min(TopRow() + Rows, RowCount() - Visible));
}

TPoint TZirOvararIzazCore::Find(TPoint StartCell, const String& S, TFindParams FindParams) {
    if (StartCell.X == -1 && StartCell.Y == -1) ExportNotification(esExportStart, -1);
    BeginUpdate();
    TPoint Result;
    try {
        Result = FindCell(StartCell, S, FindParams, false);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (FindParams.Contains(fnAutoGoto) && Result.X != -1) FindScrollAdjust();
    ExportNotification(Result.X == -1 ? esExportDone : esExportFail, -1);
    return Result;
}

TPoint TZirOvararIzazCore::FindWide(TPoint StartCell, const String& S, TFindParams FindParams) {
    ExportNotification(esExportStart, -1);
    const TPoint Result = FindCell(StartCell, S, FindParams, true);
    ExportNotification(Result.X == -1 ? esExportDone : esExportFail, -1);
    return Result;
}

TPoint TZirOvararIzazCore::FindFirst(const String& S, TFindParams FindParams) {
    FLastFound = Find(TPoint{-1, -1}, S, FindParams);
    return FLastFound;
}

// Goes on from the last found cell with the stored text and options.
TPoint TZirOvararIzazCore::FindNext() {
    if (FLastFound.X == -1 && FLastFound.Y == -1) return FLastFound;
    const TFindParams P = FFindParams;
    // Preparing the stored text again (upper case, accents) changes nothing.
    const String Text = FFindText;
    BeginUpdate();
    TPoint Result;
    try {
        Result = FindCell(FLastFound, Text, P, false);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    FLastFound = Result;
    return Result;
}

TPoint TZirOvararIzazCore::FindAll(const String& S, TFindParams FindParams, Integer& NumResults) {
    NumResults = 0;
    TFindParams Quiet = FindParams;
    Quiet.Exclude(fnAutoGoto);
    // Nothing changes the grid between the steps of the count, so the cell
    // answers may be worked out ahead a block of rows at a time.
    FFindBlock = TFindBlock{};
    FFindBlock.Active = true;
    TPoint First;
    try {
        First = Find(TPoint{-1, -1}, S, Quiet);
        FLastFound = First;
        if (First.X != -1) {
            NumResults = 1;
            while (FindNext().X != -1) ++NumResults;
        }
    } catch (...) {
        FFindBlock = TFindBlock{};
        throw;
    }
    FFindBlock = TFindBlock{};
    if (First.X != -1 && FindParams.Contains(fnAutoGoto)) {
        FindGotoFound(First.X, First.Y, FindParams);
        FindScrollAdjust();
    }
    FLastFound = First;
    return First;
}

Integer TZirOvararIzazCore::Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams) {
    // Replace writes what Find matches: the occurrences of the search text
    // as the cells are compared with it, or with fnMatchRegular (a filter
    // expression matching whole cells) and an empty search (which matches
    // the empty cells) the whole cell.
    const String Key = FoldFindKey(OrigStr, FindParams, false);
    const bool WholeCell = FindParams.Contains(fnMatchRegular) || IsEmptySearch(Key);
    Integer Count = 0;
    // With fnIncludeHiddenRows the search answers real rows, else displayed ones.
    const bool RealRows = FindParams.Contains(fnIncludeHiddenRows);
    // The scan goes on from the written cell, so each cell is written once.
    for (TPoint At = Find(TPoint{-1, -1}, OrigStr, FindParams); At.X != -1; At = Find(At, OrigStr, FindParams)) {
        const Integer C = FindParams.Contains(fnIncludeHiddenColumns) ? At.X : RealColIndex(At.X);
        const TGridItem* Entry = RealRows ? HiddenEntryOf(At.Y) : nullptr;
        const bool Parked = Entry != nullptr;
        const Integer Displayed = RealRows ? DisplRowIndex(At.Y) : At.Y;
        // The stored text, not the displayed one, is the one rewritten, read
        // where the search read it and SetCells writes it: a merge's at its
        // first cell (or the cell standing in for it), a hidden row's cell
        // as its own text.
        const TPoint Base = Parked ? TPoint{C, At.Y} : BaseCell(C, Displayed);
        const String Old = Parked ? ParkedOwnText(Entry, C) : GridCells(Base.X, Base.Y);
        String New;
        if (WholeCell) {
            New = NewStr;
        } else {
            // An occurrence takes the stored text from its first character
            // to its last, with the tags between them; the tags around it
            // stay.
            const TFoldedText Folded = FoldForSearch(Old, FindParams);
            size_t From = 0;
            for (size_t Pos = Folded.Text.find(Key); Pos != String::npos;
                 Pos = Folded.Text.find(Key, Pos + Key.size())) {
                const size_t Start = std::max(Folded.Spans[Pos].first, From);
                New.append(Old, From, Start - From);
                New += NewStr;
                From = std::max(Folded.Spans[Pos + Key.size() - 1].second, Start);
            }
            New.append(Old, From, String::npos);
        }
        if (New != Old) {
            if (Parked)
                SetAllCells(C, At.Y, New);
            else
                SetCells(C, Displayed, New);
            if (ShowModified()->Enabled()) SetRowModified(RealRows ? At.Y : RealRowIndex(At.Y), true);
            ++Count;
        }
    }
    return Count;
}

// ---- Quick search of the sort column ----

Integer TZirOvararIzazCore::Search(const String& S) {
    if (RowCount() < 2) return -1;
    Integer Column = FixedCols();
    if (SortSettings()->Show()) {
        if (SortSettings()->IndexShow())
            Column = SortIndexes()->Count() > 0 ? SortIndexes()->SortColumns(0) : FixedCols();
        else
            Column = SortSettings()->Column();
    }
    if (Column < 0 || Column >= AllColCount()) return -1;
    for (Integer r = FixedRows(); r < RowCount(); ++r) {
        if (IsRowOutOfView(r)) continue; // as a filtered-out row
        const String Text = GetStrippedCell(Column, r);
        if (AnsiUpperCase(Text.substr(0, S.size())) == S) return r;
    }
    return -1;
}

// ---- Search over several columns ----

// A condition in the filter-clause syntax: a text with a blank is quoted so
// that it stays one word.
String TZirOvararIzazCore::BuildMultiCondition(const String& Text, TMultiSearchType SearchType) {
    const String T = Text.find(u' ') != String::npos ? u"\"" + Text + u"\"" : Text;
    switch (SearchType) {
        case stStartsWith: return T + u"*";
        case stEndsWith: return u"*" + T;
        case stContains: return u"*" + T + u"*";
        case stEqual: return T;
        case stNotEqual: return u"!" + T;
        case stNotContains: return u"!*" + T + u"*";
    }
    return T;
}

bool TZirOvararIzazCore::MatchMultiRow(Integer ARow) {
    for (size_t i = 0; i < FMultiConditions.size(); ++i) {
        const Integer C = FMultiColumns[i];
        if (C < 0 || C >= AllColCount()) return false;
        const String Text = FMultiIgnoreHTML ? GetStrippedCell(C, ARow) : Cells(C, ARow);
        if (!MatchFilterClause(FMultiConditions[i], Text, FMultiCase[i])) return false;
    }
    return true;
}

Integer TZirOvararIzazCore::FindMultiFrom(Integer FromRow, bool AutoGoto) {
    for (Integer r = std::max(FromRow, FixedRows()); r < FooterRowsStart(); ++r)
        if (!IsRowOutOfView(r) && MatchMultiRow(r)) {
            FLastFound = TPoint{0, r};
            if (AutoGoto) SetRow(r);
            return r;
        }
    return -1;
}

Integer TZirOvararIzazCore::FindMulti(const std::vector<String>& Conditions, const std::vector<Integer>& Columns,
                                      const std::vector<TMultiSearchType>& SearchTypes,
                                      const std::vector<bool>& CaseSensitive, bool IgnoreHTML, bool AutoGoto) {
    const size_t N = Conditions.size();
    if (Columns.size() != N || SearchTypes.size() != N || CaseSensitive.size() != N)
        throw EKelGridError(u"Array size of parameters not matching");
    FMultiConditions.clear();
    for (size_t i = 0; i < N; ++i) FMultiConditions.push_back(BuildMultiCondition(Conditions[i], SearchTypes[i]));
    FMultiColumns = Columns;
    FMultiCase = CaseSensitive;
    // The conditions of an earlier find kept aside while grouped stay out.
    FGroupListed.Find.clear();
    FMultiIgnoreHTML = IgnoreHTML;
    FMultiAutoGoto = AutoGoto;
    FLastFound = TPoint{0, -1};
    return FindMultiFrom(FixedRows(), AutoGoto);
}

void TZirOvararIzazCore::FollowFindColumns(const TColumnFollow& Follow) {
    if (const Integer Searched = FSearchFooter->SearchColumn(); Searched >= 0)
        FSearchFooter->SetSearchColumn(Follow(Searched));
    // A condition of a column that went goes with it.
    for (size_t i = FMultiColumns.size(); i-- > 0;) {
        if (const Integer c = Follow(FMultiColumns[i]); c >= 0) {
            FMultiColumns[i] = c;
            continue;
        }
        FMultiColumns.erase(FMultiColumns.begin() + std::ptrdiff_t(i));
        FMultiConditions.erase(FMultiConditions.begin() + std::ptrdiff_t(i));
        FMultiCase.erase(FMultiCase.begin() + std::ptrdiff_t(i));
    }
}

Integer TZirOvararIzazCore::FindMultiNext() {
    if (FMultiConditions.empty()) return -1;
    return FindMultiFrom(FLastFound.Y + 1, FMultiAutoGoto);
}
