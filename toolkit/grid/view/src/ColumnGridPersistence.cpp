// The column grid's persistence: the column order in an INI section ("CP"
// keys) and the column items as a component stream.

#include "NumberedKeys.h"
#include "PersistedValues.h"
#include "grid/VarErozidOvur.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Filer.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <vector>

const TClassInfo& TVarErozidOvurIO::StaticClassInfo() {
    using C = TVarErozidOvurIO;
    static const TClassInfo Info =
        TClassBuilder<C, TComponent>().Property(u"Items", &C::Items, &C::SetItems).Build();
    return Info;
}

TVarErozidOvurIO::TVarErozidOvurIO(TComponent* AOwner) : TComponent(AOwner) {
    auto* Grid = dynamic_cast<TVarErozidOvur*>(AOwner);
    if (!Grid) throw Exception(u"TVarErozidOvurIO needs a column grid as its owner");
    FItems = std::make_unique<TGridColumnCollection>(Grid);
}

TVarErozidOvurIO::~TVarErozidOvurIO() = default;

void TVarErozidOvur::SaveColumnPositions(const String& Key, const String& Section) {
    // The file is read and written whole: one too large, or that would be
    // once written, is refused before anything changes; so is an order the
    // columns' widths would refuse as it loads.
    persisted::CheckGridShowsAColumn(*this);
    persisted::CheckTotalWidth(persisted::WidthOfAllColumns(*this));
    // A load puts the columns back in their initial places before it reads
    // the saved ones: the items take those as their DefIdx, whatever came
    // and went since (items ranked past the count, a column stream's items).
    const std::vector<Integer> Places = InitialColumnPlaces();
    for (Integer i = 0; i < Columns()->Count(); ++i)
        Columns()->Items(i)->SetDefIdx(i < Integer(Places.size()) ? Places[size_t(i)] : i);
    const std::unique_ptr<TMemIniFile> Ini = persisted::ReadColumnSettings(Key);
    std::vector<std::pair<String, Integer>> Positions;
    for (Integer i = 0; i < Columns()->Count(); ++i)
        Positions.emplace_back(u"CP" + IntToStr(i), Columns()->Items(i)->DefIdx());
    numbered_keys::WriteRun(*Ini, Section, u"CP", Positions);
    persisted::UpdateColumnSettings(*Ini);
}

void TVarErozidOvur::LoadColumnPositions(const String& Key, const String& Section) {
    // The positions are those of the grid's columns: items out of step with
    // them (after a column stream of another count) are brought in step
    // once the saved order is known to fit. A section without positions
    // holds no saved order; one with positions holds one for every column,
    // or is refused whole.
    const std::unique_ptr<TMemIniFile> Ini = persisted::ReadColumnSettings(Key);
    persisted::ReadingSection(Key, Section, [&] {
        const std::vector<Integer> Saved =
            persisted::StoredOrder(numbered_keys::Read(*Ini, Section, u"CP"), ColCount() + NumHiddenColumns(),
                                   persisted::TNoSavedOrder::AnyKeyMissing);
        if (!Saved.empty()) RestoringOrder([&] { ApplyColumnPositions(Saved); });
    });
}

void TVarErozidOvur::ApplyColumnPositions(const std::vector<Integer>& Saved) {
    const Integer N = ColCount() + NumHiddenColumns();
    // Nothing moves unless the values are a permutation of the items.
    persisted::CheckOrder(Saved, N);
    CheckColumnsInOrder(Saved);
    {
        TNoRecursiveUpdate Guard(Columns());
        SyncColumnCount();
    }
    // Resetting the order shows every column; the hidden ones are hidden
    // again after. A column is known by its initial place, which the load
    // gives every item as its DefIdx (the items themselves are copied on
    // moves).
    const std::vector<Integer> Places = InitialColumnPlaces();
    std::vector<Integer> Hidden;
    for (Integer c = 0; c < N && c < Integer(Places.size()); ++c)
        if (IsHiddenColumn(c)) Hidden.push_back(Places[size_t(c)]);
    PutColumnsInInitialPlaces();
    for (Integer j = 0; j < N; ++j) Columns()->Items(Saved[size_t(j)])->SetDefIdx(j);
    Columns()->ResetOrganization();
    for (Integer i = 0; i < N; ++i) Columns()->Items(i)->SetDefIdx(Saved[size_t(i)]);
    std::vector<Integer> PlaceOf(size_t(N), -1);
    for (Integer c = 0; c < N; ++c)
        if (const Integer DefIdx = Columns()->Items(c)->DefIdx(); DefIdx >= 0 && DefIdx < N)
            PlaceOf[size_t(DefIdx)] = c;
    std::vector<Integer> ToHide;
    for (Integer DefIdx : Hidden)
        if (DefIdx >= 0 && DefIdx < N && PlaceOf[size_t(DefIdx)] >= 0) ToHide.push_back(PlaceOf[size_t(DefIdx)]);
    HideRealColumns(std::move(ToHide));
}

void TVarErozidOvur::SaveColPositions() {
    if (ColumnSize()->Location() != clIniFile) return TZirOvararIzaz::SaveColPositions();
    if (ColumnSize()->Key().empty() || ColumnSize()->Section().empty() || IsDesigning()) return;
    SaveColumnPositions(ColumnSize()->Key(), ColumnSize()->Section());
}

void TVarErozidOvur::LoadColPositions() {
    if (ColumnSize()->Location() != clIniFile) return TZirOvararIzaz::LoadColPositions();
    if (ColumnSize()->Key().empty() || ColumnSize()->Section().empty() || IsDesigning()) return;
    LoadColumnPositions(ColumnSize()->Key(), ColumnSize()->Section());
}

namespace {

// Every size a column item keeps that a stream must hold within what a
// screen can show: how to read and set it, its bounds and its name.
struct TKeptSize {
    Integer (*Get)(const TGridColumnItem&);
    void (*Set)(TGridColumnItem&, Integer);
    persisted::TBounds Range;
    const char16_t* What;
};

const TKeptSize KeptSizes[] = {
    {[](const TGridColumnItem& I) { return I.StoredWidth(); }, nullptr, persisted::ColumnWidth,
     u"column width"},
    {[](const TGridColumnItem& I) { return I.MinSize(); },
     [](TGridColumnItem& I, Integer V) { I.SetMinSize(V); }, persisted::WidthLimit, u"least column width"},
    {[](const TGridColumnItem& I) { return I.MaxSize(); },
     [](TGridColumnItem& I, Integer V) { I.SetMaxSize(V); }, persisted::WidthLimit, u"most column width"},
    {[](const TGridColumnItem& I) { return I.AutoMinSize(); },
     [](TGridColumnItem& I, Integer V) { I.SetAutoMinSize(V); }, persisted::WidthLimit,
     u"least column width"},
    {[](const TGridColumnItem& I) { return I.AutoMaxSize(); },
     [](TGridColumnItem& I, Integer V) { I.SetAutoMaxSize(V); }, persisted::WidthLimit, u"most column width"},
    {[](const TGridColumnItem& I) { return I.ButtonWidth(); },
     [](TGridColumnItem& I, Integer V) { I.SetButtonWidth(V); }, persisted::ButtonSide, u"button width"},
    {[](const TGridColumnItem& I) { return I.ButtonHeight(); },
     [](TGridColumnItem& I, Integer V) { I.SetButtonHeight(V); }, persisted::ButtonSide, u"button height"},
    {[](const TGridColumnItem& I) { return I.DropDownCount(); },
     [](TGridColumnItem& I, Integer V) { I.SetDropDownCount(V); }, persisted::ListRows,
     u"drop-down row count"},
    {[](const TGridColumnItem& I) { return I.Font()->Size(); },
     [](TGridColumnItem& I, Integer V) { I.Font()->SetSize(V); }, persisted::FontSize, u"font size"},
    {[](const TGridColumnItem& I) { return I.HeaderFont()->Size(); },
     [](TGridColumnItem& I, Integer V) { I.HeaderFont()->SetSize(V); }, persisted::FontSize, u"font size"},
    {[](const TGridColumnItem& I) { return I.PrintFont()->Size(); },
     [](TGridColumnItem& I, Integer V) { I.PrintFont()->SetSize(V); }, persisted::FontSize, u"font size"},
    {[](const TGridColumnItem& I) { return I.BorderPen()->Width(); },
     [](TGridColumnItem& I, Integer V) { I.BorderPen()->SetWidth(V); }, persisted::LineWidth,
     u"border width"},
    {[](const TGridColumnItem& I) { return I.PrintBorderPen()->Width(); },
     [](TGridColumnItem& I, Integer V) { I.PrintBorderPen()->SetWidth(V); }, persisted::LineWidth,
     u"border width"},
};

// Raises EConvertError naming the first kept size of Item out of its bounds.
void CheckBounds(const TGridColumnItem& Item) {
    for (const TKeptSize& Size : KeptSizes)
        persisted::BoundedInteger(IntToStr(Size.Get(Item)), Size.Range, Size.What);
}

// Brings every kept size of an item about to be written into its bounds, so
// that the grid never writes a stream it would refuse to read. (A program
// may set a size no screen shows; the width itself is kept within bounds
// already.)
void ClampToBounds(TGridColumnItem& Item) {
    for (const TKeptSize& Size : KeptSizes) {
        const auto Outside = [&] {
            const Integer V = Size.Get(Item);
            return V < Size.Range.Min || V > Size.Range.Max;
        };
        if (!Size.Set || !Outside()) continue;
        const Integer V = Size.Get(Item), Inward = V > Size.Range.Max ? -1 : 1;
        Integer Target = std::clamp(V, Size.Range.Min, Size.Range.Max);
        Size.Set(Item, Target);
        // A size kept in other units (a font's pixel height) may round past
        // the bound: step inward.
        for (int Step = 0; Step < 4 && Outside(); ++Step)
            Size.Set(Item, Target += Inward);
    }
}

// Raises EKelGridError when the columns' lists (combo items and filters)
// hold more lines together than a stream's reader takes.
void CheckListLines(Int64 Lines) {
    if (Lines > persisted::MaxListLines)
        throw EKelGridError(u"The column lists hold " + IntToStr(Lines) + u" lines: at most " +
                            IntToStr(persisted::MaxListLines) + u" are kept");
}

// Raises EKelGridError when the columns would take widths from Loaded (the
// items of a stream, the grouped column's among them) that show no column
// besides the fixed ones, or that add up past what a grid holds.
void CheckLoadedLayout(TVarErozidOvur& Grid, TGridColumnCollection& Loaded) {
    const Integer G =
        Grid.GroupColumn() >= 0 && Grid.GroupColumn() < Loaded.Count() ? Grid.GroupColumn() : -1;
    std::vector<persisted::TLaidColumn> Layout;
    Integer Item = 0;
    for (Integer c = 0; c < Grid.AllColCount() || Item < Loaded.Count(); ++c, ++Item) {
        if (Item == G) ++Item;
        // An item past the grid's columns adds a shown column.
        const bool Visible = c >= Grid.AllColCount() || !Grid.IsHiddenColumn(c);
        if (Item < Loaded.Count())
            Layout.push_back({Loaded.Items(Item)->StoredWidth(), Visible});
        else
            Layout.push_back({Grid.AllColWidths(c), Visible});
    }
    persisted::CheckLayout(Layout, Grid.FixedCols());
}

// The stream component, freed on every path.
struct TColumnsIO {
    TVarErozidOvurIO* IO;
    explicit TColumnsIO(TVarErozidOvur* Grid) : IO(Create<TVarErozidOvurIO>(Grid)) {}
    ~TColumnsIO() { Free(IO); }
    TColumnsIO(const TColumnsIO&) = delete;
    TColumnsIO& operator=(const TColumnsIO&) = delete;
};

} // namespace

void TVarErozidOvur::SaveColumnsToStream(TStream& Stream) {
    // The stream tells the columns of the ungrouped grid: the grouped
    // column's settings, kept aside while it is out, stand at its place.
    const bool Grouped = GroupColumn() >= 0 && GroupColumn() <= Columns()->Count();
    // A stream the reader would refuse is not written: more columns than
    // it reads, widths past a grid or more list lines than it reads.
    persisted::CheckColumnCount(Int64(Columns()->Count()) + (Grouped ? 1 : 0));
    persisted::CheckGridShowsAColumn(*this);
    TColumnsIO Holder(this);
    TNoRecursiveUpdate Guard(Holder.IO->Items());
    TGridColumnCollection* Items = Holder.IO->Items();
    Items->Assign(Columns());
    if (Grouped) Items->Insert(GroupColumn())->Assign(FSaveCol.get());
    Int64 Total = 0, Lines = 0;
    for (Integer i = 0; i < Items->Count(); ++i) {
        TGridColumnItem& Item = *Items->Items(i);
        ClampToBounds(Item);
        Total += std::max<Integer>(Item.StoredWidth(), 0);
        Lines += Item.ComboItems()->Count() + Item.Filter()->Count();
    }
    persisted::CheckTotalWidth(Total);
    CheckListLines(Lines);
    WriteComponent(Stream, Holder.IO);
}

void TVarErozidOvur::LoadColumnsFromStream(TStream& Stream) {
    // The flag goes down again on every path; the reader checks the whole
    // stream before it sets anything, so a damaged stream leaves the
    // columns as they were. A stream naming more columns than a grid may
    // have is refused as it is read.
    TNoRecursiveUpdate Guard(Columns());
    {
        TColumnsIO Holder(this);
        TNoRecursiveUpdate IOGuard(Holder.IO->Items());
        Holder.IO->Items()->FMaxItems = persisted::MaxColumns;
        TReader Reader(&Stream);
        Reader.MaxListValues = persisted::MaxListLines;
        Reader.ReadRootComponent(Holder.IO);
        // A size beyond any screen refuses the whole stream.
        for (Integer i = 0; i < Holder.IO->Items()->Count(); ++i) CheckBounds(*Holder.IO->Items()->Items(i));
        CheckLoadedLayout(*this, *Holder.IO->Items());
        // The stream tells the columns of the ungrouped grid: in a grouped
        // grid the grouped column's item is kept aside, with the header and
        // width the column comes back with.
        TGridColumnCollection* Loaded = Holder.IO->Items();
        if (const Integer G = GroupColumn(); G >= 0 && G < Loaded->Count()) {
            TGridColumnItem* Grouped = Loaded->Items(G);
            FSaveCol->Assign(Grouped);
            FGroupCaption = Grouped->Header();
            FGroupWidth = Grouped->StoredWidth();
            Free(Grouped);
        }
        // The lists move into the grid's items rather than being copied.
        std::vector<TGridColumnLists> Lists;
        Lists.reserve(size_t(Loaded->Count()));
        for (Integer i = 0; i < Loaded->Count(); ++i)
            Lists.push_back(Loaded->Items(i)->TakeLists());
        Columns()->Assign(Loaded);
        for (Integer i = 0; i < Columns()->Count() && i < Integer(Lists.size()); ++i)
            Columns()->Items(i)->PutLists(std::move(Lists[size_t(i)]));
    }
    // The stream's items touched nothing of the grid while they were read:
    // the columns take the loaded widths and headers now.
    if (FixedRows() > 0)
        for (Integer i = 0; i < Columns()->Count(); ++i) SetCells(i, 0, Columns()->Items(i)->Header());
    SyncColumnHeaders();
    {
        TColWidthsBatch Batch(*this);
        for (Integer i = 0; i < Columns()->Count() && i < AllColCount(); ++i)
            SetAllColWidths(i, Columns()->Items(i)->StoredWidth());
    }
    Invalidate();
}
