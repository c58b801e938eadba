// The routines that need the Unicode character tables (case mapping,
// decomposition, character categories), over ICU.
#include "rtl/Character.h"
#include "rtl/StringUtils.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <memory>

namespace {

// Maps every code point of s with map, ASCII characters with ascii (which
// answers as map does for them, without the tables). A mapping that would
// change the number of code units (none does in the simple case tables) keeps
// the character, so positions in the result are positions in s.
template <typename Ascii, typename Map>
String MapCodePoints(std::u16string_view s, Ascii ascii, Map map) {
    String out(s);
    size_t i = 0;
    while (i < out.size()) {
        if (out[i] < 0x80) {
            out[i] = ascii(out[i]);
            ++i;
            continue;
        }
        UChar32 c;
        const size_t start = i;
        U16_NEXT(out.data(), i, out.size(), c);
        const UChar32 mapped = map(c);
        if (mapped == c || static_cast<size_t>(U16_LENGTH(mapped)) != i - start) continue;
        if (U16_LENGTH(mapped) == 1) {
            out[start] = static_cast<Char>(mapped);
        } else {
            out[start] = U16_LEAD(mapped);
            out[start + 1] = U16_TRAIL(mapped);
        }
    }
    return out;
}

icu::UnicodeString ToIcu(std::u16string_view s) {
    return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size()));
}

} // namespace

String WideUpperCase(std::u16string_view s) {
    return MapCodePoints(
        s, [](Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }, [](UChar32 c) { return u_toupper(c); });
}

String WideLowerCase(std::u16string_view s) {
    return MapCodePoints(
        s, [](Char c) { return c >= u'A' && c <= u'Z' ? Char(c + 32) : c; }, [](UChar32 c) { return u_tolower(c); });
}

String AnsiUpperCase(std::u16string_view s) {
    return WideUpperCase(s);
}

String AnsiLowerCase(std::u16string_view s) {
    return WideLowerCase(s);
}

String RemoveDiacritics(std::u16string_view s) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return String(s); // ICU's built-in data is always present
    const icu::UnicodeString decomposed = nfd->normalize(ToIcu(s), status);
    if (U_FAILURE(status)) return String(s);
    String out;
    out.reserve(static_cast<size_t>(decomposed.length()));
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        const int32_t units = U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK)
            out.append(reinterpret_cast<const Char*>(decomposed.getBuffer()) + i, static_cast<size_t>(units));
        i += units;
    }
    return out;
}

bool IsNumber(Char c) {
    switch (u_charType(c)) {
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
        return true;
    default:
        return false;
    }
}

bool IsControlOrFormat(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SURROGATE:
        return true;
    default:
        return false;
    }
}

bool IsDefaultIgnorable(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsNoncharacter(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_NONCHARACTER_CODE_POINT);
}

bool IsCombiningMark(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

std::vector<size_t> CharacterEnds(std::u16string_view Text, size_t MaxCount) {
    std::vector<size_t> Ends;
    if (Text.empty() || MaxCount == 0) return Ends;
    UErrorCode status = U_ZERO_ERROR;
    // One iterator per thread: making one reads the rules anew.
    thread_local std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The text is read in place, however long it is.
    UText* text = utext_openUChars(nullptr, Text.data(), static_cast<int64_t>(Text.size()), &status);
    if (!characters || U_FAILURE(status)) {
        // ICU's built-in data is always present; without it each code point
        // counts as a character.
        utext_close(text);
        for (size_t i = 0; i < Text.size() && Ends.size() < MaxCount;) {
            const bool pair = U16_IS_LEAD(Text[i]) && i + 1 < Text.size() && U16_IS_TRAIL(Text[i + 1]);
            i += pair ? 2 : 1;
            Ends.push_back(i);
        }
        return Ends;
    }
    characters->setText(text, status);
    for (int32_t end = characters->next(); end != icu::BreakIterator::DONE && Ends.size() < MaxCount;
         end = characters->next())
        Ends.push_back(static_cast<size_t>(end));
    // The iterator keeps no reference to the text past this call.
    characters->setText(icu::UnicodeString());
    utext_close(text);
    return Ends;
}
