// The end of a program at every moment: a program calling exit from any
// event of its forms, or before or after its message loop, ends as one that
// frees its application itself.

#include "rtl/Encoding.h"
#include "rtltesting/TestFiles.h"
#include "windowing_testing/Xvfb.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the forms' OnDestroy does, as the ending program names it.
enum TDeed { NamesItself, ReadsALateObject, SavesSettings };
const char* const DeedNames[] = {"names", "reads", "saves"};

class ProgramEndTest : public ::testing::Test {
protected:
    // What the ending program reports when it calls exit at Moment: its exit
    // code, what its forms' OnDestroy wrote, in the order they went, and for
    // SavesSettings the settings file. A program still running when its
    // output should long have ended is reported as hung, and ended.
    std::string EndedAt(const std::string& Moment, TDeed Deed) {
        std::string Report = EndedAt(Moment, DeedNames[Deed], false);
        if (Deed == SavesSettings)
            Report += std::filesystem::exists(Utf8(Settings())) ? "| " + ReadFileBytes(Settings())
                                                                : "| nothing saved";
        return Report;
    }
    // As above for any deed the program knows; WithErrors: its standard
    // error is read with its output.
    std::string EndedAt(const std::string& Moment, const std::string& Deed, bool WithErrors) {
        std::filesystem::remove(Utf8(Settings()));
        std::vector<std::string> Command = {ENDING_PROGRAM, Moment, Deed, Utf8(Settings())};
        if (WithErrors) Command.insert(Command.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1"});
        // The program runs headless whatever display its environment names:
        // here one that no server answers, which it must never reach for.
        auto Program = xvfb::TChildProcess::Start(
            Command, {"VANDREL_BACKEND=", "WAYLAND_DISPLAY=", "DISPLAY=:65000"}, true);
        if (!Program.Started()) return "not started";
        const std::string Written = Program.ReadAll();
        if (!xvfb::WaitUntil([&] { return !Program.Running(); })) return "hung: " + Written;
        const int Code = Program.Wait();
        return (Code < 0 ? std::string("signal") : "exit " + std::to_string(Code)) + ": " + Written;
    }
    String Settings() const { return Folder / u"end.ini"; }
    TTempFolder Folder;
};

// Each form goes once, in the order freeing the application gives (with a
// display named in the environment too), its
// OnDestroy run while every object of static storage made after the first
// form still lives, what it saves saved, and nothing is left allocated (the
// child's leak check at exit would end it with another code).
TEST_F(ProgramEndTest, ExitFromAnyEventOfAFormEndsAsFreeingTheApplicationDoes) {
    const struct {
        TDeed Deed;
        const char* Freed; // what freeing the application gives
    } Deeds[] = {
        {NamesItself, "exit 0: second main "},
        {ReadsALateObject, "exit 0: second:second alive, made after the first form "
                           "main:main alive, made after the first form "},
        {SavesSettings, "exit 0: second main | [Forms]\r\n"
                        "second=went at the end of the program\r\n"
                        "main=went at the end of the program\r\n\r\n"},
    };
    for (const auto& D : Deeds) {
        SCOPED_TRACE(D.Deed);
        ASSERT_EQ(EndedAt("freed", D.Deed), D.Freed);
        for (const char* Moment :
             {"before Run", "OnCreate", "OnShow", "OnHide", "OnActivate", "OnPaint", "a control's paint",
              "OnClose", "a timer", "inside Run", "inside ShowModal", "after Run", "OnDestroy while freed"})
            EXPECT_EQ(EndedAt(Moment, D.Deed), D.Freed) << Moment;
    }
}

// A program that calls exit from any event while one, two or four of its
// forms' components cannot save what they save as they go: its forms still
// go in order, and once they have, each failure is told on standard error
// once, in the order they came (the last made first).
TEST_F(ProgramEndTest, ExitFromAnyEventTellsEveryFailureOfTheTeardownOnce) {
    const std::string Name = std::filesystem::path(ENDING_PROGRAM).filename().string() + ": ";
    const struct {
        const char* Deed;
        std::vector<std::string> Told;
    } Failing[] = {
        {"fails1", {"main cannot save 0"}},
        {"fails2", {"second cannot save 1", "main cannot save 0"}},
        {"fails4",
         {"second cannot save 3", "second cannot save 1", "main cannot save 2", "main cannot save 0"}},
    };
    for (const auto& F : Failing) {
        SCOPED_TRACE(F.Deed);
        std::string Expected = "exit 0: second main ";
        for (const std::string& Failure : F.Told)
            Expected += Name + Failure + "\n";
        for (const char* Moment :
             {"before Run", "OnShow", "OnHide", "OnActivate", "OnPaint", "a control's paint", "OnClose",
              "a timer", "inside Run", "inside ShowModal", "after Run"})
            EXPECT_EQ(EndedAt(Moment, F.Deed, true), Expected) << Moment;
    }
}

} // namespace
