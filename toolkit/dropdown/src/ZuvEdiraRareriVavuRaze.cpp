// The multi-column drop-down and its list grid.

#include "dropdown/ZuvEdiraRareriVavuRaze.h"

#include "dropdown/DropDownForm.h"
#include "dropdown/KelDropDownRoutines.h"
#include "graphics/GdiText.h"
#include "graphics/ImageList.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"
#include "DropDownScopes.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace winapi;

namespace ZuvEdiraRareriVavuRaze {

namespace {

// An empty prefix matches nothing, so a lookup with no typed text never lands on the first entry.
bool StartsWith(const String& Text, const String& Prefix) {
    return !Prefix.empty() && Text.size() >= Prefix.size() && Text.compare(0, Prefix.size(), Prefix) == 0;
}

} // namespace

// ---- Columns and items ----

const TClassInfo& TDropDownColumn::StaticClassInfo() {
    using C = TDropDownColumn;
    // Built once, on the first call, and handed out by reference after that.
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Wordwrap", &C::Wordwrap, &C::SetWordwrap)
                                       .Default(false)
                                       .Property(u"Width", &C::Width, &C::SetWidth)
                                       .Default(80)
                                       .Property(u"AutoSize", &C::AutoSize, &C::SetAutoSize)
                                       .Default(false)
                                       .Property(u"Header", &C::Header, &C::SetHeader)
                                       .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
                                       .Default(taLeftJustify)
                                       .Property(u"Color", &C::Color, &C::SetColor)
                                       .Default(0xFFFFFF)
                                       .Property(u"ColumnType", &C::ColumnType, &C::SetColumnType)
                                       .Default(ctText)
                                       .Property(u"Font", &C::Font, &C::SetFont)
                                       .Property(u"Ellipsis", &C::Ellipsis, &C::SetEllipsis)
                                       .Default(false)
                                       .Build();
    return Info;
}

TDropDownColumn::TDropDownColumn(TCollection* ACollection)
    : TCollectionItem(ACollection), FFont(std::make_unique<TFont>()) {}

TDropDownColumn::~TDropDownColumn() = default;

// A source of another type goes to the base class. The font is copied by content, so both columns
// keep their own TFont object.
void TDropDownColumn::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDropDownColumn*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FWordwrap = Other->FWordwrap;
    FWidth = Other->FWidth;
    FAutoSize = Other->FAutoSize;
    FHeader = Other->FHeader;
    FAlignment = Other->FAlignment;
    FColor = Other->FColor;
    FColumnType = Other->FColumnType;
    FFont->Assign(Other->FFont.get());
    FEllipsis = Other->FEllipsis;
}

const TClassInfo& TDropDownColumns::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TDropDownColumns, TOwnedCollection>().Build();
    return Info;
}

TDropDownColumns::TDropDownColumns(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TDropDownColumn::StaticClassInfo()) {}

const TClassInfo& TDropDownItem::StaticClassInfo() {
    using C = TDropDownItem;
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Text", &C::Text, &C::SetText)
                                       .Property(u"Tag", &C::Tag, &C::SetTag)
                                       .Default(0)
                                       .Build();
    return Info;
}

TDropDownItem::TDropDownItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FText(std::make_unique<TStringList>()) {}

TDropDownItem::~TDropDownItem() = default;

// Unlike the column's Assign, a source of another type is ignored without a word to the base
// class, and the item stays as it was.
void TDropDownItem::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDropDownItem*>(Source);
    if (!Other) return;
    FImageIndex = Other->FImageIndex;
    FText->Assign(Other->FText.get());
    FTag = Other->FTag;
}

// An index outside the item's strings gives an empty string. Items may therefore hold fewer
// strings than there are columns, and the lookup code can ask for a column without checking first.
String TDropDownItem::Column(Integer Index) const {
    return Index >= 0 && Index < FText->Count() ? FText->Strings(Index) : String();
}

const TClassInfo& TDropDownItems::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TDropDownItems, TOwnedCollection>().Build();
    return Info;
}

TDropDownItems::TDropDownItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TDropDownItem::StaticClassInfo()) {}

// Returns the first item whose string equals Value exactly, case included. An item too short to
// have the column is skipped, so searching for an empty string doesn't find it, whereas
// GetItemIndex, which reads through Column(), would.
Integer TDropDownItems::IndexInColumn(Integer Column, const String& Value) const {
    if (Column < 0) return -1;
    for (Integer I = 0; I < Count(); ++I) {
        const TStringList* Text = Items(I)->Text();
        if (Column < Text->Count() && Text->Strings(Column) == Value) return I;
    }
    return -1;
}

// ---- The list ----

const TClassInfo& TZazUruDava::StaticClassInfo() {
    using C = TZazUruDava;
    static const TClassInfo Info = TClassBuilder<C, TStringGrid>()
                                       .Property(u"Columns", &C::Columns, &C::SetColumns)
                                       .Property(u"LineColor", &C::LineColor, &C::SetLineColor)
                                       .Default(0x808080)
                                       .Property(u"FixedLineColor", &C::FixedLineColor, &C::SetFixedLineColor)
                                       .Property(u"HeaderColor", &C::HeaderColor, &C::SetHeaderColor)
                                       .Property(u"HeaderColorTo", &C::HeaderColorTo, &C::SetHeaderColorTo)
                                       .Property(u"HeaderHeight", &C::HeaderHeight, &C::SetHeaderHeight)
                                       .Property(u"HeaderFont", &C::HeaderFont, &C::SetHeaderFont)
                                       .Property(u"HoverSelect", &C::HoverSelect, &C::SetHoverSelect)
                                       .Default(false)
                                       .Build();
    return Info;
}

TZazUruDava::TZazUruDava(TComponent* AOwner)
    : TStringGrid(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()) {
    SetFixedRows(1);
    SetFixedCols(0);
    TGridOptions Options = this->Options();
    Options.Include(goHorzLine);
    Options.Include(goTabs);
    Options.Include(goRowSelect);
    Options.Exclude(goRangeSelect);
    Options.Exclude(goDrawFocusSelected);
    SetOptions(Options);
    // DrawCell paints background, lines, image and text itself, so the grid's own cell drawing is
    // turned off.
    SetDefaultDrawing(false);
    SetCtl3D(false);
    SetParentCtl3D(false);
    WriteGridLineWidth(0);
    // Set directly after the call above: the base grid keeps a line width of 0 and reserves no
    // space between cells, while DrawCell reads this field and draws one-pixel lines inside the
    // cell.
    FGridLineWidth = 1;
    SetBorderStyle(bsNone);
}

TZazUruDava::~TZazUruDava() = default;

// The width is kept for DrawCell alone. The base grid is told 0 whatever the value, so thicker
// lines take room from the cell's content and don't push the cells apart.
void TZazUruDava::WriteGridLineWidth(Integer Value) {
    FGridLineWidth = Value;
    SetGridLineWidth(0);
    Invalidate();
}

// Drops the pointer once the image list is removed, since MeasureColumn and FitWordWrapRows read
// its size through it.
void TZazUruDava::Notification(TComponent* AComponent, TOperation Operation) {
    TStringGrid::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages && !ComponentState().Contains(csDestroying))
        FImages = nullptr;
}

void TZazUruDava::DoSelect() {
    if (OnSelect) OnSelect(this);
}

bool TZazUruDava::UnderPopupForm() const { return dynamic_cast<TDropDownForm*>(Parent()) != nullptr; }

// Sums the column widths and adds the width of a vertical scroll bar when the rows don't all fit.
// With 31 rows, 1 of them fixed and 10 visible, 10 + 1 differs from 31 and the bar is counted.
// AdaptDropDownSize uses the result as the width of the list.
Integer TZazUruDava::TotalWidth() const {
    Integer W = 0;
    for (Integer I = 0; I < ColCount(); ++I)
        W += ColWidths(I);
    if (VisibleRowCount() + FixedRows() != RowCount()) W += GetSystemMetrics(SM_CXVSCROLL);
    return W;
}

// Takes just the origin from CellRect and builds the size from the column width and row height. An
// empty CellRect is passed on unchanged, and DoShowDropDown uses that to tell that a row is
// scrolled out of view.
TRect TZazUruDava::CellBounds(Integer ACol, Integer ARow) const {
    if (ACol < 0 || ARow < 0) return {0, 0, 0, 0};
    const TRect R = CellRect(ACol, ARow);
    if (R.IsEmpty()) return R;
    return {R.Left, R.Top, R.Left + ColWidths(ACol), R.Top + RowHeights(ARow)};
}

// Brings the grid in line with the drop-down before it opens. Columns are copied, so widths found
// by auto-sizing change the list's copy and leave the drop-down's own columns alone.
void TZazUruDava::LoadFromDropDown(TZuvEdiraRareriVavuRaze* DropDown) {
    if (!DropDown) return;
    SetDropDown(DropDown);
    FColumns->Assign(DropDown->Columns());
    SetColCount(std::max<Integer>(FColumns->Count(), 1));
    const Integer Items = DropDown->Items()->Count();
    // Fixed rows go to 0 while the row count changes, because a VCL grid needs more rows than
    // fixed rows. The minimum of 2 keeps the header plus one blank row when there are no items: 0
    // items give 2 rows, 5 items give 6.
    SetFixedRows(0);
    SetRowCount(std::max(Items + 1, 2));
    SetFixedRows(1);
    SetRow(1);
    for (Integer I = 0; I < ColCount() && I < FColumns->Count(); ++I)
        SetColWidths(I, FColumns->Items(I)->Width());
    FLineColor = DropDown->LineColor();
    FFixedLineColor = DropDown->FixedLineColor();
    FHeaderColor = DropDown->HeaderColor();
    FHeaderColorTo = DropDown->HeaderColorTo();
    FHeaderHeight = DropDown->HeaderHeight();
    FHeaderFont->Assign(DropDown->HeaderFont());
    FImages = DropDown->Images();
    TGridOptions Options = this->Options();
    if (DropDown->ColumnSizing())
        Options.Include(goColSizing);
    else
        Options.Exclude(goColSizing);
    SetOptions(Options);
    // The order matters from here on. Wrapped row heights depend on the final column widths, and
    // setting the default row height resets the individual heights in a VCL grid, so the wrapped
    // rows and the header are sized after it.
    AutoSizeColumns();
    if (DropDown->DropDownRowHeight() > 0) SetDefaultRowHeight(DropDown->DropDownRowHeight());
    FitWordWrapRows();
    // At least one pixel high, even when the header height is zero or negative.
    SetRowHeights(0, std::max(1, FHeaderHeight));
}

void TZazUruDava::AutoSizeColumns() {
    for (Integer I = 0; I < FColumns->Count(); ++I)
        if (FColumns->Items(I)->AutoSize()) AutoSizeColumn(I);
}

// Text is measured on the canvas of the parent form. Without a form as parent there is no canvas,
// and the callers leave sizes as they are.
TCanvas* TZazUruDava::MeasureCanvas() const {
    auto* Form = dynamic_cast<TCustomForm*>(Parent());
    return Form ? Form->Canvas() : nullptr;
}

// Does nothing unless the list sits in the pop-up form and its drop-down has items. The width goes
// both to the grid and to the list's column copy, because SizeColumns later computes its shares
// from the column copies.
void TZazUruDava::AutoSizeColumn(Integer Index) {
    if (Index < 0 || Index >= FColumns->Count() || !FColumns->Items(Index)->AutoSize()) return;
    if (!UnderPopupForm() || !FKelDropDown || FKelDropDown->Items()->Count() == 0) return;
    TCanvas* C = MeasureCanvas();
    if (!C) return;
    TDropDownColumn* Column = FColumns->Items(Index);
    C->Font()->Assign(Column->Font());
    // One cache entry per column index, grown on demand. It outlives a single opening, so
    // reopening an unchanged list needs no new text measuring for its cells.
    if (Index >= Integer(FMeasuredColumns.size())) FMeasuredColumns.resize(Index + 1);
    const Integer Width = MeasureColumn(Index, C, FMeasuredColumns[Index]);
    Column->SetWidth(Width);
    SetColWidths(Index, Width);
}

// Returns the widest of the header and the cells, in pixels. Kept holds the width of each row from
// the last run, and a row is measured again only when its text hash or image part differs. The
// caller must have put the column's font on the canvas first, as the font is read back from there
// to check the cache.
Integer TZazUruDava::MeasureColumn(Integer Index, TCanvas* C, TMeasuredColumn& Kept) {
    const TDropDownColumn* Column = FColumns->Items(Index);
    const TDropDownItems* Items = FKelDropDown->Items();
    // The smaller of the grid's data rows and the item count, so the blank row of an empty list
    // isn't looked up as an item.
    const size_t Rows = size_t(std::max(0, std::min(RowCount() - 1, Items->Count())));
    auto TextWidth = [C](const String& Text) {
        TSize Size{0, 0};
        // A text that one line shows as it stands measures the same as its
        // run; only prefixes, tabs and line breaks need the line layout.
        // Thousands of cells are measured and few drawn: their runs are not
        // kept for drawing.
        if (Text.find_first_of(u"&\t\r\n") == String::npos)
            GetTextExtentPointUnkept(C->Handle(), Text, Size);
        else
            MeasureText(C, Text, Size);
        return Integer(Size.cx);
    };
    static const String NoText;
    const TLogFont Font = C->Font()->LogFont();
    // Widths measured in another font are worthless, so a font change throws away the whole cache
    // of this column.
    if (!(Kept.Font == Font)) {
        Kept = TMeasuredColumn();
        Kept.Font = Font;
    }
    // Taken before the resize: rows from KeptRows on have just been added and hold no measured
    // width yet, so they must be measured whatever their hash says.
    const size_t KeptRows = std::min(Kept.TextHashes.size(), Rows);
    Kept.TextHashes.resize(Rows);
    Kept.ImageParts.resize(Rows, -1);
    Kept.Cells.resize(Rows);
    Integer Width = Column->Header().empty() ? 0 : TextWidth(Column->Header()) + 6;
    for (size_t R = 0; R < Rows; ++R) {
        const TDropDownItem* Item = Items->Items(Integer(R));
        const String& Text = Integer(Index) < Item->Text()->Count() ? Item->Text()->Strings(Index) : NoText;
        // The 4 pixels match the gap that DrawCell leaves between the cell's left edge and the
        // text beside an image.
        const Integer ImagePart =
            Column->ColumnType() == ctImage && Item->ImageIndex() >= 0 && FImages ? FImages->Width() + 4 : 0;
        const size_t Hash = std::hash<String>{}(Text);
        if (R >= KeptRows || Kept.ImageParts[R] != ImagePart || Kept.TextHashes[R] != Hash) {
            // A 16-pixel image and a text of 50 pixels give 16 + 4 + 50 + 6 = 76. A cell with
            // neither counts as 0.
            Kept.Cells[R] = ImagePart + (Text.empty() ? 0 : TextWidth(Text) + 6);
            Kept.ImageParts[R] = ImagePart;
            Kept.TextHashes[R] = Hash;
        }
        Width = std::max(Width, Kept.Cells[R]);
    }
    return Width;
}

// Makes rows taller where a word-wrapped column needs it and never makes one shorter. It needs the
// column widths to be final, as they decide where the text breaks.
void TZazUruDava::FitWordWrapRows() {
    bool Wrapping = false;
    for (Integer I = 0; I < FColumns->Count(); ++I)
        Wrapping = Wrapping || FColumns->Items(I)->Wordwrap();
    if (!Wrapping || !UnderPopupForm() || !FKelDropDown) return;
    TCanvas* C = MeasureCanvas();
    if (!C) return;
    const TDropDownItems* Items = FKelDropDown->Items();
    for (Integer R = 1; R < RowCount() && R - 1 < Items->Count(); ++R) {
        const TDropDownItem* Item = Items->Items(R - 1);
        // The least height asked for once some column wraps. With the drop-down's row height at
        // 22, even a one-line row grows to 24; with 30, it stays at 30.
        Integer H = 24;
        for (Integer Col = 0; Col < ColCount() && Col < FColumns->Count(); ++Col) {
            const TDropDownColumn* Column = FColumns->Items(Col);
            if (!Column->Wordwrap()) continue;
            Integer Cell = Column->ColumnType() == ctImage && Item->ImageIndex() >= 0 && FImages
                               ? FImages->Height() + 6
                               : 0;
            const String Text = Item->Column(Col);
            if (!Text.empty()) {
                C->Font()->Assign(Column->Font());
                // The width limits the wrapping. The 500 is merely a starting value, because
                // DT_CALCRECT replaces the bottom with the height the text needs.
                TRect Box{0, 0, ColWidths(Col), 500};
                DrawText(C->Handle(), Text, Box,
                          DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                Cell = std::max(Cell, Integer(Box.Height()) + 6);
            }
            H = std::max(H, Cell);
        }
        const Integer RowHeight = FKelDropDown->DropDownRowHeight();
        // A wrapped text 39 pixels high asks for 39 + 6 = 45, so a row of 22 becomes 45. A row
        // height of 0 or less in the drop-down turns this adjustment off.
        if (RowHeight > 0 && RowHeight < H) SetRowHeights(R, H);
    }
}

// Paints one cell in a fixed order: background or selection, grid lines, image, then text, so that
// later parts lie on top of earlier ones. A handler in OnDropDownDrawItem replaces all of it, for
// header cells too.
void TZazUruDava::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
    TZuvEdiraRareriVavuRaze* Owner = FKelDropDown;
    TCanvas* C = Canvas();
    if (Owner && Owner->OnDropDownDrawItem) {
        Owner->OnDropDownDrawItem(Owner, ACol, ARow, C, ARect);
        return;
    }
    const bool Selected = AState.Contains(gdSelected);
    const bool Fixed = ARow < FixedRows();
    // Tells DrawSelection where the cell lies in the selected row: 0 for a single column, 1 for
    // the first, 2 for the last and 3 for one in between. Four columns give 1, 3, 3, 2.
    const Integer Part = ColCount() == 1 ? 0 : ACol == 0 ? 1 : ACol == ColCount() - 1 ? 2 : 3;
    TRect R = CellBounds(ACol, ARow);
    if (R.IsEmpty()) R = ARect;
    // The grid's own text is a fallback for cells without an item string, such as those of the
    // blank row in an empty list. An item's string replaces it below, and OnDropDownGetItemText
    // may then change the result for a data cell.
    String Text = Cells(ACol, ARow);
    Integer ImageIndex = -1;
    TColor Background = Color();
    TAlignment Alignment = taLeftJustify;
    bool Wrap = false, Ellipsis = false;
    const TDropDownColumn* Column = ACol < FColumns->Count() ? FColumns->Items(ACol) : nullptr;
    if (Column) {
        Background = Column->Color();
        Alignment = Column->Alignment();
        Wrap = Column->Wordwrap();
        Ellipsis = Column->Ellipsis();
        C->Font()->Assign(Column->Font());
        if (!Fixed && Owner && ARow - 1 < Owner->Items()->Count()) {
            const TDropDownItem* Item = Owner->Items()->Items(ARow - 1);
            if (Column->ColumnType() == ctImage) ImageIndex = Item->ImageIndex();
            if (ACol < Item->Text()->Count()) Text = Item->Text()->Strings(ACol);
        }
    } else {
        C->Font()->Assign(FHeaderFont.get());
    }
    if (Owner && Owner->OnDropDownGetItemText) Owner->OnDropDownGetItemText(Owner, ACol, ARow, Text);

    if (!Fixed) {
        if (!Selected) {
            C->Pen()->SetColor(Background);
            C->Pen()->SetWidth(1);
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(Background);
            C->Rectangle(R);
        } else if (Owner) {
            Owner->DrawSelection(C, R, Part, Background);
        } else {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clActiveCaption);
            C->FillRect(R);
        }
    } else {
        // Header cells show the column's header and no image, whatever was gathered above.
        Text = Column ? Column->Header() : String();
        ImageIndex = -1;
        // A missing second colour means a plain header. Several styles in DoSetComponentStyle rely
        // on this by setting it to clNone.
        if (FHeaderColor == clNone || FHeaderColorTo == clNone) {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(FHeaderColor);
            C->FillRect(R);
        } else if (Owner) {
            Owner->DrawHeaderGradient(C, FHeaderColor, FHeaderColorTo, R);
        } else {
            DrawBandedGradient(C, FHeaderColor, FHeaderColorTo, 80, R, false);
        }
    }

    // Lines.
    const TGridOptions O = Options();
    Integer Offset;
    if (!Fixed) {
        if (FGridLineWidth > 0) C->Pen()->SetColor(FLineColor);
        C->Pen()->SetWidth(FGridLineWidth);
        // Moves the pen in from the cell's edge by half its width, rounded up: width 1 gives 1,
        // width 3 gives 2.
        Offset = (FGridLineWidth + 1) / 2;
    } else {
        C->Pen()->SetColor(FFixedLineColor);
        C->Pen()->SetWidth(1);
        Offset = 1;
    }
    const bool Horizontal = Fixed ? O.Contains(goFixedHorzLine) : O.Contains(goHorzLine);
    const bool Vertical = Fixed ? O.Contains(goFixedVertLine) : O.Contains(goVertLine);
    if ((Fixed || FGridLineWidth > 0) && Horizontal) {
        // LineTo leaves out its end point. For a cell from x 0 to 80 and y 22 to 44 with a
        // one-pixel line, this draws x 0 to 79 at y 43, the last row of pixels inside the cell.
        C->MoveTo(R.Left - Offset + 1, R.Bottom - Offset);
        C->LineTo(R.Right - Offset + 1, R.Bottom - Offset);
    }
    if ((Fixed || FGridLineWidth > 0) && Vertical) {
        // Right-to-left reading puts the line one pixel further right.
        const Integer X = UseRightToLeftReading() ? R.Right - Offset + 1 : R.Right - Offset;
        C->MoveTo(X, R.Bottom - Offset);
        C->LineTo(X, R.Top - Offset);
    }
    C->Pen()->SetWidth(1);

    // Shrinks the rectangle by the line width on all sides, to keep image and text off the lines.
    InflateRect(R, -FGridLineWidth, -FGridLineWidth);
    TRect TextRect = R;
    TextRect.Left += 2;
    if (Owner && Owner->Images() && ImageIndex >= 0) {
        TCustomImageList* List = Owner->Images();
        // Centres an image that is lower than the cell; a taller one starts at the top edge.
        const Integer Y = List->Height() < R.Height() ? R.Top + (R.Height() - List->Height()) / 2 : R.Top;
        List->Draw(C, R.Left + 2, Y, ImageIndex, true);
        TextRect.Left = R.Left + List->Width() + 4;
    }
    if (Text.empty()) return;
    // With a clear brush the text is drawn without a background box, which would cover the
    // gradient or selection behind it. The solid style is put back after drawing.
    C->Brush()->SetStyle(bsClear);
    // The colour has to be set after the column font was assigned above, as that assignment would
    // overwrite it.
    if (Selected && Owner && !Fixed) C->Font()->SetColor(Owner->SelectionTextColor());
    if (Fixed) C->Font()->Assign(FHeaderFont.get());
    UINT Flags = DT_EXPANDTABS | DT_NOPREFIX | DT_VCENTER;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top of the
    // cell and other text is centred vertically.
    Flags |= Wrap ? UINT(DT_WORDBREAK | DT_EDITCONTROL) : UINT(DT_SINGLELINE);
    Flags |= Alignment == taCenter ? UINT(DT_CENTER) : Alignment == taRightJustify ? UINT(DT_RIGHT) : UINT(DT_LEFT);
    if (Ellipsis) Flags |= DT_END_ELLIPSIS;
    DrawText(C->Handle(), Text, TextRect, Flags);
    C->Brush()->SetStyle(bsSolid);
}

void TZazUruDava::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // A click or a key in the list marks its current row as a real choice, while the mouse wheel
    // withdraws that mark. SettleDropUpValue and ListSelect take the row over only when the mark
    // is set.
    FConfirmSelection = true;
    TStringGrid::MouseDown(Button, Shift, X, Y);
}

void TZazUruDava::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TStringGrid::MouseUp(Button, Shift, X, Y);
    Integer Col = -1, Row = -1;
    MouseToCell(X, Y, Col, Row);
    // A release over the header row selects nothing, so clicking or resizing there leaves the
    // pop-up open.
    if (Row >= FixedRows()) DoSelect();
}

void TZazUruDava::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TStringGrid::MouseMove(Shift, X, Y);
    if (!FHoverSelect) return;
    Integer Col = -1, Row = -1;
    MouseToCell(X, Y, Col, Row);
    // Moves only when the pointer enters another cell, so small movements inside one cell don't
    // set the row again and again.
    if (Col >= FixedCols() && Row >= FixedRows() && (Col != this->Col() || Row != this->Row())) {
        SetCol(Col);
        SetRow(Row);
    }
}

// Scrolling with the wheel is not choosing. While the base class moves the row,
// FMouseWheelSelection stops ListSelectCell from writing the item index, and the cleared
// confirmation keeps the row from being taken over when the pop-up closes.
bool TZazUruDava::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool Result = TStringGrid::DoMouseWheelDown(Shift, MousePos);
    FMouseWheelSelection = false;
    return Result;
}

bool TZazUruDava::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    FMouseWheelSelection = true;
    FConfirmSelection = false;
    const bool Result = TStringGrid::DoMouseWheelUp(Shift, MousePos);
    FMouseWheelSelection = false;
    return Result;
}

void TZazUruDava::KeyDown(Word& Key, TShiftState Shift) {
    FConfirmSelection = true;
    // Alt with Up or Down is meant for the drop-down, not for moving within the list, so the key
    // is passed to its window and the grid never sees it.
    if ((Key == VK_UP || Key == VK_DOWN) && Shift.Contains(ssAlt)) {
        if (FKelDropDown && FKelDropDown->HandleAllocated())
            SendMessage(FKelDropDown->Handle(), WM_KEYDOWN, Key, 0);
        return;
    }
    // The base class gets Key by reference and may change it, so the test for Enter uses the value
    // from before the call.
    const Word Pressed = Key;
    TStringGrid::KeyDown(Key, Shift);
    if (Pressed == VK_RETURN) DoSelect();
}

void TZazUruDava::WndProc(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Asks for the arrow keys and Tab, which a dialog would otherwise use to move the focus
        // between controls.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
        return;
    }
    if (Message.Msg != WM_LBUTTONDOWN) {
        TStringGrid::WndProc(Message);
        return;
    }
    // The cell must be found before the base class handles the click, because the click may scroll
    // the grid, and the same point would then lie over another cell. With TopRow 1 and 8 fully
    // visible rows, row 9 is the one cut off at the bottom.
    Integer Col = -1, Row = -1;
    MouseToCell(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam), Col, Row);
    // A cell only partly in view (the click scrolls it in): no drag
    // selection starts from it.
    const bool Partial = Row == TopRow() + VisibleRowCount() || Col == LeftCol() + VisibleColCount() ||
                         (Col == LeftCol() && LeftCol() > FixedCols());
    TStringGrid::WndProc(Message);
    if (Partial && GridState() == gsSelecting) SetGridState(gsNormal);
}

// ---- The drop-down ----

const TClassInfo& TZuvEdiraRareriVavuRaze::StaticClassInfo() {
    using C = TZuvEdiraRareriVavuRaze;
    static const TClassInfo Info = WithEditProperties(
        TClassBuilder<C, TKelCustomDropDown>()
            .Property(u"CaseSensitive", &C::CaseSensitive, &C::SetCaseSensitive)
            .Default(false)
            .Property(u"DropDownAutoWidth", &C::DropDownAutoWidth, &C::SetDropDownAutoWidth)
            .Default(true)
            .Property(u"DropDownRowHeight", &C::DropDownRowHeight, &C::SetDropDownRowHeight)
            .Default(22)
            .Property(u"LineColor", &C::LineColor, &C::SetLineColor)
            .Default(0x808080)
            .Property(u"FixedLineColor", &C::FixedLineColor, &C::SetFixedLineColor)
            .Property(u"ColumnSizing", &C::ColumnSizing, &C::SetColumnSizing)
            .Default(false)
            .Property(u"ColumnSizeWithDropDown", &C::ColumnSizeWithDropDown, &C::SetColumnSizeWithDropDown)
            .Default(true)
            .Property(u"Columns", &C::Columns, &C::SetColumns)
            .Property(u"HeaderColor", &C::HeaderColor, &C::SetHeaderColor)
            .Property(u"HeaderColorTo", &C::HeaderColorTo, &C::SetHeaderColorTo)
            .Property(u"HeaderHeight", &C::HeaderHeight, &C::SetHeaderHeight)
            .Property(u"HeaderFont", &C::HeaderFont, &C::SetHeaderFont)
            .Property(u"HoverSelect", &C::HoverSelect, &C::SetHoverSelect)
            .Default(false)
            .Property(u"LookupColumn", &C::LookupColumn, &C::SetLookupColumn)
            .Default(0)
            .Property(u"LookupIncr", &C::LookupIncr, &C::SetLookupIncr)
            .Default(false)
            .Property(u"SelectionTextColor", &C::SelectionTextColor, &C::SetSelectionTextColor)
            .Default(0)
            // Read back as they were written, leaving the stored selection
            // style alone (setting a colour would make it custom).
            .Property(u"SelectionColor", &C::SelectionColor,
                      [](C& Self, TColor Value) { Self.FSelectionColor = Value; })
            .Property(u"SelectionColorTo", &C::SelectionColorTo,
                      [](C& Self, TColor Value) { Self.FSelectionColorTo = Value; })
            .Property(u"Items", &C::Items, &C::SetItems)
            .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex)
            .Build(),
        {}, true);
    return Info;
}

TZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FItems(std::make_unique<TDropDownItems>(this)),
      FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>()),
      FLookupItems(std::make_unique<TStringList>()) {
    FColumnSizing = false;
    FLookupColumn = 0;
    FHeaderColorTo = 0x808080;
    FHeaderColor = 0xFFFFFF;
    FHeaderHeight = 25;
    FLineColor = 0xC0C0C0;
    FDropDownColor = 0xFFFFFF;
    SetDropDownHeight(200);
    FItemIndex = -1;
    FOldItemIndex = -1;
    SetAutoSelect(true);
    FItemChange = false;
    FDropDownAutoWidth = true;
    // Also sets the line colours, so it takes the place of the line colour assigned earlier in
    // this constructor.
    SetSelectionColorStyle(scOffice2007);
    FSelectionTextColor = 0;
    FColumnSizeWithDropDown = true;
    FDropDownRowHeight = 22;
}

TZuvEdiraRareriVavuRaze::~TZuvEdiraRareriVavuRaze() = default;

void TZuvEdiraRareriVavuRaze::Assign(const TPersistent* Source) {
    TKelCustomDropDown::Assign(Source);
    const auto* Other = dynamic_cast<const TZuvEdiraRareriVavuRaze*>(Source);
    if (!Other) return;
    FCaseSensitive = Other->FCaseSensitive;
    FDropDownAutoWidth = Other->FDropDownAutoWidth;
    FDropDownRowHeight = Other->FDropDownRowHeight;
    FLineColor = Other->FLineColor;
    FFixedLineColor = Other->FFixedLineColor;
    FColumnSizing = Other->FColumnSizing;
    FColumnSizeWithDropDown = Other->FColumnSizeWithDropDown;
    FColumns->Assign(Other->FColumns.get());
    FHeaderColor = Other->FHeaderColor;
    FHeaderColorTo = Other->FHeaderColorTo;
    FHeaderHeight = Other->FHeaderHeight;
    FHeaderFont->Assign(Other->FHeaderFont.get());
    FLookupColumn = Other->FLookupColumn;
    FSelectionTextColor = Other->FSelectionTextColor;
    FItems->Assign(Other->FItems.get());
    // Stored directly and not through WriteItemIndex, so copying doesn't rewrite the edit's text
    // here.
    FItemIndex = Other->FItemIndex;
}

void TZuvEdiraRareriVavuRaze::Loaded() {
    TKelCustomDropDown::Loaded();
    // The lookup column and the items may be loaded in either order, so the lookup list is built
    // once both are in place.
    BuildLookupList();
}

bool TZuvEdiraRareriVavuRaze::ListOpen() const {
    return FZazUruDava && FDropDownForm && FDropDownForm->Visible();
}

// Both sides of a prefix comparison must pass through here; otherwise matching without regard to
// case would fail.
String TZuvEdiraRareriVavuRaze::Folded(const String& Text) const {
    return FCaseSensitive ? Text : AnsiUpperCase(Text);
}

// ---- Items and the lookup list ----

void TZuvEdiraRareriVavuRaze::WriteItemIndex(Integer Value) {
    // An index past the end is ignored, and index and text keep their values: with 5 items, 5
    // changes nothing. A negative index such as -3 is stored as -1 and empties the text. With an
    // empty list, 0 is already past the end, so callers needn't check for that.
    if (Value >= FItems->Count()) return;
    FItemIndex = Value < 0 ? -1 : Value; // any index before the first is "none"
    String Text;
    // With a negative lookup column the index is still stored, but the text becomes empty.
    if (Value >= 0 && FLookupColumn >= 0) Text = FItems->Items(Value)->Column(FLookupColumn);
    WriteText(Text);
}

void TZuvEdiraRareriVavuRaze::WriteLookupColumn(Integer Value) {
    FLookupItems->Clear();
    FLookupColumn = Value;
    BuildLookupList();
}

void TZuvEdiraRareriVavuRaze::BuildLookupList() {
    // Cleared in every case, so that no entry outlives the items it named.
    FLookupItems->Clear();
    if (FLookupColumn < 0 || FItems->Count() == 0) return;
    // Adds one entry for each item, empty ones included, so that a position in the lookup list is
    // also the item's index. KeyDown and KeyUp depend on this; skipping or sorting entries would
    // make them select the wrong item.
    for (Integer I = 0; I < FItems->Count(); ++I)
        FLookupItems->Add(FItems->Items(I)->Column(FLookupColumn));
}

// Compares exactly, ignoring CaseSensitive, and returns the first of several equal items.
Integer TZuvEdiraRareriVavuRaze::GetItemIndex(const String& Value) const {
    if (FLookupColumn < 0) return -1;
    for (Integer I = 0; I < FItems->Count(); ++I)
        if (FItems->Items(I)->Column(FLookupColumn) == Value) return I;
    return -1;
}

// The path for moves made with the keyboard: it raises OnSelect, which WriteItemIndex does not.
// The methods below call it only when the index really changes, so pressing Down on the last item
// raises no event.
void TZuvEdiraRareriVavuRaze::ChangeIndex(Integer Value) {
    WriteItemIndex(Value);
    if (OnSelect) OnSelect(this);
}

void TZuvEdiraRareriVavuRaze::SelectFirstItem() {
    if (FItems->Count() == 0) return;
    if (FItemIndex != 0) ChangeIndex(0);
}

void TZuvEdiraRareriVavuRaze::SelectLastItem() {
    const Integer N = FItems->Count();
    if (N == 0) return;
    if (FItemIndex + 1 != N) ChangeIndex(N - 1);
}

void TZuvEdiraRareriVavuRaze::SelectNextItem() {
    const Integer N = FItems->Count();
    if (N == 0) return;
    if (FItemIndex < 0)
        ChangeIndex(0);
    else if (FItemIndex + 1 < N)
        ChangeIndex(FItemIndex + 1);
}

void TZuvEdiraRareriVavuRaze::SelectPreviousItem() {
    if (FItems->Count() == 0) return;
    // With nothing selected, moving backwards also starts at the first item.
    if (FItemIndex < 0)
        ChangeIndex(0);
    else if (FItemIndex - 1 >= 0)
        ChangeIndex(FItemIndex - 1);
}

void TZuvEdiraRareriVavuRaze::PageDownItems() {
    const Integer N = FItems->Count();
    if (N == 0) return;
    if (FItemIndex < 0) {
        ChangeIndex(0);
        return;
    }
    // Ten items a step, stopping at the last one. In a list of 8, index 3 goes to min(13, 7) = 7.
    const Integer Target = std::min(FItemIndex + 10, N - 1);
    if (Target != FItemIndex) ChangeIndex(Target);
}

void TZuvEdiraRareriVavuRaze::PageUpItems() {
    if (FItems->Count() == 0) return;
    if (FItemIndex < 0) {
        ChangeIndex(0);
        return;
    }
    // The same step back, stopping at the first item: index 4 goes to max(-6, 0) = 0.
    const Integer Target = std::max(FItemIndex - 10, 0);
    if (Target != FItemIndex) ChangeIndex(Target);
}

void TZuvEdiraRareriVavuRaze::MoveToNextItem() {
    TKelCustomDropDown::MoveToNextItem();
    SelectNextItem();
}

void TZuvEdiraRareriVavuRaze::MoveToPreviousItem() {
    TKelCustomDropDown::MoveToPreviousItem();
    SelectPreviousItem();
}

// ---- Keys ----

void TZuvEdiraRareriVavuRaze::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
        // Forgets the index of an earlier opening, so that Escape can't bring back a value from
        // before the edit got the focus.
        FOrgIndex = -1;
        FOpenedSinceFocus = false;
        TKelCustomDropDown::WndProc(Message);
        return;
    case WM_CHAR:
        // Gathers the printable characters produced since the last key-down. KeyUp uses them to
        // tell a typed character from a key such as Home or an arrow.
        if (Char(Message.WParam) >= 32) FKeyChars += Char(Message.WParam);
        TKelCustomDropDown::WndProc(Message);
        return;
    case WM_KEYDOWN: {
        FKeyChars.clear();
        // Read before the base class handles the message, which could change it.
        const Word Key = Word(Message.WParam);
        TKelCustomDropDown::WndProc(Message);
        // With Alt held, Up and Down don't step through the items. That covers the Alt
        // combinations sent on from the list's KeyDown as well.
        if (!Enabled() || KeyHeld(VK_MENU) || ReadOnly()) return;
        switch (Key) {
        case VK_PRIOR: PageUpItems(); break;
        case VK_NEXT: PageDownItems(); break;
        case VK_END:
            // In an editable edit, Home and End belong to the caret. They move the selection only
            // when typing is switched off.
            if (!FEditorEnabled) SelectLastItem();
            break;
        case VK_HOME:
            if (!FEditorEnabled) SelectFirstItem();
            break;
        case VK_UP: SelectPreviousItem(); break;
        case VK_DOWN: SelectNextItem(); break;
        default: break;
        }
        return;
    }
    default: TKelCustomDropDown::WndProc(Message); return;
    }
}

void TZuvEdiraRareriVavuRaze::KeyDown(Word& Key, TShiftState Shift) {
    if (FLookupColumn < 0 || FItems->Count() == 0) {
        TKelCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) FLookupStr.clear();
    if (Key == VK_RETURN) {
        if (!ReadOnly()) {
            // Enter takes over a text that names an entry: the entry's own spelling is written,
            // its index selected and Change raised. Any other text stays as typed.
            const Integer Index = FLookupItems->IndexOf(ReadText());
            if (Index >= 0) {
                WriteText(FLookupItems->Strings(Index));
                WriteItemIndex(Index);
                Change();
            }
        }
        if (FReturnIsTab) {
            // Posts Tab in place of Enter and clears the key. KeyPress and KeyUp hold back the
            // rest of the same Enter, so the base class sees none of it.
            if (HandleAllocated()) PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
            Key = 0;
        }
    }
    TKelCustomDropDown::KeyDown(Key, Shift);
    // Escape restores the index of the opening only when the pop-up was
    // opened since the edit got the focus.
    if (Key == VK_ESCAPE && FOpenedSinceFocus) WriteItemIndex(FOrgIndex);
}

void TZuvEdiraRareriVavuRaze::KeyPress(Char& Key) {
    if (Key == Char(VK_RETURN) && FReturnIsTab) {
        Key = 0;
        return;
    }
    TKelCustomDropDown::KeyPress(Key);
}

void TZuvEdiraRareriVavuRaze::KeyUp(Word& Key, TShiftState Shift) {
    if (!(Key == VK_RETURN && FReturnIsTab)) TKelCustomDropDown::KeyUp(Key, Shift);
    // A completion never waits for a later key.
    FItemChange = false;
    const String KeyChars = FKeyChars;
    FKeyChars.clear();
    // Backspace ends here, before the completion, which would otherwise put the deleted tail
    // straight back.
    if (Key == VK_BACK) return;
    const String Text = ReadText();
    MarkModified(!Text.empty());
    if (FLookupColumn < 0) return;

    String Prefix, Typed;
    // Incremental lookup matches the characters typed in a row, kept in FLookupStr, and a key that
    // yields no character starts over. Otherwise the text left of the caret is the prefix.
    if (FLookupIncr && Key > 31) {
        if (KeyChars.empty())
            FLookupStr.clear();
        else
            FLookupStr += KeyChars;
        Prefix = FLookupStr;
    } else {
        FLookupStr.clear();
        const Integer Caret = std::clamp(SelStart(), 0, Integer(Text.size()));
        Typed = Text.substr(0, size_t(Caret));
        Prefix = Typed;
    }
    // Only a key that produced a character completes, and only a non-empty
    // prefix: Home, an arrow or cutting all text leave the text alone.
    if (KeyChars.empty() || Prefix.empty()) return;
    const String Search = Folded(Prefix);
    for (Integer I = 0; I < FLookupItems->Count(); ++I) {
        const String& Entry = FLookupItems->Strings(I);
        if (!StartsWith(Folded(Entry), Search)) continue;
        // Keeps what was typed and adds the rest of the entry as a selection. With "Be" typed and
        // the entry "Berlin", the text becomes "Berlin" with 4 characters selected from position
        // 2, so the next key replaces the "rlin".
        const String Head = Text.substr(0, std::min(Prefix.size(), Text.size()));
        const String Tail = Entry.size() > Prefix.size() ? Entry.substr(Prefix.size(), 255) : String();
        FItemIndex = I;
        FItemIdx = I;
        FItemSel = Integer(Prefix.size());
        WriteText(Head + Tail);
        FLookupEntry = ReadText();
        SetSelStart(FItemSel);
        SetSelLength(Integer(FLookupEntry.size()) - FItemSel);
        if (FZazUruDava && I + 1 < FZazUruDava->RowCount()) {
            // ListSelectCell leaves the index alone while FShowing is set. Otherwise moving the
            // row would write the whole entry again and undo the text and selection just made.
            TFlagSet Showing(FShowing);
            FZazUruDava->SetRow(I + 1);
        }
        return;
    }
    // Nothing matches: the text is cut back to what stands left of the caret, which removes the
    // rest of an earlier completion. Typed is empty in incremental lookup, so the text stays as it
    // is there.
    if (!Typed.empty()) {
        if (Typed != Text) WriteText(Typed);
        SetSelStart(Integer(Typed.size()));
        SetSelLength(0);
    }
}

void TZuvEdiraRareriVavuRaze::Change() {
    FItemChange = false;
    TKelCustomDropDown::Change();
}

// ---- Keys from the list ----

void TZuvEdiraRareriVavuRaze::ForwardControlKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    // The grid moves its row by itself on these keys. They reach the base class only with Alt
    // held, so one key press isn't handled twice.
    const bool Navigation = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!Navigation || Shift.Contains(ssAlt)) TKelCustomDropDown::ForwardControlKeyDown(Sender, Key, Shift);
    // Tab closes the pop-up, accepting the value, and selects the edit's text. Clearing the key
    // keeps it from being processed further.
    if (Key == VK_TAB) {
        Key = 0;
        HideDropDown(false);
        SelectAll();
    }
}

void TZuvEdiraRareriVavuRaze::ForwardControlKeyUp(TObject* Sender, Word& Key, TShiftState Shift) {
    const bool Navigation = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!Navigation || Shift.Contains(ssAlt)) TKelCustomDropDown::ForwardControlKeyUp(Sender, Key, Shift);
}

void TZuvEdiraRareriVavuRaze::ForwardControlKeyPress(TObject*, Char& Key) {
    // Only Enter and Escape are special here; every other character looks
    // an item up.
    const bool Special = Key == Char(VK_RETURN) || Key == Char(VK_ESCAPE);
    // A grid that allows editing needs the characters for its cells, so no lookup takes place
    // then.
    if (FZazUruDava && (!Special || KeyHeld(VK_MENU)) && !FZazUruDava->Options().Contains(goEditing)) {
        const Integer R = LookupEntryKey(Key);
        if (R >= 0) {
            // Converts the item index into a grid row: with one fixed row, item 4 is row 5.
            const Integer Row = R + FZazUruDava->FixedRows();
            if (Row < FZazUruDava->RowCount()) {
                if (Row < FZazUruDava->TopRow() || Row > FZazUruDava->TopRow() + FZazUruDava->VisibleRowCount())
                    FZazUruDava->SetTopRow(Row);
                FZazUruDava->SetRow(Row);
                FZazUruDava->SetCol(0);
            }
            return;
        }
    }
    FLookupEntry.clear();
}

// Finds the first item whose lookup string begins with S. Text and Index are written only on
// success, so the caller's values survive a failed search.
bool TZuvEdiraRareriVavuRaze::FindLookupPrefix(const String& S, String& Text, Integer& Index) const {
    if (!FZazUruDava || S.empty() || FLookupColumn < 0) return false;
    const String Search = Folded(S);
    for (Integer I = 0; I < FItems->Count(); ++I) {
        // An item without a lookup-column string counts as empty.
        const String Entry = FItems->Items(I)->Column(FLookupColumn);
        if (StartsWith(Folded(Entry), Search)) {
            Text = Entry;
            Index = I;
            return true;
        }
    }
    return false;
}

Integer TZuvEdiraRareriVavuRaze::LookupEntryKey(Char Key) {
    if (Key == Char(VK_BACK)) {
        // Without a selection, Backspace shortens the looked-up text by one character; with one,
        // it deletes the selected part. Either way the caret goes to the end and no item is looked
        // up.
        if (SelLength() == 0) {
            if (!FLookupEntry.empty()) FLookupEntry.pop_back();
            WriteText(FLookupEntry);
        } else {
            String Text = ReadText();
            const Integer Start = std::clamp(SelStart(), 0, Integer(Text.size()));
            Text.erase(size_t(Start), size_t(SelLength()));
            WriteText(Text);
        }
        SetSelStart(Integer(ReadText().size()));
        return -1;
    }
    if (Key != Char(VK_TAB)) FLookupEntry += Key;
    String Text;
    Integer Index = -1;
    // Tries the characters collected so far, and then the new key alone. With Berlin, Bonn and
    // Cairo, B finds Berlin and o finds Bonn through "Bo". A following C fails as "BoC" but finds
    // Cairo by itself, and the collected text restarts at "C".
    if (FindLookupPrefix(FLookupEntry, Text, Index)) {
        FItemIndex = Index;
        WriteText(Text);
        SetSelStart(Integer(FLookupEntry.size()));
        // Selects the part that wasn't typed: "Bo" with Bonn leaves 2 characters selected from
        // position 2.
        SetSelLength(Integer(Text.size()) - Integer(FLookupEntry.size()));
        return Index;
    }
    if (FindLookupPrefix(String(1, Key), Text, Index)) {
        FItemIndex = Index;
        WriteText(Text);
        FLookupEntry = String(1, Key);
        return Index;
    }
    FLookupEntry.clear();
    return -1;
}

// ---- The pop-up ----

void TZuvEdiraRareriVavuRaze::CreateDropDownForm() {
    TKelCustomDropDown::CreateDropDownForm();
    // Stops when there is no form to put the list on, or when the list exists already; one list
    // serves later openings too.
    if (!FDropDownForm || FZazUruDava) return;
    FDropDownForm->SetAutoScroll(false);
    FZazUruDava = Create<TZazUruDava>(this);
    FZazUruDava->SetDropDown(this);
    FZazUruDava->SetParent(FDropDownForm);
    FZazUruDava->SetBounds(0, 0, FZazUruDava->Width(), 180);
    FZazUruDava->SetColor(FDropDownColor);
    FZazUruDava->SetDoubleBuffered(true);
}

void TZuvEdiraRareriVavuRaze::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    // Filling the grid and placing its row can raise OnSelectCell. While FShowing is set,
    // ListSelectCell doesn't take such moves for a choice by the user. DoShowDropDown clears it at
    // its end.
    FShowing = true;
    if (FZazUruDava) {
        FZazUruDava->LoadFromDropDown(this);
        TGridOptions Options = FZazUruDava->Options();
        Options.Include(goThumbTracking);
        FZazUruDava->SetOptions(Options);
        FZazUruDava->SetColor(FDropDownColor);
        FZazUruDava->OnSelectCell = [this](TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect) {
            ListSelectCell(Sender, ACol, ARow, CanSelect);
        };
        FZazUruDava->OnSelect = [this](TObject* Sender) { ListSelect(Sender); };
        // Shows the current item. With no item selected, or an index beyond the grid, the first
        // data row is used, never the header.
        const Integer Row = FItemIndex + 1;
        FZazUruDava->SetRow(Row >= 1 && Row < FZazUruDava->RowCount() ? Row : 1);
    }
    // Remembered so that SettleDropUpValue can bring it back when the pop-up is cancelled.
    FOldItemIndex = FItemIndex;
}

void TZuvEdiraRareriVavuRaze::DoShowDropDown() {
    if (!Enabled() || ReadOnly()) return;
    // Must be stored before the pop-up opens, as Escape in KeyDown returns to this index.
    FOrgIndex = FItemIndex;
    TKelCustomDropDown::DoShowDropDown();
    if (ListOpen()) FOpenedSinceFocus = true;
    if (FZazUruDava) {
        FZazUruDava->SetHoverSelect(FHoverSelect);
        // The columns share out the width of the form, so this has to wait until the base class
        // has opened and sized it.
        SizeColumns();
        if (FZazUruDava->RowCount() > 1) {
            Integer Row = FItemIndex + 1;
            if (FItemIndex < 0 || Row >= FZazUruDava->RowCount()) Row = 1;
            {
                TFlagSet Showing(FShowing);
                FZazUruDava->SetRow(Row);
            }
            if (FZazUruDava->CellBounds(0, Row).IsEmpty())
                FZazUruDava->SetTopRow(std::max(Row - FZazUruDava->VisibleRowCount() + 1, 1));
        }
    }
    FShowing = false;
}

// Rounds the height down so that no row is cut off, counting the pop-up's header and footer bars,
// the column header and 2 extra pixels apart from the rows. A height of 200 without bars, a column
// header of 25 and rows of 22 give 173 / 22 = 7 rows, so 154 + 27 = 181. A row height of zero
// returns first, which also avoids dividing by it.
void TZuvEdiraRareriVavuRaze::AdjustDropDownHeight(Integer& Height) {
    if (FDropDownSizeable || FDropDownRowHeight <= 0) return;
    Integer Bars = 0;
    if (FDropDownHeader->Visible()) Bars += FDropDownHeader->Height();
    if (FDropDownFooter->Visible()) Bars += FDropDownFooter->Height();
    const Integer H = Height - Bars;
    Height = (H - FHeaderHeight - 2) / FDropDownRowHeight * FDropDownRowHeight + Bars + FHeaderHeight + 2;
}

void TZuvEdiraRareriVavuRaze::PlaceDropDownControl() {
    // The base class places whatever control is set, so the list has to be in place before the
    // call.
    if (FZazUruDava && FControl != FZazUruDava) SetControl(FZazUruDava);
    TKelCustomDropDown::PlaceDropDownControl();
}

void TZuvEdiraRareriVavuRaze::AdaptDropDownSize() {
    TKelCustomDropDown::AdaptDropDownSize();
    if (!FDropDownAutoWidth || !FDropDownForm || !FZazUruDava) return;
    // A client-aligned control takes its width from its parent. The alignment is therefore lifted
    // while the list sets its own width and the form follows it, and restored afterwards.
    FZazUruDava->SetAlign(alNone);
    FZazUruDava->SetWidth(FZazUruDava->TotalWidth());
    FDropDownForm->SetWidth(FZazUruDava->Width() + 2 * FDropDownBorderWidth);
    FZazUruDava->SetAlign(alClient);
}

void TZuvEdiraRareriVavuRaze::DropDownResized() {
    TKelCustomDropDown::DropDownResized();
    SizeColumns();
}

// Scales the columns in proportion to fill the pop-up. The shares come from the column definitions
// and not from the current grid widths, so repeated resizing doesn't add up rounding errors.
void TZuvEdiraRareriVavuRaze::SizeColumns() {
    if (!FColumnSizeWithDropDown || !FZazUruDava || !FDropDownForm) return;
    FZazUruDava->SetScrollBars(ssVertical);
    const TDropDownColumns* Columns = FZazUruDava->Columns();
    if (Columns->Count() == 0) return;
    // Starting at 1 keeps the division below valid when every width is 0, and leaves a little
    // slack on the right.
    Integer Total = 1;
    for (Integer I = 0; I < Columns->Count(); ++I)
        Total += Columns->Items(I)->Width();
    Integer Avail = FDropDownForm->Width();
    if (FZazUruDava->VisibleRowCount() + FZazUruDava->FixedRows() != FZazUruDava->RowCount())
        Avail -= GetSystemMetrics(SM_CXVSCROLL);
    const Double F = Double(Avail) / Total;
    Double Carry = 0;
    for (Integer I = 0; I < FZazUruDava->ColCount() && I < Columns->Count(); ++I) {
        const Double Share = F * Columns->Items(I)->Width();
        const Integer W = RoundToInt(Share);
        // Collects what rounding loses and hands it back as a whole pixel. Three columns of 80 in
        // 200 pixels have a share of 200 / 241 * 80 = 66.39 each: the first two get 66, and at the
        // third the carry reaches 1.17, so it gets 67.
        Carry += Share - W;
        if (Carry > 1) {
            FZazUruDava->SetColWidths(I, W + 1);
            Carry -= 1;
        } else {
            FZazUruDava->SetColWidths(I, W);
        }
    }
}

void TZuvEdiraRareriVavuRaze::SettleDropUpValue(bool Cancel) {
    TKelCustomDropDown::SettleDropUpValue(Cancel);
    if (!Cancel) {
        // Accepting takes over the list's current row only if a click or key confirmed it. In an
        // empty list, row 1 becomes index 0, which WriteItemIndex ignores.
        if (FZazUruDava && FZazUruDava->ConfirmSelection()) WriteItemIndex(FZazUruDava->Row() - 1);
        FOldItemIndex = FItemIndex;
    } else if (FItemIndex != FOldItemIndex) {
        // Moving through the list has already written index and text, so cancelling must put back
        // the index from before the opening.
        WriteItemIndex(FOldItemIndex);
    }
}

void TZuvEdiraRareriVavuRaze::ListSelectCell(TObject*, Integer ACol, Integer ARow, bool&) {
    // Moving the row changes the value at once, except when the wheel moved it or the program is
    // placing it.
    if (!FZazUruDava->MouseWheelSelection() && !FShowing) WriteItemIndex(ARow - 1);
    if (OnDropDownCellClick) {
        const Integer Item = ARow - FZazUruDava->FixedRows();
        // A row without an item, such as the blank one in an empty list, reports an empty value.
        const String Value = Item >= 0 && Item < FItems->Count() ? FItems->Items(Item)->Column(ACol) : String();
        OnDropDownCellClick(this, ACol, ARow, Value);
    }
}

// The index is written and the pop-up closed before OnSelect is raised, so a handler sees the new
// value.
void TZuvEdiraRareriVavuRaze::ListSelect(TObject*) {
    if (FZazUruDava->ConfirmSelection()) WriteItemIndex(FZazUruDava->Row() - 1);
    HideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TZuvEdiraRareriVavuRaze::DrawHeaderGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor,
                                                 const TRect& Rect) {
    DrawGradientFill(Canvas, FromColor, ToColor, 80, Rect, true); // top to bottom
}

// ---- Looks ----

void TZuvEdiraRareriVavuRaze::SetSelectionColorStyle(TSelectionColorStyle Value) {
    if (Value == scOffice2007) {
        FLineColor = 0xF1EDEB;
        FFixedLineColor = 0xD1BBA4;
        FSelectionColor = 0x5EC1F1;
    } else if (Value == scWindowsVista || Value == scWindows7) {
        FSelectionColor = 0xEACAB6;
        FLineColor = 0xECECF0;
        FFixedLineColor = 0xD4D2D1;
    }
    TKelCustomDropDown::SetSelectionColorStyle(Value);
}

void TZuvEdiraRareriVavuRaze::DoSetComponentStyle(TKelStyle AStyle) {
    // Starts every style from custom selection colours. The table rows with Preset set switch to a
    // preset below; the others stay custom.
    SetSelectionColorStyle(scCustom);
    TKelCustomDropDown::DoSetComponentStyle(AStyle);
    constexpr TColor None = clNone;
    struct Row {
        TKelStyle Style;
        TColor Header, HeaderTo, HeaderFont, Line, FixedLine;
        // Either a preset style or one selection colour (None: preset).
        bool Preset;
        TSelectionColorStyle PresetStyle;
        TColor Selection, SelectionText;
    };
    static const Row Rows[] = {
        {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, 0x962D00, 0x962D00, true, scOffice2007, None, 0},
        {tsOffice2003Silver, 0xBDA4A5, 0x957475, None, 0x947C7C, 0x947C7C, true, scOffice2007, None, 0},
        {tsOffice2003Olive, 0x82C0AF, 0x447A63, None, 0x588060, 0x588060, true, scOffice2007, None, 0},
        {tsOffice2003Classic, 0x808080, 0x808080, None, 0x808080, 0x808080, true, scOffice2007, None, 0},
        {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFD2AF, true, scOffice2007, None, 0},
        {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0x5C534C, true, scOffice2007, None, 0},
        {tsWindowsXP, clBtnFace, clBtnFace, 0, 0xC0C0C0, 0, false, scCustom, clHighlight, clHighlightText},
        {tsWhidbey, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0x962D00, true, scOffice2007, None, 0},
        {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0x74706F, true, scOffice2007, None, 0},
        {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, 0, 0xFCF2DA, 0xFCF2DA, true, scWindowsVista, None, 0},
        {tsWindows7, 0xFDFBFA, 0xFDF3EB, 0, 0xFBD6B8, 0xFBD6B8, true, scWindows7, None, 0},
        {tsTerminal, clBtnFace, clBtnFace, 0, 0x808080, 0x808080, false, scCustom, clHighlight, clHighlightText},
        {tsOffice2010Blue, 0xEDDBCD, None, 0x5B391E, 0xEEDDCF, 0xEEDDCF, false, scCustom, 0x6CD0FF, 0},
        {tsOffice2010Silver, 0xEDE9E5, None, 0x5B391E, 0xEEDDCF, 0xEEDDCF, false, scCustom, 0x6CD0FF, 0},
        {tsOffice2010Black, 0x828282, None, 0xD7D7D6, 0xEEDDCF, 0xEEDDCF, false, scCustom, 0x6CD0FF, 0},
        {tsWindows8, 0xF7F6F5, None, 0, 0xE4E3E2, 0xE4E3E2, false, scCustom, 0xF7E0C9, 0},
        {tsOffice2013White, 0xFFFFFF, None, 0, 0xD4D4D4, 0xD4D4D4, false, scCustom, 0xFCE2C8, 0},
        {tsOffice2013LightGray, 0xF6F6F6, None, 0, 0xC6C6C6, 0xC6C6C6, false, scCustom, 0xFCE2C8, 0},
        {tsOffice2013Gray, 0xE5E5E5, None, 0, 0xABABAB, 0xABABAB, false, scCustom, 0xFCE2C8, 0},
        {tsWindows10, 0xF7F6F5, None, 0, 0xE4E3E2, 0xE4E3E2, false, scCustom, 0xF7E0C9, 0},
        {tsOffice2016White, 0xFFFFFF, None, 0, 0xD4D4D4, 0xD4D4D4, false, scCustom, 0xE3BDA3, 0},
        {tsOffice2016Gray, 0x444444, None, 0xF0F0F0, 0x444444, 0x444444, false, scCustom, 0xB2B2B2, 0},
        {tsOffice2016Black, 0x444444, None, 0xFFFFFF, 0x6A6A6A, 0x6A6A6A, false, scCustom, 0x444444, 0xFFFFFF},
        {tsOffice2019White, 0xFFFFFF, None, 0x444648, 0xD4D4D4, 0xABABAB, false, scCustom, 0xF2E1D5, 0x3B3B3B},
        {tsOffice2019Gray, 0x232425, None, 0xF0F0F0, 0xD4D4D4, 0x999999, false, scCustom, 0x969696, 0x232425},
        {tsOffice2019Black, 0x303132, None, 0xFFFFFF, 0xD4D4D4, 0x999999, false, scCustom, 0x505050, 0xFFFFFF},
    };
    // A style missing from the table gets no colours here and keeps the header and text colours it
    // had.
    for (const Row& R : Rows) {
        if (R.Style != AStyle) continue;
        FHeaderColor = R.Header;
        FHeaderColorTo = R.HeaderTo;
        // None in this column keeps the header font's present colour.
        if (R.HeaderFont != None) FHeaderFont->SetColor(R.HeaderFont);
        if (R.Preset) SetSelectionColorStyle(R.PresetStyle);
        // Has to follow the preset, which would otherwise replace these line colours with its own.
        FLineColor = R.Line;
        FFixedLineColor = R.FixedLine;
        if (!R.Preset) {
            // Both ends get the same colour, so the selection has no colour change across it.
            FSelectionColor = R.Selection;
            FSelectionColorTo = R.Selection;
        }
        FSelectionTextColor = R.SelectionText;
        return;
    }
}

} // namespace ZuvEdiraRareriVavuRaze
