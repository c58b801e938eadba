// How a damaged settings value is quoted in a message: short, cut between
// the characters a reader sees, every code point that would not show (or
// would act on the message) written as its code.
#include "ColumnGridTestSupport.h"
#include "rtl/Character.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace persisted_quoting {
namespace {

using PersistedQuotingTest = ColumnGridTest;

// A damaged column count quoted in the refusal of a column state, and the
// message whole.
struct TRefusal {
    std::u16string Quote, Message;
};
TRefusal RefusalOfCount(TTestColumnGrid* Grid, const std::u16string& Count) {
    const std::u16string Said = u"' is not a valid integer value (in the column state '";
    try {
        Grid->StringToColumnStates(Count + u"#50#0#1");
    } catch (const Exception& E) {
        const std::u16string Message = E.Message();
        const size_t End = Message.find(Said);
        if (Message.rfind(u"'", 0) != 0 || End == std::u16string::npos) return {u"(other message)", Message};
        return {Message.substr(1, End - 1), Message};
    }
    return {u"(taken)", {}};
}

// Unicode's default-ignorable code points (the Default_Ignorable_Code_Point
// property, unassigned ones reserved as such included).
struct TRange {
    char32_t First, Last;
};
constexpr TRange DefaultIgnorable[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// What must never stand raw in a quote: a control, a surrogate, a
// noncharacter or a default-ignorable code point.
bool MustBeCoded(char32_t C) {
    const bool Ignorable = std::any_of(std::begin(DefaultIgnorable), std::end(DefaultIgnorable),
                                       [C](const TRange& R) { return C >= R.First && C <= R.Last; });
    const bool Noncharacter = (C >= 0xFDD0 && C <= 0xFDEF) || (C & 0xFFFE) == 0xFFFE;
    return C <= 0x1F || (C >= 0x7F && C <= 0x9F) || (C >= 0xD800 && C <= 0xDFFF) || Noncharacter || Ignorable;
}

std::u16string Units(char32_t C) {
    if (C < 0x10000) return std::u16string(1, char16_t(C));
    return {char16_t(0xD800 + ((C - 0x10000) >> 10)), char16_t(0xDC00 + ((C - 0x10000) & 0x3FF))};
}

std::u16string Repeated(std::u16string_view Text, size_t Times) {
    std::u16string Result;
    for (size_t i = 0; i < Times; ++i) Result += Text;
    return Result;
}

// The code points of a quote, its codes read back: "<U+FE0F>" is U+FE0F.
// Each code point comes with whether it stood raw.
struct TQuotedPoint {
    char32_t Code;
    bool Raw;
};
std::vector<TQuotedPoint> ReadBack(const std::u16string& Quote) {
    std::vector<TQuotedPoint> Points;
    for (size_t i = 0; i < Quote.size();) {
        if (Quote.compare(i, 3, u"<U+") == 0) {
            const size_t End = Quote.find(u'>', i);
            Points.push_back({char32_t(std::stoul(Utf8(Quote.substr(i + 3, End - i - 3)), nullptr, 16)), false});
            i = End + 1;
            continue;
        }
        const bool Pair = Quote[i] >= 0xD800 && Quote[i] <= 0xDBFF && i + 1 < Quote.size() &&
                          Quote[i + 1] >= 0xDC00 && Quote[i + 1] <= 0xDFFF;
        Points.push_back(
            {Pair ? 0x10000 + ((char32_t(Quote[i]) - 0xD800) << 10) + (Quote[i + 1] - 0xDC00) : char32_t(Quote[i]),
             true});
        i += Pair ? 2 : 1;
    }
    return Points;
}

TEST_F(PersistedQuotingTest, InvisibleCodePointsAreWrittenAsTheirCodesAndTheCutKeepsCharactersWhole) {
    const std::u16string Sevens(40, u'7');
    const std::u16string Zalgo = u"e" + Repeated(u"\u0301", 200);
    // A family: man, woman, girl joined by zero-width joiners.
    const std::u16string Family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const struct {
        const char* Name;
        std::u16string Text, Quote;
    } Cases[] = {
        {"variation selector 16", u"6\uFE0F" u"0", u"6<U+FE0F>0"},
        {"combining grapheme joiner", u"6\u034F" u"0", u"6<U+034F>0"},
        {"hangul fillers", u"\u3164\u115F\u1160\uFFA0", u"<U+3164><U+115F><U+1160><U+FFA0>"},
        {"a default-ignorable unassigned code point", u"6\u2065" u"0", u"6<U+2065>0"},
        {"mongolian variation selectors", u"6\u180B\u180F", u"6<U+180B><U+180F>"},
        {"khmer inherent vowels", u"6\u17B4\u17B5", u"6<U+17B4><U+17B5>"},
        {"reserved default-ignorable FFF0", u"6\uFFF0", u"6<U+FFF0>"},
        {"noncharacters", u"\uFDD0\uFDEF\uFFFE\uFFFF", u"<U+FDD0><U+FDEF><U+FFFE><U+FFFF>"},
        {"noncharacters past the basic plane", u"\U0001FFFE\U0010FFFF", u"<U+1FFFE><U+10FFFF>"},
        {"a variation selector past the basic plane", u"6\U000E0100", u"6<U+E0100>"},
        {"unassigned tag characters", u"6\U000E0002\U000E0FFF", u"6<U+E0002><U+E0FFF>"},
        {"a letter keeps its mark", u"e\u0301", u"e\u0301"},
        {"a mark opening the value sits on no letter", u"\u0301\u0302" u"5", u"<U+0301><U+0302>5"},
        {"a mark after a control sits on no letter", u"\x01\u0301", u"<U+0001><U+0301>"},
        {"a mark after a variation selector sits on no letter", u"6\uFE0F\u0301", u"6<U+FE0F><U+0301>"},
        {"marks after a variation selector", u"6\uFE0F\u0301\u0302" u"0", u"6<U+FE0F><U+0301><U+0302>0"},
        {"a mark after a zero-width joiner", u"\U0001F468\u200D\u0301", u"\U0001F468<U+200D><U+0301>"},
        {"a mark after a filler", u"\u3164\u0301", u"<U+3164><U+0301>"},
        {"a mark after a noncharacter", u"\uFDD0\u0301", u"<U+FDD0><U+0301>"},
        {"a spacing mark after a variation selector", u"\u0915\uFE0F\u093F", u"\u0915<U+FE0F><U+093F>"},
        {"an enclosing mark after a variation selector", u"1\uFE0F\u20E3", u"1<U+FE0F><U+20E3>"},
        {"a letter's marks before its selector", u"e\u0301\u0302\uFE0F", u"e\u0301\u0302<U+FE0F>"},
        {"a letter and its mark at the cut", Sevens.substr(1) + u"e\u0301" u"1", Sevens.substr(1) + u"e\u0301..."},
        {"a letter and its mark past the cut", Sevens + u"e\u0301", Sevens + u"..."},
        {"a joined emoji sequence at the cut", Sevens.substr(1) + Family + u"1",
         Sevens.substr(1) + u"\U0001F468<U+200D>\U0001F469<U+200D>\U0001F467..."},
        {"a joined emoji sequence past the cut", Sevens + Family, Sevens + u"..."},
        {"a flag at the cut", Sevens.substr(1) + u"\U0001F1E9\U0001F1EA" u"1",
         Sevens.substr(1) + u"\U0001F1E9\U0001F1EA..."},
        {"forty letters with marks", Repeated(u"e\u0301", 40), Repeated(u"e\u0301", 40)},
        {"marks past the code points a quote holds", Repeated(u"e\u0301\u0302\u0303", 41),
         Repeated(u"e\u0301\u0302\u0303", 40) + u"..."},
        {"a letter with more marks than a quote holds", u"ab" + Zalgo, u"ab..."},
        {"nothing but such a letter", Zalgo, u"..."},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Utf8(RefusalOfCount(Grid, C.Text).Quote), Utf8(C.Quote)) << C.Name;
}

// Every code point: in runs of forty neighbours, and of twenty each after a
// letter, after a control (opening a character of its own, as at the start
// of a value) and after a letter with a variation selector (written as its
// code). What must not stand raw is written as its code, a combining mark
// stands raw only right after a code point that does, and the quote reads
// back as the value, nothing lost or added.
TEST_F(PersistedQuotingTest, EveryCodePointIsQuotedRawOrAsItsCodeAndNothingInvisibleStandsRaw) {
    std::vector<std::u16string> Failures;
    const auto Check = [&](const std::u16string& Text) {
        const std::u16string Quote = RefusalOfCount(Grid, Text).Quote;
        std::u16string Back;
        bool AfterRaw = false;
        for (const TQuotedPoint& P : ReadBack(Quote)) {
            if (P.Raw && (MustBeCoded(P.Code) || (IsCombiningMark(P.Code) && !AfterRaw))) Failures.push_back(Quote);
            AfterRaw = P.Raw;
            Back += Units(P.Code);
        }
        if (Back != Text) Failures.push_back(Quote);
    };
    const char32_t Last = 0x10FFFF;
    for (char32_t From = 0; From <= Last && Failures.size() < 10; From += 40) {
        std::u16string Run, AfterLetters[2], AfterControls[2], AfterSelectors[2];
        for (char32_t C = From; C < From + 40 && C <= Last; ++C) {
            if (C == u'#') continue; // it parts the fields of a state
            Run += Units(C);
            AfterLetters[(C - From) / 20] += u"a" + Units(C);
            AfterControls[(C - From) / 20] += u"\x01" + Units(C);
            AfterSelectors[(C - From) / 20] += u"a\uFE0F" + Units(C);
        }
        Check(Run);
        for (int Half : {0, 1}) {
            Check(AfterLetters[Half]);
            Check(AfterControls[Half]);
            Check(AfterSelectors[Half]);
        }
    }
    EXPECT_TRUE(Failures.empty()) << Failures.size() << " quotes, the first: " << Utf8(Failures.front());
}

} // namespace
} // namespace persisted_quoting
