/*
 * Runs call sequences against the JSON writer and compares the bytes it produced, or the exception
 * it raised, with literal expectations. Most cases hand a lambda to Written, which gives back the
 * finished text, compact or with an indent length. The cases that care when bytes arrive create a
 * writer over a TBytesStream themselves and free it before looking at the target, because the text
 * is held back until then. The last test sends the output through the reader, so that writer and
 * reader are checked against each other as well as against fixed text.
 */
#include "KelJSONTestSupport.h"
#include "kel/KelJSONWriter.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "rtltesting/ExceptionMessage.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <typeindex>

namespace {

using W = TKelJSONWriter;

// The same calls serve the compact, the indented and the reset layout, so the expected texts
// differ in white space alone.
void WriteExample(W& w) {
    w.WriteBeginObject().WriteName(u"a").WriteInteger(1).WriteName(u"b");
    w.WriteBeginArray().WriteBoolean(true).WriteNull().WriteEndArray();
    w.WriteEndObject();
}

TEST(KelJSONWriter, CompactAndIndentedLayout) {
    EXPECT_EQ(Written(WriteExample), "{\"a\":1,\"b\":[true,null]}");
    EXPECT_EQ(Written(WriteExample, 2), "{\r\n"
                                        "  \"a\": 1,\r\n"
                                        "  \"b\": [\r\n"
                                        "    true,\r\n"
                                        "    null\r\n"
                                        "  ]\r\n"
                                        "}");
    // Empty containers stay on one line as a bare pair of brackets even with indentation; in the
    // second expectation below, line breaks come from the outer array, which does have elements.
    const auto empties = [](W& w) {
        w.WriteBeginArray()
            .WriteBeginObject()
            .WriteEndObject()
            .WriteBeginArray()
            .WriteEndArray()
            .WriteEndArray();
    };
    EXPECT_EQ(Written(empties), "[{},[]]");
    EXPECT_EQ(Written(empties, 1), "[\r\n {},\r\n []\r\n]");
    // A length of 0 or less takes the indentation away again.
    EXPECT_EQ(Written(
                  [](W& w) {
                      // The writer arrives here with an indent length of 3. The setter replaces
                      // it, and -1 reads back as 0, so negative lengths are not stored as given.
                      w.SetIndentLength(-1);
                      EXPECT_EQ(w.IndentLength(), 0);
                      WriteExample(w);
                  },
                  3),
              "{\"a\":1,\"b\":[true,null]}");
}

TEST(KelJSONWriter, StringsAndNamesAreEscapedRawStringsNot) {
    const auto calls = [](W& w) {
        w.WriteBeginObject().WriteName(u"n\u00E9\"").WriteString(u"a\"b\\");
        w.WriteName(u"t").WriteString(u"\u00E9/\b\f\n\r\t\x01 \U0001F600");
        // A raw string gets its surrounding quotes and nothing more, so escaping is left to the
        // caller: the accented letter reaches the output as the single byte E9 and the inner quote
        // stands unescaped.
        w.WriteName(u"r").WriteRawString(u"\u00E9\"");
        w.WriteEndObject();
    };
    EXPECT_EQ(Written(calls), "{\"n\\u00E9\\u0022\":\"a\\u0022b\\u005C\","
                              "\"t\":\"\\u00E9/\\u0008\\u000C\\u000A\\u000D\\u0009\\u0001 \\uD83D\\uDE00\","
                              "\"r\":\"\xE9\"\"}");
}

TEST(KelJSONWriter, NumbersInTheLocaleIndependentForm) {
    struct Case {
        double Value;
        const char* Text;
    };
    // The table pins where the notation changes: 123456789012345 is written out but 1e15 becomes
    // 1E15, and 1e-5 is written out but 1e-6 becomes 1E-6. The entries that need more than 15
    // significant digits keep them, so that 0.1 + 0.2 does not collapse to 0.3, and the largest
    // double shows the other exponent style, a small e with a sign.
    const Case cases[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-0.25, "-0.25"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1.2345678901234568e17, "123456789012345680"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-5, "0.00001"},
        {1e-6, "1E-6"},
        {1.5e20, "1.5E20"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {-2.5e-300, "-2.5E-300"},
    };
    const TFormatSettings saved = FormatSettings;
    // FormatSettings is global. With a comma as separator, a writer that followed it would turn
    // 1.5 into 1,5, which inside an array reads as two elements.
    FormatSettings.DecimalSeparator = u',';
    for (const Case& c : cases)
        EXPECT_EQ(Written([&](W& w) { w.WriteBeginArray().WriteDouble(c.Value).WriteEndArray(); }),
                  "[" + std::string(c.Text) + "]")
            << c.Text;
    // A failed EXPECT does not leave the test, so the old settings come back after a mismatch too
    // and later tests do not see the comma.
    FormatSettings = saved;

    // The smallest Int64 has no positive counterpart, so a conversion that negates first and then
    // prints the digits would overflow on it.
    EXPECT_EQ(Written([](W& w) {
                  w.WriteBeginArray().WriteInteger(std::numeric_limits<Int64>::min()).WriteInteger(0);
                  w.WriteInteger(std::numeric_limits<Int64>::max()).WriteEndArray();
              }),
              "[-9223372036854775808,0,9223372036854775807]");
}

TEST(KelJSONWriter, NaNAndInfinitiesAreRefused) {
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        TBytesStream target;
        W* writer = Create<W>(target);
        writer->WriteBeginArray();
        EXPECT_THROW(writer->WriteDouble(value), EConvertError);
        // The refused value must leave no trace, neither a digit nor a separator. The 1 then
        // counts as the first element, and the text is [1] rather than [,1].
        writer->WriteInteger(1).WriteEndArray();
        Free(writer);
        EXPECT_EQ(BytesOf(target), "[1]");
    }
    EXPECT_EQ(
        MessageOf<EConvertError>([] { Written([](W& w) { w.WriteBeginArray().WriteDouble(-INFINITY); }); }),
        u"-INF cannot be written as a JSON number");
}

TEST(KelJSONWriter, StructuralFaultsRaiseTheirOwnException) {
    struct Case {
        const char* Name;
        std::function<void(W&)> Calls;
        // Holds the exact class expected, which is compared below with the dynamic type of what
        // was caught.
        std::type_index Type;
        const Char* Message;
    };
    const Char* invalidNesting = u"Invalid nesting. Not all arrays/objects were properly closed.";
    const Char* missingValue = u"Json value missing";
    const Char* cannotWriteName = u"Cannot write name in current Json scope";
    // The rows trace the writer's state. A name is used up by one value, so a second value after
    // it is a nesting fault, just like a value with no name at all. A name still waiting when
    // another name or the closing bracket comes is a missing value instead. Names are refused
    // outside an object, whether in an array or at the top.
    const Case cases[] = {
        {"scalar at the top", [](W& w) { w.WriteString(u"x"); }, typeid(W::EObjectOrArrayExpected),
         u"Object or array expected as top-level value"},
        {"second root", [](W& w) { w.WriteBeginObject().WriteEndObject().WriteBeginArray(); },
         typeid(W::EMultipleRootNotAllowed), u"Multiple root values not allowed"},
        {"value without a name", [](W& w) { w.WriteBeginObject().WriteInteger(1); },
         typeid(W::EInvalidNesting), invalidNesting},
        {"member after a member without a name",
         [](W& w) { w.WriteBeginObject().WriteName(u"a").WriteNull().WriteNull(); },
         typeid(W::EInvalidNesting), invalidNesting},
        {"wrong closing bracket", [](W& w) { w.WriteBeginArray().WriteEndObject(); },
         typeid(W::EInvalidNesting), invalidNesting},
        {"closing nothing", [](W& w) { w.WriteEndArray(); }, typeid(W::EInvalidNesting), invalidNesting},
        {"close before the end", [](W& w) { w.WriteBeginArray().Close(); }, typeid(W::EInvalidNesting),
         invalidNesting},
        {"close on nothing", [](W& w) { w.Close(); }, typeid(W::EInvalidNesting), invalidNesting},
        {"closing with a pending name", [](W& w) { w.WriteBeginObject().WriteName(u"a").WriteEndObject(); },
         typeid(W::EMissingValue), missingValue},
        {"two names", [](W& w) { w.WriteBeginObject().WriteName(u"a").WriteName(u"b"); },
         typeid(W::EMissingValue), missingValue},
        {"empty name", [](W& w) { w.WriteBeginObject().WriteName(u""); }, typeid(W::EEmptyName),
         u"Cannot write empty name"},
        {"name in an array", [](W& w) { w.WriteBeginArray().WriteName(u"a").WriteNull(); },
         typeid(W::ECannotWriteName), cannotWriteName},
        {"name at the top", [](W& w) { w.WriteName(u"a").WriteBeginObject(); }, typeid(W::ECannotWriteName),
         cannotWriteName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            Written(c.Calls);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            // typeid on the reference gives the class actually thrown. EXPECT_THROW would also
            // accept a class derived from the expected one, and could not tell a base class from
            // its more exact descendant.
            EXPECT_EQ(std::type_index(typeid(error)), c.Type);
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

TEST(KelJSONWriter, CloseAcceptsOneCompleteDocument) {
    TBytesStream target;
    W* writer = Create<W>(target);
    // Close succeeds once the root is closed. Freeing the writer afterwards must not put the text
    // out a second time, hence exactly one pair of brackets.
    writer->WriteBeginArray().WriteEndArray().Close();
    EXPECT_TRUE(writer->Closed());
    Free(writer);
    EXPECT_EQ(BytesOf(target), "[]");
}

TEST(KelJSONWriter, TheTextReachesTheTargetWhenTheWriterIsFreed) {
    TBytesStream target;
    target.WriteBuffer("ab", 2);
    // Position 1 lies between the two bytes, so the writer's output overwrites the b: the three
    // bytes of the result are the kept a, then [ and 1.
    target.SetPosition(1);
    W* writer = Create<W>(target);
    writer->WriteBeginArray().WriteInteger(1);
    EXPECT_EQ(BytesOf(target), "ab");
    // The refused call adds nothing to the held text; otherwise a bracket would follow the 1 in
    // the result.
    EXPECT_THROW(writer->WriteEndObject(), W::EInvalidNesting);
    Free(writer);
    // The partial document, written at the target's position.
    EXPECT_EQ(BytesOf(target), "a[1");
}

TEST(KelJSONWriter, AtMost255NestedContainersBothWays) {
    const auto nested = [](int ADepth) {
        // The depth is captured by value because the inner lambda is run after nested has
        // returned.
        return [ADepth](W& w) {
            for (int level = 0; level < ADepth; ++level)
                w.WriteBeginArray();
            for (int level = 0; level < ADepth; ++level)
                w.WriteEndArray();
        };
    };
    const std::string deepest = Written(nested(255));
    EXPECT_EQ(deepest, std::string(255, '[') + std::string(255, ']'));
    // The reader has to accept the same 255 levels the writer allows, or the writer could produce
    // documents its own counterpart rejects.
    EXPECT_NO_THROW(ReaderOf(deepest)->SkipValue());
    EXPECT_EQ(MessageOf<W::ETooManyDepthLevels>([&] { Written(nested(256)); }),
              u"Maximum level of nested structured reached.");
}

// What the reader finds in a document, member by member, as text.
String Reread(const std::string& ADocument) {
    TReaderPtr reader = ReaderOf(ADocument);
    String text;
    reader->ReadBeginObject();
    while (reader->HasNext()) {
        text += reader->ReadName() + u"=";
        // Peek names the next token without consuming it, so each branch must read exactly that
        // value before HasNext is asked again. Strings take the default branch.
        switch (reader->Peek()) {
        case jstoBeginArray:
            reader->ReadBeginArray();
            while (reader->HasNext())
                text += FloatToStr(reader->ReadDouble()) + u";";
            reader->ReadEndArray();
            break;
        case jstoBoolean:
            text += reader->ReadBoolean() ? u"true" : u"false";
            break;
        case jstoNull:
            reader->ReadNull();
            text += u"null";
            break;
        case jstoNumber:
            // A number directly in the object is read as an Int64; fractions belong in the array.
            text += IntToStr(reader->ReadInt64());
            break;
        default:
            text += reader->ReadString();
            break;
        }
        text += u"|";
    }
    reader->ReadEndObject();
    // Nothing may follow the closing bracket of the root.
    EXPECT_TRUE(reader->Eof());
    return text;
}

TEST(KelJSONWriter, OutputReadsBackToTheSameValues) {
    // Mixes characters that need escaping with a plain slash, a two-byte and a three-byte UTF-8
    // character and one that takes a surrogate pair.
    const String awkward = u" \"quoted\" back\\slash /\b\f\n\r\t\x01 caf\u00E9 \u20AC \U0001F600";
    const auto calls = [&](W& w) {
        w.WriteBeginObject();
        w.WriteName(u"text").WriteString(awkward);
        w.WriteName(u"numbers").WriteBeginArray();
        for (const double value : {0.0, -1.5, 0.1, 1e-6, 1.5e20, 123456789012345.0})
            w.WriteDouble(value);
        w.WriteEndArray();
        w.WriteName(u"big").WriteInteger(std::numeric_limits<Int64>::min());
        w.WriteName(u"yes").WriteBoolean(true);
        w.WriteName(u"none").WriteNull();
        w.WriteName(u"empty").WriteString(u"");
        w.WriteEndObject();
    };
    const String expected = u"text=" + awkward +
                            u"|numbers=0;-1.5;0.1;1E-6;1.5E20;123456789012345;|big=-9223372036854775808|"
                            u"yes=true|none=null|empty=|";
    EXPECT_EQ(Reread(Written(calls)), expected);
    // Indentation may change the text but not one of the values read back.
    EXPECT_EQ(Reread(Written(calls, 4)), expected);
}

} // namespace
