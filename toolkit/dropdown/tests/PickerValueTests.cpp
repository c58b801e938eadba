// Values the pickers keep through their own settings, their layouts and
// their keys: the track bar steps once per key, the time survives its
// presentation, a cancel selects the value it puts back, and the settings
// the layouts must carry travel.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "dropdown/KelDateTimePicker.h"
#include "dropdown/KelDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormLayout.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"

#include <algorithm>
#include <functional>

using namespace winapi;

namespace {

// Form is not kept in the fixture: each test makes its own forms, hands them to the helpers and
// frees them at its end.
class PickerValue : public DropDownTest {
protected:
    // F owns the new control, so freeing the form frees it too. The place is the same for each
    // control, so two of them on one form overlap; that does no harm while a test only uses their
    // setters.
    template <typename T>
    T* Put(TForm* F, Integer Width = 200, Integer Height = 21) {
        auto* E = Create<T>(F);
        E->SetParent(F);
        E->SetBounds(20, 20, Width, Height);
        return E;
    }

    // Alt is held down round the key and released before the pump, so no later key is taken as an
    // Alt combination.
    void AltKey(Integer VirtualKey) {
        Backend->PressKey(VK_MENU);
        Backend->TypeKey(VirtualKey);
        Backend->ReleaseKey(VK_MENU);
        Pump();
    }
};

// Formats the time value itself, seconds included, so a test can tell it from the text the picker
// shows.
std::string HMS(TDateTime T) {
    return Utf8(FormatDateTime(u"hh:nn:ss", T));
}

} // namespace

TEST_F(PickerValue, TrackBarArrowsStepOnceAndAltArrowsOnlyClose) {
    for (const Integer Arrow : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) {
        SCOPED_TRACE(Arrow);
        TForm* F = NewForm();
        auto* E = Put<TKelTrackBarDropDown>(F);
        E->SetMax(20);
        E->SetTextUnformatted(u"7");
        E->SetFocus();
        Pump();
        String AtDropUp;
        // Records the text as the closing event sees it, which tells whether the value was final
        // by then.
        E->OnDropUp = [&](TObject*, bool) { AtDropUp = E->Text(); };
        Key(VK_F4);
        ASSERT_TRUE(E->DroppedDown());
        Key(Arrow);
        // Down and Right count up, Up and Left count down. From 7, Down gives 8 and then 9; a key
        // handled by both the edit and the bar would already give 9 after the first press.
        const Integer Step = Arrow == VK_DOWN || Arrow == VK_RIGHT ? 1 : -1;
        EXPECT_EQ(Utf8(E->Text()), std::to_string(7 + Step));
        Key(Arrow);
        EXPECT_EQ(Utf8(E->Text()), std::to_string(7 + 2 * Step));
        // Only the vertical arrows close together with Alt. The closing key must not step as well:
        // after two Downs the text is 9 before, during and after the closing.
        if (Arrow == VK_UP || Arrow == VK_DOWN) {
            AltKey(Arrow);
            EXPECT_FALSE(E->DroppedDown());
            EXPECT_EQ(Utf8(AtDropUp), std::to_string(7 + 2 * Step));
            EXPECT_EQ(Utf8(E->Text()), std::to_string(7 + 2 * Step));
        }
        Free(F);
    }
}

TEST_F(PickerValue, EscapeAfterTypingInTheDockedTimeFieldBringsTheOpeningTimeBack) {
    TForm* F = NewForm();
    auto* E = Put<TKelTimePickerDropDown>(F);
    E->SetAnimation(false);
    E->SetShowTimePicker(true);
    E->SetTime(EncodeTime(11, 20, 30, 0));
    E->SetFocus();
    Pump();
    // Filled inside the closing event, so it shows that the opening time is back before the event
    // runs and not just after it.
    String Seen;
    bool Cancelled = false;
    E->OnDropUp = [&](TObject*, bool C) {
        Seen = E->Text();
        Cancelled = C;
    };
    Key(VK_F4);
    // Tab leads into the docked time field, where the two digits replace the hour: 11:20:30
    // becomes 09:20:30. The assertion proves there is a change for Escape to undo.
    Key(VK_TAB);
    Type(u"09");
    ASSERT_EQ(Utf8(E->Text()), "09:20:30");
    Key(VK_ESCAPE);
    EXPECT_TRUE(Cancelled);
    EXPECT_EQ(Utf8(Seen), "11:20:30");
    EXPECT_EQ(Utf8(E->Text()), "11:20:30");
    EXPECT_EQ(HMS(E->Time()), "11:20:30");
    // Enter keeps what the field was set to.
    Key(VK_F4);
    Key(VK_TAB);
    Type(u"09");
    Key(VK_RETURN);
    // The first closing left this flag true, so the second event must have set it to false.
    EXPECT_FALSE(Cancelled);
    EXPECT_EQ(Utf8(Seen), "09:20:30");
    EXPECT_EQ(HMS(E->Time()), "09:20:30");
    Free(F);
}

TEST_F(PickerValue, TheTimeSurvivesEveryPresentationSetting) {
    TForm* F = NewForm();
    auto* T = Put<TKelTimePickerDropDown>(F);
    T->SetTime(EncodeTime(13, 14, 15, 0));
    // Hiding the seconds may shorten only the text. Taking the value back from "13:14" would lose
    // the 15 seconds, which must be there again when they are shown.
    T->SetShowSeconds(false);
    EXPECT_EQ(Utf8(T->Text()), "13:14");
    EXPECT_EQ(HMS(T->Time()), "13:14:15");
    T->SetShowSeconds(true);
    EXPECT_EQ(Utf8(T->Text()), "13:14:15");
    EXPECT_EQ(HMS(T->Time()), "13:14:15");

    auto* P = Put<TKelDateTimePicker>(F, 240, 23);
    P->SetKind(dkDateTime);
    // A date is a whole number of days and a time a fraction of one, so the sum holds both.
    // Setting the time afterwards must replace the fraction and keep the day.
    P->SetDateTime(EncodeDate(2024, 2, 28) + EncodeTime(10, 20, 30, 0));
    Pump();
    P->SetTime(EncodeTime(13, 5, 0, 0));
    Pump();
    EXPECT_EQ(HMS(P->Time()), "13:05:00");
    EXPECT_EQ(Utf8(FormatDateTime(u"yyyy-mm-dd hh:nn:ss", P->DateTime())), "2024-02-28 13:05:00");
    Free(F);
}

TEST_F(PickerValue, TheTimePartFitsItsTextWhenTheNullDateMakesWayForToday) {
    TForm* F = NewForm();
    auto* P = Put<TKelDateTimePicker>(F, 220, 23);
    P->SetKind(dkDateTime);
    P->SetNullDateFormat(u"'no date'");
    // The inner quotes mark the words as literal text in the format. The null date and the value
    // set below are both 0, so the picker starts out without a date.
    P->SetNullDateDate(0);
    P->SetDateTime(0);
    auto* Other = Create<TEdit>(F);
    Other->SetParent(F);
    Other->SetBounds(20, 100, 100, 21);
    Pump();
    // The focus rests on another edit first, so that the picker is truly entered afterwards; the
    // null date gives way on that step.
    Other->SetFocus();
    Pump();
    P->SetFocus();
    Pump();
    TCustomDateTimePicker* Part = P->TimePicker();
    ASSERT_NE(Part, nullptr);
    // Measured with the part's own canvas and its present text, so the check follows the font in
    // use and the text shown after the entering.
    EXPECT_GE(Part->Width(), Part->Canvas()->TextWidth(Part->Text()) + 21 + 10) << Utf8(Part->Text());
    Free(F);
}

// A cancel that puts a changed value back selects it whole, as every other
// closing leaves it, so the next key replaces it.
TEST_F(PickerValue, EscapeSelectsTheValueItPutsBack) {
    // Each kind needs its own set-up, and the plain one also hosts a panel to have something to
    // drop down. The makers return the common base, so one loop checks both.
    const std::function<TKelCustomDropDown*(TForm*)> Makers[] = {
        [](TForm* F) -> TKelCustomDropDown* {
            auto* E = Create<TKelDropDown>(F);
            E->SetParent(F);
            E->SetBounds(20, 20, 200, 21);
            auto* Panel = Create<TPanel>(F);
            Panel->SetParent(F);
            Panel->SetBounds(0, 0, 150, 100);
            E->SetControl(Panel);
            return E;
        },
        [](TForm* F) -> TKelCustomDropDown* {
            auto* E = Create<TKelCalculatorDropdown>(F);
            E->SetParent(F);
            E->SetBounds(20, 20, 200, 21);
            return E;
        },
    };
    for (const auto& Make : Makers) {
        TForm* F = NewForm();
        TKelCustomDropDown* E = Make(F);
        E->SetText(u"12345678");
        E->SetFocus();
        Pump();
        Key(VK_F4);
        Type(u"9");
        // Without a real change Escape would have nothing to put back, and the selection check
        // below would prove nothing.
        ASSERT_NE(Utf8(E->Text()), "12345678");
        Key(VK_ESCAPE);
        EXPECT_EQ(Utf8(E->Text()), "12345678");
        // Start 0 and length 8 cover the whole of "12345678".
        EXPECT_EQ(E->SelStart(), 0);
        EXPECT_EQ(E->SelLength(), 8);
        Free(F);
    }
}

TEST_F(PickerValue, PrecisionAndSelectionColoursTravelInALayout) {
    // The reader creates components by class name, so the classes must be registered before the
    // layout is read.
    RegisterStandardClasses();
    RegisterDropDownClasses();
    // Has no owner, so the test must free it; the components made with it as owner go with it.
    auto* A = Create<TForm>(nullptr);
    A->SetBounds(0, 0, 300, 200);
    auto* K = Create<TKelCalculatorDropdown>(A);
    K->SetName(u"Calc1");
    K->SetParent(A);
    K->SetText(u"42");
    K->SetShowThousandSeparator(true);
    K->SetPrecision(3);
    auto* M = Create<ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze>(A);
    M->SetName(u"M1");
    M->SetParent(A);
    // The two colours differ, so a mix-up of the two properties would show.
    M->SetSelectionColor(0x123456);
    M->SetSelectionColorTo(0x654321);
    const String Text = WriteLayoutText(A);
    auto* B = Create<TForm>(nullptr);
    B->SetBounds(0, 0, 300, 200);
    ReadLayoutText(B, Text, u"t");
    // The cast gives null for a missing name and for a wrong class alike, and the assertions below
    // stop the test before either pointer is used.
    auto* K2 = dynamic_cast<TKelCalculatorDropdown*>(B->FindComponent(u"Calc1"));
    auto* M2 = dynamic_cast<ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze*>(B->FindComponent(u"M1"));
    ASSERT_NE(K2, nullptr);
    ASSERT_NE(M2, nullptr);
    EXPECT_EQ(K2->Precision(), 3);
    EXPECT_EQ(Utf8(K2->Text()), "42.000");
    EXPECT_EQ(M2->SelectionColor(), 0x123456);
    EXPECT_EQ(M2->SelectionColorTo(), 0x654321);
    EXPECT_EQ(M2->SelectionColorStyle(), M->SelectionColorStyle());
    // The default precision is written too.
    auto* C = Create<TKelCalculatorDropdown>(A);
    // This one joins after the first text was written, so the layout is written again. Calc1 has
    // precision 3 and cannot supply the match.
    C->SetName(u"Calc2");
    C->SetParent(A);
    EXPECT_NE(Utf8(WriteLayoutText(A)).find("Precision = 2"), std::string::npos);
    Free(A);
    Free(B);
}

// The date-and-time picker's time part, 23 pixels high: each arrow of its
// up-down pair is a readable triangle, at least 3 rows and 5 pixels wide.
TEST_F(PickerValue, TheTimePartsArrowsAreReadable) {
    TForm* F = NewForm();
    auto* P = Put<TKelDateTimePicker>(F, 240, 23);
    P->SetKind(dkDateTime);
    P->SetDateTime(EncodeDate(2024, 2, 28) + EncodeTime(10, 20, 30, 0));
    Pump();
    TCustomDateTimePicker* Part = P->TimePicker();
    ASSERT_NE(Part, nullptr);
    // The pixels are read straight from the window below, so the part must be painted first.
    Part->Repaint();
    const TRect Button = Part->ButtonRect();
    // Splits the button into an upper and a lower half. With a height of 21, rows 0 to 9 belong to
    // the up arrow and rows 10 to 20 to the down arrow.
    const Integer Middle = Button.Top + Button.Height() / 2;
    for (const bool Upper : {true, false}) {
        SCOPED_TRACE(Upper ? "up" : "down");
        Integer Rows = 0, Widest = 0;
        for (Integer Y = Upper ? Button.Top : Middle; Y < (Upper ? Middle : Button.Bottom); ++Y) {
            Integer Dark = 0;
            // Two columns on each side are left out, so that the button's edges do not count as
            // arrow.
            for (Integer X = Button.Left + 2; X < Button.Right - 2; ++X)
                Dark += WindowPixel(Part->Handle(), X, Y) == GetSysColor(COLOR_BTNTEXT);
            // A row counts as soon as one pixel has the exact button text colour. The width is the
            // number of such pixels in the fullest row.
            Rows += Dark > 0;
            Widest = std::max(Widest, Dark);
        }
        EXPECT_GE(Rows, 3);
        EXPECT_GE(Widest, 5);
    }
    Free(F);
}
