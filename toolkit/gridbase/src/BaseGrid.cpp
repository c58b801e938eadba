// The base grid's cell store: property records, merged cells, accessors,
// geometry and clearing.

#include "gridbase/BaseGrid.h"

#include "gridbase/UndoRedo.h"
#include "graphics/Rect.h"
#include "rtl/ClassBuilder.h"

#include <algorithm>

// ---- TCellProperties -----------------------------------------------------------------------------------

const TClassInfo& TCellProperties::StaticClassInfo() {
    using P = TCellProperties;
    // The user object is a pointer of the running program: it is not
    // published, so no stream can plant one.
    static const TClassInfo Info =
        TClassBuilder<P, TPersistent>()
            .Property(u"OwnerCol", &P::OwnerCol, &P::SetOwnerCol)
            .Stored(false)
            .Property(u"OwnerRow", &P::OwnerRow, &P::SetOwnerRow)
            .Stored(false)
            .Property(u"BrushStyle", &P::BrushStyle, &P::SetBrushStyle)
            .Default(bsSolid)
            .Property(u"BrushColor", TypeInfo_TColor(), &P::BrushColor, &P::SetBrushColor)
            .Default(clNone)
            .Property(u"BrushColorTo", TypeInfo_TColor(), &P::BrushColorTo, &P::SetBrushColorTo)
            .Default(clNone)
            .Property(u"FontSize", &P::FontSize, &P::SetFontSize)
            .Default(0)
            .Property(u"FontColor", TypeInfo_TColor(), &P::FontColor, &P::SetFontColor)
            .Default(clNone)
            .Property(u"FontStyle", &P::FontStyle, &P::SetFontStyle)
            .Default(TFontStyles())
            .Property(u"CellSpanY", &P::CellSpanY, &P::SetCellSpanY)
            .Default(-1)
            .Property(u"CellSpanX", &P::CellSpanX, &P::SetCellSpanX)
            .Default(-1)
            .Property(u"BorderWidth", &P::BorderWidth, &P::SetBorderWidth)
            .Default(0)
            .Property(u"BorderColor", TypeInfo_TColor(), &P::BorderColor, &P::SetBorderColor)
            .Default(0)
            .Property(u"Alignment", &P::Alignment, &P::SetAlignment)
            .Default(taLeftJustify)
            .Property(u"VAlignment", &P::VAlignment, &P::SetVAlignment)
            .Default(vtaTop)
            .Property(u"WordWrap", &P::WordWrap, &P::SetWordWrap)
            .Property(u"IsBaseCell", &P::IsBaseCell, &P::SetIsBaseCell)
            .Default(true)
            .Property(u"NodeLevel", &P::NodeLevel, &P::SetNodeLevel)
            .Default(0)
            .Property(u"Editor", &P::Editor, &P::SetEditor)
            .Default(edNormal)
            .Property(u"FontName", &P::FontName, &P::SetFontName)
            .Property(u"ReadOnly", &P::ReadOnly, &P::SetReadOnly)
            .Default(false)
            .Property(u"GradientDirection", &P::GradientDirection, &P::SetGradientDirection)
            .Default(GradientVertical)
            .Property(u"Control", &P::Control, &P::SetControl)
            .Build();
    return Info;
}

// The record only notes where it belongs; CreateCellProperties puts it into the store. Creating it
// raises the grid's FHasCellProps flag, without which ClearCellPropsRange does nothing. With a
// null grid the record keeps its field defaults.
TCellProperties::TCellProperties(TBaseGrid* AOwner, Integer ACol, Integer ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow) {
    if (FOwnerGrid) {
        FWordWrap = FOwnerGrid->WordWrap();
        FOwnerGrid->SetHasCellProps(true);
    }
}

TCellProperties::~TCellProperties() = default;

// Swaps the pointer and frees nothing, so a caller replacing an owned graphic must free the old
// one itself, as SetGraphicObjects and FreeRecord do. Null clears the owned flag, and an object of
// class TCellGraphic counts as owned even when Owned is false.
void TCellProperties::SetGraphicObject(TObject* Value, bool Owned) {
    FGraphicObject = Value;
    FGraphicOwned = Value && (Owned || Value->ClassName() == u"TCellGraphic");
}

// FOwnerCol and FOwnerRow can go stale when rows move. The store is the proof: if the noted place
// holds another record, or none, the grid is asked to settle the owners.
void TCellProperties::SettleOwner() const {
    if (FOwnerGrid && FOwnerGrid->GetRawObject(FOwnerCol, FOwnerRow) != this) FOwnerGrid->SettleCellOwners();
}

// Assign calls this when the merge fields changed. A record standing in its place below row 0
// reports nothing.
void TCellProperties::BaseChanged() {
    if (!FOwnerGrid) return;
    // A record in its place in row 0 changes what its own cell and the
    // cells after it show, never a cell before it; one out of its numbered
    // place (rows moved since, or taken out of the grid) may stand anywhere
    // in row 0.
    if (FOwnerGrid->GetRawObject(FOwnerCol, FOwnerRow) != this)
        FOwnerGrid->NoteFirstRowEdit();
    else if (FOwnerRow == 0)
        FOwnerGrid->NoteFirstRowEdit(FOwnerCol);
}

void TCellProperties::RepaintOwnerCell() {
    if (FOwnerGrid) FOwnerGrid->RepaintCell(OwnerCol(), OwnerRow());
}

// There is no test for an unchanged value, so each call repaints the owner cell, as with the other
// setters here that call RepaintOwnerCell.
void TCellProperties::SetBrushColor(TColor Value) {
    FBrushColor = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetBrushColorTo(TColor Value) {
    FBrushColorTo = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetVAlignment(TVAlignment Value) {
    FVAlignment = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetWordWrap(bool Value) {
    FWordWrap = Value;
    RepaintOwnerCell();
}

// A source of another class is silently ignored. The owning grid stays as it is, and so do the
// graphic and its owned flag, so copying does not make two records owners of one graphic.
void TCellProperties::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TCellProperties*>(Source);
    if (!S) return;
    // Compared before anything is copied, because afterwards the two sides would be equal and a
    // changed merge would go unnoticed.
    const bool SameBase = FIsBaseCell == S->FIsBaseCell && FCellSpanX == S->FCellSpanX &&
                          CellSpanY() == S->CellSpanY() && FMergeCollaps == S->FMergeCollaps;
    FIsBaseCell = S->FIsBaseCell;
    FCellSpanX = S->FCellSpanX;
    FCellSpanY = S->CellSpanY();
    // The source's place is taken over too. Until this record is stored at that place, BaseChanged
    // finds something else there and treats the record as standing anywhere in row 0.
    FOwnerRow = S->OwnerRow();
    FOwnerCol = S->OwnerCol();
    FObject = S->FObject;
    // The fields are written directly rather than through the setters, which would repaint the
    // owner cell several times over.
    FAlignment = S->FAlignment;
    FBorderColor = S->FBorderColor;
    FBorderWidth = S->FBorderWidth;
    FBrushColor = S->FBrushColor;
    FBrushStyle = S->FBrushStyle;
    FFontColor = S->FFontColor;
    FFontStyle = S->FFontStyle;
    FFontName = S->FFontName;
    FFontHeight = S->FFontHeight;
    FReadOnly = S->FReadOnly;
    FEditor = S->FEditor;
    FVAlignment = S->FVAlignment;
    FWordWrap = S->FWordWrap;
    FNodeLevel = S->FNodeLevel;
    FControl = S->FControl;
    FMergeCollaps = S->FMergeCollaps;
    if (!SameBase) BaseChanged();
}

// In a covered cell the spans hold its distance from the base cell. In a merge starting at column
// 2, row 3, the cell at (4, 4) holds spans 2 and 1 and so gives (2, 3). A base or unmerged cell
// gives its own place.
TPoint TCellProperties::BaseCellOf(Integer c, Integer r) const {
    if (FIsBaseCell) return {c, r};
    if (FCellSpanX != -1 && CellSpanY() >= 0) return {c - FCellSpanX, r - CellSpanY()};
    return {c, r};
}

// ---- Wide cell text ------------------------------------------------------------------------------------

String EncodeWideCellText(const String& Wide) {
    // The marker is followed by two characters for each original one, high byte first, so a
    // character 0x0416 is written as 0x04 and 0x16. An empty text gives the marker alone.
    String Text = u"|\\";
    Text.reserve(2 + 2 * Wide.size());
    for (const Char Ch : Wide) {
        Text += Char(Ch >> 8);
        Text += Char(Ch & 0xFF);
    }
    return Text;
}

// Undoes EncodeWideCellText. Text without the marker comes back unchanged, so plain and encoded
// cells can both be passed in.
String DecodeWideCellText(const String& Text) {
    if (!Text.starts_with(u"|\\")) return Text;
    String Wide;
    Wide.reserve((Text.size() - 2) / 2);
    // Starts behind the two marker characters and takes whole pairs only: a single character left
    // at the end is dropped.
    for (std::size_t I = 2; I + 1 < Text.size(); I += 2)
        Wide += Char(((Text[I] & 0xFF) << 8) | (Text[I + 1] & 0xFF));
    return Wide;
}

// ---- TBaseGrid: construction ---------------------------------------------------------------------------

const TClassInfo& TObjStringGrid::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TObjStringGrid, TStringGrid>().Build();
    return Info;
}

const TClassInfo& TBaseGrid::StaticClassInfo() {
    using G = TBaseGrid;
    // The two display events are plain members without setter methods, so their properties assign
    // through lambdas.
    static const TClassInfo Info =
        TClassBuilder<G, TObjStringGrid>()
            .Property(u"ActiveRowShow", &G::ActiveRowShow, &G::SetActiveRowShow)
            .Default(false)
            .Property(u"ActiveRowColor", TypeInfo_TColor(), &G::ActiveRowColor, &G::SetActiveRowColor)
            .Default(clInfoBk)
            .Property(u"DefaultDrawing", &G::DefaultDrawing, &G::SetDefaultDrawing)
            .Default(false)
            .Property(u"GridLineWidth", &G::GridLineWidth, &G::SetGridLineWidth)
            .Default(1)
            .Property(u"GridLineColor", TypeInfo_TColor(), &G::GridLineColor, &G::SetGridLineColor)
            .Default(0xC0C0C0)
            .Property(u"GridFixedLineColor", TypeInfo_TColor(), &G::GridFixedLineColor, &G::SetGridFixedLineColor)
            .Default(0x808080)
            .Property(u"GridFixedLineWidth", &G::GridFixedLineWidth, &G::SetGridFixedLineWidth)
            .Default(1)
            .Property(u"HoverRow", &G::HoverRow, &G::SetHoverRow)
            .Default(false)
            .Property(u"HoverRowColor", TypeInfo_TColor(), &G::HoverRowColor, &G::SetHoverRowColor)
            .Default(clInfoBk)
            .Property(u"HoverRowColorTo", TypeInfo_TColor(), &G::HoverRowColorTo, &G::SetHoverRowColorTo)
            .Default(clNone)
            .Property(u"HoverRowCells", &G::HoverRowCells, &G::SetHoverRowCells)
            .Default(THoverRowCells{hcNormal, hcSelected})
            .Property(u"OnGetDisplText", &G::OnGetDisplText,
                      [](G& O, TGetDisplTextEvent E) { O.OnGetDisplText = std::move(E); })
            .Property(u"OnGetDisplWideText", &G::OnGetDisplWideText,
                      [](G& O, TGetDisplWideTextEvent E) { O.OnGetDisplWideText = std::move(E); })
            .Property(u"UndoRedo", &G::UndoRedo, &G::SetUndoRedo)
            .Build();
    return Info;
}

// The default font and brush are scratch objects: CreateCellProperties lets GetCellLook overwrite
// them for each new record, so nothing lasting may be kept in them.
TBaseGrid::TBaseGrid(TComponent* AOwner)
    : TObjStringGrid(AOwner), FDefFont(std::make_unique<TFont>()), FDefBrush(std::make_unique<TBrush>()) {
    // The grid paints every cell itself, with its own grid lines.
    TObjStringGrid::SetDefaultDrawing(false);
    TObjStringGrid::SetGridLineWidth(0);
}

TBaseGrid::~TBaseGrid() = default;

// The order matters. The history goes first because its changes refer to the records, and the
// inherited call comes last because the records are kept in the platform grid's object slots.
void TBaseGrid::BeforeDestruction() {
    // The history's changes were made in the records going now: none may be
    // written into another grid's records the history is given to later.
    if (FUndoRedo && FUndoRedo->Grid() == this) FUndoRedo->Reset();
    // Ends the free notification and, if the history still points to this grid, clears that link,
    // so the history is not left holding a destroyed grid.
    SetUndoRedo(nullptr);
    FDefFont.reset();
    FDefBrush.reset();
    // Every record goes, whatever FHasCellProps says.
    FHasCellProps = true;
    ClearAllCellProps();
    TObjStringGrid::BeforeDestruction();
}

// ---- Raw store -------------------------------------------------------------------------------------------

bool TBaseGrid::InGrid(Integer ACol, Integer ARow) const {
    // Columns are checked against TotalColCount, which includes hidden columns, so ACol here is a
    // real column index and not a displayed one.
    return ACol >= 0 && ARow >= 0 && ACol < TotalColCount() && ARow < RowCount();
}

// The platform grid's object slot holds the property record, and the cast is unchecked. Nothing
// but a TCellProperties may be put there; a user's own object belongs inside the record, through
// SetObjects.
TCellProperties* TBaseGrid::RecordOf(Integer ACol, Integer ARow) const {
    if (!InGrid(ACol, ARow)) return nullptr;
    return static_cast<TCellProperties*>(TStringGrid::Objects(ACol, ARow));
}

TCellProperties* TBaseGrid::GetRawObject(Integer ACol, Integer ARow) const {
    return RecordOf(ACol, ARow);
}

// Replaces the pointer only. The previous record is not freed here; SetCellProperties and
// ClearCellProps do that themselves. A place outside the grid is ignored, which leaves Value with
// the caller.
void TBaseGrid::SetRawObject(Integer ACol, Integer ARow, TCellProperties* Value) {
    if (InGrid(ACol, ARow)) TStringGrid::SetObjects(ACol, ARow, Value);
}

bool TBaseGrid::HasCellProperties(Integer ACol, Integer ARow) const {
    return RecordOf(ACol, ARow) != nullptr;
}

TObject* TBaseGrid::GetPropsGraphic(const TCellProperties* Props) {
    return Props ? Props->GraphicObject() : nullptr;
}

// Callers take the record out of the store first, so nothing that runs during the free can reach
// it through RecordOf.
void TBaseGrid::FreeRecord(TCellProperties* Props) {
    if (!Props) return;
    // One rule on every path: a graphic the grid owns goes with its record.
    if (Props->GraphicOwned()) {
        TObject* Graphic = Props->GraphicObject();
        // Unhooked before it is freed, so the record does not point to a graphic that is being
        // destroyed.
        Props->SetGraphicObject(nullptr);
        Free(Graphic);
    }
    Free(Props);
}

// ---- Cells -----------------------------------------------------------------------------------------------

String TBaseGrid::GridCells(Integer ACol, Integer ARow) const {
    // The text exactly as stored in this cell: not redirected to a merge's base cell and not
    // passed to the display events. Cells adds both.
    return InGrid(ACol, ARow) ? TStringGrid::Cells(ACol, ARow) : String();
}

void TBaseGrid::SetGridCells(Integer ACol, Integer ARow, const String& Value) {
    if (InGrid(ACol, ARow)) TStringGrid::SetCells(ACol, ARow, Value);
}

// A covered cell shows the text of its merge's base cell, so the place is resolved first and the
// display handlers are then asked about the base cell, not the one addressed.
String TBaseGrid::Cells(Integer ACol, Integer ARow) {
    if (!InGrid(ACol, ARow)) return String();
    Integer C = ACol, R = ARow;
    if (const TCellProperties* Props = RecordOf(ACol, ARow)) {
        const TPoint Base = Props->BaseCellOf(ACol, ARow);
        C = Base.X;
        R = Base.Y;
    }
    String Value = GridCells(C, R);
    // Rows from FNormalRowCount on return their stored text without asking the display events.
    if (R < FNormalRowCount) {
        GetDisplText(C, R, Value);
        if (OnGetDisplWideText) {
            // The wide handler works on decoded text and its result is encoded again. Once such a
            // handler is assigned, the returned text carries the wide marker even if the handler
            // changed nothing.
            String Wide = DecodeWideCellText(Value);
            GetDisplWideText(C, R, Wide);
            Value = EncodeWideCellText(Wide);
        }
    }
    return Value;
}

// A cell with a record writes through to its base cell, so setting any cell of a merge changes the
// one text the merge shows. A cell without a record is written in place.
void TBaseGrid::SetCells(Integer ACol, Integer ARow, const String& Value) {
    if (!InGrid(ACol, ARow)) return;
    if (const TCellProperties* Props = RecordOf(ACol, ARow)) {
        const TPoint Base = Props->BaseCellOf(ACol, ARow);
        SetGridCells(Base.X, Base.Y, Value);
        // The change is reported for the base cell, since that is where the text now differs.
        CellChanged(Base.X, Base.Y);
        if (Parent()) RepaintCell(ACol, ARow);
    } else {
        // The flag is up only during this plain write, so code that runs from within it can tell
        // it from a write through a record.
        FEditCellSet = true;
        SetGridCells(ACol, ARow, Value);
        FEditCellSet = false;
    }
    if (FHideLastRow && ARow == RowCount() - 1) HiddenRowChanged();
}

// The handler may change Value in place; without a handler the stored text stands.
void TBaseGrid::GetDisplText(Integer ACol, Integer ARow, String& Value) {
    if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(Integer ACol, Integer ARow, String& Value) {
    if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

// The user's object sits inside the record. Unlike the text it is not redirected, so each cell of
// a merge has its own.
TObject* TBaseGrid::Objects(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    return Props ? Props->CellObject() : nullptr;
}

void TBaseGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value) {
    if (!InGrid(ACol, ARow)) return;
    const bool WasEmpty = GridCells(ACol, ARow).empty();
    // An empty cell holds a space only while the object is set and is emptied again at the end.
    // CellProperties creates the record if there is none, even when Value is null.
    if (WasEmpty) SetGridCells(ACol, ARow, u" ");
    CellProperties(ACol, ARow)->SetCellObject(Value);
    if (WasEmpty) SetGridCells(ACol, ARow, String());
}

TObject* TBaseGrid::GraphicObjects(Integer ACol, Integer ARow) const {
    return GetPropsGraphic(RecordOf(ACol, ARow));
}

void TBaseGrid::SetGraphicObjects(Integer ACol, Integer ARow, TObject* Value, bool Owned) {
    if (!InGrid(ACol, ARow)) return;
    // While the grid is being destroyed no record may be created any more: a null Value unhooks an
    // existing graphic, and any other value is ignored.
    if (ComponentState().Contains(csDestroying)) {
        if (TCellProperties* Props = RecordOf(ACol, ARow); Props && !Value) Props->SetGraphicObject(nullptr);
        return;
    }
    // The placeholder goes into the addressed cell itself: through SetCells a covered cell would
    // resolve to its merged area's base cell and overwrite the area's text.
    const bool WasEmpty = GridCells(ACol, ARow).empty();
    if (WasEmpty) SetGridCells(ACol, ARow, u" ");
    TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props) Props = CreateCellProperties(ACol, ARow);
    // A graphic the grid owned and that is replaced goes now.
    if (Props->GraphicOwned() && Props->GraphicObject() != Value) {
        TObject* Old = Props->GraphicObject();
        Props->SetGraphicObject(nullptr);
        Free(Old);
    }
    // Setting the graphic that is already there skips the free above and only decides its
    // ownership anew.
    Props->SetGraphicObject(Value, Owned);
    if (WasEmpty) SetGridCells(ACol, ARow, String());
}

// Asking creates: a cell without a record gets one here. Code that only wants to look should use
// HasCellProperties or GetRawObject. Outside the grid the answer is null.
TCellProperties* TBaseGrid::CellProperties(Integer ACol, Integer ARow) {
    if (!InGrid(ACol, ARow)) return nullptr;
    if (TCellProperties* Props = RecordOf(ACol, ARow)) return Props;
    return CreateCellProperties(ACol, ARow);
}

// The grid takes over Value and frees the record it replaces, with its graphic if owned. Null
// removes the record.
void TBaseGrid::SetCellProperties(Integer ACol, Integer ARow, TCellProperties* Value) {
    if (!InGrid(ACol, ARow)) return;
    TCellProperties* Old = RecordOf(ACol, ARow);
    // Without this test, setting the record a cell already has would store it and then free it.
    if (Old == Value) return;
    SetRawObject(ACol, ARow, Value);
    FreeRecord(Old);
}

// The place must lie in the grid, which both callers check: otherwise SetRawObject would ignore
// the new record and nothing would hold it.
TCellProperties* TBaseGrid::CreateCellProperties(Integer ACol, Integer ARow) {
    auto* Props = Create<TCellProperties>(this, ACol, ARow);
    Props->SetAlignment(DefaultCellAlignment());
    // Stored before the look is asked for, so code reached from GetCellLook that wants this cell's
    // record finds this one instead of creating another without end.
    SetRawObject(ACol, ARow, Props);
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TAlignment HAlign = DefaultCellAlignment();
    TVAlignment VAlign = vtaTop;
    bool Wrap = FWordWrap;
    TCellGradientDirection Direction = GradientVertical;
    // BeforeDestruction has released the default font and brush by the time it clears the records,
    // so the grid's own font and a local brush stand in for them.
    TFont* LookFont = FDefFont ? FDefFont.get() : Font();
    TBrush Scratch;
    TBrush* LookBrush = FDefBrush ? FDefBrush.get() : &Scratch;
    GetCellLook(ACol, ARow, LookFont, LookBrush, ColorTo, MirrorColor, MirrorColorTo, HAlign, VAlign, Wrap,
                Direction);
    // Plain fields: a new record repaints nothing.
    Props->SetCalcType(acNONE);
    Props->SetAlignment(HAlign);
    Props->SetFontName(LookFont->Name());
    Props->SetFontSize(LookFont->Height());
    Props->SetFontStyle(LookFont->Style());
    Props->SetFontColor(LookFont->Color());
    Props->SetGradientDirection(Direction);
    // VAlignment, WordWrap and the brush colours repaint the cell as they are set.
    Props->SetVAlignment(VAlign);
    Props->SetWordWrap(Wrap);
    Props->SetBrushColor(LookBrush->Color());
    Props->SetBrushColorTo(ColorTo);
    return Props;
}

// The plain look: the grid's font, colour and word wrap, the default alignment, top-aligned text
// and no second colours. Whatever AFont and ABrush held is overwritten, and neither may be null.
void TBaseGrid::GetCellLook(Integer, Integer, TFont* AFont, TBrush* ABrush, TColor& ColorTo, TColor& MirrorColor,
                            TColor& MirrorColorTo, TAlignment& HAlign, TVAlignment& VAlign, bool& WordWrap,
                            TCellGradientDirection& GradientDirection) {
    AFont->Assign(Font());
    ABrush->SetColor(Color());
    ColorTo = clNone;
    MirrorColor = clNone;
    MirrorColorTo = clNone;
    HAlign = DefaultCellAlignment();
    VAlign = vtaTop;
    WordWrap = FWordWrap;
    GradientDirection = GradientVertical;
}

// ---- Merged cells ----------------------------------------------------------------------------------------

void TBaseGrid::MergeCells(Integer c, Integer r, Integer spanx, Integer spany) {
    ++FMergeCount;
    // Clipped to the grid: the area never reaches past the last column or row.
    if (c < 0 || r < 0 || c >= TotalColCount() || r >= RowCount()) return;
    // In a grid of 10 columns, a merge at column 8 asking for 5 columns is cut to 10 - 8 = 2.
    spanx = std::min(spanx, TotalColCount() - c);
    spany = std::min(spany, RowCount() - r);
    // The cells of one merge share a tag, and UnmergeCell sets it back to 0.
    const Integer Tag = NewMergeTag();
    for (Integer I = c; I < c + spanx; ++I)
        for (Integer J = r; J < r + spany; ++J) {
            // Creates missing records, so every cell of the area has one afterwards.
            TCellProperties* Props = CellProperties(I, J);
            const bool Base = I == c && J == r;
            // A cell leaving another merge for this one shows its own text.
            if (Props->HoldsOwnText()) TStringGrid::SetCells(I, J, Props->ReleaseOwnText());
            Props->SetIsBaseCell(Base);
            // The base cell stores the size less one, a covered cell its distance from the base.
            // For 3 columns by 2 rows at (2, 3), the base stores 2 and 1, and so does the corner
            // cell (4, 4); only the base flag tells them apart.
            Props->SetCellSpanX(Base ? spanx - 1 : I - c);
            Props->SetCellSpanY(Base ? spany - 1 : J - r);
            Props->SetMergeTag(Tag);
            // The rank is the cell's row within the merge, counted from 1.
            Props->SetMergeRank(J - r + 1);
            Props->SetMergeFirst(Base);
        }
    // Repainted in a second pass, when every record is complete, so these repaints do not see a
    // merge that is half set up.
    for (Integer I = c; I < c + spanx; ++I)
        for (Integer J = r; J < r + spany; ++J)
            RepaintCell(I, J);
}

// Any cell of the merge may be named, since the area is found from its base cell. An unmerged cell
// has a span of -1, which puts the last column before the first, so the loops do nothing.
void TBaseGrid::SplitCells(Integer c, Integer r) {
    TCellProperties* Props = CellProperties(c, r);
    if (Props) {
        const TPoint Base = Props->BaseCellOf(c, r);
        const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
        // The spans are read out before the loop because the first cell it unmerges is the base
        // cell, whose spans become -1.
        const Integer SX = BaseProps ? BaseProps->CellSpanX() : -1;
        const Integer SY = BaseProps ? BaseProps->CellSpanY() : -1;
        // Clipped again because the grid may have fewer columns or rows now than when the cells
        // were merged.
        const Integer LastCol = std::min(Base.X + SX, TotalColCount() - 1);
        const Integer LastRow = std::min(Base.Y + SY, RowCount() - 1);
        for (Integer I = Base.X; I <= LastCol; ++I)
            for (Integer J = Base.Y; J <= LastRow; ++J)
                UnmergeCell(I, J, CellProperties(I, J));
        for (Integer I = Base.X; I <= LastCol; ++I)
            for (Integer J = Base.Y; J <= LastRow; ++J)
                RepaintCell(I, J);
    }
    --FMergeCount;
}

// Returns the record to the unmerged state that the queries below test for: its own base, with
// spans of -1.
void TBaseGrid::UnmergeCell(Integer ACol, Integer ARow, TCellProperties* P) {
    P->SetIsBaseCell(true);
    P->SetCellSpanX(-1);
    P->SetCellSpanY(-1);
    P->SetMergeTag(0);
    P->SetMergeRank(0);
    P->SetMergeFirst(false);
    // Text put aside in the record goes back into this very cell, through the platform grid's
    // SetCells, which knows nothing of merges.
    if (P->HoldsOwnText()) TStringGrid::SetCells(ACol, ARow, P->ReleaseOwnText());
}

TPoint TBaseGrid::BaseCell(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    return Props ? Props->BaseCellOf(ACol, ARow) : TPoint{ACol, ARow};
}

// Also true for an unmerged cell and for a place outside the grid; to find the base of an actual
// merge, combine it with IsMergedCell.
bool TBaseGrid::IsBaseCell(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    return !Props || Props->IsBaseCell();
}

// The outputs are set on every path: to the cell itself when the result is true, to its merge's
// base cell when it is false.
bool TBaseGrid::ResolveBaseCell(Integer ACol, Integer ARow, Integer& BaseCol, Integer& BaseRow) const {
    BaseCol = ACol;
    BaseRow = ARow;
    const TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props || Props->IsBaseCell()) return true;
    const TPoint Base = Props->BaseCellOf(ACol, ARow);
    BaseCol = Base.X;
    BaseRow = Base.Y;
    return false;
}

// A covered cell lies at least one column or row from its base, so one of its spans is above 0. A
// merge of a single cell stores 0 and 0 and does not count as merged.
bool TBaseGrid::IsMergedCell(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    return Props && (Props->CellSpanX() > 0 || Props->CellSpanY() > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(Integer ACol, Integer ARow) const {
    // The first test fails when there is no record, so the second can use the record without
    // checking it.
    return IsMergedCell(ACol, ARow) && !RecordOf(ACol, ARow)->IsBaseCell();
}

// Decided by the base cell, because a covered cell in the merge's first column has a column
// distance of 0. In the 3 by 2 merge at (2, 3), the cell (2, 4) stores 0 but the base stores 2.
bool TBaseGrid::IsXMergedCell(Integer ACol, Integer ARow) const {
    if (!RecordOf(ACol, ARow)) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
    return BaseProps && BaseProps->CellSpanX() > 0;
}

// Goes by the base cell for the same reason: a covered cell in the merge's top row has a row
// distance of 0.
bool TBaseGrid::IsYMergedCell(Integer ACol, Integer ARow) const {
    if (!RecordOf(ACol, ARow)) return false;
    const TPoint Base = BaseCell(ACol, ARow);
    const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
    return BaseProps && BaseProps->CellSpanY() > 0;
}

// The size less one of the whole merge, the same for each of its cells: 3 columns by 2 rows give
// (2, 1). An unmerged cell gives (0, 0).
TPoint TBaseGrid::CellSpan(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props || (Props->CellSpanX() == -1 && Props->CellSpanY() <= 0)) return {0, 0};
    const TPoint Base = Props->BaseCellOf(ACol, ARow);
    const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
    if (!BaseProps) return {0, 0};
    return {BaseProps->CellSpanX(), BaseProps->CellSpanY()};
}

// Takes a displayed column and returns displayed columns, with Right and Bottom inclusive; records
// are looked up by real column in between. If a merge covers real columns 2 to 4 and only column 2
// is hidden, the result runs from displayed column 2 to 3.
TRect TBaseGrid::ShownMergeArea(Integer ACol, Integer ARow) const {
    const Integer RC = RealColIndex(ACol);
    const TCellProperties* Props = RecordOf(RC, ARow);
    if (!Props || (Props->CellSpanX() == -1 && Props->CellSpanY() <= 0)) return {ACol, ARow, ACol, ARow};
    const TPoint Base = Props->BaseCellOf(RC, ARow);
    const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
    const Integer SX = BaseProps ? std::max(BaseProps->CellSpanX(), 0) : 0;
    const Integer SY = BaseProps ? std::max(BaseProps->CellSpanY(), 0) : 0;
    // A hidden column has no displayed place: DisplColIndex gives the place
    // of the next shown one, so a merge whose first columns are hidden starts
    // at its first shown column.
    const Integer Left = std::min(DisplColIndex(Base.X), ACol);
    // Clipped to the last column there is, then widened if need be so that the asked-for cell lies
    // inside the result.
    const Integer Right = std::max(LastDisplayedColUpTo(std::min(Base.X + SX, TotalColCount() - 1)), ACol);
    return {Left, std::min(Base.Y, ARow), Right, std::max(std::min(Base.Y + SY, RowCount() - 1), ARow)};
}

TPoint TBaseGrid::ShownBaseCell(Integer ACol, Integer ARow) const {
    const TRect A = ShownMergeArea(ACol, ARow);
    return {A.Left, A.Top};
}

// The span as the user sees it, without hidden columns: a merge of three columns, one of them
// hidden, gives 1 instead of 2. The row span is unchanged.
TPoint TBaseGrid::DisplayedCellSpan(Integer ACol, Integer ARow) const {
    const TPoint Span = CellSpan(RealColIndex(ACol), ARow);
    if (Span.X <= 0) return Span;
    const TRect A = ShownMergeArea(ACol, ARow);
    return {A.Right - A.Left, Span.Y};
}

Integer TBaseGrid::LastDisplayedColUpTo(Integer ACol) const {
    // A hidden column past the last displayed one has no displayed index of
    // its own: the displayed column before it is the last one up to it.
    const Integer D = DisplColIndex(ACol);
    // Mapping D back shows whether ACol itself is displayed. With only column 3 hidden,
    // DisplColIndex(3) gives 3, which is real column 4, so the answer is 2.
    return D < ColCount() && RealColIndex(D) == ACol ? D : D - 1;
}

// How many cells of the merge still lie to the right of and below this one. In the 3 by 2 merge at
// (2, 3), the cell (3, 3) gives 2 + 2 - 3 = 1 column and 1 + 3 - 3 = 1 row.
TPoint TBaseGrid::CellExt(Integer ACol, Integer ARow) const {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props || Props->CellSpanX() == -1 || Props->CellSpanY() == -1) return {0, 0};
    const TPoint Base = Props->BaseCellOf(ACol, ARow);
    const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
    if (!BaseProps) return {0, 0};
    return {BaseProps->CellSpanX() + Base.X - ACol, BaseProps->CellSpanY() + Base.Y - ARow};
}

// Measured in cells, not pixels, with inclusive right and bottom: the 3 by 2 merge at (2, 3) gives
// (2, 3, 4, 4), and an unmerged cell begins and ends at itself.
TRect TBaseGrid::FullCell(Integer ACol, Integer ARow) const {
    const TPoint Base = BaseCell(ACol, ARow);
    const TPoint Span = CellSpan(ACol, ARow);
    return {Base.X, Base.Y, Base.X + Span.X, Base.Y + Span.Y};
}

// Cells that span no further row do not count, so spans of 0, 2 and 1 give 1. When no cell in the
// row spans rows, the result is RowCount.
Integer TBaseGrid::MinRowSpan(Integer ARow) const {
    Integer Result = RowCount();
    bool Found = false;
    for (Integer C = 0; C < ColCount(); ++C) {
        const Integer Span = CellSpan(C, ARow).Y;
        if (Span > 0 && (!Found || Span < Result)) {
            Result = Span;
            Found = true;
        }
    }
    return Found ? Result : RowCount();
}

// Spans are sizes less one, so 0 means that no cell found in this row reaches over several rows.
Integer TBaseGrid::MaxRowSpan(Integer ARow) const {
    Integer Result = 0;
    for (Integer C = 0; C < ColCount(); ++C)
        Result = std::max(Result, CellSpan(C, ARow).Y);
    return Result;
}

// Compares only columns where both rows belong to a vertical merge, and there both must have the
// same base row. If there is no such column the result is false.
bool TBaseGrid::RowSpanIdentical(Integer ARow1, Integer ARow2) const {
    bool Found = false;
    for (Integer C = 0; C < ColCount(); ++C) {
        if (CellSpan(C, ARow1).Y > 0 && CellSpan(C, ARow2).Y > 0) {
            Found = true;
            if (BaseCell(C, ARow1).Y != BaseCell(C, ARow2).Y) return false;
        }
    }
    return Found;
}

// Stricter than RowSpanIdentical: a row where only one of the two columns is merged across columns
// already makes the result false. Rows where neither is merged are passed over.
bool TBaseGrid::ColSpanIdentical(Integer ACol1, Integer ACol2) const {
    bool Found = false;
    for (Integer R = 0; R < RowCount(); ++R) {
        const Integer Span1 = CellSpan(ACol1, R).X, Span2 = CellSpan(ACol2, R).X;
        if (Span1 > 0 && Span2 > 0) {
            Found = true;
            if (BaseCell(ACol1, R).X != BaseCell(ACol2, R).X) return false;
        } else if (Span1 != Span2) {
            return false;
        }
    }
    return Found;
}

// ---- Geometry --------------------------------------------------------------------------------------------

TRect TBaseGrid::GetVirtualCellRect(Integer ACol, Integer ARow) const {
    // The sizes before a cell are summed without a walk over them: a cell
    // far to the right costs what one near the start does.
    const Integer X = Integer(ColWidthsSum(0, ACol)), Y = Integer(RowHeightsSum(0, ARow));
    TRect R{X, Y, X + ColWidths(ACol), Y + RowHeights(ARow)};
    // Only scrolling cells are moved back by what lies before the first visible column. With
    // columns 50 wide, one fixed and LeftCol 3, column 4 starts at 200 - 150 + 50 = 100, where the
    // last 50 is the left edge of the scrolling area.
    const Integer DX = ACol >= FixedCols() ? Integer(ColWidthsSum(0, LeftCol())) : 0;
    const Integer DY = ARow >= FixedRows() ? Integer(RowHeightsSum(0, TopRow())) : 0;
    winapi::OffsetRect(R, -DX, -DY);
    TRect O = TStringGrid::CellRect(LeftCol(), TopRow());
    // Fixed columns do not scroll: their sum is already their position, so neither the offset nor
    // the origin of the scrolling area applies to them. Fixed rows work the same way.
    if (ACol < FixedCols()) O.Left = 0;
    if (ARow < FixedRows()) O.Top = 0;
    winapi::OffsetRect(R, O.Left, O.Top);
    return R;
}

namespace {
// Unlike the Windows UnionRect, it does not leave out empty rectangles, so a column of zero width
// still contributes its position.
TRect Union(const TRect& A, const TRect& B) {
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}
} // namespace

// A merged cell gets the rectangle of its whole shown area, built from the first and last cell.
// These may be scrolled out of view, which is why their virtual rectangles are used.
TRect TBaseGrid::CellRect(Integer ACol, Integer ARow) {
    const TCellProperties* Props = RecordOf(RealColIndex(ACol), ARow);
    if (Props && (Props->CellSpanX() != -1 || Props->CellSpanY() > 0)) {
        const TRect Area = ShownMergeArea(ACol, ARow);
        TRect A = GetVirtualCellRect(Area.Left, Area.Top);
        // A first cell of zero width grows a pixel to the right and a last one a pixel to the
        // left, so the union has some width even when every column of the merge is zero wide.
        if (A.Left == A.Right) ++A.Right;
        TRect B = GetVirtualCellRect(std::min(Area.Right, ColCount() - 1), Area.Bottom);
        if (B.Left == B.Right) --B.Left;
        return Union(A, B);
    }
    if (Props && InGrid(ACol, ARow) && RecordOf(ACol, ARow) && RecordOf(ACol, ARow)->Control())
        return GetVirtualCellRect(ACol, ARow);
    const TRect O = TStringGrid::CellRect(ACol, ARow);
    // A cell scrolled out of the client area, whether normal or fixed at the
    // right, is painted nowhere: its empty rectangle stays empty rather than
    // becoming a cell-sized one at the client's corner.
    if (O == TRect{}) return O;
    return {O.Left, O.Top, O.Left + ColWidths(ACol), O.Top + RowHeights(ARow)};
}

// Width and height in pixels; a covered cell gives the size of its whole merge. It is measured on
// virtual rectangles, so it also holds for cells scrolled out of view.
TPoint TBaseGrid::CellSize(Integer ACol, Integer ARow) {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    TRect R;
    if (Props && (Props->CellSpanX() != -1 || Props->CellSpanY() > 0)) {
        const TPoint Base = Props->BaseCellOf(ACol, ARow);
        const TCellProperties* BaseProps = RecordOf(Base.X, Base.Y);
        const Integer SX = BaseProps ? std::max(BaseProps->CellSpanX(), 0) : 0;
        const Integer SY = BaseProps ? std::max(BaseProps->CellSpanY(), 0) : 0;
        R = Union(GetVirtualCellRect(Base.X, Base.Y), GetVirtualCellRect(std::min(Base.X + SX, ColCount() - 1),
                                                                         std::min(Base.Y + SY, RowCount() - 1)));
    } else {
        R = GetVirtualCellRect(ACol, ARow);
    }
    return {R.Right - R.Left, R.Bottom - R.Top};
}

// ---- Clearing --------------------------------------------------------------------------------------------

void TBaseGrid::ClearColumnCells(Integer ACol) {
    for (Integer R = 0; R < RowCount(); ++R) {
        // The record leaves the slot before the text is cleared: with it still there, SetCells
        // would send the empty text of a covered cell to the base cell of its merge.
        SetRawObject(ACol, R, nullptr);
        SetCells(ACol, R, String());
    }
}

void TBaseGrid::ClearRowCells(Integer ARow) {
    for (Integer C = 0; C < ColCount(); ++C) {
        SetRawObject(C, ARow, nullptr);
        SetCells(C, ARow, String());
    }
}

void TBaseGrid::ClearCell(Integer ACol, Integer ARow) {
    // Here the text goes first, while the record still stands, so clearing a covered cell empties
    // the text of its merge's base cell.
    SetCells(ACol, ARow, String());
    SetRawObject(ACol, ARow, nullptr);
}

// Frees the record and leaves the cell's text alone.
void TBaseGrid::ClearCellProps(Integer ACol, Integer ARow) {
    TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props) return;
    SetRawObject(ACol, ARow, nullptr);
    FreeRecord(Props);
}

void TBaseGrid::ClearCellPropsRange(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) {
    // The flag is raised by the constructor of a record, so a grid that never had one skips the
    // walk.
    if (!FHasCellProps) return;
    FromCol = std::max(FromCol, 0);
    FromRow = std::max(FromRow, 0);
    ToCol = std::min(ToCol, TotalColCount() - 1);
    ToRow = std::min({ToRow, RowCount() - 1, StoredRowCount() - 1});
    // Row by row, only as far as each row stores cells: freeing a large,
    // sparsely filled grid costs what it holds.
    for (Integer R = FromRow; R <= ToRow; ++R) {
        // Bounds are inclusive: a row that stores 4 cells is walked up to column 3 at most,
        // however wide the range is.
        const Integer LastCol = std::min(ToCol, StoredColCount(R) - 1);
        for (Integer C = FromCol; C <= LastCol; ++C)
            ClearCellProps(C, R);
    }
}

void TBaseGrid::ClearAllCellProps() {
    ClearCellPropsRange(0, 0, TotalColCount() - 1, RowCount() - 1);
}

void TBaseGrid::SizeChanged(Integer OldColCount, Integer OldRowCount) {
    TObjStringGrid::SizeChanged(OldColCount, OldRowCount);
    // Where records are meant to outlast a smaller count, nothing is removed here.
    if (KeepsRecordsPastCounts()) return;
    // The platform grid keeps cells past its counts; they would outlive the
    // grid and show again when it grows.
    EmptyCellsLeaving(ColCount(), RowCount(), OldColCount, OldRowCount);
}

// The record is already out of the store at this point, so whoever handles it here is its last
// holder and must free it or keep it.
void TBaseGrid::RecordLeaving(Integer, Integer, TCellProperties* Props) {
    FreeRecord(Props);
}

// First the rows that leave, whole, then the leaving columns of the rows that stay. Shrinking from
// 10 columns by 5 rows to 8 by 3 empties rows 3 and 4, then columns 8 and 9 of rows 0 to 2, so no
// cell is visited twice.
void TBaseGrid::EmptyCellsLeaving(Integer Cols, Integer Rows, Integer OldCols, Integer OldRows) {
    // Only as far as the store reaches, so that a large shrink costs what the
    // leaving cells hold.
    auto FreeRecordAt = [this](Integer C, Integer R) {
        // Read straight from the platform grid, because RecordOf answers null for places beyond
        // the present counts, which is where these cells lie.
        auto* Props = static_cast<TCellProperties*>(TStringGrid::Objects(C, R));
        if (!Props) return;
        TStringGrid::SetObjects(C, R, nullptr);
        RecordLeaving(C, R, Props);
    };
    for (Integer R = Rows; R < std::min(OldRows, StoredRowCount()); ++R) {
        for (Integer C = 0; C < StoredColCount(R); ++C) FreeRecordAt(C, R);
        TakeRowCells(R);
    }
    if (Cols >= OldCols) return; // growing or keeping the columns walks no row
    for (Integer R = 0; R < std::min(Rows, StoredRowCount()); ++R)
        for (Integer C = Cols; C < std::min(OldCols, StoredColCount(R)); ++C) {
            FreeRecordAt(C, R);
            TakeCellText(C, R);
        }
}

// ---- Undo link -------------------------------------------------------------------------------------------

void TBaseGrid::SetUndoRedo(TKelGridUndoRedo* Value) {
    if (FUndoRedo == Value) return;
    if (FUndoRedo) {
        FUndoRedo->RemoveFreeNotification(this);
        // Cleared only if the history still belongs to this grid; it may have been given to
        // another one since.
        if (FUndoRedo->Grid() == this) FUndoRedo->SetGrid(nullptr);
    }
    // Stored before SetGrid is called, so a call back into this method with the same history ends
    // at the first test.
    FUndoRedo = Value;
    if (FUndoRedo) {
        // Asks to be told when the history is destroyed; Notification then drops the pointer.
        FUndoRedo->FreeNotification(this);
        FUndoRedo->SetGrid(this);
    }
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TObjStringGrid::Notification(AComponent, Operation);
    // The history is going away by itself, so the pointer is only forgotten and nothing is called
    // on it.
    if (Operation == opRemove && AComponent == FUndoRedo) FUndoRedo = nullptr;
}
