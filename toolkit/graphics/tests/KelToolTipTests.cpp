// The tool tip: its size from the text, its place next to the control, the
// control's border colour while shown, and its painting.

#include "ThemeTestSupport.h"
#include "kel/KelToolTip.h"
#include "rtl/ClassBuilder.h"
#include "vcl/Forms.h"
#include "windowing/Paint.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A control publishing a border colour, as the pickers do.
class TBorderedControl : public TCustomControl {
    RTL_CLASS(TBorderedControl)
public:
    explicit TBorderedControl(TComponent* AOwner) : TCustomControl(AOwner) {}
    TColor BorderColor() const { return FBorderColor; }
    // Counts each call, even one with an unchanged colour, so a test can tell a repeated write
    // from a single one.
    void SetBorderColor(TColor Value) {
        FBorderColor = Value;
        ++Changes;
    }
    // The colour the control must have again once the tip window is gone.
    TColor FBorderColor = 0x808080;
    Integer Changes = 0;
};

} // namespace

// Registers BorderColor as a published property with this getter and setter, so a write by
// property name also goes through SetBorderColor and is counted in Changes. The info is built on
// the first call and shared afterwards.
const TClassInfo& TBorderedControl::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TBorderedControl, TCustomControl>()
            .Property(u"BorderColor", TypeInfo_TColor(), &TBorderedControl::BorderColor, &TBorderedControl::SetBorderColor)
            .Build();
    return Info;
}

namespace {

// The form owns the control, the settings and the window, so freeing it in TearDown releases
// whatever is left. A test may free one of them earlier, because a freed component leaves its
// owner's list.
class KelToolTip : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessWindowSystem();
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Control = Create<TBorderedControl>(Form);
        Control->SetParent(Form);
        Control->SetBounds(50, 60, 100, 24);
        Settings = Create<TKelToolTip>(Form);
        Settings->Font()->SetName(u"DejaVu Sans");
        Window = Create<TKelToolTipWindow>(Form);
    }
    void TearDown() override { Free(Form); }

    TForm* Form = nullptr;
    TBorderedControl* Control = nullptr;
    TKelToolTip* Settings = nullptr;
    TKelToolTipWindow* Window = nullptr;
};

TEST_F(KelToolTip, SizesToTheTextAndTheShape) {
    Window->SetText(u"");
    Window->Show(Control, Settings);
    // A balloon pointing right is 8 wider for its arrow, and at least as wide as high.
    const Integer RightWidth = Window->Width();
    const Integer Height = Window->Height();
    EXPECT_GE(RightWidth - 8, Height);

    Settings->SetPosition(ttBottomCenter);
    Window->UpdateSize();
    // The 8 pixels for the arrow move from the width to the height when the balloon sits below the
    // control. The rectangle has no arrow, so its height drops back.
    EXPECT_EQ(Window->Height(), Height + 8);
    Settings->SetShape(tsRectangle);
    Window->UpdateSize();
    EXPECT_EQ(Window->Height(), Height);

    Window->SetText(u"A long validation message that does not fit in one line of a hundred pixels");
    const Integer OneLine = Window->Height();
    Settings->SetMaxWidth(100);
    Settings->SetMargin(3);
    Window->UpdateSize();
    EXPECT_GT(Window->Height(), OneLine);
    // MaxWidth limits the text rather than the window. With a margin of 3 the window may be up to
    // 100 + 4 + 6 + 1 = 111 wide.
    EXPECT_LE(Window->Width(), 100 + 4 + 2 * 3 + 1);
}

TEST_F(KelToolTip, IsPlacedNextToTheControl) {
    Settings->SetPosition(ttBottomCenter);
    Window->Show(Control, Settings);
    // Centred on the control: a tip 60 wide starts at 50 + 20 = 70. One wider than the control
    // begins left of it, so a width of 140 gives 50 - 20 = 30.
    EXPECT_EQ(Window->Left(), 50 + (100 - Window->Width()) / 2);
    EXPECT_EQ(Window->Top(), 60 + 24);

    Settings->SetPosition(ttCustom);
    Settings->SetX(10);
    Settings->SetY(5);
    Window->UpdatePosition();
    // For ttCustom, X and Y are offsets from the control's top left corner: 50 + 10 and 60 + 5.
    EXPECT_EQ(Window->Left(), 60);
    EXPECT_EQ(Window->Top(), 65);

    Settings->SetPosition(ttTopLeft);
    Window->UpdatePosition();
    EXPECT_EQ(Window->Top(), 60 - Window->Height());
    // The tip is a child of the form, so its position uses the same coordinates as the control's
    // and the form's own 100, 100 does not enter into it.
    EXPECT_EQ(Window->Parent(), Form);
}

TEST_F(KelToolTip, ControlBorderTakesTheTipColourOnceAndGetsItBackAtTheEnd) {
    Settings->SetBorderColor(0x0000FF);
    Window->Show(Control, Settings);
    EXPECT_TRUE(Window->Visible());
    EXPECT_EQ(Control->BorderColor(), 0x0000FF);
    // Hiding does not give the colour back. If it did, Changes would be above 1 at the end of the
    // second Show.
    Window->SetVisible(false);
    Settings->SetBorderColor(0x00FF00);
    Window->Show(Control, Settings);
    EXPECT_EQ(Control->BorderColor(), 0x0000FF);
    EXPECT_EQ(Control->Changes, 1);
    // Destroying the window is what restores the saved colour. The control has to be alive at this
    // point for the check that follows.
    Free(Window);
    EXPECT_EQ(Control->BorderColor(), 0x808080);
}

TEST_F(KelToolTip, ShowsThePaintedBalloonOnTheForm) {
    Settings->SetColor(0x0000FF);
    Settings->SetBorderColor(0x0000FF);
    Window->SetText(u"Wrong date");
    Form->Show();
    Window->Show(Control, Settings);
    // Painting happens while messages are processed; reading the pixels before this would not find
    // the balloon.
    Application->ProcessMessages();
    // The body is red; the text is white.
    const winapi::HWND Tip = Window->Handle();
    EXPECT_EQ(WindowPixel(Tip, Window->Width() / 2, 3), 0x0000FF);
    bool White = false;
    // Searches for a single pure white pixel, since smoothed letter edges are blends of white and
    // red and the exact place of the strokes depends on the font.
    for (Integer Px = 10; Px < Window->Width() - 2; ++Px)
        for (Integer Py = 2; Py < Window->Height() - 2; ++Py)
            White = White || WindowPixel(Tip, Px, Py) == 0xFFFFFF;
    EXPECT_TRUE(White);
    EXPECT_EQ(Settings->Version(), u"1.0.0.3");
}

// With the default colours (no border drawn) the pixels the body leaves
// inside the window show the colour of the form below, never white.
TEST_F(KelToolTip, TheMarginShowsTheParentsColour) {
    // Must differ from the body's red and from white, or the checks below could not tell the form
    // showing through from an unpainted margin.
    Form->SetColor(0xC0C0C0);
    for (const bool Balloon : {false, true}) {
        Settings->SetShape(Balloon ? tsBalloon : tsRectangle);
        Settings->SetColor(0x0000FF);
        Settings->SetBorderColor(0x0000FF);
        Window->SetText(u"margin");
        Form->Show();
        Window->Show(Control, Settings);
        Application->ProcessMessages();
        const winapi::HWND Tip = Window->Handle();
        const Integer W = Window->Width(), H = Window->Height();
        // Walks the top and bottom rows, and the next loop the left and right columns. Together
        // they cover the window's outermost ring, with the corners read twice.
        for (Integer X = 0; X < W; ++X)
            for (const Integer Y : {Integer(0), H - 1}) {
                const TColor C = WindowPixel(Tip, X, Y);
                EXPECT_TRUE(C == 0x0000FF || C == 0xC0C0C0) << X << "," << Y << ": " << C << " balloon " << Balloon;
            }
        for (Integer Y = 0; Y < H; ++Y)
            for (const Integer X : {Integer(0), W - 1}) {
                const TColor C = WindowPixel(Tip, X, Y);
                EXPECT_TRUE(C == 0x0000FF || C == 0xC0C0C0) << X << "," << Y << ": " << C << " balloon " << Balloon;
            }
        Window->Hide();
    }
}

// Settings at the ends of their ranges (as a loaded JSON file may give them)
// show and paint the tip without fault, above, beside, below and placed by
// hand, in either shape.
TEST_F(KelToolTip, ExtremeSettingsShowAndPaint) {
    constexpr Integer Min = std::numeric_limits<Integer>::min(), Max = std::numeric_limits<Integer>::max();
    const struct {
        Integer Rounding, Margin, MaxWidth, X, Y;
    } Cases[] = {
        {Min, 0, 0, 0, 0}, {Max, 0, 0, 0, 0}, {-5, -5, -5, -5, -5}, {0, Max, 0, 0, 0},   {0, Min, 0, 0, 0},
        {0, 0, 1, 0, 0},   {0, 0, Max, 0, 0}, {0, 0, Min, 0, 0},    {0, 0, 0, Max, Max}, {0, 0, 0, Min, Min},
    };
    Form->Show();
    Window->SetText(u"extreme settings, long enough to wrap");
    // Ten rows, four positions and two shapes make 80 showings. All settings are written each
    // time, so nothing carries over from the row before.
    for (const auto& Case : Cases)
        for (const TKelToolTipPosition Position : {ttTopLeft, ttRight, ttBottomCenter, ttCustom})
            for (const TKelToolTipShape Shape : {tsBalloon, tsRectangle}) {
                Settings->SetRounding(Case.Rounding);
                Settings->SetMargin(Case.Margin);
                Settings->SetMaxWidth(Case.MaxWidth);
                Settings->SetX(Case.X);
                Settings->SetY(Case.Y);
                Settings->SetPosition(Position);
                Settings->SetShape(Shape);
                Window->Show(Control, Settings);
                Application->ProcessMessages();
                // Twice the largest margin does not fit in an Integer, so a sum that wrapped
                // around could appear here as a negative size.
                EXPECT_GE(Window->Width(), 0);
                EXPECT_GE(Window->Height(), 0);
                Window->Hide();
            }
}

// The tip is showing and has recoloured the control when the control goes away. The window must
// drop its pointer then, or its own destruction would write the old colour into freed memory.
TEST_F(KelToolTip, ForgetsAControlFreedBeforeIt) {
    Window->Show(Control, Settings);
    Free(Control);
    EXPECT_EQ(Window->Control(), nullptr);
    Free(Window); // nothing to restore
}

} // namespace
