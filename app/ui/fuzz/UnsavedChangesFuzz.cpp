// The file of unsaved changes read back: whatever a damaged or foreign file
// holds is refused with EConvertError or read whole, and what is read is
// written and read again to the same values in every field and row.

#include "rtl/Exception.h"
#include "ui/UnsavedChanges.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TUnsavedChanges Values;
    try {
        Values = ReadUnsavedChanges(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EConvertError&) {
        return 0; // refused with a reason: the file is kept aside
    }
    const std::string Written = UnsavedChangesText(Values);
    TUnsavedChanges Again;
    try {
        Again = ReadUnsavedChanges(Written);
    } catch (const EConvertError&) {
        std::abort(); // the program's own writing refused
    }
    if (!(Again == Values) || UnsavedChangesText(Again) != Written) std::abort();
    return 0;
}
