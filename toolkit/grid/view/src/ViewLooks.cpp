// The grid's look presets, their names, the sort indicator in column headers
// and the link display settings.

#include "grid/ZirOvararIzaz.h"

#include "graphics/Canvas.h"
#include "rtl/Convert.h"

#include <cmath>

namespace {

// Halves go to the even neighbour.
Integer RoundPixels(double Value) {
    // nearbyint follows the current floating-point rounding mode, so halves go to the even
    // neighbour only under the default one: 10.5 gives 10, 13.5 gives 14.
    return Integer(std::nearbyint(Value));
}

struct TLookNames {
    const Char* Ident;
    const Char* Display;
};

// Indexed directly by the TGridLook value, so the rows must stand in the order of the enumeration,
// with glCustom last.
constexpr TLookNames LookNames[] = {
    {u"glStandard", u"Standard"},
    {u"glSoft", u"Soft"},
    {u"glClassic", u"Classic"},
    {u"glDOV", u"DOV"},
    {u"glXP", u"Windows XP"},
    {u"glListView", u"ListView"},
    {u"glVista", u"Windows Vista"},
    {u"glWin7", u"Windows 7"},
    {u"glOffice2007", u"Office2007"},
    {u"", u""},
};
// A look added without its row stops the build here. Only the number of rows is checked: two rows
// in the wrong order would still compile.
static_assert(std::size(LookNames) == size_t(glCustom) + 1);

} // namespace

// The bound check keeps a value above glCustom from reading past the table; such a value gives a
// default String.
String TZirOvararIzaz::LookToString(TGridLook Value) {
    return Value <= glCustom ? String(LookNames[Value].Ident) : String();
}

String TZirOvararIzaz::LookToDisplayName(TGridLook Value) {
    return Value <= glCustom ? String(LookNames[Value].Display) : String();
}

// Three looks hand over to a matching style, glCustom leaves the colours as they are, and the rest
// set their colours here one by one.
void TZirOvararIzaz::WriteLook(TGridLook Value) {
    if (Value == Look()) return;
    // Stored first, so that the style a look hands over to finds its own look
    // already set and returns at once.
    TZirOvararIzazCore::SetLook(Value);
    TControlLook* CL = ControlLook();

    // Drops the gradients of the previous look. This has to come before the switch, since the
    // default case sets the fixed gradient again and clearing later would wipe it.
    if (Value != glCustom) {
        CL->SetFixedGradientMirrorFrom(clNone);
        CL->SetFixedGradientMirrorTo(clNone);
        CL->SetFixedGradientFrom(clNone);
        CL->SetFixedGradientTo(clNone);
        SetDOVGradientFrom(clNone);
        SetDOVGradientTo(clNone);
        SetDOVGradientMirrorFrom(clNone);
        SetDOVGradientMirrorTo(clNone);
        SortSettings()->SetHeaderColor(clNone);
    }

    switch (Value) {
    case glVista:
        SetStyle(gsWindowsVista);
        // The qualified call runs the base class's setter itself, without virtual dispatch.
        TZirOvararIzazCore::SetUIStyle(tsWindowsVista);
        SetSelectionStyle(ssVista);
        break;
    case glWin7:
        SetStyle(gsWindows7);
        TZirOvararIzazCore::SetUIStyle(tsWindows7);
        SetSelectionStyle(ssWin7);
        break;
    case glOffice2007:
        SetStyle(gsOffice2007Luna);
        TZirOvararIzazCore::SetUIStyle(tsOffice2007Luna);
        SetSelectionStyle(ssOffice2007);
        break;
    case glCustom:
        break;
    // The looks without a style of their own, from glStandard to glXP and glListView. The break
    // while loading leaves only the switch: scroll type, border colour and the repaint below still
    // follow.
    default: {
        // A look read from a form stream keeps the colours streamed with it.
        if (IsLoading()) break;
        if (!IsDesigning()) ApplyStyleToEditors(tsWindowsXP);
        SetSelectionStyle(ssDefault);
        // The flat looks get a plain button-face header with no second colour; the others fade
        // from 0xFFFFFF to the button face.
        const bool Flat = Value == glStandard || Value == glSoft || Value == glClassic;
        if (Flat) {
            SetFixedColor(clBtnFace);
            CL->SetFixedGradientFrom(clBtnFace);
            CL->SetFixedGradientTo(clNone);
        } else {
            CL->SetFixedGradientFrom(0xFFFFFF);
            CL->SetFixedGradientTo(clBtnFace);
        }
        SetGridFixedLineColor(0x808080);
        CL->SetFixedGradientMirrorFrom(clNone);
        CL->SetFixedGradientMirrorTo(clNone);
        SetDOVGradientMirrorFrom(clNone);
        SetDOVGradientMirrorTo(clNone);
        SetGridLineColor(0xC0C0C0);
        if (Value == glDOV || Value == glXP) {
            SetActiveCellColor(0xEACAB6);
            SetActiveCellColorTo(clNone);
            SetSelectionColor(0xEACAB6);
            SetSelectionColorTo(clNone);
            SetSelectionTextColor(clBlack);
            SearchFooter()->SetColor(DOVGradientFrom());
            SearchFooter()->SetColorTo(DOVGradientTo());
            // Replaces the header gradient set above. The two looks differ only in its end: the
            // system's button face for glXP, a fixed colour for glDOV.
            CL->SetFixedGradientFrom(0xFFFFFF);
            CL->SetFixedGradientTo(Value == glXP ? clBtnFace : TColor(0xC0C0C0));
            CL->SetFixedGradientHoverFrom(0xCFD0D1);
            CL->SetFixedGradientHoverTo(0xBEC6C8);
            CL->SetFixedGradientHoverMirrorFrom(0xBEC6C8);
            CL->SetFixedGradientHoverMirrorTo(0xABBCBF);
            CL->SetFixedGradientDownFrom(0x868788);
            CL->SetFixedGradientDownTo(0x737C7E);
            CL->SetFixedGradientDownMirrorFrom(0x737C7E);
            CL->SetFixedGradientDownMirrorTo(0x627376);
        } else {
            SetActiveCellColor(0x808080);
            SetActiveCellColorTo(clNone);
            SetSelectionColor(clHighlight);
            SetSelectionTextColor(clHighlightText);
            SearchFooter()->SetColor(clBtnFace);
            SearchFooter()->SetColorTo(clBtnFace);
        }
        break;
    }
    }

    SetScrollType(ssNormal);
    // Comes after the switch, so this colour holds even if a style set there chose another one. A
    // custom look keeps its own border colour.
    if (Value != glCustom) SetBorderColor(0xB99D7F);
    // Without a window there is nothing to repaint yet. During loading the footer is left alone,
    // but the grid is still invalidated.
    if (HandleAllocated()) {
        Invalidate();
        if (!IsLoading()) UpdateFooter();
    }
}

// The hover and down mirror and border colours are kept in this class; every other one goes to the
// base class. Those stored here take effect without a repaint of their own.
void TZirOvararIzaz::SetDOVGradient(TDOVGradientColor Which, TColor Value) {
    switch (Which) {
    case dgHoverMirrorFrom:
        FDOVGradientHoverMirrorFrom = Value;
        return;
    case dgHoverMirrorTo:
        FDOVGradientHoverMirrorTo = Value;
        return;
    case dgHoverBorder:
        FDOVGradientHoverBorder = Value;
        return;
    case dgDownMirrorFrom:
        FDOVGradientDownMirrorFrom = Value;
        return;
    case dgDownMirrorTo:
        FDOVGradientDownMirrorTo = Value;
        return;
    case dgDownBorder:
        FDOVGradientDownBorder = Value;
        return;
    default:
        TZirOvararIzazCore::SetDOVGradient(Which, Value);
    }
}

// ---- Sort indicator ----

TZirOvararIzaz::TSortIndicatorPlace TZirOvararIzaz::SortIndicatorPlace(Integer ACol, Integer RealCol, Integer ARow) {
    // Room is set for each sorted column's header cell, Drawn only where the indicator is to
    // appear. With columns 3 and 5 sorted and IndexShow off, both have Room but only column 3 is
    // Drawn.
    TSortIndicatorPlace Place;
    TSortSettings* SS = SortSettings();
    const bool SortColumn = RealCol == SS->Column() || SortIndexes()->FindIndex(RealCol) >= 0;
    Place.Room = IsSortIndicatorCell(ACol, ARow) && SortColumn && FixedRows() > 0 &&
                 (ACol >= FixedCols() || SS->FixedCols());
    // Once the index list has entries, its first one decides and Column() no longer counts;
    // Column() is the fallback for an empty list.
    const bool FirstSortColumn =
        SortIndexes()->Count() > 0 ? SortIndexes()->FindIndex(RealCol) == 0 : RealCol == SS->Column();
    Place.Drawn = Place.Room && (FirstSortColumn || SS->IndexShow());
    return Place;
}

void TZirOvararIzaz::DrawSortIndicator(TCanvas* ACanvas, Integer ACol, Integer X, Integer Y) {
    TSortSettings* SS = SortSettings();
    const double S = DPIScale();
    const bool IndexMode = SS->IndexShow();
    // A right-to-left grid keeps X as it is: neither the canvas nor the
    // cells are mirrored here (the platform lays cells out from the left),
    // so a mirrored X would put the indicator in another column's header.

    if (IndexMode) {
        // A column outside the index list has no number to show, so nothing is drawn.
        const Integer Position = SortIndexes()->FindIndex(ACol);
        if (Position < 0) return;
        // Each offset is rounded by itself: at a scale of 1.5 they become 10, 6 and 14, which
        // makes a box 20 by 20 around the number.
        const Integer D7 = RoundPixels(7 * S), D4 = RoundPixels(4 * S), D9 = RoundPixels(9 * S);
        TRect Box(X - D7, Y - D4, X + D7, Y + D9);
        ACanvas->Brush()->SetColor(SS->IndexColor());
        ACanvas->Font()->SetColor(clBlack);
        ACanvas->Font()->SetSize(RoundPixels(6 * S));
        // One missing glyph is enough to use triangles for both directions, so that a bitmap and a
        // triangle are never mixed.
        const bool GlyphsMissing = SS->IndexUpGlyph()->Empty() || SS->IndexDownGlyph()->Empty();
        const String Text = IntToStr(Position + 1);
        if (!SortIndexes()->SortDirections(Position)) {
            if (GlyphsMissing) {
                ACanvas->Polygon({TPoint(X - D7, Y - D4), TPoint(X + D7, Y - D4), TPoint(X, Y + D9)});
            } else {
                SS->IndexUpGlyph()->SetTransparent(true);
                ACanvas->Draw(X - 7, Y - 7, SS->IndexUpGlyph());
            }
        } else {
            if (GlyphsMissing) {
                ACanvas->Polygon({TPoint(X - D7, Y + D9), TPoint(X + D7, Y + D9), TPoint(X, Y - D4)});
            } else {
                SS->IndexDownGlyph()->SetTransparent(true);
                ACanvas->Draw(X - 7, Y - 7, SS->IndexDownGlyph());
            }
            // This triangle is widest at the bottom, so the number moves down one pixel; shifting
            // both edges keeps the box height.
            ++Box.Top;
            ++Box.Bottom;
        }
        // A clear brush keeps the text from filling its box over the shape just drawn. The style
        // goes back to solid afterwards, but the brush colour and font stay as set here.
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->TextRect(Box, Text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
        ACanvas->Brush()->SetStyle(bsSolid);
        return;
    }

    // At a scale of 1.25 these are 5, 2 and 6: the triangle is 10 wide and 8 high, and reaches
    // further below Y than above it.
    const Integer D4 = RoundPixels(4 * S), D2 = RoundPixels(2 * S), D5 = RoundPixels(5 * S);
    const bool GlyphsMissing = SS->UpGlyph()->Empty() || SS->DownGlyph()->Empty();
    const bool Descending = SS->Direction() == sdDescending;
    if (GlyphsMissing) {
        ACanvas->Brush()->SetColor(clBlack);
        // Y grows downwards, so the descending triangle has its flat edge on top and points down.
        if (Descending)
            ACanvas->Polygon({TPoint(X - D4, Y - D2), TPoint(X + D4, Y - D2), TPoint(X, Y + D5)});
        else
            ACanvas->Polygon({TPoint(X - D4, Y + D5), TPoint(X + D4, Y + D5), TPoint(X, Y - D2)});
    } else {
        TBitmap* Glyph = Descending ? SS->DownGlyph() : SS->UpGlyph();
        Glyph->SetTransparent(true);
        ACanvas->Draw(X - 4, Y - 4, Glyph);
        // ColorToRGB turns a system colour such as clBtnFace into its actual value before it goes
        // to the brush.
        ACanvas->Brush()->SetColor(ColorToRGB(FixedColor()));
    }
}

// ---- Link display ----

void TZirOvararIzaz::SetURLColor(TColor Value) {
    if (Value == URLColor()) return;
    TZirOvararIzazCore::SetURLColor(Value);
    // The colour shows only on displayed links, so without them no repaint is needed.
    if (URLShow()) Invalidate();
}

void TZirOvararIzaz::SetURLShow(bool Value) {
    if (Value == URLShow()) return;
    TZirOvararIzazCore::SetURLShow(Value);
    // Repaints unconditionally: when links are switched off, URLShow() is already false here, and
    // a test on it would leave the old links on screen.
    Invalidate();
}

void TZirOvararIzaz::SetURLShowInText(bool Value) {
    if (Value == URLShowInText()) return;
    TZirOvararIzazCore::SetURLShowInText(Value);
    Invalidate();
}

void TZirOvararIzaz::SetURLFull(bool Value) {
    // Unlike the setters above, this one does not compare first, so setting the same value again
    // still repaints while links are shown.
    TZirOvararIzazCore::SetURLFull(Value);
    if (URLShow()) Invalidate();
}
