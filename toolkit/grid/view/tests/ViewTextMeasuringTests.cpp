/*
 * Checks the sizes the grid reports for a cell's text against sizes taken independently from the
 * same canvas, the markup renderer or the rich edit. The size tests show the form first, then fix
 * the font and cell sizes, and only then measure, since the expected numbers depend on both.
 * Expected values are relative to measured text plus a fixed margin, not absolute pixel counts.
 * The alignment test needs no form shown, and the last test runs its sizing in child processes.
 */
#include "ChildRun.h"
#include "ViewTestSupport.h"

#include "graphics/Canvas.h"
#include "gridbase/MarkupRenderer.h"
#include "vcl/RichEdit.h"

#include <functional>
#include <utility>

namespace {

// The 120 pixel width of column 1 is the base of the width limits in the drop-down button test, so
// change both together.
void UseTestFont(TTestGrid* G) {
    G->Font()->SetName(u"DejaVu Sans");
    G->Font()->SetHeight(-13);
    G->SetColCount(4);
    G->SetRowCount(4);
    G->SetColWidths(1, 120);
    G->SetRowHeights(1, 40);
}

} // namespace

TEST_F(ViewTest, NumbersAlignRightWithAutoNumAlign) {
    Grid->SetAutoNumAlign(true);
    Grid->SetAlignments(1, 1, taCenter);
    for (const auto& [Text, Right] : {std::pair{u"12.5", true}, {u"1E3", true}, {u"12a", false}, {u"", false}}) {
        Grid->SetCells(1, 1, Text);
        // Starts at a value that is neither expected result, so a call that leaves HA untouched
        // fails.
        TAlignment HA = taCenter;
        TVAlignment VA = vtaBottom;
        Grid->ResolveAlignment(1, 1, HA, VA);
        EXPECT_EQ(HA, Right ? taRightJustify : taLeftJustify) << Utf8(String(Text));
    }
    // Without it the cell's own alignment holds.
    Grid->SetAutoNumAlign(false);
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    Grid->ResolveAlignment(1, 1, HA, VA);
    EXPECT_EQ(HA, taCenter);
}

TEST_F(ViewTest, RotatedTextMeasuresItsTurnedBox) {
    Show();
    UseTestFont(Grid);
    Grid->AddRotated(1, 1, 90, u"Rotated");
    const TSize S = Grid->GetCellTextSize(1, 1, false, false);
    TCanvas* C = Grid->Canvas();
    // A quarter turn swaps the axes: the width comes from the line height and the height from the
    // text's length.
    EXPECT_EQ(S.cx, C->TextHeight(u"gh") + 12);
    EXPECT_EQ(S.cy, C->TextWidth(u"Rotated") + 12);
}

TEST_F(ViewTest, MarkupMeasuresTwoPixelsBeyondItsExtent) {
    Show();
    UseTestFont(Grid);
    const String Text = u"<b>bold</b> and plain";
    Grid->SetCells(1, 1, Text);
    const TSize S = Grid->GetCellTextSize(1, 1, false, false);
    TMarkupDrawParams P;
    P.Canvas = Grid->Canvas();
    P.Text = Text;
    // Wide enough that this short text stays on one line.
    P.Rect = TRect(0, 0, 1000, 65535);
    P.MeasureOnly = true;
    TMarkupDrawResult R;
    DrawMarkupOnCanvas(P, R);
    // Rules out an empty measurement, which would make the comparisons below pass on the margin
    // alone.
    ASSERT_GT(R.Width, 0);
    EXPECT_EQ(S.cx, R.Width + 2);
    EXPECT_EQ(S.cy, R.Height + 2);
}

TEST_F(ViewTest, LineBreaksCountOnlyInMultilineCells) {
    Show();
    UseTestFont(Grid);
    Grid->SetCells(1, 1, u"first\r\nsecond");
    const Integer Line = [&] {
        // The result is dropped: the call comes first so that TextHeight reads the canvas as
        // measuring leaves it.
        Grid->GetCellTextSize(1, 1, false, false);
        return Grid->Canvas()->TextHeight(u"gh");
    }();
    EXPECT_EQ(Grid->GetCellTextSize(1, 1, false, false).cy, Line);
    EXPECT_EQ(Grid->MaxLinesInRow(1), 1);
    Grid->SetMultilinecells(true);
    EXPECT_EQ(Grid->GetCellTextSize(1, 1, false, false).cy, 2 * Line);
    EXPECT_EQ(Grid->MaxLinesInRow(1), 2);
    // "second" has 6 characters; with multiline off only "first" counts, giving 5.
    EXPECT_EQ(Grid->MaxColumnTextLength(1), 6);
    Grid->SetMultilinecells(false);
    EXPECT_EQ(Grid->MaxColumnTextLength(1), 5);
}

TEST_F(ViewTest, AlwaysVisibleDropDownButtonNarrowsTheWrappedText) {
    Show();
    UseTestFont(Grid);
    Grid->SetCells(1, 1, u"some words that wrap in a cell of this width");
    const TSize Plain = Grid->GetCellTextSize(1, 1, true, false);
    const TSize WithButton = Grid->GetCellTextSize(1, 1, true, true);
    EXPECT_GT(WithButton.cy, Plain.cy - 1);
    Grid->SetDefaultEditor(edComboList);
    Grid->ControlLook()->SetDropDownAlwaysVisible(true);
    const TSize Combo = Grid->GetCellTextSize(1, 1, true, false);
    EXPECT_EQ(Combo.cx, WithButton.cx);
    EXPECT_EQ(Combo.cy, WithButton.cy);
    EXPECT_LE(Combo.cx, 120 - 6 - 17);
    // Wrapping breaks between words, so the widest line may fall short of the 97 pixels available,
    // but by less than 40.
    EXPECT_GT(Combo.cx, 120 - 6 - 17 - 40);
    // The button grows with the DPI scale.
    Grid->SetDPIScaleValue(2.0f);
    // At scale 2 the button takes 34 pixels instead of 17, leaving at most 80 of the 120.
    EXPECT_LE(Grid->GetCellTextSize(1, 1, true, false).cx, 120 - 6 - 34);
}

TEST_F(ViewTest, RichTextMeasuresWithItsOwnFont) {
    Show();
    UseTestFont(Grid);
    Grid->SetCells(1, 1, u"{\\rtf1\\ansi {\\fs16 Small}}");
    // The fs value is in half points, so this is 24 point text against 8 point above.
    Grid->SetCells(1, 2, u"{\\rtf1\\ansi {\\fs48 Small}}");
    const TSize Small = Grid->GetCellTextSize(1, 1, false, false);
    const TSize Big = Grid->GetCellTextSize(1, 2, false, false);
    EXPECT_GT(Small.cx, 0);
    EXPECT_GT(Big.cx, Small.cx);
    EXPECT_GT(Big.cy, Small.cy);
    EXPECT_GE(Big.cy, Grid->RichEdit()->ContentSize().cy + 4);
}

// A cell holding most of a megabyte of words (a pasted or loaded document)
// is sized and painted in a time that grows with its length: each sizing
// route and a paint in a child, which the alarm ends should one hang.
TEST_F(ViewTest, SizingACellOfHundredsOfThousandsOfWordsEnds) {
    String Words;
    for (int i = 0; i < 120000; ++i) Words += u"word ";
    const std::pair<const char*, std::function<void()>> Routes[] = {
        {"AutoSizeCol", [&] { Grid->AutoSizeCol(1, 4); }},
        {"AutoSizeColumns", [&] { Grid->AutoSizeColumns(false, 4); }},
    };
    for (const auto& [Name, Size] : Routes) {
        const TChildRun Run = RunInChild(
            [&] {
                // Setup happens inside the child, so each route starts from the fixture's
                // untouched grid.
                UseTestFont(Grid);
                Show();
                Grid->SetCells(1, 1, Words);
                Size();
                Grid->Repaint();
                Pump();
                return 0;
            },
            120);
        EXPECT_EQ(Run.ExitCode, 0) << Name;
    }
}
