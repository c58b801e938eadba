// Where a cell is: the rectangle CellRect answers is where the grid paints
// the cell and where a click lands on it, for fixed columns at either side
// and every scroll position, including cells scrolled out of the client.

#include "ColumnGridTestSupport.h"

#include <map>
#include <string>
#include <utility>

namespace {

// Records the rectangle each painted cell is given.
class TPaintRecordingGrid : public TTestColumnGrid {
public:
    using TTestColumnGrid::TTestColumnGrid;
    // Keyed by column, then row. A cell painted twice keeps its latest rectangle, and a missing
    // key means the cell has not been painted since the last clear.
    std::map<std::pair<Integer, Integer>, TRect> Painted;

protected:
    // Notes the rectangle, then hands over to the inherited drawing, so the grid still paints as
    // usual.
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override {
        Painted[{ACol, ARow}] = ARect;
        TTestColumnGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

std::string Describe(const TRect& R) {
    return std::to_string(R.Left) + ".." + std::to_string(R.Right) + " x " + std::to_string(R.Top) + ".." +
           std::to_string(R.Bottom);
}

} // namespace

TEST_F(ColumnGridTest, CellRectIsWhereTheCellIsPaintedAndClickedAtEveryScrollPosition) {
    // Twelve columns of 60 make 720 pixels in a grid 300 wide, so at every position some columns
    // lie outside the client.
    constexpr Integer Cols = 12, Width = 60, Row = 1;
    Show();
    for (const Integer Left : {0, 1, 2})
        for (const Integer Right : {0, 1, 2}) {
            auto* G = Create<TPaintRecordingGrid>(Form);
            G->SetParent(Form);
            G->SetBounds(0, 0, 300, 150);
            G->SetColCount(Cols);
            G->SetRowCount(4);
            G->SetFixedCols(Left);
            G->SetFixedRightCols(Right);
            for (Integer c = 0; c < Cols; ++c)
                G->SetColWidths(c, Width);
            const Integer Client = G->ClientWidth();
            // Fixed columns do not scroll, so with two of them on the left the first position
            // tried is column 2.
            for (Integer First = std::max(Left, 1); First < Cols; ++First) {
                G->SetLeftCol(First);
                // The grid may settle on another column than the one asked for; such a position is
                // skipped, since the messages would name the wrong one.
                if (G->LeftCol() != First) continue;
                // Cleared after the scroll and before the repaint, so that rectangles from the
                // previous position cannot pass for this one's.
                G->Painted.clear();
                G->Repaint();
                Pump();
                for (Integer c = 0; c < Cols; ++c) {
                    const std::string Where = "fixed " + std::to_string(Left) + "+" + std::to_string(Right) +
                                              ", left column " + std::to_string(First) + ", column " +
                                              std::to_string(c);
                    const TRect R = G->CellRect(c, Row);
                    const auto Paint = G->Painted.find({c, Row});
                    if (R.IsEmpty()) {
                        // Not on screen: never painted, never clicked.
                        EXPECT_EQ(Paint, G->Painted.end())
                            << Where << ": painted though its rectangle is empty";
                        // An empty rectangle gives no height to click at, so the row's top and
                        // bottom come from column 0, or from the left column when column 0 is
                        // itself scrolled out.
                        const TRect Row1 =
                            G->CellRect(0, Row).IsEmpty() ? G->CellRect(First, Row) : G->CellRect(0, Row);
                        for (Integer X = 0; X < Client; ++X) {
                            // No column is numbered -1, so outputs left unset cannot match c.
                            Integer ACol = -1, ARow = -1;
                            G->MouseToCell(X, (Row1.Top + Row1.Bottom) / 2, ACol, ARow);
                            ASSERT_NE(ACol, c)
                                << Where << ": clicked at " << X << " though its rectangle is empty";
                        }
                        continue;
                    }
                    // Stops the test here, because the lines below dereference Paint.
                    ASSERT_NE(Paint, G->Painted.end()) << Where << ": " << Describe(R) << " but not painted";
                    EXPECT_EQ(R.Left, Paint->second.Left)
                        << Where << ": painted at " << Describe(Paint->second);
                    EXPECT_EQ(R.Top, Paint->second.Top)
                        << Where << ": painted at " << Describe(Paint->second);
                    Integer ACol = -1, ARow = -1;
                    // One pixel inside the corner, clear of the shared edge: a cell spanning
                    // 60..120 is clicked at 61.
                    G->MouseToCell(R.Left + 1, R.Top + 1, ACol, ARow);
                    EXPECT_EQ(ACol, c)
                        << Where << ": a click at " << Describe(R) << " lands on column " << ACol;
                    EXPECT_EQ(ARow, Row) << Where;
                }
            }
            Free(G);
        }
}
