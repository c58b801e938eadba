// Whatever a cell holds is painted inside that cell: with any kind of
// object, at any size of cell, fixed or not, the pixels an object changes
// all lie within its cell and the grid lines the cell draws along its right
// and bottom edges. Nothing of it reaches a neighbour, and painting it
// leaves nothing behind that changes how the next cells paint.

#include "ViewTestSupport.h"
#include "graphics/Graphic.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// What names the object in a failure message, and Add puts it into the cell given by column and
// row.
struct TObjectCase {
    const char* What;
    std::function<void(TTestGrid*, Integer, Integer)> Add;
};

// The functions capture nothing and take the grid as an argument, because the test builds a new
// grid for each case. Some also set the cell's value, so that value's own painting is held to the
// same bounds.
std::vector<TObjectCase> ObjectCases() {
    return {
        {"check box", [](TTestGrid* G, Integer C, Integer R) { G->AddCheckBox(C, R, true, false); }},
        {"radio button", [](TTestGrid* G, Integer C, Integer R) { G->AddRadioButton(C, R, true); }},
        {"bitmap",
         [](TTestGrid* G, Integer C, Integer R) {
             // At 40 by 40 the bitmap is too large for its cell in at least one direction at every
             // size tested except 200 by 90, so it would spill over if it were not clipped.
             TBitmap* B = G->CreateBitmap(C, R, false, haLeft, vaTop);
             B->SetSize(40, 40);
             B->Canvas()->Brush()->SetColor(clRed);
             B->Canvas()->FillRect(TRect(0, 0, 40, 40));
         }},
        {"progress",
         [](TTestGrid* G, Integer C, Integer R) {
             G->SetInts(C, R, 60);
             G->AddProgress(C, R, clRed, clBlue);
         }},
        {"progress pie", [](TTestGrid* G, Integer C, Integer R) { G->AddProgressPie(C, R, clRed, 70); }},
        {"range indicator",
         [](TTestGrid* G, Integer C, Integer R) {
             G->SetInts(C, R, -40);
             G->AddRangeIndicator(C, R, 50, clRed, clBlue, true);
         }},
        {"shape", [](TTestGrid* G, Integer C,
                     Integer R) { G->AddShape(C, R, csCircle, clRed, clBlue, haLeft, vaTop); }},
        {"rating",
         [](TTestGrid* G, Integer C, Integer R) {
             G->SetFloats(C, R, 3.5);
             G->AddRating(C, R, 5, clRed, clSilver);
         }},
        {"scroll bar", [](TTestGrid* G, Integer C, Integer R) { G->AddScrollBar(C, R, false); }},
        {"button",
         [](TTestGrid* G, Integer C, Integer R) { G->AddButton(C, R, 60, 30, u"Press me", haLeft, vaTop); }},
        {"expand", [](TTestGrid* G, Integer C, Integer R) { G->AddExpand(C, R, 80); }},
        {"radio list",
         [](TTestGrid* G, Integer C, Integer R) {
             TStrings* S = G->CreateRadio(C, R, 1, 0);
             S->Add(u"First choice");
             S->Add(u"Second choice");
         }},
        {"rotated",
         [](TTestGrid* G, Integer C, Integer R) { G->AddRotated(C, R, 90, u"Rotated text here"); }},
        {"comment", [](TTestGrid* G, Integer C, Integer R) { G->AddComment(C, R, u"A note"); }},
        {"colour comment",
         [](TTestGrid* G, Integer C, Integer R) { G->AddColorComment(C, R, u"A note", clRed); }},
        {"kel progress",
         [](TTestGrid* G, Integer C, Integer R) {
             G->SetInts(C, R, 50);
             G->AddKelProgress(C, R, 0, 100);
         }},
        {"long text",
         [](TTestGrid* G, Integer C, Integer R) { G->SetCells(C, R, u"A rather long text WWWWWWWWWW"); }},
    };
}

} // namespace

// Paints the same grid twice, before and after the object is added, and compares the two pictures
// pixel by pixel. Sizes are set before the first picture, so the object and its value are the only
// difference between them.
TEST_F(ViewTest, EveryCellObjectPaintsInsideItsCellAtAnySize) {
    Form->SetBounds(0, 0, 520, 300);
    Show();
    // In the 6 by 6 grid (3, 3) has neighbours on all sides and (5, 5) is the last cell, while (0,
    // 3) and (3, 0) lie in the fixed column and the fixed row. The sizes go down to 3 pixels, less
    // than the objects need.
    const struct {
        Integer Col, Row, Width, Height;
    } Places[] = {{3, 3, 3, 24}, {3, 3, 64, 3},   {3, 3, 12, 12}, {5, 5, 3, 3},
                  {5, 5, 20, 8}, {3, 3, 200, 90}, {0, 3, 6, 24},  {3, 0, 6, 10}};
    // Reads Grid at the time of the call, so it follows the grid when that is replaced below. The
    // caller has to free the bitmap.
    auto Paint = [&] {
        auto* B = Create<TBitmap>();
        B->SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
        return B;
    };
    for (const auto& P : Places)
        for (const TObjectCase& Case : ObjectCases()) {
            // A new grid for every case keeps an object or a size from an earlier one out of the
            // pictures. The fixture's own pointer is reassigned, so it does not stay on the freed
            // grid.
            Free(Grid);
            Grid = Create<TTestGrid>(Form);
            Grid->SetParent(Form);
            Grid->SetBounds(0, 0, 500, 260);
            Grid->SetColCount(6);
            Grid->SetRowCount(6);
            Pump();
            Grid->SetColWidths(P.Col, P.Width);
            Grid->SetRowHeights(P.Row, P.Height);
            TBitmap* Without = Paint();
            Case.Add(Grid, P.Col, P.Row);
            TBitmap* With = Paint();
            // The cell with the grid lines it draws at its right and bottom.
            TRect R = Grid->CellRect(P.Col, P.Row);
            // The cell rectangle leaves out the grid lines. With a line width of 1, a 3 by 24 cell
            // may change pixels in an area of 4 by 25.
            R.Right += Grid->GridLineWidth();
            R.Bottom += Grid->GridLineWidth();
            Integer Outside = 0;
            TPoint First(-1, -1);
            for (Integer y = 0; y < Without->Height(); ++y)
                for (Integer x = 0; x < Without->Width(); ++x)
                    if (Without->Canvas()->Pixels(x, y) != With->Canvas()->Pixels(x, y) &&
                        !(x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom)) {
                        // The count is tested before it goes up, so only the first hit is kept.
                        // The scan runs row by row, which makes it the leftmost stray pixel of the
                        // topmost row that has one.
                        if (Outside++ == 0) First = TPoint(x, y);
                    }
            EXPECT_EQ(Outside, 0) << Case.What << " in cell " << P.Col << "," << P.Row << " of " << P.Width
                                  << "x" << P.Height << " (cell " << R.Left << "," << R.Top << "-" << R.Right
                                  << "," << R.Bottom << "); first at " << First.X << "," << First.Y;
            Free(Without);
            Free(With);
        }
}
