// Rich text pasted from the clipboard: its plain text.

#include "grid/RtfToText.h"
#include "rtltesting/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    RtfToText(FuzzText(Data, Size));
    return 0;
}
