// A grid of 6 x 30 cells "cCrR" with editing on, on whichever backend is
// chosen: (1,1) a check box, (2,1) a radio list S M L, (3,1) a radio
// button, (4,1) a value with a unit ("5kg"), every other cell plain text.
//
// It prints "backend <name>", "cell C R X Y" (the screen point in the middle
// of the cells (1,1), (2,1), (3,1), (4,1), (2,2), (5,3)), "down X Y" (the
// vertical scroll bar's down arrow), "up X Y" (its up arrow), then "ready",
// and from then on, whenever it changes,
//   state <col> <row> <edit 0|1> top <top row> [<(1,1)>|<(2,1)>|<(3,1)>|<(4,1)>|<(2,2)>|<(5,3)>]
//         checks <check box><radio list index><radio button> focus <class with the keyboard|none>
// It ends when its time (argument 1, seconds; default 30) is up. The input
// layer's editing screen test runs it under Xvfb.
//
// Given "kinds" after its time, the grid holds every editor kind that opens
// an editor instead: row R (from 1) edits with the R-th of them in columns
// 2 to 4, each holding "5" ("9:30" for the time kinds), and the current cell
// is (2,1). One row more follows them: the date-and-time picker again, its
// cells holding a date and a time, for keys typed into its time part. It
// prints "kinds <count>" (the rows of editor kinds, that one included) and
// "timepart <row>" before "ready", and its state lines end with
//   row [<(2,row)>|<(3,row)>|<(4,row)>]
// the current row's cells.

#include "grid/GridPickerEditors.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/SystemMetrics.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace winapi;

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const bool Kinds = argc > 2 && std::string(argv[2]) == "kinds";
    // The kinds that open an editor: edNone refuses the edit, edDataCheckBox
    // has no editor of its own, the grid drop-down lives above this layer and
    // edCustom's editor comes from an edit link the program registers.
    std::vector<TEditorType> Opening;
    for (Integer K = edNormal; K <= edMaskEditBtn; ++K)
        if (K != edNone && K != edDataCheckBox && K != edKelGridDropDown && K != edCustom)
            Opening.push_back(TEditorType(K));
    // The row for the date-and-time picker's time part.
    const Integer TimePartRow = Integer(Opening.size()) + 1;
    Opening.push_back(edDateTimeEdit);
    // A time kind reads a text that is no time as the time of the clock:
    // its cells hold a time, so that the same keys give the same value (the
    // time part's, a date and a time: the clock's seconds would differ).
    const auto KindText = [&](Integer R) -> String {
        if (R == TimePartRow)
            return DateToStr(EncodeDate(2026, 3, 5)) + u" " + TimeToStr(EncodeTime(9, 30, 0, 0));
        const TEditorType K = Opening[size_t(R - 1)];
        const bool Time =
            K == edTimeEdit || K == edTimeSpinEdit || K == edTimePickerDropDown || K == edDateTimeEdit;
        return Time ? u"9:30" : u"5";
    };
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Editing demo");
    Form->SetBounds(40, 40, 520, 300);

    auto* Grid = Create<TZirOvararIzazInput>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 480, 240);
    Grid->SetColCount(6);
    Grid->SetRowCount(Kinds ? Integer(Opening.size()) + 1 : 30);
    TGridOptions O = Grid->Options();
    O.Include(goEditing);
    Grid->SetOptions(O);
    for (Integer C = 1; C < 6; ++C)
        for (Integer R = 1; R < Grid->RowCount(); ++R)
            Grid->SetCells(C, R,
                           Kinds && C >= 2 && C <= 4 ? KindText(R) : u"c" + IntToStr(C) + u"r" + IntToStr(R));
    if (Kinds) {
        Grid->OnGetEditorType = [Opening](TObject*, Integer C, Integer R, TEditorType& K) {
            if (C >= 2 && C <= 4 && R >= 1 && R <= Integer(Opening.size())) K = Opening[size_t(R - 1)];
        };
    }
    if (!Kinds) Grid->AddCheckBox(1, 1, false, false);
    if (!Kinds) {
        Grid->SetCells(2, 1, u"");
        TStrings* Radio = Grid->CreateRadio(2, 1, 1, 0);
        for (const char16_t* Item : {u"S", u"M", u"L"})
            Radio->Add(Item);
        Grid->AddRadioButton(3, 1);
        Grid->SetCells(4, 1, u"5kg");
        Grid->OnGetEditorType = [](TObject*, Integer C, Integer R, TEditorType& K) {
            if (C == 4 && R == 1) K = edUnitEditBtn;
        };
    }
    Grid->BtnUnitEdit()->Units()->Add(u"kg");
    Grid->BtnUnitEdit()->Units()->Add(u"g");

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Grid->FocusCell(Kinds ? 2 : 5, Kinds ? 1 : 3);
    Application->ProcessMessages();
    const Integer Points[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}, {5, 3}};
    for (const auto& P : Points) {
        const TRect Rc = Grid->CellRect(P[0], P[1]);
        const TPoint S = Grid->ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
        std::printf("cell %d %d %d %d\n", int(P[0]), int(P[1]), int(S.X), int(S.Y));
    }
    const TPoint Org = Grid->ClientToScreen(TPoint(0, 0));
    const int BarX = int(Org.X + Grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2);
    std::printf("down %d %d\n", BarX, int(Org.Y + Grid->ClientHeight() - GetSystemMetrics(SM_CYVSCROLL) / 2));
    std::printf("up %d %d\n", BarX, int(Org.Y + GetSystemMetrics(SM_CYVSCROLL) / 2));
    if (Kinds) std::printf("kinds %d\ntimepart %d\n", int(Opening.size()), int(TimePartRow));
    std::printf("ready\n");
    std::fflush(stdout);

    std::string Last;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        TWinControl* F = FindControl(GetFocus());
        bool Checked = false;
        Grid->GetCheckBoxState(1, 1, Checked);
        Integer RadioIndex = -1;
        Grid->GetRadioIdx(2, 1, RadioIndex);
        const bool Button = Grid->IsRadioButtonChecked(3, 1);
        std::string Cells;
        for (const auto& P : Points)
            Cells += (Cells.empty() ? "" : "|") + Utf8(Grid->Cells(P[0], P[1]));
        const std::string Line =
            "state " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " " +
            (Grid->EditMode() ? "1" : "0") + " top " + std::to_string(Grid->TopRow()) + " [" + Cells +
            "] checks " + (Checked ? "1" : "0") + std::to_string(RadioIndex) + (Button ? "1" : "0") +
            " focus " + (F ? Utf8(F->ClassName()) : "none") +
            (Kinds ? " row [" + Utf8(Grid->Cells(2, Grid->Row())) + "|" + Utf8(Grid->Cells(3, Grid->Row())) +
                         "|" + Utf8(Grid->Cells(4, Grid->Row())) + "]"
                   : std::string());
        if (Line == Last) return;
        Last = Line;
        std::printf("%s\n", Line.c_str());
        std::fflush(stdout);
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
