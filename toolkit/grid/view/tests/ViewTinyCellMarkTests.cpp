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

namespace {

// A picture for the row indicator: red, with a white bottom-left pixel that
// a picture without alpha takes as its transparent colour.
void UseRowIndicator(TTestGrid* Grid, TPixelFormat Format) {
    TBitmap Picture;
    Picture.SetPixelFormat(Format);
    Picture.SetSize(10, 12);
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(TRect(0, 0, 10, 12));
    Picture.Canvas()->SetPixels(0, 11, clWhite);
    Grid->SetRowIndicator(&Picture);
}

// The editor of one cell, whose buttons show without an editor.
void EditorInCell(TTestGrid* Grid, Integer Column, Integer Row, TEditorType Kind) {
    Grid->OnGetEditorType = [Column, Row, Kind](TObject*, Integer ACol, Integer ARow, TEditorType& Editor) {
        if (ACol == Column && ARow == Row) Editor = Kind;
    };
}

// Five rows and five columns of 30 by 20 pixels, one fixed of each.
void LayFiveByFiveCells(TTestGrid* Grid) {
    Grid->SetBounds(0, 0, 200, 150);
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    Grid->SetFixedCols(1);
    Grid->SetFixedRows(1);
    Grid->SetDefaultColWidth(30);
    Grid->SetDefaultRowHeight(20);
}

} // namespace

// The row indicator, the modified mark and the editor buttons that show
// without an editor, in a column from nothing to twelve pixels wide: the
// cell shows as much of them as fits and its neighbours keep every pixel.
TEST_F(ViewTest, MarksInColumnsOfZeroToTwelvePixelsStayInTheirCells) {
    Form->SetBounds(0, 0, 320, 240);
    Show();
    LayFiveByFiveCells(Grid);
    Grid->FocusCell(2, 2);
    const TBitmap NoPicture;
    const std::vector<TMarkCase> Marks = {
        {"row indicator with alpha", [](TTestGrid* G, Integer, Integer) { UseRowIndicator(G, pf32bit); },
         [&](TTestGrid* G, Integer, Integer) { G->SetRowIndicator(&NoPicture); }},
        {"row indicator without alpha", [](TTestGrid* G, Integer, Integer) { UseRowIndicator(G, pf24bit); },
         [&](TTestGrid* G, Integer, Integer) { G->SetRowIndicator(&NoPicture); }},
        {"modified mark",
         [](TTestGrid* G, Integer, Integer R) {
             G->ShowModified()->SetColor(clRed);
             G->ShowModified()->SetEnabled(true);
             G->SetRowModified(R, true);
         },
         [](TTestGrid* G, Integer, Integer R) {
             G->SetRowModified(R, false);
             G->ShowModified()->SetEnabled(false);
         }},
        {"drop-down button",
         [](TTestGrid* G, Integer C, Integer R) {
             EditorInCell(G, C, R, edComboList);
             G->ControlLook()->SetDropDownAlwaysVisible(true);
         },
         [](TTestGrid* G, Integer, Integer) {
             G->ControlLook()->SetDropDownAlwaysVisible(false);
             G->OnGetEditorType = nullptr;
         }},
        {"spin buttons",
         [](TTestGrid* G, Integer C, Integer R) {
             EditorInCell(G, C, R, edSpinEdit);
             G->ControlLook()->SetSpinButtonsAlwaysVisible(true);
         },
         [](TTestGrid* G, Integer, Integer) {
             G->ControlLook()->SetSpinButtonsAlwaysVisible(false);
             G->OnGetEditorType = nullptr;
         }},
    };
    // The first column (where the indicator and the modified mark go) and a
    // normal one (where the editor buttons go), on the current row.
    const Integer Columns[] = {0, 2};
    const Integer ARow = Grid->Row();
    for (const TGridLook Look : {glClassic, glXP, glOffice2007, glListView}) {
        Grid->SetLook(Look);
        for (const Integer ACol : Columns)
            for (Integer Width = 0; Width <= 12; ++Width) {
                for (Integer I = 0; I < 5; ++I) Grid->SetColWidths(I, 30);
                Grid->SetColWidths(ACol, Width);
                TRect Own = Grid->CellRect(ACol, ARow);
                Own.Right += Grid->GridLineWidth();
                Own.Bottom += Grid->GridLineWidth();
                // The whole grid is compared: a mark may land anywhere.
                const std::vector<std::uint32_t> Without = GridPixels(Grid);
                for (const TMarkCase& Mark : Marks) {
                    // The indicator and the modified mark go in the first
                    // column, the editor buttons in the normal one.
                    if ((ACol == 0) != (Mark.What.find("button") == std::string::npos)) continue;
                    Mark.Add(Grid, ACol, ARow);
                    const std::vector<std::uint32_t> With = GridPixels(Grid);
                    Mark.Remove(Grid, ACol, ARow);
                    ASSERT_EQ(GridPixels(Grid), Without) << Mark.What << " leaves the grid as it was";
                    Integer Outside = 0, Inside = 0;
                    TPoint First(-1, -1);
                    for (Integer y = 0; y < Grid->Height(); ++y)
                        for (Integer x = 0; x < Grid->Width(); ++x) {
                            const size_t At = size_t(y * Grid->Width() + x);
                            if (With[At] == Without[At]) continue;
                            const bool InOwn = x >= Own.Left && x < Own.Right && y >= Own.Top && y < Own.Bottom;
                            if (InOwn) ++Inside;
                            else if (Outside++ == 0) First = TPoint(x, y);
                        }
                    EXPECT_EQ(Outside, 0) << Mark.What << " in look " << Integer(Look) << ", column " << ACol
                                          << " of " << Width << " pixels; first pixel outside changed at "
                                          << First.X << "," << First.Y;
                    // A column wide enough shows something of the mark.
                    if (Width == 12) {
                        EXPECT_GT(Inside, 0) << Mark.What << " in look " << Integer(Look) << ", column " << ACol;
                    }
                }
            }
    }
}

// A header from nothing to twelve pixels wide, hovered or not, pressed or
// not, with the header drop-down button and with a filter button: its face,
// the drop-down strip with its marker and the filter glyph show as far as
// they fit, and every other header and cell keeps every pixel it had.
TEST_F(ViewTest, HeaderFacesAndStripsInHeadersOfZeroToTwelvePixelsStayInTheirHeaders) {
    Form->SetBounds(0, 0, 320, 240);
    Show();
    LayFiveByFiveCells(Grid);
    Grid->SetHoverFixedCells(hfAll);
    // A red filter glyph, 16 pixels square.
    TBitmap Glyph;
    Glyph.SetPixelFormat(pf24bit);
    Glyph.SetSize(16, 16);
    Glyph.Canvas()->Brush()->SetColor(clRed);
    Glyph.Canvas()->FillRect(TRect(0, 0, 16, 16));
    Glyph.Canvas()->SetPixels(0, 15, clWhite);
    Grid->FilterDropDown()->SetGlyph(&Glyph);
    const Integer ACol = 2;
    // The header of that column alone offers a filter, when asked to.
    bool Filtered = false;
    Grid->OnGetColumnFilter = [&](TObject*, Integer Column, TStrings* Values) {
        if (Filtered && Column == ACol) Values->Add(u"odd");
    };
    enum class THover { None, Over, Pressed, StripPressed };
    const struct {
        const char* Name;
        THover Hover;
    } Hovers[] = {{"not hovered", THover::None},
                  {"hovered", THover::Over},
                  {"pressed", THover::Pressed},
                  {"pressed on its strip", THover::StripPressed}};
    for (const TGridLook Look : {glClassic, glXP, glVista, glWin7, glOffice2007, glListView}) {
        Grid->SetLook(Look);
        for (Integer Width = 0; Width <= 12; ++Width) {
            for (Integer I = 0; I < 5; ++I) Grid->SetColWidths(I, 30);
            Grid->SetColWidths(ACol, Width);
            TRect Own = Grid->CellRect(ACol, 0);
            Own.Right += Grid->GridLineWidth();
            Own.Bottom += Grid->GridLineWidth();
            Grid->SetFixedHover(-1, -1, false, false);
            Grid->ControlLook()->SetFixedDropDownButton(false);
            Filtered = false;
            const std::vector<std::uint32_t> Plain = GridPixels(Grid);
            for (const auto& H : Hovers)
                for (const bool DropDown : {false, true})
                    for (const bool Filter : {false, true}) {
                        if (H.Hover == THover::None && !DropDown && !Filter) continue;
                        Grid->SetFixedHover(H.Hover == THover::None ? -1 : ACol, H.Hover == THover::None ? -1 : 0,
                                            H.Hover == THover::Pressed || H.Hover == THover::StripPressed,
                                            H.Hover == THover::StripPressed);
                        Grid->ControlLook()->SetFixedDropDownButton(DropDown);
                        Filtered = Filter;
                        const std::vector<std::uint32_t> With = GridPixels(Grid);
                        Integer Outside = 0;
                        TPoint First(-1, -1);
                        for (Integer y = 0; y < Grid->Height(); ++y)
                            for (Integer x = 0; x < Grid->Width(); ++x) {
                                const size_t At = size_t(y * Grid->Width() + x);
                                const bool InOwn =
                                    x >= Own.Left && x < Own.Right && y >= Own.Top && y < Own.Bottom;
                                if (With[At] != Plain[At] && !InOwn && Outside++ == 0) First = TPoint(x, y);
                            }
                        EXPECT_EQ(Outside, 0) << "look " << Integer(Look) << ", header of " << Width
                                              << " pixels " << H.Name << (DropDown ? ", drop-down button" : "")
                                              << (Filter ? ", filter" : "") << "; first pixel outside changed at "
                                              << First.X << "," << First.Y;
                        // A header wide enough shows the filter glyph, and
                        // the hover face in the looks that have one.
                        const bool Faces = Look != glClassic && Look != glListView;
                        if (Width == 12 && (Filter || (Faces && H.Hover != THover::None))) {
                            EXPECT_TRUE(With != Plain) << "look " << Integer(Look) << " " << H.Name
                                                   << (DropDown ? ", drop-down button" : "")
                                                   << (Filter ? ", filter" : "");
                        }
                        Grid->SetFixedHover(-1, -1, false, false);
                        Grid->ControlLook()->SetFixedDropDownButton(false);
                        Filtered = false;
                    }
        }
    }
}
