// Quoting, splitting and counting for the CSV formats of the grid.

#include "gridbase/RarEvad.h"
#include "rtl/StringList.h"

#include <algorithm>

// Handles quotes and separators for CSV lines as plain character scans, with each function
// independent of the others except that the copying variants call their in-place twins. Quotes
// inside a value are written doubled, which EscapeQuotes does and CollapseDoubledChar reverses.
String EscapeQuotes(const String& text) {
    String result = text;
    EscapeQuotesInPlace(result);
    return result;
}

void EscapeQuotesInPlace(String& text) {
    const std::size_t quotes = std::size_t(std::count(text.begin(), text.end(), u'"'));
    if (quotes == 0) return;
    // Filled from the back, so every character moves once.
    std::size_t from = text.size(), to = text.size() + quotes;
    text.resize(to);
    // The gap between `to` and `from` equals the quotes still to be doubled, so unread characters
    // are not overwritten.
    while (from > 0) {
        const Char c = text[--from];
        text[--to] = c;
        if (c == u'"') text[--to] = c;
    }
}

String StripEnclosingQuotes(const String& text) {
    // At least one character must lie between the quotes, so a bare pair is returned unchanged.
    if (text.size() >= 3 && text.front() == u'"' && text.back() == u'"')
        return text.substr(1, text.size() - 2);
    return text;
}

void SplitAndQuote(Char separator, const String& text, TStrings& list) {
    std::size_t start = 0;
    while (true) {
        // A missing separator ends the part at the text's end. Empty parts are kept: "a,,b" gives
        // three entries and an empty text gives one.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const String part = text.substr(start, end - start);
        list.Add(part.find(u' ') != String::npos ? u"\"" + part + u"\"" : part);
        if (end == text.size()) break;
        start = end + 1;
    }
}

Integer FindClosingQuote(Char quoteChar, std::u16string_view text, Integer& pos) {
    pos = 0;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (text[i] != quoteChar) {
            ++i;
            continue;
        }
        const std::size_t runStart = i;
        while (i < n && text[i] == quoteChar)
            ++i;
        // Doubled quotes are escapes, so an even run is skipped unless it ends the text. The
        // result is the 1-based position of the run's last quote: in a""b"c it is 5. 0 means none
        // was found.
        if (i == n || (i - runStart) % 2 == 1) {
            pos = Integer(i);
            break;
        }
    }
    return pos;
}

Integer CountUnquotedChar(Char ch, const String& text) {
    Char openQuote = 0;
    Integer outside = 0, all = 0;
    for (const Char c : text) {
        if (c == ch) {
            ++all;
            if (openQuote == 0) ++outside;
        }
        if (c == u'"' || c == u'\'') {
            if (openQuote == 0)
                openQuote = c;
            else if (openQuote == c)
                openQuote = 0;
        }
    }
    // An unclosed quote, such as an apostrophe, makes the quoting meaningless, so every occurrence
    // counts: it's,a,b has 2 commas.
    return openQuote == 0 ? outside : all;
}

Integer CountCharWithDelimiter(Char ch, Char /*delimiter*/, const String& text) {
    return CountCharInText(ch, text);
}

Integer CountCharInText(Char ch, const String& text) {
    return Integer(std::count(text.begin(), text.end(), ch));
}

String CollapseDoubledChar(Char ch, std::u16string_view text) {
    String result(text);
    CollapseDoubledCharInPlace(ch, result);
    return result;
}

void CollapseDoubledCharInPlace(Char ch, String& text) {
    std::size_t i = text.find(ch);
    if (i == String::npos) return;
    std::size_t kept = i;
    for (; i < text.size(); ++i) {
        text[kept++] = text[i];
        // Skips the second of each pair, so a run of three leaves two and a run of four also two.
        if (text[i] == ch && i + 1 < text.size() && text[i + 1] == ch) ++i;
    }
    text.resize(kept);
}

// The grid's CSV files are UTF-16 or UTF-8 text; there is no OEM code page
// to convert to.
void ConvertToOEM(String& /*text*/) {}

void ConvertFromOEM(String& /*text*/) {}
