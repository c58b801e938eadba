// A grid of 6 x 60 cells on whichever backend is chosen; column 2 (150 wide)
// edits with the kind named by argument 2 (spin, combolist, date, editbtn,
// memo), each of its cells holding a value of that kind. The form previews
// the keys: F9 makes the program put 40 rows in before row 1 (the edited
// cell of row 3 goes out of view), F10 takes them out again.
//
// It prints "backend <name>", then "ready", and from then on, whenever it
// changes,
//   state <col> <row> <edit 0|1> [<text of (2,3)>|<text of the record edited first>]
//         editor <shows 0|1> <left> <top> <right> <bottom> [<its text>]
//         cell <left> <top> <right> <bottom>
// with the editor's and cell (2,3)'s rectangles in screen coordinates. It
// ends when its time (argument 1, seconds; default 30) is up. The input
// layer's screen test of editors whose cells the program moves runs it
// under Xvfb.

#include "grid/ZirOvararIzazInput.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace winapi;

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::string KindName = argc > 2 ? argv[2] : "spin";
    const std::map<std::string, std::pair<TEditorType, String>> Kinds = {
        {"spin", {edSpinEdit, u"7"}},           {"combolist", {edComboList, u"Apple"}},
        {"date", {edDateEdit, u"02/01/2020"}}, {"editbtn", {edEditBtn, u"abc"}},
        {"memo", {edMemoDropDown, u"memo"}},
    };
    const auto Kind = Kinds.find(KindName);
    if (Kind == Kinds.end()) {
        std::fprintf(stderr, "no kind %s\n", KindName.c_str());
        return 2;
    }
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Editor away demo");
    Form->SetBounds(40, 40, 520, 300);
    Form->SetKeyPreview(true);

    auto* Grid = Create<TZirOvararIzazInput>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 480, 240);
    Grid->SetColCount(6);
    Grid->SetRowCount(60);
    Grid->SetColWidths(2, 150);
    TGridOptions O = Grid->Options();
    O.Include(goEditing);
    Grid->SetOptions(O);
    for (Integer R = 1; R < 60; ++R) {
        Grid->SetCells(1, R, u"k" + IntToStr(R));
        Grid->SetCells(2, R, Kind->second.second);
    }
    const TEditorType EditorKind = Kind->second.first;
    Grid->OnGetEditorType = [EditorKind](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 2) K = EditorKind;
    };
    Grid->OnGetEditorProp = [Grid](TObject*, Integer, Integer, TObject*) {
        Grid->ClearComboString();
        Grid->AddComboString(u"Apple");
        Grid->AddComboString(u"Banana");
    };
    Form->OnKeyDown = [Grid](TObject*, Word& Key, TShiftState) {
        if (Key == VK_F9) {
            Grid->InsertRows(1, 40);
            Key = 0;
        } else if (Key == VK_F10) {
            Grid->RemoveRows(1, 40);
            Key = 0;
        }
    };

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Grid->SetFocus();
    Application->ProcessMessages();
    std::printf("ready\n");
    std::fflush(stdout);

    const auto OnScreen = [Grid](const TRect& R) {
        const TPoint A = Grid->ClientToScreen(TPoint(R.Left, R.Top));
        return std::to_string(A.X) + " " + std::to_string(A.Y) + " " + std::to_string(A.X + R.Width()) + " " +
               std::to_string(A.Y + R.Height());
    };
    std::string Last;
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        TWinControl* E = Grid->EditCtrl();
        const bool Shows = Grid->EditMode() && E && E->Visible();
        // The record edited first, wherever it stands now.
        String Record;
        for (Integer R = 1; R < Grid->RowCount(); ++R)
            if (Grid->Cells(1, R) == u"k3") Record = Grid->Cells(2, R);
        const std::string Line =
            "state " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " " +
            (Grid->EditMode() ? "1" : "0") + " [" + Utf8(Grid->Cells(2, 3)) + "|" + Utf8(Record) + "] editor " +
            (Shows ? "1 " : "0 ") + (E ? OnScreen(E->BoundsRect()) : "0 0 0 0") + " [" +
            (E ? Utf8(E->Text()) : "") + "] cell " + OnScreen(Grid->CellRect(2, 3));
        if (Line == Last) return;
        Last = Line;
        std::printf("%s\n", Line.c_str());
        std::fflush(stdout);
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
