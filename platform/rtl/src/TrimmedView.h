#pragma once
// The parts of a text that Trim, TrimLeft and TrimRight keep, as views into
// it: a reader that only looks at the trimmed text need not copy it.

#include <string_view>

namespace detail {

// Without the code units up to the space (controls and blanks) at its start.
std::u16string_view TrimmedLeftView(std::u16string_view s);
// Without them at its end.
std::u16string_view TrimmedRightView(std::u16string_view s);
inline std::u16string_view TrimmedView(std::u16string_view s) {
    return TrimmedLeftView(TrimmedRightView(s));
}

} // namespace detail
