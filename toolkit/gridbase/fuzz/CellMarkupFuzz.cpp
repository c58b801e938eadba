// Cell markup: the text operations on a markup text (plain text, tags and
// entities in both dialects), the entity round trip: encoding any text
// and decoding it again gives the text back exactly, and the text drawn and
// measured by the grid's and the static text's renderers, with and without
// wrap (extreme numbers in tags, very long words).

#include "graphics/Graphic.h"
#include "gridbase/MarkupEntities.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/MarkupText.h"
#include "rtltesting/FuzzInput.h"

#include <cstdlib>

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = FuzzText(data, size);
    MarkupToPlainText(text);
    StaticMarkupToPlainText(text);
    StripMarkupTags(text);
    StripHashTags(text);
    PrepareMarkupText(text);
    PrepareStaticMarkupText(text, true);
    HighlightInMarkup(text, u"a", u"b", false, false);
    RemoveMarkupTag(text, u"b");
    DecodeNumericEntities(text);
    UnescapeMarkupForDraw(text, true);
    for (const bool full : {false, true})
        if (DecodeMarkupEntities(EncodeMarkupEntities(text, full), full) != text) std::abort();

    TBitmap Cell;
    Cell.SetSize(200, 60);
    TBitmap* Bitmap = &Cell;
    for (const bool wrap : {false, true})
        for (const bool measure : {false, true}) {
            TMarkupDrawParams P;
            P.Canvas = Bitmap->Canvas();
            P.Text = text;
            P.Rect = {0, 0, 200, 60};
            P.WordWrap = wrap;
            P.MeasureOnly = measure;
            TMarkupDrawResult R;
            DrawMarkupOnCanvas(P, R);
            if (R.Width < 0 || R.Height < 0) std::abort();
            TStaticMarkupDrawParams S;
            S.Canvas = Bitmap->Canvas();
            S.Text = text;
            S.Rect = {0, 0, 200, 60};
            S.WordWrap = wrap;
            S.MeasureOnly = measure;
            TStaticMarkupDrawResult SR;
            DrawStaticTextMarkup(S, SR);
            if (SR.Width < 0 || SR.Height < 0) std::abort();
        }
    return 0;
}
