// A column grid's edit belongs to its record and its column item, as the
// string grid's does: whatever the program does to rows and columns during
// an edit of a text, check or list column (lines put in, taken out, moved,
// sorted, hidden or shown again, the row count cut below the edited row,
// the grid cleared), the edit either goes on over its own cell, or ends once
// with its value written into its own cell, or, where its cell went, stores
// nothing. No other cell changes, and no done event names another cell.

#include "ColumnGridTestSupport.h"
#include "EditingDriver.h"
#include "grid/GridColumnItem.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace winapi;

namespace column_edit_follows_structure {

struct EditedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
};
const EditedKind EditedKinds[] = {
    {edNormal, u"abc", u"q"},
    {edCheckBox, u"N", u" "},
    {edComboList, u"Apple", u"B"},
};

// Columns: fixed, D, A (edited), N (a number to sort by), K (the record's
// key); row 0 shows the items' headers. Every row shows.
constexpr Integer Cols = 5, Rows = 20, EditCol = 2, EditRow = 12;
const char16_t* const Names[] = {u"", u"D", u"A", u"N", u"K"};

using TGrid = TTestColumnGrid;

struct StructureCall {
    const char* Name;
    std::function<void(TGrid&)> Do;
    // Set up before the edit starts.
    std::function<void(TGrid&)> Before = nullptr;
};

void SortByN(TGrid& G) {
    G.SortSettings()->SetDirection(sdDescending);
    G.SortByColumn(3);
}

const StructureCall StructureCalls[] = {
    {"InsertRows(5,2)", [](TGrid& G) { G.InsertRows(5, 2); }},
    {"InsertRows(12,1)", [](TGrid& G) { G.InsertRows(12, 1); }},
    {"InsertRows(15,2)", [](TGrid& G) { G.InsertRows(15, 2); }},
    // (It takes the edited row out of view.)
    {"InsertRows(1,40)", [](TGrid& G) { G.InsertRows(1, 40); }},
    {"RemoveRows(5,2)", [](TGrid& G) { G.RemoveRows(5, 2); }},
    {"RemoveRows(12,1)", [](TGrid& G) { G.RemoveRows(12, 1); }},
    {"RemoveRows(15,2)", [](TGrid& G) { G.RemoveRows(15, 2); }},
    {"MoveRow(12,3)", [](TGrid& G) { G.MoveRow(12, 3); }},
    {"MoveRow(3,15)", [](TGrid& G) { G.MoveRow(3, 15); }},
    {"a sort", SortByN},
    {"HideRows(5,6)", [](TGrid& G) { G.HideRows(5, 6); }},
    {"HideRow(12)", [](TGrid& G) { G.HideRow(12); }},
    {"UnHideRow of a row before", [](TGrid& G) { G.UnHideRow(4); }, [](TGrid& G) { G.HideRow(4); }},
    {"HideColumn(1)", [](TGrid& G) { G.HideColumn(1); }},
    {"HideColumn(2)", [](TGrid& G) { G.HideColumn(2); }},
    {"UnHideColumn of a column before", [](TGrid& G) { G.UnHideColumn(1); }, [](TGrid& G) { G.HideColumn(1); }},
    {"RemoveCols(1,1)", [](TGrid& G) { G.RemoveCols(1, 1); }},
    {"RemoveCols(2,1)", [](TGrid& G) { G.RemoveCols(2, 1); }},
    {"RemoveCols(3,1)", [](TGrid& G) { G.RemoveCols(3, 1); }},
    {"MoveColumn(2,4)", [](TGrid& G) { G.MoveColumn(2, 4); }},
    {"MoveColumn(4,1)", [](TGrid& G) { G.MoveColumn(4, 1); }},
    {"RowCount 25", [](TGrid& G) { G.SetRowCount(25); }},
    {"RowCount 10", [](TGrid& G) { G.SetRowCount(10); }},
    {"Clear", [](TGrid& G) { G.Clear(); }},
};

class ColumnGridEditFollowsStructureTest : public ColumnGridTest {
protected:
    void Build(const EditedKind& Edited) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Form->SetBounds(100, 40, 600, 720);
        Grid->SetBounds(0, 0, 560, 640);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer C = 1; C < Cols; ++C)
            Grid->Columns()->Items(C)->SetHeader(Names[C]);
        TGridColumnItem* A = Grid->Columns()->Items(EditCol);
        A->SetEditor(Edited.Kind);
        A->ComboItems()->Add(u"Apple");
        A->ComboItems()->Add(u"Banana");
        for (Integer R = 1; R < Rows; ++R) {
            Grid->SetCells(1, R, u"d" + IntToStr(R));
            Grid->SetCells(2, R, Edited.Start);
            Grid->SetCells(3, R, IntToStr(100 + R));
            Grid->SetCells(4, R, u"k" + IntToStr(R));
        }
        // (A done event names a real column.)
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) {
            Done.push_back(Utf8(Grid->Cells(C, 0)) + Utf8(Grid->Cells(KeyColumn(), R)));
        };
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        Grid->SetOptions(O);
        Show();
        Grid->SetFocus();
        Pump();
    }

    // The real column that holds the keys now (-1 once it went).
    Integer KeyColumn() {
        for (Integer C = 0; C < Grid->AllColCount(); ++C)
            if (Grid->Cells(C, 0) == u"K") return C;
        return -1;
    }

    // Every cell by column header and record key, hidden lines included.
    std::map<std::string, String> Records() {
        std::map<std::string, String> Out;
        const Integer K = KeyColumn();
        for (Integer R = 1; R < Grid->RowCount() && K >= 0; ++R) {
            const String Key = Grid->Cells(K, R);
            if (Key.empty()) continue;
            for (Integer C = 1; C < Grid->AllColCount(); ++C)
                if (!Grid->Cells(C, 0).empty()) Out[Utf8(Grid->Cells(C, 0)) + Utf8(Key)] = Grid->Cells(C, R);
        }
        return Out;
    }

    // Starts the edit on A's cell of displayed row 12, wherever A shows.
    void Open(const EditedKind& Edited) {
        Integer Col = EditCol;
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            if (Grid->Cells(Grid->RealColIndex(C), 0) == u"A") Col = C;
        Grid->FocusCell(Col, EditRow);
        Pump();
        EditedKey = Utf8(Grid->Cells(KeyColumn(), EditRow));
        Drive->Key(VK_F2);
        Drive->Type(Edited.Typed);
        ASSERT_TRUE(Grid->EditMode());
        Done.clear();
    }

    // The edit's control (the text editor for the text kind), placed in its
    // cell as it opened.
    TWinControl* Editor() {
        if (Grid->EditCtrl()) return Grid->EditCtrl();
        if (Grid->Columns()->Items(EditCol)->Editor() == edCheckBox) return nullptr;
        return Grid->NormalEdit();
    }
    TRect InCell(const TRect& B) {
        const TRect Rc = Grid->CellRect(Grid->Col(), Grid->Row());
        return TRect(B.Left - Rc.Left, B.Top - Rc.Top, B.Right - Rc.Left, B.Bottom - Rc.Top);
    }

    String EnterStores(const EditedKind& Edited) {
        TearDown();
        SetUp();
        Build(Edited);
        Open(Edited);
        Drive->Key(VK_RETURN);
        return Grid->Cells(EditCol, EditRow);
    }

    std::unique_ptr<TEditingDriver> Drive;
    std::vector<std::string> Done;
    std::string EditedKey;
};

TEST_F(ColumnGridEditFollowsStructureTest, EveryColumnKindsEditFollowsItsCellThroughEveryStructureCall) {
    for (const EditedKind& Edited : EditedKinds) {
        const std::string Kind = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind));
        const String Stored = EnterStores(Edited);
        ASSERT_NE(Utf8(Stored), Utf8(Edited.Start)) << Kind << ": the typing changed nothing";
        for (const StructureCall& Call : StructureCalls) {
            const std::string Case = Kind + ", " + Call.Name;
            TearDown();
            SetUp();
            Build(Edited);
            if (Call.Before) Call.Before(*Grid);
            Pump();
            Open(Edited);
            const std::string EditedCell = "A" + EditedKey;
            TWinControl* E = Editor();
            const TRect Placed = E ? InCell(E->BoundsRect()) : TRect();
            const bool Clearing = std::string(Call.Name) == "Clear";
            auto Was = Records();
            Call.Do(*Grid);
            Pump();
            if (Grid->EditMode()) {
                // The edit goes on over its own record's cell.
                if (!Clearing) {
                    const Integer K = KeyColumn();
                    ASSERT_GE(K, 0) << Case;
                    EXPECT_EQ(Utf8(Grid->Cells(Grid->RealColIndex(Grid->Col()), 0)), "A") << Case << ": edit moved";
                    EXPECT_EQ(Utf8(Grid->Cells(K, Grid->Row())), EditedKey) << Case << ": edit moved to another row";
                }
                if (E && Grid->CellRect(Grid->Col(), Grid->Row()).IsEmpty()) {
                    EXPECT_FALSE(E->Visible()) << Case << ": an editor shows while its cell is out of view";
                } else if (E) {
                    EXPECT_TRUE(E->Visible()) << Case;
                    EXPECT_EQ(InCell(E->BoundsRect()), Placed) << Case << ": the editor is not over its cell";
                }
                EXPECT_EQ(Done.size(), 0u) << Case << ": done early";
                Drive->Key(VK_RETURN);
                Pump();
                EXPECT_FALSE(Grid->EditMode()) << Case;
            } else {
                EXPECT_FALSE(E && Grid->EditCtrl() == E && E->Visible()) << Case << ": an editor shows";
            }
            // Every line shown again: the edited cell holds what Enter
            // stores (if it is still there), every other cell what it held.
            Grid->UnHideRowsAll();
            Grid->UnHideColumnsAll();
            Pump();
            if (Clearing) {
                for (auto& [Cell, Text] : Was)
                    Text = u"";
            }
            const auto Now = Records();
            if (const auto It = Now.find(EditedCell); It != Now.end() && !Clearing) {
                EXPECT_EQ(Utf8(It->second), Utf8(Stored)) << Case << ": the edited cell lost its value";
            }
            Was.erase(EditedCell);
            std::string Changed;
            for (const auto& [Cell, Text] : Was)
                if (const auto It = Now.find(Cell); It != Now.end() && It->second != Text)
                    Changed += " " + Cell + " has '" + Utf8(It->second) + "' for '" + Utf8(Text) + "'";
            EXPECT_EQ(Changed, "") << Case;
            EXPECT_LE(std::count(Done.begin(), Done.end(), EditedCell), 1) << Case;
            for (const std::string& D : Done)
                EXPECT_TRUE(D == EditedCell || Clearing) << Case << ": done for " << D;
        }
    }
}

} // namespace column_edit_follows_structure
