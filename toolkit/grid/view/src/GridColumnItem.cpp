// Column items and the column collection of the column grid.

#include "grid/GridColumnItem.h"

#include "grid/EditLink.h"
#include "grid/GridCombo.h"
#include "grid/VarErozidOvur.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"
#include "vcl/Menus.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

const TCellBorders AllBorders{cbTop, cbLeft, cbRight, cbBottom};
const TStyleElements AllStyleElements{seFont, seClient, seBorder};

} // namespace

// ---- Item ----

const TClassInfo& TGridColumnItem::StaticClassInfo() {
    using C = TGridColumnItem;
    static const TClassInfo Info =
        TClassBuilder<C, TCollectionItem>()
            .Property(u"AutoMinSize", &C::AutoMinSize, &C::SetAutoMinSize)
            .Property(u"AutoMaxSize", &C::AutoMaxSize, &C::SetAutoMaxSize)
            .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
            .Property(u"Borders", &C::Borders, &C::SetBorders)
            .Property(u"BorderPen", &C::BorderPen, &C::SetBorderPen)
            .Property(u"ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
            .Default(24)
            .Property(u"ButtonHeight", &C::ButtonHeight, &C::SetButtonHeight)
            .Default(18)
            .Property(u"ButtonCaption", &C::ButtonCaption, &C::SetButtonCaption)
            .Property(u"CheckFalse", &C::CheckFalse, &C::SetCheckFalse)
            .Property(u"CheckTrue", &C::CheckTrue, &C::SetCheckTrue)
            .Property(u"Color", TypeInfo_TColor(), &C::Color, &C::SetColor)
            .Property(u"ColumnPopup", &C::ColumnPopup, &C::SetColumnPopup)
            .Property(u"ColumnPopupType", &C::ColumnPopupType, &C::SetColumnPopupType)
            .Property(u"ComboItems", &C::ComboItems, &C::SetComboItems)
            .Property(u"DropDownCount", &C::DropDownCount, &C::SetDropDownCount)
            .Property(u"EditLength", &C::EditLength, &C::SetEditLength)
            .Property(u"EditLink", &C::EditLink, &C::SetEditLink)
            .Property(u"EditMask", &C::EditMask, &C::SetEditMask)
            .Property(u"Editor", &C::Editor, &C::SetEditor)
            .Property(u"Filter", &C::Filter, &C::SetFilter)
            .Property(u"FilterCaseSensitive", &C::FilterCaseSensitive, &C::SetFilterCaseSensitive)
            .Property(u"Fixed", &C::Fixed, &C::SetFixed)
            .Property(u"FloatFormat", &C::FloatFormat, &C::SetFloatFormat)
            .Property(u"Font", &C::Font, &C::SetFont)
            .Property(u"Header", &C::Header, &C::SetHeader)
            .Property(u"HeaderAlignment", &C::HeaderAlignment, &C::SetHeaderAlignment)
            .Property(u"HeaderFont", &C::HeaderFont, &C::SetHeaderFont)
            .Property(u"MinSize", &C::MinSize, &C::SetMinSize)
            .Property(u"MaxSize", &C::MaxSize, &C::SetMaxSize)
            .Property(u"Name", &C::Name, &C::SetName)
            .Property(u"Password", &C::Password, &C::SetPassword)
            .Property(u"PrintBorderCustom", &C::PrintBorderCustom, &C::SetPrintBorderCustom)
            .Default(true)
            .Property(u"PrintBorders", &C::PrintBorders, &C::SetPrintBorders)
            .Property(u"PrintBorderPen", &C::PrintBorderPen, &C::SetPrintBorderPen)
            .Property(u"PrintColor", TypeInfo_TColor(), &C::PrintColor, &C::SetPrintColor)
            .Property(u"PrintFontCustom", &C::PrintFontCustom, &C::SetPrintFontCustom)
            .Default(true)
            .Property(u"PrintFont", &C::PrintFont, &C::SetPrintFont)
            .Property(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Property(u"ShowBands", &C::ShowBands, &C::SetShowBands)
            .Property(u"SortStyle", &C::SortStyle, &C::SetSortStyle)
            .Property(u"SortPrefix", &C::SortPrefix, &C::SetSortPrefix)
            .Property(u"SortSuffix", &C::SortSuffix, &C::SetSortSuffix)
            .Property(u"SpinMax", &C::SpinMax, &C::SetSpinMax)
            .Property(u"SpinMin", &C::SpinMin, &C::SetSpinMin)
            .Property(u"SpinStep", &C::SpinStep, &C::SetSpinStep)
            .Property(u"StyleElements", &C::StyleElements, &C::SetStyleElements)
            .Default(AllStyleElements)
            .Property(u"Tag", &C::Tag, &C::SetTag)
            .Property(u"Width", &C::Width, &C::SetWidth)
            .Build();
    return Info;
}

TGridColumnItem::TGridColumnItem(TCollection* ACollection)
    : TCollectionItem(nullptr),
      FBorderPen(std::make_unique<TPen>()),
      FComboItems(std::make_unique<TStringList>()),
      FFilter(std::make_unique<TStringList>()),
      FFont(std::make_unique<TFont>()),
      FHeaderFont(std::make_unique<TFont>()),
      FPrintBorderPen(std::make_unique<TPen>()),
      FPrintFont(std::make_unique<TFont>()) {
    // The owned objects exist before the item joins its collection, whose
    // change handling may reach them.
    FBorderPen->SetColor(clSilver);
    FPrintBorders = AllBorders;
    FStyleElements = AllStyleElements;
    if (ACollection) SetCollection(ACollection);
    if (TVarErozidOvur* G = Grid()) {
        FFont->Assign(G->Font());
        FHeaderFont->Assign(G->Font());
        FPrintFont->Assign(G->Font());
        FColor = G->Color();
        FFont->OnChange = [this](TObject*) { UpdateCollection(); };
        FHeaderFont->OnChange = [this](TObject*) { UpdateCollection(); };
        FBorderPen->OnChange = [this](TObject*) { UpdateCollection(); };
    }
    ConnectLists();
}

void TGridColumnItem::ConnectLists() {
    if (Grid()) FFilter->OnChange = [this](TObject*) { RepaintGrid(); };
    // The list editor showing in this column lists what the column lists now.
    FComboItems->OnChange = [this](TObject*) {
        TVarErozidOvur* G = Grid();
        if (!G || !G->EditMode() || !G->Combobox() || G->EditCtrl() != G->Combobox()) return;
        if (G->ColumnItem(G->RealColIndex(G->Col())) == this) G->Combobox()->TakeCellList();
    };
}

TGridColumnLists TGridColumnItem::TakeLists() {
    TGridColumnLists Taken{std::exchange(FComboItems, std::make_unique<TStringList>()),
                           std::exchange(FFilter, std::make_unique<TStringList>())};
    Taken.ComboItems->OnChange = nullptr;
    Taken.Filter->OnChange = nullptr;
    ConnectLists();
    return Taken;
}

void TGridColumnItem::PutLists(TGridColumnLists Lists) {
    FComboItems = std::move(Lists.ComboItems);
    FFilter = std::move(Lists.Filter);
    ConnectLists();
    for (TStringList* List : {FComboItems.get(), FFilter.get()})
        if (List->OnChange) List->OnChange(List);
}

TGridColumnItem::~TGridColumnItem() {
    FFont->OnChange = nullptr;
    FHeaderFont->OnChange = nullptr;
    FBorderPen->OnChange = nullptr;
    FFilter->OnChange = nullptr;
    FComboItems->OnChange = nullptr;
}

TVarErozidOvur* TGridColumnItem::Grid() const {
    // Only the items of the grid's own columns act on the grid; a copy of
    // them (the column stream's) holds settings and nothing more.
    auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection());
    TVarErozidOvur* G = Columns ? Columns->Grid() : nullptr;
    return G && G->Columns() == Columns ? G : nullptr;
}

void TGridColumnItem::SetDefIdx(Integer Value) {
    const Integer Old = FDefIdx;
    FDefIdx = Value;
    if (auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection()))
        Columns->DefIdxChanged(Old, Value);
}

Integer TGridColumnItem::Place() const {
    auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection());
    return Columns ? Columns->PlaceOf(this) : Index();
}

void TGridColumnItem::SetIndex(Integer Value) {
    if (auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection()); Columns && Value != Place()) {
        // The items before both places stay where they are.
        const Integer From = std::min(Place(), Value);
        Columns->ItemsEdited(From);
        if (Columns->FollowsItemsEdit()) Columns->NoteColumns(From);
    }
    TCollectionItem::SetIndex(Value);
    if (Collection() && Value >= 0 && Value < Collection()->Count()) FPlaceHint = Value;
}

void TGridColumnItem::PutHeader(const String& Value) {
    auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection());
    if (Columns) Columns->FEmptyHeaders += Integer(Value.empty()) - Integer(FHeader.empty());
    FHeader = Value;
    if (Columns) ++Columns->FHeaderEdits;
}

void TGridColumnItem::StoreHeader(const String& Value) {
    PutHeader(Value);
}

void TGridColumnItem::PutWidth(Integer Value) {
    FWidth = Value;
    FWidthApart = -1;
    if (auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection())) ++Columns->FWidthEdits;
}

void TGridColumnItem::StoreWidth(Integer Value) {
    PutWidth(Value);
}

void TGridColumnItem::ColumnWidthReported(Integer Value) {
    // The column's width changing, not its count, place or visibility, or
    // the columns following their items' edits, ends a copied width.
    if (FWidthApart >= 0 && Value == FWidthApart) return;
    StoreWidth(Value);
}

TVarErozidOvur& TGridColumnItem::CheckedGrid() const {
    TVarErozidOvur* G = Grid();
    if (!G) throw EListError(u"Column item belongs to no grid");
    return *G;
}

void TGridColumnItem::UpdateCollection() {
    if (auto* Columns = dynamic_cast<TGridColumnCollection*>(Collection())) Columns->UpdateItem(this);
}

void TGridColumnItem::RepaintGrid() {
    if (TVarErozidOvur* G = Grid()) G->Invalidate();
}

String TGridColumnItem::DisplayName() const {
    const String Number = IntToStr(Place());
    return FName.empty() ? u"Column " + Number : u"Col " + Number + u": " + FName;
}

// ---- Settings with effects ----

void TGridColumnItem::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    RepaintGrid();
}

void TGridColumnItem::SetBorders(TCellBorders Value) {
    FBorders = Value;
    UpdateCollection();
}

void TGridColumnItem::SetButtonWidth(Integer Value) {
    FButtonWidth = Value;
    UpdateCollection();
}

void TGridColumnItem::SetButtonHeight(Integer Value) {
    FButtonHeight = Value;
    UpdateCollection();
}

void TGridColumnItem::SetButtonCaption(const String& Value) {
    FButtonCaption = Value;
    UpdateCollection();
}

void TGridColumnItem::SetColor(TColor Value) {
    FColor = Value;
    UpdateCollection();
}

void TGridColumnItem::SetEditLink(TEditLink* Value) {
    FEditLink = Value;
    // The link may live on another form: its going must reach the grid,
    // which clears it from the columns.
    if (Value)
        if (TVarErozidOvur* G = Grid()) Value->FreeNotification(G);
}

void TGridColumnItem::SetEditor(TEditorType Value) {
    if (Value == FEditor) return;
    // Only the data check box changes what the cell draws.
    const bool Repaint = Value == edDataCheckBox || FEditor == edDataCheckBox;
    FEditor = Value;
    if (Repaint) RepaintGrid();
}

void TGridColumnItem::SetFixed(bool Value) {
    FFixed = Value;
    UpdateCollection();
}

void TGridColumnItem::SetFloatFormat(const String& Value) {
    FFloatFormat = Value;
    RepaintGrid();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment Value) {
    FHeaderAlignment = Value;
    RepaintGrid();
}

void TGridColumnItem::SetHeaderFont(const TFont* Value) {
    FHeaderFont->Assign(Value);
    RepaintGrid();
}

void TGridColumnItem::SetPassword(bool Value) {
    FPassword = Value;
    UpdateCollection();
}

void TGridColumnItem::SetShowBands(bool Value) {
    FShowBands = Value;
    UpdateCollection();
}

void TGridColumnItem::SetHeader(const String& Value) {
    TVarErozidOvur* G = Grid();
    // With the headers in step, only this item's line and cell change.
    if (G && G->SetItemHeaderAlone(*this, Value)) return;
    PutHeader(Value);
    if (!G) return;
    if (G->FixedRows() > 0 && !G->ColMoving()) {
        // Row 0 of the item's own column: cells keep their real column, a
        // hidden one's too, so item and cell indexes agree.
        G->SetCells(Place(), 0, Value);
        UpdateCollection();
    }
    TStringList* Headers = G->ColumnHeaders();
    Headers->BeginUpdate();
    try {
        Headers->Clear();
        for (Integer i = 0; i < G->Columns()->Count(); ++i) Headers->Add(G->Columns()->Items(i)->Header());
    } catch (...) {
        Headers->EndUpdate();
        throw;
    }
    Headers->EndUpdate();
    G->NoteHeadersInStep();
}

Integer TGridColumnItem::Width() const {
    TVarErozidOvur* G = Grid();
    if (!G) return FWidth;
    const Integer I = Place();
    return I < G->AllColCount() ? G->AllColWidths(I) : FWidth;
}

void TGridColumnItem::SetWidth(Integer Value) {
    TVarErozidOvur* G = Grid();
    const Integer I = G ? Place() : -1;
    if (!G || I < 0 || I >= G->AllColCount()) {
        PutWidth(Value);
        return;
    }
    FWidth = Value;
    G->SetAllColWidths(I, Value);
    // The grid's report of the change stored the column's width; a width
    // the grid took otherwise, or no change it reported, leaves the stored
    // one apart from the grid's until the widths are all read again.
    if (!G->IsHiddenColumn(I) && FWidth != G->ColWidths(G->DisplColIndex(I))) PutWidth(FWidth);
}

// ---- Copies ----

void TGridColumnItem::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TGridColumnItem*>(Source);
    if (!S) return;
    FAutoMinSize = S->FAutoMinSize;
    FAutoMaxSize = S->FAutoMaxSize;
    FAlignment = S->FAlignment;
    FBorders = S->FBorders;
    FBorderPen->Assign(S->FBorderPen.get());
    FButtonWidth = S->FButtonWidth;
    FButtonHeight = S->FButtonHeight;
    FButtonCaption = S->FButtonCaption;
    FCheckFalse = S->FCheckFalse;
    FCheckTrue = S->FCheckTrue;
    FColor = S->FColor;
    FColumnPopup = S->FColumnPopup;
    FColumnPopupType = S->FColumnPopupType;
    FComboItems->Assign(S->FComboItems.get());
    FDropDownCount = S->FDropDownCount;
    FEditLength = S->FEditLength;
    FEditLink = S->FEditLink;
    FEditMask = S->FEditMask;
    FEditor = S->FEditor;
    FFilter->Assign(S->FFilter.get());
    FFilterCaseSensitive = S->FFilterCaseSensitive;
    FFixed = S->FFixed;
    FFloatFormat = S->FFloatFormat;
    FFont->Assign(S->FFont.get());
    PutHeader(S->FHeader);
    FHeaderAlignment = S->FHeaderAlignment;
    FHeaderFont->Assign(S->FHeaderFont.get());
    FMinSize = S->FMinSize;
    FMaxSize = S->FMaxSize;
    FName = S->FName;
    FPassword = S->FPassword;
    FPrintBorderCustom = S->FPrintBorderCustom;
    FPrintBorders = S->FPrintBorders;
    FPrintBorderPen->Assign(S->FPrintBorderPen.get());
    FPrintColor = S->FPrintColor;
    FPrintFontCustom = S->FPrintFontCustom;
    FPrintFont->Assign(S->FPrintFont.get());
    FReadOnly = S->FReadOnly;
    FShowBands = S->FShowBands;
    FSortStyle = S->FSortStyle;
    FSortPrefix = S->FSortPrefix;
    FSortSuffix = S->FSortSuffix;
    FSpinMax = S->FSpinMax;
    FSpinMin = S->FSpinMin;
    FSpinStep = S->FSpinStep;
    FStyleElements = S->FStyleElements;
    FTag = S->FTag;
    PutWidth(S->Width());
    if (TVarErozidOvur* G = Grid()) {
        // The column keeps its width: the copied one stands apart from it
        // until it changes. An item whose column is still to come (added
        // inside an update) gets one of the default width.
        const Integer I = Place();
        FWidthApart = I < G->AllColCount() ? G->AllColWidths(I) : G->DefaultColWidth();
    }
    SetDefIdx(S->FDefIdx);
}

void TGridColumnItem::AssignVisuals(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TGridColumnItem*>(Source);
    if (!S) return;
    FAlignment = S->FAlignment;
    FHeaderAlignment = S->FHeaderAlignment;
    FBorderPen->Assign(S->FBorderPen.get());
    FBorders = S->FBorders;
    FCheckFalse = S->FCheckFalse;
    FCheckTrue = S->FCheckTrue;
    FEditLength = S->FEditLength;
    FEditLink = S->FEditLink;
    FEditMask = S->FEditMask;
    FEditor = S->FEditor;
    FFixed = S->FFixed;
    FHeaderFont->Assign(S->FHeaderFont.get());
    FPassword = S->FPassword;
    FPrintBorderPen->Assign(S->FPrintBorderPen.get());
    FPrintBorders = S->FPrintBorders;
    FPrintColor = S->FPrintColor;
    FPrintFont->Assign(S->FPrintFont.get());
    FReadOnly = S->FReadOnly;
    FSortPrefix = S->FSortPrefix;
    FSortStyle = S->FSortStyle;
    FSortSuffix = S->FSortSuffix;
    FSpinMax = S->FSpinMax;
    FSpinMin = S->FSpinMin;
    FSpinStep = S->FSpinStep;
    FColumnPopup = S->FColumnPopup;
    PutWidth(S->Width());
    FShowBands = S->FShowBands;
    FMinSize = S->FMinSize;
    FMaxSize = S->FMaxSize;
    FAutoMinSize = S->FAutoMinSize;
    FAutoMaxSize = S->FAutoMaxSize;
    FFilter->Assign(S->FFilter.get());
    FFilterCaseSensitive = S->FFilterCaseSensitive;
    SetDefIdx(S->FDefIdx);
    FFloatFormat = S->FFloatFormat;
    FButtonWidth = S->FButtonWidth;
    FButtonHeight = S->FButtonHeight;
    FButtonCaption = S->FButtonCaption;
    // Colour and font come from the grid; a font designed at 96 dots per
    // inch is brought back to that size on a larger scale.
    if (TVarErozidOvur* G = Grid()) {
        FColor = G->Color();
        FFont->Assign(G->Font());
        const Single Scale = G->DPIScale();
        if (Scale > 1.0f) FFont->SetHeight(Integer(std::nearbyint(Single(FFont->Height()) / Scale)));
    }
}

// ---- Cells of the column ----

String TGridColumnItem::Rows(Integer ARow) const { return CheckedGrid().Cells(Place(), ARow); }
void TGridColumnItem::SetRows(Integer ARow, const String& Value) { CheckedGrid().SetCells(Place(), ARow, Value); }
Integer TGridColumnItem::Ints(Integer ARow) const { return CheckedGrid().Ints(Place(), ARow); }
void TGridColumnItem::SetInts(Integer ARow, Integer Value) { CheckedGrid().SetInts(Place(), ARow, Value); }
Double TGridColumnItem::Floats(Integer ARow) const { return CheckedGrid().Floats(Place(), ARow); }
void TGridColumnItem::SetFloats(Integer ARow, Double Value) { CheckedGrid().SetFloats(Place(), ARow, Value); }
TDateTime TGridColumnItem::Dates(Integer ARow) const { return CheckedGrid().Dates(Place(), ARow); }
void TGridColumnItem::SetDates(Integer ARow, TDateTime Value) { CheckedGrid().SetDates(Place(), ARow, Value); }
TDateTime TGridColumnItem::Times(Integer ARow) const { return CheckedGrid().Times(Place(), ARow); }
void TGridColumnItem::SetTimes(Integer ARow, TDateTime Value) { CheckedGrid().SetTimes(Place(), ARow, Value); }

// ---- Collection ----

const TClassInfo& TGridColumnCollection::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridColumnCollection, TOwnedCollection>().Build();
    return Info;
}

TGridColumnCollection::TGridColumnCollection(TVarErozidOvur* AOwner)
    : TOwnedCollection(AOwner, TGridColumnItem::StaticClassInfo()), FOwner(AOwner) {}

Integer TGridColumnCollection::LargestDefIdx() const {
    if (!FLargestDefIdxKnown) {
        FLargestDefIdx = -1;
        for (Integer i = 0; i < Count(); ++i)
            FLargestDefIdx = std::max(FLargestDefIdx, Items(i)->DefIdx());
        FLargestDefIdxKnown = true;
    }
    return FLargestDefIdx;
}

void TGridColumnCollection::DefIdxChanged(Integer Old, Integer New) {
    if (!FLargestDefIdxKnown) return;
    if (New >= FLargestDefIdx)
        FLargestDefIdx = New;
    else if (Old == FLargestDefIdx)
        FLargestDefIdxKnown = false; // the largest may have gone down
}

TGridColumnItem* TGridColumnCollection::AddRanked(Integer Largest) {
    // The new item takes its neighbour's look and its rank before the grid
    // follows, once: each setting copied would otherwise bring the grid's
    // columns and headers in step again, at the cost of all the columns.
    BeginUpdate();
    TGridColumnItem* Item = nullptr;
    try {
        Item = static_cast<TGridColumnItem*>(TCollection::Add());
        if (Count() > FOwner->FixedCols() && Count() > 1) Item->AssignVisuals(Items(Count() - 2));
        // Default positions stay distinct: a new column ranks after every other.
        Item->SetDefIdx(Largest + 1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return Item;
}

TGridColumnItem* TGridColumnCollection::Add() {
    return AddRanked(LargestDefIdx());
}

void TGridColumnCollection::GrowTo(Integer Wanted) {
    Integer Largest = LargestDefIdx();
    while (Count() < Wanted)
        Largest = AddRanked(Largest)->DefIdx();
}

Integer TGridColumnCollection::PlaceOf(const TGridColumnItem* Item) const {
    const Integer Hint = Item->FPlaceHint;
    if (Hint >= 0 && Hint < Count() && TCollection::Items(Hint) == Item) return Hint;
    // An item moved one place on, or one before it left or moved past it.
    for (const Integer Near : {Hint - 1, Hint + 1})
        if (Near >= 0 && Near < Count() && TCollection::Items(Near) == Item) return Item->FPlaceHint = Near;
    // The items moved since: one walk gives every item its place again.
    for (Integer i = 0; i < Count(); ++i)
        Items(i)->FPlaceHint = i;
    return Item->Collection() == this ? Item->FPlaceHint : -1;
}

void TGridColumnCollection::Assign(const TPersistent* Source) {
    if (Source == this) return;
    const auto* Other = dynamic_cast<const TCollection*>(Source);
    if (!Other) return TOwnedCollection::Assign(Source);
    // Emptying the collection first would take every column along, with its
    // cells, and bring new ones in shown. The surplus items leave first, in
    // an update of their own: the grid reports the widths of the columns
    // that stay as it closes up, which the items must hear before they take
    // the source's widths.
    const Integer Wanted = Other->Count();
    if (Count() > Wanted) {
        std::vector<Integer> Surplus(size_t(Count() - Wanted));
        std::iota(Surplus.begin(), Surplus.end(), Wanted);
        DeleteItems(Surplus);
    }
    BeginUpdate();
    try {
        for (Integer i = 0; i < Wanted; ++i)
            (i < Count() ? Items(i) : Add())->Assign(Other->Items(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TGridColumnItem* TGridColumnCollection::Insert(Integer Index) {
    // Added and given its index in one update, the item brings its column
    // in at its place rather than at the end. Columns come in before the
    // grid's right fixed ones, which stay the last: so does the item.
    if (FollowsItemsEdit() && Index >= 0 && Index <= Count())
        Index = std::min(Index, std::max(0, Count() - FOwner->FixedRightSpan()));
    BeginUpdate();
    TGridColumnItem* Item = nullptr;
    try {
        Item = static_cast<TGridColumnItem*>(TCollection::Insert(Index));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return Item;
}

std::vector<TCollectionItem*> TGridColumnCollection::InsertItems(const std::vector<Integer>& Indexes) {
    ItemsEdited(Indexes.empty() ? Count() : *std::min_element(Indexes.begin(), Indexes.end()));
    return TCollection::InsertItems(Indexes);
}

void TGridColumnCollection::Rearrange(const std::vector<Integer>& Order) {
    ItemsEdited(0);
    TCollection::Rearrange(Order);
}

bool TGridColumnCollection::FollowsItemsEdit() const {
    // The grid's own edits of the items raise FNoRecursiveUpdate; the
    // column stream's collection stands for no grid columns.
    return !FNoRecursiveUpdate && !FOwner->IsLoading() && FOwner->Columns() == this;
}

void TGridColumnCollection::NoteColumns(Integer From) {
    From = std::clamp(From, 0, Count());
    if (!FNoted) {
        FNoted = true;
        FNotedFrom = Count();
        FColumnIds.clear();
    }
    if (From >= FNotedFrom) return;
    // The items before the columns noted so far have not moved.
    std::vector<Integer> Before;
    Before.reserve(size_t(FNotedFrom - From));
    for (Integer i = From; i < FNotedFrom; ++i)
        Before.push_back(Items(i)->ID());
    FColumnIds.insert(FColumnIds.begin(), Before.begin(), Before.end());
    FNotedFrom = From;
}

void TGridColumnCollection::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    TOwnedCollection::Notify(Item, Action);
    // An item leaving by itself (deleted, freed, given to no collection;
    // alone or inside BeginUpdate/EndUpdate) takes its column along in the
    // update that follows.
    const bool EmptyHeader = static_cast<TGridColumnItem*>(Item)->Header().empty();
    if (Action == cnAdded && EmptyHeader) ++FEmptyHeaders;
    if (Action == cnExtracting && EmptyHeader) --FEmptyHeaders;
    if (Action == cnExtracting) {
        const Integer At = PlaceOf(static_cast<TGridColumnItem*>(Item));
        ItemsEdited(At);
        if (FollowsItemsEdit()) {
            NoteColumns(At);
            FLeftIds.push_back(Item->ID());
        }
    }
    // A new item joins at the end, and so does the column the count brings
    // for it in the update after.
    if (Action == cnAdded) static_cast<TGridColumnItem*>(Item)->FPlaceHint = Count() - 1;
    if (Action == cnAdded && FNoted && FollowsItemsEdit()) FColumnIds.push_back(Item->ID());
    // The item leaves the collection again as its construction unwinds.
    if (Action == cnAdded && FMaxItems >= 0 && Count() > FMaxItems)
        throw EReadError(u"The stream holds more than " + IntToStr(FMaxItems) + u" columns");
    const Integer DefIdx = static_cast<TGridColumnItem*>(Item)->DefIdx();
    if (Action == cnAdded)
        DefIdxChanged(DefIdx, DefIdx);
    else if (FLargestDefIdxKnown && DefIdx == FLargestDefIdx)
        FLargestDefIdxKnown = false;
}

bool TGridColumnCollection::UpdateFollows() const {
    // A collection that is not the grid's Columns (a copy of them, the
    // column stream's) stands for none of its columns.
    return UpdateCount() == 0 && !FNoRecursiveUpdate && !FOwner->IsLoading() && FOwner->Columns() == this;
}

void TGridColumnCollection::Update(TCollectionItem* Item) {
    TOwnedCollection::Update(Item);
    if (!UpdateFollows()) return;
    // Row 0 as the program left it: the column changes below write it
    // again from the lowest item edited on.
    const TVarErozidOvur::TRowZeroAsLeft RowZero = FOwner->RowZeroAsLeft();
    const bool Noted = FNoted;
    const Integer From = FNotedFrom;
    const bool Following = std::exchange(FFollowing, true);
    try {
        // The columns follow in steps (those of items gone, the count, the
        // moves): their widths reach the items once all stand in step.
        TCustomGrid::TColWidthsBatch Widths(*FOwner);
        FollowItems(Noted, From);
    } catch (...) {
        FFollowing = Following;
        throw;
    }
    FFollowing = Following;
    FOwner->BringHeadersInStep(RowZero);
    if (FOwner->HandleAllocated()) FOwner->Invalidate();
}

void TGridColumnCollection::FollowItems(bool Noted, Integer From) {
    std::vector<Integer> Standing;
    if (Noted) {
        // The columns whose items left, among those the grid has.
        std::vector<Integer> Gone;
        std::sort(FLeftIds.begin(), FLeftIds.end());
        const Integer Known = std::min(From + Integer(FColumnIds.size()), FOwner->AllColCount());
        for (Integer c = From; c < Known; ++c)
            if (std::binary_search(FLeftIds.begin(), FLeftIds.end(), FColumnIds[size_t(c - From)]))
                Gone.push_back(c);
        for (Integer Id : FColumnIds)
            if (!std::binary_search(FLeftIds.begin(), FLeftIds.end(), Id)) Standing.push_back(Id);
        FNoted = false;
        FColumnIds.clear();
        FLeftIds.clear();
        FOwner->ColumnItemsLeft(Gone);
        BringColumnsOfNewItems(From, Standing);
    }
    const Integer N = Count() - FOwner->NumHiddenColumns();
    if (FOwner->ColCount() != N && FOwner->FixedCols() < N) FOwner->SetColCount(N);
    if (Noted) FollowItemMoves(From, Standing);
}

void TGridColumnCollection::BringColumnsOfNewItems(Integer From, std::vector<Integer>& Standing) {
    // The items added since the columns were noted stand past the grid's
    // columns in Standing: each brings its column in at the item's place,
    // as inserting a column there does (its initial place in the column
    // order is that place), and Standing lists it there.
    const Integer Existing = FOwner->AllColCount();
    const Integer Listed = From + Integer(Standing.size());
    if (Listed != Count() || Listed <= Existing || Existing < From) return;
    const std::unordered_set<Integer> New(Standing.begin() + (Existing - From), Standing.end());
    std::vector<Integer> Places, Columns;
    Columns.reserve(Standing.size());
    for (Integer k = From, Old = 0; k < Count(); ++k)
        if (const Integer Id = Items(k)->ID(); New.count(Id)) {
            Places.push_back(k);
            Columns.push_back(Id);
        } else
            Columns.push_back(Standing[size_t(Old++)]);
    Standing.swap(Columns);
    FOwner->ColumnItemsCame(Places);
}

void TGridColumnCollection::FollowItemMoves(Integer From, const std::vector<Integer>& Standing) {
    // Only while every item stands for one column of the grid.
    const Integer N = Count();
    if (From + Integer(Standing.size()) != N || FOwner->AllColCount() != N) return;
    std::unordered_map<Integer, Integer> ColumnOf;
    for (Integer c = From; c < N; ++c)
        ColumnOf.emplace(Standing[size_t(c - From)], c);
    // Moved[k - From]: the column the item now at k stands for.
    std::vector<Integer> Moved;
    Moved.reserve(Standing.size());
    for (Integer k = From; k < N; ++k) {
        const auto Found = ColumnOf.find(Items(k)->ID());
        if (Found == ColumnOf.end()) return;
        Moved.push_back(Found->second);
    }
    if (!std::is_sorted(Moved.begin(), Moved.end())) FOwner->ColumnItemsMoved(From, Moved);
}

void TGridColumnCollection::SetOrganization() {
    {
        TNoRecursiveUpdate Guard(this);
        FOwner->SyncColumnCount();
    }
    for (Integer i = 0; i < Count(); ++i) Items(i)->SetDefIdx(i);
}

void TGridColumnCollection::ResetOrganization() {
    const Integer N = Count();
    // The target order, computed once: ascending DefIdx, ties in their
    // present order, values outside 0 .. N-1 after all others.
    std::vector<Integer> Order(size_t(N), 0);
    std::iota(Order.begin(), Order.end(), 0);
    auto Key = [this, N](Integer i) {
        const Integer D = Items(i)->DefIdx();
        return D >= 0 && D < N ? Int64(D) : Int64(N);
    };
    std::stable_sort(Order.begin(), Order.end(), [&Key](Integer a, Integer b) { return Key(a) < Key(b); });
    FOwner->ArrangeColumnsInOrder(Order);
}
