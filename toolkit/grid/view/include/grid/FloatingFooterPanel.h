#pragma once
// The floating footer's bar: the panel along the grid's bottom edge that
// stays in place while the rows scroll. By the footer's style it shows the
// grid's last row kept fixed, a preview of one column of the current row, a
// template filled with values of the current row, or what the application
// paints. It shows hints and balloon tool tips for its cells and reports a
// click as a click on the grid's last row.

#include "grid/GridPanels.h"
#include "windowing/Window.h"

#include <functional>

class TZirOvararIzaz;

// Paints the footer: Sender is the panel, AColumn the column to paint (the
// footer's Column for the preview and custom styles), ARect the area.
using TFooterPaintEvent = std::function<void(TObject* Sender, Integer AColumn, TCanvas* Canvas, TRect ARect)>;

class TFloatingFooterPanel : public TFooterPanel {
    RTL_CLASS(TFloatingFooterPanel)
public:
    // The owner must be a final string grid; any other owner leaves a plain
    // panel that paints nothing.
    explicit TFloatingFooterPanel(TComponent* AOwner);
    void BeforeDestruction() override;

    // The cell of the footer at (X, Y): the row is always the grid's last;
    // the column is the fixed column under X, else the scrolled column under
    // it (the last column beyond the last one).
    void MouseToCell(Integer X, Integer Y, Integer& C, Integer& R);
    // The width of the visible cells: the fixed columns and the columns from
    // the grid's LeftCol to the last.
    Integer FooterWidth();
    // R mirrored across the panel for a right-to-left grid; otherwise R.
    TRect MirrorRect(const TRect& R);
    // Every "<#n>" replaced by the text of column n of the current row; a tag
    // whose n is no integer is dropped; "<#" without a closing ">" leaves the
    // rest of the template as it is.
    String ExpandTemplate(const String& Template);

    // The balloon tool tip of the panel (0 when none was made).
    winapi::HWND BalloonWindow() const { return FHToolTip; }
    // The column of the last hint (-1 none) and the cell of the last balloon.
    Integer LastHintCol() const { return FLastHintCol; }
    TPoint LastBalloonCell() const { return FLastBalloonCell; }
    // The width the last paint covered (the top line's length).
    Integer PaintedWidth() const { return FPaintedWidth; }

protected:
    void CreateHandle() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void WndProc(TMessage& Message) override;

    // The four styles; each answers the width it painted.
    Integer PaintLastRow();
    Integer PaintColumnPreview();
    Integer PaintCustomPreview();
    Integer PaintCustom();

    void InitBalloon();
    void CreateBalloonWindow();
    void AddBalloonTool(Integer Icon, const String& Text, const String& Title);

private:
    // The column under X, walking the fixed columns and then the columns
    // from LeftCol; -1 beyond the last column.
    Integer ColumnAt(Integer X);
    void HintShow(TMessage& Message);
    void BalloonText(TMessage& Message);
    void DestroyBalloon();
    // Fills the area of Width at the bar's start (its end for a
    // right-to-left grid) with the footer colour and frames it; the rest
    // keeps the grid's colour.
    TRect FillPreviewArea(Integer Width);

    TZirOvararIzaz* FGrid = nullptr;
    Integer FLastHintCol = -1;
    winapi::HWND FHToolTip = nullptr;
    bool FBalloonInit = false;
    TPoint FLastBalloonCell{0, 0};
    String FBalloonBuffer;
    Integer FPaintedWidth = 0;
};
