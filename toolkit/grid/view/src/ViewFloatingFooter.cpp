// The floating footer: how the grid answers the footer settings (showing
// and sizing the bar, the extra row of the preview styles, the per-column
// calculation kind) and the bar itself, its four paint styles, clicks,
// hints and balloon tool tips.

#include "grid/BalloonText.h"
#include "grid/FloatingFooterPanel.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/MarkupText.h"
#include "gridbase/RarEvad.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "vcl/RichEdit.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace winapi;

namespace {

constexpr Integer ErrorIcon = 3;
// A balloon in BalloonText starts with this icon; a balloon set on the cell, and then
// OnCellBalloon, may replace it.
constexpr Integer InformationIcon = 1;
constexpr TColor FrameShadow = 0x808080;

// Under these looks, unless the grid is flat, PaintLastRow draws a white line at the left of each
// cell if vertical lines are on, and insets the cells by a pixel if horizontal lines are on.
bool LightLook(TGridLook Look) {
    return Look == glSoft || Look == glDOV || Look == glXP || Look == glVista;
}

// Every kind other than average, minimum and maximum reads as a sum, so a kind from outside these
// four does not survive being read here and stored back through ColumnCalcTypeOf.
TCalcType CalcTypeOf(TColumnCalcType Kind) {
    switch (Kind) {
    case acAVG: return ctAvg;
    case acMIN: return ctMin;
    case acMAX: return ctMax;
    default: return ctSum;
    }
}

TColumnCalcType ColumnCalcTypeOf(TCalcType Kind) {
    switch (Kind) {
    case ctAvg: return acAVG;
    case ctMin: return acMIN;
    case ctMax: return acMAX;
    default: return acSUM;
    }
}

} // namespace

// ---- The grid's side ---------------------------------------------------------------------------------------

TFooterPanel* TZirOvararIzaz::CreateFooterPanel() {
    // The grid is passed as owner, and the panel's constructor takes its FGrid from that owner.
    return Create<TFloatingFooterPanel>(this);
}

// Null when there is no panel yet, and also when the panel is of another class.
TFloatingFooterPanel* TZirOvararIzaz::FloatingFooterPanel() const {
    return dynamic_cast<TFloatingFooterPanel*>(FooterPanel());
}

void TZirOvararIzaz::RepaintFooterPanel() {
    if (FooterPanel()) FooterPanel()->Invalidate();
}

// The preview styles need one row more than the data while the footer is visible. RowAdded
// remembers that the row is there, so repeated calls change nothing: 10 rows become 11 once, and
// go back to 10 when the footer is hidden or the style becomes fsFixedLastRow. Changing the row
// count without the flag would add or drop a row too many on the next call.
void TZirOvararIzaz::UpdateFooterRow() {
    TFloatingFooter* F = FloatingFooter();
    if ((F->FooterStyle() == fsFixedLastRow || !F->Visible()) && F->RowAdded()) {
        SetRowCount(RowCount() - 1);
        F->SetRowAdded(false);
    } else if (F->FooterStyle() != fsFixedLastRow && F->Visible() && !F->RowAdded()) {
        SetRowCount(RowCount() + 1);
        F->SetRowAdded(true);
    }
}

void TZirOvararIzaz::FloatingFooterVisibleChanged() {
    TFloatingFooter* F = FloatingFooter();
    const bool Shown = F->Visible();
    if (TFooterPanel* P = FooterPanel()) {
        // One pixel less than the set height, then scaled: a height of 25 at a scale of 1.5 gives
        // 24 * 1.5 = 36. A hidden bar gets height 0.
        P->SetHeight(Shown ? Integer(Round((F->Height() - 1) * DPIScale())) : 0);
        P->SetVisible(Shown);
    }
    // Read after the panel was shown or hidden above, so it reflects the new state; without a
    // panel no fixed footer is counted.
    const bool PanelShown = FooterPanel() && FooterPanel()->Visible();
    SetFixedFooters(PanelShown && F->FooterStyle() == fsFixedLastRow ? 1 : 0);
    // In the designer the row count stays as it is set there.
    if (!IsDesigning()) {
        UpdateFooterRow();
        if (FixedRows() > 0) SetFixedRowAlways(true);
    }
    SetHideLastRow(F->FooterStyle() == fsFixedLastRow && Shown);
    FooterVisibilityChanged();
    Invalidate();
}

void TZirOvararIzaz::FloatingFooterStyleChanged() {
    if (!IsDesigning()) UpdateFooterRow();
    SetHideLastRow(FloatingFooter()->Visible());
    Invalidate();
    RepaintFooterPanel();
}

// A height of zero or less is ignored and leaves the bar at its present size.
void TZirOvararIzaz::FloatingFooterHeightChanged() {
    const Integer H = FloatingFooter()->Height();
    if (FooterPanel() && H > 0) FooterPanel()->SetHeight(Integer(Round((H - 1) * DPIScale())));
}

void TZirOvararIzaz::FloatingFooterShowHintChanged() {
    if (FooterPanel()) FooterPanel()->SetShowHint(FloatingFooter()->ShowHint());
}

// The kind is kept with the cell in the column's last row, not with the column, so which cell
// answers depends on the current row count. A cell without properties, or a grid without rows,
// counts as a sum; the properties are tested first because the object is dereferenced right after.
TCalcType TZirOvararIzaz::FooterColumnCalc(Integer ACol) {
    const Integer LastRow = RowCount() - 1;
    if (LastRow < 0 || !HasCellProperties(ACol, LastRow)) return ctSum;
    return CalcTypeOf(GetRawObject(ACol, LastRow)->CalcType());
}

void TZirOvararIzaz::SetFooterColumnCalc(Integer ACol, TCalcType Value) {
    const Integer LastRow = RowCount() - 1;
    if (LastRow < 0) return;
    // Stored before the cell is updated, so that the update can work with the new kind.
    if (TCellProperties* P = CellProperties(ACol, LastRow)) P->SetCalcType(ColumnCalcTypeOf(Value));
    UpdateFooterCell(ACol, LastRow);
}

// ---- The bar -----------------------------------------------------------------------------------------------

const TClassInfo& TFloatingFooterPanel::StaticClassInfo() {
    // Built on the first call and shared by all later ones.
    static const TClassInfo Info = TClassBuilder<TFloatingFooterPanel, TFooterPanel>().Build();
    return Info;
}

// An owner that is not a grid leaves FGrid null, which is why the methods called from outside test
// it before use.
TFloatingFooterPanel::TFloatingFooterPanel(TComponent* AOwner) : TFooterPanel(AOwner) {
    FGrid = dynamic_cast<TZirOvararIzaz*>(AOwner);
    FBalloonBuffer.reserve(4098);
    // Out of sight until the footer is shown.
    SetVisible(false);
}

// The tool tip window goes first, while the panel is still whole.
void TFloatingFooterPanel::BeforeDestruction() {
    DestroyBalloon();
    TFooterPanel::BeforeDestruction();
}

void TFloatingFooterPanel::DestroyBalloon() {
    // The system may already have destroyed the tool tip together with the window that owns it, so
    // the handle is checked before use. Clearing it afterwards makes a second call harmless, as
    // DestroyWnd and BeforeDestruction both come here.
    if (FHToolTip && IsWindow(FHToolTip)) DestroyWindow(FHToolTip);
    FHToolTip = nullptr;
}

void TFloatingFooterPanel::CreateWnd() {
    TFooterPanel::CreateWnd();
    if (!FGrid) return;
    TFloatingFooter* F = FGrid->FloatingFooter();
    SetHeight(F->Visible() ? F->Height() : 0);
    if (FGrid->OnCreatedFloatingFooter) FGrid->OnCreatedFloatingFooter(FGrid);
}

void TFloatingFooterPanel::CreateHandle() {
    TFooterPanel::CreateHandle();
    // Only after the base has made the window, since the balloon's tool is registered on its
    // handle.
    if (FGrid && FGrid->Balloon()->Enable()) InitBalloon();
}

void TFloatingFooterPanel::DestroyWnd() {
    DestroyBalloon();
    // Lets InitBalloon build the tool tip anew when the window is recreated; with the flag still
    // set it would return at once and the new window would have no balloons.
    FBalloonInit = false;
    TFooterPanel::DestroyWnd();
}

// ---- Geometry ----

// A program may give many columns the largest width: the sum is taken
// wide and held to half the Integer range, so the rectangles built from it
// stay valid.
Integer TFloatingFooterPanel::FooterWidth() {
    if (!FGrid) return 0;
    constexpr Int64 Most = std::numeric_limits<Integer>::max() / 2;
    Int64 W = 0;
    for (Integer c = 0; c < FGrid->FixedCols() && W < Most; ++c)
        W += FGrid->ColWidths(c);
    // Columns scrolled out on the left do not count. With a fixed column of 20, then 50, 60 and
    // 70, and LeftCol 2, the width is 20 + 60 + 70 = 150.
    for (Integer c = FGrid->LeftCol(); c < FGrid->ColCount() && W < Most; ++c)
        W += FGrid->ColWidths(c);
    return Integer(std::min(W, Most));
}

// In a right-to-left grid each edge is mirrored but the two are not swapped: in a bar 200 wide,
// 0..50 becomes Left 200, Right 150. Code that needs Left below Right must order them itself, as
// FillPreviewArea does.
TRect TFloatingFooterPanel::MirrorRect(const TRect& R) {
    if (!FGrid || !FGrid->UseRightToLeftAlignment()) return R;
    const Integer W = ClientWidth();
    return TRect(W - R.Left, R.Top, W - R.Right, R.Bottom);
}

// Walks the columns in display order, the fixed ones and then those from LeftCol, and returns the
// first whose right edge lies beyond X. With widths 20 and 60, X 19 is in the first and X 20 in
// the second. Past the last column the result is -1. The caller must have checked FGrid.
Integer TFloatingFooterPanel::ColumnAt(Integer X) {
    Int64 Sum = 0;
    for (Integer c = 0; c < FGrid->FixedCols(); ++c) {
        Sum += FGrid->ColWidths(c);
        if (X < Sum) return c;
    }
    for (Integer c = FGrid->LeftCol(); c < FGrid->ColCount(); ++c) {
        Sum += FGrid->ColWidths(c);
        if (X < Sum) return c;
    }
    return -1;
}

// The bar stands for the grid's last row whatever Y is. A point right of the last column counts as
// that column, unlike in ColumnAt. C stays -1 in a grid without columns, and R is -1 in one
// without rows, so callers test both.
void TFloatingFooterPanel::MouseToCell(Integer X, Integer Y, Integer& C, Integer& R) {
    (void)Y;
    C = R = -1;
    if (!FGrid) return;
    R = FGrid->RowCount() - 1;
    C = ColumnAt(X);
    if (C < 0) C = FGrid->ColCount() - 1;
}

// Replaces each "<#n>" by the text of column n in the grid's current row. In "Total: <#2> pcs" the
// tag opens at 7 and closes at 10, so one character from 9 is read as the column; if that cell
// holds 15, the result is "Total: 15 pcs".
String TFloatingFooterPanel::ExpandTemplate(const String& Template) {
    String Result;
    size_t At = 0;
    while (At < Template.size()) {
        const size_t Open = Template.find(u"<#", At);
        if (Open == String::npos) break;
        const size_t Close = Template.find(u'>', Open + 2);
        // An open tag without its end is no tag: the rest shows as it is.
        if (Close == String::npos) break;
        Result += Template.substr(At, Open - At);
        // A tag whose content is not a number is dropped without a replacement.
        Integer Column = 0;
        if (FGrid && TryStrToInt(Template.substr(Open + 2, Close - Open - 2), Column))
            Result += FGrid->Cells(Column, FGrid->Row());
        // Scanning goes on behind the tag in the template, so a tag inside an inserted cell text
        // is not expanded.
        At = Close + 1;
    }
    if (At < Template.size()) Result += Template.substr(At);
    return Result;
}

// ---- Painting ----

void TFloatingFooterPanel::Paint() {
    if (!FGrid) return;
    SetBiDiMode(FGrid->BiDiMode());
    TFloatingFooter* F = FGrid->FloatingFooter();
    Integer W = 0;
    switch (F->FooterStyle()) {
    case fsFixedLastRow: W = PaintLastRow(); break;
    case fsColumnPreview: W = PaintColumnPreview(); break;
    case fsCustomPreview: W = PaintCustomPreview(); break;
    case fsCustomPaint: W = PaintCustom(); break;
    }
    // Each paint style returns how far it painted; the border line below ends there too.
    FPaintedWidth = W;
    // Drawn last, because the styles fill the area it crosses.
    if (F->BorderColor() != clNone) {
        TCanvas* Cv = Canvas();
        Cv->Pen()->SetWidth(1);
        Cv->Pen()->SetColor(F->BorderColor());
        Cv->MoveTo(0, 0);
        Cv->LineTo(W, 0);
    }
}

// Paints in layers: the background, the separator lines, then the cells over them. Returns the
// right edge of the last cell painted, or the left edge of the bar when there was none.
Integer TFloatingFooterPanel::PaintLastRow() {
    TCanvas* Cv = Canvas();
    TFloatingFooter* F = FGrid->FloatingFooter();
    const TRect Client = ClientRect();
    const Integer W = FooterWidth();
    const bool RTL = FGrid->UseRightToLeftAlignment();
    // The cells' width in the footer colour, the rest in the grid's.
    Cv->Brush()->SetStyle(bsSolid);
    Cv->Brush()->SetColor(F->Color());
    Cv->FillRect(MirrorRect(TRect(0, Client.Top, W, Client.Bottom)));
    if (W < Client.Right) {
        Cv->Brush()->SetColor(FGrid->Color());
        Cv->FillRect(MirrorRect(TRect(W, Client.Top, Client.Right, Client.Bottom)));
    }

    const bool VertLines = FGrid->Options().Contains(goFixedVertLine);
    const bool HorzLines = FGrid->Options().Contains(goFixedHorzLine);
    const bool Light = LightLook(FGrid->Look()) && !FGrid->Flat();
    const bool Inset = Light && HorzLines;
    // Mirrors a single coordinate for the lines, as MirrorRect does for rectangles.
    auto MX = [&](Integer X) { return RTL ? Client.Right - X : X; };

    // The columns the bar shows: the fixed ones, then the visible scrolled
    // ones that start within the bar (the widths of all columns may add up
    // past any coordinate).
    struct TFooterColumn {
        Integer Col;
        bool Fixed;
    };
    std::vector<TFooterColumn> Columns;
    Int64 Extent = 0;
    for (Integer c = 0; c < FGrid->FixedCols(); ++c) {
        Columns.push_back({c, true});
        Extent += FGrid->ColWidths(c);
    }
    // Stops once the columns reach past the bar. With a bar 200 wide, a fixed column of 20 and
    // scrolled ones of 100, the extent goes 20, 120, 220, so two scrolled columns are taken.
    // Hidden ones, of width zero, are left out.
    for (Integer c = FGrid->LeftCol(); c < FGrid->ColCount() && Extent <= Client.Right; ++c)
        if (FGrid->ColWidths(c) > 0) {
            Columns.push_back({c, false});
            Extent += FGrid->ColWidths(c);
        }

    // Cell separators.
    Cv->Pen()->SetWidth(1);
    Integer X = 0;
    for (const TFooterColumn& Column : Columns) {
        Cv->Pen()->SetColor(clWhite);
        Cv->MoveTo(MX(X), Client.Bottom);
        if (VertLines && Light) Cv->LineTo(MX(X), Client.Top);
        const Integer Left = X;
        X += FGrid->ColWidths(Column.Col);
        if (HorzLines) {
            Cv->Pen()->SetColor(FGrid->GridLineColor());
            Cv->MoveTo(MX(Left), Client.Top);
            Cv->LineTo(MX(X - 1), Client.Top);
        }
        // Under glVista only the fixed columns get a line at their right.
        if (VertLines && (Column.Fixed || FGrid->Look() != glVista)) {
            Cv->Pen()->SetColor(Column.Fixed ? FGrid->GridLineColor() : FrameShadow);
            Cv->MoveTo(MX(X - 1), Client.Top);
            Cv->LineTo(MX(X - 1), Client.Bottom);
        }
    }

    // The cells.
    const Integer Top = Client.Top + (HorzLines ? 1 : 0);
    const Integer LastRow = FGrid->RowCount() - 1;
    // The bar's columns are displayed ones: a merge shows over its shown
    // columns, its first shown cell standing for it.
    // The right edge of a cell from L: it reaches to the end of its area.
    auto RightOf = [&](Integer Col, Integer L) {
        // Held to the last column, so that no width is asked for beyond the grid.
        const Integer Last = std::min(FGrid->ShownMergeArea(Col, LastRow).Right, FGrid->ColCount() - 1);
        Integer Width = 0;
        for (Integer c = Col; c <= Last; ++c)
            Width += FGrid->ColWidths(c);
        // The last pixel inside the cell: from L 20 with widths 60 and 40 it is 119.
        return L + Width - 1;
    };
    Integer L = Client.Left;
    Integer LastRight = L;
    for (const TFooterColumn& Column : Columns) {
        const Integer Col = Column.Col;
        const TPoint Shown = FGrid->ShownBaseCell(Col, LastRow);
        const bool Stands = Shown.X == Col && Shown.Y == LastRow;
        if (Column.Fixed) {
            // A covered fixed cell needs no painting, as the width of its base, from RightOf,
            // already spans it.
            if (!Stands) continue;
            const Integer R = RightOf(Col, L);
            TRect Cell(Inset ? L + 1 : L, Top, R, Client.Bottom);
            FGrid->DrawCellContent(Cv, Col, LastRow, MirrorRect(Cell), TGridDrawState{gdFixed});
            L = Inset ? R + 1 : R;
            LastRight = R;
            continue;
        }
        // A covered cell whose base lies in the bar already is part of it;
        // one whose base is scrolled out paints the base here.
        Integer BaseCol = Col, BaseRow = LastRow;
        if (!Stands) {
            if (Shown.X >= FGrid->LeftCol() || Shown.X < FGrid->FixedCols()) continue;
            BaseCol = Shown.X;
            BaseRow = Shown.Y;
        }
        const Integer R = RightOf(Col, L);
        // Both forms lead to the same next start. For L 20 and width 60, R is 79: an inset cell
        // spans 21..79 and the next starts at 79 + 1, a plain one spans 20..80 and the next starts
        // at 80.
        TRect Cell(Inset ? L + 1 : L, Top, Inset ? R : R + 1, Client.Bottom);
        const TRect Target = MirrorRect(Cell);
        // OnGetCellColor and Colors take the stored column, while OnFooterPaint and
        // DrawCellContent take the displayed one; mixing them up shows the wrong cell once the two
        // numberings differ.
        const Integer Real = FGrid->RealColIndex(BaseCol);
        if (FGrid->OnGetCellColor) {
            TBrush Brush;
            // Preset so that a handler which sets no colour can be told from one that does.
            Brush.SetColor(clNone);
            TFont Font;
            FGrid->OnGetCellColor(FGrid, LastRow, Real, TGridDrawState{gdFixed}, &Brush, &Font);
            if (Brush.Color() != clNone) {
                Cv->Brush()->SetColor(Brush.Color());
                Cv->FillRect(Target);
            }
        }
        // Filled after the handler's colour, so a colour set on the cell itself wins.
        const TColor CellColor = FGrid->Colors(Real, LastRow);
        if (CellColor != clNone) {
            Cv->Brush()->SetColor(CellColor);
            Cv->FillRect(Target);
        }
        // A handler replaces the drawing of the scrolled cells altogether; the fixed ones above
        // are drawn by the grid in either case.
        if (FGrid->OnFooterPaint)
            FGrid->OnFooterPaint(this, BaseCol, Cv, Target);
        else
            FGrid->DrawCellContent(Cv, BaseCol, BaseRow, Target, TGridDrawState{gdFixed});
        L = Cell.Right + (Inset ? 1 : 0);
        LastRight = Cell.Right;
    }
    return LastRight;
}

// Fills the first Width pixels of the bar in the footer colour, draws a frame around them and
// returns the area with its edges in order.
TRect TFloatingFooterPanel::FillPreviewArea(Integer Width) {
    TCanvas* Cv = Canvas();
    const TRect Client = ClientRect();
    const TRect Area = MirrorRect(TRect(0, Client.Top, Width, Client.Bottom));
    // The mirrored rectangle may have Left above Right, which the frame's coordinates below could
    // not work with.
    const TRect Box(std::min(Area.Left, Area.Right), Area.Top, std::max(Area.Left, Area.Right), Area.Bottom);
    const TColor Back = FGrid->FloatingFooter()->Color();
    Cv->Brush()->SetStyle(bsSolid);
    Cv->Brush()->SetColor(Back);
    Cv->Pen()->SetWidth(1);
    Cv->Pen()->SetColor(Back);
    Cv->FillRect(Box);
    if (Box.Right > Box.Left && Box.Bottom > Box.Top) {
        Cv->Pen()->SetColor(FrameShadow);
        Cv->MoveTo(Box.Left, Box.Bottom - 1);
        Cv->LineTo(Box.Right - 1, Box.Bottom - 1);
        Cv->LineTo(Box.Right - 1, Box.Top - 1);
        Cv->Pen()->SetColor(clWhite);
        Cv->MoveTo(Box.Left, Box.Bottom - 1);
        Cv->LineTo(Box.Left, Box.Top);
        Cv->LineTo(Box.Right - 1, Box.Top);
    }
    return Box;
}

// Shows one cell, the footer's chosen column in the grid's current row, across the whole width of
// the columns.
Integer TFloatingFooterPanel::PaintColumnPreview() {
    TCanvas* Cv = Canvas();
    TFloatingFooter* F = FGrid->FloatingFooter();
    const TRect Client = ClientRect();
    const Integer W = FooterWidth();
    FillPreviewArea(W);
    const TColor OldSelectionText = FGrid->SelectionTextColor();
    // Holds only while the cell or the handler draws; the grid's own colour is put back
    // afterwards.
    FGrid->SetSelectionTextColor(clBlack);
    const TRect Target = MirrorRect(TRect(0, Client.Top, W, Client.Bottom));
    if (FGrid->OnFooterPaint)
        FGrid->OnFooterPaint(this, F->Column(), Cv, Target);
    else
        FGrid->DrawCellContent(Cv, F->Column(), FGrid->Row(), Target, TGridDrawState{});
    FGrid->SetSelectionTextColor(OldSelectionText);
    if (W < Client.Right) {
        Cv->Brush()->SetColor(FGrid->Color());
        Cv->FillRect(MirrorRect(TRect(W, Client.Top, Client.Right, Client.Bottom)));
    }
    return W;
}

// At design time the template is shown as typed; at run time its column tags are filled in first
// and the result is then drawn as markup, so markup in a cell's text takes effect too.
Integer TFloatingFooterPanel::PaintCustomPreview() {
    TCanvas* Cv = Canvas();
    TFloatingFooter* F = FGrid->FloatingFooter();
    const TRect Client = ClientRect();
    const Integer W = FooterWidth();
    const TRect Area = FillPreviewArea(W);
    const TColor OldSelectionText = FGrid->SelectionTextColor();
    FGrid->SetSelectionTextColor(clBlack);
    // Keeps the text from painting its own background over the area just filled. It has to be
    // solid again before the fill further down.
    Cv->Brush()->SetStyle(bsClear);
    if (FGrid->IsDesigning()) {
        TRect R = Area;
        Cv->TextRect(R, F->CustomTemplate(), TTextFormat{});
    } else {
        TMarkupDrawParams P;
        P.Canvas = Cv;
        P.Text = ExpandTemplate(F->CustomTemplate());
        // Both edges move down by 2, so the text sits lower but keeps the full height.
        P.Rect = TRect(Area.Left, Area.Top + 2, Area.Right, Area.Bottom + 2);
        P.Images = FGrid->GridImages();
        P.PictureContainer = FGrid->PictureContainer();
        P.PictureCache = FGrid->PictureCache();
        P.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
        P.ShadowColor = FrameShadow;
        P.AnchorColor = FGrid->URLColor();
        P.StretchImages = !FGrid->EnhTextSize();
        P.ImageScale = 1;
        P.BiDiMode = Byte(FGrid->BiDiMode());
        TMarkupDrawResult Result;
        DrawMarkupOnCanvas(P, Result);
    }
    Cv->Brush()->SetStyle(bsSolid);
    FGrid->SetSelectionTextColor(OldSelectionText);
    if (W < Client.Right) {
        Cv->Brush()->SetColor(FGrid->Color());
        Cv->FillRect(MirrorRect(TRect(W, Client.Top, Client.Right, Client.Bottom)));
    }
    return W;
}

// The handler paints everything, including the background; without one only the border line can
// appear. The full width is returned so that this line spans the bar.
Integer TFloatingFooterPanel::PaintCustom() {
    if (FGrid->OnFooterPaint)
        FGrid->OnFooterPaint(this, FGrid->FloatingFooter()->Column(), Canvas(), MirrorRect(ClientRect()));
    return ClientWidth();
}

// ---- Mouse, hints and balloons ----

void TFloatingFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TFooterPanel::MouseUp(Button, Shift, X, Y);
    if (!FGrid) return;
    Integer C = -1, R = -1;
    MouseToCell(X, Y, C, R);
    if (FGrid->OnClick) FGrid->OnClick(FGrid);
    // The row comes first here, the other way round from MouseToCell.
    FGrid->DoClickCell(FGrid->RowCount() - 1, C);
}

void TFloatingFooterPanel::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TFooterPanel::MouseMove(Shift, X, Y);
    if (!FGrid) return;
    Integer C = -1, R = -1;
    MouseToCell(X, Y, C, R);
    if (FLastBalloonCell.X >= -1 && FLastBalloonCell.Y >= -1 && FGrid->Balloon()->Enable()) {
        // Base cells are compared, so moving across a merged area keeps its balloon open. With no
        // cell under the mouse the raw -1 values are compared instead.
        const TPoint Base = C >= 0 && R >= 0 ? FGrid->ShownBaseCell(C, R) : TPoint{C, R};
        if (Base.X != FLastBalloonCell.X || Base.Y != FLastBalloonCell.Y) {
            if (FHToolTip) SendMessage(FHToolTip, TTM_POP, 0, 0);
            FLastBalloonCell = TPoint{-1, -1};
        }
    }
    // FLastHintCol is negative until a hint has been asked for, so a hint is cancelled only on
    // moving from its column to another.
    if (ShowHint() && FLastHintCol >= 0 && FLastHintCol != C) {
        if (Application) Application->CancelHint();
        FLastHintCol = C;
    }
}

void TFloatingFooterPanel::HintShow(TMessage& Message) {
    auto* Info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (FGrid && Info) {
        // ColumnAt and not MouseToCell, so the empty space right of the last column does not ask
        // for the last column's hint.
        const Integer Column = ColumnAt(Info->CursorPos.X);
        if (Column >= 0) {
            if (FGrid->OnGridHint) FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, Column, Info->HintStr);
            FLastHintCol = ShowHint() ? Column : -1;
        }
    }
    // Zero lets the hint appear, any other result holds it back.
    Message.Result = ShowHint() ? 0 : 1;
}

// Answers the tool tip's request for text. The cell's own text comes first, a balloon set on the
// cell replaces it, and OnCellBalloon has the last word on title, text and icon.
void TFloatingFooterPanel::BalloonText(TMessage& Message) {
    auto* Info = reinterpret_cast<NMTTDISPINFOW*>(Message.LParam);
    TPoint Mouse;
    // The request carries no mouse position, so the present one is taken.
    GetCursorPos(Mouse);
    Mouse = ScreenToClient(Mouse);
    Integer C = -1, R = -1;
    MouseToCell(Mouse.X, Mouse.Y, C, R);
    if (C >= 0 && R >= 0) {
        const TPoint Base = FGrid->ShownBaseCell(C, R);
        C = Base.X;
        R = Base.Y;
    }
    const bool HasCell = C >= 0 && R >= 0;
    // C is displayed; the texts are kept by stored column.
    const Integer Real = HasCell ? FGrid->RealColIndex(C) : C;
    String Text;
    if (HasCell) {
        Text = FGrid->Cells(Real, R);
        switch (GetCellTextKind(Text, FGrid->EnableHTML())) {
        case ctHTML: Text = MarkupToPlainText(Text); break;
        case ctRTF:
            // The grid's rich edit turns the RTF into plain text; without one the text stays as
            // stored.
            if (TRichEdit* Rich = FGrid->RichEdit()) {
                FGrid->CellToRich(Real, R, Rich);
                Text = Rich->Text();
            }
            break;
        case ctWideText:
            Text = FGrid->WideCells(Real, R);
            break;
        default: break;
        }
    }
    Text = CleanBalloonText(Text);
    Integer Icon = InformationIcon;
    String Title = u" ";
    // Drops only the cell's own text; a balloon set on the cell or the event can still supply one
    // below.
    if (!FGrid->Balloon()->ShowCell()) {
        Title.clear();
        Text.clear();
    }
    if (HasCell) {
        String CellTitle, CellText;
        TBalloonIcon CellIcon = biNone;
        if (FGrid->IsBalloon(Real, R, CellTitle, CellText, CellIcon)) {
            Title = CellTitle;
            Text = CellText;
            Icon = Integer(CellIcon);
        }
    }
    if (FGrid->OnCellBalloon) FGrid->OnCellBalloon(this, Real, R, Title, Text, Icon);
    // Kept as a displayed base cell, the form MouseMove compares with.
    FLastBalloonCell = TPoint{C, R};
    // The tool tip receives a pointer into this member and reads it after the method has returned,
    // so a local string would not do.
    FBalloonBuffer = Text;
    if (Info) Info->lpszText = FBalloonBuffer.data();
    HWND Tip = Info && Info->hdr.hwndFrom ? Info->hdr.hwndFrom : FHToolTip;
    ShowBalloonTitle(Tip, *FGrid->Balloon(), Icon, std::move(Title));
}

void TFloatingFooterPanel::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_HINTSHOW:
        HintShow(Message);
        return;
    case CM_MOUSELEAVE:
        // Forgets the hint's column, so coming back over another column does not cancel a hint.
        FLastHintCol = -1;
        break;
    case WM_NOTIFY: {
        const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
        if (FGrid && Header && Header->code == TTN_GETDISPINFOW) {
            if (FGrid->Balloon()->Enable()) BalloonText(Message);
            // The text request ends here even with balloons switched off; other notifications go
            // on to the base class.
            return;
        }
        break;
    }
    default: break;
    }
    TFooterPanel::WndProc(Message);
}

// Runs once per window: the tool tip is created, then the tool added to it, then the grid's
// settings applied, each step needing the one before. DestroyWnd clears the flag for the next
// window.
void TFloatingFooterPanel::InitBalloon() {
    if (FBalloonInit) return;
    FBalloonInit = true;
    CreateBalloonWindow();
    AddBalloonTool(ErrorIcon, u"FooterPanel", u"ToolTipText");
    if (FHToolTip) FGrid->BalloonInitSettings(FHToolTip);
}

void TFloatingFooterPanel::CreateBalloonWindow() {
    FHToolTip = CreateBalloonToolTip(HandleAllocated() ? Handle() : nullptr);
}

void TFloatingFooterPanel::AddBalloonTool(Integer Icon, const String&, const String& Title) {
    // The leading "::" picks the library function, as the plain name would find this method. The
    // tool covers the client area as it is at this moment.
    if (HandleAllocated()) ::AddBalloonTool(FHToolTip, Handle(), ClientRect(), Icon, Title);
}
