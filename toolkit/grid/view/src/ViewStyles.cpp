// The grid's colour styles, the metro dressing with colour tones, the
// Windows XP colour schemes and the hand-over of a style to the drop-down
// editors.

#include "grid/ZirOvararIzaz.h"

#include "ViewStyleTables.h"
#include "grid/GridCombo.h"
#include "grid/GridDropDownEditors.h"
#include "grid/GridPickerEditors.h"
#include "grid/GridUnit.h"
#include "gridbase/CellPainting.h"
#include "rtl/Stream.h"

using namespace ZirOvararIzazStyles;

namespace {

// Dresses the grid in a style, a set of colour tones or an XP scheme by writing its colours,
// fonts, look and control look. SetComponentStyleAndAppColor stores the interface style, has
// SetStyleAndAppColor dress the grid and passes the style on to drop-down editors, while SetStyle
// leaves those editors out. SetStyleAndAppColor resets first, then writes the preset's look and
// colours, most of them through this helper, where Keep skips the setter but clNone is written
// like a colour. SetColorTones and SetTheme use no preset and write over what a style has set.
void Write(TColor Value, auto&& Setter) {
    if (Value != Keep) Setter(Value);
}

// A glyph of the grid's resources; a missing one leaves the glyph as it is.
void LoadGlyph(const Char* Name, TControlLook* CL, void (TControlLook::*Set)(const TBitmap*)) {
    // Without a resource instance Entry is null as well, so both cases end in the early return
    // below.
    const TResourceEntry* Entry = GridResourceInstance() ? GridResourceInstance()->Find(Name) : nullptr;
    if (!Entry) return;
    // Glyph is a local and is gone when this function returns, so Set has to finish with the
    // pointer during the call.
    TBitmap Glyph;
    TBytesStream Data(TBytes(Entry->Data.begin(), Entry->Data.end()));
    Glyph.LoadFromStream(&Data);
    (CL->*Set)(&Glyph);
}

} // namespace

void TZirOvararIzaz::SetComponentStyle(TKelStyle AStyle) {
    SetComponentStyleAndAppColor(AStyle, clNone);
}

// The style is stored first, then the grid is dressed, then its editors. The enum casts here and
// in SetStyleAndAppColor rely on TKelStyle and TKelGridStyle giving the same style the same
// number.
void TZirOvararIzaz::SetComponentStyleAndAppColor(TKelStyle AStyle, TColor AppColor) {
    TZirOvararIzazCore::SetUIStyle(AStyle);
    // For tsCustom only the stored style changes; colours, editors and scroll type stay as they
    // are.
    if (AStyle == tsCustom) return;
    SetStyleAndAppColor(TKelGridStyle(AStyle), AppColor);
    if (!IsDesigning()) ApplyStyleToEditors(AStyle);
    // Takes back the ssMetro scroll type that SetColorTones sets, so a grid does not keep it after
    // moving from tones to a style.
    if (ScrollType() == ssMetro) SetScrollType(ssNormal);
    if (HandleAllocated()) StyleApplied();
    // A look change inside the style may have stored another style.
    TZirOvararIzazCore::SetUIStyle(AStyle);
}

void TZirOvararIzaz::SetStyle(TKelGridStyle AStyle) {
    SetStyleAndAppColor(AStyle, clNone);
}

// Runs in a fixed order: reset, look, gradient, other colours, hover and pressed colours, fonts,
// selection style. The reset is what gives Keep a known meaning for the selection, sort header and
// font colours: a preset that keeps them gets the reset's values, not those of the style before.
// Line, border and fixed colours are not reset, so for them Keep does mean the earlier value.
void TZirOvararIzaz::SetStyleAndAppColor(TKelGridStyle AStyle, TColor AppColor) {
    const TGridStylePreset& P = GridStylePreset(AStyle);
    TControlLook* CL = ControlLook();

    // What every style starts from.
    SetSelectionColor(clHighlight);
    SetSelectionColorTo(clNone);
    SetSelectionMirrorColor(clNone);
    SetSelectionMirrorColorTo(clNone);
    SetSelectionTextColor(clHighlightText);
    SetSelectionStyle(ssDefault);
    SortSettings()->SetHeaderColor(clNone);
    SortSettings()->SetHeaderColorTo(clNone);
    SortSettings()->SetHeaderMirrorColor(clNone);
    SortSettings()->SetHeaderMirrorColorTo(clNone);
    ActiveCellFont()->SetColor(clWindowText);
    FixedFont()->SetColor(clBlack);
    Font()->SetColor(clWindowText);
    // Stays ahead of the look and the gradient writes, which then have the last word on the
    // control look.
    CL->Init();

    // False for gsWhidbey and gsCustom, which leave the current look in place.
    if (P.SetsLook) WriteLook(P.Look);
    // Styles after Office 2007 keep the default selection style, whatever
    // their look's own style chose.
    if (P.SelectionStyleEnd == seDefault) SetSelectionStyle(ssDefault);

    // False for gsCustom and gsTerminal, which skip this whole block, the search footer included,
    // and end with the reset values and, for gsTerminal, its look.
    if (P.Dresses) {
        // The fixed gradient: stored in the grid, then passed to the control
        // look, which writes the colours it keeps back into the grid.
        Write(P.Gradient[0], [&](TColor C) { SetDOVGradientFrom(C); });
        Write(P.Gradient[1], [&](TColor C) { SetDOVGradientTo(C); });
        Write(P.Gradient[2], [&](TColor C) { SetDOVGradientMirrorFrom(C); });
        Write(P.Gradient[3], [&](TColor C) { SetDOVGradientMirrorTo(C); });
        // Only some styles leave their from and to colours in the control
        // look (clearing them there does not touch the grid's).
        CL->SetFixedGradientFrom(P.ControlLookFromTo ? P.Gradient[0] : clNone);
        CL->SetFixedGradientTo(P.ControlLookFromTo ? P.Gradient[1] : clNone);
        // These two writes bypass the Keep test, so a preset that turns ControlLookMirrors on must
        // give Gradient[2] and Gradient[3] a colour or clNone.
        if (P.ControlLookMirrors) {
            CL->SetFixedGradientMirrorFrom(P.Gradient[2]);
            CL->SetFixedGradientMirrorTo(P.Gradient[3]);
        }

        const bool AppColorSet = AppColor != clNone;
        TColor ActiveCell = P.ActiveCell, ActiveCellTo = P.ActiveCellTo, Selection = P.Selection;
        // Only these two styles take the application colour for the active cell and selection. For
        // gsOffice2019white without one, the active cell is 0xB0784A and the selection 0xD1B9A5;
        // with one, the active cell takes it as given and the selection a shade of it. The
        // selection's text colour comes from the preset in both cases.
        if (AppColorSet && (AStyle == gsOffice2019white || AStyle == gsOffice2019Gray)) {
            ActiveCell = ActiveCellTo = AppColor;
            Selection = ShadeColor(AppColor, -20);
        }
        Write(ActiveCell, [&](TColor C) { SetActiveCellColor(C); });
        Write(ActiveCellTo, [&](TColor C) { SetActiveCellColorTo(C); });
        Write(Selection, [&](TColor C) { SetSelectionColor(C); });
        Write(P.SelectionTo, [&](TColor C) { SetSelectionColorTo(C); });
        Write(P.SelectionText, [&](TColor C) { SetSelectionTextColor(C); });
        Write(P.GridLine, [&](TColor C) { SetGridLineColor(C); });
        Write(P.GridFixedLine, [&](TColor C) { SetGridFixedLineColor(C); });
        Write(P.Border, [&](TColor C) { SetBorderColor(C); });
        Write(P.FixedColor, [&](TColor C) { SetFixedColor(C); });
        Write(P.SortHeader[0], [&](TColor C) { SortSettings()->SetHeaderColor(C); });
        Write(P.SortHeader[1], [&](TColor C) { SortSettings()->SetHeaderColorTo(C); });
        Write(P.SortHeader[2], [&](TColor C) { SortSettings()->SetHeaderMirrorColor(C); });
        Write(P.SortHeader[3], [&](TColor C) { SortSettings()->SetHeaderMirrorColorTo(C); });

        // With hkNone no hover or pressed colour is written, so those that the control look has
        // after Init and the look remain.
        if (P.Hover != hkNone) {
            TColor Hover[4], Down[4];
            for (int i = 0; i < 4; ++i) {
                // An application shade does not depend on i, so all four places get the same
                // colour and the cell is filled evenly; table colours are copied place by place.
                Hover[i] = P.Hover == hkAppShade ? ShadeColor(AppColor, -60) : P.HoverGradient[i];
                Down[i] = P.Hover == hkAppShade ? ShadeColor(AppColor, -20) : P.DownGradient[i];
            }
            CL->SetFixedGradientHoverFrom(Hover[0]);
            CL->SetFixedGradientHoverTo(Hover[1]);
            CL->SetFixedGradientHoverMirrorFrom(Hover[2]);
            CL->SetFixedGradientHoverMirrorTo(Hover[3]);
            // Vista and Windows 7 write the field directly, so the control look is not told of
            // this border colour. Going through its setter would give it the colour too.
            if (P.HoverBorderGridOnly)
                FDOVGradientHoverBorder = P.HoverBorder;
            else
                CL->SetFixedGradientHoverBorder(P.HoverBorder);
            CL->SetFixedGradientDownFrom(Down[0]);
            CL->SetFixedGradientDownTo(Down[1]);
            CL->SetFixedGradientDownMirrorFrom(Down[2]);
            CL->SetFixedGradientDownMirrorTo(Down[3]);
            CL->SetFixedGradientDownBorder(P.DownBorder);
        }

        if (AStyle == gsOffice2016white) ActiveCellFont()->SetColor(AppColor);
        Write(P.FontColor, [&](TColor C) { Font()->SetColor(C); });
        // Follows the reset to clBlack, so a style such as gsOffice2016Gray gets its white fixed
        // text from here.
        Write(P.FixedFontColor, [&](TColor C) { FixedFont()->SetColor(C); });
        Write(P.ActiveCellFontColor, [&](TColor C) { ActiveCellFont()->SetColor(C); });
        // The stored value is the style's own number, so a call from SetComponentStyleAndAppColor
        // stores the same style again, while after a plain SetStyle this is the line that records
        // it.
        if (P.StoresUIStyle) TZirOvararIzazCore::SetUIStyle(TKelStyle(AStyle));

        // Comes after the colours. seKeep and seDefault both reach the default branch: seKeep
        // leaves the selection style as it stands, and seDefault was already dealt with right
        // after the look.
        switch (P.SelectionStyleEnd) {
        case seVista:
            SetSelectionStyle(ssVista);
            break;
        case seWin7:
            SetSelectionStyle(ssWin7);
            break;
        case seOffice2007:
            SetSelectionStyle(ssOffice2007);
            break;
        default:
            break;
        }
        // The Windows XP style sets its look again once its colours are in.
        if (AStyle == gsWindowsXP) WriteLook(glXP);

        // Read back from the grid, not from the preset, because a preset may hold Keep. For
        // gsOffice2007Silver, whose mirror pair is Keep, the second footer colour is whatever
        // mirror colour the grid has at this point.
        SearchFooter()->SetColor(DOVGradientFrom());
        SearchFooter()->SetColorTo(DOVGradientMirrorTo());
    }
    Invalidate();
}

void TZirOvararIzaz::ApplyStyleToEditors(TKelStyle AStyle) {
    // The grid's own drop-down editors that exist, in this order; other
    // components the grid owns keep their styles.
    const TMadeDropDowns Made = MadeDropDowns();
    const std::initializer_list<TObject*> Editors = {Made.ColorPicker,  Made.ImagePicker, Made.GridPicker,
                                                     Made.DetailPicker, Made.TimePicker,  Made.Calculator,
                                                     Made.Memo};
    // An editor that was not made is a null entry, and dynamic_cast turns null into null, so it is
    // passed over just like one without IKelStyle.
    for (TObject* Editor : Editors)
        if (auto* Styled = dynamic_cast<IKelStyle*>(Editor)) Styled->SetComponentStyle(AStyle);
}

// The look is written first and the tones after it, so that the tones win over glClassic's own
// settings. Foreground colours go to the fixed cells and footers, Background to ordinary cells and
// Selected to the selection.
void TZirOvararIzaz::SetColorTones(const TColorTones& ATones) {
    FColorTones = ATones;
    WriteLook(glClassic);
    SetFlat(true);
    SetScrollType(ssMetro);
    SetFixedColor(ATones.Foreground.BrushColor);
    FixedFont()->SetColor(ATones.Foreground.TextColor);
    FixedFont()->SetName(DefaultFontName());
    SetColor(ATones.Background.BrushColor);
    Font()->SetName(DefaultFontName());
    Font()->SetColor(ATones.Background.TextColor);
    SetSelectionColor(ATones.Selected.BrushColor);
    SetSelectionTextColor(ATones.Selected.TextColor);
    // Clears the second selection colour that an earlier style may have left, as Office2003 does
    // with 0x1595EE; otherwise the tone would run into it.
    SetSelectionColorTo(clNone);
    SetGridLineColor(0xE6E6E6);
    SetGridFixedLineColor(AdjustColorPercent(ATones.Foreground.BrushColor, -20));
    SetBorderStyle(bsNone);
    ControlLook()->SetControlStyle(ZirOvararIzaz::csGlyph);
    LoadGlyph(u"metrocheckon", ControlLook(), &TControlLook::SetCheckedGlyph);
    LoadGlyph(u"metrocheckoff", ControlLook(), &TControlLook::SetUnCheckedGlyph);
    LoadGlyph(u"metroradiooff", ControlLook(), &TControlLook::SetRadioOffGlyph);
    LoadGlyph(u"metroradioon", ControlLook(), &TControlLook::SetRadioOnGlyph);
    // At design time the editors are left alone, here and in the block below; the grid itself is
    // dressed either way.
    if (!IsDesigning()) DressButtonEditors(ATones);
    if (!IsDesigning()) {
        // The grid's own drop-down editors that exist, in this order.
        const TMadeDropDowns Made = MadeDropDowns();
        const std::initializer_list<TObject*> Editors = {
            Made.Memo,         Made.TrackBar,   Made.TimePicker,  Made.Calculator, Made.GridDropDown,
            Made.DetailPicker, Made.GridPicker, Made.ColorPicker, Made.ImagePicker};
        for (TObject* Editor : Editors)
            if (auto* Toned = dynamic_cast<IKelTones*>(Editor)) Toned->SetColorTones(ATones);
    }
    ControlLook()->SetFlatButton(true);
    FloatingFooter()->SetColor(ATones.Foreground.BrushColor);
    SearchFooter()->SetColor(ATones.Foreground.BrushColor);
    // The same colour as the line above, so the footer has no gradient left from a style.
    SearchFooter()->SetColorTo(ATones.Foreground.BrushColor);
    CellNode()->SetNodeType(ZirOvararIzaz::cnFlat);
}

void TZirOvararIzaz::DressButtonEditors(const TColorTones& ATones) {
    // The editors with buttons that exist take the tones' button colours.
    auto Dress = [&ATones](auto* Buttons) {
        Buttons->SetButtonColor(ATones.Background.BrushColor);
        Buttons->SetButtonColorHot(ATones.Hover.BrushColor);
        Buttons->SetButtonColorDown(ATones.Selected.BrushColor);
        Buttons->SetButtonBorderColor(ATones.Background.BorderColor);
    };
    if (TGridEditBtn* Editor = MadeBtnEdit()) Dress(Editor->Host());
    if (TGridCombo* Combo = Combobox()) {
        Dress(Combo);
        // Uses the grid's colour, which SetColorTones has already set from Background.BrushColor;
        // called earlier, this would pick up the old colour. The date picker below is given the
        // tone directly.
        Combo->SetBorderColor(Color());
        Combo->SetFlat(true);
    }
    if (TGridSpin* Spin = MadeSpinEdit()) Dress(Spin->Button());
    if (TGridDatePicker* Picker = MadeDatePicker()) {
        Dress(Picker);
        Picker->SetBorderColor(ATones.Background.BrushColor);
        Picker->SetMetroStyle(true);
    }
}

// Changes only the fixed gradient, the active cell, the control look's from and to colours and the
// search footer. Selection, lines and fonts keep what the last style or tones gave them.
void TZirOvararIzaz::SetTheme(TXPColorScheme Scheme) {
    struct TScheme {
        TColor From, To, MirrorFrom, MirrorTo, Active, ActiveTo, LookFrom, LookTo, Footer, FooterTo;
    };
    // Rows are picked by the scheme's number and so must follow the order of TXPColorScheme. Rows
    // 1 to 3 repeat the gradient and active-cell colours of gsOffice2003Blue, Olive and Silver,
    // and do not follow a change in the preset table.
    static constexpr TScheme Schemes[] = {
        {0xFFFFFF, clBtnFace, clNone, clNone, 0xFFFFFF, 0xFFD9B3, clNone, clNone, 0xFFFFFF, 0xFFD9B3},
        {0xFCE1CB, 0xE0A57D, clNone, clNone, 0x94E6FB, 0x1595EE, 0xFCE1CB, 0xE0A57D, 0xFCE1CB, 0xE0A57D},
        {0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x94E6FB, 0x1595EE, 0xCFF0EA, 0x8CC0B1, 0xCFF0EA, 0x8CC0B1},
        {0xECE2E1, 0xB39698, clNone, clNone, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698, 0xECE2E1, 0xB39698},
        {0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, 0x94E6FB, 0x1595EE, 0xFFFFFF, 0xFFFFFF, 0xECE2E1, 0xB39698},
    };
    // Catches a row too few or too many when vistaAero is the last scheme; it cannot notice rows
    // in the wrong order.
    static_assert(std::size(Schemes) == size_t(vistaAero) + 1);
    // A scheme beyond vistaAero uses the xpNone row, so the index stays inside the table.
    const TScheme& S = Schemes[Scheme <= vistaAero ? Scheme : xpNone];
    SetDOVGradientFrom(S.From);
    SetDOVGradientTo(S.To);
    SetDOVGradientMirrorFrom(S.MirrorFrom);
    SetDOVGradientMirrorTo(S.MirrorTo);
    SetActiveCellColor(S.Active);
    SetActiveCellColorTo(S.ActiveTo);
    ControlLook()->SetFixedGradientFrom(S.LookFrom);
    ControlLook()->SetFixedGradientTo(S.LookTo);
    SearchFooter()->SetColor(S.Footer);
    SearchFooter()->SetColorTo(S.FooterTo);
}
