// The column grid set up as the program's share grids are (a header row, no
// fixed column, read-only key columns, a list, a number and a text column,
// the editor always shown, Tab moving on): an edit the program changes the
// rows or columns under ends in the record it was started in, whichever way
// the user ends it, and its done event names the cell as it stands then. An
// edit whose row went stores nothing and tells nothing.

#include "ColumnGridTestSupport.h"
#include "windowing/HeadlessBackend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace winapi;

namespace {

constexpr Integer Rows = 14, EditRow = 8;
const char16_t* const Headers[] = {u"Key", u"Point", u"Crop", u"Share", u"Note"};

struct EditedColumn {
    Integer Col;
    const char16_t* Typed;
};
const EditedColumn EditedColumns[] = {{2, u"w"}, {3, u"9"}, {4, u"q"}};

struct GridSetting {
    const char* Name;
    void (*Apply)(TVarErozidOvur&);
};
const GridSetting Settings[] = {
    {"goAlwaysShowEditor",
     [](TVarErozidOvur& G) {
         TGridOptions O = G.Options();
         O.Include(goAlwaysShowEditor);
         G.SetOptions(O);
     }},
    {"Navigation.AlwaysEdit", [](TVarErozidOvur& G) { G.Navigation()->PlainSettings().AlwaysEdit = true; }},
};

enum class Ending { Enter, Escape, Tab, ClickOtherCell };
const std::pair<Ending, const char*> Endings[] = {{Ending::Enter, "Enter"},
                                                  {Ending::Escape, "Escape"},
                                                  {Ending::Tab, "Tab"},
                                                  {Ending::ClickOtherCell, "a click"}};

struct StructureEdit {
    const char* Name;
    bool Gone;
    std::function<void(TVarErozidOvur&)> Do;
};
const StructureEdit StructureEdits[] = {
    {"InsertRows(3,2)", false, [](TVarErozidOvur& G) { G.InsertRows(3, 2); }},
    {"InsertRows(10,1)", false, [](TVarErozidOvur& G) { G.InsertRows(10, 1); }},
    {"RemoveRows(3,2)", false, [](TVarErozidOvur& G) { G.RemoveRows(3, 2); }},
    {"RemoveRows(8,1)", true, [](TVarErozidOvur& G) { G.RemoveRows(8, 1); }},
    {"SwapRows(8,2)", false, [](TVarErozidOvur& G) { G.SwapRows(8, 2); }},
    {"MoveRow(8,3)", false, [](TVarErozidOvur& G) { G.MoveRow(8, 3); }},
    {"MoveRow(2,11)", false, [](TVarErozidOvur& G) { G.MoveRow(2, 11); }},
    {"a sort on Key", false,
     [](TVarErozidOvur& G) {
         G.SortSettings()->SetDirection(sdDescending);
         G.SortByColumn(0);
     }},
    {"RowCount 6", true, [](TVarErozidOvur& G) { G.SetRowCount(6); }},
    {"MoveColumn(4,1)", false, [](TVarErozidOvur& G) { G.MoveColumn(4, 1); }},
};

class ColumnGridEditFollowsStructureTest : public ColumnGridTest {
protected:
    void Build(const GridSetting& Setting) {
        Done.clear();
        Form->SetBounds(100, 40, 600, 560);
        Grid->SetBounds(0, 0, 560, 500);
        Grid->SetColCount(5);
        Grid->SetFixedCols(0);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        for (Integer C = 0; C < 5; ++C) {
            TGridColumnItem* Item = Grid->Columns()->Items(C);
            Item->SetHeader(Headers[C]);
            Item->SetReadOnly(C < 2);
        }
        Grid->Columns()->Items(2)->SetEditor(edComboList);
        Grid->Columns()->Items(2)->ComboItems()->Add(u"maize");
        Grid->Columns()->Items(2)->ComboItems()->Add(u"wheat");
        Grid->Columns()->Items(3)->SetEditor(edFloat);
        for (Integer R = 1; R < Rows; ++R) {
            // Keys sort as their rows stand.
            Grid->SetCells(0, R, u"k" + IntToStr(100 + R));
            Grid->SetCells(1, R, u"p" + IntToStr(R));
            Grid->SetCells(2, R, u"maize");
            Grid->SetCells(3, R, u"1.5");
            Grid->SetCells(4, R, u"n" + IntToStr(R));
        }
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goTabs);
        Grid->SetOptions(O);
        Setting.Apply(*Grid);
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) { Done.push_back({C, R}); };
        Show();
        Grid->SetFocus();
        Pump();
    }

    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    void Key(Integer VirtualKey) {
        Input().TypeKey(VirtualKey);
        Pump();
    }
    void ClickCell(Integer C, Integer R) {
        const TRect Rc = Grid->CellRect(C, R);
        const TPoint P = Grid->ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
        Input().Click(P.X, P.Y);
        Pump();
    }

    void StartEdit(const EditedColumn& Edited) {
        Grid->FocusCell(Edited.Col, EditRow);
        Pump();
        if (!Grid->EditMode()) Key(VK_F2);
        Input().TypeText(Edited.Typed);
        Pump();
    }

    void End(Ending How) {
        switch (How) {
        case Ending::Enter:
            Key(VK_RETURN);
            break;
        case Ending::Escape:
            Key(VK_ESCAPE);
            break;
        case Ending::Tab:
            Key(VK_TAB);
            break;
        case Ending::ClickOtherCell:
            ClickCell(1, 2);
            break;
        }
        Pump();
    }

    // Where the edited record's cell of the edited column stands.
    std::pair<Integer, Integer> EditedPlace(const EditedColumn& Edited) {
        Integer Col = -1, Row = -1, KeyCol = -1;
        for (Integer C = 0; C < Grid->ColCount(); ++C) {
            if (Grid->Cells(C, 0) == Headers[Edited.Col]) Col = C;
            if (Grid->Cells(C, 0) == Headers[0]) KeyCol = C;
        }
        for (Integer R = 1; R < Grid->RowCount() && KeyCol >= 0; ++R)
            if (Grid->Cells(KeyCol, R) == u"k" + IntToStr(100 + EditRow)) Row = R;
        return {Col, Row};
    }

    std::map<std::pair<Integer, Integer>, String> Snapshot() {
        std::map<std::pair<Integer, Integer>, String> Out;
        for (Integer C = 0; C < Grid->ColCount(); ++C)
            for (Integer R = 0; R < Grid->RowCount(); ++R)
                Out[{C, R}] = Grid->Cells(C, R);
        return Out;
    }

    static std::string Text(const std::vector<std::pair<Integer, Integer>>& Cells) {
        std::string Out;
        for (const auto& [C, R] : Cells)
            Out += " (" + std::to_string(C) + "," + std::to_string(R) + ")";
        return Out;
    }

    std::vector<std::pair<Integer, Integer>> Done;
};

TEST_F(ColumnGridEditFollowsStructureTest, TheEditEndsInItsRecordWhateverTheProgramChangedUnderIt) {
    for (const GridSetting& Setting : Settings)
        for (const EditedColumn& Edited : EditedColumns)
            for (const auto& [How, HowName] : Endings) {
                const std::string Kind = std::string(Setting.Name) + ", column " + Utf8(Headers[Edited.Col]) +
                                         ", ended by " + HowName;
                // The same edit with nothing changed under it.
                TearDown();
                SetUp();
                Build(Setting);
                StartEdit(Edited);
                ASSERT_TRUE(Grid->EditMode()) << Kind << ": no edit";
                Done.clear();
                End(How);
                const String Stored = Grid->Cells(Edited.Col, EditRow);
                const size_t DoneCount = Done.size();
                ASSERT_LE(DoneCount, 1u) << Kind << ": done at" << Text(Done);
                for (const StructureEdit& Edit : StructureEdits) {
                    const std::string Case = Kind + ", " + Edit.Name;
                    TearDown();
                    SetUp();
                    Build(Setting);
                    StartEdit(Edited);
                    ASSERT_TRUE(Grid->EditMode()) << Case << ": no edit";
                    Done.clear();
                    Edit.Do(*Grid);
                    Pump();
                    const auto At = EditedPlace(Edited);
                    auto Was = Snapshot();
                    if (!Edit.Gone) {
                        ASSERT_GE(At.second, 1) << Case;
                        EXPECT_EQ(Text({{Grid->Col(), Grid->Row()}}), Text({At}))
                            << Case << ": the current cell";
                    }
                    EXPECT_EQ(Text(Done), "") << Case << ": done before the edit ended";
                    End(How);
                    if (!Edit.Gone) {
                        Was[At] = Stored;
                        EXPECT_EQ(Text(Done), Text(std::vector<std::pair<Integer, Integer>>(DoneCount, At)))
                            << Case;
                        EXPECT_EQ(Utf8(Grid->Cells(At.first, At.second)), Utf8(Stored)) << Case;
                    }
                    std::string Changed;
                    for (const auto& [Cell, Text] : Was)
                        if (Grid->Cells(Cell.first, Cell.second) != Text)
                            Changed += " " + std::to_string(Cell.first) + "," + std::to_string(Cell.second) +
                                       " has '" + Utf8(Grid->Cells(Cell.first, Cell.second)) + "' for '" +
                                       Utf8(Text) + "'";
                    EXPECT_EQ(Changed, "") << Case;
                }
            }
}

} // namespace
