// Cell accessors of the string grid: per-cell colours, fonts, alignment,
// read-only and word-wrap settings, row colours, rich text over the grid's
// rich edit, links, texts by real column and row, and zoom.

#include "grid/ZirOvararIzazCore.h"
#include "gridbase/MarkupControls.h"

#include "gridbase/MarkupText.h"
#include "graphics/DeviceContext.h"
#include "windowing/Paint.h"
#include "gridbase/RarEvad.h"
#include "rtl/Encoding.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/RichEdit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor NoColor = clNone;

// Lowers ASCII letters alone and keeps the length, so a position found in the result also holds in
// S. GetHyperlinkDetails relies on that.
String Lower(const String& S) {
    String R = S;
    for (Char& C : R)
        if (C >= u'A' && C <= u'Z') C = Char(C - u'A' + u'a');
    return R;
}

} // namespace

// ---- Per-cell settings ---------------------------------------------------------------------------------

void TZirOvararIzazCore::CellSettingChanged(Integer ACol, Integer ARow) {
    // ACol is a real column, while painting goes by displayed column, hence the conversion. During
    // an update nothing is repainted from here.
    if (!IsUpdating()) RepaintCell(RealToDisplColumn(ACol), ARow);
}

// The readers here mostly ask RecordOf and fall back to a default when the cell has no record. The
// setters go through CellProperties and drop the value when that gives null.
TColor TZirOvararIzazCore::Colors(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->BrushColor() : NoColor;
}

void TZirOvararIzazCore::SetColors(Integer ACol, Integer ARow, TColor Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetBrushColor(Value), CellSettingChanged(ACol, ARow);
}

TColor TZirOvararIzazCore::ColorsTo(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->BrushColorTo() : NoColor;
}

void TZirOvararIzazCore::SetColorsTo(Integer ACol, Integer ARow, TColor Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetBrushColorTo(Value), RepaintCell(ACol, ARow);
}

TColor TZirOvararIzazCore::FontColors(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->FontColor() : NoColor;
}

void TZirOvararIzazCore::SetFontColors(Integer ACol, Integer ARow, TColor Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetFontColor(Value), CellSettingChanged(ACol, ARow);
}

TFontStyles TZirOvararIzazCore::FontStyles(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->FontStyle() : TFontStyles();
}

void TZirOvararIzazCore::SetFontStyles(Integer ACol, Integer ARow, TFontStyles Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetFontStyle(Value), CellSettingChanged(ACol, ARow);
}

String TZirOvararIzazCore::FontNames(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->FontName() : Font()->Name();
}

void TZirOvararIzazCore::SetFontNames(Integer ACol, Integer ARow, const String& Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetFontName(Value), CellSettingChanged(ACol, ARow);
}

// Without a window handle there is no screen resolution to ask for, so 96 is assumed. FontSizes
// and SetFontSizes both convert with this value, which keeps them each other's reverse.
Integer TZirOvararIzazCore::CanvasPixelsPerInch() const {
    return HandleAllocated() ? ScreenPixelsPerInch() : 96;
}

Integer TZirOvararIzazCore::FontSizes(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    // Despite its name, the record's FontSize holds a font height, negative as SetFontSizes stores
    // it. A height of -16 at 96 pixels per inch is 16 * 72 / 96 = 12 points, then multiplied by
    // the DPI scale.
    const Integer Height = P ? P->FontSize() : Font()->Height();
    return Integer(std::nearbyint(MulDiv(-Height, 72, CanvasPixelsPerInch()) * Double(FDPIScale)));
}

void TZirOvararIzazCore::SetFontSizes(Integer ACol, Integer ARow, Integer Value) {
    TCellProperties* P = CellProperties(ACol, ARow);
    if (!P) return;
    // The scale is divided out before storing: 18 at a scale of 1.5 becomes 12 points, stored as
    // height -16 at 96 pixels per inch. FontSizes turns that back into 18. Rounding can shift
    // sizes that do not divide evenly.
    const Integer n = Integer(std::nearbyint(Value / Double(FDPIScale)));
    P->SetFontSize(-MulDiv(n, CanvasPixelsPerInch(), 72));
    CellSettingChanged(ACol, ARow);
}

void TZirOvararIzazCore::SetCellFont(Integer ACol, Integer ARow, const TFont* Value) {
    TCellProperties* P = CellProperties(ACol, ARow);
    if (!P || !Value) return;
    P->SetFontName(Value->Name());
    // The height goes in as it is, without the DPI scale SetFontSizes takes out, because the
    // record stores heights and not points.
    P->SetFontSize(Value->Height());
    P->SetFontStyle(Value->Style());
    P->SetFontColor(Value->Color());
    CellSettingChanged(ACol, ARow);
}

TAlignment TZirOvararIzazCore::Alignments(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->Alignment() : taLeftJustify;
}

void TZirOvararIzazCore::SetAlignments(Integer ACol, Integer ARow, TAlignment Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetAlignment(Value), CellSettingChanged(ACol, ARow);
}

bool TZirOvararIzazCore::ReadOnly(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    // A cell without a record can be edited.
    return P && P->ReadOnly();
}

void TZirOvararIzazCore::SetReadOnly(Integer ACol, Integer ARow, bool Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetReadOnly(Value), CellSettingChanged(ACol, ARow);
}

bool TZirOvararIzazCore::WordWraps(Integer ACol, Integer ARow) {
    TCellProperties* P = CellProperties(ACol, ARow);
    return P && P->WordWrap();
}

void TZirOvararIzazCore::SetWordWraps(Integer ACol, Integer ARow, bool Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetWordWrap(Value), CellSettingChanged(ACol, ARow);
}

// Sets one colour on a row's cells, from the first column after the fixed ones through the hidden
// ones. Which chooses the colour: 0 the brush, 1 the brush's second colour, 2 the font. A real
// colour goes through CellProperties; clNone goes through RecordOf, so cells without a record are
// passed over.
void TZirOvararIzazCore::ApplyRowColor(Integer ARow, TColor Value, Integer Which) {
    for (Integer c = FixedCols(); c < AllColCount(); ++c) {
        if (Value != NoColor) {
            TCellProperties* P = CellProperties(c, ARow);
            if (!P) continue;
            if (Which == 0) P->SetBrushColor(Value);
            if (Which == 1) P->SetBrushColorTo(Value);
            if (Which == 2) P->SetFontColor(Value);
            continue;
        }
        // "None" resets only that colour: every other setting of the cell
        // (read-only, alignment, fonts, word wrap) stays.
        if (TCellProperties* P = RecordOf(c, ARow)) {
            if (Which == 0) P->SetBrushColor(NoColor);
            if (Which == 1) P->SetBrushColorTo(NoColor);
            // The font colour is reset only where the brush colour is already none. To clear both
            // on a row, SetRowColor has to come before SetRowFontColor.
            if (Which == 2 && P->BrushColor() == NoColor) P->SetFontColor(NoColor);
        }
    }
    // One repaint for the row, after the loop, in place of one for each cell.
    RepaintRow(ARow);
}

void TZirOvararIzazCore::SetRowColor(Integer ARow, TColor Value) {
    ApplyRowColor(ARow, Value, 0);
}

void TZirOvararIzazCore::SetRowColorTo(Integer ARow, TColor Value) {
    ApplyRowColor(ARow, Value, 1);
}

void TZirOvararIzazCore::SetRowFontColor(Integer ARow, TColor Value) {
    ApplyRowColor(ARow, Value, 2);
}

// ---- Texts by index ------------------------------------------------------------------------------------

String TZirOvararIzazCore::AllGridCells(Integer ACol, Integer ARow) {
    // ARow counts the hidden rows too. A hidden row's text is read from its parked entry; other
    // rows are turned into their displayed index first.
    if (const TGridItem* Entry = HiddenEntryOf(ARow)) return ParkedOwnText(Entry, ACol);
    return GridCells(ACol, DisplRowIndex(ARow));
}

void TZirOvararIzazCore::SetAllGridCells(Integer ACol, Integer ARow, const String& Value) {
    if (TGridItem* Entry = HiddenEntryOf(ARow)) {
        TStrings* Items = Entry->Items();
        // A column the parked row has no entry for is ignored; the row is not lengthened here,
        // unlike in SetAllObjects.
        if (ACol >= 0 && ACol < Items->Count()) WriteParkedCell(Entry, ACol, Value);
        return;
    }
    SetGridCells(ACol, DisplRowIndex(ARow), Value);
}

String TZirOvararIzazCore::RealCells(Integer ACol, Integer ARow) {
    // ACol is a displayed column here and is turned into the real one that Cells works with.
    return Cells(RealColIndex(ACol), ARow);
}

void TZirOvararIzazCore::SetRealCells(Integer ACol, Integer ARow, const String& Value) {
    SetCells(RealColIndex(ACol), ARow, Value);
}

Integer TZirOvararIzazCore::AllColWidths(Integer ACol) const {
    // A hidden column has no width in the grid, so the recorded one is given, or 0 when the record
    // does not reach that far.
    if (IsHiddenColumn(ACol)) return ACol < Integer(FAllColWidths.size()) ? FAllColWidths[size_t(ACol)] : 0;
    return ColWidths(DisplColIndex(ACol));
}

void TZirOvararIzazCore::SetAllColWidths(Integer ACol, Integer Value) {
    if (ACol < 0) return;
    // Growing the record to reach ACol gives the columns skipped over the default width: with 2
    // entries and ACol 5, columns 2 to 4 get it, and column 5 gets Value below.
    if (ACol >= Integer(FAllColWidths.size())) FAllColWidths.resize(size_t(ACol) + 1, DefaultColWidth());
    if (ACol >= Integer(FHiddenSuppressedWidths.size())) FHiddenSuppressedWidths.resize(size_t(ACol) + 1, 0);
    // A hidden column keeps no width the grid would not take.
    Value = std::min(Value, MaxSize);
    FAllColWidths[size_t(ACol)] = Value;
    // A width set while hidden is the one the column comes back with.
    FHiddenSuppressedWidths[size_t(ACol)] = 0;
    // The grid itself is told just for a shown column, as DisplColIndex has a place to give for
    // those alone; for a hidden one the record above is the whole effect.
    if (!IsHiddenColumn(ACol)) SetColWidths(DisplColIndex(ACol), Value);
}

// ---- Rich text, links, markup --------------------------------------------------------------------------

TRichEdit* TZirOvararIzazCore::RichEdit() {
    // Made on first use and kept, so the same editor serves each later call. GetStrippedCell loads
    // cell texts into it, which replaces what it held.
    if (!FRichEdit) FRichEdit = Create<TRichEdit>(this);
    return FRichEdit;
}

void TZirOvararIzazCore::CellToRich(Integer ACol, Integer ARow, TCustomRichEdit* Richeditor) {
    if (!Richeditor) return;
    const String Text = Cells(ACol, ARow);
    // The rich text check and the loader both take bytes, so the cell's text is passed on as
    // UTF-8; RichToString goes the other way.
    const std::string Bytes = Utf8(Text);
    if (!TRichDocument::IsRichText(Bytes)) {
        // A cell of plain text is the plain text it holds.
        Richeditor->Clear();
        if (!Text.empty()) Richeditor->SetText(Text);
        return;
    }
    Richeditor->LoadRichText(Bytes);
}

void TZirOvararIzazCore::RichToCell(Integer ACol, Integer ARow, TCustomRichEdit* Richeditor) {
    SetCells(ACol, ARow, RichToString(Richeditor));
}

String TZirOvararIzazCore::RichToString(TCustomRichEdit* Richeditor) {
    // While the grid is being destroyed, or without an editor, the result is an empty string and
    // the editor is not touched.
    if (IsDestroying() || !Richeditor) return String();
    std::string Bytes = Richeditor->SaveRichText();
    // Zero bytes are taken out before decoding, so that none ends up inside the cell's text.
    std::erase(Bytes, '\0');
    return FromUtf8(Bytes);
}

String TZirOvararIzazCore::GetStrippedCell(Integer ACol, Integer ARow) {
    const String Text = Cells(ACol, ARow);
    // An opening brace followed by a backslash, anywhere in the text, marks it as rich text. It is
    // then loaded into the grid's own editor to read the bare text; other texts have their markup
    // tags removed instead.
    if (Text.find(u"{\\") != String::npos) {
        TRichEdit* Rich = RichEdit();
        Rich->LoadRichText(Utf8(Text));
        return Rich->Document().Text();
    }
    return MarkupToPlainText(Text);
}

bool TZirOvararIzazCore::HasHyperlink(Integer ACol, Integer ARow) {
    return IsURLText(Cells(ACol, ARow));
}

bool TZirOvararIzazCore::HasHTMLForm(Integer ACol, Integer ARow) {
    return HasMarkupControl(Cells(ACol, ARow));
}

// Finds a link in the cell's text and cuts out its address and, for an address ended by a double
// quote, the anchor's text. With no known prefix it returns false and leaves URL and Text as the
// caller passed them.
bool TZirOvararIzazCore::GetHyperlinkDetails(Integer ACol, Integer ARow, String& URL, String& Text) {
    static const Char* const Prefixes[] = {u"file://", u"http://", u"https://", u"ftp://",
                                           u"ftps://", u"nntp://", u"mailto:"};
    const String Cell = Cells(ACol, ARow);
    const String Low = Lower(Cell);
    // The order of the list decides, not the order in the text: a web address late in the cell
    // wins over a mail address before it, because its prefix is tried first.
    for (const Char* Prefix : Prefixes) {
        const size_t At = Low.find(Prefix);
        if (At == String::npos) continue;
        String Rest = Cell.substr(At);
        // A double quote ends the address even where a single quote stands before it. With
        // neither, the address runs to the end of the cell's text.
        const size_t DQ = Rest.find(u'"');
        const bool ByDoubleQuote = DQ != String::npos;
        if (ByDoubleQuote)
            Rest = Rest.substr(0, DQ);
        else if (const size_t SQ = Rest.find(u'\''); SQ != String::npos)
            Rest = Rest.substr(0, SQ);
        URL = Rest;
        Text.clear();
        if (ByDoubleQuote) {
            // The anchor's text: after the tag's closing ">" up to the next "<".
            const size_t Close = Cell.find(u'>', At + DQ);
            if (Close != String::npos) {
                // With the address at 9 and its closing quote 12 further on, the search for ">"
                // starts at 21. If that finds it at 22 and the next "<" is at 25, the text is 25 -
                // 22 - 1 = 2 characters from 23 on. Without a "<" the rest of the cell is taken.
                const size_t End = Cell.find(u'<', Close);
                Text = Cell.substr(Close + 1, End == String::npos ? String::npos : End - Close - 1);
            }
        }
        return true;
    }
    return false;
}

String TZirOvararIzazCore::GetHyperlink(Integer ACol, Integer ARow) {
    // The address in its own case: paths and queries are case-sensitive.
    String URL, Text;
    return GetHyperlinkDetails(ACol, ARow, URL, Text) ? URL : String();
}

// ---- Zoom ----------------------------------------------------------------------------------------------

void TZirOvararIzazCore::Zoom(Integer x) {
    // x is a step added to the current factor. A step that would take the sum outside -20 to 20 is
    // dropped whole, not cut to the limit: at 15, a step of 10 changes nothing.
    const Integer a = ZoomFactor() + x;
    if (a > 20 || a < -20) return;
    SetZoomFactor(a);
    BeginUpdate();
    {
        // The batch ends with this block, before the row heights start changing and before
        // EndUpdate. Columns of width 0 are left alone, and so are those the step would bring to 0
        // or below: at -5, a width of 3 stays 3 while 20 becomes 15.
        TColWidthsBatch Batch(*this);
        for (Integer c = 0; c < ColCount(); ++c)
            if (ColWidths(c) > 0 && ColWidths(c) + x > 0) SetColWidths(c, ColWidths(c) + x);
    }
    BeginRowHeightChange();
    {
        TRowHeightsBatch Batch(*this);
        for (Integer r = 0; r < RowCount(); ++r)
            if (RowHeights(r) > 0 && RowHeights(r) + x > 0) SetRowHeights(r, RowHeights(r) + x);
    }
    EndRowHeightChange();
    EndUpdate();
}

void TZirOvararIzazCore::ZoomReset() {
    // The step is the factor's opposite, so the sum is 0 and passes Zoom's range check.
    Zoom(-ZoomFactor());
}

// ---- Hooks ---------------------------------------------------------------------------------------------

void TZirOvararIzazCore::CellChanged(Integer ACol, Integer ARow) {
    // The base class handles the change first; the merge, series and scroll bar bookkeeping below
    // follows it.
    TBaseGrid::CellChanged(ACol, ARow);
    // A text written into a cell that shows no merge is the cell's own: a
    // text it held aside as the first cell of a merge narrowed to it goes,
    // so that the merge laid again or the grouped column handed back does
    // not bring it back over the new one.
    // A text written into the cells standing in for their merge's hidden
    // first cell is the merge's, also where one cell alone stands in: that
    // first cell holds it at once (the hidden first cell owns the merge's
    // text, whatever becomes of the cells that stood in), and the cell
    // keeps its own text aside.
    if (TCellProperties* P = ACol >= 0 && ARow >= 0 ? RecordOf(ACol, ARow) : nullptr; P && P->StandsIn())
        GiveMergeTextToHiddenFirstCell(P->MergeTag(), TStringGrid::Cells(ACol, ARow));
    else if (P && P->HoldsOwnText() && P->CellSpanX() <= 0 && P->CellSpanY() <= 0)
        (void)P->ReleaseOwnText();
    // While a column series is in force, edits are noted in FSeriesEdits. A merge's text is kept
    // under its tag, so a later edit of the same merge replaces the earlier one. Other cells are
    // noted by their place before the series, as their present one belongs to it.
    if (FColumnSeries && ACol >= 0 && ARow >= 0) {
        // A text written into a merge goes with it; a cell written while it
        // stands apart keeps it, and its merge stays apart.
        const TCellProperties* P = RecordOf(ACol, ARow);
        if (P && P->MergeTag() != 0 && (P->CellSpanX() > 0 || P->CellSpanY() > 0))
            FSeriesEdits.MergeTexts[P->MergeTag()] = TStringGrid::Cells(ACol, ARow);
        else
            FSeriesEdits.LeftAsMade.insert(PlaceBeforeSeries(ACol, ARow));
    }
    // A change without a cell of its own (a negative index) ends here, as does one in a cell
    // without an auto-range scroll bar.
    if (ACol < 0 || ARow < 0 || !HasAutoRangeScrollBar(ACol, ARow)) return;
    // An auto-range scroll bar pages by the row's height over the height of
    // the cell's text.
    const TPoint Base = BaseCell(ACol, ARow);
    // The graphic belongs to the merge's base cell, so it is fetched from there even when another
    // cell of the merge was written. Its angle and error fields serve here to carry the row height
    // and the text height.
    TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
    G->SetCellAngle(RowHeights(ARow));
    G->SetCellErrFrom(CalcCellTextSize(RealToDisplColumn(ACol), ACol, ARow, false, true).cy);
}

// ---- Objects and texts by other indexes ----------------------------------------------------------------

TObject* TZirOvararIzazCore::AllObjects(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return nullptr;
    if (TGridItem* Entry = HiddenEntryOf(ARow)) {
        TStrings* Items = Entry->Items();
        if (ACol >= Items->Count()) return nullptr;
        TObject* Stored = Items->Objects(ACol);
        // A stored object may be the cell's record, with the user's object inside it. The caller
        // gets that inner object, not the record.
        if (auto* Props = dynamic_cast<TCellProperties*>(Stored)) return Props->CellObject();
        return Stored;
    }
    return Objects(ACol, DisplRowIndex(ARow));
}

void TZirOvararIzazCore::SetAllObjects(Integer ACol, Integer ARow, TObject* Value) {
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* Entry = HiddenEntryOf(ARow)) {
        // Only the grid's columns are written, as on a displayed row.
        if (ACol >= TotalColCount()) return;
        TStrings* Items = Entry->Items();
        while (Items->Count() <= ACol) Items->Add(String());
        // A slot that holds no record, be it empty or another object, gets a new one below. The
        // cells skipped on the way to ACol were filled with empty texts, so that the slot exists.
        auto* Props = dynamic_cast<TCellProperties*>(Items->Objects(ACol));
        if (!Props) {
            // The row's cells come back with their records: the user object
            // needs one of its own.
            Props = Create<TCellProperties>(this, ACol, ARow);
            Items->SetObjects(ACol, Props);
        }
        Props->SetCellObject(Value);
        return;
    }
    SetObjects(ACol, DisplRowIndex(ARow), Value);
}

String TZirOvararIzazCore::OriginalCells(Integer ACol, Integer ARow) {
    const Integer P = ColumnPosition(ACol);
    // ColumnPosition gives -1 for a column it does not know; the index is then used as it is.
    return Cells(P == -1 ? ACol : P, ARow);
}

void TZirOvararIzazCore::SetOriginalCells(Integer ACol, Integer ARow, const String& Value) {
    const Integer P = ColumnPosition(ACol);
    SetCells(P == -1 ? ACol : P, ARow, Value);
}

// Looks up where ARow stands in the sort's cross reference: with entries 2, 0, 1, row 0 gives 1.
// Without a reference, or past its count, the row is its own answer. A row the list does not name
// gives the count.
Integer TZirOvararIzazCore::UnSortedRowIndex(Integer ARow) const {
    const TIntList* X = FSortRowXRef.get();
    if (!X || X->Count() == 0 || ARow > X->Count()) return ARow;
    // The limit is one above the count so that ARow equal to the count is still found through the
    // map; PositionOf searches the list entry by entry for numbers outside its limit.
    const Integer Found = FUnSortedPositions.PositionOf(*X, X->Count() + 1, ARow);
    return Found >= 0 ? Found : X->Count();
}

String TZirOvararIzazCore::UnSortedCells(Integer ACol, Integer ARow) {
    return Cells(ACol, UnSortedRowIndex(ARow));
}

void TZirOvararIzazCore::SetUnSortedCells(Integer ACol, Integer ARow, const String& Value) {
    SetCells(ACol, UnSortedRowIndex(ARow), Value);
}

Integer TZirOvararIzazCore::LinesInCell(Integer ACol, Integer ARow) {
    return CountTextLines(Cells(ACol, ARow), true);
}

// ---- Gradients and controls in cells -------------------------------------------------------------------

TCellGradientDirection TZirOvararIzazCore::Gradients(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->GradientDirection() : GradientVertical;
}

void TZirOvararIzazCore::SetGradients(Integer ACol, Integer ARow, TCellGradientDirection Value) {
    if (TCellProperties* P = CellProperties(ACol, ARow)) P->SetGradientDirection(Value), RepaintCell(ACol, ARow);
}

TControl* TZirOvararIzazCore::CellControls(Integer ACol, Integer ARow) const {
    const TCellProperties* P = RecordOf(ACol, ARow);
    return P ? P->Control() : nullptr;
}

// The control is kept in two places: in the cell's record, reached by ARow as given, and in
// FControlList, which goes by the real row. FNumCellControls counts the records holding a control.
// The three have to change together.
void TZirOvararIzazCore::SetCellControls(Integer ACol, Integer ARow, TControl* AControl) {
    const Integer RealRow = RealRowIndex(ARow);
    if (!AControl) {
        TCellProperties* P = RecordOf(ACol, ARow);
        if (!P || !P->Control()) return;
        const Integer Idx = FControlList->ControlIndex(ACol, RealRow);
        if (Idx >= 0) FControlList->RemoveControl(Idx);
        P->SetControl(nullptr);
        // Reached only when the record held a control, so the count falls once for each control
        // taken away; repeating the call returns earlier.
        FNumCellControls = std::max(0, FNumCellControls - 1);
        return;
    }
    TCellProperties* P = CellProperties(ACol, ARow);
    if (!P) return;
    const Integer Idx = FControlList->ControlIndex(ACol, RealRow);
    // The old entry leaves the list before the new one is added, so that a cell does not end up
    // with two.
    if (Idx >= 0) FControlList->RemoveControl(Idx);
    // Tested before SetControl below: replacing a control leaves the count as it is, and only a
    // cell that had none raises it.
    if (!P->Control()) ++FNumCellControls;
    FControlList->AddControl(ACol, RealRow, AControl);
    P->SetControl(AControl);
    AControl->SetParent(this);
    const TRect R = CellRect(RealToDisplColumn(ACol), ARow);
    // The control stops one pixel short of the cell on the right and at the bottom: a cell of 100
    // by 20 gives a control of 99 by 19.
    AControl->SetBounds(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
}

// ---- Current cell and edit text ------------------------------------------------------------------------

String TZirOvararIzazCore::ReadCurrentCell() {
    if (FVirtualEdit) return GetCurrentCellValue();
    // A current cell inside a merge is read from the merge's base cell, which holds the text.
    // WriteCurrentCell writes to the same place.
    const TPoint Base = BaseCell(RealCol(), Row());
    return GridCells(Base.X, Base.Y);
}

void TZirOvararIzazCore::WriteCurrentCell(const String& Value) {
    const TPoint Base = BaseCell(RealCol(), Row());
    SetCells(Base.X, Base.Y, Value);
}

String TZirOvararIzazCore::GetCurrentCellValue() {
    const TPoint Base = BaseCell(RealCol(), Row());
    return Cells(Base.X, Base.Y);
}

String TZirOvararIzazCore::GetEditCellText(Integer ACol, Integer ARow) {
    return GridCells(ACol, ARow);
}

void TZirOvararIzazCore::SetCurrentEditText(const String& Value) {
    if (IsBaseCell(RealCol(), Row())) {
        SetEditText(Col(), Row(), Value);
        return;
    }
    const TPoint Base = BaseCell(RealCol(), Row());
    // SetEditText expects a displayed column and converts it back to a real one itself, so the
    // base cell's real column has to be converted here first.
    SetEditText(RealToDisplColumn(Base.X), Base.Y, Value);
}

String TZirOvararIzazCore::GetEditText(Integer ACol, Integer ARow) {
    const Integer C = RealColIndex(ACol);
    // BaseCell is asked for real positions alone; a negative column or row goes on to the base
    // class unchanged.
    const TPoint Base = C >= 0 && ARow >= 0 ? BaseCell(C, ARow) : TPoint(C, ARow);
    const String Text = TBaseGrid::GetEditText(Base.X, Base.Y);
    // Unless the editor is meant to show tags, it gets the text with the markup removed.
    return FEditWithTags ? Text : MarkupToPlainText(Text);
}

void TZirOvararIzazCore::SetEditText(Integer ACol, Integer ARow, const String& Value) {
    const Integer C = RealColIndex(ACol);
    const TPoint Base = C >= 0 && ARow >= 0 ? BaseCell(C, ARow) : TPoint(C, ARow);
    TBaseGrid::SetEditText(Base.X, Base.Y, Value);
}

// Repaints the fixed cells above and beside both given cells, such as the cell left and the cell
// entered. Their own contents are not repainted unless they lie in the fixed part.
void TZirOvararIzazCore::RepaintActiveHeaders(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2) {
    for (const TPoint Cell : {TPoint(ACol1, ARow1), TPoint(ACol2, ARow2)}) {
        for (Integer r = 0; r < FixedRows(); ++r) RepaintCell(Cell.X, r);
        for (Integer c = 0; c < FixedCols(); ++c) RepaintCell(c, Cell.Y);
    }
}

// ---- Wheel-pan glyph -----------------------------------------------------------------------------------

std::unique_ptr<TBitmap> TZirOvararIzazCore::PanGlyph(TIntelliPan Mode) {
    auto Glyph = std::make_unique<TBitmap>();
    // With no panning the bitmap keeps its zero size, which DrawPanGlyph takes as nothing to draw.
    if (Mode == ipNone) return Glyph;
    // Drawn on a key colour that becomes white: a dot in a ring with the
    // arrows of the directions the view pans in.
    constexpr TColor Key = 0xFF00FF;
    Glyph->SetSize(32, 32);
    TCanvas* C = Glyph->Canvas();
    C->Brush()->SetColor(Key);
    C->FillRect(TRect(0, 0, 32, 32));
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clBlack);
    C->Polygon({TPoint(14, 14), TPoint(18, 14), TPoint(18, 18), TPoint(14, 18)});
    const bool Vertical = Mode == ipVertical || Mode == ipBoth;
    const bool Horizontal = Mode == ipHorizontal || Mode == ipBoth;
    if (Vertical) {
        C->Polygon({TPoint(16, 2), TPoint(22, 9), TPoint(10, 9)});
        C->Polygon({TPoint(16, 29), TPoint(22, 22), TPoint(10, 22)});
    }
    if (Horizontal) {
        C->Polygon({TPoint(2, 16), TPoint(9, 10), TPoint(9, 22)});
        C->Polygon({TPoint(29, 16), TPoint(22, 10), TPoint(22, 22)});
    }
    // The colour of the top-left pixel is the background: white.
    const TColor Back = C->Pixels(0, 0);
    for (Integer y = 0; y < 32; ++y)
        for (Integer x = 0; x < 32; ++x)
            if (C->Pixels(x, y) == Back) C->SetPixels(x, y, clWhite);
    return Glyph;
}

void TZirOvararIzazCore::DrawPanGlyph() {
    const std::unique_ptr<TBitmap> Glyph = PanGlyph(FIntelliPan);
    if (Glyph->Width() > 0) Canvas()->Draw(FPanPosition.X, FPanPosition.Y, Glyph.get());
}

void TZirOvararIzazCore::ErasePanGlyph() {
    // Without a window there is nothing on screen to clear, and asking for the handle is avoided.
    if (!HandleAllocated()) return;
    // The 32 by 32 area matches the size PanGlyph gives its bitmap; changing one without the other
    // would leave part of the glyph behind. The area is only marked invalid, and the repaint that
    // follows draws the grid over it.
    const TRect R(FPanPosition.X, FPanPosition.Y, FPanPosition.X + 32, FPanPosition.Y + 32);
    winapi::InvalidateRect(Handle(), &R, true);
}

// ---- Sizing of fixed cells -----------------------------------------------------------------------------

void TZirOvararIzazCore::DoColumnSize(Integer ACol, bool& Allow) {
    if (OnColumnSize) OnColumnSize(this, ACol, Allow);
}

void TZirOvararIzazCore::DoRowSize(Integer ARow, bool& Allow) {
    if (OnRowSize) OnRowSize(this, ARow, Allow);
}

void TZirOvararIzazCore::CalcSizingState(Integer X, Integer Y, TGridState& State, Integer& Index,
                                         Integer& SizingPos, Integer& SizingOfs) {
    // The base class decides first whether the mouse is on a sizing edge. The handlers can then
    // refuse that by clearing Allow, which puts State back to normal; they cannot start a sizing
    // themselves.
    TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
    Integer c = -1, r = -1;
    // The column left of the edge under the mouse, asked in a fixed row.
    MouseToCell(X - 6, Y, c, r);
    // The column found 6 pixels to the left is the one being sized: with its edge at 100 and the
    // mouse at 102, the point asked is 96, inside it. Misses leave c or r negative, and then the
    // handler is not called.
    if (State == gsColSizing && c >= 0 && r >= 0 && r < FixedRows() && Options().Contains(goColSizing)) {
        bool Allow = true;
        DoColumnSize(c, Allow);
        if (!Allow) State = gsNormal;
    }
    // The row above the edge, asked in a fixed column.
    MouseToCell(X, Y - 6, c, r);
    if (State == gsRowSizing && c >= 0 && r >= 0 && c < FixedCols() && Options().Contains(goRowSizing)) {
        bool Allow = true;
        DoRowSize(r, Allow);
        if (!Allow) State = gsNormal;
    }
}
