/*
 * Checks the conversions between UTF-16 strings and bytes in UTF-8, Windows-1252, ASCII and both
 * UTF-16 byte orders. Single conversions come first, including what malformed or unmappable input
 * turns into; byte order marks and the encoding objects follow. The last test joins these: a mark
 * at the start of a buffer picks the decoder and is dropped from the text, and without one a
 * fallback encoding is used.
 */
#include "rtl/Encoding.h"

#include "rtl/Exception.h"

#include <gtest/gtest.h>

TEST(Utf8, RoundTripsBmpAndSupplementaryCharacters) {
    // Mixes characters that take one, two, three and four bytes in UTF-8; the last one is a
    // surrogate pair in UTF-16.
    const String text = u"µg/L \u00e9\u20ac \U0001F600";
    EXPECT_EQ(FromUtf8(Utf8(text)), text);
    // A round trip alone would also pass if both directions shared the same mistake, so this pins
    // the actual bytes.
    EXPECT_EQ(Utf8(u"\u00b5"), "\xC2\xB5");
}

TEST(Utf8, MalformedInputIsReplacedNotFatal) {
    struct Case {
        std::string bytes;
        String expected;
    };
    // Each bad stretch yields a single U+FFFD, even when it is two or three bytes long, and
    // decoding resumes at the next good character: the "x" after the interrupted sequence
    // survives.
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},     // stray continuation byte
        {"a\xC3", u"a\uFFFD"},       // truncated at the end
        {"\xC0\xAF", u"\uFFFD"},     // overlong encoding
        {"\xED\xA0\x80", u"\uFFFD"}, // encoded surrogate
        {"\xE2\x82x", u"\uFFFDx"},   // interrupted sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8, RunsOfAsciiAroundOtherCharacters) {
    struct Case {
        String text;
        std::string bytes;
    };
    // ASCII stands alone, before, after and between longer characters. The split literal
    // "\xC3\xA9" "ab" is needed because a hex escape takes every hex digit that follows, and "a"
    // and "b" are hex digits.
    const Case cases[] = {
        {u"", ""},
        {u"plain ascii text", "plain ascii text"},
        {u"\u00e9ab", "\xC3\xA9" "ab"},
        {u"ab\u00e9", "ab\xC3\xA9"},
        {u"a, \U0001F600 \u20ac\u20ac \"q\"", "a, \xF0\x9F\x98\x80 \xE2\x82\xAC\xE2\x82\xAC \"q\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(c.text), c.bytes) << c.bytes;
        EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
    }
}

// The first byte that starts no well-formed sequence, also past a run of
// ASCII long enough to be skipped eight bytes at a time.
TEST(Utf8, FirstInvalidByteIsFoundWhereverItStands) {
    // Sixteen letters make two full blocks of eight, so a bad byte after them is found only if the
    // check resumes correctly once the blocks are skipped.
    const std::string Ascii = "abcdefghijklmnop";
    struct Case {
        std::string bytes;
        // The index is that of the sequence's first byte, not of the byte where it breaks: in the
        // last case 16 + 2 + 16 = 34 is where the cut-off E2 stands. npos means the bytes are well
        // formed throughout.
        std::size_t expected;
    } cases[] = {
        {"", std::string_view::npos},
        {Ascii, std::string_view::npos},
        {"\xC2\xB5\xE2\x82\xAC\xF0\x9F\x98\x80", std::string_view::npos},
        {"\x80", 0},                        // a follower alone
        {"a\xC2", 1},                       // cut short
        {"\xC0\xAF", 0},                   // overlong "/"
        {"\xE0\x80\xAF", 0},              // overlong, three bytes
        {"\xED\xA0\x80", 0},              // a surrogate
        {"\xF4\x90\x80\x80", 0},         // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0},    // five-byte form
        {"\xC2\x41", 0},                   // a follower that is none
        {Ascii + "\xFF", Ascii.size()},
        {Ascii + "\xC2\xB5" + Ascii + "\xE2\x82", 2 * Ascii.size() + 2},
    };
    // PrintToString escapes the bytes, which keeps a failure message readable although many inputs
    // are not valid text.
    for (const auto& c : cases)
        EXPECT_EQ(FirstInvalidUtf8Byte(c.bytes), c.expected) << testing::PrintToString(c.bytes);
}

TEST(Utf8, UnpairedSurrogateBecomesReplacementCharacter) {
    // EF BF BD is U+FFFD in UTF-8. A lone surrogate has no UTF-8 form of its own.
    EXPECT_EQ(Utf8(String(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(ExceptionTest, CarriesMessageAsUtf16AndUtf8) {
    const Exception e(u"Fehler µ");
    EXPECT_EQ(e.Message(), u"Fehler µ");
    EXPECT_STREQ(e.what(), "Fehler \xC2\xB5");
}

TEST(Ansi, EveryByteRoundTrips) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const String text = FromAnsi(all);
    // One character per byte, including the five bytes to which Windows-1252 assigns no character.
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(ToAnsi(text), all);
}

TEST(Ansi, MapsTheWindows1252Characters) {
    struct Case {
        unsigned char byte;
        Char character;
    };
    // 81, 8D, 8F, 90 and 9D are unassigned in Windows-1252 and map to the control character with
    // the same number, which keeps them reversible. 80, 92 and 9F show the range where byte and
    // code point differ.
    const Case cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8D, u'\u008D'},
        {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'}, {0x92, u'\u2019'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xB5, u'\u00B5'}, {0xFF, u'\u00FF'},
    };
    for (const auto& c : cases) {
        // The cast to int makes a failure print the byte's number instead of a raw character.
        EXPECT_EQ(FromAnsi(std::string(1, static_cast<char>(c.byte))), String(1, c.character)) << int(c.byte);
        EXPECT_EQ(ToAnsi(String(1, c.character)), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
    }
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // U+0080 and U+0085 are C1 controls whose bytes mean other characters.
    EXPECT_EQ(ToAnsi(u"a\u0100\u0080\u0085\u4E2Db"), "a????b");
    EXPECT_EQ(ToAnsi(u"x\U0001F600y"), "x?y");            // one character, one '?'
    EXPECT_EQ(ToAnsi(String(1, u'\xD800') + u"z"), "?z"); // unpaired surrogate
}

TEST(Bom, DetectsEncodingAndLength) {
    struct Case {
        std::string bytes;
        TBomEncoding encoding;
        // The number of bytes to skip before the text; 0 when there is no complete mark.
        Integer length;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFx", TBomEncoding::Utf8, 3}, {"\xFF\xFEx", TBomEncoding::Utf16LE, 2},
        {"\xFE\xFFx", TBomEncoding::Utf16BE, 2},  {"\xEF\xBB", TBomEncoding::None, 0}, // truncated mark
        {"abc", TBomEncoding::None, 0},           {"", TBomEncoding::None, 0},
    };
    for (const auto& c : cases) {
        const TBomInfo bom = DetectBom(c.bytes);
        EXPECT_EQ(bom.Encoding, c.encoding) << c.bytes;
        EXPECT_EQ(bom.Length, c.length) << c.bytes;
    }
}

TEST(TEncodingTest, EachEncodingWritesItsBytesAndPreamble) {
    struct Case {
        const TEncoding& encoding;
        std::string bytes;
        std::string preamble;
    };
    const String text = u"\u00e9\u20ac\U0001F600";
    // The UTF-16 rows pass an explicit length of 8 because their bytes include zeros, where a
    // plain literal would end. The supplementary character is one '?' in ANSI and ASCII, and the
    // pair D83D DE00 in UTF-16, with each unit's bytes in the encoding's order.
    const Case cases[] = {
        {TEncoding::ANSI(), "\xE9\x80?", ""},
        {TEncoding::ASCII(), "???", ""},
        {TEncoding::UTF8(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xEF\xBB\xBF"},
        {TEncoding::Unicode(), std::string("\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 8), "\xFF\xFE"},
        {TEncoding::BigEndianUnicode(), std::string("\0\xE9\x20\xAC\xD8\x3D\xDE\x00", 8), "\xFE\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.encoding.GetBytes(text), c.bytes) << Utf8(c.encoding.EncodingName());
        EXPECT_EQ(c.encoding.GetPreamble(), c.preamble) << Utf8(c.encoding.EncodingName());
    }
    // ANSI and ASCII are left out because they have already replaced characters with '?' and
    // cannot give the text back.
    for (const TEncoding* e : {&TEncoding::UTF8(), &TEncoding::Unicode(), &TEncoding::BigEndianUnicode()})
        EXPECT_EQ(e->GetString(e->GetBytes(text)), text);
    // ASCII ends at 7F, so E9 decodes to '?' and not to a Windows-1252 letter.
    EXPECT_EQ(TEncoding::ASCII().GetString("a\xE9"), u"a?");
    EXPECT_EQ(TEncoding::Unicode().GetString(std::string_view("a\0b", 3)), u"a\uFFFD"); // odd last byte
}

TEST(TEncodingTest, BufferEncodingFollowsTheByteOrderMark) {
    struct Case {
        std::string bytes;
        const TEncoding* expected;
        Integer length;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFx", &TEncoding::UTF8(), 3},
        {"\xFF\xFEx", &TEncoding::Unicode(), 2},
        {"\xFE\xFFx", &TEncoding::BigEndianUnicode(), 2},
        {"abc", &TEncoding::ANSI(), 0},
    };
    for (const auto& c : cases) {
        // A null pointer asks for detection. Without a mark the answer is ANSI with length 0.
        const TEncoding* found = nullptr;
        EXPECT_EQ(TEncoding::GetBufferEncoding(c.bytes, found), c.length) << c.bytes;
        // Compares addresses: the accessors must hand out the same object on every call.
        EXPECT_EQ(found, c.expected) << c.bytes;
    }
    // A given encoding is kept; its own preamble is measured, a foreign one is not.
    const TEncoding* given = &TEncoding::UTF8();
    EXPECT_EQ(TEncoding::GetBufferEncoding("\xEF\xBB\xBFx", given), 3);
    EXPECT_EQ(TEncoding::GetBufferEncoding("\xFF\xFEx", given), 0);
    EXPECT_EQ(given, &TEncoding::UTF8());
}

TEST(DecodeTextTest, MarkSelectsEncodingElseFallback) {
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xC2\xB5g"), u"\u00B5g");
    // The length 4 is given because the third byte is zero. After the mark, 00 B5 is read high
    // byte first.
    EXPECT_EQ(DecodeText(std::string("\xFE\xFF\0\xB5", 4)), u"\u00B5");
    EXPECT_EQ(DecodeText("\xB5g"), u"\u00B5g"); // Windows-1252 without a mark
    // The same two bytes would be two characters under the default fallback; here the caller's
    // choice of UTF-8 makes them one.
    EXPECT_EQ(DecodeText("\xC2\xB5", TEncoding::UTF8()), u"\u00B5");
    EXPECT_EQ(DecodeText(""), u"");
}
