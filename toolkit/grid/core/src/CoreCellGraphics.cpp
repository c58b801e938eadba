// Cell objects of the string grid: creating, finding, replacing and removing
// a cell's object, the kind queries, the shared row check box, the image
// queries, the screen and print sizes of an object and the display-text
// post-processing (links, group counts).

#include "SizeSum.h"
#include "graphics/Canvas.h"
#include "graphics/Picture.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/RarEvad.h"
#include "kel/PictureContainer.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <cmath>

// Hands out, replaces and measures the objects drawn in grid cells. Lookups go through
// GetCellGraphic, which returns the object the cell shows or, in column 0 under row selection by
// check boxes, one shared check box that it refills on every call. The kind and image queries and
// both size calculations build on that lookup, so they treat the check box like a stored object.
// Creation and removal work on the cell's record, which may own its object. Screen sizes depend on
// text and alignment, print sizes mostly on the object alone. Display text is finished last, with
// links first and group counts after them.
TCellGraphic* TZirOvararIzazCore::CreateCellGraphic(Integer ACol, Integer ARow) {
    // Outside the grid nothing is created, so a caller must test the result for null before
    // setting it up.
    if (!InGrid(ACol, ARow)) return nullptr;
    auto* Graphic = Create<TCellGraphic>();
    // The record takes the new object and frees the one it owned before.
    SetGraphicObjects(ACol, ARow, Graphic, true);
    // Hidden columns can make the displayed index differ from ACol. The cell is then repainted at
    // the place where it is shown.
    if (FNumHidden > 0 && RealToDisplColumn(ACol) != ACol) RepaintCell(RealToDisplColumn(ACol), ARow);
    return Graphic;
}

// A cell object's own text. A covered cell of a merged area keeps it in the
// cell itself: the text the area shows (Cells of any of its cells) belongs
// to the base cell and is the area's caption.
String TZirOvararIzazCore::OwnCellText(Integer ACol, Integer ARow) {
    return IsBaseCell(ACol, ARow) ? Cells(ACol, ARow) : GridCells(ACol, ARow);
}

// Mirrors OwnCellText with the same test, so a text written here is read back from the same place.
// Writing a covered cell through SetCells instead would reach the caption of the whole merged
// area.
void TZirOvararIzazCore::SetOwnCellText(Integer ACol, Integer ARow, const String& Value) {
    if (IsBaseCell(ACol, ARow))
        SetCells(ACol, ARow, Value);
    else
        SetGridCells(ACol, ARow, Value);
}

// Returns true only when an object was really detached. The lookup yields the object the cell
// shows, which need not be the one in its record, hence the checks before anything is changed.
bool TZirOvararIzazCore::RemoveCellGraphic(Integer ACol, Integer ARow) {
    TCellGraphic* Graphic = GetCellGraphic(ACol, ARow);
    if (!Graphic) return false;
    // The row check box belongs to the grid and serves all rows; freeing it here would leave
    // FRowCheckBox dangling. Kinds reported as shared are refused as well.
    if (Graphic == FRowCheckBox.get() || IsSharedCellKind(Graphic->CellType())) return false;
    TCellProperties* Props = RecordOf(ACol, ARow);
    // For a record standing in for a merged area, the object shown may sit in a hidden row's
    // record. Only an object held by this cell's own record is removed.
    if (!Props || Props->GraphicObject() != Graphic) return false;
    const bool Owned = Props->GraphicOwned();
    // The record lets go of the object before it is freed, so it never points at a dead one. An
    // object the record does not own is detached but stays alive.
    Props->SetGraphicObject(nullptr);
    if (Owned) Free(Graphic);
    if (!IsDestroying()) RepaintCell(ACol, ARow);
    return true;
}

// The kind is the one GetCellType reports, so a column 0 cell showing the shared check box counts
// as ctRowCheckBox whatever its record holds.
bool TZirOvararIzazCore::RemoveCellGraphicOfKind(Integer ACol, Integer ARow, TCellType Kind) {
    return GetCellType(ACol, ARow) == Kind && RemoveCellGraphic(ACol, ARow);
}

// Every cell of a merged area answers for the area's base cell, unlike GetCellType, which looks at
// the given cell itself. Without an object the answer is false, even if ctEmpty is among the
// kinds.
bool TZirOvararIzazCore::CellTypeIn(Integer ACol, Integer ARow, std::initializer_list<TCellType> Kinds) {
    if (ACol < 0 || ARow < 0) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    const TCellGraphic* Graphic = GetCellGraphic(Base.X, Base.Y);
    return Graphic && std::find(Kinds.begin(), Kinds.end(), Graphic->CellType()) != Kinds.end();
}

TObject* TZirOvararIzazCore::ShownGraphicObject(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props || !Props->StandsIn()) return GetPropsGraphic(Props);
    // The search may walk every cell of every hidden row, but only records that stand in pay for
    // it.
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        const TGridItemCells* Items = HiddenItem(i)->Items();
        for (Integer c = 0; c < Items->Count(); ++c)
            if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
                P && P->MergeTag() == Props->MergeTag() && P->MergeFirst() && !P->StandsIn())
                return GetPropsGraphic(P);
    }
    return GetPropsGraphic(Props);
}

// The pointer may be the shared check box. Its kind, state and transparency are rewritten by the
// next call for column 0, so read what is needed before asking for another such cell, and do not
// keep or free it.
TCellGraphic* TZirOvararIzazCore::GetCellGraphic(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return nullptr;
    TObject* Stored = ShownGraphicObject(ACol, ARow);
    auto* Graphic = dynamic_cast<TCellGraphic*>(Stored);
    // The check box covers an empty cell and also hides a cell object stored there. A stored
    // object of another class keeps the cell, and the result is then null.
    if (ACol == 0 && FMouseActions->HotmailRowSelect() && (!Stored || Graphic)) {
        TCellGraphic* Row = FRowCheckBox.get();
        Row->SetCellType(ctRowCheckBox);
        // Row 0 sums up the rows below the fixed ones. With 10 rows, 1 of them fixed, Normal is 9:
        // 4 selected rows give angle 1 and unchecked, 9 give angle 0 and checked. Without normal
        // rows both stay off. The count runs over the rows at each call.
        if (ARow == 0) {
            Integer Selected = 0;
            for (Integer r = FixedRows(); r < RowCount(); ++r)
                if (RowCheckSelected(r)) ++Selected;
            const Integer Normal = RowCount() - FixedRows();
            Row->SetCellAngle(Selected > 0 && Selected < Normal ? 1 : 0);
            Row->SetCellBoolean(Normal > 0 && Selected >= Normal);
        } else {
            // The angle must be reset, because the same object may just have served row 0 in its
            // partly selected state.
            Row->SetCellAngle(0);
            Row->SetCellBoolean(RowCheckSelected(ARow));
        }
        Row->SetCellTransparent(FControlLook->ControlStyle() == ZirOvararIzaz::csFlat);
        return Row;
    }
    return Graphic;
}

TCellType TZirOvararIzazCore::GetCellType(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return ctEmpty;
    const TCellGraphic* Graphic = GetCellGraphic(ACol, ARow);
    return Graphic ? Graphic->CellType() : ctEmpty;
}

// Asks ShownGraphicObject directly, so the shared check box does not make a cell count as filled.
// An object of kind ctNone still fills the cell if it carries a comment.
bool TZirOvararIzazCore::GetCellEmpty(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return true;
    const auto* Graphic = dynamic_cast<const TCellGraphic*>(ShownGraphicObject(ACol, ARow));
    return !(Graphic && (Graphic->CellType() != ctNone || !Graphic->CellComment().empty()));
}

TIntList* TZirOvararIzazCore::GetCellImages(Integer ACol, Integer ARow) {
    const TCellGraphic* Graphic = GetCellGraphic(ACol, ARow);
    return Graphic ? Graphic->ImageIndexes() : nullptr;
}

// For an image list cell this is the image's index; for bitmaps and icons it is a number that is
// good only for comparing within one run. The mask keeps it from being negative, so it cannot be
// mistaken for the -1 that means no image.
Integer TZirOvararIzazCore::GetCellImageIdx(Integer ACol, Integer ARow) {
    const TCellGraphic* Graphic = GetCellGraphic(ACol, ARow);
    if (!Graphic) return -1;
    switch (Graphic->CellType()) {
    case ctImageList:
        return Graphic->CellIndex();
    case ctBitmap:
        // The object's identity: cells sharing one bitmap answer alike.
        return Integer(reinterpret_cast<uintptr_t>(Graphic->CellBitmap()) & 0x7FFFFFFF);
    case ctIcon:
        return Integer(reinterpret_cast<uintptr_t>(Graphic->CellIcon()) & 0x7FFFFFFF);
    default:
        return -1;
    }
}

// Idx is left untouched when the result is false, so a caller's preset value survives.
bool TZirOvararIzazCore::GetImageIdx(Integer ACol, Integer ARow, Integer& Idx) {
    if (!FGridImages || GetCellType(ACol, ARow) != ctImageList) return false;
    // No null test is needed: GetCellType answers ctImageList only when GetCellGraphic returned an
    // object.
    Idx = GetCellGraphic(ACol, ARow)->CellIndex();
    return true;
}

void TZirOvararIzazCore::SetImageIdx(Integer ACol, Integer ARow, Integer Idx) {
    if (!FGridImages || GetCellType(ACol, ARow) != ctImageList) return;
    GetCellGraphic(ACol, ARow)->SetCellIndex(Idx);
}

// The grid refers to the list without freeing it. The free notification is withdrawn from the old
// list and requested from the new one, so that the grid hears when the list it uses is destroyed.
void TZirOvararIzazCore::SetGridImages(TCustomImageList* Value) {
    if (FGridImages == Value) return;
    if (FGridImages) FGridImages->RemoveFreeNotification(this);
    FGridImages = Value;
    if (FGridImages) FGridImages->FreeNotification(this);
    Invalidate();
}

void TZirOvararIzazCore::SetPictureContainer(TPictureContainer* Value) {
    if (FPictureContainer == Value) return;
    if (FPictureContainer) FPictureContainer->RemoveFreeNotification(this);
    FPictureContainer = Value;
    if (FPictureContainer) FPictureContainer->FreeNotification(this);
    Invalidate();
}

TCustomImageList* TZirOvararIzazCore::GetCellImageList(Integer ACol, Integer ARow) {
    (void)ACol, (void)ARow;
    return FGridImages;
}

// The sort row qualifies in every column. Another row qualifies only as the base cell of a merged
// area reaching over the sort row. With one row or none below the fixed rows there is nothing to
// sort: with 1 fixed row, at least 3 rows are needed.
bool TZirOvararIzazCore::IsSortIndicatorCell(Integer ACol, Integer ARow) {
    if (!FSortSettings->Show() || RowCount() <= FixedRows() + 1) return false;
    const Integer SortRow = FSortSettings->Row();
    if (ARow == SortRow) return true;
    if (IsMergedCell(ACol, ARow) && IsBaseCell(ACol, ARow))
        return SortRow >= ARow && SortRow <= ARow + CellSpan(ACol, ARow).Y;
    return false;
}

// ---- Sizes ---------------------------------------------------------------------------------------------

TPoint TZirOvararIzazCore::GetCellGraphicSize(Integer ACol, Integer ARow) {
    return GetCellGraphicSizeEx(ACol, ARow, 0);
}

TPoint TZirOvararIzazCore::GetCellGraphicSizeEx(Integer ACol, Integer ARow, Integer HeightReserve) {
    return CalcCellGraphicSize(Canvas(), ACol, ARow, HeightReserve, 1.0);
}

TPoint TZirOvararIzazCore::TextSizeOf(TCanvas* ACanvas, const String& Text) const {
    const TSize Size = ACanvas->TextExtent(Text);
    return TPoint(Size.cx, Size.cy);
}

// Computes the room the object takes on screen. A side of 0 means that it claims none in that
// direction because it shares the space with the text. HeightReserve only lowers the box offered
// to pictures.
TPoint TZirOvararIzazCore::CalcCellGraphicSize(TCanvas* ACanvas, Integer ACol, Integer ARow, Integer HeightReserve,
                                               Double Scale) {
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return TPoint(0, 0);
    // Scale is used as a divisor below, so zero and negative values fall back to 1.
    if (Scale <= 0) Scale = 1.0;
    const Double Dpi = FDPIScale;
    const bool NoText = Cells(ACol, ARow).empty();
    // Width counts only if the object stands before or after the text, or if there is no text;
    // VRule does the same for height. A 16 x 16 bitmap before its text, aligned neither above nor
    // under it, gives 16 x 0.
    const bool HRule = G->CellHAlign() == haBeforeText || G->CellHAlign() == haAfterText || NoText;
    const bool VRule = G->CellVAlign() == vaUnderText || G->CellVAlign() == vaAboveText || NoText;
    const TPoint CellExtent = CellSize(ACol, ARow);
    const Integer BoxW = SizeSum({CellExtent.X, -1, -Int64(TotalXOffset())});
    // The reserve is widened before its sign is turned, since negating the smallest Integer in its
    // own width would overflow.
    const Integer BoxH = SizeSum({CellExtent.Y, -1, -Int64(TotalYOffset()), -Int64(HeightReserve)});
    auto RadioSize = [&](bool ForPrint) {
        TStringList* Items = G->Items();
        const Integer Count = Items ? Items->Count() : 0;
        const Integer LineH = TextSizeOf(ACanvas, u"gh").Y;
        if (G->CellBoolean()) {
            Integer W = 0;
            for (Integer i = 0; i < Count; ++i) W += TextSizeOf(ACanvas, Items->Strings(i)).X + 12;
            return TPoint(W, LineH);
        }
        Integer W = 12;
        for (Integer i = 0; i < Count; ++i) W = std::max(W, TextSizeOf(ACanvas, Items->Strings(i)).X + 12);
        if (ForPrint) return TPoint(W, LineH * Count);
        return TPoint(W, std::max(16, RoundToInt((LineH + 3) * Count / Scale)));
    };
    TPoint R(0, 0);
    bool Exempt = false;
    switch (G->CellType()) {
    case ctBitmap:
        if (const TBitmap* B = G->Bitmap()) R = TPoint(HRule ? B->Width() : 0, VRule ? B->Height() : 0);
        break;
    case ctIcon:
        if (const TIcon* I = G->Icon()) R = TPoint(HRule ? I->Width() : 0, I->Height());
        break;
    case ctImageList:
    case ctDataImage:
        if (TCustomImageList* L = GetCellImageList(ACol, ARow))
            R = TPoint(HRule ? L->Width() : 0, VRule ? L->Height() : 0);
        break;
    case ctImages:
        if (TCustomImageList* L = GetCellImageList(ACol, ARow)) {
            const TIntList* List = G->ImageIndexes();
            const Integer N = List ? List->Count() : 0;
            // CellBoolean puts the images in a row: three of 16 x 16 take 48 x 16, or 16 x 48 when
            // stacked. Without an index list the side along which they are laid out is 0.
            R = G->CellBoolean() ? TPoint(N * L->Width(), L->Height()) : TPoint(L->Width(), N * L->Height());
        }
        break;
    case ctPicture:
    case ctFilePicture:
        R = G->GetPictureSize(BoxW, BoxH, !NoText);
        break;
    case ctDataPicture:
        // The cell's text is the key of the picture in the container. An unknown name leaves the
        // size at 0 x 0.
        if (FPictureContainer)
            if (const THTMLPicture* P = FPictureContainer->FindPicture(Cells(ACol, ARow)))
                R = TPoint(P->Width(), P->Height());
        break;
    case ctButton:
    case ctBitButton:
    case ctVirtButton: {
        const Integer bw = G->CellIndex() & 0xFFFF;
        // CellIndex packs the width into the low 16 bits and the height into the high 16.
        // 0x00180050 means 80 x 24, or 120 x 36 at a DPI scale of 1.5. The shift is done unsigned
        // so that a height with its top bit set does not turn negative.
        const Integer bh = Integer(uint32_t(G->CellIndex()) >> 16);
        R = TPoint(RoundToInt(bw * Dpi), RoundToInt(bh * Dpi));
        const bool VText = G->CellVAlign() == vaUnderText || G->CellVAlign() == vaAboveText;
        const bool HText = G->CellHAlign() == haBeforeText || G->CellHAlign() == haAfterText;
        // Next to a text, a button before or after it keeps both sides, and one above or under it
        // keeps only its height. In any other position the height is dropped, and a centred button
        // drops its width too. Full alignment is settled at the end.
        if (!NoText) {
            if (G->CellHAlign() == haCenter) R.X = 0;
            if (G->CellHAlign() == haFull) R.X = RoundToInt((TextSizeOf(ACanvas, G->CellText()).X + 4) / Scale);
            if (!VText && !HText) R.Y = 0;
            if (VText) R.X = 0;
        } else if (G->CellHAlign() == haFull) {
            // The caption has to be measured in the cell's font. This changes the font of the
            // canvas passed in, and it is not put back here.
            AssignCellFont(ACol, ARow, ACanvas->Font());
            R.X = RoundToInt((TextSizeOf(ACanvas, G->CellText()).X + 8) / Scale);
            // A caption's measured width must survive the full alignment step below, which would
            // replace it with the cell's width. With an empty caption the button does take the
            // whole width.
            Exempt = !G->CellText().empty();
        }
        break;
    }
    case ctInterface: {
        // The bitmap slot also carries interfaced cell objects, hence the cast. If the cast fails
        // or either side is 0, the object takes the whole cell.
        auto* Cell = dynamic_cast<IInterfacedCell*>(G->CellBitmap());
        const Integer W = Cell ? Cell->GetWidth() : 0;
        const Integer H = Cell ? Cell->GetHeight() : 0;
        R = W == 0 || H == 0 ? CellExtent : TPoint(W, H);
        break;
    }
    case ctProgressPie:
        R = TPoint(20, 20);
        break;
    case ctRadioButton:
        R = TPoint(FControlLook->RadioSize(), FControlLook->RadioSize());
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: {
        const Integer S = RoundToInt(FControlLook->CheckSize() * Dpi);
        R = TPoint(S, S);
        break;
    }
    case ctRadio:
        R = RadioSize(false);
        break;
    case ctRating:
        R = TPoint(G->CellAngle() * 18, 16);
        break;
    case ctShape:
        R = TPoint(DefaultRowHeight() - 4, DefaultRowHeight() - 4);
        break;
    default:
        break;
    }
    // Full alignment overrides the measured side with that of the cell rectangle, whatever the
    // kind. Ratings and captioned buttons without cell text keep their own size.
    if (G->CellType() != ctRating && !Exempt) {
        const TRect Rect = CellRect(ACol, ARow);
        if (G->CellVAlign() == vaFull) R.Y = Rect.Bottom - Rect.Top;
        if (G->CellHAlign() == haFull) R.X = Rect.Right - Rect.Left;
    }
    return R;
}

// Unlike the screen size, this mostly ignores alignment and the cell's text, so a bitmap beside
// text reports both sides. Texts are measured on the grid's own canvas, Scale has no effect, and
// the available size matters only to pictures. Kinds without a size of their own give 0 x 0.
TPoint TZirOvararIzazCore::CalcPrintGraphicSize(Integer ACol, Integer ARow, Integer AvailWidth, Integer AvailHeight,
                                                Double Scale) {
    (void)Scale;
    TCellGraphic* G = GetCellGraphic(ACol, ARow);
    if (!G) return TPoint(0, 0);
    TCanvas* C = Canvas();
    switch (G->CellType()) {
    case ctBitmap:
        if (const TBitmap* B = G->Bitmap()) return TPoint(B->Width(), B->Height());
        break;
    case ctIcon:
        if (const TIcon* I = G->Icon()) return TPoint(I->Width(), I->Height());
        break;
    case ctImageList:
    case ctDataImage:
        if (TCustomImageList* L = GetCellImageList(ACol, ARow)) return TPoint(L->Width(), L->Height());
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: {
        const Integer S = RoundToInt(FControlLook->CheckSize() * Double(FDPIScale));
        return TPoint(S, S);
    }
    case ctNode:
    case ctProgressPie:
        return TPoint(20, 20);
    case ctRadio: {
        TStringList* Items = G->Items();
        const Integer Count = Items ? Items->Count() : 0;
        const Integer LineH = C->TextExtent(u"gh").cy;
        Integer W = G->CellBoolean() ? 0 : 12;
        for (Integer i = 0; i < Count; ++i) {
            const Integer IW = C->TextExtent(Items->Strings(i)).cx + 12;
            // Side by side the widths add up from 0; stacked, the widest item counts, with 12 as
            // the least.
            W = G->CellBoolean() ? W + IW : std::max(W, IW);
        }
        return TPoint(W, G->CellBoolean() ? LineH : LineH * Count);
    }
    case ctImages:
        // Image rows are sized as on screen, so here full alignment does stretch a side to the
        // cell.
        return CalcCellGraphicSize(C, ACol, ARow, 0, 1.0);
    case ctPicture:
    case ctFilePicture:
        return G->GetPictureSize(AvailWidth, AvailHeight, false);
    case ctDataPicture:
        if (FPictureContainer)
            if (const THTMLPicture* P = FPictureContainer->FindPicture(Cells(ACol, ARow)))
                return TPoint(P->Width(), P->Height());
        break;
    case ctProgress:
    case ctXPProgress:
        return TPoint(ColWidths(ACol), RowHeights(ARow));
    case ctButton:
    case ctBitButton:
    case ctVirtButton:
        // The packed button size is returned as it stands, without the DPI factor the screen size
        // applies.
        return TPoint(G->CellIndex() & 0xFFFF, Integer(uint32_t(G->CellIndex()) >> 16));
    case ctInterface: {
        auto* Cell = dynamic_cast<IInterfacedCell*>(G->CellBitmap());
        if (!Cell) break;
        const TRect Rect = CellRect(ACol, ARow);
        const Integer W = Cell->GetWidth(), H = Cell->GetHeight();
        // Each side falls back to the cell by itself: 0 x 30 prints as the cell's width by 30,
        // where the screen size would take the whole cell.
        return TPoint(W ? W : Rect.Right - Rect.Left, H ? H : Rect.Bottom - Rect.Top);
    }
    case ctRadioButton:
        return TPoint(FControlLook->RadioSize(), FControlLook->RadioSize());
    case ctShape:
        // The shape is a square fitted to the row height: a row of 22 with an offset of 2 gives 18
        // x 18.
        return TPoint(RowHeights(ARow) - 2 * XYOffset().Y, RowHeights(ARow) - 2 * XYOffset().Y);
    default:
        break;
    }
    return TPoint(0, 0);
}

void TZirOvararIzazCore::DoGetProgressColor(Integer ACol, Integer ARow, TColor& ColorFG, TColor& ColorBK,
                                            TColor& TextColorFG, TColor& TextColorBK) {
    // The colours go in as the caller set them and stay so unless a handler changes them.
    if (OnProgressColor) OnProgressColor(this, ACol, ARow, ColorFG, ColorBK, TextColorFG, TextColorBK);
}

// ---- Display text --------------------------------------------------------------------------------------

void TZirOvararIzazCore::GetDisplText(Integer ACol, Integer ARow, String& Value) {
    // The base grid's text comes first, since the steps below only rework Value.
    TBaseGrid::GetDisplText(ACol, ARow, Value);
    if (FURLShowInText) {
        // The schemes come before "WWW.", so that an address written with its
        // scheme is linked from the scheme on.
        static const Char* const Prefixes[] = {u"HTTP://", u"HTTPS://", u"MAILTO:", u"NNTP://",
                                               u"FILE://", u"FTP://",   u"WWW."};
        for (const Char* Prefix : Prefixes) {
            String Html;
            // The first prefix that matches ends the search, so a text is linked for one prefix
            // only, the earliest in the table and not the earliest in the text.
            if (LinkifyURL(Value, Prefix, Html)) {
                Value = Html;
                break;
            }
        }
    }
    // The group's rows below its header that are no sub-group headers.
    if (FGrouping->ShowGroupCount() && ACol == 1 && IsNode(ARow)) {
        // The span includes the header itself, hence the 1 taken off. A span of 9 with 2 sub-group
        // headers gives 6, shown as " (6)" when no format is set. It is appended after the
        // linking, so it stays outside the link.
        const Integer Count = GetNodeSpan(ARow) - 1 - GetSubNodeCount(ARow);
        if (!FGrouping->GroupCountFormat().empty())
            Value += Format(FGrouping->GroupCountFormat(), {Count});
        else
            Value += u" (" + IntToStr(Count) + u")";
    }
}
