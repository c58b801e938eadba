// The grid's settings read from outside: the column-state string, the
// sort-settings string, the visual-properties file, and the print-settings
// and filter INI files. The input's first byte picks the reader (so one
// corpus holds seeds of all five), the rest is the text or file.

#include "GridReaderFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0) return 0;
    const std::uint8_t Reader = Data[0];
    ++Data;
    --Size;
    FuzzRead([&](TZirOvararIzaz& Grid) {
        Grid.ClearAll();
        Grid.SetColCount(5);
        Grid.SetRowCount(4);
        switch (Reader % 5) {
        case 0: Grid.StringToColumnStates(FuzzText(Data, Size)); break;
        case 1: Grid.SortSettings()->LoadFromString(FuzzText(Data, Size)); break;
        case 2: Grid.LoadVisualProps(FuzzFileName("grid.props", Data, Size)); break;
        case 3: Grid.LoadPrintSettings(FuzzFileName("print.ini", Data, Size), u"Print"); break;
        default:
            Grid.LoadFilter(FuzzFileName("filter.ini", Data, Size));
            // A filter file is taken whole only when each condition tests a
            // column the grid has (or the whole row's, -1).
            for (Integer i = 0; i < Grid.Filter()->Count(); ++i)
                if (const Integer Column = Grid.Filter()->Items(i)->Column(); Column < -1 || Column >= Grid.AllColCount())
                    std::abort();
            break;
        }
    });
    return 0;
}
