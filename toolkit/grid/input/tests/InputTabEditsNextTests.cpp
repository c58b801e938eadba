// Tab from an open editor goes on exactly as Tab from the cell with no
// editor open: to the same cell, opening that cell's editor exactly when
// Tab from a cell not being edited opens it (Navigation.AdvanceAutoEdit),
// for every kind of editor, the grid's own text editor among them, forward
// and back.

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "windowing/HeadlessBackend.h"

#include <memory>
#include <string>
#include <utility>

using namespace winapi;

namespace tab_edits_next {

struct TabbedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
    int TabStops = 0; // Tabs taken inside the editor before one leaves it
};
const TabbedKind TabbedKinds[] = {
    {edNormal, u"abc", u"q"},
    {edNumeric, u"12", u"3"},
    {edFloat, u"1.5", u"9"},
    {edUpperCase, u"ABC", u"Q"},
    {edPositiveNumeric, u"12", u"3"},
    {edSpinEdit, u"7", u"9"},
    {edComboEdit, u"Apple", u"s"},
    {edComboList, u"Apples", u"A"},
    {edEditBtn, u"abc", u"q"},
    {edDateEdit, u"02/01/2020", u"3"},
    {edDateTimeEdit, u"02/01/2020 10:20", u"3", 1},
    {edTimeEdit, u"10:20:30", u"1"},
    {edRichEdit, u"rich", u"q"},
    {edMemoDropDown, u"memo", u"q"},
    {edCalculatorDropDown, u"12", u"3"},
};

constexpr Integer StartCol = 2, StartRow = 12;

class TabEditsNextTest : public InputTest {
protected:
    void Build(const TabbedKind& Tabbed, bool AutoEdit) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Grid->SetBounds(0, 0, 560, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(40);
        for (Integer R = 1; R < 40; ++R)
            for (Integer C = 1; C < 5; ++C)
                Grid->SetCells(C, R, Tabbed.Start);
        Grid->OnGetEditorType = [Tabbed](TObject*, Integer, Integer, TEditorType& K) { K = Tabbed.Kind; };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Apples");
        };
        Grid->Navigation()->PlainSettings().AdvanceAutoEdit = AutoEdit;
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goTabs);
        Grid->SetOptions(O);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
    }
    void Press(bool Backward) {
        if (Backward) Drive->Key(VK_TAB, {VK_SHIFT});
        else Drive->Key(VK_TAB);
    }
    std::unique_ptr<TEditingDriver> Drive;
};

TEST_F(TabEditsNextTest, TabFromAnEditorOpensTheReachedCellsEditorExactlyAsTabFromACellNotEdited) {
    for (const TabbedKind& Tabbed : TabbedKinds)
        for (const bool AutoEdit : {false, true})
            for (const bool Backward : {false, true}) {
                TearDown();
                SetUp();
                Build(Tabbed, AutoEdit);
                const std::string Case =
                    Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Tabbed.Kind)) +
                    (AutoEdit ? " with" : " without") + " AdvanceAutoEdit by " + (Backward ? "Shift+Tab" : "Tab");
                // Tab from the cell with no editor open.
                Grid->FocusCell(StartCol, StartRow);
                Pump();
                Press(Backward);
                const std::pair<Integer, Integer> Reached{Grid->Col(), Grid->Row()};
                const bool OpensEditor = Grid->EditMode();
                EXPECT_EQ(OpensEditor, AutoEdit) << Case << ": Tab from a cell not edited";
                for (int i = 0; i < 3 && Grid->EditMode(); ++i)
                    Drive->Key(VK_ESCAPE);
                ASSERT_FALSE(Grid->EditMode()) << Case;

                // Tab from the same cell being edited.
                Grid->FocusCell(StartCol, StartRow);
                Pump();
                Drive->Key(VK_F2);
                ASSERT_TRUE(Grid->EditMode()) << Case << ": no editor";
                Drive->Type(Tabbed.Typed);
                if (!Backward)
                    for (int Stop = 0; Stop < Tabbed.TabStops; ++Stop)
                        Drive->Key(VK_TAB);
                Press(Backward);
                EXPECT_EQ(std::make_pair(Grid->Col(), Grid->Row()), Reached) << Case;
                EXPECT_EQ(Grid->EditMode(), OpensEditor) << Case << ": the editor of the cell reached";
                EXPECT_NE(Utf8(Grid->Cells(StartCol, StartRow)), Utf8(Tabbed.Start)) << Case << ": the edit was lost";
                // The editor open now edits the cell reached: its own value,
                // and what is typed goes there.
                if (Grid->EditMode()) {
                    EXPECT_EQ(Utf8(Grid->Cells(Reached.first, Reached.second)), Utf8(Tabbed.Start)) << Case;
                    Drive->Key(VK_ESCAPE);
                }
            }
}

} // namespace tab_edits_next
