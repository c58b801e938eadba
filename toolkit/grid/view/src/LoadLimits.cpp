// The bounds of loaded grids.

#include "grid/LoadLimits.h"

#include "grid/GridError.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <array>
#include <vector>

void CheckLoadedGridSize(Int64 Cols, Int64 Rows) {
    // Each factor is bounded first, so the product cannot overflow.
    if (Cols < 0 || Rows < 0 || Cols > MaxLoadedCellCount || Rows > MaxLoadedCellCount ||
        Cols * Rows > MaxLoadedCellCount)
        throw EKelGridError(u"Grid of " + IntToStr(Cols) + u" x " + IntToStr(Rows) +
                            u" cells is larger than a load may make");
}

// The limit itself passes; only a longer text throws. CheckLoadedTextBytes also calls this with a
// length estimated from bytes.
void CheckLoadedTextLength(Int64 Length) {
    if (Length > MaxLoadedTextLength)
        throw EKelGridError(u"Cell text longer than " + IntToStr(MaxLoadedTextLength) + u" characters");
}

// Scans the stream block by block ahead of a load, so an oversized text is refused without being
// held whole. A negative MaxLines turns line counting off.
void CheckLoadedTextBytes(TStream& Stream, std::string_view Separators, Int64 MaxLines) {
    const Int64 Start = Stream.Position();
    std::array<bool, 256> IsSeparator{};
    for (const char C : Separators)
        IsSeparator[static_cast<unsigned char>(C)] = true;
    IsSeparator['\r'] = IsSeparator['\n'] = true;
    std::vector<unsigned char> Buffer(size_t(1) << 20);
    // Run and AfterCR outlive a block, so a text or a CR LF pair split between two reads still
    // counts as one.
    Int64 Run = 0, Lines = 0;
    bool First = true, CountLines = MaxLines >= 0, AfterCR = false;
    for (;;) {
        const Int64 Got = Stream.Read(Buffer.data(), Int64(Buffer.size()));
        if (Got <= 0) break;
        // After a UTF-16 byte order mark, a CR or LF byte may be half of another character, so
        // lines are not counted.
        if (First && Got >= 2 &&
            ((Buffer[0] == 0xFF && Buffer[1] == 0xFE) || (Buffer[0] == 0xFE && Buffer[1] == 0xFF)))
            CountLines = false;
        First = false;
        for (Int64 i = 0; i < Got; ++i) {
            const unsigned char B = Buffer[size_t(i)];
            if (!IsSeparator[B]) {
                ++Run;
                AfterCR = false;
                continue;
            }
            // A UTF-16 unit takes at most three bytes in UTF-8, so more than 3 * limit bytes must
            // exceed the limit. With limit L, 3L + 1 bytes round up to L + 1 and throw.
            if (Run > 3 * MaxLoadedTextLength) CheckLoadedTextLength((Run + 2) / 3);
            Run = 0;
            if (CountLines && (B == '\r' || (B == '\n' && !AfterCR)) && ++Lines > MaxLines)
                CheckLoadedGridSize(1, Lines);
            AfterCR = B == '\r';
        }
        // Checks the unfinished run too, so a text without separators is refused early.
        if (Run > 3 * MaxLoadedTextLength) CheckLoadedTextLength((Run + 2) / 3);
    }
    Stream.SetPosition(Start);
}
