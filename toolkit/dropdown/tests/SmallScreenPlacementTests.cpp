// Pop-ups of the drop-down controls on small screens: wherever the control
// stands, the calendar of the date picker and the pop-up form of a drop-down
// open whole inside the work area of the control's monitor and touch their
// control; below it when they fit there, else above it when they fit there.

#include "DropDownTestSupport.h"
#include "dropdown/KelDateTimePicker.h"
#include "dropdown/KelDropDown.h"
#include "vcl/ExtCtrls.h"
#include "vcl/MonthCalendar.h"
#include "windowing/Window.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace winapi;

namespace {

struct TScreenCase {
    const char* Name;
    std::vector<MONITORINFO> Monitors; // the first holds the control
};

MONITORINFO Monitor(TRect Bounds, TRect Work, bool Primary) {
    MONITORINFO Info;
    Info.rcMonitor = Bounds;
    Info.rcWork = Work;
    Info.dwFlags = Primary ? DWORD(MONITORINFOF_PRIMARY) : DWORD(0);
    return Info;
}

std::vector<TScreenCase> SmallScreens() {
    return {
        {"1024 x 300", {Monitor({0, 0, 1024, 300}, {0, 0, 1024, 300}, true)}},
        {"640 x 360, task bar below", {Monitor({0, 0, 640, 360}, {0, 0, 640, 330}, true)}},
        {"800 x 260, panel above", {Monitor({0, 0, 800, 260}, {0, 28, 800, 260}, true)}},
        {"480 x 240", {Monitor({0, 0, 480, 240}, {0, 0, 480, 240}, true)}},
        {"400 x 320 right of a large primary",
         {Monitor({1280, 100, 1680, 420}, {1280, 100, 1680, 420}, false),
          Monitor({0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true)}},
    };
}

// Screen rectangles for a control of `Size` in `Work`: its corners, its
// middle, a third and two thirds down, and past the right edge.
std::vector<TRect> ControlPlaces(const TRect& Work, TSize Size) {
    const Integer Right = Work.Right - Size.cx;
    const Integer Bottom = Work.Bottom - Size.cy;
    const Integer MiddleX = Work.Left + (Work.Width() - Size.cx) / 2;
    const Integer MiddleY = Work.Top + (Work.Height() - Size.cy) / 2;
    const std::vector<TPoint> Corners = {{Work.Left, Work.Top},
                                         {Right, Work.Top},
                                         {MiddleX, MiddleY},
                                         {Work.Left, Bottom},
                                         {Right, Bottom},
                                         {MiddleX, Work.Top + Work.Height() / 3},
                                         {MiddleX, Work.Top + 2 * Work.Height() / 3 - Size.cy},
                                         {Right + Size.cx / 2, MiddleY}};
    std::vector<TRect> Places;
    for (const TPoint& Corner : Corners)
        Places.emplace_back(Corner.X, Corner.Y, Corner.X + Size.cx, Corner.Y + Size.cy);
    return Places;
}

std::string Describe(const TRect& R) {
    std::ostringstream Out;
    Out << "(" << R.Left << ", " << R.Top << ")-(" << R.Right << ", " << R.Bottom << ")";
    return Out.str();
}

class SmallScreenPlacement : public DropDownTest {
protected:
    // A borderless form that is just the control, its control at `Place`.
    TForm* FormAt(const TRect& Place) {
        auto* Form = Create<TForm>(nullptr);
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(Place.Left, Place.Top, Place.Width(), Place.Height());
        Form->Show();
        Pump();
        return Form;
    }

    // Opens the pop-up of a control put at `Place` by `Open` (which answers
    // the control's and the pop-up's windows) on every small screen and
    // every place, and checks where it lies. `Slack` is how far a pop-up
    // placed beside its control may reach over it.
    void CheckEveryScreenAndPlace(TSize ControlSize, Integer Slack,
                                  const std::function<std::pair<HWND, HWND>(TForm*)>& Open) {
        for (const TScreenCase& Screen : SmallScreens()) {
            Backend->SetMonitors(Screen.Monitors);
            const TRect Work = Screen.Monitors.front().rcWork;
            for (const TRect& Place : ControlPlaces(Work, ControlSize)) {
                SCOPED_TRACE(std::string(Screen.Name) + ", control at " + Describe(Place));
                TForm* Form = FormAt(Place);
                const auto [Control, Popup] = Open(Form);
                ASSERT_TRUE(Popup && IsWindowVisible(Popup)) << "the pop-up did not open";
                TRect C, P;
                GetWindowRect(Control, C);
                GetWindowRect(Popup, P);
                ASSERT_EQ(Describe(C), Describe(Place));
                SCOPED_TRACE("pop-up at " + Describe(P));
                EXPECT_TRUE(P.Left >= Work.Left && P.Top >= Work.Top && P.Right <= Work.Right &&
                            P.Bottom <= Work.Bottom)
                    << "not whole in the work area " << Describe(Work);
                EXPECT_TRUE(P.Left < C.Right && C.Left < P.Right && P.Top <= C.Bottom && C.Top <= P.Bottom)
                    << "apart from its control";
                const Integer Height = P.Height();
                const bool FitsBelow = C.Bottom - Slack + Height <= Work.Bottom;
                const bool FitsAbove = C.Top - Height >= Work.Top;
                if (FitsBelow) {
                    EXPECT_GE(P.Top, C.Bottom - Slack) << "not below its control, where it fits";
                } else if (FitsAbove) {
                    EXPECT_LE(P.Bottom, C.Top + Slack) << "not above its control, where it fits";
                }
                Free(Form);
                Pump();
            }
        }
    }
};

} // namespace

TEST_F(SmallScreenPlacement, TheDatePickersCalendarOpensWholeOnTheScreenBesideItsControl) {
    for (const TKelDateTimeKind Kind : {dkDate, dkDateTime}) {
        SCOPED_TRACE(Kind == dkDate ? "date" : "date and time");
        CheckEveryScreenAndPlace({240, 23}, 0, [&](TForm* Form) {
            auto* Picker = Create<TKelDateTimePicker>(Form);
            Picker->SetParent(Form);
            Picker->SetBounds(0, 0, 240, 23);
            Picker->SetKind(Kind);
            Picker->HandleNeeded();
            Pump();
            Picker->SetFocus();
            Pump();
            Key(VK_F4);
            const bool Open = Picker->DroppedDown() && Picker->Calendar();
            return std::pair<HWND, HWND>(Picker->Handle(), Open ? Picker->Calendar()->Handle() : nullptr);
        });
    }
}

// The drop-down's form reaches one pixel over its edit when placed below it.
TEST_F(SmallScreenPlacement, TheDropDownsPopupOpensWholeOnTheScreenBesideItsControl) {
    CheckEveryScreenAndPlace({200, 21}, 1, [&](TForm* Form) {
        auto* Edit = Create<TKelDropDown>(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(0, 0, 200, 21);
        auto* Hosted = Create<TPanel>(Form);
        Hosted->SetParent(Form);
        Hosted->SetBounds(0, 0, 180, 150);
        Edit->SetControl(Hosted);
        Edit->DropDownFooter()->SetVisible(false);
        Pump();
        Edit->SetFocus();
        Pump();
        Edit->ShowDropDown();
        Pump();
        const bool Open = Edit->DroppedDown();
        return std::pair<HWND, HWND>(Edit->Handle(), Open ? Edit->DropDownForm()->Handle() : nullptr);
    });
}
