// The date-time pickers with auto-tab, the time part, the null date, the
// limits and the label.

#include "DropDownTestSupport.h"
#include "dropdown/KelDateTimePicker.h"
#include "kel/KelToolTip.h"
#include "kel/WindowsPlatform.h"
#include "rtl/DateTime.h"
#include "vcl/MonthCalendar.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"

using namespace winapi;
using namespace KelDateTimePicker;

namespace {

// Puts date-time pickers on a form, sends them keys, clicks and focus changes, and checks value,
// text, current field, focus and drawn pixels. SetUp makes the form that Picker and NextControl
// share; tests that hide, move or free a form make their own. A picker's value is one TDateTime,
// day in the whole part and time in the fraction, and in the date-and-time kind a second picker,
// the time part, shows the time. Focus pumps the queue itself, but a key held with PressKey must
// be released again, since the pickers read the Ctrl and Shift state.
class DateTimePickerTest : public DropDownTest {
protected:
    void SetUp() override {
        DropDownTest::SetUp();
        Form = NewForm();
    }
    // The window handle is created and the queue pumped before the picker is returned, so a test
    // starts with a real window. The height is 21 for all of them, which the pixel and label tests
    // count on.
    template <class T>
    T* Picker(Integer Left = 100, Integer Top = 100, Integer Width = 200) {
        auto* P = Create<T>(Form);
        P->SetParent(Form);
        P->SetBounds(Left, Top, Width, 21);
        P->HandleNeeded();
        Pump();
        return P;
    }
    // The control that automatic tabbing should reach. In the auto-tab tests it is created after
    // the picker and so follows it in the form's tab order. It sits at the lower left, clear of
    // the pickers.
    TButton* NextControl() {
        auto* B = Create<TButton>(Form);
        B->SetParent(Form);
        B->SetBounds(10, 250, 80, 25);
        return B;
    }
    void Focus(TWinControl* Control) {
        Control->SetFocus();
        Pump();
    }
    TForm* Form = nullptr;
};

// Adding the two parts is right for dates from 1899-12-30 on, where the day number isn't negative;
// the dates used here are all later.
TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0) {
    return EncodeDate(Y, M, D) + EncodeTime(H, N, S, 0);
}

TEST_F(DateTimePickerTest, AutoTabMovesAfterADigitThatChangesTheValue) {
    // The time rule of the plain picker: a changed hour or minute moves to the
    // next field, a change of the seconds alone to the next control, an
    // unchanged value nowhere.
    struct Case {
        const char* Name;
        Integer Field;
        Char Digit;
        Integer FieldAfter;
        bool NextControlFocused;
    };
    // From 10:00:30, a 1 in the hour gives 01 and a 5 in the minutes gives 05, both changes. A 0
    // in the minutes leaves 00 as it was, so nothing moves.
    const Case Cases[] = {
        {"hour digit", 0, u'1', 1, false},
        {"minute digit", 1, u'5', 2, false},
        {"seconds only", 2, u'7', 2, true},
        {"unchanged minute", 1, u'0', 1, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* P = Picker<TCustomDateTimePicker>();
        auto* Next = NextControl();
        P->SetKind(dtkTime);
        // The format sets the field numbers: 0 for hours, 1 for minutes, 2 for seconds.
        P->SetFormat(u"HH:mm:ss");
        P->SetDateTime(At(2026, 12, 11, 10, 0, 30));
        P->SetAutoTab(true);
        Focus(P);
        EXPECT_EQ(P->CurrentField(), 0); // focus arrival selects the first field
        P->SetCurrentField(C.Field);
        Type(String(1, C.Digit));
        EXPECT_EQ(Next->Focused(), C.NextControlFocused);
        // Once the focus has gone to the button, the picker's current field no longer matters, so
        // it isn't checked.
        if (!C.NextControlFocused) {
            EXPECT_EQ(P->CurrentField(), C.FieldAfter);
        }
        // Both controls go before the next case, so a leftover picker can't become the next tab
        // stop.
        Free(Next);
        Free(P);
    }
}

// The same start and digit as the first case above, but with AutoTab left at its default: the hour
// field keeps waiting for a second digit.
TEST_F(DateTimePickerTest, AutoTabOffTypesLikeThePlatformPicker) {
    auto* P = Picker<TCustomDateTimePicker>();
    P->SetKind(dtkTime);
    P->SetFormat(u"HH:mm:ss");
    P->SetDateTime(At(2026, 12, 11, 10, 0, 30));
    Focus(P);
    P->SetCurrentField(0);
    Type(u"1");
    EXPECT_EQ(P->CurrentField(), 0);
}

// In the date-and-time kind the stop after the year is the picker's own time part, not the next
// control on the form.
TEST_F(DateTimePickerTest, DateAutoTabWithACustomFormatEndingInTheYearMovesToTheTimePart) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    P->SetFormat(u"dd.MM.yyyy");
    P->SetDateTime(At(2026, 12, 11, 9, 30));
    P->SetAutoTab(true);
    Focus(P);
    ASSERT_NE(P->TimePicker(), nullptr);
    P->SetCurrentField(0);
    Type(u"5"); // the day changed, the format ends in "y": next field
    EXPECT_EQ(P->Date(), EncodeDate(2026, 12, 5));
    // Field 1 is the month in this format.
    EXPECT_EQ(P->CurrentField(), 1);
    // Skips the month, so the year is the only part that the next digits change.
    P->SetCurrentField(2);
    Type(u"2025");
    EXPECT_EQ(P->Date(), EncodeDate(2025, 12, 5));
    EXPECT_TRUE(P->TimePicker()->Focused());
}

TEST_F(DateTimePickerTest, DateAutoTabWithoutAFormatUsesTwoDigitDaysAndTheYear) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    auto* Next = NextControl();
    // Without a time part, leaving the year has to go to the next control on the form.
    P->SetKind(dkDate);
    P->SetDateTime(At(2026, 12, 5));
    P->SetAutoTab(true);
    Focus(P);
    const Integer DayField = 0; // the short date format starts with the day
    P->SetCurrentField(DayField);
    Type(u"0"); // day 0 is refused: nothing changed, one digit collected
    EXPECT_EQ(P->CurrentField(), DayField);
    Type(u"5"); // "05" equals the day shown: next field
    EXPECT_EQ(P->CurrentField(), DayField + 1);
    P->SetCurrentField(2);
    Type(u"2027"); // only the year changed in dkDate: the next control
    EXPECT_TRUE(Next->Focused());
}

// A control answers WM_GETDLGCODE with DLGC_WANTTAB when it handles Tab itself; otherwise Tab
// moves the focus as usual. So Tab from the date part still reaches the time part and only the
// last stop keeps it, and with Shift down the roles are swapped.
TEST_F(DateTimePickerTest, InsideTheGridTheTimePartTakesTabAndTheDatePartShiftTab) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    ASSERT_NE(P->TimePicker(), nullptr);
    P->SetGridTabHandling(true);
    P->TimePicker()->SetGridTabHandling(true);
    auto WantsTab = [](TWinControl* C) { return (C->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB) != 0; };
    EXPECT_TRUE(WantsTab(P->TimePicker()));
    EXPECT_FALSE(WantsTab(P));
    // The answer depends on whether Shift is down at the moment of asking, so the key is held
    // across both questions.
    Backend->PressKey(VK_SHIFT);
    Pump();
    EXPECT_FALSE(WantsTab(P->TimePicker()));
    EXPECT_TRUE(WantsTab(P));
    Backend->ReleaseKey(VK_SHIFT);
    Pump();
    P->SetGridTabHandling(false);
    EXPECT_FALSE(WantsTab(P));
}

TEST_F(DateTimePickerTest, ANewControlIsDateAndTimeWithTheTimePartAtItsRight) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    EXPECT_EQ(P->Kind(), dkDateTime);
    EXPECT_EQ(P->Version(), u"1.3.6.2");
    ASSERT_NE(P->TimePicker(), nullptr);
    TCustomDateTimePicker* T = P->TimePicker();
    EXPECT_TRUE(T->Visible());
    EXPECT_EQ(T->Parent(), P);
    EXPECT_TRUE(T->IsTimePicker());
    EXPECT_EQ(T->Kind(), dtkTime);
    // Bounds instead of exact positions: the time part starts past the first third, 86 of 260
    // pixels, and leaves at least 21 pixels free at the right.
    EXPECT_GT(T->Left(), P->Width() / 3);
    EXPECT_LE(T->Left() + T->Width(), P->Width() - 21);

    P->SetDateTime(At(2026, 12, 11, 14, 45, 10));
    EXPECT_EQ(P->DateTime(), At(2026, 12, 11, 14, 45, 10));
    EXPECT_EQ(FormatDateTime(u"hh:nn:ss", P->Time()), u"14:45:10");
    P->SetDate(EncodeDate(2027, 1, 2));
    // Writing the date replaces only the day; the time of day stays at 14:45:10.
    EXPECT_EQ(P->DateTime(), At(2027, 1, 2, 14, 45, 10));

    P->SetKind(dkDate);
    // Changing the kind removes the time part, so the pointer T must not be used from here on. The
    // time itself survives in the picker and returns with the new time part.
    EXPECT_EQ(P->TimePicker(), nullptr);
    P->SetKind(dkDateTime);
    ASSERT_NE(P->TimePicker(), nullptr);
    EXPECT_EQ(P->DateTime(), At(2027, 1, 2, 14, 45, 10));
}

TEST_F(DateTimePickerTest, TheBorderAndTheOutlinesInsideItAreDrawnWithoutTheMetroLook) {
    // No metro look: the border in BorderColor along the window's edge; with
    // Ctl3D off (a plain picker as constructed) also two outlines inside it
    // in the flat frame's pen (the form's colour under no border style), on
    // all four sides of the client area.
    Form->SetColor(clYellow);
    for (bool Plain : {true, false})
        for (TColor Border : {TColor(clBlack), TColor(clRed)}) {
            SCOPED_TRACE(testing::Message() << (Plain ? "plain " : "with label ") << Border);
            TCustomDateTimePicker* P = Plain ? Picker<TCustomDateTimePicker>() : Picker<TKelDateTimePicker>();
            // Without a time part, the client area that is sampled below belongs to the picker
            // alone.
            if (!Plain) static_cast<TKelDateTimePicker*>(P)->SetKind(dkDate);
            ASSERT_EQ(P->Ctl3D(), !Plain);
            P->SetBorderColor(Border);
            P->Invalidate();
            Pump();
            const HWND W = P->Handle();
            // The middle of the left, right, top and bottom edge of the 200 x 21 window.
            for (const TPoint& Edge : {TPoint{0, 10}, TPoint{199, 10}, TPoint{100, 0}, TPoint{100, 20}})
                EXPECT_EQ(WindowPixel(W, Edge.X, Edge.Y), Border) << Edge.X << "," << Edge.Y;
            // B is the border's width on one side, half of what the window is wider than its
            // client area. It shifts client positions to window positions, which WindowPixel takes
            // here.
            const Integer B = (P->Width() - P->ClientWidth()) / 2, CW = P->ClientWidth(),
                          CH = P->ClientHeight();
            // In is the distance of the outline from the client edge, 0 for the outer and 1 for
            // the inner one. A plain picker must show the form's yellow at all eight points, the
            // one with label at none.
            for (Integer In : {0, 1})
                for (const TPoint& Inside : {TPoint{B + In, 10}, TPoint{B + CW - 1 - In, 10},
                                             TPoint{100, B + In}, TPoint{100, B + CH - 1 - In}})
                    EXPECT_EQ(WindowPixel(W, Inside.X, Inside.Y) == TColor(clYellow), Plain)
                        << Inside.X << "," << Inside.Y;
            Free(P);
        }
}

TEST_F(DateTimePickerTest, TheTimePartDrawsTheBorderOfTheWholeCombinationUnlessDisabled) {
    // The border of the date and time combination is drawn again whenever
    // its time part alone paints, in the combination's BorderColor and
    // rectangle; a disabled time part draws nothing.
    for (bool Enabled : {true, false}) {
        SCOPED_TRACE(Enabled);
        auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
        P->SetBorderColor(clRed);
        P->SetEnabled(Enabled);
        Pump();
        TCustomDateTimePicker* T = P->TimePicker();
        ASSERT_NE(T, nullptr);
        ASSERT_EQ(T->Enabled(), Enabled);
        {
            // Something else painted over the combination's border.
            const HDC DC = GetWindowDC(P->Handle());
            TCanvas C;
            C.SetHandle(DC);
            C.Brush()->SetColor(clLime);
            C.FrameRect({0, 0, P->Width(), P->Height()});
            // The canvas lets go of the device context before it is released, so it can't use a
            // handle that is no longer valid.
            C.SetHandle(nullptr);
            ReleaseDC(P->Handle(), DC);
        }
        // Only the time part's window is invalidated, and it paints at once. Whatever changes on
        // the combination's border was therefore drawn by the time part.
        RedrawWindow(T->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        Pump();
        const TColor Expected = Enabled ? TColor(clRed) : TColor(clLime);
        // The points at x = 0 and x = 5 lie far left of the time part, so finding red there shows
        // that the whole combination's rectangle was framed.
        for (const TPoint& Edge : {TPoint{0, 10}, TPoint{5, 0}, TPoint{259, 10}, TPoint{5, 20}})
            EXPECT_EQ(WindowPixel(P->Handle(), Edge.X, Edge.Y), Expected) << Edge.X << "," << Edge.Y;
        Free(P);
    }
}

namespace {

// A platform older than Windows XP with the common controls of version 5.
class TOldWindowsPlatform : public TWindowsPlatform {
public:
    bool GetVersionEx(TOSVersionInfo& Info) const override {
        Info = {5, 0, 2195};
        return true;
    }
    Cardinal FileVersionMajor(const String& Name) const override {
        // The name is reduced to its key first, so "comctl32.dll" and "COMCTL32" find the same
        // library. Other names get the value with all bits set, meaning that no version is known.
        return SystemLibraryKey(Name) == u"COMCTL32" ? 5 : 0xFFFFFFFF;
    }
};

} // namespace

TEST_F(DateTimePickerTest, PlatformProbesAskThePlatformsAnswers) {
    EXPECT_TRUE(IsComCtl6());
    EXPECT_TRUE(IsWinXPOrLater());
    // The major version is in the high word: version 6 gives 6 * 65536 = 393216. An unknown
    // library gives -1.
    EXPECT_EQ(GetFileVersion(u"comctl32.dll"), 6 << 16);
    EXPECT_EQ(GetFileVersion(u"nothing.dll"), -1);
    auto* Now = Picker<TCustomDateTimePicker>();
    EXPECT_TRUE(Now->IsThemed());
    EXPECT_TRUE(Now->IsWinXP());

    TOldWindowsPlatform Old;
    // The override refers to Old, which is declared first and so outlives it.
    TWindowsPlatformOverride Answers(Old);
    EXPECT_FALSE(IsComCtl6());
    EXPECT_FALSE(IsWinXPOrLater());
    EXPECT_EQ(GetFileVersion(u"COMCTL32"), 5 << 16);
    // Created while the old answers hold, so it takes the look without themes; the first picker
    // was checked before the switch.
    auto* Then = Picker<TCustomDateTimePicker>();
    EXPECT_FALSE(Then->IsThemed());
    EXPECT_FALSE(Then->IsWinXP());
}

TEST_F(DateTimePickerTest, TheNullDateCycle) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    auto* Next = NextControl();
    P->SetKind(dkDate);
    P->SetFormat(u"dd.MM.yyyy");
    // The inner quotes make the text a literal of the date format; without them its letters could
    // be read as format codes.
    P->SetNullDateFormat(u"'(none)'");
    // A TDateTime of 0 is the null date.
    P->SetDateTime(0);
    EXPECT_EQ(P->Text(), u"(none)");

    Focus(P); // entering shows today in the normal format
    EXPECT_EQ(P->Date(), Date());
    EXPECT_EQ(P->Format(), u"dd.MM.yyyy");
    // The picker's format writes the month as MM, FormatDateTime as mm; both give the same text
    // here.
    EXPECT_EQ(P->Text(), FormatDateTime(u"dd.mm.yyyy", Date()));
    Focus(Next); // leaving unchanged returns to the null date
    EXPECT_EQ(P->DateTime(), 0);
    EXPECT_EQ(P->Text(), u"(none)");

    Focus(P); // a change made while in it stays
    // The year is the third field. Typing it counts as a change, so leaving keeps the new date
    // instead of going back to the null date.
    P->SetCurrentField(2);
    Type(u"2030");
    Focus(Next);
    Word Y, M, D;
    DecodeDate(P->DateTime(), Y, M, D);
    EXPECT_EQ(Y, 2030);
    // "dd.MM." takes six characters, so the year starts at position 6.
    EXPECT_EQ(P->Text().substr(6), u"2030");

    Focus(P); // Ctrl+Delete sets the null date
    // Ctrl is held around the Delete key and released afterwards, or later keys would count as
    // Ctrl combinations.
    Backend->PressKey(VK_CONTROL);
    Key(VK_DELETE);
    Backend->ReleaseKey(VK_CONTROL);
    Pump();
    EXPECT_EQ(P->DateTime(), 0);
    EXPECT_EQ(P->Text(), u"(none)");
}

TEST_F(DateTimePickerTest, AnUnreadableTypedDateKeepsTheValue) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    P->SetKind(dkDate);
    P->SetParseInput(true);
    P->SetDateTime(At(2026, 12, 11));
    Focus(P);
    // With ParseInput on, F2 starts editing the date as text and Enter confirms it.
    Key(VK_F2);
    // More backspaces than a date of ten characters needs, so none of the old text remains in
    // front of the new one.
    for (Integer I = 0; I < 12; ++I)
        Key(VK_BACK);
    Type(u"not a date");
    Key(VK_RETURN);
    EXPECT_EQ(P->DateTime(), At(2026, 12, 11));

    // A handler may accept what the conversion refused.
    P->OnUserInput = [](TObject*, const String&, TDateTime& Value, bool& Allow) {
        Value = EncodeDate(2031, 3, 4);
        Allow = true;
    };
    Key(VK_F2);
    // The old text isn't cleared this time: the handler ignores what was typed and supplies the
    // date itself.
    Type(u"x");
    Key(VK_RETURN);
    EXPECT_EQ(P->Date(), EncodeDate(2031, 3, 4));
}

TEST_F(DateTimePickerTest, LimitsOfTheDateAndOfTheTimeOfDay) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    P->SetMinDate(EncodeDate(2026, 1, 1));
    P->SetDateTime(At(2025, 6, 1, 13, 20, 5)); // raised, keeping its own time of day
    EXPECT_EQ(P->DateTime(), At(2026, 1, 1, 13, 20, 5));
    // Lifts the lower limit again, so a date in 1999 is accepted.
    P->SetMinDate(0);
    P->SetDateTime(At(1999, 6, 1, 8, 0)); // 0 is no limit
    EXPECT_EQ(P->DateTime(), At(1999, 6, 1, 8, 0));

    auto* T = Picker<TKelDateTimePicker>(100, 150, 200);
    T->SetKind(dkTime);
    T->SetTimeFormat(u"HH:mm");
    T->SetMinTime(EncodeTime(8, 0, 0, 0));
    T->SetMaxTime(EncodeTime(17, 0, 0, 0));
    T->SetDateTime(At(2026, 12, 11, 16, 30));
    Integer Changes = 0;
    T->OnChange = [&](TObject*) { ++Changes; };
    Focus(T);
    T->SetParseInput(true);
    // Replaces the whole text and confirms it. Eight backspaces are more than the five characters
    // of "HH:mm" need.
    auto TypeText = [&](const String& Text) {
        Key(VK_F2);
        for (Integer I = 0; I < 8; ++I)
            Key(VK_BACK);
        Type(Text);
        Key(VK_RETURN);
    };
    TypeText(u"18:30");
    // 18:30 is past the upper limit and becomes exactly 17:00, minutes included; 07:15 becomes
    // 08:00 in the same way. The day is not touched.
    EXPECT_EQ(T->Text(), u"17:00");
    EXPECT_EQ(T->Date(), EncodeDate(2026, 12, 11));
    // At least one report is required; how many there are is left open.
    EXPECT_GE(Changes, 1);
    TypeText(u"07:15");
    EXPECT_EQ(T->Text(), u"08:00");
    TypeText(u"12:10");
    EXPECT_EQ(T->Text(), u"12:10");
}

// Limiting each digit at once would make 10 impossible to type: the first digit gives 01:30, which
// would jump to 08:00 before the 0 arrives. So the text may be out of range while the field is
// being edited, and the limits apply on the way out.
TEST_F(DateTimePickerTest, TypedHoursAreLimitedOnlyWhenTheFieldIsLeftOrTheValueConfirmed) {
    // 08:00 to 17:00, from 16:30; the hour field typed digit by digit.
    struct Case {
        const char* Name;
        const char16_t* Digits;
        const char16_t* WhileTyping;
        Integer Leave; // a key, or 0 for the focus going to another control
        const char16_t* After;
    };
    const Case Cases[] = {
        {"ten o'clock, next field", u"10", u"10:30", VK_RIGHT, u"10:30"},
        {"nineteen, next field", u"19", u"19:30", VK_RIGHT, u"17:00"},
        {"six, Enter", u"06", u"06:30", VK_RETURN, u"08:00"},
        {"one alone, focus away", u"1", u"01:30", 0, u"08:00"},
        {"nineteen, focus away", u"19", u"19:30", 0, u"17:00"},
    };
    auto* Next = NextControl();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* T = Picker<TKelDateTimePicker>(100, 150, 200);
        T->SetKind(dkTime);
        T->SetTimeFormat(u"HH:mm");
        T->SetMinTime(EncodeTime(8, 0, 0, 0));
        T->SetMaxTime(EncodeTime(17, 0, 0, 0));
        T->SetDateTime(At(2026, 12, 11, 16, 30));
        Focus(T);
        T->SetCurrentField(0);
        Type(C.Digits);
        // Compared as UTF-8 so that a failure prints readable text.
        EXPECT_EQ(Utf8(T->Text()), Utf8(C.WhileTyping));
        if (C.Leave)
            Key(C.Leave);
        else
            Focus(Next);
        EXPECT_EQ(Utf8(T->Text()), Utf8(C.After));
        EXPECT_EQ(T->Date(), EncodeDate(2026, 12, 11));
        Free(T);
    }

    // The time part of the date-and-time kind follows the same rule.
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    P->SetDateTime(At(2026, 12, 11, 9, 0));
    P->SetMinTime(EncodeTime(8, 0, 0, 0));
    P->SetMaxTime(EncodeTime(12, 0, 0, 0));
    Focus(P->TimePicker());
    P->TimePicker()->SetCurrentField(0);
    Type(u"11");
    // 11:00 is within 08:00 to 12:00, so leaving the field with the right key changes nothing.
    EXPECT_EQ(FormatDateTime(u"hh:nn", P->TimePicker()->Time()), u"11:00");
    Key(VK_RIGHT);
    EXPECT_EQ(FormatDateTime(u"hh:nn", P->TimePicker()->Time()), u"11:00");
    P->TimePicker()->SetCurrentField(0);
    Type(u"7");
    // Below the limit but still being typed; it is raised to 08:00 only when the focus leaves.
    EXPECT_EQ(FormatDateTime(u"hh:nn", P->TimePicker()->Time()), u"07:00");
    Focus(Next);
    EXPECT_EQ(FormatDateTime(u"hh:nn", P->TimePicker()->Time()), u"08:00");
}

TEST_F(DateTimePickerTest, ALabelSetUpBeforeTheFormIsShownStandsBesideTheControl) {
    // Created directly and not yet shown, so caption and position are set before the form appears.
    // The label must be in the right place afterwards without another call.
    auto* Hidden = Create<TForm>(nullptr);
    Hidden->SetBounds(100, 100, 400, 300);
    auto* P = Create<TKelDateTimePicker>(Hidden);
    P->SetParent(Hidden);
    P->SetBounds(150, 100, 200, 21);
    P->SetLabelCaption(u"When:");
    P->SetLabelPosition(lpTopLeft);
    Hidden->Show();
    Pump();
    TLabel* L = P->PickerLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Left(), 150);
    // Above the control with a margin of 4 pixels. The height is taken from the label, since it
    // follows the font.
    EXPECT_EQ(L->Top(), 100 - L->Height() - 4);
    EXPECT_GT(L->Height(), 0);
    // The form has no owner and is freed here; it takes the picker it owns with it.
    Free(Hidden);
}

// A time written into the null date would give 10 / 24, about 0.417, and the value would no longer
// be 0, so the write is ignored. With a real date the time replaces the old one: 01:00 becomes
// 10:00, not 11:00.
TEST_F(DateTimePickerTest, WritingTheTimeWhileTheDateIsZeroChangesNothing) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    P->SetKind(dkDate);
    P->SetDateTime(0);
    P->SetTime(EncodeTime(10, 0, 0, 0));
    EXPECT_EQ(P->DateTime(), 0);
    P->SetDateTime(At(2026, 12, 11, 1, 0));
    P->SetTime(EncodeTime(10, 0, 0, 0));
    EXPECT_EQ(P->DateTime(), At(2026, 12, 11, 10, 0));
}

TEST_F(DateTimePickerTest, TheTimePartReportsItsChangesWithinTheLimits) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    P->SetDateTime(At(2026, 12, 11, 12, 0));
    P->SetMinTime(EncodeTime(8, 0, 0, 0));
    P->SetMaxTime(EncodeTime(12, 0, 0, 0));
    Integer TimeChanges = 0;
    P->OnTimeChange = [&](TObject*) { ++TimeChanges; };
    Focus(P->TimePicker());
    P->TimePicker()->SetCurrentField(0);
    Key(VK_UP); // 13:00
    EXPECT_GE(TimeChanges, 1);
    // The hour field hasn't been left, yet the value read from the whole picker is already held to
    // the upper limit of 12:00. The time part's 13:00 doesn't get out this way.
    EXPECT_EQ(FormatDateTime(u"yyyy-mm-dd hh:nn:ss", P->DateTime()), u"2026-12-11 12:00:00");
}

TEST_F(DateTimePickerTest, TheLabelTakesEachOfItsFifteenPlaces) {
    auto* P = Picker<TKelDateTimePicker>(150, 100, 200);
    P->SetLabelCaption(u"Start");
    TLabel* L = P->PickerLabel();
    ASSERT_NE(L, nullptr);
    // The label is a child of the form, not of the picker, so its position and the picker's are in
    // the same coordinates.
    EXPECT_EQ(L->Parent(), Form);
    // The size is read once and used for all places; moving the label must not change it.
    const Integer LW = L->Width(), LH = L->Height();
    ASSERT_GT(LW, 0);
    ASSERT_GT(LH, 0);
    // Caption width = label width (auto size), margin 4, single border 2,
    // the control at (150, 100) 200 x 21.
    const Integer W = LW, M = 4, CH = 21, CW = 200, T = 100, Lf = 150;
    struct Case {
        TLabelPosition Position;
        Integer Top, Left;
    };
    // The centred rows leave the border of 2 out of the height: a label 13 pixels high would stand
    // at 100 + (21 - 2 - 13) / 2 = 103. The three places ending in Left start only 4 pixels left
    // of the control, whatever the label's width.
    const Case Cases[] = {
        {lpLeftTop, T, Lf - W - M},
        {lpLeftCenter, T + (CH - 2 - LH) / 2, Lf - W - M},
        {lpLeftBottom, T + CH - LH, Lf - W - M},
        {lpTopLeft, T - LH - M, Lf},
        {lpBottomLeft, T + CH + M, Lf},
        {lpLeftTopLeft, T, Lf - M},
        {lpLeftCenterLeft, T + (CH - 2 - LH) / 2, Lf - M},
        {lpLeftBottomLeft, T + CH - LH, Lf - M},
        {lpTopCenter, T - LH - M, Lf + (CW - LW) / 2},
        {lpBottomCenter, T + CH + M, Lf + (CW - LW) / 2},
        {lpRightTop, T, Lf + CW + M},
        {lpRightCenter, T + (CH - 2 - LH) / 2, Lf + CW + M},
        {lpRighBottom, T + CH - LH, Lf + CW + M},
        {lpTopRight, T - LH - M, Lf + CW - LW},
        {lpBottomRight, T + CH + M, Lf + CW - LW},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(Integer(C.Position));
        P->SetLabelPosition(C.Position);
        EXPECT_EQ(L->Top(), C.Top);
        EXPECT_EQ(L->Left(), C.Left);
    }
    // The label follows the control's visibility and enabled state.
    P->SetVisible(false);
    EXPECT_FALSE(L->Visible());
    P->SetVisible(true);
    P->SetEnabled(false);
    EXPECT_FALSE(L->Enabled());
    EXPECT_FALSE(P->TimePicker()->Enabled());
    P->SetLabelAlwaysEnabled(true);
    // The picker is still disabled here; the setting frees only the label from following it.
    EXPECT_TRUE(L->Enabled());
}

TEST_F(DateTimePickerTest, TheValidationBalloonShowsBesideTheControlWithoutTakingTheFocus) {
    auto* P = Picker<TKelDateTimePicker>(100, 100, 260);
    Focus(P);
    P->ShowValidation(u"Date required");
    Pump();
    ASSERT_NE(P->ValidationWindow(), nullptr);
    EXPECT_EQ(P->ValidationWindow()->Text(), u"Date required");
    EXPECT_TRUE(P->ValidationWindow()->Visible());
    EXPECT_TRUE(P->Focused());
    P->HideValidation();
    // Hiding clears the pointer, so the window must be asked for again after each ShowValidation.
    EXPECT_EQ(P->ValidationWindow(), nullptr);
}

} // namespace

// A press inside the open calendar (the right button anywhere, the left on
// its title) is no press beside it: the calendar stays open.
TEST_F(DateTimePickerTest, APressInsideTheOpenCalendarKeepsItOpen) {
    TForm* F = NewForm();
    auto* P = Create<TKelDateTimePicker>(F);
    P->SetParent(F);
    P->SetBounds(20, 20, 240, 23);
    P->SetKind(dkDate);
    P->SetDateTime(At(2024, 2, 28, 0, 0, 0));
    int CloseUps = 0;
    P->OnCloseUp = [&](TObject*) { ++CloseUps; };
    Focus(P);
    Key(VK_F4);
    ASSERT_TRUE(P->DroppedDown());
    TMonthCalendar* Calendar = P->Calendar();
    const TPoint Centre{Calendar->ClientWidth() / 2, Calendar->ClientHeight() / 2};
    ClickAt(Calendar->ClientToScreen(Centre), mbRight);
    // Three pixels below the top edge is within the title. A press there picks no day, so the date
    // checked below must be the old one.
    ClickAt(Calendar->ClientToScreen(TPoint{Calendar->ClientWidth() / 2, 3}));
    Pump();
    EXPECT_TRUE(P->DroppedDown());
    EXPECT_EQ(CloseUps, 0);
    EXPECT_EQ(P->DateTime(), At(2024, 2, 28, 0, 0, 0));
    Free(F);
}

// The calendar of the date part is a pop-up like any other: when its owner
// goes (the picker or its form hidden, disabled, moved or minimised) or the
// program loses the user (a press outside it, another program activated) it
// closes, with OnCloseUp once, and is not left detached on the desktop.
TEST_F(DateTimePickerTest, TheCalendarClosesWhenItsOwnerChanges) {
    // The texts are in the order of the case numbers in the switch; a new change needs an entry in
    // both and a higher loop limit.
    const char* Changes[] = {"hide the picker",
                             "disable the picker",
                             "move the picker",
                             "hide the form",
                             "move the form",
                             "minimise the form",
                             "a press outside every window of the program",
                             "another program activated",
                             "a press on the form beside it"};
    // Each change runs for both kinds, since the one with a time part has another window that
    // could keep the calendar open.
    for (const TKelDateTimeKind Kind : {dkDate, dkDateTime}) {
        for (int Change = 0; Change < 9; ++Change) {
            SCOPED_TRACE(std::string(Kind == dkDate ? "date, " : "date and time, ") + Changes[Change]);
            TForm* F = NewForm();
            auto* P = Create<TKelDateTimePicker>(F);
            P->SetParent(F);
            P->SetBounds(20, 20, 240, 23);
            P->SetKind(Kind);
            P->SetDateTime(At(2024, 2, 28, 10, 20, 30));
            int CloseUps = 0;
            P->OnCloseUp = [&](TObject*) { ++CloseUps; };
            Focus(P);
            Key(VK_F4);
            ASSERT_TRUE(P->DroppedDown());
            // The handle is kept because the calendar object may be out of reach once it has
            // closed. IsWindowVisible answers false for a hidden window as well as for one that no
            // longer exists.
            const HWND Calendar = P->Calendar()->Handle();
            ASSERT_TRUE(IsWindowVisible(Calendar));
            switch (Change) {
            case 0:
                P->Hide();
                break;
            case 1:
                P->SetEnabled(false);
                break;
            case 2:
                // The size stays the same, so the move alone has to close the calendar.
                P->SetBounds(40, 60, P->Width(), P->Height());
                break;
            case 3:
                F->Hide();
                break;
            case 4:
                F->SetBounds(400, 300, F->Width(), F->Height());
                break;
            case 5:
                F->SetWindowState(wsMinimized);
                break;
            case 6:
            case 7: {
                TInputEvent Input;
                Input.Kind =
                    Change == 6 ? TInputEvent::TKind::PressElsewhere : TInputEvent::TKind::AppDeactivated;
                // These two events reach the program through the input queue and take effect in
                // the Pump after the switch.
                QueueInput(Input);
                break;
            }
            case 8:
                // Outside the picker, which ends at (260,43) in the form, so the press lands on
                // the form itself.
                ClickAt(F->ClientToScreen(TPoint{300, 250}));
                break;
            }
            Pump();
            EXPECT_FALSE(P->DroppedDown());
            EXPECT_FALSE(IsWindowVisible(Calendar)) << "the calendar is still shown";
            EXPECT_EQ(CloseUps, 1);
            // Closing in these ways takes nothing from the calendar: date and time of day stay as
            // they were.
            EXPECT_EQ(P->DateTime(), At(2024, 2, 28, 10, 20, 30));
            // Every round starts with a new form, so a hidden or minimised one doesn't affect the
            // next.
            Free(F);
        }
    }
}
