#include "grid/GridIniEncoding.h"

#include "rtl/NeverDestroyed.h"

namespace {

class TUtf8OrAnsiEncoding : public TEncoding {
public:
    std::string GetBytes(std::u16string_view Text) const override { return Utf8(Text); }
    String GetString(std::string_view Bytes) const override {
        const TBomInfo Bom = DetectBom(Bytes);
        const std::string_view Rest = Bytes.substr(static_cast<size_t>(Bom.Length));
        if (Bom.Encoding == TBomEncoding::Utf16LE) return TEncoding::Unicode().GetString(Rest);
        if (Bom.Encoding == TBomEncoding::Utf16BE) return TEncoding::BigEndianUnicode().GetString(Rest);
        if (Bom.Encoding == TBomEncoding::Utf8) return FromUtf8(Rest);
        String Text = FromUtf8(Bytes);
        // Valid UTF-8 survives the round trip byte for byte; anything that
        // was replaced does not.
        if (Utf8(Text) == Bytes) return Text;
        return FromAnsi(Bytes);
    }
    String EncodingName() const override { return u"UTF-8"; }
};

} // namespace

const TEncoding& GridIniEncoding() {
    // Never destroyed, as every encoding (see TEncoding).
    static TNeverDestroyed<const TUtf8OrAnsiEncoding> Encoding;
    return Encoding.Get();
}
