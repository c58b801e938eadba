// The calculator key panel and the calculator drop-down on the headless
// window system.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "graphics/Graphic.h"
#include "windowing/Input.h"

using namespace winapi;

namespace {

// Tests the calculator key panel on its own, then the calculator drop-down that hosts one. The
// fixture's helpers build a form with a single control on it, and a test then drives that control
// by simulated mouse and keyboard input or by direct calls. The panel tests cover key rectangles,
// hit testing, click tracking and painting. The drop-down tests run input sequences, comparing the
// edit's text after a step. Most state sits in the control, so a test that needs a clean
// accumulator or memory builds a new calculator.
class Calculator : public DropDownTest {
protected:
    // Bounds are set before InitButtons, so the key rectangles the tests read are those for the
    // requested size. The type is left at its default, which fills the panel with the 28
    // calculator keys; tests that want a custom panel build their own.
    TCustomButtonPanel* NewPanel(Integer Width, Integer Height) {
        Form = NewForm();
        auto* Panel = Create<TCustomButtonPanel>(Form);
        Panel->SetParent(Form);
        // The panel is offset from the form's origin, while GetButtonRect answers in the panel's
        // own coordinates. Mouse tests therefore have to go through ClientToScreen.
        Panel->SetBounds(10, 10, Width, Height);
        Panel->InitButtons();
        Pump();
        return Panel;
    }

    TKelCalculatorDropdown* NewCalculator() {
        Form = NewForm();
        auto* Edit = Create<TKelCalculatorDropdown>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 200, 21);
        Pump();
        return Edit;
    }

    // Set by the helpers, which overwrite it without freeing the previous form. A test that builds
    // several in a loop frees the old one first.
    TForm* Form = nullptr;
};

// TColor keeps red in the lowest byte and green in the next, so 0x0000C0 is a red: Red gives 0xC0
// and Green gives 0.
Byte Red(TColor C) {
    return Byte(C & 0xFF);
}
Byte Green(TColor C) {
    return Byte((C >> 8) & 0xFF);
}

} // namespace

TEST_F(Calculator, KeypadGeometryAt214By150) {
    auto* Panel = NewPanel(214, 150);
    ASSERT_EQ(Panel->Buttons()->Count(), 28);
    // Rectangles are left, top, right, bottom. An ordinary key is 31 by 26 pixels on a pitch of 30
    // by 25, so neighbours share one pixel line: "7" spans 43 to 74 and "8" starts at 73. Back, CE
    // and C are wider and stand 4 pixels apart.
    const struct {
        const char16_t* Caption;
        TRect Rect;
    } Cases[] = {
        {u"", {8, 8, 39, 34}},      {u"MC", {8, 38, 39, 64}},      {u"M+", {8, 113, 39, 139}},
        {u"7", {43, 38, 74, 64}},   {u"8", {73, 38, 104, 64}},     {u"9", {103, 38, 134, 64}},
        {u"/", {138, 38, 169, 64}}, {u"sqrt", {168, 38, 199, 64}}, {u"4", {43, 63, 74, 89}},
        {u"1", {43, 88, 74, 114}},  {u"0", {43, 113, 74, 139}},    {u"=", {168, 113, 199, 139}},
        {u"Back", {43, 8, 92, 34}}, {u"CE", {96, 8, 145, 34}},     {u"C", {149, 8, 199, 34}},
    };
    for (const auto& Case : Cases) {
        // Keys are found by caption, not by a fixed index. Index stays -1 if no caption matches,
        // and the assertion below stops the test before that value reaches GetButtonRect.
        Integer Index = -1;
        for (Integer I = 0; I < 28; ++I)
            if (Panel->Buttons()->GetItem(I)->Caption() == Case.Caption) Index = I;
        ASSERT_GE(Index, 0);
        EXPECT_EQ(Panel->GetButtonRect(Index), Case.Rect) << Utf8(Case.Caption);
    }
    // 28 is one past the last key; an index out of range yields a rectangle of -1s.
    EXPECT_EQ(Panel->GetButtonRect(28), TRect(-1, -1, -1, -1));
    EXPECT_EQ(Panel->ButtonAtPos(73, 40), 11); // the shared pixel belongs to the first key, "7"
    EXPECT_EQ(Panel->ButtonAtPos(40, 40), -1); // the gap

    // A collection that is not the calculator table is left where code put it.
    Panel->Buttons()->GetItem(27)->SetName(u"BTN_ROOT");
    Panel->Buttons()->GetItem(0)->SetLeft(300);
    Panel->ArrangeButtons();
    EXPECT_EQ(Panel->GetButtonRect(0).Left, 300);
    // ResetButtons restores the standard table whatever the collection holds, so the first key
    // returns from 300 to 8.
    Panel->ResetButtons();
    EXPECT_EQ(Panel->GetButtonRect(0).Left, 8);
}

// InitButtons fills a panel only if it is of the calculator type and still empty. ResetButtons has
// no such guard against existing keys: it replaces the single "mine" key with the full 28.
TEST_F(Calculator, CustomPanelGetsNoKeysAndAFilledPanelIsNotRebuilt) {
    // NewPanel is no use here, since it calls InitButtons before the type could be changed to
    // plCustom.
    Form = NewForm();
    auto* Panel = Create<TCustomButtonPanel>(Form);
    Panel->SetParent(Form);
    Panel->SetButtonPanelType(plCustom);
    Panel->InitButtons();
    EXPECT_EQ(Panel->Buttons()->Count(), 0);

    Panel->SetButtonPanelType(plCalculator);
    Panel->Buttons()->Add()->SetCaption(u"mine");
    Panel->InitButtons();
    EXPECT_EQ(Panel->Buttons()->Count(), 1);
    Panel->ResetButtons();
    EXPECT_EQ(Panel->Buttons()->Count(), 28);
}

TEST_F(Calculator, KeysClickOnlyWhenReleasedOverThePressedKeyAndDisabledKeysNeverTurnHot) {
    auto* Panel = NewPanel(214, 150);
    std::vector<Integer> Clicks;
    Panel->OnButtonClick = [&](TObject*, Integer Index) { Clicks.push_back(Index); };
    // Gives a screen point 10 pixels in from the key's top left corner, clear of the pixel line
    // shared with its neighbour. Key 11 starts at (43, 38), so its point is (53, 48) in the panel.
    const auto At = [&](Integer Index) {
        const TRect R = Panel->GetButtonRect(Index);
        return Panel->ClientToScreen({R.Left + 10, R.Top + 10});
    };
    // Pressed on "7", released on "8": nothing.
    Backend->MoveMouse(At(11).X, At(11).Y);
    Backend->PressButton();
    Pump();
    EXPECT_EQ(Panel->ButtonDown(), 11);
    Backend->MoveMouse(At(12).X, At(12).Y);
    Backend->ReleaseButton();
    Pump();
    EXPECT_TRUE(Clicks.empty());
    // The release ends the press even when it produces no click; a key left down would affect the
    // next press.
    EXPECT_EQ(Panel->ButtonDown(), -1);
    // Released over the same key: one click.
    ClickAt(At(12));
    EXPECT_EQ(Clicks, std::vector<Integer>{12});

    Panel->Buttons()->GetItem(13)->SetEnabled(false);
    Backend->MoveMouse(At(13).X, At(13).Y);
    Pump();
    EXPECT_EQ(Panel->ButtonHot(), -1);
    ClickAt(At(13));
    EXPECT_EQ(Panel->ButtonDown(), -1);
    // Still the one click on key 12 from above.
    EXPECT_EQ(Clicks.size(), 1u);
    // Setting the hot key from code obeys the same rule as the mouse: a disabled key is refused
    // and the hot index stays -1.
    Panel->SetButtonHot(13);
    EXPECT_EQ(Panel->ButtonHot(), -1);
}

TEST_F(Calculator, NoShineNoGlowWhenTheirColoursAreNone) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(80, 60);
    TCanvas* C = Bitmap->Canvas();
    // Each drawing starts from plain white. Otherwise the second one would blend with the first,
    // and a tint could not be told by a channel falling below 0xFF.
    const auto Clear = [&] {
        C->Brush()->SetColor(clWhite);
        C->Brush()->SetStyle(bsSolid);
        C->FillRect(TRect(0, 0, 80, 60));
    };
    // The probes follow from this rectangle: (40, 22) lies in the upper half of the face, (14, 30)
    // is 6 pixels left of the key and (40, 10) is 5 above it.
    const TRect Key(20, 15, 60, 45);
    Clear();
    DrawGlossyButton(C, Key, clNone, 0xE7E0C7, 0x0000C0, 0x0000C0, clNone, clNone);
    EXPECT_EQ(C->Pixels(40, 22), TColor(0x0000C0)); // the plain upper half
    EXPECT_EQ(C->Pixels(14, 30), TColor(clWhite));  // no halo
    EXPECT_EQ(C->Pixels(40, 10), TColor(clWhite));

    Clear();
    // The face colour 0x0000C0 has no green, so green above 0x40 must come from what is laid over
    // it. The glow 0x00C000 has no red, so blending it into white lowers the red channel.
    DrawGlossyButton(C, Key, clNone, 0xE7E0C7, 0x0000C0, 0x0000C0, 0x00C000, 0xFFFFFF);
    EXPECT_GT(Green(C->Pixels(40, 22)), 0x40); // the shine whitens the face
    EXPECT_LT(Red(C->Pixels(14, 30)), 0xFF);   // the halo tints the white
    EXPECT_LT(Red(C->Pixels(40, 10)), 0xFF);
}

TEST_F(Calculator, TheHotKeyIsPaintedLastSoItsGlowCoversItsNeighbour) {
    Form = NewForm();
    auto* Panel = Create<TCustomButtonPanel>(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 120, 60);
    Panel->SetButtonPanelType(plCustom);
    // The keys are 2 pixels apart. The probe at (55, 32) is inside the second key, yet only 5
    // pixels from the first key's right edge and so within its halo.
    for (const TRect& R : {TRect(10, 10, 50, 40), TRect(52, 10, 92, 40)}) {
        TCalcButtonItem* Item = Panel->Buttons()->Add();
        Item->SetLeft(R.Left);
        Item->SetTop(R.Top);
        Item->SetWidth(R.Right - R.Left);
        Item->SetHeight(R.Bottom - R.Top);
    }
    TButtonAppearance* A = Panel->ButtonAppearance();
    // Both face colours are the same grey and the shine is off, so red and green are equal on a
    // bare key. More green than red at the probe can then only be the halo.
    A->SetColor(0x808080);
    A->SetColorTo(0x808080);
    A->SetShineColor(clNone);
    A->SetGlowColorHot(0x00FF00);
    Panel->SetButtonHot(0);
    // Checked because SetButtonHot can refuse a key, and without a hot key there is no halo to
    // compare.
    ASSERT_EQ(Panel->ButtonHot(), 0);

    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(120, 60);
    Panel->DrawButtons(Bitmap->Canvas(), false);
    const TColor HotLast = Bitmap->Canvas()->Pixels(55, 32);
    // The bitmap is not cleared in between. The second key's opaque face must cover the halo left
    // by the first drawing as well, hence the exact grey.
    Panel->DrawButtons(Bitmap->Canvas(), true); // in collection order: the second key over the halo
    const TColor InOrder = Bitmap->Canvas()->Pixels(55, 32);
    EXPECT_EQ(InOrder, TColor(0x808080));
    EXPECT_GT(Green(HotLast), Red(HotLast));
}

namespace {

// One step of a calculator session: Kind 'k' clicks the panel key with the
// caption, 'e' types the characters into the edit, 'p' types them while the
// pop-up has the keyboard, 't' sets the text, 'o' opens the pop-up, 'x'
// closes it with F4 (no result), 's' switches the thousand separator.
struct TCalcStep {
    // The runner also knows 'v', which parses the input as a number and passes it to SetValue. An
    // unknown kind performs no action, but its text is still compared.
    char Kind;
    // For 'e' and 'p', "\r" and "\x1b" stand for the Enter and Escape keys. For 's', "1" switches
    // on and anything else off. 'o' and 'x' ignore it.
    const char16_t* Input;
    // The edit's whole text after the step, formatting included; nullptr skips the comparison.
    const char16_t* Shown;
};

// The steps run in order on one calculator, so each builds on the state left by those before it.
struct TCalcCase {
    const char* Name;
    std::vector<TCalcStep> Steps;
};

} // namespace

TEST_F(Calculator, InputSequencesShowTheirTexts) {
    // Operators apply strictly left to right: 2 + 3 * 4 = gives (2 + 3) * 4 = 20. A percent is
    // taken of the left operand: 200+10% shows 20, and = makes 220. After a decimal entry CE
    // clears the number but not the decimal position, so 1 . 5 CE 2 gives 0.02, while C resets
    // both and the 2 reads 2. Back on 12.50 removes the 5 along with the zero behind it, leaving
    // "12.". A second Enter does not repeat the sum.
    const TCalcCase Cases[] = {
        {"typed sum, Enter twice",
         {{'e', u"1", u"1"},
          {'e', u"2", u"12"},
          {'e', u"+", u"12.00"},
          {'e', u"3", u"3"},
          {'e', u"\r", u"15.00"},
          {'e', u"\r", u"15.00"}}},
        {"division by zero, panel digit replaces Error",
         {{'e', u"7/0=", u"Error"}, {'o', u"", u"Error"}, {'k', u"5", u"5"}}},
        {"division by zero, typed digit replaces Error", {{'e', u"7/0=", u"Error"}, {'e', u"5", u"5"}}},
        {"decimal keys",
         {{'o', u"", nullptr},
          {'k', u"1", u"1"},
          {'k', u".", u"1."},
          {'k', u"2", u"1.20"},
          {'k', u"5", u"1.25"}}},
        {"sign twice",
         {{'t', u"12.00", u"12.00"}, {'o', u"", nullptr}, {'k', u"+/-", u"-12.00"}, {'k', u"+/-", u"12.00"}}},
        {"sign removes its own minus", {{'t', u"5-", u"5-"}, {'o', u"", nullptr}, {'k', u"+/-", u"5"}}},
        {"a negative entry grows away from zero",
         {{'o', u"", nullptr}, {'k', u"1", u"1"}, {'k', u"+/-", u"-1"}, {'k', u"2", u"-12.00"}}},
        {"CE keeps the decimal entry",
         {{'o', u"", nullptr},
          {'k', u"1", u"1"},
          {'k', u".", u"1."},
          {'k', u"5", u"1.50"},
          {'k', u"CE", u"0"},
          {'k', u"2", u"0.02"}}},
        {"the blank key keeps the decimal entry",
         {{'o', u"", nullptr},
          {'k', u".", u"0."},
          {'k', u"5", u"0.50"},
          {'k', u"", u"0"},
          {'k', u"2", u"0.02"}}},
        {"C resets the decimal entry",
         {{'o', u"", nullptr},
          {'k', u".", u"0."},
          {'k', u"5", u"0.50"},
          {'k', u"C", u"0"},
          {'k', u"2", u"2"}}},
        {"pending operator across reopening",
         {{'o', u"", nullptr},
          {'k', u"8", u"8"},
          {'k', u"+", u"8.00"},
          {'x', u"", u"8.00"},
          {'o', u"", nullptr},
          {'k', u"2", u"2"},
          {'k', u"=", u"10.00"}}},
        {"Back", {{'t', u"12.50", nullptr}, {'o', u"", nullptr}, {'k', u"Back", u"12."}}},
        {"Back with a pending operator",
         {{'t', u"12.50", nullptr}, {'o', u"", nullptr}, {'k', u"+", u"12.50"}, {'k', u"Back", u"12.50"}}},
        {"typed in the pop-up",
         {{'o', u"", nullptr},
          {'p', u"5", u"5"},
          {'p', u"-", u"5.00"},
          {'p', u"3", u"3"},
          {'p', u"=", u"2.00"}}},
        {"panel operators chain",
         {{'o', u"", nullptr},
          {'k', u"1", u"1"},
          {'k', u"+", u"1.00"},
          {'k', u"2", u"2"},
          {'k', u"+", u"3.00"},
          {'k', u"3", u"3"},
          {'k', u"=", u"6.00"}}},
        {"a second operator only replaces the first",
         {{'o', u"", nullptr},
          {'k', u"6", u"6"},
          {'k', u"+", u"6.00"},
          {'k', u"*", u"6.00"},
          {'k', u"2", u"2"},
          {'k', u"=", u"12.00"}}},
        {"MS on grouped thousands",
         {{'s', u"1", nullptr},
          {'t', u"1234", u"1,234.00"},
          {'o', u"", nullptr},
          {'k', u"MS", u"1,234.00"},
          {'k', u"C", u"0.00"},
          {'k', u"MR", u"1,234.00"}}},
        {"thousand separator on and off",
         {{'t', u"1234.5", u"1234.5"}, {'s', u"1", u"1,234.50"}, {'s', u"0", u"1234.50"}}},
        {"a lone minus reads as 0",
         {{'t', u"-", u"-"},
          {'e', u"+", u"0.00"},
          {'t', u"-", u"-"},
          {'o', u"", nullptr},
          {'k', u"M+", u"-"}}},
        {"percent", {{'e', u"200+10%", u"20"}, {'e', u"=", u"220.00"}}},
        {"panel keys 2 + 3 * 4 =",
         {{'o', u"", nullptr},
          {'k', u"2", nullptr},
          {'k', u"+", nullptr},
          {'k', u"3", nullptr},
          {'k', u"*", nullptr},
          {'k', u"4", nullptr},
          {'k', u"=", u"20.00"}}},
        {"panel keys 5 +/- * 2 =",
         {{'o', u"", nullptr},
          {'k', u"5", nullptr},
          {'k', u"+/-", nullptr},
          {'k', u"*", nullptr},
          {'k', u"2", nullptr},
          {'k', u"=", u"-10.00"}}},
        {"panel keys 9 sqrt + 1 =",
         {{'o', u"", nullptr},
          {'k', u"9", nullptr},
          {'k', u"sqrt", nullptr},
          {'k', u"+", nullptr},
          {'k', u"1", nullptr},
          {'k', u"=", u"4.00"}}},
        {"panel keys 1 . 5 + . 5 =",
         {{'o', u"", nullptr},
          {'k', u"1", nullptr},
          {'k', u".", nullptr},
          {'k', u"5", nullptr},
          {'k', u"+", nullptr},
          {'k', u".", nullptr},
          {'k', u"5", nullptr},
          {'k', u"=", u"2.00"}}},
        {"panel keys 1 0 0 + 5 % =",
         {{'o', u"", nullptr},
          {'k', u"1", nullptr},
          {'k', u"0", nullptr},
          {'k', u"0", nullptr},
          {'k', u"+", nullptr},
          {'k', u"5", nullptr},
          {'k', u"%", nullptr},
          {'k', u"=", u"105.00"}}},
        {"panel keys 2 + 3 = * 4 =",
         {{'o', u"", nullptr},
          {'k', u"2", nullptr},
          {'k', u"+", nullptr},
          {'k', u"3", nullptr},
          {'k', u"=", nullptr},
          {'k', u"*", nullptr},
          {'k', u"4", nullptr},
          {'k', u"=", u"20.00"}}},
        {"panel keys 8 / 2 / 2 =",
         {{'o', u"", nullptr},
          {'k', u"8", nullptr},
          {'k', u"/", nullptr},
          {'k', u"2", nullptr},
          {'k', u"/", nullptr},
          {'k', u"2", nullptr},
          {'k', u"=", u"2.00"}}},
        {"panel keys 4 1/x + 1 =",
         {{'o', u"", nullptr},
          {'k', u"4", nullptr},
          {'k', u"1/x", nullptr},
          {'k', u"+", nullptr},
          {'k', u"1", nullptr},
          {'k', u"=", u"1.25"}}},
        {"panel keys 5 MS C MR + 1 =",
         {{'o', u"", nullptr},
          {'k', u"5", nullptr},
          {'k', u"MS", nullptr},
          {'k', u"C", nullptr},
          {'k', u"MR", nullptr},
          {'k', u"+", nullptr},
          {'k', u"1", nullptr},
          {'k', u"=", u"6.00"}}},
        {"panel keys 3 - 5 =",
         {{'o', u"", nullptr},
          {'k', u"3", nullptr},
          {'k', u"-", nullptr},
          {'k', u"5", nullptr},
          {'k', u"=", u"-2.00"}}},
        {"panel keys 1 2 Back 3 =",
         {{'o', u"", nullptr},
          {'k', u"1", nullptr},
          {'k', u"2", nullptr},
          {'k', u"Back", nullptr},
          {'k', u"3", nullptr},
          {'k', u"=", u"13.00"}}},
        {"percent of a large number keeps its digits",
         {{'e', u"1234567+10%", u"123456.7"}, {'e', u"=", u"1358023.70"}}},
        {"Back on a large number",
         {{'t', u"1234567.50", nullptr}, {'o', u"", nullptr}, {'k', u"Back", u"1234567."}}},
        {"a written value keeps its digits",
         {{'v', u"1234567.89", u"1234567.89"}, {'e', u"+1=", u"1234568.89"}}},
        {"a written huge value reads back",
         {{'v', u"1e20", u"100000000000000000000"}, {'e', u"*2=", u"200000000000000000000.00"}}},
        {"Escape on the pop-up restores",
         {{'t', u"12.00", nullptr}, {'o', u"", nullptr}, {'k', u"5", u"5"}, {'p', u"\x1b", u"12.00"}}},
    };
    for (const TCalcCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new calculator per case keeps the pending operator, memory and decimal position of one
        // case out of the next.
        auto* Edit = NewCalculator();
        Edit->SetFocus();
        Pump();
        Integer StepNo = 0;
        for (const TCalcStep& Step : Case.Steps) {
            SCOPED_TRACE(StepNo++);
            const String Input = Step.Input;
            switch (Step.Kind) {
            case 'k': {
                // Fetched for each step rather than once per case, as a case may close and reopen
                // the pop-up between keys.
                TCustomButtonPanel* Panel = Edit->ButtonPanel();
                ASSERT_NE(Panel, nullptr);
                Integer Index = -1;
                for (Integer I = 0; I < Panel->Buttons()->Count(); ++I)
                    if (Panel->Buttons()->GetItem(I)->Caption() == Input) Index = I;
                ASSERT_GE(Index, 0);
                // Calls the key's action directly, without the mouse, so hot and pressed tracking
                // play no part in these cases.
                Panel->ButtonClick(Index);
                break;
            }
            case 'e':
            case 'p':
                // Both kinds send the same keystrokes; only the pop-up's state decides who
                // receives them. A case in the wrong state would test the other path unnoticed, so
                // the whole test stops here.
                ASSERT_EQ(Edit->DroppedDown(), Step.Kind == 'p');
                for (Char Ch : Input) {
                    if (Ch == u'\r')
                        Key(VK_RETURN);
                    else if (Ch == 0x1b)
                        Key(VK_ESCAPE);
                    else
                        Type(String(1, Ch));
                }
                break;
            case 't':
                Edit->SetText(Input);
                break;
            case 'o':
                Edit->ShowDropDown();
                Pump();
                ASSERT_TRUE(Edit->DroppedDown());
                break;
            case 'v':
                // std::stold accepts exponents, so "1e20" works, but it throws on input that does
                // not start with a number.
                Edit->SetValue(std::stold(Utf8(Input)));
                break;
            case 'x':
                Key(VK_F4);
                EXPECT_FALSE(Edit->DroppedDown());
                // Puts the focus back on the edit after the pop-up has gone, so that later typing
                // reaches it.
                Edit->SetFocus();
                Pump();
                break;
            case 's':
                Edit->SetShowThousandSeparator(Input == u"1");
                break;
            }
            if (Step.Shown) {
                EXPECT_EQ(Utf8(Edit->Text()), Utf8(Step.Shown));
            }
        }
        // Many cases end with the pop-up open, and it is closed before the form that owns the edit
        // is freed. Others, such as the Escape case, have closed it already.
        if (Edit->DroppedDown()) Edit->HideDropDown(true);
        Free(Form);
        Form = nullptr;
    }
}

TEST_F(Calculator, EnterOnThePopupConfirmsAndKeysReachTheCalculatorOnce) {
    auto* Edit = NewCalculator();
    Edit->SetFocus();
    Pump();
    Edit->ShowDropDown();
    Pump();
    Type(u"9*2");
    // Shows that each key arrived once: a 2 delivered twice would read "22".
    EXPECT_EQ(Edit->Text(), u"2");
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), u"18.00");
    EXPECT_EQ(Edit->Accumulator(), 18);
    // -1 means no operator is waiting; Enter used up the multiplication.
    EXPECT_EQ(Edit->PendingOperator(), -1);
    EXPECT_EQ(Edit->Value(), 18);
    // With nothing pending, calculating again must leave 18 alone and not multiply by 2 once more.
    Edit->CalcResult();
    EXPECT_EQ(Edit->Text(), u"18.00");
}
