// Workbooks: the sheet list and the active sheet, as .xlsx (a zip package)
// or legacy .xls (a compound document); the reader follows the content.

#include "GridReaderFuzz.h"
#include "rtl/StringList.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const String File = FuzzFileName("book.xlsx", Data, Size);
    FuzzLoad([&](TZirOvararIzaz& Grid) {
        std::unique_ptr<TStringList> Sheets(Grid.GetXLSSheets(File));
        Grid.LoadFromXLS(File);
    });
    return 0;
}
