// CSV import: the delimiter found or given, single- and multi-line cells,
// loading and appending.

#include "GridReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const String File = FuzzFileName("grid.csv", Data, Size);
    for (const bool Multi : {false, true})
        FuzzLoad([&](TZirOvararIzaz& Grid) {
            Grid.SetCSVMultilineCellImport(Multi);
            Grid.SetDelimiter(Multi ? u';' : Char(0));
            Grid.LoadFromCSV(File);
        });
    FuzzLoad([&](TZirOvararIzaz& Grid) {
        Grid.SetDelimiter(0);
        Grid.InsertFromCSV(File, 5);
    });
    return 0;
}
