/*
 * Converts text between UTF-16 strings and bytes in UTF-8, Windows-1252, US-ASCII and either order
 * of UTF-16. The free functions do most of the work, and small classes wrap them behind TEncoding,
 * whose static accessors hand out shared instances. Bad input does not raise an error: it is
 * replaced by U+FFFD or '?'. On the way in, DetectBom looks at the first bytes, GetBufferEncoding
 * turns the answer into an encoding and a length to skip, and GetString decodes the rest.
 */
#include "rtl/Encoding.h"

#include "rtl/NeverDestroyed.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined
// map to the C1 control with the same number, as the Windows conversion does.
constexpr std::array<Char, 32> kAnsiHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Writes the shortest form that holds cp; bytes after the lead carry six bits each. U+20AC takes
// three bytes: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, so E2 82 AC. Surrogates are not filtered
// here, so the caller has to replace them first.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Expects a code point no higher than 0x10FFFF, or the high half would leave its range. U+1F600
// less 0x10000 is 0xF600, whose upper ten bits 0x3D give D83D and lower ten 0x200 give DE00.
void AppendUtf16(String& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<Char>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<Char>(0xD800 + (cp >> 10));
        out += static_cast<Char>(0xDC00 + (cp & 0x3FF));
    }
}

// Runs of ASCII, the bulk of most texts, are copied a run at a time: the
// loop below vectorises where a character-by-character append cannot.
// Appends the run of ASCII characters of `from` that starts at `at` to
// `out` and answers its length.
template <class TOut, class TIn>
size_t AppendAsciiRun(TOut& out, std::basic_string_view<TIn> from, size_t at) {
    // The unsigned cast in the loop matters where char is signed: byte E9 would be negative there
    // and pass for ASCII.
    size_t end = at;
    while (end < from.size() && static_cast<std::make_unsigned_t<TIn>>(from[end]) < 0x80) ++end;
    const size_t run = end - at;
    const size_t size = out.size();
    out.resize(size + run);
    auto* to = out.data() + size;
    for (size_t k = 0; k < run; ++k) to[k] = static_cast<typename TOut::value_type>(from[at + k]);
    return run;
}

} // namespace

std::string Utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (const size_t run = AppendAsciiRun(out, text, i); run > 0) {
            i += run;
            // A text that ends in ASCII has no character left to read at i.
            if (i == text.size()) break;
        }
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Undoes the split made by AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form; it comes out as EF BF BD.
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Answers the index of the lead byte of the first malformed sequence, even when a later byte of it
// is at fault, or npos when there is none, as for empty input. It accepts what FromUtf8 decodes
// without a replacement, so the checks in the two must change together.
std::size_t FirstInvalidUtf8Byte(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // Eight ASCII bytes at a time.
        if (std::uint64_t eight; i + sizeof eight <= n) {
            // memcpy reads from any alignment. The mask tests the top bit of all eight bytes at
            // once, so byte order does not matter; a block that fails is stepped through one
            // character at a time.
            std::memcpy(&eight, bytes.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t more = 0;
        char32_t code = 0;
        // The lead byte gives the count of followers and the first bits of the code. A stray
        // follower (80..BF) or F8..FF matches no pattern.
        if ((lead & 0xE0) == 0xC0) more = 1, code = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) more = 2, code = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) more = 3, code = lead & 0x07;
        else return i;
        // The sequence needs more + 1 bytes: with E2 82 at the end, n - i and more are both 2, so
        // it is cut short.
        if (n - i <= more) return i;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto follower = static_cast<unsigned char>(bytes[i + k]);
            if ((follower & 0xC0) != 0x80) return i;
            code = (code << 6) | (follower & 0x3F);
        }
        // Smallest code allowed for each count of followers. A lower one is overlong: C0 80
        // decodes to 0, below 0x80. Entry 0 only pads the index, as more is 1 to 3 here.
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += more + 1;
    }
    return std::string_view::npos;
}

String FromUtf8(std::string_view bytes) {
    String out;
    // Enough for any input, since a sequence never yields more units than it has bytes: four bytes
    // make one pair.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        if (const size_t run = AppendAsciiRun(out, bytes, i); run > 0) {
            i += run;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out += static_cast<Char>(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            out += static_cast<Char>(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < bytes.size() && j <= i + extra; ++j) {
            const auto b = static_cast<unsigned char>(bytes[j]);
            if ((b & 0xC0) != 0x80) break;
            cp = (cp << 6) | (b & 0x3F);
        }
        // j falls short when the sequence is broken or cut off; the other tests refuse overlong
        // forms, codes past 0x10FFFF and encoded surrogates.
        if (j != i + 1 + extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Malformed: replace the lead byte and resynchronise after it.
            out += static_cast<Char>(kReplacement);
            // Goes on at the first byte not taken as a follower, so E2 82 41 gives one U+FFFD and
            // then 'A'.
            i = (j == i + 1) ? i + 1 : j;
            continue;
        }
        AppendUtf16(out, cp);
        i = j;
    }
    return out;
}

// Characters outside 80..9F and up to FF keep their number; others are searched for in the table,
// where index plus 0x80 is the byte. U+20AC is entry 0 and becomes 0x80, while U+0080 is in no
// entry and becomes '?'.
AnsiString ToAnsi(std::u16string_view text) {
    AnsiString out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char byte = '?';
        for (size_t k = 0; k < kAnsiHighControls.size(); ++k) {
            if (kAnsiHighControls[k] == c) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += byte;
        // A surrogate pair is one character and gets one '?'.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    }
    return out;
}

// Nothing is replaced here: each byte has a character of its own, and ToAnsi turns that character
// back into the same byte.
String FromAnsi(std::string_view bytes) {
    String out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        out += (byte >= 0x80 && byte <= 0x9F) ? kAnsiHighControls[byte - 0x80] : static_cast<Char>(byte);
    }
    return out;
}

// Input shorter than a mark fails starts_with, so short and empty buffers reach the last return,
// which relies on the defaults of TBomInfo to mean no mark.
TBomInfo DetectBom(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return {TBomEncoding::Utf8, 3};
    if (bytes.starts_with("\xFF\xFE")) return {TBomEncoding::Utf16LE, 2};
    if (bytes.starts_with("\xFE\xFF")) return {TBomEncoding::Utf16BE, 2};
    return {};
}

namespace {

class TAnsiEncoding final : public TEncoding {
public:
    std::string GetBytes(std::u16string_view text) const override { return ToAnsi(text); }
    String GetString(std::string_view bytes) const override { return FromAnsi(bytes); }
    String EncodingName() const override { return u"Windows-1252"; }
};

// Replaces whatever does not fit in seven bits by '?', per byte when decoding and per character
// when encoding.
class TAsciiEncoding final : public TEncoding {
public:
    std::string GetBytes(std::u16string_view text) const override {
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const Char c = text[i];
            out += c < 0x80 ? static_cast<char>(c) : '?';
            if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        }
        return out;
    }
    String GetString(std::string_view bytes) const override {
        String out;
        out.reserve(bytes.size());
        for (const char b : bytes)
            out += static_cast<unsigned char>(b) < 0x80 ? static_cast<Char>(b) : u'?';
        return out;
    }
    String EncodingName() const override { return u"US-ASCII"; }
};

class TUtf8Encoding final : public TEncoding {
public:
    std::string GetBytes(std::u16string_view text) const override { return Utf8(text); }
    String GetString(std::string_view bytes) const override { return FromUtf8(bytes); }
    // Has to match the mark in DetectBom, as GetBufferEncoding may skip it by either route.
    std::string GetPreamble() const override { return "\xEF\xBB\xBF"; }
    String EncodingName() const override { return u"UTF-8"; }
};

// UTF-16 in either byte order. Code units pass through unchanged, unpaired
// surrogates included; an odd last byte becomes U+FFFD.
class TUtf16Encoding final : public TEncoding {
public:
    explicit TUtf16Encoding(bool bigEndian) : FBigEndian(bigEndian) {}

    std::string GetBytes(std::u16string_view text) const override {
        std::string out;
        out.reserve(text.size() * 2);
        for (const Char c : text) {
            const char high = static_cast<char>(c >> 8);
            const char low = static_cast<char>(c & 0xFF);
            out += FBigEndian ? high : low;
            out += FBigEndian ? low : high;
        }
        return out;
    }
    String GetString(std::string_view bytes) const override {
        String out;
        out.reserve(bytes.size() / 2 + 1);
        // Comparing i + 1 with the size also holds for empty input, where size() - 1 would wrap
        // round.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            out += static_cast<Char>(FBigEndian ? (first << 8) | second : (second << 8) | first);
        }
        if (bytes.size() % 2 != 0) out += static_cast<Char>(kReplacement);
        return out;
    }
    std::string GetPreamble() const override { return FBigEndian ? "\xFE\xFF" : "\xFF\xFE"; }
    String EncodingName() const override { return FBigEndian ? u"UTF-16BE" : u"UTF-16LE"; }

private:
    bool FBigEndian;
};

} // namespace

// The instances are made on first use and never destroyed: text may be
// written while the objects of static storage are destroyed (the program's
// windows freed at its exit, saving their settings).
const TEncoding& TEncoding::ANSI() {
    static TNeverDestroyed<const TAnsiEncoding> instance;
    return instance.Get();
}

// Hands out the same object as ANSI(), so the two compare equal by address.
const TEncoding& TEncoding::Default() {
    return ANSI();
}

const TEncoding& TEncoding::ASCII() {
    static TNeverDestroyed<const TAsciiEncoding> instance;
    return instance.Get();
}

const TEncoding& TEncoding::UTF8() {
    static TNeverDestroyed<const TUtf8Encoding> instance;
    return instance.Get();
}

const TEncoding& TEncoding::Unicode() {
    static TNeverDestroyed<const TUtf16Encoding> instance(false);
    return instance.Get();
}

const TEncoding& TEncoding::BigEndianUnicode() {
    static TNeverDestroyed<const TUtf16Encoding> instance(true);
    return instance.Get();
}

// With an encoding given, looks only for that encoding's own mark and leaves the pointer alone.
// With null, sets it from the mark found, or to defaultEncoding, which must then outlive the use
// of the pointer. Answers the number of bytes to skip, 0 when there is no mark.
Integer TEncoding::GetBufferEncoding(std::string_view bytes, const TEncoding*& encoding,
                                     const TEncoding& defaultEncoding) {
    if (encoding != nullptr) {
        const std::string preamble = encoding->GetPreamble();
        return !preamble.empty() && bytes.starts_with(preamble) ? static_cast<Integer>(preamble.size()) : 0;
    }
    const TBomInfo bom = DetectBom(bytes);
    switch (bom.Encoding) {
    case TBomEncoding::Utf8:
        encoding = &UTF8();
        break;
    case TBomEncoding::Utf16LE:
        encoding = &Unicode();
        break;
    case TBomEncoding::Utf16BE:
        encoding = &BigEndianUnicode();
        break;
    case TBomEncoding::None:
        encoding = &defaultEncoding;
        break;
    }
    return bom.Length;
}

// Starting from null makes GetBufferEncoding detect the mark and set the pointer. The bytes EF BB
// BF 41 give a skip of 3 and the text "A", whatever withoutBom is.
String DecodeText(std::string_view bytes, const TEncoding& withoutBom) {
    const TEncoding* encoding = nullptr;
    const Integer skip = TEncoding::GetBufferEncoding(bytes, encoding, withoutBom);
    return encoding->GetString(bytes.substr(static_cast<size_t>(skip)));
}
