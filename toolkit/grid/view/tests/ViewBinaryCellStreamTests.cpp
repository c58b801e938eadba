/*
 * Checks the grid's binary cell format from end to end: the exact bytes written, what survives a
 * trip into a second grid, and how damaged input is refused. Typically a test fills Grid, saves it
 * to a memory stream and reads that stream into Other, either as a load that replaces the target
 * or as a paste that lands at a point. A stream starts with a header record for the grid, followed
 * by cell records. Reading begins at the current position, so streams are rewound between writing
 * and reading, directly or through the byte-string helpers.
 */
#include "ViewTestSupport.h"

#include "grid/GridCellStreamIO.h"
#include "grid/GridError.h"
#include "rtl/Filer.h"
#include "rtl/FormatSettings.h"
#include "rtl/Stream.h"
#include "rtltesting/TestFiles.h"

namespace {

// Returns the whole content wherever the position was, and leaves the stream at 0. Callers rely on
// that rewind when they load from the same stream right after looking at its bytes.
std::string Bytes(TMemoryStream& Stream) {
    std::string Data(size_t(Stream.Size()), '\0');
    Stream.SetPosition(0);
    if (!Data.empty()) Stream.ReadBuffer(Data.data(), Int64(Data.size()));
    Stream.SetPosition(0);
    return Data;
}

// Cuts the stream to size 0 first, since a shorter text written over a longer one would leave the
// old tail behind. It ends at position 0, ready to load.
void Put(TMemoryStream& Stream, const std::string& Data) {
    Stream.SetSize(0);
    Stream.WriteBuffer(Data.data(), Int64(Data.size()));
    Stream.SetPosition(0);
}

template <class T>
std::string RecordOf(T& Record) {
    TMemoryStream Stream;
    WriteComponent(Stream, &Record);
    return Bytes(Stream);
}

// The colour follows the running pixel index, not the row. At 3 by 2 the rows read light, dark,
// light and dark, light, dark; at an even width such as 2 by 2 the rows are equal and form
// vertical stripes.
TDecodedImage Checker(Integer W, Integer H) {
    TDecodedImage Image;
    Image.Width = W;
    Image.Height = H;
    for (Integer i = 0; i < W * H; ++i) Image.Pixels.push_back(i % 2 ? 0xFF102030u : 0xFFF0E0D0u);
    return Image;
}

// Adds a second grid as the target of loads. The format settings are global, so SetUp copies them
// and TearDown puts the copy back; otherwise a test that changes the separators would affect the
// ones after it.
class BinaryCellStreamTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Saved = FormatSettings;
        Other = Create<TTestGrid>(Form);
        Other->SetParent(Form);
    }
    void TearDown() override {
        FormatSettings = Saved;
        ViewTest::TearDown();
    }
    // Rect holds cell indexes with both ends included, unlike a pixel rectangle: TRect(1, 2, 1, 2)
    // is the single cell in column 1, row 2.
    std::string SavedRect(const TRect& Rect) {
        TMemoryStream Stream;
        Grid->SaveRectToBinStream(Rect, Stream, false);
        return Bytes(Stream);
    }
    TFormatSettings Saved;
    TTestGrid* Other = nullptr;
};

TEST_F(BinaryCellStreamTest, ACellRecordIsByteExactAndASingleCellSendsNoNotifications) {
    Grid->SetCells(1, 2, u"ab");
    Grid->ExportCalls.clear();
    const std::string Data = SavedRect(TRect(1, 2, 1, 2));
    // The length is passed because the text holds zero bytes, which would end a plain literal
    // early. It adds up as 16 for signature and class name, 1 for the empty component name, 6 each
    // for Col and Row, 9 each for Cell and HasProp, and 2 closing zeros: 49. The literal is split
    // where a letter such as C or a would be read as one more hex digit of the escape before it.
    const std::string Cell("\x54\x50\x46\x30\x0B" "TGridCellIO" "\x00\x03" "Col\x02\x01\x03Row\x02\x02\x04"
                           "Cell\x06\x02" "ab\x07" "HasProp\x08\x00\x00",
                           49);
    ASSERT_GT(Data.size(), Cell.size());
    EXPECT_EQ(Data.substr(Data.size() - Cell.size()), Cell);
    EXPECT_EQ(Data.substr(0, 16), std::string("TPF0\x0BTGridPropIO", 16));
    EXPECT_TRUE(Grid->ExportCalls.empty());
}

// A tag byte gives the width of the number that follows, low byte first. 100 fits one signed byte;
// 200 is above 127 and takes two, C8 00; 40000 is above 32767 and takes four, 40 9C 00 00; -1 is
// the single byte FF.
TEST_F(BinaryCellStreamTest, IntegersTakeTheSmallestTag) {
    struct Case {
        Integer Value;
        std::string Encoded;
    };
    const Case Cases[] = {{100, std::string("\x02\x64", 2)},
                          {200, std::string("\x03\xC8\x00", 3)},
                          {40000, std::string("\x04\x40\x9C\x00\x00", 5)},
                          {-1, std::string("\x02\xFF", 2)}};
    for (const Case& C : Cases) {
        auto* Record = Create<TGridCellIO>(nullptr);
        Record->SetCol(C.Value);
        const std::string Data = RecordOf(*Record);
        Free(Record);
        EXPECT_NE(Data.find("\x03" "Col" + C.Encoded + "\x03" "Row"), std::string::npos) << C.Value;
    }
}

TEST_F(BinaryCellStreamTest, PropertiesAndObjectsTravelToAnotherGrid) {
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetCells(1, 1, u"text");
    TCellProperties* P = Grid->CellProperties(1, 1);
    P->SetBrushColor(clRed);
    P->SetBrushColorTo(0x123456);
    P->SetFontStyle(TFontStyles{fsBold});
    P->SetFontSize(-16); // 12 points at 96 pixels per inch
    P->SetAlignment(taCenter);

    auto* Bitmap = Create<TBitmap>();
    Bitmap->SetPixels(Checker(3, 2));
    Grid->AddBitmap(2, 1, Bitmap, false, haCenter, vaBottom); // handed in: written
    Grid->CreateBitmap(3, 1, false, haLeft, vaTop)->SetPixels(Checker(2, 2)); // the grid's own: not written
    auto* Icon = Create<TIcon>();
    Icon->SetPixels(Checker(4, 4));
    Grid->AddIcon(1, 2, Icon, haLeft, vaTop);
    auto* Items = Create<TStringList>();
    Items->Add(u"one");
    Items->Add(u"two");
    Grid->AddRadio(2, 2, 0, 1, Items);
    TCellGraphic* Images = Grid->CreateCellGraphic(3, 2);
    Images->SetCellType(ctImages);
    Images->SetCellBitmap(Create<TIntList>(3, 2));
    Images->ImageIndexes()->SetStrValue(u"4,0,7");
    Grid->AddColorComment(3, 2, u"note", clBlue);
    Grid->AddColorComment(1, 3, u"plain", clGreen);
    Grid->AddBitmap(2, 3, Bitmap, false, haLeft, vaTop);
    Grid->AddColorComment(2, 3, u"pictured", clLime);

    Grid->SaveFixedCells = true;
    TMemoryStream Stream;
    Grid->SaveRectToBinStream(TRect(0, 0, 3, 3), Stream, false);
    Stream.SetPosition(0);
    Other->LoadFromBinStream(Stream);

    EXPECT_EQ(Other->Cells(1, 1), u"text");
    ASSERT_TRUE(Other->HasCellProperties(1, 1));
    const TCellProperties* Q = Other->GetRawObject(1, 1);
    EXPECT_EQ(Q->BrushColor(), clRed);
    EXPECT_EQ(Q->BrushColorTo(), 0x123456);
    EXPECT_EQ(Q->FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Q->FontSize(), -16);
    EXPECT_EQ(Q->Alignment(), taCenter);

    ASSERT_NE(Other->GetBitmap(2, 1), nullptr);
    EXPECT_NE(Other->GetBitmap(2, 1), Bitmap);
    EXPECT_EQ(Other->GetBitmap(2, 1)->Pixels().Pixels, Checker(3, 2).Pixels);
    EXPECT_EQ(Other->GetCellGraphic(2, 1)->CellHAlign(), haCenter);
    EXPECT_EQ(Other->GetCellGraphic(2, 1)->CellVAlign(), vaBottom);
    // The bitmap that the source grid made itself is not written, so its cell arrives as ctEmpty.
    // The cell with only a comment, (1, 3) below, reads ctNone instead.
    EXPECT_EQ(Other->GetCellType(3, 1), ctEmpty);
    ASSERT_EQ(Other->GetCellType(1, 2), ctIcon);
    EXPECT_EQ(Other->GetCellGraphic(1, 2)->Icon()->Width(), 4);
    ASSERT_NE(Other->GetRadioStrings(2, 2), nullptr);
    EXPECT_EQ(Other->GetRadioStrings(2, 2)->Text(), u"one\r\ntwo\r\n");
    ASSERT_NE(Other->GetCellImages(3, 2), nullptr);
    EXPECT_EQ(Other->GetCellImages(3, 2)->StrValue(), u"4,0,7");
    EXPECT_EQ(Other->GetComment(3, 2), u"note");
    EXPECT_EQ(Other->GetCellGraphic(3, 2)->CommentColor(), clBlue);
    EXPECT_EQ(Other->GetCellType(1, 3), ctNone);
    EXPECT_EQ(Other->GetComment(1, 3), u"plain");
    // A bitmap with a comment keeps both, and the records stay in step.
    EXPECT_EQ(Other->GetCellType(2, 3), ctBitmap);
    EXPECT_EQ(Other->GetComment(2, 3), u"pictured");
    EXPECT_EQ(Other->GetCellGraphic(2, 3)->CommentColor(), clLime);
    Free(Bitmap);
    Free(Icon);
    Free(Items);
}

// A bit button keeps its caption, its glyph and its comment. Its comment
// rides in its bitmap record, written only when there is one, so a button
// without a comment is written exactly as older streams hold it, and such
// streams read back with no comment.
TEST_F(BinaryCellStreamTest, ABitButtonKeepsItsCaptionGlyphAndComment) {
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    auto* Glyph = Create<TBitmap>();
    Glyph->SetPixels(Checker(3, 3));
    Grid->AddBitButton(1, 0, 40, 20, u"Go", Glyph, haLeft, vaTop);
    Grid->AddColorComment(1, 0, u"press me", clFuchsia);
    Grid->AddBitButton(2, 0, 40, 20, u"Stop", Glyph, haLeft, vaTop);
    // The button with a comment goes first and both land in the same target cell, so the second
    // pass also shows that no comment is left over from the first.
    for (const bool WithComment : {true, false}) {
        SCOPED_TRACE(WithComment);
        const Integer C = WithComment ? 1 : 2;
        const std::string Data = SavedRect(TRect(C, 0, C, 0));
        EXPECT_EQ(Data.find("Comment") != std::string::npos, WithComment);
        TMemoryStream Stream;
        Put(Stream, Data);
        Other->SetColCount(3);
        Other->SetRowCount(3);
        // The saved cell is (1, 0) or (2, 0), yet it lands at (0, 1): a one-cell rectangle is
        // placed by its own corner, not by its old position.
        Other->LoadAtPointFromBinStream(TPoint(0, 1), Stream);
        ASSERT_EQ(Other->GetCellType(0, 1), ctBitButton);
        const TCellGraphic* Button = Other->GetCellGraphic(0, 1);
        EXPECT_EQ(Button->CellText(), WithComment ? u"Go" : u"Stop");
        ASSERT_NE(Button->Bitmap(), nullptr);
        EXPECT_EQ(Button->Bitmap()->Pixels().Pixels, Checker(3, 3).Pixels);
        EXPECT_EQ(Other->GetComment(0, 1), WithComment ? u"press me" : u"");
        EXPECT_EQ(Button->CommentColor(), WithComment ? clFuchsia : clNone);
        // The records that follow stay in step.
        EXPECT_EQ(Stream.Position(), Stream.Size());
    }
    Free(Glyph);
}

TEST_F(BinaryCellStreamTest, AWholeGridReplacesOnLoadAndLandsAtThePointOnPaste) {
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetColWidths(2, 33);
    Grid->SetRowHeights(1, 44);
    Grid->SetCells(1, 1, u"a");
    Grid->SetCells(2, 2, u"b");
    Grid->SaveFixedCells = true;
    TMemoryStream Whole;
    Grid->SaveToBinStream(Whole);
    Other->SetColCount(9);
    Other->SetRowCount(9);
    Other->SetCells(8, 8, u"gone");
    Whole.SetPosition(0);
    Other->LoadFromBinStream(Whole);
    EXPECT_EQ(Other->ColCount(), 3);
    EXPECT_EQ(Other->RowCount(), 3);
    EXPECT_EQ(Other->ColWidths(2), 33);
    EXPECT_EQ(Other->RowHeights(1), 44);
    EXPECT_EQ(Other->Cells(1, 1), u"a");
    EXPECT_EQ(Other->Cells(2, 2), u"b");

    // Pasted or dropped, the whole grid lands at the point: the target keeps
    // its size and every cell outside the block, and grows where the block
    // reaches past it.
    struct {
        // Sizes before and after the paste. The 3 by 3 block at (5, 3) needs 5 + 3 = 8 columns and
        // 3 + 3 = 6 rows: 9 by 9 has room and stays, while 6 by 4 grows to 8 by 6.
        Integer Cols, Rows;
        TPoint At;
        Integer WantCols, WantRows;
    } Cases[] = {{9, 9, TPoint(5, 3), 9, 9}, {6, 4, TPoint(5, 3), 8, 6}};
    for (const auto& Case : Cases) {
        Other->Clear();
        Other->SetColCount(Case.Cols);
        Other->SetRowCount(Case.Rows);
        for (Integer c = 0; c < Case.Cols; ++c)
            for (Integer r = 0; r < Case.Rows; ++r) Other->SetCells(c, r, u"t");
        Whole.SetPosition(0);
        Other->LoadAtPointFromBinStream(Case.At, Whole);
        EXPECT_EQ(Other->ColCount(), Case.WantCols);
        EXPECT_EQ(Other->RowCount(), Case.WantRows);
        for (Integer c = 0; c < Other->ColCount(); ++c)
            for (Integer r = 0; r < Other->RowCount(); ++r) {
                // Inside the block the source wins even where it is empty, so the old t has to go.
                // Outside it old cells keep their t, and cells that came with the growth are
                // empty, such as (7, 0) in the 6 by 4 case.
                const bool InBlock = c >= Case.At.X && c < Case.At.X + 3 && r >= Case.At.Y && r < Case.At.Y + 3;
                String Want = InBlock ? String() : (c < Case.Cols && r < Case.Rows ? u"t" : u"");
                if (c == Case.At.X + 1 && r == Case.At.Y + 1) Want = u"a";
                if (c == Case.At.X + 2 && r == Case.At.Y + 2) Want = u"b";
                EXPECT_EQ(Other->Cells(c, r), Want) << c << "," << r;
            }
    }

    TMemoryStream Part;
    // A part is placed by its first saved cell, here (1, 1), so its a lands exactly at (5, 3). In
    // the whole grid the first cell is (0, 0), which put the same a at (6, 4).
    Grid->SaveRectToBinStream(TRect(1, 1, 2, 2), Part, false);
    Other->SetColCount(10);
    Other->SetRowCount(10);
    Part.SetPosition(0);
    Other->LoadAtPointFromBinStream(TPoint(5, 3), Part);
    EXPECT_EQ(Other->ColCount(), 10);
    EXPECT_EQ(Other->Cells(5, 3), u"a");
    EXPECT_EQ(Other->Cells(6, 4), u"b");
}

// With a comma as decimal separator the first text reads as a number in the current settings and
// the second as one in another format. Both must pass as plain text, not be parsed and written
// back differently.
TEST_F(BinaryCellStreamTest, CellTextsTravelUnchanged) {
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    Grid->SetCells(1, 1, u"1.234,5");
    Grid->SetCells(2, 1, u"1,234.5");
    TMemoryStream Stream;
    Grid->SaveRectToBinStream(TRect(1, 1, 2, 1), Stream, false);
    // The 7 is the length of the text. Bytes also rewinds the stream, which the load on the next
    // line needs.
    EXPECT_NE(Bytes(Stream).find("\x06\x07" "1.234,5"), std::string::npos);
    Other->LoadAtPointFromBinStream(TPoint(2, 2), Stream);
    EXPECT_EQ(Other->Cells(2, 2), u"1.234,5");
    EXPECT_EQ(Other->Cells(3, 2), u"1,234.5");
}

TEST_F(BinaryCellStreamTest, FilesRoundTripAndAMissingFileRaises) {
    TTempFolder Folder;
    Grid->SetCells(1, 1, u"kept");
    Grid->SaveToBinFile(Folder / u"cells.bin");
    Other->LoadFromBinFile(Folder / u"cells.bin");
    EXPECT_EQ(Other->Cells(1, 1), u"kept");
    EXPECT_THROW(Other->LoadFromBinFile(Folder / u"missing.bin"), EFOpenError);
}

TEST_F(BinaryCellStreamTest, ALoadCountsTheTreeNodesItBrings) {
    Grid->SetRowCount(10);
    Grid->AddNode(2, 3);
    Grid->AddNode(6, 2);
    Grid->SaveFixedCells = true;
    TMemoryStream Tree;
    Grid->SaveToBinStream(Tree);
    auto* Plain = Create<TTestGrid>(Form);
    Plain->SetParent(Form);
    TMemoryStream Flat;
    Plain->SaveFixedCells = true;
    Plain->SaveToBinStream(Flat);
    Free(Plain);

    Other->SetRowCount(4);
    Tree.SetPosition(0);
    Other->LoadFromBinStream(Tree);
    EXPECT_EQ(Other->NumNodes(), 2);
    EXPECT_TRUE(Other->IsNode(2));
    EXPECT_EQ(Other->GetNodeSpan(2), 3);
    Flat.SetPosition(0);
    // The count has to be set anew by each load: adding to the old one, or leaving it alone, would
    // still give 2 here.
    Other->LoadFromBinStream(Flat);
    EXPECT_EQ(Other->NumNodes(), 0);
}

// Self-drawing cell objects: one that is a bitmap, one that is not.
class TSwatchCell : public TBitmap, public IInterfacedCell {
public:
    void Draw(TCanvas*, const TRect&, Integer, Integer, bool, bool) override {}
    Integer GetWidth() override { return 0; }
    Integer GetHeight() override { return 0; }
};
class TCounterCell : public TObject, public IInterfacedCell {
public:
    void Draw(TCanvas*, const TRect&, Integer, Integer, bool, bool) override {}
    Integer GetWidth() override { return 0; }
    Integer GetHeight() override { return 0; }
};

TEST_F(BinaryCellStreamTest, InterfacedCellsTravelAsTheirBitmap) {
    Grid->SetColCount(4);
    Grid->SetRowCount(3);
    auto* Swatch = Create<TSwatchCell>();
    Swatch->SetPixels(Checker(3, 2));
    auto* Counter = Create<TCounterCell>();
    Grid->AddInterfacedCell(1, 1, Swatch);
    Grid->AddInterfacedCell(2, 1, Counter);
    Grid->SetCells(3, 1, u"after");
    Grid->CellProperties(3, 1)->SetBrushColor(clYellow);

    TMemoryStream Stream;
    Grid->SaveRectToBinStream(TRect(1, 1, 3, 1), Stream, false);
    EXPECT_EQ(Grid->GetInterfacedCell(1, 1), Swatch);
    Stream.SetPosition(0);
    Other->LoadAtPointFromBinStream(TPoint(1, 1), Stream);

    ASSERT_EQ(Other->GetCellType(1, 1), ctInterface);
    // The cell hands out the interface, and the cast crosses to the bitmap side of the same
    // object. It gives null for an object that is no bitmap, hence the check before Copy is used.
    auto* Copy = dynamic_cast<TBitmap*>(Other->GetInterfacedCell(1, 1));
    ASSERT_NE(Copy, nullptr);
    EXPECT_NE(Copy, static_cast<TBitmap*>(Swatch));
    EXPECT_EQ(Copy->Pixels().Pixels, Checker(3, 2).Pixels);
    // An object that is no bitmap leaves nothing to show; the records after
    // it still read in step.
    EXPECT_EQ(Other->GetCellType(2, 1), ctNone);
    EXPECT_EQ(Other->Cells(3, 1), u"after");
    EXPECT_EQ(Other->GetRawObject(3, 1)->BrushColor(), clYellow);
    // Both objects leave the grid before they are freed, so that it keeps no pointer to a dead
    // object.
    Grid->RemoveInterfacedCell(1, 1);
    Grid->RemoveInterfacedCell(2, 1);
    Free(Swatch);
    Free(Counter);
}

// A header record with the given values.
std::string HeaderBytes(Integer Cols, Integer Rows, const String& Widths, const String& Heights) {
    // Only a header is written and no cell follows it, so pasting such a stream brings no cell to
    // the target.
    auto* Header = Create<TGridPropIO>(nullptr);
    Header->SetColCount(Cols);
    Header->SetRowCount(Rows);
    Header->SetColWidths(Widths);
    Header->SetRowHeights(Heights);
    Header->SetFullGrid(true);
    std::string Data = RecordOf(*Header);
    Free(Header);
    return Data;
}

TEST_F(BinaryCellStreamTest, DamagedStreamsRaiseAndChangeNothing) {
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetCells(1, 1, u"x");
    TMemoryStream Good;
    Grid->SaveFixedCells = true;
    Grid->SaveToBinStream(Good);
    const std::string Valid = Bytes(Good);

    std::string UnknownProperty = Valid;
    // The new name is as long as the old one, so the length byte before it still fits and only the
    // lookup of the name can fail.
    UnknownProperty.replace(UnknownProperty.find("HasProp"), 7, "HasPro?");
    std::string WrongTag = Valid;
    // The byte right after the seven letters is the tag of the value; \x06 announces a string
    // where a Boolean belongs.
    WrongTag[WrongTag.find("HasProp") + 7] = '\x06';
    std::string HugeString = Valid;
    const size_t Cell = HugeString.find(std::string("Cell\x06\x01x", 7));
    ASSERT_NE(Cell, std::string::npos);
    // Swaps the short string's tag, its one-byte length and the x for a long-string tag with a
    // four-byte length of 0x7FFFFFFF, followed by a single x. A reader that reserved the stated
    // length first would ask for about 2 GB.
    HugeString.replace(Cell + 4, 3, std::string("\x0C\xFF\xFF\xFF\x7Fx", 6));

    struct Case {
        const char* Name;
        std::string Data;
        bool PasteTakesNoSizes = false; // a paste keeps the target's widths and heights
    };
    // A cell record far past a whole grid's 1 x 1 header: 141 bytes that
    // once grew the grid to 99,999 x 9,999,999 cells.
    auto* Far = Create<TTestGrid>(Form);
    Far->SetParent(Form);
    Far->SetColCount(1);
    Far->SetRowCount(1);
    Far->SaveFixedCells = true;
    TMemoryStream FarStream;
    Far->SaveToBinStream(FarStream);
    // Indexes start at 0, so this cell would need 99999 columns and 9999999 rows, the numbers in
    // the message checked further down.
    auto* FarCell = Create<TGridCellIO>(nullptr);
    FarCell->SetCol(99998);
    FarCell->SetRow(9999998);
    FarCell->SetCell(u"far");
    FarStream.SetPosition(FarStream.Size());
    WriteComponent(FarStream, FarCell);
    Free(FarCell);
    // In the huge cell count case each count is far below the two billion of the cases before it,
    // but their product is 1,000,000,000,000, which does not fit in 32 bits. A limit on each count
    // alone could miss it.
    const Case Cases[] = {
        {"truncated header", Valid.substr(0, 30)},
        {"truncated cell", Valid.substr(0, Valid.size() - 3)},
        {"cut in half", Valid.substr(0, Valid.size() / 2)},
        {"unknown property", UnknownProperty},
        {"wrong tag", WrongTag},
        {"string longer than the stream", HugeString},
        {"huge column count", HeaderBytes(2000000000, 1, u"1", u"1")},
        {"huge row count", HeaderBytes(1, 2000000000, u"1", u"1")},
        {"huge cell count", HeaderBytes(100000, 10000000, u"1", u"1")},
        {"too few widths", HeaderBytes(4, 1, u"1,2", u"5"), true},
        {"width not a number", HeaderBytes(2, 1, u"1,x", u"5"), true},
        {"cell far past the header", Bytes(FarStream)},
    };
    for (const Case& C : Cases) {
        for (bool Paste : {false, true}) {
            Other->SetColCount(3);
            Other->SetRowCount(3);
            // These two cells are where the x of the valid grid would go: a load puts it at (1,
            // 1), and a paste at point (1, 1) moves it to (2, 2). Any record applied before the
            // damage is found would show up here. Both are reset in each pass, so a failed case
            // does not colour the next.
            Other->SetCells(1, 1, u"old");
            Other->SetCells(2, 2, u"");
            TMemoryStream Stream;
            Put(Stream, C.Data);
            // The two cases with bad widths fail only as a load. Their paste succeeds, and the
            // target must still be unchanged after it, because the stream has no cells.
            if (Paste && C.PasteTakesNoSizes)
                EXPECT_NO_THROW(Other->LoadAtPointFromBinStream(TPoint(1, 1), Stream)) << C.Name;
            else if (Paste)
                EXPECT_ANY_THROW(Other->LoadAtPointFromBinStream(TPoint(1, 1), Stream)) << C.Name;
            else
                EXPECT_ANY_THROW(Other->LoadFromBinStream(Stream)) << C.Name;
            EXPECT_EQ(Other->ColCount(), 3) << C.Name << Paste;
            EXPECT_EQ(Other->RowCount(), 3) << C.Name << Paste;
            EXPECT_EQ(Other->Cells(1, 1), u"old") << C.Name << Paste;
            EXPECT_EQ(Other->Cells(2, 2), u"") << C.Name << Paste;
        }
    }
    // The loop above accepts any exception. Here the type and the text count as well, so the size
    // limit itself must be what stops the load.
    try {
        TMemoryStream Stream;
        Put(Stream, Bytes(FarStream));
        Other->LoadFromBinStream(Stream);
        ADD_FAILURE() << "no error";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Grid of 99999 x 9999999 cells is larger than a load may make");
    }
    TMemoryStream Stream;
    Put(Stream, UnknownProperty);
    try {
        Other->LoadFromBinStream(Stream);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
        EXPECT_NE(E.Message().find(u"Property HasPro? does not exist"), String::npos);
    }
}

} // namespace

namespace {

// A whole grid through the component stream: the panels and controls it
// makes itself (footer, search footer, focus window) are not streamed, so
// the stream reads back.
TEST_F(BinaryCellStreamTest, AStreamedGridWithItsSearchFooterReadsBack) {
    auto* Source = Create<TZirOvararIzaz>(Form);
    Source->SetParent(Form);
    Source->SearchFooter()->SetVisible(true);
    Show();
    Source->SetBounds(5, 6, 300, 200);
    TMemoryStream Stream;
    WriteComponent(Stream, Source);
    Stream.SetPosition(0);
    auto* Copy = Create<TZirOvararIzaz>(Form);
    // The error is caught to get its message into the test output; the bounds are compared either
    // way.
    try {
        ReadComponent(Stream, Copy);
    } catch (const Exception& E) {
        ADD_FAILURE() << Utf8(E.Message());
    }
    EXPECT_EQ(Copy->BoundsRect(), TRect(5, 6, 305, 206));
}

} // namespace
