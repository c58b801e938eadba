#include "grid/GridIniEncoding.h"

#include "rtl/NeverDestroyed.h"

namespace {

// About a megabyte of bytes a part; a part ends after a line feed, so that
// it holds whole lines and never splits a CR LF pair (nor a character: a
// line feed is one byte, or one unit of two, in every encoding read).
constexpr size_t PartBytes = size_t(1) << 20;

// Where the part that starts at Start ends: after the first line feed at
// PartBytes or later, or at the end. A part of UTF-16 (Unit 2) holds whole
// units: Start and PartBytes are even.
size_t PartEnd(std::string_view Bytes, size_t Start, size_t Unit, bool BigEndian) {
    if (Unit == 1) {
        const size_t LineFeed =
            Start + PartBytes < Bytes.size() ? Bytes.find('\n', Start + PartBytes) : Bytes.npos;
        return LineFeed == Bytes.npos ? Bytes.size() : LineFeed + 1;
    }
    const size_t Low = BigEndian ? 1 : 0;
    for (size_t At = Start + PartBytes; At + 2 <= Bytes.size(); At += 2)
        if (Bytes[At + Low] == '\n' && Bytes[At + 1 - Low] == 0) return At + 2;
    return Bytes.size();
}

} // namespace

void DecodeSettingsTextInParts(std::string_view Bytes,
                               const std::function<void(std::u16string_view)>& Visit) {
    const TBomInfo Bom = DetectBom(Bytes);
    const std::string_view Rest = Bytes.substr(static_cast<size_t>(Bom.Length));
    String (*Decode)(std::string_view) = nullptr;
    size_t Unit = 1;
    bool BigEndian = false;
    switch (Bom.Encoding) {
    case TBomEncoding::Utf16LE:
        Decode = [](std::string_view Part) { return TEncoding::Unicode().GetString(Part); };
        Unit = 2;
        break;
    case TBomEncoding::Utf16BE:
        Decode = [](std::string_view Part) { return TEncoding::BigEndianUnicode().GetString(Part); };
        Unit = 2;
        BigEndian = true;
        break;
    case TBomEncoding::Utf8:
        Decode = &FromUtf8;
        break;
    case TBomEncoding::None:
        Decode = FirstInvalidUtf8Byte(Rest) == std::string_view::npos ? &FromUtf8 : &FromAnsi;
        break;
    }
    for (size_t Start = 0; Start < Rest.size();) {
        const size_t End = PartEnd(Rest, Start, Unit, BigEndian);
        Visit(Decode(Rest.substr(Start, End - Start)));
        Start = End;
    }
}

String DecodeSettingsText(std::string_view Bytes) {
    String Text;
    DecodeSettingsTextInParts(Bytes, [&](std::u16string_view Part) { Text.append(Part); });
    return Text;
}

std::string EncodeSettingsText(const String& Text) {
    const AnsiString Ansi = ToAnsi(Text);
    if (DecodeSettingsText(Ansi) == Text) return std::string(Ansi);
    return TEncoding::UTF8().GetPreamble() + Utf8(Text);
}

namespace {

class TUtf8OrAnsiEncoding : public TEncoding {
public:
    std::string GetBytes(std::u16string_view Text) const override { return Utf8(Text); }
    String GetString(std::string_view Bytes) const override { return DecodeSettingsText(Bytes); }
    String EncodingName() const override { return u"UTF-8"; }
};

} // namespace

const TEncoding& GridIniEncoding() {
    // Never destroyed, as every encoding (see TEncoding).
    static TNeverDestroyed<const TUtf8OrAnsiEncoding> Encoding;
    return Encoding.Get();
}
