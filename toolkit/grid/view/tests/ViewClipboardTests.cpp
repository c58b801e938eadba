/*
 * Drives copy, cut and paste through the real clipboard object and compares the grid's cells,
 * size, selection and notifications afterwards. Most tests fill cells, select a range, copy or
 * place text on the clipboard, then paste and read the cells back, using the navigation settings
 * to choose between plain text, formatted cell blocks, rich text and smart filling. The clipboard
 * and the format settings are shared by the whole process, so the fixture clears the one and
 * restores the other around each test. Selections are given in displayed rows, which matters
 * wherever rows are hidden.
 */
#include "ViewTestSupport.h"
#include "grid/GridUnit.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "vcl/Clipbrd.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Records the import states and the pasted rectangles the grid announces, then passes each call on
// to the base class, so that the grid behaves as it does without the recording.
class TClipboardGrid : public TTestGrid {
public:
    using TTestGrid::TTestGrid;
    struct TPasted {
        TPoint From;
        TGridRect Rect;
    };
    std::vector<TPasted> Pasted;
    std::vector<Integer> Imports;
    void ImportNotification(Integer AState, Integer ARow) override {
        Imports.push_back(AState);
        TTestGrid::ImportNotification(AState, ARow);
    }
    void CellsPasted(TPoint FromTopLeft, TGridRect PastedRect, TClipOperation Operation) override {
        Pasted.push_back({FromTopLeft, PastedRect});
        TTestGrid::CellsPasted(FromTopLeft, PastedRect, Operation);
    }
};

// Gives each test a grid of 5 columns and 12 rows that can be edited and range-selected. Editing
// has to be on because a text paste writes nothing without it. The global format settings are
// saved before the test and put back before the base class tears down, since a test may change
// separators and date formats.
class ClipboardTest : public GridFormTest<TClipboardGrid> {
protected:
    void SetUp() override {
        GridFormTest<TClipboardGrid>::SetUp();
        Saved = FormatSettings;
        Grid->SetColCount(5);
        Grid->SetRowCount(12);
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goRangeSelect});
        Clipboard()->Clear();
    }
    void TearDown() override {
        FormatSettings = Saved;
        GridFormTest<TClipboardGrid>::TearDown();
    }
    // Takes left, top, right, bottom, all inclusive, with rows as displayed rather than as stored.
    void Select(Integer L, Integer T, Integer R, Integer B) { Grid->SetSelection(TGridRect{L, T, R, B}); }
    // Returns a reference, so assigning to a member changes the grid's own settings at once.
    TNavigationSettings& Nav() { return Grid->Navigation()->PlainSettings(); }
    // Reads the rows From to To with both ends included, so Column(1, 1, 5) gives five texts.
    std::vector<String> Column(Integer c, Integer From, Integer To) {
        std::vector<String> Texts;
        for (Integer r = From; r <= To; ++r) Texts.push_back(Grid->Cells(c, r));
        return Texts;
    }
    TFormatSettings Saved;
};

TEST_F(ClipboardTest, RangesCopyAsTabAndLineText) {
    Grid->SetCells(1, 1, u"a");
    Grid->SetCells(2, 1, u"b");
    Grid->SetCells(1, 2, u"c");
    Grid->SetCells(2, 2, u"d");
    Grid->SetCells(3, 3, u"x\r\ny");
    Grid->SetCells(4, 3, u"say \"hi\"\rthere");
    Grid->SetCells(3, 4, u"\"To be");
    Grid->SetCells(4, 4, u"lf1\nlf2");
    Grid->SetCells(3, 5, u"or not\"");
    Grid->SetCells(4, 5, u"\"quoted\"");
    struct Case {
        TGridRect Rect;
        const char16_t* Text;
    };
    // A cell with line breaks, or one that starts with a double quote, goes
    // in quotes with its own breaks as they are.
    const Case Cases[] = {
        {{1, 1, 1, 1}, u"a"},
        {{1, 1, 2, 2}, u"a\tb\r\nc\td\r\n"},
        {{3, 3, 3, 3}, u"\"x\r\ny\""},
        {{4, 3, 4, 3}, u"\"say \"\"hi\"\"\rthere\""},
        {{3, 4, 4, 5}, u"\"\"\"To be\"\t\"lf1\nlf2\"\r\nor not\"\t\"\"\"quoted\"\"\"\r\n"},
    };
    // A range of one row ends without a line break, while in a range of several rows each row ends
    // with CR LF. Quotes inside a quoted cell are doubled: a cell starting with a quote, "To be,
    // becomes """To be". A cell such as or not" has its quote only at the end and no line break,
    // so it goes out bare.
    for (const Case& C : Cases) {
        Select(C.Rect.Left, C.Rect.Top, C.Rect.Right, C.Rect.Bottom);
        Grid->CopySelectionToClipboard();
        EXPECT_EQ(Clipboard()->AsText(), C.Text);
        EXPECT_EQ(Grid->ClipLastOp(), coCopy);
    }
    // Every cell pastes back as it was, its line breaks and quotes included.
    Select(3, 3, 4, 5);
    // The block is two columns by three rows, so pasted at (1, 7) it fills rows 7 to 9. Row 10 has
    // to stay empty although the copied text ends with a line break.
    Grid->CopySelectionToClipboard();
    Select(1, 7, 1, 7);
    Grid->PasteSelectionFromClipboard();
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 2; ++c) EXPECT_EQ(Grid->Cells(1 + c, 7 + r), Grid->Cells(3 + c, 3 + r)) << c << "," << r;
    EXPECT_EQ(Grid->Cells(1, 10), u"");
}

// Text from other programs: rows end with CR LF, LF or CR; a quoted field
// (one holding a line break or a doubled quote) keeps its TABs and its own
// line breaks; other quotes are the field's own.
TEST_F(ClipboardTest, PastedTextKeepsTheLineBreaksOfQuotedCells) {
    // Cells holds the expected rows from the paste position on; a row shorter than the others
    // simply leaves the remaining cells empty.
    struct Case {
        const char16_t* Text;
        std::vector<std::vector<String>> Cells; // from (1, 1)
    };
    // A field loses its quotes only if it closes properly and holds a line break or a doubled
    // quote: "abc" keeps them, "a""b" becomes a"b. In the sixth case the second quote is followed
    // by x and not by a field end, so the TAB and the line break split the text as usual. In the
    // last one a vertical tab inside quotes becomes CR LF.
    const Case Cases[] = {
        {u"\"x\ny\"\tz\nw\tv\n", {{u"x\ny", u"z"}, {u"w", u"v"}}},
        {u"\"a\r\nb\"\t\"c\rd\"\r\ne\r\n", {{u"a\r\nb", u"c\rd"}, {u"e", u""}}},
        {u"\"say \"\"hi\"\"\nthere\"\tq\rr", {{u"say \"hi\"\nthere", u"q"}, {u"r", u""}}},
        {u"\"abc\"\t\"a\"\"b\"\t\"open", {{u"\"abc\"", u"a\"b", u"\"open"}}},
        {u"\"tab\tinside\nit\"\tk", {{u"tab\tinside\nit", u"k"}}},
        {u"\"no end\tm\nn\"x", {{u"\"no end", u"m"}, {u"n\"x", u""}}},
        {u"\"spread\vsheet\"\"\"", {{u"spread\r\nsheet\""}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(Utf8(C.Text));
        // Empties the whole area compared below, as cells left by a longer case would otherwise
        // count as wrongly pasted.
        for (Integer r = 1; r <= 3; ++r)
            for (Integer c = 1; c <= 4; ++c) Grid->SetCells(c, r, u"");
        Clipboard()->SetAsText(C.Text);
        Select(1, 1, 1, 1);
        Grid->PasteSelectionFromClipboard();
        for (Integer r = 0; r < 3; ++r)
            for (Integer c = 0; c < 4; ++c) {
                const String Expected =
                    size_t(r) < C.Cells.size() && size_t(c) < C.Cells[r].size() ? C.Cells[r][c] : String();
                EXPECT_EQ(Grid->Cells(1 + c, 1 + r), Expected) << c << "," << r;
            }
        TPoint Size;
        TZirOvararIzaz::MeasureClipboardText(C.Text, Size);
        // The measured Y is the index of the last line and not the number of lines: two pasted
        // rows give 1, a single row gives 0.
        EXPECT_EQ(Size.Y, Integer(C.Cells.size()) - 1);
    }
}

TEST_F(ClipboardTest, ACellHoldingATabPastesIntoOneCell) {
    Grid->SetCells(1, 1, u"a\tb");
    Grid->SetCells(2, 1, u"c");
    // Both settings have to give the same cells, although the plain text on the clipboard no
    // longer tells the TAB inside the cell from a blank.
    for (bool Formatted : {false, true}) {
        Nav().AllowFmtClipboard = Formatted;
        Select(1, 1, 2, 1);
        Grid->CopySelectionToClipboard();
        // Plain text: the TAB becomes a blank, so the row keeps its cells.
        EXPECT_EQ(Clipboard()->AsText(), u"a b\tc");
        Grid->SetCells(1, 6, u"");
        Grid->SetCells(2, 6, u"");
        Select(1, 6, 1, 6);
        Grid->PasteSelectionFromClipboard();
        // Within the program the cell comes back as it was, with or
        // without the formatted cells.
        EXPECT_EQ(Grid->Cells(1, 6), u"a\tb") << Formatted;
        EXPECT_EQ(Grid->Cells(2, 6), u"c") << Formatted;
        // Had the inner TAB been taken as a separator, a, b and c would have gone to columns 1 to
        // 3 and this cell would hold c.
        EXPECT_EQ(Grid->Cells(3, 6), u"") << Formatted;
        EXPECT_EQ(Grid->ColCount(), 5);
    }
}

// Copy and cut, into a second grid of the program: every cell kind comes
// back as it was, a TAB and an ESC included, with the formatted cells on
// and off; a text another program put on the clipboard since is pasted as
// that text.
TEST_F(ClipboardTest, CellsWithTabsComeBackWholeInAnotherGrid) {
    // A second grid shows that whole cells do not depend on pasting into the grid they were copied
    // from. Its 7 columns leave room for the five texts and one more column.
    auto* Other = Create<TClipboardGrid>(Form);
    Other->SetParent(Form);
    Other->SetColCount(7);
    Other->SetRowCount(5);
    Other->SetOptions(Other->Options() + TGridOptions{goEditing});
    // TABs at the start, doubled and at the end, an ESC followed by a letter and one at the very
    // end, and a line break together with a TAB: each could be mistaken for a separator or for an
    // escape mark.
    const String Texts[] = {u"with\ttab", u"\ttwo\t\ttabs\t", u"esc\x1Bt here\x1B", u"line\r\nbreak\ttab",
                            u"plain"};
    for (bool Formatted : {false, true})
        for (bool Cut : {false, true}) {
            SCOPED_TRACE(std::to_string(Formatted) + std::to_string(Cut));
            Nav().AllowFmtClipboard = Formatted;
            Other->Navigation()->PlainSettings().AllowFmtClipboard = Formatted;
            Grid->SetMultilinecells(true);
            Other->SetMultilinecells(true);
            Grid->SetColCount(6);
            // Filled again on each pass because the cut of an earlier pass has emptied these
            // cells.
            for (Integer c = 0; c < 5; ++c)
                Grid->SetCells(c + 1, 1, Texts[c]);
            Select(1, 1, 5, 1);
            if (Cut)
                Grid->CutSelectionToClipboard();
            else
                Grid->CopySelectionToClipboard();
            for (Integer c = 0; c < 5; ++c)
                Other->SetCells(c + 1, 2, u"");
            Other->SetSelection(TGridRect{1, 2, 1, 2});
            Other->PasteSelectionFromClipboard();
            for (Integer c = 0; c < 5; ++c)
                EXPECT_EQ(Other->Cells(c + 1, 2), Texts[c]) << c;
        }
    // The text replaces what the last copy left, so its TAB is a real separator now and the two
    // parts land in two cells.
    Clipboard()->SetAsText(u"x\ty");
    Other->SetSelection(TGridRect{1, 3, 1, 3});
    Other->PasteSelectionFromClipboard();
    EXPECT_EQ(Other->Cells(1, 3), u"x");
    EXPECT_EQ(Other->Cells(2, 3), u"y");
}

// A damaged cell block (cut in its header, in a record, a byte short) is
// refused before the target grows or gets rows inserted for it.
TEST_F(ClipboardTest, ADamagedCellBlockLeavesTheTargetAsItWas) {
    // The source is much wider than the target: 50 columns pasted at column 1 would need 51, so a
    // block accepted even in part would show in the target's size.
    auto* Source = Create<TClipboardGrid>(Form);
    Source->SetParent(Form);
    Source->SetFixedCols(0);
    Source->SetFixedRows(0);
    Source->SetColCount(50);
    Source->SetRowCount(3);
    for (Integer r = 0; r < 3; ++r)
        for (Integer c = 0; c < 50; ++c)
            Source->SetCells(c, r, u"s" + IntToStr(c) + u"," + IntToStr(r));
    Source->Navigation()->PlainSettings().AllowFmtClipboard = true;
    Source->SetSelection(TGridRect{0, 0, 49, 2});
    Source->CopySelectionToClipboard();
    Clipboard()->Open();
    // The handle still belongs to the clipboard, so the bytes are copied out under the lock and
    // the handle is not freed. The clipboard has to stay open until the copy is done.
    winapi::HGLOBAL Block = Clipboard()->GetAsHandle(GridCellsClipboardFormat());
    const std::string Whole(static_cast<const char*>(winapi::GlobalLock(Block)), winapi::GlobalSize(Block));
    winapi::GlobalUnlock(Block);
    Clipboard()->Close();
    Nav().AllowFmtClipboard = true;
    // The cuts fall after 10 bytes, in the middle, and 3 bytes and 1 byte before the end. Each is
    // tried with replacing and with inserting, since inserting could add rows before the data is
    // read.
    for (const size_t Keep : {size_t(10), Whole.size() / 2, Whole.size() - 3, Whole.size() - 1})
        for (const bool Insert : {false, true}) {
            SCOPED_TRACE(std::to_string(Keep) + (Insert ? " insert" : ""));
            // Growth is allowed in both directions, so an unchanged size below comes from the
            // refusal and not from a setting that forbids growing.
            Nav().AllowClipboardColGrow = true;
            Nav().AllowClipboardRowGrow = true;
            Nav().ClipboardPasteAction = Insert ? paInsert : paReplace;
            Grid->SetColCount(4);
            Grid->SetRowCount(4);
            for (Integer r = 0; r < 4; ++r)
                for (Integer c = 0; c < 4; ++c)
                    Grid->SetCells(c, r, u"t" + IntToStr(c) + IntToStr(r));
            // Once SetClipboardData has taken the block it belongs to the clipboard, which is why
            // Part is not freed here. The clipboard must be open and emptied first, which also
            // removes the other formats a paste could fall back on.
            winapi::HGLOBAL Part = winapi::GlobalAlloc(winapi::GMEM_MOVEABLE, Keep);
            std::memcpy(winapi::GlobalLock(Part), Whole.data(), Keep);
            winapi::GlobalUnlock(Part);
            Clipboard()->Open();
            winapi::EmptyClipboard();
            winapi::SetClipboardData(GridCellsClipboardFormat(), Part);
            Clipboard()->Close();
            Select(1, 1, 1, 1);
            // The paste has to throw and leave nothing behind: size and all 16 cells are compared
            // after it.
            EXPECT_THROW(Grid->PasteSelectionFromClipboard(), Exception);
            EXPECT_EQ(Grid->ColCount(), 4);
            EXPECT_EQ(Grid->RowCount(), 4);
            for (Integer r = 0; r < 4; ++r)
                for (Integer c = 0; c < 4; ++c)
                    EXPECT_EQ(Grid->Cells(c, r), u"t" + IntToStr(c) + IntToStr(r));
        }
    Nav().ClipboardPasteAction = paReplace;
}

// Copies a complete 3 by 3 grid and pastes it at (3, 5), where it covers columns 3 to 5 and rows 5
// to 7. The target needs one column more, 6 in place of 5, and keeps its 12 rows although the
// source has only 3.
TEST_F(ClipboardTest, AWholeGridPastesAtTheCellAndNeverShrinksTheTarget) {
    auto* Source = Create<TClipboardGrid>(Form);
    Source->SetParent(Form);
    Source->SetFixedCols(0);
    Source->SetFixedRows(0);
    Source->SetColCount(3);
    Source->SetRowCount(3);
    for (Integer c = 0; c < 3; ++c)
        for (Integer r = 0; r < 3; ++r) Source->SetCells(c, r, u"s" + IntToStr(c) + IntToStr(r));
    Source->Navigation()->PlainSettings().AllowFmtClipboard = true;
    Source->SetOptions(Source->Options() + TGridOptions{goRangeSelect});
    Source->SetSelection(TGridRect{0, 0, 2, 2});
    Source->CopySelectionToClipboard();

    Nav().AllowFmtClipboard = true;
    // Marks each target cell, so that one lost or overwritten outside the block shows up.
    for (Integer c = 0; c < 5; ++c)
        for (Integer r = 0; r < 12; ++r) Grid->SetCells(c, r, u"t");
    Select(3, 5, 3, 5);
    Grid->PasteSelectionFromClipboard();
    EXPECT_EQ(Grid->ColCount(), 6); // grown to hold the block
    EXPECT_EQ(Grid->RowCount(), 12);
    for (Integer c = 0; c < 6; ++c)
        for (Integer r = 0; r < 12; ++r) {
            const bool InBlock = c >= 3 && c < 6 && r >= 5 && r < 8;
            // Inside the block the source position is found by taking off the paste position: cell
            // (4, 6) must hold s11. Outside it, the old columns keep their t and the added column
            // 5 is empty.
            const String Want = InBlock ? u"s" + IntToStr(c - 3) + IntToStr(r - 5) : (c < 5 ? u"t" : u"");
            EXPECT_EQ(Grid->Cells(c, r), Want) << c << "," << r;
        }
}

// Every paste that announces its start announces its end, whichever way
// it ends: a plain paste, a paste over a smaller selection, a series.
TEST_F(ClipboardTest, EveryPasteEndsItsImport) {
    Grid->SetCells(1, 1, u"1");
    Grid->SetCells(1, 2, u"2");
    // One cell without smart filling, two cells pasted at a single selected cell, and two cells
    // pasted over five, which continues them as a series.
    struct {
        bool Smart;
        TGridRect Copied, Target;
    } Cases[] = {{false, {1, 1, 1, 1}, {2, 5, 2, 5}},
                 {true, {1, 1, 1, 2}, {2, 5, 2, 5}},
                 {true, {1, 1, 1, 2}, {3, 5, 3, 9}}};
    for (const auto& Case : Cases) {
        Nav().AllowSmartClipboard = Case.Smart;
        Select(Case.Copied.Left, Case.Copied.Top, Case.Copied.Right, Case.Copied.Bottom);
        Grid->CopySelectionToClipboard();
        Select(Case.Target.Left, Case.Target.Top, Case.Target.Right, Case.Target.Bottom);
        // Cleared after the copy, so that the list holds the states of this paste alone.
        Grid->Imports.clear();
        Grid->PasteSelectionFromClipboard();
        ASSERT_FALSE(Grid->Imports.empty());
        EXPECT_EQ(Grid->Imports.front(), isImportStart);
        EXPECT_EQ(Grid->Imports.back(), isImportDone) << Case.Target.Bottom;
        // Exactly one end is wanted: a route that calls another paste inside it must not announce
        // the end twice.
        EXPECT_EQ(std::count(Grid->Imports.begin(), Grid->Imports.end(), Integer(isImportDone)), 1);
    }
    // The copied 1 and 2 go on as 3, 4, 5 down to row 9, which proves that the third case took the
    // series route.
    EXPECT_EQ(Grid->Cells(3, 9), u"5"); // the series ran
}

TEST_F(ClipboardTest, AMergedCornerWidensTheSelection) {
    // The merged cell covers (1, 1) to (2, 2). A selection starting at its far corner (2, 2) has
    // to grow back to (1, 1), or the copy would begin inside the merged cell.
    Grid->MergeCells(1, 1, 2, 2);
    Select(2, 2, 3, 3);
    Grid->CopySelectionToClipboard();
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 3}));
}

TEST_F(ClipboardTest, ACutIsUndoneInOneStep) {
    auto* Undo = Create<TKelGridUndoRedo>(Form);
    Grid->SetUndoRedo(Undo);
    Grid->SetCells(1, 1, u"p");
    Grid->SetCells(2, 1, u"q");
    // Drops the steps recorded while the cells were filled. After that a single Undo has to bring
    // both cells back and leave nothing to undo, which shows that the cut was one step.
    Undo->Reset();
    Select(1, 1, 2, 1);
    Grid->CutSelectionToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), u"p\tq");
    EXPECT_EQ(Grid->Cells(1, 1), u"");
    EXPECT_EQ(Grid->ClipLastOp(), coCut);
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"p");
    EXPECT_EQ(Grid->Cells(2, 1), u"q");
    EXPECT_FALSE(Undo->CanUndo());
}

// A cut takes the rows the user sees: the rows a filter or a contraction
// keeps out of view among the rows cut keep their cells and stay, whichever
// way they are out of view, as rows hidden with HideRows do. Records r1 ..
// r8; r3 and r4 go out of view (the node ways: under node r2).
TEST_F(ClipboardTest, ACutLeavesTheRowsOutOfViewAsHiddenRows) {
    // The filter and the node each come in two kinds, one that hides rows and one that suppresses
    // them, chosen below through SetFilterType.
    enum class TWay { HideRows, FilterHiding, FilterSuppressing, NodesHiding, NodesSuppressing };
    // Reference names the way whose result must be matched. A way has to come after its reference
    // in this list, because the results are stored as the loop runs. The node ways have a
    // reference of their own: removing the node's row takes the rows under it along, which does
    // not happen with hidden rows.
    const struct {
        TWay Way;
        const char* Name;
        TWay Reference;
    } Ways[] = {
        {TWay::HideRows, "HideRows", TWay::HideRows},
        {TWay::FilterHiding, "hiding filter", TWay::HideRows},
        {TWay::FilterSuppressing, "suppressing filter", TWay::HideRows},
        {TWay::NodesHiding, "node contracted hiding", TWay::NodesHiding},
        {TWay::NodesSuppressing, "node contracted suppressing", TWay::NodesHiding},
    };
    // Each route gives the records left after the cut. Cutting r2 to r6 with r3 and r4 out of view
    // and rows removed leaves r1 r3 r4 r7 r8, but r1 r7 r8 where r3 and r4 lie under the removed
    // node r2. When cells are only cleared, node r2 stays and both columns agree.
    const struct {
        const char* Name;
        bool Disjunct;
        TClipboardCutAction Action;
        void (TClipboardGrid::*Cut)();
        const char* LeftByHideRows;   // the records left, "_" for a row emptied
        const char* LeftByNodesHiding;
    } Routes[] = {
        {"selection, rows removed", false, caRemove, &TClipboardGrid::CutSelectionToClipboard, "r1 r3 r4 r7 r8 ",
         "r1 r7 r8 "},
        {"selection, cells cleared", false, caClear, &TClipboardGrid::CutSelectionToClipboard,
         "r1 _ r3 r4 _ _ r7 r8 ", "r1 _ r3 r4 _ _ r7 r8 "},
        {"disjunct rows, rows removed", true, caRemove, &TClipboardGrid::CutSelectionToClipboard,
         "r2 r3 r4 r5 r7 r8 ", "r2 r3 r4 r5 r7 r8 "},
        {"disjunct rows, cells cleared", true, caClear, &TClipboardGrid::CutSelectionToClipboard,
         "_ r2 r3 r4 r5 _ r7 r8 ", "_ r2 r3 r4 r5 _ r7 r8 "},
        {"the whole grid, rows removed", false, caRemove, &TClipboardGrid::CutToClipboard, "r3 r4 ", ""},
        {"the whole grid, cells cleared", false, caClear, &TClipboardGrid::CutToClipboard,
         "_ _ r3 r4 _ _ _ _ ", "_ _ r3 r4 _ _ _ _ "},
    };
    for (const auto& Route : Routes) {
        std::map<TWay, std::string> Left;
        for (const auto& Way : Ways) {
            SCOPED_TRACE(std::string(Route.Name) + ", " + Way.Name);
            // A fresh grid for each way and route, since a cut with rows removed changes the row
            // count and hidden or filtered rows would carry over.
            auto* G = Create<TClipboardGrid>(Form);
            G->SetParent(Form);
            G->SetColCount(3);
            G->SetRowCount(9);
            G->SetOptions(G->Options() + TGridOptions{goEditing, goRowSelect});
            G->Navigation()->PlainSettings().ClipboardCutAction = Route.Action;
            for (Integer r = 1; r <= 8; ++r) {
                G->SetCells(1, r, u"r" + IntToStr(r));
                G->SetCells(2, r, r == 3 || r == 4 ? u"x" : u"o");
            }
            const bool Suppressing = Way.Way == TWay::FilterSuppressing || Way.Way == TWay::NodesSuppressing;
            G->SetFilterType(Suppressing ? ftSuppress : ftHide);
            // The node stands at row 2 and spans three rows, so r3 and r4 are the ones that
            // contracting it takes out of view.
            if (Way.Way == TWay::NodesHiding || Way.Way == TWay::NodesSuppressing) G->AddNode(2, 3);
            if (Route.Disjunct) {
                // Selected while every row is in view: r3 goes out of view
                // selected.
                G->MouseActions()->SetDisjunctRowSelect(true);
                // Of r1, r3 and r6 only r1 and r6 may be cut, because r3 is out of view by the
                // time of the cut even though it is still selected.
                for (const Integer r : {1, 3, 6}) G->SetRowSelect(r, true);
            }
            switch (Way.Way) {
            case TWay::HideRows: G->HideRows(3, 4); break;
            case TWay::FilterHiding:
            case TWay::FilterSuppressing:
                // Column 2 holds x in r3 and r4 and o elsewhere, so the filter takes out the same
                // two records as the other ways.
                G->Filter()->Add(2, u"o", foNONE);
                G->SetFilterActive(true);
                break;
            case TWay::NodesHiding:
            case TWay::NodesSuppressing: G->ContractNode(2); break;
            }
            // The selection wants displayed rows, so the stored rows 2 and 6 are converted first.
            // With rows 3 and 4 hidden, row 6 is displayed as row 4.
            if (!Route.Disjunct) G->SetSelection(TGridRect{1, G->DisplRowIndex(2), 2, G->DisplRowIndex(6)});
            (G->*Route.Cut)();
            // Everything is brought back into view before reading, as the loop below goes over
            // displayed rows and would miss the records still hidden.
            G->SetFilterActive(false);
            G->ExpandAll();
            G->UnHideRowsAll();
            std::string Records;
            for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
                Records += (G->Cells(1, r).empty() ? std::string("_") : Utf8(G->Cells(1, r))) + " ";
            Left[Way.Way] = Records;
            if (Way.Way != Way.Reference) {
                EXPECT_EQ(Records, Left[Way.Reference]);
            }
            Free(G);
        }
        EXPECT_EQ(Left[TWay::HideRows], Route.LeftByHideRows) << Route.Name;
        EXPECT_EQ(Left[TWay::NodesHiding], Route.LeftByNodesHiding) << Route.Name;
    }
}

TEST_F(ClipboardTest, ACutMarksTheRowsItClearedWithRowsHiddenAbove) {
    // The modified flags are kept by real row: rows hidden above the cut
    // must not shift them onto other rows.
    for (Integer r = 1; r < 12; ++r) Grid->SetCells(1, r, u"r" + IntToStr(r));
    // Switched on after the fill, so that the flags checked at the end come from the cut.
    Grid->ShowModified()->SetEnabled(true);
    Grid->HideRows(2, 3);
    Select(1, 4, 1, 5); // rows 6 and 7
    Grid->CutSelectionToClipboard();
    Grid->UnHideRowsAll();
    EXPECT_EQ(Grid->Cells(1, 6), u"");
    EXPECT_EQ(Grid->Cells(1, 7), u"");
    // Displayed rows 4 and 5 are stored rows 6 and 7 with two rows hidden above. Flags kept by
    // displayed row would wrongly mark 4 and 5.
    for (Integer r = 1; r < 12; ++r) EXPECT_EQ(Grid->RowModified(r), r == 6 || r == 7) << r;
}

TEST_F(ClipboardTest, TextPasteCountsFieldsAndLines) {
    struct Case {
        const char16_t* Text;
        Integer Count, Cols, Rows;
    };
    // The count includes the empty field after a final line break: a, b, c, d and an empty one
    // make 5. Rows counts line breaks with 1 as the least, so both "a" and "a" CR LF "b" give 1.
    const Case Cases[] = {{u"a", 1, 1, 1}, {u"x\r\n", 2, 1, 1}, {u"a\tb\r\nc\td\r\n", 5, 2, 2}, {u"a\r\nb", 2, 1, 1}};
    for (const Case& C : Cases) {
        Integer Cols = -1, Rows = -1;
        EXPECT_EQ(Grid->PasteTextAtCell(1, 1, C.Text, Cols, Rows), C.Count) << Utf8(C.Text);
        EXPECT_EQ(Cols, C.Cols) << Utf8(C.Text);
        EXPECT_EQ(Rows, C.Rows) << Utf8(C.Text);
    }
    EXPECT_EQ(Grid->Cells(2, 2), u"d");
    TPoint Size;
    TZirOvararIzaz::MeasureClipboardText(u"a\r\nb", Size);
    // X is the number of columns, while Y is the index of the last line that holds text; the line
    // break at the end of the next text adds nothing to it.
    EXPECT_EQ(Size, TPoint(1, 1));
    TZirOvararIzaz::MeasureClipboardText(u"a\tb\tc\r\nb\r\n", Size);
    EXPECT_EQ(Size, TPoint(3, 1));
    // Nothing without editing.
    Grid->SetOptions(TGridOptions{});
    // With the options emptied the paste returns 0 and the cell keeps the a of the last case.
    Integer Cols = 0, Rows = 0;
    EXPECT_EQ(Grid->PasteTextAtCell(1, 1, u"zz", Cols, Rows), 0);
    EXPECT_EQ(Grid->Cells(1, 1), u"a");
}

TEST_F(ClipboardTest, TheGridGrowsOnlyWhereAllowedAndNeverWritesPastItsEnd) {
    struct Case {
        bool ColGrow, RowGrow;
        Integer Cols, Rows;
    };
    // Four fields from column 3 need 3 + 4 = 7 columns, and two lines from row 11 need 13 rows.
    // Each direction grows only by its own setting.
    const Case Cases[] = {{false, false, 5, 12}, {true, false, 7, 12}, {false, true, 5, 13}, {true, true, 7, 13}};
    for (const Case& C : Cases) {
        // Set back on each pass, because an earlier case may have grown the grid.
        Grid->SetColCount(5);
        Grid->SetRowCount(12);
        Nav().AllowClipboardColGrow = C.ColGrow;
        Nav().AllowClipboardRowGrow = C.RowGrow;
        Integer Cols = 0, Rows = 0;
        Grid->PasteTextAtCell(3, 11, u"a\tb\tc\td\r\ne\r\n", Cols, Rows);
        EXPECT_EQ(Grid->ColCount(), C.Cols) << C.ColGrow << C.RowGrow;
        EXPECT_EQ(Grid->RowCount(), C.Rows) << C.ColGrow << C.RowGrow;
        EXPECT_EQ(Grid->Cells(4, 11), u"b");
        // Without growth this cell lies outside the grid, where reading gives an empty text.
        EXPECT_EQ(Grid->Cells(6, 11), C.ColGrow ? u"d" : u"");
        EXPECT_EQ(Grid->Cells(3, 12), C.RowGrow ? u"e" : u"");
    }
}

// A paste that runs past the last normal row never writes over the footer
// rows: where the paste may grow the grid (or always does: the selection's
// text, a whole grid's cell block) it grows above them, otherwise it stops
// at them. Every route: the keys, the program's calls (a selection paste, a
// paste at the grid's start, the selection's text) and cell blocks.
TEST_F(ClipboardTest, APastePastTheLastNormalRowLeavesTheFooterRowsAlone) {
    enum TRoute { Keys, SelectionPaste, WholePaste, SelectionText, CellBlock, WholeGridBlock };
    const struct {
        TRoute Route;
        const char* Name;
    } Routes[] = {{Keys, "ctrl+v"},
                  {SelectionPaste, "selection paste"},
                  {WholePaste, "paste at the start"},
                  {SelectionText, "selection text"},
                  {CellBlock, "cell block"},
                  {WholeGridBlock, "a whole grid's cell block"}};
    Show();
    auto* Source = Create<TClipboardGrid>(Form);
    Source->SetParent(Form);
    Source->SetFixedCols(0);
    Source->SetFixedRows(0);
    Source->SetOptions(Source->Options() + TGridOptions{goRangeSelect});
    Source->Navigation()->PlainSettings().AllowFmtClipboard = true;
    Grid->SaveFixedCells = false;
    Nav().AllowClipboardShortCuts = true;
    const Integer Rows = 8;
    for (const auto& R : Routes)
        for (const Integer Footers : {1, 2})
            for (const bool Grow : {false, true}) {
                SCOPED_TRACE(std::string(R.Name) + ", " + std::to_string(Footers) + " footer rows" +
                             (Grow ? ", rows may grow" : ""));
                // The footers are taken off before the row count is set back and put on again
                // last, so the grid is resized without footer rows from the pass before.
                Grid->SetFixedFooters(0);
                Grid->SetRowCount(Rows);
                Grid->SetFixedRows(1);
                Grid->SetFixedCols(1);
                Grid->SetFixedFooters(Footers);
                Grid->ClearAll();
                // The first footer row. With 8 rows and 2 footers it is 6, the paste starts at row
                // 4 and has 4 lines: two for the normal rows 4 and 5, two that run past them.
                const Integer BodyEnd = Rows - Footers;
                for (Integer r = BodyEnd; r < Rows; ++r)
                    for (Integer c = 0; c < Grid->ColCount(); ++c)
                        Grid->SetCells(c, r, u"f" + IntToStr(r - BodyEnd));
                Nav().AllowClipboardRowGrow = Grow;
                const bool Block = R.Route == CellBlock || R.Route == WholeGridBlock;
                Nav().AllowFmtClipboard = Block;
                // The paste at the grid's start picks its own cell, so the expected position is
                // asked from the grid; the other routes start two rows above the footers.
                const Integer Col = R.Route == WholePaste ? Grid->SaveStartCol() : 2;
                const Integer Top = R.Route == WholePaste ? Grid->SaveStartRow() : BodyEnd - 2;
                // Two lines past the last normal row.
                const Integer Lines = BodyEnd + 2 - Top;
                String Text;
                for (Integer i = 0; i < Lines; ++i)
                    Text += u"p" + IntToStr(i) + u"\r\n";
                if (Block) {
                    // Copied from its only column, the block is the whole grid.
                    Source->SetColCount(R.Route == WholeGridBlock ? 1 : 2);
                    Source->SetRowCount(Lines);
                    for (Integer i = 0; i < Lines; ++i)
                        Source->SetCells(0, i, u"p" + IntToStr(i));
                    Source->SetSelection(TGridRect{0, 0, 0, Lines - 1});
                    Source->CopySelectionToClipboard();
                } else {
                    Clipboard()->SetAsText(Text);
                }
                Select(Col, Top, Col, Top);
                switch (R.Route) {
                case Keys: {
                    Grid->SetFocus();
                    // This local name hides the enumerator Keys up to the end of the case's block.
                    // Ctrl is held while V is typed, and Pump then lets the queued key messages
                    // reach the grid.
                    auto& Keys = static_cast<THeadlessBackend&>(Backend());
                    Keys.PressKey(winapi::VK_CONTROL);
                    Keys.TypeKey('V');
                    Keys.ReleaseKey(winapi::VK_CONTROL);
                    Pump();
                    break;
                }
                case SelectionPaste:
                case CellBlock:
                case WholeGridBlock:
                    Grid->PasteSelectionFromClipboard();
                    break;
                case WholePaste:
                    Grid->PasteFromClipboard();
                    break;
                case SelectionText:
                    Grid->SetSelectionAsText(Text);
                    break;
                }
                // The selection's text and a whole grid's block add rows even where the setting
                // forbids it.
                const bool Grows = Grow || R.Route == SelectionText || R.Route == WholeGridBlock;
                // Size and footer count are asserted first, as the row numbers used below depend
                // on them.
                ASSERT_EQ(Grid->RowCount(), Rows + (Grows ? 2 : 0));
                ASSERT_EQ(Grid->FixedFooters(), Footers);
                // Where the grid may not grow, the last two lines have no normal row to go to and
                // are left out.
                for (Integer i = 0; i < (Grows ? Lines : Lines - 2); ++i)
                    EXPECT_EQ(Grid->Cells(Col, Top + i), u"p" + IntToStr(i)) << "line " << i;
                // Footers are counted from the end of the grid, so the check also holds after rows
                // were added above them.
                for (Integer k = 0; k < Footers; ++k)
                    for (Integer c = 0; c < Grid->ColCount(); ++c)
                        EXPECT_EQ(Grid->Cells(c, Grid->RowCount() - Footers + k), u"f" + IntToStr(k))
                            << "footer row " << k << ", column " << c;
            }
}

TEST_F(ClipboardTest, SmartPasteContinuesSeriesAndFills) {
    Nav().AllowSmartClipboard = true;
    // These settings are global and decide how the pasted texts are read as numbers and dates; the
    // fixture restores them.
    FormatSettings.DecimalSeparator = u'.';
    FormatSettings.DateSeparator = u'-';
    FormatSettings.ShortDateFormat = u"yyyy-mm-dd";
    Grid->SetFloatFormat(u"%.1f");
    struct Case {
        const char16_t* Text;
        std::vector<String> Expected;
    };
    // Two values set the step for the rest. Dates on the same day of the month go on by months:
    // January 15 and February 15 lead to March 15. Otherwise the step is in days: January 1 to
    // February 2 is 32 days, which gives March 5, April 6 and May 8. Fractions are written with
    // the float format, so 2 becomes 2.0, while whole numbers stay as they are. Other texts repeat
    // in turn.
    const Case Cases[] = {
        {u"1\r\n2\r\n", {u"1", u"2", u"3", u"4", u"5"}},
        {u"1.5\r\n2\r\n", {u"1.5", u"2.0", u"2.5", u"3.0", u"3.5"}},
        {u"2020-01-15\r\n2020-02-15\r\n", {u"2020-01-15", u"2020-02-15", u"2020-03-15", u"2020-04-15", u"2020-05-15"}},
        {u"2020-01-01\r\n2020-02-02\r\n", {u"2020-01-01", u"2020-02-02", u"2020-03-05", u"2020-04-06", u"2020-05-08"}},
        {u"x\r\ny\r\n", {u"x", u"y", u"x", u"y", u"x"}},
        {u"v", {u"v", u"v", u"v", u"v", u"v"}},
    };
    for (const Case& C : Cases) {
        Clipboard()->SetAsText(C.Text);
        // Five rows are selected for one or two pasted lines, so the remaining rows have to be
        // filled.
        Select(1, 1, 1, 5);
        Grid->PasteSelectionFromClipboard();
        EXPECT_EQ(Column(1, 1, 5), C.Expected) << Utf8(C.Text);
    }
    // A check-box cell as the source spreads its state as text.
    Grid->AddCheckBox(2, 1, true, false);
    Clipboard()->SetAsText(Grid->CheckTrue());
    Select(2, 1, 2, 3);
    Grid->PasteSelectionFromClipboard();
    // Only the two rows below the check box are read; they receive its state as text.
    EXPECT_EQ(Column(2, 2, 3), (std::vector<String>{Grid->CheckTrue(), Grid->CheckTrue()}));
}

TEST_F(ClipboardTest, OneRowRepeatsOverABlock) {
    Nav().AllowSmartClipboard = true;
    Clipboard()->SetAsText(u"a\tb");
    // Two columns by three rows are selected for a single copied row, which is repeated in each
    // row, and the selection stays as it was.
    Select(1, 1, 2, 3);
    Grid->PasteSelectionFromClipboard();
    for (Integer r = 1; r <= 3; ++r) {
        EXPECT_EQ(Grid->Cells(1, r), u"a") << r;
        EXPECT_EQ(Grid->Cells(2, r), u"b") << r;
    }
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 3}));
}

// Pastes one formatted cell into its own grid and then into another. Both get the text, and the
// paste notification tells them apart: the source position (1, 1) for the grid's own copy, (-1,
// -1) for a copy from elsewhere.
TEST_F(ClipboardTest, TheCellFormatCarriesCellsAndTellsWhoseCopyItIs) {
    Nav().AllowFmtClipboard = true;
    Grid->SetCells(1, 1, u"one");
    Grid->CellProperties(1, 1)->SetBrushColor(clYellow);
    Select(1, 1, 1, 1);
    Grid->CopySelectionToClipboard();

    Select(3, 4, 3, 4);
    Grid->Pasted.clear();
    Grid->PasteSelectionFromClipboard();
    EXPECT_EQ(Grid->Cells(3, 4), u"one");
    // The brush colour travels only in the cell format, so finding it here shows that the paste
    // did not fall back on plain text.
    EXPECT_EQ(Grid->GetRawObject(3, 4)->BrushColor(), clYellow);
    ASSERT_FALSE(Grid->Pasted.empty());
    EXPECT_EQ(Grid->Pasted.back().From, TPoint(1, 1));
    EXPECT_EQ(Grid->Pasted.back().Rect, (TGridRect{3, 4, 3, 4}));

    auto* Other = Create<TClipboardGrid>(Form);
    Other->SetParent(Form);
    Other->Navigation()->PlainSettings().AllowFmtClipboard = true;
    Other->SetOptions(Other->Options() + TGridOptions{goEditing});
    Integer Cols = 0, Rows = 0;
    EXPECT_EQ(Other->PasteAtCell(2, 2, Cols, Rows), 1);
    EXPECT_EQ(Other->Cells(2, 2), u"one");
    ASSERT_FALSE(Other->Pasted.empty());
    EXPECT_EQ(Other->Pasted.back().From, TPoint(-1, -1));
}

TEST_F(ClipboardTest, RichTextTravelsAsEightBitAndHtmlWithoutPictures) {
    Nav().AllowRTFClipboard = true;
    Grid->SetCells(1, 1, u"{\\rtf1 Gr\u00f6\u00dfe \u0416}");
    Select(1, 1, 1, 1);
    Grid->CopySelectionToClipboard();
    // Registering a format name again gives the same number, so this is the identifier the copy
    // used.
    const winapi::UINT Rtf = winapi::RegisterClipboardFormat(u"Rich Text Format");
    ASSERT_TRUE(Clipboard()->HasFormat(Rtf));
    Clipboard()->Open();
    winapi::HGLOBAL Block = Clipboard()->GetAsHandle(Rtf);
    // Built from a plain pointer, the string ends at the first zero byte, so the text in the block
    // has to be zero-terminated.
    const std::string Bytes(static_cast<const char*>(winapi::GlobalLock(Block)));
    winapi::GlobalUnlock(Block);
    Clipboard()->Close();
    EXPECT_EQ(Bytes, "{\\rtf1 Gr\\'f6\\'dfe \\u1046?}");
    EXPECT_TRUE(Clipboard()->HasFormat(winapi::CF_UNICODETEXT));

    Select(2, 2, 2, 2);
    Grid->PasteSelectionFromClipboard();
    // The cell receives the escaped form and not the original letters, as the 8-bit text is pasted
    // as it stands.
    EXPECT_EQ(Grid->Cells(2, 2), u"{\\rtf1 Gr\\'f6\\'dfe \\u1046?}");

    auto* Bitmap = Create<TBitmap>();
    Bitmap->SetSize(2, 2);
    Grid->AddBitmap(3, 3, Bitmap, false, haLeft, vaTop);
    Grid->SetCells(3, 3, u"pic");
    Grid->CopyRectToClipboardAsHTML(TGridRect{3, 3, 3, 3});
    // A text editor gets the cells' text, not the HTML source.
    EXPECT_EQ(Clipboard()->AsText(), u"pic");
    Clipboard()->Open();
    Block = Clipboard()->GetAsHandle(winapi::RegisterClipboardFormat(u"HTML Format"));
    const String Html = FromUtf8(std::string(static_cast<const char*>(winapi::GlobalLock(Block)), winapi::GlobalSize(Block)));
    winapi::GlobalUnlock(Block);
    Clipboard()->Close();
    EXPECT_NE(Html.find(u"pic"), String::npos);
    // The cell holds both a picture and a text; only the text may appear in the HTML.
    EXPECT_EQ(Html.find(u"<img"), String::npos);
    EXPECT_TRUE(Clipboard()->HasFormat(winapi::RegisterClipboardFormat(u"HTML Format")));
    Free(Bitmap);
}

} // namespace
