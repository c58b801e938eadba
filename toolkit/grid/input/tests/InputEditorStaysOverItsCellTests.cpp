// An editor is never shown anywhere but over its own cell: whatever the
// program does that takes the edited cell out of view (rows put in or moved
// above it, a sort, a scroll, a column moved away) and back again, an editor
// of any kind either stands over its cell with the text typed so far, or is
// out of sight while its cell is, or has ended once with its value written
// into its own cell. No other cell changes, and the edit is done at most once.

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "grid/GridPickerEditors.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace winapi;

namespace editor_stays_over_its_cell {

struct EditedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
};
const EditedKind EditedKinds[] = {
    {edNormal, u"abc", u"q"},         {edSpinEdit, u"7", u"9"},
    {edFloatSpinEdit, u"1.5", u"2"},  {edComboList, u"Apple", u"B"},
    {edComboEdit, u"Apple", u"x"},    {edDateEdit, u"02/01/2020", u"3"},
    {edEditBtn, u"abc", u"q"},        {edNumericEditBtn, u"12", u"3"},
    {edUnitEditBtn, u"5kg", u"6"},    {edMemoDropDown, u"memo", u"q"},
    {edCalculatorDropDown, u"5", u"6"},
};

// The grid: a fixed column and row, then columns F (a filler), A (edited),
// N (a number to sort by), K (the record's key) and more fillers; row 0
// names them. Only a few rows and columns show at once.
constexpr Integer Cols = 14, Rows = 60, EditCol = 2, EditRow = 3;
const char16_t* const Names[] = {u"", u"F", u"A", u"N", u"K"};

// A program call that takes the edited cell out of view, and one that
// brings it back (nothing when it cannot come back by itself).
struct ProgramCall {
    const char* Name;
    std::function<void(TTestInput&)> Away;
    std::function<void(TTestInput&)> Back;
};

void SortByN(TTestInput& G, TSortDirection Direction) {
    G.SortSettings()->SetDirection(Direction);
    G.SortByColumn(3);
}

const ProgramCall ProgramCalls[] = {
    {"InsertRows(1,40)", [](TTestInput& G) { G.InsertRows(1, 40); },
     [](TTestInput& G) { G.RemoveRows(1, 40); }},
    {"MoveRow(3,55)", [](TTestInput& G) { G.MoveRow(3, 55); }, [](TTestInput& G) { G.MoveRow(55, 3); }},
    {"a sort", [](TTestInput& G) { SortByN(G, sdDescending); },
     [](TTestInput& G) { SortByN(G, sdAscending); }},
    {"HideRows(1,2)", [](TTestInput& G) { G.HideRows(1, 2); }, [](TTestInput& G) { G.UnHideRowsAll(); }},
    {"SetTopRow(30)", [](TTestInput& G) { G.SetTopRow(30); }, [](TTestInput& G) { G.SetTopRow(1); }},
    {"SetLeftCol(8)", [](TTestInput& G) { G.SetLeftCol(8); }, [](TTestInput& G) { G.SetLeftCol(1); }},
    {"MoveColumn(2,12)", [](TTestInput& G) { G.MoveColumn(2, 12); },
     [](TTestInput& G) { G.MoveColumn(12, 2); }},
    {"RemoveCols(1,1)", [](TTestInput& G) { G.RemoveCols(1, 1); }, nullptr},
    {"SetColWidths(1,150)", [](TTestInput& G) { G.SetColWidths(1, 150); },
     [](TTestInput& G) { G.SetColWidths(1, G.DefaultColWidth()); }},
    {"SetColWidths(1,700)", [](TTestInput& G) { G.SetColWidths(1, 700); },
     [](TTestInput& G) { G.SetColWidths(1, G.DefaultColWidth()); }},
    {"SetRowHeights(1,400)", [](TTestInput& G) { G.SetRowHeights(1, 400); },
     [](TTestInput& G) { G.SetRowHeights(1, G.DefaultRowHeight()); }},
};

class EditorStaysOverItsCellTest : public InputTest {
protected:
    void Build(const EditedKind& Edited) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Form->SetBounds(100, 40, 520, 360);
        Grid->SetBounds(0, 0, 480, 300);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer C = 1; C < 5; ++C)
            Grid->SetCells(C, 0, Names[C]);
        for (Integer R = 1; R < Rows; ++R) {
            Grid->SetCells(1, R, u"f" + IntToStr(R));
            Grid->SetCells(2, R, Edited.Start);
            Grid->SetCells(3, R, IntToStr(100 + R));
            Grid->SetCells(4, R, u"k" + IntToStr(R));
            for (Integer C = 5; C < Cols; ++C)
                Grid->SetCells(C, R, IntToStr(C * 1000 + R));
        }
        for (Integer C = 5; C < Cols; ++C)
            Grid->SetCells(C, 0, u"F" + IntToStr(C));
        Grid->OnGetEditorType = [Edited](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == EditColReal) K = Edited.Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Banana");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) {
            Done.push_back(Utf8(Grid->Cells(Grid->RealColIndex(C), 0)) + RecordName(R));
        };
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goTabs);
        Grid->SetOptions(O);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
    }

    std::string RecordName(Integer R) {
        const Integer K = DisplayedColumn(u"K");
        return K >= 0 ? Utf8(Grid->Cells(Grid->RealColIndex(K), R)) : "?";
    }

    Integer DisplayedColumn(const String& Name) {
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            if (Grid->Cells(Grid->RealColIndex(C), 0) == Name) return C;
        return -1;
    }

    // Every cell by column name (or real index) and record key.
    std::map<std::string, String> Records() {
        std::map<std::string, String> Out;
        const Integer K = DisplayedColumn(u"K");
        for (Integer R = 1; R < Grid->RowCount(); ++R) {
            const String Key = K >= 0 ? Grid->Cells(Grid->RealColIndex(K), R) : IntToStr(R);
            if (Key.empty()) continue;
            for (Integer C = 1; C < Grid->ColCount(); ++C) {
                const Integer Real = Grid->RealColIndex(C);
                Out[Utf8(Grid->Cells(Real, 0)) + "/" + Utf8(Key)] = Grid->Cells(Real, R);
            }
        }
        return Out;
    }

    // The editor control of the running edit (the text editor for the text
    // kinds).
    TWinControl* Editor() {
        if (Grid->EditCtrl()) return Grid->EditCtrl();
        return Grid->NormalEdit();
    }

    // Where the edited record's cell stands now (displayed), (-1,-1) when
    // it is gone or hidden.
    TPoint EditedCell() {
        const Integer A = DisplayedColumn(u"A"), K = DisplayedColumn(u"K");
        for (Integer R = 1; R < Grid->RowCount() && A >= 0; ++R)
            if ((K < 0 && R == EditRow) || (K >= 0 && Grid->Cells(Grid->RealColIndex(K), R) == EditedKey))
                if (Grid->RowHeights(R) > 0) return TPoint(A, R);
        return TPoint(-1, -1);
    }

    // The editor stands over its own cell as it was placed when the edit
    // opened, or is out of sight while that cell is, or the edit is over
    // and no editor shows.
    void CheckEditorPlace(const std::string& Case) {
        TWinControl* E = Editor();
        if (!Grid->EditMode()) {
            EXPECT_FALSE(E && E->Visible()) << Case << ": an editor shows without an edit";
            return;
        }
        const TPoint Cell = EditedCell();
        ASSERT_GE(Cell.X, 0) << Case << ": an edit runs on a cell that went";
        EXPECT_EQ(Grid->Col(), Cell.X) << Case;
        EXPECT_EQ(Grid->Row(), Cell.Y) << Case;
        const TRect Rc = Grid->CellRect(Cell.X, Cell.Y);
        ASSERT_NE(E, nullptr) << Case;
        if (Rc.IsEmpty()) {
            EXPECT_FALSE(E->Visible()) << Case << ": the editor shows while its cell is out of view, at "
                                       << E->Left() << "," << E->Top();
            EXPECT_FALSE(E->HandleAllocated() && E->Focused()) << Case << ": a hidden editor has the keyboard";
            return;
        }
        EXPECT_TRUE(E->Visible()) << Case << ": the cell shows, its editor does not";
        const TRect B = E->BoundsRect();
        EXPECT_EQ(TRect(B.Left - Rc.Left, B.Top - Rc.Top, B.Right - Rc.Left, B.Bottom - Rc.Top), Placed)
            << Case << ": the editor is not over its cell " << Rc.Left << "," << Rc.Top << " but at " << B.Left
            << "," << B.Top;
        EXPECT_EQ(Utf8(E->Text()), Utf8(TypedText)) << Case << ": the editor lost what was typed";
    }

    // The editor's place in its cell, as it opened.
    TRect PlacedInCell() {
        const TRect Rc = Grid->CellRect(Grid->Col(), Grid->Row());
        const TRect B = Editor()->BoundsRect();
        return TRect(B.Left - Rc.Left, B.Top - Rc.Top, B.Right - Rc.Left, B.Bottom - Rc.Top);
    }

    void Open(const EditedKind& Edited) {
        Grid->FocusCell(EditCol, EditRow);
        Pump();
        EditedKey = Grid->Cells(4, EditRow);
        Drive->Key(VK_F2);
        Drive->Type(Edited.Typed);
        ASSERT_TRUE(Grid->EditMode());
        Placed = PlacedInCell();
        TypedText = Editor()->Text();
        Done.clear();
    }

    // What the edit stores when it ends by a key with nothing else done.
    String KeyStores(const EditedKind& Edited, Integer Key) {
        TearDown();
        SetUp();
        Build(Edited);
        Open(Edited);
        Drive->Key(Key);
        Pump();
        return Grid->Cells(EditColReal, EditRow);
    }

    static constexpr Integer EditColReal = 2;
    String EditedKey;
    TRect Placed;
    String TypedText;
    std::unique_ptr<TEditingDriver> Drive;
    std::vector<std::string> Done;
};

TEST_F(EditorStaysOverItsCellTest, EveryEditorKindStaysOverItsCellThroughProgramCallsThatTakeItAwayAndBack) {
    for (const EditedKind& Edited : EditedKinds) {
        const std::string Kind = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind));
        // An edit ended by the program stores what leaving it stores (the
        // calculator's Enter alone completes its sum first).
        const String Stored = KeyStores(Edited, VK_RETURN), Left = KeyStores(Edited, VK_TAB);
        ASSERT_NE(Utf8(Stored), Utf8(Edited.Start)) << Kind << ": the typing changed nothing";
        for (const ProgramCall& Call : ProgramCalls) {
            const std::string Case = Kind + ", " + Call.Name;
            TearDown();
            SetUp();
            Build(Edited);
            Open(Edited);
            auto Was = Records();
            const std::string EditedName = "A/" + Utf8(EditedKey);
            Call.Away(*Grid);
            Pump();
            CheckEditorPlace(Case + " (away)");
            if (Call.Back) {
                Call.Back(*Grid);
                Pump();
                CheckEditorPlace(Case + " (back)");
            }
            // Whatever still runs ends as the user ends it.
            if (Grid->EditMode()) {
                Drive->Key(VK_RETURN);
                Pump();
            }
            EXPECT_FALSE(Grid->EditMode()) << Case;
            auto Now = Records();
            EXPECT_TRUE(Now[EditedName] == Stored || Now[EditedName] == Left)
                << Case << ": the edited cell holds '" << Utf8(Now[EditedName]) << "'";
            Now.erase(EditedName);
            Was.erase(EditedName);
            std::string Changed;
            for (const auto& [Cell, Text] : Was)
                if (const auto It = Now.find(Cell); It != Now.end() && It->second != Text)
                    Changed += " " + Cell + " has '" + Utf8(It->second) + "' for '" + Utf8(Text) + "'";
            EXPECT_EQ(Changed.substr(0, 400), "") << Case;
            EXPECT_LE(std::count(Done.begin(), Done.end(), "A" + Utf8(EditedKey)), 1) << Case;
            for (const std::string& D : Done)
                EXPECT_EQ(D, "A" + Utf8(EditedKey)) << Case << ": done for another cell";
        }
    }
}

} // namespace editor_stays_over_its_cell
