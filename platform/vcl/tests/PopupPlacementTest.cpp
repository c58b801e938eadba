// Pop-ups shown at a point or below a control near an edge of the screen:
// hint windows, tool tips (plain and balloon), a combo box's list and a
// date picker's calendar stay whole on the screen and stand by their point
// or control.

#include "VclTestSupport.h"
#include "rtl/Convert.h"
#include "vcl/DateTimePicker.h"
#include "vcl/StdCtrls.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"
#include "windowing/Window.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace winapi;

namespace {

const TRect ScreenArea(0, 0, 1920, 1080);

bool Inside(const TRect& Inner, const TRect& Outer) {
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

std::string Text(const TRect& R) {
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + ")-(" + std::to_string(R.Right) +
           "," + std::to_string(R.Bottom) + ")";
}

// A tracked tool tip of the form's window shown with its point at At.
HWND TrackedTip(TForm* Form, TPoint At, bool Balloon) {
    const DWORD Style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | (Balloon ? DWORD(TTS_BALLOON) : 0);
    HWND Tip =
        CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, u"", Style, 0, 0, 0, 0, Form->Handle(), 0, nullptr);
    TOOLINFOW Info;
    Info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    Info.hwnd = Form->Handle();
    Info.uId = 1;
    String Tool = u"A tip with a few words in it";
    Info.lpszText = Tool.data();
    SendMessage(Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
    String Title = u"Title";
    SendMessage(Tip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(Title.c_str()));
    SendMessage(Tip, TTM_TRACKPOSITION, 0, MAKELPARAM(Word(At.X), Word(At.Y)));
    SendMessage(Tip, TTM_TRACKACTIVATE, 1, reinterpret_cast<LPARAM>(&Info));
    return Tip;
}

} // namespace

TEST_F(VclTest, PopUpsShownNearAnEdgeOfTheScreenStayWholeOnTheScreenByTheirPointOrControl) {
    // Points and control places near each edge and corner, and past the left one.
    const struct {
        const char* Name;
        TPoint At;
    } Places[] = {{"right edge", {1900, 500}},   {"left edge, past it", {-60, 500}},
                  {"bottom edge", {800, 1070}},  {"bottom right corner", {1900, 1070}},
                  {"top left corner", {-30, 0}}, {"middle", {800, 500}}};
    for (const auto& Place : Places) {
        // A control near the edge: its form is placed so that the control's
        // top-left corner is at the place (the form may stand past the edge).
        auto PlaceForm = [&](TControl* Control) {
            TForm* Form = static_cast<TForm*>(Control->Parent());
            const TPoint Origin = Form->ClientToScreen(TPoint(0, 0));
            Form->SetBounds(Form->Left() + Place.At.X - Origin.X - Control->Left(),
                            Form->Top() + Place.At.Y - Origin.Y - Control->Top(), Form->Width(),
                            Form->Height());
            Pump();
            TRect R = Control->BoundsRect();
            const TPoint TopLeft = Form->ClientToScreen(TPoint(R.Left, R.Top));
            return TRect(TopLeft.X, TopLeft.Y, TopLeft.X + R.Width(), TopLeft.Y + R.Height());
        };
        const struct {
            const char* Kind;
            // Shows the pop-up; gives its window and the screen rectangle it
            // belongs to (a point's is empty).
            std::function<HWND(TRect&)> Show;
        } Kinds[] = {
            {"hint window",
             [&](TRect& Anchor) -> HWND {
                 auto* Hint = Create<THintWindow>(NewForm());
                 TRect R = Hint->CalcHintRect(Screen->Width(), u"A hint with a few words in it", nullptr);
                 OffsetRect(R, Place.At.X, Place.At.Y);
                 Hint->ActivateHint(R, u"A hint with a few words in it");
                 Anchor = TRect(Place.At.X, Place.At.Y, Place.At.X, Place.At.Y);
                 return Hint->Handle();
             }},
            {"plain tool tip",
             [&](TRect& Anchor) -> HWND {
                 Anchor = TRect(Place.At.X, Place.At.Y, Place.At.X, Place.At.Y);
                 return TrackedTip(NewForm(), Place.At, false);
             }},
            {"balloon tool tip",
             [&](TRect& Anchor) -> HWND {
                 Anchor = TRect(Place.At.X, Place.At.Y, Place.At.X, Place.At.Y);
                 return TrackedTip(NewForm(), Place.At, true);
             }},
            {"combo box list",
             [&](TRect& Anchor) -> HWND {
                 TForm* Form = NewForm();
                 auto* Combo = new TComboBox(Form);
                 Combo->SetParent(Form);
                 Combo->SetBounds(10, 10, 150, 21);
                 Combo->SetStyle(csDropDownList);
                 Combo->Items()->SetCommaText(u"Apple,Banana,Cherry,Date");
                 Form->Show();
                 Anchor = PlaceForm(Combo);
                 Combo->SetDroppedDown(true);
                 Pump();
                 COMBOBOXINFO Info;
                 GetComboBoxInfo(Combo->Handle(), &Info);
                 return Info.hwndList;
             }},
            {"date picker calendar",
             [&](TRect& Anchor) -> HWND {
                 TForm* Form = NewForm();
                 auto* Picker = new TDateTimePicker(Form);
                 Picker->SetParent(Form);
                 Picker->SetBounds(10, 10, 120, 21);
                 Form->Show();
                 Anchor = PlaceForm(Picker);
                 Picker->SetDroppedDown(true);
                 Pump();
                 return reinterpret_cast<HWND>(SendMessage(Picker->Handle(), DTM_GETMONTHCAL, 0, 0));
             }},
        };
        for (const auto& Kind : Kinds) {
            SCOPED_TRACE(std::string(Kind.Kind) + " at the " + Place.Name);
            TRect Anchor;
            HWND Popup = Kind.Show(Anchor);
            Pump();
            ASSERT_TRUE(Popup && IsWindowVisible(Popup));
            TRect Shown;
            GetWindowRect(Popup, Shown);
            EXPECT_TRUE(Inside(Shown, ScreenArea)) << Text(Shown);
            // It stands by what it belongs to: right below or above it, and
            // across the point or the part of the control on the screen.
            const bool Below = Shown.Top == Anchor.Bottom || Shown.Top == Anchor.Bottom + 1;
            const bool Above = Shown.Bottom == Anchor.Top || Shown.Bottom == Anchor.Top + 1;
            const Integer AnchorLeft = std::max(Anchor.Left, ScreenArea.Left);
            const Integer AnchorRight = std::max(std::min(Anchor.Right, ScreenArea.Right), AnchorLeft + 1);
            EXPECT_TRUE(Below || Above || Kind.Kind == std::string("hint window"))
                << Text(Shown) << " " << Text(Anchor);
            EXPECT_TRUE(Shown.Left < AnchorRight && Shown.Right >= AnchorLeft)
                << Text(Shown) << " " << Text(Anchor);
        }
    }
}

// A list longer than the room on either side of its combo box opens on the
// side with more room, as many whole rows as fit there, and scrolls to the
// rest: every row can be reached on the screen, the chosen one is shown.
TEST_F(VclTest, AListLongerThanTheRoomOnEitherSideOfItsComboShowsTheRowsThatFit) {
    for (Integer At : {300, 700}) {
        SCOPED_TRACE("combo box at " + std::to_string(At));
        TForm* Form = NewForm();
        auto* Combo = new TComboBox(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 150, 21);
        Combo->SetStyle(csDropDownList);
        for (Integer i = 0; i < 200; ++i)
            Combo->Items()->Add(u"Row " + IntToStr(i));
        Combo->SetDropDownCount(150);
        Combo->SetItemIndex(180);
        Form->Show();
        const TPoint Origin = Form->ClientToScreen(TPoint(10, 10));
        Form->SetBounds(Form->Left(), Form->Top() + At - Origin.Y, Form->Width(), Form->Height());
        Pump();
        TRect Anchor;
        GetWindowRect(Combo->Handle(), Anchor);
        Combo->SetDroppedDown(true);
        Pump();
        COMBOBOXINFO Info;
        GetComboBoxInfo(Combo->Handle(), &Info);
        ASSERT_TRUE(Info.hwndList && IsWindowVisible(Info.hwndList));
        TRect Shown;
        GetWindowRect(Info.hwndList, Shown);
        EXPECT_TRUE(Inside(Shown, ScreenArea)) << Text(Shown);
        const bool MoreRoomBelow = ScreenArea.Bottom - Anchor.Bottom >= Anchor.Top - ScreenArea.Top;
        if (MoreRoomBelow)
            EXPECT_EQ(Shown.Top, Anchor.Bottom) << Text(Shown);
        else
            EXPECT_EQ(Shown.Bottom, Anchor.Top) << Text(Shown);
        // Nearly the whole room: less than a row of it is left.
        const Integer Room = MoreRoomBelow ? ScreenArea.Bottom - Anchor.Bottom : Anchor.Top - ScreenArea.Top;
        EXPECT_LT(Room - Shown.Height(), Combo->ItemHeight()) << Text(Shown);
        // The chosen row is among those shown.
        auto* List = dynamic_cast<TCustomListBox*>(FindControl(Info.hwndList));
        ASSERT_NE(List, nullptr);
        EXPECT_FALSE(List->ItemRect(180).IsEmpty()) << List->TopIndex() << " " << List->VisibleCount();
        Combo->SetDroppedDown(false);
    }
}
