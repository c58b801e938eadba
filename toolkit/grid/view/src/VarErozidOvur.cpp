// The column grid's life and the synchronisation of its column items with
// the grid's columns: count, headers, moves, insertion, removal, grouping,
// user and DPI widths, pop-up menus.

#include "grid/VarErozidOvur.h"

#include "grid/EditLink.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "vcl/Menus.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

const TClassInfo& TVarErozidOvur::StaticClassInfo() {
    using C = TVarErozidOvur;
    static const TClassInfo Info =
        TClassBuilder<C, TZirOvararIzaz>()
            .Property(u"ColCount", &C::ColCount, &C::SetColCount)
            .Property(u"AutoFilterDisplay", &C::AutoFilterDisplay, &C::SetAutoFilterDisplay)
            .Default(false)
            .Property(u"Columns", &C::Columns, &C::SetColumns)
            .Property(u"OnAfterColumnMoved", [](const C& G) { return G.OnAfterColumnMoved; },
                      [](C& G, TAfterColumnMoved V) { G.OnAfterColumnMoved = std::move(V); })
            .Property(u"OnColumnPopup", [](const C& G) { return G.OnColumnPopup; },
                      [](C& G, TColumnPopupEvent V) { G.OnColumnPopup = std::move(V); })
            .Property(u"OnRowChanging", [](const C& G) { return G.OnRowChanging; },
                      [](C& G, TRowChangingEvent V) { G.OnRowChanging = std::move(V); })
            .Property(u"OnColChanging", [](const C& G) { return G.OnColChanging; },
                      [](C& G, TColChangingEvent V) { G.OnColChanging = std::move(V); })
            .Property(u"OnGridHint", [](const C& G) { return G.OnGridHint; },
                      [](C& G, TGridHintEvent V) { G.OnGridHint = std::move(V); })
            .Build();
    return Info;
}

namespace {

// The column grid and its items stream by class name.
const bool ClassesRegistered = [] {
    RegisterClasses({&TVarErozidOvur::StaticClassInfo(), &TGridColumnItem::StaticClassInfo(),
                     &TGridColumnCollection::StaticClassInfo()});
    return true;
}();

} // namespace

TVarErozidOvur::TVarErozidOvur(TComponent* AOwner) : TZirOvararIzaz(AOwner) { (void)ClassesRegistered; }

TVarErozidOvur::~TVarErozidOvur() = default;

void TVarErozidOvur::AfterConstruction() {
    TZirOvararIzaz::AfterConstruction();
    FColumnCollection = CreateColumns();
    {
        TNoRecursiveUpdate Guard(FColumnCollection.get());
        SyncColumnCount();
    }
    FColMoving = false;
    FCellGraphic = std::make_unique<TCellGraphic>();
    FSaveCol.reset(Create<TGridColumnItem>(static_cast<TCollection*>(nullptr)));
}

void TVarErozidOvur::BeforeDestruction() {
    // The items go first: the string grid's teardown changes the columns,
    // which must no longer reach them.
    if (FColumnCollection) {
        FColumnCollection->FNoRecursiveUpdate = true;
        FColumnCollection.reset();
    }
    TZirOvararIzaz::BeforeDestruction();
}

std::unique_ptr<TGridColumnCollection> TVarErozidOvur::CreateColumns() {
    return std::make_unique<TGridColumnCollection>(this);
}

void TVarErozidOvur::Loaded() {
    TZirOvararIzaz::Loaded();
    SyncColumnCount();
    FColumnCollection->SetOrganization();
}

void TVarErozidOvur::CreateWnd() {
    FLoaded = IsLoading();
    TZirOvararIzaz::CreateWnd();
}

void TVarErozidOvur::SetColCount(Integer Value) {
    TZirOvararIzaz::SetColCount(Value);
    if (!FColumnCollection) return;
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    SyncColumnCount();
}

TGridColumnItem* TVarErozidOvur::ColumnItem(Integer Index) const {
    if (!FColumnCollection || Index < 0 || Index >= FColumnCollection->Count()) return nullptr;
    return FColumnCollection->Items(Index);
}

TGridColumnItem* TVarErozidOvur::ColumnByName(const String& AName) const {
    for (Integer i = 0; i < FColumnCollection->Count(); ++i)
        if (FColumnCollection->Items(i)->Name() == AName) return FColumnCollection->Items(i);
    return nullptr;
}

void TVarErozidOvur::SyncColumnCount() {
    if (!FColumnCollection) return;
    const Integer Wanted = ColCount() + NumHiddenColumns();
    const Integer Had = FColumnCollection->Count();
    const bool Held = FColumnCollection->FNoRecursiveUpdate;
    // Row 0 as the program left it (the items brought in step below edit
    // none of its cells).
    const TRowZeroAsLeft RowZero = RowZeroAsLeft();
    {
        // The items follow the columns, never the reverse: the collection's
        // update after each item added or freed would set the column count
        // to the items' while they are still out of step, and a column that
        // went took its cells along.
        TNoRecursiveUpdate Guard(FColumnCollection.get());
        FColumnCollection->GrowTo(Wanted);
        while (FColumnCollection->Count() > Wanted && FColumnCollection->Count() > 0)
            Free(FColumnCollection->Items(FColumnCollection->Count() - 1));
    }
    // What the collection's update does after a change of the items.
    if (Held || Had == FColumnCollection->Count() || IsLoading()) return;
    BringHeadersInStep(RowZero);
    if (HandleAllocated()) Invalidate();
}

void TVarErozidOvur::SyncColumnHeaders() {
    if (!FColumnCollection || FixedRows() <= 0) return;
    TStringList* Headers = ColumnHeaders();
    // The header list's change would come back here through
    // ColumnHeadersChanged; it holds the same texts, so it is held back.
    Headers->BeginUpdate();
    try {
        Headers->Clear();
        for (Integer i = 0; i < FColumnCollection->Count(); ++i) {
            TGridColumnItem* Item = FColumnCollection->Items(i);
            // Row 0 of the item's own column, as the Header setter writes it.
            if (Item->Header().empty() && !Cells(i, 0).empty())
                Item->StoreHeader(Cells(i, 0));
            Headers->Add(Item->Header());
        }
    } catch (...) {
        Headers->EndUpdate();
        throw;
    }
    Headers->EndUpdate();
    // Every item without a header of its own just read row 0 (merged cells
    // included); the records of row 0 count their edits among row 0's from
    // here on.
    FHeaderStep.Known = false;
    std::vector<TCoveredRun> Covered;
    if (Headers->Count() == FColumnCollection->Count() && RowZeroShowsTheLines(0, Covered))
        NoteHeaderStep(FColumnCollection->Count(), TotalColCount(), true, std::move(Covered));
}

bool TVarErozidOvur::RowZeroShowsTheLines(Integer From, std::vector<TCoveredRun>& Covered) {
    Covered.clear();
    const Integer N = FColumnCollection->Count();
    for (Integer i = From; i < N; ++i) {
        if (!HasCellProperties(i, 0)) continue;
        const TPoint Base = BaseCell(i, 0);
        if (Base.Y != 0) return false;
        if (Base.X == i) {
            // A first cell whose record reaches over cells that do not name
            // it: the next edit laying the merges again lays it as the
            // record says.
            const TCellProperties* P = RecordOf(i, 0);
            const Integer Reach = P && P->IsBaseCell() ? std::min(i + P->CellSpanX(), N - 1) : i;
            for (Integer c = i + 1; c <= Reach; ++c)
                if (BaseCell(c, 0).X != i) return false;
            continue;
        }
        // A cell showing another's text: one to its left whose text the
        // cells between show too, as merges lay them, or the headers are
        // not followed.
        if (Base.X < From || Base.X > i || BaseCell(i - 1, 0).X != Base.X) return false;
        // Nor past the reach of the first cell's record, when it tells one.
        const TCellProperties* P = RecordOf(Base.X, 0);
        if (P && P->IsBaseCell() && (P->CellSpanX() > 0 || P->CellSpanY() > 0) && i > Base.X + P->CellSpanX())
            return false;
        if (!Covered.empty() && Covered.back().First == Base.X)
            Covered.back().Last = i;
        else
            Covered.push_back({Base.X, i});
    }
    // The list showing its lines wrote row 0 again: where a cell shows
    // another's text, an item without a header may stand over a text now,
    // which the next synchronisation takes.
    for (Integer i = From; !Covered.empty() && i < N; ++i)
        if (FColumnCollection->Items(i)->Header().empty() && !Cells(i, 0).empty()) return false;
    return true;
}

void TVarErozidOvur::NoteHeadersInStep() {
    FHeaderStep.Known = false;
    if (!FColumnCollection) return;
    const Integer N = FColumnCollection->Count();
    if (ColumnHeaders()->Count() != N) return;
    // Without a fixed row the headers are the items' alone.
    const bool RowZero = FixedRows() > 0;
    std::vector<TCoveredRun> Covered;
    if (RowZero && !RowZeroShowsTheLines(0, Covered)) return;
    NoteHeaderStep(N, TotalColCount(), RowZero, std::move(Covered));
}

void TVarErozidOvur::NoteHeaderStep(Integer Items, Integer LeastColumns, bool RowZero,
                                    std::vector<TCoveredRun> Covered) {
    FHeaderStep = {true,
                   Items,
                   LeastColumns,
                   FirstRowEdits(),
                   FColumnCollection->HeaderEdits(),
                   RowZero,
                   std::move(Covered)};
    // From here on the grid tells from which column row 0 was edited.
    MarkFirstRowEdits();
    // Row 0 of columns not yet following their items changes once they do:
    // their lines are read again then, from the lowest item edited on.
    if (FColumnCollection->ColumnsFollowItems()) FColumnCollection->HeadersNoted();
}

bool TVarErozidOvur::HeadersNotedInStep() const {
    return FColumnCollection && FHeaderStep.Known && (FixedRows() > 0) == FHeaderStep.RowZero &&
           FollowsHeadersByParts() && FColumnCollection->HeaderEdits() == FHeaderStep.HeaderEdits &&
           ColumnHeaders()->Count() == FHeaderStep.Items && ColumnHeaders()->UpdateCount() == 0;
}

TVarErozidOvur::TRowZeroAsLeft TVarErozidOvur::RowZeroAsLeft() const {
    return {FirstRowEdits(), FirstRowEditedFrom(FHeaderStep.FirstRowEdits)};
}

bool TVarErozidOvur::DisplayHandlerSet() const {
    return OnGetDisplText || OnGetDisplWideText;
}

bool TVarErozidOvur::HeadersInStep() const {
    return HeadersNotedInStep() && (!FHeaderStep.RowZero || FirstRowEdits() == FHeaderStep.FirstRowEdits) &&
           FColumnCollection->LowestHeaderEdit() == TGridColumnCollection::NoLowestEdit &&
           FColumnCollection->Count() >= FHeaderStep.Items;
}

Integer TVarErozidOvur::FirstSharingRowZero(Integer First, bool FollowEdited) const {
    // The merges the columns following the items laid again reach one line
    // before the lowest edit too.
    Integer From = FollowEdited ? std::max(First - 1, 0) : First;
    const std::vector<TCoveredRun>& Runs = FHeaderStep.Covered;
    const Integer N = FColumnCollection->Count();
    for (Integer Scanned = N; From < Scanned;) {
        // A run noted over it: the run's first cell showed the last line of
        // the run, which it shows no longer once the run lost columns, was
        // torn apart, was laid elsewhere or was named by a covered cell gone.
        const auto Over =
            std::lower_bound(Runs.begin(), Runs.end(), From,
                             [](const TCoveredRun& Run, Integer Col) { return Run.Last < Col; });
        if (Over != Runs.end() && Over->First < From) From = Over->First;
        // A cell from it on showing one before it now: from that one on.
        const Integer Low = From;
        for (Integer i = Low; i < Scanned; ++i)
            if (HasCellProperties(i, 0)) From = std::min(From, std::clamp(BaseCell(i, 0).X, 0, i));
        Scanned = Low;
    }
    return From;
}

void TVarErozidOvur::BringHeadersInStep(const TRowZeroAsLeft& RowZero) {
    if (!FColumnCollection || FixedRows() <= 0) return;
    const Integer N = FColumnCollection->Count();
    // The new items, the items whose columns came (back) since their lines
    // were last shown, the items from the lowest one moved, inserted or
    // gone, and those from the first column whose row-0 cell the program
    // edited (the columns before them stand as they stood).
    const Integer First = std::min({FHeaderStep.Items, FHeaderStep.LeastColumns,
                                    FColumnCollection->LowestHeaderEdit(), RowZero.EditedFrom, N});
    if (!HeadersNotedInStep()) return SyncColumnHeaders();
    // The columns sharing a text of row 0 with those are shown again with
    // them, the columns before standing apart.
    const bool FollowEdited = FirstRowEdits() != RowZero.Edits;
    const Integer From = FirstSharingRowZero(First, FollowEdited);
    // Where cells of row 0 showed others' texts, the merges the columns
    // following the items laid again may lie elsewhere now (a hidden
    // column's place counting, or a record's reach): the lines are shown
    // from the lowest edit on alone while those stay clear of every merge.
    if (FollowEdited && !FHeaderStep.Covered.empty()) {
        bool Clear = NumHiddenColumns() == 0 && From == std::max(First - 1, 0);
        for (Integer i = From; Clear && i < N; ++i)
            if (HasCellProperties(i, 0)) Clear = false;
        if (!Clear) return SyncColumnHeaders();
    }
    // A display handler may show row 0 of the items without a header
    // otherwise at any time: a synchronisation reads theirs again.
    Integer EmptyFromFirst = 0;
    for (Integer i = From; i < N; ++i)
        if (FColumnCollection->Items(i)->Header().empty()) ++EmptyFromFirst;
    if (DisplayHandlerSet() && FColumnCollection->EmptyHeaders() > EmptyFromFirst) return SyncColumnHeaders();
    // The lines of items gone go without the change handling of the whole
    // list; the others as SyncColumnHeaders takes every item: each item
    // without a header reads row 0 first, then the lines show in turn (a
    // merge showing its last one's).
    TStringList* Headers = ColumnHeaders();
    if (Headers->Count() > N) {
        TNotifyEvent Handler = std::exchange(Headers->OnChange, nullptr);
        try {
            while (Headers->Count() > N)
                Headers->Delete(Headers->Count() - 1);
        } catch (...) {
            Headers->OnChange = std::move(Handler);
            throw;
        }
        Headers->OnChange = std::move(Handler);
    }
    for (Integer i = From; i < N; ++i) {
        TGridColumnItem* Item = FColumnCollection->Items(i);
        if (Item->Header().empty() && !Cells(i, 0).empty()) Item->StoreHeader(Cells(i, 0));
    }
    for (Integer i = From; i < N; ++i)
        PutColumnHeader(i, FColumnCollection->Items(i)->Header());
    // The runs before those columns stand as noted; the rest are read
    // again, as a synchronisation reads them all.
    std::vector<TCoveredRun> Covered = std::move(FHeaderStep.Covered);
    const bool WasCovered = !Covered.empty();
    FHeaderStep.Known = false;
    Covered.erase(std::lower_bound(Covered.begin(), Covered.end(), From,
                                   [](const TCoveredRun& Run, Integer Col) { return Run.First < Col; }),
                  Covered.end());
    std::vector<TCoveredRun> Later;
    if (!RowZeroShowsTheLines(From, Later)) return;
    // A cell showing another's text where none did: no item before those
    // columns may stand over a text without a header either (as noted
    // while any did).
    if (!Later.empty() && !WasCovered)
        for (Integer i = 0; i < From; ++i)
            if (FColumnCollection->Items(i)->Header().empty() && !Cells(i, 0).empty()) return;
    Covered.insert(Covered.end(), Later.begin(), Later.end());
    NoteHeaderStep(N, TotalColCount(), true, std::move(Covered));
}

bool TVarErozidOvur::SetItemHeaderAlone(TGridColumnItem& Item, const String& Value) {
    const Integer I = Item.Place();
    const Integer N = FColumnCollection->Count();
    if (!HeadersInStep() || I < 0) return false;
    // A display handler may show row 0 of the items without a header
    // otherwise at any time: a synchronisation would read theirs again.
    if (FHeaderStep.RowZero && DisplayHandlerSet() &&
        (Value.empty() || FColumnCollection->EmptyHeaders() > Integer(Item.Header().empty())))
        return false;
    if (!FHeaderStep.RowZero) {
        // Without a fixed row the items added since take their lines first,
        // as a new list of every item's header gives them.
        for (Integer i = FHeaderStep.Items; i < N; ++i)
            PutColumnHeader(i, FColumnCollection->Items(i)->Header());
        FHeaderStep.Items = N;
        Item.StoreHeader(Value);
        PutColumnHeader(I, Value);
        NoteHeaderStep(FHeaderStep.Items, FHeaderStep.LeastColumns, false, {});
        return true;
    }
    // The column exists and the count needs no change, so the collection's
    // update below only repaints.
    if (FHeaderStep.Items != N || FHeaderStep.LeastColumns != TotalColCount() || TotalColCount() != N ||
        ColCount() != N - NumHiddenColumns())
        return false;
    // The columns whose cells show the text the item's cell shows (a
    // merge's, or one named by its covered cells alone): with the headers
    // in step they follow the cell showing its own without a gap.
    Integer First = I, Last = I;
    if (!FHeaderStep.Covered.empty()) {
        First = BaseCell(I, 0).X;
        while (Last + 1 < N && BaseCell(Last + 1, 0).X == First)
            ++Last;
    }
    // While a column moves, the text goes to the item's line alone, which
    // shows it in the item's cell.
    if (FColMoving) {
        if (First != Last) return false;
        Item.StoreHeader(Value);
        PutColumnHeader(I, Value);
        NoteHeaderStep(N, FHeaderStep.LeastColumns, true, std::move(FHeaderStep.Covered));
        return true;
    }
    // Row 0 takes the text as given; the items of those columns without a
    // header read what their cells show then, and their lines show in turn,
    // the last one's staying, as a synchronisation of every item reads and
    // writes them.
    Item.StoreHeader(Value);
    SetCells(I, 0, Value);
    if (FColumnCollection->UpdateFollows())
        for (Integer i = First; i <= Last; ++i) {
            TGridColumnItem* Shown = FColumnCollection->Items(i);
            if (Shown->Header().empty() && !Cells(i, 0).empty()) Shown->StoreHeader(Cells(i, 0));
        }
    for (Integer i = First; i <= Last; ++i)
        PutColumnHeader(i, FColumnCollection->Items(i)->Header());
    NoteHeaderStep(N, FHeaderStep.LeastColumns, true, std::move(FHeaderStep.Covered));
    FColumnCollection->UpdateItem(&Item);
    // An item without a header under the text the others' lines left takes
    // it at the next synchronisation.
    for (Integer i = First; i <= Last; ++i)
        if (FColumnCollection->Items(i)->Header().empty() && !Cells(i, 0).empty()) FHeaderStep.Known = false;
    return true;
}

void TVarErozidOvur::ColumnHeadersChanged(TObject* Sender) {
    TZirOvararIzaz::ColumnHeadersChanged(Sender);
    if (!FColumnCollection) return;
    TStringList* Headers = ColumnHeaders();
    for (Integer i = 0; i < Headers->Count() && i < FColumnCollection->Count(); ++i)
        FColumnCollection->Items(i)->StoreHeader(Headers->Strings(i));
}

void TVarErozidOvur::RecalcFooter(Integer ACol) {
    TZirOvararIzaz::RecalcFooter(ACol);
    if (!FColumnCollection) return;
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    SyncColumnCount();
}

void TVarErozidOvur::EditingAllowedChanged() {
    TZirOvararIzaz::EditingAllowedChanged();
    if (!FColumnCollection) return;
    const bool Allowed = Options().Contains(goEditing);
    for (Integer i = 0; i < FColumnCollection->Count(); ++i) FColumnCollection->Items(i)->SetReadOnly(!Allowed);
}

void TVarErozidOvur::StyleApplied() {
    TZirOvararIzaz::StyleApplied();
    if (!FColumnCollection) return;
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    for (Integer i = 0; i < FColumnCollection->Count(); ++i)
        FColumnCollection->Items(i)->HeaderFont()->SetColor(FixedFont()->Color());
}

// ---- Structure ----

namespace {

// Counts an operation that keeps the items in step itself.
class TItemsEditing {
public:
    explicit TItemsEditing(Integer& ACount) : FCount(ACount) { ++FCount; }
    ~TItemsEditing() { --FCount; }
    TItemsEditing(const TItemsEditing&) = delete;
    TItemsEditing& operator=(const TItemsEditing&) = delete;

private:
    Integer& FCount;
};

} // namespace

void TVarErozidOvur::SizeChanged(Integer OldColCount, Integer OldRowCount) {
    // Row 0 of the columns gone is not shown again until they come back.
    FHeaderStep.LeastColumns = std::min(FHeaderStep.LeastColumns, TotalColCount());
    TZirOvararIzaz::SizeChanged(OldColCount, OldRowCount);
    if (!FColumnCollection || FItemsEditing > 0 || IsDestroying()) return;
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    SyncColumnCount();
}

void TVarErozidOvur::InsertCols(Integer ColIndex, Integer CCount) {
    // The widths reach the items once they stand by their columns again.
    TColWidthsBatch Widths(*this);
    // The items come in where the columns do: before the right fixed ones.
    const Integer At =
        FColumnCollection
            ? std::clamp(ColIndex, 0, std::max(0, FColumnCollection->Count() - FixedRightSpan()))
            : 0;
    {
        TItemsEditing Editing(FItemsEditing);
        TZirOvararIzaz::InsertCols(ColIndex, CCount);
    }
    if (!FColumnCollection) return;
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    for (Integer i = 0; i < CCount; ++i) FColumnCollection->Insert(At);
    // Any surplus (an insertion the grid refused) goes again.
    SyncColumnCount();
    SyncColumnHeaders();
}

void TVarErozidOvur::RemoveCols(Integer ColIndex, Integer CCount) {
    // The widths reach the items once they stand by their columns again.
    TColWidthsBatch Widths(*this);
    {
        TItemsEditing Editing(FItemsEditing);
        TZirOvararIzaz::RemoveCols(ColIndex, CCount);
    }
    if (!FColumnCollection) return;
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    for (Integer i = 0; i < CCount && ColIndex >= 0 && ColIndex < FColumnCollection->Count(); ++i)
        Free(FColumnCollection->Items(ColIndex));
    SyncColumnCount();
    SyncColumnHeaders();
}

void TVarErozidOvur::ColumnItemsLeft(const std::vector<Integer>& Gone) {
    TItemsEditing Editing(FItemsEditing);
    // Each run of neighbouring columns goes in one step, the last run first
    // so that the runs before keep their indexes.
    for (size_t End = Gone.size(); End > 0;) {
        size_t Start = End - 1;
        while (Start > 0 && Gone[Start - 1] == Gone[Start] - 1)
            --Start;
        if (Gone[Start] >= 0 && Gone[End - 1] < AllColCount()) {
            const Integer First = Gone[Start], Last = Gone[End - 1];
            Integer Shown = 0, FirstShown = -1;
            for (Integer c = First; c <= Last; ++c)
                if (VisibleCol(c)) {
                    ++Shown;
                    if (FirstShown < 0) FirstShown = c;
                }
            // The grid keeps one shown column: when the run holds them all,
            // its first shown column stays, as when the items leave one by
            // one from the last.
            if (Shown > 0 && Shown >= ColCount()) {
                TZirOvararIzaz::RemoveCols(FirstShown + 1, Last - FirstShown);
                TZirOvararIzaz::RemoveCols(First, FirstShown - First);
            } else
                TZirOvararIzaz::RemoveCols(First, Last - First + 1);
        }
        End = Start;
    }
}

void TVarErozidOvur::ColumnItemsCame(const std::vector<Integer>& Places) {
    TItemsEditing Editing(FItemsEditing);
    // Each run of neighbouring places comes in one step; a place counts
    // the columns of the places before it, which are in by then.
    for (size_t Start = 0; Start < Places.size();) {
        size_t End = Start + 1;
        while (End < Places.size() && Places[End] == Places[End - 1] + 1)
            ++End;
        TZirOvararIzaz::InsertCols(Places[Start], Integer(End - Start));
        Start = End;
    }
}

namespace {

// When the order whose positions from Offset on hold Moved (those before
// stay) moves one column among the others (the others keep their order),
// the column it moves and where it goes; false otherwise.
bool SingleMove(const std::vector<Integer>& Moved, Integer Offset, Integer& Source, Integer& Target) {
    const Integer N = Integer(Moved.size());
    auto At = [&](Integer k) { return Moved[size_t(k)] - Offset; };
    Integer First = 0, Last = N - 1;
    while (First < N && At(First) == First)
        ++First;
    while (Last > First && At(Last) == Last)
        --Last;
    if (First >= Last) return false;
    auto Shifted = [&](Integer From, Integer To, Integer By) {
        for (Integer k = From; k <= To; ++k)
            if (At(k) != k + By) return false;
        return true;
    };
    if (At(First) == Last && Shifted(First + 1, Last, -1)) {
        Source = Offset + Last;
        Target = Offset + First;
        return true;
    }
    if (At(Last) == First && Shifted(First, Last - 1, 1)) {
        Source = Offset + First;
        Target = Offset + Last;
        return true;
    }
    return false;
}

} // namespace

std::vector<Integer> TVarErozidOvur::ArrangeColumnsInOrder(const std::vector<Integer>& Order) {
    const Integer N = Integer(Order.size());
    if (ArrangeColumnsAtOnce(Order)) return Order;
    // Bring the column meant for each position there, left to right: every
    // column moves at most once. Current[k] is the original index of the
    // column now at k.
    std::vector<Integer> Current(size_t(N), 0);
    std::iota(Current.begin(), Current.end(), 0);
    MoveColumnsOneByOne([&] {
        for (Integer Target = 0; Target < N; ++Target) {
            const Integer From =
                Integer(std::find(Current.begin(), Current.end(), Order[size_t(Target)]) - Current.begin());
            if (From == Target) continue;
            ArrangeRealColumn(From, Target);
            const Integer Moved = Current[size_t(From)];
            Current.erase(Current.begin() + From);
            Current.insert(Current.begin() + Target, Moved);
        }
    });
    return Current;
}

void TVarErozidOvur::ColumnItemsMoved(Integer From, const std::vector<Integer>& Moved) {
    // The whole order, the columns before From staying.
    const auto WholeOrder = [&] {
        std::vector<Integer> Order(size_t(From), 0);
        std::iota(Order.begin(), Order.end(), 0);
        Order.insert(Order.end(), Moved.begin(), Moved.end());
        return Order;
    };
    const bool Old = FItemsStand;
    FItemsStand = true;
    std::vector<Integer> Arranged;
    try {
        // One item given another index is one column move, which costs the
        // columns it passes, not all of them.
        Integer Source = 0, Target = 0;
        if (!SingleMove(Moved, From, Source, Target))
            Arranged = ArrangeColumnsInOrder(WholeOrder());
        else {
            // A hidden column moves hidden, as a shown one does.
            MoveColumnsOneByOne([&] { ArrangeRealColumn(Source, Target); });
            FItemsStand = Old;
            return;
        }
    } catch (...) {
        FItemsStand = Old;
        throw;
    }
    FItemsStand = Old;
    const std::vector<Integer> Order = WholeOrder();
    if (Arranged == Order) return;
    // A hidden column stayed: the items go back to stand for the columns
    // where they are. ItemAt[c]: the index of the item of column c.
    std::vector<Integer> ItemAt(Order.size(), 0);
    for (size_t k = 0; k < Order.size(); ++k)
        ItemAt[size_t(Order[k])] = Integer(k);
    std::vector<Integer> Items(Order.size(), 0);
    for (size_t k = 0; k < Order.size(); ++k)
        Items[k] = ItemAt[size_t(Arranged[k])];
    TNoRecursiveUpdate Guard(FColumnCollection.get());
    FColumnCollection->Rearrange(Items);
}

void TVarErozidOvur::Group(Integer ColIndex) {
    if (TGridColumnItem* Item = ColumnItem(ColIndex)) FSaveCol->Assign(Item);
    TZirOvararIzaz::Group(ColIndex);
}

void TVarErozidOvur::UnGroup() {
    const Integer Grouped = GroupColumn();
    TZirOvararIzaz::UnGroup();
    if (Grouped < 0) return;
    if (TGridColumnItem* Item = ColumnItem(Grouped)) {
        TNoRecursiveUpdate Guard(FColumnCollection.get());
        Item->Assign(FSaveCol.get());
    }
    // The header list has the column's line again.
    SyncColumnHeaders();
}

Integer TVarErozidOvur::GetVersionNr() { return (3 << 24) | (2 << 16) | (0 << 8) | 3; }

String TVarErozidOvur::GetVersionString() {
    const Integer Nr = GetVersionNr();
    return IntToStr((Nr >> 24) & 0xFF) + u"." + IntToStr((Nr >> 16) & 0xFF) + u"." + IntToStr((Nr >> 8) & 0xFF) +
           u"." + IntToStr(Nr & 0xFF) + u" Jun, 2021";
}

void TVarErozidOvur::Notification(TComponent* AComponent, TOperation Operation) {
    TZirOvararIzaz::Notification(AComponent, Operation);
    if (Operation != opRemove || IsDestroying() || !FColumnCollection) return;
    for (Integer i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem* Item = FColumnCollection->Items(i);
        if (Item->EditLink() == AComponent) Item->SetEditLink(nullptr);
        if (static_cast<TComponent*>(Item->ColumnPopup()) == AComponent) Item->SetColumnPopup(nullptr);
    }
}

// ---- Moves and widths ----

void TVarErozidOvur::ColumnMoved(Integer FromIndex, Integer ToIndex) {
    if (!FColumnCollection) {
        TZirOvararIzaz::ColumnMoved(FromIndex, ToIndex);
        return;
    }
    TGridColumnCollection* Items = FColumnCollection.get();
    Integer FromReal = 0, ToReal = 0;
    TColumnMoveTelling Telling(*this);
    {
        TNoRecursiveUpdate Guard(Items);
        const Integer OldTop = TopRow();
        std::tie(FromReal, ToReal) = RealColumnsOfMove(FromIndex, ToIndex);
        TItemsEditing Editing(FItemsEditing);
        TZirOvararIzaz::ColumnMoved(FromIndex, ToIndex);
        BeginUpdate();
        FColMoving = true;
        try {
            if (!FItemsStand && FromReal >= 0 && FromReal < Items->Count() && ToReal >= 0 &&
                ToReal < Items->Count()) {
                // The item goes from FromReal to ToReal itself, with all its
                // settings and its stored width, as its column did.
                Items->Items(FromReal)->SetIndex(ToReal);
            }
        } catch (...) {
            FColMoving = false;
            EndUpdate();
            throw;
        }
        SetTopRow(OldTop);
        FColMoving = false;
        EndUpdate();
    }
    Telling.End();
    if (OnAfterColumnMoved) OnAfterColumnMoved(this, FromReal, ToReal);
}

void TVarErozidOvur::ColumnsArranged(const std::vector<Integer>& Order) {
    if (!FColumnCollection) {
        TZirOvararIzaz::ColumnsArranged(Order);
        return;
    }
    TGridColumnCollection* Items = FColumnCollection.get();
    TNoRecursiveUpdate Guard(Items);
    const Integer OldTop = TopRow();
    TItemsEditing Editing(FItemsEditing);
    TZirOvararIzaz::ColumnsArranged(Order);
    BeginUpdate();
    FColMoving = true;
    try {
        // The items stand by real column.
        if (!FItemsStand) Items->Rearrange(RealColumnArrangement(Order));
    } catch (...) {
        FColMoving = false;
        EndUpdate();
        throw;
    }
    SetTopRow(OldTop);
    FColMoving = false;
    EndUpdate();
}

void TVarErozidOvur::ColumnsSwapped(Integer Real1, Integer Real2) {
    TZirOvararIzaz::ColumnsSwapped(Real1, Real2);
    if (!FColumnCollection || FItemsStand) return;
    TGridColumnCollection* Items = FColumnCollection.get();
    if (std::max(Real1, Real2) >= Items->Count()) return;
    TNoRecursiveUpdate Guard(Items);
    TItemsEditing Editing(FItemsEditing);
    std::vector<Integer> Order(static_cast<size_t>(Items->Count()));
    std::iota(Order.begin(), Order.end(), 0);
    std::swap(Order[size_t(Real1)], Order[size_t(Real2)]);
    BeginUpdate();
    FColMoving = true;
    try {
        Items->Rearrange(Order);
    } catch (...) {
        FColMoving = false;
        EndUpdate();
        throw;
    }
    FColMoving = false;
    EndUpdate();
}

bool TVarErozidOvur::CanArrangeColumnsAtOnce() const {
    const bool ItemPerColumn = !FColumnCollection || FColumnCollection->Count() == ColCount();
    return TZirOvararIzaz::CanArrangeColumnsAtOnce() && !OnAfterColumnMoved && ItemPerColumn;
}

void TVarErozidOvur::ColWidthsChanged() {
    // Taken before the report: changes the string grid makes while it
    // handles it are reported (and read) on their own.
    Integer From = 0, To = -1;
    const bool Reported = ChangedColWidths(From, To);
    bool Listed =
        FColumnCollection && FWidthStep.Known && FWidthStep.WidthEdits == FColumnCollection->WidthEdits();
    if (Listed && FColumnCollection->LowestWidthEdit() != TGridColumnCollection::NoLowestEdit) {
        // Items moved, inserted or gone since: the widths from the lowest
        // one on, and of the items added before, are read too (by real
        // column, which is the shown one while no column is hidden). While
        // the columns follow their items, with no handler moving others,
        // only those columns change, whatever the report says.
        const bool OnlyFollowing =
            FColumnCollection->FollowingItems() && !OnColumnMoved && !OnAfterColumnMoved;
        const Integer Lowest = std::min(FColumnCollection->LowestWidthEdit(), FWidthStep.Items);
        Listed = NumHiddenColumns() == 0 && (Reported || OnlyFollowing);
        From = Reported ? std::min(From, Lowest) : Lowest;
        To = ColCount() - 1;
    } else {
        Listed = Listed && Reported && FWidthStep.Items == FColumnCollection->Count();
    }
    TZirOvararIzaz::ColWidthsChanged();
    if (!FColumnCollection || IsLoading() || IsDestroying()) {
        FWidthStep.Known = false;
        return;
    }
    // The stored widths follow; no grid column changes.
    if (Listed) {
        for (Integer c = std::max(From, 0); c <= std::min(To, ColCount() - 1); ++c)
            if (TGridColumnItem* Item = ColumnItem(RealColIndex(c))) Item->ColumnWidthReported(ColWidths(c));
    } else {
        // One walk over the real columns: the displayed ones in their order.
        const Integer All = ColCount() + NumHiddenColumns();
        for (Integer Real = 0, c = 0; Real < All && c < ColCount(); ++Real) {
            if (!VisibleCol(Real)) continue;
            if (TGridColumnItem* Item = ColumnItem(Real)) Item->ColumnWidthReported(ColWidths(c));
            ++c;
        }
    }
    FWidthStep = {true, FColumnCollection->Count(), FColumnCollection->WidthEdits()};
    // Columns not yet following their items are read again at the next
    // report, from the lowest item edited on.
    if (FColumnCollection->ColumnsFollowItems()) FColumnCollection->WidthsNoted();
}

void TVarErozidOvur::ChangeScale(Integer M, Integer D) {
    std::vector<Integer> Widths;
    if (FColumnCollection)
        for (Integer i = 0; i < FColumnCollection->Count(); ++i) Widths.push_back(FColumnCollection->Items(i)->Width());
    TZirOvararIzaz::ChangeScale(M, D);
    if (!FColumnCollection || IsDesigning() || !FLoaded || M == D) return;
    for (Integer i = 0; i < ColCount() && i < Integer(Widths.size()); ++i)
        FColumnCollection->Items(i)->SetWidth(MulDiv(Widths[size_t(i)], M, D));
}

void TVarErozidOvur::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TZirOvararIzaz::MouseDown(Button, Shift, X, Y);
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol < 0 || ARow < 0) return;
    TGridColumnItem* Item = ColumnItem(ACol);
    if (!Item || !Item->ColumnPopup()) return;
    const TColumnPopupType Kind = Item->ColumnPopupType();
    const bool Left = Kind == cpFixedCellsLClick || Kind == cpNormalCellsLClick || Kind == cpAllCellsLClick;
    const bool Right = Kind == cpFixedCellsRClick || Kind == cpNormalCellsRClick || Kind == cpAllCellsRClick;
    if (!((Button == mbLeft && Left) || (Button == mbRight && Right))) return;
    TPopupMenu* Menu = Item->ColumnPopup();
    if (OnColumnPopup) OnColumnPopup(this, ACol, ARow, Menu);
    const bool FixedRow = ARow < FixedRows();
    const bool Fixed = Kind == cpFixedCellsLClick || Kind == cpFixedCellsRClick;
    const bool Normal = Kind == cpNormalCellsLClick || Kind == cpNormalCellsRClick;
    const bool All = Kind == cpAllCellsLClick || Kind == cpAllCellsRClick;
    if ((FixedRow && (Fixed || All)) || (!FixedRow && (Normal || All))) {
        const TRect R = CellRect(ACol, ARow);
        const TPoint At = ClientToScreen(TPoint{R.Left, R.Bottom});
        Menu->Popup(At.X, At.Y);
    }
}
