#pragma once
// The parts of a text that Trim, TrimLeft and TrimRight keep, as views into
// it: a reader that only looks at the trimmed text need not copy it. Readers
// that cut fewer characters (an INI file's blanks alone) name the ones cut.

#include <string_view>

namespace detail {

// Trim's own cut: the code units up to the space (controls and blanks).
inline bool IsControlOrBlank(char16_t c) {
    return c <= u' ';
}

// Without the cut code units at its start.
template <class IsCut = decltype(&IsControlOrBlank)>
std::u16string_view TrimmedLeftView(std::u16string_view s, IsCut Cut = &IsControlOrBlank) {
    size_t first = 0;
    while (first < s.size() && Cut(s[first]))
        ++first;
    return s.substr(first);
}

// Without them at its end.
template <class IsCut = decltype(&IsControlOrBlank)>
std::u16string_view TrimmedRightView(std::u16string_view s, IsCut Cut = &IsControlOrBlank) {
    size_t end = s.size();
    while (end > 0 && Cut(s[end - 1]))
        --end;
    return s.substr(0, end);
}

template <class IsCut = decltype(&IsControlOrBlank)>
std::u16string_view TrimmedView(std::u16string_view s, IsCut Cut = &IsControlOrBlank) {
    return TrimmedLeftView(TrimmedRightView(s, Cut), Cut);
}

} // namespace detail
