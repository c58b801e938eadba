#pragma once
// Where a grid paints its sort marker.

#include "ViewTestSupport.h"
#include "rtl/Convert.h"
#include "windowing/Paint.h"

// Paints a right-to-left grid of five columns 90 wide filling a 500 by 200
// form, sorted on column 2 then 3 with the sort marker and the sort index
// shown: the marker's yellow pixels in the header of column 1, the next one.
inline Integer RightToLeftSortMarkerPixelsInTheNextHeader(TForm* Form, TZirOvararIzaz* Grid) {
    Form->SetBounds(0, 0, 500, 200);
    Grid->SetAlign(alClient);
    Grid->SetColCount(5);
    Grid->SetRowCount(4);
    Grid->SetDefaultColWidth(90);
    for (Integer c = 1; c < 5; ++c) Grid->SetCells(c, 0, u"Head " + IntToStr(c));
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(2);
    Grid->SortIndexes()->AddIndex(2, true);
    Grid->SortIndexes()->AddIndex(3, false);
    Grid->SortSettings()->SetIndexShow(true);
    Grid->SetBiDiMode(bdRightToLeft);
    Form->Show();
    Application->ProcessMessages();
    Grid->Repaint();
    Application->ProcessMessages();
    const TRect H1 = Grid->CellRect(1, 0);
    Integer Yellow = 0;
    for (Integer x = H1.Left; x < H1.Right; ++x)
        for (Integer y = H1.Top; y < H1.Bottom; ++y)
            Yellow += (WindowPixel(Grid->Handle(), x, y) & 0xFFFFFF) == 0x00FFFF;
    return Yellow;
}
