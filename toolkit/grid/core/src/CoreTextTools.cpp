// Work on the texts of many cells at once: highlighting and marking, the cell
// checker, fills, header texts and per-cell properties over a rectangle; and
// a few small services (version text, print layout, merged columns, skipping).

#include "grid/ZirOvararIzazCore.h"
#include "gridbase/CellCheck.h"
#include "gridbase/MarkupText.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

#include <random>
#include <utility>

namespace {

// The tag name is all that keeps highlighting and marking apart: both go through the same helpers,
// and each removal names its own tag. A cell can therefore carry both, and taking one off is a
// separate call from taking off the other.
const String HiTag = u"hi";
const String MarkTag = u"e";

// A backslash followed by n in a header text is a line break.
String HeaderText(const String& S) {
    String R;
    R.reserve(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        // The bound on i + 1 keeps a backslash at the very end an ordinary character. For the text
        // a\nb, typed as four characters, the result is a, a carriage return and b; the extra step
        // below passes over the n. A backslash before another character is copied as it stands.
        if (S[i] == u'\\' && i + 1 < S.size() && S[i + 1] == u'n') {
            R += u'\r';
            ++i;
        } else {
            R += S[i];
        }
    }
    return R;
}

} // namespace

// ---- Highlighting and marking ----

String TZirOvararIzazCore::HilightText(bool DoCase, const String& S, const String& Text) {
    return HighlightInMarkup(S, Text, HiTag, false, DoCase);
}
String TZirOvararIzazCore::MarkText(bool DoCase, const String& S, const String& Text) {
    return HighlightInMarkup(S, Text, MarkTag, false, DoCase);
}
String TZirOvararIzazCore::UnHilightText(const String& S) { return RemoveMarkupTag(S, HiTag); }
String TZirOvararIzazCore::UnMarkText(const String& S) { return RemoveMarkupTag(S, MarkTag); }

// Gives the inclusive rectangle the grid-wide tools work on: the whole grid with DoFixed,
// otherwise the cells between the fixed columns on both sides, below the fixed rows and above the
// footer. With 10 columns, 1 fixed left and 1 fixed right, Left is 1 and Right is 8. If no such
// cells are left, Right or Bottom falls below its start and the callers' loops do nothing.
TGridRect TZirOvararIzazCore::TextToolArea(bool DoFixed, bool AddHidden) const {
    TGridRect R;
    if (DoFixed) {
        R.Left = 0, R.Top = 0, R.Right = ColCount() - 1, R.Bottom = RowCount() - 1;
    } else {
        R.Left = FixedCols(), R.Top = FixedRows();
        R.Right = ColCount() - FixedRightCols() - 1, R.Bottom = FooterRowsStart() - 1;
    }
    // Column counts here leave hidden columns out, so their number widens the area on the right:
    // Right 8 with 2 hidden columns becomes 10.
    if (AddHidden) R.Right += FNumHidden;
    return R;
}

// The highlighter compares against the plain text of a cell, entities
// decoded, so the search text goes in as it is typed.
void TZirOvararIzazCore::HilightCells(const TGridRect& R, const String& Tag, const String& HiText, bool DoCase,
                                      bool FullText) {
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c) {
            if (!IsBaseCell(c, r)) continue;
            // Cells gives the displayed text when OnGetDisplText is bound.
            const String S = Cells(c, r);
            const String Result = HighlightInMarkup(S, HiText, Tag, FullText, DoCase);
            // A cell without a match comes back unchanged and is not written, so its stored text
            // and whatever SetCells sets off are left alone.
            if (Result != S) SetCells(c, r, Result);
        }
}

// Takes one tag off every base cell of the inclusive rectangle; other tags in the text are not
// asked for and stay. Each of these cells is written back, whether or not the tag was in it.
void TZirOvararIzazCore::UnHilightCells(const TGridRect& R, const String& Tag) {
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c)
            if (IsBaseCell(c, r)) SetCells(c, r, RemoveMarkupTag(Cells(c, r), Tag));
}

void TZirOvararIzazCore::HilightInCell(bool DoCase, Integer Col, Integer Row, const String& HiText, bool FullText) {
    HilightCells(TGridRect{Col, Row, Col, Row}, HiTag, HiText, DoCase, FullText);
}
void TZirOvararIzazCore::HilightInCol(bool DoFixed, bool DoCase, Integer Col, const String& HiText, bool FullText) {
    TGridRect R = TextToolArea(DoFixed, false);
    // Both sides are set to the one column, so DoFixed merely decides which rows are covered: all
    // of them, or those between the fixed rows and the footer.
    R.Left = R.Right = Col;
    HilightCells(R, HiTag, HiText, DoCase, FullText);
}
void TZirOvararIzazCore::HilightInRow(bool DoFixed, bool DoCase, Integer Row, const String& HiText, bool FullText) {
    TGridRect R = TextToolArea(DoFixed, false);
    R.Top = R.Bottom = Row;
    HilightCells(R, HiTag, HiText, DoCase, FullText);
}
void TZirOvararIzazCore::HilightInGrid(bool DoFixed, bool DoCase, const String& HiText, bool FullText) {
    // Hidden columns are added just when fixed cells are left out; with DoFixed the area ends at
    // ColCount() - 1.
    HilightCells(TextToolArea(DoFixed, !DoFixed), HiTag, HiText, DoCase, FullText);
}
void TZirOvararIzazCore::MarkInCell(bool DoCase, Integer Col, Integer Row, const String& HiText) {
    HilightCells(TGridRect{Col, Row, Col, Row}, MarkTag, HiText, DoCase, false);
}
void TZirOvararIzazCore::MarkInCol(bool DoFixed, bool DoCase, Integer Col, const String& HiText) {
    TGridRect R = TextToolArea(DoFixed, false);
    R.Left = R.Right = Col;
    HilightCells(R, MarkTag, HiText, DoCase, false);
}
void TZirOvararIzazCore::MarkInRow(bool DoFixed, bool DoCase, Integer Row, const String& HiText) {
    TGridRect R = TextToolArea(DoFixed, false);
    R.Top = R.Bottom = Row;
    HilightCells(R, MarkTag, HiText, DoCase, false);
}
void TZirOvararIzazCore::MarkInGrid(bool DoFixed, bool DoCase, const String& HiText) {
    HilightCells(TextToolArea(DoFixed, false), MarkTag, HiText, DoCase, false);
}

void TZirOvararIzazCore::UnHilightInCell(Integer Col, Integer Row) {
    UnHilightCells(TGridRect{Col, Row, Col, Row}, HiTag);
}
void TZirOvararIzazCore::UnMarkInCell(Integer Col, Integer Row) {
    UnHilightCells(TGridRect{Col, Row, Col, Row}, MarkTag);
}
void TZirOvararIzazCore::UnHilightInCol(bool DoFixed, Integer Col) {
    TGridRect R = TextToolArea(DoFixed, false);
    R.Left = R.Right = Col;
    UnHilightCells(R, HiTag);
}
void TZirOvararIzazCore::UnMarkInCol(bool DoFixed, Integer Col) {
    TGridRect R = TextToolArea(DoFixed, false);
    R.Left = R.Right = Col;
    UnHilightCells(R, MarkTag);
}
void TZirOvararIzazCore::UnHilightInRow(bool DoFixed, Integer Row) {
    // Hidden columns are included here, unlike in HilightInRow, so the removal reaches further
    // right than the highlighting of the same row does.
    TGridRect R = TextToolArea(DoFixed, true);
    R.Top = R.Bottom = Row;
    UnHilightCells(R, HiTag);
}
void TZirOvararIzazCore::UnMarkInRow(bool DoFixed, Integer Row) {
    TGridRect R = TextToolArea(DoFixed, true);
    R.Top = R.Bottom = Row;
    UnHilightCells(R, MarkTag);
}
// Hidden columns are included whatever DoFixed says, so with the same DoFixed the area is at least
// as wide as the one HilightInGrid covers.
void TZirOvararIzazCore::UnHilightInGrid(bool DoFixed) { UnHilightCells(TextToolArea(DoFixed, true), HiTag); }
void TZirOvararIzazCore::UnMarkInGrid(bool DoFixed) { UnHilightCells(TextToolArea(DoFixed, true), MarkTag); }

// ---- Cell checking ----

void TZirOvararIzazCore::SetCellChecker(TZirOvararIzazCheck* Value) {
    // Setting the same checker again must not touch the notifications. On a real change the old
    // checker is released from its duty to report its destruction before the new one takes it on;
    // neither is freed here, so the grid does not own them.
    if (Value == FCellChecker) return;
    if (FCellChecker) FCellChecker->RemoveFreeNotification(this);
    FCellChecker = Value;
    if (FCellChecker) FCellChecker->FreeNotification(this);
}

bool TZirOvararIzazCore::CheckCell(Integer Col, Integer Row) {
    if (!FCellChecker) return true;
    // Marks left by an earlier check are taken off first, so the checker judges the bare text and
    // the comparison at the end is not upset by old tags.
    const String Before = RemoveMarkupTag(Cells(Col, Row), MarkTag);
    if (FCellChecker->GotoCell()) FocusCell(Col, Row);
    String Text = Before;
    if (FCellChecker->UseCorrect()) Text = FCellChecker->Correct(Col, Row, Before);
    if (FCellChecker->UseMarkError()) Text = FCellChecker->MarkError(Col, Row, Before);
    // Written even when the checker changed nothing, because the cell may still hold a mark from
    // an earlier run that has to go.
    SetCells(Col, Row, Text);
    // True means the checker handed the text back as it was. A cell that was corrected therefore
    // counts as not good, just like one that was marked.
    return Text == Before;
}

// Runs CheckCell row by row over an inclusive range, between one StartCheck and one StopCheck.
// Without a checker it reports success and touches nothing. After an early stop the result speaks
// for the cells visited so far, not for the whole range.
bool TZirOvararIzazCore::CheckCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) {
    if (!FCellChecker) return true;
    FCellChecker->StartCheck();
    // CheckCell may move the focus from cell to cell, so the starting place is kept to return to
    // after the run.
    const Integer OldCol = Col(), OldRow = Row();
    bool AllGood = true;
    bool Stop = false;
    for (Integer r = FromRow; r <= ToRow && !Stop; ++r)
        for (Integer c = FromCol; c <= ToCol; ++c) {
            if (!CheckCell(c, r)) AllGood = false;
            // The checker may have gone while it ran (a dialog closing the form).
            if (!FCellChecker || FCellChecker->LastResult() != 1) {
                // The break leaves the column loop alone; Stop is what ends the row loop as well.
                Stop = true;
                break;
            }
        }
    // The pointer is tested again since the checker may have gone during the loop. The focus goes
    // back only when the checker asks for cells to be focused, as otherwise CheckCell did not move
    // it.
    if (FCellChecker) {
        FCellChecker->StopCheck();
        if (FCellChecker->GotoCell()) FocusCell(OldCol, OldRow);
    }
    return AllGood;
}

bool TZirOvararIzazCore::CheckCol(bool DoFixed, Integer Col) {
    const TGridRect R = TextToolArea(DoFixed, false);
    return CheckCells(Col, R.Top, Col, R.Bottom);
}
bool TZirOvararIzazCore::CheckRow(bool DoFixed, Integer Row) {
    const TGridRect R = TextToolArea(DoFixed, false);
    return CheckCells(R.Left, Row, R.Right, Row);
}
bool TZirOvararIzazCore::CheckGrid(bool DoFixed) {
    const TGridRect R = TextToolArea(DoFixed, false);
    return CheckCells(R.Left, R.Top, R.Right, R.Bottom);
}

// ---- Filling ----

void TZirOvararIzazCore::TextFill(bool DoFixed, const String& Txt) {
    const TGridRect R = TextToolArea(DoFixed, false);
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c) SetCells(c, r, Txt);
    // The footers follow once all cells are written, one call per column, so each is worked out
    // from the finished column.
    for (Integer c = R.Left; c <= R.Right; ++c) RecalcFooter(c);
}

void TZirOvararIzazCore::FormatFill(bool DoFixed, const String& Fmt) {
    // A width or precision beyond what a cell can show is refused as the
    // format errors are: it would write that many characters into every cell.
    constexpr Integer MaxFillWidth = 255;
    // Walks the format once to find the numbers inside each specifier, before anything is
    // formatted or written.
    for (size_t i = 0; i < Fmt.size(); ++i) {
        if (Fmt[i] != u'%') continue;
        // A doubled percent sign is a literal one and starts no specifier; both characters are
        // passed over, so digits after it are ordinary text.
        if (i + 1 < Fmt.size() && Fmt[i + 1] == u'%') {
            ++i;
            continue;
        }
        Integer Number = 0;
        // A specifier runs up to its first letter, and setting bit 0x20 lets one test serve both
        // cases. Any other character that is not a digit starts a new number, so %10.3d is checked
        // as 10 and then as 3, not as 103.
        for (++i; i < Fmt.size() && !((Fmt[i] | 0x20) >= u'a' && (Fmt[i] | 0x20) <= u'z'); ++i) {
            if (Fmt[i] >= u'0' && Fmt[i] <= u'9') {
                // Capping at 256 keeps a long run of digits from overflowing, while still being
                // over the limit: 300 goes 3, 30, 256 and is refused, 255 passes.
                Number = std::min(Number * 10 + (Fmt[i] - u'0'), MaxFillWidth + 1);
                if (Number > MaxFillWidth)
                    throw EConvertError(u"Format '" + Fmt + u"' invalid or incompatible with argument");
            } else {
                Number = 0;
            }
        }
    }
    const TGridRect R = TextToolArea(DoFixed, false);
    // Every text is formatted before the first is written: a format the two
    // integers do not fit raises before any cell changed.
    std::vector<String> Texts;
    // The column is the first argument and the row the second. The texts are stored row by row,
    // and the writing loop below must walk in the same order, as it pairs them with cells by a
    // running index alone.
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c) Texts.push_back(Format(Fmt, {c, r}));
    size_t i = 0;
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c) SetCells(c, r, Texts[i++]);
    for (Integer c = R.Left; c <= R.Right; ++c) RecalcFooter(c);
}

void TZirOvararIzazCore::RandomFill(bool DoFixed, Integer Rnd) {
    // One generator serves all grids and is seeded once, on the first fill, so later fills carry
    // on its sequence instead of starting over.
    static std::mt19937 Engine{std::random_device{}()};
    const TGridRect R = TextToolArea(DoFixed, false);
    // Rnd is an exclusive upper bound: 10 gives values from 0 to 9. The distribution needs an
    // upper end not below 0, so zero or a negative Rnd fills the area with zeros.
    std::uniform_int_distribution<Integer> Pick(0, Rnd > 0 ? Rnd - 1 : 0);
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c) SetInts(c, r, Pick(Engine));
    for (Integer c = R.Left; c <= R.Right; ++c) RecalcFooter(c);
}

// Writes each cell's own place into it, column first: column 2, row 3 gets 2:3.
void TZirOvararIzazCore::LinearFill(bool DoFixed) {
    const TGridRect R = TextToolArea(DoFixed, false);
    for (Integer r = R.Top; r <= R.Bottom; ++r)
        for (Integer c = R.Left; c <= R.Right; ++c) SetCells(c, r, IntToStr(c) + u":" + IntToStr(r));
    for (Integer c = R.Left; c <= R.Right; ++c) RecalcFooter(c);
}

// ---- Headers ----

void TZirOvararIzazCore::ShowColumnHeaders() {
    if (FixedRows() <= 0) return;
    // Stops at the end of the list or of the columns, whichever comes first; columns past the list
    // keep the text they have.
    for (Integer i = 0; i < FColumnHeaders->Count() && i < TotalColCount(); ++i)
        ShowColumnHeader(i);
}

void TZirOvararIzazCore::ShowColumnHeader(Integer Index) {
    // The header list may be longer than the grid is wide, or the grid may have no fixed row; in
    // such cases nothing is written, which lets PutColumnHeader call this without checks of its
    // own.
    if (FixedRows() > 0 && Index >= 0 && Index < FColumnHeaders->Count() && Index < TotalColCount())
        SetCells(Index, 0, HeaderText(FColumnHeaders->Strings(Index)));
}

void TZirOvararIzazCore::PutColumnHeader(Integer Index, const String& Text) {
    // The list's change handler would show every line again.
    TNotifyEvent Handler = std::exchange(FColumnHeaders->OnChange, nullptr);
    try {
        // An index just past the end appends a line; any other index goes to Put.
        if (Index == FColumnHeaders->Count())
            FColumnHeaders->Add(Text);
        else
            FColumnHeaders->Put(Index, Text);
    } catch (...) {
        // The handler has to be put back on failure too, or later changes to the list would no
        // longer reach the grid.
        FColumnHeaders->OnChange = std::move(Handler);
        throw;
    }
    FColumnHeaders->OnChange = std::move(Handler);
    ShowColumnHeader(Index);
}

void TZirOvararIzazCore::ShowRowHeaders() {
    if (FixedCols() <= 0) return;
    for (Integer i = 0; i < FRowHeaders->Count() && i < RowCount(); ++i)
        SetCells(0, i, HeaderText(FRowHeaders->Strings(i)));
}

// Empties row 0 whether or not it is a fixed row. The caller has to check FixedRows() first, or
// the first row of data would be lost.
void TZirOvararIzazCore::ClearColumnHeaders() {
    for (Integer i = 0; i < ColCount(); ++i) SetCells(i, 0, String());
}

void TZirOvararIzazCore::ClearRowHeaders() {
    for (Integer i = 0; i < RowCount(); ++i) SetCells(0, i, String());
}

void TZirOvararIzazCore::SetColumnHeaders(const TStrings* Value) {
    if (!Value) return;
    FColumnHeaders->Assign(Value);
    // Cleared before the new texts are shown, so that a list shorter than the old one leaves no
    // old headers standing at its end.
    if (FixedRows() > 0) ClearColumnHeaders();
    ShowColumnHeaders();
}

void TZirOvararIzazCore::SetRowHeaders(const TStrings* Value) {
    if (!Value) return;
    FRowHeaders->Assign(Value);
    ShowRowHeaders();
}

void TZirOvararIzazCore::SetLookupItems(const TStrings* Value) {
    if (Value) FLookupItems->Assign(Value);
}

// ---- Range formatting ----

namespace {
// Calls Each for every cell of an inclusive rectangle, column by column. A rectangle whose right
// or bottom edge lies before its start gives no calls at all.
template <typename F> void ForRect(const TGridRect& R, F Each) {
    if (R.Right < R.Left) return;
    for (Integer c = R.Left; c <= R.Right; ++c)
        for (Integer r = R.Top; r <= R.Bottom; ++r) Each(c, r);
}
} // namespace

void TZirOvararIzazCore::SetFontStyle(const TGridRect& GridRect, TFontStyle AStyle, bool DoSet) {
    ForRect(GridRect, [&](Integer c, Integer r) {
        // The cell's present styles are read first and one is changed in them, so the others, bold
        // beside italic for instance, survive.
        TFontStyles S = FontStyles(c, r);
        if (DoSet) S.Include(AStyle);
        else S.Exclude(AStyle);
        SetFontStyles(c, r, S);
    });
}
void TZirOvararIzazCore::SetCellColor(const TGridRect& GridRect, TColor AColor) {
    ForRect(GridRect, [&](Integer c, Integer r) { SetColors(c, r, AColor); });
}
void TZirOvararIzazCore::SetCellTextColor(const TGridRect& GridRect, TColor AColor) {
    ForRect(GridRect, [&](Integer c, Integer r) { SetFontColors(c, r, AColor); });
}
void TZirOvararIzazCore::SetCellFontName(const TGridRect& GridRect, const String& AFontName) {
    ForRect(GridRect, [&](Integer c, Integer r) { SetFontNames(c, r, AFontName); });
}
void TZirOvararIzazCore::SetCellFontSize(const TGridRect& GridRect, Integer AFontSize) {
    ForRect(GridRect, [&](Integer c, Integer r) { SetFontSizes(c, r, AFontSize); });
}
void TZirOvararIzazCore::SetAlignment(const TGridRect& GridRect, TAlignment AAlignment) {
    ForRect(GridRect, [&](Integer c, Integer r) { SetAlignments(c, r, AAlignment); });
}
// True when all cells of the rectangle have the style, and so also for an empty rectangle. The
// walk does not stop at the first cell without it, but the && spares the remaining cells the
// lookup.
bool TZirOvararIzazCore::IsFontStyle(const TGridRect& GridRect, TFontStyle AStyle) {
    bool All = true;
    ForRect(GridRect, [&](Integer c, Integer r) { All = All && FontStyles(c, r).Contains(AStyle); });
    return All;
}
bool TZirOvararIzazCore::IsAlignment(const TGridRect& GridRect, TAlignment AAlignment) {
    bool All = true;
    ForRect(GridRect, [&](Integer c, Integer r) { All = All && Alignments(c, r) == AAlignment; });
    return All;
}

// ---- Small services ----

String TZirOvararIzazCore::Version() {
    // The number holds four parts of one byte each, the highest first: 0x01020304 reads as
    // 1.2.3.4. The mask also keeps the top part between 0 and 255 when the number is negative and
    // the shift brings in sign bits.
    const Integer Nr = GetVersionNr();
    return IntToStr((Nr >> 24) & 0xFF) + u"." + IntToStr((Nr >> 16) & 0xFF) + u"." + IntToStr((Nr >> 8) & 0xFF) +
           u"." + IntToStr(Nr & 0xFF);
}

// A column outside the grid, hidden ones counted in, raises an error; a valid column for which no
// print width is stored gives 0.
Integer TZirOvararIzazCore::PrintColWidth(Integer ACol) const {
    if (ACol < 0 || ACol >= AllColCount()) throw EKelGridError(u"Columns is not in valid range");
    return size_t(ACol) < FPrintColWidths.size() ? FPrintColWidths[size_t(ACol)] : 0;
}

Integer TZirOvararIzazCore::PrintColOffset(Integer ACol) const {
    if (ACol < 0 || ACol >= AllColCount()) throw EKelGridError(u"Columns is not in valid range");
    return size_t(ACol) < FPrintColOffsets.size() ? FPrintColOffsets[size_t(ACol)] : 0;
}

void TZirOvararIzazCore::SplitMergedColumns() {
    for (Integer c = 0; c < ColCount(); ++c) SplitColumnCells(c);
}

void TZirOvararIzazCore::RemergeColumns() {
    // The flag passed along is true for the first entry of the list and false for the rest.
    for (Integer i = 0; i < FMergedColumns->Count(); ++i) MergeColumnCells(FMergedColumns->Items(i), i == 0);
}

bool TZirOvararIzazCore::MustSkip(Integer ACol, Integer ARow) {
    const TNavigationSettings& N = Navigation()->Settings();
    // The fixed-cell test comes first and settles the matter by itself, so DoCanEdit is not called
    // for such a cell.
    if (N.SkipFixedCells && IsFixed(ACol, ARow)) return true;
    if (N.SkipReadOnly) {
        // Starts as true, so a cell stays reachable unless DoCanEdit turns it down.
        bool CanEdit = true;
        DoCanEdit(ACol, ARow, CanEdit);
        return !CanEdit;
    }
    return false;
}
