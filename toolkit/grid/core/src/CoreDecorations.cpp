// Cell decorations of the string grid: the add, create, query and remove
// operations per kind of cell object, balloons, comments and markers, the
// placement of expand buttons and drawn objects for the mouse code, and the
// grid's bottom panel and painted scroll controls.

#include "graphics/Picture.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/FileHelpers.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"

#include <cmath>

namespace {

// Kinds whose object can hold a balloon beside its own data. ctBalloon is left out on purpose:
// there the balloon is the whole object, so RemoveBalloon drops the object instead of just
// clearing the balloon. AddBalloon, RemoveBalloon and IsBalloon all rely on this split.
bool CarriesBalloon(TCellType Kind) {
    return Kind == ctIcon || Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctRadioButton;
}

} // namespace

// ---- The grid's child controls ------------------------------------------------------------------------

const TClassInfo& TFooterPanel::StaticClassInfo() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const TClassInfo Info = TClassBuilder<TFooterPanel, TCustomPanel>().Build();
    return Info;
}

TFooterPanel::TFooterPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    // FGrid becomes null when the owner is not a grid of this class, so code using it has to allow
    // for that. CreateFooterPanel passes the grid itself, which makes the cast succeed.
    FGrid = dynamic_cast<TZirOvararIzazCore*>(AOwner);
}

TFooterPanel* TZirOvararIzazCore::CreateFooterPanel() {
    return Create<TFooterPanel>(this);
}

// Builds only the controls that ScrollBars() asks for and that do not exist yet, so a repeated
// call makes no duplicates. It does not take away a control that the current style no longer
// wants; FreeScrollControls does the removal, for both at once.
void TZirOvararIzazCore::CreateScrollControls() {
    const TScrollStyle Bars = ScrollBars();
    // Shared set-up for both directions: a vertical control is a strip 6 wide docked at the right,
    // a horizontal one is 6 high and docked at the bottom. The grid is both owner and parent.
    auto Make = [this](TScrollDirection Direction) {
        auto* Control = Create<TScrollControl>(this);
        Control->SetDirection(Direction);
        if (Direction == sdVertical) {
            Control->SetWidth(6);
            Control->SetAlign(alRight);
        } else {
            Control->SetHeight(6);
            Control->SetAlign(alBottom);
        }
        Control->SetDoubleBuffered(true);
        Control->SetParent(this);
        Control->SetVisible(true);
        return Control;
    };
    if ((Bars == ssVertical || Bars == ssBoth) && !FVScrollControl) FVScrollControl = Make(sdVertical);
    if ((Bars == ssHorizontal || Bars == ssBoth) && !FHScrollControl) FHScrollControl = Make(sdHorizontal);
}

void TZirOvararIzazCore::FreeScrollControls() {
    Free(FVScrollControl);
    Free(FHScrollControl);
    // The pointers must be cleared, because CreateScrollControls takes a non-null pointer to mean
    // that the control exists and would not build it again.
    FVScrollControl = nullptr;
    FHScrollControl = nullptr;
}

// ---- Helpers -------------------------------------------------------------------------------------------

TCellGraphic* TZirOvararIzazCore::ObjectOrNew(Integer ACol, Integer ARow, TCellType Kind) {
    // The object stored in the cell: the shared row check box is no place
    // for a comment or marker.
    if (auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow))) return G;
    // Kind is given to a new object only. An object already in the cell keeps its kind, so a
    // comment added to a progress bar leaves the bar as it is. The result can be null, and callers
    // test for it.
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (G) G->SetCellType(Kind);
    return G;
}

// Lookup shared by the typed getters. The cell is first mapped through BaseCell, and the object
// found there is returned only if it has the wanted kind. Null therefore covers negative
// coordinates, no object and an object of another kind, and callers need no kind test of their
// own.
TCellGraphic* TZirOvararIzazCore::BaseObjectOf(Integer ACol, Integer ARow, TCellType Kind) {
    if (ACol < 0 || ARow < 0) return nullptr;
    const TPoint Base = BaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
    return G && G->CellType() == Kind ? G : nullptr;
}

// ---- Pictures, bitmaps and icons -----------------------------------------------------------------------

void TZirOvararIzazCore::AddBitmap(Integer ACol, Integer ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                                   TCellVAlign val) {
    // When no cell object can be had, the call does nothing. The caller's bitmap is not flagged as
    // created by the grid, unlike the one from CreateBitmap.
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) G->SetBitmap(ABmp, Transparent, hal, val);
}

TBitmap* TZirOvararIzazCore::CreateBitmap(Integer ACol, Integer ARow, bool Transparent, TCellHAlign hal,
                                          TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    auto* Bmp = Create<TBitmap>();
    G->SetBitmap(Bmp, Transparent, hal, val);
    // Records that the bitmap was made here and not handed in by the caller. The other Create
    // functions set the same flag for their picture, icon, glyph or string list.
    G->SetCellCreated(true);
    return Bmp;
}

TBitmap* TZirOvararIzazCore::GetBitmap(Integer ACol, Integer ARow) {
    TCellGraphic* G = BaseObjectOf(ACol, ARow, ctBitmap);
    return G ? G->Bitmap() : nullptr;
}

void TZirOvararIzazCore::AddPicture(Integer ACol, Integer ARow, TPicture* APicture, bool Transparent,
                                    TStretchMode StretchMode, Integer Padding, TCellHAlign hal, TCellVAlign val) {
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow))
        G->SetPicture(APicture, Transparent, StretchMode, Padding, hal, val);
}

TPicture* TZirOvararIzazCore::CreatePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode,
                                            Integer Padding, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    // Made only after the cell object is known to exist, so the early return above leaves no
    // orphaned picture behind.
    auto* Pic = Create<TPicture>();
    G->SetPicture(Pic, Transparent, StretchMode, Padding, hal, val);
    G->SetCellCreated(true);
    return Pic;
}

TPicture* TZirOvararIzazCore::GetPicture(Integer ACol, Integer ARow) {
    TCellGraphic* G = BaseObjectOf(ACol, ARow, ctPicture);
    return G ? G->Picture() : nullptr;
}

void TZirOvararIzazCore::AddFilePicture(Integer ACol, Integer ARow, TFilePicture* AFilePicture, bool Transparent,
                                        TStretchMode StretchMode, Integer Padding, TCellHAlign hal,
                                        TCellVAlign val) {
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow))
        G->SetFilePicture(AFilePicture, Transparent, StretchMode, Padding, hal, val);
}

TFilePicture* TZirOvararIzazCore::CreateFilePicture(Integer ACol, Integer ARow, bool Transparent,
                                                    TStretchMode StretchMode, Integer Padding, TCellHAlign hal,
                                                    TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    auto* Pic = Create<TFilePicture>();
    G->SetFilePicture(Pic, Transparent, StretchMode, Padding, hal, val);
    G->SetCellCreated(true);
    return Pic;
}

TFilePicture* TZirOvararIzazCore::GetFilePicture(Integer ACol, Integer ARow) {
    TCellGraphic* G = BaseObjectOf(ACol, ARow, ctFilePicture);
    // CellBitmap is a general object slot: it also holds the strings of a radio list and the
    // object of an interfaced cell. The cast turns it back into the file picture type.
    return G ? dynamic_cast<TFilePicture*>(G->CellBitmap()) : nullptr;
}

void TZirOvararIzazCore::AddIcon(Integer ACol, Integer ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val) {
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) G->SetIcon(AIcon, hal, val);
}

TIcon* TZirOvararIzazCore::CreateIcon(Integer ACol, Integer ARow, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    auto* Icon = Create<TIcon>();
    G->SetIcon(Icon, hal, val);
    G->SetCellCreated(true);
    return Icon;
}

// ---- Image lists and data images -----------------------------------------------------------------------

void TZirOvararIzazCore::AddImageIdx(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val) {
    // Without an image list the call returns before CreateCellGraphic, so whatever the cell held
    // stays untouched. AddDataImage and AddMultiImage follow the same rule.
    if (!FGridImages) return;
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) {
        G->SetImageIdx(Aidx, hal, val);
        RepaintCell(ACol, ARow);
    }
}

void TZirOvararIzazCore::AddDataImage(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val) {
    if (!FGridImages) return;
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetDataImage(Aidx, hal, val);
    // The cell text carries the image number as data, and text already present wins. With Aidx 3,
    // an empty cell gets the text "3", while a cell holding "5" keeps "5".
    if (OwnCellText(ACol, ARow).empty()) SetOwnCellText(ACol, ARow, IntToStr(Aidx));
}

void TZirOvararIzazCore::RemoveDataKind(Integer ACol, Integer ARow, TCellType Kind) {
    // The text is the object's data: it goes with the object, and only then
    // (a cell of another kind keeps its text).
    if (RemoveCellGraphicOfKind(ACol, ARow, Kind)) SetOwnCellText(ACol, ARow, String());
}

void TZirOvararIzazCore::RemoveDataImage(Integer ACol, Integer ARow) {
    RemoveDataKind(ACol, ARow, ctDataImage);
}

bool TZirOvararIzazCore::HasDataImage(Integer ACol, Integer ARow) {
    return CellTypeIn(ACol, ARow, {ctDataImage});
}

void TZirOvararIzazCore::AddDataPicture(Integer ACol, Integer ARow, const String& AName, TCellHAlign hal,
                                        TCellVAlign val) {
    // Picture names need a container to be looked up in, so without one neither the object nor the
    // text is created.
    if (!FPictureContainer) return;
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetDataPicture(hal, val);
    // As with data images, the name is written only into an empty cell; existing text is kept as
    // the data.
    if (OwnCellText(ACol, ARow).empty()) SetOwnCellText(ACol, ARow, AName);
}

void TZirOvararIzazCore::RemoveDataPicture(Integer ACol, Integer ARow) {
    RemoveDataKind(ACol, ARow, ctDataPicture);
}

bool TZirOvararIzazCore::HasDataPicture(Integer ACol, Integer ARow) {
    return CellTypeIn(ACol, ARow, {ctDataPicture});
}

void TZirOvararIzazCore::AddMultiImage(Integer ACol, Integer ARow, Integer Dir, TCellHAlign hal, TCellVAlign val) {
    if (!FGridImages) return;
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    // The callback reports the real column, while RepaintCell wants the displayed one, hence the
    // conversion. It captures the grid, and the IsDestroying test keeps it from repainting while
    // the grid is being torn down.
    G->SetMultiImage(ACol, ARow, Dir, hal, val, [this](TObject*, Integer c, Integer r) {
        if (!IsDestroying()) RepaintCell(RealToDisplColumn(c), r);
    });
}

// ---- Progress bars, shapes, ratings --------------------------------------------------------------------

void TZirOvararIzazCore::AddProgress(Integer ACol, Integer ARow, TColor FGColor, TColor BKColor) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctProgress);
    // Progress bars reuse general fields: the bitmap colour is the foreground and the icon colour
    // the background. CellErrFrom and CellErrLen hold the minimum and the maximum, here 0 and 100;
    // the second is not a length, as AddProgressFormatted shows by storing Max in it.
    G->SetCellBitmapColor(FGColor);
    G->SetCellIconColor(BKColor);
    G->SetCellErrFrom(0);
    G->SetCellErrLen(100);
    // False means that no separate text colours were given. AddProgressEx sets it to true once it
    // has stored them.
    G->SetCellBoolean(false);
    G->SetCellText(String());
    G->SetCellHAlign(haLeft);
    G->SetCellVAlign(vaTop);
}

void TZirOvararIzazCore::AddProgressEx(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor,
                                       TColor BKColor, TColor BKTextColor) {
    // Has to come first: AddProgress resets the flag and the text, which would undo the settings
    // made below. It returns nothing, so the object is looked up again by kind.
    AddProgress(ACol, ARow, FGColor, BKColor);
    if (TCellGraphic* G = BaseObjectOf(ACol, ARow, ctProgress)) {
        G->SetCellIndex(FGTextColor);
        G->SetCellAngle(BKTextColor);
        G->SetCellBoolean(true);
    }
}

void TZirOvararIzazCore::AddProgressFormatted(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor,
                                              TColor BKColor, TColor BKTextColor, const String& Fmt, Integer Min,
                                              Integer Max, Double Scale) {
    AddProgressEx(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor);
    if (TCellGraphic* G = BaseObjectOf(ACol, ARow, ctProgress)) {
        // Replaces the default range of 0 to 100 set by AddProgress. Min 50 and Max 250, for
        // instance, are stored as 50 and 250, not as a start and a length of 200.
        G->SetCellErrFrom(Min);
        G->SetCellErrLen(Max);
        G->SetCellText(Fmt);
        G->SetCellValue(Scale);
    }
}

// Stores the range in the same two fields as AddProgressFormatted, but takes no colours and leaves
// the colour fields unset here.
void TZirOvararIzazCore::AddKelProgress(Integer ACol, Integer ARow, Integer Min, Integer Max) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctXPProgress);
    G->SetCellErrFrom(Min);
    G->SetCellErrLen(Max);
    G->SetCellBoolean(false);
    G->SetCellText(String());
    G->SetCellHAlign(haLeft);
    G->SetCellVAlign(vaTop);
}

void TZirOvararIzazCore::AddProgressPie(Integer ACol, Integer ARow, TColor Color, Integer Value) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctProgressPie);
    // A pie keeps its colour in CellErrFrom and its value in CellAngle. Markers have separate
    // fields, so adding one does not disturb the colour.
    G->SetCellErrFrom(Color);
    G->SetCellAngle(Value);
    G->SetCellHAlign(haBeforeText);
    G->SetCellVAlign(vaTop);
}

void TZirOvararIzazCore::SetProgressPie(Integer ACol, Integer ARow, Integer Value) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    // The kind test matters because CellAngle means something else elsewhere, such as the expanded
    // height of an expand button or the angle of rotated text.
    if (!G || G->CellType() != ctProgressPie) return;
    G->SetCellAngle(Value);
    // ACol is a real column here, as the object lookup above uses it directly; only the repaint
    // needs the displayed column.
    RepaintCell(RealToDisplColumn(ACol), ARow);
}

void TZirOvararIzazCore::AddRangeIndicator(Integer ACol, Integer ARow, Integer Range, TColor NegColor,
                                           TColor PosColor, bool ShowValue) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctRangeIndicator);
    // The range goes into CellIndex, the negative colour into the bitmap colour and the positive
    // one into the icon colour.
    G->SetCellIndex(Range);
    G->SetCellBitmapColor(NegColor);
    G->SetCellIconColor(PosColor);
    G->SetCellBoolean(ShowValue);
    G->SetCellHAlign(haLeft);
    G->SetCellVAlign(vaTop);
}

void TZirOvararIzazCore::AddShape(Integer ACol, Integer ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                                  TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctShape);
    // The shape is stored as a number in CellAngle. The fill colour sits in CellIndex, which is
    // the field SetShapeColor and GetShapeColor work on, and the line colour in the bitmap colour.
    G->SetCellAngle(Integer(Shape));
    G->SetCellIndex(FillColor);
    G->SetCellBitmapColor(LineColor);
    G->SetCellHAlign(hal);
    G->SetCellVAlign(val);
}

void TZirOvararIzazCore::SetShapeColor(Integer ACol, Integer ARow, TColor FillColor) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    // Other kinds keep different data in CellIndex, such as a scroll position or a selected radio
    // item, so only a shape may be written to.
    if (G && G->CellType() == ctShape) G->SetCellIndex(FillColor);
}

TColor TZirOvararIzazCore::GetShapeColor(Integer ACol, Integer ARow) {
    const TCellGraphic* G = GetCellGraphic(ACol, ARow);
    // clNone stands for "no shape here"; a shape whose fill was set to clNone gives the same
    // answer.
    return G && G->CellType() == ctShape ? TColor(G->CellIndex()) : clNone;
}

void TZirOvararIzazCore::AddRating(Integer ACol, Integer ARow, Integer Scale, TColor FillColor, TColor EmptyColor) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctRating);
    // The scale is held in CellAngle, the colour of filled marks in CellIndex and that of empty
    // ones in the bitmap colour.
    G->SetCellAngle(Scale);
    G->SetCellIndex(FillColor);
    G->SetCellBitmapColor(EmptyColor);
    // With haFull, GetCellGraphicRect gives the rating the whole width of the cell.
    G->SetCellHAlign(haFull);
}

// ---- In-cell scroll bars -------------------------------------------------------------------------------

void TZirOvararIzazCore::AddScrollBar(Integer ACol, Integer ARow, bool AutoRange) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctScrollbar);
    // For a scroll bar, CellAngle is the page size, CellErrFrom the range and CellIndex the
    // position. A new bar thus starts with page size 0, range 100 and position 0.
    G->SetCellAngle(0);
    G->SetCellErrFrom(100);
    G->SetCellIndex(0);
    G->SetCellBoolean(AutoRange);
    // Called after the flag is stored, so HasAutoRangeScrollBar already answers true for code that
    // this notification runs.
    if (AutoRange) CellChanged(ACol, ARow);
}

bool TZirOvararIzazCore::HasAutoRangeScrollBar(Integer ACol, Integer ARow) {
    const TCellGraphic* G = BaseObjectOf(ACol, ARow, ctScrollbar);
    return G && G->CellBoolean();
}

void TZirOvararIzazCore::SetScrollPosition(Integer ACol, Integer ARow, Integer Pos) {
    if (TCellGraphic* G = BaseObjectOf(ACol, ARow, ctScrollbar)) {
        // The position is stored as given, without a check against the range; keeping it within
        // bounds is up to the caller.
        G->SetCellIndex(Pos);
        RepaintCell(RealToDisplColumn(ACol), ARow);
    }
}

Integer TZirOvararIzazCore::GetScrollPosition(Integer ACol, Integer ARow) {
    const TCellGraphic* G = BaseObjectOf(ACol, ARow, ctScrollbar);
    // -1 tells a cell without a scroll bar from a bar at its start, which gives 0.
    return G ? G->CellIndex() : -1;
}

void TZirOvararIzazCore::SetScrollProp(Integer ACol, Integer ARow, TScrollProp Value) {
    if (TCellGraphic* G = BaseObjectOf(ACol, ARow, ctScrollbar)) {
        G->SetCellAngle(Value.PageSize);
        G->SetCellErrFrom(Value.Range);
    }
}

TScrollProp TZirOvararIzazCore::GetScrollProp(Integer ACol, Integer ARow) {
    const TCellGraphic* G = BaseObjectOf(ACol, ARow, ctScrollbar);
    // Both members are -1 when the cell has no scroll bar. A bar fresh from AddScrollBar gives
    // page size 0 and range 100.
    if (!G) return TScrollProp{-1, -1};
    return TScrollProp{G->CellAngle(), G->CellErrFrom()};
}

// ---- Buttons and expand buttons ------------------------------------------------------------------------

void TZirOvararIzazCore::AddButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                                   TCellHAlign hal, TCellVAlign val) {
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) G->SetButton(bw, bh, Caption, hal, val);
}

void TZirOvararIzazCore::AddBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                                      TBitmap* Glyph, TCellHAlign hal, TCellVAlign val) {
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) G->SetBitButton(bw, bh, Caption, Glyph, hal, val);
}

TBitmap* TZirOvararIzazCore::CreateBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh,
                                             const String& Caption, TCellHAlign hal, TCellVAlign val) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    auto* Glyph = Create<TBitmap>();
    G->SetBitButton(bw, bh, Caption, Glyph, hal, val);
    G->SetCellCreated(true);
    return Glyph;
}

void TZirOvararIzazCore::RemoveButton(Integer ACol, Integer ARow) {
    // A cell holds either a plain or a bitmap button, so the second kind is tried only when the
    // first removed nothing. Objects of other kinds stay.
    if (!RemoveCellGraphicOfKind(ACol, ARow, ctButton)) RemoveCellGraphicOfKind(ACol, ARow, ctBitButton);
}

void TZirOvararIzazCore::RemoveAllButtons() {
    for (Integer c = 0; c < TotalColCount(); ++c)
        for (Integer r = 0; r < RowCount(); ++r) RemoveButton(c, r);
}

void TZirOvararIzazCore::SetButtonText(Integer ACol, Integer ARow, const String& Caption) {
    // ACol is a displayed column here: it is converted to find the object and used unchanged for
    // the repaint. SetProgressPie and SetScrollPosition work the other way round, taking a real
    // column and converting it for the repaint.
    if (TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow)) {
        G->SetCellText(Caption);
        RepaintCell(ACol, ARow);
    }
}

String TZirOvararIzazCore::GetButtonText(Integer ACol, Integer ARow) {
    const TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow);
    return G ? G->CellText() : String();
}

void TZirOvararIzazCore::PushButton(Integer ACol, Integer ARow, bool Push) {
    TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow);
    // A ctNode object is left alone, so its CellBoolean is not overwritten by the pushed state.
    if (!G || G->CellType() == ctNode) return;
    G->SetCellBoolean(Push);
    RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::AddExpand(Integer ACol, Integer ARow, Integer ExpandedHeight) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctExpand);
    G->SetCellAngle(ExpandedHeight);
    // The collapsed height is the row height at the moment of this call, so add the button before
    // enlarging the row. With a row of 22 and ExpandedHeight 80, GetExpandHeight later gives 80
    // for expanded and 22 for collapsed.
    G->SetCellIndex(RowHeights(ARow));
    // CellVar is the state: 0 is collapsed, anything else expanded.
    G->SetCellVar(0);
}

bool TZirOvararIzazCore::ToggleExpand(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
    if (!G) return false;
    // Only the state flips, and the new one is returned. The row height is not changed here;
    // GetExpandHeight supplies the height that belongs to either state.
    G->SetCellVar(G->CellVar() ? 0 : 1);
    return G->CellVar() != 0;
}

bool TZirOvararIzazCore::GetExpandState(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    const TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
    return G && G->CellVar() != 0;
}

Integer TZirOvararIzazCore::GetExpandHeight(Integer ACol, Integer ARow, bool Expanded) {
    const TPoint Base = ACol >= 0 && ARow >= 0 ? BaseCell(ACol, ARow) : TPoint(ACol, ARow);
    const TCellGraphic* G = GetCellGraphic(Base.X, Base.Y);
    // A cell without an object falls back to the default row height, so the caller always gets a
    // height to use.
    if (!G) return DefaultRowHeight();
    return Expanded ? G->CellAngle() : G->CellIndex();
}

// ---- Radio lists, interfaced cells, rotated text -------------------------------------------------------

void TZirOvararIzazCore::AddRadio(Integer ACol, Integer ARow, Integer DirRadio, Integer IdxRadio, TStrings* sl) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetCellType(ctRadio);
    G->SetCellBitmap(sl);
    // The number of items is taken once, at the time of the call; a null list counts as 0.
    G->SetCellAngle(sl ? sl->Count() : 0);
    // Any non-zero DirRadio counts as true, so the exact number is not kept.
    G->SetCellBoolean(DirRadio != 0);
    G->SetCellIndex(IdxRadio);
}

TStrings* TZirOvararIzazCore::CreateRadio(Integer ACol, Integer ARow, Integer DirRadio, Integer IdxRadio) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return nullptr;
    auto* Items = Create<TStringList>();
    G->SetCellType(ctRadio);
    G->SetCellBitmap(Items);
    G->SetCellCreated(true);
    G->SetCellAngle(0);
    G->SetCellBoolean(DirRadio != 0);
    G->SetCellIndex(IdxRadio);
    return Items;
}

TStrings* TZirOvararIzazCore::GetRadioStrings(Integer ACol, Integer ARow) {
    const TCellGraphic* G = BaseObjectOf(ACol, ARow, ctRadio);
    return G ? dynamic_cast<TStrings*>(G->CellBitmap()) : nullptr;
}

bool TZirOvararIzazCore::GetRadioIdx(Integer ACol, Integer ARow, Integer& IdxRadio) {
    const TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return false;
    // Written as soon as the cell has an object, even one of another kind. Use IdxRadio only when
    // the function returns true.
    IdxRadio = G->CellIndex();
    return G->CellType() == ctRadio;
}

bool TZirOvararIzazCore::SetRadioIdx(Integer ACol, Integer ARow, Integer IdxRadio) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType() != ctRadio) return false;
    G->SetCellIndex(IdxRadio);
    // -1 means that no item is selected, so the cell text is emptied as well. Any other index
    // leaves the text alone.
    if (IdxRadio == -1) SetOwnCellText(ACol, ARow, String());
    RepaintCell(RealToDisplColumn(ACol), ARow);
    return true;
}

void TZirOvararIzazCore::AddInterfacedCell(Integer ACol, Integer ARow, TObject* AObject) {
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) G->SetInterfacedCell(AObject);
}

TObject* TZirOvararIzazCore::GetInterfacedCell(Integer ACol, Integer ARow) {
    const TCellGraphic* G = BaseObjectOf(ACol, ARow, ctInterface);
    return G ? G->CellBitmap() : nullptr;
}

void TZirOvararIzazCore::AddRotated(Integer ACol, Integer ARow, Integer AAngle, const String& s) {
    TCellGraphic* G = CreateCellGraphic(ACol, ARow);
    if (!G) return;
    G->SetAngle(AAngle);
    // The text is always replaced, even by an empty string. SetRotated changes the angle only and
    // keeps the text.
    SetOwnCellText(ACol, ARow, s);
}

void TZirOvararIzazCore::SetRotated(Integer ACol, Integer ARow, Integer AAngle) {
    // SetAngle frees what the old kind owned before the kind changes.
    TCellGraphic* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow));
    // An object is created only if the cell stores none; an existing one is converted by SetAngle.
    if (!G) G = CreateCellGraphic(ACol, ARow);
    if (G) G->SetAngle(AAngle);
}

bool TZirOvararIzazCore::IsRotated(Integer ACol, Integer ARow, Integer& aAngle) {
    const TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G || G->CellType() != ctRotated) return false;
    // aAngle is set only for a rotated cell; on a false result the caller's variable keeps its old
    // value.
    aAngle = G->CellAngle();
    return true;
}

// ---- Balloons ------------------------------------------------------------------------------------------

void TZirOvararIzazCore::AddBalloon(Integer ACol, Integer ARow, const String& Title, const String& Text,
                                    TBalloonIcon Icon) {
    if (auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow))) {
        // A carrying kind keeps its own fields (a radio button its group).
        if (CarriesBalloon(G->CellType()) || G->CellType() == ctBalloon) G->SetBalloon(Title, Text, Icon);
        // An existing object is never replaced by a balloon. A cell with a bitmap, for example,
        // keeps it and gets no balloon at all, since that kind cannot carry one.
        return;
    }
    if (TCellGraphic* G = CreateCellGraphic(ACol, ARow)) {
        G->SetCellType(ctBalloon);
        G->SetBalloon(Title, Text, Icon);
    }
}

void TZirOvararIzazCore::RemoveBalloon(Integer ACol, Integer ARow) {
    auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow));
    if (!G) return;
    if (CarriesBalloon(G->CellType())) {
        // The icon, check box or radio button itself stays in the cell; only its balloon goes. In
        // the other branch the object is removed, and only if it is a pure balloon.
        G->RemoveBalloon();
        RepaintCell(RealToDisplColumn(ACol), ARow);
    } else {
        RemoveCellGraphicOfKind(ACol, ARow, ctBalloon);
    }
}

bool TZirOvararIzazCore::IsBalloon(Integer ACol, Integer ARow, String& Title, String& Text, TBalloonIcon& Icon) {
    const auto* G = dynamic_cast<const TCellGraphic*>(GraphicObjects(ACol, ARow));
    if (!G) return false;
    // A pure balloon object always counts, while a carrying kind counts only when a balloon was
    // really attached to it.
    if (G->CellType() != ctBalloon && !(CarriesBalloon(G->CellType()) && G->Balloon())) return false;
    if (const TStringList* List = G->Balloon()) {
        // The list holds the title first and the text second; missing entries come back as empty
        // strings. Without a list the three output arguments are left as they were.
        Title = List->Count() > 0 ? List->Strings(0) : String();
        Text = List->Count() > 1 ? List->Strings(1) : String();
        Icon = G->BalloonIcon();
    }
    return true;
}

// ---- Comments ------------------------------------------------------------------------------------------

void TZirOvararIzazCore::AddComment(Integer ACol, Integer ARow, const String& Comment) {
    AddColorComment(ACol, ARow, Comment, FControlLook->CommentColor());
}

void TZirOvararIzazCore::AddColorComment(Integer ACol, Integer ARow, const String& Comment, TColor Color) {
    // Attaches the comment to whatever object the cell stores, without changing its kind. An empty
    // cell gets a bare object of kind ctNone to hold it.
    if (TCellGraphic* G = ObjectOrNew(ACol, ARow, ctNone)) {
        G->SetCellComment(Comment);
        G->SetCommentColor(Color);
    }
}

void TZirOvararIzazCore::SetComment(Integer ACol, Integer ARow, const String& Value) {
    // With an object present only the text changes and the comment colour stays. Otherwise
    // AddComment creates one with the default colour.
    if (auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow)))
        G->SetCellComment(Value);
    else
        AddComment(ACol, ARow, Value);
}

bool TZirOvararIzazCore::IsComment(Integer ACol, Integer ARow, String& Comment) {
    const auto* G = dynamic_cast<const TCellGraphic*>(GraphicObjects(ACol, ARow));
    if (!G) return false;
    if (!G->CellComment().empty()) Comment = G->CellComment();
    // For a picture, the object's text takes precedence over the comment. With text "A" and
    // comment "B" the result is "A"; without text it is "B". If both are empty, Comment is not
    // touched and the result is false.
    if (G->CellType() == ctPicture && !G->CellText().empty()) {
        Comment = G->CellText();
        return true;
    }
    return !G->CellComment().empty();
}

String TZirOvararIzazCore::GetComment(Integer ACol, Integer ARow) {
    String Comment;
    return IsComment(ACol, ARow, Comment) ? Comment : String();
}

void TZirOvararIzazCore::RemoveComment(Integer ACol, Integer ARow) {
    // Clears the text only: the object stays in the cell, even if it was created just for the
    // comment.
    if (auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow))) G->SetCellComment(String());
}

void TZirOvararIzazCore::RemoveAllComments() {
    for (Integer c = 0; c < ColCount(); ++c)
        for (Integer r = 0; r < RowCount(); ++r) RemoveComment(c, r);
    // RemoveComment does not repaint, so the whole grid is redrawn once after the loop.
    Invalidate();
}

// ---- Markers -------------------------------------------------------------------------------------------

void TZirOvararIzazCore::AddMarker(Integer ACol, Integer ARow, Integer ErrPos, Integer ErrLen) {
    // The marker has fields of its own: a progress bar's range or a pie's
    // colour stays.
    if (TCellGraphic* G = ObjectOrNew(ACol, ARow, ctEmpty)) {
        // A new object has kind ctEmpty, which is how RemoveMarker later recognises one that
        // exists only for the marker.
        G->SetMarker(ErrPos, ErrLen);
        RepaintCell(RealToDisplColumn(ACol), ARow);
    }
}

void TZirOvararIzazCore::RemoveMarker(Integer ACol, Integer ARow) {
    auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow));
    if (!G) return;
    // A marker-only object goes; one that also holds a comment keeps it.
    if (G->CellType() == ctEmpty && G->CellComment().empty())
        RemoveCellGraphic(ACol, ARow);
    else
        G->SetMarker(0, 0);
}

void TZirOvararIzazCore::RemoveAllMarkers() {
    for (Integer c = 0; c < TotalColCount(); ++c)
        for (Integer r = 0; r < RowCount(); ++r) RemoveMarker(c, r);
}

void TZirOvararIzazCore::GetMarker(Integer ACol, Integer ARow, Integer& ErrPos, Integer& ErrLen) {
    // Zeroed first, so a cell without an object reports 0 and 0, the same pair that RemoveMarker
    // stores to clear a marker.
    ErrPos = 0;
    ErrLen = 0;
    if (const auto* G = dynamic_cast<const TCellGraphic*>(GraphicObjects(ACol, ARow))) {
        ErrPos = G->MarkerFrom();
        ErrLen = G->MarkerLen();
    }
}

// ---- Placement -----------------------------------------------------------------------------------------

TRect TZirOvararIzazCore::GetExpandRect(Integer ACol, Integer ARow) {
    // ACol is a displayed column, converted for the kind test but used directly for CellRect. An
    // empty rectangle tells the mouse code that there is no button to hit.
    if (!CellTypeIn(RealColIndex(ACol), ARow, {ctExpand})) return TRect(0, 0, 0, 0);
    const TRect R = CellRect(ACol, ARow);
    // A square of 11 by 11 in the top right corner. For a cell with right edge 100 and top 20 it
    // runs from 87 to 98 across and from 22 to 33 down.
    return TRect(R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13);
}

TRect TZirOvararIzazCore::GetCellGraphicRect(Integer ACol, Integer ARow) {
    const TCellGraphic* G = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!G) return TRect(0, 0, 0, 0);
    const TRect Cell = CellRect(ACol, ARow);
    // CellValue packs the offset inside the cell: the low 16 bits are the horizontal part, the
    // high 16 bits the vertical one. 131077 is 2 * 65536 + 5, so the object starts 5 to the right
    // and 2 down. The value is a floating-point number, hence the rounding before the bits are
    // split.
    const auto P = uint32_t(RoundToInt(G->CellValue()));
    // CellIndex packs the size the same way, width low and height high: 1048608 is 16 * 65536 +
    // 32, which means 32 wide and 16 high.
    const auto Size = uint32_t(G->CellIndex());
    const Double Dpi = FDPIScale;
    TRect R;
    R.Left = Cell.Left + Integer(P & 0xFFFF);
    R.Top = Cell.Top + Integer(P >> 16);
    // The size is scaled while the offset above is used as stored. At a scale of 1.5, a size of 32
    // by 16 becomes 48 by 24.
    R.Right = R.Left + RoundToInt((Size & 0xFFFF) * Dpi);
    R.Bottom = R.Top + RoundToInt((Size >> 16) * Dpi);
    // Full alignment overrides the packed numbers on its own axis, so this must follow the
    // calculation above. With both alignments full, the result is the whole cell.
    if (G->CellVAlign() == vaFull) R.Top = Cell.Top, R.Bottom = Cell.Bottom;
    if (G->CellHAlign() == haFull) R.Left = Cell.Left, R.Right = Cell.Right;
    return R;
}
