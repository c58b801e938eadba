// Text from the clipboard or from a drop (rows ended by CR LF, LF or CR,
// fields by TAB, quoted cells with their own line breaks): measured, pasted
// at a cell with the grid growing where the text reaches, and set as the
// selection's text.

#include "GridReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const String Text = FuzzText(Data, Size);
    TPoint Extent;
    TZirOvararIzaz::MeasureClipboardText(Text, Extent);
    for (const bool Grow : {false, true})
        FuzzLoad([&](TZirOvararIzaz& Grid) {
            Grid.SetOptions(Grid.Options() + TGridOptions{goEditing});
            TNavigationSettings& Nav = Grid.Navigation()->PlainSettings();
            Nav.AllowClipboardColGrow = Grow;
            Nav.AllowClipboardRowGrow = Grow;
            Integer Cols = 0, Rows = 0;
            Grid.PasteTextAtCell(1, 1, Text, Cols, Rows);
        });
    FuzzLoad([&](TZirOvararIzaz& Grid) {
        Grid.SetSelection(TGridRect{1, 1, 1, 1});
        Grid.SetSelectionAsText(Text);
    });
    return 0;
}
