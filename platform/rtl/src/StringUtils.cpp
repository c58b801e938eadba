/*
 * String helpers for UTF-16 text with positions that start at 1. Signed positions and counts are
 * tested before they become 0-based sizes, and values out of range are clamped, ignored or
 * answered with 0 or an empty string. Shorter forms pass on to general ones: Pos to PosEx, Copy
 * without a count to Copy with one, QuotedStr to AnsiQuotedStr. Delete and Insert change the
 * string they are given, while the other text functions return a new one.
 */
#include "rtl/StringUtils.h"

#include "TrimmedView.h"

#include <algorithm>
#include <limits>

namespace {

// Position as a 0-based index, clamped into 0 .. size.
size_t ClampedIndex(Integer position, size_t size) {
    if (position < 1) return 0;
    return std::min(static_cast<size_t>(position) - 1, size);
}

} // namespace

Integer Length(std::u16string_view s) {
    return static_cast<Integer>(s.size());
}

Integer PosEx(std::u16string_view subStr, std::u16string_view s, Integer offset) {
    // An empty subStr counts as not found, although find itself would report a hit. For b in abcb
    // with offset 3, the search starts at index 2, hits index 3 and returns 4.
    if (subStr.empty() || offset < 1 || static_cast<size_t>(offset) > s.size()) return 0;
    const size_t found = s.find(subStr, static_cast<size_t>(offset) - 1);
    return found == std::u16string_view::npos ? 0 : static_cast<Integer>(found) + 1;
}

Integer Pos(std::u16string_view subStr, std::u16string_view s, Integer offset) {
    return PosEx(subStr, s, offset);
}

String Copy(std::u16string_view s, Integer index, Integer count) {
    // An index below 1 starts at the first character without shortening count, so Copy of abc with
    // 0 and 2 gives ab. A count beyond the end is cut off by substr.
    const size_t start = ClampedIndex(index, s.size());
    if (count < 1 || start >= s.size()) return {};
    return String(s.substr(start, static_cast<size_t>(count)));
}

String Copy(std::u16string_view s, Integer index) {
    return Copy(s, index, std::numeric_limits<Integer>::max());
}

void Delete(String& s, Integer index, Integer count) {
    // Unlike Copy and Insert, an index out of range is not clamped here: the string stays as it
    // is.
    if (index < 1 || static_cast<size_t>(index) > s.size() || count < 1) return;
    s.erase(static_cast<size_t>(index) - 1, static_cast<size_t>(count));
}

void Insert(std::u16string_view source, String& s, Integer index) {
    // An index below 1 inserts at the front, one past the end appends.
    s.insert(ClampedIndex(index, s.size()), source);
}

String TrimLeft(std::u16string_view s) {
    return String(detail::TrimmedLeftView(s));
}

String TrimRight(std::u16string_view s) {
    return String(detail::TrimmedRightView(s));
}

String Trim(std::u16string_view s) {
    return String(detail::TrimmedView(s));
}

String UpperCase(std::u16string_view s) {
    String out(s);
    // Only a to z change. Other letters, such as those with accents, stay as they are.
    for (Char& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - (u'a' - u'A'));
    return out;
}

String LowerCase(std::u16string_view s) {
    String out(s);
    for (Char& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c + (u'a' - u'A'));
    return out;
}

String StringOfChar(Char ch, Integer count) {
    return count < 1 ? String() : String(static_cast<size_t>(count), ch);
}

String QuotedStr(std::u16string_view s) {
    return AnsiQuotedStr(s, u'\'');
}

String AnsiQuotedStr(std::u16string_view s, Char quote) {
    String out;
    out.reserve(s.size() + 2);
    out += quote;
    for (const Char c : s) {
        out += c;
        // A quote inside the text is doubled so that AnsiDequotedStr can tell it from the closing
        // one: it's becomes 'it''s'.
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

String AnsiDequotedStr(std::u16string_view s, Char quote) {
    if (s.empty() || s.front() != quote) return String(s);
    String inner;
    // Starts after the opening quote and stops at the first quote that has no twin. Text behind
    // that closing quote is dropped, so 'abc'x gives abc.
    size_t i = 1;
    while (i < s.size()) {
        if (s[i] != quote) {
            inner += s[i++];
        } else if (i + 1 < s.size() && s[i + 1] == quote) {
            inner += quote;
            i += 2;
        } else {
            ++i; // the closing quote
            break;
        }
    }
    // Unterminated ("'abc") or an empty quoted part before more text ("''x"):
    // the text is not a quoted string, so it stays as it is.
    const bool atEnd = i >= s.size();
    if ((inner.empty() || atEnd) && s.back() != quote) return String(s);
    return inner;
}

String StringReplace(std::u16string_view s, std::u16string_view oldPattern, std::u16string_view newPattern,
                     TReplaceFlags flags) {
    if (oldPattern.empty()) return String(s);
    // The case-insensitive search runs on upper-cased copies; the mapping keeps
    // every position, so a hit in the copy is a hit in s.
    const bool ignoreCase = flags.Contains(rfIgnoreCase);
    const String searchIn = ignoreCase ? WideUpperCase(s) : String();
    const String pattern = ignoreCase ? WideUpperCase(oldPattern) : String(oldPattern);
    // The view points into searchIn or s, so searchIn has to live as long as the loop.
    const std::u16string_view haystack = ignoreCase ? std::u16string_view(searchIn) : s;

    String out;
    size_t from = 0;
    while (true) {
        const size_t hit = haystack.find(pattern, from);
        if (hit == std::u16string_view::npos) break;
        // Text between hits comes from s and not from the upper-cased copy, so it keeps its letter
        // case.
        out.append(s.substr(from, hit - from));
        out.append(newPattern);
        // The search goes on behind the hit in the source, so hits do not overlap and newPattern
        // is not searched again: replacing all aa in aaa with b gives ba.
        from = hit + pattern.size();
        if (!flags.Contains(rfReplaceAll)) break;
    }
    out.append(s.substr(from));
    return out;
}
