// CSV export and import: quoting, multi-line cells, delimiter detection.

#include "CSVLines.h"
#include "LoadTransaction.h"
#include "grid/GridError.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/RarEvad.h"
#include "os/FileUtils.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <cmath>

using detail::LinesOfBytes;
using detail::TCSVLinesOf;

namespace {

constexpr Char Quote = u'"';
constexpr Char Candidates[] = {u',', u';', u'#', u'\t', u'|', u'@', u'*', u'-', u'+', u'&'};

std::string ReadRest(TStream& Stream) {
    std::string Bytes(size_t(std::max<Int64>(Stream.Size() - Stream.Position(), 0)), '\0');
    if (!Bytes.empty()) Stream.ReadBuffer(Bytes.data(), Int64(Bytes.size()));
    return Bytes;
}

Char DetectDelimiter(TCSVLines& Lines) {
    const String L1(Lines.Line(0));
    const String L2 = Lines.Count() > 1 ? String(Lines.Line(1)) : String();
    Char Found = 0;
    Integer Best = 0;
    for (Char C : Candidates) {
        const Integer C1 = CountUnquotedChar(C, L1), C2 = CountUnquotedChar(C, L2);
        if (C1 == C2 && C1 > Best) Found = C, Best = C1;
    }
    if (Best == 0)
        for (Char C : Candidates) {
            const Integer C1 = CountCharInText(C, L1), C2 = CountCharInText(C, L2);
            if (C1 == C2 && C1 > Best) Found = C, Best = C1;
        }
    if (Best == 0)
        for (Char C : Candidates) {
            const Integer C1 = CountCharInText(C, L1), C2 = CountCharInText(C, L2);
            if (C1 > Best || C2 > Best) Found = C, Best = std::max(C1, C2);
        }
    return Found;
}

// Refuses a CSV file that no load could take, on its bytes, before the file
// is read whole and decoded: a field longer than a cell may hold, or (when
// every row is read) more lines than a grid may have rows.
void CheckCSVBytes(TStream& Stream, Char Delimiter, Integer MaxRows, Integer IgnoreRows) {
    std::string Separators = "\",;#\t|@*-+&";
    if (Delimiter > 0 && Delimiter < 0x80) Separators += char(Delimiter);
    const Int64 MaxLines = MaxRows > 0 ? -1 : MaxLoadedCellCount + std::max(IgnoreRows, 0) + 1;
    CheckLoadedTextBytes(Stream, Separators, MaxLines);
}

// Encloses a text in double quotes in place.
void Enclose(String& Text) {
    Text.insert(Text.begin(), Quote);
    Text.push_back(Quote);
}

// Whether a text holds a character that changes how it is written as a
// field: a double quote, the delimiter or a line break.
bool HoldsFieldSpecial(const String& Text, Char Delim) {
    if (!Text.empty() && Text[0] == u' ') return true; // a reader may trim it unquoted
    for (const Char C : Text)
        if (C == Quote || C == Delim || C == u'\r' || C == u'\n') return true;
    return false;
}

// Splits one line into its fields as the reader takes them, calling
// OnField(Index, Text, Quoted) for each: Text without its enclosing quotes
// (doubled quotes not yet collapsed). Leading blanks are skipped with Trim.
// Returns false, after the fields before it, at a quoted field without its
// closing quote.
template <class F>
bool SplitCSVLine(std::u16string_view Line, Char Delim, bool Trim, F&& OnField) {
    Integer Index = 0;
    size_t Off = 0;
    bool EndedOnDelimiter = false;
    size_t P;
    while (Delim && (P = Line.find(Delim, Off)) != std::u16string_view::npos) {
        if (Trim)
            while (Line.size() - Off >= 2 && Line[Off] == u' ' && Off < P) ++Off;
        if (Line[Off] == Quote) {
            const std::u16string_view Rest = Line.substr(Off + 1);
            Integer Close = 0;
            FindClosingQuote(Quote, Rest, Close);
            if (Close == 0) return false;
            OnField(Index++, Rest.substr(0, size_t(Close - 1)), true);
            Off += 1 + size_t(Close);
            P = Line.find(Delim, Off);
            if (P == std::u16string_view::npos) return true;
        } else {
            OnField(Index++, Line.substr(Off, P - Off), false);
        }
        Off = P + 1;
        EndedOnDelimiter = Off == Line.size();
    }
    std::u16string_view Last = Line.substr(Off);
    if (!Last.empty()) {
        if (Trim) {
            size_t Blanks = 0;
            while (Last.size() - Blanks >= 2 && Last[Blanks] == u' ') ++Blanks;
            Last.remove_prefix(Blanks);
        }
        if (!Last.empty() && Last[0] == Quote) {
            if (Last.size() < 2 || Last.back() != Quote) return false;
            OnField(Index, Last.substr(1, Last.size() - 2), true);
        } else {
            OnField(Index, Last, false);
        }
    } else if (EndedOnDelimiter) {
        // A line ending with the delimiter empties the last column.
        OnField(Index, Last, false);
    }
    return true;
}

// The records are encoded and written whenever this many characters wait;
// the bytes of a chunk stay below the size the allocator maps afresh.
constexpr size_t EncodeChunkChars = 1 << 15;

} // namespace

// ---- Writing ----

void TZirOvararIzaz::SaveToCSV(const String& FileName, bool Unicode) {
    SaveToCSV(FileName, Unicode ? TEncoding::UTF8() : TEncoding::ASCII());
}

void TZirOvararIzaz::SaveToCSV(const String& FileName, const TGridRect& ARect, bool Unicode) {
    SaveToCSV(FileName, ARect, Unicode ? TEncoding::UTF8() : TEncoding::ASCII());
}

void TZirOvararIzaz::SaveToCSV(const String& FileName, const TEncoding& AEncoding) {
    SaveCSVWorker(FileName, TGridRect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()), AEncoding, false);
}

void TZirOvararIzaz::SaveToCSV(const String& FileName, const TGridRect& ARect, const TEncoding& AEncoding) {
    SaveCSVWorker(FileName, ARect, AEncoding, false);
}

void TZirOvararIzaz::AppendToCSV(const String& FileName, bool Unicode) {
    AppendToCSV(FileName, Unicode ? TEncoding::UTF8() : TEncoding::ASCII());
}

void TZirOvararIzaz::AppendToCSV(const String& FileName, const TEncoding& AEncoding) {
    SaveCSVWorker(FileName, TGridRect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()), AEncoding, true);
}

void TZirOvararIzaz::SaveCSVWorker(const String& FileName, const TGridRect& ARect, const TEncoding& AEncoding,
                                   bool Append) {
    BeginUpdate();
    std::vector<Integer> Collapsed;
    auto Finish = [&] {
        for (Integer R : Collapsed) ContractNode(R);
        EndUpdate();
    };
    try {
        if (SaveHiddenCells()) {
            for (Integer r = 0; r < RowCount(); ++r)
                if (IsNode(r) && GetNodeState(r)) Collapsed.push_back(RealRowIndex(r));
            if (!Collapsed.empty()) ExpandAll();
        }
        const Integer Hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
        const Char Delim = FDelimiter ? FDelimiter : u',';
        const bool Oem = OemConvert();
        // Appending rewrites the file's lines (read in their own encoding)
        // before the new records, all in the requested encoding.
        String Text;
        if (Append && FileExists(FileName)) {
            TStringList Old;
            Old.LoadFromFile(FileName);
            Text = Old.Text();
        }
        // The records, each ended by CR LF, are built in a text that is
        // encoded and written whenever a chunk of it is full (after a whole
        // record, so no character pair is cut): the file is written as it is
        // made, through buffers that are reused, and the cell buffer is
        // reused from cell to cell. The file keeps its old contents until
        // the last record is written: an export that fails on the way (an
        // event raising, a full disk) leaves it as it was.
        TReplacingFileStream File(FileName);
        const std::string Preamble = AEncoding.GetPreamble();
        File.WriteBuffer(Preamble.data(), Int64(Preamble.size()));
        auto WriteText = [&] {
            const std::string Bytes = AEncoding.GetBytes(Text);
            File.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
            Text.clear();
        };
        WriteText();
        Text.reserve(EncodeChunkChars + 1024);
        String T;
        FLastFileProgress = -1;
        ExportNotification(esExportStart, SaveStartRow());
        for (Integer r = ARect.Top; r <= ARect.Bottom; ++r) {
            if (!IsSuppressedRow(r)) {
                ExportNotification(esExportNextRow, r);
                for (Integer c = ARect.Left; c <= ARect.Right + Hidden; ++c) {
                    if (c > ARect.Left) Text += Delim;
                    SaveCell(SaveColumnIndex(c), r, T);
                    // Most texts are written as they are.
                    if (!T.empty() && !FAlwaysQuotes && !Oem && !HoldsFieldSpecial(T, Delim)) {
                        Text += T;
                        continue;
                    }
                    const bool HasQuote = T.find(u'"') != String::npos;
                    if (FQuoteQuoteCells && HasQuote) EscapeQuotesInPlace(T);
                    if (Oem) ConvertToOEM(T);
                    const bool HasDelim = T.find(Delim) != String::npos;
                    const bool Quote =
                        FAlwaysQuotes || (!HasDelim && (T.find(u'"') != String::npos || (!T.empty() && T[0] == u' ')));
                    bool Quoted = false;
                    if (Quote && FQuoteQuoteCells) {
                        Enclose(T);
                        Quoted = true;
                    }
                    if (T.empty()) {
                        if (FJavaCSV)
                            T = u"^";
                        else if (FQuoteEmptyCells)
                            T = u"\"\"";
                    }
                    // A field holding the delimiter or a line break is always
                    // enclosed, once, so the record keeps its fields and stays
                    // one record; JavaCSV writes its line breaks as "~".
                    if (HasDelim || T.find_first_of(u"\r\n") != String::npos) {
                        if (FJavaCSV) {
                            T = LineBreaksToTildes(T);
                            if (HasDelim && !Quoted) Enclose(T);
                        } else if (Multilinecells()) {
                            if (!Quoted) Enclose(T);
                        } else if (Quoted) {
                            CRLFToLF(T);
                        } else {
                            T = StringReplace(T, u"\r\n", u"\v", {rfReplaceAll});
                            Enclose(T);
                        }
                    }
                    Text += T;
                }
                Text += u"\r\n";
                if (Text.size() >= EncodeChunkChars) WriteText();
            }
            if (OnFileProgress && RowCount() > 1)
                FireFileProgress(Integer(std::lround(double(r) / (RowCount() - 1) * 100.0)));
        }
        WriteText();
        File.Commit();
        ExportNotification(esExportDone, -1);
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

// ---- Reading ----

void TZirOvararIzaz::LoadFromCSV(const String& FileName, Integer MaxRows, Integer IgnoreRows) {
    TFileStream File(FileName, fmOpenRead | fmShareDenyNone);
    CheckCSVBytes(File, FDelimiter, MaxRows, IgnoreRows);
    const std::string Bytes = ReadRest(File);
    if (Bytes.empty()) return;
    String Decoded;
    LoadCSVWorker(*LinesOfBytes(Bytes, Decoded, IgnoreRows, FCSVMultilineCellImport), false, MaxRows);
}

void TZirOvararIzaz::LoadFromCSV(const String& FileName, const TEncoding& AEncoding, Integer MaxRows,
                                 Integer IgnoreRows) {
    TFileStream File(FileName, fmOpenRead | fmShareDenyNone);
    CheckCSVBytes(File, FDelimiter, MaxRows, IgnoreRows);
    const std::string Bytes = ReadRest(File);
    if (Bytes.empty()) return;
    const TEncoding* Enc = &AEncoding;
    const Integer Skip = TEncoding::GetBufferEncoding(Bytes, Enc);
    const String Text = AEncoding.GetString(std::string_view(Bytes).substr(size_t(Skip)));
    TCSVLinesOf<Char> Lines(Text, IgnoreRows, FCSVMultilineCellImport);
    LoadCSVWorker(Lines, false, MaxRows);
}

void TZirOvararIzaz::LoadFromCSVStream(TStream& AStream, Integer MaxRows, Integer IgnoreRows) {
    CheckCSVBytes(AStream, FDelimiter, MaxRows, IgnoreRows);
    const std::string Bytes = ReadRest(AStream);
    String Decoded;
    LoadCSVWorker(*LinesOfBytes(Bytes, Decoded, IgnoreRows, FCSVMultilineCellImport), false, MaxRows);
}

void TZirOvararIzaz::InsertFromCSV(const String& FileName, Integer MaxRows, Integer IgnoreRows) {
    TFileStream File(FileName, fmOpenRead | fmShareDenyNone);
    CheckCSVBytes(File, FDelimiter, MaxRows, IgnoreRows);
    const std::string Bytes = ReadRest(File);
    String Decoded;
    LoadCSVWorker(*LinesOfBytes(Bytes, Decoded, IgnoreRows, FCSVMultilineCellImport), true, MaxRows);
}

void TZirOvararIzaz::InsertFromCSV(const String& FileName, const TEncoding& AEncoding, Integer MaxRows,
                                   Integer IgnoreRows) {
    TFileStream File(FileName, fmOpenRead | fmShareDenyNone);
    CheckCSVBytes(File, FDelimiter, MaxRows, IgnoreRows);
    const std::string Bytes = ReadRest(File);
    const TEncoding* Enc = &AEncoding;
    const Integer Skip = TEncoding::GetBufferEncoding(Bytes, Enc);
    const String Text = AEncoding.GetString(std::string_view(Bytes).substr(size_t(Skip)));
    TCSVLinesOf<Char> Lines(Text, IgnoreRows, FCSVMultilineCellImport);
    LoadCSVWorker(Lines, true, MaxRows);
}

void TZirOvararIzaz::LoadCSVWorker(TCSVLines& Lines, bool Insert, Integer MaxRows) {
    const Integer StartCol = SaveStartCol();
    if (Lines.Count() == 0) throw Exception(u"File is empty");

    BeginUpdate();
    const Char SavedDelimiter = FDelimiter;
    try {
        // The file's rows land on real rows, and an insert goes after the
        // last real row: hidden rows come back before the first row is placed
        // (and hide again when the file is refused).
        TLoadTransaction Load(*this);
        Integer Row = SaveStartRow();
        bool FooterSaved = false;
        std::vector<String> FooterTexts;
        if (Insert) {
            Row = RowCount();
            if (FloatingFooter()->Visible() && RowCount() > 0) {
                const Integer Last = RowCount() - 1;
                for (Integer c = 0; c < ColCount(); ++c) FooterTexts.push_back(Cells(c, Last));
                FooterSaved = true;
                Row = Last;
            }
        }

        const Char Delim = FDelimiter ? FDelimiter : DetectDelimiter(Lines);

        const Integer Count = Integer(Lines.Count());
        const Integer N = FLoadFirstRow ? Count : Count - 1;
        const Integer Hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
        const bool Oem = OemConvert();
        String OemLine;
        auto LineAt = [&](Integer i) {
            std::u16string_view Line = Lines.Line(size_t(i));
            if (Oem) {
                OemLine.assign(Line);
                ConvertFromOEM(OemLine);
                Line = OemLine;
            }
            return Line;
        };
        const Integer FirstLine = FLoadFirstRow ? 0 : 1;
        const Integer EndLine = MaxRows <= 0 ? Count : std::min(Count, FirstLine + MaxRows);

        // Every line is checked before the grid changes: a quoted field
        // without its closing quote, or more cells than a load may make,
        // refuse the file.
        Integer MostFields = 0;
        for (Integer i = FirstLine; i < EndLine; ++i) {
            Integer Fields = 0;
            if (!SplitCSVLine(LineAt(i), Delim, FCSVTrimSpaces,
                              [&](Integer Index, std::u16string_view Text, bool) {
                                  CheckLoadedTextLength(Int64(Text.size()));
                                  Fields = Index + 1;
                              }))
                throw EKelGridError(u"Unterminated quoted field in line " + IntToStr(i + 1));
            MostFields = std::max(MostFields, Fields);
        }
        CheckLoadedGridSize(std::max<Int64>(ColCount() + Hidden, Int64(StartCol) + MostFields),
                            Int64(Row) + std::max(EndLine - FirstLine, 0) + FixedFooters());
        if (Insert && FooterSaved) {
            Load.KeepRow(Row);
            for (Integer c = 0; c < ColCount(); ++c) SetCells(c, Row, String());
        }

        FLastFileProgress = -1;
        if (OnFileProgress)
            SetRowCount(Insert ? Count + RowCount() : SaveStartRow() + Count + FixedFooters());

        // The field being stored; its buffer serves every field.
        String Field;
        auto Store = [&](Integer c) {
            if (FJavaCSV)
                Field = TildesToLineBreaks(Field);
            else
                VerticalTabsToCRLF(Field);
            if (c + 1 > ColCount() + Hidden) SetColCount(c + 1 - Hidden);
            DoLoadCell(c, Row, Field);
        };

        Integer Read = 0;
        for (Integer i = FirstLine; i < EndLine; ++i) {
            if (Row >= RowCount() - FixedFooters()) SetRowCount(Row + 1000);
            SplitCSVLine(LineAt(i), Delim, FCSVTrimSpaces, [&](Integer Index, std::u16string_view Text, bool Quoted) {
                Field.assign(Text);
                if (Quoted) CollapseDoubledCharInPlace(Quote, Field);
                Store(StartCol + Index);
            });
            ++Row;
            ++Read;
            if (OnFileProgress && N >= 1) FireFileProgress(Integer(std::lround(double(Read) / N * 100.0)));
        }

        SetRowCount(Row + FixedFooters());
        if (FooterSaved) {
            const Integer Last = RowCount() - 1;
            Load.KeepRow(Last);
            for (Integer c = 0; c < ColCount() && c < Integer(FooterTexts.size()); ++c) SetCells(c, Last, FooterTexts[size_t(c)]);
        }
        Load.Commit();
    } catch (...) {
        FDelimiter = SavedDelimiter;
        EndUpdate();
        throw;
    }
    FDelimiter = SavedDelimiter;
    EndUpdate();
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    RecalcFooter(-1);
}
