// Fixed-width import with column positions in any order.

#include "GridReaderFuzz.h"
#include "gridbase/IntList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const String File = FuzzFileName("grid.fix", Data, Size);
    for (const bool Trim : {false, true})
        FuzzLoad([&](TZirOvararIzaz& Grid) {
            TIntList Positions{0, 0};
            for (const Integer At : {1, 9, 4, 20}) Positions.Add(At);
            Grid.LoadFromFixed(File, &Positions, Trim, Trim ? 3 : -1);
        });
    return 0;
}
