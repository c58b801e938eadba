// XML import: records as rows, or each level as a row; field names as the
// header row.

#include "GridReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const String File = FuzzFileName("grid.xml", Data, Size);
    for (const bool LevelToRow : {false, true})
        FuzzLoad([&](TZirOvararIzaz& Grid) { Grid.LoadFromXML(File, LevelToRow, !LevelToRow); });
    return 0;
}
