/*
 * Checks what the grid's visual styles write into its properties, by applying a style and reading
 * the colours, look and selection style back. Styles go in through several doors: a grid style, a
 * component style with or without an application colour, an XP theme, a set of colour tones, or
 * the Office theme found in the registry. The fixture's grid counts the style applications that
 * pass through its virtual method, and a small recording component shows whether a style or tones
 * reached it. Steps within a test share one grid, so later expectations depend on the calls made
 * before them.
 */
#include "ViewTestSupport.h"

#include "grid/GridCombo.h"
#include "grid/GridDropDownEditors.h"
#include "grid/GridPickerEditors.h"
#include "os/Registry.h"
#include "rtltesting/TestFiles.h"

#include <stdlib.h>

namespace {

// Counts applications through the virtual call, so those the grid starts itself while changing its
// look are counted along with those a test asks for.
class TStyledGrid : public TZirOvararIzaz {
public:
    using TZirOvararIzaz::TZirOvararIzaz;
    void SetStyleAndAppColor(TKelGridStyle AStyle, TColor AppColor) override {
        // Counted before the base call, so an application nested inside another is added as well.
        ++StylesApplied;
        TZirOvararIzaz::SetStyleAndAppColor(AStyle, AppColor);
    }
    int StylesApplied = 0;
};

using ViewStyleTest = GridFormTest<TStyledGrid>;

// A drop-down editor the grid owns, as far as styles reach it.
class TStyledEditor : public TComponent, public IKelStyle, public IKelTones {
public:
    using TComponent::TComponent;
    void SetComponentStyle(TKelStyle AStyle) override { Style = AStyle; }
    void SetColorTones(const TColorTones& ATones) override { Tones = ATones; }
    // tsCustom and default tones double as the "not reached" state, so a test has to send
    // something different for the check to mean anything.
    TKelStyle Style = tsCustom;
    TColorTones Tones;
};

} // namespace

TEST_F(ViewStyleTest, Office2010BlueFromTheXPLook) {
    // The count of 2 below needs a look that differs from the style's own; starting from
    // glOffice2007 would leave no look change to bring in the extra application.
    ASSERT_EQ(Grid->Look(), glXP);
    Grid->SetStyle(gsOffice2010Blue);
    // The look change applied the 2007 style first, then the 2010 colours won.
    EXPECT_EQ(Grid->StylesApplied, 2);
    EXPECT_EQ(Grid->Look(), glOffice2007);
    EXPECT_EQ(Grid->SelectionStyle(), ssDefault);
    EXPECT_EQ(Grid->BorderColor(), 0xB99D7F);
    EXPECT_EQ(Grid->DOVGradientFrom(), 0xF5E7DA);
    EXPECT_EQ(Grid->DOVGradientMirrorTo(), 0xF5E7DA);
    EXPECT_EQ(Grid->ControlLook()->FixedGradientFrom(), clNone);
    EXPECT_EQ(Grid->ControlLook()->FixedGradientMirrorFrom(), 0xF5E7DA);
    EXPECT_EQ(Grid->SelectionColor(), 0xFFDBB7);
    EXPECT_EQ(Grid->ActiveCellColorTo(), 0x71EFFF);
    EXPECT_EQ(Grid->GridFixedLineColor(), 0xC7B0A0);
    EXPECT_EQ(Grid->SortSettings()->HeaderColor(), 0xD6CEC7);
    EXPECT_EQ(Grid->DOVGradientHoverFrom(), 0x6BDFFF);
    EXPECT_EQ(Grid->DOVGradientDownBorder(), 0x308AC2);
    EXPECT_EQ(Grid->SearchFooter()->Color(), 0xF5E7DA);
}

TEST_F(ViewStyleTest, Obsidian2007KeepsItsLooksSelectionStyleOnlyOnTheLookChange) {
    Grid->SetStyle(gsOffice2007Obsidian);
    EXPECT_EQ(Grid->SelectionStyle(), ssOffice2007);
    EXPECT_EQ(Grid->ControlLook()->FixedGradientFrom(), 0xF7F7F7);
    // The same style again gives another result: the look is already in place, so no look change
    // puts ssOffice2007 back and the style's own ssDefault remains.
    Grid->SetStyle(gsOffice2007Obsidian);
    EXPECT_EQ(Grid->SelectionStyle(), ssDefault);
}

TEST_F(ViewStyleTest, Office2019WhiteFollowsTheApplicationColour) {
    Grid->SetComponentStyleAndAppColor(tsOffice2019White, 0x804020);
    EXPECT_EQ(Grid->ActiveCellColor(), 0x804020);
    EXPECT_EQ(Grid->ActiveCellColorTo(), 0x804020);
    // The selection is the application colour with each channel times 1.2, rounded: 0x80 is 128,
    // giving 153.6 or 0x9A; 0x40 gives 76.8 or 0x4D; 0x20 gives 38.4 or 0x26.
    EXPECT_EQ(Grid->SelectionColor(), 0x9A4D26);
    EXPECT_EQ(Grid->DOVGradientHoverFrom(), ShadeColor(0x804020, -60));
    EXPECT_EQ(Grid->Look(), glCustom);
    EXPECT_EQ(Grid->UIStyle(), tsOffice2019White);
    EXPECT_EQ(Grid->DOVGradientMirrorFrom(), clNone);
    EXPECT_EQ(Grid->FixedColor(), 0xFFFFFF);
    EXPECT_EQ(Grid->FixedFont()->Color(), 0x3B3B3B);

    // The plain grid style carries no application colour, so the 0x804020 given earlier must not
    // linger in the active cell or the selection.
    Grid->SetStyle(gsOffice2019white);
    EXPECT_EQ(Grid->ActiveCellColor(), 0xB0784A);
    EXPECT_EQ(Grid->SelectionColor(), 0xD1B9A5);
    // Without an application colour both shades are white.
    EXPECT_EQ(Grid->DOVGradientHoverFrom(), 0xFFFFFF);
    EXPECT_EQ(Grid->DOVGradientDownFrom(), 0xFFFFFF);
}

TEST_F(ViewStyleTest, EveryStyleApplies) {
    // Walks the enumeration by number up to tsOffice2019Black; a style added after that one is not
    // covered until this bound moves.
    for (int s = 0; s <= int(tsOffice2019Black); ++s) {
        SCOPED_TRACE(s);
        const auto Style = TKelStyle(s);
        for (TGridLook Start : {glXP, glStandard, glCustom}) {
            // The look is set again for each round because applying a style can change it, and the
            // result must not depend on where the grid started.
            Grid->SetLook(Start);
            Grid->SetComponentStyle(Style);
            EXPECT_EQ(Grid->UIStyle(), Style);
            // These two are held only to the UIStyle check; for the others the footer must repeat
            // the outer ends of the header gradient.
            if (Style == tsCustom || Style == tsTerminal) continue;
            EXPECT_EQ(Grid->SearchFooter()->Color(), Grid->DOVGradientFrom());
            EXPECT_EQ(Grid->SearchFooter()->ColorTo(), Grid->DOVGradientMirrorTo());
        }
    }
}

TEST_F(ViewStyleTest, TheCustomStyleOnlyResets) {
    Grid->SetSelectionColor(0x123456);
    Grid->SetGridLineColor(0x654321);
    // Setting the custom style this way applies nothing, so the selection colour chosen above
    // survives.
    Grid->SetUIStyle(tsCustom);
    EXPECT_EQ(Grid->StylesApplied, 0);
    EXPECT_EQ(Grid->SelectionColor(), 0x123456);

    // This route does reset the selection and fixed font colours, yet leaves the grid line colour
    // and the look alone.
    Grid->SetStyle(gsCustom);
    EXPECT_EQ(Grid->SelectionColor(), clHighlight);
    EXPECT_EQ(Grid->SelectionTextColor(), clHighlightText);
    EXPECT_EQ(Grid->FixedFont()->Color(), clBlack);
    EXPECT_EQ(Grid->GridLineColor(), 0x654321);
    EXPECT_EQ(Grid->Look(), glXP);
}

TEST_F(ViewStyleTest, AStyleReachesTheEditorsAndEndsTheMetroDressing) {
    // A component of the program's own that the grid owns keeps its style
    // and tones; the grid's own drop-down editors that exist take them.
    auto* Own = Create<TStyledEditor>(Grid);
    // Both editors are fetched before any style is set, since a style reaches only the editors
    // that exist by then.
    auto* Memo = Grid->MemoDropDown();
    auto* Colours = Grid->ColorPickerDropDown();
    TColorTones Tones;
    Tones.Foreground.BrushColor = 0x202020;
    Tones.Background.BrushColor = 0xF0F0F0;
    Tones.Selected.BrushColor = 0x0000FF;
    Grid->SetColorTones(Tones);
    // Being owned by the grid and offering the style interfaces is not enough to be dressed.
    EXPECT_EQ(Own->Tones, TColorTones());
    EXPECT_EQ(Grid->ScrollType(), ssMetro);
    EXPECT_EQ(Grid->Look(), glClassic);
    EXPECT_EQ(Grid->FixedColor(), 0x202020);
    EXPECT_EQ(Grid->SelectionColor(), 0x0000FF);
    EXPECT_EQ(Grid->SearchFooter()->ColorTo(), 0x202020);
    EXPECT_EQ(Grid->ControlLook()->ControlStyle(), ZirOvararIzaz::csGlyph);
    EXPECT_EQ(Grid->ControlLook()->CheckedGlyph()->Width(), 15);
    EXPECT_EQ(Grid->ControlLook()->RadioOnGlyph()->Height(), 15);

    // An ordinary style after the tones must bring the scroll type back from ssMetro to ssNormal.
    Grid->SetComponentStyle(tsOffice2013Gray);
    EXPECT_EQ(Own->Style, tsCustom);
    EXPECT_EQ(Memo->UIStyle(), tsOffice2013Gray);
    EXPECT_EQ(Colours->UIStyle(), tsOffice2013Gray);
    EXPECT_EQ(Grid->ScrollType(), ssNormal);
}

TEST_F(ViewStyleTest, TheMetroDressingColoursTheButtonEditorsThatExist) {
    TColorTones Tones;
    Tones.Background.BrushColor = 0xF0F0F0;
    Tones.Background.BorderColor = 0x808080;
    Tones.Hover.BrushColor = 0x00FF00;
    Tones.Selected.BrushColor = 0x0000FF;
    Grid->SetColor(0x123456);
    // No spin or date editor is made for the dressing.
    Grid->SetColorTones(Tones);
    EXPECT_EQ(Grid->MadeSpinEdit(), nullptr);
    EXPECT_EQ(Grid->MadeDatePicker(), nullptr);
    TGridCombo* Combo = Grid->Combobox();
    ASSERT_NE(Combo, nullptr);
    EXPECT_TRUE(Combo->Flat());
    // The combo's own border follows the grid's colour, unlike its button's border, which takes
    // the tones' 0x808080.
    EXPECT_EQ(Combo->BorderColor(), Grid->Color());

    // Editors made later take the tones on the next dressing.
    TVazEditButton* EditButton = Grid->BtnEdit()->Host();
    TVazSpinButton* SpinButtons = Grid->SpinEdit()->Button();
    TGridDatePicker* Picker = Grid->DateTimePicker();
    Grid->SetColorTones(Tones);
    // The four tones differ from one another, so an editor that mixed up two button states would
    // fail here.
    auto Expect = [&](const char* What, TColor Normal, TColor Hot, TColor Down, TColor Border) {
        EXPECT_EQ(Normal, 0xF0F0F0) << What;
        EXPECT_EQ(Hot, 0x00FF00) << What;
        EXPECT_EQ(Down, 0x0000FF) << What;
        EXPECT_EQ(Border, 0x808080) << What;
    };
    Expect("edit button", EditButton->ButtonColor(), EditButton->ButtonColorHot(), EditButton->ButtonColorDown(),
           EditButton->ButtonBorderColor());
    Expect("combo", Combo->ButtonColor(), Combo->ButtonColorHot(), Combo->ButtonColorDown(),
           Combo->ButtonBorderColor());
    Expect("spin", SpinButtons->ButtonColor(), SpinButtons->ButtonColorHot(), SpinButtons->ButtonColorDown(),
           SpinButtons->ButtonBorderColor());
    Expect("date", Picker->ButtonColor(), Picker->ButtonColorHot(), Picker->ButtonColorDown(),
           Picker->ButtonBorderColor());
    EXPECT_EQ(Picker->BorderColor(), 0xF0F0F0);
    EXPECT_TRUE(Picker->MetroStyle());
}

TEST_F(ViewStyleTest, XPColourSchemes) {
    Grid->SetTheme(xpGreen);
    EXPECT_EQ(Grid->DOVGradientFrom(), 0xCFF0EA);
    EXPECT_EQ(Grid->ControlLook()->FixedGradientTo(), 0x8CC0B1);
    EXPECT_EQ(Grid->SearchFooter()->ColorTo(), 0x8CC0B1);
    Grid->SetTheme(xpNone);
    // The expected value is resolved from the system colour at run time, so it holds whatever the
    // button face colour is.
    EXPECT_EQ(Grid->DOVGradientTo(), ColorToRGB(clBtnFace));
    EXPECT_EQ(Grid->ActiveCellColorTo(), 0xFFD9B3);
    EXPECT_EQ(Grid->ControlLook()->FixedGradientFrom(), clNone);
}

TEST_F(ViewStyleTest, TheOfficeThemeIsFollowedOncePerChange) {
    TTempFolder Hives;
    // Set before the first registry access, so that the keys written here land in the temporary
    // folder.
    setenv("VANDREL_REGISTRY_DIR", Hives.Native().c_str(), 1);
    {
        TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey(u"Software\\Microsoft\\Office\\16.0\\Common", true));
        Registry.WriteInteger(u"UI Theme", 4);
    }
    ASSERT_EQ(CurrentOfficeTheme(), ot2019Black);
    Grid->AdaptToOfficeTheme();
    // The theme has not changed since the previous call, so this one must not apply the style
    // again.
    Grid->AdaptToOfficeTheme();
    EXPECT_EQ(Grid->StylesApplied, 1);
    EXPECT_EQ(Grid->UIStyle(), tsOffice2019Black);
    EXPECT_EQ(Grid->Font()->Color(), 0x232425);
    {
        TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey(u"Software\\Microsoft\\Office\\16.0\\Common", true));
        Registry.WriteInteger(u"UI Theme", 3);
    }
    Grid->AdaptToOfficeTheme();
    EXPECT_EQ(Grid->StylesApplied, 2);
    EXPECT_EQ(Grid->UIStyle(), tsOffice2019Gray);
    // The environment belongs to the whole process; left set, the variable would point later tests
    // at this test's folder.
    unsetenv("VANDREL_REGISTRY_DIR");
}
