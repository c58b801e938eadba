// The shared routines: gradient bands by pixels, colour mixing, number
// classification, hexadecimal conversion, text fitting, version probes.

#include "DropDownTestSupport.h"
#include "dropdown/KelDropDownRoutines.h"
#include "graphics/Colors.h"
#include "graphics/Graphic.h"
#include "rtl/FormatSettings.h"

namespace {

// Holds the global separators changed for the length of a block. The destructor puts the old pair
// back even when an ASSERT leaves the test early, so later tests don't inherit a foreign number
// format.
struct SeparatorsScope {
    SeparatorsScope(Char Decimal, Char Thousand)
        : OldDecimal(FormatSettings.DecimalSeparator), OldThousand(FormatSettings.ThousandSeparator) {
        // The initialiser list has already saved both old values when these assignments overwrite
        // the globals. Nested scopes therefore unwind correctly in reverse order.
        FormatSettings.DecimalSeparator = Decimal;
        FormatSettings.ThousandSeparator = Thousand;
    }
    ~SeparatorsScope() {
        FormatSettings.DecimalSeparator = OldDecimal;
        FormatSettings.ThousandSeparator = OldThousand;
    }
    Char OldDecimal, OldThousand;
};

// Returns a bitmap filled with white, so a pixel that a routine leaves unpainted reads as clWhite.
// The caller owns it. The canvas brush is still white when the caller starts to draw.
std::unique_ptr<TBitmap> Surface(Integer Width, Integer Height) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Width, Height);
    Bitmap->Canvas()->Brush()->SetColor(clWhite);
    Bitmap->Canvas()->FillRect(TRect(0, 0, Width, Height));
    return Bitmap;
}

} // namespace

TEST(DropDownRoutines, GradientBandsStepEachChannelAndOverlapByOnePixel) {
    auto Bitmap = Surface(40, 10);
    // Red 0 -> 200 in 4 bands of 10 (39 / 4 rounded): 0, 50, 100, 150.
    DrawBandedGradient(Bitmap->Canvas(), RGB(0, 0, 0), RGB(200, 0, 0), 4, TRect(0, 0, 40, 10), true);
    // The samples sit on both sides of each band edge. Where two bands share a pixel the later one
    // must win, so x 10 reads 50 and not 0. The step is 200 / 4 = 50, so the last band stops at
    // 150 and the end colour itself is never reached.
    const struct {
        Integer X;
        Byte Red;
    } Cases[] = {{0, 0}, {9, 0}, {10, 50}, {19, 50}, {20, 100}, {30, 150}, {39, 150}};
    for (const auto& Case : Cases)
        EXPECT_EQ(GetRValue(Bitmap->Canvas()->Pixels(Case.X, 5)), Case.Red) << "x " << Case.X;

    auto Vertical = Surface(10, 20);
    // A step count of 0 must still cover the rectangle down to its last row, 19, since bottom
    // edges are exclusive.
    DrawBandedGradient(Vertical->Canvas(), clBlue, clBlue, 0, TRect(0, 0, 10, 20), false);
    for (Integer Y : {0, 10, 19})
        EXPECT_EQ(Vertical->Canvas()->Pixels(5, Y), clBlue) << "y " << Y;
    EXPECT_EQ(Vertical->Canvas()->Pixels(5, 19), clBlue);
}

// Counts below one must neither divide by zero nor leave the surface white. All of them give the
// start colour across the full width, so x 39 is as black as x 0 and shows no trace of the red
// 200.
TEST(DropDownRoutines, AGradientCountBelowOnePaintsOneBandOfTheStartColour) {
    for (Integer Steps : {0, -1, -3, -65535}) {
        auto Bitmap = Surface(40, 10);
        Bitmap->Canvas()->Brush()->SetColor(clWhite);
        Bitmap->Canvas()->FillRect(TRect(0, 0, 40, 10));
        DrawBandedGradient(Bitmap->Canvas(), RGB(0, 0, 0), RGB(200, 0, 0), Steps, TRect(0, 0, 40, 10), true);
        for (Integer X : {0, 20, 39})
            EXPECT_EQ(Bitmap->Canvas()->Pixels(X, 5), RGB(0, 0, 0)) << Steps << " x " << X;
    }
}

TEST(DropDownRoutines, BackgroundIsAGradientAFillOrNothingWithAnOptionalFrame) {
    auto Bitmap = Surface(30, 30);
    // With clNone as the second colour the fill is flat. The frame is one pixel wide and lies
    // inside the rectangle, in columns 0 and 29 of 30.
    DrawBackgroundAndBorder(Bitmap->Canvas(), TRect(0, 0, 30, 30), clRed, clNone, clBlack, 1, gdVertical);
    EXPECT_EQ(Bitmap->Canvas()->Pixels(15, 15), clRed);
    EXPECT_EQ(Bitmap->Canvas()->Pixels(0, 15), clBlack);
    EXPECT_EQ(Bitmap->Canvas()->Pixels(29, 15), clBlack);
    auto Untouched = Surface(30, 30);
    // With clNone for both fill colours and the border nothing is drawn, so even the corner keeps
    // its white.
    DrawBackgroundAndBorder(Untouched->Canvas(), TRect(0, 0, 30, 30), clNone, clNone, clNone, 1, gdVertical);
    EXPECT_EQ(Untouched->Canvas()->Pixels(0, 0), clWhite);
}

TEST(DropDownRoutines, BlendAndDarkenWorkPerChannel) {
    EXPECT_EQ(BlendColor(clRed, clBlue, 100), clRed);
    EXPECT_EQ(BlendColor(clBtnFace, clBlue, 100), clBtnFace); // system colour passes unconverted
    EXPECT_EQ(BlendColor(clRed, clBtnFace, 0), clBtnFace);
    // The last argument is the percentage of the first colour: red is 200 * 50% = 100 and blue is
    // 100 * 50% = 50. In the next check green is 0 * 20% + 255 * 80% = 204.
    EXPECT_EQ(BlendColor(RGB(200, 0, 0), RGB(0, 0, 100), 50), RGB(100, 0, 50));
    EXPECT_EQ(BlendColor(RGB(255, 0, 0), RGB(255, 255, 255), 20), RGB(255, 204, 204));

    // A negative amount takes that percentage off the channel: 200 - 40 = 160 and 100 - 20 = 80,
    // while 0 stays 0.
    EXPECT_EQ(DarkenColor(RGB(200, 0, 100), -20, -20, -20), RGB(160, 0, 80));
    // A positive amount leaves the channels 200 and 100 as they are, and only the zero channel
    // becomes 20.
    EXPECT_EQ(DarkenColor(RGB(200, 0, 100), 20, 20, 20), RGB(200, 20, 100));
    // Colour literals hold blue in the high byte and red in the low one, while the amounts come as
    // red, green, blue. Red 0xE1 is 225, less 22.5 gives 202 (0xCA); green 240 - 24 = 216 (0xD8);
    // blue has amount 0 and stays 0xF5.
    EXPECT_EQ(DarkenColor(0xF5F0E1, -10, -10, 0), 0xF5D8CA);
}

TEST(DropDownRoutines, NumberTextsAreClassified) {
    SeparatorsScope Scope(u'.', u',');
    // A grouped number counts as a float even without a fraction, and its groups must have three
    // digits, so "1,2,3" is text. A single minus is accepted alone or in the middle, so ntInteger
    // doesn't promise that the text converts to a number.
    const struct {
        const char16_t* Text;
        TNumberTextKind Kind;
    } Cases[] = {
        {u"12", ntInteger}, {u"1.5", ntFloat},   {u"1A", ntHex},       {u"--1", ntText}, {u"1,2,3", ntText},
        {u"1,234", ntFloat}, {u"-", ntInteger},  {u"", ntText},        {u",12", ntText}, {u"1.2.3", ntText},
        {u"abc", ntHex},     {u"12-3", ntInteger}, {u"1,234,567", ntFloat}, {u"x1", ntText},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ClassifyNumberText(Case.Text), Case.Kind) << Utf8(Case.Text);
}

TEST(DropDownRoutines, HexadecimalDigitsAndSeparators) {
    EXPECT_EQ(HexToInt(u"ff"), 255);
    EXPECT_EQ(HexToInt(u"FF"), 255);
    // A character that is no hexadecimal digit counts as 0 and isn't refused, so the minus adds
    // nothing: 0 * 16 + 1 = 1.
    EXPECT_EQ(HexToInt(u"-1"), 1);
    EXPECT_EQ(HexToInt(u"FFFFFFFF"), -1);
    EXPECT_EQ(HexToInt(u"100000000"), 0); // wraps
    EXPECT_EQ(HexDigitValue(u'g'), 0);
    EXPECT_EQ(HexDigitValue(u'c'), 12);
    for (Char C : String(u",-;"))
        EXPECT_TRUE(IsRangeSeparator(C));
    EXPECT_FALSE(IsRangeSeparator(u'.'));
    // The separators are swapped against the usual English pair: the dots go as thousand
    // separators and the decimal comma stays.
    SeparatorsScope Scope(u',', u'.');
    EXPECT_EQ(StripThousandSeparators(u"1.234.567,5"), u"1234567,5");
    // The flag means case sensitive: false folds to upper case, true returns the text unchanged.
    EXPECT_EQ(CaseFold(u"abc", false), u"ABC");
    EXPECT_EQ(CaseFold(u"abc", true), u"abc");
}

TEST_F(DropDownTest, TruncateKeepsAFittingTextAndEndsACutOneWithAnEllipsis) {
    auto Bitmap = Surface(10, 10);
    TCanvas* Canvas = Bitmap->Canvas();
    String Result;
    TruncateText(Canvas, u"Short", 500, true, Result);
    EXPECT_EQ(Result, u"Short");
    const String Long = u"A rather long text that does not fit";
    TruncateText(Canvas, Long, 60, true, Result);
    // This must stop the test before the next line, where an unsigned size below 3 would wrap in
    // the subtraction.
    ASSERT_GT(Result.size(), 3u);
    EXPECT_EQ(Result.substr(Result.size() - 3), u"...");
    EXPECT_LT(Canvas->TextWidth(Result), 60);
    TruncateText(Canvas, Long, 60, false, Result);
    // Without the ellipsis the result must be a plain prefix of the text.
    EXPECT_EQ(Long.substr(0, Result.size()), Result);
    TruncateText(Canvas, Long, 1, true, Result);
    EXPECT_EQ(Result, Long); // nothing fits: the whole text
}

TEST_F(DropDownTest, MeasuringAnEmptyTextGivesNothing) {
    auto Bitmap = Surface(10, 10);
    // Starting from non-zero values shows that the call writes the zero itself.
    TSize Size{5, 5};
    MeasureText(Bitmap->Canvas(), u"", Size);
    EXPECT_EQ(Size.cx, 0);
    MeasureText(Bitmap->Canvas(), u"Wide text", Size);
    EXPECT_GT(Size.cx, 20);
    EXPECT_GT(Size.cy, 5);
    // Size still holds the measure of "Wide text" here, so a zero height can only come from this
    // call.
    MeasureMarkupText(Bitmap->Canvas(), u"", TRect(0, 0, 100, 100), nullptr, false, nullptr, 1, Size);
    EXPECT_EQ(Size.cy, 0);
    MeasureMarkupText(Bitmap->Canvas(), u"<b>Bold</b> text", TRect(0, 0, 1000, 500), nullptr, false, nullptr, 1,
                      Size);
    EXPECT_GT(Size.cx, 20);
}

TEST_F(DropDownTest, VersionProbesAnswerWindows10AndTheScaleIsOneAt96Dpi) {
    Integer Major = 0, Minor = 0;
    GetWindowsVersion(Major, Minor);
    EXPECT_EQ(Major, 10);
    EXPECT_EQ(Minor, 0);
    EXPECT_TRUE(IsWindows10());
    EXPECT_FALSE(IsWindowsVista());
    TForm* Form = NewForm();
    EXPECT_EQ(GetDPIScale(Form), 1.0f);
    EXPECT_EQ(GetDPIScale(nullptr), 1.0f);
}
