// Each edit reports that it is done exactly once, for its own cell, whichever
// way the user or the program ends it: a key that leaves the cell, a click
// elsewhere, another control, the program moving the current cell, or the
// form losing its activation and getting it back. A key that leaves the cell
// leaves it to the same cell for every editor kind, the cell the key reaches
// when no editor is open; a key an editor has a use for stays with it.

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "grid/GridPickerEditors.h"
#include "grid/HoverButtons.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "vcl/StdCtrls.h"
#include "windowing/HeadlessBackend.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace winapi;

namespace edit_done_once {

enum class Route {
    Enter, Tab, ShiftTab, Down, Up, PageDown, PageUp, Home, End, CtrlHome, CtrlEnd,
    ClickOtherRow, ClickSameRow, OtherControl,
    RowThenCol, ColThenRow, FocusCell, Deactivate, HoverThenClick
};
struct RouteCase {
    Route R;
    const char* Name;
    Integer Key;        // the key of a key route, 0 for the others
    Integer Held;       // a modifier held around the key, 0 for none
};
const RouteCase Routes[] = {
    {Route::Enter, "Enter", VK_RETURN, 0},
    {Route::Tab, "Tab", VK_TAB, 0},
    {Route::ShiftTab, "Shift+Tab", VK_TAB, VK_SHIFT},
    {Route::Down, "Down", VK_DOWN, 0},
    {Route::Up, "Up", VK_UP, 0},
    {Route::PageDown, "PageDown", VK_NEXT, 0},
    {Route::PageUp, "PageUp", VK_PRIOR, 0},
    {Route::Home, "Home", VK_HOME, 0},
    {Route::End, "End", VK_END, 0},
    {Route::CtrlHome, "Ctrl+Home", VK_HOME, VK_CONTROL},
    {Route::CtrlEnd, "Ctrl+End", VK_END, VK_CONTROL},
    {Route::ClickOtherRow, "a click on 2,10", 0, 0},
    {Route::ClickSameRow, "a click on 3,12", 0, 0},
    {Route::OtherControl, "a click on another control", 0, 0},
    {Route::RowThenCol, "SetRow then SetCol", 0, 0},
    {Route::ColThenRow, "SetCol then SetRow", 0, 0},
    {Route::FocusCell, "FocusCell", 0, 0},
    {Route::Deactivate, "another form activated", 0, 0},
    {Route::HoverThenClick, "the pointer over 2,11 then a click there", 0, 0},
};

const RouteCase& RouteOf(Route R) {
    for (const RouteCase& Way : Routes)
        if (Way.R == R) return Way;
    throw std::logic_error("no such route");
}

// What an editor does with a key of its own: keys it keeps go on editing
// in the cell (stepping a value, picking an item, moving the caret or a
// field); keys it ends the edit with in place end it without moving; every
// other key that moves the current cell leaves the cell exactly as the key
// does with no editor open.
constexpr unsigned Bit(Route R) {
    return 1u << unsigned(R);
}
constexpr unsigned UpDown = Bit(Route::Up) | Bit(Route::Down);
constexpr unsigned Pages = Bit(Route::PageUp) | Bit(Route::PageDown);
constexpr unsigned Home = Bit(Route::Home) | Bit(Route::CtrlHome);
constexpr unsigned End = Bit(Route::End) | Bit(Route::CtrlEnd);
constexpr unsigned Caret = Home | End;

struct EditedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
    unsigned Kept;                // routes whose key the editor keeps
    unsigned EndsInPlace = 0;     // routes whose key ends the edit where it is
    int TabStops = 0;             // Tabs taken inside the editor before one leaves
    bool SumFinished = false;     // some ways finish a pending sum ("3" or "3.00")
    const char16_t* Unholdable = nullptr; // a text the editor refuses to leave with
    const char* Variant = nullptr; // a setting of the grid the kind is edited under
    void (*Tune)(TZirOvararIzazInput&) = nullptr;
};

void NoWrapping(TZirOvararIzazInput& G) {
    G.SetWordWrap(false);
}
void ListLeavesWithUpDown(TZirOvararIzazInput& G) {
    G.Navigation()->PlainSettings().ComboGetUpDown = false;
}
// Every kind a user types into that has an editor control of its own (the
// text kinds share the grid's text editor, which the moves of the current
// cell by program carry along).
const EditedKind EditedKinds[] = {
    {edSpinEdit, u"7", u"9", Pages | Caret},
    {edFloatSpinEdit, u"1.5", u"9", Pages | Caret},
    {edComboEdit, u"Apple", u"s", Caret},
    {edEditBtn, u"abc", u"q", Caret},
    {edUnitEditBtn, u"5kg", u"1", Caret},
    {edMemoDropDown, u"memo", u"q", Caret},
    {edNumericEditBtn, u"12", u"3", Caret},
    {edFloatEditBtn, u"1.5", u"9", Caret},
    {edFloatUnitEditBtn, u"5kg", u"1", Caret},
    // A list picks its items with the cursor keys.
    {edComboList, u"Apples", u"A", UpDown | Pages | Caret},
    {edComboList, u"Apples", u"A", Pages | Caret, 0, 0, false, nullptr, "without ComboGetUpDown",
     ListLeavesWithUpDown},
    // The pickers step the field under the caret with Up and Down; End is
    // one of their grid keys.
    {edDateEdit, u"02/01/2020", u"3", UpDown | Home, End},
    {edDateEditUpDown, u"02/01/2020", u"3", UpDown | Home, End},
    {edTimeEdit, u"10:20:30", u"1", UpDown | Home, End},
    // Tab from the date part goes to the time part first.
    {edDateTimeEdit, u"02/01/2020 10:20", u"3", UpDown | Caret, 0, 1},
    {edTimeSpinEdit, u"10:20:30", u"1", Caret},
    {edDateSpinEdit, u"02/01/2020", u"03/01/2020", Caret, 0, 0, false, u"3"},
    // Enter starts a new line of the rich text; wrapped text keeps the
    // vertical keys, one line of text leaves with them.
    {edRichEdit, u"rich", u"q", Caret | Bit(Route::Enter) | UpDown | Pages},
    {edRichEdit, u"rich", u"q", Caret | Bit(Route::Enter), 0, 0, false, nullptr, "on one line", NoWrapping},
    {edTrackbarDropDown, u"5", u"7", Caret},
    // Enter and a click elsewhere finish the pending sum.
    {edCalculatorDropDown, u"12", u"3", Caret, 0, 0, true},
    {edTimePickerDropDown, u"10:20", u"11:20", Caret, 0, 0, false, u"1"},
    {edDetailDropDown, u"abc", u"q", Caret},
    {edGridDropDown, u"abc", u"q", Caret},
    // Home is one of the colour picker's grid keys.
    {edColorPickerDropDown, u"clRed", u"b", End, Home},
    {edImagePickerDropDown, u"1", u"2", Caret},
    {edNumericUnitEditBtn, u"5kg", u"1", Caret},
    {edMaskEditBtn, u"abc", u"q", Caret},
};

// The edited cell stands mid-grid, so every key has somewhere to go.
constexpr Integer EditCol = 1, EditRow = 12;

class EditDoneOnceTest : public InputTest {
protected:
    void Build(const EditedKind& Edited) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Grid->SetBounds(0, 0, 560, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(40);
        Model.clear();
        Done.clear();
        CellDone.clear();
        for (Integer R = 1; R < 40; ++R)
            for (Integer C = 1; C < 5; ++C) {
                const String Text = C == 1 ? String(Edited.Start) : IntToStr(C * 100 + R);
                Grid->SetCells(C, R, Text);
                Model[{C, R}] = Text;
            }
        Grid->OnGetEditorType = [Edited](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == 1) K = Edited.Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"Apple");
            Grid->AddComboString(u"Apples");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        if (Edited.Tune) Edited.Tune(*Grid);
        Grid->OnEditingDone = [this](TObject*) { Done.push_back(At(Grid->Col(), Grid->Row())); };
        Grid->OnEditCellDone = [this](TObject*, Integer C, Integer R) { CellDone.push_back(At(C, R)); };
        THoverButtons* HB = Grid->HoverButtons();
        HB->SetEnabled(true);
        HB->SetRows(hrAll);
        HB->SetColumn(0);
        HB->Buttons()->Add()->SetWidth(20);
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goTabs);
        Grid->SetOptions(O);
        Other = Create<TEdit>(Form);
        Other->SetParent(Form);
        Other->SetBounds(0, 320, 200, 24);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
    }

    void Take(const RouteCase& Way) {
        if (Way.Key) Press(Way);
        switch (Way.R) {
        case Route::ClickOtherRow: Drive->ClickCell(2, 10); break;
        case Route::ClickSameRow: Drive->ClickCell(3, EditRow); break;
        case Route::OtherControl: Drive->ClickAt(Other->ClientToScreen(TPoint(10, 10))); break;
        case Route::RowThenCol:
            Grid->SetRow(16);
            Pump();
            Grid->SetCol(3);
            break;
        case Route::ColThenRow:
            Grid->SetCol(3);
            Pump();
            Grid->SetRow(16);
            break;
        case Route::FocusCell: Grid->FocusCell(3, 16); break;
        case Route::Deactivate: {
            TForm* Second = Create<TForm>(nullptr);
            Second->SetBounds(700, 100, 200, 200);
            Second->Show();
            Pump();
            Second->SetFocus();
            Pump();
            Free(Second);
            Pump();
            Form->SetFocus();
            break;
        }
        case Route::HoverThenClick: {
            const TRect Rc = Grid->CellRect(2, 11);
            const TPoint P = Grid->ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
            Drive->Backend().MoveMouse(P.X, P.Y);
            Pump();
            Drive->ClickAt(P);
            break;
        }
        default: break;
        }
        Pump();
    }

    // Where a key takes the current cell from the edited cell with no editor open.
    std::pair<Integer, Integer> KeyTargetWithoutEditor(const RouteCase& Way) {
        Grid->FocusCell(EditCol, EditRow);
        Pump();
        Press(Way);
        const auto Reached = At(Grid->Col(), Grid->Row());
        TabOpensEditor = Grid->EditMode();
        if (Grid->EditMode()) Drive->Key(VK_ESCAPE);
        Pump();
        Done.clear();
        CellDone.clear();
        return Reached;
    }

    void Press(const RouteCase& Way) {
        if (Way.Held) Drive->Key(Way.Key, {Way.Held});
        else Drive->Key(Way.Key);
    }

    static std::pair<Integer, Integer> At(Integer C, Integer R) { return {C, R}; }
    static std::string Cells(const std::vector<std::pair<Integer, Integer>>& List) {
        std::string Out;
        for (const auto& [C, R] : List)
            Out += " (" + std::to_string(C) + "," + std::to_string(R) + ")";
        return Out;
    }

    std::string ChangedCells() {
        std::string Out;
        for (const auto& [Cell, Text] : Model)
            if (!(Cell.first == EditCol && Cell.second == EditRow) && Grid->Cells(Cell.first, Cell.second) != Text)
                Out += " " + std::to_string(Cell.first) + "," + std::to_string(Cell.second) + " has '" +
                       Utf8(Grid->Cells(Cell.first, Cell.second)) + "'";
        return Out;
    }

    std::unique_ptr<TEditingDriver> Drive;
    std::map<std::pair<Integer, Integer>, String> Model;
    std::vector<std::pair<Integer, Integer>> Done, CellDone;
    TEdit* Other = nullptr;
    bool TabOpensEditor = false;
};

TEST_F(EditDoneOnceTest, EachEditIsDoneOnceForItsOwnCellWhicheverWayItEnds) {
    for (const EditedKind& Edited : EditedKinds) {
        // The value a finished edit stores (a key the editor keeps may step
        // it first; Enter may finish it into another form).
        std::optional<String> Stored;
        for (const RouteCase& Way : Routes) {
            TearDown();
            SetUp();
            Build(Edited);
            const std::string Case = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                                     (Edited.Variant ? std::string(" ") + Edited.Variant : "") + " by " + Way.Name;
            const bool Kept = Edited.Kept & Bit(Way.R);
            const bool InPlace = Edited.EndsInPlace & Bit(Way.R);
            const bool TabEdits = Way.R == Route::Tab || Way.R == Route::ShiftTab;
            std::optional<std::pair<Integer, Integer>> KeyTarget;
            if (Way.Key && !Kept) KeyTarget = InPlace || Way.R == Route::Enter ? At(EditCol, EditRow)
                                                                                : KeyTargetWithoutEditor(Way);

            Grid->FocusCell(EditCol, EditRow);
            Pump();
            Drive->Key(VK_F2);
            ASSERT_TRUE(Grid->EditMode()) << Case << ": no editor";
            Drive->Type(Edited.Typed);
            ASSERT_EQ(Cells(Done), "") << Case << ": done while typing";
            if (Way.R == Route::Tab) {
                for (int Stop = 0; Stop < Edited.TabStops; ++Stop) {
                    Drive->Key(VK_TAB);
                    ASSERT_TRUE(Grid->EditMode() && Grid->Col() == EditCol && Grid->Row() == EditRow)
                        << Case << ": left at the editor's own stop " << Stop;
                }
            }
            Take(Way);
            const auto Reached = At(Grid->Col(), Grid->Row());
            const bool Left = Reached != At(EditCol, EditRow);
            if (KeyTarget) {
                EXPECT_EQ(Cells({Reached}), Cells({*KeyTarget})) << Case;
            }
            if (Kept) {
                EXPECT_TRUE(Grid->EditMode() && !Left) << Case << ": the editor did not keep its key";
                EXPECT_EQ(Cells(CellDone), "") << Case << ": done while the editor keeps the key";
            }
            if (InPlace) {
                EXPECT_FALSE(Grid->EditMode()) << Case << ": the key did not end the edit";
            }
            // An edit whose cell the current cell left is over, reported
            // once, for that cell. Tab goes on to edit the cell it reaches
            // exactly when it does from a cell not edited.
            const bool NextEdit = Left && TabEdits && Grid->EditMode();
            if (Left) {
                if (TabEdits) {
                    EXPECT_EQ(Grid->EditMode(), TabOpensEditor) << Case << ": the editor of " << Cells({Reached});
                } else {
                    EXPECT_FALSE(Grid->EditMode()) << Case << ": an editor open at " << Cells({Reached});
                }
                EXPECT_EQ(Done.size(), 1u) << Case << ": done at" << Cells(Done);
                EXPECT_EQ(Cells(CellDone), Cells({At(EditCol, EditRow)})) << Case;
            }
            // Whatever still edits in its cell ends there: with Enter, or,
            // where Enter is the editor's own key, with a click on another
            // control; an editor Tab opened on the cell reached is cancelled.
            if (Grid->EditMode() && !Left) {
                if (Edited.Kept & Bit(Route::Enter)) Take(RouteOf(Route::OtherControl));
                else Drive->Key(VK_RETURN);
            }
            for (int i = 0; i < 3 && Grid->EditMode(); ++i)
                Drive->Key(VK_ESCAPE);
            Pump();
            std::vector<std::pair<Integer, Integer>> Edits{At(EditCol, EditRow)};
            if (NextEdit) Edits.push_back(Reached);
            EXPECT_EQ(Done.size(), Edits.size()) << Case << ": done at" << Cells(Done);
            EXPECT_EQ(Cells(CellDone), Cells(Edits)) << Case;
            // Every way that ends the edit stores the same value, once it is
            // not the typed value stepped by a key the editor kept.
            if (!Kept) {
                String Now = Grid->Cells(EditCol, EditRow);
                if (Edited.SumFinished) Now = FloatToStr(StrToFloat(Now));
                if (!Stored) Stored = Now;
                EXPECT_EQ(Utf8(Now), Utf8(*Stored)) << Case << ": stored unlike the other ways";
            }
            EXPECT_EQ(ChangedCells(), "") << Case;
        }
    }
}

// A text the editor cannot hold (a date or time left incomplete) keeps the
// edit in its cell whichever key would leave it: nothing is stored, nothing
// is done, the current cell stays.
TEST_F(EditDoneOnceTest, AValueTheEditorCannotHoldKeepsTheEditForEveryLeavingKey) {
    for (const EditedKind& Edited : EditedKinds) {
        if (!Edited.Unholdable) continue;
        for (const RouteCase& Way : Routes) {
            if (!Way.Key || (Edited.Kept & Bit(Way.R)) || (Edited.EndsInPlace & Bit(Way.R))) continue;
            if (Way.R == Route::Home || Way.R == Route::CtrlHome || Way.R == Route::End || Way.R == Route::CtrlEnd)
                continue;
            TearDown();
            SetUp();
            Build(Edited);
            const std::string Case = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                                     " by " + Way.Name;
            Grid->FocusCell(EditCol, EditRow);
            Pump();
            Drive->Key(VK_F2);
            Drive->Type(Edited.Unholdable);
            Press(Way);
            EXPECT_TRUE(Grid->EditMode()) << Case;
            EXPECT_EQ(Cells({At(Grid->Col(), Grid->Row())}), Cells({At(EditCol, EditRow)})) << Case;
            EXPECT_EQ(Cells(CellDone), "") << Case;
            Drive->Key(VK_ESCAPE);
            EXPECT_FALSE(Grid->EditMode()) << Case;
            EXPECT_EQ(Utf8(Grid->Cells(EditCol, EditRow)), Utf8(Edited.Start)) << Case;
            EXPECT_EQ(ChangedCells(), "") << Case;
        }
    }
}

} // namespace edit_done_once
