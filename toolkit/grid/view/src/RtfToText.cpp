// Rich text to plain text through the rich-text reader of the controls
// library, without a control.

#include "grid/RtfToText.h"

#include "rtl/Encoding.h"
#include "vcl/RichDocument.h"

String RtfToText(const String& Rtf) {
    const std::string Bytes = Utf8(Rtf);
    if (!TRichDocument::IsRichText(Bytes)) return Rtf;
    TRichDocument Document;
    try {
        Document.LoadRtf(Bytes);
    } catch (const ERichTextError&) {
        // Only its opening looked like rich text ("{\\rtfx"): the cell holds plain text, shown as it is.
        return Rtf;
    }
    return Document.Text();
}
