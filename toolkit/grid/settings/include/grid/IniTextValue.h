#pragma once
// How a text a grid keeps in an INI file (print titles and title lines,
// page-number texts, date formats, font names) is written as a key's value
// so that it reads back exactly, whatever it holds.
//
// A value not between double quotes is read as such values always were: as
// it stands, or, for a key whose line breaks were always written as "\n"
// (the title lines), with every "\n" a line break. A text that reads back
// from such a value is written so. Any other is written between double
// quotes: a text with a blank (space or tab) at an end, which an INI reader
// trims; one that starts with a double quote, which would read as quoted;
// one holding a line break, which would end the line; and one that such a
// key would misread, a title line holding "\n" itself ("C:\new").
//
// Between the quotes, "\n" stands for a line feed, "\r" for a carriage
// return and "\\" for a backslash; the writer doubles every backslash.
// A backslash before any other character stands for itself, as it did in
// values quoted before there were escapes.
//
// Compatibility: unquoted values, all values written before texts were
// quoted among them, read exactly as before. Texts were first quoted only
// for a blank at an end or a leading double quote, with nothing escaped
// between the quotes; such a value reads as it did unless it holds "\\",
// "\n" or "\r" between the quotes (for the title lines "\n" was a line
// break already, and still is).

#include "rtl/Types.h"

#include <string_view>

namespace persisted {

// How a key's value not between quotes has always been read.
enum class TUnquotedValue {
    AsItStands,
    // Every "\n" a line break (a line feed here).
    BreaksEscaped,
};

inline bool IsIniBlank(Char C) {
    return C == u' ' || C == u'\t';
}

inline bool IsLineBreak(Char C) {
    return C == u'\r' || C == u'\n';
}

// The text a value not between quotes holds.
inline String TextOfUnquotedValue(std::u16string_view Value, TUnquotedValue Reading) {
    if (Reading == TUnquotedValue::AsItStands) return String(Value);
    String Text;
    for (size_t i = 0; i < Value.size(); ++i)
        if (Value[i] == u'\\' && i + 1 < Value.size() && Value[i + 1] == u'n') {
            Text += u'\n';
            ++i;
        } else {
            Text += Value[i];
        }
    return Text;
}

// `Text` as a value not between quotes, when one reads back as it.
// An INI reader trims blanks at the ends of a value and takes one that
// starts with a double quote as quoted.
inline bool UnquotedValueOfText(std::u16string_view Text, TUnquotedValue Reading, String& Value) {
    Value.clear();
    for (const Char C : Text)
        if (C == u'\n' && Reading == TUnquotedValue::BreaksEscaped)
            Value += u"\\n";
        else if (IsLineBreak(C))
            return false;
        else
            Value += C;
    if (!Value.empty() && (IsIniBlank(Value.front()) || IsIniBlank(Value.back()) || Value.front() == u'"'))
        return false;
    return TextOfUnquotedValue(Value, Reading) == Text;
}

// The characters an escape between quotes stands for, by the letter after
// the backslash; 0 for a backslash that stands for itself.
inline Char Escaped(Char Letter) {
    switch (Letter) {
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u'\\':
        return u'\\';
    default:
        return 0;
    }
}

// The value an INI file holds for `Text`.
inline String IniValueOfText(std::u16string_view Text, TUnquotedValue Reading = TUnquotedValue::AsItStands) {
    String Value;
    if (UnquotedValueOfText(Text, Reading, Value)) return Value;
    Value = u"\"";
    for (const Char C : Text) {
        if (C == u'\n') {
            Value += u"\\n";
        } else if (C == u'\r') {
            Value += u"\\r";
        } else if (C == u'\\') {
            Value += u"\\\\";
        } else {
            Value += C;
        }
    }
    return Value + u"\"";
}

// The text an INI value holds.
inline String TextOfIniValue(std::u16string_view Value, TUnquotedValue Reading = TUnquotedValue::AsItStands) {
    if (Value.size() < 2 || Value.front() != u'"' || Value.back() != u'"')
        return TextOfUnquotedValue(Value, Reading);
    const std::u16string_view Quoted = Value.substr(1, Value.size() - 2);
    String Text;
    for (size_t i = 0; i < Quoted.size(); ++i) {
        const Char Letter = Quoted[i] == u'\\' && i + 1 < Quoted.size() ? Escaped(Quoted[i + 1]) : Char(0);
        if (Letter != 0) {
            Text += Letter;
            ++i;
        } else {
            Text += Quoted[i];
        }
    }
    return Text;
}

} // namespace persisted
