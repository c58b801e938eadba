// The flat combo box on a headless form: button width limits, the border
// decision table, label placement, focus colours and the flat look.

#include "gridbase/VazCombo.h"

#include "graphics/Graphic.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "graphics/GdiDraw.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"

#include "rtl/Filer.h"
#include "rtl/Stream.h"

#include <gtest/gtest.h>

namespace {

// Checks a combo box's colours, frame, button and attached label on a form shown through a
// headless backend. The fixture puts the combo and an edit field on one form, and moving the focus
// between them switches the combo between its focused and unfocused looks. Frame colours are
// judged by painting onto a bitmap filled with a marker colour, the button by reading pixels from
// the window, and the rest by asking the controls. Queued messages are processed after a focus
// change and before the result is asserted. The derived combo makes a few inherited members public
// so that tests can call them.
class TTestCombo : public TVazComboBox {
public:
    using TVazComboBox::TVazComboBox;
    using TVazComboBox::DrawBorders;
    using TVazComboBox::DrawButton;
    using TVazComboBox::MouseEnter;
    using TVazComboBox::MouseLeave;
};

// Marks bitmap pixels that nothing has painted. It has to differ from the colours the tests give
// the combo, or an untouched pixel would pass for a painted one.
constexpr TColor Sentinel = 0x123456;

class VazComboTest : public ::testing::Test {
protected:
    // The backend is chosen before the application and the form are created. The old Application
    // is replaced so that a test does not start with the state of the one before, and the focus
    // ends on Other so that the combo starts out unfocused.
    void SetUp() override {
        UseHeadlessBackend();
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Form->SetColor(clBtnFace);
        Combo = new TTestCombo(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(120, 100, 150, 24);
        Combo->Items()->Add(u"one");
        Combo->Items()->Add(u"two");
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 200, 80, 24);
        Form->Show();
        Application->ProcessMessages();
        Focus(Other);
    }
    // Combo and Other were created with Form as their owner and are not freed here one by one. A
    // new Application is left behind so that the global does not point to a freed object.
    void TearDown() override {
        Free(Form);
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    // Runs the message queue so that reactions to the focus change that arrive as messages are
    // done on return.
    void Focus(TWinControl* C) {
        C->SetFocus();
        Application->ProcessMessages();
    }
    // The colour DrawBorders gives the outer ring (Sentinel: untouched).
    TColor OuterFrame() {
        auto* B = Create<TBitmap>();
        B->SetSize(Combo->Width(), Combo->Height());
        B->Canvas()->Brush()->SetColor(Sentinel);
        B->Canvas()->FillRect({0, 0, Combo->Width(), Combo->Height()});
        Combo->DrawBorders(B->Canvas());
        // Column 0 at half height, row 12 for a combo 24 high, lies on the left edge away from the
        // corners.
        TColor Result = B->Canvas()->Pixels(0, Combo->Height() / 2);
        Free(B);
        return Result;
    }

    TForm* Form = nullptr;
    TTestCombo* Combo = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(VazComboTest, ButtonWidthOnlyAbove13UpTo32) {
    EXPECT_EQ(Combo->ButtonWidth(), 19); // the vertical scroll bar's width + 2
    // The rows build on each other, since a refused value leaves the width of the row before: 33
    // still reads 14, and 0 still reads 32.
    struct Case {
        Integer Value;
        Integer Expected;
    } Cases[] = {{13, 19}, {14, 14}, {33, 14}, {32, 32}, {0, 32}};
    for (const Case& C : Cases) {
        Combo->SetButtonWidth(C.Value);
        EXPECT_EQ(Combo->ButtonWidth(), C.Expected) << C.Value;
    }
}

TEST_F(VazComboTest, TheLabelFontIsStoredInAForm) {
    auto* Source = new TVazComboBox(Form);
    Source->LabelFont()->SetSize(14);
    Source->LabelFont()->SetColor(clRed);
    TMemoryStream Stream;
    WriteComponent(Stream, Source);
    // Writing left the position at the end of the stream, where reading would find nothing.
    Stream.SetPosition(0);
    auto* Copy = new TVazComboBox(Form);
    ReadComponent(Stream, Copy);
    EXPECT_EQ(Copy->LabelFont()->Size(), 14);
    EXPECT_EQ(Copy->LabelFont()->Color(), clRed);
}

TEST_F(VazComboTest, BorderDecisionTable) {
    struct Case {
        TColor Border, FocusBorder;
        bool Focused;
        bool Custom;
        TColor Frame;
    } Cases[] = {
        // neither colour, not flat: the platform frame stays
        {clNone, clNone, false, false, Sentinel},
        {clRed, clNone, false, true, clRed},
        {clRed, clBlue, false, true, clRed},
        {clRed, clBlue, true, true, clBlue},
        // only a focus border colour: nothing unfocused
        {clNone, clBlue, false, true, Sentinel},
        {clNone, clBlue, true, true, clBlue},
    };
    for (const Case& C : Cases) {
        Combo->SetBorderColor(C.Border);
        Combo->SetFocusBorderColor(C.FocusBorder);
        // The cast gives the conditional a common type, because TTestCombo and TEdit pointers do
        // not convert to each other.
        Focus(C.Focused ? static_cast<TWinControl*>(Combo) : Other);
        EXPECT_EQ(Combo->CustomDrawingNeeded(), C.Custom) << C.Border << " " << C.FocusBorder;
        if (C.Custom) {
            EXPECT_EQ(OuterFrame(), C.Frame) << C.Border << " " << C.FocusBorder << " " << C.Focused;
        }
    }
    // On Vista or later without a border colour the platform frame is kept.
    Combo->SetIsVista(true);
    Combo->SetBorderColor(clNone);
    // The last row left the combo focused with a blue focus border colour, and even that calls for
    // no custom drawing here.
    EXPECT_FALSE(Combo->CustomDrawingNeeded());
    // A disabled control draws its own frame.
    Combo->SetIsVista(false);
    // With both colours at clNone an enabled combo needs no custom drawing, as the first row
    // shows, so the true below comes from being disabled.
    Combo->SetFocusBorderColor(clNone);
    Combo->SetEnabled(false);
    EXPECT_TRUE(Combo->CustomDrawingNeeded());
}

TEST_F(VazComboTest, FlatLookUntilMouseOrFocus) {
    Combo->SetFlat(true);
    EXPECT_FALSE(Combo->Ctl3D());
    EXPECT_EQ(Combo->Color(), clBtnFace); // the parent's colour
    EXPECT_FALSE(Combo->Button3DWanted());
    // The flat frame is the parent's colour, the button face flat.
    EXPECT_EQ(OuterFrame(), ColorToRGB(clBtnFace));
    Combo->MouseEnter();
    EXPECT_TRUE(Combo->MouseInControl());
    EXPECT_TRUE(Combo->Button3DWanted());
    EXPECT_FALSE(Combo->Border3DWanted()); // FocusBorder is off
    // The mouse alone raises the button; the border follows once FocusBorder is on, with the mouse
    // still inside.
    Combo->SetFocusBorder(true);
    EXPECT_TRUE(Combo->Border3DWanted());
    Combo->MouseLeave();
    EXPECT_FALSE(Combo->Button3DWanted());
    Focus(Combo);
    EXPECT_TRUE(Combo->Button3DWanted());
    Combo->SetFlat(false);
    EXPECT_TRUE(Combo->Ctl3D());
    EXPECT_EQ(Combo->Color(), clWindow); // the loaded colour
}

TEST_F(VazComboTest, ColouredButtonFaceIsPainted) {
    Combo->SetButtonColor(clRed);
    Combo->SetButtonTextColor(clBlue);
    Combo->Repaint();
    Application->ProcessMessages();
    winapi::HDC DC = winapi::GetDC(Combo->Handle());
    const Integer CW = Combo->ClientWidth();
    EXPECT_EQ(winapi::GetPixel(DC, CW - 3, 4), ColorToRGB(clRed));
    // The arrow's middle, 7 right and 8 down from the face's corner.
    EXPECT_EQ(winapi::GetPixel(DC, CW - 17 + 7, 1 + 1 + 8), ColorToRGB(clBlue));
    winapi::ReleaseDC(Combo->Handle(), DC);
}

TEST_F(VazComboTest, DisablingAFlatComboTakesTheParentColour) {
    Combo->SetFlatParentColor(false);
    Combo->SetFlat(true);
    // This yellow has to survive disabling: the parent's colour replaces it for that time, and
    // enabling brings it back with ParentColor off again.
    Combo->SetColor(clYellow);
    Combo->SetEnabled(false);
    EXPECT_TRUE(Combo->ParentColor());
    EXPECT_EQ(Combo->Color(), clBtnFace);
    Combo->SetEnabled(true);
    EXPECT_FALSE(Combo->ParentColor());
    EXPECT_EQ(Combo->Color(), clYellow);
}

// A combo made at run time comes back to its own colour after a focus
// colour, and to a colour given while it was unfocused; never to black.
TEST_F(VazComboTest, FocusColourRestoresTheNormalColour) {
    Combo->SetFocusColor(clAqua);
    Focus(Combo);
    EXPECT_EQ(Combo->Color(), clAqua);
    Focus(Other);
    EXPECT_EQ(Combo->Color(), clWindow);
    // Written while unfocused, so it becomes the colour to return to, and the focus colour stays
    // clAqua.
    Combo->WriteColor(clCream);
    Focus(Combo);
    EXPECT_EQ(Combo->Color(), clAqua);
    Focus(Other);
    EXPECT_EQ(Combo->Color(), clCream);
}

TEST_F(VazComboTest, LabelPlacementTable) {
    Combo->SetLabelCaption(u"&Crop");
    TLabel* L = Combo->ComboLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Parent(), Form);
    EXPECT_EQ(L->FocusControl(), Combo);
    EXPECT_EQ(Combo->LabelFont()->Height(), -11);
    // Measured once the caption is set, because the label's size depends on it.
    const Integer LW = L->Width(), LH = L->Height();
    const Integer W = LW; // a one-line caption: its text width is the label's width
    // The combo's bounds from SetUp and the gap M between combo and label. For example,
    // lpBottomLeft gives a top of 100 + 24 + 4 = 128 and lpRightTop a left of 120 + 150 + 4 = 274.
    const Integer X = 120, Y = 100, CW = 150, CH = 24, M = 4;
    struct Case {
        TLabelPosition Position;
        Integer Top, Left;
    } Cases[] = {
        {lpLeftTop, Y, X - W - M},
        {lpLeftCenter, Y + (CH - LH) / 2, X - W - M},
        {lpLeftBottom, Y + CH - LH, X - W - M},
        {lpTopLeft, Y - LH - M, X},
        {lpBottomLeft, Y + CH + M, X},
        {lpLeftTopLeft, Y, X - M},
        {lpLeftCenterLeft, Y + (CH - LH) / 2, X - M},
        {lpLeftBottomLeft, Y + CH - LH, X - M},
        {lpTopCenter, Y - LH - M, X + (CW - LW) / 2},
        {lpBottomCenter, Y + CH + M, X + (CW - LW) / 2},
        {lpRightTop, Y, X + CW + M},
        {lpRightCenter, Y + (CH - LH) / 2, X + CW + M},
        {lpRighBottom, Y + CH - LH, X + CW + M},
    };
    for (const Case& C : Cases) {
        Combo->SetLabelPosition(C.Position);
        EXPECT_EQ(L->Top(), C.Top) << Integer(C.Position);
        EXPECT_EQ(L->Left(), C.Left) << Integer(C.Position);
    }
    // Moving the combo moves the label; the label follows visibility and,
    // unless always enabled, the enabled state.
    Combo->SetLabelPosition(lpTopLeft);
    Combo->SetBounds(150, 120, CW, CH);
    EXPECT_EQ(L->Left(), 150);
    Combo->SetVisible(false);
    EXPECT_FALSE(L->Visible());
    Combo->SetVisible(true);
    Combo->SetEnabled(false);
    EXPECT_FALSE(L->Enabled());
    Combo->SetEnabled(true);
    Combo->SetLabelAlwaysEnabled(true);
    Combo->SetEnabled(false);
    EXPECT_TRUE(L->Enabled());
}

TEST_F(VazComboTest, FocusLabelTurnsBold) {
    Combo->SetLabelCaption(u"Unit");
    Combo->SetFocusLabel(true);
    Focus(Combo);
    EXPECT_TRUE(Combo->ComboLabel()->Font()->Style().Contains(fsBold));
    Focus(Other);
    EXPECT_FALSE(Combo->ComboLabel()->Font()->Style().Contains(fsBold));
}

TEST_F(VazComboTest, DropUpFiresWhenTheListCloses) {
    Integer DropUps = 0;
    Combo->OnDropUp = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Combo);
        ++DropUps;
    };
    Combo->SetDroppedDown(true);
    Application->ProcessMessages();
    // Opening the list must not fire the event; the count goes up on closing.
    EXPECT_EQ(DropUps, 0);
    Combo->SetDroppedDown(false);
    Application->ProcessMessages();
    EXPECT_EQ(DropUps, 1);
}

TEST_F(VazComboTest, SelectItemByText) {
    Combo->SelectItem(u"two");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Combo->SelectItem(u"three");
    // An unknown text leaves the earlier selection in place instead of clearing it.
    EXPECT_EQ(Combo->ItemIndex(), 1);
}

} // namespace
