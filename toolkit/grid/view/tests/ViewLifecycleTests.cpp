#include "ViewTestSupport.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>

TEST_F(ViewTest, CreatesAndFreesOnAForm) {
    Show();
    EXPECT_TRUE(Grid->HandleAllocated());
    EXPECT_TRUE(Grid->ClassType().InheritsFrom(TZirOvararIzazInput::StaticClassInfo()));
    EXPECT_EQ(Grid->ClassType().Name, u"TZirOvararIzaz");
}

// fontconfig keeps caches for the life of the process that it never frees,
// and so does the desktop bus library the screen tests' windows load (one
// definition for the whole test program).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

// A program's form going at the program's end (main returning, or exit
// before or inside the message loop) measures the markup of its grid's cells
// and compares texts, both first done after the form was made: it finds
// what it measured and compared before, and the program ends without a
// fault (the sanitizer would end it with a report and another code).
TEST(ProgramEndTest, AFormGoingAtTheEndStillMeasuresMarkupAndComparesTexts) {
    std::string First;
    for (const char* Way : {"return", "exitbefore", "exit"}) {
        const std::string Command = std::string("VANDREL_BACKEND=headless ASAN_OPTIONS=detect_leaks=0 '") +
                                    PROGRAM_END_STATE_DEMO + "' " + Way + " 2>&1";
        FILE* Output = popen(Command.c_str(), "r");
        ASSERT_NE(Output, nullptr);
        std::string Text;
        char Buffer[4096];
        for (size_t Read; (Read = fread(Buffer, 1, sizeof Buffer, Output)) > 0;)
            Text.append(Buffer, Read);
        const int Status = pclose(Output);
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Way << ":\n" << Text;
        EXPECT_EQ(Text.rfind("destroyed ", 0), 0u) << Way << ":\n" << Text;
        if (First.empty()) First = Text;
        EXPECT_EQ(Text, First) << Way;
    }
}
