// A new grid's values, its owned objects, window creation, loading, copying,
// integral height, the always-visible scroll bars, wheel lines and freeing.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "windowing/ScrollBar.h"
#include "windowing/Window.h"

namespace {

// Each test puts a grid into a known state, acts on it through its public calls and checks the
// result. Most use the fixture's Grid, and tests that free, copy or create grids in a loop make
// their own. Bars and wheel lines are checked after Show, and platform answers and the resource
// module are swapped through references shared beyond one grid. The stream tests at the end pair a
// writer that records where each part of the data ends with a text snapshot of the grid, so a
// refused load can be compared before and after.
TEST_F(CoreTest, NewGridStartsWithItsDocumentedValues) {
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->DefaultRowHeight(), 22);
    EXPECT_EQ(Grid->FixedRowHeight(), 22);
    EXPECT_EQ(Grid->RowHeights(0), 22);
    EXPECT_EQ(Grid->FloatFormat(), u"%.2f");
    EXPECT_EQ(Grid->SelectionColor(), 0xEACAB6);
    EXPECT_EQ(Grid->Look(), glXP);
    EXPECT_EQ(Grid->UIStyle(), tsCustom);
    EXPECT_EQ(Grid->Width(), 400);
    EXPECT_EQ(Grid->Height(), 250);
    EXPECT_EQ(Grid->BorderColor(), 0xB99D7F);
    EXPECT_EQ(Grid->FixedFont()->Name(), u"Tahoma");
    EXPECT_TRUE(Grid->ActiveCellFont()->Style().Contains(fsBold));
    EXPECT_EQ(Grid->DrawingStyle(), gdsClassic);
    EXPECT_EQ(Grid->ColumnVisibility(), std::vector<bool>(5, true));
    EXPECT_EQ(Grid->FilterGlyphs()->Count(), 9);
    EXPECT_EQ(Grid->FilterEdit()->TypeNames()->Count(), 9);
    EXPECT_EQ(LinkCursor(), crHandPoint);
    EXPECT_EQ(Grid->CheckTrue(), u"Y");
    EXPECT_EQ(Grid->CheckFalse(), u"N");
    EXPECT_TRUE(Grid->ShowNullDates());
}

TEST_F(CoreTest, IntegralHeightRoundsToWholeRows) {
    Show();
    Grid->SetScrollBars(ssBoth);
    Grid->SetBorderStyle(bsSingle);
    Grid->SetIntegralHeight(true);
    struct {
        Integer ColCount;
        Integer Expected;
    } Cases[] = {
        {5, 92},  // 98 rounded down to 88, plus 4
        {40, 87}, // 81 rounded down to 66, plus a 17-pixel bar, plus 4
    };
    // Both passes use the same grid, so the height of 100 is asked for again after the first pass
    // has left it at 92. With 22-pixel rows, four fit in the first case (88) and three in the
    // second (66).
    for (const auto& Case : Cases) {
        Grid->SetColCount(Case.ColCount);
        Grid->SetBounds(0, 0, 400, 100);
        EXPECT_EQ(Grid->Height(), Case.Expected) << Case.ColCount << " columns";
    }
}

TEST_F(CoreTest, ScrollBarAlwaysKeepsTheVerticalBarOnAGridWhoseRowsFit) {
    Show();
    // Three rows of 22 pixels take 66 of the grid's 250, so nothing but the setting calls for a
    // vertical bar.
    Grid->SetRowCount(3);
    Grid->SetScrollBars(ssBoth);
    Grid->SetScrollBarAlways(saVert);
    Grid->ApplyScrollBarAlways(false);
    // The style is read from the window itself, so the check covers what the window shows and not
    // just the grid's property.
    const auto Style = winapi::GetWindowLong(Grid->Handle(), winapi::GWL_STYLE);
    EXPECT_TRUE(Style & winapi::WS_VSCROLL);
    // Without the setting, unneeded bars go when asked.
    Grid->SetScrollBarAlways(saNone);
    Grid->ApplyScrollBarAlways(true);
    EXPECT_FALSE(winapi::GetWindowLong(Grid->Handle(), winapi::GWL_STYLE) & winapi::WS_VSCROLL);
}

TEST_F(CoreTest, APageWheelSettingScrollsTheVisibleRows) {
    Show();
    // Windows reports -1 as the wheel line count when the user has chosen to scroll a page at a
    // time. It must become a usable number of rows.
    GridPlatformAnswers().WheelScrollLines = [] { return -1; };
    Grid->InitWheelScroll(true);
    EXPECT_EQ(Grid->WheelScrollLines(), Grid->VisibleRowCount());
    EXPECT_EQ(Grid->WheelMessage(), winapi::UINT(winapi::WM_MOUSEWHEEL));
    GridPlatformAnswers().WheelScrollLines = [] { return 5; };
    // The new answer is in place before InitWheelScroll is called again, and an ordinary count
    // passes through unchanged.
    Grid->InitWheelScroll(false);
    EXPECT_EQ(Grid->WheelScrollLines(), 5);
}

TEST_F(CoreTest, GridsWithCellPropertiesAreFreedWithAndWithoutAWindow) {
    auto* Unshown = Create<TTestCore>(nullptr);
    Unshown->SetRowCount(4);
    Unshown->CellProperties(2, 2)->SetReadOnly(true);
    Unshown->SetCells(1, 1, u"text");
    // Row 2 is the last one kept, so its property record and the text in row 1 are still there for
    // the destructor to free.
    Unshown->SetRowCount(3);
    Free(Unshown);

    Show();
    Grid->CellProperties(3, 5)->SetBrushColor(0xFF);
    Grid->SetRowCount(20);
    Grid->SetRowCount(2); // the record at row 5 lies beyond the count now
    Free(Grid);
    Pump();
}

// An object a cell's property record owns; counts how often it is freed.
class TCountedGraphic : public TObject {
public:
    // The counter is held by reference, so it must outlive the grid that owns this object. The
    // test below declares it before the grid and frees the grid before the counter goes out of
    // scope.
    explicit TCountedGraphic(Integer& Frees) : FFrees(Frees) {}
    ~TCountedGraphic() override { ++FFrees; }

private:
    Integer& FFrees;
};

TEST_F(CoreTest, APropertyRecordMovesWithItsRowAndIsFreedOnce) {
    // One record with an owned object at (4, 500) of a 10 x 1000 grid; each
    // step of a case acts on it, then the grid is freed. Where the record is
    // expected, it must be there with its owner cell, and nowhere else; the
    // object goes exactly once (ASan reports a leak or a second free).
    struct TCase {
        const char* Name;
        std::function<void(TTestCore*)> Act;
        Integer Row;        // where the record is afterwards, -1: gone
        Integer FreesAfter; // frees before the grid itself is freed
    };
    // Expected rows follow from what happens above row 500. Three rows inserted at 0 give 503,
    // removing rows 1 and 2 gives 498, and moving the 100 rows from 1 on to below it gives 400.
    // The two clears that spare the record stop one row above it or start one column to its right.
    // A hidden row takes its record out of the visible coordinates without freeing it, hence -1
    // with 0 frees.
    const std::vector<TCase> Cases = {
        {"untouched", [](TTestCore*) {}, 500, 0},
        {"rows inserted above", [](TTestCore* G) { G->InsertRows(0, 3); }, 503, 0},
        {"rows inserted below", [](TTestCore* G) { G->InsertRows(600, 3); }, 500, 0},
        {"rows removed above", [](TTestCore* G) { G->RemoveRows(1, 2); }, 498, 0},
        {"row moved up", [](TTestCore* G) { G->MoveRow(500, 10); }, 10, 0},
        {"rows sorted down", [](TTestCore* G) { G->MoveRows(1, 701, 100); }, 400, 0},
        {"other rows cleared", [](TTestCore* G) { G->ClearRect(0, 0, 9, 499); }, 500, 0},
        {"other columns cleared", [](TTestCore* G) { G->ClearRect(5, 0, 9, 999); }, 500, 0},
        {"its row cleared", [](TTestCore* G) { G->ClearRows(500, 1); }, -1, 1},
        {"whole grid cleared", [](TTestCore* G) { G->ClearRect(0, 0, 9, 999); }, -1, 1},
        {"its row removed", [](TTestCore* G) { G->RemoveRows(500, 1); }, -1, 1},
        {"rows shrunk past it", [](TTestCore* G) { G->SetRowCount(400); }, -1, 1},
        {"columns shrunk past it", [](TTestCore* G) { G->SetColCount(3); }, -1, 1},
        {"hidden", [](TTestCore* G) { G->HideRow(500); }, -1, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Integer Frees = 0;
        auto* G = Create<TTestCore>(nullptr);
        G->SetColCount(10);
        G->SetRowCount(1000);
        // The cell has no record yet, so CellProperties makes one on demand. The true hands the
        // object over to the record.
        G->CellProperties(4, 500)->SetGraphicObject(new TCountedGraphic(Frees), true);
        Case.Act(G);
        EXPECT_EQ(Frees, Case.FreesAfter);
        Integer Found = 0;
        // HasCellProperties must be asked first, because CellProperties would add a record to a
        // cell without one. The scan covers the whole visible grid, so a stray copy left at the
        // old row is found too.
        for (Integer r = 0; r < G->RowCount(); ++r)
            for (Integer c = 0; c < G->ColCount(); ++c)
                if (G->HasCellProperties(c, r)) {
                    ++Found;
                    EXPECT_EQ(c, 4);
                    EXPECT_EQ(r, Case.Row);
                    EXPECT_EQ(G->CellProperties(c, r)->OwnerCol(), c);
                    EXPECT_EQ(G->CellProperties(c, r)->OwnerRow(), r);
                }
        EXPECT_EQ(Found, Case.Row >= 0 ? 1 : 0);
        Free(G);
        // Frees before and during the grid's destruction add up to one: 1 + 0 where the step
        // dropped the record, 0 + 1 elsewhere.
        EXPECT_EQ(Frees, 1);
    }
    // A large grid whose only content is the record frees it too.
    Integer Frees = 0;
    // A thousand columns by a million rows make a billion cells, too many for the scan above, so
    // the moved record is looked up directly at its new row.
    auto* Large = Create<TTestCore>(nullptr);
    Large->SetColCount(1000);
    Large->SetRowCount(1000000);
    Large->CellProperties(500, 500000)->SetGraphicObject(new TCountedGraphic(Frees), true);
    Large->InsertRows(0, 1);
    EXPECT_EQ(Large->CellProperties(500, 500001)->OwnerRow(), 500001);
    Free(Large);
    EXPECT_EQ(Frees, 1);
}

TEST_F(CoreTest, AssignCopiesAnotherGridAndIgnoresOtherSources) {
    auto* Source = Create<TTestCore>(Form);
    Source->SetColCount(2);
    Source->SetRowCount(3);
    Source->SetColWidths(1, 90);
    Source->SetRowHeights(2, 40);
    Source->SetCells(1, 2, u"copied");
    Source->SetFloatFormat(u"%.3f");
    Source->SortSettings()->SetColumn(1);
    Grid->Assign(Source);
    EXPECT_EQ(Grid->ColCount(), 2);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->ColWidths(1), 90);
    EXPECT_EQ(Grid->RowHeights(2), 40);
    EXPECT_EQ(Grid->Cells(1, 2), u"copied");
    EXPECT_EQ(Grid->SortSettings()->Column(), 1);

    // Sort settings are a valid source type for the call but not a grid. Both calls must return
    // without raising and leave the earlier copy in place.
    TSortSettings NotAGrid;
    Grid->Assign(&NotAGrid);
    Grid->AssignCells(&NotAGrid);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->Cells(1, 2), u"copied");
}

TEST_F(CoreTest, AStreamedGridReadsBackWithoutItsOwnPanels) {
    auto* Source = Create<TZirOvararIzazCore>(Form);
    Source->SetParent(Form);
    Source->SetBounds(10, 20, 333, 144);
    TMemoryStream Stream;
    WriteComponent(Stream, Source);
    // Writing leaves the position at the end, and the conversion to text moves it again, so the
    // stream is rewound before each of the two reads.
    Stream.SetPosition(0);
    const String Text = ObjectBinaryToText(Stream);
    EXPECT_EQ(Text.find(u"TFooterPanel"), String::npos);
    Stream.SetPosition(0);
    auto* Copy = Create<TZirOvararIzazCore>(Form);
    ReadComponent(Stream, Copy);
    // The rectangle holds edges, not sizes: 10 + 333 = 343 and 20 + 144 = 164.
    EXPECT_EQ(Copy->BoundsRect(), TRect(10, 20, 343, 164));
}

TEST_F(CoreTest, AMissingFilterGlyphRaisesFromCreate) {
    TResourceModule Empty({});
    // The module is shared by grids created later, and Empty dies with this test, so both ways out
    // must put the program's module back.
    GridResourceInstance() = &Empty;
    try {
        Free(Create<TTestCore>(nullptr));
        // This comes before FAIL because FAIL returns from the test at once.
        GridResourceInstance() = &TResourceModule::Program();
        FAIL() << "no error";
    } catch (const EResNotFound& E) {
        GridResourceInstance() = &TResourceModule::Program();
        EXPECT_EQ(E.Message(), u"Resource BKELGRDSTARTSWITH not found");
    }
}

TEST_F(CoreTest, LoadingMovesAlwaysShowEditorIntoNavigation) {
    // With the loading flag set, the option and the fixed rows arrive as they would from a form
    // stream, and Loaded then settles them.
    Grid->IncludeComponentState(TComponentState{csLoading});
    TGridOptions Opts = Grid->Options();
    Opts.Include(goAlwaysShowEditor);
    Grid->SetOptions(Opts);
    Grid->SetFixedRows(2);
    Grid->Loaded();
    EXPECT_TRUE(Grid->Navigation()->Settings().AlwaysEdit);
    EXPECT_FALSE(Grid->Options().Contains(goAlwaysShowEditor));
    // The minimum takes the fixed row count just set, and the maximum takes the default count of
    // 10 rows.
    EXPECT_EQ(Grid->MinFixedRows(), 2);
    EXPECT_EQ(Grid->MaxRowCount(), 10);
}

} // namespace

namespace {

// The grid's text stream, written part by part, with where each part ends
// and what a stream cut inside that part raises.
struct TGridStreamText {
    TMemoryStream Stream;
    // Ends rise strictly, and the last equals the stream's size. The search for the part that
    // holds a cut relies on both.
    std::vector<std::pair<Int64, std::string>> Parts; // end, message when cut before it
    void Int(Integer Value) {
        Stream.WriteBuffer(&Value, sizeof Value);
        Parts.emplace_back(Stream.Position(), "Stream read error");
    }
    void Text(const String& Value) {
        // The length counts characters, not bytes: "cd" is written as 2, followed by four bytes of
        // text.
        Int(Integer(Value.size()));
        // An empty text has no bytes after its length, so no cut can fall inside it and it gets no
        // second part.
        if (Value.empty()) return;
        Stream.WriteBuffer(Value.data(), Int64(Value.size() * sizeof(Char)));
        Parts.emplace_back(Stream.Position(), "Invalid grid stream");
    }
};

// Everything a load could change: sizes, fixed areas, every real cell,
// the hidden rows, the filter and the merges.
std::string StateALoadCouldChange(TTestCore* G) {
    std::string S = std::to_string(G->ColCount()) + "x" + std::to_string(G->RowCount()) + " fixed " +
                    std::to_string(G->FixedCols()) + "," + std::to_string(G->FixedRows()) + " hidden " +
                    std::to_string(G->NumHiddenRows()) + " filter " + std::to_string(G->FilterActive()) +
                    "\n";
    // This loop runs over real rows, hidden ones included, and so reads through AllCells. The
    // merge loop below uses visible coordinates and stops at RowCount.
    for (Integer r = 0; r < G->TotalRowCount(); ++r) {
        S += G->IsHiddenRow(r) ? "h " : "  ";
        for (Integer c = 0; c < G->ColCount(); ++c)
            S += Utf8(G->AllCells(c, r)) + "|";
        S += "\n";
    }
    for (Integer r = 0; r < G->RowCount(); ++r)
        for (Integer c = 0; c < G->ColCount(); ++c)
            if (G->IsMergedCell(c, r)) {
                const TPoint Span = G->CellSpan(c, r);
                S += "merge " + std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(Span.X) +
                     "x" + std::to_string(Span.Y) + "\n";
            }
    return S;
}

// A stream the grid cannot take, a cut one or a damaged one, is refused
// before the grid changes: texts, hidden rows, filter and merges stay.
TEST_F(CoreTest, AStreamTheGridCannotTakeLeavesTheGridAsItWas) {
    // The layout is column count, row count, one number per column, then the texts row by row. The
    // parts end at 4, 8, 12, 16, 20, 22, 26, 30, 34, 38 and 40.
    TGridStreamText Valid;
    Valid.Int(2);
    Valid.Int(2);
    Valid.Int(40);
    Valid.Int(50);
    for (const char16_t* T : {u"a", u"", u"cd", u"e"})
        Valid.Text(T);

    struct TCase {
        std::string Name;
        std::vector<uint8_t> Bytes;
        std::string Message;
    };
    std::vector<TCase> Cases;
    auto Ints = [](std::initializer_list<Integer> Values) {
        TGridStreamText S;
        for (const Integer V : Values)
            S.Int(V);
        const auto* P = static_cast<const uint8_t*>(S.Stream.Memory());
        // The bytes are copied out because the stream they lie in is destroyed on return.
        return std::vector<uint8_t>(P, P + S.Stream.Size());
    };
    Cases.push_back({"no columns", Ints({0, 3}), "Grid index out of range"});
    Cases.push_back({"no rows", Ints({2, 0, 40, 50}), "Grid index out of range"});
    Cases.push_back({"no columns and no rows", Ints({0, 0}), "Grid index out of range"});
    // A negative count is reported as a damaged stream, while a zero count above is an index
    // error.
    Cases.push_back({"negative columns", Ints({-1, 2}), "Invalid grid stream"});
    Cases.push_back({"negative rows", Ints({2, -5}), "Invalid grid stream"});
    Cases.push_back({"a negative text length", Ints({1, 1, 40, -2}), "Invalid grid stream"});
    const auto* Whole = static_cast<const uint8_t*>(Valid.Stream.Memory());
    // The full length is left out, since that is the valid stream loaded at the end.
    for (Int64 Cut = 0; Cut < Valid.Stream.Size(); ++Cut) {
        size_t Part = 0;
        // Finds the first part that ends after the cut. A cut at 20 or 21 falls in the text "a",
        // which ends at 22, while a cut at 22 belongs to the next length. The search stops in time
        // because the last part ends beyond any cut tried.
        while (Valid.Parts[Part].first <= Cut)
            ++Part;
        Cases.push_back({"cut at byte " + std::to_string(Cut), std::vector<uint8_t>(Whole, Whole + Cut),
                         Valid.Parts[Part].second});
    }

    for (const TCase& Case : Cases) {
        // The grid is built afresh for each case, so one that did change it cannot spoil the next
        // comparison.
        Grid->SetColCount(3);
        Grid->SetRowCount(6);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 3; ++c)
                Grid->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
        Grid->MergeCells(1, 1, 2, 1);
        Grid->HideRows(2, 2);
        Grid->Filter()->Clear();
        // One cell holds this text, in column 1 of row 4, so the filter has a single row to take
        // out.
        Grid->Filter()->Add(1, u"<>r4c1", foNONE);
        Grid->SetFilterActive(true);
        const std::string Before = StateALoadCouldChange(Grid);
        TMemoryStream Stream;
        // An empty vector may have a null data pointer, so the cut at byte 0 leaves the stream
        // empty without a write.
        if (!Case.Bytes.empty()) Stream.WriteBuffer(Case.Bytes.data(), Int64(Case.Bytes.size()));
        Stream.SetPosition(0);
        try {
            Grid->LoadFromStream(&Stream);
            // ADD_FAILURE does not return, so the state comparison and the clean-up below still
            // run.
            ADD_FAILURE() << Case.Name << ": loaded";
        } catch (const Exception& E) {
            EXPECT_EQ(Utf8(E.Message()), Case.Message) << Case.Name;
        }
        EXPECT_EQ(StateALoadCouldChange(Grid), Before) << Case.Name;
        // The filter and hidden rows are undone so that the next pass sets its counts and texts on
        // real rows again.
        Grid->SetFilterActive(false);
        Grid->UnHideRowsAll();
    }

    // The whole stream loads.
    Valid.Stream.SetPosition(0);
    Grid->LoadFromStream(&Valid.Stream);
    // The load replaces the 3 x 6 content and leaves no hidden row, filter or merge, while the
    // fixed counts of 1 remain. The two leading spaces mark a row that is not hidden.
    EXPECT_EQ(StateALoadCouldChange(Grid), "2x2 fixed 1,1 hidden 0 filter 0\n  a||\n  cd|e|\n");
}

} // namespace
