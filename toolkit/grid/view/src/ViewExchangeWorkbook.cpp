// Workbook exchange: .xlsx written with libxlsxwriter or by editing the
// file's package, .xlsx read from its package, legacy .xls read from the
// records of its workbook stream.

#include "Hourglass.h"
#include "LoadTransaction.h"
#include "OfficePackage.h"
#include "XlsCells.h"
#include "XlsRecords.h"
#include "grid/GridError.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/RarEvad.h"
#include "os/FileUtils.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "rtl/Format.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libxml/tree.h>
#include <map>
#include <memory>
#include <unordered_map>
#include <xlsxwriter.h>

using namespace detail;

namespace {

// These limits bound both reading and writing. The last column, 16384, is "XFD": 24 * 676 + 6 * 26
// + 4.
constexpr Integer MaxSheetColumns = 16384;
constexpr Integer MaxSheetRows = 1048576;
constexpr const char* MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* WorksheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* WorksheetRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

// Being noreturn, it can close a function that returns a value, as in OpenWorkbook and TargetOf,
// without a return statement after it.
[[noreturn]] void IncorrectFile() { throw Exception(u"Incorrect Excel file"); }

// One cell of a sheet (1-based); Error cells are left out of the grid.
struct TSheetCell {
    Integer Row = 0;
    Integer Col = 0;
    bool Error = false;
    String Text;
};

// The common face of the two file formats, so that loading a sheet does not depend on which one it
// reads. An index passed to ReadSheet counts in the order of SheetNames, and ActiveSheet gives
// such an index, or 0 when the file names a sheet that does not exist.
class TWorkbookReader {
public:
    // Readers are destroyed through a pointer to this base, which needs the virtual destructor.
    virtual ~TWorkbookReader() = default;
    virtual std::vector<String> SheetNames() = 0;
    virtual size_t ActiveSheet() = 0;
    virtual std::vector<TSheetCell> ReadSheet(size_t Index) = 0;
};

// A serial date of the workbook as a text in the program's format settings.
// A serial beyond the dates the program can show stays a number.
String SerialDateText(double Serial, bool Date1904) {
    // TDateTime counts days from 1899-12-30. The 1900 system counts a 29 February 1900 that did
    // not exist, so serials below 60 need one day more: serial 1 becomes 2, which is 1900-01-01,
    // while serial 61 is 1900-03-01 in both counts. The 1904 system starts 1462 days later.
    TDateTime D = Date1904 ? Serial + 1462.0 : (Serial < 60.0 ? Serial + 1.0 : Serial);
    // A serial between 0 and 1 is a time of day without a date. It drops the extra day added
    // above, so 0.5 stays 0.5, noon.
    if (std::floor(Serial) == 0.0 && !Date1904) D = Serial;
    // The bounds enclose the years 1 to 9999. Written as a negated test, it also sends a NaN to
    // FloatToStr.
    if (!(D > -693594.0 && D < 2958466.0)) return FloatToStr(Serial);
    if (D == std::floor(D)) return DateToStr(D);
    // Here the serial has a fraction but no whole day, so only the time is shown. This also covers
    // the 1904 system, where 0.25 has become 1462.25 and TimeToStr uses just the fraction.
    if (std::floor(std::fabs(Serial)) == 0.0) return TimeToStr(D);
    return DateTimeToStr(D);
}

// Whether a number format shows a date or a time.
bool IsDateFormat(Integer Id, const std::string& Code) {
    // Built-in formats are known by their number and need no format code in the file, so the
    // number is tested before the code.
    if ((Id >= 14 && Id <= 22) || (Id >= 45 && Id <= 47)) return true;
    if (Code.empty()) return false;
    bool InQuote = false;
    // Looks for a date or time letter that is a live part of the code. "yyyy-mm-dd" is settled by
    // its first letter, while in 0 "days" the letters stand inside quotes and do not count.
    // "General" contains none of the letters looked for.
    for (size_t i = 0; i < Code.size(); ++i) {
        const char Ch = Code[i];
        if (InQuote) {
            InQuote = Ch != '"';
        } else if (Ch == '"') {
            InQuote = true;
        } else if (Ch == '\\' || Ch == '_' || Ch == '*') {
            // The character after a backslash, underscore or asterisk is a literal, a width to
            // leave blank or a fill character, so it is stepped over even when it is a letter such
            // as "d".
            ++i;
        } else if (Ch == '[') {
            const size_t End = Code.find(']', i);
            if (End == std::string::npos) return false;
            const std::string Inside = Code.substr(i + 1, End - i - 1);
            // Elapsed-time brackets ([h], [mm], [ss]) are times; colours and conditions are not.
            if (!Inside.empty() && std::strchr("hHmMsS", Inside[0]) && Inside.find_first_not_of("hHmMsS") == std::string::npos)
                return true;
            i = End;
        } else if (std::strchr("dDmMyYhHsS", Ch)) {
            return true;
        }
    }
    return false;
}

bool ParseDouble(const std::string& Text, double& Value) {
    const char* End = Text.data() + Text.size();
    // from_chars ignores the locale, so the decimal separator is a point whatever the program's
    // settings. The whole text has to be used up: "1.5x" is refused, as are infinities and NaN.
    auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
    return Ec == std::errc() && Ptr == End && std::isfinite(Value);
}

// "BC12" -> column 55, row 12; false for anything else or beyond a sheet.
bool ParseCellRef(const std::string& Ref, Integer& Col, Integer& Row) {
    size_t i = 0;
    Integer C = 0;
    while (i < Ref.size() && Ref[i] >= 'A' && Ref[i] <= 'Z') {
        // Letters are digits from 1 to 26: "BC" gives 2 * 26 + 3 = 55. The limit is tested after
        // each letter, and after each digit below, so a long run cannot overflow the number.
        C = C * 26 + (Ref[i] - 'A' + 1);
        if (C > MaxSheetColumns) return false;
        ++i;
    }
    Integer R = 0;
    const size_t Digits = i;
    while (i < Ref.size() && Ref[i] >= '0' && Ref[i] <= '9') {
        R = R * 10 + (Ref[i] - '0');
        if (R > MaxSheetRows) return false;
        ++i;
    }
    if (i != Ref.size() || (Digits == 0 && C == 0)) return false;
    Col = C;
    // A reference made of letters alone is accepted and reports row 0, which callers must expect.
    // A written row of 0, as in "A0", is refused by the return below, and digits without letters
    // were refused above.
    Row = i > Digits ? R : 0;
    return C > 0 && (Row > 0 || i == Digits);
}

// ---- OOXML texts ----

bool IsHexDigit(Char Ch) {
    return (Ch >= u'0' && Ch <= u'9') || (Ch >= u'a' && Ch <= u'f') || (Ch >= u'A' && Ch <= u'F');
}

// Whether Text holds OOXML's escape "_xHHHH_" at At.
bool IsOoxmlEscapeAt(const String& Text, size_t At) {
    // The escape is seven characters long; the length test comes first because the others index up
    // to At + 6.
    if (At + 7 > Text.size() || Text[At] != u'_' || Text[At + 1] != u'x' || Text[At + 6] != u'_') return false;
    return std::all_of(Text.begin() + std::ptrdiff_t(At) + 2, Text.begin() + std::ptrdiff_t(At) + 6, IsHexDigit);
}

// A cell's text as a workbook holds it: at most 32767 characters, a line
// break as the one LF a spreadsheet cell uses, and a text that reads like
// OOXML's "_xHHHH_" escape kept literal (its underscore escaped). With
// EscapeControls every other control character becomes "_xHHHH_" too (the
// workbook writer library does that itself, but takes C strings: a NUL is
// always escaped here).
std::string CellUtf8(const String& Text, bool EscapeControls) {
    // Line breaks are shortened before the text is cut, so a CR LF pair uses up one character of
    // the limit rather than two.
    String T = StringReplace(Text, u"\r\n", u"\n", {rfReplaceAll});
    if (T.size() > 32767) {
        T.resize(32767);
        // The cut may fall between the two halves of a surrogate pair. The first half alone would
        // not be valid text, so it goes too.
        if (T.back() >= 0xD800 && T.back() <= 0xDBFF) T.pop_back();
    }
    String Out;
    Out.reserve(T.size());
    for (size_t i = 0; i < T.size(); ++i) {
        const Char Ch = T[i];
        // The text "_x0041_" is written as "_x005F_x0041_". Read back, the first seven characters
        // decode to the underscore and "x0041_" follows as it is, so the cell does not turn into
        // "A".
        if (Ch == u'_' && IsOoxmlEscapeAt(T, i))
            Out += u"_x005F_";
        else if ((EscapeControls || Ch == 0) && Ch < 0x20 && Ch != u'\t' && Ch != u'\n')
            Out += u"_x" + IntToHex(Integer(Ch), 4) + u"_";
        else
            Out += Ch;
    }
    return Utf8(Out);
}

// A workbook text with OOXML's "_xHHHH_" escapes decoded.
String CellText(const std::string& Utf8Text) {
    const String Text = FromUtf8(Utf8Text);
    if (Text.find(u"_x") == String::npos) return Text;
    String Out;
    Out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (IsOoxmlEscapeAt(Text, i)) {
            Out += Char(std::stoi(Utf8(Text.substr(i + 2, 4)), nullptr, 16));
            // With the loop's own step this passes all seven characters of the escape. Decoded
            // characters are not looked at again, so an escaped underscore cannot start a new
            // escape.
            i += 6;
        } else {
            Out += Text[i];
        }
    }
    return Out;
}

// ---- .xlsx ----

class TXlsxReader : public TWorkbookReader {
public:
    // Collects what every sheet needs: the sheet names and their parts, the date system, the
    // active sheet, the shared strings and the date styles. The sheets themselves are read later
    // from FPackage, which is therefore kept as a member.
    explicit TXlsxReader(const String& FileName) : FPackage(Utf8(FileName), false) {
        FMain = MainPartName(FPackage);
        TXmlDoc Book = ParsePart(FPackage.Read(FMain));
        TXmlDoc Rels = ParsePart(FPackage.Read(RelsPartOf(FMain)));
        // A sheet entry names its part only through a relationship id, so the ids are gathered
        // before the sheets are listed.
        std::map<std::string, std::string> Targets;
        std::string SharedPart, StylesPart;
        for (xmlNode* N = xmlDocGetRootElement(Rels.get())->children; N; N = N->next) {
            if (!IsElement(N, "Relationship")) continue;
            const std::string Type = Attr(N, "Type"), Target = ResolveTarget(FMain, Attr(N, "Target"));
            Targets[Attr(N, "Id")] = Target;
            if (Type.ends_with("/sharedStrings")) SharedPart = Target;
            if (Type.ends_with("/styles")) StylesPart = Target;
        }
        xmlNode* Root = xmlDocGetRootElement(Book.get());
        for (xmlNode* N = FirstChild(FirstChild(Root, "sheets"), "sheet"); N; N = N->next) {
            if (!IsElement(N, "sheet")) continue;
            // Names and parts are added in the same step, so one index means the same sheet in
            // both vectors.
            FNames.push_back(FromUtf8(Attr(N, "name")));
            FParts.push_back(Targets[Attr(N, "id", RelNamespace)]);
        }
        if (xmlNode* Pr = FirstChild(Root, "workbookPr")) {
            const std::string D = Attr(Pr, "date1904");
            FDate1904 = D == "1" || D == "true";
        }
        if (xmlNode* View = FirstChild(FirstChild(Root, "bookViews"), "workbookView")) {
            const std::string Tab = Attr(View, "activeTab");
            // A negative tab number becomes 0 before the conversion to size_t, where it would turn
            // into a huge index.
            if (!Tab.empty()) FActive = size_t(std::max(0, std::atoi(Tab.c_str())));
        }
        // Both parts may be absent. Without styles every number is shown as a number; without
        // shared strings the table has no items, and a cell that refers to one is refused.
        if (!SharedPart.empty() && FPackage.Has(SharedPart)) ReadSharedStrings(SharedPart);
        if (!StylesPart.empty() && FPackage.Has(StylesPart)) ReadStyles(StylesPart);
    }

    std::vector<String> SheetNames() override { return FNames; }
    size_t ActiveSheet() override { return FActive < FNames.size() ? FActive : 0; }

    // The sheet is read node by node: memory follows the cells that hold a
    // value, and a sheet whose cells span more than a load may make, or that
    // holds more cell elements than such a grid has, is refused as it comes.
    std::vector<TSheetCell> ReadSheet(size_t Index) override {
        TPartReader Part(FPackage, FParts.at(Index));
        std::vector<TSheetCell> Cells;
        Integer MinRow = MaxSheetRows + 1, MaxRow = 0, MinCol = MaxSheetColumns + 1, MaxCol = 0;
        Int64 CellElements = 0;
        bool InData = false;
        Integer RowNo = 0, ColNo = 0;
        while (Part.Next()) {
            if (Part.IsStart("sheetData")) {
                // An empty sheetData element has no end event to clear the flag again, so it must
                // not set it.
                InData = !Part.IsEmptyElement();
            } else if (Part.IsEnd("sheetData")) {
                InData = false;
            } else if (InData && Part.IsStart("row")) {
                const std::string R = Part.Attr("r");
                // Rows and cells may leave out their reference; they then follow directly on the
                // one before. After row 5, a row without a number is row 6, and its first cell
                // without a reference is in column 1.
                RowNo = R.empty() ? RowNo + 1 : std::atoi(R.c_str());
                if (RowNo < 1 || RowNo > MaxSheetRows) IncorrectFile();
                ColNo = 0;
            } else if (InData && Part.IsStart("c")) {
                // Every cell element is counted, including those that carry only a format, so the
                // work is bounded even where no cell ends up in the result.
                if (++CellElements > MaxLoadedCellCount) IncorrectFile();
                const std::string Ref = Part.Attr("r");
                Integer RefCol = 0, RefRow = 0;
                if (Ref.empty()) {
                    ++ColNo;
                } else if (ParseCellRef(Ref, RefCol, RefRow) && (RefRow == 0 || RefRow == RowNo)) {
                    ColNo = RefCol;
                } else {
                    IncorrectFile();
                }
                if (ColNo > MaxSheetColumns || RowNo < 1) IncorrectFile();
                TSheetCell Cell;
                Cell.Row = RowNo;
                Cell.Col = ColNo;
                // CellValue reads on to the end of the cell, whatever it returns. A cell without a
                // value is dropped before the extents are updated, so formatted but empty cells do
                // not enlarge the grid.
                if (!CellValue(Part, Cell)) continue;
                MinRow = std::min(MinRow, RowNo), MaxRow = std::max(MaxRow, RowNo);
                MinCol = std::min(MinCol, ColNo), MaxCol = std::max(MaxCol, ColNo);
                // The span is tested, not the number of cells: A1 and C5 alone already need 3
                // columns and 5 rows. The test runs for each cell so that loading stops as soon as
                // the span is too large.
                CheckLoadedGridSize(Int64(MaxCol) - MinCol + 1, Int64(MaxRow) - MinRow + 1);
                Cells.push_back(std::move(Cell));
            }
        }
        return Cells;
    }

private:
    // The value of the cell element the reader is on, read up to its end, as
    // text; false for a cell without a value.
    bool CellValue(TPartReader& Part, TSheetCell& Cell) {
        // The attributes are fetched first because the Next calls below move the reader off the
        // cell element.
        const std::string Type = Part.Attr("t");
        const std::string Style = Part.Attr("s");
        // An empty element has no end event. Going on to the loop would run past this cell and
        // swallow the ones after it.
        if (Part.IsEmptyElement()) return false;
        bool HasValue = false, HasInline = false;
        std::string Value, Inline;
        while (Part.Next() && !Part.IsEnd("c")) {
            // The value and the inline text are gathered separately and judged only at the end of
            // the cell, where the type decides which of them counts.
            if (Part.IsStart("v") && !Part.IsEmptyElement()) {
                HasValue = true;
                Value = ElementText(Part, "v");
            } else if (Part.IsStart("v")) {
                HasValue = true;
            } else if (Part.IsStart("is")) {
                HasInline = true;
                if (!Part.IsEmptyElement()) Inline = RichText(Part, "is");
            }
        }
        if (Type == "inlineStr") {
            if (!HasInline) return false;
            Cell.Text = CellText(Inline);
            return true;
        }
        if (!HasValue) return false;
        // A formula whose result was never calculated has an empty value.
        if (Value.empty() && Type != "str") return false;
        if (Type == "s") {
            const long Index = std::atol(Value.c_str());
            // The offset table has one entry more than there are items. With three items it has
            // four, so index 2 passes (3 < 4) and index 3 is refused.
            if (Index < 0 || size_t(Index) + 1 >= FSharedStart.size()) IncorrectFile();
            Cell.Text = FSharedPool.substr(FSharedStart[size_t(Index)],
                                           FSharedStart[size_t(Index) + 1] - FSharedStart[size_t(Index)]);
        } else if (Type == "e") {
            // The cell is still returned, so it counts towards the used range although its text is
            // not stored.
            Cell.Error = true;
        } else if (Type == "b") {
            Cell.Text = Value == "1" ? u"True" : u"False";
        } else if (Type == "str" || Type == "d") {
            Cell.Text = Type == "str" ? CellText(Value) : FromUtf8(Value);
        } else {
            // Any other type, and a missing one, means a number. Whether it is a date depends only
            // on the cell's style; a cell without a style uses the first, and an index beyond the
            // table leaves a plain number.
            double Number = 0;
            if (!ParseDouble(Value, Number)) IncorrectFile();
            const size_t StyleIndex = Style.empty() ? 0 : size_t(std::atol(Style.c_str()));
            const bool IsDate = StyleIndex < FDateStyles.size() && FDateStyles[StyleIndex];
            Cell.Text = IsDate ? SerialDateText(Number, FDate1904) : FloatToStr(Number);
        }
        return true;
    }

    // Appends character data to a cell's text, bounded as every loaded text.
    static void AppendText(std::string& Out, const char* Text) {
        Out += Text;
        // UTF-8 has at least as many bytes as UTF-16 has units; a generous check on bytes.
        if (Int64(Out.size()) > 4 * MaxLoadedTextLength) CheckLoadedTextLength(Int64(Out.size()));
    }

    // The text of the element the reader is on (not empty), read up to its end.
    static std::string ElementText(TPartReader& Part, const char* LocalName) {
        std::string Out;
        // The characters of one element can come in several text nodes, so they are joined until
        // the end tag.
        while (Part.Next() && !Part.IsEnd(LocalName))
            if (Part.IsText()) AppendText(Out, Part.Value());
        return Out;
    }

    // The text of a string item the reader is on (not empty): its own text or
    // its runs' texts, phonetic hints left out; read up to its end.
    static std::string RichText(TPartReader& Part, const char* LocalName) {
        std::string Out;
        // Phonetic runs hold "t" elements of their own, so InText alone would let their text in;
        // the counter shuts it out. Blanks between the elements are left out because InText is
        // false there.
        Integer Phonetic = 0;
        bool InText = false;
        while (Part.Next() && !Part.IsEnd(LocalName)) {
            if (Part.IsStart("rPh") && !Part.IsEmptyElement())
                ++Phonetic;
            else if (Part.IsEnd("rPh"))
                --Phonetic;
            else if (Part.IsStart("t") && !Part.IsEmptyElement())
                InText = true;
            else if (Part.IsEnd("t"))
                InText = false;
            else if (InText && Phonetic == 0 && Part.IsText())
                AppendText(Out, Part.Value());
        }
        return Out;
    }

    // The shared strings, kept in one pool: a part of millions of short items
    // costs their characters and one offset each. More items than a load may
    // make cells are refused.
    void ReadSharedStrings(const std::string& Name) {
        TPartReader Part(FPackage, Name);
        FSharedStart.assign(1, 0);
        while (Part.Next()) {
            if (!Part.IsStart("si")) continue;
            // The table already has one entry more than the items stored, so its size equals the
            // number of the item now being read.
            if (Int64(FSharedStart.size()) > MaxLoadedCellCount) IncorrectFile();
            // An empty item adds no characters but still gets its offset; without it every later
            // index would point one item too far. The items "ab", "" and "c" give the offsets 0,
            // 2, 2, 3.
            if (!Part.IsEmptyElement()) {
                const String Text = CellText(RichText(Part, "si"));
                CheckLoadedTextLength(Int64(Text.size()));
                FSharedPool += Text;
            }
            FSharedStart.push_back(FSharedPool.size());
        }
    }

    void ReadStyles(const std::string& Part) {
        TXmlDoc Doc = ParsePart(FPackage.Read(Part));
        xmlNode* Root = xmlDocGetRootElement(Doc.get());
        std::map<Integer, std::string> Codes;
        // The step sets N to null, so the outer loop runs at most once and serves as a test that
        // the element exists and has children.
        for (xmlNode* N = FirstChild(Root, "numFmts"); N && N->children; N = nullptr)
            for (xmlNode* F = N->children; F; F = F->next)
                if (IsElement(F, "numFmt")) Codes[std::atoi(Attr(F, "numFmtId").c_str())] = Attr(F, "formatCode");
        if (xmlNode* Xfs = FirstChild(Root, "cellXfs"))
            for (xmlNode* F = Xfs->children; F; F = F->next)
                if (IsElement(F, "xf")) {
                    const Integer Id = std::atoi(Attr(F, "numFmtId").c_str());
                    const auto It = Codes.find(Id);
                    // Entries are added in the order of the xf elements, since a cell's "s"
                    // attribute is a position in that list. A format without a code in the file
                    // passes an empty one and is judged by its number alone.
                    FDateStyles.push_back(IsDateFormat(Id, It == Codes.end() ? std::string() : It->second));
                }
    }

    TOfficePackage FPackage;
    std::string FMain;
    std::vector<String> FNames;
    std::vector<std::string> FParts;
    String FSharedPool;
    std::vector<size_t> FSharedStart{0}; // item i is FSharedPool[FSharedStart[i], FSharedStart[i + 1])
    std::vector<bool> FDateStyles;
    bool FDate1904 = false;
    size_t FActive = 0;
};

// ---- legacy .xls ----

class TXlsReader : public TWorkbookReader {
public:
    // Every sheet is read once at the start: a damaged one refuses the
    // whole file, whichever sheet is asked for.
    explicit TXlsReader(const String& FileName) : FBook(ReadXlsBook(ReadXlsWorkbookStream(Utf8(FileName)))) {
        CheckXlsSheets(FBook);
        // One flag for each entry of XfFormats in the same order, because a cell's Xf value
        // indexes FDateXfs later.
        for (const uint16_t Format : FBook.XfFormats) {
            const auto Code = FBook.FormatCodes.find(Format);
            FDateXfs.push_back(IsDateFormat(Format, Code == FBook.FormatCodes.end() ? std::string() : Utf8(Code->second)));
        }
    }

    std::vector<String> SheetNames() override {
        std::vector<String> Names;
        for (const TXlsSheetEntry& Sheet : FBook.Sheets) Names.push_back(Sheet.Name);
        return Names;
    }
    size_t ActiveSheet() override { return FBook.ActiveSheet < FBook.Sheets.size() ? FBook.ActiveSheet : 0; }

    std::vector<TSheetCell> ReadSheet(size_t Index) override {
        std::vector<TSheetCell> Cells;
        // ReadXlsSheet hands over the cells one at a time. Its rows and columns count from 0,
        // whereas TSheetCell counts from 1, and the text is moved out of the record instead of
        // being copied.
        ReadXlsSheet(FBook, Index, [&](TXlsCell& C) {
            TSheetCell& Cell = Cells.emplace_back();
            Cell.Row = Integer(C.Row) + 1;
            Cell.Col = Integer(C.Col) + 1;
            switch (C.Kind) {
            case TXlsValue::Number: {
                const bool IsDate = C.Xf < FDateXfs.size() && FDateXfs[C.Xf];
                Cell.Text = IsDate ? SerialDateText(C.Number, FBook.Date1904) : FloatToStr(C.Number);
                break;
            }
            case TXlsValue::Text: Cell.Text = std::move(C.Text); break;
            case TXlsValue::Truth: Cell.Text = C.Truth ? u"True" : u"False"; break;
            case TXlsValue::Error: Cell.Error = true; break;
            }
        });
        return Cells;
    }

private:
    TXlsBook FBook;
    std::vector<bool> FDateXfs; // by cell format: whether its numbers are dates
};

// The reader for the file's content: a zip package or a compound document.
std::unique_ptr<TWorkbookReader> OpenWorkbook(const String& FileName) {
    unsigned char Magic[8] = {};
    {
        TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
        if (Stream.Read(Magic, 8) != 8) IncorrectFile();
    }
    static const unsigned char Zip[4] = {'P', 'K', 3, 4};
    static const unsigned char Compound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // The constructors already read parts of the file, so they have to stand inside the try block
    // for their package errors to become the common message. A file with neither signature gets
    // that message too.
    try {
        if (std::memcmp(Magic, Zip, 4) == 0) return std::make_unique<TXlsxReader>(FileName);
        if (std::memcmp(Magic, Compound, 8) == 0) return std::make_unique<TXlsReader>(FileName);
    } catch (const EOfficePackageError&) {
        IncorrectFile();
    }
    IncorrectFile();
}

// ---- writing ----

// Excel's rules for a sheet name.
void CheckSheetName(const String& Name) {
    // The test for an empty name stands first because front and back need at least one character.
    if (Name.empty() || Name.size() > 31 || Name.find_first_of(u":\\/?*[]") != String::npos ||
        Name.front() == u'\'' || Name.back() == u'\'')
        throw EKelGridError(u"Invalid worksheet name " + Name);
}

// A text is written as a number only when it is the number's own rendering
// (at most 15 significant digits, no zeros in front, no exponent or plus
// sign): "007", "0612345678", "1e5" and longer digit strings stay texts, so
// a spreadsheet shows and gives back exactly what the cell held.
bool CellNumber(const String& Text, double& Value) {
    // "1.50" parses to 1.5, whose rendering is "1.5", so it stays a text; "12" renders as itself
    // and becomes a number. The comparison comes last since it needs the parsed value.
    return !Text.empty() && TryStrToFloat(Text, Value) && std::isfinite(Value) && FloatToStr(Value) == Text;
}

void CheckSheetSize(size_t Rows, size_t Cols, Integer FirstRow) {
    // The last row used is FirstRow + Rows - 1: ten rows from row 5 end in row 14.
    if (Cols > size_t(MaxSheetColumns) || Rows + size_t(FirstRow) - 1 > size_t(MaxSheetRows))
        throw EKelGridError(u"The grid does not fit into a worksheet");
}

void WriteNewWorkbook(const String& FileName, const String& SheetName, const std::vector<std::vector<String>>& Rows) {
    CheckSheetSize(Rows.size(), Rows.empty() ? 0 : Rows[0].size(), 1);
    // The workbook is written beside the target and put in its place only
    // when whole.
    TReplacingFileStream File(FileName);
    lxw_workbook* Book = workbook_new(File.TemporaryFileName().c_str());
    if (!Book) throw EKelGridError(u"Cannot create " + FileName);
    lxw_worksheet* Sheet = workbook_add_worksheet(Book, Utf8(SheetName).c_str());
    // A missing sheet is recorded as an error instead of being thrown at once, so the loops are
    // skipped and workbook_close below still runs.
    lxw_error Error = Sheet ? LXW_NO_ERROR : LXW_ERROR_SHEETNAME_ALREADY_USED;
    for (size_t r = 0; r < Rows.size() && Error == LXW_NO_ERROR; ++r)
        for (size_t c = 0; c < Rows[r].size() && Error == LXW_NO_ERROR; ++c) {
            const String& Text = Rows[r][c];
            double Number = 0;
            if (Text.empty()) continue;
            if (CellNumber(Text, Number))
                Error = worksheet_write_number(Sheet, lxw_row_t(r), lxw_col_t(c), Number, nullptr);
            else
                Error = worksheet_write_string(Sheet, lxw_row_t(r), lxw_col_t(c), CellUtf8(Text, false).c_str(), nullptr);
        }
    // Closing writes the file and frees the workbook, so it runs after a failed cell as well,
    // before anything is thrown. The first error is the one reported; the closing error counts
    // only when there was none. Commit has to wait until this has succeeded.
    const lxw_error CloseError = workbook_close(Book);
    if (Error == LXW_NO_ERROR) Error = CloseError;
    if (Error != LXW_NO_ERROR)
        throw EKelGridError(u"Cannot write " + FileName + u": " + FromUtf8(lxw_strerror(Error)));
    File.Commit();
}

// to_chars gives the shortest digits that read back as the same number, with a point as separator
// in any locale. The text shown in the cell may use another separator, so it is not copied into
// the file.
std::string NumberText(double Value) {
    char Buffer[64];
    auto [Ptr, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Ptr);
}

// Gives every row and cell of the sheet data its explicit reference.
void NumberSheetData(xmlNode* Data) {
    // WriteSheetBlock removes and inserts cells. One whose place is only implied by its neighbours
    // would then move, so the places are written out beforehand. Cells with no reference, "D1" and
    // no reference become A1, D1 and E1.
    Integer RowNo = 0;
    for (xmlNode* Row = Data->children; Row; Row = Row->next) {
        if (!IsElement(Row, "row")) continue;
        const std::string R = Attr(Row, "r");
        RowNo = R.empty() ? RowNo + 1 : std::atoi(R.c_str());
        if (RowNo < 1 || RowNo > MaxSheetRows) IncorrectFile();
        xmlSetProp(Row, X("r"), X(std::to_string(RowNo)));
        Integer ColNo = 0;
        for (xmlNode* C = Row->children; C; C = C->next) {
            if (!IsElement(C, "c")) continue;
            const std::string Ref = Attr(C, "r");
            Integer RefCol = 0, RefRow = 0;
            if (Ref.empty()) ++ColNo;
            else if (ParseCellRef(Ref, RefCol, RefRow)) ColNo = RefCol;
            else IncorrectFile();
            if (ColNo > MaxSheetColumns) IncorrectFile();
            // The row part is taken from the enclosing row, whatever the old reference said.
            xmlSetProp(C, X("r"), X(Utf8(TZirOvararIzaz::WorkbookColumnName(ColNo)) + std::to_string(RowNo)));
        }
    }
}

// Relies on NumberSheetData having run, so that each cell has a reference that parses; otherwise
// the result would be 0.
Integer CellColumn(xmlNode* C) {
    Integer Col = 0, Row = 0;
    ParseCellRef(Attr(C, "r"), Col, Row);
    return Col;
}

// Writes the rows into the sheet from row FirstRow, column A on: the cells
// of the block are replaced (an empty text leaves its cell empty), every
// other cell stays.
void WriteSheetBlock(xmlDoc* Doc, Integer FirstRow, const std::vector<std::vector<String>>& Rows) {
    xmlNode* Root = xmlDocGetRootElement(Doc);
    xmlNode* Data = FirstChild(Root, "sheetData");
    if (!Data) IncorrectFile();
    // Must come first: the row map and the column tests below read the references it writes.
    NumberSheetData(Data);
    xmlNs* Ns = Data->ns;
    // Ordered by row number, so the row that has to follow a new one can be looked up.
    std::map<Integer, xmlNode*> RowNodes;
    for (xmlNode* Row = Data->children; Row; Row = Row->next)
        if (IsElement(Row, "row")) RowNodes[std::atoi(Attr(Row, "r").c_str())] = Row;
    for (size_t i = 0; i < Rows.size(); ++i) {
        const Integer RowNo = FirstRow + Integer(i);
        const std::vector<String>& Values = Rows[i];
        const Integer Width = Integer(Values.size());
        const bool AnyValue = std::any_of(Values.begin(), Values.end(), [](const String& S) { return !S.empty(); });
        xmlNode* Row = nullptr;
        if (auto It = RowNodes.find(RowNo); It != RowNodes.end()) {
            // An existing row element is reused, which keeps its own attributes, such as a height.
            // A row that neither exists nor gets a value is passed over, as there is nothing to
            // clear or write.
            Row = It->second;
        } else if (AnyValue) {
            Row = xmlNewDocNode(Doc, Ns, X("row"), nullptr);
            xmlSetProp(Row, X("r"), X(std::to_string(RowNo)));
            // Rows must stand in ascending order in the sheet. With rows 1 and 4 present, a new
            // row 3 goes in front of row 4; with no later row it goes to the end.
            auto Next = RowNodes.upper_bound(RowNo);
            if (Next != RowNodes.end()) xmlAddPrevSibling(Next->second, Row);
            else xmlAddChild(Data, Row);
            RowNodes[RowNo] = Row;
        } else {
            continue;
        }
        // The optional "spans" hint may no longer fit once the row's cells have changed, so it is
        // dropped.
        xmlUnsetProp(Row, X("spans"));
        xmlNode* After = nullptr; // the first remaining cell right of the block
        for (xmlNode* C = Row->children; C;) {
            // The next node is fetched before the current one may be freed.
            xmlNode* Next = C->next;
            if (IsElement(C, "c")) {
                // For a block three columns wide, a row with cells A, B, D and F loses A and B,
                // and D becomes the mark the new cells go in front of. Cells right of the block
                // keep their values and formats.
                if (CellColumn(C) <= Width) {
                    xmlUnlinkNode(C);
                    xmlFreeNode(C);
                } else if (!After) {
                    After = C;
                }
            }
            C = Next;
        }
        for (Integer c = 0; c < Width; ++c) {
            const String& Text = Values[size_t(c)];
            if (Text.empty()) continue;
            xmlNode* Cell = xmlNewDocNode(Doc, Ns, X("c"), nullptr);
            xmlSetProp(Cell, X("r"), X(Utf8(TZirOvararIzaz::WorkbookColumnName(c + 1)) + std::to_string(RowNo)));
            double Number = 0;
            if (CellNumber(Text, Number)) {
                // xmlNewTextChild escapes characters such as "&" and "<" in the content, which
                // xmlNewChild does not do.
                xmlNewTextChild(Cell, Ns, X("v"), X(NumberText(Number)));
            } else {
                xmlSetProp(Cell, X("t"), X("inlineStr"));
                xmlNode* Is = xmlNewChild(Cell, Ns, X("is"), nullptr);
                xmlNode* T = xmlNewTextChild(Is, Ns, X("t"), X(CellUtf8(Text, true)));
                // Without xml:space="preserve" a reader may drop blanks at the start or end of the
                // text.
                xmlNodeSetSpacePreserve(T, 1);
            }
            // New cells are created from left to right and each goes in front of the same mark, so
            // the row stays in column order.
            if (After) xmlAddPrevSibling(After, Cell);
            else xmlAddChild(Row, Cell);
        }
    }
    // The dimension follows the cells now present.
    if (xmlNode* Dim = FirstChild(Root, "dimension")) {
        // 0 means "nothing found yet", which works because rows and columns count from 1. Cells
        // from B2 to D7 give "B2:D7", a single cell gives "B2", and a sheet without cells gives
        // "A1".
        Integer MinR = 0, MaxR = 0, MinC = 0, MaxC = 0;
        for (xmlNode* Row = Data->children; Row; Row = Row->next)
            for (xmlNode* C = IsElement(Row, "row") ? Row->children : nullptr; C; C = C->next) {
                if (!IsElement(C, "c")) continue;
                Integer Col = 0, R = 0;
                ParseCellRef(Attr(C, "r"), Col, R);
                MinR = MinR ? std::min(MinR, R) : R, MaxR = std::max(MaxR, R);
                MinC = MinC ? std::min(MinC, Col) : Col, MaxC = std::max(MaxC, Col);
            }
        std::string Ref = "A1";
        if (MinR) {
            Ref = Utf8(TZirOvararIzaz::WorkbookColumnName(MinC)) + std::to_string(MinR);
            if (MinR != MaxR || MinC != MaxC)
                Ref += ":" + Utf8(TZirOvararIzaz::WorkbookColumnName(MaxC)) + std::to_string(MaxR);
        }
        xmlSetProp(Dim, X("ref"), X(Ref));
    }
}

// The row of a sheet's active cell (1 when it has none).
Integer ActiveCellRow(xmlDoc* Sheet) {
    xmlNode* Views = FirstChild(xmlDocGetRootElement(Sheet), "sheetViews");
    for (xmlNode* View = Views ? Views->children : nullptr; View; View = View->next)
        for (xmlNode* Sel = IsElement(View, "sheetView") ? View->children : nullptr; Sel; Sel = Sel->next)
            if (IsElement(Sel, "selection")) {
                Integer Col = 0, Row = 0;
                // A sheet can have several selections, for example one for each pane. The first
                // with a usable active cell decides.
                if (ParseCellRef(Attr(Sel, "activeCell"), Col, Row) && Row > 0) return Row;
            }
    return 1;
}

// Writes the rows into a sheet of an existing workbook package: the named
// sheet (the last of that name; added when missing) from row 1, or the
// active sheet from its active cell's row on.
void EditWorkbook(const String& FileName, const String* SheetName, const std::vector<std::vector<String>>& Rows) {
    // All changes are made to parsed copies of the parts, and the package is handed the results
    // only at the end. A refusal on the way, for a missing part or a block that does not fit,
    // therefore comes before the first change to it.
    TOfficePackage Package(Utf8(FileName), false);
    const std::string Main = MainPartName(Package);
    const std::string RelsName = RelsPartOf(Main);
    TXmlDoc Book = ParsePart(Package.Read(Main));
    TXmlDoc Rels = ParsePart(Package.Read(RelsName));
    TXmlDoc Types = ParsePart(Package.Read("[Content_Types].xml"));
    xmlNode* BookRoot = xmlDocGetRootElement(Book.get());
    xmlNode* RelsRoot = xmlDocGetRootElement(Rels.get());
    xmlNode* TypesRoot = xmlDocGetRootElement(Types.get());
    xmlNode* Sheets = FirstChild(BookRoot, "sheets");
    if (!Sheets) IncorrectFile();

    std::vector<xmlNode*> SheetNodes;
    for (xmlNode* N = Sheets->children; N; N = N->next)
        if (IsElement(N, "sheet")) SheetNodes.push_back(N);
    // Follows a relationship id to the name of its part. An id without a relationship means a
    // damaged file.
    auto TargetOf = [&](const std::string& Id) {
        for (xmlNode* N = RelsRoot->children; N; N = N->next)
            if (IsElement(N, "Relationship") && Attr(N, "Id") == Id) return ResolveTarget(Main, Attr(N, "Target"));
        IncorrectFile();
    };

    std::string SheetPart;
    Integer FirstRow = 1;
    TXmlDoc Sheet;
    if (SheetName) {
        for (xmlNode* N : SheetNodes)
            if (FromUtf8(Attr(N, "name")) == *SheetName) SheetPart = TargetOf(Attr(N, "id", RelNamespace));
    } else {
        size_t Active = 0;
        if (xmlNode* View = FirstChild(FirstChild(BookRoot, "bookViews"), "workbookView"))
            Active = size_t(std::max(0, std::atoi(Attr(View, "activeTab").c_str())));
        if (SheetNodes.empty()) IncorrectFile();
        if (Active >= SheetNodes.size()) Active = 0;
        SheetPart = TargetOf(Attr(SheetNodes[Active], "id", RelNamespace));
    }

    if (SheetPart.empty()) {
        // A new sheet: its part, its relationship, its content type and its
        // entry in the workbook.
        const std::string Dir = Main.substr(0, Main.rfind('/') + 1);
        Integer N = 1;
        while (Package.Has(Dir + "worksheets/sheet" + std::to_string(N) + ".xml")) ++N;
        const std::string Target = "worksheets/sheet" + std::to_string(N) + ".xml";
        SheetPart = Dir + Target;
        Integer K = 1;
        // The id must be unique within the relationships, and the numbers in use need not be
        // without gaps, so the first free one is searched for.
        auto IdUsed = [&](const std::string& Id) {
            for (xmlNode* R = RelsRoot->children; R; R = R->next)
                if (IsElement(R, "Relationship") && Attr(R, "Id") == Id) return true;
            return false;
        };
        while (IdUsed("rId" + std::to_string(K))) ++K;
        const std::string Id = "rId" + std::to_string(K);
        xmlNode* Rel = xmlNewChild(RelsRoot, RelsRoot->ns, X("Relationship"), nullptr);
        xmlSetProp(Rel, X("Id"), X(Id));
        xmlSetProp(Rel, X("Type"), X(WorksheetRel));
        xmlSetProp(Rel, X("Target"), X(Target));
        xmlNode* Override = xmlNewChild(TypesRoot, TypesRoot->ns, X("Override"), nullptr);
        xmlSetProp(Override, X("PartName"), X("/" + SheetPart));
        xmlSetProp(Override, X("ContentType"), X(WorksheetType));
        // The sheetId is a number of its own, not tied to the relationship id or the position. One
        // more than the largest cannot clash with a sheet already there.
        Integer MaxId = 0;
        for (xmlNode* S : SheetNodes) MaxId = std::max(MaxId, std::atoi(Attr(S, "sheetId").c_str()));
        xmlNode* Entry = xmlNewChild(Sheets, Sheets->ns, X("sheet"), nullptr);
        xmlSetProp(Entry, X("name"), X(Utf8(*SheetName)));
        xmlSetProp(Entry, X("sheetId"), X(std::to_string(MaxId + 1)));
        // The workbook may already declare the relationship namespace under some prefix, which is
        // then used; only otherwise is "r" declared on the root.
        xmlNs* RNs = xmlSearchNsByHref(Book.get(), Sheets, X(RelNamespace));
        if (!RNs) RNs = xmlNewNs(BookRoot, X(RelNamespace), X("r"));
        xmlSetNsProp(Entry, RNs, X("id"), X(Id));
        // The empty sheetData element is needed because WriteSheetBlock refuses a sheet without
        // one.
        Sheet = ParsePart(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"") +
                          MainNamespace + "\"><sheetData/></worksheet>");
    } else {
        Sheet = ParsePart(Package.Read(SheetPart));
        if (!SheetName) FirstRow = ActiveCellRow(Sheet.get());
    }
    // The size can be tested only now, since the first row comes from the sheet just read. A block
    // that fits from row 1 may not fit from a lower active cell.
    CheckSheetSize(Rows.size(), Rows.empty() ? 0 : Rows[0].size(), FirstRow);
    WriteSheetBlock(Sheet.get(), FirstRow, Rows);

    // Cells changed under the calculation chain: it goes, and the
    // spreadsheet program builds it anew.
    for (xmlNode* R = RelsRoot->children; R;) {
        xmlNode* Next = R->next;
        if (IsElement(R, "Relationship") && Attr(R, "Type").ends_with("/calcChain")) {
            // The part, its content type entry and its relationship go together, so that none is
            // left pointing at something removed. Content types name parts with a leading slash,
            // which the package's own names lack.
            const std::string Part = ResolveTarget(Main, Attr(R, "Target"));
            Package.Remove(Part);
            for (xmlNode* T = TypesRoot->children; T;) {
                xmlNode* TNext = T->next;
                if (IsElement(T, "Override") && Attr(T, "PartName") == "/" + Part) {
                    xmlUnlinkNode(T);
                    xmlFreeNode(T);
                }
                T = TNext;
            }
            xmlUnlinkNode(R);
            xmlFreeNode(R);
        }
        R = Next;
    }
    // Commit stays last, after all four changed parts have been handed over, because they refer to
    // one another.
    Package.Write(SheetPart, DumpPart(Sheet.get()));
    Package.Write(Main, DumpPart(Book.get()));
    Package.Write(RelsName, DumpPart(Rels.get()));
    Package.Write("[Content_Types].xml", DumpPart(Types.get()));
    Package.Commit();
}

bool IsZipFile(const String& FileName) {
    unsigned char Magic[4] = {};
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    // A file shorter than four bytes counts as no package. The stream closes on return, before the
    // file is opened for editing.
    return Stream.Read(Magic, 4) == 4 && Magic[0] == 'P' && Magic[1] == 'K' && Magic[2] == 3 && Magic[3] == 4;
}

} // namespace

String TZirOvararIzaz::WorkbookColumnName(Integer Col) {
    String Out;
    while (Col > 0) {
        // The letters have no zero, hence the 1 taken off in both steps. For 28 the remainder is
        // 1, "B", and 27 / 26 leaves 1, "A", put in front: "AB". Zero or less gives an empty text.
        const Integer Rem = (Col - 1) % 26;
        Out.insert(Out.begin(), Char(u'A' + Rem));
        Col = (Col - 1) / 26;
    }
    return Out;
}

Integer TZirOvararIzaz::WorkbookColumnNumber(const String& Letters) {
    // The reverse of WorkbookColumnName, with small letters accepted as well. It returns 0 for
    // whatever is not a sheet column: "XFD" gives 16384, "XFE" would be 16385 and gives 0. Three
    // letters at most also keep the sum small.
    if (Letters.empty() || Letters.size() > 3) return 0;
    Integer N = 0;
    for (Char Ch : Letters) {
        const Char U = Ch >= u'a' && Ch <= u'z' ? Char(Ch - 32) : Ch;
        if (U < u'A' || U > u'Z') return 0;
        N = N * 26 + (U - u'A' + 1);
    }
    return N <= MaxSheetColumns ? N : 0;
}

TStringList* TZirOvararIzaz::GetXLSSheets(const String& FileName) {
    THourglass Hourglass;
    auto Reader = OpenWorkbook(FileName);
    auto List = std::make_unique<TStringList>();
    try {
        for (const String& Name : Reader->SheetNames()) List->Add(Name);
    } catch (const EOfficePackageError&) {
        IncorrectFile();
    }
    // The caller takes ownership of the list. Until here the unique_ptr holds it, so an exception
    // while it is filled frees it.
    return List.release();
}

void TZirOvararIzaz::LoadFromXLS(const String& FileName) { LoadWorkbookSheet(FileName, nullptr); }

void TZirOvararIzaz::LoadFromXLSSheet(const String& FileName, const String& SheetName) {
    LoadWorkbookSheet(FileName, &SheetName);
}

// A null SheetName asks for the active sheet. The file is read and its size checked before the
// transaction starts, so a refused file does not touch the grid.
void TZirOvararIzaz::LoadWorkbookSheet(const String& FileName, const String* SheetName) {
    THourglass Hourglass;
    auto Reader = OpenWorkbook(FileName);
    const std::vector<String> Names = Reader->SheetNames();
    size_t Index = Reader->ActiveSheet();
    if (SheetName) {
        // The name must match exactly, including case, and the first sheet of that name is taken.
        const auto It = std::find(Names.begin(), Names.end(), *SheetName);
        if (It == Names.end()) throw EKelGridError(u"Excel worksheet " + *SheetName + u" not found");
        Index = size_t(It - Names.begin());
    } else if (Index >= Names.size()) {
        IncorrectFile();
    }
    std::vector<TSheetCell> Cells;
    try {
        Cells = Reader->ReadSheet(Index);
    } catch (const EOfficePackageError&) {
        IncorrectFile();
    }

    // The used range: the cells that hold a value (A1 for an empty sheet).
    Integer SR = 1, ER = 1, SC = 1, EC = 1;
    if (!Cells.empty()) {
        // The extremes start at opposite ends so that the first cell sets all four. The sheet's
        // leading empty rows and columns are not loaded: cells from B3 to D10 make 3 columns and 8
        // rows, starting in the grid's first data cell.
        SR = SC = std::numeric_limits<Integer>::max();
        ER = EC = 0;
        for (const auto& C : Cells) {
            SR = std::min(SR, C.Row), ER = std::max(ER, C.Row);
            SC = std::min(SC, C.Col), EC = std::max(EC, C.Col);
        }
    }
    {
        const Integer ColOffset = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
        const Integer RowOffset = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
        CheckLoadedGridSize(Int64(EC) - SC + 1 + ColOffset, Int64(ER) - SR + 1 + RowOffset);
    }
    std::unordered_map<uint64_t, const TSheetCell*> At;
    At.reserve(Cells.size());
    // Row and column are packed into one key; the factor is one more than the largest column, so
    // two places cannot share a key. If a sheet lists a place twice, the later cell counts. The
    // map points into Cells, which must not change from here on.
    for (const auto& C : Cells) At[uint64_t(C.Row) * (MaxSheetColumns + 1) + uint64_t(C.Col)] = &C;

    TLoadTransaction Load(*this);
    try {
        const Integer ColOffset = SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
        const Integer RowOffset = SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
        const Integer OldFixedCols = FixedCols(), OldFixedRows = FixedRows();
        SetColCount(EC - SC + 1 + ColOffset);
        SetRowCount(ER - SR + 1 + RowOffset);
        // Resizing may have altered the numbers of fixed columns and rows. They are put back when
        // the new size leaves room for at least one column or row beside them.
        if (OldFixedCols < ColCount() && FixedCols() != OldFixedCols) SetFixedCols(OldFixedCols);
        if (OldFixedRows < RowCount() && FixedRows() != OldFixedRows) SetFixedRows(OldFixedRows);
        for (Integer i = 1; i <= RowCount() - RowOffset; ++i)
            for (Integer j = 1; j <= ColCount() - ColOffset; ++j) {
                const auto It = At.find(uint64_t(SR + i - 1) * (MaxSheetColumns + 1) + uint64_t(SC + j - 1));
                String Value;
                if (It != At.end()) {
                    // A cell with an error is skipped and gets no value from the file, unlike a
                    // place missing from the sheet, which is loaded with an empty text.
                    if (It->second->Error) continue;
                    Value = It->second->Text;
                }
                // i and j count from 1 within the loaded block. With one fixed column left out, j
                // = 1 goes to grid column 1, just right of it.
                DoLoadCell(j + ColOffset - 1, i + RowOffset - 1, Value);
            }
        Load.Commit();
    } catch (...) {
        // The grid may already have been resized or partly filled, so the display and the footer
        // are brought up to date on failure too.
        CellsChanged(TRect(0, 0, ColCount(), RowCount()));
        RecalcFooter(-1);
        throw;
    }
    CellsChanged(TRect(0, 0, ColCount(), RowCount()));
    RecalcFooter(-1);
}

// Every row gets the same number of entries, empty texts included. The writers rely on this when
// they take the width of the first row for the whole block.
std::vector<std::vector<String>> TZirOvararIzaz::WorkbookRows() {
    std::vector<std::vector<String>> Rows;
    const Integer StartRow = SaveStartRow(), StartCol = SaveStartCol();
    Rows.reserve(size_t(std::max(0, RowCount() - StartRow)));
    ExportNotification(esExportStart, StartRow);
    for (Integer r = StartRow; r < RowCount(); ++r) {
        ExportNotification(esExportNextRow, r);
        std::vector<String>& Row = Rows.emplace_back();
        Row.reserve(size_t(std::max(0, ColCount() - StartCol)));
        for (Integer c = StartCol; c < ColCount(); ++c) {
            String Text;
            // c is a position among the shown columns, which RealColIndex turns into the number
            // SaveCell expects. CR LF pairs are replaced before single CRs below; the other way
            // round each pair would become two breaks.
            SaveCell(RealColIndex(c), r, Text);
            // A spreadsheet cell breaks its lines with LF alone.
            Row.push_back(StringReplace(StringReplace(Text, u"\r\n", u"\n", {rfReplaceAll}), u"\r", u"\n",
                                        {rfReplaceAll}));
        }
    }
    ExportNotification(esExportDone, -1);
    return Rows;
}

void TZirOvararIzaz::SaveToXLS(const String& FileName, bool CreateNewSheet) {
    SaveWorkbookSheet(FileName, nullptr, CreateNewSheet);
}

void TZirOvararIzaz::SaveToXLSSheet(const String& FileName, const String& SheetName) {
    SaveWorkbookSheet(FileName, &SheetName, false);
}

void TZirOvararIzaz::SaveWorkbookSheet(const String& FileName, const String* SheetName, bool CreateNew) {
    THourglass Hourglass;
    // The name is checked before the rows are collected, so a bad one fails without any export
    // notification.
    if (SheetName) CheckSheetName(*SheetName);
    // The cells are read before the file is opened, so an error raised while exporting them leaves
    // the file as it is.
    const std::vector<std::vector<String>> Rows = WorkbookRows();
    // CreateNew replaces an existing file with a workbook of one sheet. Otherwise the file is
    // edited in place and its other sheets remain; SaveToXLSSheet takes this way whenever the file
    // exists.
    if (CreateNew || !FileExists(FileName)) {
        WriteNewWorkbook(FileName, SheetName ? *SheetName : String(u"Sheet1"), Rows);
        return;
    }
    // An existing file that is not a workbook package is never overwritten.
    if (!IsZipFile(FileName)) IncorrectFile();
    try {
        EditWorkbook(FileName, SheetName, Rows);
    } catch (const EOfficePackageError&) {
        IncorrectFile();
    }
}
