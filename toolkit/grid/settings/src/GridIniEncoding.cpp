#include "grid/GridIniEncoding.h"

#include "rtl/NeverDestroyed.h"

String DecodeSettingsText(std::string_view Bytes) {
    const TBomInfo Bom = DetectBom(Bytes);
    const std::string_view Rest = Bytes.substr(static_cast<size_t>(Bom.Length));
    switch (Bom.Encoding) {
    case TBomEncoding::Utf16LE:
        return TEncoding::Unicode().GetString(Rest);
    case TBomEncoding::Utf16BE:
        return TEncoding::BigEndianUnicode().GetString(Rest);
    case TBomEncoding::Utf8:
        return FromUtf8(Rest);
    case TBomEncoding::None:
        break;
    }
    if (FirstInvalidUtf8Byte(Bytes) == std::string_view::npos) return FromUtf8(Bytes);
    return FromAnsi(Bytes);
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
