/*
 * Compares UTF-16 text in three ways. CompareStr and CompareText go unit by unit through
 * CompareOrdinal, the Ansi functions ask an ICU root collator kept for each thread, and
 * StrCmpLogicalW cuts both texts into runs, ordering digits by value and other text through
 * AnsiCompareText. The Compare functions return a negative, zero or positive number, and the Same
 * functions test that for zero. AnsiTextKey turns the collator's order into bytes.
 */
#include "rtl/TextCompare.h"

#include "rtl/Exception.h"
#include "rtl/ThreadObjects.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>

namespace {

Char AsciiUpper(Char c) {
    return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - (u'a' - u'A')) : c;
}

template <typename Fold>
Integer CompareOrdinal(std::u16string_view s1, std::u16string_view s2, Fold fold) {
    const size_t common = std::min(s1.size(), s2.size());
    for (size_t i = 0; i < common; ++i) {
        const Integer a = fold(s1[i]);
        const Integer b = fold(s2[i]);
        // The distance between the first differing units is the result: a against B gives 97 - 66
        // = 31 in CompareStr, but 65 - 66 = -1 in CompareText. When one text begins with the
        // other, the shorter goes first.
        if (a != b) return a - b;
    }
    return static_cast<Integer>(s1.size()) - static_cast<Integer>(s2.size());
}

// One collator per thread and strength: ICU collators must not be shared
// between threads while they compare.
const icu::Collator& RootCollator(icu::Collator::ECollationStrength strength) {
    struct Collators {
        std::unique_ptr<icu::Collator> tertiary;
        std::unique_ptr<icu::Collator> secondary;
    };
    Collators& collators = ThreadObject<Collators>();
    std::unique_ptr<icu::Collator>& slot =
        strength == icu::Collator::TERTIARY ? collators.tertiary : collators.secondary;
    // Created on the thread's first use of this strength and kept, so later comparisons skip the
    // set-up.
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !slot) throw EInvalidOperation(u"Unicode collation is not available");
        slot->setStrength(strength);
        // With normalization on, a letter with an accent compares equal whether it is stored as
        // one character or as a base letter and a combining mark.
        slot->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    }
    return *slot;
}

Integer Collate(std::u16string_view s1, std::u16string_view s2, icu::Collator::ECollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = RootCollator(strength).compare(
        s1.data(), static_cast<int32_t>(s1.size()), s2.data(), static_cast<int32_t>(s2.size()), status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

bool IsAsciiDigit(Char c) {
    return c >= u'0' && c <= u'9';
}

// The run starting at position i: digits or non-digits, as far as it goes.
std::u16string_view RunAt(std::u16string_view s, size_t i) {
    // The position has to lie inside s. Called at the start of each run, this cuts file10b into
    // file, 10 and b.
    const bool digits = IsAsciiDigit(s[i]);
    size_t end = i + 1;
    while (end < s.size() && IsAsciiDigit(s[end]) == digits)
        ++end;
    return s.substr(i, end - i);
}

// Numeric value order of two digit runs of any length.
Integer CompareDigitRuns(std::u16string_view a, std::u16string_view b) {
    // Leading zeros are cut off. A run of zeros only has no other digit, so min turns npos into
    // the size and the view is empty, which makes 0 and 000 equal.
    const std::u16string_view va = a.substr(std::min(a.find_first_not_of(u'0'), a.size()));
    const std::u16string_view vb = b.substr(std::min(b.find_first_not_of(u'0'), b.size()));
    // Without leading zeros the longer number is the larger, and equal lengths order digit by
    // digit. Nothing is converted to an integer, so long runs cannot overflow: 007 against 12
    // compares 7 with 12 and gives -1.
    if (va.size() != vb.size()) return va.size() < vb.size() ? -1 : 1;
    const int r = va.compare(vb);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

} // namespace

Integer CompareStr(std::u16string_view s1, std::u16string_view s2) {
    return CompareOrdinal(s1, s2, [](Char c) { return c; });
}

Integer CompareText(std::u16string_view s1, std::u16string_view s2) {
    return CompareOrdinal(s1, s2, AsciiUpper);
}

bool SameText(std::u16string_view s1, std::u16string_view s2) {
    return CompareText(s1, s2) == 0;
}

Integer AnsiCompareStr(std::u16string_view s1, std::u16string_view s2) {
    // Tertiary strength tells letter case and accents apart.
    return Collate(s1, s2, icu::Collator::TERTIARY);
}

Integer AnsiCompareText(std::u16string_view s1, std::u16string_view s2) {
    // Secondary strength ignores letter case but still tells accents apart.
    return Collate(s1, s2, icu::Collator::SECONDARY);
}

bool AnsiSameStr(std::u16string_view s1, std::u16string_view s2) {
    return AnsiCompareStr(s1, s2) == 0;
}

bool AnsiSameText(std::u16string_view s1, std::u16string_view s2) {
    return AnsiCompareText(s1, s2) == 0;
}

std::string AnsiTextKey(std::u16string_view s) {
    const icu::Collator& collator = RootCollator(icu::Collator::SECONDARY);
    // Only a first guess, 56 bytes for 10 units. If the key needs more, getSortKey returns the
    // full length and the loop runs again with that size.
    std::string key(s.size() * 4 + 16, '\0');
    for (;;) {
        const int32_t needed = collator.getSortKey(s.data(), static_cast<int32_t>(s.size()),
                                                   reinterpret_cast<uint8_t*>(key.data()),
                                                   static_cast<int32_t>(key.size()));
        if (needed <= static_cast<int32_t>(key.size())) {
            // Cuts the key to its real length, which includes the zero byte that ends it. Texts
            // that AnsiCompareText finds equal get equal keys.
            key.resize(static_cast<size_t>(needed));
            return key;
        }
        key.resize(static_cast<size_t>(needed));
    }
}

namespace winapi {

Integer StrCmpLogicalW(std::u16string_view psz1, std::u16string_view psz2) {
    Integer leadingZeros = 0; // decides only when all else is equal
    size_t i = 0;
    size_t j = 0;
    while (i < psz1.size() && j < psz2.size()) {
        const std::u16string_view a = RunAt(psz1, i);
        const std::u16string_view b = RunAt(psz2, j);
        Integer r = 0;
        if (IsAsciiDigit(a.front()) && IsAsciiDigit(b.front())) {
            // Runs compare by value, so a2 goes before a10 although 1 is the lower digit.
            r = CompareDigitRuns(a, b);
            // Only the first pair of equal numbers with different lengths is remembered, and the
            // longer goes first: a01 before a1.
            if (r == 0 && leadingZeros == 0 && a.size() != b.size())
                leadingZeros = a.size() > b.size() ? -1 : 1;
        } else if (IsAsciiDigit(a.front()) || IsAsciiDigit(b.front())) {
            // A digit run against text: the text goes before every number
            // when it collates below "0", after every number otherwise. The
            // digits' value plays no part, so the order stays transitive even
            // for text such as "\u0663" that collates among the digits.
            const std::u16string_view text = IsAsciiDigit(a.front()) ? b : a;
            // A letter collates above 0, so textSide is 1 and the number goes first; punctuation
            // below 0 gives -1 and goes before the number.
            const Integer textSide = AnsiCompareText(text, u"0") < 0 ? -1 : 1;
            r = IsAsciiDigit(a.front()) ? -textSide : textSide;
        } else {
            r = AnsiCompareText(a, b);
        }
        if (r != 0) return r;
        // Equal runs can differ in length, as 01 and 1 do, so each position advances by its own
        // run.
        i += a.size();
        j += b.size();
    }
    // Text left over outweighs leading zeros: a01 goes before a1b because a1b goes on, not because
    // of the zero.
    if (i < psz1.size()) return 1;
    if (j < psz2.size()) return -1;
    return leadingZeros;
}

} // namespace winapi
