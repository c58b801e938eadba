// Workbooks: the sheet list and the active sheet, as .xlsx (a zip package)
// or legacy .xls (a compound document); the reader follows the content. An
// input that is neither is taken as a legacy workbook stream and put into a
// compound document first, so the records reader is reached without the
// fuzzer having to build the document's sectors.

#include "GridReaderFuzz.h"
#include "XlsBuilder.h"
#include "rtl/StringList.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const bool Package = Size >= 2 && std::memcmp(Data, "PK", 2) == 0;
    const bool Document = Size >= 4 && std::memcmp(Data, "\xD0\xCF\x11\xE0", 4) == 0;
    String File;
    if (Package || Document) {
        File = FuzzFileName("book.xlsx", Data, Size);
    } else {
        const std::string Stream = xlsbuild::CompoundDocument(std::string(reinterpret_cast<const char*>(Data), Size));
        File = FuzzFileName("book.xls", reinterpret_cast<const std::uint8_t*>(Stream.data()), Stream.size());
    }
    FuzzLoad([&](TZirOvararIzaz& Grid) {
        std::unique_ptr<TStringList> Sheets(Grid.GetXLSSheets(File));
        Grid.LoadFromXLS(File);
    });
    return 0;
}
