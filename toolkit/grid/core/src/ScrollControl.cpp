// The thin scroll control the grid paints itself for the painted scroll
// type: thumb metrics from the grid's view, paging and dragging with the
// mouse, transparent painting over the grid.

#include "grid/ZirOvararIzazCore.h"

#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"

#include <algorithm>

using namespace winapi;

namespace {

constexpr Integer MinThumbSize = 20;

// The view along one direction of the grid, read the same way for rows and
// columns.
struct TScrollAxis {
    Integer Count;
    Integer Fixed;
    Integer First;   // top row or left column
    Integer Visible; // visible rows or columns
    Integer FixedExtent;
    Integer FirstSize; // height of row 0 or width of column 0
};

// The sizes of the rows (columns) From .. To - 1, up to Limit: the thumb
// lies within the control, and many fixed lines of a large size sum past
// an Integer.
Integer SizesWithin(TZirOvararIzazCore* G, bool Vertical, Integer From, Integer To, Integer Limit) {
    Integer Sum = 0;
    for (Integer I = From; I < To && Sum < Limit; ++I)
        Sum += Vertical ? G->RowHeights(I) : G->ColWidths(I);
    return std::min(Sum, Limit);
}

// The view along one direction, its fixed extent counted up to Limit.
TScrollAxis AxisOf(TZirOvararIzazCore* G, bool Vertical, Integer Limit) {
    TScrollAxis A{};
    A.Count = Vertical ? G->RowCount() : G->ColCount();
    A.Fixed = Vertical ? G->FixedRows() : G->FixedCols();
    A.First = Vertical ? G->TopRow() : G->LeftCol();
    A.Visible = Vertical ? G->VisibleRowCount() : G->VisibleColCount();
    const Integer Trailing = Vertical ? G->FixedFooters() : G->FixedRightCols();
    const Integer Leading = SizesWithin(G, Vertical, 0, std::min(A.Fixed, A.Count), Limit);
    A.FixedExtent = std::min(
        Limit, Leading + SizesWithin(G, Vertical, std::max(A.Fixed, A.Count - Trailing), A.Count, Limit));
    A.FirstSize = A.Count > 0 ? (Vertical ? G->RowHeights(0) : G->ColWidths(0)) : 0;
    return A;
}

// The extent of the leading fixed rows (columns) only, up to Limit.
Integer LeadingFixedExtent(TZirOvararIzazCore* G, bool Vertical, Integer Limit) {
    const Integer Fixed = Vertical ? G->FixedRows() : G->FixedCols();
    const Integer Count = Vertical ? G->RowCount() : G->ColCount();
    return SizesWithin(G, Vertical, 0, std::min(Fixed, Count), Limit);
}

void SetFirst(TZirOvararIzazCore* G, bool Vertical, Integer Value) {
    if (Vertical)
        G->SetTopRow(Value);
    else
        G->SetLeftCol(Value);
}

} // namespace

const TClassInfo& TScrollControl::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TScrollControl, TCustomControl>().Build();
    return Info;
}

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TScrollControl::SetThumbColor(TColor Value) {
    if (FThumbColor == Value) return;
    FThumbColor = Value;
    Invalidate();
}

TZirOvararIzazCore* TScrollControl::Grid() const {
    return dynamic_cast<TZirOvararIzazCore*>(Parent());
}

Integer TScrollControl::TrackLength() const {
    TZirOvararIzazCore* G = Grid();
    if (!G) return 0;
    return Length() - AxisOf(G, Vertical(), Length()).FixedExtent;
}

void TScrollControl::Thumb(Integer& Pos, Integer& Size) const {
    Pos = Size = 0;
    TZirOvararIzazCore* G = Grid();
    if (!G) return;
    const TScrollAxis A = AxisOf(G, Vertical(), Length());
    const Integer Track = Length() - A.FixedExtent;
    Pos = LeadingFixedExtent(G, Vertical(), Length()) +
          Integer(Round(Double(Track) * (A.First - A.Fixed) / std::max(1, A.Count - A.Fixed)));
    Size = std::max(MinThumbSize, Integer(Round(Double(Track) * A.Visible / std::max(1, A.Count))));
    if (Pos + Size > Length()) Pos = Length() - Size;
    // A thumb longer than a short control starts at its edge, not before it.
    Pos = std::max(0, Pos);
}

Integer TScrollControl::ThumbPos() const {
    Integer Pos, Size;
    Thumb(Pos, Size);
    return Pos;
}

Integer TScrollControl::ThumbSize() const {
    Integer Pos, Size;
    Thumb(Pos, Size);
    return Size;
}

bool TScrollControl::ThumbShown() const {
    TZirOvararIzazCore* G = Grid();
    if (!G) return false;
    const TScrollAxis A = AxisOf(G, Vertical(), Length());
    const Integer Normal = Vertical() ? A.Count - A.Fixed - G->FixedFooters() : A.Count - A.Fixed - G->FixedRightCols();
    return Normal > A.Visible;
}

void TScrollControl::Paint() {
    if (!ThumbShown()) return;
    Integer Pos, Size;
    Thumb(Pos, Size);
    TCanvas* C = Canvas();
    C->Pen()->SetColor(FThumbColor);
    C->Brush()->SetColor(FThumbColor);
    if (Vertical())
        C->Rectangle(0, Pos, FScrollWidth, Pos + Size);
    else
        C->Rectangle(Pos, 0, Pos + Size, FScrollWidth);
}

void TScrollControl::WndProc(TMessage& Message) {
    if (Message.Msg == WM_PAINT && Message.WParam != 0 && Parent() && Parent()->HandleAllocated()) {
        // The control is see-through: what the parent shows under it goes
        // into the given context first.
        HDC DC = reinterpret_cast<HDC>(Message.WParam);
        const Integer Saved = SaveDC(DC);
        OffsetViewportOrgEx(DC, -Left(), -Top(), nullptr);
        Parent()->Perform(WM_ERASEBKGND, Message.WParam, Message.WParam);
        Parent()->Perform(WM_PAINT, Message.WParam, 0);
        RestoreDC(DC, Saved);
    }
    TCustomControl::WndProc(Message);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    TZirOvararIzazCore* G = Grid();
    if (!G) return;
    const TScrollAxis A = AxisOf(G, Vertical(), Length());
    const Integer At = Vertical() ? Y : X;
    Integer Pos, Size;
    Thumb(Pos, Size);
    if (At < Pos)
        SetFirst(G, Vertical(), std::max(A.Fixed, A.First - A.Visible));
    else if (At >= Pos + Size)
        SetFirst(G, Vertical(), std::min(A.First + A.Visible, A.Count - A.Visible));
    else {
        FDownOnScroller = true;
        FDownPos = At;
        FDownRow = A.First;
    }
}

void TScrollControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    TZirOvararIzazCore* G = Grid();
    if (!G || !FDownOnScroller) return;
    const TScrollAxis A = AxisOf(G, Vertical(), Length());
    // The drag's scale: the control's length less the first row (column).
    // A control no longer than that has no scale, and the move is skipped.
    const Integer Scale = Length() - A.FirstSize;
    if (Scale <= 0) return;
    const Integer At = Vertical() ? Y : X;
    const Integer Target = FDownRow + Integer(Round(Double(At - FDownPos) / Scale * A.Count));
    SetFirst(G, Vertical(), std::max(A.Fixed, std::min(Target, A.Count - A.Visible)));
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    FDownOnScroller = false;
}
