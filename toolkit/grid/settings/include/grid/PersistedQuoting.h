#pragma once
// How a grid quotes a damaged settings value in its message: short, and so
// that the user sees what damaged it and the message reads as written.

#include "rtl/Character.h"
#include "rtl/Convert.h"
#include "rtl/Types.h"

#include <cstddef>
#include <string_view>

namespace persisted {

// A bad value is quoted at most this many characters long in a message,
// counted as a reader sees them (a letter with its combining marks, an
// emoji sequence joined by zero-width joiners count once) ...
constexpr size_t QuotedLength = 40;
// ... and at most this many code points long: a letter may carry any number
// of marks, which would otherwise make the message as long as the value.
constexpr size_t QuotedCodePoints = 4 * QuotedLength;

// The code point of `Text` at `At`, and the code units it takes: two for a
// surrogate pair, one for anything else (a lone surrogate among them).
struct TCodePoint {
    char32_t Code;
    size_t Units;
};
inline TCodePoint CodePointAt(std::u16string_view Text, size_t At) {
    const char32_t Lead = Text[At];
    if (Lead >= 0xD800 && Lead <= 0xDBFF && At + 1 < Text.size() && Text[At + 1] >= 0xDC00 && Text[At + 1] <= 0xDFFF)
        return {0x10000 + ((Lead - 0xD800) << 10) + (Text[At + 1] - 0xDC00), 2};
    return {Lead, 1};
}

// Whether code point `C` is written as its code when a value is quoted: one
// that shows nothing of itself or acts on the text around it. Controls
// would not show or cut the message short where it is printed; line and
// paragraph separators break it; bidirectional controls, zero-width and
// other invisible format characters (a byte-order mark among them) reorder
// or hide what the user reads; a default-ignorable code point (a variation
// selector, a filler, one reserved as such) shows as nothing; a
// noncharacter and a lone surrogate are no characters at all.
inline bool ShownByItsCode(char32_t C) {
    return IsControlOrFormat(C) || IsDefaultIgnorable(C) || IsNoncharacter(C);
}

// `Text` for a message: whole when at most QuotedLength characters long,
// else its first characters and "...". A character is taken whole or not at
// all, up to QuotedLength of them and QuotedCodePoints code points: no cut
// parts a surrogate pair, a letter from its marks or an emoji sequence. A
// code point ShownByItsCode is written as its code, "<U+001B>", "<U+202E>",
// "<U+E0100>", and so is a combining mark with nothing shown to sit on: one
// that opens a character, or follows a code point written as its code (it
// would sit on the quote or on the code's ">").
inline String Quoted(std::u16string_view Text) {
    String Result;
    size_t At = 0, CodePoints = 0;
    for (const size_t End : CharacterEnds(Text, QuotedLength)) {
        const size_t Written = Result.size();
        // Whether the code point written last stands as itself, for a mark
        // after it to sit on.
        bool Seated = false;
        size_t i = At;
        for (; i < End && CodePoints < QuotedCodePoints; ++CodePoints) {
            const auto [C, Units] = CodePointAt(Text.substr(0, End), i);
            Seated = !(ShownByItsCode(C) || (!Seated && IsCombiningMark(C)));
            if (Seated)
                Result.append(Text.substr(i, Units));
            else
                Result.append(u"<U+").append(IntToHex(Integer(C), 4)).append(u">");
            i += Units;
        }
        if (i < End) {
            // Too long to take whole.
            Result.resize(Written);
            break;
        }
        At = End;
    }
    if (At < Text.size()) Result += u"...";
    return Result;
}

} // namespace persisted
