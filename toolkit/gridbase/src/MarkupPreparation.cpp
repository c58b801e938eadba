// A markup text made ready for layout, in both dialects.

#include "gridbase/MarkupEntities.h"
#include "gridbase/MarkupText.h"
#include "rtl/StringUtils.h"

namespace {

bool KeepLineBreaks = true;

String PrepareTags(const String& text, bool keepBreaks) {
    return LineBreaksToMarkup(DecodeNumericEntities(StripHashTags(text)), keepBreaks);
}

} // namespace

void SetMarkupKeepLineBreaks(bool AKeep) {
    KeepLineBreaks = AKeep;
}

bool MarkupKeepLineBreaks() {
    return KeepLineBreaks;
}

// Applies Prepare to the stretches of the text outside its form-control
// tags; the tags stay as written. A control's attributes keep their
// entities until the control's own parser decodes them, so that a VALUE
// holding "&amp;" or "&quot;" reads back as the text it encodes.
template <typename F>
String PrepareOutsideControlTags(const String& text, F Prepare) {
    constexpr std::u16string_view Opening = u"<CONTROL ";
    const String upper = UpperCase(text);
    String result;
    std::size_t from = 0;
    for (std::size_t at = upper.find(Opening); at != String::npos; at = upper.find(Opening, from)) {
        const std::size_t close = upper.find(u'>', at);
        if (close == String::npos) break;
        result += Prepare(text.substr(from, at - from));
        result.append(text, at, close + 1 - at);
        from = close + 1;
    }
    if (from == 0) return Prepare(text);
    return result + Prepare(text.substr(from));
}

String PrepareMarkupText(const String& AText) {
    return PrepareOutsideControlTags(AText, [](String text) {
        if (text.find(u'&') != String::npos) {
            // Repeated while an "&amp;" is left; each round shortens the text.
            bool replaced = false;
            do {
                const std::size_t at = text.find(u"&amp;");
                replaced = at != String::npos;
                if (replaced) text.replace(at, 5, u"&&");
                text = UnescapeMarkupForDraw(text, true);
            } while (replaced);
        }
        return PrepareTags(text, KeepLineBreaks);
    });
}

String PrepareStaticMarkupText(const String& AText, bool AKeepBreaks) {
    return PrepareOutsideControlTags(AText, [AKeepBreaks](String text) {
        if (text.find(u'&') != String::npos) {
            text = DecodeStaticMarkupEntities(text);
            text = StringReplace(text, u"&amp;", u"&&", {rfReplaceAll});
        }
        return PrepareTags(text, AKeepBreaks);
    });
}
