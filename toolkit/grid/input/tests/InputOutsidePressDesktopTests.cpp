// The outside press demo's grid on a real window (SDL2 under Xvfb), without
// a window manager and under openbox: its filter list (plain and check
// list), its combo editor's list and its date editor's calendar, each open,
// then a click on another program's window or on the bare desktop. The
// pop-up closes once, choosing nothing, and one click on a filter glyph
// then opens one list.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

namespace {

// One report of the demo.
struct TPopReport {
    // Column starts at -2 because -1 is a real report, meaning that no filter list is open.
    int Filter = -1, Column = -2, Combo = -1, Calendar = -1, Shows = -1, Closes = -1, ComboCloses = -1,
        CalendarCloses = -1;
    std::string Value;
    std::string Line;
};

// True only when all eight numbers and the value were read; a blank value does not match, so such
// a line is no report. Line is kept either way, and the width 255 leaves room for the terminator.
bool ReadPop(const std::string& Line, TPopReport& Pop) {
    char Value[256] = {};
    Pop.Line = Line;
    return std::sscanf(
               Line.c_str(),
               "pop filter %d %d combo %d calendar %d shows %d closes %d combo-closes %d calendar-closes %d "
               "value %255[^\n]",
               &Pop.Filter, &Pop.Column, &Pop.Combo, &Pop.Calendar, &Pop.Shows, &Pop.Closes, &Pop.ComboCloses,
               &Pop.CalendarCloses, Value) == 9 &&
           (Pop.Value = Value, true);
}

enum class TScreenPopup { FilterList, ComboList, Calendar };

class OutsidePressOnDesktop : public xvfb::TDesktopTest {
protected:
    // The assertions here leave only this method, so the caller has to check HasFatalFailure
    // before it goes on.
    void StartDemo(bool Check) {
        Demo.Stop();
        Demo = StartOnDisplay({OUTSIDE_PRESS_DEMO, "600", Check ? "check" : "plain"},
                              {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(Demo.ReadLine(), "backend sdl");
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            ASSERT_FALSE(Line.empty()) << "the demo never got ready";
            // Splits at the second space from the end, as names contain spaces themselves: "cell 2
            // 1 300 120" gives the name "cell 2 1" and the point (300, 120).
            const auto Space = Line.find_last_of(' ', Line.find_last_of(' ') - 1);
            int X = 0, Y = 0;
            if (std::sscanf(Line.c_str() + Space, " %d %d", &X, &Y) == 2)
                Points[Line.substr(0, Space)] = {X, Y};
        }
        Form = WindowTitled("Outside press demo");
        // Keys sent by xdotool go to the window with the focus, so nothing is typed before the
        // form is active.
        ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
        ASSERT_TRUE(WaitForPop([](const TPopReport& P) { return P.Filter == 0; }));
    }
    // Reads reports until one satisfies `Wanted`; false when none came.
    template <class TWanted>
    bool WaitForPop(TWanted Wanted) {
        // Reports are used up as they are read, and Last keeps the newest one even if it was not
        // the wanted one, which lets a failure message show where the demo stood.
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            TPopReport Pop;
            if (!ReadPop(Line, Pop)) continue;
            Last = Pop;
            if (Wanted(Pop)) return true;
        }
        return false;
    }
    void ClickAt(std::pair<int, int> P) {
        ASSERT_EQ(
            Tool({"xdotool", "mousemove", std::to_string(P.first), std::to_string(P.second), "click", "1"}),
            0);
    }
    void Keys(const std::vector<std::string>& Names) {
        std::vector<std::string> Args{"xdotool", "key"};
        Args.insert(Args.end(), Names.begin(), Names.end());
        ASSERT_EQ(Tool(Args), 0);
    }
    bool Open(TScreenPopup Popup) {
        switch (Popup) {
        case TScreenPopup::FilterList:
            ClickAt(Points["glyph 1"]);
            return WaitForPop([](const TPopReport& P) { return P.Filter == 1 && P.Column == 1; });
        case TScreenPopup::ComboList:
        case TScreenPopup::Calendar: {
            const bool Combo = Popup == TScreenPopup::ComboList;
            // The editors need three steps: a click selects the cell, F2 opens its editor and
            // Alt+Down drops the pop-up.
            ClickAt(Points[Combo ? "cell 2 1" : "cell 3 1"]);
            Keys({"F2"});
            Keys({"alt+Down"});
            return WaitForPop([&](const TPopReport& P) { return (Combo ? P.Combo : P.Calendar) == 1; });
        }
        }
        return false;
    }

    xvfb::TChildProcess Demo;
    xvfb::TChildProcess Other; // another program's window
    std::map<std::string, std::pair<int, int>> Points;
    std::string Form;
    TPopReport Last;
};

XVFB_ON_EVERY_DESKTOP(OutsidePressOnDesktop);

TEST_P(OutsidePressOnDesktop, APressOutsideTheProgramClosesThePopupOnceAndOneGlyphClickOpensOneList) {
    Other = StartOnDisplay({"xlogo", "-title", "other", "-geometry", "160x120+700+500"}, {}, false);
    ASSERT_TRUE(Other.Started());
    ASSERT_FALSE(WindowTitled("other").empty());
    struct TScreenPlace {
        const char* Name;
        std::pair<int, int> At;
    };
    // The other window covers about x 700 to 860 and y 500 to 620, so (780, 560) falls inside it
    // and (950, 100) well outside.
    const TScreenPlace Places[] = {{"another program's window", {780, 560}},
                                   {"the bare desktop", {950, 100}}};
    struct TScreenCase {
        const char* Name;
        bool Check;
        TScreenPopup Popup;
    };
    const TScreenCase Cases[] = {{"the filter list", false, TScreenPopup::FilterList},
                                 {"the combo list", false, TScreenPopup::ComboList},
                                 {"the calendar", false, TScreenPopup::Calendar},
                                 {"the filter check list", true, TScreenPopup::FilterList}};
    bool Started = false, StartedCheck = false;
    for (const TScreenCase& C : Cases) {
        // The demo restarts only when the kind of filter list changes, so the first three cases
        // share one process and its counters keep growing. That is why the checks compare with an
        // earlier report and not with fixed numbers.
        if (!Started || StartedCheck != C.Check) {
            StartDemo(C.Check);
            if (HasFatalFailure()) return;
            Started = true;
            StartedCheck = C.Check;
        }
        for (const TScreenPlace& W : Places) {
            SCOPED_TRACE(std::string(C.Name) + ", a click on " + W.Name);
            ASSERT_TRUE(Open(C.Popup)) << Last.Line;
            // Taken while the pop-up is open, so the close counters do not yet include the close
            // to come.
            const TPopReport Before = Last;
            ClickAt(W.At);
            ASSERT_TRUE(WaitForPop([](const TPopReport& P) {
                return P.Filter == 0 && P.Combo == 0 && P.Calendar == 0;
            })) << "the pop-up stays open: "
                << Last.Line;
            EXPECT_EQ(Last.Column, -1) << Last.Line;
            // The comparison adds 1 only for the counter of the pop-up under test; the other two
            // must not move.
            EXPECT_EQ(Last.Closes, Before.Closes + (C.Popup == TScreenPopup::FilterList)) << Last.Line;
            EXPECT_EQ(Last.ComboCloses, Before.ComboCloses + (C.Popup == TScreenPopup::ComboList))
                << Last.Line;
            EXPECT_EQ(Last.CalendarCloses, Before.CalendarCloses + (C.Popup == TScreenPopup::Calendar))
                << Last.Line;
            EXPECT_EQ(Last.Value, Before.Value) << Last.Line;

            // One click on a glyph opens one list, and nothing closes late.
            const TPopReport Closed = Last;
            ClickAt(Points["glyph 2"]);
            ASSERT_TRUE(WaitForPop([](const TPopReport& P) { return P.Filter == 1; })) << Last.Line;
            EXPECT_EQ(Last.Column, 2) << Last.Line;
            EXPECT_EQ(Last.Shows, Closed.Shows + 1) << Last.Line;
            // A second close arriving late from the outside press would raise one of these
            // counters by now.
            EXPECT_EQ(Last.Closes, Closed.Closes) << Last.Line;
            EXPECT_EQ(Last.ComboCloses, Closed.ComboCloses) << Last.Line;
            EXPECT_EQ(Last.CalendarCloses, Closed.CalendarCloses) << Last.Line;
            // Closes the second list so that the next place starts with no pop-up open.
            Keys({"Escape"});
            ASSERT_TRUE(WaitForPop([](const TPopReport& P) { return P.Filter == 0; })) << Last.Line;
        }
    }
    // The demo must have survived all the presses and not just have gone silent.
    EXPECT_TRUE(Demo.Running());
    Demo.Stop();
    Other.Stop();
}

} // namespace
