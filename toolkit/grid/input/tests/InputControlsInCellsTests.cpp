// Controls placed in cells (SetCellControls) over their cells through every
// column edit.

#include "InputTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/ExtCtrls.h"

#include <functional>
#include <map>
#include <string>

namespace {

using ControlsInCellsTest = InputTest;

// A control placed in a cell belongs to that cell of its real column: after
// any column edit (columns in and out, the count changed, moves, swaps,
// arrangements, hides and shows) it stands over that cell, wherever its
// column is displayed now, or is not shown while its column is hidden and
// shows again with it. A control whose column went is gone. Columns are
// told apart by their headers.
TEST_F(ControlsInCellsTest, AControlStaysOverItsCellThroughEveryColumnEdit) {
    // Each entry is one edit that runs on a freshly reset grid of nine columns, with controls in
    // columns 2, 5 and 7.
    const struct {
        const char* Name;
        std::function<void(TTestInput*)> Edit;
    } Edits[] = {
        {"columns in before", [](TTestInput* G) { G->InsertCols(2, 2); }},
        {"a column in at the end", [](TTestInput* G) { G->InsertCols(9, 1); }},
        {"a column with a control out", [](TTestInput* G) { G->RemoveCols(5, 1); }},
        {"a block out", [](TTestInput* G) { G->RemoveCols(2, 4); }},
        {"the count cut", [](TTestInput* G) { G->SetColCount(6); }},
        {"the count grown", [](TTestInput* G) { G->SetColCount(11); }},
        {"a move right", [](TTestInput* G) { G->MoveColumn(2, 7); }},
        {"a move left", [](TTestInput* G) { G->MoveColumn(7, 1); }},
        {"a swap", [](TTestInput* G) { G->SwapColumns(2, 5); }},
        {"a swap with one without", [](TTestInput* G) { G->SwapColumns(7, 8); }},
        {"an arrangement at once",
         [](TTestInput* G) {
             // The list names each of the nine columns once and leaves the fixed column 0 in its
             // place. A failed ASSERT ends only this lambda, not the test.
             ASSERT_TRUE(G->ArrangeColumnsAtOnce({0, 7, 1, 5, 2, 8, 3, 6, 4}));
         }},
        {"a column before hidden", [](TTestInput* G) { G->HideColumn(1); }},
        {"a column with a control hidden", [](TTestInput* G) { G->HideColumn(5); }},
        {"hidden and shown again",
         [](TTestInput* G) {
             G->HideColumn(5);
             G->HideColumn(2);
             G->UnHideColumnsAll();
         }},
        {"a move past a hidden column",
         [](TTestInput* G) {
             G->HideColumn(1);
             G->MoveColumn(1, 5);
         }},
        {"a swap past a hidden column",
         [](TTestInput* G) {
             G->HideColumn(3);
             G->SwapColumns(2, 5);
         }},
        {"a move past a hidden column, then shown",
         [](TTestInput* G) {
             G->HideColumn(1);
             G->MoveColumn(6, 2);
             G->UnHideColumn(1);
         }},
    };
    // The nine widths of 60 to 68 add up to 576 pixels, so none of these columns is scrolled out
    // of view when its cell is compared with its control.
    Grid->SetBounds(0, 0, 1000, 250);
    Show();
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        // The reset starts by showing all columns, so that real and displayed indexes agree while
        // the old controls are taken out and the cells are refilled.
        Grid->UnHideColumnsAll();
        // Counts down, so that an entry leaving the list does not shift the ones still to be
        // visited.
        for (Integer i = Grid->ControlList()->Count() - 1; i >= 0; --i) {
            const TControlItem* Item = Grid->ControlList()->GetControl(i);
            Grid->SetCellControls(Item->X, Item->Y, nullptr);
        }
        Grid->SetColCount(9);
        Grid->SetRowCount(5);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        Grid->SetLeftCol(1);
        for (Integer c = 0; c < 9; ++c) {
            // Each column has its own width, so a control laid over the wrong column is wrong in
            // size as well as in place.
            Grid->SetColWidths(c, 60 + c);
            for (Integer r = 0; r < 5; ++r)
                Grid->SetGridCells(c, r, r == 0 ? u"H" + IntToStr(c) : String());
        }
        // The headers of the columns whose cells hold a control.
        std::map<TControl*, String> Owner;
        for (const Integer c : {2, 5, 7}) {
            auto* Panel = Create<TPanel>(Form);
            // Column 2 takes row 3, columns 5 and 7 take row 2. A swap of columns 2 and 5 that
            // mixed up the rows would therefore show.
            Grid->SetCellControls(c, c % 2 ? 2 : 3, Panel);
            Owner[Panel] = u"H" + IntToStr(c);
        }
        // Lets the grid place the controls before the edit, so that the edit has to move controls
        // already standing somewhere.
        Pump();

        Edit.Edit(Grid);
        Pump();

        // Maps each header to its real column after the edit, with hidden columns included.
        // Headers travel with their columns, so the test need not work out where an edit puts
        // them.
        std::map<String, Integer> Present;
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            Present[Grid->GridCells(c, 0)] = c;
        for (const auto& [Control, Header] : Owner) {
            SCOPED_TRACE(Utf8(Header));
            const auto Column = Present.find(Header);
            Integer Listed = -1;
            for (Integer i = 0; i < Grid->ControlList()->Count(); ++i)
                if (Grid->ControlList()->GetControl(i)->Control() == Control) Listed = i;
            // Taking out four columns from 2 on removes H2 and H5 and brings H7 to column 3.
            // Cutting the count to 6 keeps columns 0 to 5 and so removes H7 alone.
            if (Column == Present.end()) {
                EXPECT_LT(Listed, 0) << "the control of a column that went stays listed";
                // The panel belongs to the form and outlives its column, so it can still be asked
                // whether it shows.
                EXPECT_FALSE(Control->Visible());
                continue;
            }
            ASSERT_GE(Listed, 0);
            const TControlItem* Item = Grid->ControlList()->GetControl(Listed);
            EXPECT_EQ(Item->X, Column->second) << "the control names another column";
            EXPECT_EQ(Grid->CellControls(Column->second, Item->Y), Control);
            // A hidden column keeps its entry in the list, already checked above by real index;
            // only the showing stops.
            if (Grid->IsHiddenColumn(Column->second)) {
                EXPECT_FALSE(Control->Visible()) << "a hidden column's control shows";
                continue;
            }
            EXPECT_TRUE(Control->Visible());
            // CellRect wants the displayed index, while the list holds the real one. With column 1
            // hidden, real column 5 is displayed as 4.
            const TRect Cell = Grid->CellRect(Grid->DisplColIndex(Column->second), Item->Y);
            // The control ends one pixel short of the cell on the right and at the bottom: a cell
            // 62 wide holds a control 61 wide.
            EXPECT_EQ(Control->BoundsRect(),
                      TRect(Cell.Left, Cell.Top, Cell.Left + Cell.Width() - 1, Cell.Top + Cell.Height() - 1));
        }
    }
}

// A control placed in a cell belongs to that cell's real row as well: after
// any row edit (rows in and out, moves, swaps, sorts, the count cut, rows
// hidden before it or its own) it stands over that cell, wherever its row is
// displayed now, or is not shown while its row is hidden. A control whose row
// went is gone. Rows are told apart by their texts in column 1.
TEST_F(ControlsInCellsTest, AControlStaysOverItsCellThroughEveryRowEdit) {
    // The same scheme for rows: each edit starts from ten rows, with controls in rows 4 and 7 of
    // column 2. "Its row" in the names means one of these, or a row counted from them.
    const struct {
        const char* Name;
        std::function<void(TTestInput*)> Edit;
    } Edits[] = {
        {"a row before hidden", [](TTestInput* G) { G->HideRow(1); }},
        {"its row hidden", [](TTestInput* G) { G->HideRow(4); }},
        {"its row hidden and shown",
         [](TTestInput* G) {
             G->HideRow(4);
             G->UnHideRow(4);
         }},
        {"a row moved past it", [](TTestInput* G) { G->MoveRow(2, 6); }},
        {"its row moved past a hidden row",
         [](TTestInput* G) {
             G->HideRow(1);
             G->MoveRow(3, 5);
         }},
        {"a block with its row moved", [](TTestInput* G) { G->MoveRows(3, 8, 2); }},
        {"its row swapped past a hidden row",
         [](TTestInput* G) {
             G->HideRow(2);
             G->SwapRows(3, 6);
         }},
        {"rows in before, a row before hidden",
         [](TTestInput* G) {
             G->HideRow(1);
             G->InsertRows(1, 2);
         }},
        {"a row before removed, another hidden",
         [](TTestInput* G) {
             G->HideRow(1);
             G->RemoveRows(1, 1);
         }},
        {"its row removed", [](TTestInput* G) { G->RemoveRows(4, 1); }},
        {"the count cut below it", [](TTestInput* G) { G->SetRowCount(6); }},
        {"the count cut above it", [](TTestInput* G) { G->SetRowCount(4); }},
        {"sorted descending", [](TTestInput* G) { G->Sort(1, sdDescending); }},
        {"hidden rows shown again",
         [](TTestInput* G) {
             G->HideRows(1, 2);
             G->MoveRow(1, 5);
             G->UnHideRowsAll();
         }},
    };
    Grid->SetBounds(0, 0, 800, 400);
    Show();
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        // As with the columns, hidden rows come back first, because the cleanup and the refilling
        // below count on real and displayed rows being the same.
        Grid->UnHideRowsAll();
        for (Integer i = Grid->ControlList()->Count() - 1; i >= 0; --i) {
            const TControlItem* Item = Grid->ControlList()->GetControl(i);
            Grid->SetCellControls(Item->X, Item->Y, nullptr);
        }
        Grid->SetColCount(4);
        Grid->SetRowCount(10);
        Grid->SetFixedCols(1);
        Grid->SetFixedRows(1);
        Grid->SetTopRow(1);
        for (Integer r = 0; r < 10; ++r) {
            // Ten rows of 24 make 240 pixels, well within the height of 400, so each row is in
            // view.
            Grid->SetRowHeights(r, 24);
            Grid->SetGridCells(1, r, r == 0 ? String(u"H") : u"R" + IntToStr(r));
        }
        // The rows whose cells hold a control.
        std::map<TControl*, String> Owner;
        for (const Integer r : {4, 7}) {
            auto* Panel = Create<TPanel>(Form);
            Grid->SetCellControls(2, r, Panel);
            Owner[Panel] = u"R" + IntToStr(r);
        }
        Pump();

        Edit.Edit(Grid);
        Pump();

        // Built from real rows, hidden ones included, since a hidden row must still be found here
        // to tell it from a removed one.
        std::map<String, Integer> Present;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            Present[Grid->AllCells(1, r)] = r;
        for (const auto& [Control, Text] : Owner) {
            SCOPED_TRACE(Utf8(Text));
            const auto Row = Present.find(Text);
            Integer Listed = -1;
            for (Integer i = 0; i < Grid->ControlList()->Count(); ++i)
                if (Grid->ControlList()->GetControl(i)->Control() == Control) Listed = i;
            // Removing row 4 drops R4 and brings R7 to row 6. A count of 6 drops R7 alone, and a
            // count of 4 drops both.
            if (Row == Present.end()) {
                EXPECT_LT(Listed, 0) << "the control of a row that went stays listed";
                EXPECT_FALSE(Control->Visible());
                continue;
            }
            ASSERT_GE(Listed, 0);
            const TControlItem* Item = Grid->ControlList()->GetControl(Listed);
            // The list entry holds the real row, so it must agree with Present even while rows
            // before it are hidden.
            EXPECT_EQ(Item->Y, Row->second) << "the control names another row";
            if (Grid->IsHiddenRow(Row->second)) {
                EXPECT_FALSE(Control->Visible()) << "a hidden row's control shows";
                continue;
            }
            // CellControls takes a displayed row, unlike the entry's Y. With row 1 hidden, R4 is
            // real row 4 but displayed row 3. The conversion is made only after hidden rows have
            // been dealt with.
            EXPECT_EQ(Grid->CellControls(2, Grid->DisplRowIndex(Row->second)), Control);
            EXPECT_TRUE(Control->Visible());
            const TRect Cell = Grid->CellRect(2, Grid->DisplRowIndex(Row->second));
            EXPECT_EQ(Control->BoundsRect(),
                      TRect(Cell.Left, Cell.Top, Cell.Left + Cell.Width() - 1, Cell.Top + Cell.Height() - 1));
        }
    }
}

} // namespace
