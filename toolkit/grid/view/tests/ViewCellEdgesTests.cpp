// What a cell paints stays in its cell, and what frames it stays where the
// cell's edges are: text in columns narrower than their padding, the look's
// edge lines beside a cell scroll bar, and the background right of and
// below the last column and row that show, whatever their size.

#include "ViewTestSupport.h"
#include "grid/BackGround.h"
#include "rtl/TypeInfo.h"
#include "windowing/SystemMetrics.h"

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

using namespace ZirOvararIzaz;

namespace {

// The grid's pixels as it paints itself into a bitmap of its size.
struct TGridPixels {
    Integer Width = 0;
    Integer Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(Integer X, Integer Y) const { return Pixels[std::size_t(Y) * Width + X]; }
};

TGridPixels Paint(TTestGrid* Grid) {
    TBitmap Bmp;
    Bmp.SetSize(Grid->Width(), Grid->Height());
    Grid->PaintTo(Bmp.Canvas()->Handle(), 0, 0);
    cairo_surface_t* S = Bmp.Surface();
    cairo_surface_flush(S);
    TGridPixels P{Bmp.Width(), Bmp.Height(), {}};
    const unsigned char* Data = cairo_image_surface_get_data(S);
    const int Stride = cairo_image_surface_get_stride(S);
    for (Integer Y = 0; Y < P.Height; ++Y)
        for (Integer X = 0; X < P.Width; ++X)
            P.Pixels.push_back(reinterpret_cast<const uint32_t*>(Data + Y * Stride)[X] & 0xFFFFFF);
    return P;
}

// The first pixel outside `Inside` where the two pictures differ, as text;
// empty when there is none.
std::string DifferenceOutside(const TGridPixels& A, const TGridPixels& B, const TRect& Inside) {
    for (Integer Y = 0; Y < A.Height; ++Y)
        for (Integer X = 0; X < A.Width; ++X)
            if (!(X >= Inside.Left && X < Inside.Right && Y >= Inside.Top && Y < Inside.Bottom) &&
                A.At(X, Y) != B.At(X, Y))
                return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")";
    return {};
}

std::string LookName(TGridLook L) {
    return Utf8(GetEnumName(TypeInfoOf(static_cast<TGridLook*>(nullptr)), L));
}

const TGridLook AllLooks[] = {glStandard, glSoft,  glClassic, glDOV,        glXP,
                              glListView, glVista, glWin7,    glOffice2007, glCustom};

} // namespace

TEST_F(ViewTest, TextInAColumnNarrowerThanItsPaddingStaysInItsCell) {
    Form->SetBounds(0, 0, 260, 140);
    Grid->SetBounds(0, 0, 240, 100);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetDefaultColWidth(40);
    Show();
    TAlignment Align = taLeftJustify;
    Grid->OnGetAlignment = [&Align](TObject*, Integer, Integer ACol, TAlignment& HA, TVAlignment&) {
        if (ACol == 2) HA = Align;
    };
    for (const TGridLook Look : AllLooks) {
        Grid->SetLook(Look);
        for (Integer Width = 0; Width <= 8; ++Width) {
            Grid->SetColWidths(2, Width);
            Grid->SetCells(2, 2, String());
            const TGridPixels Empty = Paint(Grid);
            Grid->SetCells(2, 2, u"A long text that never fits");
            for (const TAlignment A : {taLeftJustify, taCenter, taRightJustify}) {
                SCOPED_TRACE(LookName(Look) + " alignment " + std::to_string(A) + " width " +
                             std::to_string(Width));
                Align = A;
                EXPECT_EQ(DifferenceOutside(Empty, Paint(Grid), Grid->CellRect(2, 2)), "");
            }
        }
    }
}

TEST_F(ViewTest, ACellScrollBarLeavesTheLooksEdgesWhereTheCellEnds) {
    Form->SetBounds(0, 0, 420, 200);
    Grid->SetBounds(0, 0, 400, 160);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Grid->SetColWidths(0, 70);
    Grid->SetRowHeights(0, 40);
    Show();
    struct TFixedCell {
        Integer Col, Row;
    };
    // A cell of the fixed column and one of the fixed row.
    for (const TFixedCell Cell : {TFixedCell{0, 2}, TFixedCell{2, 0}}) {
        for (const TGridLook Look : AllLooks) {
            SCOPED_TRACE(LookName(Look) + " cell " + std::to_string(Cell.Col) + ", " +
                         std::to_string(Cell.Row));
            Grid->SetLook(Look);
            Grid->SetFlat(false);
            Grid->RemoveScrollBar(Cell.Col, Cell.Row);
            const TGridPixels Plain = Paint(Grid);
            Grid->AddScrollBar(Cell.Col, Cell.Row, false);
            Grid->SetScrollProp(Cell.Col, Cell.Row, TScrollProp{10, 100});
            const TGridPixels WithBar = Paint(Grid);
            // The bar paints inside its cell; the lines that frame the cell
            // lie on its edges and beyond, and stay as they were.
            EXPECT_EQ(DifferenceOutside(Plain, WithBar, Grid->CellRect(Cell.Col, Cell.Row)), "");
            Grid->RemoveScrollBar(Cell.Col, Cell.Row);
        }
    }
}

TEST_F(ViewTest, TheBackgroundBeginsPastTheLastColumnAndRowThatShow) {
    Form->SetBounds(0, 0, 420, 240);
    Grid->SetBounds(0, 0, 400, 200);
    Grid->BackGround()->SetDisplay(bdGradientHorz);
    Grid->BackGround()->SetColor(clLime);
    Grid->BackGround()->SetColorTo(clLime);
    Show();
    struct TCase {
        Integer ZeroCols; // trailing columns of width 0
        Integer ZeroRows; // trailing rows of height 0
        Integer LineWidth;
    };
    const TCase Cases[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 2, 1}, {1, 1, 0}, {1, 1, 2}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE("columns " + std::to_string(C.ZeroCols) + " rows " + std::to_string(C.ZeroRows) +
                     " line " + std::to_string(C.LineWidth));
        Grid->SetGridLineWidth(C.LineWidth);
        Grid->SetColCount(3 + C.ZeroCols);
        Grid->SetRowCount(3 + C.ZeroRows);
        for (Integer I = 0; I < 3 + C.ZeroCols; ++I)
            Grid->SetColWidths(I, I < 3 ? 60 : 0);
        for (Integer I = 0; I < 3 + C.ZeroRows; ++I)
            Grid->SetRowHeights(I, I < 3 ? 30 : 0);
        const TGridPixels P = Paint(Grid);
        // The last cell that shows, and the first pixel past its grid line.
        const TRect Last = Grid->CellRect(2, 2);
        const Integer Right = Last.Right + C.LineWidth, Bottom = Last.Bottom + C.LineWidth;
        const uint32_t Lime = 0x00FF00;
        for (const Integer Y : {Last.Top + 3, Bottom + 5}) {
            EXPECT_EQ(P.At(Right, Y), Lime) << "right strip at y " << Y;
            EXPECT_EQ(P.At(Grid->ClientWidth() - 1, Y), Lime) << "right strip at y " << Y;
        }
        for (const Integer X : {Last.Left + 3, Right + 5}) {
            EXPECT_EQ(P.At(X, Bottom), Lime) << "bottom strip at x " << X;
            EXPECT_EQ(P.At(X, Grid->ClientHeight() - 1), Lime) << "bottom strip at x " << X;
        }
    }
}
