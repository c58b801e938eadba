// The grid's appearance and behaviour settings whose setters do more than
// store: repaint, copy into owned objects, switch other settings along,
// reach the process-wide markup renderer or the theme notifier.

#include "grid/ZirOvararIzazCore.h"

#include "graphics/GdiText.h"
#include "gridbase/MarkupColors.h"
#include "gridbase/MarkupText.h"
#include "kel/ThemeNotifier.h"

#include <algorithm>

// ---- Repainting settings ----

// "When changed": the current value does nothing.
#define REPAINT_WHEN_CHANGED(Type, Name)                                                                      \
    void TZirOvararIzazCore::Set##Name(Type Value) {                                                          \
        if (F##Name == Value) return;                                                                         \
        F##Name = Value;                                                                                      \
        Invalidate();                                                                                         \
    }
// Each of these lines expands to one complete setter. SetSpreadSheet calls two of them,
// SetSelectionRectangle and SetSelectionResizer, so it repaints through them only where the value
// really changes.
REPAINT_WHEN_CHANGED(TColor, SelectionColor)
REPAINT_WHEN_CHANGED(TColor, SelectionColorTo)
REPAINT_WHEN_CHANGED(TColor, SelectionMirrorColor)
REPAINT_WHEN_CHANGED(TColor, SelectionMirrorColorTo)
REPAINT_WHEN_CHANGED(TColor, SelectionTextColor)
REPAINT_WHEN_CHANGED(bool, SelectionColorMixer)
REPAINT_WHEN_CHANGED(bool, SelectionRectangle)
REPAINT_WHEN_CHANGED(bool, SelectionResizer)
REPAINT_WHEN_CHANGED(bool, ShowDesignHelper)
REPAINT_WHEN_CHANGED(Integer, ZoomFactor)
#undef REPAINT_WHEN_CHANGED

// These repaint also for the current value.
#define REPAINT_ALWAYS(Type, Name)                                                                            \
    void TZirOvararIzazCore::Set##Name(Type Value) {                                                          \
        F##Name = Value;                                                                                      \
        Invalidate();                                                                                         \
    }
REPAINT_ALWAYS(TColor, ActiveCellColor)
REPAINT_ALWAYS(TColor, ActiveCellColorTo)
REPAINT_ALWAYS(bool, ActiveCellShow)
REPAINT_ALWAYS(TPoint, XYRTFOffset)
#undef REPAINT_ALWAYS

// The text's offset in its cell: one past any screen is taken as the
// largest size the grid keeps, so that cell rectangles moved by it stay
// within an Integer.
void TZirOvararIzazCore::SetXYOffset(TPoint Value) {
    // Each axis is limited on its own: with X beyond MaxSize and Y at 3, X becomes MaxSize and Y
    // stays 3. Negative offsets are kept, down to -MaxSize.
    FXYOffset = TPoint(std::clamp(Value.X, -MaxSize, MaxSize), std::clamp(Value.Y, -MaxSize, MaxSize));
    Invalidate();
}

void TZirOvararIzazCore::SetSelectionColorMixerFactor(Integer Value) {
    // Limiting comes before the comparison, so that 150 given while 100 is stored becomes 100 and
    // counts as no change.
    Value = std::clamp(Value, 0, 100);
    if (FSelectionColorMixerFactor == Value) return;
    FSelectionColorMixerFactor = Value;
    Invalidate();
}

void TZirOvararIzazCore::SetActiveCellFont(const TFont* Value) {
    // Null keeps the present font and causes no repaint.
    if (!Value) return;
    FActiveCellFont->Assign(Value);
    Invalidate();
}

void TZirOvararIzazCore::SetBackGround(const TBackGround* Value) {
    FBackGround->Assign(Value);
    Invalidate();
}

void TZirOvararIzazCore::SetRowIndicator(const TBitmap* Value) {
    FRowIndicator->Assign(Value);
    // Only the cell in column 0 of the current row is repainted, not the whole grid.
    RepaintCell(0, Row());
}

void TZirOvararIzazCore::SetFlat(bool Value) {
    FFlat = Value;
    // While loading, the value is just stored.
    if (!IsLoading()) Invalidate();
}

void TZirOvararIzazCore::SetShowSelection(bool Value) {
    if (FShowSelection == Value) return;
    FShowSelection = Value;
    // The guard above means SetShowSel hears of real changes only, and FShowSelection is already
    // up to date when it runs.
    SetShowSel(Value);
    Invalidate();
}

// Keeps the alignment in two forms, the property value and the matching DT_ text flag. They must
// change together, so FVAlignment should not be written without FVAlignFlag. Any value other than
// centre or bottom gives DT_TOP.
void TZirOvararIzazCore::SetVAlignment(TVAlignment Value) {
    FVAlignment = Value;
    switch (Value) {
    case vtaCenter:
        FVAlignFlag = DT_VCENTER;
        break;
    case vtaBottom:
        FVAlignFlag = DT_BOTTOM;
        break;
    default:
        FVAlignFlag = DT_TOP;
        break;
    }
    // Both fields are set even during an update; only the repaint is left out.
    if (!IsUpdating()) Invalidate();
}

// The base class takes the new selection first, so the repaints requested afterwards find it in
// place. Row 0 and column 0 are redrawn in full only while the active cell is shown, and with
// ActiveRowShow the bottom row of the given rectangle is too.
void TZirOvararIzazCore::SetSelection(const TGridRect& Value) {
    TBaseGrid::SetSelection(Value);
    if (FActiveCellShow) {
        RepaintRow(0);
        RepaintCol(0);
    }
    if (ActiveRowShow()) RepaintRow(Value.Bottom);
}

// ---- Settings that reach further ----

void TZirOvararIzazCore::SetHighlightColor(TColor Value) {
    if (FHighlightColor == Value) return;
    FHighlightColor = Value;
    // The renderer takes both colours in one call, so the unchanged text colour is passed along
    // with the new one. SetHighlightTextColor does the same the other way round.
    SetMarkupHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TZirOvararIzazCore::SetHighlightTextColor(TColor Value) {
    if (FHighlightTextColor == Value) return;
    FHighlightTextColor = Value;
    SetMarkupHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TZirOvararIzazCore::SetHTMLKeepLineBreak(bool Value) {
    FHTMLKeepLineBreak = Value;
    SetMarkupKeepLineBreaks(Value);
}

void TZirOvararIzazCore::SetMaxEditLength(Integer Value) {
    FMaxEditLength = Value;
    // An editor that exists gets the limit at once; without one, only the field is set.
    if (TInplaceEdit* Editor = InplaceEditor()) Editor->SetMaxLength(Value);
}

void TZirOvararIzazCore::SetScrollBarAlways(TScrollBarAlways Value) {
    FScrollBarAlways = Value;
    ApplyScrollBarAlways(true);
}

void TZirOvararIzazCore::SetSizeWithForm(bool Value) {
    if (FSizeWithForm == Value) return;
    FSizeWithForm = Value;
    SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
}

void TZirOvararIzazCore::SetAutoSize(bool Value) {
    FAutoSize = Value;
    // Only switching on outside loading sizes the columns. Switching off leaves the widths as they
    // are.
    if (Value && !IsLoading()) AutoSizeColumns(false, 10);
}

void TZirOvararIzazCore::SetSpreadSheet(bool Value) {
    FSpreadSheet = Value;
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    FNavigation->PlainSettings().AllowSmartClipboard = true;
    // The options are changed in a local copy, so nothing takes effect until SetOptions hands back
    // both additions in one call.
    TGridOptions Opts = Options();
    Opts.Include(goRangeSelect);
    Opts.Include(goEditing);
    SetOptions(Opts);
    FMouseActions->PlainSettings().RangeSelectAndEdit = true;
}

// ---- Office theme ----

void TZirOvararIzazCore::SetAutoThemeAdapt(bool Value) {
    if (FAutoThemeAdapt == Value) return;
    FAutoThemeAdapt = Value;
    FSearchFooter->SetAutoThemeAdapt(Value);
    if (Value) {
        AdaptToOfficeTheme();
        Invalidate();
    }
    // Registration works on the window handle, so it is left alone while there is none, as well as
    // at design time and during loading. In those cases the setter changes the field and the
    // footer but not the notifier.
    if (!IsDesigning() && HandleAllocated() && !IsLoading()) ThemeNotifierRegistration(Value);
}

void TZirOvararIzazCore::ThemeNotifierRegistration(bool Register) {
    if (Register) {
        ThemeNotifierInstance(this)->RegisterWindow(Handle());
        FThemeRegistered = true;
    } else if (FThemeRegistered) {
        // A notifier that has gone holds no windows any more.
        if (TThemeNotifier* Notifier = ExistingThemeNotifier(); Notifier && HandleAllocated())
            Notifier->UnRegisterWindow(Handle());
        // Cleared even if the notifier or the window handle has gone, so a second call to
        // unregister does nothing.
        FThemeRegistered = false;
    }
}

// Picks the component style that matches the current Office theme. The last theme seen is
// remembered, so a repeated call with the same theme returns early and does not set the style
// again.
void TZirOvararIzazCore::AdaptToOfficeTheme() {
    if (IsDesigning()) return;
    const TOfficeTheme Theme = CurrentOfficeTheme();
    if (Theme == FOfficeTheme) return;
    FOfficeTheme = Theme;
    static constexpr TKelStyle Styles[] = {
        tsOffice2003Blue,   tsOffice2003Silver,    tsOffice2003Olive,  tsOffice2003Classic, tsOffice2007Luna,
        tsOffice2007Silver, tsOffice2007Obsidian,  tsOffice2010Blue,   tsOffice2010Silver,  tsOffice2010Black,
        tsOffice2013White,  tsOffice2013LightGray, tsOffice2013Gray,   tsOffice2016White,   tsOffice2016Gray,
        tsOffice2016Black,  tsOffice2019White,     tsOffice2019Gray,   tsOffice2019Black};
    // The theme's value is the index into Styles: 0 gives tsOffice2003Blue and 7 gives
    // tsOffice2010Blue. The assertion checks the number of entries, 19, but not their order, so a
    // new theme needs its style at the same position. An unknown theme is remembered but leaves
    // the style unchanged.
    static_assert(std::size(Styles) == size_t(otUnknown));
    if (Theme < otUnknown) SetComponentStyle(Styles[Theme]);
}

// ---- Fixed-cell gradient, bounds, format and cursor ----

void TZirOvararIzazCore::SetDOVGradientFrom(TColor Value) { SetDOVGradient(dgFrom, Value); }
void TZirOvararIzazCore::SetDOVGradientTo(TColor Value) { SetDOVGradient(dgTo, Value); }
void TZirOvararIzazCore::SetDOVGradientMirrorFrom(TColor Value) { SetDOVGradient(dgMirrorFrom, Value); }
void TZirOvararIzazCore::SetDOVGradientMirrorTo(TColor Value) { SetDOVGradient(dgMirrorTo, Value); }

void TZirOvararIzazCore::SetIntegralHeight(bool Value) {
    FIntegralHeight = Value;
    // The bounds passed are the present ones; the call is made to run SetBounds again with the new
    // FIntegralHeight already stored.
    SetBounds(Left(), Top(), Width(), Height());
}

void TZirOvararIzazCore::SetFormatType(TGridFormatType Value) {
    if (FFormatType == Value) return;
    FFormatType = Value;
    Invalidate();
}

void TZirOvararIzazCore::SetCursor(TCursor Value) {
    TBaseGrid::SetCursor(Value);
    // Keeps the cursor set here in a second place. A direct call to TBaseGrid::SetCursor would
    // change the cursor without touching FNormalCursor.
    FNormalCursor = Value;
}
