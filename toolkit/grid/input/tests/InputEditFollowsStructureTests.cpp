// A running edit belongs to its record, not to the index its cell had when
// the edit started: whatever the program does to the grid's rows and columns
// meanwhile (inserts, removals, moves, swaps, a sort, a count change, shown
// lines coming back before it), the edit follows its cell, and the way the
// user ends it stores exactly what it stores with nothing changed, into that
// record, with the done event naming the cell as it stands now. An edit whose
// cell goes stores nothing and tells no done event; one whose row or column
// leaves the view (hidden, contracted, filtered out, grouped) gives its text
// back to its own cell first and closes.

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "grid/GridPickerEditors.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace winapi;

namespace edit_follows_structure {

struct EditedKind {
    TEditorType Kind;
    const char16_t* Mask;
    const char16_t* Start;
    const char16_t* Typed;
};
const EditedKind EditedKinds[] = {
    {edNormal, u"", u"abc", u"q"},      {edNormal, u"000-000;1;_", u"123-456", u"987654"},
    {edFloat, u"", u"1.5", u"9"},       {edSpinEdit, u"", u"7", u"9"},
    {edComboList, u"", u"Apple", u"B"}, {edDateEdit, u"", u"02/01/2020", u"3"},
};

struct GridSetting {
    const char* Name;
    bool AlwaysShowEditor;
};
const GridSetting Settings[] = {{"default", false}, {"goAlwaysShowEditor", true}};

enum class Ending { Enter, Escape, Tab, ClickOtherCell };
const std::pair<Ending, const char*> Endings[] = {
    {Ending::Enter, "Enter"},
    {Ending::Escape, "Escape"},
    {Ending::Tab, "Tab"},
    {Ending::ClickOtherCell, "a click on 1,2"},
};

// The grid: a fixed column and row, then columns B, A, C, D (row 0 names
// them); A is edited. Row r holds b<r>, c<r>, d<r>, so a record is known
// wherever it goes; A holds the edited kind's start text in every row.
constexpr Integer EditCol = 2, EditRow = 12, Rows = 20;
const char16_t* const Names[] = {u"", u"B", u"A", u"C", u"D"};

using TGrid = TTestInput;

// What happens to the edit: it follows its cell; its cell goes; or the
// program's call ends it first, its text given back to its own cell (the
// calls that hide or show lines or put columns in or out, and whatever takes
// the edited row or column out of view).
enum class Fate { Follows, Gone, GivenBack };

struct StructureEdit {
    const char* Name;
    Fate What;
    std::function<void(TGrid&)> Do;
    // Set up before the edit starts (lines hidden, nodes made).
    std::function<void(TGrid&)> Before = nullptr;
};

void ByColumnD(TGrid& G) {
    G.SortSettings()->SetDirection(sdDescending);
    G.SortByColumn(4);
}

const StructureEdit StructureEdits[] = {
    // Rows before, at and after the edited one.
    {"InsertRows(5,2)", Fate::Follows, [](TGrid& G) { G.InsertRows(5, 2); }},
    {"InsertRows(12,1)", Fate::Follows, [](TGrid& G) { G.InsertRows(12, 1); }},
    {"InsertRows(15,2)", Fate::Follows, [](TGrid& G) { G.InsertRows(15, 2); }},
    {"AddRow", Fate::Follows, [](TGrid& G) { G.AddRow(); }},
    {"RemoveRows(5,2)", Fate::Follows, [](TGrid& G) { G.RemoveRows(5, 2); }},
    {"RemoveRows(12,1)", Fate::Gone, [](TGrid& G) { G.RemoveRows(12, 1); }},
    {"RemoveRows(11,3)", Fate::Gone, [](TGrid& G) { G.RemoveRows(11, 3); }},
    {"RemoveRows(15,2)", Fate::Follows, [](TGrid& G) { G.RemoveRows(15, 2); }},
    {"RemoveRowList(4,13)", Fate::Follows,
     [](TGrid& G) {
         G.RemoveRowList(std::vector<Integer>{4, 13});
     }},
    {"SwapRows(12,3)", Fate::Follows, [](TGrid& G) { G.SwapRows(12, 3); }},
    {"SwapRows(15,12)", Fate::Follows, [](TGrid& G) { G.SwapRows(15, 12); }},
    {"SwapRows(5,3)", Fate::Follows, [](TGrid& G) { G.SwapRows(5, 3); }},
    {"MoveRow(12,3)", Fate::Follows, [](TGrid& G) { G.MoveRow(12, 3); }},
    {"MoveRow(3,15)", Fate::Follows, [](TGrid& G) { G.MoveRow(3, 15); }},
    {"MoveRow(15,18)", Fate::Follows, [](TGrid& G) { G.MoveRow(15, 18); }},
    {"MoveRows(10,16,3)", Fate::Follows, [](TGrid& G) { G.MoveRows(10, 16, 3); }},
    {"a sort", Fate::Follows, ByColumnD},
    {"RowCount 25", Fate::Follows, [](TGrid& G) { G.SetRowCount(25); }},
    {"RowCount 10", Fate::Gone, [](TGrid& G) { G.SetRowCount(10); }},
    {"UnHideRow of a row before", Fate::Follows, [](TGrid& G) { G.UnHideRow(4); },
     [](TGrid& G) { G.HideRow(4); }},
    {"HideRow(5)", Fate::GivenBack, [](TGrid& G) { G.HideRow(5); }},
    {"HideRow(12)", Fate::GivenBack, [](TGrid& G) { G.HideRow(12); }},
    {"a filter hiding it", Fate::GivenBack,
     [](TGrid& G) {
         G.Filter()->ColumnFilter(3)->SetCondition(u"!c12");
         G.ApplyFilter();
     }},
    {"a node contracted over it", Fate::GivenBack, [](TGrid& G) { G.ContractNode(10); },
     [](TGrid& G) { G.AddNode(10, 4); }},
    // Columns before, at and after the edited one.
    {"MoveColumn(2,4)", Fate::Follows, [](TGrid& G) { G.MoveColumn(2, 4); }},
    {"MoveColumn(4,1)", Fate::Follows, [](TGrid& G) { G.MoveColumn(4, 1); }},
    {"MoveColumn(3,4)", Fate::Follows, [](TGrid& G) { G.MoveColumn(3, 4); }},
    {"SwapColumns(2,3)", Fate::Follows, [](TGrid& G) { G.SwapColumns(2, 3); }},
    {"SwapColumns(1,4)", Fate::Follows, [](TGrid& G) { G.SwapColumns(1, 4); }},
    {"ArrangeColumnsAtOnce", Fate::Follows,
     [](TGrid& G) {
         G.ArrangeColumnsAtOnce({0, 2, 1, 4, 3});
     }},
    {"InsertCols(1,1)", Fate::GivenBack, [](TGrid& G) { G.InsertCols(1, 1); }},
    {"InsertCols(2,2)", Fate::GivenBack, [](TGrid& G) { G.InsertCols(2, 2); }},
    {"InsertCols(3,1)", Fate::GivenBack, [](TGrid& G) { G.InsertCols(3, 1); }},
    {"RemoveCols(1,1)", Fate::GivenBack, [](TGrid& G) { G.RemoveCols(1, 1); }},
    {"RemoveCols(2,1)", Fate::Gone, [](TGrid& G) { G.RemoveCols(2, 1); }},
    {"RemoveCols(3,1)", Fate::GivenBack, [](TGrid& G) { G.RemoveCols(3, 1); }},
    {"ColCount 7", Fate::Follows, [](TGrid& G) { G.SetColCount(7); }},
    {"ColCount 2", Fate::Gone, [](TGrid& G) { G.SetColCount(2); }},
    {"UnHideColumn of a column before", Fate::GivenBack, [](TGrid& G) { G.UnHideColumn(1); },
     [](TGrid& G) { G.HideColumn(1); }},
    {"HideColumn(3)", Fate::GivenBack, [](TGrid& G) { G.HideColumn(3); }},
    {"HideColumn(2)", Fate::GivenBack, [](TGrid& G) { G.HideColumn(2); }},
    {"Group(4)", Fate::GivenBack, [](TGrid& G) { G.Group(4); }},
};

// A cell by column name and record: where it stands now, if it shows.
struct Place {
    Integer Col = -1, Row = -1;
    bool Shows() const { return Col >= 0 && Row >= 0; }
};

struct Outcome {
    String Stored;           // the edited record's text once the edit ended
    std::vector<Place> Done; // the cells the done events named
};

class EditFollowsStructureTest : public InputTest {
protected:
    void Build(const EditedKind& Edited, const GridSetting& Setting) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Done.clear();
        // Every row shows: no scroll takes part.
        Form->SetBounds(100, 40, 600, 720);
        Grid->SetBounds(0, 0, 560, 640);
        Grid->SetColCount(5);
        Grid->SetRowCount(Rows);
        for (Integer C = 1; C < 5; ++C)
            Grid->SetCells(C, 0, Names[C]);
        for (Integer R = 1; R < Rows; ++R) {
            Grid->SetCells(1, R, u"b" + IntToStr(R));
            Grid->SetCells(2, R, Edited.Start);
            Grid->SetCells(3, R, u"c" + IntToStr(R));
            Grid->SetCells(4, R, u"d" + IntToStr(R));
        }
        Grid->OnGetEditorType = [Edited](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == EditColumnReal) K = Edited.Kind;
        };
        // (The mask is asked for by displayed column.)
        Grid->OnGetEditMask = [this, Edited](TObject*, Integer C, Integer, String& M) {
            if (Grid->RealColIndex(C) == EditColumnReal) M = Edited.Mask;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Banana");
            Grid->AddComboString(u"Cherry");
        };
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) { Done.push_back({C, R}); };
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goTabs);
        if (Setting.AlwaysShowEditor) O.Include(goAlwaysShowEditor);
        Grid->SetOptions(O);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
    }

    // The text of displayed cell (C, R) (Cells takes real columns).
    String Shown(Integer C, Integer R) { return Grid->Cells(Grid->RealColIndex(C), R); }

    // The record displayed row R shows (its number in b<n>, c<n> or d<n>);
    // -1 for a row put in.
    Integer RecordAt(Integer R) {
        for (Integer C = 0; C < Grid->ColCount(); ++C) {
            const String Name = Shown(C, 0), Key = Shown(C, R);
            if ((Name == u"B" || Name == u"C" || Name == u"D") && Key.size() > 1 &&
                Key[0] == LowerCase(Name)[0])
                return StrToInt(Key.substr(1));
        }
        return -1;
    }

    // Where the edited record's cell in column A stands now.
    Place EditedPlace() {
        Place At;
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            if (Shown(C, 0) == u"A") At.Col = C;
        for (Integer R = Grid->FixedRows(); R < Grid->RowCount() && At.Col >= 0; ++R)
            if (RecordAt(R) == EditedRecord) At.Row = R;
        if (At.Row < 0) At.Col = -1;
        return At;
    }

    std::map<std::pair<Integer, Integer>, String> Snapshot() {
        std::map<std::pair<Integer, Integer>, String> Out;
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            for (Integer R = 0; R < Grid->RowCount(); ++R)
                Out[{C, R}] = Shown(C, R);
        return Out;
    }

    // Every cell by column name and record, wherever they stand.
    std::map<std::pair<String, Integer>, String> Records() {
        std::map<std::pair<String, Integer>, String> Out;
        for (Integer R = Grid->FixedRows(); R < Grid->RowCount(); ++R)
            if (const Integer Record = RecordAt(R); Record >= 0)
                for (Integer C = 0; C < Grid->ColCount(); ++C)
                    if (!Shown(C, 0).empty()) Out[{Shown(C, 0), Record}] = Shown(C, R);
        return Out;
    }

    void End(Ending How) {
        switch (How) {
        case Ending::Enter:
            Drive->Key(VK_RETURN);
            break;
        case Ending::Escape:
            Drive->Key(VK_ESCAPE);
            break;
        case Ending::Tab:
            Drive->Key(VK_TAB);
            break;
        case Ending::ClickOtherCell:
            Drive->ClickCell(1, 2);
            break;
        }
        // An editor the ending opened on the cell reached is left unchanged.
        for (int i = 0; i < 3 && Grid->EditMode(); ++i)
            Drive->Key(VK_ESCAPE);
        Pump();
    }

    // Starts the edit at A12 and types; what was done before is forgotten.
    void StartEdit(const EditedKind& Edited) {
        Integer Col = EditCol;
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            if (Shown(C, 0) == u"A") Col = C;
        Grid->FocusCell(Col, EditRow);
        Pump();
        EditedRecord = RecordAt(EditRow);
        Drive->Key(VK_F2);
        Drive->Type(Edited.Typed);
        Done.clear();
    }

    // The edit ended with nothing else changed: what it stores, the done
    // events it tells.
    Outcome Reference(const EditedKind& Edited, const GridSetting& Setting, Ending How) {
        TearDown();
        SetUp();
        Build(Edited, Setting);
        StartEdit(Edited);
        End(How);
        return {Shown(EditCol, EditRow), Done};
    }

    static size_t Named(const std::vector<Place>& Cells, Place Cell) {
        return size_t(std::count_if(Cells.begin(), Cells.end(),
                                    [&](const Place& P) { return P.Col == Cell.Col && P.Row == Cell.Row; }));
    }

    static std::string Text(const std::vector<Place>& Cells) {
        std::string Out;
        for (const Place& P : Cells)
            Out += " (" + std::to_string(P.Col) + "," + std::to_string(P.Row) + ")";
        return Out;
    }

    // Each kind: every structure edit, every setting, every ending.
    void EditThroughEveryStructureEdit(const EditedKind& Edited);

    static constexpr Integer EditColumnReal = 2;
    Integer EditedRecord = -1;
    std::unique_ptr<TEditingDriver> Drive;
    std::vector<Place> Done;
};

std::string ChangedCells(const std::map<std::pair<Integer, Integer>, String>& Was, TGrid& Grid) {
    std::string Out;
    for (const auto& [Cell, Text] : Was)
        if (const String Now = Grid.Cells(Grid.RealColIndex(Cell.first), Cell.second); Now != Text)
            Out += " " + std::to_string(Cell.first) + "," + std::to_string(Cell.second) + " has '" +
                   Utf8(Now) + "' for '" + Utf8(Text) + "'";
    return Out;
}

void EditFollowsStructureTest::EditThroughEveryStructureEdit(const EditedKind& Edited) {
    for (const GridSetting& Setting : Settings) {
        const std::string Kind =
            Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
            (*Edited.Mask ? " masked" : "") + ", " + Setting.Name;
        // What a text given back stores: what Enter stores.
        const String GivenBack = Reference(Edited, Setting, Ending::Enter).Stored;
        ASSERT_NE(Utf8(GivenBack), Utf8(Edited.Start)) << Kind << ": the typing changed nothing";
        for (const auto& [How, HowName] : Endings) {
            // The structure edit changes nothing of what the ending
            // tells: the same done events, the edited cell's named where
            // it stands now.
            const Outcome Ref = Reference(Edited, Setting, How);
            for (const StructureEdit& Edit : StructureEdits) {
                // Leaving the view ends the edit whatever the user does next.
                if (Edit.What == Fate::GivenBack && How != Ending::Enter) continue;
                const std::string Case = Kind + ", " + Edit.Name + ", ended by " + HowName;
                TearDown();
                SetUp();
                Build(Edited, Setting);
                if (Edit.Before) Edit.Before(*Grid);
                Pump();
                StartEdit(Edited);
                ASSERT_TRUE(Grid->EditMode()) << Case << ": no edit";
                if (Edit.What == Fate::GivenBack) {
                    auto Was = Records();
                    Was[{u"A", EditedRecord}] = GivenBack;
                    Edit.Do(*Grid);
                    Pump();
                    // The edit out of view is over; an editor that always
                    // shows follows the current cell, a new edit where that
                    // stands in view now.
                    if (!Setting.AlwaysShowEditor) {
                        EXPECT_FALSE(Grid->EditMode()) << Case << ": an edit runs on";
                    } else if (Grid->EditMode()) {
                        EXPECT_FALSE(Grid->CellRect(Grid->Col(), Grid->Row()).IsEmpty())
                            << Case << ": an edit runs on out of view";
                    }
                    // A done event names the cell where it stands now,
                    // and none names a cell out of view.
                    const Place Now = EditedPlace();
                    if (!Done.empty()) {
                        EXPECT_EQ(Text(Done), Now.Shows() ? Text({Now}) : "") << Case;
                    }
                    // Everything shown again: the text is in its own cell.
                    Grid->SetFilterActive(false);
                    Grid->ExpandAll();
                    Grid->UnHideRowsAll();
                    Grid->UnHideColumnsAll();
                    Pump();
                    const auto Shown = Records();
                    std::string Changed;
                    for (const auto& [Cell, Text] : Was)
                        if (const auto It = Shown.find(Cell); It != Shown.end() && It->second != Text)
                            Changed += " " + Utf8(Cell.first) + std::to_string(Cell.second) + " has '" +
                                       Utf8(It->second) + "' for '" + Utf8(Text) + "'";
                    EXPECT_EQ(Changed, "") << Case;
                    EXPECT_EQ(Shown.count({u"A", EditedRecord}), 1u) << Case << ": the edited cell is lost";
                    continue;
                }
                Edit.Do(*Grid);
                Pump();
                const Place At = EditedPlace();
                // Everything the grid shows now, the edited cell with its
                // text from before the edit.
                auto Was = Snapshot();
                if (Edit.What == Fate::Follows) {
                    ASSERT_TRUE(At.Shows()) << Case;
                    EXPECT_TRUE(Grid->EditMode()) << Case << ": the edit ended";
                    EXPECT_EQ(Text({{Grid->Col(), Grid->Row()}}), Text({At})) << Case << ": the current cell";
                    EXPECT_EQ(Text(Done), "") << Case << ": done early";
                } else {
                    EXPECT_FALSE(Grid->EditMode()) << Case << ": an edit runs on";
                    EXPECT_EQ(Text(Done), "") << Case << ": done for a cell that went";
                }
                Done.clear();
                End(How);
                // (The keys after an edit whose cell went act on a grid
                // without an edit: only what they change is looked at.)
                if (Edit.What == Fate::Follows) {
                    Was[{At.Col, At.Row}] = Ref.Stored;
                    // (What the ending tells of other cells is the
                    // ending's own: only how many it tells is looked at.)
                    EXPECT_EQ(Named(Done, At), Named(Ref.Done, {EditCol, EditRow}))
                        << Case << ": done at" << Text(Done);
                    if (How == Ending::Enter || How == Ending::Escape) {
                        EXPECT_EQ(Done.size(), Ref.Done.size()) << Case << ": done at" << Text(Done);
                    }
                }
                EXPECT_EQ(ChangedCells(Was, *Grid), "") << Case;
            }
        }
    }
}

TEST_F(EditFollowsStructureTest, APlainTextEditFollowsItsCell) {
    EditThroughEveryStructureEdit(EditedKinds[0]);
}
TEST_F(EditFollowsStructureTest, AMaskedTextEditFollowsItsCell) {
    EditThroughEveryStructureEdit(EditedKinds[1]);
}
TEST_F(EditFollowsStructureTest, ANumberEditFollowsItsCell) {
    EditThroughEveryStructureEdit(EditedKinds[2]);
}
TEST_F(EditFollowsStructureTest, ASpinEditFollowsItsCell) {
    EditThroughEveryStructureEdit(EditedKinds[3]);
}
TEST_F(EditFollowsStructureTest, AComboEditFollowsItsCell) {
    EditThroughEveryStructureEdit(EditedKinds[4]);
}
TEST_F(EditFollowsStructureTest, ADateEditFollowsItsCell) {
    EditThroughEveryStructureEdit(EditedKinds[5]);
}

} // namespace edit_follows_structure
