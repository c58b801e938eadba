// A grid with a filter row, a combo-list column and a date column, an edit
// beside it, a combo box and a date picker of the form's own, and a second
// small form, on whichever backend is chosen: the pop-ups (the column filter
// list, the grid's combo editor's list and date editor's calendar, the
// form's combo box list and date picker calendar) for the user to leave by
// every way there is.
//
// Arguments: its time (seconds; default 30), then "check" for the filter's
// check list instead of the single-pick list.
//
// While the edit has the focus, a key there makes the program open a pop-up
// by code, the focus left where the program leaves it:
//   F5 the filter list of column 1, F6 the combo editor of cell (3, 1) with
//   its list, F7 the date editor of cell (4, 1) with its calendar, F8 the
//   form's combo box list, F9 the form's date picker calendar (these two
//   leave the focus on the edit).
//
// It prints "backend <name>", "glyph C X Y" (the screen point of the filter
// glyph of columns 1 and 2), "combo X Y" and "date X Y" (the middle of the
// combo cell and of the date cell), "combo button X Y" and "date button X Y"
// (where their editors' buttons show), "cell X Y" (the middle of a plain text
// cell, (1, 2)), "far cell X Y" (the middle of another, (2, 3)), "edit X Y"
// (the middle of the edit), "second X Y" (the middle of the second form),
// "bare X Y" (a bare spot of the form), then "ready", and from then on each
// event as it comes:
//   filtershow <col>, filterclose <col>, comboclose, dateclose, boxclose, pickerclose
// and, whenever it changes,
//   state filter <open column> <list shown 0|1> combo <dropped 0|1> date <dropped 0|1> box <0|1>
//   picker <0|1> windows <n> focus <class|none> cell <col> <row> edit <0|1>
//   value <combo text>|<date>|<box text>|<picker date>|<cell (3, 1)>|<cell (4, 1)>
// (windows: the visible top-level windows of the program; cell: the grid's
// current cell; edit: whether the grid edits it). A key that comes up on the
// form prints "keyup <virtual key>" and the state line, changed or not, once
// the messages it started have been handled. The input layer's pop-up
// screen test runs it under Xvfb.

#include "grid/GridCombo.h"
#include "grid/GridPickerEditors.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace winapi;

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

void SayPoint(const std::string& Name, TControl* Control, TPoint ClientPoint) {
    const TPoint P = Control->ClientToScreen(ClientPoint);
    Say(Name + " " + std::to_string(P.X) + " " + std::to_string(P.Y));
}

int VisibleTopLevels() {
    int Count = 0;
    for (HWND W = GetTopWindow(nullptr); W; W = GetWindow(W, GW_HWNDNEXT))
        if (IsWindowVisible(W)) ++Count;
    return Count;
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const bool Check = argc > 2 && std::string(argv[2]) == "check";
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Pop-up close demo");
    Form->SetBounds(40, 60, 520, 300);
    TForm* Second = nullptr;
    Application->CreateForm(Second);
    Second->SetCaption(u"Second form");
    Second->SetBounds(640, 60, 200, 120);

    auto* Grid = Create<TZirOvararIzazInput>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 480, 170);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    TGridOptions O = Grid->Options();
    O.Include(goEditing);
    Grid->SetOptions(O);
    const char16_t* const Rows[][2] = {{u"pear", u"3"}, {u"apple", u"12"}, {u"kiwi", u"1"}, {u"plum", u"5"}};
    for (Integer R = 1; R < 5; ++R) {
        Grid->SetCells(1, R, Rows[R - 1][0]);
        Grid->SetCells(2, R, Rows[R - 1][1]);
        Grid->SetCells(3, R, u"red");
        Grid->SetCells(4, R, DateToStr(EncodeDate(2026, 3, Word(R))));
    }
    Grid->SetFilterDropDownAuto(true);
    Grid->SetFilterDropDownCheck(Check);
    Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 3) K = edComboList;
        if (C == 4) K = edDateEdit;
    };
    Grid->OnGetEditorProp = [Grid](TObject*, Integer C, Integer, TObject*) {
        if (C != 3) return;
        Grid->ClearComboString();
        for (const char16_t* Item : {u"red", u"green", u"blue"})
            Grid->AddComboString(Item);
    };
    Grid->OnFilterShow = [](TObject*, Integer C, bool&) { Say("filtershow " + std::to_string(C)); };
    Grid->OnFilterClose = [](TObject*, Integer C) { Say("filterclose " + std::to_string(C)); };
    Grid->OnComboCloseUp = [](TObject*, Integer, Integer) { Say("comboclose"); };
    Grid->OnDatePickerCloseUp = [](TObject*, Integer, Integer) { Say("dateclose"); };

    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 200, 150, 24);
    auto* Box = Create<TComboBox>(Form);
    Box->SetParent(Form);
    Box->SetBounds(170, 200, 150, 24);
    Box->SetStyle(csDropDownList);
    Box->Items()->SetCommaText(u"Apple,Banana,Cherry");
    Box->SetItemIndex(1);
    Box->OnCloseUp = [](TObject*) { Say("boxclose"); };
    auto* Picker = Create<TDateTimePicker>(Form);
    Picker->SetParent(Form);
    Picker->SetBounds(330, 200, 150, 24);
    Picker->SetDate(EncodeDate(2026, 3, 5));
    Picker->OnCloseUp = [](TObject*) { Say("pickerclose"); };

    // The program opening a pop-up by code, on a key in the edit.
    Other->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
        switch (Key) {
        case VK_F5:
            Grid->ShowFilterDropDown(1);
            break;
        case VK_F6:
        case VK_F7:
            Grid->FocusCell(Key == VK_F6 ? 3 : 4, 1);
            Grid->ShowInplaceEdit();
            if (Key == VK_F6)
                Grid->Combobox()->SetDroppedDown(true);
            else
                Grid->DateTimePicker()->SetDroppedDown(true);
            break;
        case VK_F8:
            Box->SetDroppedDown(true);
            break;
        case VK_F9:
            Picker->SetDroppedDown(true);
            break;
        default:
            return;
        }
        Key = 0;
    };

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Second->Show();
    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Application->ProcessMessages();

    for (Integer C = 1; C <= 2; ++C) {
        const TRect R = Grid->CellRect(C, 0);
        SayPoint("glyph " + std::to_string(C), Grid, TPoint(R.Right - 10, R.Top + 5));
    }
    const auto Middle = [](const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); };
    const auto Button = [](const TRect& R) { return TPoint(R.Right - 7, (R.Top + R.Bottom) / 2); };
    SayPoint("combo", Grid, Middle(Grid->CellRect(3, 1)));
    SayPoint("date", Grid, Middle(Grid->CellRect(4, 1)));
    SayPoint("combo button", Grid, Button(Grid->CellRect(3, 1)));
    SayPoint("date button", Grid, Button(Grid->CellRect(4, 1)));
    SayPoint("cell", Grid, Middle(Grid->CellRect(1, 2)));
    SayPoint("far cell", Grid, Middle(Grid->CellRect(2, 3)));
    SayPoint("edit", Other, TPoint(Other->ClientWidth() / 2, Other->ClientHeight() / 2));
    SayPoint("box button", Box, TPoint(Box->ClientWidth() - 7, Box->ClientHeight() / 2));
    SayPoint("picker button", Picker, TPoint(Picker->ClientWidth() - 7, Picker->ClientHeight() / 2));
    SayPoint("second", Second, TPoint(Second->ClientWidth() / 2, Second->ClientHeight() / 2));
    SayPoint("bare", Form, TPoint(500, 260));
    Say("ready");

    // The keys that came up on the form since the watch last looked; a timer
    // ticks only once no other message waits.
    std::vector<Word> KeysUp;
    Form->SetKeyPreview(true);
    Form->OnKeyUp = [&](TObject*, Word& Key, TShiftState) { KeysUp.push_back(Key); };

    std::string Last;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        TWinControl* Focus = FindControl(GetFocus());
        TWinControl* List = Check ? static_cast<TWinControl*>(Grid->FilterDropCheckList())
                                  : static_cast<TWinControl*>(Grid->FilterDropList());
        const bool Combo = Grid->Combobox() && Grid->Combobox()->DroppedDown();
        TGridDatePicker* Date = Grid->MadeDatePicker();
        const auto Flag = [](bool B) { return std::string(B ? "1" : "0"); };
        const std::string Line =
            "state filter " + std::to_string(Grid->FilterListColumn()) + " " + Flag(List->Visible()) +
            " combo " + Flag(Combo) + " date " + Flag(Date && Date->DroppedDown()) + " box " +
            Flag(Box->DroppedDown()) + " picker " + Flag(Picker->DroppedDown()) + " windows " +
            std::to_string(VisibleTopLevels()) + " focus " + (Focus ? Utf8(Focus->ClassName()) : "none") +
            " cell " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " edit " +
            Flag(Grid->EditMode()) + " value " + (Grid->Combobox() ? Utf8(Grid->Combobox()->Text()) : "") +
            "|" + (Date ? Utf8(DateToStr(Date->Date())) : "") + "|" + Utf8(Box->Text()) + "|" +
            Utf8(DateToStr(Picker->Date())) + "|" + Utf8(Grid->Cells(3, 1)) + "|" + Utf8(Grid->Cells(4, 1));
        if (Line == Last && KeysUp.empty()) return;
        for (const Word Key : KeysUp)
            Say("keyup " + std::to_string(Key));
        KeysUp.clear();
        Last = Line;
        Say(Line);
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
