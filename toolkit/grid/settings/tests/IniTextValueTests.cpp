// Every text a grid keeps in an INI file reads back exactly through the
// file, and one that reads back unquoted, as files have always held it, is
// written so.

#include "grid/IniTextValue.h"
#include "rtl/Convert.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

namespace {

using persisted::TUnquotedValue;

// Every text up to four characters long of the characters that matter to
// the rule: blanks, quotes, backslashes, the escapes' letters and breaks.
std::vector<String> ShortTexts() {
    const String Alphabet = u"a \t\"\\nr\r\n";
    std::vector<String> Texts{u""};
    for (size_t From = 0; Texts[From].size() < 4; ++From)
        for (const Char C : Alphabet)
            Texts.push_back(Texts[From] + C);
    return Texts;
}

// Whether `Text` is written as it has always been: as it stands, or with
// each line feed as "\n" for a key whose breaks were always escaped.
bool WrittenAsEver(const String& Text, TUnquotedValue Reading) {
    const bool BlankEnd =
        !Text.empty() && (persisted::IsIniBlank(Text.front()) || persisted::IsIniBlank(Text.back()));
    const bool LeadingQuote = !Text.empty() && Text.front() == u'"';
    if (BlankEnd || LeadingQuote || Text.find(u'\r') != String::npos) return false;
    if (Reading == TUnquotedValue::AsItStands) return Text.find(u'\n') == String::npos;
    return Text.find(u"\\n") == String::npos;
}

String EscapedBreaks(const String& Text) {
    String Value;
    for (const Char C : Text)
        Value += C == u'\n' ? String(u"\\n") : String(1, C);
    return Value;
}

TEST(IniTextValue, EveryShortTextReadsBackThroughAFileAndOnlyThoseThatMustAreQuoted) {
    const std::vector<String> Texts = ShortTexts();
    for (const TUnquotedValue Reading : {TUnquotedValue::AsItStands, TUnquotedValue::BreaksEscaped}) {
        SCOPED_TRACE(Reading == TUnquotedValue::AsItStands ? "as it stands" : "breaks escaped");
        TMemIniFile Written{String()};
        for (size_t i = 0; i < Texts.size(); ++i) {
            const String Value = persisted::IniValueOfText(Texts[i], Reading);
            const String AsEver = Reading == TUnquotedValue::AsItStands ? Texts[i] : EscapedBreaks(Texts[i]);
            EXPECT_EQ(Value == AsEver, WrittenAsEver(Texts[i], Reading)) << Utf8(Value);
            Written.WriteString(u"S", u"K" + IntToStr(Integer(i)), Value);
        }
        TStringList Lines;
        Written.GetStrings(Lines);
        TMemIniFile Read{String()};
        Read.SetStrings(Lines);
        for (size_t i = 0; i < Texts.size(); ++i)
            EXPECT_EQ(Utf8(persisted::TextOfIniValue(Read.ReadString(u"S", u"K" + IntToStr(Integer(i)), u"?"),
                                                     Reading)),
                      Utf8(Texts[i]))
                << Utf8(persisted::IniValueOfText(Texts[i], Reading));
    }
}

} // namespace
