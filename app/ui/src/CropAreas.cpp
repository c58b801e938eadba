/*
 * Shows a project's crop areas as a read-only table with abstraction points across and crop
 * groupings down. Loaded sets up the grid once and binds its drawing events; AssignProject then
 * rebuilds columns, headings and intake areas, and hands over to LoadCropAreas for the crop rows.
 * The values are copied into the cells as text, so the project is not needed after the call. The
 * drawing handlers work from the row constants and from the cell texts, which is how the total row
 * is recognised.
 */
#include "ui/CropAreas.h"

#include "core/Project.h"
#include "graphics/Colors.h"
#include "graphics/GraphicsObjects.h"
#include "grid/VarErozidOvur.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"

namespace {

// The row constants are shared by the filling code and the drawing handlers, so moving a heading
// row means changing them here and checking the fixed-row count set in Loaded.
constexpr Integer RowPoints = 0;   // "Abstraction Points" over the point columns
constexpr Integer RowCaptions = 1; // the points' captions
constexpr Integer RowIntake = 2;   // the intake areas
constexpr Integer RowUnits = 3;    // "Korvalis Crops" and "[ha]"
// Crop K of the abstraction points stands in row FirstCropRow + K, so the first one is in row 4.
constexpr Integer FirstCropRow = 4;
constexpr Integer ColName = 1;
constexpr Integer FirstPointCol = 2;

constexpr TColor LightGrey = RGB(243, 243, 243);
constexpr TColor LightYellow = RGB(255, 255, 128);

} // namespace

const TClassInfo& TfraCropAreas::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfraCropAreas, TFrame>().Build();
    return Info;
}

TfraCropAreas::TfraCropAreas(TComponent* AOwner) : TFrame(AOwner) { RegisterUiClasses(); }

TVarErozidOvur* TfraCropAreas::grdCropAreas() const { return LayoutPart<TVarErozidOvur>(this, u"grdCropAreas"); }

void TfraCropAreas::Loaded() {
    TFrame::Loaded();
    TVarErozidOvur& Grid = *grdCropAreas();
    Grid.SetColor(LightGrey);
    // One crop row and one point column are there from the start, before a project is assigned.
    Grid.SetRowCount(FirstCropRow + 1);
    Grid.SetColCount(FirstPointCol + 1);
    // Only the two top heading rows are fixed for the grid itself. The units row lies below the
    // intake row and is declared fixed by the event handler instead.
    Grid.SetFixedRows(2);
    Grid.SetFixedCols(1);
    TGridOptions Options = Grid.Options();
    // The table is for reading, so editing is switched off and the cursor selects whole rows.
    Options.Exclude(goEditing);
    Options.Exclude(goAlwaysShowEditor);
    Options.Include(goRowSelect);
    Grid.SetOptions(Options);
    // The grid publishes none of these events, so they are bound here.
    Grid.OnIsFixedCell = [this](TObject* Sender, Integer ARow, Integer ACol, bool& IsFixed) {
        grdCropAreasIsFixedCell(Sender, ARow, ACol, IsFixed);
    };
    Grid.OnGetCellColor = [this](TObject* Sender, Integer ARow, Integer ACol, TGridDrawState AState,
                                 TBrush* ABrush, TFont* AFont) {
        grdCropAreasGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
    };
    Grid.OnGetCellBorder = [this](TObject* Sender, Integer ARow, Integer ACol, TPen* APen, TCellBorders& Borders) {
        grdCropAreasGetCellBorder(Sender, ARow, ACol, APen, Borders);
    };
    Grid.OnGetAlignment = [this](TObject* Sender, Integer ARow, Integer ACol, TAlignment& HAlign,
                                 TVAlignment& VAlign) { grdCropAreasGetAlignment(Sender, ARow, ACol, HAlign, VAlign); };
}

// May be called again for another project: merges, sizes and texts of the previous one are
// replaced. With 3 points the grid gets 5 columns; with none, only the margin and the name column
// remain.
void TfraCropAreas::AssignProject(const TDWProject& Project) {
    const TAbstractionPoints& Points = *Project.AbstractionPoints();
    TVarErozidOvur& Grid = *grdCropAreas();
    const Integer N = Points.Count();
    Grid.BeginUpdate();
    // The old merges go before the size changes, since the heading merge spans as many columns as
    // the previous project had points.
    Grid.SplitAllCells();
    Grid.SetColCount(N + FirstPointCol);
    Grid.SetRowCount(FirstCropRow + 1);
    Grid.ClearRows(0, Grid.RowCount());
    // The column grid paints a cell in its column's colour.
    for (Integer C = 0; C < Grid.Columns()->Count(); ++C)
        Grid.Columns()->Items(C)->SetColor(LightGrey);
    Grid.SetColWidths(0, ScaledWidth(5));
    Grid.SetColWidths(ColName, ScaledWidth(145));
    for (Integer I = 0; I < N; ++I)
        Grid.SetColWidths(FirstPointCol + I, ScaledWidth(I == N - 1 ? 180 : 80));
    // The name column's two heading rows become one cell. Cell coordinates here are column first,
    // then width and height, whereas the event handlers receive the row first.
    Grid.MergeCells(ColName, RowPoints, 1, 2);
    // Without points there is no column for the heading, nor anything to merge.
    if (N > 0) {
        Grid.SetCells(FirstPointCol, RowPoints, u"Abstraction Points");
        Grid.MergeCells(FirstPointCol, RowPoints, N, 1);
    }
    Grid.SetCells(ColName, RowIntake, u"Intake Area");
    Grid.SetCells(ColName, RowUnits, u"Korvalis Crops");
    for (Integer I = 0; I < N; ++I) {
        const TAbstractionPoint& Point = *Points.Items(I);
        Grid.SetCells(FirstPointCol + I, RowCaptions, Point.Caption());
        Grid.SetCells(FirstPointCol + I, RowIntake, IntToStr(Point.Area()));
        Grid.SetCells(FirstPointCol + I, RowUnits, u"[ha]");
    }
    Grid.EndUpdate();
    LoadCropAreas(Points);
}

// Rewrites the crop rows only; the columns must already match Points, as AssignProject arranges.
// Five crops give nine rows.
void TfraCropAreas::LoadCropAreas(const TAbstractionPoints& Points) {
    TVarErozidOvur& Grid = *grdCropAreas();
    Grid.SetRowCount(Points.CropCount() + FirstCropRow);
    for (Integer K = 0; K < Points.CropCount(); ++K) {
        const TKorvalisCrop* Grouping = Points.Crops(K);
        const Integer Row = FirstCropRow + K;
        Grid.SetCells(0, Row, String());
        Grid.SetCells(ColName, Row, Grouping->KV_NameE);
        for (Integer I = 0; I < Points.Count(); ++I) {
            // A point may have no entry for a crop; it then shows "-", which keeps it apart from a
            // recorded area of 0.
            const TCropData* Data = Points.Items(I)->Find(Grouping);
            Grid.SetCells(FirstPointCol + I, Row, Data ? IntToStr(Data->Area_ha()) : String(u"-"));
        }
    }
    // Without crops there is no row to put the cursor on.
    if (Grid.RowCount() > FirstCropRow) Grid.SetRow(FirstCropRow);
    // On a page not yet shown the grid has no height, and the cursor's row
    // would scroll the intake-area and unit rows away: it opens at the top.
    Grid.SetTopRow(Grid.FixedRows());
}

// The total is known by its caption, in any letter case, and not by its position. The test on the
// row keeps the headings out of it.
bool TfraCropAreas::IsTotalRow(Integer ARow) const {
    return ARow >= FirstCropRow && SameText(grdCropAreas()->Cells(ColName, ARow), u"total");
}

void TfraCropAreas::grdCropAreasIsFixedCell(TObject*, Integer ARow, Integer, bool& IsFixed) {
    // Sets the flag and never clears it, so a cell already fixed stays fixed.
    if (ARow == RowUnits || IsTotalRow(ARow)) IsFixed = true;
}

void TfraCropAreas::grdCropAreasGetCellColor(TObject*, Integer ARow, Integer ACol, TGridDrawState, TBrush* ABrush,
                                             TFont* AFont) {
    TVarErozidOvur& Grid = *grdCropAreas();
    // Starts from the grid's own fixed area and lets the handler below add the units and total
    // rows, so colouring and fixing follow the same rule.
    bool Fixed = ARow < Grid.FixedRows() || ACol < Grid.FixedCols();
    grdCropAreasIsFixedCell(&Grid, ARow, ACol, Fixed);
    if (Fixed) {
        AFont->Assign(Font());
        if (ARow != RowPoints) AFont->SetName(u"Arial Narrow");
    } else if (ARow < FirstCropRow) {
        ABrush->SetColor(LightYellow);
    }
}

void TfraCropAreas::grdCropAreasGetCellBorder(TObject*, Integer ARow, Integer, TPen*, TCellBorders& Borders) {
    // The total row is framed on all four sides of its cells; other rows keep the borders they
    // came with.
    if (IsTotalRow(ARow)) Borders = TCellBorders{cbTop, cbLeft, cbRight, cbBottom};
}

void TfraCropAreas::grdCropAreasGetAlignment(TObject*, Integer ARow, Integer ACol, TAlignment& HAlign,
                                             TVAlignment&) {
    // Numbers, units and point captions are set to the right; the top heading row and the name
    // column stay left.
    HAlign = ARow == RowPoints || ACol <= ColName ? taLeftJustify : taRightJustify;
}
