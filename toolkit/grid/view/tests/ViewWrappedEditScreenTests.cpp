// The editor over a cell that wraps its text (SDL2 under Xvfb, without a
// window manager and under openbox): while the user types, the grid paints
// the cell's wrapped lines beneath the editor, and none of them shows below
// the editor's line of text, whatever the font size and row height.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class WrappedEditOnDesktop : public xvfb::TDesktopTest {};

XVFB_ON_EVERY_DESKTOP(WrappedEditOnDesktop);

struct TArea {
    int L = 0, T = 0, R = 0, B = 0;
};

bool Dark(const xvfb::TRgb& P) {
    return P.R < 110 && P.G < 110 && P.B < 110;
}

std::vector<xvfb::TRgb> PixelsOf(const xvfb::TScreenshot& Shot, const TArea& A) {
    std::vector<xvfb::TRgb> Pixels;
    for (int Y = A.T; Y < A.B; ++Y)
        for (int X = A.L; X < A.R; ++X)
            Pixels.push_back(Shot.Pixel(X, Y));
    return Pixels;
}

TEST_P(WrappedEditOnDesktop, NoWrappedLineOfTheCellShowsBelowTheEditorsText) {
    struct TCase {
        int FontSize, RowHeight;
    };
    // Row heights that put the top of a wrapped line of the cell into the
    // editor's last pixel rows.
    const TCase Cases[] = {{9, 22}, {12, 30}, {16, 40}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("font " + std::to_string(Case.FontSize) + " row " + std::to_string(Case.RowHeight));
        auto Demo = StartOnDisplay(
            {WRAPPED_EDIT_DEMO, "300", std::to_string(Case.FontSize), std::to_string(Case.RowHeight)},
            {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(Demo.ReadLine(), "backend sdl");
        TArea Editor;
        int TextEnd = 0;
        const std::string EditorLine = Demo.ReadLine();
        ASSERT_EQ(
            std::sscanf(EditorLine.c_str(), "editor %d %d %d %d", &Editor.L, &Editor.T, &Editor.R, &Editor.B),
            4)
            << EditorLine;
        const std::string TextEndLine = Demo.ReadLine();
        ASSERT_EQ(std::sscanf(TextEndLine.c_str(), "textend %d", &TextEnd), 1) << TextEndLine;
        ASSERT_EQ(Demo.ReadLine(), "ready");
        ASSERT_GT(TextEnd, Editor.T);
        ASSERT_LE(TextEnd, Editor.B);
        const std::string Form = WindowTitled("Wrapped edit demo");
        ASSERT_FALSE(Form.empty());
        if (UnderWindowManager()) {
            ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
        }

        // Typed on at the end: the grid paints the cell's new text beneath.
        ASSERT_EQ(Tool({"xdotool", "key", "--delay", "40", "End"}), 0);
        ASSERT_EQ(Tool({"xdotool", "type", "--delay", "40", "--", " omega"}), 0);
        const std::string Typed =
            "text [delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma omega]";
        ASSERT_EQ(Demo.WaitForLine(Typed), Typed);

        // The screen settled: two screenshots in a row alike below the text.
        const TArea Below{Editor.L, TextEnd, Editor.R, Editor.B};
        std::vector<xvfb::TRgb> Before;
        std::unique_ptr<xvfb::TScreenshot> Shot;
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            Shot = Screenshot();
            if (!Shot->Valid()) return false;
            std::vector<xvfb::TRgb> Now = PixelsOf(*Shot, Below);
            const bool Settled = Now == Before;
            Before = std::move(Now);
            return Settled;
        }));
        int TextInk = 0;
        for (const xvfb::TRgb& P : PixelsOf(*Shot, {Editor.L, Editor.T, Editor.R, TextEnd}))
            TextInk += Dark(P) ? 1 : 0;
        EXPECT_GT(TextInk, 30) << "no text in the editor";
        int Stray = 0;
        std::string First;
        for (int Y = Below.T; Y < Below.B; ++Y)
            for (int X = Below.L; X < Below.R; ++X)
                if (Dark(Shot->Pixel(X, Y)) && Stray++ == 0)
                    First = std::to_string(X) + "," + std::to_string(Y);
        EXPECT_EQ(Stray, 0) << "dark pixels below the editor's text from row " << TextEnd << " to "
                            << Editor.B << ", the first at " << First;
        Demo.Stop();
    }
}

} // namespace
