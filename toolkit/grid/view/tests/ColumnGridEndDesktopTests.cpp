// A program that ends without freeing its application ends as one that
// frees it: whichever way it ends (its loop terminated, its main form closed
// by itself, by the user or by an end signal, exit called before the loop
// runs, inside a handler or after the loop), its forms go in the usual order, their handlers run, and their
// column grids leave the same column widths and positions in the INI file
// and the registry as when the program frees the application itself; a
// program whose display is lost (as at a logout) leaves them too. Run
// on a real window (SDL2 under Xvfb), without a window manager and under
// openbox.

#include "windowing_testing/Xvfb.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a program left when it ended.
struct TEndedProgram {
    int ExitCode = -1;
    std::vector<std::string> Destroyed; // the forms, in the order they went
    std::string Ini;                    // the INI file's bytes
    std::string Registry;               // every registry file's bytes, by name
    std::vector<std::string> Told;      // the error boxes it said it showed, by message
    std::vector<std::string> Boxes;     // the error boxes answered, by window
    std::vector<std::string> Printed;   // the failures it told on standard error, by line
};

// Which stores a run cannot write besides the INI file its caller names,
// and which values it keeps.
struct TFailingStores {
    bool Registry = false; // its folder is a file
    bool Positions = true; // the forms keep their grids' positions (else only the widths are kept)
};

std::string BytesOfFile(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

class ColumnGridEndOnDesktop : public xvfb::TDesktopTest {
protected:
    void SetUp() override {
        xvfb::TDesktopTest::SetUp();
        std::string Made = (std::filesystem::temp_directory_path() / "column-grid-end.XXXXXX").string();
        ASSERT_NE(::mkdtemp(Made.data()), nullptr);
        Folder = Made;
    }
    void TearDown() override {
        xvfb::TDesktopTest::TearDown();
        std::error_code Ignored;
        std::filesystem::remove_all(Folder, Ignored);
    }

    // Runs the demo ending the way `Way` names (see the demo), each in a
    // folder of its own; for "user" the main form is closed with Alt+F4,
    // for "closebox" it is asked to close as by the manager's close box,
    // for "signal" the program is sent SIGTERM; "lost" waits for the user
    // on a server of its own, which then ends (as at a logout).
    // Ini: the INI file the main form's grid keeps its widths and positions
    // in (empty: one in the run's folder). AnswerBoxes: each error box the
    // program says it shows is answered as a user does.
    // Again: the end asked for once more while the first error box is up
    // (see AskAgain). Stores: what else fails (see TFailingStores); with
    // them the program's standard error is read with its output.
    TEndedProgram RunEnding(const std::string& Way, std::string Ini = {}, bool AnswerBoxes = false,
                            const std::string& Again = {}, const TFailingStores* Stores = nullptr) {
        const std::filesystem::path Place = Folder / Way;
        std::filesystem::create_directories(Place / "registry");
        std::string Registry = (Place / "registry").string();
        if (Stores && Stores->Registry) {
            std::ofstream(Place / "a-file").put('\n');
            Registry = (Place / "a-file" / "registry").string();
        }
        const std::vector<std::string> Environment = {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0",
                                                      "VANDREL_REGISTRY_DIR=" + Registry};
        if (Ini.empty()) Ini = (Place / "grid.ini").string();
        std::vector<std::string> Command = {COLUMN_GRID_END_DEMO, Way == "lost" ? "user" : Way, Ini, Again};
        if (Stores) {
            if (!Stores->Positions) Command.push_back("widths");
            Command.insert(Command.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1"});
        }
        xvfb::TXvfbServer OwnServer;
        xvfb::TChildProcess Demo;
        if (Way == "lost") {
            std::string Error;
            EXPECT_TRUE(OwnServer.Start(Error)) << Error;
            std::vector<std::string> OnOwnServer = Environment;
            OnOwnServer.push_back("DISPLAY=" + OwnServer.Display());
            Demo = xvfb::TChildProcess::Start(Command, OnOwnServer, true);
        } else {
            Demo = StartOnDisplay(Command, Environment);
        }
        TEndedProgram Ended;
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        EXPECT_EQ(Demo.ReadLine(), "ready");
        if (Way == "lost") OwnServer.Stop();
        if (Way == "user" || Way == "closebox") {
            const std::string Form = WindowTitled("Column grid end demo");
            EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }))
                << "active: " << ActiveWindow() << ", form: " << Form;
            if (Way == "user")
                EXPECT_EQ(Tool({"xdotool", "key", "alt+F4"}), 0);
            else
                EXPECT_TRUE(AskToClose(Form));
        }
        if (Way == "signal") {
            EXPECT_EQ(::kill(Demo.Pid(), SIGTERM), 0);
        }
        std::vector<std::string> Output;
        if (AnswerBoxes) {
            // The program says so as it shows each error box, which holds it
            // until the user answers; the boxes of a teardown come after
            // the forms start to go (an exit called while the loop runs).
            for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
                Output.push_back(Line);
                if (Line.rfind("error box ", 0) != 0) continue;
                if (Ended.Boxes.size() >= 8) break;
                const std::string Box = WaitForBox(Ended.Boxes);
                if (Box.empty()) break;
                bool Answered = false;
                if (!Again.empty() && Ended.Boxes.empty()) Answered = AskAgain(Again, Demo, Box, Output);
                if (!Answered && !Answer(Box, "Return")) break;
                Ended.Boxes.push_back(Box);
            }
        }
        std::istringstream Rest(Demo.ReadAll());
        for (std::string Line; std::getline(Rest, Line);)
            Output.push_back(Line);
        for (const std::string& Line : Output) {
            if (Line.rfind("destroyed ", 0) == 0) Ended.Destroyed.push_back(Line.substr(10));
            if (Line.rfind("error box ", 0) == 0) Ended.Told.push_back(Line.substr(10));
            if (Line.rfind("column_grid_end_demo: ", 0) == 0 || Line.rfind("Not kept at the end: ", 0) == 0)
                Ended.Printed.push_back(Line);
        }
        Ended.ExitCode = Demo.Wait();
        Ended.Ini = BytesOfFile(Place / "grid.ini");
        std::vector<std::filesystem::path> Files;
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Place / "registry"))
            if (Entry.is_regular_file()) Files.push_back(Entry.path());
        std::sort(Files.begin(), Files.end());
        for (const auto& File : Files)
            Ended.Registry += std::filesystem::relative(File, Place).string() + ":\n" + BytesOfFile(File);
        return Ended;
    }

    // The error box the program shows now (a window other than those
    // answered before), once it is viewable; empty when none came.
    std::string WaitForBox(const std::vector<std::string>& Answered) {
        std::string Box;
        const bool Shown = xvfb::WaitUntil([&] {
            std::istringstream Found(
                ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^column_grid_end_demo$"}));
            for (std::string Each; std::getline(Found, Each);)
                if (std::find(Answered.begin(), Answered.end(), Each) == Answered.end() && Viewable(Each) &&
                    TrueOrigin(Each).first > -100000)
                    return Box = Each, true;
            return false;
        });
        EXPECT_TRUE(Shown) << "no error box showed";
        return Shown ? Box : std::string();
    }

    // Makes the box the active window as its user does: a click into it
    // until it is.
    bool Activate(const std::string& Box) {
        // A click that comes before the box is mapped (or placed by the
        // manager) does not land: it is made again.
        const bool Active = xvfb::WaitUntil([&] {
            const auto [X, Y] = TrueOrigin(Box);
            if (X > -100000)
                Tool({"xdotool", "mousemove", std::to_string(X + 8), std::to_string(Y + 8), "click", "1"});
            return xvfb::WaitUntil([&] { return ActiveWindow() == Box; }, 3000);
        });
        EXPECT_TRUE(Active) << "active: " << ActiveWindow() << ", box: " << Box;
        return Active;
    }

    // Whether the box is still on the screen.
    bool StillShown(const std::string& Box) {
        return ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^column_grid_end_demo$"})
                   .find(Box) != std::string::npos;
    }

    // Answers the box with `Keys` once it is active; answers whether it went.
    bool Answer(const std::string& Box, const std::string& Keys) {
        if (!Activate(Box)) return false;
        EXPECT_EQ(Tool({"xdotool", "key", Keys}), 0);
        const bool Gone = xvfb::WaitUntil([&] { return !StillShown(Box); });
        EXPECT_TRUE(Gone) << "the box stayed: " << Box;
        return Gone;
    }

    // Asks for the end once more while `Box` waits: a signal ("SIGTERM",
    // "SIGINT", "SIGHUP"), the close box of the main form (which waits
    // disabled), Alt+F4 pressed with the box in front (which the box takes
    // as its answer) or the program's own Application->Terminate()
    // ("terminate", asked on the demo's command line). A request aimed at
    // the program leaves the box up: each waits until the program has
    // taken the request. Answers whether the request answered the box.
    bool AskAgain(const std::string& Again, xvfb::TChildProcess& Demo, const std::string& Box,
                  std::vector<std::string>& Output) {
        SCOPED_TRACE("asked again by " + Again);
        const std::vector<std::pair<std::string, int>> Signals = {
            {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto& [Name, Number] : Signals) {
            if (Again != Name) continue;
            EXPECT_EQ(::kill(Demo.Pid(), Number), 0);
            EXPECT_TRUE(xvfb::WaitUntil([&, Number = Number] { return !SignalPending(Demo.Pid(), Number); }));
        }
        if (Again == "closebox") {
            EXPECT_TRUE(AskToClose(WindowTitled("Column grid end demo")));
        }
        if (Again == "terminate") {
            const std::string Said = Demo.WaitForLine("terminate while the box waits");
            EXPECT_EQ(Said, "terminate while the box waits");
            Output.push_back(Said);
        }
        if (Again == "alt+F4") return Answer(Box, "alt+F4");
        EXPECT_TRUE(StillShown(Box)) << "the box went unanswered";
        return false;
    }

    // An INI file the grids cannot write: its folder does not exist.
    std::string UnwritableIni() const { return (Folder / "no-such-folder" / "grid.ini").string(); }

    // The program, its grids' INI file unwritable, told each of the two
    // failures in an error box of its own and waited for its answer; then
    // it ended as the program that frees its application (`Freed`) does,
    // the registry values kept, and made no INI file.
    void ExpectEachFailureToldInItsBox(const TEndedProgram& Ended, const TEndedProgram& Freed) {
        const std::string Failure = "Cannot create file \"" + UnwritableIni() + "\". No such file or directory";
        EXPECT_EQ(Ended.Told, (std::vector<std::string>{Failure, Failure}));
        EXPECT_EQ(Ended.Boxes.size(), 2u);
        EXPECT_EQ(Ended.ExitCode, 0);
        EXPECT_EQ(Ended.Destroyed, Freed.Destroyed);
        EXPECT_EQ(Ended.Registry, Freed.Registry);
        EXPECT_FALSE(std::filesystem::exists(UnwritableIni()));
    }

    // Whether `Signal` is still waiting to be delivered to `Pid`.
    static bool SignalPending(pid_t Pid, int Signal) {
        std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
        const unsigned long long Bit = 1ull << (Signal - 1);
        for (std::string Line; std::getline(Status, Line);) {
            const bool Pending = Line.rfind("SigPnd:", 0) == 0 || Line.rfind("ShdPnd:", 0) == 0;
            if (Pending && (std::stoull(Line.substr(7), nullptr, 16) & Bit)) return true;
        }
        return false;
    }

    std::filesystem::path Folder;
};

XVFB_ON_EVERY_DESKTOP(ColumnGridEndOnDesktop);

TEST_P(ColumnGridEndOnDesktop, EveryWayOfEndingSavesWhatFreeingTheApplicationSaves) {
    // The program that frees its application: the forms go last made first,
    // each grid's widths (by position; the last column moved to the front)
    // and positions are stored.
    const TEndedProgram Freed = RunEnding("free");
    EXPECT_EQ(Freed.ExitCode, 0);
    EXPECT_EQ(Freed.Destroyed, (std::vector<std::string>{"Second form", "Column grid end demo"}));
    EXPECT_EQ(Freed.Ini, "[Main]\r\nCP0=3\r\nCP1=0\r\nCP2=1\r\nCP3=2\r\n"
                         "Col0=94\r\nCol1=61\r\nCol2=72\r\nCol3=83\r\n\r\n");
    for (const char* Value : {"\"Pos0\"=dword:00000003", "\"Pos3\"=dword:00000002", "\"Col0\"=dword:0000004e",
                              "\"Col1\"=dword:0000002d", "\"Col3\"=dword:00000043"})
        EXPECT_NE(Freed.Registry.find(Value), std::string::npos) << Value << " in " << Freed.Registry;

    // A lost display ends at once with status 1: no form can be destroyed,
    // and what the grids and forms save at their end is kept all the same.
    for (const char* Way :
         {"terminate", "close", "exit", "exitbefore", "exitafter", "user", "signal", "lost"}) {
        SCOPED_TRACE(Way);
        const bool Lost = std::string(Way) == "lost";
        const TEndedProgram Ended = RunEnding(Way);
        EXPECT_EQ(Ended.ExitCode, Lost ? 1 : 0);
        EXPECT_EQ(Ended.Destroyed, Lost ? std::vector<std::string>{} : Freed.Destroyed);
        EXPECT_EQ(Ended.Ini, Freed.Ini);
        EXPECT_EQ(Ended.Registry, Freed.Registry);
    }
}

// A main form's grid whose INI file cannot be written tells its user in
// the program's error box as the main form closes, for the widths and for
// the positions its form keeps, once each, however the form is closed (the
// manager's close box, the keyboard, the program, an end signal, the loop
// ended): the program waits for each answer, then ends and its forms still
// go whole, in order, without telling the same failure again, the second
// one's registry values kept.
TEST_P(ColumnGridEndOnDesktop, AStoreThatCannotBeWrittenAtTheEndIsToldInTheErrorBox) {
    const TEndedProgram Freed = RunEnding("free");
    for (const char* Way : {"closebox", "user", "close", "signal", "terminate"}) {
        SCOPED_TRACE(Way);
        ExpectEachFailureToldInItsBox(RunEnding(Way, UnwritableIni(), true), Freed);
    }
}

} // namespace

namespace {

// The end asked for once more while the first of those boxes is up (an end
// signal of each kind, the main form's close box, Alt+F4, the program's
// Terminate), whichever way the program was ending: the end under way is
// the same, so that box waits for its answer, the second failure still
// gets a box of its own that waits too, and the program ends as before.
TEST_P(ColumnGridEndOnDesktop, AnEndAskedForAgainWhileAnErrorBoxWaitsLeavesEveryBoxWaitingForItsAnswer) {
    const TEndedProgram Freed = RunEnding("free");
    for (const char* Way : {"closebox", "user", "close", "signal", "terminate"})
        for (const char* Again : {"SIGTERM", "SIGINT", "SIGHUP", "closebox", "alt+F4", "terminate"}) {
            SCOPED_TRACE(std::string(Way) + ", then " + Again);
            std::filesystem::remove_all(Folder / Way);
            ExpectEachFailureToldInItsBox(RunEnding(Way, UnwritableIni(), true, Again), Freed);
        }
}

} // namespace

namespace {

// However the program ends, each value its grids and forms could not keep
// is told once, as that end tells it: in an error box when the loop ends
// (the end of the loop, of the main form, an end signal, also before an
// exit or a free after the loop); at an exit before the loop ends, a form's
// own in its box as the form goes, and a grid's on standard error once the
// last form has gone; at a lost display, on standard error at once. On
// standard error, values of one store that fail alike are one line. Nothing
// is told of the stores that were written.
TEST_P(ColumnGridEndOnDesktop, EveryValueNotKeptIsToldOnceWhicheverWayTheProgramEnds) {
    const std::string Ini = "Cannot create file \"" + UnwritableIni() + "\". No such file or directory";
    const std::string Registry = "Failed to create key \\Software\\ColumnGridEndDemo\\Second";
    const struct {
        const char* Name;
        TFailingStores Stores;
        std::vector<std::string> Widths, Positions; // what fails, by store
    } Failing[] = {
        {"one: the INI file's widths", {false, false}, {Ini}, {}},
        {"two: the widths of both stores", {true, false}, {Ini, Registry}, {}},
        {"four: widths and positions of both stores", {true, true}, {Ini, Registry}, {Ini, Registry}},
    };
    const auto Sorted = [](std::vector<std::string> Lines) {
        std::sort(Lines.begin(), Lines.end());
        return Lines;
    };
    const auto LinesOf = [&](const std::string& Prefix, std::vector<std::string> Failures) {
        Failures = Sorted(Failures);
        Failures.erase(std::unique(Failures.begin(), Failures.end()), Failures.end());
        for (std::string& Failure : Failures)
            Failure = Prefix + Failure;
        return Failures;
    };
    for (const char* Way :
         {"close", "terminate", "signal", "free", "exitafter", "exit", "exitbefore", "lost"})
        for (const auto& Case : Failing) {
            SCOPED_TRACE(std::string(Way) + ", " + Case.Name);
            std::filesystem::remove_all(Folder / Way);
            const TEndedProgram Ended = RunEnding(Way, UnwritableIni(), true, {}, &Case.Stores);
            std::vector<std::string> Every = Case.Widths;
            Every.insert(Every.end(), Case.Positions.begin(), Case.Positions.end());
            std::vector<std::string> Boxes = Every, Printed;
            if (std::string(Way) == "exit" || std::string(Way) == "exitbefore") {
                Boxes = Case.Positions;
                Printed = LinesOf("column_grid_end_demo: ", Case.Widths);
            }
            if (std::string(Way) == "lost") {
                Boxes = {};
                Printed = LinesOf("Not kept at the end: ", Every);
            }
            EXPECT_EQ(Sorted(Ended.Told), Sorted(Boxes));
            EXPECT_EQ(Ended.Boxes.size(), Ended.Told.size());
            EXPECT_EQ(Sorted(Ended.Printed), Printed);
            EXPECT_EQ(Ended.ExitCode, std::string(Way) == "lost" ? 1 : 0);
            EXPECT_FALSE(std::filesystem::exists(UnwritableIni()));
        }
}

} // namespace
