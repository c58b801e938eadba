// The grid's own text format (file and stream forms) and the plain-text
// ASCII table.

#include "Hourglass.h"
#include "LoadTransaction.h"
#include "PlainTextLines.h"
#include "grid/GridError.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/RarEvad.h"
#include "os/FileUtils.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Leading blanks skipped, an optional sign, decimal digits (or "$" / "0x"
// hexadecimal); reading stops at the first other character.
Integer LenientInt(std::u16string_view Text) {
    // Val gives the 1-based place of the first character it cannot take, or 0 when it took them
    // all. For "12abc" that place is 3, so the second call parses the two characters before it and
    // yields 12. A bad character in first place leaves no prefix to retry.
    Integer Value = 0, Code = 0;
    size_t i = 0;
    while (i < Text.size() && Text[i] == u' ') ++i;
    Text.remove_prefix(i);
    Val(Text, Value, Code);
    if (Code > 1) Val(Text.substr(0, size_t(Code - 1)), Value, Code);
    return Value;
}

// Works with After to split "cols,rows" and "index,width" pairs at the first separator. When the
// separator is missing, the whole text counts as the left part and After gives an empty text, so
// neither of the two reports a malformed pair itself.
String Before(const String& Text, Char Ch) {
    const size_t At = Text.find(Ch);
    return At == String::npos ? Text : Text.substr(0, At);
}

String After(const String& Text, Char Ch) {
    const size_t At = Text.find(Ch);
    return At == String::npos ? String() : Text.substr(At + 1);
}

// The low byte goes first whatever the machine's byte order, which is how ReadUtf16Line puts the
// units together again. That reader ends a line at a CR, so Line must not contain one; the savers
// pass cell texts through EncodeLineBreaks for this reason.
void WriteUtf16Line(TStream& Stream, const String& Line) {
    String Out = Line + u"\r\n";
    std::string Bytes;
    Bytes.reserve(Out.size() * 2);
    for (Char Ch : Out) {
        Bytes.push_back(char(Ch & 0xFF));
        Bytes.push_back(char(Ch >> 8));
    }
    Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
}

// 16-bit units up to a CR (not kept), then the LF after it is dropped.
String ReadUtf16Line(TStream& Stream) {
    String Line;
    unsigned char Unit[2];
    // A read of fewer than two bytes also ends the line, so a last line without a CR is still
    // returned. An empty result can mean an empty line or the end of the stream, which is why the
    // loader asks AtEnd before it reads.
    while (Stream.Read(Unit, 2) == 2) {
        const Char Ch = Char(Unit[0] | (Unit[1] << 8));
        if (Ch == u'\r') {
            Stream.Read(Unit, 2);
            break;
        }
        Line.push_back(Ch);
    }
    return Line;
}

bool AtEnd(TStream& Stream) { return Stream.Position() >= Stream.Size(); }

} // namespace

void TZirOvararIzaz::FireFileProgress(Integer Percent) {
    // A percentage equal to the last one is dropped, so the handler is not called again for each
    // row or cell. Callers set FLastFileProgress to -1 before they start; otherwise a run whose
    // first value equals the last one reported would lose that event.
    if (!OnFileProgress || Percent == FLastFileProgress) return;
    FLastFileProgress = Percent;
    OnFileProgress(this, SmallInt(Percent));
}

// The whole text is collected in Lines before the target is opened, so an error while cells are
// read leaves an existing file alone. The size line comes first, then the widths, then a
// "c,r,text" line for each cell with text. Column and row numbers are the grid's own here, whereas
// SaveToStream counts them from the start of the saved block.
void TZirOvararIzaz::SaveToFile(const String& FileName, bool Unicode) {
    const Integer Hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    TStringList Lines;
    Lines.Add(IntToStr(SaveColCount() + Hidden) + u"," + IntToStr(SaveRowCount()));
    for (Integer c = SaveStartCol(); c <= SaveEndCol() + Hidden; ++c)
        Lines.Add(u"cw " + IntToStr(c) + u"," + IntToStr(SaveHiddenCells() ? AllColWidths(c) : ColWidths(c)));
    FLastFileProgress = -1;
    ExportNotification(esExportStart, SaveStartRow());
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        if (!IsSuppressedRow(r)) {
            ExportNotification(esExportNextRow, r);
            for (Integer c = SaveStartCol(); c <= SaveEndCol() + Hidden; ++c) {
                String Text;
                SaveCell(c, r, Text);
                if (!Text.empty())
                    Lines.Add(IntToStr(c) + u"," + IntToStr(r) + u"," + EncodeLineBreaks(Text));
            }
        }
        // The divisor is at least 1, so saving a single row does not divide by zero. With five
        // saved rows, row 2 gives 2 / 4, reported as 50.
        if (OnFileProgress)
            FireFileProgress(Integer(std::lround(double(r) / std::max(1, SaveRowCount() - 1) * 100.0)));
    }
    ExportNotification(esExportDone, -1);
    TReplacingFileStream File(FileName);
    Lines.SaveToStream(File, Unicode ? &TEncoding::UTF8() : &TEncoding::ANSI());
    File.Commit();
}

namespace {

// A cell line read and checked, waiting to be stored.
struct TTextCell {
    Integer Col, Row;
    String Text;
};

// The whole number at the start of Text up to its first comma (digits, with an
// optional minus sign), or false.
bool TakeIndex(std::u16string_view& Text, Integer& Value) {
    // "3,12,a,b" yields 3 and leaves "12,a,b"; a second call yields 12 and leaves "a,b", so commas
    // inside the cell's text survive. Text and Value change only on success.
    const size_t Comma = Text.find(u',');
    if (Comma == std::u16string_view::npos) return false;
    std::u16string_view Digits = Text.substr(0, Comma);
    const bool Negative = !Digits.empty() && Digits[0] == u'-';
    if (Negative) Digits.remove_prefix(1);
    // Nine digits reach at most 999999999, which fits a 32-bit Integer, so the sum below cannot
    // overflow.
    if (Digits.empty() || Digits.size() > 9) return false;
    Integer Result = 0;
    for (const Char Ch : Digits) {
        if (Ch < u'0' || Ch > u'9') return false;
        Result = Result * 10 + Integer(Ch - u'0');
    }
    Value = Negative ? -Result : Result;
    Text.remove_prefix(Comma + 1);
    return true;
}

// A "c,r,text" line: false for any other line.
bool ParseCellLine(const String& Line, TTextCell& Cell) {
    std::u16string_view Rest = Line;
    if (!TakeIndex(Rest, Cell.Col) || !TakeIndex(Rest, Cell.Row)) return false;
    // The length is tested before the text is copied. Nothing need follow the second comma: "3,4,"
    // is a cell with an empty text.
    CheckLoadedTextLength(Int64(Rest.size()));
    Cell.Text.assign(Rest);
    return true;
}

} // namespace

void TZirOvararIzaz::LoadFromFile(const String& FileName) {
    TStringList Lines;
    {
        // One cell or column width a line: a longer line than a cell may hold,
        // or more lines than a grid's cells and widths make, is refused
        // before the file is decoded.
        TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
        // The 1 added to the line limit stands for the size line at the top.
        CheckLoadedTextBytes(File, std::string_view(), 2 * MaxLoadedCellCount + 1);
        Lines.LoadFromStream(File);
    }
    // The size line is taken to leave out fixed columns and rows unless they are saved too. With
    // one of each not saved, "4,9" makes a grid of 5 columns and 10 rows.
    const Integer ColOffset = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
    const Integer RowOffset = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
    Int64 Cols = ColCount(), Rows = RowCount();
    if (Lines.Count() > 0 && !Lines.Strings(0).empty()) {
        // The number is widened to Int64 before the offset is added, so a value near the Integer
        // limit cannot wrap round before the size checks.
        Cols = Int64(LenientInt(Before(Lines.Strings(0), u','))) + ColOffset;
        Rows = Int64(LenientInt(After(Lines.Strings(0), u','))) + RowOffset;
    }
    if (Cols <= 0 || Rows <= 0) throw EKelGridError(u"File contains no data or corrupt file " + FileName);
    CheckLoadedGridSize(Cols, Rows);

    // Every line is read and checked before the grid changes.
    std::vector<std::pair<Integer, Integer>> Widths;
    std::vector<TTextCell> Read;
    for (Integer i = 1; i < Lines.Count(); ++i) {
        const String& Line = Lines.Strings(i);
        // In "cw 2,64" the pair starts after three characters, giving column 2 and width 64. An
        // index outside the new size is passed over here, while LoadFromStream raises an error for
        // it.
        if (Line.starts_with(u"cw")) {
            const String Rest = Line.size() > 3 ? Line.substr(3) : String();
            const Integer Index = LenientInt(Before(Rest, u','));
            const Integer Width = LenientInt(After(Rest, u',').substr(0, 255));
            if (Index >= 0 && Index < Cols) Widths.emplace_back(Index, Width);
            continue;
        }
        // Lines that are not cell lines (or cells outside the size) are skipped.
        TTextCell Cell;
        if (ParseCellLine(Line, Cell) && Cell.Col >= 0 && Cell.Col < Cols && Cell.Row >= 0 && Cell.Row < Rows)
            Read.push_back(std::move(Cell));
    }

    // The grid changes from here on. Commit comes after the last cell is stored, so an exception
    // on the way leaves the transaction uncommitted.
    TLoadTransaction Load(*this);
    SetColCount(Integer(Cols));
    SetRowCount(Integer(Rows));
    {
        // The inner scope ends the batch before the first cell is stored.
        TColWidthsBatch Batch(*this);
        for (const auto& [Index, Width] : Widths)
            SetColWidths(Index, Width);
    }
    FLastFileProgress = -1;
    BeginUpdate();
    try {
        for (TTextCell& Cell : Read) {
            String Value = DecodeLineBreaks(Cell.Text, Multilinecells());
            DoLoadCell(Cell.Col, Cell.Row, Value);
            if (OnFileProgress && RowCount() > 1)
                FireFileProgress(Integer(std::lround(double(Cell.Row) / (RowCount() - 1) * 100.0)));
        }
    } catch (...) {
        // The BeginUpdate above needs its EndUpdate on the error path too. Load was declared
        // before the try block, so it is still alive here and is destroyed only after this call.
        EndUpdate();
        throw;
    }
    Load.Commit();
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    RecalcFooter(-1);
}

// Widths are written for the grid's columns from 0 on, but cell positions are relative to the
// start of the save. With a start column of 1, a cell in grid column 3 is written as 2, and
// LoadFromStream adds the 1 back.
void TZirOvararIzaz::SaveToStream(TStream& Stream) {
    WriteUtf16Line(Stream, IntToStr(SaveColCount()) + u"," + IntToStr(SaveRowCount()));
    for (Integer c = 0; c < ColCount(); ++c) WriteUtf16Line(Stream, u"cw " + IntToStr(c) + u"," + IntToStr(ColWidths(c)));
    ExportNotification(esExportStart, SaveStartRow());
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        for (Integer c = SaveStartCol(); c <= SaveEndCol(); ++c) {
            String Text;
            SaveCell(c, r, Text);
            if (!Text.empty())
                WriteUtf16Line(Stream, IntToStr(c - SaveStartCol()) + u"," + IntToStr(r - SaveStartRow()) + u"," +
                                           EncodeLineBreaks(Text));
        }
    }
    ExportNotification(esExportDone, -1);
}

void TZirOvararIzaz::LoadFromStream(TStream& Stream) {
    // -1 stands for "no size given": an empty stream or an empty first line keeps the grid's
    // present size, and the limits below then come from ColCount and RowCount. Both values are set
    // together, so testing Cols alone is enough later.
    Int64 Cols = -1, Rows = -1;
    if (!AtEnd(Stream)) {
        const String First = ReadUtf16Line(Stream);
        if (!First.empty()) {
            // StrToInt raises an error for text that is not a whole number, so this form is
            // stricter than LoadFromFile, which makes do with the leading digits.
            Cols = Int64(StrToInt(Before(First, u','))) + SaveStartCol();
            Rows = Int64(StrToInt(After(First, u','))) + SaveStartRow();
            CheckLoadedGridSize(Cols, Rows);
        }
    }
    const Int64 ColLimit = Cols >= 0 ? Cols : ColCount();
    const Int64 RowLimit = Rows >= 0 ? Rows : RowCount();
    // Every line is read and checked before the grid changes.
    std::vector<std::pair<Integer, Integer>> Widths;
    std::vector<TTextCell> Read;
    while (!AtEnd(Stream)) {
        const Int64 Start = Stream.Position();
        const String Line = ReadUtf16Line(Stream);
        if (Line.starts_with(u"cw")) {
            const String Rest = Line.substr(std::min<size_t>(3, Line.size()));
            const Integer Index = StrToInt(Before(Rest, u','));
            const Integer Width = StrToInt(After(Rest, u','));
            if (Index < 0 || Index >= ColLimit) throw EKelGridError(u"Grid index out of range");
            Widths.emplace_back(Index, Width);
            continue;
        }
        const size_t First = Line.find(u',');
        const size_t Second = First == String::npos ? String::npos : Line.find(u',', First + 1);
        // A line lacking its column or row number, such as ",2,x" or "3,,x", is no cell line. It
        // ends the grid's share of the stream, and the position returns to its start so that the
        // caller can read on from there. The stream must therefore allow its position to be set.
        if (First == String::npos || First == 0 || Second == String::npos || Second == First + 1) {
            Stream.SetPosition(Start);
            break;
        }
        const Integer C = StrToInt(Line.substr(0, First));
        const Integer R = StrToInt(Line.substr(First + 1, Second - First - 1));
        CheckLoadedTextLength(Int64(Line.size() - Second - 1));
        // Cells outside the grid's size are skipped.
        const Int64 Col = Int64(SaveStartCol()) + C, Row = Int64(SaveStartRow()) + R;
        if (Col >= 0 && Col < ColLimit && Row >= 0 && Row < RowLimit)
            Read.push_back({Integer(Col), Integer(Row), Line.substr(Second + 1)});
    }

    TLoadTransaction Load(*this);
    if (Cols >= 0) {
        SetColCount(Integer(Cols));
        SetRowCount(Integer(Rows));
    }
    {
        TColWidthsBatch Batch(*this);
        for (const auto& [Index, Width] : Widths)
            SetColWidths(Index, Width);
    }
    for (TTextCell& Cell : Read) {
        String Value = DecodeLineBreaks(Cell.Text, Multilinecells());
        DoLoadCell(Cell.Col, Cell.Row, Value);
    }
    Load.Commit();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    RecalcFooter(-1);
}

namespace {

// Widths and padding count characters as the file holds them.
String AlignForASCII(const String& Text, Integer Width, TAlignment HA) {
    String Out = Text;
    const Integer Length = PlainTextLength(Text);
    if (HA == taRightJustify) {
        if (Length < Width) Out.insert(0, size_t(Width - Length), u' ');
    } else if (HA == taCenter && Length < Width) {
        // Both sides get the same padding, rounded up. In width 10, five characters get 3 and 3,
        // 11 in all; four characters also get 3 and 3, 10 in all. SaveToASCII then adds a gap
        // blank only to the second, so either way the column takes 11.
        const Integer Sides = (Width - Length + 1) / 2;
        Out = String(size_t(Sides), u' ') + Out + String(size_t(Sides), u' ');
    }
    return Out;
}

} // namespace

void TZirOvararIzaz::SaveToASCII(const String& FileName, bool Unicode) {
    // The hourglass shows while the table is built and written.
    THourglass Hourglass;
    TStringList Lines;
    const Integer StartCol = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
    const Integer StartRow = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
    const Integer Hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    const Integer Cols = ColCount() + Hidden;
    // The vector is indexed by the number SaveColumnIndex returns, not by the position in the
    // output line, and it is read the same way below.
    std::vector<Integer> Widths(size_t(std::max(Cols, 0)), 0);
    for (Integer c = StartCol; c < Cols; ++c) {
        const Integer D = SaveColumnIndex(c);
        if (D >= 0 && D < Cols) Widths[size_t(D)] = MaxColumnTextLength(D);
    }
    // Appending reads the old text into Lines first; the file is then written anew as a whole,
    // with the new rows after the old ones.
    if (FAppendASCII && FileExists(FileName)) Lines.LoadFromFile(FileName);
    ExportNotification(esExportStart, StartRow);
    try {
        for (Integer r = StartRow; r < RowCount(); ++r) {
            if (IsSuppressedRow(r)) continue;
            ExportNotification(esExportNextRow, r);
            String RowLine;
            std::vector<String> More;
            for (Integer c = StartCol; c < Cols; ++c) {
                const Integer D = SaveColumnIndex(c);
                const Integer W = D >= 0 && D < Cols ? Widths[size_t(D)] : 0;
                String T;
                SaveCell(D, r, T);
                TAlignment HA = taLeftJustify;
                TVAlignment VA = vtaTop;
                ResolveAlignment(D, r, HA, VA);
                // Every line break ends a line: only the first goes into the
                // row line, the others (with Multilinecells) below it.
                const std::vector<String> TextLines = PlainTextLines(T);
                if (Multilinecells())
                    for (size_t k = 1; k < TextLines.size(); ++k) {
                        // More[0] gathers the second text line of the row's cells, More[1] the
                        // third, and so on. A cell with three lines makes More two entries long.
                        if (More.size() < k) More.resize(k);
                        String& Line = More[k - 1];
                        // Continuation lines follow the row line's layout.
                        const Integer Pad = PlainTextLength(RowLine) - PlainTextLength(Line);
                        if (Pad > 0) Line.append(size_t(Pad), u' ');
                        Line += AlignForASCII(TextLines[k], W, HA);
                    }
                const String Aligned = AlignForASCII(TextLines.front(), W, HA);
                RowLine += Aligned;
                const Integer Length = PlainTextLength(Aligned);
                // Fills the column and adds one blank as a gap: five characters in width 8 get 4
                // blanks.
                if (Length <= W) RowLine.append(size_t(W - Length + 1), u' ');
            }
            Lines.Add(RowLine);
            for (const String& Line : More) Lines.Add(Line);
        }
    } catch (...) {
        // A failed export writes nothing: the old file stays as it was.
        ExportNotification(esExportDone, -1);
        throw;
    }
    ExportNotification(esExportDone, -1);
    TReplacingFileStream File(FileName);
    Lines.SaveToStream(File, Unicode ? FEncoding : &TEncoding::ANSI());
    File.Commit();
}

void TZirOvararIzaz::AppendToASCII(const String& FileName, bool Unicode) {
    // The flag is a member that SaveToASCII reads, so it has to be cleared on both ways out; left
    // set, a later plain save would append as well.
    FAppendASCII = true;
    try {
        SaveToASCII(FileName, Unicode);
    } catch (...) {
        FAppendASCII = false;
        throw;
    }
    FAppendASCII = false;
}
