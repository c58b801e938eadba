// A grid whose own pop-ups must leave the keyboard with it, on whichever
// backend is chosen: the focus window frames the cell being edited, hover
// buttons stand over the row under the pointer, and a refused amount shows
// a balloon tip. Column 1 takes amounts (floating-point numbers, "1.5" in
// row 1) and refuses one that starts with "-"; column 2 holds notes. Enter
// validates and moves down.
//
// Cells (2, 4) and (2, 5) pick from a list. Given "balloons" after its
// time, the grid shows a balloon tip over a cell the pointer rests on;
// given "hints", a hint. The right button opens the grid's pop-up menu.
// Given "framed", the grid has a border (the pointer leaving the form in one
// jump is last seen on it); given "second", a second form of the program,
// titled "Second form", stands right of and below the first. These words
// may come in any order after the time. Given "long", the grid has 40 rows
// and scrolls; given "wide", 14 columns and scrolls sideways; given "follow", the current cell follows the pointer over
// the hover buttons' rows. F9 has the program scroll the grid five rows
// down (it sets the top row). F8 has it print the report lines below that
// changed, then "settled": what the input before F8 did is reported then.
//
// It prints "backend <name>", "cell C R X Y" (the screen point in the middle
// of cells (1, 1), (1, 2) and (2, 3)), then "ready", then
// "cellrect C R L T R B" (the grid's cells in its client coordinates), and
// from then on
//   state <col> <row> <edit 0|1> [<editor text>] [<cell 1,1>|<cell 1,2>]
// whenever the current cell, the edit or those cells change,
//   popups balloon <0|1> frame <0|1> hover <0|1>
// whenever the balloon tip, the focus window or the hover buttons show or
// go,
//   origin X Y
// whenever the screen point of the grid's client origin changes, and
//   windows [<class> L T R B] ...
// whenever the screen rectangles of the other shown top-level windows
// change,
//   rows top <top row> hover <row of the hover buttons, -1 when hidden>
// whenever the first scrollable row shown or the hover buttons' row change,
//   lists <cell 2,4>|<cell 2,5>|<cell 2,6>
// whenever one of those list cells changes, and
//   cells C R L T R B ...
// whenever the cells' rectangles in the grid's client coordinates change,
// and, given "hints",
//   hint <the text of the hint shown, "-" for none>
// whenever it changes. It ends when its time (argument 1, seconds; default 30) is up. The
// view layer's desktop test runs it under Xvfb.

#include "grid/HoverButtons.h"
#include "grid/ZirOvararIzaz.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"
#include "windowing/ToolTips.h"
#include "windowing/Window.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Whether a top-level window of this window class is shown.
bool ShownTopLevel(const String& ClassName) {
    for (winapi::HWND W = winapi::GetTopWindow(nullptr); W; W = winapi::GetWindow(W, winapi::GW_HWNDNEXT)) {
        String Name;
        winapi::GetClassName(W, Name);
        if (Name == ClassName && winapi::IsWindowVisible(W)) return true;
    }
    return false;
}

std::string StateLine(TZirOvararIzaz* Grid) {
    const bool Editing = Grid->EditMode();
    const String Editor = Editing && Grid->NormalEdit() ? Grid->NormalEdit()->Text() : String();
    return "state " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " " +
           (Editing ? "1" : "0") + " [" + Utf8(Editor) + "] [" + Utf8(Grid->Cells(1, 1)) + "|" +
           Utf8(Grid->Cells(1, 2)) + "]";
}

std::string ListsLine(TZirOvararIzaz* Grid) {
    return "lists " + Utf8(Grid->Cells(2, 4)) + "|" + Utf8(Grid->Cells(2, 5)) + "|" + Utf8(Grid->Cells(2, 6));
}

std::string PopupsLine(TZirOvararIzaz* Grid) {
    TForm* Hover = Grid->HoverButtonForm();
    const bool HoverShown = Hover && Hover->HandleAllocated() && winapi::IsWindowVisible(Hover->Handle());
    return std::string("popups balloon ") + (ShownTopLevel(winapi::TOOLTIPS_CLASS) ? "1" : "0") + " frame " +
           (ShownTopLevel(u"TGridFocusWindow") ? "1" : "0") + " hover " + (HoverShown ? "1" : "0");
}

// The grid's cells in its client coordinates (they change when it scrolls
// or its rows are sized again).
std::string CellsLine(TZirOvararIzaz* Grid) {
    std::string Line = "cells";
    for (Integer R = 1; R < Grid->RowCount(); ++R)
        for (Integer C = 1; C < Grid->ColCount(); ++C) {
            const TRect Cell = Grid->CellRect(C, R);
            Line += " " + std::to_string(C) + " " + std::to_string(R) + " " + std::to_string(Cell.Left) + " " +
                    std::to_string(Cell.Top) + " " + std::to_string(Cell.Right) + " " + std::to_string(Cell.Bottom);
        }
    return Line;
}

std::string RowsLine(TZirOvararIzaz* Grid) {
    TForm* Hover = Grid->HoverButtonForm();
    const bool HoverShown = Hover && Hover->HandleAllocated() && winapi::IsWindowVisible(Hover->Handle());
    return "rows top " + std::to_string(Grid->TopRow()) + " hover " +
           std::to_string(HoverShown ? Grid->HoverButtonRow() : -1);
}

std::string HintLine() {
    TCustomHintWindow* Hint = Application->HintWindow();
    const bool Shown = Hint && Hint->HandleAllocated() && winapi::IsWindowVisible(Hint->Handle());
    return "hint " + (Shown ? Utf8(Hint->Caption()) : std::string("-"));
}

std::string OriginLine(TZirOvararIzaz* Grid) {
    const TPoint P = Grid->ClientToScreen(TPoint(0, 0));
    return "origin " + std::to_string(P.X) + " " + std::to_string(P.Y);
}

// The shown top-level windows other than the grid's form, front first, by
// class ("hover" for the hover buttons).
std::string WindowsLine(TZirOvararIzaz* Grid) {
    std::string Line = "windows";
    TForm* Hover = Grid->HoverButtonForm();
    for (winapi::HWND W = winapi::GetTopWindow(nullptr); W; W = winapi::GetWindow(W, winapi::GW_HWNDNEXT)) {
        if (W == Grid->Parent()->Handle() || !winapi::IsWindowVisible(W)) continue;
        String Name = u"hover";
        if (!Hover || !Hover->HandleAllocated() || W != Hover->Handle()) winapi::GetClassName(W, Name);
        TRect R;
        winapi::GetWindowRect(W, R);
        Line += " [" + Utf8(Name) + " " + std::to_string(R.Left) + " " + std::to_string(R.Top) + " " +
                std::to_string(R.Right) + " " + std::to_string(R.Bottom) + "]";
    }
    return Line;
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    auto Given = [&](const std::string& Word) {
        for (int I = 2; I < argc; ++I)
            if (Word == argv[I]) return true;
        return false;
    };
    const bool CellBalloons = Given("balloons");
    const bool CellHints = Given("hints");
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Pop-up focus demo");
    Form->SetBounds(40, 40, 480, 220);

    auto* Grid = Create<TZirOvararIzaz>(Form);
    Grid->SetParent(Form);
    Grid->SetBorderStyle(Given("framed") ? bsSingle : bsNone);
    Grid->SetScrollBars(ssNone);
    Grid->SetAlign(alClient);
    Grid->SetColCount(Given("wide") ? 14 : 4);
    Grid->SetRowCount(Given("long") ? 40 : 6);
    for (Integer c = 0; c < Grid->ColCount(); ++c) Grid->SetColWidths(c, c == 0 ? 40 : 130);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    TNavigationSettings& Nav = Grid->Navigation()->PlainSettings();
    Nav.AdvanceOnEnter = true;
    Nav.AdvanceDirection = adTopBottom;
    Nav.AdvanceAutoEdit = false;
    Grid->SetCells(1, 0, u"Amount");
    Grid->SetCells(2, 0, u"Note");
    Grid->SetCells(1, 1, u"1.5");
    Grid->SetCells(2, 1, u"keep");
    Grid->OnGetEditorType = [](TObject*, Integer ACol, Integer ARow, TEditorType& Kind) {
        if (ACol == 1) Kind = edFloat;
        if (ACol == 2 && ARow >= 4) Kind = edComboList;
    };
    Grid->OnGetEditorProp = [Grid](TObject*, Integer ACol, Integer, TObject*) {
        if (ACol != 2) return;
        Grid->ClearComboString();
        for (const char16_t* Item : {u"daily", u"weekly", u"monthly"})
            Grid->AddComboString(Item);
    };
    Grid->OnCellValidate = [](TObject*, Integer ACol, Integer, String& Value, bool& Valid) {
        if (ACol == 1 && !Value.empty() && Value[0] == u'-') Valid = false;
    };
    Grid->SetInvalidEntryTitle(u"Not below zero");
    Grid->SetInvalidEntryText(u"Amounts are zero or more");
    Grid->FocusHelper()->SetEnabled(true);
    if (CellBalloons) {
        Grid->Balloon()->SetEnable(true);
        Grid->OnCellBalloon = [](TObject*, Integer ACol, Integer ARow, String& ATitle, String& AText,
                                 Integer&) {
            ATitle = u"Cell";
            AText = u"Column " + IntToStr(ACol) + u", row " + IntToStr(ARow);
        };
    }
    if (CellHints) {
        // The hint stays up while the pointer rests on its cell.
        Application->SetHintHidePause(0);
        Grid->SetShowHint(true);
        Grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
            Hint = u"Column " + IntToStr(ACol) + u", row " + IntToStr(ARow);
        };
    }
    auto* Menu = Create<TPopupMenu>(Form);
    for (const char16_t* Caption : {u"Copy", u"Paste"}) {
        auto* Item = Create<TMenuItem>(Menu);
        Item->SetCaption(Caption);
        Menu->Items()->Add(Item);
    }
    Grid->SetPopupMenu(Menu);
    THoverButtons* Hover = Grid->HoverButtons();
    Hover->SetEnabled(true);
    Hover->SetRows(hrAll);
    Hover->SetColumn(3);
    Hover->SetMoveActiveRow(Given("follow"));
    // Prints the report lines that changed since they were last printed.
    std::function<void()> ReportChanges;
    Grid->OnKeyDown = [Grid, &ReportChanges](TObject*, Word& Key, TShiftState) {
        if (Key == winapi::VK_F9) {
            Grid->SetTopRow(Grid->TopRow() + 5);
            Key = 0;
        } else if (Key == winapi::VK_F8 && ReportChanges) {
            ReportChanges();
            std::printf("settled\n");
            std::fflush(stdout);
            Key = 0;
        }
    };
    auto* Button = Hover->Buttons()->Add();
    Button->SetWidth(40);
    Button->SetCaption(u"more");

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    if (Given("second")) {
        TForm* Second = nullptr;
        Application->CreateForm(Second);
        Second->SetCaption(u"Second form");
        Second->SetBounds(640, 420, 240, 160);
        Second->Show();
    }
    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Grid->FocusCell(2, 1);
    Application->ProcessMessages();
    for (const auto& [C, R] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
        const TRect Cell = Grid->CellRect(C, R);
        const TPoint P = Grid->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
        std::printf("cell %d %d %d %d\n", C, R, int(P.X), int(P.Y));
    }
    std::printf("ready\n");
    for (Integer R = 1; R < Grid->RowCount(); ++R)
        for (Integer C = 1; C < Grid->ColCount(); ++C) {
            const TRect Cell = Grid->CellRect(C, R);
            std::printf("cellrect %d %d %d %d %d %d\n", int(C), int(R), int(Cell.Left), int(Cell.Top),
                        int(Cell.Right), int(Cell.Bottom));
        }
    std::fflush(stdout);

    std::string LastState, LastPopups, LastOrigin, LastWindows, LastCells, LastRows, LastHint, LastLists;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    ReportChanges = [&] {
        for (auto [Line, Last] : {std::pair{StateLine(Grid), &LastState}, std::pair{PopupsLine(Grid), &LastPopups},
                                  std::pair{OriginLine(Grid), &LastOrigin}, std::pair{WindowsLine(Grid), &LastWindows},
                                  std::pair{CellsLine(Grid), &LastCells},
                                  std::pair{RowsLine(Grid), &LastRows}, std::pair{ListsLine(Grid), &LastLists}}) {
            if (Line == *Last) continue;
            *Last = Line;
            std::printf("%s\n", Line.c_str());
        }
        if (CellHints && HintLine() != LastHint) {
            LastHint = HintLine();
            std::printf("%s\n", LastHint.c_str());
        }
        std::fflush(stdout);
    };
    Watch->OnTimer = [&](TObject*) { ReportChanges(); };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
