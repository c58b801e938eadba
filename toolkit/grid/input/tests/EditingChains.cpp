#include "EditingChains.h"

#include "EditingDriver.h"
#include "grid/GridPickerEditors.h"
#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/TypeInfo.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Timers.h"
#include "windowing/Window.h"

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

using namespace winapi;

namespace {

constexpr Integer Rows = 40;

// A value typed into a kind and what the cell then holds.
struct TTyped {
    const char16_t* Typed;
    const char16_t* Stored;
};

// A column's editor: its kind, an edit mask, the starting texts its cells
// take, values typed with what they store (empty: the kind's reading of a
// typed text is its own, only the other cells are checked), and whether a
// leading minus reaches validation as typed.
struct TColumnKind {
    TEditorType Kind;
    const char16_t* Mask;
    std::vector<const char16_t*> Starts;
    std::vector<TTyped> Values;
    bool TakesMinus;
};

const std::vector<TColumnKind>& Kinds() {
    static const std::vector<TColumnKind> List = {
        {edNormal, u"", {u"", u"abc", u"x y"}, {{u"hello", u"hello"}, {u"Q7", u"Q7"}}, true},
        {edUpperCase, u"", {u"", u"ABC"}, {{u"abC", u"ABC"}}, false},
        {edLowerCase, u"", {u"", u"abc"}, {{u"AbC", u"abc"}}, false},
        {edNumeric, u"", {u"", u"12"}, {{u"42", u"42"}}, true},
        {edFloat, u"", {u"", u"1.5"}, {{u"2.5", u"2.5"}}, true},
        {edPositiveNumeric, u"", {u"", u"7"}, {{u"17", u"17"}}, false},
        {edComboEdit, u"", {u"", u"Apple", u"Durian"}, {{u"Cherry", u"Cherry"}}, true},
        {edEditBtn, u"", {u"", u"abc"}, {{u"xyz", u"xyz"}}, true},
        {edNumericEditBtn, u"", {u"", u"12"}, {{u"34", u"34"}}, false},
        {edSpinEdit, u"", {u"7"}, {{u"42", u"42"}}, false},
        // Masks of every style: literals saved or not, both blanks, '!', '>' and '<'.
        {edNormal, u"000-000;0;_", {u"", u"123456", u"12", u"abc"}, {{u"654321", u"654321"}}, false},
        {edNormal, u"000-000;1;_", {u"", u"123-456"}, {{u"654321", u"654-321"}}, false},
        {edNormal,
         u"(000) 000-0000;0;_",
         {u"", u"5551234567", u"555123456789"},
         {{u"5559876543", u"5559876543"}},
         false},
        {edNormal, u"00:00;1; ", {u"", u"10:15"}, {{u"1230", u"12:30"}}, false},
        {edNormal, u"!99/99/0000;1; ", {u"", u"01/02/2020"}, {{u"03042021", u"03/04/2021"}}, false},
        {edNormal, u">LL-00;0;*", {u"", u"AB12", u"ab1"}, {{u"cd34", u"CD34"}}, false},
        {edNormal, u"<LL-00;1;_", {u"", u"ab-12"}, {{u"CD34", u"cd-34"}}, false},
        {edNormal, u"90-LLL-0000", {u"", u"12-JAN-2020"}, {{u"03FEB2021", u"03-FEB-2021"}}, false},
        // Kinds with a reading of their own: unchanged edits, cancels, and
        // typed values that may change their own cell only.
        {edComboList, u"", {u"", u"Apple", u"Durian"}, {}, false},
        {edUnitEditBtn, u"", {u"", u"5kg", u"12g"}, {}, false},
        {edDateEdit, u"", {u"", u"3/5/2026"}, {}, false},
        {edTimeEdit, u"", {u"10:15:00"}, {}, false},
        {edDateTimeEdit, u"", {u"3/5/2026 10:15:00"}, {}, false},
        {edDateEditUpDown, u"", {u"3/5/2026"}, {}, false},
        {edCheckBox, u"", {u"", u"Y", u"N"}, {}, false},
        {edMemoDropDown, u"", {u"", u"memo"}, {}, false},
        {edCalculatorDropDown, u"", {u"", u"5"}, {}, false},
        {edFloatSpinEdit, u"", {u"1.5"}, {}, false},
        {edTimeSpinEdit, u"", {u"10:15:00"}, {}, false},
        {edDateSpinEdit, u"", {u"3/5/2026"}, {}, false},
        {edRichEdit, u"", {u"", u"rich"}, {}, false},
        {edPassword, u"", {u"", u"secret"}, {}, false},
        {edMixedCase, u"", {u"", u"Mixed Case"}, {}, false},
        {edCapital, u"", {u"", u"Capital"}, {}, false},
        {edValidChars, u"", {u"", u"abc"}, {}, false},
        {edPositiveFloat, u"", {u"", u"2.5"}, {}, false},
        {edNumericUnitEditBtn, u"", {u"", u"5kg"}, {}, false},
        {edFloatUnitEditBtn, u"", {u"", u"1.5kg"}, {}, false},
        {edMaskEditBtn, u"", {u"", u"abc"}, {}, false},
        {edTrackbarDropDown, u"", {u"", u"5"}, {}, false},
        {edTimePickerDropDown, u"", {u"10:15:00"}, {}, false},
        {edDetailDropDown, u"", {u"", u"Apple"}, {}, false},
        {edGridDropDown, u"", {u"", u"Apple"}, {}, false},
        {edColorPickerDropDown, u"", {u"", u"Red"}, {}, false},
        {edImagePickerDropDown, u"", {u"", u"1"}, {}, false},
        {edControlDropDown, u"", {u"", u"abc"}, {}, false},
        {edButton, u"", {u"", u"abc"}, {}, false},
        {edDataCheckBox, u"", {u"", u"1"}, {}, false},
        {edCustom, u"", {u"", u"abc"}, {}, false},
        {edNone, u"", {u"", u"abc"}, {}, false},
    };
    return List;
}

enum class TControl { None, CheckBox, RadioButton };

struct TColumn {
    const TColumnKind* Kind = nullptr;
    TControl Control = TControl::None;
    bool Refusing = false;
};

enum class TRoute { Enter, Tab, ShiftTab, Up, Down, Escape, ClickCell, ClickOther, ScrollBar, Wheel };
const char* RouteName(TRoute R) {
    static const char* Names[] = {"Enter",      "Tab",    "Shift+Tab",       "Up",
                                  "Down",       "Escape", "click on a cell", "click on another control",
                                  "scroll bar", "wheel"};
    return Names[int(R)];
}

class TChain {
public:
    TChain(uint32_t Seed, bool AlwaysEdit) : FSeed(Seed), FAlwaysEdit(AlwaysEdit), FRandom(Seed) {}
    ~TChain() { TearDown(); }

    // True when the chain ran to its end without a failed check.
    bool Run(int Steps, TChainResult& Result) {
        try {
            SetUp();
        } catch (const Exception& E) {
            Fail("exception while setting up: " + Utf8(E.Message()));
            Steps = 0;
        }
        for (FStep = 0; FStep < Steps; ++FStep) {
            ++Result.Steps;
            try {
                Step();
            } catch (const Exception& E) {
                Fail("exception out of a step: " + Utf8(E.Message()));
            } catch (const std::exception& E) {
                Fail(std::string("exception out of a step: ") + E.what());
            }
            if (!FFailure.empty()) break;
        }
        if (!FFailure.empty()) {
            std::ostringstream Line;
            Line << "seed " << FSeed << (FAlwaysEdit ? " AlwaysEdit" : "") << " step " << FStep << ": "
                 << FFailure << " [" << FTrail << "] after [" << FPrevTrail << "]";
            Result.Failures.push_back(Line.str());
            return false;
        }
        return true;
    }

private:
    int Pick(int N) { return std::uniform_int_distribution<int>(0, N - 1)(FRandom); }
    bool Chance(int Percent) { return Pick(100) < Percent; }

    void SetUp() {
        FClock = std::make_shared<TManualClock>();
        SetWindowClock(FClock);
        THeadlessBackend& In = UseHeadlessBackend();
        RemoveFocusWindowHook();
        InstallFocusWindowHook();
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Application->OnException = [this](TObject*, Exception* E) {
            Fail("exception: " + Utf8(E->Message()));
        };
        FForm = Create<TForm>(nullptr);
        FForm->SetBounds(100, 100, 640, 420);
        FGrid = Create<TZirOvararIzazInput>(FForm);
        FGrid->SetParent(FForm);
        FGrid->SetBounds(0, 0, 560, 300);
        FOther = Create<TEdit>(FForm);
        FOther->SetParent(FForm);
        FOther->SetBounds(0, 320, 120, 24);
        FDrive = std::make_unique<TEditingDriver>(In, *FGrid);

        const Integer Cols = 4 + Pick(5);
        FGrid->SetColCount(Cols + 1);
        FGrid->SetRowCount(Rows + 1);
        FColumns.assign(size_t(Cols + 1), TColumn());
        for (Integer C = 1; C <= Cols; ++C) {
            TColumn& Col = FColumns[size_t(C)];
            const int Roll = Pick(100);
            if (Roll < 8)
                Col.Control = TControl::CheckBox;
            else if (Roll < 12)
                Col.Control = TControl::RadioButton;
            else
                Col.Kind = &Kinds()[size_t(Pick(int(Kinds().size())))];
            Col.Refusing = Col.Kind && Col.Kind->TakesMinus && Chance(60);
            for (Integer R = 1; R <= Rows; ++R) {
                if (Col.Control == TControl::CheckBox) {
                    FGrid->AddCheckBox(C, R, Chance(50), false);
                } else if (Col.Control == TControl::RadioButton) {
                    FGrid->AddRadioButton(C, R, Chance(50));
                } else {
                    FGrid->SetCells(C, R, Col.Kind->Starts[size_t(Pick(int(Col.Kind->Starts.size())))]);
                }
            }
        }
        FGrid->OnGetEditorType = [this](TObject*, Integer C, Integer, TEditorType& K) {
            if (C > 0 && C < Integer(FColumns.size()) && FColumns[size_t(C)].Kind)
                K = FColumns[size_t(C)].Kind->Kind;
        };
        FGrid->OnGetEditMask = [this](TObject*, Integer C, Integer, String& M) {
            if (C > 0 && C < Integer(FColumns.size()) && FColumns[size_t(C)].Kind)
                M = FColumns[size_t(C)].Kind->Mask;
        };
        FGrid->OnGetEditorProp = [this](TObject*, Integer C, Integer, TObject*) {
            if (C <= 0 || C >= Integer(FColumns.size()) || !FColumns[size_t(C)].Kind) return;
            FGrid->ClearComboString();
            FGrid->AddComboString(u"Apple");
            FGrid->AddComboString(u"Banana");
        };
        FGrid->BtnUnitEdit()->Units()->Add(u"kg");
        FGrid->BtnUnitEdit()->Units()->Add(u"g");
        FGrid->OnCellValidate = [this](TObject*, Integer C, Integer, String& V, bool& Valid) {
            if (C > 0 && C < Integer(FColumns.size()) && FColumns[size_t(C)].Refusing)
                Valid = V.empty() || V[0] != u'-';
        };
        if (Chance(50)) FGrid->SetInvalidEntryTitle(u"Not below zero");

        TGridOptions O = FGrid->Options();
        O.Include(goEditing);
        if (FAlwaysEdit) O.Include(goAlwaysShowEditor);
        if (Chance(50)) O.Include(goTabs);
        FGrid->SetOptions(O);
        FGrid->Loaded();
        FForm->Show();
        Pump();
        FGrid->SetFocus();
        Pump();
        for (Integer C = 0; C < FGrid->ColCount(); ++C)
            for (Integer R = 0; R < FGrid->RowCount(); ++R)
                FModel[{C, R}] = FGrid->Cells(C, R);
    }

    void TearDown() {
        FDrive.reset();
        if (FForm) Free(FForm);
        FForm = nullptr;
        Free(Application);
        Application = Create<TApplication>(nullptr);
        ResetGridPlatformAnswers();
        SetWindowClock(nullptr);
    }

    void Pump() { Application->ProcessMessages(); }

    void Fail(const std::string& What) {
        if (FFailure.empty()) FFailure = What;
    }
    void Note(const std::string& What) {
        if (FTrail.size() > 600) FTrail.erase(0, FTrail.size() - 400);
        FTrail += What + "; ";
    }

    // Every cell as the model has it, Except (a cell whose kind reads a
    // typed text its own way) taken into the model as it is.
    void CheckCells(const std::string& After, std::optional<std::pair<Integer, Integer>> Except = {}) {
        for (auto& [At, Value] : FModel) {
            const String Now = FGrid->Cells(At.first, At.second);
            if (Except && At == *Except) {
                Value = Now;
                continue;
            }
            if (Now != Value) {
                Fail(After + ": cell " + std::to_string(At.first) + "," + std::to_string(At.second) +
                     " is '" + Utf8(Now) + "', expected '" + Utf8(Value) + "'");
                return;
            }
        }
    }

    // Exactly one visible window holds the keyboard: the grid, an editor
    // of the grid, or the other control.
    void CheckKeyboard(const std::string& After) {
        const HWND F = GetFocus();
        if (!F) return Fail(After + ": no window has the keyboard");
        if (!IsWindowVisible(F)) return Fail(After + ": the keyboard is with a hidden window");
        // A pop-up of an editor (a list a click dropped down) holds it.
        if (GetAncestor(F, GA_ROOT) != FForm->Handle() && FGrid->EditMode()) return;
        TWinControl* Owner = FindControl(F);
        const bool Ours = F == FGrid->Handle() || IsChild(FGrid->Handle(), F) || F == FOther->Handle() ||
                          (Owner && Owner->Owner() == FGrid);
        if (!Ours && !Owner) return; // a pop-up window of an editor
        if (!Ours) return Fail(After + ": the keyboard is with " + Utf8(Owner->ClassName()));
        if (!FGrid->EditMode() && F != FGrid->Handle() && F != FOther->Handle())
            Fail(After + ": no edit runs, yet the keyboard is with an editor");
    }

    void BackToGrid() {
        // Ends whatever runs (a cancel restores the cell) and brings the
        // keyboard back to the grid with a click on its current cell's row
        // header.
        for (int i = 0; i < 3 && FGrid->EditMode(); ++i)
            FDrive->Key(VK_ESCAPE);
        FocusBackToGrid();
        CheckCells("after a cancel");
    }

    // A click on the current cell's row header brings the keyboard back to
    // the grid.
    void FocusBackToGrid() {
        if (GetFocus() == FGrid->Handle()) return;
        const TRect Rc = FGrid->CellRect(0, FGrid->TopRow());
        FDrive->ClickAt(FGrid->ClientToScreen(TPoint(Rc.Left + 3, (Rc.Top + Rc.Bottom) / 2)));
        if (GetFocus() != FGrid->Handle() && FGrid->CanFocus()) FGrid->SetFocus(), Pump();
    }

    std::pair<Integer, Integer> VisibleCell() {
        const Integer C = FGrid->LeftCol() + Pick(std::max<Integer>(1, FGrid->VisibleColCount()));
        const Integer R = FGrid->TopRow() + Pick(std::max<Integer>(1, FGrid->VisibleRowCount()));
        return {std::min<Integer>(C, FGrid->ColCount() - 1), std::min<Integer>(R, FGrid->RowCount() - 1)};
    }

    void Step() {
        FPrevTrail = FTrail;
        FTrail.clear();
        BackToGrid();
        if (!FFailure.empty()) return;
        const auto [C, R] = VisibleCell();
        const TColumn& Col = FColumns[size_t(C)];
        Note("to " + std::to_string(C) + "," + std::to_string(R) + " " + Describe(Col));
        FDrive->ClickCell(C, R);
        if (Col.Control != TControl::None) {
            // A control cell: the click may toggle it; Space toggles it and
            // starts no edit anywhere.
            CheckCells("a click on a control cell", std::make_pair(C, R));
            const bool Editing = FGrid->EditMode();
            FDrive->Type(u" ");
            Note("space");
            if (FGrid->EditMode() && !Editing) Fail("Space on a control cell started an edit");
            CheckCells("Space on a control cell", std::make_pair(C, R));
            FDrive->Key(Chance(50) ? VK_RIGHT : VK_DOWN);
            if (FGrid->EditMode() && !FAlwaysEdit) Fail("a move after Space started an edit");
            CheckCells("a move after Space");
            CheckKeyboard("a move after Space");
            return;
        }
        if (FGrid->Col() != C || FGrid->Row() != R) return; // the click went elsewhere (merged, fixed)
        CheckCells("a click on a cell");
        if (!FGrid->EditMode()) FDrive->Key(VK_F2);
        Note("F2");
        if (!FGrid->EditMode()) {
            CheckKeyboard("a cell with no editor");
            return;
        }
        CheckKeyboard("opening the editor");
        const TColumnKind& Kind = *Col.Kind;
        const int What = Pick(100);
        if (What < 40) {
            UnchangedEdit(C, R, Kind);
        } else if (What < 75 || !Col.Refusing) {
            TypedEdit(C, R, Kind);
        } else {
            RefusedEdit(C, R);
        }
    }

    static std::string Describe(const TColumn& Col) {
        if (Col.Control == TControl::CheckBox) return "(check box)";
        if (Col.Control == TControl::RadioButton) return "(radio button)";
        return "(" + Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Col.Kind->Kind)) +
               (Col.Kind->Mask[0] ? " " + Utf8(Col.Kind->Mask) : std::string()) +
               (Col.Refusing ? ", refusing" : "") + ")";
    }

    TRoute RandomRoute() { return TRoute(Pick(10)); }

    // A route that ends the edit, from the edited cell (C, R).
    void Take(TRoute Route, Integer C, Integer R) {
        Note(RouteName(Route));
        switch (Route) {
        case TRoute::Enter:
            return FDrive->Key(VK_RETURN);
        case TRoute::Tab:
            return FDrive->Key(VK_TAB);
        case TRoute::ShiftTab:
            return FDrive->Key(VK_TAB, {VK_SHIFT});
        case TRoute::Up:
            return FDrive->Key(VK_UP);
        case TRoute::Down:
            return FDrive->Key(VK_DOWN);
        case TRoute::Escape:
            return FDrive->Key(VK_ESCAPE);
        case TRoute::ClickCell: {
            auto [C2, R2] = VisibleCell();
            if (C2 == C && R2 == R) R2 = R2 > FGrid->TopRow() ? R2 - 1 : R2 + 1;
            return FDrive->ClickCell(C2, R2);
        }
        case TRoute::ClickOther:
            return FDrive->ClickAt(FOther->ClientToScreen(TPoint(5, 5)));
        case TRoute::ScrollBar: {
            const TPoint Org = FGrid->ClientToScreen(TPoint(0, 0));
            const TPoint Down(Org.X + FGrid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2,
                              Org.Y + FGrid->ClientHeight() - GetSystemMetrics(SM_CYVSCROLL) / 2);
            for (int i = 0, N = 1 + Pick(12); i < N; ++i)
                FDrive->ClickAt(Down);
            return;
        }
        case TRoute::Wheel:
            return FDrive->WheelOverGrid(Chance(50) ? -120 : 120);
        }
    }

    void UnchangedEdit(Integer C, Integer R, const TColumnKind& Kind) {
        const TRoute Route = RandomRoute();
        Take(Route, C, R);
        const std::string After = std::string("an unchanged edit left by ") + RouteName(Route);
        // A kind that reads Enter as text (rich text) is cancelled after it.
        if (Kind.Kind == edRichEdit || Kind.Kind == edMemoDropDown) BackToGrid();
        // An open list takes the wheel as a choice of its own.
        const bool ListKind =
            Kind.Kind == edComboList || Kind.Kind == edComboEdit || Kind.Kind == edDetailDropDown;
        if (Route == TRoute::Wheel && ListKind)
            CheckCells(After, std::make_pair(C, R));
        else
            CheckCells(After);
        CheckKeyboard(After);
    }

    static bool IsSpinKind(TEditorType Kind) {
        return Kind == edSpinEdit || Kind == edFloatSpinEdit || Kind == edTimeSpinEdit ||
               Kind == edDateSpinEdit;
    }

    void SelectAllText() {
        // In a spin editor End and Home are value keys (End sets the
        // minimum, Home the maximum), so its text is selected as a masked
        // text is, with Ctrl+A.
        const TColumnKind& Kind = *FColumns[size_t(FGrid->Col())].Kind;
        if (Kind.Mask[0] || IsSpinKind(Kind.Kind)) return FDrive->Key(u'A', {VK_CONTROL});
        FDrive->Key(VK_END);
        FDrive->Key(VK_HOME, {VK_SHIFT});
    }

    void TypedEdit(Integer C, Integer R, const TColumnKind& Kind) {
        SelectAllText();
        std::optional<TTyped> Value;
        if (!Kind.Values.empty()) Value = Kind.Values[size_t(Pick(int(Kind.Values.size())))];
        const String Typed = Value ? String(Value->Typed) : String(u"5");
        FDrive->Type(Typed);
        Note("typed " + Utf8(Typed));
        const TRoute Route = RandomRoute();
        Take(Route, C, R);
        const std::string After = "'" + Utf8(Typed) + "' left by " + RouteName(Route);
        if (Route == TRoute::ClickOther && Kind.Kind == edRichEdit && FGrid->EditMode()) {
            // The rich edit ends its edit only when the focus goes back to
            // the grid itself: while another control has the keyboard the
            // edit runs on, and the return of the focus stores it (as rich
            // text, its own reading of what was typed).
            CheckCells(After);
            FocusBackToGrid();
            CheckCells(After + " and a click back on the grid", std::make_pair(C, R));
            CheckKeyboard(After + " and a click back on the grid");
            return;
        }
        if (Route == TRoute::Escape) {
            if (FGrid->EditMode() && Kind.Values.empty()) BackToGrid();
            CheckCells(After);
        } else if (Value && Route != TRoute::ScrollBar && Route != TRoute::Wheel) {
            if (FGrid->EditMode() && FGrid->Col() == C && FGrid->Row() == R) {
                // Still in its own editor: a second Enter commits.
                FDrive->Key(VK_RETURN);
            }
            FModel[{C, R}] = Value->Stored;
            CheckCells(After);
        } else if (FGrid->EditMode() && FGrid->Col() == C && FGrid->Row() == R &&
                   (Route == TRoute::ScrollBar || Route == TRoute::Wheel ||
                    dynamic_cast<TInplaceEdit*>(FindControl(GetFocus())))) {
            // The edit goes on: out of sight after a scroll (a text editor
            // stays open), or in the text editor that still holds the
            // keyboard on its cell (Up at the first row). The cell shows each
            // change of the text while it is edited, and a cancel gives it
            // back the text it had. (A special editor open again on its cell
            // under AlwaysEdit has stored its value: the route ended it.)
            const String Before = FModel[{C, R}];
            CheckCells(After, std::make_pair(C, R));
            FModel[{C, R}] = Before;
            CheckKeyboard(After);
            for (int i = 0; i < 3 && FGrid->EditMode(); ++i)
                FDrive->Key(VK_ESCAPE);
            CheckCells(After + " and a cancel");
        } else {
            CheckCells(After, std::make_pair(C, R));
        }
        CheckKeyboard(After);
    }

    void RefusedEdit(Integer C, Integer R) {
        SelectAllText();
        FDrive->Type(u"-8");
        Note("typed -8");
        const TRoute Route = TRoute(Pick(7) == 6 ? int(TRoute::ClickCell) : Pick(5));
        Take(Route, C, R);
        const std::string After = std::string("a refused '-8' left by ") + RouteName(Route);
        CheckCells(After);
        if (FGrid->Col() != C || FGrid->Row() != R) Fail(After + ": the current cell moved");
        if (!FGrid->EditMode()) Fail(After + ": the editor closed");
        CheckKeyboard(After);
        // Any further way out never stores it either.
        const TRoute Next = RandomRoute();
        Take(Next, C, R);
        CheckCells(std::string("a refused '-8' then ") + RouteName(Next));
        CheckKeyboard(std::string("a refused '-8' then ") + RouteName(Next));
    }

    uint32_t FSeed;
    bool FAlwaysEdit;
    std::mt19937 FRandom;
    int FStep = 0;
    std::string FFailure, FTrail, FPrevTrail;
    std::shared_ptr<TManualClock> FClock;
    TForm* FForm = nullptr;
    TZirOvararIzazInput* FGrid = nullptr;
    TEdit* FOther = nullptr;
    std::unique_ptr<TEditingDriver> FDrive;
    std::vector<TColumn> FColumns;
    std::map<std::pair<Integer, Integer>, String> FModel;
};

} // namespace

void RunEditingChain(uint32_t Seed, bool AlwaysEdit, int Steps, TChainResult& Result) {
    ++Result.Chains;
    TChain Chain(Seed, AlwaysEdit);
    Chain.Run(Steps, Result);
}
