// The binary cell stream: loaded in the grid's place and pasted at a cell.

#include "GridReaderFuzz.h"
#include "rtl/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    for (const bool Paste : {false, true})
        FuzzLoad([&](TZirOvararIzaz& Grid) {
            TMemoryStream Stream;
            Stream.WriteBuffer(Data, Int64(Size));
            Stream.SetPosition(0);
            if (Paste)
                Grid.LoadAtPointFromBinStream(TPoint(2, 1), Stream);
            else
                Grid.LoadFromBinStream(Stream);
        });
    return 0;
}
