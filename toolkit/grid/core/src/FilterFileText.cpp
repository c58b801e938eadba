/*
 * Turns texts into a plain ASCII form and back, writing troublesome bytes as a percent sign and
 * two hex digits. A check over a set of texts tells whether any of them would change if stored as
 * it is. The conversions do not consult that check, so a text stored unescaped must not be
 * unescaped on reading: %41 in it would become A. Both directions work on UTF-8 bytes, so one
 * character can take several escapes.
 */
#include "FilterFileText.h"

#include "rtl/Encoding.h"

#include <string>

namespace filterfile {

namespace {

bool IsIniBlank(char16_t C) { return C == u' ' || C == u'\t'; }

bool IsControl(char16_t C) { return C < 0x20 || C == 0x7F; }

bool NeedsEscape(const String& Text) {
    if (Text.empty()) return false;
    if (IsIniBlank(Text.front()) || IsIniBlank(Text.back())) return true;
    for (const char16_t C : Text)
        if (IsControl(C)) return true;
    // A character the ANSI code page cannot hold comes back as another one.
    const TEncoding& Ansi = TEncoding::ANSI();
    // Going to the code page and back shows a loss that no test of single characters would find.
    return Ansi.GetString(Ansi.GetBytes(Text)) != Text;
}

int HexDigit(char16_t C) {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    return -1;
}

} // namespace

bool NeedsEscapes(const std::vector<String>& Texts) {
    for (const String& Text : Texts)
        if (NeedsEscape(Text)) return true;
    return false;
}

String Escape(const String& Text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const std::string Bytes = Utf8(Text);
    String Out;
    Out.reserve(Bytes.size());
    for (size_t i = 0; i < Bytes.size(); ++i) {
        const unsigned char B = static_cast<unsigned char>(Bytes[i]);
        const bool Edge = i == 0 || i + 1 == Bytes.size();
        // The percent sign is escaped too, so that Unescape cannot take a literal one for an
        // escape. Blanks need it only at the ends: a space, a, a space and b become %20a b.
        if (B == '%' || B < 0x20 || B >= 0x7F || (Edge && IsIniBlank(char16_t(B)))) {
            Out += u'%';
            Out += char16_t(Hex[B >> 4]);
            Out += char16_t(Hex[B & 0xF]);
        } else {
            Out += char16_t(B);
        }
    }
    return Out;
}

String Unescape(const String& Value) {
    std::string Bytes;
    Bytes.reserve(Value.size());
    // Characters as written (ASCII, or anything a hand-edited file holds)
    // go over in runs, so that a surrogate pair stays whole.
    size_t Plain = 0;
    for (size_t i = 0; i < Value.size(); ++i) {
        // An escape needs two hex digits inside the text. Anything else, such as %4 at the end or
        // %zz, stays as written.
        const int High = Value[i] == u'%' && i + 2 < Value.size() ? HexDigit(Value[i + 1]) : -1;
        const int Low = High >= 0 ? HexDigit(Value[i + 2]) : -1;
        if (Low < 0) continue;
        Bytes += Utf8(std::u16string_view(Value).substr(Plain, i - Plain));
        Bytes += char(High * 16 + Low);
        i += 2;
        Plain = i + 1;
    }
    Bytes += Utf8(std::u16string_view(Value).substr(Plain));
    return FromUtf8(Bytes);
}

} // namespace filterfile
