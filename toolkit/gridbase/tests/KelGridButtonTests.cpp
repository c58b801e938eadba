// The grid button on a headless form: down and group rules, the drop-down
// part, colour schemes, the grey glyph, the action link, and buttons of
// other kinds sharing a group index on one parent.

#include "gridbase/KelGridButton.h"

#include "GlyphTestSupport.h"

#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "graphics/Graphic.h"
#include "windowing/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace {

class KelGridButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend = &UseHeadlessBackend();
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        A = MakeButton(10);
        B = MakeButton(40);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form);
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    TKelGridButton* MakeButton(Integer X) {
        auto* Button = new TKelGridButton(Form);
        Button->SetParent(Form);
        Button->SetLeft(X);
        Button->SetTop(10);
        Button->OnClick = [this](TObject*) { ++Clicks; };
        return Button;
    }
    void ClickAt(TControl* C, Integer X, Integer Y) {
        const TPoint P = C->ClientToScreen({X, Y});
        Backend->Click(P.X, P.Y);
        Application->ProcessMessages();
    }
    void ClickCentre(TControl* C) { ClickAt(C, C->Width() / 2, C->Height() / 2); }

    THeadlessBackend* Backend = nullptr;
    TForm* Form = nullptr;
    TKelGridButton* A = nullptr;
    TKelGridButton* B = nullptr;
    Integer Clicks = 0;
};

TEST_F(KelGridButtonTest, DefaultsAndPlainRules) {
    EXPECT_EQ(A->Width(), 22);
    EXPECT_EQ(A->Height(), 23);
    EXPECT_EQ(A->Color(), clBtnFace);
    EXPECT_EQ(A->ColorHot(), 0xCAC7C7);
    EXPECT_TRUE(A->Flat());
    A->SetMargin(-2);
    EXPECT_EQ(A->Margin(), -1);
    A->SetMargin(3);
    EXPECT_EQ(A->Margin(), 3);
    // A push button without a group never stays down.
    A->SetDown(true);
    EXPECT_FALSE(A->Down());
    ClickCentre(A);
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(A->Down());
    // A check button toggles.
    A->SetStyle(tasCheck);
    ClickCentre(A);
    EXPECT_TRUE(A->Down());
    ClickCentre(A);
    EXPECT_FALSE(A->Down());
}

TEST_F(KelGridButtonTest, ItsColoursLayoutAndGlyphsAreStoredInAForm) {
    A->SetColorHot(0x112233);
    A->SetColorDownTo(0x445566);
    A->SetBorderHotColor(clRed);
    A->SetLayout(blGlyphTop);
    // Four glyphs of their own sizes and colours.
    A->SetGlyph(PatternGlyph(16, 16, clRed, clBlue, clBlack).get());
    A->SetGlyphHot(PatternGlyph(12, 8, clLime, clWhite, clNavy).get());
    A->SetGlyphDown(PatternGlyph(9, 14, clYellow, clPurple, clTeal).get());
    A->SetGlyphDisabled(PatternGlyph(5, 3, clGray, clSilver, clMaroon).get());
    TMemoryStream Stream;
    WriteComponent(Stream, A);
    Stream.SetPosition(0);
    auto* Copy = new TKelGridButton(Form);
    ReadComponent(Stream, Copy);
    EXPECT_EQ(Copy->ColorHot(), 0x112233);
    EXPECT_EQ(Copy->ColorDownTo(), 0x445566);
    EXPECT_EQ(Copy->BorderHotColor(), clRed);
    EXPECT_EQ(Copy->Layout(), blGlyphTop);
    EXPECT_TRUE(SamePixels(*A->Glyph(), *Copy->Glyph()));
    EXPECT_TRUE(SamePixels(*A->GlyphHot(), *Copy->GlyphHot()));
    EXPECT_TRUE(SamePixels(*A->GlyphDown(), *Copy->GlyphDown()));
    EXPECT_TRUE(SamePixels(*A->GlyphDisabled(), *Copy->GlyphDisabled()));
    EXPECT_EQ(Copy->GlyphHot()->Canvas()->Pixels(2, 1), clLime);
    // Defaults stay out of the stream; the events and the other glyphs are published.
    Stream.SetPosition(0);
    const String Listing = ObjectBinaryToText(Stream);
    EXPECT_EQ(Listing.find(u"ColorChecked"), String::npos);
    for (const char16_t* Name : {u"Glyph", u"GlyphHot", u"GlyphDown", u"GlyphDisabled", u"DropDownMenu", u"OnMouseEnter",
                                 u"OnMouseLeave", u"BorderColor", u"BorderDownColor", u"ColorTo", u"ColorHotTo",
                                 u"ColorDown", u"ColorCheckedTo"})
        EXPECT_NE(GetPropInfo(Copy, Name), nullptr) << Utf8(Name);
}

TEST_F(KelGridButtonTest, GroupKeepsOneDown) {
    A->SetGroupIndex(1);
    B->SetGroupIndex(1);
    ClickCentre(A);
    EXPECT_TRUE(A->Down());
    ClickCentre(B);
    EXPECT_TRUE(B->Down());
    EXPECT_FALSE(A->Down());
    ClickCentre(B); // without AllowAllUp it stays down
    EXPECT_TRUE(B->Down());
    B->SetAllowAllUp(true);
    EXPECT_TRUE(A->AllowAllUp()); // shared through the group
    ClickCentre(B);
    EXPECT_FALSE(B->Down());
}

// The group message names its sender as an object; a speed button and a
// grid button in the same group index on one parent leave each other alone.
TEST_F(KelGridButtonTest, OtherButtonKindsIgnoreTheGroupMessage) {
    auto* Speed = new TSpeedButton(Form);
    Speed->SetParent(Form);
    Speed->SetBounds(80, 10, 22, 22);
    Speed->SetGroupIndex(1);
    Speed->SetDown(true);
    A->SetGroupIndex(1);
    A->SetDown(true);
    EXPECT_TRUE(Speed->Down());
    EXPECT_TRUE(A->Down());
    auto* Speed2 = new TSpeedButton(Form);
    Speed2->SetParent(Form);
    Speed2->SetBounds(110, 10, 22, 22);
    Speed2->SetGroupIndex(1);
    Speed2->SetDown(true);
    EXPECT_FALSE(Speed->Down()); // its own kind still takes part
    EXPECT_TRUE(A->Down());
}

TEST_F(KelGridButtonTest, DropDownPartFiresWithoutPressing) {
    Integer DropDowns = 0;
    B->SetLeft(100);
    A->SetWidth(40);
    A->SetDropDownButton(true);
    A->OnDropDown = [&](TObject*) { ++DropDowns; };
    ClickAt(A, 35, 10);
    EXPECT_EQ(DropDowns, 1);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(A->State(), bsUp);
    ClickAt(A, 10, 10);
    EXPECT_EQ(DropDowns, 1);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(KelGridButtonTest, LooksAndThemeAdaptation) {
    A->SetLook(3);
    EXPECT_EQ(A->Color(), 0xCFF0EA);
    EXPECT_EQ(A->ColorTo(), 0x8CC0B1);
    EXPECT_EQ(A->ColorCheckedTo(), 0x55ADFF);
    EXPECT_EQ(A->BorderDownColor(), 0x000000);
    EXPECT_FALSE(A->Rounded());
    A->SetLook(0);
    EXPECT_TRUE(A->Rounded());
    EXPECT_EQ(A->BorderColor(), clNone);
    A->SetLook(7);
    EXPECT_EQ(A->Look(), 0);
    A->SetAutoThemeAdapt(true); // no theme here: look 1
    EXPECT_EQ(A->Look(), 1);
    EXPECT_EQ(A->BorderHotColor(), 0xC56A31);
}

TEST_F(KelGridButtonTest, DisabledGlyphIsGrey) {
    auto* G = Create<TBitmap>();
    G->SetSize(2, 2);
    G->Canvas()->Brush()->SetColor(clWhite);
    G->Canvas()->FillRect({0, 0, 2, 2}); // the bottom-left white is transparent
    G->Canvas()->SetPixels(0, 0, 0x5A3C1E); // R 30, G 60, B 90
    A->SetGlyph(G);
    Free(G);
    EXPECT_EQ(A->GlyphDisabled()->Canvas()->Pixels(0, 0), 0x7E7E7E); // 60 div 2 + 96 = 126
    EXPECT_EQ(A->GlyphDisabled()->Canvas()->Pixels(1, 0), 0xDFDFDF); // 255 div 2 + 96 = 223
    A->GenerateShade();
    EXPECT_EQ(A->GlyphShade()->Canvas()->Pixels(0, 0), 0x808080);
    EXPECT_EQ(A->GlyphShade()->Canvas()->Pixels(1, 0), clBlack); // where the glyph is transparent
    A->SetEnabled(false);
    A->Repaint();
    Application->ProcessMessages();
}

TEST_F(KelGridButtonTest, ActionCheckedFollowsIntoDown) {
    auto* Action = Create<TAction>(Form);
    Action->SetGroupIndex(0);
    A->SetGroupIndex(2);
    A->SetAllowAllUp(true);
    A->SetAction(Action);
    Action->SetChecked(true);
    EXPECT_TRUE(A->Down());
    Action->SetChecked(false);
    EXPECT_FALSE(A->Down());
}

} // namespace
