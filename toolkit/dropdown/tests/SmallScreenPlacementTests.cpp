// Pop-ups of the drop-down controls on small screens: wherever the control
// stands, the calendar of the date picker and the pop-up form of a drop-down
// open whole inside the work area of the control's monitor and touch their
// control; below it when they fit there, else above it when they fit there.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "dropdown/KelColorPickerDropDown.h"
#include "dropdown/KelDateTimePicker.h"
#include "dropdown/KelDetailDropDown.h"
#include "dropdown/KelDropDown.h"
#include "dropdown/KelImagePickerDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/Convert.h"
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
                if (Touching) {
                    const bool Below = P.Top >= C.Bottom - Slack && P.Top <= C.Bottom;
                    const bool Above = P.Bottom >= C.Top && P.Bottom <= C.Top + Slack;
                    EXPECT_TRUE(Below || Above) << "not touching its control with an edge";
                }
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
    // Whether a pop-up must touch its control with its top or bottom edge,
    // never reaching over it (one that can shrink to the room it has).
    bool Touching = false;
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

// Every kind of drop-down, one that rounds its height to whole rows
// included: its height and its side are decided together, so a pop-up
// placed above its edit still ends where the edit begins.
TEST_F(SmallScreenPlacement, EveryDropDownKindOpensWholeOnTheScreenTouchingItsControl) {
    struct TKindCase {
        const char* Name;
        std::function<TKelCustomDropDown*(TForm*)> Make;
    };
    const auto Hosting = [](TForm* Form) {
        auto* Edit = Create<TKelDropDown>(Form);
        auto* Hosted = Create<TPanel>(Form);
        Hosted->SetParent(Form);
        Hosted->SetBounds(0, 0, 180, 150);
        Edit->SetControl(Hosted);
        return Edit;
    };
    const auto Rows = [](TForm* Form) {
        auto* Edit = Create<ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze>(Form);
        Edit->SetParent(Form);
        Edit->Columns()->Add()->SetHeader(u"Name");
        for (Integer I = 0; I < 40; ++I)
            Edit->Items()->Add()->Text()->Add(u"Item " + IntToStr(I));
        Edit->EndUpdate();
        Edit->SetDropDownSizeable(false);
        Edit->SetDropDownRowHeight(22);
        Edit->SetDropDownHeight(250);
        return static_cast<TKelCustomDropDown*>(Edit);
    };
    const TKindCase Kinds[] = {
        {"hosted panel", Hosting},
        {"rows of a list", Rows},
        {"colour picker",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelColorPickerDropDown>(Form)); }},
        {"image picker",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelImagePickerDropDown>(Form)); }},
        {"calculator",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelCalculatorDropdown>(Form)); }},
        {"time picker",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelTimePickerDropDown>(Form)); }},
        {"detail",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelDetailDropDown>(Form)); }},
        {"memo",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelMemoDropDown>(Form)); }},
        {"track bar",
         [](TForm* Form) { return static_cast<TKelCustomDropDown*>(Create<TKelTrackBarDropDown>(Form)); }},
    };
    Touching = true;
    for (const TKindCase& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        CheckEveryScreenAndPlace({200, 21}, 1, [&](TForm* Form) {
            TKelCustomDropDown* Edit = Kind.Make(Form);
            Edit->SetParent(Form);
            Edit->SetBounds(0, 0, 200, 21);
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
}
