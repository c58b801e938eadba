// The grid's own text format: the file form and the stream form.

#include "GridReaderFuzz.h"
#include "rtl/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const String File = FuzzFileName("grid.txt", Data, Size);
    for (const bool Multi : {false, true})
        FuzzLoad([&](TZirOvararIzaz& Grid) {
            Grid.SetMultilinecells(Multi);
            Grid.LoadFromFile(File);
        });
    FuzzLoad([&](TZirOvararIzaz& Grid) {
        TMemoryStream Stream;
        Stream.WriteBuffer(Data, Int64(Size));
        Stream.SetPosition(0);
        Grid.LoadFromStream(Stream);
    });
    return 0;
}
