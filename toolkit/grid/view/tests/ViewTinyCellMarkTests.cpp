// A comment mark or a shape in a cell only a few pixels wide or high is
// drawn as far as it fits, and never on a neighbour: in every look, in
// normal and fixed cells, the cells around it keep every pixel they had.

#include "ViewTestSupport.h"
#include "graphics/Graphic.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct TMarkCase {
    std::string What;
    std::function<void(TTestGrid*, Integer, Integer)> Add;
    std::function<void(TTestGrid*, Integer, Integer)> Remove;
};

std::vector<TMarkCase> MarkCases() {
    std::vector<TMarkCase> Cases = {
        {"comment", [](TTestGrid* G, Integer C, Integer R) { G->AddComment(C, R, u"A note"); },
         [](TTestGrid* G, Integer C, Integer R) { G->RemoveComment(C, R); }},
        {"colour comment", [](TTestGrid* G, Integer C, Integer R) { G->AddColorComment(C, R, u"A note", clBlue); },
         [](TTestGrid* G, Integer C, Integer R) { G->RemoveComment(C, R); }},
    };
    // Every shape, every other one at the top left and the rest at the
    // bottom right of its cell.
    for (Integer S = Integer(csRectangle); S <= Integer(csHalfStar); ++S) {
        const auto Shape = TCellShape(S);
        const bool TopLeft = S % 2 == 0;
        Cases.push_back({"shape " + std::to_string(S) + (TopLeft ? " at the top left" : " at the bottom right"),
                         [Shape, TopLeft](TTestGrid* G, Integer C, Integer R) {
                             G->AddShape(C, R, Shape, clRed, clBlue, TopLeft ? haLeft : haRight,
                                         TopLeft ? vaTop : vaBottom);
                         },
                         [](TTestGrid* G, Integer C, Integer R) { G->RemoveShape(C, R); }});
    }
    return Cases;
}

// The grid painted off-screen, as ARGB values row by row.
std::vector<std::uint32_t> GridPixels(TTestGrid* Grid) {
    TBitmap Bitmap;
    Bitmap.SetSize(Grid->Width(), Grid->Height());
    Grid->PaintTo(Bitmap.Canvas()->Handle(), 0, 0);
    return Bitmap.Pixels().Pixels;
}

} // namespace

TEST_F(ViewTest, MarksInCellsOfOneToSixPixelsStayInTheirCells) {
    Form->SetBounds(0, 0, 320, 240);
    Show();
    Grid->SetBounds(0, 0, 200, 150);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Grid->SetDefaultColWidth(30);
    Grid->SetDefaultRowHeight(20);
    struct TSize2 {
        Integer Width, Height;
    };
    std::vector<TSize2> Sizes;
    for (Integer N = 1; N <= 6; ++N) {
        Sizes.push_back({N, 20});
        Sizes.push_back({30, N});
        Sizes.push_back({N, N});
    }
    // A normal cell, a cell of the fixed column and one of the fixed row.
    const TPoint Places[] = {{2, 2}, {0, 2}, {2, 0}};
    const std::vector<TMarkCase> Marks = MarkCases();
    for (const TGridLook Look : {glClassic, glXP, glOffice2007, glListView}) {
        Grid->SetLook(Look);
        for (const TPoint Place : Places)
            for (const TSize2 Size : Sizes) {
                for (Integer I = 0; I < 5; ++I) {
                    Grid->SetColWidths(I, 30);
                    Grid->SetRowHeights(I, 20);
                }
                Grid->SetColWidths(Place.X, Size.Width);
                Grid->SetRowHeights(Place.Y, Size.Height);
                // The cell with the grid lines it draws at its right and bottom.
                TRect Own = Grid->CellRect(Place.X, Place.Y);
                Own.Right += Grid->GridLineWidth();
                Own.Bottom += Grid->GridLineWidth();
                // Its neighbours: the cells around it.
                const TRect Before = Grid->CellRect(std::max(Place.X - 1, 0), std::max(Place.Y - 1, 0));
                const TRect After = Grid->CellRect(Place.X + 1, Place.Y + 1);
                const TRect Around(Before.Left, Before.Top, After.Right + Grid->GridLineWidth(),
                                   After.Bottom + Grid->GridLineWidth());
                const std::vector<std::uint32_t> Without = GridPixels(Grid);
                for (const TMarkCase& Mark : Marks) {
                    Mark.Add(Grid, Place.X, Place.Y);
                    const std::vector<std::uint32_t> With = GridPixels(Grid);
                    Mark.Remove(Grid, Place.X, Place.Y);
                    Integer Outside = 0;
                    TPoint First(-1, -1);
                    for (Integer y = Around.Top; y < Around.Bottom; ++y)
                        for (Integer x = Around.Left; x < Around.Right; ++x) {
                            const size_t At = size_t(y * Grid->Width() + x);
                            const bool InOwn = x >= Own.Left && x < Own.Right && y >= Own.Top && y < Own.Bottom;
                            if (With[At] != Without[At] && !InOwn && Outside++ == 0)
                                First = TPoint(x, y);
                        }
                    EXPECT_EQ(Outside, 0) << Mark.What << " in look " << Integer(Look) << ", cell " << Place.X
                                          << "," << Place.Y << " of " << Size.Width << "x" << Size.Height
                                          << "; first neighbour pixel changed at " << First.X << "," << First.Y;
                }
            }
    }
}
