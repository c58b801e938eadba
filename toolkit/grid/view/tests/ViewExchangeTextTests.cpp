/*
 * Checks the grid's text exchange: the line format of files and streams, and the padded ASCII
 * table. A test fills the grid or writes input bytes by hand, saves or loads, and then compares
 * raw bytes or cells. The fixture's one grid carries its settings from step to step, so fixed
 * cells, SaveFixedCells and multiline mode have to be set before the save or load they should
 * affect. Cells are blanked before they are loaded again where old content could pass for a
 * result. Oversized inputs run in a child process first, where peak memory can be measured.
 */
#include "ChildRun.h"
#include "ViewTestSupport.h"

#include "grid/GridError.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Stream.h"
#include "rtl/StringUtils.h"
#include "rtltesting/TestFiles.h"

namespace {

class ExchangeTextTest : public ViewTest {
protected:
    // Sets the size before the texts, so the listed cells exist when they are written. Each tuple
    // is column, row, text. Cells that are not listed are not cleared here, so a second call in
    // one test does not start from an empty grid.
    void Fill(Integer Cols, Integer Rows, std::initializer_list<std::tuple<Integer, Integer, const char16_t*>> Cells) {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (auto [c, r, t] : Cells) Grid->SetCells(c, r, t);
    }
    // Returns raw bytes, so the byte order mark and the CR LF line ends stay visible to the
    // caller. Each call writes the same grid.txt, which a test may load again afterwards.
    std::string Saved(bool Unicode = true) {
        Grid->SaveToFile(Folder / u"grid.txt", Unicode);
        return ReadFileBytes(Folder / u"grid.txt");
    }
    TTempFolder Folder;
};

// The size line is columns, then rows; each "cw" line is a column and its width; a cell line is
// column, row, text. The cells (1,0) and (0,1) are empty and get no line. The CR LF inside
// "a\r\nb" becomes TAB and backspace, so the cell still fills one line of the file.
TEST_F(ExchangeTextTest, FileHoldsSizeWidthsAndNonEmptyCellsWithEncodedLineBreaks) {
    Fill(2, 2, {{0, 0, u"a\r\nb"}, {1, 1, u"x"}});
    Grid->SetColWidths(0, 40);
    Grid->SetColWidths(1, 50);
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and would swallow the "2" of the size.
    EXPECT_EQ(Saved(), "\xEF\xBB\xBF" "2,2\r\ncw 0,40\r\ncw 1,50\r\n0,0,a\t\bb\r\n1,1,x\r\n");
    // Without Unicode there is no byte order mark, so the size line starts at the first byte.
    EXPECT_EQ(Saved(false).substr(0, 3), "2,2");
    // The export is announced: start, each row, done.
    const std::vector<std::pair<Integer, Integer>> Calls{
        {esExportStart, 0}, {esExportNextRow, 0}, {esExportNextRow, 1}, {esExportDone, -1}};
    // The two saves above have recorded their calls already; without this the list would hold
    // three exports.
    Grid->ExportCalls.clear();
    Saved();
    EXPECT_EQ(Grid->ExportCalls, Calls);
}

TEST_F(ExchangeTextTest, LineBreaksReadBackOnlyWithMultilineCells) {
    Fill(2, 2, {{0, 0, u"a\r\nb"}});
    Saved();
    for (bool Multi : {false, true}) {
        // Blanked in each round, so that the text found afterwards can only come from the load. In
        // single-line mode the text ends at its first break and "b" is dropped.
        Grid->SetCells(0, 0, u"");
        Grid->SetMultilinecells(Multi);
        Grid->LoadFromFile(Folder / u"grid.txt");
        EXPECT_EQ(Grid->Cells(0, 0), Multi ? u"a\r\nb" : u"a") << Multi;
    }
}

// The size line counts cells without the fixed ones: 3,2 with one fixed column and one fixed row
// makes a grid of 4 x 3. The indexes in the "cw" and cell lines get no such offset, so "2,1,kept"
// lands in Cells(2, 1). Column 7 and row 9 lie outside 4 x 3, and their lines are passed over
// without an error.
TEST_F(ExchangeTextTest, LoadingWithoutFixedCellsOffsetsTheSizeButKeepsAbsoluteIndexes) {
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SaveFixedCells = false;
    WriteFileBytes(Folder / u"in.txt", "3,2\r\ncw 1,33\r\n2,1,kept\r\n7,1,skipped\r\n1,9,skipped\r\n");
    Grid->LoadFromFile(Folder / u"in.txt");
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->ColWidths(1), 33);
    EXPECT_EQ(Grid->Cells(2, 1), u"kept");
}

TEST_F(ExchangeTextTest, FileWithoutSizeIsRefused) {
    // A cell index with no text after it stands where the size should be, and zero columns are no
    // usable size. The message ends with the full path of the file.
    WriteFileBytes(Folder / u"bad.txt", "0,5\r\n");
    try {
        Grid->LoadFromFile(Folder / u"bad.txt");
        FAIL();
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"File contains no data or corrupt file " + (Folder / u"bad.txt"));
    }
}

TEST_F(ExchangeTextTest, StreamIsUtf16WithRelativeIndexesAndStopsAtForeignData) {
    Fill(2, 3, {});
    Grid->SaveFixedCells = true;
    TMemoryStream Stream;
    Grid->SaveToStream(Stream);
    // "2,3" and CR LF are five characters, ten bytes in little-endian UTF-16, with no byte order
    // mark in front. The length is given because the bytes hold zeros, and the literal is split
    // because "\0" followed by "3" would be read as one octal escape.
    const std::string Head(reinterpret_cast<const char*>(Stream.Memory()), 10);
    EXPECT_EQ(Head, std::string("2\0,\0" "3\0\r\0\n\0", 10));

    TMemoryStream Mixed;
    Fill(3, 3, {{1, 1, u"b\r\nc"}, {2, 2, u"z"}});
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SaveFixedCells = false;
    Grid->SaveToStream(Mixed);
    // The end of the grid's own data, to which the load has to return the position.
    const Int64 End = Mixed.Position();
    // Six UTF-16 characters, "tail" and CR LF, so twelve bytes; the literal's own closing zero is
    // not written.
    const char Tail[] = "t\0a\0i\0l\0\r\0\n\0";
    Mixed.WriteBuffer(Tail, 12);
    Mixed.SetPosition(0);
    Grid->SetCells(1, 1, u"");
    Grid->SetCells(2, 2, u"");
    Grid->SetMultilinecells(true);
    Grid->LoadFromStream(Mixed);
    EXPECT_EQ(Grid->Cells(1, 1), u"b\r\nc");
    EXPECT_EQ(Grid->Cells(2, 2), u"z");
    // The reader must look at the "tail" line to see that it is not grid data, and then put the
    // position back before it, so that whoever owns the stream can read on from there.
    EXPECT_EQ(Mixed.Position(), End);
}

TEST_F(ExchangeTextTest, AsciiPadsAndAlignsColumns) {
    Fill(2, 2, {{0, 0, u"ab"}, {0, 1, u"abcde"}, {1, 0, u"x"}, {1, 1, u"yz"}});
    // The handler gets the row before the column, the reverse of SetCells and Cells. Row 1 is left
    // at the default alignment, which shows as left-aligned in the expected bytes.
    Grid->OnGetAlignment = [](TObject*, Integer ARow, Integer ACol, TAlignment& HA, TVAlignment&) {
        if (ACol == 0 && ARow == 0) HA = taRightJustify;
        if (ACol == 1 && ARow == 0) HA = taCenter;
    };
    // Column 0 is as wide as "abcde", 5, plus one blank: "ab" on the right gives "   ab ". Column
    // 1 is 2 wide; "x" centred becomes " x ", three characters, the same as "yz" and its blank.
    // Both lines are therefore 9 characters long.
    Grid->SaveToASCII(Folder / u"t.txt", false);
    // The centred text grows past the width and gets no separating blank.
    EXPECT_EQ(ReadFileBytes(Folder / u"t.txt"), "   ab  x \r\nabcde yz \r\n");
    // Appending adds the same table straight after the old one, with no line between them.
    Grid->AppendToASCII(Folder / u"t.txt", false);
    EXPECT_EQ(ReadFileBytes(Folder / u"t.txt"), "   ab  x \r\nabcde yz \r\n   ab  x \r\nabcde yz \r\n");
}

// A column is as wide as its longest single line, so "c\r\nde" needs 2 and "c" is padded to that.
// The continuation line fills column 0 with three blanks, its width and the separator, and ends
// right after "de" without padding.
TEST_F(ExchangeTextTest, AsciiContinuationLinesOfMultilineCells) {
    Fill(2, 1, {{0, 0, u"ab"}, {1, 0, u"c\r\nde"}});
    Grid->SetMultilinecells(true);
    Grid->SaveToASCII(Folder / u"t.txt", false);
    EXPECT_EQ(ReadFileBytes(Folder / u"t.txt"), "ab c  \r\n   de\r\n");
}

// Whatever a cell holds, the ASCII table keeps its layout: each physical
// line of the file is one line of text, and the next column starts at the
// same character on every row line, in ANSI and in Unicode, with and without
// Multilinecells, for every alignment. A line break of any kind (CR LF, a
// lone CR, a lone LF) starts a continuation line; a character beyond the
// basic plane is one character (one "?" in ANSI).
TEST_F(ExchangeTextTest, AsciiColumnsStayInPlaceWhateverTheCellsHold) {
    const std::vector<String> Texts{u"plain",
                                    u"lone\nLF",
                                    u"old\rmac",
                                    u"two\r\nlines",
                                    u"ends\r\n",
                                    u"\r\nstarts",
                                    u"a\n\rb\r\r\nc",
                                    u"\U0001D11E clef \U0001F30D",
                                    u"\u00e9\u6f22x",
                                    u"longer line here",
                                    u""};
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetColCount(2);
    Grid->SetRowCount(Integer(Texts.size()));
    for (size_t i = 0; i < Texts.size(); ++i) {
        Grid->SetCells(0, Integer(i), Texts[i]);
        // A marker that occurs in none of the texts; its place in a file line tells where the
        // second column starts.
        Grid->SetCells(1, Integer(i), u"|next");
    }
    // The lines of a text as the export lays them out.
    auto LinesOf = [](const String& Text) {
        // Starts with one empty line, so an empty text still counts as a line and "ends\r\n" gives
        // two, the second one empty.
        std::vector<String> Lines(1);
        for (size_t i = 0; i < Text.size(); ++i) {
            // Steps onto the LF of a CR LF pair, so that the pair counts as one break.
            // "a\n\rb\r\r\nc" gives five lines: "a", "", "b", "", "c".
            if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            if (Text[i] == u'\r' || Text[i] == u'\n')
                Lines.emplace_back();
            else
                Lines.back() += Text[i];
        }
        return Lines;
    };
    for (TAlignment HA : {taLeftJustify, taRightJustify, taCenter})
        for (bool Multi : {false, true})
            for (bool Unicode : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "alignment " << int(HA) << " multi " << Multi << " unicode " << Unicode);
                // HA is captured by value because the handler stays in the grid after this round
                // of the loop has ended.
                Grid->OnGetAlignment = [HA](TObject*, Integer, Integer ACol, TAlignment& A, TVAlignment&) {
                    if (ACol == 0) A = HA;
                };
                Grid->SetMultilinecells(Multi);
                Grid->SaveToASCII(Folder / u"t.txt", Unicode);
                const std::string Bytes = ReadFileBytes(Folder / u"t.txt");
                // compare returns zero when the byte order mark is there, and then its three bytes
                // are left out; otherwise the whole file is kept.
                String File = Unicode ? FromUtf8(Bytes.substr(Bytes.compare(0, 3, "\xEF\xBB\xBF") ? 0 : 3))
                                      : FromAnsi(Bytes);
                // One "?" a character beyond the basic plane, as ANSI writes it.
                String Chars;
                // A surrogate pair becomes one "?", so positions count characters and not UTF-16
                // units. The high half is skipped and the low half, also at or above 0xD800, is
                // what gets replaced. Without this the Unicode rounds would see the next column
                // one place further right for each such character.
                for (size_t i = 0; i < File.size(); ++i) {
                    if (File[i] >= 0xD800 && File[i] <= 0xDBFF) ++i;
                    Chars += File[i] >= 0xD800 ? u'?' : File[i];
                }
                std::vector<String> FileLines;
                // Splits at CR LF only. A lone CR or LF that slipped into the file stays inside a
                // line and is caught by the check below.
                for (size_t From = 0; From < Chars.size();) {
                    const size_t To = Chars.find(u"\r\n", From);
                    ASSERT_NE(To, String::npos) << "the file ends with CR LF";
                    FileLines.push_back(Chars.substr(From, To - From));
                    From = To + 2;
                }
                // At is the first file line of the current row. NextColumn is taken from the first
                // row and then required of the others.
                size_t At = 0, NextColumn = String::npos;
                for (const String& Text : Texts) {
                    const std::vector<String> Lines = LinesOf(Text);
                    // Without multiline cells only the first line of a text is written, so
                    // "\r\nstarts" leaves its column blank.
                    const size_t Written = Multi ? Lines.size() : 1;
                    ASSERT_LE(At + Written, FileLines.size());
                    for (size_t k = 0; k < Written; ++k) {
                        const String& Line = FileLines[At + k];
                        EXPECT_EQ(Line.find_first_of(u"\r\n"), String::npos) << Utf8(Line);
                        const size_t Next = Line.find(u"|next");
                        if (k == 0) {
                            if (NextColumn == String::npos) NextColumn = Next;
                            EXPECT_EQ(Next, NextColumn) << Utf8(Line);
                        } else {
                            // The marker cell has a single line, so a continuation line must not
                            // show it again.
                            EXPECT_EQ(Next, String::npos) << Utf8(Line);
                        }
                        String Want;
                        for (size_t i = 0; i < Lines[k].size(); ++i) {
                            if (Lines[k][i] >= 0xD800 && Lines[k][i] <= 0xDBFF) ++i;
                            Want += Lines[k][i] >= 0xD800 || (!Unicode && Lines[k][i] > 0xFF) ? u'?'
                                                                                              : Lines[k][i];
                        }
                        // On a continuation line Next is npos, so the minimum picks NextColumn.
                        // Trim removes the padding on either side, which lets one comparison serve
                        // all three alignments; no expected line starts or ends with a blank of
                        // its own.
                        EXPECT_EQ(Trim(Line.substr(0, std::min(Next, NextColumn))), Want) << Utf8(Line);
                    }
                    At += Written;
                }
                // Fails if the export wrote more lines than the texts account for.
                EXPECT_EQ(At, FileLines.size());
            }
}

// Texts with every control character the format must carry, each of which
// once split a line, swallowed a neighbour or came back changed.
const std::vector<String>& AwkwardTexts() {
    // The first text would read as a line for column 1, row 3 if its LF reached the file as it is,
    // and "3,4,five" has the form of a cell line itself. "007" and the padded text must not be
    // converted or trimmed. The length 7 takes in the NUL in the middle and the literal's closing
    // one, without which the text would end at "nul".
    static const std::vector<String> Texts{u"x\n1,3,INJECTED", u"a\tb\r\nc", u"lone\rCR", u"lf1\nlf2",
                                           u"tab\there", String(u"nul\0in", 7), u"\b\1\2", u"\u00e9\u6f22\U0001F600",
                                           u"\"quoted\", comma", u"  padded  ", u"007", u"3,4,five"};
    return Texts;
}

TEST_F(ExchangeTextTest, EveryTextReadsBackAsItWasFromFileAndStream) {
    const auto& Texts = AwkwardTexts();
    Grid->SetColCount(4);
    Grid->SetRowCount(Integer(Texts.size()));
    for (size_t i = 0; i < Texts.size(); ++i) Grid->SetCells(1, Integer(i), Texts[i]);
    Grid->SetCells(0, 0, u"abc");
    Grid->SaveFixedCells = true;
    for (bool ViaStream : {false, true}) {
        TMemoryStream Stream;
        if (ViaStream)
            Grid->SaveToStream(Stream);
        else
            Grid->SaveToFile(Folder / u"all.txt");
        // A second grid takes the load, so that nothing it shows can be left over from the one
        // that was saved.
        auto* Other = Create<TTestGrid>(Form);
        Other->SetParent(Form);
        Other->SaveFixedCells = true;
        // Needed before loading: the texts with line breaks come back whole only in multiline
        // mode.
        Other->SetMultilinecells(true);
        if (ViaStream) {
            Stream.SetPosition(0);
            Other->LoadFromStream(Stream);
        } else {
            Other->LoadFromFile(Folder / u"all.txt");
        }
        ASSERT_EQ(Other->RowCount(), Integer(Texts.size()));
        EXPECT_EQ(Other->Cells(0, 0), u"abc") << ViaStream;
        for (size_t i = 0; i < Texts.size(); ++i)
            EXPECT_EQ(Other->Cells(1, Integer(i)), Texts[i]) << ViaStream << " " << i;
        // Columns 2 and 3 were never filled; a text here would mean that part of another cell was
        // read as a line of its own, as "3,4,five" could be for column 3, row 4.
        for (Integer c : {2, 3})
            for (Integer r = 0; r < Other->RowCount(); ++r) EXPECT_EQ(Other->Cells(c, r), u"") << c << "," << r;
    }
}

TEST_F(ExchangeTextTest, OlderFilesStillReadTheirLineBreaksAndTabs) {
    // Written before lone line breaks and TABs were encoded: CR LF as #9 #8,
    // a raw TAB in a text without line breaks.
    WriteFileBytes(Folder / u"old.txt", "2,1\r\n0,0,a\t\bb\r\n1,0,c\td\r\n");
    Grid->SetMultilinecells(true);
    Grid->LoadFromFile(Folder / u"old.txt");
    EXPECT_EQ(Grid->Cells(0, 0), u"a\r\nb");
    // A TAB that is not followed by a backspace stands for itself.
    EXPECT_EQ(Grid->Cells(1, 0), u"c\td");
}

TEST_F(ExchangeTextTest, LinesThatAreNotCellLinesAreSkipped) {
    // In turn: no index at all, a row that is no number, a missing column, a blank before the
    // column, and a last line with indexes but no text. They do not end the load, as "1,1,yes"
    // comes after four of them and is still read.
    WriteFileBytes(Folder / u"odd.txt", "2,2\r\nstray\r\n1,x,no\r\n,1,no\r\n 1,1,no\r\n1,1,yes\r\n0,1\r\n");
    Grid->LoadFromFile(Folder / u"odd.txt");
    EXPECT_EQ(Grid->Cells(0, 0), u"");
    EXPECT_EQ(Grid->Cells(1, 1), u"yes");
    EXPECT_EQ(Grid->Cells(0, 1), u"");
}

// A grid filled before each refused load, to show that it stays as it was.
struct TRefusedLoad {
    const char* Name;
    std::string Bytes;
    const char16_t* Message;
};

TEST_F(ExchangeTextTest, AbsurdSizesAreRefusedBeforeAnythingChanges) {
    // The products are 4 x 10^18, 10^10 and 11 million cells. The first two do not fit in 32 bits,
    // so a limit checked on a 32-bit product could let them pass.
    const TRefusedLoad Cases[] = {
        {"huge size line", "2000000000,2000000000\r\n",
         u"Grid of 2000000000 x 2000000000 cells is larger than a load may make"},
        {"ten billion cells", "100000,100000\r\n0,0,a\r\n",
         u"Grid of 100000 x 100000 cells is larger than a load may make"},
        {"a million columns", "1000000,11\r\n", u"Grid of 1000000 x 11 cells is larger than a load may make"},
    };
    Grid->SaveFixedCells = true; // the sizes as written
    for (const auto& Case : Cases) {
        Fill(3, 2, {{0, 0, u"kept"}, {2, 1, u"too"}});
        WriteFileBytes(Folder / u"bad.txt", Case.Bytes);
        // The child reports through its exit code, because a failed expectation in there would not
        // reach this process. Code 0 needs both the exact message and an unchanged grid.
        const TChildRun Run = RunInChild([&] {
            try {
                Grid->LoadFromFile(Folder / u"bad.txt");
            } catch (const EKelGridError& E) {
                const bool Same = Grid->ColCount() == 3 && Grid->RowCount() == 2 && Grid->Cells(0, 0) == u"kept" &&
                                  Grid->Cells(2, 1) == u"too";
                return E.Message() == Case.Message ? (Same ? 0 : 2) : 3;
            }
            return 1;
        });
        EXPECT_EQ(Run.ExitCode, 0) << Case.Name << " (1: accepted, 2: grid changed, 3: other message)";
        // The low peak shows that the size is refused before memory for the cells is taken.
        EXPECT_LT(Run.PeakBytes, OneGiB) << Case.Name;
    }
    // In this process too: the message and the unchanged grid.
    Fill(3, 2, {{0, 0, u"kept"}});
    WriteFileBytes(Folder / u"bad.txt", Cases[0].Bytes);
    try {
        Grid->LoadFromFile(Folder / u"bad.txt");
        FAIL();
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), Cases[0].Message);
    }
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->Cells(0, 0), u"kept");
}

TEST_F(ExchangeTextTest, StreamWithAbsurdSizeOrBadLineLeavesTheGridAsItWas) {
    // Widens ASCII to the stream's little-endian UTF-16 by adding a zero byte to each character.
    auto Utf16 = [](const std::string& Ascii) {
        std::string Bytes;
        for (char Ch : Ascii) Bytes += {Ch, '\0'};
        return Bytes;
    };
    // In the second case the size and the first cell are valid and only the "cw" line for column 7
    // is out of range. The grid must still be 3 x 3 with "kept" afterwards, so lines read before
    // the error may not show in it. A cell line outside the grid is skipped, but a width line
    // raises an error.
    struct {
        std::string Text;
        const char16_t* Message;
    } Cases[] = {
        {"2000000000,2000000000\r\n", u"Grid of 2000000000 x 2000000000 cells is larger than a load may make"},
        {"2,2\r\n0,0,new\r\ncw 7,10\r\n", u"Grid index out of range"},
    };
    Grid->SaveFixedCells = true; // the sizes as written
    for (const auto& Case : Cases) {
        Fill(3, 3, {{0, 0, u"kept"}});
        const std::string Bytes = Utf16(Case.Text);
        TMemoryStream Stream;
        Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
        Stream.SetPosition(0);
        try {
            Grid->LoadFromStream(Stream);
            // Unlike FAIL, this does not leave the test, so the grid is still checked and the next
            // case still runs.
            ADD_FAILURE() << "accepted";
        } catch (const EKelGridError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        EXPECT_EQ(Grid->ColCount(), 3);
        EXPECT_EQ(Grid->RowCount(), 3);
        EXPECT_EQ(Grid->Cells(0, 0), u"kept");
    }
}

} // namespace
