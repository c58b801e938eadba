// A grid whose pop-ups a press outside the program must close: a filter
// list under each header (the check list with "check" as argument 2), a
// list combo in column 2 and a date picker in column 3, on whichever
// backend is chosen.
//
// It prints "backend <name>", "glyph C X Y" (the screen point of the filter
// glyph of header C), "cell C R X Y" (the middle of a cell), then "ready",
// and from then on, whenever it changes:
//   pop filter <0|1> <open column> combo <0|1> calendar <0|1> shows <n> closes <n> combo-closes <n>
//       calendar-closes <n> value <combo text>|<picker date>
// It ends when its time (argument 1, seconds; default 30) is up. The input
// layer's screen test runs it under Xvfb.

#include "grid/GridCombo.h"
#include "grid/GridPickerEditors.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const bool Check = argc > 2 && std::string(argv[2]) == "check";
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Outside press demo");
    Form->SetBounds(40, 40, 520, 300);

    auto* Grid = Create<TZirOvararIzazInput>(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (Integer c = 0; c < 4; ++c)
        Grid->SetColWidths(c, c == 0 ? 30 : 140);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    const char16_t* const Fruit[] = {u"apple", u"pear", u"fig", u"kiwi", u"plum"};
    Grid->SetCells(1, 0, u"Fruit");
    Grid->SetCells(2, 0, u"Pick");
    Grid->SetCells(3, 0, u"Day");
    for (Integer r = 1; r < 6; ++r) {
        Grid->SetCells(1, r, Fruit[r - 1]);
        Grid->SetCells(2, r, u"Banana");
        Grid->SetCells(3, r, DateToStr(EncodeDate(2026, 3, Word(r))));
    }
    Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer, TEditorType& Kind) {
        if (ACol == 2) Kind = edComboList;
        if (ACol == 3) Kind = edDateEdit;
    };
    Grid->OnGetEditorProp = [Grid](TObject*, Integer ACol, Integer, TObject*) {
        if (ACol != 2) return;
        Grid->ClearComboString();
        for (const char16_t* Item : {u"Apple", u"Banana", u"Cherry"})
            Grid->AddComboString(Item);
    };
    Grid->SetFilterDropDownAuto(true);
    Grid->SetFilterDropDownCheck(Check);
    static int Shows = 0, Closes = 0, ComboCloses = 0, CalendarCloses = 0;
    Grid->OnFilterShow = [](TObject*, Integer, bool&) { ++Shows; };
    Grid->OnFilterClose = [](TObject*, Integer) { ++Closes; };
    Grid->OnDatePickerCloseUp = [](TObject*, Integer, Integer) { ++CalendarCloses; };
    Grid->Combobox()->OnCloseUp = [](TObject*) { ++ComboCloses; };

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Grid->FocusCell(1, 1);
    Application->ProcessMessages();
    for (Integer c = 1; c < 4; ++c) {
        const TRect R = Grid->CellRect(c, 0);
        const TPoint P = Grid->ClientToScreen(TPoint(R.Right - 10, R.Top + 5));
        std::printf("glyph %d %d %d\n", int(c), int(P.X), int(P.Y));
    }
    for (Integer c = 1; c < 4; ++c) {
        const TRect R = Grid->CellRect(c, 1);
        const TPoint P = Grid->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
        std::printf("cell %d 1 %d %d\n", int(c), int(P.X), int(P.Y));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::string Last;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        TCustomListBox* List = Grid->FilterDropDownCheck()
                                   ? static_cast<TCustomListBox*>(Grid->FilterDropCheckList())
                                   : static_cast<TCustomListBox*>(Grid->FilterDropList());
        TGridDatePicker* Picker = Grid->DateTimePicker();
        const std::string Line =
            "pop filter " + std::to_string(List->Visible()) + " " + std::to_string(Grid->FilterListColumn()) +
            " combo " + std::to_string(Grid->Combobox()->DroppedDown()) + " calendar " +
            std::to_string(Picker->DroppedDown()) + " shows " + std::to_string(Shows) + " closes " +
            std::to_string(Closes) + " combo-closes " + std::to_string(ComboCloses) + " calendar-closes " +
            std::to_string(CalendarCloses) + " value " + Utf8(Grid->Combobox()->Text()) + "|" +
            Utf8(DateToStr(Picker->Date()));
        if (Line == Last) return;
        Last = Line;
        std::printf("%s\n", Line.c_str());
        std::fflush(stdout);
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
