// Every way the grid draws text, with texts of 10, 1,000 and 100,000
// characters as one word and as many words, and markup with extreme
// numbers: each load runs in a child process under a time limit, and its
// peak memory must stay bounded. A child that hangs is ended by the limit,
// one that exhausts memory or crashes takes only itself down.

#include "graphics/GdiText.h"
#include "graphics/Graphic.h"
#include "gridbase/MarkupRenderer.h"
#include "rtl/Encoding.h"
#include "rtltesting/ChildRun.h"

#include <cctype>
#include <climits>
#include <functional>
#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Generous: the loads take well under a second each; the limit only ends
// a child that would otherwise run for minutes.
constexpr unsigned TimeLimitSeconds = 120;
// What a child may add to the memory it starts with.
constexpr std::int64_t MemoryLimit = OneGiB / 2;

struct TText {
    std::string Name;
    String Text;
};

std::vector<TText> Texts() {
    std::vector<TText> texts;
    for (const std::size_t n : {std::size_t(10), std::size_t(1000), std::size_t(100000)}) {
        const std::string size = std::to_string(n);
        texts.push_back({size + " as one word", String(n, u'w')});
        String words;
        while (words.size() < n)
            words += u"ab ";
        texts.push_back({size + " as words", words.substr(0, n)});
        String entities;
        while (entities.size() < n)
            entities += u"&amp;";
        texts.push_back({size + " as entities", entities.substr(0, n)});
    }
    return texts;
}

struct TPath {
    std::string Name;
    std::function<void(TCanvas*, const String&)> Draw;
};

void DrawPlain(TCanvas* C, const String& Text, Cardinal Flags, TRect R) {
    winapi::DrawText(C->Handle(), Text, R, Flags);
}

void DrawMarkup(TCanvas* C, const String& Text, bool WordWrap, bool MeasureOnly) {
    TMarkupDrawParams P;
    P.Canvas = C;
    P.Text = Text;
    P.Rect = {0, 0, 300, 200};
    P.WordWrap = WordWrap;
    P.MeasureOnly = MeasureOnly;
    TMarkupDrawResult R;
    DrawMarkupOnCanvas(P, R);
}

void DrawStatic(TCanvas* C, const String& Text, bool WordWrap, bool MeasureOnly) {
    TStaticMarkupDrawParams P;
    P.Canvas = C;
    P.Text = Text;
    P.Rect = {0, 0, 300, 200};
    P.WordWrap = WordWrap;
    P.MeasureOnly = MeasureOnly;
    TStaticMarkupDrawResult R;
    DrawStaticTextMarkup(P, R);
}

std::vector<TPath> Paths() {
    using namespace winapi;
    const TRect Cell{0, 0, 300, 20}, Box{0, 0, 300, 200};
    return {
        {"plain single line", [=](TCanvas* C, const String& T) { DrawPlain(C, T, DT_SINGLELINE, Cell); }},
        {"plain end ellipsis",
         [=](TCanvas* C, const String& T) { DrawPlain(C, T, DT_SINGLELINE | DT_END_ELLIPSIS, Cell); }},
        {"plain word ellipsis",
         [=](TCanvas* C, const String& T) { DrawPlain(C, T, DT_SINGLELINE | DT_WORD_ELLIPSIS, Cell); }},
        {"plain cell (centred, ellipsis)",
         [=](TCanvas* C, const String& T) {
             DrawPlain(C, T, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX, Cell);
         }},
        {"plain wrap", [=](TCanvas* C, const String& T) { DrawPlain(C, T, DT_WORDBREAK, Box); }},
        {"plain wrap with ellipsis",
         [=](TCanvas* C, const String& T) { DrawPlain(C, T, DT_WORDBREAK | DT_END_ELLIPSIS, Box); }},
        {"plain wrap measured",
         [=](TCanvas* C, const String& T) { DrawPlain(C, T, DT_WORDBREAK | DT_CALCRECT, Box); }},
        {"markup without wrap", [](TCanvas* C, const String& T) { DrawMarkup(C, T, false, false); }},
        {"markup with wrap", [](TCanvas* C, const String& T) { DrawMarkup(C, T, true, false); }},
        {"markup measured without wrap", [](TCanvas* C, const String& T) { DrawMarkup(C, T, false, true); }},
        {"markup measured with wrap", [](TCanvas* C, const String& T) { DrawMarkup(C, T, true, true); }},
        {"static text without wrap", [](TCanvas* C, const String& T) { DrawStatic(C, T, false, false); }},
        {"static text with wrap", [](TCanvas* C, const String& T) { DrawStatic(C, T, true, false); }},
        {"static text measured with wrap", [](TCanvas* C, const String& T) { DrawStatic(C, T, true, true); }},
    };
}

// Runs the load in a child with a canvas like a grid cell's; GLib's
// critical warnings (a font size Pango refuses) end the child too.
void ExpectBounded(const std::string& What, const std::function<void(TCanvas*)>& Load) {
    SCOPED_TRACE(What);
    const std::int64_t Before = ResidentBytesNow();
    const TChildRun Run = RunInChild(
        [&] {
            g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
            TBitmap B;
            B.SetSize(300, 200);
            B.Canvas()->Font()->SetName(u"Arial");
            B.Canvas()->Font()->SetSize(10);
            Load(B.Canvas());
            return 0;
        },
        TimeLimitSeconds);
    EXPECT_EQ(Run.ExitCode, 0) << "the child did not finish: it crashed, aborted or ran past the time limit";
    EXPECT_LT(Run.PeakBytes - Before, MemoryLimit) << "peak " << Run.PeakBytes << " bytes";
}

// One test per path, so that they run side by side.
class TextDrawingPath : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TextDrawingPath, DrawsLongTextsInBoundedTimeAndMemory) {
    const TPath path = Paths()[GetParam()];
    const std::vector<TText> texts = Texts();
    ExpectBounded(path.Name, [&](TCanvas* C) {
        for (const TText& text : texts)
            path.Draw(C, text.Text);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryPath, TextDrawingPath, ::testing::Range(std::size_t(0), Paths().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             const std::vector<TPath> paths = Paths();
                             for (const char c : paths[info.param].Name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Markup of many short pieces, measured and wrapped as a row's height is:
// a long word of styled runs, whose next blank lies past the end of the
// text, and many short lines. The text is scanned for the next blank once,
// not once per run, and each line costs its own length, not the rest's.
TEST(TextDrawingLimits, MarkupOfManyShortPiecesIsLaidOutInOnePass) {
    const auto Repeated = [](const Char* Piece, int Count) {
        String Text;
        for (int k = 0; k < Count; ++k)
            Text += Piece;
        return Text;
    };
    const std::vector<TText> texts = {{"a word of 100,000 bold runs", Repeated(u"<b>x</b>", 100000)},
                                      {"300,000 line breaks", Repeated(u"<br>", 300000)}};
    for (const TText& text : texts)
        ExpectBounded(text.Name, [&](TCanvas* C) {
            DrawMarkup(C, text.Text, true, true);
            DrawStatic(C, text.Text, true, true);
        });
}

// Every numeric attribute of the markup at the ends of the integers and
// beyond them: no overflow (UBSan ends the child), no size Pango refuses.
TEST(TextDrawingLimits, ExtremeMarkupNumbersAreClamped) {
    const std::vector<std::string> numbers = {
        "-2147483648", "-1", "0", "2147483647", "99999999999999999999", "-99999999999999999999"};
    const std::vector<std::string> tags = {
        "<ind x=\"N\">x",
        "<p indent=\"N\">x</p>",
        "<r a=\"N\">rot</r>",
        "<font size=\"N\">x</font>",
        "<font style=\"font-size:Npt\">x</font>",
        "<body style=\"font-size:Npt\">x</body>",
        "<ofs x=\"N\">x",
        "<img src=\"idx:0\" width=\"N\" height=\"N\">",
        "<control type=\"edit\" id=\"e\" width=\"N\" height=\"N\" value=\"v\">",
        "<p style=\"line-height:N\">x</p>",
        "<ul><li>a<ul><li>b</ul></ul><ind x=\"N\"><p indent=\"N\">x</p>",
    };
    std::vector<String> texts;
    for (const std::string& tag : tags)
        for (const std::string& n : numbers) {
            std::string text = tag;
            for (std::size_t at; (at = text.find('N')) != std::string::npos;)
                text.replace(at, 1, n);
            texts.push_back(FromUtf8(text));
        }
    for (const bool wordWrap : {false, true})
        ExpectBounded(wordWrap ? "with wrap" : "without wrap", [&](TCanvas* C) {
            for (const String& text : texts) {
                DrawMarkup(C, text, wordWrap, false);
                DrawMarkup(C, text, wordWrap, true);
                DrawStatic(C, text, wordWrap, false);
            }
        });
}

} // namespace
