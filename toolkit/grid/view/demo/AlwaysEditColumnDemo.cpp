// A column grid set up as a program sets up a column of values it lets the
// user type with the editor always shown (AlwaysEditColumnPage.h). The text
// field above the pages has the keyboard as the form shows, and keeps it as
// the user picks the grid's page.
// Arguments: seconds to live, the editor kind's name (default edFloat), the
// text every edited cell starts with (default 1.00).
// Prints "backend <name>", "tab X Y" (the screen middle of the second
// page's tab), "ready"; then, whenever they change: "cell C R X Y" (the
// screen middle of each cell of rows 1 to 3, once the grid shows), "state C
// R <edit 0|1>" (the current cell and whether it is edited) and "text C R
// [<text>]" (the cells of rows 1 to 3), "bars X Y" (the screen point where
// the form's client area ends: its vertical scroll bar stands right of X
// down to Y, its horizontal one below Y left of X) and "scroll H V" (the
// form's scroll positions); "raised <message>" for an exception that would
// have reached the user as a message box.

#include "AlwaysEditColumnPage.h"
#include "rtl/Encoding.h"
#include "rtl/TypeInfo.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

constexpr Integer EditedRows = 3;

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const String KindName = FromUtf8(argc > 2 ? argv[2] : "edFloat");
    const String Start = FromUtf8(argc > 3 ? argv[3] : "1.00");
    const auto Kind = static_cast<TEditorType>(
        GetEnumValue(TypeInfoOf(static_cast<TEditorType*>(nullptr)), KindName));
    Say("backend " + Utf8(Backend().Name()));
    Application->Initialize();
    Application->OnException = [](TObject*, Exception* E) { Say("raised " + Utf8(E->Message())); };
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Always edit column demo");
    Form->SetBounds(60, 80, 600, 320);

    auto* Grid = Create<TVarErozidOvur>(Form);
    const TAlwaysEditColumnPage Page = SetUpAlwaysEditColumnPage(Form, Grid, Kind, Start, EditedRows);

    auto* Quit = Create<TTimer>(Form);
    Quit->SetInterval(Cardinal(Seconds) * 1000);
    Quit->OnTimer = [](TObject*) { Application->Terminate(); };
    Quit->SetEnabled(true);

    Form->Show();
    Application->ProcessMessages();
    Page.Field->SetFocus();
    Application->ProcessMessages();
    const TRect Tab = Page.Pages->TabRect(1);
    const TPoint TabMiddle = Page.Pages->ClientToScreen(TPoint((Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2));
    Say("tab " + std::to_string(TabMiddle.X) + " " + std::to_string(TabMiddle.Y));
    Say("ready");

    std::map<std::string, std::string> Last;
    const auto Report = [&](const std::string& Key, const std::string& Line) {
        if (Last[Key] == Line) return;
        Last[Key] = Line;
        Say(Line);
    };
    auto* Watch = Create<TTimer>(Form);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) {
        for (Integer R = 1; R <= EditedRows; ++R)
            for (Integer C = 0; C < 2; ++C) {
                const std::string Key = std::to_string(C) + " " + std::to_string(R);
                if (Grid->Showing()) {
                    const TRect Cell = Grid->CellRect(C, R);
                    const TPoint P =
                        Grid->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
                    Report("cell " + Key,
                           "cell " + Key + " " + std::to_string(P.X) + " " + std::to_string(P.Y));
                }
                Report("text " + Key, "text " + Key + " [" + Utf8(Grid->Cells(C, R)) + "]");
            }
        Report("state", "state " + std::to_string(Grid->Col()) + " " + std::to_string(Grid->Row()) + " " +
                            (Grid->EditMode() ? "1" : "0"));
        const TPoint ClientEnd = Form->ClientToScreen(TPoint(Form->ClientWidth(), Form->ClientHeight()));
        Report("bars", "bars " + std::to_string(ClientEnd.X) + " " + std::to_string(ClientEnd.Y));
        Report("scroll", "scroll " + std::to_string(Form->HorzScrollBar()->Position()) + " " +
                             std::to_string(Form->VertScrollBar()->Position()));
    };
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
