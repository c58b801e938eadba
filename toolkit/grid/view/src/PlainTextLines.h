// The lines and the length of a cell text as a plain-text export lays them
// out: every kind of line break (CR LF, a lone CR, a lone LF) ends a line,
// and a character beyond the basic plane counts once, as a file holds it.

#pragma once

#include "rtl/Types.h"

#include <vector>

inline std::vector<String> PlainTextLines(const String& Text) {
    std::vector<String> Lines(1);
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char Ch = Text[i];
        if (Ch == u'\r' || Ch == u'\n') {
            if (Ch == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
            Lines.emplace_back();
        } else {
            Lines.back() += Ch;
        }
    }
    return Lines;
}

inline Integer PlainTextLength(const String& Text) {
    Integer Length = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        const bool High = Text[i] >= 0xD800 && Text[i] <= 0xDBFF;
        if (High && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) ++i;
        ++Length;
    }
    return Length;
}
