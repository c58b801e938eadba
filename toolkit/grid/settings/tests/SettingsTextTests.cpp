// A settings file's text decoded in parts, in every encoding it is read in:
// the parts hold whole lines and together give the text whole.

#include "grid/GridIniEncoding.h"
#include "rtl/Convert.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Some three megabytes of lines ended by CR LF, LF and CR in turn, with
// characters of one, two and three bytes in UTF-8 (Ansi: those of
// Windows-1252 alone), and a last line without its break.
String LinesOfText(bool Ansi) {
    String Text;
    for (int i = 0; Text.size() < 3u << 20; ++i)
        Text += u"K" + IntToStr(i) + (Ansi ? u"=caf\u00e9 \u20ac" : u"=caf\u00e9 \u2603 \U0001D11E") +
                (i % 3 == 0   ? u"\r\n"
                 : i % 3 == 1 ? u"\n"
                              : u"\r");
    return Text + u"last";
}

std::string Utf16Bytes(const String& Text, bool BigEndian) {
    std::string Bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const Char C : Text) {
        const char Low = char(C & 0xFF), High = char(C >> 8);
        Bytes += BigEndian ? std::string{High, Low} : std::string{Low, High};
    }
    return Bytes;
}

TEST(SettingsText, EveryEncodingDecodesInPartsOfWholeLinesThatMakeTheText) {
    struct TCase {
        const char* Name;
        String Text;
        std::string Bytes;
    };
    const String Unicode = LinesOfText(false), Ansi = LinesOfText(true);
    const TCase Cases[] = {
        {"UTF-8", Unicode, Utf8(Unicode)},
        {"UTF-8 behind its mark", Unicode, "\xEF\xBB\xBF" + Utf8(Unicode)},
        {"Windows-1252", Ansi, ToAnsi(Ansi)},
        {"UTF-16", Unicode, Utf16Bytes(Unicode, false)},
        {"UTF-16 big-endian", Unicode, Utf16Bytes(Unicode, true)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        String Whole;
        std::vector<size_t> Sizes;
        bool WholeLines = true;
        DecodeSettingsTextInParts(Case.Bytes, [&](std::u16string_view Part) {
            if (!Whole.empty() && Whole.back() != u'\n') WholeLines = false;
            Whole.append(Part);
            Sizes.push_back(Part.size());
        });
        EXPECT_TRUE(Whole == Case.Text) << "the parts give another text";
        EXPECT_TRUE(DecodeSettingsText(Case.Bytes) == Case.Text);
        EXPECT_GT(Sizes.size(), 1u);
        EXPECT_TRUE(WholeLines) << "a part ends within a line";
    }
}

} // namespace
