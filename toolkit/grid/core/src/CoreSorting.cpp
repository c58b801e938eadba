// Sorting the normal rows: cell comparison in every sort style, the single
// column, indexed and range sorts, the undo of a sort and the column type.
//
// A sort reads each compared cell once into a TSortKey (text, detected kind,
// converted value), orders row offsets by a stable merge sort over the keys
// and moves the rows as one permutation. The merge sort only ever looks at
// offsets inside the range and finishes after a fixed number of passes, so a
// comparison that contradicts itself (a compare event, or ssAutomatic in a
// column mixing numbers and words) can give a strange order but never loses
// a row or runs away.

#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazCore.h"
#include "NormalRealLines.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

template <class T>
Integer Sign(T a, T b) {
    return (a > b) - (a < b);
}

Integer SignOf(Integer Value) {
    return (Value > 0) - (Value < 0);
}

// Ordinal order of UTF-16 code units.
Integer CompareOrdinal(const String& a, const String& b) {
    const int r = a.compare(b);
    return (r > 0) - (r < 0);
}

String AsciiUpper(String s) {
    for (Char& c : s)
        if (c >= u'a' && c <= u'z') c = Char(c - (u'a' - u'A'));
    return s;
}

void RemoveFirst(String& s, const String& Part) {
    if (Part.empty()) return;
    const size_t At = s.find(Part);
    if (At != String::npos) s.erase(At, Part.size());
}

bool IsAsciiDigit(Char c) {
    return c >= u'0' && c <= u'9';
}

// dd?mm?yy or dd?mm?yyyy with ? the date separator at the third place.
bool HasDateShape(const String& s, Char DateSep) {
    const size_t At = s.find(DateSep);
    return At == 2 && (s.size() == 8 || s.size() == 10) && IsAsciiDigit(s[1]) && IsAsciiDigit(s[3]);
}

// h:mm or hh:mm..., the time separator at the second or third place, not
// last, with digits on both sides.
bool HasTimeShape(const String& s, Char TimeSep) {
    const size_t At = s.find(TimeSep);
    return (At == 1 || At == 2) && At + 1 < s.size() && IsAsciiDigit(s[At - 1]) && IsAsciiDigit(s[At + 1]);
}

// A number as Floats reads it: around blanks, with a sign, in brackets
// (negative) too.
bool HoldsNumber(const String& s) {
    String Text = Trim(s);
    if (Text.size() > 2 && Text.front() == u'(' && Text.back() == u')')
        Text = Text.substr(1, Text.size() - 2);
    // A plus sign in front is read over, as Floats reads it.
    if (Text.size() > 1 && Text.front() == u'+' && IsAsciiDigit(Text[1])) Text.erase(0, 1);
    const TValueKind Kind = DetectValueKind(Text);
    return Kind == vkInteger || Kind == vkFloat || Kind == vkScientific;
}

// The classes a column of mixed values sorts in, one after the other: empty
// cells, numbers (by value), date-shaped and time-shaped texts (by moment),
// other texts (ordinal), and last the check boxes (unchecked before
// checked). One class per cell keeps the order total, whatever order the
// cells come in.
int MixedClass(const TSortKey& K) {
    if (K.HasCheckBox) return 5;
    if (K.HoldsNumber) return 1;
    if (K.Empty) return 0;
    if (K.DateShape) return 2;
    if (K.TimeShape) return 3;
    return 4;
}

bool IsSortCheckBox(TCellType Kind) {
    return Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctVirtCheckBox || Kind == ctRowCheckBox;
}

TDateTime DateTimeOrZero(const String& s) {
    TDateTime Value = 0;
    return TryStrToDateTime(s, Value) ? Value : 0.0;
}

// Stable bottom-up merge sort of Items by Before (strict). Every index it
// touches lies inside the vector and the number of passes is fixed, so it
// ends with every item whatever Before answers.
template <class F>
void StableMergeSort(std::vector<Integer>& Items, F Before) {
    const size_t N = Items.size();
    constexpr size_t Run = 16;
    for (size_t Lo = 0; Lo < N; Lo += Run) {
        const size_t Hi = std::min(N, Lo + Run);
        for (size_t i = Lo + 1; i < Hi; ++i) {
            const Integer Item = Items[i];
            size_t j = i;
            while (j > Lo && Before(Item, Items[j - 1])) {
                Items[j] = Items[j - 1];
                --j;
            }
            Items[j] = Item;
        }
    }
    std::vector<Integer> Buffer(N);
    for (size_t Width = Run; Width < N; Width *= 2) {
        for (size_t Lo = 0; Lo < N; Lo += 2 * Width) {
            const size_t Mid = std::min(N, Lo + Width), Hi = std::min(N, Lo + 2 * Width);
            size_t a = Lo, b = Mid, o = Lo;
            if (Mid < Hi && !Before(Items[Mid], Items[Mid - 1])) {
                // Already in order: copy through.
                std::copy(Items.begin() + std::ptrdiff_t(Lo), Items.begin() + std::ptrdiff_t(Hi),
                          Buffer.begin() + std::ptrdiff_t(Lo));
                continue;
            }
            while (a < Mid && b < Hi)
                Buffer[o++] = Before(Items[b], Items[a]) ? Items[b++] : Items[a++];
            while (a < Mid)
                Buffer[o++] = Items[a++];
            while (b < Hi)
                Buffer[o++] = Items[b++];
        }
        Items.swap(Buffer);
    }
}

// Entry i of the list (by position) takes the old entry Order[i] of the
// positions Index(First + i); the list is grown with Fill when it reaches
// into the range but is shorter than the positions.
template <class IndexOf>
void PermuteIntList(TIntList* List, Integer First, const std::vector<Integer>& Order, IndexOf Index,
                    Integer Fill) {
    const Integer N = Integer(Order.size());
    if (List->Count() <= Index(First)) return;
    Integer Top = 0;
    for (Integer i = 0; i < N; ++i)
        Top = std::max(Top, Index(First + i));
    while (List->Count() <= Top)
        List->Add(Fill);
    std::vector<Integer> Old(static_cast<size_t>(N));
    for (Integer i = 0; i < N; ++i)
        Old[size_t(i)] = List->Items(Index(First + i));
    for (Integer i = 0; i < N; ++i) {
        const Integer Value = Old[size_t(Order[size_t(i)])];
        if (List->Items(Index(First + i)) != Value) List->SetItems(Index(First + i), Value);
    }
}

} // namespace

// ---- Keys and comparison ----

TSortColumn TZirOvararIzazCore::SortColumnOf(Integer ACol) {
    TSortColumn Column;
    Column.Col = ACol;
    Column.Grouped = ACol == FGroupSortColumn;
    if (FSortSettings->AutoFormat())
        Column.Style = ssAutomatic;
    else if (FSortSettings->IgnoreCase())
        Column.Style = ssAlphaNoCase;
    else
        Column.Style = FSortSettings->DefaultFormat();
    DoGetFormat(ACol, Column.Style, Column.Prefix, Column.Suffix);
    Column.NoCase = Column.Style == ssAlphaNoCase || Column.Style == ssAlphaNumericNoCase ||
                    (Column.Style == ssAutomatic && FSortSettings->IgnoreCase());
    return Column;
}

void TZirOvararIzazCore::ReadSortKey(const TSortColumn& Column, Integer ARow, TSortKey& Key) {
    const Integer ACol = Column.Col;
    Key.Row = ARow;
    const String Text = Column.Grouped                        ? GroupedText(ACol, ARow)
                        : FSortSettings->SortOnVirtualCells() ? Cells(ACol, ARow)
                                                              : GridCells(ACol, ARow);
    Key.Empty = Text.empty();

    // The number of a numeric style: suffix and prefix taken off, for
    // ssFinancial the currency too, then read the way Floats reads a cell
    // (the grid's thousand and decimal separators, signs and brackets).
    auto ReadNumber = [&](bool Financial) {
        String S = Text;
        RemoveFirst(S, Column.Suffix);
        RemoveFirst(S, Column.Prefix);
        if (Financial) {
            const String Currency = GridCurrencyString();
            if (!Currency.empty())
                for (size_t At; (At = S.find(Currency)) != String::npos;) {
                    S.erase(At, Currency.size());
                    S = Trim(S);
                }
        }
        Double Value = 0;
        Key.Converts = ReadDisplayedNumber(S, Value) || Text.empty();
        Key.Number = Key.Converts ? Value : 0.0;
        Key.Empty = S.empty();
    };
    auto StripAffixes = [&] {
        String S = Text;
        RemoveFirst(S, Column.Suffix);
        RemoveFirst(S, Column.Prefix);
        return S;
    };
    auto ReadCheckBox = [&] {
        bool State = false;
        Key.HasCheckBox = IsSortCheckBox(GetCellType(ACol, ARow));
        if (Key.HasCheckBox) {
            GetCheckBoxState(ACol, NumHiddenRows() > 0 ? RealRowIndex(ARow) : ARow, State);
            Key.Checked = State;
        }
    };

    switch (Column.Style) {
    case ssAutomatic: {
        ReadCheckBox();
        Key.HoldsNumber = HoldsNumber(Text);
        if (Key.HoldsNumber) {
            const bool Empty = Key.Empty;
            ReadNumber(false);
            Key.Empty = Empty;
        } else if (HasDateShape(Text, GridDateSeparator())) {
            Key.DateShape = true;
            Key.Moment = DateTimeOrZero(StripAffixes());
        } else if (HasTimeShape(Text, GridTimeSeparator())) {
            TDateTime Value = 0;
            Key.TimeShape = true;
            Key.Moment = TryStrToTime(Text, Value) ? Value : 0.0;
        }
        Key.Text = Column.NoCase ? AsciiUpper(Text) : Text;
        break;
    }
    case ssNumeric:
    case ssFinancial:
        ReadNumber(Column.Style == ssFinancial);
        break;
    case ssAlphaNumeric:
    case ssAlphaNumericNoCase: {
        Key.HoldsNumber = HoldsNumber(Text);
        if (Key.HoldsNumber) {
            const bool Empty = Key.Empty;
            ReadNumber(false);
            Key.Empty = Empty;
        }
        Key.Text = Column.NoCase ? AsciiUpper(Text) : Text;
        break;
    }
    case ssDate:
        Key.Number = DateTimeOrZero(StripAffixes());
        break;
    case ssDateTime:
        Key.Number = Text.empty() ? 0.0 : DateTimeOrZero(Text);
        break;
    case ssTime: {
        TDateTime Value = 0;
        Key.Number = TryStrToTime(Text, Value) ? Value : 0.0;
        break;
    }
    case ssShortDateEU:
    case ssShortDateUS:
        try {
            Key.Number = Column.Style == ssShortDateEU ? ParseDateDMY(Text) : ParseDateMDY(Text);
        } catch (const EConvertError&) {
            Key.Number = 0;
        }
        break;
    case ssVarDate: {
        // US English notation whatever the program's settings.
        TDateTime Value = 0;
        Key.Number = TryStrToDateTime(Text, Value, TFormatSettings{}) ? Value : 0.0;
        break;
    }
    case ssAlphaNoCase:
        Key.Text = AsciiUpper(Text);
        break;
    case ssHTML:
        Key.Text = GetStrippedCell(ACol, ARow);
        Key.Empty = Key.Text.empty();
        break;
    case ssImages:
        Key.Number = GetCellImageIdx(ACol, ARow);
        break;
    case ssCheckBox:
        ReadCheckBox();
        break;
    case ssRaw:
        break;
    default: // the ordinal, locale-aware, natural and custom text styles
        Key.Text = Text;
        break;
    }
}

Integer TZirOvararIzazCore::CompareSortKeys(const TSortColumn& Column, const TSortKey& A, const TSortKey& B,
                                            TSortDirection Direction) {
    ++FCompares;
    // Numbers first, then texts that do not convert (equal among themselves).
    auto Numbers = [&] {
        if (A.Converts && B.Converts) return Sign(A.Number, B.Number);
        if (A.Converts != B.Converts) return A.Converts ? -1 : 1;
        return 0;
    };
    Integer Result = 0;
    switch (Column.Style) {
    case ssAutomatic:
    case ssAlphaNumeric:
    case ssAlphaNumericNoCase:
        if (MixedClass(A) != MixedClass(B))
            Result = Sign(MixedClass(A), MixedClass(B));
        else if (A.HasCheckBox)
            Result = Sign(A.Checked, B.Checked);
        else if (A.HoldsNumber)
            Result = Numbers();
        else if (A.DateShape || A.TimeShape)
            Result = Sign(A.Moment, B.Moment);
        else
            Result = CompareOrdinal(A.Text, B.Text);
        break;
    case ssNumeric:
    case ssFinancial:
        Result = Numbers();
        break;
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS:
    case ssVarDate:
    case ssImages:
        Result = Sign(A.Number, B.Number);
        break;
    case ssCheckBox:
        Result = Sign(A.Checked, B.Checked);
        break;
    case ssAnsiAlphaCase:
        Result = SignOf(AnsiCompareStr(A.Text, B.Text));
        break;
    case ssAnsiAlphaNoCase:
        Result = SignOf(AnsiCompareText(A.Text, B.Text));
        break;
    case ssNatural:
        Result = SignOf(winapi::StrCmpLogicalW(A.Text, B.Text));
        break;
    case ssCustom:
        if (OnCustomCompare) OnCustomCompare(this, A.Text, B.Text, Result);
        Result = SignOf(Result);
        break;
    case ssRaw:
        if (OnRawCompare) OnRawCompare(this, Column.Col, A.Row, B.Row, Result);
        Result = SignOf(Result);
        break;
    default: // ssAlphabetic, ssAlphaCase, ssAlphaNoCase (upper-cased keys), ssHTML (stripped keys)
        Result = CompareOrdinal(A.Text, B.Text);
        break;
    }
    if (FSortSettings->IgnoreBlanks() && A.Empty != B.Empty) {
        // Blanks at the same end in both directions.
        const Integer First = FSortSettings->BlankPos() == blFirst ? -1 : 1;
        Result = A.Empty ? First : -First;
        if (Direction == sdDescending) Result = -Result;
    }
    return Result;
}

Integer TZirOvararIzazCore::CompareCells(Integer ACol, Integer ARow1, TSortDirection Direction,
                                         Integer ARow2) {
    const TSortColumn Column = SortColumnOf(ACol);
    TSortKey Key1, Key2;
    ReadSortKey(Column, ARow1, Key1);
    ReadSortKey(Column, ARow2, Key2);
    return CompareSortKeys(Column, Key1, Key2, Direction);
}

// ---- Ordering ----

bool TZirOvararIzazCore::SortColumnsInGrid(bool Indexed) const {
    auto InGrid = [&](Integer Col) { return Col >= 0 && Col < AllColCount(); };
    if (!Indexed) return InGrid(FSortSettings->Column());
    for (Integer i = 0; i < FSortIndexes->Count(); ++i)
        if (!InGrid(FSortIndexes->SortColumns(i))) return false;
    return true;
}

std::vector<TSortColumn> TZirOvararIzazCore::ColumnSortPlan(Integer Col) {
    std::vector<TSortColumn> Plan;
    // A column the grid does not have orders nothing (and bounds the loop
    // below by the grid's columns).
    if (Col < 0 || Col >= AllColCount()) return Plan;
    // A full sort breaks ties on the columns after Col up to the last
    // normal one: fixed right columns, like the row headers, take no part.
    const Integer Last = FSortSettings->Full() ? std::max(Col, AllColCount() - FixedRightCols() - 1) : Col;
    for (Integer c = Col; c <= Last; ++c)
        Plan.push_back(SortColumnOf(c));
    return Plan;
}

std::vector<TSortColumn> TZirOvararIzazCore::IndexedSortPlan() {
    std::vector<TSortColumn> Plan;
    const Integer Count = FSortSettings->Full() ? FSortIndexes->Count() : std::min(FSortIndexes->Count(), 1);
    for (Integer i = 0; i < Count; ++i) {
        TSortColumn Column = SortColumnOf(FSortIndexes->SortColumns(i));
        Column.Descending = !FSortIndexes->SortDirections(i);
        Plan.push_back(std::move(Column));
    }
    return Plan;
}

std::vector<Integer> TZirOvararIzazCore::SortOrder(Integer First, Integer Last, std::vector<TSortColumn> Plan,
                                                   bool Indexed, TSortDirection Direction,
                                                   Integer SortDirValue) {
    if (Last <= First) return {};
    // A row kept out of view (by a suppressing filter or contraction) keeps
    // its place, as a hidden row does: the rows in view are ordered into the
    // places between them.
    const Integer N = Last - First + 1;
    const bool AnyOut = RowsMayBeOutOfView();
    std::vector<Integer> Rows;
    Rows.reserve(size_t(N));
    for (Integer r = First; r <= Last; ++r)
        if (!AnyOut || !IsRowOutOfView(r)) Rows.push_back(r);
    const std::vector<Integer> InView = SortOrderOf(Rows, Plan, Indexed, Direction, SortDirValue);
    if (Integer(Rows.size()) == N) return InView;
    std::vector<Integer> Order(static_cast<size_t>(N));
    for (Integer i = 0; i < N; ++i)
        Order[size_t(i)] = i;
    for (size_t i = 0; i < InView.size(); ++i)
        Order[size_t(Rows[i] - First)] = Rows[size_t(InView[i])] - First;
    return Order;
}

std::vector<Integer> TZirOvararIzazCore::SortOrderOf(const std::vector<Integer>& Rows,
                                                     const std::vector<TSortColumn>& Plan, bool Indexed,
                                                     TSortDirection Direction, Integer SortDirValue) {
    std::vector<Integer> Order;
    const Integer N = Integer(Rows.size());
    if (N < 2) {
        if (N == 1) Order.push_back(0);
        return Order;
    }
    // Keys are read on first use: the first column for every row, later
    // columns only for rows that tie before them.
    std::vector<std::vector<TSortKey>> Keys(Plan.size());
    std::vector<std::vector<bool>> Read(Plan.size());
    std::vector<bool> Ignored(Plan.size());
    for (size_t k = 0; k < Plan.size(); ++k)
        Ignored[k] = IsIgnoredColumn(Plan[k].Col);
    auto KeyOf = [&](size_t k, Integer Offset) -> const TSortKey& {
        if (Keys[k].empty()) {
            Keys[k].resize(size_t(N));
            Read[k].assign(size_t(N), false);
        }
        if (!Read[k][size_t(Offset)]) {
            ReadSortKey(Plan[k], Rows[size_t(Offset)], Keys[k][size_t(Offset)]);
            Read[k][size_t(Offset)] = true;
        }
        return Keys[k][size_t(Offset)];
    };
    auto Compare = [&](Integer a, Integer b) {
        for (size_t k = 0; k < Plan.size(); ++k) {
            Integer r = 0;
            if (!Ignored[k]) {
                const TSortDirection Dir =
                    Indexed ? (Plan[k].Descending ? sdDescending : sdAscending) : Direction;
                r = CompareSortKeys(Plan[k], KeyOf(k, a), KeyOf(k, b), Dir);
            }
            if (Indexed && Plan[k].Descending) r = -r;
            if (r != 0) return r;
        }
        return 0;
    };
    if (!Plan.empty())
        for (Integer i = 0; i < N; ++i)
            (void)KeyOf(0, i);
    Order.resize(size_t(N));
    for (Integer i = 0; i < N; ++i)
        Order[size_t(i)] = i;
    const Integer Before = Indexed ? -1 : -SortDirValue;
    StableMergeSort(Order, [&](Integer a, Integer b) { return Compare(a, b) == Before; });
    return Order;
}

void TZirOvararIzazCore::ApplyRowOrder(Integer First, const std::vector<Integer>& Order,
                                       bool MoveRealRowState) {
    const Integer N = Integer(Order.size());
    Integer Moved = 0;
    for (Integer i = 0; i < N; ++i)
        if (Order[size_t(i)] != i) ++Moved;
    if (Moved == 0) return;
    FSwaps += Moved;
    std::vector<Integer> NewPos(static_cast<size_t>(N));
    for (Integer i = 0; i < N; ++i)
        NewPos[size_t(Order[size_t(i)])] = i;
    auto Same = [](Integer d) { return d; };
    // The cross-reference names displayed positions while its length is the
    // row count; rows reordered while others are hidden leave it behind.
    if (FSortRowXRef->Count() > RowCount()) FSortRowsChanged = true;
    PermuteIntList(FSortRowXRef.get(), First, Order, Same, 0);

    if (FSortSettings->SingleColumn()) {
        // Only the cells of the sorted column move; the rows stay.
        PermuteColumnCells(SingleSortColumn(), First, Order);
        ReownRows(First, First + N - 1);
        return;
    }

    PermuteRows(First, Order);
    if (MoveRealRowState) PutColumn0Back(RealRowsOf(First, N), Order);
    ReownRows(First, First + N - 1);

    // The row flags follow their rows.
    if (MoveRealRowState) FRowFlags.Permute(RealRowsOf(First, N), Order);

    if (FSortRow >= First && FSortRow < First + N) FSortRow = First + NewPos[size_t(FSortRow - First)];
    Invalidate();
}

namespace {

// A node or summary mark: the row's own, wherever its cell's text goes.
bool IsTreeMark(const TObject* Graphic) {
    const auto* G = dynamic_cast<const TCellGraphic*>(Graphic);
    return G && (G->CellType() == ctNode || G->CellType() == ctSummary);
}

} // namespace

void TZirOvararIzazCore::PutColumn0Back(const std::vector<Integer>& Reals,
                                        const std::vector<Integer>& Order) {
    if (!FSortSettings->NormalCellsOnly() || FixedCols() == 0 || TotalColCount() == 0) return;
    const size_t N = Order.size();
    // Column 0 of real row Real, displayed or parked with its hidden entry.
    struct TCell {
        String Text;
        TCellProperties* Record = nullptr;
    };
    auto Read = [&](Integer Real) -> TCell {
        if (const TGridItem* Entry = HiddenEntryOf(Real)) {
            const TStrings* Items = Entry->Items();
            if (Items->Count() < 1) return {};
            return {Items->Strings(0), static_cast<TCellProperties*>(Items->Objects(0))};
        }
        const Integer d = DisplRowIndex(Real);
        return {TStringGrid::Cells(0, d), GetRawObject(0, d)};
    };
    auto Write = [&](Integer Real, const TCell& Cell) {
        if (TGridItem* Entry = HiddenEntryOf(Real)) {
            TStrings* Items = Entry->Items();
            if (Items->Count() < 1) return;
            Items->SetObjects(0, Cell.Record);
            Items->SetStrings(0, Cell.Text);
            return;
        }
        const Integer d = DisplRowIndex(Real);
        TStringGrid::SetObjects(0, d, Cell.Record);
        TStringGrid::SetCells(0, d, Cell.Text);
    };
    auto RecordOfReal = [&](Integer Real) -> TCellProperties* {
        if (TGridItem* Entry = HiddenEntryOf(Real)) {
            TStrings* Items = Entry->Items();
            if (Items->Count() < 1) return nullptr;
            auto* P = static_cast<TCellProperties*>(Items->Objects(0));
            if (!P) {
                P = Create<TCellProperties>(this, 0, Real);
                P->SetAlignment(DefaultCellAlignment());
                Items->SetObjects(0, P);
            }
            return P;
        }
        return CellProperties(0, DisplRowIndex(Real));
    };

    // Slot i holds the row that stood in slot Order[i]; the texts and records
    // go back to the slots they came from.
    std::vector<TCell> Moved(N);
    for (size_t i = 0; i < N; ++i)
        Moved[i] = Read(Reals[i]);
    std::vector<size_t> From(N);
    for (size_t i = 0; i < N; ++i)
        From[size_t(Order[i])] = i;
    // What of a record is the row's own goes with the row: its node level
    // and its node or summary mark. A cell keeps its other graphic, unless a
    // mark comes onto it: then every graphic goes with its row, as one cell
    // holds one graphic.
    bool GraphicsFollowRows = false;
    for (size_t i = 0; i < N && !GraphicsFollowRows; ++i) {
        const TCellProperties* Kept = Moved[From[i]].Record;
        const TCellProperties* Coming = Moved[i].Record;
        GraphicsFollowRows = Kept && Kept->GraphicObject() && !IsTreeMark(Kept->GraphicObject()) && Coming &&
                             IsTreeMark(Coming->GraphicObject());
    }
    auto Follows = [&](const TObject* Graphic) {
        return Graphic && (GraphicsFollowRows || IsTreeMark(Graphic));
    };
    struct TRowState {
        TObject* Graphic = nullptr;
        bool Owned = false;
        Integer Level = 0;
    };
    std::vector<TRowState> States(N);
    for (size_t i = 0; i < N; ++i)
        if (const TCellProperties* P = Moved[i].Record) {
            if (Follows(P->GraphicObject())) States[i] = {P->GraphicObject(), P->GraphicOwned(), 0};
            States[i].Level = P->NodeLevel();
        }
    for (size_t i = 0; i < N; ++i) {
        TCell Cell = Moved[From[i]];
        if (TCellProperties* P = Cell.Record) {
            if (Follows(P->GraphicObject())) P->SetGraphicObject(nullptr);
            P->SetNodeLevel(0);
        }
        Write(Reals[i], Cell);
    }
    for (size_t i = 0; i < N; ++i)
        if (States[i].Graphic || States[i].Level != 0) {
            TCellProperties* P = RecordOfReal(Reals[i]);
            if (!P) continue;
            if (States[i].Graphic) P->SetGraphicObject(States[i].Graphic, States[i].Owned);
            P->SetNodeLevel(States[i].Level);
        }
}

// ---- Sorts ----

namespace {

// The column a single-column sort moves, for as long as the sort runs.
using TSortedColumnScope = TValueScope<Integer>;

} // namespace

Integer TZirOvararIzazCore::FirstSortColumn(bool Indexed) const {
    return Indexed ? (FSortIndexes->Count() > 0 ? FSortIndexes->SortColumns(0) : -1)
                   : FSortSettings->Column();
}

Integer TZirOvararIzazCore::SingleSortColumn() const {
    if (FSingleSortColumn >= 0) return FSingleSortColumn;
    // Outside a sort (a program's row exchange, the way back of QUnSort):
    // the column last sorted.
    if (FSortSettings->Column() < 0 && FSortSettings->IndexShow()) return FirstSortColumn(true);
    return FSortSettings->Column();
}

Integer TZirOvararIzazCore::FooterRowsStart() const {
    return RowCount() - FooterRowCount();
}

void TZirOvararIzazCore::InitSortXRef() {
    FSortRowsChanged = false;
    FSortRowXRef->Clear();
    for (Integer r = 0; r < RowCount(); ++r)
        FSortRowXRef->Add(r);
}

void TZirOvararIzazCore::SortNormalRows(bool Indexed) {
    const TSortDirection Direction = FSortSettings->Direction();
    FSortDir = Direction == sdAscending ? 1 : -1;
    const bool MoveRow = FNavigation->Settings().MoveRowOnSort;
    const Integer OldRow = Row();
    const Integer OldTop = TopRow();
    FSortRow = OldRow;
    const TSortedColumnScope Sorted(FSingleSortColumn, FirstSortColumn(Indexed));
    std::vector<TSortColumn> Plan = Indexed ? IndexedSortPlan() : ColumnSortPlan(FSortSettings->Column());
    const std::vector<Integer> Order =
        SortOrder(FixedRows(), SortLastRow(), std::move(Plan), Indexed, Direction, FSortDir);
    BeginUpdate();
    try {
        ApplyRowOrder(FixedRows(), Order);
        if (MoveRow && FSortRow != OldRow && FSortRow >= 0 && FSortRow < RowCount()) {
            // The current row follows its record, without cell-change events.
            const bool Blocked = FCellChangingBlocked;
            FCellChangingBlocked = true;
            TBaseGrid::FocusCell(Col(), FSortRow, true);
            FCellChangingBlocked = Blocked;
            if (!Indexed && OnRowChanging) {
                bool Allow = true;
                OnRowChanging(this, OldRow, FSortRow, Allow);
            }
        }
        if (!Indexed && !MoveRow && OnRowUpdate) OnRowUpdate(this, OldRow, Row());
        KeepCurrentRowInView();
        if (FNavigation->Settings().KeepScrollOnSort) SetTopRowEx(OldTop);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (FFloatingFooter->Visible()) RepaintFooterPanel();
}

void TZirOvararIzazCore::QSort() {
    // A column the grid does not have sorts nothing, as no column does.
    if (!SortColumnsInGrid(false)) return;
    // A tree is sorted level by level: a node's children stay under it, also
    // those a contraction hid.
    if (HasNodes()) {
        QSortGroup();
        return;
    }
    if (RowCount() != FSortRowXRef->Count() || FSortRowsChanged) InitSortXRef();
    FSortIndexes->Clear();
    SortNormalRows(false);
}

void TZirOvararIzazCore::QSortIndexed() {
    if (RowCount() != FSortRowXRef->Count() || FSortRowsChanged) InitSortXRef();
    if (FSortIndexes->Count() == 0) throw EKelGridError(u"No indexes specified for indexed sort");
    if (!SortColumnsInGrid(true)) return;
    if (HasNodes()) {
        QSortGroupIndexed();
        return;
    }
    SortNormalRows(true);
}

TZirOvararIzazCore::THeadOrder TZirOvararIzazCore::SortedHeads(const std::vector<TSortColumn>& Plan, bool Indexed,
                                                                TSortDirection Direction) {
    return [this, &Plan, Indexed, Direction](const std::vector<Integer>& Heads) {
        return SortOrderOf(Heads, Plan, Indexed, Direction, FSortDir);
    };
}

std::vector<Integer> TZirOvararIzazCore::TreeSortOrder(Integer From, Integer To, const TTakesPart& TakesPart,
                                                       const THeadOrder& OrderHeads) {
    std::vector<Integer> Order;
    if (To <= From) return Order;
    Order.reserve(size_t(To - From));
    // The real rows after the unit that starts at real row r, inside the
    // level's end: a node covers its span (span 0: up to the next node), and
    // the spans of the nodes inside it that reach further (crossing spans).
    // The rows of a unit with crossing spans keep their order under its
    // head: reordered, they would leave the spans they belong to. The
    // summary row closing a group follows the group's rows (Children .. End).
    struct TUnit {
        Integer Head, Children, End;
        bool Hidden = false, Crossing = false;
    };
    const std::vector<Integer> NodeReals = NodeRows().Rows();
    auto UnitAt = [&](Integer r, Integer LevelEnd) {
        TUnit Unit{r, r + 1, r + 1};
        const TCellGraphic* G = NodeObjectOfReal(r);
        if (!G) return Unit;
        if (G->CellIndex() <= 0) {
            while (Unit.End < LevelEnd && !NodeObjectOfReal(Unit.End))
                ++Unit.End;
            Unit.Children = Unit.End;
            return Unit;
        }
        const auto SpanEnd = [&](Integer Node, Integer Span) {
            return Integer(std::clamp<Int64>(Int64(Node) + Span, Node + 1, LevelEnd));
        };
        Unit.End = SpanEnd(r, G->CellIndex());
        for (auto It = std::upper_bound(NodeReals.begin(), NodeReals.end(), r);
             It != NodeReals.end() && *It < Unit.End; ++It)
            if (const TCellGraphic* Inner = NodeObjectOfReal(*It); Inner && Inner->CellIndex() > 0)
                if (const Integer End = SpanEnd(*It, Inner->CellIndex()); End > Unit.End) {
                    Unit.End = End;
                    Unit.Crossing = true;
                }
        Unit.Children = Unit.End;
        Unit.End += ClosingSummaryRows(r, Unit.End, LevelEnd);
        return Unit;
    };
    // Orders the units of real rows Begin .. End - 1, then the rows inside
    // each unit after its head.
    auto OrderLevel = [&](auto& Self, Integer Begin, Integer End) -> void {
        std::vector<TUnit> Units;   // the level's units in their order
        std::vector<TUnit> Shown;   // those taking part, with a displayed head
        std::vector<Integer> Heads; // their displayed head rows
        for (Integer r = Begin; r < End;) {
            TUnit Unit = UnitAt(r, End);
            Unit.Hidden =
                !TakesPart(r) || HiddenEntryOf(r) != nullptr || IsFilteredOutOfView(DisplRowIndex(r));
            Units.push_back(Unit);
            if (!Unit.Hidden) {
                Shown.push_back(Unit);
                Heads.push_back(DisplRowIndex(r));
            }
            r = Unit.End;
        }
        auto Emit = [&](const TUnit& Unit) {
            if (Unit.Crossing) {
                for (Integer r = Unit.Head; r < Unit.End; ++r)
                    Order.push_back(r);
                return;
            }
            Order.push_back(Unit.Head);
            if (Unit.Children > Unit.Head + 1) Self(Self, Unit.Head + 1, Unit.Children);
            for (Integer r = Unit.Children; r < Unit.End; ++r)
                Order.push_back(r);
        };
        // Hidden units and those not taking part keep their slots, as hidden
        // rows do in a flat sort; the others fill the other slots in their
        // new order.
        const std::vector<Integer> Sorted = OrderHeads(Heads);
        size_t Next = 0;
        for (const TUnit& Unit : Units)
            Emit(Unit.Hidden ? Unit : Shown[size_t(Sorted[Next++])]);
    };
    OrderLevel(OrderLevel, From, To);
    for (Integer& r : Order)
        r -= From;
    return Order;
}

void TZirOvararIzazCore::ApplyTreeOrder(Integer From, const std::vector<Integer>& RealOrder) {
    const Integer N = Integer(RealOrder.size());
    if (N == 0) return;
    // The displayed rows among the real ones, and their order.
    const Integer First = DisplRowIndex(From);
    std::vector<Integer> Order;
    for (const Integer r : RealOrder)
        if (!HiddenEntryOf(From + r)) Order.push_back(DisplRowIndex(From + r) - First);
    if (NumHiddenRows() == 0 || FSortSettings->SingleColumn()) {
        ApplyRowOrder(First, Order);
        return;
    }
    std::vector<Integer> NewReal(RealOrder.size());
    for (size_t i = 0; i < RealOrder.size(); ++i)
        NewReal[size_t(RealOrder[i])] = From + Integer(i);

    ApplyRowOrder(First, Order, false);
    std::vector<Integer> Positions(RealOrder.size());
    for (size_t i = 0; i < Positions.size(); ++i)
        Positions[i] = From + Integer(i);
    FRowFlags.Permute(Positions, RealOrder);

    // The hidden entries of the range take their rows' new real indexes and
    // are put back in ascending order.
    const Integer Begin = HiddenInsertPos(From), End = HiddenInsertPos(From + N);
    struct TEntry {
        Integer Idx, Level, Height, SuppressedHeight, Columns;
        std::unique_ptr<TGridCellRow> Cells;
    };
    std::vector<TEntry> Entries;
    Entries.reserve(size_t(End - Begin));
    for (Integer p = Begin; p < End; ++p) {
        TGridItem* Item = HiddenItem(p);
        const Integer Columns = Item->Items()->Count();
        Entries.push_back({NewReal[size_t(Item->Idx() - From)], Item->Level(), Item->Height(),
                           Item->SuppressedHeight(), Columns, Item->TakeCells()});
    }
    std::sort(Entries.begin(), Entries.end(), [](const TEntry& a, const TEntry& b) { return a.Idx < b.Idx; });
    for (Integer p = Begin; p < End; ++p) {
        TEntry& Entry = Entries[size_t(p - Begin)];
        TGridItem* Item = HiddenItem(p);
        Item->SetIdx(Entry.Idx);
        Item->SetLevel(Entry.Level);
        Item->SetHeight(Entry.Height);
        Item->SetSuppressedHeight(Entry.SuppressedHeight);
        Item->SetCells(std::move(Entry.Cells), Entry.Columns);
    }
    PutColumn0Back(Positions, RealOrder);
    ReownRows(First, First + Integer(Order.size()) - 1);
}

std::vector<Integer> TZirOvararIzazCore::SortTreeRows(Integer From, Integer To, const TTakesPart& TakesPart,
                                                      const THeadOrder& OrderHeads,
                                                      std::vector<Integer>& UnderNodes) {
    const std::vector<Integer> Order = TreeSortOrder(From, To, TakesPart, OrderHeads);
    ApplyTreeOrder(From, Order);
    std::vector<Integer> NewReal(Order.size());
    for (size_t i = 0; i < Order.size(); ++i)
        NewReal[size_t(Order[i])] = From + Integer(i);
    for (Integer& Real : UnderNodes)
        if (Real >= From && Real < From + Integer(Order.size())) Real = NewReal[size_t(Real - From)];
    std::sort(UnderNodes.begin(), UnderNodes.end());
    return Order;
}

std::pair<Integer, Integer> TZirOvararIzazCore::NormalRealRows() const {
    // Every normal row may be hidden: the hidden rows between the fixed and
    // the footer rows are normal rows all the same.
    return grid_lines::NormalRealLines(FixedRows(), FooterRowsStart(), RowCount(), TotalRowCount(),
                                       [this](Integer ARow) { return RealRowIndex(ARow); });
}

void TZirOvararIzazCore::SortGroups(bool Indexed) {
    if (RowCount() != FSortRowXRef->Count() || FSortRowsChanged) InitSortXRef();
    if (Indexed ? FSortIndexes->Count() == 0 : FSortSettings->Column() < 0) return;
    if (!SortColumnsInGrid(Indexed)) return;
    const TSortDirection Direction = FSortSettings->Direction();
    FSortDir = Direction == sdAscending ? 1 : -1;
    const bool MoveRow = FNavigation->Settings().MoveRowOnSort;
    const Integer OldRow = Row();
    const Integer OldTop = TopRow();
    const Integer OldReal = RealRowIndex(OldRow);
    FSortRow = OldRow;
    const TSortedColumnScope Sorted(FSingleSortColumn, FirstSortColumn(Indexed));
    const std::vector<TSortColumn> Plan =
        Indexed ? IndexedSortPlan() : ColumnSortPlan(FSortSettings->Column());
    BeginUpdate();
    try {
        // Every level is sorted, also the children a contraction hid: for
        // the sort they come into the grid, and go back under their nodes in
        // their new order.
        WithRowsUnderNodesShown([&](std::vector<Integer>& UnderNodes) {
            FSortRow = DisplRowIndex(OldReal);
            const auto [From, To] = NormalRealRows();
            const std::vector<Integer> Order = SortTreeRows(
                From, To, [](Integer) { return true; }, SortedHeads(Plan, Indexed, Direction), UnderNodes);
            if (FTreeSortNote) *FTreeSortNote = {From, Order};
            // The sort row is displayed, and stays so: kept by real index
            // while the children go back.
            FSortRow = RealRowIndex(FSortRow);
        });
        FSortRow = DisplRowIndex(FSortRow);
        if (MoveRow && FSortRow != OldRow && FSortRow >= 0 && FSortRow < RowCount()) {
            const bool Blocked = FCellChangingBlocked;
            FCellChangingBlocked = true;
            TBaseGrid::FocusCell(Col(), FSortRow, true);
            FCellChangingBlocked = Blocked;
            if (OnRowChanging) {
                bool Allow = true;
                OnRowChanging(this, OldRow, FSortRow, Allow);
            }
        }
        KeepCurrentRowInView();
        if (FNavigation->Settings().KeepScrollOnSort) SetTopRowEx(OldTop);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TZirOvararIzazCore::UndoTreeSort(const TTreeSortNote& Note) {
    if (Note.From < 0 || Note.Order.empty()) return;
    std::vector<Integer> Back(Note.Order.size());
    for (size_t i = 0; i < Note.Order.size(); ++i)
        Back[size_t(Note.Order[i])] = Integer(i);
    BeginUpdate();
    try {
        ApplyTreeOrder(Note.From, Back);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TZirOvararIzazCore::QSortGroup() {
    SortGroups(false);
}

void TZirOvararIzazCore::QSortGroupIndexed() {
    SortGroups(true);
}

bool TZirOvararIzazCore::QUnSort() {
    if (FSortRowXRef->Count() == 0 || HasNodes() || FSortRowsChanged || FSortRowXRef->Count() != RowCount())
        return false;
    // Each row goes back to the position its cross-reference entry names;
    // rows the list does not cover (added since) stay after those it does.
    const Integer N = RowCount();
    std::vector<Integer> Target(static_cast<size_t>(N));
    for (Integer p = 0; p < N; ++p)
        Target[size_t(p)] = p < FSortRowXRef->Count() ? FSortRowXRef->Items(p) : INT_MAX;
    std::vector<Integer> Order(static_cast<size_t>(N));
    for (Integer p = 0; p < N; ++p)
        Order[size_t(p)] = p;
    StableMergeSort(Order, [&](Integer a, Integer b) { return Target[size_t(a)] < Target[size_t(b)]; });
    BeginUpdate();
    try {
        ApplyRowOrder(0, Order);
        KeepCurrentRowInView();
        if (FSortSettings->IndexShow()) FSortIndexes->Clear();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    FSortSettings->SetColumn(-1);
    return true;
}

void TZirOvararIzazCore::Sort(Integer Column, TSortDirection Direction) {
    FSortSettings->SetColumn(Column);
    FSortSettings->SetDirection(Direction);
    QSort();
    if (ControlList()->Count() > 0) CellControlsUpdate(true);
}

void TZirOvararIzazCore::SortByColumn(Integer Col) {
    if (RowCount() <= 1) return;
    FSortSettings->SetColumn(Col);
    QSort();
}

void TZirOvararIzazCore::QuickSort(Integer Col, Integer Left, Integer Right) {
    if (!NarrowToNormalRows(Left, Right) || Col < 0 || Col >= AllColCount() || Left == Right) return;
    const TSortDirection Direction = FSortSettings->Direction();
    FSortDir = Direction == sdAscending ? 1 : -1;
    const TSortedColumnScope Sorted(FSingleSortColumn, Col);
    SortRowRange(Left, Right, ColumnSortPlan(Col), false, Direction, FSortDir);
}

void TZirOvararIzazCore::QuickSortIndexed(Integer Left, Integer Right) {
    if (!NarrowToNormalRows(Left, Right) || FSortIndexes->Count() == 0 || Left == Right ||
        !SortColumnsInGrid(true))
        return;
    const TSortedColumnScope Sorted(FSingleSortColumn, FirstSortColumn(true));
    SortRowRange(Left, Right, IndexedSortPlan(), true, FSortSettings->Direction(), 1);
}

void TZirOvararIzazCore::SortRowRange(Integer Left, Integer Right, std::vector<TSortColumn> Plan, bool Indexed,
                                      TSortDirection Direction, Integer SortDirValue) {
    if (!HasNodes()) {
        ApplyRowOrder(Left, SortOrder(Left, Right, std::move(Plan), Indexed, Direction, SortDirValue));
        KeepCurrentRowInView();
        return;
    }
    // The range in real rows, with the rows out of view right after it, as
    // the rows hidden there: a contracted node at its end takes its rows
    // along, suppressed or hidden alike. They come into the grid for the
    // sort and go back under their nodes in their new order. The units
    // around the range are walked too, to know the level of each row in it.
    while (Right + 1 < FooterRowsStart() && IsRowOutOfView(Right + 1))
        ++Right;
    const Integer TakeFrom = RealRowIndex(Left);
    const Integer TakeTo = Right + 1 < RowCount() ? RealRowIndex(Right + 1) : TotalRowCount();
    BeginUpdate();
    try {
        WithRowsUnderNodesShown([&](std::vector<Integer>& UnderNodes) {
            const auto [NormalFrom, NormalTo] = NormalRealRows();
            SortTreeRows(
                std::min(NormalFrom, TakeFrom), std::max(NormalTo, TakeTo),
                [&](Integer Real) { return Real >= TakeFrom && Real < TakeTo; },
                SortedHeads(Plan, Indexed, Direction), UnderNodes);
        });
        KeepCurrentRowInView();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

bool TZirOvararIzazCore::SortLine(Integer Col, Integer ARow1, Integer ARow2) {
    if (!IsMovableRow(ARow1) || !IsMovableRow(ARow2)) return false;
    // Later columns only break ties: the column given is the one sorted.
    const TSortedColumnScope Sorted(FSingleSortColumn, Col);
    for (; Col >= 0 && Col < AllColCount(); ++Col) {
        const Integer r = CompareCells(Col, ARow1, FSortSettings->Direction(), ARow2);
        if (r == FSortDir) {
            bool Exchanged = true;
            if (HasNodes())
                Exchanged = ExchangeTreeUnits(ARow1, ARow2);
            else
                SortSwapRows(ARow1, ARow2);
            KeepCurrentRowInView();
            return Exchanged;
        }
        if (r != 0) return false;
    }
    return false;
}

bool TZirOvararIzazCore::ExchangeTreeUnits(Integer ARow1, Integer ARow2) {
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount()) return false;
    // Only the two rows take part: on a level holding both, their units
    // change places; on any other the units keep theirs.
    const Integer Real1 = RealRowIndex(ARow1), Real2 = RealRowIndex(ARow2);
    bool Exchanged = false;
    BeginUpdate();
    try {
        WithRowsUnderNodesShown([&](std::vector<Integer>& UnderNodes) {
            const auto [NormalFrom, NormalTo] = NormalRealRows();
            const Integer From = std::min({NormalFrom, Real1, Real2});
            const Integer To = std::max({NormalTo, Real1 + 1, Real2 + 1});
            const std::vector<Integer> Order = SortTreeRows(
                From, To, [&](Integer Real) { return Real == Real1 || Real == Real2; },
                [](const std::vector<Integer>& Heads) {
                    std::vector<Integer> Order(Heads.size());
                    std::iota(Order.begin(), Order.end(), 0);
                    std::reverse(Order.begin(), Order.end());
                    return Order;
                },
                UnderNodes);
            for (size_t i = 0; i < Order.size() && !Exchanged; ++i)
                Exchanged = Order[i] != Integer(i);
        });
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return Exchanged;
}

TColumnType TZirOvararIzazCore::ColumnType(Integer Col) {
    const Integer R = FixedRows();
    if (HasCheckBox(Col, R) && HasCheckBox(Col, R + 1)) return ctBoolean;
    const TValueKind Kind = DetectValueKind(Cells(Col, R));
    if (Kind != DetectValueKind(Cells(Col, R + 1))) return ctAlpha;
    switch (Kind) {
    case vkInteger:
        return ctNumeric;
    case vkFloat:
        return ctFloat;
    case vkDate:
        return ctDate;
    case vkTime:
        return ctTime;
    default:
        return ctAlpha;
    }
}
