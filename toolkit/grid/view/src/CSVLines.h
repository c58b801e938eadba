#pragma once
// The lines of a CSV text as the CSV reader takes them.

#include "rtl/Encoding.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The lines of a CSV text as the reader takes them: the text split at
// CR LF, CR or LF (a final line break starts no line), the first IgnoreRows
// lines skipped when more lines follow, and, with JoinOpenQuotes, a line
// holding an odd number of double quotes joined (with the line breaks
// between them as they are) with the lines after it until the count is
// even. The text is UTF-16, or bytes of an encoding that keeps ASCII as it
// is (UTF-8, Windows-1252) decoded one line at a time, so no decoded copy of
// the whole text is made. Lines are views into the text.
class TCSVLines {
public:
    virtual ~TCSVLines() = default;
    size_t Count() const { return FCount; }
    // The text of line Index; valid until the next call.
    virtual std::u16string_view Line(size_t Index) = 0;

protected:
    size_t FCount = 0;
};

namespace detail {

inline bool IsValidUtf8(std::string_view Bytes) {
    return FirstInvalidUtf8Byte(Bytes) == std::string_view::npos;
}

template <class CharT>
class TCSVLinesOf final : public TCSVLines {
public:
    using TView = std::basic_string_view<CharT>;
    using TDecode = String (*)(std::string_view);

    TCSVLinesOf(TView Text, Integer IgnoreRows, bool JoinOpenQuotes, TDecode Decode = nullptr)
        : FText(Text), FDecode(Decode) {
        size_t Pos = 0;
        for (Integer Skipped = 0; Skipped < IgnoreRows && Pos < FText.size(); ++Skipped) Pos = NextLine(Pos);
        if (Pos >= FText.size()) Pos = 0; // no line would be left: none is skipped
        while (Pos < FText.size()) {
            const size_t First = Pos;
            size_t End = LineEnd(Pos), Next = NextLine(Pos);
            if (JoinOpenQuotes) {
                size_t Quotes = QuoteCount(First, End);
                while (Quotes % 2 == 1 && Next < FText.size()) {
                    Pos = Next;
                    End = LineEnd(Pos);
                    Next = NextLine(Pos);
                    Quotes += QuoteCount(Pos, End);
                }
            }
            // Joined lines keep the line breaks between them as they were.
            FLines.push_back(FText.substr(First, End - First));
            Pos = Next;
        }
        FCount = FLines.size();
    }

    std::u16string_view Line(size_t Index) override {
        if constexpr (std::is_same_v<CharT, Char>) {
            return FLines[Index];
        } else {
            FDecoded = FDecode(FLines[Index]);
            return FDecoded;
        }
    }

private:
    static bool IsBreak(CharT C) { return C == CharT('\r') || C == CharT('\n'); }
    // The end of the line starting at Pos (its break or the end of the text).
    size_t LineEnd(size_t Pos) const {
        while (Pos < FText.size() && !IsBreak(FText[Pos])) ++Pos;
        return Pos;
    }
    // The start of the line after the one starting at Pos.
    size_t NextLine(size_t Pos) const {
        Pos = LineEnd(Pos);
        if (Pos < FText.size())
            Pos += FText[Pos] == CharT('\r') && Pos + 1 < FText.size() && FText[Pos + 1] == CharT('\n') ? 2 : 1;
        return Pos;
    }
    size_t QuoteCount(size_t From, size_t To) const {
        return size_t(std::count(FText.begin() + std::ptrdiff_t(From), FText.begin() + std::ptrdiff_t(To), CharT('"')));
    }
    TView FText;
    TDecode FDecode;
    std::vector<TView> FLines;
    String FDecoded;
};

// The lines of a file's bytes: a byte-order mark selects its encoding; text
// without one is UTF-8 when it is valid UTF-8, else Windows-1252. UTF-16 is
// decoded into Decoded first, which must outlive the lines, as Bytes must.
inline std::unique_ptr<TCSVLines> LinesOfBytes(std::string_view Bytes, String& Decoded, Integer IgnoreRows,
                                               bool JoinOpenQuotes) {
    const TBomInfo Bom = DetectBom(Bytes);
    if (Bom.Encoding == TBomEncoding::Utf16LE || Bom.Encoding == TBomEncoding::Utf16BE) {
        Decoded = DecodeText(Bytes);
        return std::make_unique<TCSVLinesOf<Char>>(Decoded, IgnoreRows, JoinOpenQuotes);
    }
    const std::string_view Text = Bytes.substr(size_t(Bom.Length));
    const bool Utf8 = Bom.Encoding == TBomEncoding::Utf8 || IsValidUtf8(Text);
    return std::make_unique<TCSVLinesOf<char>>(Text, IgnoreRows, JoinOpenQuotes, Utf8 ? &FromUtf8 : &FromAnsi);
}

} // namespace detail
