// What a user reads on the face of a drop-down: the colour picker's caption
// beside its colour box and the value inside the focus rectangle of a
// non-editable drop-down, read back from the window's pixels.

#include "DropDownTestSupport.h"
#include "dropdown/KelColorPickerDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "graphics/Colors.h"
#include "rtl/DateTime.h"
#include "vcl/StdCtrls.h"
#include "windowing/Paint.h"

#include <cmath>
#include <map>

using namespace winapi;

namespace {

double Linear(Integer Channel) {
    const double C = Channel / 255.0;
    return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
}

double Luminance(TColor C) {
    return 0.2126 * Linear(C & 0xFF) + 0.7152 * Linear((C >> 8) & 0xFF) + 0.0722 * Linear((C >> 16) & 0xFF);
}

double Contrast(TColor A, TColor B) {
    const double LA = Luminance(A), LB = Luminance(B);
    return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

// The text inside a rectangle of a window: the background (the most common
// colour), the ink (every other pixel), the ink pixel of most contrast, and
// how much of the ink's bounding box the ink fills (glyphs leave most of it
// free; a block behind the text fills it).
struct TTextPixels {
    TColor Background = 0;
    TColor StrongestInk = 0;
    double Contrast = 1;
    Integer InkCount = 0;
    double Fill = 0;
};

TTextPixels ReadText(HWND Window, const TRect& Area) {
    std::map<TColor, Integer> Counts;
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
        for (Integer X = Area.Left; X < Area.Right; ++X)
            ++Counts[WindowPixel(Window, X, Y)];
    TTextPixels Result;
    Integer Most = 0;
    for (const auto& [Colour, Count] : Counts)
        if (Count > Most) Most = Count, Result.Background = Colour;
    TRect Ink(Area.Right, Area.Bottom, Area.Left, Area.Top);
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
        for (Integer X = Area.Left; X < Area.Right; ++X) {
            const TColor C = WindowPixel(Window, X, Y);
            if (C == Result.Background) continue;
            ++Result.InkCount;
            Ink.Left = std::min(Ink.Left, X), Ink.Right = std::max(Ink.Right, X + 1);
            Ink.Top = std::min(Ink.Top, Y), Ink.Bottom = std::max(Ink.Bottom, Y + 1);
            const double K = ::Contrast(C, Result.Background);
            if (K > Result.Contrast) Result.Contrast = K, Result.StrongestInk = C;
        }
    if (Result.InkCount > 0)
        Result.Fill = double(Result.InkCount) / double((Ink.Right - Ink.Left) * (Ink.Bottom - Ink.Top));
    return Result;
}

class FaceReadability : public DropDownTest {
protected:
    void SetUp() override {
        DropDownTest::SetUp();
        Form = NewForm();
        Other = Create<TEdit>(Form);
        Other->SetParent(Form);
        Other->SetBounds(20, 200, 100, 21);
    }
    // Focused or not, then painted afresh.
    void Show(TWinControl* Control, bool Focused) {
        (Focused ? Control : static_cast<TWinControl*>(Other))->SetFocus();
        Pump();
        Control->Invalidate();
        Pump();
    }
    void ExpectReadable(HWND Window, const TRect& Area, TColor Background, TColor Text) {
        const TTextPixels P = ReadText(Window, Area);
        EXPECT_EQ(P.Background, ColorToRGB(Background));
        EXPECT_GT(P.InkCount, 10);
        // Smoothed glyphs ink about two thirds of their box; a block behind
        // the text inks all of it.
        EXPECT_LT(P.Fill, 0.8) << "a block behind the text";
        const TColor Want = ColorToRGB(Text);
        for (Integer Shift : {0, 8, 16})
            EXPECT_NEAR((P.StrongestInk >> Shift) & 0xFF, (Want >> Shift) & 0xFF, 12) << "text colour";
        EXPECT_GE(P.Contrast, 3.0);
    }

    TForm* Form = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(FaceReadability, TheColourPickersCaptionIsReadableOnEverySelectedColour) {
    auto* Edit = Create<TKelColorPickerDropDown>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(20, 20, 200, 21);
    Edit->AddDefaultColors();
    Pump();
    const Integer TextLeft = 1 + 4 + Edit->ColorBoxWidth() + 4;
    const TRect Area(TextLeft + 1, 3, Edit->Width() - Edit->DropDownButtonWidth() - 4, Edit->Height() - 3);
    for (TColor Selected : {TColor(0x000000), TColor(0x800000), TColor(0xFFFFFF)})
        for (bool Focused : {false, true}) {
            SCOPED_TRACE(std::to_string(Selected) + (Focused ? " focused" : " not focused"));
            Edit->SetSelectedColor(Selected);
            ASSERT_FALSE(Edit->EditorEnabled());
            Show(Edit, Focused);
            ExpectReadable(Edit->Handle(), Area, Focused ? clHighlight : Edit->Color(),
                           Focused ? clHighlightText : Edit->Font()->Color());
        }
}

TEST_F(FaceReadability, TheValueInTheFocusRectangleIsInTheHighlightTextColour) {
    auto* Time = Create<TKelTimePickerDropDown>(Form);
    Time->SetParent(Form);
    Time->SetBounds(20, 20, 120, 21);
    Time->SetTime(EncodeTime(10, 20, 30, 0));
    auto* Track = Create<TKelTrackBarDropDown>(Form);
    Track->SetParent(Form);
    Track->SetBounds(20, 60, 120, 21);
    Track->SetTextUnformatted(u"42");
    Pump();
    for (TKelCustomDropDown* Edit :
         {static_cast<TKelCustomDropDown*>(Time), static_cast<TKelCustomDropDown*>(Track)}) {
        SCOPED_TRACE(Utf8(Edit->ClassName()));
        ASSERT_FALSE(Edit->EditorEnabled());
        Show(Edit, true);
        const TRect Area(4, 4, Edit->Width() - Edit->DropDownButtonWidth() - 3, Edit->Height() - 4);
        ExpectReadable(Edit->Handle(), Area, clHighlight, clHighlightText);
    }
}

} // namespace
