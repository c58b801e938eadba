// JSON-style character escaping and the reversible character scramble.

#include "kel/RarEvads.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"

namespace {

// The characters written as "\u" escapes although they lie below 128.
constexpr Char EscapedCharacters[] = {u'"', u'\\', 8, 12, 10, 13, 9};

// EscapeString catches the control characters by their range anyway; the quote and the backslash
// are escaped only because of this list.
bool IsEscaped(Char ch) {
    for (const Char escaped : EscapedCharacters)
        if (ch == escaped) return true;
    return false;
}

int HexDigitValue(Char ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    return -1;
}

// The five low bits every character is combined with by EnDeCrypt.
constexpr Char ScrambleBits = 0x15;

} // namespace

String TRarEvads::EscapeString(const String& AValue) {
    String result;
    result.reserve(AValue.size());
    for (const Char ch : AValue) {
        // Every control character is escaped: JSON allows none raw.
        if (ch >= 0x20 && ch < 128 && !IsEscaped(ch))
            result += ch;
        else
            result += u"\\u" + IntToHex(Integer(ch), 4);
    }
    return result;
}

// Also accepts the short escapes such as "\n", which EscapeString itself never writes. Malformed
// input raises, and no partial result is returned.
String TRarEvads::UnescapeString(const String& AValue) {
    String result;
    result.reserve(AValue.size());
    for (std::size_t i = 0; i < AValue.size(); ++i) {
        if (AValue[i] != u'\\') {
            result += AValue[i];
            continue;
        }
        // Remembered before the index moves on, so that errors point at the backslash: in ab\x it
        // has index 2 and is reported as position 3.
        const std::size_t backslash = i;
        if (++i == AValue.size()) throw Exception(u"Unexpected end of string");
        const auto invalid = [&] {
            return Exception(u"Invalid code at position %s", {IntToStr(backslash + 1)});
        };
        switch (AValue[i]) {
        case u'\\':
            result += u'\\';
            break;
        case u'/':
            result += u'/';
            break;
        // The standard JSON escape of a quote, which other writers produce.
        case u'"':
            result += u'"';
            break;
        case u'b':
            result += Char(8);
            break;
        case u'f':
            result += Char(12);
            break;
        case u'n':
            result += Char(10);
            break;
        case u'r':
            result += Char(13);
            break;
        case u't':
            result += Char(9);
            break;
        case u'u': {
            // Checked before the digits are read, since the loop below indexes four characters
            // past the "u" without a test of its own.
            if (AValue.size() - i - 1 < 4) throw invalid();
            Char code = 0;
            for (std::size_t k = 1; k <= 4; ++k) {
                const int digit = HexDigitValue(AValue[i + k]);
                if (digit < 0) throw invalid();
                // Four digits fill exactly 16 bits: "0041" runs through 0, 0, 4 and ends at 4 * 16
                // + 1 = 65.
                code = Char(code * 16 + digit);
            }
            result += code;
            // Leaves the index on the last digit; the loop's own increment steps past it.
            i += 4;
            break;
        }
        default:
            throw invalid();
        }
    }
    return result;
}

// Flips three of the five low bits and keeps the upper three, so a second call restores the text:
// "A" (0x41) becomes 0x40 | 0x14 = 0x54, "T", and "T" becomes "A" again. This holds for characters
// below 256, as the masks keep eight bits.
String TRarEvads::EnDeCrypt(const String& AValue) {
    String result;
    result.reserve(AValue.size());
    for (const Char ch : AValue)
        result += Char((ch & 0xE0) | ((ch ^ ScrambleBits) & 0x1F));
    return result;
}
