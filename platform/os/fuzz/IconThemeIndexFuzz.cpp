// Icon theme indexes (index.theme): read as the theme lookup reads them, then
// every folder asked how far each size lies from the sizes it serves.

#include "IconThemeIndex.h"
#include "rtltesting/FuzzInput.h"

#include <climits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzInputFile("index.theme", data, size);
    const os::detail::TThemeIndex index =
        os::detail::ParseThemeIndex(TMemIniFile(file.u16string(), &TEncoding::UTF8()));
    for (const os::detail::TIconFolder& folder : index.Folders)
        for (const Integer pixels : {INT_MIN, -1, 0, 16, 32, INT_MAX})
            if (folder.Distance(pixels) < 0) __builtin_trap();
    return 0;
}
