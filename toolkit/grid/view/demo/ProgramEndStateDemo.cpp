// A program whose form, as it goes at the program's end, measures the
// markup of a grid's cells and compares texts by the language's rules,
// both first done after the form was made. Ended as argument 1 names:
//   exitbefore exit(0) once the form shows, before the loop runs
//   exit       exit(0) from a timer's handler while the loop runs
//   return     Application->Terminate() once the form shows; main returns
// It prints "destroyed <width> <order>" as the form goes: the width the
// grid's first column fits and the order of two texts.

#include "grid/ZirOvararIzaz.h"
#include "rtl/TextCompare.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string Way = argc > 1 ? argv[1] : "return";
    Application->Initialize();
    TForm* Form = nullptr;
    Application->CreateForm(Form);
    Form->SetBounds(40, 40, 400, 200);
    auto* Grid = Create<TZirOvararIzaz>(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    for (Integer R = 0; R < 3; ++R)
        Grid->SetCells(1, R, u"<b>Markup</b> text <i>of row</i> " + String(1, Char(u'0' + R)));
    Form->Show();
    Application->ProcessMessages();
    Grid->AutoSizeColumns(false, 0);
    (void)AnsiCompareText(u"\u00c4pfel", u"apfel");
    Form->OnDestroy = [Grid](TObject*) {
        Grid->AutoSizeColumns(false, 0);
        std::printf("destroyed %d %d\n", int(Grid->ColWidths(1)),
                    int(AnsiCompareText(u"\u00c4pfel", u"zebra")));
        std::fflush(stdout);
    };
    if (Way == "exitbefore") std::exit(0);
    auto* Timer = Create<TTimer>(Form);
    Timer->SetInterval(10);
    Timer->OnTimer = [Way](TObject*) {
        if (Way == "exit") std::exit(0);
        Application->Terminate();
    };
    Timer->SetEnabled(true);
    Application->Run();
    return 0;
}
