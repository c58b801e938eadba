// Hostile and damaged inputs for every reader of outside data, each loaded
// in a child process with a memory and a time limit: the reader refuses with
// the grid's own message (never an allocation failure, never a kill) and
// leaves every cell and count as they were.

#include "ChildRun.h"
#include "ViewTestSupport.h"
#include "XlsBuilder.h"
#include "graphics/Printer.h"
#include "grid/FilterSettings.h"
#include "gridbase/IntList.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/IniFile.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Clipbrd.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <tuple>
#include <unistd.h>

namespace hostile {

// The processor time a child may take; the sanitizers slow every load
// several times. A busy machine does not shorten it: the wall-clock alarm,
// there only for a child that waits forever, allows many times more.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned HostileChildSeconds = 40;
#else
constexpr unsigned HostileChildSeconds = 10;
#endif

// How a reader must answer an input.
enum class TAnswer {
    Message, // raises exactly Expected
    Prefix,  // raises a message starting with Expected
    Naming,  // raises a message that names Expected (the file)
    Accept,  // loads without raising (within the limits)
    Either,  // loads, or raises a message of the program's own with the grid kept
};

struct THostileCase {
    const char* Name;
    std::function<void(TTestGrid*, const TTempFolder&)> Load;
    TAnswer Answer;
    String Expected;
};

// Everything a load could change that the cases compare: counts, texts,
// each cell's object (its kind, index and comment) and the undo history.
struct TGridState {
    Integer Cols = 0, Rows = 0, FilterCount = 0;
    std::vector<String> Cells;
    std::vector<std::tuple<TCellType, Integer, String>> Objects;
    Integer UndoLevel = 0;
    std::vector<std::tuple<Integer, Integer, String, String>> Undo;
    bool operator==(const TGridState&) const = default;
};

TGridState StateOf(TTestGrid* G) {
    TGridState S;
    S.Cols = G->ColCount();
    S.Rows = G->RowCount();
    S.FilterCount = G->Filter()->Count();
    for (Integer r = 0; r < G->RowCount(); ++r)
        for (Integer c = 0; c < G->ColCount(); ++c) {
            S.Cells.push_back(G->Cells(c, r));
            const TCellGraphic* Object = G->HasCellProperties(c, r) ? G->GetCellGraphic(c, r) : nullptr;
            S.Objects.emplace_back(Object ? Object->CellType() : ctEmpty, Object ? Object->CellIndex() : 0,
                                   Object ? Object->CellComment() : String());
        }
    if (const TKelGridUndoRedo* Undo = G->UndoRedo()) {
        S.UndoLevel = Undo->Level();
        for (Integer i = 0; i < Undo->Items()->Count(); ++i) {
            const TUndoRedoItem* Item = Undo->Items()->Items(i);
            S.Undo.emplace_back(Item->Col(), Item->Row(), Item->Value(), Item->OrigValue());
        }
    }
    return S;
}

// Exit codes of a case's child.
enum THostileExit : int {
    Kept = 0,
    Accepted = 1,
    Changed = 2,
    OtherMessage = 3,
    Foreign = 4,
    AcceptedWrongly = 5
};

class ExchangeHostileTest : public ViewTest {
protected:
    static void SetUpTestSuite() {
        Inputs = new TTempFolder;
        const std::string Cmd =
            PythonCommand() + " " + VANDREL_FIXTURES "/hostile_inputs.py " + Inputs->Native();
        Made = std::system(Cmd.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete Inputs;
        Inputs = nullptr;
    }

    void Run(const THostileCase& Case) {
        SCOPED_TRACE(Case.Name);
        Grid->SetFixedCols(0);
        Grid->SetFixedRows(0);
        Grid->SetColCount(3);
        Grid->SetRowCount(2);
        Grid->SetCells(0, 0, u"a");
        Grid->SetCells(1, 1, u"kept");
        // Cell objects in the last column and row, and undo steps (one
        // undone, which a new change would drop).
        Grid->AddImageIdx(2, 1, 4, haLeft, vaTop);
        Grid->AddComment(0, 1, u"note");
        Grid->AddCheckBox(2, 0, true, false);
        if (!Grid->UndoRedo()) Grid->SetUndoRedo(Create<TKelGridUndoRedo>(Form));
        Grid->UndoRedo()->Reset();
        Grid->UndoRedo()->RegisterChange(0, 0, u"", u"a");
        Grid->UndoRedo()->RegisterChange(1, 1, u"", u"kept");
        Grid->UndoRedo()->RegisterChange(1, 0, u"", u"gone");
        Grid->UndoRedo()->Undo();
        const TGridState Before = StateOf(Grid);
        const std::int64_t Resident = ResidentBytesNow();
        std::string Got;
        const TChildRun Child = RunInChild([&] {
            LimitChild();
            try {
                Case.Load(Grid, *Inputs);
            } catch (const Exception& E) {
                if (Case.Answer == TAnswer::Accept) return int(AcceptedWrongly);
                const bool Right = Case.Answer == TAnswer::Either   ? true
                                   : Case.Answer == TAnswer::Prefix ? E.Message().starts_with(Case.Expected)
                                   : Case.Answer == TAnswer::Naming
                                       ? E.Message().find(Case.Expected) != String::npos
                                       : E.Message() == Case.Expected;
                if (!Right) {
                    std::fprintf(stderr, "%s: %s\n", Case.Name, Utf8(E.Message()).c_str());
                    return int(OtherMessage);
                }
                return StateOf(Grid) == Before ? int(Kept) : int(Changed);
            } catch (...) {
                return int(Foreign);
            }
            return int(Accepted);
        });
        const int Want = Case.Answer == TAnswer::Accept ? Accepted : Kept;
        EXPECT_EQ(Case.Answer == TAnswer::Either && Child.ExitCode == Accepted ? int(Kept) : Child.ExitCode,
                  Want)
            << "-1: killed or timed out, 1: accepted, 2: grid changed, 3: other message, "
               "4: not an error of the program's own, 5: refused";
        EXPECT_LT(Child.PeakBytes - Resident, OneGiB);
    }

    // The child's limits: a time limit always, an address-space limit of
    // 1 GiB above what it holds where no sanitizer reserves its shadow.
    static void LimitChild() {
        std::signal(SIGALRM, SIG_DFL);
        std::signal(SIGXCPU, SIG_DFL);
        const rlimit Processor{HostileChildSeconds, HostileChildSeconds + 1};
        setrlimit(RLIMIT_CPU, &Processor);
        ::alarm(HostileChildSeconds * 10);
#if !defined(__SANITIZE_ADDRESS__)
        long Pages = 0;
        if (FILE* Statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(Statm, "%ld", &Pages) != 1) Pages = 0;
            std::fclose(Statm);
        }
        const rlim_t Limit = rlim_t(Pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(OneGiB);
        const rlimit Space{Limit, Limit};
        setrlimit(RLIMIT_AS, &Space);
#endif
    }

    static String In(const char* Name) {
        return (*Inputs) / FromUtf8(Name);
    }

    static inline TTempFolder* Inputs = nullptr;
    static inline bool Made = false;
};

TIntList* Positions(std::initializer_list<Integer> At) {
    auto* P = Create<TIntList>(0, 0);
    for (Integer p : At)
        P->Add(p);
    return P;
}

void LoadFixed(TTestGrid* G, const String& File) {
    TIntList* P = Positions({1, 5, 12});
    try {
        G->LoadFromFixed(File, P, true);
    } catch (...) {
        Free(P);
        throw;
    }
    Free(P);
}

// Puts Bytes on the clipboard as rich text only and pastes them at cell 0,0.
void PasteRichText(TTestGrid* G, const std::string& Bytes) {
    winapi::HGLOBAL Block = winapi::GlobalAlloc(winapi::GMEM_MOVEABLE, Bytes.size());
    std::memcpy(winapi::GlobalLock(Block), Bytes.data(), Bytes.size());
    winapi::GlobalUnlock(Block);
    Clipboard()->Open();
    winapi::EmptyClipboard();
    winapi::SetClipboardData(winapi::RegisterClipboardFormat(u"Rich Text Format"), Block);
    Clipboard()->Close();
    G->SetOptions(G->Options() + TGridOptions{goEditing});
    G->Navigation()->PlainSettings().AllowRTFClipboard = true;
    G->SetSelection(TGridRect{0, 0, 0, 0});
    G->PasteSelectionFromClipboard();
}

// A print-settings file, section "P", whose lengths are Length and whose
// font sizes are FontSize.
std::string PrintSettingsWithNumbers(const char* Length, const char* FontSize) {
    std::string Ini = "[P]\n";
    for (const char* Key : {"ColumnSpacing", "RowSpacing", "TitleSpacing", "FixedHeight", "FixedWidth",
                            "FooterSize", "HeaderSize", "LeftSize", "RightSize"})
        Ini += std::string(Key) + "=" + Length + "\n";
    for (const char* Key : {"FontSize", "FixedFontSize", "HeaderFontSize", "FooterFontSize"})
        Ini += std::string(Key) + "=" + FontSize + "\n";
    return Ini + "UseFixedHeight=Y\nUseFixedWidth=Y\nNoAutoSize=Y\nTitle=1\nPageNr=2\nTitleLines=a\\nb\n";
}

// Prints G to a PDF after loading print settings whose lengths are Length
// and whose font sizes are FontSize.
void PrintWithSettings(TTestGrid* G, const char* Length, const char* FontSize) {
    TTempFolder Here;
    WriteFileBytes(Here / u"print.ini", PrintSettingsWithNumbers(Length, FontSize));
    G->LoadPrintSettings(Here / u"print.ini", u"P");
    PrintToPdfFile(G, Here / u"print.pdf");
}

// The print settings of G as the lines of the file they save to.
String PrintSettingsText(TTestGrid* G) {
    TMemIniFile Ini{String()};
    G->PrintSettings()->WriteTo(Ini, u"P");
    TStringList Lines;
    Ini.GetStrings(Lines);
    return Lines.Text();
}

// Loads the print settings of File, section "P", and raises "the print
// settings changed" when a refusal left them other than they were: a
// damaged file is refused whole.
void LoadPrintSettingsKeepingThem(TTestGrid* G, const String& File) {
    const String Before = PrintSettingsText(G);
    try {
        G->LoadPrintSettings(File, u"P");
    } catch (const Exception&) {
        if (PrintSettingsText(G) != Before) throw Exception(u"the print settings changed");
        throw;
    }
}

// Loads a filter file of Text and raises when the filter a case set up (one
// condition "kept") is not as it was: a damaged filter file is refused whole.
void LoadFilterKeepingTheFilter(TTestGrid* G, const std::string& Text) {
    TTempFolder Here;
    WriteFileBytes(Here / u"filter.ini", Text);
    G->LoadFilter(Here / u"filter.ini");
    if (G->Filter()->Count() != 1 || G->Filter()->Items(0)->Condition() != u"kept")
        throw Exception(u"the filter changed");
}

// A filter file of two conditions whose second has the line Line.
std::string FilterFileWith(const std::string& Line) {
    return "[FILTER]\r\nCOUNT=2\r\n[ITEM0]\r\nCONDITION=b\r\nCOLUMN=1\r\n[ITEM1]\r\nCONDITION=c\r\n" + Line + "\r\n";
}

const String TooLongText = u"Cell text longer than 33554432 characters";

String GridTooLarge(const char* Size) {
    return u"Grid of " + FromUtf8(Size) + u" cells is larger than a load may make";
}

TEST_F(ExchangeHostileTest, EveryReaderRefusesHostileInputsWithinBoundsAndKeepsTheGrid) {
    ASSERT_TRUE(Made) << "the hostile inputs could not be made";
    using A = TAnswer;
    auto File = [](const char* Name) { return In(Name); };
    const std::vector<THostileCase> Cases = {
        // own text
        {"own text: a field no cell may hold",
         [&](TTestGrid* G, auto&) { G->LoadFromFile(File("long_field.txt")); }, A::Message, TooLongText},
        {"own text: more lines than cells",
         [&](TTestGrid* G, auto&) { G->LoadFromFile(File("many_lines.txt")); }, A::Message,
         GridTooLarge("1 x 20000002")},
        {"own text: a declared size too large",
         [&](TTestGrid* G, auto&) { G->LoadFromFile(File("huge_size.txt")); }, A::Message,
         GridTooLarge("100000 x 100000")},
        // CSV, loaded and inserted, in the file's and in a given encoding
        {"CSV: a field no cell may hold",
         [&](TTestGrid* G, auto&) { G->LoadFromCSV(File("long_field.txt")); }, A::Message, TooLongText},
        {"CSV: a quoted field no cell may hold",
         [&](TTestGrid* G, auto&) { G->LoadFromCSV(File("long_quoted.csv")); }, A::Message, TooLongText},
        {"CSV insert: a quoted field no cell may hold",
         [&](TTestGrid* G, auto&) { G->InsertFromCSV(File("long_quoted.csv")); }, A::Message, TooLongText},
        {"CSV in UTF-8: a field no cell may hold",
         [&](TTestGrid* G, auto&) { G->LoadFromCSV(File("long_field.txt"), TEncoding::UTF8()); }, A::Message,
         TooLongText},
        {"CSV: more lines than rows",
         [&](TTestGrid* G, auto&) { G->LoadFromCSV(File("many_lines_crlf.csv")); }, A::Message,
         GridTooLarge("1 x 10000002")},
        {"CSV insert: more lines than rows",
         [&](TTestGrid* G, auto&) { G->InsertFromCSV(File("many_lines_crlf.csv"), TEncoding::UTF8()); },
         A::Message, GridTooLarge("1 x 10000002")},
        {"CSV stream: more lines than rows",
         [&](TTestGrid* G, auto&) {
             TFileStream S(File("many_lines_crlf.csv"), fmOpenRead);
             G->LoadFromCSVStream(S);
         },
         A::Message, GridTooLarge("1 x 10000002")},
        {"CSV: an unterminated quote", [&](TTestGrid* G, auto&) { G->LoadFromCSV(File("unterminated.csv")); },
         A::Message, u"Unterminated quoted field in line 2"},
        {"CSV: invalid UTF-8 and an encoded surrogate",
         [&](TTestGrid* G, auto&) { G->LoadFromCSV(File("bad_utf8.csv"), TEncoding::UTF8()); }, A::Accept,
         u""},
        // fixed width
        {"fixed width: a line no cell may hold",
         [&](TTestGrid* G, auto&) { LoadFixed(G, File("long_field.txt")); }, A::Message, TooLongText},
        {"fixed width: more lines than rows",
         [&](TTestGrid* G, auto&) { LoadFixed(G, File("many_lines_crlf.csv")); }, A::Message,
         GridTooLarge("1 x 10000001")},
        // workbooks
        {".xlsx: a zip bomb of empty cells",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("bomb_cells.xlsx")); }, A::Message,
         u"Incorrect Excel file"},
        {".xlsx: a zip bomb of shared strings",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("bomb_strings.xlsx")); }, A::Message,
         u"Incorrect Excel file"},
        {".xlsx: a row wider than a sheet",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("wide_row.xlsx")); }, A::Message,
         u"Incorrect Excel file"},
        {".xlsx: cells spanning more than a load may make",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("far_cells.xlsx")); }, A::Message,
         GridTooLarge("16384 x 1048576")},
        {".xlsx: a shared string beyond the table",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("bad_index.xlsx")); }, A::Message,
         u"Incorrect Excel file"},
        {".xlsx: a cut package", [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("cut.xlsx")); }, A::Message,
         u"Incorrect Excel file"},
        {".xlsx: a sheet that is not XML",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("broken_sheet.xlsx")); }, A::Message,
         u"Incorrect Excel file"},
        {".xls: a cut compound document", [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("cut.xls")); },
         A::Message, u"Incorrect Excel file"},
        {".xls: cells at both ends of the largest sheet",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("far_cells.xls")); }, A::Message,
         GridTooLarge("256 x 65536")},
        {".xls: a sheet size and a string table of 2^32 - 1",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("huge_counts.xls")); }, A::Either, u""},
        {".xls: a text longer than its record",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("long_label.xls")); }, A::Message,
         u"Incorrect Excel file"},
        {".xls: a run of cells to the last column of a sheet",
         [&](TTestGrid* G, auto&) { G->LoadFromXLS(File("wide_run.xls")); }, A::Either, u""},
        // XML
        {"XML: 100,000 levels deep", [&](TTestGrid* G, auto&) { G->LoadFromXML(File("deep.xml")); },
         A::Prefix, u"XMLDOM Parsing error"},
        {"XML: a billion laughs", [&](TTestGrid* G, auto&) { G->LoadFromXML(File("laughs.xml")); }, A::Prefix,
         u"XMLDOM Parsing error"},
        {"XML: an external entity", [&](TTestGrid* G, auto&) { G->LoadFromXML(File("external.xml")); },
         A::Prefix, u"XMLDOM Parsing error"},
        {"XML: more elements than a load may read",
         [&](TTestGrid* G, auto&) { G->LoadFromXML(File("records.xml")); }, A::Message,
         u"XML file with more than 2000000 elements and attributes is larger than a load may read"},
        {"XML: cut", [&](TTestGrid* G, auto&) { G->LoadFromXML(File("cut.xml")); }, A::Prefix,
         u"XMLDOM Parsing error"},
        {"XML: a reference to half a character",
         [&](TTestGrid* G, auto&) { G->LoadFromXML(File("surrogate_ref.xml")); }, A::Prefix,
         u"XMLDOM Parsing error"},
        // the binary cell stream, cut in its records
        {"binary cell file: cut", [&](TTestGrid* G, auto&) { G->LoadFromBinFile(File("cut.bin")); },
         A::Prefix, u""},
        // the filter file: a count far beyond its sections (the filter stays)
        {"filter file: a count of 2,000,000,000",
         [&](TTestGrid* G, auto&) { G->LoadFilter(File("filter_count.ini")); }, A::Accept, u""},
        {"filter file: a count of 33,333,334",
         [&](TTestGrid* G, auto&) { G->LoadFilter(File("filter_small.ini")); }, A::Accept, u""},
        // the filter file: damage that refuses it whole (the filter stays)
        {"filter file: a column past the grid's",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=3")); }, A::Accept, u""},
        {"filter file: column 99",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=99")); }, A::Accept, u""},
        {"filter file: column -2, one before the whole row's",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=-2")); }, A::Accept, u""},
        {"filter file: column -3",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=-3")); }, A::Accept, u""},
        {"filter file: column 2147483647",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=2147483647")); },
         A::Accept, u""},
        {"filter file: an operation past the last",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=1\r\nOPERATION=5")); },
         A::Accept, u""},
        {"filter file: a method below the first",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=1\r\nMETHOD=-1")); },
         A::Accept, u""},
        {"filter file: a filter type past the last",
         [](TTestGrid* G, auto&) { LoadFilterKeepingTheFilter(G, FilterFileWith("COLUMN=1\r\nTYPE=99")); },
         A::Accept, u""},
        {"filter file: a condition's section missing",
         [](TTestGrid* G, auto&) {
             LoadFilterKeepingTheFilter(G, "[FILTER]\r\nCOUNT=2\r\n[ITEM1]\r\nCONDITION=c\r\nCOLUMN=1\r\n[OTHER]\r\nA=1\r\n");
         },
         A::Accept, u""},
        // a database query of more rows than a load may make
        {"database: a table of 10,000,001 rows",
         [&](TTestGrid* G, auto&) { G->LoadFromMDBTable(File("rows.db"), u"v"); }, A::Message,
         GridTooLarge("1 x 10000001")},
        // a clipboard text of more lines than a grid may have rows
        {"clipboard text: 10,000,001 lines",
         [&](TTestGrid* G, auto&) {
             Clipboard()->SetAsText(String(size_t(10000001), u'\n'));
             G->SetOptions(G->Options() + TGridOptions{goEditing});
             G->Navigation()->PlainSettings().AllowClipboardRowGrow = true;
             G->SetSelection(TGridRect{0, 0, 0, 0});
             G->PasteSelectionFromClipboard();
         },
         A::Prefix, u"Grid of 3 x 100000"},
        // rich text on the clipboard: more than a cell may hold, bytes of no encoding
        {"rich text paste: a text no cell may hold",
         [&](TTestGrid* G, auto&) { PasteRichText(G, std::string(size_t(40) << 20, 'r')); }, A::Message,
         TooLongText},
        {"rich text paste: bytes of no encoding, cut by a NUL",
         [&](TTestGrid* G, auto&) { PasteRichText(G, std::string("{\\rtf1 \xFF\xFE\x80\0tail", 15)); },
         A::Accept, u""},
        // sort settings: columns and indexes the grid does not have, a long index list
        {"sort settings: one character",
         [&](TTestGrid* G, auto&) { G->SortSettings()->LoadFromString(u"x"); }, A::Message,
         u"Invalid sort settings specifier"},
        {"sort settings: a column far beyond the grid",
         [&](TTestGrid* G, auto&) { G->SortSettings()->LoadFromString(u"u2000000000"); }, A::Accept, u""},
        {"sort settings: a negative column",
         [&](TTestGrid* G, auto&) { G->SortSettings()->LoadFromString(u"d-5"); }, A::Accept, u""},
        {"sort settings: indexes beyond the grid",
         [&](TTestGrid* G, auto&) { G->SortSettings()->LoadFromString(u"i;u2000000000;d-3;uabc;;u"); },
         A::Message, u"Invalid sort index \"u2000000000\""},
        {"sort settings: 1,000,000 indexes",
         [&](TTestGrid* G, auto&) {
             String Many = u"i;";
             for (int i = 0; i < 1000000; ++i)
                 Many += u"u1;";
             G->SortSettings()->LoadFromString(Many);
         },
         A::Accept, u""},
        // the column-state string
        {"column states: more columns than a grid may hold",
         [&](TTestGrid* G, auto&) { G->StringToColumnStates(u"2000000000#1#0#1"); }, A::Prefix, u""},
        {"column states: an order that is no arrangement",
         [&](TTestGrid* G, auto&) { G->StringToColumnStates(u"3#10,10,10#0,0,0#1,1,1"); }, A::Prefix, u""},
        // print settings far out of range, and within it, then printed
        {"print settings: numbers beyond any page",
         [&](TTestGrid* G, auto&) {
             WriteFileBytes(In("huge_numbers.ini"), PrintSettingsWithNumbers("2147483647", "-2147483648"));
             LoadPrintSettingsKeepingThem(G, In("huge_numbers.ini"));
         },
         A::Message,
         u"'2147483647' is not a valid ColumnSpacing: it must lie between -100000 and 100000 (in " +
             In("huge_numbers.ini") + u" [P])"},
        {"print settings: numbers a page may take, then printed",
         [&](TTestGrid* G, auto&) { PrintWithSettings(G, "20000", "1000"); }, A::Accept, u""},
        {"print settings: a font name of 500,000 characters after other keys",
         [&](TTestGrid* G, auto&) {
             WriteFileBytes(In("long_font.ini"),
                            "[P]\nColumnSpacing=77\nTitleText=read first\nHeaderFontName=" +
                                std::string(500000, 'f') + "\n");
             LoadPrintSettingsKeepingThem(G, In("long_font.ini"));
         },
         A::Message,
         u"'" + String(40, u'f') +
             u"...' is not a valid HeaderFontName: it must be at most 255 characters long (in " +
             In("long_font.ini") + u" [P])"},
        {"print settings: a title of 500,000 characters",
         [&](TTestGrid* G, auto&) {
             WriteFileBytes(In("long_title.ini"), "[P]\nTitleText=" + std::string(500000, 't') + "\n");
             LoadPrintSettingsKeepingThem(G, In("long_title.ini"));
         },
         A::Message,
         u"'" + String(40, u't') +
             u"...' is not a valid TitleText: it must be at most 1024 characters long (in " +
             In("long_title.ini") + u" [P])"},
        {"print settings: every text at its bound, then printed",
         [&](TTestGrid* G, auto&) {
             std::string Ini = "[P]\nTitle=1\nDate=2\nPageNr=3\nTime=4\n";
             for (const char* Key :
                  {"DateFormat", "TitleText", "PageNumSep", "PageSuffix", "PagePrefix", "TitleLines"})
                 Ini += std::string(Key) + "=" + std::string(1024, 'x') + "\n";
             for (const char* Key : {"FontName", "FixedFontName", "HeaderFontName", "FooterFontName"})
                 Ini += std::string(Key) + "=" + std::string(255, 'f') + "\n";
             WriteFileBytes(In("long_texts.ini"), Ini);
             G->LoadPrintSettings(In("long_texts.ini"), u"P");
             PrintToPdfFile(G, In("long_texts.pdf"));
         },
         A::Accept, u""},
    };

    // Inputs made from the grid's own files: a legacy workbook and a binary
    // cell file, each cut in half.
    {
        std::string Xls = ReadFileBytes(FromUtf8(VANDREL_FIXTURES "/workbook.xls"));
        WriteFileBytes(In("cut.xls"), Xls.substr(0, Xls.size() / 2));
        Grid->SetColCount(4);
        Grid->SetRowCount(50);
        for (Integer r = 0; r < 50; ++r)
            for (Integer c = 0; c < 4; ++c)
                Grid->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
        Grid->SaveToBinFile(In("whole.bin"));
        using namespace xlsbuild;
        auto Book = [](const std::string& Records) {
            TBook B;
            B.Sheets.push_back({u"S", Records});
            return CompoundDocument(B.Stream());
        };
        auto Label = [](unsigned Row, unsigned Col, const std::u16string& Text) {
            return Record(rtLabel, Cell(Row, Col, 0) + U16(unsigned(Text.size())) + U8(0) + Chars8(Text));
        };
        WriteFileBytes(In("far_cells.xls"), Book(Label(0, 0, u"a") + Label(65535, 255, u"z")));
        TBook Counts;
        Counts.Globals = Record(rtSst, U32(0xFFFFFFFF) + U32(0xFFFFFFFF));
        Counts.Sheets.push_back(
            {u"S", Record(rtDimension, U32(0) + U32(0xFFFFFFFF) + U16(0) + U16(0xFFFF) + U16(0)) +
                       Label(1, 1, u"x")});
        WriteFileBytes(In("huge_counts.xls"), CompoundDocument(Counts.Stream()));
        WriteFileBytes(In("long_label.xls"),
                       Book(Record(rtLabel, Cell(0, 0, 0) + U16(0xFFFF) + U8(0) + std::string("abc"))));
        WriteFileBytes(In("wide_run.xls"), Book(Record(rtMulBlank, Cell(0, 0, 0) + U16(0) + U16(0xFFFF))));
        const std::string Bin = ReadFileBytes(In("whole.bin"));
        WriteFileBytes(In("cut.bin"), Bin.substr(0, Bin.size() / 2));
    }
    for (const THostileCase& Case : Cases) {
        // A filter the filter cases must leave as it is.
        Grid->Filter()->Clear();
        Grid->Filter()->Add(1, u"kept", foNONE);
        Run(Case);
    }
}

// A device that never ends (what a user might pick by mistake, or a named
// pipe a hostile program keeps writing to): every file reader stops within
// its bounds, with a message of its own, and keeps the grid.
TEST_F(ExchangeHostileTest, EveryFileReaderStopsOnADeviceThatNeverEnds) {
    using A = TAnswer;
    // Random bytes take the text readers far longer to refuse (they hold
    // line breaks): /dev/zero alone keeps the case quick.
    const String Device = u"/dev/zero";
    const std::vector<THostileCase> Cases = {
        {"own text", [=](TTestGrid* G, auto&) { G->LoadFromFile(Device); }, A::Either, u""},
        {"CSV", [=](TTestGrid* G, auto&) { G->LoadFromCSV(Device); }, A::Either, u""},
        {"CSV insert", [=](TTestGrid* G, auto&) { G->InsertFromCSV(Device); }, A::Either, u""},
        {"fixed width", [=](TTestGrid* G, auto&) { LoadFixed(G, Device); }, A::Either, u""},
        {"XML", [=](TTestGrid* G, auto&) { G->LoadFromXML(Device); }, A::Either, u""},
        {"workbook", [=](TTestGrid* G, auto&) { G->LoadFromXLS(Device); }, A::Either, u""},
        {"binary cell file", [=](TTestGrid* G, auto&) { G->LoadFromBinFile(Device); }, A::Either, u""},
        {"visual properties", [=](TTestGrid* G, auto&) { G->LoadVisualProps(Device); }, A::Either, u""},
        {"print settings", [=](TTestGrid* G, auto&) { G->LoadPrintSettings(Device, u"P"); }, A::Either, u""},
        {"filter", [=](TTestGrid* G, auto&) { G->LoadFilter(Device); }, A::Either, u""},
    };
    for (const THostileCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Run(Case);
    }
}

// What is no regular file — a named pipe nobody writes to, a folder, a
// device, a socket — is refused by every file reader at once, with a message
// naming it, and the grid keeps every cell: no reader waits for a writer that
// never comes or reads a stream that never ends.
TEST_F(ExchangeHostileTest, EveryFileReaderRefusesWhatIsNoRegularFileWithoutWaiting) {
    using A = TAnswer;
    TTempFolder Here;
    const String Pipe = Here / u"pipe.csv", Folder = Here / u"folder.csv", Socket = Here / u"socket.csv";
    ASSERT_EQ(::mkfifo(Utf8(Pipe).c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Utf8(Folder).c_str(), 0700), 0);
    const int Listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(Listener, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path, Utf8(Socket).c_str(), sizeof Address.sun_path - 1);
    ASSERT_EQ(::bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);

    struct TReader {
        const char* Name;
        std::function<void(TTestGrid*, const String&)> Load;
    };
    const std::vector<TReader> Readers = {
        {"own text", [](TTestGrid* G, const String& F) { G->LoadFromFile(F); }},
        {"CSV", [](TTestGrid* G, const String& F) { G->LoadFromCSV(F); }},
        {"CSV insert", [](TTestGrid* G, const String& F) { G->InsertFromCSV(F); }},
        {"fixed width", [](TTestGrid* G, const String& F) { LoadFixed(G, F); }},
        {"XML", [](TTestGrid* G, const String& F) { G->LoadFromXML(F); }},
        {"workbook", [](TTestGrid* G, const String& F) { G->LoadFromXLS(F); }},
        {"workbook sheet", [](TTestGrid* G, const String& F) { G->LoadFromXLSSheet(F, u"S"); }},
        {"binary cell file", [](TTestGrid* G, const String& F) { G->LoadFromBinFile(F); }},
        {"database", [](TTestGrid* G, const String& F) { G->LoadFromMDBTable(F, u"t"); }},
        {"visual properties", [](TTestGrid* G, const String& F) { G->LoadVisualProps(F); }},
        {"print settings", [](TTestGrid* G, const String& F) { G->LoadPrintSettings(F, u"P"); }},
        {"column sizes",
         [](TTestGrid* G, const String& F) {
             G->ColumnSize()->SetLocation(clIniFile);
             G->ColumnSize()->SetKey(F);
             G->ColumnSize()->SetSection(u"Columns");
             G->LoadColSizes();
         }},
    };
    for (const String& Path : {Pipe, Folder, Socket, String(u"/dev/zero")})
        for (const TReader& Reader : Readers) {
            const std::string Name = std::string(Reader.Name) + " on " + Utf8(Path);
            SCOPED_TRACE(Name);
            auto Load = Reader.Load;
            // The XML reader's own words for what is no file.
            const bool NoFile = Path == Folder && std::string(Reader.Name) == "XML";
            Run({Name.c_str(), [=](TTestGrid* G, auto&) { Load(G, Path); }, NoFile ? A::Message : A::Naming,
                 NoFile ? String(u"XML file not found") : Path});
        }
    // A bad filter file raises nothing and leaves the filter as it was.
    for (const String& Path : {Pipe, Folder, Socket, String(u"/dev/zero")}) {
        SCOPED_TRACE(Utf8(Path));
        Run({"filter",
             [=](TTestGrid* G, auto&) {
                 G->Filter()->Clear();
                 G->LoadFilter(Path);
                 if (G->Filter()->Count() != 0) throw Exception(u"the filter changed");
             },
             A::Accept, u""});
    }
    ::close(Listener);
}

} // namespace hostile
