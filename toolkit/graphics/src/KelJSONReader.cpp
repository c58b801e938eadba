// The pull-style JSON reader and the character stream under it.

#include "kel/KelJSONReader.h"

#include "KelJSONScopes.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <limits>

using namespace kel_json;

namespace {

// Each byte's character in the ANSI code page.
const std::array<Char, 256>& AnsiCharacters() {
    // The table is filled on the first call, so that decoding a byte later costs one lookup
    // instead of a string conversion.
    static const std::array<Char, 256> table = [] {
        std::array<Char, 256> characters{};
        for (int byte = 0; byte < 256; ++byte)
            characters[byte] = FromAnsi(std::string(1, char(byte)))[0];
        return characters;
    }();
    return table;
}

// The form feed is accepted here in addition to the four whitespace characters of standard JSON.
bool IsWhitespace(Char c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The characters that may follow a literal or a number.
const TRarEvadsCharSet& Delimiters() {
    static const TRarEvadsCharSet delimiters = TRarEvads::CreateCharSet(u"/\\;#{}[]:,' \r\n\f\t");
    return delimiters;
}

bool IsDigit(Char c) {
    return c >= u'0' && c <= u'9';
}

// Handles ASCII letters only, where both cases lie 32 apart; other characters come back unchanged.
Char UpCase(Char c) {
    return c >= u'a' && c <= u'z' ? Char(c - 32) : c;
}

// The states of the number reader.
enum class TNumberState { None, Sign, Digit, Point, Fraction, ExponentMark, ExponentSign, ExponentDigit };

// Characters a number may have; the 255th without an end is one too many.
constexpr int MaxNumberLength = 255;

} // namespace

// --- Where a fault was found ------------------------------------------------------

void EKelJSONReadError::SetPlace(std::u16string_view AText, Int64 APosition) {
    // A position outside the text is moved to its nearest end, which also keeps the loop below
    // within AText.
    FPosition = std::clamp<Int64>(APosition, 0, Int64(AText.size()));
    FLine = 1;
    Int64 lineStart = 0;
    for (Int64 i = 0; i < FPosition; ++i)
        if (AText[i] == u'\n') {
            ++FLine;
            lineStart = i + 1;
        }
    FColumn = Integer(FPosition - lineStart + 1);
}

// --- TKelJSONStreamReader ------------------------------------------------------

TKelJSONStreamReader::EEndOfInputReached::EEndOfInputReached()
    : EKelJSONReadError(u"End of JSON input reached.") {}

TKelJSONStreamReader::EInvalidUTF8::EInvalidUTF8() : EKelJSONReadError(u"Invalid UTF-8 byte sequence") {}

// Loads the rest of the stream, from its current position, and decodes it at once, so the later
// methods just move an index through FText. A UTF-8 mark selects UTF-8; without it each byte
// becomes one ANSI character.
TKelJSONStreamReader::TKelJSONStreamReader(TStream& AStream) : FStream(&AStream) {
    const Int64 available = std::max<Int64>(0, FStream->Size() - FStream->Position());
    std::string bytes(std::size_t(available), '\0');
    // Read may deliver fewer bytes than asked for, so the buffer is cut to what arrived.
    bytes.resize(std::size_t(std::max<Int64>(0, FStream->Read(bytes.data(), available))));
    const TBomInfo mark = DetectBom(bytes);
    if (mark.Encoding == TBomEncoding::Utf8) {
        const std::string_view text = std::string_view(bytes).substr(std::size_t(mark.Length));
        FText = FromUtf8(text);
        // The decoder replaces what is no UTF-8; such a file is refused, not
        // read with characters lost.
        if (const std::size_t bad = FirstInvalidUtf8Byte(text); bad != std::string_view::npos) {
            EInvalidUTF8 error;
            // The fault is known as a byte offset, but a place counts characters. Decoding the
            // valid bytes before it gives both the text to count lines in and the character
            // position.
            const String before = FromUtf8(text.substr(0, bad));
            error.SetPlace(before, Int64(before.size()));
            throw error;
        }
    } else {
        FText.reserve(bytes.size());
        for (const char byte : bytes)
            FText += AnsiCharacters()[Byte(byte)];
    }
    FSize = Int64(FText.size());
}

TKelJSONStreamReader::~TKelJSONStreamReader() = default;

// Returns 0 at the end instead of raising. A zero character in the text looks the same, so callers
// that must tell them apart ask Eof first.
Char TKelJSONStreamReader::ReadChar() {
    if (Eof()) return 0;
    return FText[std::size_t(FPosition++)];
}

Char TKelJSONStreamReader::PeekChar() const {
    if (Eof()) return 0;
    return FText[std::size_t(FPosition)];
}

// The strict form of ReadChar, for use inside a literal or number, where the input may not end
// yet.
Char TKelJSONStreamReader::NextChar() {
    if (Eof()) {
        EEndOfInputReached error;
        Locate(error);
        throw error;
    }
    return FText[std::size_t(FPosition++)];
}

// AOffset steps back from the read position: 1 names the character just consumed, 0 the one still
// ahead.
void TKelJSONStreamReader::Locate(EKelJSONReadError& AError, Int64 AOffset) const {
    AError.SetPlace(FText, FPosition - AOffset);
}

// Only the position moves; the character passed in is ignored and the text stays as loaded.
void TKelJSONStreamReader::Backup(Char) {
    if (FPosition > 0) --FPosition;
}

// A negative count is taken as 0 and the end of the text is the limit, so this can never step
// backwards or beyond FSize.
void TKelJSONStreamReader::MoveNext(Integer Count) {
    FPosition = std::min(FSize, FPosition + std::max(Count, 0));
}

void TKelJSONStreamReader::SetPosition(Int64 Value) {
    FPosition = std::clamp<Int64>(Value, 0, FSize);
}

// --- TKelJSONReader: exceptions --------------------------------------------------

TKelJSONReader::EInvalidStateException::EInvalidStateException(TKelJSONState AExpected)
    : EKelJSONReadError(u"Invalid Json parser state. Expected state: %d", {Integer(AExpected)}) {}
TKelJSONReader::EUnterminatedArray::EUnterminatedArray() : EKelJSONReadError(u"Unterminated array") {}
TKelJSONReader::EUnterminatedObject::EUnterminatedObject() : EKelJSONReadError(u"Unterminated object") {}
TKelJSONReader::ENameExpected::ENameExpected() : EKelJSONReadError(u"Name expected") {}
TKelJSONReader::EColonExpected::EColonExpected() : EKelJSONReadError(u"Colon expected") {}
TKelJSONReader::EMultipleRootNotAllowed::EMultipleRootNotAllowed()
    : EKelJSONReadError(MultipleRootNotAllowedMessage) {}
TKelJSONReader::EExpectedValue::EExpectedValue()
    : EKelJSONReadError(u"Value expected but invalid character found") {}
TKelJSONReader::EObjectOrArrayExpected::EObjectOrArrayExpected()
    : EKelJSONReadError(ObjectOrArrayExpectedMessage) {}
TKelJSONReader::ETooManyDepthLevels::ETooManyDepthLevels() : EKelJSONReadError(TooManyDepthLevelsMessage) {}

// --- TKelJSONReader: characters -------------------------------------------------

TKelJSONReader::TKelJSONReader(TStream& AStream) : FReader(std::make_unique<TKelJSONStreamReader>(AStream)) {
    // The bottom entry stands for the document itself, so a stack size of 1 means that no array or
    // object is open.
    FStack[0] = scEmptyDocument;
}

TKelJSONReader::~TKelJSONReader() = default;

void TKelJSONReader::SkipWhitespace() {
    while (!FReader->Eof() && IsWhitespace(FReader->PeekChar()))
        FReader->MoveNext(1);
}

// Looks ahead without consuming the character. At the end it gives 0, which matches no structural
// character and so ends up in the error branch of the callers.
Char TKelJSONReader::NextSignificantChar() {
    SkipWhitespace();
    return FReader->PeekChar();
}

// For the structural characters, which may have whitespace on both sides.
void TKelJSONReader::ConsumeSignificantChar() {
    SkipWhitespace();
    FReader->MoveNext(1);
    SkipWhitespace();
}

// Must start just behind the opening quote and consumes the closing one without returning it.
// Escapes stay as written: from a\"b" it returns a\"b, and decoding is left to ReadString.
String TKelJSONReader::ScanQuotedText() {
    String text;
    while (!FReader->Eof()) {
        const Char c = FReader->ReadChar();
        if (c == u'"') break;
        text += c;
        // An escaped character never ends the text, so the standard escape
        // \" stands for a quote inside it.
        if (c == u'\\' && !FReader->Eof()) text += FReader->ReadChar();
    }
    return text;
}

// --- TKelJSONReader: the token scan -------------------------------------------------

void TKelJSONReader::EnsurePeeked() {
    // A pending token is kept until a read method sets FPeeked back to jstNone, so repeated
    // peeking does not advance the input.
    if (FPeeked == jstNone) Scan();
}

// Finds the next token from the scope on top of the stack and records it in FPeeked. The scope is
// moved on before the value is scanned, so that after a nested array or object is popped, its
// parent already expects a comma or a closing bracket. Pushing and popping is left to the methods
// that consume the token.
void TKelJSONReader::Scan() {
    const Byte scope = Top();
    switch (scope) {
    case scEmptyDocument:
        Top() = scNonEmptyDocument;
        ScanValue(scope);
        return;
    case scEmptyArray:
        Top() = scNonEmptyArray;
        ScanValue(scope);
        return;
    case scNonEmptyDocument:
        SkipWhitespace();
        // Only whitespace may follow the top-level value, so "{} []" fails here.
        if (!FReader->Eof()) Raise(EMultipleRootNotAllowed());
        FPeeked = jstEOF;
        return;
    case scNonEmptyArray:
        switch (NextSignificantChar()) {
        case u',':
            ConsumeSignificantChar();
            // The old scope, scNonEmptyArray, is passed on, and with it ScanValue refuses a
            // closing bracket: "[1,]" is an error while "[]" is not.
            ScanValue(scope);
            return;
        case u']':
            ConsumeSignificantChar();
            FPeeked = jstEndArray;
            return;
        default:
            Raise(EUnterminatedArray());
        }
    case scDanglingName:
        Top() = scNonEmptyObject;
        if (NextSignificantChar() != u':') Raise(EColonExpected());
        ConsumeSignificantChar();
        ScanValue(scope);
        return;
    default: // an empty or non-empty object
        // Set even when a closing brace follows; that does no harm, because ReadEndObject and
        // SkipValue pop this entry with the object.
        Top() = scDanglingName;
        if (scope == scNonEmptyObject) {
            switch (NextSignificantChar()) {
            case u',':
                ConsumeSignificantChar();
                break;
            case u'}':
                ConsumeSignificantChar();
                FPeeked = jstEndObject;
                return;
            default:
                Raise(EUnterminatedObject());
            }
        }
        const Char c = NextSignificantChar();
        if (c == u'"') {
            // Just the opening quote is consumed. The name itself stays in the stream for
            // ReadName, PeekName or SkipValue.
            FReader->MoveNext(1);
            FPeeked = jstDoubleQuotedName;
        } else if (c == u'}' && scope == scEmptyObject) {
            // The brace is accepted only directly after the opening one. After a comma the scope
            // is scNonEmptyObject, so {"a":1,} raises ENameExpected.
            ConsumeSignificantChar();
            FPeeked = jstEndObject;
        } else {
            Raise(ENameExpected());
        }
        return;
    }
}

// AScope is the scope before Scan moved it on, as Top() no longer tells an empty array from one
// with elements. Literals and numbers are consumed whole here, while for quoted text only the
// opening quote is.
void TKelJSONReader::ScanValue(Byte AScope) {
    const bool atDocumentLevel = FStackSize == 1;
    const Char c = NextSignificantChar();
    switch (c) {
    case u'"':
        if (atDocumentLevel) Raise(EObjectOrArrayExpected());
        FReader->MoveNext(1);
        FPeeked = jstDoubleQuoted;
        return;
    case u'[':
        ConsumeSignificantChar();
        FPeeked = jstBeginArray;
        return;
    case u'{':
        ConsumeSignificantChar();
        FPeeked = jstBeginObject;
        return;
    case u']':
        // Here the bracket stands where a value belongs, which is right only for an array without
        // elements.
        if (AScope != scEmptyArray) Raise(EExpectedValue());
        ConsumeSignificantChar();
        FPeeked = jstEndArray;
        return;
    default:
        // At document level only an array or an object may start, so even a well-formed number or
        // literal is refused.
        if (atDocumentLevel) Raise(EObjectOrArrayExpected());
        if (!ScanLiteral(c) && !ScanNumber(c)) Raise(EExpectedValue());
        return;
    }
}

// Returns false with nothing consumed when the first letter starts no literal, so that ScanValue
// can try a number. Once a letter matches, any deviation raises. Case is ignored, so True and NULL
// are accepted too.
bool TKelJSONReader::ScanLiteral(Char AFirst) {
    const Char* word;
    TKelJSONState state;
    switch (UpCase(AFirst)) {
    case u'T':
        word = u"TRUE";
        state = jstTrue;
        break;
    case u'F':
        word = u"FALSE";
        state = jstFalse;
        break;
    case u'N':
        word = u"NULL";
        state = jstNull;
        break;
    default:
        return false;
    }
    // The first letter was only peeked at and has been matched by the switch, so the comparison
    // starts at the second one.
    FReader->MoveNext(1);
    for (const Char* letter = word + 1; *letter; ++letter)
        if (UpCase(FReader->NextChar()) != *letter) Raise(EExpectedValue(), 1);
    // Without this check "nullx" would be read as null, leaving the x for the next scan.
    if (!FReader->Eof() && !TRarEvads::CharInSet(FReader->PeekChar(), Delimiters())) Raise(EExpectedValue());
    FPeeked = state;
    return true;
}

// Runs a state machine over the characters until a delimiter ends the number. The result is
// jstInt64 with the value in FPeekedInt64 where it fits, otherwise jstNumber with the text in
// FPeekedNumber.
bool TKelJSONReader::ScanNumber(Char AFirst) {
    if (AFirst != u'-' && !IsDigit(AFirst)) return false;

    // The value is gathered as a negative number, whose range holds the most
    // negative 64-bit integer too.
    constexpr Int64 limit = std::numeric_limits<Int64>::min() / 10;
    // The state names the last part read, and so decides which characters may follow.
    TNumberState state = TNumberState::None;
    bool negative = false;
    bool fits = true;
    Int64 value = 0;
    FPeekedNumber.clear();
    for (int length = 0; length < MaxNumberLength; ++length) {
        const Char c = FReader->NextChar();
        if (IsDigit(c)) {
            const int digit = c - u'0';
            switch (state) {
            case TNumberState::None:
            case TNumberState::Sign:
                value = -digit;
                state = TNumberState::Digit;
                break;
            case TNumberState::Digit:
                // A value of 0 in this state means that the first digit was 0, so "01" is refused,
                // while "0.1" leaves the state at the point.
                if (value == 0) Raise(EExpectedValue(), 1); // no leading zeros
                // The test comes before the multiplication, which could otherwise overflow. The
                // limit is -922337203685477580; at exactly that value a last digit up to 8 still
                // reaches the minimum, -9223372036854775808, and a 9 does not. Once fits is false
                // it stays so, and only the text counts.
                fits = fits && (value > limit || (value == limit && digit <= 8));
                if (fits) value = value * 10 - digit;
                break;
            case TNumberState::Point:
                state = TNumberState::Fraction;
                break;
            case TNumberState::ExponentMark:
            case TNumberState::ExponentSign:
                state = TNumberState::ExponentDigit;
                break;
            case TNumberState::Fraction:
            case TNumberState::ExponentDigit:
                break;
            }
        } else if (c == u'-') {
            if (state == TNumberState::None) {
                negative = true;
                state = TNumberState::Sign;
            } else if (state == TNumberState::ExponentMark) {
                state = TNumberState::ExponentSign;
            } else {
                Raise(EExpectedValue(), 1);
            }
        } else if (c == u'+') {
            // A plus sign is valid only right after the exponent mark: "1e+5" passes, "+5" and
            // "1+5" do not.
            if (state != TNumberState::ExponentMark) Raise(EExpectedValue(), 1);
            state = TNumberState::ExponentSign;
        } else if (c == u'.') {
            if (state != TNumberState::Digit) Raise(EExpectedValue(), 1);
            state = TNumberState::Point;
        } else if (c == u'e' || c == u'E') {
            if (state != TNumberState::Digit && state != TNumberState::Fraction) Raise(EExpectedValue(), 1);
            state = TNumberState::ExponentMark;
        } else {
            if (!TRarEvads::CharInSet(c, Delimiters())) Raise(EExpectedValue(), 1);
            // The delimiter belongs to the next token, for instance the comma in "[1,2]", so it is
            // put back.
            FReader->Backup(c);
            // The minimum has no positive counterpart in 64 bits. So -9223372036854775808 becomes
            // a jstInt64, while the same digits without the minus go on as jstNumber.
            if (state == TNumberState::Digit && fits &&
                (value != std::numeric_limits<Int64>::min() || negative)) {
                FPeekedInt64 = negative ? value : -value;
                FPeeked = jstInt64;
            } else if (state == TNumberState::Digit || state == TNumberState::Fraction ||
                       state == TNumberState::ExponentDigit) {
                FPeeked = jstNumber;
            } else {
                Raise(EExpectedValue()); // a lone minus, or a number ending in '.', 'e' or a sign
            }
            return true;
        }
        // The text is kept for whole numbers as well, since it is not known before the end whether
        // a fraction, an exponent or an overflow will follow.
        FPeekedNumber += c;
    }
    Raise(EExpectedValue());
}

// --- TKelJSONReader: scopes and tokens ----------------------------------------------

void TKelJSONReader::Push(Byte AScope) {
    // Checked before the store, so the stack is never written beyond MaxScopes entries.
    if (FStackSize == MaxScopes) Raise(ETooManyDepthLevels());
    FStack[FStackSize++] = AScope;
}

void TKelJSONReader::Pop() {
    if (FStackSize > 0) --FStackSize;
}

void TKelJSONReader::Expect(TKelJSONState AExpected) {
    Raise(EInvalidStateException(AExpected));
}

// Reports the pending token in its public form without consuming it. Both booleans map to one
// token, as do whole and other numbers, and pending conversion text counts as text.
TKelJSONToken TKelJSONReader::Peek() {
    EnsurePeeked();
    switch (FPeeked) {
    case jstBeginObject:
        return jstoBeginObject;
    case jstEndObject:
        return jstoEndObject;
    case jstBeginArray:
        return jstoBeginArray;
    case jstEndArray:
        return jstoEndArray;
    case jstDoubleQuotedName:
        return jstoName;
    case jstTrue:
    case jstFalse:
        return jstoBoolean;
    case jstNull:
        return jstoNull;
    case jstDoubleQuoted:
    case jstBuffered:
        return jstoText;
    case jstInt64:
    case jstNumber:
        return jstoNumber;
    default:
        return jstoEOF;
    }
}

// True also at the end of the document, which is neither closing token; a loop at document level
// has to look for jstoEOF instead.
bool TKelJSONReader::HasNext() {
    const TKelJSONToken token = Peek();
    return token != jstoEndObject && token != jstoEndArray;
}

void TKelJSONReader::ReadBeginObject() {
    EnsurePeeked();
    if (FPeeked != jstBeginObject) Expect(jstBeginObject);
    // The scan has consumed the bracket already; what remains is to enter the scope, so that the
    // next scan treats the content as that of an empty object.
    Push(scEmptyObject);
    FPeeked = jstNone;
}

void TKelJSONReader::ReadEndObject() {
    EnsurePeeked();
    if (FPeeked != jstEndObject) Expect(jstEndObject);
    // Uncovers the parent's scope, which was moved on when this object was scanned as its value.
    Pop();
    FPeeked = jstNone;
}

void TKelJSONReader::ReadBeginArray() {
    EnsurePeeked();
    if (FPeeked != jstBeginArray) Expect(jstBeginArray);
    Push(scEmptyArray);
    FPeeked = jstNone;
}

void TKelJSONReader::ReadEndArray() {
    EnsurePeeked();
    if (FPeeked != jstEndArray) Expect(jstEndArray);
    Pop();
    FPeeked = jstNone;
}

String TKelJSONReader::ReadName() {
    EnsurePeeked();
    if (FPeeked != jstDoubleQuotedName) Expect(jstDoubleQuotedName);
    FPeeked = jstNone;
    return ScanQuotedText();
}

// Reads the name and then returns to where it started, leaving the token pending. The caller must
// have a name pending, as after Peek returned jstoName, because the position has to be just behind
// the opening quote.
String TKelJSONReader::PeekName() {
    const Int64 position = FReader->Position();
    String name = ScanQuotedText();
    FReader->SetPosition(position);
    return name;
}

// Numbers are accepted too: a jstInt64 is formatted anew, while a jstNumber keeps its spelling, so
// 1.50 gives "1.50". Literals and brackets raise and stay pending.
String TKelJSONReader::ReadString() {
    EnsurePeeked();
    String text;
    switch (FPeeked) {
    case jstDoubleQuoted:
        text = ScanQuotedText();
        break;
    case jstBuffered:
        text = std::move(FPeekedString);
        break;
    case jstInt64:
        text = IntToStr(FPeekedInt64);
        break;
    case jstNumber:
        text = FPeekedNumber;
        break;
    default:
        Expect(jstDoubleQuoted);
    }
    FPeeked = jstNone;
    return TRarEvads::UnescapeString(text);
}

bool TKelJSONReader::ReadBoolean() {
    EnsurePeeked();
    if (FPeeked != jstTrue && FPeeked != jstFalse) Expect(jstTrue);
    const bool value = FPeeked == jstTrue;
    FPeeked = jstNone;
    return value;
}

void TKelJSONReader::ReadNull() {
    EnsurePeeked();
    if (FPeeked != jstNull) Expect(jstNull);
    FPeeked = jstNone;
}

// --- TKelJSONReader: numbers ----------------------------------------------------

Double TKelJSONReader::ConvertBuffered(String AText) {
    // The text has left the stream by now, so it is stored as a jstBuffered token before the
    // conversion can fail. After a failure ReadString can still fetch it; after success the caller
    // clears the token.
    FPeekedString = std::move(AText);
    FPeeked = jstBuffered;
    // Raises the conversion error for a text that is no number and leaves the
    // text pending.
    return TRarEvads::StrToFloatDot(FPeekedString);
}

Int64 TKelJSONReader::ConvertBufferedWhole(String AText, Double AMin, Double AMax) {
    const Double value = ConvertBuffered(std::move(AText));
    // Written as a negated range test so that a NaN, which fails each comparison, is refused as
    // well. It must come before Round, whose result has to fit 64 bits.
    if (!(value >= AMin && value <= AMax)) Expect(jstInt64);
    const Int64 whole = Round(value);
    // Refuses fractions: 1.5 rounds to a whole number that differs from it, whereas 1e3 gives 1000
    // both ways.
    if (Double(whole) != value) Expect(jstInt64);
    return whole;
}

// Shared by ReadInteger and ReadInt64, which differ in the range alone. Errors leave a token
// pending, since FPeeked is cleared only at the end: after ReadInteger refuses 3000000000,
// ReadInt64 can still read it.
Int64 TKelJSONReader::ReadWhole(Int64 AMin, Int64 AMax) {
    EnsurePeeked();
    Int64 value = 0;
    // The whole numbers that a Double holds within the range; for 64 bits
    // the largest one below 2^63.
    const Double highest = AMax == std::numeric_limits<Int64>::max() ? 0x1.fffffffffffffp62 : Double(AMax);
    switch (FPeeked) {
    case jstInt64:
        value = FPeekedInt64;
        if (value < AMin || value > AMax) Expect(jstInt64);
        break;
    case jstNumber:
    case jstDoubleQuoted: {
        String text = FPeeked == jstNumber ? FPeekedNumber : ScanQuotedText();
        // The exact integer conversion goes first, because a Double cannot hold every whole number
        // beyond 2^53. Texts such as "1e3" or "5.0" fail it and take the way through a Double.
        if (!TryStrToInt64(text, value) || value < AMin || value > AMax)
            value = ConvertBufferedWhole(std::move(text), Double(AMin), highest);
        break;
    }
    case jstBuffered:
        value = ConvertBufferedWhole(std::move(FPeekedString), Double(AMin), highest);
        break;
    default:
        Expect(jstInt64);
    }
    FPeeked = jstNone;
    return value;
}

Integer TKelJSONReader::ReadInteger() {
    // The cast cannot lose anything, as ReadWhole has held the value to the Integer range.
    return Integer(ReadWhole(std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

Int64 TKelJSONReader::ReadInt64() {
    return ReadWhole(std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max());
}

Double TKelJSONReader::ReadDouble() {
    EnsurePeeked();
    Double value = 0;
    switch (FPeeked) {
    case jstInt64:
        // Whole numbers beyond 2^53 may be rounded here; ReadInt64 keeps them exact.
        value = Double(FPeekedInt64);
        break;
    case jstNumber:
        value = ConvertBuffered(FPeekedNumber);
        break;
    case jstDoubleQuoted:
        value = ConvertBuffered(ScanQuotedText());
        break;
    case jstBuffered:
        value = ConvertBuffered(std::move(FPeekedString));
        break;
    default:
        Expect(jstNumber);
    }
    FPeeked = jstNone;
    return value;
}

// --- TKelJSONReader: skipping ---------------------------------------------------

void TKelJSONReader::SkipValue() {
    // Counts the open arrays and objects and goes on until the count is back at 0. For [1,{"a":2}]
    // the depth runs 1, 2, 1, 0. A scalar ends the loop after one round, and so does a pending
    // name, whose value then needs a call of its own.
    int depth = 0;
    do {
        EnsurePeeked();
        switch (FPeeked) {
        case jstBeginObject:
            // The scopes are pushed and popped just as the read methods do, because Scan depends
            // on them to check the skipped content.
            Push(scEmptyObject);
            ++depth;
            break;
        case jstBeginArray:
            Push(scEmptyArray);
            ++depth;
            break;
        case jstEndObject:
        case jstEndArray:
            Pop();
            --depth;
            break;
        case jstDoubleQuoted:
        case jstDoubleQuotedName:
            // For quoted tokens only the opening quote has been consumed, so the rest must be read
            // past here.
            ScanQuotedText();
            break;
        default: // the scan has consumed the token already
            break;
        }
        FPeeked = jstNone;
    } while (depth > 0);
}

const TClassInfo& TKelJSONStreamReader::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelJSONStreamReader, TObject>().Build();
    return Info;
}

const TClassInfo& TKelJSONReader::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelJSONReader, TObject>().Build();
    return Info;
}
