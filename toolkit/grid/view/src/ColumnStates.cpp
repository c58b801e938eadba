// Column widths and order kept in the registry or an INI file, and the
// column-state string that packs widths, order and visibility of all
// columns into one text.

#include "NumberedKeys.h"
#include "PersistedValues.h"
#include "grid/ZirOvararIzaz.h"
#include "os/RegistryIniFile.h"
#include "rtl/Convert.h"
#include "rtl/EveryStep.h"
#include "rtl/IniFile.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Splits at every Separator; an empty text gives no entries.
std::vector<String> Split(const String& Text, Char Separator) {
    std::vector<String> Parts;
    if (Text.empty()) return Parts;
    size_t Start = 0;
    for (;;) {
        const size_t At = Text.find(Separator, Start);
        Parts.push_back(Text.substr(Start, At == String::npos ? String::npos : At - Start));
        if (At == String::npos) break;
        Start = At + 1;
    }
    return Parts;
}

// Positions ordered by the column they hold: entry c is the position of
// column c. Order names every column 0 .. N-1 exactly once (CheckOrder).
std::vector<Integer> Inverse(const std::vector<Integer>& Order, Integer N) {
    persisted::CheckOrder(Order, N);
    std::vector<Integer> Q(size_t(N), -1);
    for (Integer k = 0; k < N; ++k)
        Q[size_t(Order[size_t(k)])] = k;
    return Q;
}

// Whether the first N entries of the column-order list name each of N
// columns once: only then does it tell the columns' initial places.
bool TellsAnOrder(TIntList& List, Integer N) {
    if (List.Count() < N) return false;
    std::vector<bool> Named(size_t(N), false);
    for (Integer k = 0; k < N; ++k) {
        const Integer c = List.Items(k);
        if (c < 0 || c >= N || Named[size_t(c)]) return false;
        Named[size_t(c)] = true;
    }
    return true;
}

// Puts the columns in a saved order: position k takes the column whose
// initial place is Order[k] (Q is the inverse of Order). The saved order
// names the columns by their initial places, so they go back there first:
// a grid whose columns were moved since takes the saved layout, and its
// column-order list describes what it shows. Every column is shown after.
void PutInSavedOrder(TZirOvararIzaz& Grid, const std::vector<Integer>& Order, const std::vector<Integer>& Q) {
    Grid.PutColumnsInInitialPlaces();
    for (Integer Position : Q) Grid.ColumnOrder()->Add(Position);
    Grid.ResetColumnOrder();
    Grid.ColumnOrder()->Clear();
    for (Integer Column : Order) Grid.ColumnOrder()->Add(Column);
}

} // namespace

std::vector<Integer> TZirOvararIzaz::InitialColumnPlaces() {
    const Integer N = AllColCount();
    std::vector<Integer> Places(static_cast<size_t>(N));
    std::iota(Places.begin(), Places.end(), 0);
    if (TellsAnOrder(*ColumnOrder(), N))
        for (Integer c = 0; c < N; ++c)
            Places[size_t(c)] = ColumnOrder()->Items(c);
    return Places;
}

void TZirOvararIzaz::CheckColumnsInOrder(const std::vector<Integer>& Order) {
    const std::vector<Integer> Places = InitialColumnPlaces();
    std::vector<Integer> ColumnAt(Places.size(), -1);
    for (Integer c = 0; c < Integer(Places.size()); ++c)
        if (Places[size_t(c)] >= 0 && Places[size_t(c)] < Integer(Places.size()))
            ColumnAt[size_t(Places[size_t(c)])] = c;
    std::vector<persisted::TLaidColumn> Layout;
    for (Integer Place : Order)
        if (Place >= 0 && Place < Integer(ColumnAt.size()) && ColumnAt[size_t(Place)] >= 0) {
            const Integer c = ColumnAt[size_t(Place)];
            Layout.push_back({AllColWidths(c), !IsHiddenColumn(c)});
        }
    persisted::CheckLayout(Layout, FixedCols());
}

void TZirOvararIzaz::PutColumnsInInitialPlaces() {
    if (TellsAnOrder(*ColumnOrder(), AllColCount()))
        ResetColumnOrder();
    else
        UnHideColumnsAll();
    ColumnOrder()->Clear();
}

namespace {

// The store ColumnSize names; null without Key or Section. An INI file too
// large to be one the grid wrote is refused before it is read.
std::unique_ptr<TCustomIniFile> OpenStore(const TColumnSize& Size) {
    if (Size.Key().empty() || Size.Section().empty()) return nullptr;
    if (Size.Location() == clIniFile) {
        return persisted::ReadColumnSettings(Size.Key());
    }
    return std::make_unique<TRegistryIniFile>(Size.Key());
}

// Where the store ColumnSize names is, for a message.
String StoreName(const TColumnSize& Size) {
    return Size.Location() == clIniFile ? Size.Key() : u"HKEY_CURRENT_USER\\" + Size.Key();
}

} // namespace

void TZirOvararIzaz::BeforeDestruction() {
    // The widths as shown, before the teardown changes the columns: also
    // when the grid goes with its form (whose teardown marks it destroying
    // first). A store that cannot be written still lets the teardown end
    // before its error reaches the caller. An end at once no longer saves
    // them (nor what the grid no longer holds). A failure already told as
    // the program's loop ended is not told again.
    TEveryStep Steps;
    Steps.Run([this] { FEndKeep.KeepAndForget(); });
    Steps.Run([this] { TZirOvararIzazInput::BeforeDestruction(); });
    Steps.Rethrow();
}

namespace {

// The widths the grid reads by itself, once its layout has loaded or as its
// window is made: the form and the window are made whatever the store
// holds; a store refused (its widths damaged, or unreadable) reaches the
// program as an exception inside a message does, and the widths stay.
void LoadOwnColSizes(TZirOvararIzaz& Grid, void (TZirOvararIzaz::*Load)()) {
    try {
        (Grid.*Load)();
    } catch (...) {
        if (!Application) throw;
        Application->HandleException(&Grid);
    }
}

} // namespace

void TZirOvararIzaz::Loaded() {
    TZirOvararIzazInput::Loaded();
    if (ColumnSize()->Save()) LoadOwnColSizes(*this, &TZirOvararIzaz::LoadColSizesAsSaved);
}

void TZirOvararIzaz::CreateWnd() {
    TZirOvararIzazInput::CreateWnd();
    if (ColumnSize()->Save() && !IsLoading()) LoadOwnColSizes(*this, &TZirOvararIzaz::LoadColSizesAsSaved);
}

namespace {

// The width a stored one gives on a screen of Scale.
Int64 ScaledWidth(Integer Stored, Single Scale) {
    return std::llround(Double(Stored) * Scale);
}

// The widths a store may hold for a screen of Scale: every one gives a
// width the grid keeps once scaled.
persisted::TBounds StoredWidths(Single Scale) {
    const Integer Most = persisted::ColumnWidth.Max;
    Int64 Stored =
        std::min<Int64>(Int64(std::floor(Double(Most) / Scale)), std::numeric_limits<Integer>::max());
    while (Stored < std::numeric_limits<Integer>::max() && ScaledWidth(Integer(Stored + 1), Scale) <= Most)
        ++Stored;
    while (Stored > 0 && ScaledWidth(Integer(Stored), Scale) > Most)
        --Stored;
    return {0, Integer(Stored)};
}

} // namespace

void TZirOvararIzaz::SaveColSizes() {
    auto Store = OpenStore(*ColumnSize());
    if (!Store || IsDesigning()) return;
    const Single Scale = DPIScale() <= 0 ? 1.0f : DPIScale();
    // Rounded, a width near the largest could read back wider than a column
    // may be, and the section would be refused.
    const Integer Most = StoredWidths(Scale).Max;
    std::vector<std::pair<String, Integer>> Widths;
    // The widths as they read back, checked as the reader checks them.
    std::vector<persisted::TLaidColumn> ReadBack;
    for (Integer i = 0; i < ColCount(); ++i) {
        const Integer Stored = std::min(RoundToInt(Double(ColWidths(i)) / Scale), Most);
        Widths.emplace_back(u"Col" + IntToStr(i), Stored);
        // At most Most, which a column may be.
        ReadBack.push_back({Integer(ScaledWidth(Stored, Scale)), true});
    }
    persisted::CheckLayout(ReadBack, FixedCols());
    // Widths an earlier save wrote for more columns (shown then, hidden or
    // gone now, maybe at another screen scale) would be read with these.
    numbered_keys::WriteRun(*Store, ColumnSize()->Section(), u"Col", Widths);
    persisted::UpdateColumnSettings(*Store);
}

std::vector<Integer> TZirOvararIzaz::ReadColSizes() {
    auto Store = OpenStore(*ColumnSize());
    if (!Store || IsDesigning()) return {};
    std::vector<Integer> Widths;
    persisted::ReadingSection(StoreName(*ColumnSize()), ColumnSize()->Section(), [&] {
        const Single Scale = DPIScale() <= 0 ? 1.0f : DPIScale();
        auto Stored = numbered_keys::Read(*Store, ColumnSize()->Section(), u"Col");
        // Every stored width is read and checked, in the order of the
        // columns, before any column changes: one unreadable width, or one
        // beyond any screen once scaled, refuses the section whole. Widths
        // of columns the grid does not have are checked too but kept for
        // none.
        std::vector<std::pair<Integer, String>> Entries;
        Entries.reserve(Stored.size());
        for (auto& [Column, Text] : Stored)
            Entries.emplace_back(Column, std::move(Text));
        std::sort(Entries.begin(), Entries.end(),
                  [](const auto& A, const auto& B) { return A.first < B.first; });
        const persisted::TBounds Range = StoredWidths(Scale);
        for (const auto& [Column, Text] : Entries) {
            const Integer Width = persisted::BoundedInteger(Text, Range, u"column width");
            if (Column >= AllColCount()) continue;
            if (Integer(Widths.size()) <= Column) Widths.resize(size_t(Column) + 1, -1);
            Widths[size_t(Column)] = Integer(ScaledWidth(Width, Scale));
        }
        std::vector<persisted::TLaidColumn> Layout;
        for (Integer c = 0; c < ColCount(); ++c)
            Layout.push_back(
                {c < Integer(Widths.size()) && Widths[size_t(c)] >= 0 ? Widths[size_t(c)] : ColWidths(c),
                 true});
        if (!Widths.empty()) persisted::CheckLayout(Layout, FixedCols());
    });
    return Widths;
}

void TZirOvararIzaz::LoadColSizes() {
    const std::vector<Integer> Widths = ReadColSizes();
    // The program's own load takes the columns shown now as those the
    // widths were saved for.
    ForgetRestoredWidths();
    // A column without a stored width keeps its width.
    TColWidthsBatch Batch(*this);
    for (Integer c = 0; c < ColCount() && c < Integer(Widths.size()); ++c)
        if (Widths[size_t(c)] >= 0 && Widths[size_t(c)] != ColWidths(c)) SetColWidths(c, Widths[size_t(c)]);
}

void TZirOvararIzaz::LoadColSizesAsSaved() {
    std::vector<Integer> Widths = ReadColSizes();
    if (Widths.empty()) return;
    // Read again (after the layout loaded, then as the window is made):
    // the widths from before the first read stay the ones to go back to.
    std::vector<Integer> Before;
    if (RestoredWidthsStand())
        Before = std::move(FRestoredWidths.Before);
    else {
        const std::vector<Integer> Places = InitialColumnPlaces();
        Before.resize(Places.size());
        for (Integer c = 0; c < Integer(Places.size()); ++c)
            Before[size_t(Places[size_t(c)])] = AllColWidths(c);
    }
    FRestoredWidths = {true, std::move(Widths), std::move(Before), {}, 0};
    if (!PlaceRestoredWidths()) ForgetRestoredWidths();
}

bool TZirOvararIzaz::RestoredWidthsStand() {
    const TRestoredWidths& R = FRestoredWidths;
    const Integer N = AllColCount();
    if (!R.Live || Integer(R.Before.size()) != N) return false;
    // Widths changed since they were placed (by the user, the program, a
    // column stream) are no longer the restored ones.
    if (!R.Placed.empty()) {
        const std::vector<Integer> Places = InitialColumnPlaces();
        for (Integer c = 0; c < N; ++c)
            if (AllColWidths(c) != R.Placed[size_t(Places[size_t(c)])]) return false;
    }
    return true;
}

bool TZirOvararIzaz::PlaceRestoredWidths() {
    if (!RestoredWidthsStand()) return false;
    TRestoredWidths& R = FRestoredWidths;
    const Integer N = AllColCount();
    const std::vector<Integer> Places = InitialColumnPlaces();
    std::vector<Integer> Target(static_cast<size_t>(N));
    for (Integer c = 0; c < N; ++c)
        Target[size_t(c)] = R.Before[size_t(Places[size_t(c)])];
    for (Integer i = 0; i < ColCount() && i < Integer(R.Stored.size()); ++i)
        if (R.Stored[size_t(i)] >= 0) Target[size_t(RealColIndex(i))] = R.Stored[size_t(i)];
    // The first placing was checked as the section was read; a later one
    // that would show no column is not made, and the widths stay with
    // their columns as any widths do.
    std::vector<persisted::TLaidColumn> Layout;
    for (Integer i = 0; i < ColCount(); ++i)
        Layout.push_back({Target[size_t(RealColIndex(i))], true});
    try {
        persisted::CheckLayout(Layout, FixedCols());
    } catch (const EKelGridError&) {
        if (R.Placed.empty()) throw;
        return false;
    }
    {
        const bool Placing = std::exchange(FPlacingWidths, true);
        struct TReset {
            bool& Flag;
            bool Was;
            ~TReset() { Flag = Was; }
        } Reset{FPlacingWidths, Placing};
        TColWidthsBatch Batch(*this);
        for (Integer c = 0; c < N; ++c)
            if (AllColWidths(c) != Target[size_t(c)]) {
                if (IsHiddenColumn(c))
                    SetAllColWidths(c, Target[size_t(c)]);
                else
                    SetColWidths(DisplColIndex(c), Target[size_t(c)]);
            }
    }
    R.Placed.assign(size_t(N), 0);
    for (Integer c = 0; c < N; ++c)
        R.Placed[size_t(Places[size_t(c)])] = AllColWidths(c);
    R.Shown = ColCount();
    return true;
}

void TZirOvararIzaz::ColWidthsChanged() {
    TZirOvararIzazInput::ColWidthsChanged();
    TRestoredWidths& R = FRestoredWidths;
    if (!R.Live || FRestoringOrder || FPlacingWidths || ColCount() == R.Shown) return;
    // A hide or unhide that brings the shown columns nearer to those of
    // the save is a step of the restore; any other ends it, and the widths
    // stay with their columns from then on.
    const Integer Saved = Integer(R.Stored.size());
    const bool Nearer = std::abs(ColCount() - Saved) < std::abs(R.Shown - Saved);
    if (!Nearer || !PlaceRestoredWidths()) ForgetRestoredWidths();
}

void TZirOvararIzaz::RestoringOrder(const std::function<void()>& Restore) {
    if (!FRestoredWidths.Live) return Restore();
    {
        const bool Outer = !std::exchange(FRestoringOrder, true);
        struct TReset {
            bool& Flag;
            bool Outer;
            ~TReset() {
                if (Outer) Flag = false;
            }
        } Reset{FRestoringOrder, Outer};
        Restore();
    }
    if (!FRestoringOrder && !PlaceRestoredWidths()) ForgetRestoredWidths();
}

void TZirOvararIzaz::SaveColPositions() {
    auto Store = OpenStore(*ColumnSize());
    if (!Store || IsDesigning()) return;
    // A list that tells no order is refused before the store is written.
    // Every column's place is written, also where the list is empty or is
    // a program's: a load then finds this order and no older one.
    CheckColumnOrder();
    persisted::CheckGridShowsAColumn(*this);
    persisted::CheckTotalWidth(persisted::WidthOfAllColumns(*this));
    const std::vector<Integer> Places = InitialColumnPlaces();
    std::vector<std::pair<String, Integer>> Positions;
    for (Integer k = 0; k < Integer(Places.size()); ++k)
        Positions.emplace_back(u"Pos" + IntToStr(k), Places[size_t(k)]);
    numbered_keys::WriteRun(*Store, ColumnSize()->Section(), u"Pos", Positions);
    persisted::UpdateColumnSettings(*Store);
}

void TZirOvararIzaz::LoadColPositions() {
    auto Store = OpenStore(*ColumnSize());
    if (!Store || IsDesigning()) return;
    persisted::ReadingSection(StoreName(*ColumnSize()), ColumnSize()->Section(),
                              [&] { RestoringOrder([&] { ApplyColPositions(*Store); }); });
}

void TZirOvararIzaz::ApplyColPositions(const TCustomIniFile& Store) {
    // The whole saved order is read and checked before anything moves.
    const Integer N = AllColCount();
    const std::vector<Integer> Order =
        persisted::StoredOrder(numbered_keys::Read(Store, ColumnSize()->Section(), u"Pos"), N,
                               persisted::TNoSavedOrder::FirstKeyMissing);
    if (Order.empty()) return;
    const std::vector<Integer> Q = Inverse(Order, N);
    CheckColumnsInOrder(Order);

    // The columns hidden now stay hidden wherever the saved order puts them.
    const std::vector<Integer> Places = InitialColumnPlaces();
    std::vector<Integer> Hidden;
    for (Integer c = 0; c < N; ++c)
        if (IsHiddenColumn(c)) Hidden.push_back(Places[size_t(c)]);
    PutInSavedOrder(*this, Order, Q);
    std::vector<Integer> ToHide;
    for (Integer Column : Hidden)
        if (Column >= 0 && Column < N) ToHide.push_back(Q[size_t(Column)]);
    HideRealColumns(std::move(ToHide));
}

String TZirOvararIzaz::ColumnStatesToString() {
    // A list that tells no order makes no state, nor a layout the reader
    // refuses.
    CheckColumnOrder();
    const Integer N = ColCount() + NumHiddenColumns();
    persisted::CheckColumnCount(N);
    persisted::CheckGridShowsAColumn(*this);
    Int64 Total = 0;
    for (Integer i = 0; i < ColCount(); ++i) Total += std::max<Integer>(ColWidths(i), 0);
    persisted::CheckTotalWidth(Total);
    String Widths, Order, Visible;
    for (Integer i = 0; i < N; ++i) {
        if (i > 0) Widths += u",";
        Widths += IntToStr(i < ColCount() ? ColWidths(i) : DefaultColWidth());
    }
    const std::vector<Integer> Places = InitialColumnPlaces();
    for (Integer k = 0; k < N; ++k) {
        if (k > 0) Order += u",";
        Order += IntToStr(Places[size_t(k)]);
    }
    for (Integer c = 0; c < N; ++c) {
        if (c > 0) Visible += u",";
        Visible += IsHiddenColumn(c) ? u"0" : u"1";
    }
    return IntToStr(N) + u"#" + Widths + u"#" + Order + u"#" + Visible;
}

namespace {

// A column-state string read and checked whole, before the grid changes.
struct TColumnState {
    Integer Count = 0;
    std::vector<Integer> Widths;     // of the shown columns first, Count of them
    std::vector<Integer> Order;      // empty: the columns in their initial order
    std::vector<Integer> Visibility; // 1 shown, 0 hidden, for every column
};

// The entries of a field: from Least to Count integers within Range.
std::vector<Integer> Entries(const String& Field, Integer Least, Integer Count, persisted::TBounds Range,
                             const String& What, const String& Plural) {
    const std::vector<String> Parts = Split(Field, u',');
    // Too few entries: the list-index error of the first one missing.
    if (Integer(Parts.size()) < Least) throw persisted::ListIndexError(Integer(Parts.size()));
    if (Integer(Parts.size()) > Count)
        throw EKelGridError(u"The column state holds " + IntToStr(Integer(Parts.size())) + u" " + Plural +
                            u" for " + IntToStr(Count) + u" columns");
    std::vector<Integer> Values;
    Values.reserve(Parts.size());
    for (const String& Part : Parts) {
        persisted::DecimalInteger(Part); // the shape the grid writes
        Values.push_back(persisted::BoundedInteger(Part, Range, What));
    }
    return Values;
}

// Reads a column-state string of the shape the grid writes: the column
// count, then widths (the grid writes one per column; the shown columns
// need theirs), as many places (or none: the initial order) and
// visibilities, in four fields separated by "#". Anything else raises,
// with the reason followed by " (in the column state '<Text>')".
TColumnState ReadColumnState(const String& Text, Integer FixedCols) {
    TColumnState State;
    try {
        const std::vector<String> Fields = Split(Text, u'#');
        if (Fields.size() != 4)
            throw EKelGridError(u"The column state holds " + IntToStr(Integer(Fields.size())) +
                                u" fields: it must hold 4 (count, widths, order and visibility)");
        persisted::DecimalInteger(Fields[0]);
        State.Count =
            persisted::BoundedInteger(Fields[0], {FixedCols + 1, persisted::MaxColumns}, u"column count");
        const Integer N = State.Count;
        if (!Fields[2].empty()) {
            State.Order = Entries(Fields[2], N, N,
                                  {std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()},
                                  u"column place", u"places");
            persisted::CheckOrder(State.Order, N);
        }
        State.Visibility = Entries(Fields[3], N, N, {0, 1}, u"column visibility", u"visibilities");
        // The shown columns take the first widths in their order (the grid
        // writes one for every column): at least one besides the fixed ones
        // must show, and the widths fit in a grid.
        const Integer Shown = Integer(std::count(State.Visibility.begin(), State.Visibility.end(), 1));
        State.Widths = Entries(Fields[1], Shown, N, persisted::ColumnWidth, u"column width", u"widths");
        std::vector<persisted::TLaidColumn> Layout;
        for (Integer k = 0; k < Shown; ++k)
            Layout.push_back({State.Widths[size_t(k)], true});
        persisted::CheckLayout(Layout, FixedCols);
    } catch (Exception& E) {
        E.SetMessage(E.Message() + u" (in the column state '" + persisted::Quoted(Text) + u"')");
        throw;
    }
    return State;
}

} // namespace

void TZirOvararIzaz::StringToColumnStates(const String& Text) {
    // A text without "#" holds no state.
    if (Text.find(u'#') == String::npos) return;
    const TColumnState State = ReadColumnState(Text, FixedCols());
    const Integer N = State.Count;
    const std::vector<Integer>& Order = State.Order;
    const std::vector<Integer>& Visibility = State.Visibility;
    const std::vector<Integer>& Widths = State.Widths;
    const std::vector<Integer> Q = Order.empty() ? std::vector<Integer>() : Inverse(Order, N);

    // The state names every width: none restored before stays to be placed.
    ForgetRestoredWidths();
    PutColumnsInInitialPlaces();
    SetColCount(N);
    if (!Q.empty()) PutInSavedOrder(*this, Order, Q);
    std::vector<Integer> ToHide;
    for (Integer c = 0; c < N; ++c)
        if (Visibility[size_t(c)] == 0) ToHide.push_back(c);
    HideRealColumns(std::move(ToHide));

    const bool Stretch = ColumnSize()->Stretch();
    ColumnSize()->StoreStretch(false);
    if (Stretch) {
        const Integer S = ColumnSize()->StretchColumn() == -1 ? ColCount() - 1 : ColumnSize()->StretchColumn();
        if (S >= 0 && S < ColCount()) SetDefaultColWidth(ColWidths(S));
    }
    {
        TColWidthsBatch Batch(*this);
        for (Integer i = 0; i < ColCount() && i < Integer(Widths.size()); ++i) {
            if (Widths[size_t(i)] == 0)
                SuppressColumn(i);
            else
                SetColWidths(i, Widths[size_t(i)]);
        }
    }
    ColumnSize()->SetStretch(Stretch);
}
