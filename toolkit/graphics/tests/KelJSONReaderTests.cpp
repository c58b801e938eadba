/*
 * Runs the JSON reader over short literal documents and checks the tokens, values, messages and
 * fault places it gives back. Two helpers carry the larger tables: Walk pulls a whole document and
 * lets Peek choose each read, while ReadElement runs one read inside an array and turns an
 * exception into its message, so good and bad input fit the same table. Reads have to follow the
 * nesting of the document, opening a container before its contents and closing it before what
 * comes next. The last test uses the character-level stream reader directly.
 */
#include "KelJSONTestSupport.h"
#include "kel/KelJSONReader.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "rtltesting/ExceptionMessage.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <typeindex>

namespace {

// Every token of the document, one word each, read by the operation Peek
// suggests: names end in ':', texts stand in quotes, numbers as ReadString
// gives them.
String Walk(TKelJSONReader& AReader) {
    String tokens;
    // Peek does not consume, so each branch below has to read the token it was given or the loop
    // would never move on. A fault in the document leaves the loop as an exception, and the words
    // gathered so far are lost.
    for (TKelJSONToken token = AReader.Peek(); token != jstoEOF; token = AReader.Peek()) {
        if (!tokens.empty()) tokens += u' ';
        switch (token) {
        case jstoBeginObject:
            AReader.ReadBeginObject();
            tokens += u"{";
            break;
        case jstoEndObject:
            AReader.ReadEndObject();
            tokens += u"}";
            break;
        case jstoBeginArray:
            AReader.ReadBeginArray();
            tokens += u"[";
            break;
        case jstoEndArray:
            AReader.ReadEndArray();
            tokens += u"]";
            break;
        case jstoName:
            tokens += AReader.ReadName() + u":";
            break;
        case jstoBoolean:
            tokens += AReader.ReadBoolean() ? u"true" : u"false";
            break;
        case jstoNull:
            AReader.ReadNull();
            tokens += u"null";
            break;
        case jstoText:
            tokens += u"\"" + AReader.ReadString() + u"\"";
            break;
        case jstoNumber:
            // Read as text and not as a double, so that the spelling survives: 1.50 stays 1.50.
            tokens += AReader.ReadString();
            break;
        // The loop condition already stops at this token, so the branch is not entered; it
        // completes the switch.
        case jstoEOF:
            break;
        }
    }
    return tokens;
}

String Walk(std::string_view ADocument) {
    // The temporary reader lives until the end of this statement, so the words are complete before
    // it is freed.
    return Walk(*ReaderOf(ADocument));
}

// What a read of the only element of the array "[<element>]" gives: its
// result, or the message of the exception it raises.
String ReadElement(std::string_view AElement, const std::function<String(TKelJSONReader&)>& ARead) {
    // The brackets are needed because a bare value is refused at the top level. The closing one
    // also ends a number, which would otherwise run into the end of the input.
    TReaderPtr reader = ReaderOf("[" + std::string(AElement) + "]");
    // Stands outside the try, so a failure to open the array reaches the test as an exception and
    // is not mistaken for the result of the read.
    reader->ReadBeginArray();
    try {
        return ARead(*reader);
    } catch (const Exception& error) {
        return error.Message();
    }
}

// These four turn each typed result into text, so that values and exception messages can be
// compared in one column.
const auto ReadInteger = [](TKelJSONReader& r) { return IntToStr(r.ReadInteger()); };
const auto ReadInt64 = [](TKelJSONReader& r) { return IntToStr(r.ReadInt64()); };
const auto ReadDouble = [](TKelJSONReader& r) { return FloatToStr(r.ReadDouble()); };
const auto ReadString = [](TKelJSONReader& r) { return r.ReadString(); };

TEST(KelJSONReader, ReadsEveryKindOfTokenInOrder) {
    TReaderPtr reader =
        ReaderOf("{\"name\":\"Tesvorik \\u00E9\",\"values\":[1,-2.5e3,true,False,nULL,{},[]],\"empty\":{}}");
    EXPECT_EQ(reader->Peek(), jstoBeginObject);
    reader->ReadBeginObject();
    EXPECT_TRUE(reader->HasNext());
    EXPECT_EQ(reader->Peek(), jstoName);
    // PeekName leaves the name pending, so ReadName returns the same one right after it.
    EXPECT_EQ(reader->PeekName(), u"name");
    EXPECT_EQ(reader->ReadName(), u"name");
    EXPECT_EQ(reader->Peek(), jstoText);
    EXPECT_EQ(reader->ReadString(), u"Tesvorik \u00E9");
    EXPECT_EQ(reader->ReadName(), u"values");
    reader->ReadBeginArray();
    EXPECT_EQ(reader->Peek(), jstoNumber);
    EXPECT_EQ(reader->ReadInteger(), 1);
    EXPECT_EQ(reader->ReadDouble(), -2500.0);
    EXPECT_EQ(reader->Peek(), jstoBoolean);
    EXPECT_TRUE(reader->ReadBoolean());
    // Literals are matched without regard to case: the document spells this one False and the next
    // one nULL.
    EXPECT_FALSE(reader->ReadBoolean());
    EXPECT_TRUE(reader->IsNull());
    // IsNull only looks; the null has to be read before the reader can go on to the object.
    reader->ReadNull();
    reader->ReadBeginObject();
    EXPECT_FALSE(reader->HasNext());
    reader->ReadEndObject();
    reader->ReadBeginArray();
    EXPECT_EQ(reader->Peek(), jstoEndArray);
    reader->ReadEndArray();
    EXPECT_FALSE(reader->HasNext());
    reader->ReadEndArray();
    // Walk takes over in the middle, still inside the outer object, so its words begin with a name
    // and end with a brace it did not open.
    EXPECT_EQ(Walk(*reader), u"empty: { } }");
    // Only the ends of containers answer false; the end of the document does not.
    EXPECT_TRUE(reader->HasNext());
    EXPECT_TRUE(reader->Eof());
}

TEST(KelJSONReader, WhitespaceMayStandBetweenAnyTwoTokens) {
    EXPECT_EQ(Walk(" [ 1 , 2 ] "), u"[ 1 2 ]");
    // Blanks between tokens disappear while those inside quotes stay. The form feed counts as a
    // blank too, although the JSON standard does not list it.
    EXPECT_EQ(Walk("\t{\r\n \"a\" \f: \"  b\" ,\"c\":[ ]}\r\n  \n"), u"{ a: \"  b\" c: [ ] }");
    EXPECT_EQ(Walk("[]"), u"[ ]");
    EXPECT_EQ(Walk("{}"), u"{ }");
    EXPECT_EQ(Walk("{\"a\":{}\n}"), u"{ a: { } }");
}

TEST(KelJSONReader, MalformedDocumentsRaiseTheirOwnException) {
    using R = TKelJSONReader;
    struct Case {
        const char* Document;
        // Holds the exact class, so a base class or a sibling with the same message does not pass.
        std::type_index Type;
        const Char* Message;
    };
    // The table keeps only the pointer from c_str, so this string has to be declared before it and
    // stay unchanged while the cases run.
    const String expectedValue = u"Value expected but invalid character found";
    // A comma promises something: after it an array lacks a value and an object lacks a name.
    // Input that stops after a whole literal, as in [true, leaves the array unterminated, but
    // stopping inside a literal or after the digits of [12 counts as the end of the input, since
    // the token was not finished.
    const Case cases[] = {
        {"", typeid(R::EObjectOrArrayExpected), u"Object or array expected as top-level value"},
        {"  \r\n", typeid(R::EObjectOrArrayExpected), u"Object or array expected as top-level value"},
        {"\"a\"", typeid(R::EObjectOrArrayExpected), u"Object or array expected as top-level value"},
        {"12", typeid(R::EObjectOrArrayExpected), u"Object or array expected as top-level value"},
        {"{} x", typeid(R::EMultipleRootNotAllowed), u"Multiple root values not allowed"},
        {"[][]", typeid(R::EMultipleRootNotAllowed), u"Multiple root values not allowed"},
        {"[1 2]", typeid(R::EUnterminatedArray), u"Unterminated array"},
        {"[true", typeid(R::EUnterminatedArray), u"Unterminated array"},
        {"[\"a\"x]", typeid(R::EUnterminatedArray), u"Unterminated array"},
        {"{\"a\":1 \"b\":2}", typeid(R::EUnterminatedObject), u"Unterminated object"},
        {"{a:1}", typeid(R::ENameExpected), u"Name expected"},
        {"{'a':1}", typeid(R::ENameExpected), u"Name expected"},
        {"{\"a\":1,}", typeid(R::ENameExpected), u"Name expected"},
        {"{\"a\" 1}", typeid(R::EColonExpected), u"Colon expected"},
        {"{\"a\"=1}", typeid(R::EColonExpected), u"Colon expected"},
        {"[1,]", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"[,1]", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"[/*c*/1]", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"['a']", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"[tru,1]", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"[truex]", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"[nil]", typeid(R::EExpectedValue), expectedValue.c_str()},
        {"[tr", typeid(TKelJSONStreamReader::EEndOfInputReached), u"End of JSON input reached."},
        {"[12", typeid(TKelJSONStreamReader::EEndOfInputReached), u"End of JSON input reached."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Document);
        try {
            // Walking to the end matters: the fault in a document such as {} x only shows after
            // the root value is closed.
            Walk(c.Document);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            // The exception is caught by reference, so typeid gives the class that was thrown and
            // not Exception.
            EXPECT_EQ(std::type_index(typeid(error)), c.Type);
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

// Each fault tells where it was found: at the character that breaks the
// document, or at the end of an input that stops too early.
TEST(KelJSONReader, FaultsComeWithTheirPlace) {
    struct Case {
        const char* Document;
        // Position counts characters from 0, while Line and Column count from 1. In [1 2] the 2 is
        // the fourth character, hence position 3 and column 4.
        Int64 Position;
        Integer Line;
        Integer Column;
    };
    const Case cases[] = {
        {"[1 2]", 3, 1, 4},                         // unterminated array, at the 2
        {"{\n  \"a\": 1\n  \"b\": 2\n}", 13, 3, 3}, // unterminated object, at "b"
        {"[\n 12x]", 5, 2, 4},                      // a number broken by the x
        {"[\n  tru,1]", 7, 2, 6},                   // a literal broken by the comma
        {"{\"a\":1} x", 8, 1, 9},                   // a second root value
        {"{\r\n\"a\" 1}", 7, 2, 5},                 // no colon; a CR LF ends a line too
        {"[tr", 3, 1, 4},                           // the end of the input
        {"", 0, 1, 1},                              // nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Document);
        try {
            Walk(c.Document);
            ADD_FAILURE() << "no exception";
        } catch (const EKelJSONReadError& error) {
            EXPECT_EQ(error.Position(), c.Position);
            EXPECT_EQ(error.Line(), c.Line);
            EXPECT_EQ(error.Column(), c.Column);
        }
    }
    // A typed read of the wrong token tells where that token stands.
    TReaderPtr reader = ReaderOf("[\n  true]");
    reader->ReadBeginArray();
    try {
        reader->ReadString();
        ADD_FAILURE() << "no exception";
    } catch (const TKelJSONReader::EInvalidStateException& error) {
        // The blanks before the token are skipped first, so the line is that of true and not that
        // of the bracket where the reader stood.
        EXPECT_EQ(error.Line(), 2);
    }
}

TEST(KelJSONReader, NumberGrammar) {
    struct Case {
        const char* Element;
        const Char* Text; // as ReadString gives it, or the exception's message
    };
    const Char* invalid = u"Value expected but invalid character found";
    // Numbers with a fraction or an exponent keep their spelling, but -0 is an integer and loses
    // its sign. A leading zero may not be followed by another digit, a point or an exponent needs
    // a digit after it, and an exponent cannot be followed by a fraction.
    const Case cases[] = {
        {"0", u"0"},
        {"-0", u"0"},
        {"12", u"12"},
        {"0.5", u"0.5"},
        {"1.50", u"1.50"},
        {"1e5", u"1e5"},
        {"1E+5", u"1E+5"},
        {"-12.5e-3", u"-12.5e-3"},
        {"9223372036854775807", u"9223372036854775807"},
        {"-9223372036854775808", u"-9223372036854775808"},
        {"01", invalid},
        {"-01", invalid},
        {"+1", invalid},
        {".5", invalid},
        {"1.", invalid},
        {"-", invalid},
        {"1e", invalid},
        {"1e+", invalid},
        {"1e5.0", invalid},
        {"--1", invalid},
        {"1-", invalid},
        {"1.5.2", invalid},
        {"1x", invalid},
        {"1\"", invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadElement(c.Element, ReadString), c.Text) << c.Element;

    // A number may take up to 254 characters.
    EXPECT_EQ(ReadElement("1" + std::string(253, '0'), ReadString).size(), 254u);
    // One more zero makes 255 characters, and the number is refused with the same message as one
    // that breaks the grammar.
    EXPECT_EQ(ReadElement("1" + std::string(254, '0'), ReadString), invalid);
}

TEST(KelJSONReader, IntegersKeepTheirValueUpToTheLimitsOf64Bits) {
    // The third number is 2 to the power 63, one more than the largest Int64. As a power of two it
    // is exact as a double, so the check below can use plain equality.
    TReaderPtr reader = ReaderOf("[9223372036854775807,-9223372036854775808,9223372036854775808,-0]");
    reader->ReadBeginArray();
    EXPECT_EQ(reader->ReadInt64(), std::numeric_limits<Int64>::max());
    EXPECT_EQ(reader->ReadInt64(), std::numeric_limits<Int64>::min());
    // One beyond the range stays a number text, which no 64-bit read accepts.
    EXPECT_EQ(reader->ReadDouble(), 9223372036854775808.0);
    EXPECT_EQ(reader->ReadInt64(), 0);
}

TEST(KelJSONReader, TypedReadsAcceptTheirTokensAndConvertTexts) {
    struct Case {
        const char* Element;
        // A read without a result uses the comma operator to hand back a String after it, because
        // ReadElement needs one.
        std::function<String(TKelJSONReader&)> Read;
        const Char* Result; // the value's text, or the exception's message
    };
    // Both integer reads name state 11, whatever the width, so one message serves the two.
    const Char* expected11 = u"Invalid Json parser state. Expected state: 11";
    // An integer read asks for a whole value in range, not for a certain spelling: 2.0 and 1e3
    // pass, 1.5 has a fraction, and 2.5e9 is whole but above 2147483647. These refusals are state
    // errors, while a text that is no number at all gives the conversion message.
    const Case cases[] = {
        {"2147483647", ReadInteger, u"2147483647"},
        {"-2147483648", ReadInteger, u"-2147483648"},
        {"2147483648", ReadInteger, expected11},
        {"2147483648", ReadInt64, u"2147483648"},
        {"2.0", ReadInteger, u"2"},
        {"1e3", ReadInt64, u"1000"},
        {"1.5", ReadInteger, expected11},
        {"2.5e9", ReadInteger, expected11},
        {"9223372036854775808", ReadInt64, expected11},
        {"\"42\"", ReadInteger, u"42"},
        {"\"2.0\"", ReadInt64, u"2"},
        {"\"x\"", ReadInteger, u"'x' is not a valid floating point value"},
        {"true", ReadInteger, expected11},
        {"7", ReadDouble, u"7"},
        {"-1.25e2", ReadDouble, u"-125"},
        {"\"0.5\"", ReadDouble, u"0.5"},
        {"1e999", ReadDouble, u"'1e999' is not a valid floating point value"},
        {"null", ReadDouble, u"Invalid Json parser state. Expected state: 12"},
        {"1", [](TKelJSONReader& r) { return BoolToStr(r.ReadBoolean()); },
         u"Invalid Json parser state. Expected state: 5"},
        {"1", [](TKelJSONReader& r) { return (r.ReadNull(), String(u"null")); },
         u"Invalid Json parser state. Expected state: 7"},
        {"null", ReadString, u"Invalid Json parser state. Expected state: 8"},
        {"{}", [](TKelJSONReader& r) { return (r.ReadBeginArray(), String()); },
         u"Invalid Json parser state. Expected state: 3"},
        {"[]", [](TKelJSONReader& r) { return (r.ReadBeginObject(), String()); },
         u"Invalid Json parser state. Expected state: 1"},
        {"{}", [](TKelJSONReader& r) { return (r.ReadBeginObject(), r.ReadEndArray(), String()); },
         u"Invalid Json parser state. Expected state: 4"},
        {"[]", [](TKelJSONReader& r) { return (r.ReadBeginArray(), r.ReadEndObject(), String()); },
         u"Invalid Json parser state. Expected state: 2"},
        {"{\"a\":1}", [](TKelJSONReader& r) { return (r.ReadBeginObject(), r.ReadString()); },
         u"Invalid Json parser state. Expected state: 8"},
        {"{\"a\":1}", [](TKelJSONReader& r) { return (r.ReadBeginObject(), r.ReadName(), r.ReadName()); },
         u"Invalid Json parser state. Expected state: 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadElement(c.Element, c.Read), c.Result) << c.Element;

    // The array has not been opened, so the pending token is its bracket and the boolean read is
    // refused at the top level too.
    EXPECT_EQ(MessageOf<TKelJSONReader::EInvalidStateException>([] { ReaderOf("[]")->ReadBoolean(); }),
              u"Invalid Json parser state. Expected state: 5");
}

TEST(KelJSONReader, ATextThatFailsToConvertStaysPending) {
    TReaderPtr reader = ReaderOf("[\"1.5\",\"abc\"]");
    reader->ReadBeginArray();
    // The text is a number but not a whole one, so the integer read refuses it. It must not be
    // consumed, or the double read below would find abc instead of 1.5.
    EXPECT_THROW(reader->ReadInteger(), TKelJSONReader::EInvalidStateException);
    EXPECT_EQ(reader->Peek(), jstoText);
    EXPECT_EQ(reader->ReadDouble(), 1.5);
    // Here the text is no number, which raises a conversion error and not a state error; the text
    // can still be read as a string afterwards.
    EXPECT_THROW(reader->ReadDouble(), EConvertError);
    EXPECT_EQ(reader->ReadString(), u"abc");
    reader->ReadEndArray();
    EXPECT_TRUE(reader->Eof());
}

TEST(KelJSONReader, NumbersReadTheSameWhateverTheDecimalSeparator) {
    // FormatSettings is global, so a copy is kept to put back after the reads.
    const TFormatSettings saved = FormatSettings;
    // Point and comma change roles, so a conversion that followed these settings would not take
    // 1.5 as one and a half.
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    TReaderPtr reader = ReaderOf("[1.5,\"2.5\",2.0]");
    reader->ReadBeginArray();
    const Double number = reader->ReadDouble();
    const Double text = reader->ReadDouble();
    const Integer whole = reader->ReadInteger();
    // Restored before the checks, so that the values are compared and printed under the usual
    // settings.
    FormatSettings = saved;
    EXPECT_EQ(number, 1.5);
    EXPECT_EQ(text, 2.5);
    EXPECT_EQ(whole, 2);
}

TEST(KelJSONReader, StringsAreUnescapedAndNamesKeptAsWritten) {
    TReaderPtr reader = ReaderOf(
        "{\"a\\u0041\\\"\":\"\\\\ \\/ \\b\\f\\n\\r\\t \\u00e9\\u20AC \\\"q\\\"\", \"b\":\"\xE9\x80\"}");
    reader->ReadBeginObject();
    EXPECT_EQ(reader->Peek(), jstoName);
    EXPECT_EQ(reader->PeekName(), u"a\\u0041\\\"");
    EXPECT_EQ(reader->ReadName(), u"a\\u0041\\\"");
    EXPECT_EQ(reader->ReadString(), u"\\ / \b\f\n\r\t \u00E9\u20AC \"q\"");
    EXPECT_EQ(reader->ReadName(), u"b");
    // Bytes are characters of the ANSI code page.
    EXPECT_EQ(reader->ReadString(), u"\u00E9\u20AC");
    reader->ReadEndObject();
}

TEST(KelJSONReader, BadEscapesRaiseWithThePositionOfTheBackslash) {
    // The place is counted from 1 within the string's own text, without the opening quote: a is 1,
    // b is 2 and the backslash 3.
    EXPECT_EQ(ReadElement("\"ab\\x\"", ReadString), u"Invalid code at position 3");
    // G is no hex digit, yet the fault is placed at the backslash that starts the escape and not
    // at the G.
    EXPECT_EQ(ReadElement("\"\\u12G4\"", ReadString), u"Invalid code at position 1");
    // The input ends straight after a backslash, inside the string.
    EXPECT_EQ(MessageOf([] {
                  TReaderPtr reader = ReaderOf("[\"a\\");
                  reader->ReadBeginArray();
                  reader->ReadString();
              }),
              u"Unexpected end of string");
}

TEST(KelJSONReader, SkipValueConsumesWholeContainers) {
    TReaderPtr reader = ReaderOf(
        "{\"skip\":{\"a\":[1,{\"b\":null}],\"c\":\"x\\\"y\"},\"list\":[[],{}],\"n\":-1.5,\"keep\":5}");
    reader->ReadBeginObject();
    // The three values differ in kind: an object with nested containers and an escaped quote in a
    // string, an array of empty containers, and a plain number.
    for (const Char* name : {u"skip", u"list", u"n"}) {
        EXPECT_EQ(reader->ReadName(), name);
        reader->SkipValue();
    }
    // Finding this name shows that each skip ended right after its own value and did not swallow
    // the member behind it.
    EXPECT_EQ(reader->ReadName(), u"keep");
    EXPECT_EQ(reader->ReadInteger(), 5);
    reader->ReadEndObject();
    EXPECT_TRUE(reader->Eof());
}

TEST(KelJSONReader, AtMost255NestedContainers) {
    const std::string deepest = std::string(255, '[') + std::string(255, ']');
    // There are 510 brackets of one character each with 509 blanks between them, 1019 in all,
    // which is 255 * 4 - 1.
    EXPECT_EQ(Walk(deepest).size(), 255u * 4 - 1);
    EXPECT_NO_THROW(ReaderOf(deepest)->SkipValue());

    const std::string tooDeep = std::string(256, '[') + std::string(256, ']');
    EXPECT_EQ(MessageOf<TKelJSONReader::ETooManyDepthLevels>([&] { Walk(tooDeep); }),
              u"Maximum level of nested structured reached.");
    // Skipping is held to the same limit as reading. It needs a new reader, since the one inside
    // Walk has already failed.
    EXPECT_THROW(ReaderOf(tooDeep)->SkipValue(), TKelJSONReader::ETooManyDepthLevels);
}

// The writer escapes every control character, but a hand-edited or older
// file may hold them raw: each is kept, in names and strings alike, and none
// ends the text early.
TEST(KelJSONReader, RawControlCharactersInTextsAreKeptWhole) {
    for (int code = 0; code < 0x20; ++code) {
        SCOPED_TRACE(code);
        const char raw = char(code);
        // Built from std::string pieces, so that code 0 becomes part of the document; in a plain C
        // string it would cut the text short.
        const std::string document = std::string("{\"k") + raw + "y\":[\"a" + raw + "b\"]}";
        TReaderPtr reader = ReaderOf(document);
        reader->ReadBeginObject();
        EXPECT_EQ(reader->Peek(), jstoName);
        EXPECT_EQ(reader->PeekName(), String(u"k") + Char(code) + u"y");
        EXPECT_EQ(reader->ReadName(), String(u"k") + Char(code) + u"y");
        reader->ReadBeginArray();
        EXPECT_EQ(reader->ReadString(), String(u"a") + Char(code) + u"b");
        reader->ReadEndArray();
        reader->ReadEndObject();
        EXPECT_TRUE(reader->Eof());
    }
}

// Without a mark each byte is one ANSI character; after the UTF-8 byte-order
// mark the input is UTF-8, and bytes that are no UTF-8 are refused with
// their place counted in characters after the mark.
TEST(KelJSONReader, AUTF8ByteOrderMarkSwitchesToUTF8) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Good {
        std::string Document;
        String Walked;
    };
    // The first document mixes lengths: C3 A9 gives U+00E9, E2 82 AC gives U+20AC and the four
    // bytes F0 9F 98 80 give U+1F600. The same C3 A9 without a mark stays two characters.
    const Good good[] = {
        {mark + "{\"a\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}", u"{ a: \"\u00E9\u20AC\U0001F600\" }"},
        {mark + "[\"\xEF\xBF\xBD\"]", u"[ \"\uFFFD\" ]"}, // a replacement character of the file's own
        {mark + " \r\n[1]", u"[ 1 ]"},
        {"[\"\xC3\xA9\"]", u"[ \"\u00C3\u00A9\" ]"},           // no mark: two ANSI characters
        {"[\"\xEF\xBB\xBF\"]", u"[ \"\u00EF\u00BB\u00BF\" ]"}, // the mark's bytes inside, not first
    };
    for (const Good& c : good) {
        SCOPED_TRACE(c.Document);
        EXPECT_EQ(Walk(c.Document), c.Walked);
    }
    struct Bad {
        std::string Document;
        Int64 Position;
        Integer Line;
        Integer Column;
    };
    // The bracket is character 0 and the quote 1, so a fault straight after them is at 2. Before
    // the stray follower C3 A9 counts as one character although it takes two bytes, which puts
    // that fault at 3.
    const Bad bad[] = {
        {mark + "[\"\xC3\"]", 2, 1, 3},             // a lead byte without its follower
        {mark + "[\"\xC3", 2, 1, 3},                // cut short by the end of the input
        {mark + "[\n\"\xC0\xAF\"]", 3, 2, 2},       // overlong
        {mark + "[\"\xED\xA0\x80\"]", 2, 1, 3},     // an encoded surrogate
        {mark + "[\"\xC3\xA9\x80\"]", 3, 1, 4},     // a stray follower after a good character
        {mark + "[\"\xF4\x90\x80\x80\"]", 2, 1, 3}, // beyond U+10FFFF
        {mark + "[\"\xFF\"]", 2, 1, 3},
        {mark + mark + "[]", 0, 1, 1}, // a second mark is a character, then no UTF-8 fault
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.Document);
        // The row with two marks is valid UTF-8 and fails later, when the second mark stands where
        // an array or object should start. Its place columns are not compared.
        if (c.Document.starts_with(mark + mark)) {
            EXPECT_THROW(Walk(c.Document), TKelJSONReader::EObjectOrArrayExpected);
            continue;
        }
        try {
            Walk(c.Document);
            ADD_FAILURE() << "no exception";
        } catch (const TKelJSONStreamReader::EInvalidUTF8& error) {
            EXPECT_EQ(error.Message(), u"Invalid UTF-8 byte sequence");
            EXPECT_EQ(error.Position(), c.Position);
            EXPECT_EQ(error.Line(), c.Line);
            EXPECT_EQ(error.Column(), c.Column);
        }
    }
    // Places of other faults count from after the mark, and a mark alone is
    // an empty document.
    try {
        Walk(mark + "[1 2]");
        ADD_FAILURE() << "no exception";
    } catch (const TKelJSONReader::EUnterminatedArray& error) {
        // The same place as for [1 2] without a mark: the three bytes of the mark are not counted.
        EXPECT_EQ(error.Position(), 3);
        EXPECT_EQ(error.Column(), 4);
    }
    EXPECT_THROW(Walk(mark), TKelJSONReader::EObjectOrArrayExpected);
    // Marks of other encodings are not JSON this reader reads.
    EXPECT_THROW(Walk(std::string("\xFF\xFE[\0]\0", 6)), TKelJSONReader::EObjectOrArrayExpected);
}

TEST(KelJSONStreamReader, ReadsACopyOfTheSourceOneCharacterAtATime) {
    TBytesStream source(TBytes{'a', 0xE9, 'b'});
    TKelJSONStreamReader* reader = Create<TKelJSONStreamReader>(source);
    // Overwrites the source after the reader was made, so the characters below can only come from
    // the reader's own copy.
    source.SetPosition(0);
    source.WriteBuffer("xyz", 3); // not seen: the reader holds its own copy
    EXPECT_EQ(reader->PeekChar(), u'a');
    EXPECT_EQ(reader->ReadChar(), u'a');
    EXPECT_EQ(reader->NextChar(), u'\u00E9');
    // Puts the character just read back, so the move by two that follows passes over it and the b
    // and arrives at the end.
    reader->Backup(u'\u00E9');
    reader->MoveNext(2);
    EXPECT_TRUE(reader->Eof());
    // At the end ReadChar and PeekChar answer 0, while NextChar raises. A caller that must not run
    // past the end unnoticed needs NextChar or a check of Eof.
    EXPECT_EQ(reader->ReadChar(), 0);
    EXPECT_EQ(reader->PeekChar(), 0);
    EXPECT_EQ(MessageOf<TKelJSONStreamReader::EEndOfInputReached>([&] { reader->NextChar(); }),
              u"End of JSON input reached.");
    // The checks above do not leave the function when they fail, so the reader is freed in that
    // case too.
    Free(reader);
}

} // namespace
