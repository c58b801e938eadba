// Cells through the clipboard: copy and cut as TAB/CR LF text, the grid's
// own cell stream, 8-bit rich text and HTML; paste back in the same order
// of preference, with the smart paste of series, fills and repeats.

#include "LoadTransaction.h"
#include "grid/GridCellStreamIO.h"
#include "grid/GridUnit.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/RarEvad.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "rtl/Format.h"
#include "rtl/Stream.h"
#include "rtl/StringUtils.h"
#include "vcl/Clipbrd.h"
#include "vcl/RichEdit.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace winapi;

namespace {

const char16_t* const SCannotOpen = u"Cannot open clipboard";

// Opens the window system's clipboard for one operation and closes it on
// every path.
class TClipboardScope {
public:
    explicit TClipboardScope(HWND Owner) {
        if (!OpenClipboard(Owner)) throw EClipboardException(SCannotOpen);
    }
    ~TClipboardScope() { CloseClipboard(); }
    TClipboardScope(const TClipboardScope&) = delete;
    TClipboardScope& operator=(const TClipboardScope&) = delete;
};

// A movable block holding Bytes; null when the memory cannot be had.
HGLOBAL BlockOf(const void* Bytes, size_t Size, UINT Flags = GMEM_MOVEABLE) {
    HGLOBAL Block = GlobalAlloc(Flags, Size);
    if (!Block) return nullptr;
    void* To = GlobalLock(Block);
    if (!To) {
        GlobalFree(Block);
        return nullptr;
    }
    if (Size) std::memcpy(To, Bytes, Size);
    GlobalUnlock(Block);
    return Block;
}

std::string BytesOf(HGLOBAL Block) {
    std::string Bytes;
    if (!Block) return Bytes;
    const void* From = GlobalLock(Block);
    if (!From) return Bytes;
    Bytes.assign(static_cast<const char*>(From), GlobalSize(Block));
    GlobalUnlock(Block);
    return Bytes;
}

// Rich text as other programs take it from the clipboard: 8-bit, the
// characters beyond 7-bit as Windows-1252 escapes, or as Unicode escapes
// where the code page has none.
std::string RichTextBytes(const String& Text) {
    static const char Hex[] = "0123456789abcdef";
    std::string Bytes;
    for (Char C : Text) {
        if (C < 0x80) {
            Bytes.push_back(char(C));
            continue;
        }
        const AnsiString Ansi = ToAnsi(String(1, C));
        if (Ansi.size() == 1 && Ansi != "?") {
            const unsigned char B = static_cast<unsigned char>(Ansi[0]);
            Bytes += "\\'";
            Bytes.push_back(Hex[B >> 4]);
            Bytes.push_back(Hex[B & 15]);
        } else {
            Bytes += "\\u" + std::to_string(int(SmallInt(C))) + "?";
        }
    }
    return Bytes;
}

// A cell text on the clipboard: one with line breaks, or one that starts
// with a double quote, goes in double quotes with its own double quotes
// doubled; its line breaks stay as they are (CR LF, lone LF, lone CR).
String QuoteClipboardCell(const String& Text) {
    if (Text.find_first_of(u"\r\n") == String::npos && !Text.starts_with(u'"')) return Text;
    String Out = u"\"";
    for (Char C : Text) {
        if (C == u'"') Out += u'"';
        Out += C;
    }
    return Out + u"\"";
}

// The end of the quoted field that opens at Text[Open] (a double quote):
// the index of its closing quote, which a TAB, a line end or the text's end
// follows. Only a quoted field that holds a line break or a doubled quote
// counts (one the grid wrote, or another spreadsheet); any other quoted
// text is an ordinary field whose quotes are its own. npos when none.
size_t QuotedFieldEnd(const String& Text, size_t Open) {
    bool Marked = false;
    for (size_t i = Open + 1; i < Text.size(); ++i) {
        const Char C = Text[i];
        if (C == u'\r' || C == u'\n') {
            Marked = true;
        } else if (C == u'"') {
            if (i + 1 < Text.size() && Text[i + 1] == u'"') {
                Marked = true;
                ++i;
                continue;
            }
            const bool Ends = i + 1 == Text.size() || Text[i + 1] == u'\t' || Text[i + 1] == u'\r' || Text[i + 1] == u'\n';
            return Ends && Marked ? i : String::npos;
        }
    }
    return String::npos;
}

// A quoted field's text: doubled quotes single again, line breaks kept as
// they are, vertical tabs (a spreadsheet's line break) as CR LF.
String UnquotedField(const String& Text, size_t Open, size_t Close) {
    String Out;
    for (size_t i = Open + 1; i < Close; ++i) {
        Out += Text[i];
        if (Text[i] == u'"') ++i;
    }
    VerticalTabsToCRLF(Out);
    return Out;
}

// The text's rows and their fields. A row ends at CR LF, a lone CR or a
// lone LF (the desktop's text ends its lines with LF); fields are separated
// by TAB; a quoted field keeps its TABs and line breaks. The last row is the
// remainder after the last line end (one empty field when the text ends
// with one).
// The grid's own clipboard text: the plain text's rows and fields, with each
// cell's TAB spelt ESC "t" and its ESC spelt twice.
UINT GridTextsClipboardFormat() {
    return RegisterClipboardFormat(u"Vandrel grid cell texts");
}

String UnescapeKeptTabs(const String& Field) {
    if (Field.find(u'\x1B') == String::npos) return Field;
    String Out;
    Out.reserve(Field.size());
    for (size_t i = 0; i < Field.size(); ++i) {
        if (Field[i] == u'\x1B' && i + 1 < Field.size()) {
            Out += Field[i + 1] == u't' ? u'\t' : Field[i + 1];
            ++i;
        } else {
            Out += Field[i];
        }
    }
    return Out;
}

using TClipboardRow = std::vector<String>;
std::vector<TClipboardRow> ClipboardRows(const String& Text) {
    std::vector<TClipboardRow> Rows(1, TClipboardRow(1));
    bool FieldStart = true;
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char C = Text[i];
        if (FieldStart && C == u'"') {
            const size_t Close = QuotedFieldEnd(Text, i);
            if (Close != String::npos) {
                Rows.back().back() = UnquotedField(Text, i, Close);
                i = Close;
                FieldStart = false;
                continue;
            }
        }
        FieldStart = C == u'\t' || C == u'\r' || C == u'\n';
        if (C == u'\t') {
            Rows.back().emplace_back();
        } else if (C == u'\r' || C == u'\n') {
            if (C == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            Rows.emplace_back(1);
        } else {
            Rows.back().back() += C;
        }
    }
    return Rows;
}

bool EmptyRow(const TClipboardRow& Row) {
    return Row.size() == 1 && Row.front().empty();
}

} // namespace

// ---- Copy and cut ----

HWND TZirOvararIzaz::ClipboardOwner() {
    return HandleAllocated() || Parent() ? Handle() : nullptr;
}

bool TZirOvararIzaz::UseFormattedClipboard() {
    return Navigation()->Settings().AllowFmtClipboard;
}

void TZirOvararIzaz::ExpandSelectionToMerged() {
    // The selection is in displayed columns: a merge reaches over its shown
    // columns only.
    const TGridRect S = Selection();
    const TRect First = ShownMergeArea(S.Left, S.Top), Last = ShownMergeArea(S.Right, S.Bottom);
    const TGridRect Grown{std::min(S.Left, First.Left), std::min(S.Top, First.Top),
                          std::max(S.Right, Last.Right), std::max(S.Bottom, Last.Bottom)};
    if (!(Grown == S)) SetSelection(Grown);
}

String TZirOvararIzaz::GetRectAsText(const TGridRect& Rect, bool SelectedOnly) {
    FClipTopLeft = TPoint(Rect.Left, Rect.Top);
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    const bool CopyTags = Navigation()->Settings().CopyHTMLTagsToClipboard;
    const bool Rows = Rect.Top != Rect.Bottom;
    auto RowIncluded = [&](Integer r) {
        return !(MA.DisjunctRowSelect && SelectedOnly && !MA.DisjunctColSelect && !RowSelectEntry(RowSelectIndex(r)));
    };
    auto ColIncluded = [&](Integer c) { return !(MA.DisjunctColSelect && SelectedOnly && !ColSelect(c)); };

    if (Rows) ExportNotification(esExportStart, -1);
    String Result, WithTabs;
    bool HadTab = false;
    try {
        const bool AllRows = Rect.Top <= FixedRows() && Rect.Bottom >= RowCount() - FixedFooters() - 1;
        if (Rows)
            for (Integer r = Rect.Top; r <= Rect.Bottom; ++r)
                if (RowIncluded(r)) ExportNotification(AllRows ? esExportNewRow : esExportSelRow, r);
        for (Integer r = Rect.Top; r <= Rect.Bottom; ++r) {
            if (!RowIncluded(r)) continue;
            if (Rows) ExportNotification(esExportNewRow, r);
            for (Integer c = Rect.Left; c <= Rect.Right; ++c) {
                if (!ColIncluded(c)) continue;
                // The first shown cell of a merge stands for it: it copies the
                // merge's text even where the merge's own first cell is hidden.
                TPoint At(RealColIndex(c), r);
                if (IsShownBaseCell(c, r) && IsMergedCell(At.X, At.Y)) At = BaseCell(At.X, At.Y);
                const Integer D = At.X, R = At.Y;
                String Text;
                SaveCell(D, R, Text);
                if (Text.starts_with(u"|\\")) Text = DecodeWideCellText(Text);
                if (!CopyTags && Text.find(u"</") != String::npos) {
                    Text = GetStrippedCell(D, R);
                } else if (Text.find(u"{\\") != String::npos) {
                    CellToRich(D, R, RichEdit());
                    Text = RichEdit()->Document().Text();
                }
                // A TAB would split the cell on paste: plain text carries a
                // blank in its place, the grid's own text an escape.
                String Kept;
                if (Text.find(u'\t') != String::npos) {
                    HadTab = true;
                    Kept = StringReplace(StringReplace(Text, u"\x1B", u"\x1B\x1B", {rfReplaceAll}), u"\t",
                                         u"\x1Bt", {rfReplaceAll});
                    std::replace(Text.begin(), Text.end(), u'\t', u' ');
                } else {
                    Kept = StringReplace(Text, u"\x1B", u"\x1B\x1B", {rfReplaceAll});
                }
                auto Quote = [&](String& T) {
                    if (ExcelClipboardFormat() && CountTextLines(T, Multilinecells()) > 1)
                        QuoteMultilineCell(T);
                    else
                        T = QuoteClipboardCell(T);
                };
                Quote(Text);
                Quote(Kept);
                Result += Text;
                WithTabs += Kept;
                if (c < Rect.Right) {
                    Result += u'\t';
                    WithTabs += u'\t';
                }
            }
            if (Rows) {
                Result += u"\r\n";
                WithTabs += u"\r\n";
            }
        }
    } catch (...) {
        if (Rows) ExportNotification(esExportDone, -1);
        throw;
    }
    if (Rows) ExportNotification(esExportDone, -1);
    FClipTextWithTabs = HadTab ? WithTabs : String();
    return Result;
}

String TZirOvararIzaz::GetSelectionAsText() {
    return GetRectAsText(Selection(), false);
}

void TZirOvararIzaz::CopyRectToClipboard(const TGridRect& Rect, bool SelectedOnly) {
    Clipboard()->SetAsText(GetRectAsText(Rect, SelectedOnly));
    // Within the program a cell comes back as it was, its TABs included.
    if (!FClipTextWithTabs.empty()) {
        const std::string Bytes(reinterpret_cast<const char*>(FClipTextWithTabs.data()),
                                FClipTextWithTabs.size() * sizeof(Char));
        TClipboardScope Scope(ClipboardOwner());
        if (HGLOBAL Block = BlockOf(Bytes.data(), Bytes.size(), GMEM_MOVEABLE | GMEM_DDESHARE))
            SetClipboardData(GridTextsClipboardFormat(), Block);
    }
    if (Navigation()->Settings().AllowRTFClipboard) CopyCellToClipboardAsRTF(Rect.Left, Rect.Top);
    if (Navigation()->Settings().AllowFmtClipboard) CopyRectToClipboardAsCells(Rect);
}

void TZirOvararIzaz::CopyCellToClipboardAsRTF(Integer ACol, Integer ARow) {
    const String Text = Cells(ACol, ARow);
    if (Text.find(u"{\\") == String::npos) return;
    const std::string Bytes = RichTextBytes(Text);
    HGLOBAL Block = BlockOf(Bytes.c_str(), Bytes.size() + 1);
    if (!Block) return;
    if (!OpenClipboard(ClipboardOwner())) {
        GlobalFree(Block);
        return;
    }
    SetClipboardData(RegisterClipboardFormat(u"Rich Text Format"), Block);
    CloseClipboard();
}

void TZirOvararIzaz::CopyRectToClipboardAsCells(const TGridRect& Rect) {
    TMemoryStream Stream;
    SaveRectToBinStream(TRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom), Stream, false);
    std::string Bytes(size_t(Stream.Size()), '\0');
    Stream.SetPosition(0);
    if (!Bytes.empty()) Stream.ReadBuffer(Bytes.data(), Int64(Bytes.size()));
    TClipboardScope Scope(ClipboardOwner());
    HGLOBAL Block = BlockOf(Bytes.data(), Bytes.size(), GMEM_MOVEABLE | GMEM_DDESHARE);
    if (!Block) throw EOutOfMemory(u"Out of memory");
    SetClipboardData(GridCellsClipboardFormat(), Block); // the clipboard owns the block either way
}

void TZirOvararIzaz::CopyRectToClipboardAsHTML(const TGridRect& ARect) {
    // The clipboard's HTML carries no pictures: none are written beside it.
    FHTMLWithoutPictures = true;
    String Html;
    try {
        Html = SaveRectToHTMLString(ARect, String());
    } catch (...) {
        FHTMLWithoutPictures = false;
        throw;
    }
    FHTMLWithoutPictures = false;
    WrapClipboardHTML(Html);
    // Beside the HTML, a text editor gets the cells' tab-separated text.
    const String PlainText = GetRectAsText(ARect, false);
    const std::string Bytes = Utf8(Html);
    HGLOBAL Block = BlockOf(Bytes.data(), Bytes.size());
    if (!Block) throw EOutOfMemory(u"Out of memory");
    Clipboard()->Open();
    try {
        Clipboard()->SetAsHandle(RegisterClipboardFormat(u"HTML Format"), Block);
        Clipboard()->SetAsText(PlainText);
    } catch (...) {
        Clipboard()->Close();
        throw;
    }
    Clipboard()->Close();
}

void TZirOvararIzaz::CopyToClipBoardAsHTML() {
    CopyRectToClipboardAsHTML(TGridRect{0, 0, ColCount() - 1, RowCount() - 1});
}

TGridRect TZirOvararIzaz::SaveRange() {
    return TGridRect{SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()};
}

void TZirOvararIzaz::CopySelectionToClipboard() {
    ExpandSelectionToMerged();
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    const bool Fmt = Navigation()->Settings().AllowFmtClipboard;
    if (MA.DisjunctRowSelect) {
        if (Fmt)
            CopyRectToClipboard(Selection(), false);
        else
            CopyRectToClipboard(TGridRect{FixedCols(), SaveStartRow(), ColCount() - FixedRightCols() - 1, SaveEndRow()},
                                true);
    } else if (!MA.DisjunctColSelect || Fmt) {
        CopyRectToClipboard(Selection(), false);
    } else {
        CopyRectToClipboard(SaveRange(), true);
    }
    FClipLastOp = coCopy;
}

void TZirOvararIzaz::CopyToClipBoard() {
    CopyRectToClipboard(SaveRange(), false);
    FClipLastOp = coCopy;
}

void TZirOvararIzaz::CutToClipboard() {
    const TGridRect R = SaveRange();
    CopyRectToClipboard(R, false);
    const bool Always = Navigation()->Settings().AllowClipboardAlways;
    // The rows a filter or a contraction keeps out of view keep their cells,
    // as hidden rows do.
    for (Integer c = R.Left; c <= R.Right; ++c)
        for (Integer r = R.Top; r <= R.Bottom; ++r)
            if (!IsRowOutOfView(r) && (Always || IsEditable(RealColIndex(c), r))) SetCells(RealColIndex(c), r, String());
    if (ShowModified()->Enabled())
        for (Integer r = R.Top; r <= R.Bottom; ++r)
            if (!IsRowOutOfView(r)) SetRowModified(RealRowIndex(r), true);
    // The rows in view of the range go; those a filter or a contraction
    // keeps out of view stay, as hidden rows do.
    if (Navigation()->Settings().ClipboardCutAction == caRemove && Options().Contains(goRowSelect))
        RemoveRowsInView(R.Top, R.Bottom, &TZirOvararIzazCore::RemoveRows);
    FClipLastOp = coCut;
}

void TZirOvararIzaz::CutSelectionToClipboard() {
    const TGridRect S = Selection();
    CopySelectionToClipboard();
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    const TNavigationSettings& Nav = Navigation()->Settings();
    if (MA.DisjunctRowSelect) {
        // A selected row out of view is left alone, as a hidden one is.
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (!IsRowOutOfView(r) && RowSelectEntry(RowSelectIndex(r))) {
                ClearRows(r, 1);
                if (ShowModified()->Enabled()) SetRowModified(RealRowIndex(r), true);
            }
    } else if (MA.DisjunctColSelect) {
        for (Integer c = FixedCols(); c < ColCount(); ++c)
            if (ColSelect(c)) ClearCols(c, 1);
    } else {
        if (UndoRedo()) UndoRedo()->StartSequence();
        try {
            for (Integer c = S.Left; c <= S.Right; ++c)
                for (Integer r = S.Top; r <= S.Bottom; ++r) {
                    // Cleared and registered by record, as copied: the real
                    // column and, for undo, the real row. A row out of view
                    // keeps its cells, as a hidden row does.
                    const Integer C = RealColIndex(c);
                    if (IsRowOutOfView(r) || (!Nav.AllowClipboardAlways && !IsEditable(C, r))) continue;
                    if (UndoRedo()) UndoRedo()->RegisterChange(C, RealRowIndex(r), Cells(C, r), String());
                    SetCells(C, r, String());
                }
            if (ShowModified()->Enabled())
                for (Integer r = S.Top; r <= S.Bottom; ++r)
                    if (!IsRowOutOfView(r)) SetRowModified(RealRowIndex(r), true);
        } catch (...) {
            if (UndoRedo()) UndoRedo()->StopSequence();
            throw;
        }
        if (UndoRedo()) UndoRedo()->StopSequence();
        if (Nav.AllowFmtClipboard) ClearCellPropsRange(S.Left, S.Top, S.Right, S.Bottom);
    }
    FClipLastOp = coCut;
    if (OnCellsChanged) OnCellsChanged(this, TRect(S.Left, S.Top, S.Right, S.Bottom));
    if (Nav.ClipboardCutAction == caRemove && Options().Contains(goRowSelect)) {
        // The selected rows in view go; those a filter or a contraction
        // keeps out of view stay, as hidden rows do.
        if (MA.DisjunctRowSelect) {
            std::vector<Integer> Rows = RowsBySelection(true);
            ClearRowSelectList();
            RemoveRowList(std::move(Rows));
        } else {
            RemoveRowsInView(Selection().Top, Selection().Bottom, &TZirOvararIzazCore::RemoveRows);
        }
    }
    if (NumHiddenColumns() > 0) Invalidate();
}

Integer TZirOvararIzaz::PasteEndRow(Integer ARow) const {
    const bool FooterRow = FloatingFooter()->Visible() && FloatingFooter()->FooterStyle() == fsFixedLastRow;
    const Integer BodyEnd = RowCount() - std::max(FixedFooters(), FooterRow ? 1 : 0);
    return ARow < BodyEnd ? BodyEnd : RowCount();
}

void TZirOvararIzaz::SetSelectionAsText(const String& Value) {
    const TGridRect S = Selection();
    const std::vector<TClipboardRow> Lines = ClipboardRows(Value);
    Integer r = S.Top, MaxC = S.Left, MaxR = S.Top;
    for (size_t i = 0; i < Lines.size(); ++i) {
        const bool Remainder = i + 1 == Lines.size() && EmptyRow(Lines[i]);
        if (Remainder) break;
        Integer c = S.Left;
        for (const String& Field : Lines[i]) {
            // Grown first, then written: never at ColCount itself.
            if (c >= ColCount()) SetColCount(c + 1);
            if (r < PasteEndRow(S.Top)) {
                SetGridCells(c, r, Field);
                MaxC = std::max(MaxC, c);
                MaxR = std::max(MaxR, r);
            }
            ++c;
        }
        const bool MoreText = i + 1 < Lines.size() && !(i + 2 == Lines.size() && EmptyRow(Lines[i + 1]));
        if (MoreText) {
            ++r;
            // Rows come in above the footer rows.
            if (r >= PasteEndRow(S.Top)) SetRowCount(RowCount() + 1);
        }
    }
    CellsChanged(TRect(RealColIndex(S.Left), S.Top, RealColIndex(MaxC), MaxR));
}

// ---- Paste ----

void TZirOvararIzaz::PasteCell(Integer ACol, Integer ARow, const String& Value) {
    const Integer C = SaveHiddenCells() ? ACol : RealColIndex(ACol);
    if (!HasCheckBox(C, ARow) || HasDataCheckBox(C, ARow)) {
        if (UndoRedo()) UndoRedo()->RegisterChange(C, RealRowIndex(ARow), Cells(C, ARow), Value);
        SetCells(C, ARow, Value);
    } else {
        // The text sets the box, and undo and redo set it back and again.
        const Integer R = RealRowIndex(ARow);
        TCheckBoxState Old = cbUnchecked, New = cbUnchecked;
        GetCheckBoxState(C, R, Old);
        ApplyCheckBoxState(C, ARow, Value == CheckTrue());
        GetCheckBoxState(C, R, New);
        if (UndoRedo())
            UndoRedo()->RegisterCheckBoxChange(C, R, Old, New, Old == cbChecked ? CheckTrue() : CheckFalse(),
                                               Value);
    }
    if (C != ACol) RepaintCell(ACol, ARow);
}

void TZirOvararIzaz::CellsPasted(TPoint FromTopLeft, TGridRect PastedRect, TClipOperation Operation) {
    (void)FromTopLeft, (void)Operation;
    if (ShowModified()->Enabled())
        for (Integer r = PastedRect.Top; r <= PastedRect.Bottom; ++r) SetRowModified(RealRowIndex(r), true);
}

void TZirOvararIzaz::MeasureClipboardText(const String& Text, TPoint& Size) {
    const std::vector<TClipboardRow> Lines = ClipboardRows(Text);
    Size = TPoint(0, 0);
    for (size_t i = 0; i < Lines.size(); ++i) {
        Size.X = std::max<Integer>(Size.X, Integer(Lines[i].size()));
        if (EmptyRow(Lines[i]) && Size.Y > 0) --Size.Y;
        if (i + 1 < Lines.size()) ++Size.Y;
    }
}

Integer TZirOvararIzaz::PasteTextAtCell(Integer ACol, Integer ARow, const String& Text, Integer& Cols,
                                        Integer& Rows, bool KeptTabs) {
    Cols = Rows = 0;
    const TNavigationSettings& Nav = Navigation()->Settings();
    if (ACol < 0 || ARow < 0) return 0;
    if (!Options().Contains(goEditing) && !Nav.AllowClipboardAlways && !MouseActions()->Settings().RangeSelectAndEdit)
        return 0;
    const Integer Extra = SaveHiddenCells() ? NumHiddenColumns() : 0;
    // A text that would grow the grid beyond what a load may make is refused
    // before a cell changes: one of more lines than a grid may have rows
    // before it is split (each line costs a row of fields), any other once
    // its rows and fields are known.
    const bool Grows =
        Nav.AllowClipboardColGrow || Nav.AllowClipboardRowGrow || Nav.ClipboardPasteAction == paInsert;
    if (Grows) {
        Int64 LineEnds = 0;
        for (size_t i = 0; i < Text.size(); ++i)
            if (Text[i] == u'\n' || (Text[i] == u'\r' && (i + 1 == Text.size() || Text[i + 1] != u'\n')))
                ++LineEnds;
        if (LineEnds > MaxLoadedCellCount)
            CheckLoadedGridSize(std::max<Int64>(ColCount(), Int64(ACol) + 1), Int64(ARow) + LineEnds);
    }
    std::vector<TClipboardRow> Lines = ClipboardRows(Text);
    if (KeptTabs)
        for (TClipboardRow& Fields : Lines)
            for (String& Field : Fields)
                Field = UnescapeKeptTabs(Field);
    if (Grows) {
        size_t Widest = 0;
        for (const TClipboardRow& Fields : Lines)
            Widest = std::max(Widest, Fields.size());
        CheckLoadedGridSize(std::max<Int64>(ColCount(), Int64(ACol) + Int64(Widest)),
                            std::max<Int64>(RowCount(), Int64(ARow) + Int64(Lines.size())) +
                                (Nav.ClipboardPasteAction == paInsert ? Int64(Lines.size()) : 0));
    }
    Integer Count = 0, r = ARow, MaxC = -1, MaxR = -1;

    auto PasteField = [&](Integer c, String Value, bool Last) {
        // Grown first, then written: a column is inside while below the count.
        if (c >= ColCount() + Extra && Nav.AllowClipboardColGrow) SetColCount(c + 1 - Extra);
        const bool Inside = (Last ? c < ColCount() : c < ColCount() + Extra) && r < PasteEndRow(ARow);
        if (!Inside || !(Nav.AllowClipboardAlways || IsEditable(RealColIndex(c), r))) return;
        bool Allow = true;
        const bool Wide = Value.starts_with(u"|\\");
        if (Wide) {
            String WideValue = DecodeWideCellText(Value);
            if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(this, c, r, WideValue, Allow);
            Value = EncodeWideCellText(WideValue);
        } else if (OnClipboardBeforePasteCell) {
            OnClipboardBeforePasteCell(this, c, r, Value, Allow);
        }
        if (!Allow) return;
        if (FLoadTransaction) FLoadTransaction->KeepRow(r);
        PasteCell(c, r, Value);
        MaxC = std::max(MaxC, c);
        MaxR = std::max(MaxR, r);
        if (Wide && !Last && OnClipboardAfterPasteWideCell)
            OnClipboardAfterPasteWideCell(this, c, r, DecodeWideCellText(Value));
        else if (OnClipboardAfterPasteCell)
            OnClipboardAfterPasteCell(this, c, r, Value);
    };

    {
        // A handler raising halfway takes the whole paste back, the steps
        // it registered for undo too.
        TLoadTransaction Load(*this, TLoadTransaction::GrowsOnly);
        if (UndoRedo()) UndoRedo()->StartSequence();
        for (size_t i = 0; i < Lines.size(); ++i) {
            const TClipboardRow& Fields = Lines[i];
            const bool Remainder = i + 1 == Lines.size() && EmptyRow(Fields) && i > 0;
            ++Rows;
            ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
            if (!EmptyRow(Fields)) {
                if (Nav.ClipboardPasteAction == paInsert) {
                    InsertRows(r, 1);
                    Load.RowsInserted(r, 1);
                }
                Cols = 1;
            }
            Integer c = ACol;
            for (size_t f = 0; f + 1 < Fields.size(); ++f) {
                ++Cols;
                PasteField(c, Fields[f], false);
                ++Count;
                ++c;
            }
            if (!Remainder) PasteField(c, Fields.back(), true);
            ++Count;
            const bool MoreText = i + 1 < Lines.size() && !(i + 2 == Lines.size() && EmptyRow(Lines[i + 1]));
            if (MoreText) {
                ++r;
                // Rows come in above the footer rows.
                if (r >= PasteEndRow(ARow) && Nav.AllowClipboardRowGrow) SetRowCount(RowCount() + 1);
            }
        }
        if (UndoRedo()) UndoRedo()->StopSequence();
        Load.Commit();
    }
    --Rows;
    if (Rows == 0 && Cols > 0) Rows = 1;
    const TGridRect Pasted{ACol, ARow, std::max(MaxC, ACol), std::max(MaxR, ARow)};
    CellsPasted(FClipTopLeft, Pasted, FClipLastOp);
    if (MaxC >= 0) CellsChanged(TRect(RealColIndex(ACol), ARow, RealColIndex(MaxC), MaxR));
    return Count;
}

Integer TZirOvararIzaz::PasteAtCell(Integer ACol, Integer ARow, Integer& Cols, Integer& Rows) {
    const TNavigationSettings& Nav = Navigation()->Settings();
    const UINT CellsFormat = GridCellsClipboardFormat();
    if (UseFormattedClipboard() && IsClipboardFormatAvailable(CellsFormat)) {
        TMemoryStream Stream;
        {
            TClipboardScope Scope(ClipboardOwner());
            const std::string Bytes = BytesOf(GetClipboardData(CellsFormat));
            if (!Bytes.empty()) Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
        }
        BeginPaste();
        Integer Result = 0;
        try {
            auto Header = Create<TGridPropIO>(nullptr);
            try {
                Stream.SetPosition(0);
                ReadGridStreamHeader(Stream, *Header);
                // The load reads and checks every record before it changes a
                // cell; a damaged block that raises there takes back the
                // growth and the rows inserted for it, so the grid is as it was.
                CheckLoadedGridSize(std::max<Int64>(ColCount(), Int64(ACol) + Header->ColCount()),
                                    Int64(RowCount()) + Header->RowCount());
                const Integer OldCols = ColCount(), OldRows = RowCount();
                Integer Inserted = 0;
                try {
                    if (Nav.AllowClipboardRowGrow || Nav.AllowClipboardColGrow ||
                        Nav.ClipboardPasteAction == paInsert) {
                        if (Nav.AllowClipboardColGrow && ACol + Header->ColCount() >= ColCount())
                            SetColCount(ACol + Header->ColCount());
                        // Rows come in above the footer rows, as many as the
                        // block reaches past the last row it may fill.
                        if (const Integer Short = ARow + Header->RowCount() - PasteEndRow(ARow);
                            Nav.AllowClipboardRowGrow && Short > 0)
                            SetRowCount(RowCount() + Short);
                        Cols = ColCount();
                        Rows = RowCount();
                        if (Nav.ClipboardPasteAction == paInsert) {
                            InsertRows(ARow, Header->RowCount());
                            Inserted = Header->RowCount();
                        }
                    }
                    Stream.SetPosition(0);
                    LoadAtPointFromBinStream(TPoint(ACol, ARow), Stream);
                } catch (...) {
                    // The rows put in go as they are, in view or not.
                    if (Inserted > 0) RemoveNormalRows(ARow, Inserted, THiddenChildren::OfContraction);
                    if (RowCount() != OldRows) SetRowCount(OldRows);
                    if (ColCount() != OldCols) SetColCount(OldCols);
                    Cols = OldCols;
                    Rows = OldRows;
                    throw;
                }
                const TGridRect Pasted{ACol, ARow, ACol + Header->ColCount() - 1, ARow + Header->RowCount() - 1};
                CellsPasted(Header->ID() == GridStreamID() ? FClipTopLeft : TPoint(-1, -1), Pasted, FClipLastOp);
                Result = Header->ColCount() * Header->RowCount();
            } catch (...) {
                Free(Header);
                throw;
            }
            Free(Header);
        } catch (...) {
            EndPaste();
            throw;
        }
        EndPaste();
        return Result;
    }
    const UINT RichFormat = RegisterClipboardFormat(u"Rich Text Format");
    if (Nav.AllowRTFClipboard && IsClipboardFormatAvailable(RichFormat)) {
        std::string Bytes;
        {
            TClipboardScope Scope(ClipboardOwner());
            Bytes = BytesOf(GetClipboardData(RichFormat));
        }
        Bytes = Bytes.substr(0, Bytes.find('\0'));
        CheckLoadedTextLength(Int64(Bytes.size()));
        if (IsEditable(RealColIndex(ACol), ARow)) PasteCell(ACol, ARow, FromAnsi(Bytes));
        Cols = Rows = 1;
        return 0;
    }
    if (Clipboard()->HasFormat(CF_UNICODETEXT) || Clipboard()->HasFormat(CF_TEXT)) {
        const String Text = Clipboard()->AsText();
        if (Text.empty()) return 0;
        // The grid's own text of the same cells, when one of the program's
        // grids put it there with the plain text.
        if (IsClipboardFormatAvailable(GridTextsClipboardFormat())) {
            std::string Bytes;
            {
                TClipboardScope Scope(ClipboardOwner());
                Bytes = BytesOf(GetClipboardData(GridTextsClipboardFormat()));
            }
            String WithTabs(Bytes.size() / sizeof(Char), u'\0');
            std::memcpy(WithTabs.data(), Bytes.data(), WithTabs.size() * sizeof(Char));
            if (!WithTabs.empty()) return PasteTextAtCell(ACol, ARow, WithTabs, Cols, Rows, true);
        }
        return PasteTextAtCell(ACol, ARow, Text, Cols, Rows);
    }
    return 0;
}

void TZirOvararIzaz::PasteDone(const TGridRect& R) {
    DoClipboardPasteDone();
    if (OnClipboardPasteDone) OnClipboardPasteDone(this, TRect(R.Left, R.Top, R.Right, R.Bottom));
}

void TZirOvararIzaz::PasteFromClipboard() {
    ImportNotification(isImportStart, -1);
    FPasteAll = true;
    Integer Cols = 0, Rows = 0;
    PasteAtCell(SaveStartCol(), SaveStartRow(), Cols, Rows);
    ImportNotification(isImportDone, -1);
    PasteDone(TGridRect{SaveStartCol(), SaveStartRow(), SaveStartCol() + Cols, SaveStartRow() + Rows});
    RecalcFooter(-1);
}

void TZirOvararIzaz::PasteSelectionFromClipboard() {
    // Every way out that finishes the paste announces its end.
    ImportNotification(isImportStart, -1);
    FPasteAll = false;
    Integer Cols = 0, Rows = 0;
    ExpandSelectionToMerged();
    const TNavigationSettings& Nav = Navigation()->Settings();
    TGridRect S = Selection();
    const Integer C = PasteAtCell(Options().Contains(goRowSelect) ? FixedCols() : S.Left, S.Top, Cols, Rows);
    if (!Nav.AllowSmartClipboard) {
        if (Cols > 0 && Rows > 0) {
            PasteDone(TGridRect{S.Left, S.Top, S.Left + Cols - 1, S.Top + Rows - 1});
            RecalcFooter(-1);
        }
        ImportNotification(isImportDone, -1);
        return;
    }
    S = Selection();
    const Integer N = (S.Right - S.Left + 1) * (S.Bottom - S.Top + 1);
    if (N <= C) {
        ImportNotification(isImportDone, -1);
        return;
    }
    BeginPaste();
    auto Editable = [&](Integer c, Integer r) { return IsEditable(RealColIndex(c), r); };

    // A single value fills the selection.
    if (C == 1 && N > 1) {
        String Value = Cells(S.Left, S.Top);
        bool State = false;
        if (HasCheckBox(RealColIndex(S.Left), S.Top) && GetCheckBoxState(RealColIndex(S.Left), S.Top, State))
            Value = State ? CheckTrue() : CheckFalse();
        for (Integer c = S.Left; c <= S.Right; ++c)
            for (Integer r = S.Top; r <= S.Bottom; ++r) {
                if (!Nav.AllowClipboardAlways && !Editable(c, r)) continue;
                const bool Origin = c == S.Left && r == S.Top;
                String V = Value;
                bool Allow = true;
                if (!Origin && OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, c, r, V, Allow);
                if (Allow) PasteCell(c, r, V);
                CellsPasted(FClipTopLeft, TGridRect{c, r, c, r}, coCopy);
                if (!Origin && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, c, r, V);
            }
    }
    EndPaste();

    const bool Column = S.Left == S.Right, Row = S.Top == S.Bottom;
    bool Repeated = false;
    if (C > 1 && (Column || Row)) {
        const String First = Cells(S.Left, S.Top);
        const String Second = Column ? Cells(S.Left, S.Top + 1) : Cells(S.Left + 1, S.Top);
        std::vector<std::pair<Integer, Integer>> Walk;
        for (Integer c = S.Left; c <= S.Right; ++c)
            for (Integer r = S.Top; r <= S.Bottom; ++r) Walk.emplace_back(c, r);
        // Writes one value of a series; answers whether it was allowed.
        auto WriteSeries = [&](Integer c, Integer r, String V) {
            if (!Editable(c, r)) return false;
            const bool Origin = c == S.Left && r == S.Top;
            bool Allow = true;
            if (!Origin && OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, c, r, V, Allow);
            if (Allow) PasteCell(c, r, V);
            return Allow;
        };
        auto AfterSeries = [&](Integer c, Integer r, const String& V) {
            CellsPasted(FClipTopLeft, TGridRect{c, r, c, r}, coCopy);
            if (!(c == S.Left && r == S.Top) && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, c, r, V);
        };
        const Char DateSep = GridDateSeparator(), TimeSep = GridTimeSeparator(), DecSep = GridDecimalSeparator();
        auto IsDateOrTime = [&](const String& T) { return HasTwoDateSeparators(T) || T.find(TimeSep) != String::npos; };
        Integer I1 = 0, I2 = 0;
        if (IsDateOrTime(First) && IsDateOrTime(Second)) {
            TDateTime D1 = 0, D2 = 0;
            if (TryStrToDateTime(First, D1) && TryStrToDateTime(Second, D2)) {
                const bool AsDate = First.find(DateSep) != String::npos;
                Word Y1, M1, Day1, Y2, M2, Day2;
                DecodeDate(D1, Y1, M1, Day1);
                DecodeDate(D2, Y2, M2, Day2);
                TDateTime Value = D1;
                try {
                    for (auto [c, r] : Walk) {
                        const String V = AsDate ? DateToStr(Value) : TimeToStr(Value);
                        if (Editable(c, r)) {
                            WriteSeries(c, r, V);
                            AfterSeries(c, r, V);
                        }
                        Value = ShiftDate(SmallInt(Y2 - Y1), SmallInt(M2 - M1), SmallInt(Day2 - Day1), Value, D2 - D1);
                    }
                } catch (const EConvertError&) {
                    // A date the series cannot reach ends it; the cells written stay.
                }
            }
        } else if (First.find(DecSep) != String::npos || Second.find(DecSep) != String::npos) {
            Double F1 = 0, F2 = 0;
            if (TryStrToFloat(First, F1) && TryStrToFloat(Second, F2)) {
                Double Value = F1;
                for (auto [c, r] : Walk) {
                    const String V = Format(FloatFormat(), {Value});
                    if (WriteSeries(c, r, V)) AfterSeries(c, r, V);
                    Value += F2 - F1;
                }
            }
        } else if (TryStrToInt(First, I1) && TryStrToInt(Second, I2)) {
            Int64 Value = I1;
            for (auto [c, r] : Walk) {
                const String V = IntToStr(Value);
                if (WriteSeries(c, r, V)) AfterSeries(c, r, V);
                Value += Int64(I2) - I1;
            }
        } else {
            // The pasted values repeat over the selection.
            if (Column) {
                for (Integer r = S.Top + C - 1; r <= S.Bottom; ++r) {
                    if (!Editable(S.Left, r)) continue;
                    String V = Cells(S.Left, r - C + 1);
                    bool Allow = true;
                    if (r != S.Top && OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, S.Left, r, V, Allow);
                    if (!Allow) continue;
                    PasteCell(S.Left, r, V);
                    if (r != S.Top && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, S.Left, r, V);
                }
                CellsPasted(TPoint(S.Left, S.Top), TGridRect{S.Left, S.Top + C - 1, S.Left, S.Bottom}, coCopy);
            } else {
                for (Integer c = S.Left + C - 1; c <= S.Right; ++c) {
                    if (!Editable(c, S.Top)) continue;
                    String V = Cells(c - C + 1, S.Top);
                    bool Allow = true;
                    if (c != S.Left && OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(this, c, S.Top, V, Allow);
                    if (!Allow) continue;
                    PasteCell(c, S.Top, V);
                    if (c != S.Left && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(this, c, S.Top, V);
                }
                CellsPasted(TPoint(S.Left, S.Top), TGridRect{S.Left + C - 1, S.Top, S.Right, S.Top}, coCopy);
            }
            Repeated = true;
        }
        if (!Repeated) {
            // A series ends the paste.
            ImportNotification(isImportDone, -1);
            CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
            return;
        }
    }

    if (S.Bottom > S.Top && S.Right > S.Left) {
        Integer PC = 0, PR = 0;
        if (Rows == 1) {
            for (Integer r = S.Top + 1; r <= S.Bottom; ++r) {
                SetRowEx(r);
                PasteAtCell(S.Left, r, PC, PR);
            }
            SetSelection(S);
        } else if (Cols == 1) {
            for (Integer c = S.Left + 1; c <= S.Right; ++c) {
                SetCol(c);
                PasteAtCell(c, S.Top, PC, PR);
            }
            SetSelection(S);
        }
    }
    ImportNotification(isImportDone, -1);
    CellsChanged(TRect(S.Left, S.Top, S.Right, S.Bottom));
    PasteDone(S);
    RecalcFooter(-1);
}
