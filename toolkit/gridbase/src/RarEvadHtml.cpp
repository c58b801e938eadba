// Cell text kinds, HTML escaping, links and the HTML clipboard wrapper.

#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Format.h"
#include "rtl/StringUtils.h"

namespace {

// Sorts a cell text into one of the content kinds and turns texts into HTML. GetCellTextKind runs
// its tests in a fixed order and the first match wins, with the URL test of IsURLText as the last
// one before plain text. The other functions are separate conversions that share no state: some
// return a new string, others rewrite the string passed by reference. WrapClipboardHTML is the one
// that depends on byte counts, because its header states where the markup begins and ends.
bool StartsWith(const String& text, std::u16string_view prefix) {
    return text.starts_with(prefix);
}

// Letters, digits and !%&()-./:=?@_{} of the first 256 characters.
bool IsURLChar(Char c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return true;
    return std::u16string_view(u"!%&()-./:=?@_{}").find(c) != std::u16string_view::npos;
}

// The two characters after a "<" that start a tag of the cell markup.
bool IsTagStart(Char first, Char second) {
    if (first == u'/') return true;
    // Upper-casing makes "<br" and "<BR" alike. Two characters cannot tell longer words apart, so
    // "<inner" counts as a tag as well.
    const String pair = UpperCase(String{first, second});
    for (const auto tag : {u"IM", u"IN", u"BR", u"HR", u"CO"})
        if (pair == tag) return true;
    return false;
}

} // namespace

TCellTextKind GetCellTextKind(const String& text, bool detectHTML) {
    if (text.empty()) return ctPlain;
    // Read as if a blank followed the text, so that the tag test may look
    // two characters past any "<".
    const std::size_t n = text.size();
    const auto at = [&](std::size_t i) { return i < n ? text[i] : Char(u' '); };
    // A closing tag anywhere overrules the leading "=": "=A1" is a formula, while "=<b>x</b>" goes
    // on to the tag test below.
    if (text.front() == u'=' && text.find(u"</") == String::npos) return ctFormula;
    if (StartsWith(text, u"|\\")) {
        // A #0 and a "=" right behind the prefix mark a formula. The n > 3 test keeps both indexes
        // inside the text.
        const bool formula = n > 3 && text[2] == 0 && text[3] == u'=';
        return formula ? ctFormula : ctWideText;
    }
    if (StartsWith(text, u"{\\")) return ctRTF;
    if (detectHTML)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (text[i] == u'<' && IsTagStart(text[i + 1], at(i + 2))) return ctHTML;
    return IsURLText(text) ? ctURL : ctPlain;
}

String EscapeNonLatin1(const String& text) {
    String result;
    result.reserve(text.size());
    for (const Char c : text) {
        // Characters below 256 pass unchanged, "<" and "&" included, so existing markup survives.
        // U+20AC becomes "&#8364;".
        if (c >= 256) {
            result += u"&#";
            result += IntToStr(c);
            result += u';';
        } else {
            result += c;
        }
    }
    return result;
}

String CRToBreakTags(const String& text) {
    return StringReplace(text, u"\r", u"<br>", {rfReplaceAll});
}

String ColorToHexRGB(TColor color) {
    // The lowest byte of a TColor is red, so the bytes are written from low to high: 0x00FF8000
    // gives "0080FF". The top byte is dropped.
    const Cardinal value = Cardinal(color);
    return IntToHex(Integer(value & 0xFF), 2) + IntToHex(Integer((value >> 8) & 0xFF), 2) +
           IntToHex(Integer((value >> 16) & 0xFF), 2);
}

void WrapClipboardHTML(String& html) {
    static const String DocType = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
    static const String Head = u"<html><head><META http-equiv=Content-Type content=\"text/html; "
                               u"charset=utf-8\"></head><body><!--StartFragment-->";
    static const String Tail = u"<!--EndFragment--></body></html>";
    const auto header = [](Integer startHTML, Integer endHTML, Integer startFragment, Integer endFragment) {
        return Format(
            u"Version:1.0\r\nStartHTML:%.8d\r\nEndHTML:%.8d\r\nStartFragment:%.8d\r\nEndFragment:%.8d\r\n",
            {startHTML, endHTML, startFragment, endFragment});
    };
    // Every number has 8 digits, so the header's length is fixed.
    const Integer startHTML = Length(header(0, 0, 0, 0));
    // DocType, Head and Tail are pure ASCII, so their character counts equal their UTF-8 byte
    // counts. The header takes 97 bytes, which is the value of startHTML.
    const Integer startFragment = startHTML + Length(DocType) + Length(Head);
    // The offsets count UTF-8 bytes, so the fragment has to be measured in that encoding: an "é"
    // is one character but two bytes.
    const Integer endFragment = startFragment + Integer(Utf8(html).size());
    const Integer endHTML = endFragment + Length(Tail);
    html = header(startHTML, endHTML, startFragment, endFragment) + DocType + Head + html + Tail;
}

bool IsURLText(const String& text) {
    return Pos(u"://", text) > 0 || Pos(u"mailto:", text) > 0;
}

void StripURLScheme(String& text) {
    if (const Integer at = Pos(u"://", text); at > 0)
        Delete(text, 1, at + 2);
    else if (const Integer mail = Pos(u"mailto:", text); mail > 0)
        Delete(text, 1, mail + 6);
}

bool LinkifyURL(const String& text, const String& prefix, String& html) {
    // The prefix must be given in upper case, since it is compared with the upper-cased text.
    // Without a match html keeps its old value.
    if (Pos(prefix, UpperCase(text)) == 0) return false;
    const String escaped =
        StringReplace(StringReplace(text, u"<", u"&lt;", {rfReplaceAll}), u">", u"&gt;", {rfReplaceAll});
    const std::size_t start = std::size_t(Pos(prefix, UpperCase(escaped)) - 1);
    std::size_t end = start;
    while (end < escaped.size() && IsURLChar(escaped[end]))
        ++end;
    const String link = escaped.substr(start, end - start);
    html = escaped.substr(0, start) + u"<a href=\"" + link + u"\">" + link + u"</a>" + escaped.substr(end);
    return true;
}
