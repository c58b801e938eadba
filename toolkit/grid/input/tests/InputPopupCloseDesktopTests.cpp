// The pop-ups on a real window (SDL2 under Xvfb), without a window manager
// and under openbox, driven by xdotool only: the grid's column filter list
// (single-pick and check list), its combo editor's list and its date
// editor's calendar, and the form's own combo box list and date picker
// calendar. Each is opened every way there is (a click, a key, the program
// on a key in another control, which may keep the focus) and left by every
// way the user leaves it:
//   - a click on another program's window,
//   - a click on the bare desktop,
//   - the form's title bar dragged,
//   - the form minimised and brought back,
//   - another program's window activated (as Alt+Tab does),
//   - a click on another of the program's own windows,
//   - a click on the edit beside the grid.
// Each time the pop-up goes exactly once (its close event once, no other
// pop-up's, its window gone), choosing nothing, and the grid opens it again
// as before: one click on a filter glyph opens exactly one list, at that
// column.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PopupCloseOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo (with "check": the filter's check list) and reads the
    // points it prints up to "ready"; answers the window of its form.
    std::string StartDemo(const std::string& Kind) {
        Demo = StartOnDisplay({POPUP_CLOSE_DEMO, "900", Kind},
                              {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            if (Line.empty()) {
                ADD_FAILURE() << "the demo never got ready";
                return {};
            }
            const auto Space = Line.find_last_of(' ', Line.find_last_of(' ') - 1);
            int X = 0, Y = 0;
            if (std::sscanf(Line.c_str() + Space, " %d %d", &X, &Y) == 2)
                Points[Line.substr(0, Space)] = {X, Y};
        }
        Second = WindowTitled("Second form");
        const std::string Form = WindowTitled("Pop-up close demo");
        EXPECT_FALSE(Second.empty());
        EXPECT_EQ(Activate(Form), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }))
            << "active: " << ActiveWindow() << ", form: " << Form;
        FormWindow = Form;
        Origin = TrueOrigin(Form);
        return Form;
    }
    // A point the demo printed, where it is now: the form's points move with
    // the form (its title bar dragged), the second form stays.
    std::pair<int, int> At(const std::string& Name) {
        auto P = Points.at(Name);
        if (Name == "second") return P;
        const auto Now = TrueOrigin(FormWindow);
        return {P.first + Now.first - Origin.first, P.second + Now.second - Origin.second};
    }
    // Reads the demo's lines until a state line holds every part of Parts,
    // counting the events on the way; answers that line (empty when none
    // came in time).
    std::string WaitForState(const std::vector<std::string>& Parts) {
        const auto Holds = [&](const std::string& Line) {
            bool All = !Line.empty();
            for (const std::string& P : Parts)
                All = All && Line.find(P) != std::string::npos;
            return All;
        };
        // The state may hold already: the demo prints it only when it changes.
        if (Holds(LastState)) return LastState;
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            Trail.push_back(Line);
            if (Trail.size() > 30) Trail.erase(Trail.begin());
            if (Line.rfind("state ", 0) != 0) {
                ++Events[Line];
                continue;
            }
            LastState = Line;
            if (Holds(Line)) return Line;
        }
        return {};
    }
    // Presses a key and answers the state line the demo prints once the
    // form has handled it (empty when the key never came up on the form).
    std::string StateAfterKey(const std::string& Name, int VirtualKey) {
        if (Keys({Name}) != 0) return {};
        const std::string Up = "keyup " + std::to_string(VirtualKey);
        bool CameUp = false;
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            Trail.push_back(Line);
            if (Trail.size() > 30) Trail.erase(Trail.begin());
            if (Line.rfind("state ", 0) == 0) {
                LastState = Line;
                if (CameUp) return Line;
            } else if (Line == Up) {
                CameUp = true;
            } else {
                ++Events[Line];
            }
        }
        return {};
    }
    static std::string ValueOf(const std::string& State) {
        const auto At = State.find(" value ");
        return At == std::string::npos ? std::string() : State.substr(At);
    }
    std::string Reports() const {
        std::string Text = "; the demo's last lines:";
        for (const std::string& Line : Trail)
            Text += "\n  " + Line;
        return Text;
    }
    int Activate(const std::string& Window) {
        return Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", Window});
    }
    int ClickAt(std::pair<int, int> P) {
        return Tool(
            {"xdotool", "mousemove", std::to_string(P.first), std::to_string(P.second), "click", "1"});
    }
    int Keys(std::vector<std::string> Names) {
        Names.insert(Names.begin(), {"xdotool", "key", "--delay", "60"});
        return Tool(Names);
    }
    // The visible X windows of the demo's process.
    int VisibleWindowsOfDemo() {
        const std::string Ids =
            ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Demo.Pid())});
        std::istringstream In(Ids);
        int Count = 0;
        for (std::string Id; In >> Id;)
            ++Count;
        return Count;
    }

    // One way of opening: a point clicked, keys pressed, then a point
    // clicked (an editor's button, once F2 has shown the editor).
    struct TOpening {
        const char* Name;
        std::string Click;
        std::vector<std::string> Keys;
        std::string ThenClick;
    };
    struct TPopup {
        const char* Name;
        const char* DemoKind;
        std::vector<TOpening> Openings;
        std::string Shown, Closed, CloseEvent; // state parts and the event
        bool Filter;
    };
    // Each pop-up with every way of opening it.
    static std::vector<TPopup> PopupsAndOpenings() {
        const TOpening ByProgram = {"by the program, on a key in the edit", "edit", {}, {}};
        const auto Program = [&](const char* Key) {
            TOpening O = ByProgram;
            O.Keys = {Key};
            return O;
        };
        const std::vector<TOpening> FilterOpenings = {{"by a click on its glyph", "glyph 1", {}, {}},
                                                      Program("F5")};
        return {
            {"the filter list", "plain", FilterOpenings, "filter 1 1", "filter -1 0", "filterclose 1", true},
            {"the filter check list", "check", FilterOpenings, "filter 1 1", "filter -1 0", "filterclose 1",
             true},
            {"the combo editor's list",
             "plain",
             {{"by a click on its button", "combo", {"F2"}, "combo button"},
              {"by F4", "combo", {"F2", "F4"}, {}},
              {"by Alt+Down", "combo", {"F2", "alt+Down"}, {}},
              Program("F6")},
             "combo 1",
             "combo 0",
             "comboclose",
             false},
            {"the date editor's calendar",
             "plain",
             {{"by a click on its button", "date", {"F2"}, "date button"},
              {"by F4", "date", {"F2", "F4"}, {}},
              {"by Alt+Down", "date", {"F2", "alt+Down"}, {}},
              Program("F7")},
             "date 1",
             "date 0",
             "dateclose",
             false},
            {"the combo box's list",
             "plain",
             {{"by a click on it", "box button", {}, {}}, Program("F8")},
             "box 1",
             "box 0",
             "boxclose",
             false},
            {"the date picker's calendar",
             "plain",
             {{"by a click on its button", "picker button", {}, {}}, Program("F9")},
             "picker 1",
             "picker 0",
             "pickerclose",
             false},
        };
    }
    // Restarts the demo when the pop-up needs another kind of it; answers
    // false when it did not come up at rest.
    bool RunDemoFor(const TPopup& Popup) {
        if (Running == Popup.DemoKind) return true;
        Demo.Stop();
        Events.clear();
        LastState.clear();
        Running.clear();
        if (StartDemo(Popup.DemoKind).empty()) return false;
        if (WaitForState({"filter -1 0 combo 0 date 0 box 0 picker 0"}).empty()) {
            ADD_FAILURE() << "not at rest" << Reports();
            return false;
        }
        Resting = VisibleWindowsOfDemo();
        Running = Popup.DemoKind;
        return true;
    }
    // Opens the pop-up that way; answers the state line that shows it open
    // (empty when it did not open).
    std::string Open(const TPopup& Popup, const TOpening& Opening) {
        if (ClickAt(At(Opening.Click)) != 0) return {};
        // The X server hands the program the keys after the click.
        if (!Opening.Keys.empty() && Keys(Opening.Keys) != 0) return {};
        if (!Opening.ThenClick.empty() && ClickAt(At(Opening.ThenClick)) != 0) return {};
        return WaitForState({Popup.Shown});
    }
    // Out of any editor, back to the grid (from wherever the keyboard is);
    // Escape ends the cell's own editor, which a click on the current cell
    // opens. The editor may open only once the click has settled, after an
    // Escape already taken by the grid: then one more ends it. False when
    // the grid never stood there.
    bool BackToTheGrid() {
        if (ClickAt(At("cell")) != 0) return false;
        for (int Escapes = 0; Escapes < 3; ++Escapes) {
            if (Keys({"Escape"}) != 0) return false;
            if (!WaitForState({"combo 0 date 0 box 0 picker 0", "focus TZirOvararIzazInput"}).empty())
                return true;
        }
        return false;
    }

    xvfb::TChildProcess Demo;
    xvfb::TChildProcess Other;  // another program's window
    std::string Second;         // the demo's second form
    std::string FormWindow;     // the demo's form
    std::pair<int, int> Origin; // where the form was when the demo printed its points
    std::map<std::string, std::pair<int, int>> Points;
    std::map<std::string, int> Events;
    std::string LastState; // the last state line read
    std::vector<std::string> Trail;
    // The close events of every pop-up.
    const std::vector<std::string> CloseEvents = {"filterclose 1", "comboclose", "dateclose", "boxclose",
                                                  "pickerclose"};
    std::string Running; // the demo kind started
    int Resting = 0;     // the demo's visible windows with no pop-up open
};

XVFB_ON_EVERY_DESKTOP(PopupCloseOnDesktop);

TEST_P(PopupCloseOnDesktop, EachPopupClosesOnceHoweverOpenedWhicheverWayTheUserLeavesIt) {
    Other = StartOnDisplay({"xlogo", "-title", "other", "-geometry", "160x120+700+500"}, {}, false);
    ASSERT_TRUE(Other.Started());
    const std::string OtherWindow = WindowTitled("other");
    ASSERT_FALSE(OtherWindow.empty());

    const std::vector<TPopup> Popups = PopupsAndOpenings();
    struct TLeave {
        const char* Name;
        bool Managed, Unmanaged; // on which desktops it is a way to leave
        std::function<void(const std::string& Form)> Do;
        bool Moves = false; // the form ends elsewhere (else it comes back to its place)
    };
    const TLeave Leaves[] = {
        {"a click on another program's window", true, true,
         [&](const std::string&) {
             ASSERT_EQ(Tool({"xdotool", "mousemove", "--window", OtherWindow, "80", "60", "click", "1"}), 0);
         }},
        {"a click on the bare desktop", true, true,
         [&](const std::string&) {
             ASSERT_EQ(ClickAt({950, 100}), 0);
         }},
        {"the form's title bar dragged", true, false,
         [&](const std::string& Form) {
             const auto [X, Y] = TrueOrigin(Form);
             ASSERT_GT(X, -100000);
             ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X + 200), std::to_string(Y - 8),
                             "mousedown", "1"}),
                       0);
             // Step by step until the manager moves the form, then let go.
             int Step = 0;
             const bool Moved = xvfb::WaitUntil([&] {
                 ++Step;
                 Tool({"xdotool", "mousemove", std::to_string(X + 200 + 5 * (Step % 8)),
                       std::to_string(Y - 8 + 5 * (Step % 8))});
                 return TrueOrigin(Form) != std::pair{X, Y};
             });
             ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
             ASSERT_TRUE(Moved) << "the manager never moved the form";
         },
         true},
        {"the form minimised and brought back", true, false,
         [&](const std::string& Form) {
             ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
             ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
         }},
        {"another program's window activated", true, true,
         [&](const std::string&) {
             ASSERT_EQ(Activate(OtherWindow), 0);
             ASSERT_TRUE(xvfb::WaitUntil([&] { return FocusWindow() == OtherWindow; }));
         }},
        {"a click on the program's second form", true, true,
         [&](const std::string&) { ASSERT_EQ(ClickAt(At("second")), 0); }},
        {"a click on the edit beside the grid", true, true,
         [&](const std::string&) { ASSERT_EQ(ClickAt(At("edit")), 0); }},
    };

    for (const TPopup& Popup : Popups) {
        SCOPED_TRACE(Popup.Name);
        ASSERT_TRUE(RunDemoFor(Popup));
        const std::string Form = FormWindow;
        for (const TOpening& Opening : Popup.Openings)
            for (const TLeave& Leave : Leaves) {
                if (!(UnderWindowManager() ? Leave.Managed : Leave.Unmanaged)) continue;
                SCOPED_TRACE(std::string("opened ") + Opening.Name + ", left by " + Leave.Name);
                Events.clear();
                const std::string Shown = Open(Popup, Opening);
                ASSERT_FALSE(Shown.empty()) << "not opened" << Reports();
                const auto Place = TrueOrigin(Form);
                Leave.Do(Form);
                ASSERT_FALSE(HasFatalFailure());
                const std::string Closed = WaitForState({Popup.Closed});
                ASSERT_FALSE(Closed.empty()) << "still open" << Reports();
                EXPECT_EQ(ValueOf(Closed), ValueOf(Shown)) << "a value was chosen" << Reports();
                // The form back in front, with the keyboard.
                ASSERT_EQ(Activate(Form), 0);
                ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form && Viewable(Form); }));
                // Back from an icon, the form is active and shown while the
                // manager still moves its frame home (its animation, slow on
                // a loaded machine): a click meant for the form at rest lands
                // elsewhere until it is there.
                if (!Leave.Moves) {
                    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form) == Place; }))
                        << "the form stays away from its place";
                }
                ASSERT_TRUE(xvfb::WaitUntil([&] { return VisibleWindowsOfDemo() == Resting; }))
                    << "a pop-up window stays: " << VisibleWindowsOfDemo() << " shown, " << Resting
                    << " at rest";
                if (Popup.Filter) {
                    // One click on another column's glyph opens exactly its list.
                    ASSERT_EQ(ClickAt(At("glyph 2")), 0);
                    ASSERT_FALSE(WaitForState({"filter 2 1"}).empty()) << "not opened again" << Reports();
                    ASSERT_EQ(Keys({"Escape"}), 0);
                    ASSERT_FALSE(WaitForState({"filter -1 0"}).empty()) << Reports();
                    EXPECT_EQ(Events["filtershow 2"], 1) << Reports();
                    EXPECT_EQ(Events["filterclose 2"], 1) << Reports();
                } else {
                    ASSERT_TRUE(BackToTheGrid()) << Reports();
                }
                for (const std::string& Event : CloseEvents)
                    EXPECT_EQ(Events[Event], int(Event == Popup.CloseEvent)) << Event << Reports();
            }
    }
    EXPECT_TRUE(Demo.Running());
    Demo.Stop();
    Other.Stop();
}

// A pop-up open as the form leaves the screen goes with it, choosing
// nothing, whichever way the form comes back. Under a window manager the
// user minimises the form; without one, where an iconify request goes
// unheard, the form is unmapped. Ways back: the manager's restore (as a task
// bar asks it), the form mapped again, a click on the form once it shows
// again, Alt+Tab, or another window over the form that goes; without a
// manager the form is mapped again by the one who unmapped it, and the ways
// that need a manager (its restore, its Alt+Tab) are skipped, saying so.
// Each pop-up meets each way back, the way of opening it taken in a seeded
// rotation. Back, the keyboard is the form's again: Enter, then Tab, do what
// they do when the pop-up closed as another program's window took the
// activation from the form, which stayed on the screen, and the form was
// activated again; no value is lost.
TEST_P(PopupCloseOnDesktop, APopupOpenAsTheFormIsMinimisedStaysClosedWhicheverWayTheFormComesBack) {
    Other = StartOnDisplay({"xlogo", "-title", "other", "-geometry", "160x120+700+500"}, {}, false);
    ASSERT_TRUE(Other.Started());
    const std::string OtherWindow = WindowTitled("other");
    ASSERT_FALSE(OtherWindow.empty());

    // A way the user brings the form back on the screen.
    struct TWayBack {
        const char* Name;
        std::function<void(const std::string& Form)> Do;
        bool ClicksTheCell = false; // a click on a plain cell, not the current one, is part of it
        bool NeedsManager = false;  // only a window manager brings the form back this way
    };
    // Off the screen: minimised by the manager, or unmapped where none runs.
    const auto TakeAway = [&](const std::string& Form) {
        ASSERT_EQ(Tool({"xdotool", UnderWindowManager() ? "windowminimize" : "windowunmap", Form}), 0);
    };
    // Without a manager nothing gives a form mapped again the keyboard: the
    // user clicks on it, as the focus given here stands for.
    const auto KeyboardBack = [&](const std::string& Form) {
        if (UnderWindowManager()) return;
        ASSERT_TRUE(xvfb::WaitUntil([&] { return Viewable(Form); }));
        ASSERT_EQ(Activate(Form), 0);
    };
    const auto InPlace = [&](const std::string& Form, std::pair<int, int> Place) {
        return xvfb::WaitUntil([&] { return Viewable(Form) && TrueOrigin(Form) == Place; });
    };
    std::pair<int, int> Place; // where the form stood before it was minimised
    const TWayBack WaysBack[] = {
        {"the manager's restore, as a task bar asks it",
         [&](const std::string& Form) {
             ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
         },
         false, true},
        {"the form mapped again",
         [&](const std::string& Form) {
             ASSERT_EQ(Tool({"xdotool", "windowmap", Form}), 0);
             KeyboardBack(Form);
         }},
        {"a click on the form once it shows again",
         [&](const std::string& Form) {
             ASSERT_EQ(Tool({"xdotool", "windowmap", Form}), 0);
             ASSERT_TRUE(InPlace(Form, Place)) << "the form stays away from its place";
             KeyboardBack(Form);
             ASSERT_EQ(ClickAt(At("far cell")), 0);
         },
         true},
        {"Alt+Tab",
         [&](const std::string&) {
             // The manager's cycle holds the windows shown, the one with the
             // focus first, then those minimised: Tab once for each shown one.
             std::vector<std::string> Args = {"xdotool", "keydown", "alt"};
             for (const std::string& Window : StackingOrder())
                 if (Viewable(Window)) Args.insert(Args.end(), {"key", "--delay", "100", "Tab"});
             Args.insert(Args.end(), {"keyup", "alt"});
             ASSERT_EQ(Tool(Args), 0);
         },
         false, true},
        {"another window over the form that goes",
         [&](const std::string& Form) {
             ASSERT_EQ(Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowmap", Form}), 0);
             ASSERT_TRUE(InPlace(Form, Place)) << "the form stays away from its place";
             KeyboardBack(Form);
             ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
             const auto [X, Y] = Place;
             xvfb::TChildProcess Over =
                 StartOnDisplay({"xlogo", "-title", "over", "-geometry",
                                 "200x150+" + std::to_string(X + 40) + "+" + std::to_string(Y + 20)},
                                {}, false);
             ASSERT_TRUE(Over.Started());
             const std::string OverWindow = WindowTitled("over");
             ASSERT_FALSE(OverWindow.empty());
             // Without a manager the window over the form takes the
             // keyboard only when given it, and the form gets it back the
             // same way once the window goes.
             if (!UnderWindowManager()) {
                 ASSERT_EQ(Activate(OverWindow), 0);
             }
             ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == OverWindow; }));
             ASSERT_TRUE(AskToClose(OverWindow));
             ASSERT_TRUE(xvfb::WaitUntil([&] { return !Over.Running(); }));
             KeyboardBack(Form);
         }},
    };

    // The parts of a state line Enter and Tab change: the control with the
    // keyboard, the grid's current cell and whether it edits.
    const auto Keyboard = [](const std::string& State) {
        const auto From = State.find(" focus ");
        const auto To = State.find(" value ");
        return From == std::string::npos ? State : State.substr(From, To - From);
    };
    // Enter, then Tab, from where the keyboard is now: the state after each.
    const auto EnterThenTab = [&]() -> std::pair<std::string, std::string> {
        std::pair<std::string, std::string> After;
        After.first = StateAfterKey("Return", 13);
        After.second = StateAfterKey("Tab", 9);
        return After;
    };

    const std::vector<TPopup> Popups = PopupsAndOpenings();
    constexpr unsigned Seed = 2026;
    std::mt19937 Random(Seed);
    SCOPED_TRACE("seed " + std::to_string(Seed));
    // What Enter and Tab do on a form that stayed, by pop-up, opening and
    // whether the cell was clicked once the form was back.
    std::map<std::string, std::pair<std::string, std::string>> Stayed;
    for (const TPopup& Popup : Popups) {
        SCOPED_TRACE(Popup.Name);
        ASSERT_TRUE(RunDemoFor(Popup));
        const std::string Form = FormWindow;
        const std::size_t FirstOpening =
            std::uniform_int_distribution<std::size_t>(0, Popup.Openings.size() - 1)(Random);
        for (std::size_t W = 0; W < std::size(WaysBack); ++W) {
            const TWayBack& Way = WaysBack[W];
            const TOpening& Opening = Popup.Openings[(FirstOpening + W) % Popup.Openings.size()];
            if (Way.NeedsManager && !UnderWindowManager()) {
                std::printf("skipped without a window manager: %s, back by %s\n", Popup.Name, Way.Name);
                continue;
            }
            SCOPED_TRACE(std::string("opened ") + Opening.Name + ", back by " + Way.Name);
            const std::string Key =
                std::string(Popup.Name) + "/" + Opening.Name + (Way.ClicksTheCell ? "/click" : "");
            if (!Stayed.count(Key)) {
                ASSERT_TRUE(BackToTheGrid()) << Reports();
                ASSERT_FALSE(Open(Popup, Opening).empty()) << "not opened" << Reports();
                ASSERT_EQ(Activate(OtherWindow), 0);
                ASSERT_FALSE(WaitForState({Popup.Closed}).empty()) << "still open" << Reports();
                ASSERT_EQ(Activate(Form), 0);
                ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
                if (Way.ClicksTheCell) {
                    ASSERT_EQ(ClickAt(At("far cell")), 0);
                }
                const auto [Entered, Tabbed] = EnterThenTab();
                ASSERT_FALSE(Entered.empty() || Tabbed.empty()) << Reports();
                Stayed[Key] = {Keyboard(Entered), Keyboard(Tabbed)};
            }

            ASSERT_TRUE(BackToTheGrid()) << Reports();
            Events.clear();
            const std::string Shown = Open(Popup, Opening);
            ASSERT_FALSE(Shown.empty()) << "not opened" << Reports();
            Place = TrueOrigin(Form);
            TakeAway(Form);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
            const std::string Closed = WaitForState({Popup.Closed});
            ASSERT_FALSE(Closed.empty()) << "still open" << Reports();
            EXPECT_EQ(ValueOf(Closed), ValueOf(Shown)) << "a value was chosen" << Reports();

            Way.Do(Form);
            ASSERT_FALSE(HasFatalFailure());
            // Back in front with the keyboard, at its place, with no pop-up.
            ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form && Viewable(Form); }))
                << "active: " << ActiveWindow() << Reports();
            ASSERT_TRUE(InPlace(Form, Place)) << "the form stays away from its place";
            ASSERT_TRUE(xvfb::WaitUntil([&] { return VisibleWindowsOfDemo() == Resting; }))
                << "a pop-up window stays: " << VisibleWindowsOfDemo() << " shown, " << Resting << " at rest";
            const auto [Entered, Tabbed] = EnterThenTab();
            ASSERT_FALSE(Entered.empty() || Tabbed.empty()) << "the keys never reached the form" << Reports();
            EXPECT_NE(Tabbed.find("filter -1 0 combo 0 date 0 box 0 picker 0"), std::string::npos)
                << Tabbed << Reports();
            EXPECT_EQ(Keyboard(Entered), Stayed[Key].first) << "after Enter" << Reports();
            EXPECT_EQ(Keyboard(Tabbed), Stayed[Key].second) << "after Tab" << Reports();
            EXPECT_EQ(ValueOf(Tabbed), ValueOf(Shown)) << "a value changed" << Reports();
            for (const std::string& Event : CloseEvents)
                EXPECT_EQ(Events[Event], int(Event == Popup.CloseEvent)) << Event << Reports();
        }
    }
    EXPECT_TRUE(Demo.Running());
    Demo.Stop();
    Other.Stop();
}

// A pop-up the program opens on a key in the edit beside the grid (the
// grid's combo and date editors, the form's combo box and date picker; the
// last two leave the focus on the edit) closes on Escape choosing nothing,
// and on Enter keeping what it highlights (the value it opened with): the
// key closes the pop-up the user sees, whichever control has the focus.
TEST_P(PopupCloseOnDesktop, APopupTheProgramOpensClosesOnEscapeAndOnEnter) {
    const std::vector<TPopup> Popups = PopupsAndOpenings();
    const struct {
        const char* Name;
        int VirtualKey;
    } Keys[] = {{"Escape", 27}, {"Return", 13}};
    for (const TPopup& Popup : Popups) {
        if (Popup.Filter) continue;
        SCOPED_TRACE(Popup.Name);
        ASSERT_TRUE(RunDemoFor(Popup));
        const TOpening& ByProgram = Popup.Openings.back();
        for (const auto& Key : Keys) {
            SCOPED_TRACE(std::string(ByProgram.Name) + ", then " + Key.Name);
            ASSERT_TRUE(BackToTheGrid()) << Reports();
            Events.clear();
            const std::string Shown = Open(Popup, ByProgram);
            ASSERT_FALSE(Shown.empty()) << "not opened" << Reports();
            const std::string After = StateAfterKey(Key.Name, Key.VirtualKey);
            ASSERT_FALSE(After.empty()) << "the key never came up on the form" << Reports();
            const std::string Closed = WaitForState({Popup.Closed});
            ASSERT_FALSE(Closed.empty()) << "still open after " << Key.Name << Reports();
            EXPECT_EQ(ValueOf(Closed), ValueOf(Shown)) << Reports();
            // The program left the focus on the edit: there it stays.
            if (Shown.find("focus TEdit") != std::string::npos) {
                EXPECT_NE(Closed.find("focus TEdit"), std::string::npos) << Closed << Reports();
            }
            for (const std::string& Event : CloseEvents)
                EXPECT_EQ(Events[Event], int(Event == Popup.CloseEvent)) << Event << Reports();
        }
    }
    EXPECT_TRUE(Demo.Running());
    Demo.Stop();
}

// A plain press on the window manager's frame around the program's forms,
// or on the bare desktop (no drag: nothing moves, the focus stays), ends
// each pop-up as a press anywhere else beside it does.
TEST_P(PopupCloseOnDesktop, EachPopupClosesOnAPlainClickOnAFormsFrameOrTheDesktop) {
    if (!UnderWindowManager()) GTEST_SKIP() << "no frame without a window manager";
    struct TPopup {
        const char* Name;
        const char* DemoKind;
        const char* Point;             // clicked to open it (then F2 F4 for an editor's)
        std::string Shown, Closed, CloseEvent; // state parts and the event
        bool Filter;
    };
    const TPopup Popups[] = {
        {"the filter list", "plain", "glyph 1", "filter 1 1", "filter -1 0", "filterclose 1", true},
        {"the filter check list", "check", "glyph 1", "filter 1 1", "filter -1 0", "filterclose 1", true},
        {"the combo editor's list", "plain", "combo", "combo 1", "combo 0", "comboclose", false},
        {"the date picker's calendar", "plain", "date", "date 1", "date 0", "dateclose", false},
    };
    // Where on a form's frame: its title bar, or the middle of its bottom
    // border (its manager's extents tell how wide that is).
    const auto FramePoint = [&](const std::string& Window, bool TitleBar) -> std::pair<int, int> {
        const auto [X, Y] = TrueOrigin(Window);
        if (TitleBar) return {X + 60, Y - 8};
        const std::string Extents = ToolOutput({"xprop", "-id", Window, "_NET_FRAME_EXTENTS"});
        int Left = 0, Right = 0, Top = 0, Bottom = 0;
        const auto Equals = Extents.find('=');
        EXPECT_TRUE(Equals != std::string::npos &&
                    std::sscanf(Extents.c_str() + Equals + 1, " %d, %d, %d, %d", &Left, &Right, &Top, &Bottom) == 4)
            << Extents;
        EXPECT_GE(Bottom, 1) << Extents;
        const std::string Size = ToolOutput({"xdotool", "getwindowgeometry", "--shell", Window});
        int Width = 0, Height = 0;
        EXPECT_EQ(std::sscanf(Size.c_str() + Size.find("WIDTH="), "WIDTH=%d HEIGHT=%d", &Width, &Height), 2)
            << Size;
        return {X + Width / 2, Y + Height + (Bottom - 1) / 2};
    };
    // A point of the bare desktop: the screen's bottom-right corner, which
    // no window covers (the pointer there finds the root window).
    const auto DesktopPoint = [&]() -> std::pair<int, int> {
        int Width = 0, Height = 0;
        EXPECT_EQ(std::sscanf(ToolOutput({"xdotool", "getdisplaygeometry"}).c_str(), "%d %d", &Width, &Height), 2);
        const std::string Root = ToolOutput({"xwininfo", "-root"});
        const auto Id = Root.find("0x");
        const std::string Under = ToolOutput({"xdotool", "mousemove", std::to_string(Width - 2),
                                              std::to_string(Height - 2), "getmouselocation", "--shell"});
        EXPECT_TRUE(Id != std::string::npos && Under.find("WINDOW=") != std::string::npos &&
                    Under.substr(Under.find("WINDOW=")) ==
                        "WINDOW=" + std::to_string(std::stoul(Root.substr(Id), nullptr, 16)))
            << Under;
        return {Width - 2, Height - 2};
    };
    enum class TWhere { FormTitleBar, FormBorder, SecondFormTitleBar, Desktop };
    struct TClick {
        const char* Name;
        TWhere Where;
    };
    const TClick Clicks[] = {
        {"a click on the form's title bar", TWhere::FormTitleBar},
        {"a click on the form's bottom border", TWhere::FormBorder},
        {"a click on the second form's title bar", TWhere::SecondFormTitleBar},
        {"a click on the bare desktop", TWhere::Desktop},
    };
    const auto PointOf = [&](TWhere Where, const std::string& Form) {
        switch (Where) {
        case TWhere::FormTitleBar: return FramePoint(Form, true);
        case TWhere::FormBorder: return FramePoint(Form, false);
        case TWhere::SecondFormTitleBar: return FramePoint(Second, true);
        case TWhere::Desktop: break;
        }
        return DesktopPoint();
    };

    for (const TPopup& Popup : Popups) {
        SCOPED_TRACE(Popup.Name);
        Events.clear();
        LastState.clear();
        const std::string Form = StartDemo(Popup.DemoKind);
        ASSERT_FALSE(Form.empty());
        ASSERT_FALSE(WaitForState({"filter -1 0 combo 0 date 0"}).empty()) << Reports();
        const int Resting = VisibleWindowsOfDemo();
        for (const TClick& Click : Clicks) {
            SCOPED_TRACE(Click.Name);
            Events.clear();
            ASSERT_EQ(ClickAt(At(Popup.Point)), 0);
            if (!Popup.Filter) {
                ASSERT_EQ(Keys({"F2", "F4"}), 0);
            }
            ASSERT_FALSE(WaitForState({Popup.Shown}).empty()) << "not opened" << Reports();
            const auto Before = std::pair{TrueOrigin(Form), TrueOrigin(Second)};
            ASSERT_EQ(ClickAt(PointOf(Click.Where, Form)), 0);
            ASSERT_FALSE(WaitForState({Popup.Closed}).empty()) << "still open" << Reports();
            EXPECT_EQ(std::pair(TrueOrigin(Form), TrueOrigin(Second)), Before) << "the click moved a form";
            // Back on the form with the keyboard: no pop-up window stays, and
            // the grid opens its pop-ups again as before.
            ASSERT_EQ(Activate(Form), 0);
            ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
            ASSERT_TRUE(xvfb::WaitUntil([&] { return VisibleWindowsOfDemo() == Resting; }))
                << "a pop-up window stays: " << VisibleWindowsOfDemo() << " shown, " << Resting << " at rest";
            if (Popup.Filter) {
                ASSERT_EQ(ClickAt(At("glyph 2")), 0);
                ASSERT_FALSE(WaitForState({"filter 2 1"}).empty()) << "not opened again" << Reports();
                ASSERT_EQ(Keys({"Escape"}), 0);
                ASSERT_FALSE(WaitForState({"filter -1 0"}).empty()) << Reports();
                EXPECT_EQ(Events["filtershow 2"], 1) << Reports();
            } else {
                ASSERT_EQ(ClickAt(At("cell")), 0);
                ASSERT_FALSE(WaitForState({"combo 0 date 0", "focus TZirOvararIzazInput"}).empty()) << Reports();
            }
            EXPECT_EQ(Events[Popup.CloseEvent], 1) << Reports();
        }
        Demo.Stop();
    }
}

// Up, Down, Page Up, Page Down, Home and End in the form's combo box list
// and date picker calendar that the program dropped while the edit kept
// the focus move in the pop-up as they do in one the user opened with a
// click: Enter then takes the same value either way, and the edit keeps the
// focus.
TEST_P(PopupCloseOnDesktop, KeysThatMoveInAPopupTheProgramOpensReachIt) {
    const std::vector<TPopup> Popups = PopupsAndOpenings();
    const struct {
        const char* Name;
        int VirtualKey;
        const char* BoxTakes; // from Banana
    } Keys[] = {{"Up", 38, "Apple"},         {"Down", 40, "Cherry"}, {"Page_Up", 33, "Apple"},
                {"Page_Down", 34, "Cherry"}, {"Home", 36, "Apple"},  {"End", 35, "Cherry"}};
    for (const TPopup& Popup : Popups) {
        if (Popup.CloseEvent != "boxclose" && Popup.CloseEvent != "pickerclose") continue;
        SCOPED_TRACE(Popup.Name);
        for (const auto& Key : Keys) {
            std::string ByTheUser;
            // Opened by a click on it, then by the program.
            for (const TOpening* Opening : {&Popup.Openings.front(), &Popup.Openings.back()}) {
                SCOPED_TRACE(std::string(Opening->Name) + ", then " + Key.Name + " and Return");
                // Each from the demo's first values.
                Running.clear();
                ASSERT_TRUE(RunDemoFor(Popup));
                ASSERT_TRUE(BackToTheGrid()) << Reports();
                const std::string Shown = Open(Popup, *Opening);
                ASSERT_FALSE(Shown.empty()) << "not opened" << Reports();
                const std::string Moved = StateAfterKey(Key.Name, Key.VirtualKey);
                ASSERT_FALSE(Moved.empty()) << "the key never came up on the form" << Reports();
                EXPECT_NE(Moved.find(Popup.Shown), std::string::npos) << "closed by " << Key.Name << Reports();
                const std::string After = StateAfterKey("Return", 13);
                ASSERT_FALSE(After.empty()) << Reports();
                const std::string Closed = WaitForState({Popup.Closed});
                ASSERT_FALSE(Closed.empty()) << "still open after Return" << Reports();
                if (Popup.CloseEvent == "boxclose") {
                    EXPECT_NE(ValueOf(Closed).find(std::string("|") + Key.BoxTakes + "|"), std::string::npos)
                        << Closed << Reports();
                }
                if (Opening == &Popup.Openings.front()) {
                    ByTheUser = ValueOf(Closed);
                } else {
                    EXPECT_EQ(ValueOf(Closed), ByTheUser) << Reports();
                    if (Shown.find("focus TEdit") != std::string::npos) {
                        EXPECT_NE(Closed.find("focus TEdit"), std::string::npos) << Closed << Reports();
                    }
                }
                EXPECT_EQ(Events[Popup.CloseEvent], 1) << Reports();
            }
        }
    }
    Demo.Stop();
}

// The pointer moved onto the last row of an open list (the grid's combo
// editor's, the form's combo box's; opened by the user or by the program)
// highlights it, and Enter takes it, as a click would.
TEST_P(PopupCloseOnDesktop, EnterTakesTheRowUnderThePointer) {
    const std::vector<TPopup> Popups = PopupsAndOpenings();
    for (const TPopup& Popup : Popups) {
        const bool GridCombo = Popup.CloseEvent == "comboclose";
        if (!GridCombo && Popup.CloseEvent != "boxclose") continue;
        SCOPED_TRACE(Popup.Name);
        for (const TOpening& Opening : Popup.Openings) {
            SCOPED_TRACE(Opening.Name);
            Running.clear();
            ASSERT_TRUE(RunDemoFor(Popup));
            ASSERT_TRUE(BackToTheGrid()) << Reports();
            const std::string Shown = Open(Popup, Opening);
            ASSERT_FALSE(Shown.empty()) << "not opened" << Reports();
            // The list: the one visible window of the demo besides its forms.
            std::string List;
            ASSERT_TRUE(xvfb::WaitUntil([&] {
                std::istringstream In(
                    ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Demo.Pid())}));
                List.clear();
                for (std::string Id; In >> Id;)
                    if (Id != FormWindow && Id != Second) List = Id;
                return !List.empty();
            })) << Reports();
            const auto Origin = TrueOrigin(List);
            const std::string Size = ToolOutput({"xdotool", "getwindowgeometry", "--shell", List});
            int Width = 0, Height = 0;
            std::sscanf(Size.c_str() + Size.find("WIDTH="), "WIDTH=%d", &Width);
            std::sscanf(Size.c_str() + Size.find("HEIGHT="), "HEIGHT=%d", &Height);
            ASSERT_GT(Height, 12) << Size;
            // Onto the first row, then the last (three rows each).
            const int X = Origin.first + Width / 2;
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Origin.second + 4)}), 0);
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Origin.second + Height - 5)}),
                      0);
            const std::string After = StateAfterKey("Return", 13);
            ASSERT_FALSE(After.empty()) << Reports();
            const std::string Closed = WaitForState({Popup.Closed});
            ASSERT_FALSE(Closed.empty()) << "still open after Return" << Reports();
            const std::string Last = GridCombo ? "blue" : "Cherry";
            EXPECT_NE(ValueOf(Closed).find(Last), std::string::npos) << Closed << Reports();
            EXPECT_EQ(Events[Popup.CloseEvent], 1) << Reports();
        }
    }
    Demo.Stop();
}

} // namespace
