// Two grids side by side that exchange cells, on whichever backend is
// chosen: "source" on the left (rows s1 .. s6, whole-row selection, a drag
// source that removes the rows it moved) and "target" on the right (rows
// t1 .. t4, a drop target inserting the rows it takes). Both copy and paste
// with Ctrl+C and Ctrl+V. With "refuse" as the second argument the target's
// OnOleDrop refuses every drop.
//
// It prints "backend <name>", "source <x> <y> <dx> <dy>" and "target ..."
// (the screen point in the middle of the grid's first cell and the steps to
// the next column and row) and "ready" once painted; after that, each change of a
// grid's cells prints "source <rows>" or "target <rows>" (the rows below the
// header joined by "|", their cells by ","; in a cell a backslash is spelt
// "\\", a CR "\r" and an LF "\n"), and each drag that ends prints
// "dragged <effect>". It ends when its time (argument 1, seconds; default 30)
// is up.

#include "grid/ZirOvararIzaz.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TZirOvararIzaz* MakeGrid(TForm* Form, Integer Left, const char16_t* Prefix, Integer Rows) {
    auto* Grid = Create<TZirOvararIzaz>(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(Left, 10, 250, 200);
    Grid->SetScrollBars(ssNone);
    Grid->SetColCount(3);
    Grid->SetRowCount(Rows + 1);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetDefaultRowHeight(22);
    for (Integer c = 0; c < 3; ++c) Grid->SetColWidths(c, 70);
    const char16_t* Headers[] = {u"A", u"B", u"C"};
    for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, 0, Headers[c]);
    for (Integer r = 1; r <= Rows; ++r)
        for (Integer c = 0; c < 3; ++c)
            Grid->SetCells(c, r, String(Prefix) + IntToStr(r) + String(1, char16_t(u'a' + c)));
    TGridOptions Options = Grid->Options();
    Options.Include(goRangeSelect);
    Grid->SetOptions(Options);
    Grid->Navigation()->PlainSettings().AllowClipboardShortCuts = true;
    // The cells take pasted and dropped text without being editable.
    Grid->Navigation()->PlainSettings().AllowClipboardAlways = true;
    // Dragged rows travel as text, so the target's OnOleDrop is asked.
    Grid->Navigation()->PlainSettings().AllowFmtClipboard = false;
    TDragDropSettings* D = Grid->DragDropSettings();
    D->SetOleEntireRows(true);
    return Grid;
}

std::string Rows(TZirOvararIzaz* Grid) {
    std::string Text;
    for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
        if (r > Grid->FixedRows()) Text += "|";
        for (Integer c = 0; c < Grid->ColCount(); ++c) {
            if (c > 0) Text += ",";
            for (char Byte : Utf8(Grid->Cells(c, r))) {
                if (Byte == '\\')
                    Text += "\\\\";
                else if (Byte == '\r')
                    Text += "\\r";
                else if (Byte == '\n')
                    Text += "\\n";
                else
                    Text += Byte;
            }
        }
    }
    return Text;
}

void PrintCells(const char* Name, TZirOvararIzaz* Grid) {
    auto Middle = [Grid](Integer C, Integer R) {
        const TRect Cell = Grid->CellRect(C, R);
        return Grid->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
    };
    const TPoint First = Middle(0, 0), Next = Middle(1, 1);
    std::printf("%s %d %d %d %d\n", Name, int(First.X), int(First.Y), int(Next.X - First.X), int(Next.Y - First.Y));
}

} // namespace

int main(int argc, char** argv) {
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    const bool Refuse = argc > 2 && std::strcmp(argv[2], "refuse") == 0;
    std::printf("backend %s\n", Utf8(Backend().Name()).c_str());
    std::fflush(stdout);
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetCaption(u"Grid exchange demo");
    Form->SetBounds(40, 40, 540, 240);

    auto* Source = MakeGrid(Form, 10, u"s", 6);
    TGridOptions Options = Source->Options();
    Options.Include(goRowSelect);
    Source->SetOptions(Options);
    Source->DragDropSettings()->SetOleDropSource(true);
    Source->DragDropSettings()->SetOleRemoveRows(true);

    auto* Target = MakeGrid(Form, 280, u"t", 4);
    Target->DragDropSettings()->SetOleDropTarget(true);
    Target->DragDropSettings()->SetOleInsertRows(true);
    if (Refuse) Target->OnOleDrop = [](TObject*, Integer, Integer, const String&, bool& Allow) { Allow = false; };

    // Changes of the cells are reported as they show, and before the end of
    // a drag is.
    std::string Shown[2] = {Rows(Source), Rows(Target)};
    auto Report = [&] {
        TZirOvararIzaz* Grids[2] = {Source, Target};
        const char* Names[2] = {"source", "target"};
        for (int i = 0; i < 2; ++i) {
            const std::string Now = Rows(Grids[i]);
            if (Now == Shown[i]) continue;
            Shown[i] = Now;
            std::printf("%s %s\n", Names[i], Now.c_str());
        }
        std::fflush(stdout);
    };
    auto* Watch = Create<TTimer>(Form);
    Watch->SetEnabled(false);
    Watch->SetInterval(50);
    Watch->OnTimer = [&](TObject*) { Report(); };
    Source->OnOleDragStop = [&](TObject*, Integer Effect) {
        Report();
        std::printf("dragged %d\n", int(Effect));
        std::fflush(stdout);
    };

    auto* Timer = Create<TTimer>(Form);
    Timer->SetInterval(Cardinal(Seconds) * 1000);
    Timer->OnTimer = [](TObject*) { Application->Terminate(); };
    Timer->SetEnabled(true);

    Form->Show();
    Source->SetFocus();
    Application->ProcessMessages();
    Form->Repaint();
    Application->ProcessMessages();

    PrintCells("source", Source);
    PrintCells("target", Target);
    std::printf("ready\n");
    std::fflush(stdout);
    Watch->SetEnabled(true);
    Application->Run();
    return 0;
}
