// The grid's painting: DrawCell for every shown cell, fixed ones and the
// partly shown last ones included, with its draw state; with DefaultDrawing
// the grid also fills the cells, draws the grid lines and the focus frame.

#include "vcl/Grids.h"

#include <algorithm>

// Paints the grid in one pass over the rows and columns in view. It takes a snapshot of both axes,
// the selection and the focus, clears the background, then works out a draw state for each cell
// that touches the clip rectangle and hands it to DrawCell. With FDefaultDrawing set, the fill
// goes before DrawCell and the focus frame and grid lines come after it; otherwise DrawCell gets a
// prepared brush and font and does the rest.
void TCustomGrid::Paint() {
    TCanvas* C = Canvas();
    const TRect Clip = C->ClipRect();
    const TAxis H = Horz();
    const TAxis V = Vert();
    const TGridRect Sel = Selection();
    const bool HasFocus = HandleAllocated() && Focused();
    const Integer LastCol = H.LastShown();
    const Integer LastRow = V.LastShown();

    if (FDefaultDrawing) {
        C->Brush()->SetColor(Color());
        C->FillRect(ClientRect());
    }
    // An axis shows its fixed cells and those from First on. With FixedCount 1 and First 5, index
    // 0 and 5 onwards pass, while 1 to 4 are scrolled away.
    auto Shown = [](const TAxis& Axis, Integer Index) {
        return Index < Axis.FixedCount || Index >= Axis.First;
    };
    if (!FDefaultDrawing) {
        // What no cell covers, right of the last column and below the last
        // row, shows the grid's colour: the window's surface keeps whatever
        // was drawn there before (another page's controls, a scrolled row).
        const TRect Client = ClientRect();
        const Integer Right = H.ShownEnd(), Bottom = V.ShownEnd();
        C->Brush()->SetColor(Color());
        if (Right < Client.Right) C->FillRect({Right, Client.Top, Client.Right, Client.Bottom});
        // This strip stops at Right because the strip above already reaches down to the client's
        // bottom, corner included.
        if (Bottom < Client.Bottom) C->FillRect({Client.Left, Bottom, std::min(Right, Client.Right), Client.Bottom});
    }
    for (Integer R = 0; R <= LastRow; ++R) {
        if (!Shown(V, R) || V.Size(R) == 0) continue;
        const Integer Y = V.Start(R);
        if (Y < 0) continue;
        for (Integer Cl = 0; Cl <= LastCol; ++Cl) {
            if (!Shown(H, Cl) || H.Size(Cl) == 0) continue;
            const Integer X = H.Start(Cl);
            if (X < 0) continue;
            const TRect Cell{X, Y, X + H.Size(Cl), Y + V.Size(R)};
            // The clip test counts the grid line as part of the cell. A cell from 0 to 64 with a
            // line of width 1 ends at 65, so a clip rectangle starting at 64 still repaints it.
            const TRect WithLines{X, Y, Cell.Right + FGridLineWidth, Cell.Bottom + FGridLineWidth};
            if (WithLines.Right <= Clip.Left || WithLines.Left >= Clip.Right ||
                WithLines.Bottom <= Clip.Top || WithLines.Top >= Clip.Bottom)
                continue;
            const bool Fixed = Cl < FFixedCols || R < FFixedRows;
            TGridDrawState State;
            bool FocusedCell = false;
            if (Fixed) {
                State.Include(gdFixed);
            } else {
                FocusedCell = HasFocus && Cl == FCurrent.X && R == FCurrent.Y;
                if (FocusedCell) State.Include(gdFocused);
                // The focused cell counts as selected only with goDrawFocusSelected or
                // goRowSelect; other cells need just to lie within the selection.
                if (Sel.Contains(Cl, R) && (!FocusedCell || FOptions.Contains(goDrawFocusSelected) ||
                                            FOptions.Contains(goRowSelect)))
                    State.Include(gdSelected);
                if (FOptions.Contains(goRowSelect) && R == FCurrent.Y) State.Include(gdRowSelected);
            }
            // Reset for each cell, or the highlight colour set below, or a change made in
            // DrawCell, would carry over to the next one.
            C->Font()->Assign(Font());
            if (FDefaultDrawing) {
                if (Fixed) {
                    C->Brush()->SetColor(FFixedColor);
                } else if (State.Contains(gdSelected)) {
                    C->Brush()->SetColor(clHighlight);
                    C->Font()->SetColor(clHighlightText);
                } else {
                    C->Brush()->SetColor(Color());
                }
                C->FillRect(Cell);
            } else {
                C->Brush()->SetColor(Fixed ? FFixedColor : Color());
            }
            DrawCell(Cl, R, Cell, State);
            if (!FDefaultDrawing) continue;
            // No frame while the inplace editor is open, nor with row selection.
            if (FocusedCell && !FOptions.Contains(goRowSelect) && !(FEditorMode && FInplaceEdit))
                C->DrawFocusRect(Cell);
            if (FGridLineWidth > 0) {
                const bool Vertical = FOptions.Contains(Fixed ? goFixedVertLine : goVertLine);
                const bool Horizontal = FOptions.Contains(Fixed ? goFixedHorzLine : goHorzLine);
                C->Brush()->SetColor(Fixed ? clBlack : clSilver);
                // Both strips include the corner at the lower right, so it is filled even when
                // just one kind of line is on.
                if (Vertical) C->FillRect({Cell.Right, Cell.Top, WithLines.Right, WithLines.Bottom});
                if (Horizontal) C->FillRect({Cell.Left, Cell.Bottom, WithLines.Right, WithLines.Bottom});
            }
        }
    }
}
