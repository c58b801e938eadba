// Grouping: header rows as nodes over runs of equal values of a column,
// summary rows after the groups, sub-groups inside them, and the
// calculations written per group.
//
// Grouping processes no window messages while it works: an edit, a sort or
// the grid's destruction cannot run in the middle of it.

#include "grid/GridError.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/UndoRedo.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

// No cell text equals it: the value before the first row.
const String GroupSentinel = u"\u00FF\u00FE";

// Whether two texts of the grouped column fall into one group: with the sort
// ignoring case, texts equal but for case do (as the grouping sort takes
// them), under the sort's own case rule.
bool OneGroup(const String& A, const String& B, bool IgnoreCase) {
    return IgnoreCase ? SameText(A, B) : A == B;
}

TColor ToRGB(TColor C) {
    return C == clNone ? C : ColorToRGB(C);
}

// The nodes before a row whose spans reach past it, kept while the rows are
// walked down once: a row's parent node (GetParentRow) and the parents above
// that one are found among them, without looking back over the rows.
class TEnclosingNodes {
public:
    struct TNode {
        Integer Row, End, Level; // displayed row, the row after its span
    };
    // Row r is reached: the nodes whose spans end before it leave. Those
    // under a node reaching past r stay, but cover no row from r on.
    void Reach(Integer r) {
        while (!FNodes.empty() && FNodes.back().End <= r)
            FNodes.pop_back();
    }
    void Push(const TNode& Node) { FNodes.push_back(Node); }
    // The parents of the row reached last, as GetParentRow finds them one
    // after the other: its nearest node, then that node's nearest node of a
    // lower level covering it, and so on.
    std::vector<TNode> Parents() const {
        std::vector<TNode> Chain;
        if (FNodes.empty()) return Chain;
        Chain.push_back(FNodes.back());
        for (size_t i = FNodes.size() - 1; i-- > 0;) {
            const TNode& Node = FNodes[i];
            if (Node.End > Chain.back().Row && Node.Level < Chain.back().Level) Chain.push_back(Node);
        }
        return Chain;
    }

private:
    std::vector<TNode> FNodes;
};

} // namespace

// ---- Look of header and summary rows ----

void TZirOvararIzazCore::ApplyGroupColors(Integer ARow, bool Header) {
    const TColor Color = ToRGB(Header ? FGrouping->HeaderColor() : FGrouping->SummaryColor());
    const TColor ColorTo = ToRGB(Header ? FGrouping->HeaderColorTo() : FGrouping->SummaryColorTo());
    const TColor Text = ToRGB(Header ? FGrouping->HeaderTextColor() : FGrouping->SummaryTextColor());
    if (Color != clNone) SetRowColor(ARow, Color);
    if (ColorTo != clNone) SetRowColorTo(ARow, ColorTo);
    if (Text != clNone) SetRowFontColor(ARow, Text);
}

void TZirOvararIzazCore::ResetGroupColors(Integer ARow, bool Header) {
    if ((Header ? FGrouping->HeaderColor() : FGrouping->SummaryColor()) != clNone) SetRowColor(ARow, clNone);
    if ((Header ? FGrouping->HeaderColorTo() : FGrouping->SummaryColorTo()) != clNone) SetRowColorTo(ARow, clNone);
}

// Merges a header or summary row from column FromCol to the last column and
// gives the merged cell the row colours.
void TZirOvararIzazCore::MergeGroupRow(Integer ARow, Integer FromCol, bool Header) {
    // Real columns: the merge reaches over hidden columns to the last one.
    if (FromCol >= TotalColCount()) return;
    MergeCells(FromCol, ARow, TotalColCount() - FromCol, 1);
    const TColor Color = ToRGB(Header ? FGrouping->HeaderColor() : FGrouping->SummaryColor());
    const TColor ColorTo = ToRGB(Header ? FGrouping->HeaderColorTo() : FGrouping->SummaryColorTo());
    const TColor Text = ToRGB(Header ? FGrouping->HeaderTextColor() : FGrouping->SummaryTextColor());
    if (Color != clNone) SetColors(FromCol, ARow, Color);
    if (ColorTo != clNone) SetColorsTo(FromCol, ARow, ColorTo);
    if (Text != clNone) SetFontColors(FromCol, ARow, Text);
}

void TZirOvararIzazCore::SetGroupColumn(Integer Value) {
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

// ---- Grouping and ungrouping ----

std::vector<Integer> TZirOvararIzazCore::ParkListedColumn(TIntList& List, Integer Column) {
    // Without the list's change event, as the column edits follow it.
    std::vector<Integer> Places;
    for (Integer i = 0; i < List.Count();) {
        if (List.Items(i) != Column) {
            ++i;
            continue;
        }
        Places.push_back(i + Integer(Places.size()));
        List.TList::Delete(i);
    }
    return Places;
}

void TZirOvararIzazCore::RestoreListedColumn(TIntList& List, const std::vector<Integer>& Places,
                                             Integer Column) {
    for (const Integer Place : Places)
        List.Insert(std::min(Place, List.Count()), Column);
}

void TZirOvararIzazCore::ParkGroupColumnSettings() {
    // The column's changes wait for it in the undo history.
    if (UndoRedo()) UndoRedo()->ParkColumn(FGroupColumn);
    FGroupFilter.clear();
    for (Integer i = 0; i < FFilter->Count();) {
        TFilterData* Data = FFilter->Items(i);
        if (Data->Column() != FGroupColumn) {
            ++i;
            continue;
        }
        Data->SetCollection(nullptr);
        FGroupFilter.emplace_back(i + Integer(FGroupFilter.size()), Data);
    }
    FGroupSorted = FSortSettings->Column() == FGroupColumn;
    FGroupColumnMerges.clear();
    FGroupAcrossMerges.clear();
    for (Integer r = 0; r < RowCount(); ++r) {
        const TCellProperties* P = RecordOf(FGroupColumn, r);
        if (!P || P->MergeTag() == 0) continue;
        const TPoint B = P->BaseCellOf(FGroupColumn, r);
        const TCellProperties* BR = RecordOf(B.X, B.Y);
        if (!BR || BR->CellSpanX() <= 0) continue;
        const bool First = B.X == FGroupColumn;
        if (B.X < FGroupColumn && B.X + BR->CellSpanX() > FGroupColumn)
            FGroupAcrossMerges.insert(P->MergeTag());
        if ((First || B.X + BR->CellSpanX() == FGroupColumn) &&
            std::find_if(FGroupColumnMerges.begin(), FGroupColumnMerges.end(),
                         [&](const auto& M) { return M.first == P->MergeTag(); }) == FGroupColumnMerges.end())
            FGroupColumnMerges.emplace_back(P->MergeTag(), First);
    }
    // A row hidden meanwhile left its merges keeping their tags: its cells
    // beside the column tell how a merge lay over it.
    for (Integer p = 0; p < NumHiddenRows(); ++p) {
        const TStrings* Items = HiddenItem(p)->Items();
        const auto TagAt = [Items](Integer c) {
            const auto* Q = c >= 0 && c < Items->Count()
                                ? dynamic_cast<const TCellProperties*>(Items->Objects(c))
                                : nullptr;
            return Q ? Q->MergeTag() : 0;
        };
        const Integer Tag = TagAt(FGroupColumn);
        const bool Before = Tag != 0 && TagAt(FGroupColumn - 1) == Tag;
        const bool After = Tag != 0 && TagAt(FGroupColumn + 1) == Tag;
        if (Before && After) FGroupAcrossMerges.insert(Tag);
        if (Before == After ||
            std::find_if(FGroupColumnMerges.begin(), FGroupColumnMerges.end(),
                         [&](const auto& M) { return M.first == Tag; }) != FGroupColumnMerges.end())
            continue;
        FGroupColumnMerges.emplace_back(Tag, After);
    }
    FGroupListed = {};
    FGroupListed.Ignored = ParkListedColumn(*FIgnoreColumns, FGroupColumn);
    FGroupListed.Merged = ParkListedColumn(*FMergedColumns, FGroupColumn);
    FGroupListed.Searched = FSearchFooter->SearchColumn() == FGroupColumn;
    for (Integer i = 0; i < FSortIndexes->Count();) {
        if (FSortIndexes->SortColumns(i) != FGroupColumn) {
            ++i;
            continue;
        }
        FGroupListed.SortIndexes.emplace_back(i + Integer(FGroupListed.SortIndexes.size()),
                                              FSortIndexes->SortDirections(i));
        FSortIndexes->Delete(i);
    }
    ParkShownColumnNames(FGroupColumn);
    for (size_t i = 0; i < FMultiColumns.size();) {
        if (FMultiColumns[i] != FGroupColumn) {
            ++i;
            continue;
        }
        FGroupListed.Find.push_back({i + FGroupListed.Find.size(), FMultiConditions[i], FMultiCase[i]});
        FMultiColumns.erase(FMultiColumns.begin() + std::ptrdiff_t(i));
        FMultiConditions.erase(FMultiConditions.begin() + std::ptrdiff_t(i));
        FMultiCase.erase(FMultiCase.begin() + std::ptrdiff_t(i));
    }
}

void TZirOvararIzazCore::RestoreGroupColumnSettings() {
    if (UndoRedo()) UndoRedo()->ReturnColumn(FGroupColumn);
    for (auto& [Index, Kept] : FGroupFilter) {
        TFilterData* Data = Kept.release();
        Data->SetColumn(FGroupColumn);
        Data->SetCollection(FFilter.get());
        Data->SetIndex(std::min(Index, FFilter->Count() - 1));
    }
    FGroupFilter.clear();
    if (FGroupSorted && FSortSettings->Column() < 0) FSortSettings->SetColumn(FGroupColumn);
    FGroupSorted = false;
    // The merges that lost the column at an edge grow over it again, found by
    // their cells beside it.
    for (const auto& [Tag, WasFirst] : FGroupColumnMerges) {
        const Integer Beside = WasFirst ? FGroupColumn + 1 : FGroupColumn - 1;
        if (Beside < 0 || Beside >= TotalColCount()) continue;
        for (Integer r = 0; r < RowCount(); ++r) {
            const TCellProperties* P = RecordOf(Beside, r);
            if (!P || P->MergeTag() != Tag) continue;
            const TPoint B = P->BaseCellOf(Beside, r);
            const TCellProperties* BR = RecordOf(B.X, B.Y);
            const Integer SpanX = BR ? std::max(BR->CellSpanX(), 0) : 0,
                          SpanY = BR ? std::max(BR->CellSpanY(), 0) : 0;
            if (WasFirst && B.X == Beside) {
                // The column's cell was the merge's first and owns its text:
                // the cell beside it showed that text meanwhile, holding its
                // own aside, unless its row was hidden at grouping.
                const TGroupedColumnCells::TCell* Kept = FGroupedCells.Find(RealRowIndex(B.Y));
                const String Text = P->HoldsOwnText() || !Kept ? TStringGrid::Cells(B.X, B.Y) : Kept->Shown;
                CellProperties(FGroupColumn, B.Y)->SetMergeFirst(true);
                LayMerge(FGroupColumn, B.Y, SpanX + 1, SpanY, Tag, &Text);
            } else if (!WasFirst && B.X + SpanX == Beside)
                LayMerge(B.X, B.Y, SpanX + 1, SpanY, Tag, nullptr);
            break;
        }
    }
    FGroupColumnMerges.clear();
    RestoreListedColumn(*FIgnoreColumns, FGroupListed.Ignored, FGroupColumn);
    RestoreListedColumn(*FMergedColumns, FGroupListed.Merged, FGroupColumn);
    if (FGroupListed.Searched && FSearchFooter->SearchColumn() < 0)
        FSearchFooter->SetSearchColumn(FGroupColumn);
    for (const auto& [Place, Ascending] : FGroupListed.SortIndexes) {
        FSortIndexes->Insert(std::min(Place, FSortIndexes->Count()), 0);
        FSortIndexes->SetSortColumns(std::min(Place, FSortIndexes->Count() - 1), FGroupColumn);
        FSortIndexes->SetSortDirections(std::min(Place, FSortIndexes->Count() - 1), Ascending);
    }
    RestoreShownColumnNames(FGroupColumn);
    for (const TParkedFindCondition& Kept : FGroupListed.Find) {
        const size_t At = std::min(Kept.Place, FMultiColumns.size());
        FMultiColumns.insert(FMultiColumns.begin() + std::ptrdiff_t(At), FGroupColumn);
        FMultiConditions.insert(FMultiConditions.begin() + std::ptrdiff_t(At), Kept.Condition);
        FMultiCase.insert(FMultiCase.begin() + std::ptrdiff_t(At), Kept.CaseSensitive);
    }
    FGroupListed = {};
}

String TZirOvararIzazCore::GroupedText(Integer ACol, Integer ARow) const {
    const TCellProperties* R = RecordOf(ACol, ARow);
    const TPoint Base = R ? R->BaseCellOf(ACol, ARow) : TPoint{ACol, ARow};
    return GridCells(Base.X, Base.Y);
}

void TZirOvararIzazCore::KeepGroupedColumnCells(Integer ColIndex) {
    // A group ignoring case holds texts other than its caption (its first
    // row's): each keeps its own, given back by UnGroup.
    const bool IgnoreCase = FSortSettings->IgnoreCase();
    if (!HasCellProps() && !IgnoreCase) return;
    String Caption;
    bool GroupStarts = true;
    for (Integer r = FixedRows(); r < FooterRowsStart(); ++r) {
        if (IsGroupingRow(r)) {
            GroupStarts = GroupStarts || IsGroupingNode(NodeObject(r));
            continue;
        }
        if (IgnoreCase && std::exchange(GroupStarts, false)) Caption = GroupedText(ColIndex, r);
        TCellProperties* P = HasCellProps() ? RecordOf(ColIndex, r) : nullptr;
        const TPoint B = P ? P->BaseCellOf(ColIndex, r) : TPoint{ColIndex, r};
        const TCellProperties* BR = P ? RecordOf(B.X, B.Y) : nullptr;
        const bool Merged = BR && (BR->CellSpanX() > 0 || BR->CellSpanY() > 0);
        if (!Merged && (!P || P->MergeTag() == 0)) {
            if (IgnoreCase && GroupedText(ColIndex, r) != Caption) {
                TGroupedColumnCells::TCell Cell;
                Cell.Own = Cell.Shown = TStringGrid::Cells(ColIndex, r);
                FGroupedCells.Keep(RealRowIndex(r), std::move(Cell));
            }
            continue;
        }
        TGroupedColumnCells::TCell Cell;
        Cell.Shown = TStringGrid::Cells(ColIndex, r);
        Cell.HeldOwn = P->HoldsOwnText();
        Cell.Own = Cell.HeldOwn ? P->ReleaseOwnText() : Cell.Shown;
        Cell.Tag = P->MergeTag();
        Cell.First = P->MergeFirst();
        Cell.StandsIn = P->StandsIn();
        Cell.Rank = P->MergeRank();
        // A merge that lies in the column alone leaves with it; one reaching
        // other columns stays there, narrowed, and grows over the column again
        // when it comes back.
        if (Cell.Tag != 0 && (!Merged || BR->CellSpanX() <= 0)) FGroupTornMerges.insert(Cell.Tag);
        FGroupedCells.Keep(RealRowIndex(r), std::move(Cell));
    }
    // A hidden row stands under no group caption: each keeps its cell. Its
    // cells left their merges when it hid, keeping the tag; a merge lying in
    // the column alone leaves with the column.
    for (Integer p = 0; HasCellProps() && p < NumHiddenRows(); ++p) {
        const TStrings* Items = HiddenItem(p)->Items();
        if (ColIndex >= Items->Count()) continue;
        auto* P = dynamic_cast<TCellProperties*>(Items->Objects(ColIndex));
        TGroupedColumnCells::TCell Cell;
        Cell.Shown = Items->Strings(ColIndex);
        Cell.HeldOwn = P && P->HoldsOwnText();
        Cell.Own = Cell.HeldOwn ? P->ReleaseOwnText() : Cell.Shown;
        Cell.Tag = P ? P->MergeTag() : 0;
        Cell.First = P && P->MergeFirst();
        Cell.StandsIn = P && P->StandsIn();
        Cell.Rank = P ? P->MergeRank() : 0;
        const auto TaggedBeside = [&](Integer c) {
            const auto* Q =
                c >= 0 && c < Items->Count() ? dynamic_cast<TCellProperties*>(Items->Objects(c)) : nullptr;
            return Q && Q->MergeTag() == Cell.Tag;
        };
        if (Cell.Tag != 0 && !TaggedBeside(ColIndex - 1) && !TaggedBeside(ColIndex + 1))
            FGroupTornMerges.insert(Cell.Tag);
        FGroupedCells.Keep(HiddenItem(p)->Idx(), std::move(Cell));
    }
}

void TZirOvararIzazCore::KeepGroupedFixedTexts(Integer ColIndex) {
    FGroupCaption = FixedRows() > 0 ? GridCells(ColIndex, 0) : String();
    FGroupFooter = FooterRowCount() > 0 ? GridCells(ColIndex, RowCount() - 1) : String();
    FGroupFixedTexts.clear();
    for (Integer r = 1; r < FixedRows(); ++r)
        FGroupFixedTexts.push_back(GridCells(ColIndex, r));
    FGroupFooterTexts.clear();
    for (Integer r = FooterRowsStart(); r < RowCount() - 1; ++r)
        FGroupFooterTexts.push_back(GridCells(ColIndex, r));
}

void TZirOvararIzazCore::GiveGroupedFixedTextsBack() {
    if (FixedRows() > 0) SetGridCells(FGroupColumn, 0, FGroupCaption);
    if (FooterRowCount() > 0) SetGridCells(FGroupColumn, RowCount() - 1, FGroupFooter);
    // Counts changed while grouped: the rows that are still fixed rows take
    // theirs from the top, the footer rows from the bottom.
    const Integer Fixed = std::min(FixedRows() - 1, Integer(FGroupFixedTexts.size()));
    for (Integer i = 0; i < Fixed; ++i)
        SetGridCells(FGroupColumn, i + 1, FGroupFixedTexts[size_t(i)]);
    const Integer Footers = std::min(FooterRowCount() - 1, Integer(FGroupFooterTexts.size()));
    for (Integer k = 1; k <= Footers; ++k)
        SetGridCells(FGroupColumn, RowCount() - 1 - k,
                     FGroupFooterTexts[FGroupFooterTexts.size() - size_t(k)]);
    FGroupFixedTexts.clear();
    FGroupFooterTexts.clear();
}

String TZirOvararIzazCore::GroupHeaderCaption(Integer ARow) const {
    return GridCells(FGroupCaptionColumn, ARow);
}

void TZirOvararIzazCore::KeepGroupValuesOfLeavingHeaders(const std::vector<Integer>& Rows) {
    // Grouping's own removals (UnGroup, SubUnGroup) read the captions
    // themselves.
    if (FIsGrouping || Rows.empty() || FNodeCount <= 0) return;
    std::vector<Integer> Leaving;
    for (const Integer d : Rows)
        if (IsGroupingNode(NodeObject(d))) Leaving.push_back(d);
    if (Leaving.empty()) return;
    const std::vector<Integer> Reals = RealRowsOf(Rows);
    for (const Integer d : Leaving)
        KeepValuesUnderGroupingHeader(d, Reals, false);
}

void TZirOvararIzazCore::KeepValuesUnderGroupingHeader(Integer ARow, const std::vector<Integer>& Leaving,
                                                       bool HeaderStays) {
    const TCellGraphic* N = NodeObject(ARow);
    if (!N) return;
    if (N->GroupHeader()) {
        if (FGroupColumn >= 0) KeepGroupValueUnderHeader(ARow, Leaving, HeaderStays);
    } else if (N->CellVar() >= 0)
        GiveSubGroupValuesBack(ARow, Leaving, HeaderStays);
}

void TZirOvararIzazCore::KeepGroupValueUnderHeader(Integer ARow, const std::vector<Integer>& Leaving,
                                                   bool HeaderStays) {
    // The rows of its span that stay, shown or hidden, are its records (a
    // sub-group header row among them leaves at UnGroup, its cell with it).
    // A record that keeps a cell of its own already keeps it.
    const String Caption = GroupHeaderCaption(ARow);
    const Integer Real = RealRowIndex(ARow);
    for (Integer r = HeaderStays ? Real : Real + 1, Last = NodeReach(Real); r <= Last; ++r) {
        if (std::binary_search(Leaving.begin(), Leaving.end(), r) || FGroupedCells.Find(r)) continue;
        TGroupedColumnCells::TCell Cell;
        Cell.Own = Cell.Shown = Caption;
        FGroupedCells.Keep(r, std::move(Cell));
    }
}

void TZirOvararIzazCore::GiveSubGroupValuesBack(Integer ARow, const std::vector<Integer>& Leaving,
                                                bool HeaderStays) {
    // As SubUnGroup gives them: a record's own text kept by the
    // sub-grouping, or the caption for a row that came in since; a node of
    // the user's gets its own text alone. Each row's text is given once: a
    // later SubUnGroup leaves the cell as it then stands.
    const Integer Col = NodeObject(ARow)->CellVar();
    const Integer CaptionCol = SubGroupCaptionColumn(ARow);
    const String Caption = CaptionCol >= 0 && CaptionCol < TotalColCount() ? Cells(CaptionCol, ARow) : String();
    if (Col < 0 || Col >= TotalColCount()) return;
    const Integer Real = RealRowIndex(ARow);
    for (Integer r = HeaderStays ? Real : Real + 1, Last = NodeReach(Real); r <= Last; ++r) {
        if (std::binary_search(Leaving.begin(), Leaving.end(), r)) continue;
        const TCellGraphic* Node = r == Real ? nullptr : NodeObjectOfReal(r);
        TGridItem* Entry = HiddenEntryOf(r);
        if (IsGroupingNode(Node) || (!Entry && IsSummary(DisplRowIndex(r)))) continue;
        std::optional<String> Value;
        if (const std::optional<String>* Kept = FSubGroupedCells.Find(Col, r))
            Value = *Kept;
        else if (!Node)
            Value = Caption;
        if (Value) {
            if (Entry)
                SetHiddenOwnText(Entry, Col, *Value);
            else
                SetOwnTextUnderMerge(Col, DisplRowIndex(r), *Value);
        }
        FSubGroupedCells.Settle(Col, r);
    }
}

void TZirOvararIzazCore::GiveHiddenGroupedColumnCellBack(TGridItem* Entry, const String& Caption) {
    TStrings* Items = Entry->Items();
    while (Items->Count() <= FGroupColumn)
        Items->Add(String());
    const TGroupedColumnCells::TCell* Kept = FGroupedCells.Find(Entry->Idx());
    if (!Kept) {
        // Hidden while grouped: the row's value is its group's.
        Items->SetStrings(FGroupColumn, Caption);
        return;
    }
    // Its cells stand alone with their merges' tags, to take their places
    // in them again when the row comes back; a first cell holds the merge's
    // text.
    Items->SetStrings(FGroupColumn, Kept->First ? Kept->Shown : Kept->Own);
    if (Kept->Tag == 0) return;
    auto* P = dynamic_cast<TCellProperties*>(Items->Objects(FGroupColumn));
    if (!P) {
        P = Create<TCellProperties>(this, FGroupColumn, Entry->Idx());
        Items->SetObjects(FGroupColumn, P);
    }
    StandAloneInMerge(P);
    if (Kept->First && Kept->HeldOwn) P->HoldOwnText(Kept->Own);
    P->SetMergeTag(Kept->Tag);
    P->SetMergeFirst(Kept->First);
    P->SetStandsIn(Kept->StandsIn);
    P->SetMergeRank(Kept->Rank);
}

void TZirOvararIzazCore::GiveGroupedColumnCellBack(Integer ARow) {
    const TGroupedColumnCells::TCell* Kept = FGroupedCells.Find(RealRowIndex(ARow));
    if (Kept->Tag == 0 && !RecordOf(FGroupColumn, ARow)) {
        SetGridCells(FGroupColumn, ARow, Kept->Own);
        return;
    }
    TCellProperties* P = CellProperties(FGroupColumn, ARow);
    if (P->CellSpanX() > 0 || P->CellSpanY() > 0) {
        // A merge reaching other columns took the cell in again: its first
        // cell shows the merge's text and holds its own aside.
        if (!P->IsBaseCell())
            SetGridCells(FGroupColumn, ARow, Kept->Own);
        else if ((Kept->HeldOwn || Kept->Own != TStringGrid::Cells(FGroupColumn, ARow)) && !P->HoldsOwnText())
            P->HoldOwnText(Kept->Own);
        return;
    }
    if (!FGroupTornMerges.count(Kept->Tag)) {
        SetGridCells(FGroupColumn, ARow, Kept->Own);
        return;
    }
    // A cell of a merge that left with the column: it stands alone with the
    // merge's tag until the merge is laid again.
    SetGridCells(FGroupColumn, ARow, Kept->First ? Kept->Shown : Kept->Own);
    if (Kept->First && Kept->HeldOwn) P->HoldOwnText(Kept->Own);
    P->SetMergeTag(Kept->Tag);
    P->SetMergeFirst(Kept->First);
    P->SetStandsIn(Kept->StandsIn);
    P->SetMergeRank(Kept->Rank);
}

void TZirOvararIzazCore::LayTornMergesAgain(bool Final) {
    if (FGroupTornMerges.empty() || !HasCellProps()) return;
    std::map<Integer, std::vector<TPoint>> Cells; // by tag
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            if (const TCellProperties* P = RecordOf(c, r); P && FGroupTornMerges.count(P->MergeTag()))
                Cells[P->MergeTag()].push_back({c, r});
    // Cells of the merges in hidden rows: a merge with some of its rows
    // hidden is laid over its displayed rows, as when those rows hid, and
    // the hidden ones take their places in it again when they come back.
    // With its first row hidden, its next displayed cell shows its text.
    struct THiddenPart {
        Integer FirstReal = -1; // the hidden first cell's row
        String Text;            // the merge's text it holds
        Integer Count = 0;      // its hidden cells
        TCellProperties* Last = nullptr;
    };
    std::map<Integer, THiddenPart> Hidden; // by tag
    std::list<String> Moved;               // merge texts going to another first cell
    for (Integer p = 0; p < NumHiddenRows(); ++p) {
        const TStrings* Items = HiddenItem(p)->Items();
        for (Integer c = 0, Stored = std::min(TotalColCount(), Items->Count()); c < Stored; ++c) {
            auto* P = dynamic_cast<TCellProperties*>(Items->Objects(c));
            if (!P || !FGroupTornMerges.count(P->MergeTag())) continue;
            THiddenPart& Part = Hidden[P->MergeTag()];
            if (P->MergeFirst()) Part.FirstReal = HiddenItem(p)->Idx(), Part.Text = Items->Strings(c);
            ++Part.Count;
            Part.Last = P;
        }
    }
    for (const auto& [Tag, Found] : Cells) {
        Integer C0 = TotalColCount(), C1 = -1, R0 = RowCount(), R1 = -1;
        for (const TPoint& At : Found) {
            C0 = std::min(C0, At.X), C1 = std::max(C1, At.X), R0 = std::min(R0, At.Y),
            R1 = std::max(R1, At.Y);
        }
        const TCellProperties* Lead = RecordOf(C0, R0);
        // The merge's text: its first cell's, also when rows of the merge
        // that came back (or stayed hidden) stand above a cell that took the
        // first place from another (holding its own text aside): they take
        // the first place again. Cells of the merge reordered above its
        // first one leave it.
        const String* Text = nullptr;
        bool HasFirst = Lead && Lead->MergeFirst();
        for (const TPoint& At : Found)
            if (const TCellProperties* P = RecordOf(At.X, At.Y);
                !HasFirst && P->MergeFirst() && P->HoldsOwnText()) {
                Moved.push_back(TStringGrid::Cells(At.X, At.Y));
                Text = &Moved.back();
                HasFirst = true;
            }
        // With its first row hidden above them, the first cell laid stands in
        // for the hidden one, as when that row hid: it comes back first.
        bool StandsIn = false;
        if (const auto Part = Hidden.find(Tag); !HasFirst && Part != Hidden.end() &&
                                                Part->second.FirstReal >= 0 &&
                                                Part->second.FirstReal < RealRowIndex(R0)) {
            Text = &Part->second.Text;
            HasFirst = StandsIn = true;
        }
        // Rows of it reordered meanwhile (the grouping sorts) out of the
        // merge's order do not form it again.
        std::vector<std::pair<Integer, double>> Ranks;
        for (const TPoint& At : Found)
            Ranks.emplace_back(At.Y, RecordOf(At.X, At.Y)->MergeRank());
        const bool Block = Integer(Found.size()) == (C1 - C0 + 1) * (R1 - R0 + 1) && Lead && HasFirst &&
                           InMergeOrder(std::move(Ranks));
        // One cell left for good (none of its rows hidden) ends the merge,
        // as a removal leaves it; while grouped it stays the merge's.
        if (Block && Final && Found.size() == 1 && Hidden.count(Tag) == 0)
            EndMergeInCell(Found.front(), Text);
        else if (Block) {
            if (StandsIn) FStoodInMerges.insert(Tag);
            LayMerge(C0, R0, C1 - C0, R1 - R0, Tag, Text);
        } else if (Final) {
            // Cells whose merge does not stand together again stand alone
            // for good, each showing its own text.
            for (const TPoint& At : Found)
                UnmergeCell(At.X, At.Y, CellProperties(At.X, At.Y));
        } else {
            // Split again (a row of it came back into another group): the
            // rows it was laid over meanwhile stand alone too, as the
            // grouping left every piece of it, so that each later edit
            // follows its cells as pieces of a split merge.
            for (const TPoint& At : Found)
                if (TCellProperties* P = RecordOf(At.X, At.Y); P->CellSpanX() > 0 || P->CellSpanY() > 0) {
                    StandAloneInMerge(P);
                    RepaintCell(At.X, At.Y);
                }
        }
    }
    // A merge left in one hidden cell for good ends there: the cell keeps
    // the text it holds for when its row comes back as its own.
    for (const auto& [Tag, Part] : Hidden)
        if (Final && Part.Count == 1 && !Cells.count(Tag)) {
            if (Part.Last->HoldsOwnText()) (void)Part.Last->ReleaseOwnText();
            Part.Last->SetMergeTag(0);
            Part.Last->SetMergeFirst(false);
        }
    if (Final) FGroupTornMerges.clear();
}

void TZirOvararIzazCore::Group(Integer ColIndex) {
    // The grouped column leaves the grid; the node column and the columns
    // before it stay, or the header nodes would leave or move with them.
    if (ColIndex < FixedCols() || ColIndex <= FCellNode->NodeColumn()) return;
    // The rows are made again and a column leaves: a running edit gives its
    // text back to its cell first.
    HideInplaceEdit();
    TShownColumnsEdit ShownColumns(*this);
    if (FGroupColumn != -1) UnGroup();
    // The captions need a normal column besides the grouped one: without
    // one the column would leave a grid with nowhere to show its groups.
    const Integer CaptionCol = ColIndex < AllColCount() ? GroupCaptionColumnFor(ColIndex) : -1;
    if (CaptionCol < 0) {
        ShownColumns.End();
        return;
    }
    // Every row is grouped: the rows a filter or a hide took out come back
    // first, so that no parked row misses the grouped column or lands in
    // another group; the rows HideRows hid hide again and an active filter
    // applies again once the groups stand. A refused grouping hides them
    // again as they were.
    const THiddenRowsLayout Hidden = HiddenRowsLayout();
    THideRowsKeeper HiddenByUser(*this);
    if (NumHiddenRows() > 0 || FFilterActive) ShowEveryRowUnfiltered();
    if (DataRowCount() <= 0) {
        ShownColumns.End();
        HiddenByUser.HideAgain();
        FilterAgainAfterRegrouping(Hidden);
        return;
    }
    const bool Summary = FGrouping->Summary();
    BeginUpdate();
    FIsGrouping = true;
    FGroupColumn = ColIndex;
    FGroupedCells.Clear();
    FGroupTornMerges.clear();
    bool Told = false;
    try {
        const Integer D = DisplColIndex(ColIndex);
        FGroupHidden = IsHiddenColumn(ColIndex);
        FGroupWidth = FGroupHidden ? AllColWidths(ColIndex) : LeavingColWidth(D);
        if (FGroupHidden)
            FGroupSuppressedWidth = ColIndex < Integer(FHiddenSuppressedWidths.size())
                                        ? FHiddenSuppressedWidths[size_t(ColIndex)]
                                        : 0;
        else
            FGroupSuppressedWidth = IsSuppressedColumn(D) ? FSuppressColSizes->Items(D) : 0;
        KeepGroupedFixedTexts(ColIndex);
        const Integer SortColumn = FSortSettings->Column();
        const bool Sorting = FSortSettings->AutoSortForGrouping();
        // The order the rows had is noted first, for a handler that refuses
        // the grouping below: a tree's sort notes the rows it moved.
        TTreeSortNote TreeSorted;
        if (Sorting) {
            FSortSettings->SetColumn(ColIndex);
            InitSortXRef();
            const TValueScope<TTreeSortNote*> Noting(FTreeSortNote, &TreeSorted);
            const TValueScope<Integer> SortingOn(FGroupSortColumn, ColIndex);
            QSort();
        }
        // OnRowCountChange hears of the whole change once, before any row
        // goes in: a header row per run of equal values, and a summary row
        // per group. A handler that raises leaves the grid ungrouped.
        Integer Groups = 0;
        String Run = GroupSentinel;
        for (Integer r = FixedRows(); r <= FooterRowsStart() - 1; ++r)
            if (const String v = GroupedText(ColIndex, r);
                !OneGroup(v, Run, FSortSettings->IgnoreCase()) || r == FixedRows()) {
                ++Groups;
                Run = v;
            }
        try {
            BeforeRowCountBlock(RowCount() + Groups * (Summary ? 2 : 1));
        } catch (...) {
            // Refused: the rows go back to their order, then hide again
            // (the handler agreed to the grid as it was).
            const TFlagScope Putting(FRowCountTold, true);
            if (TreeSorted.From >= 0) {
                UndoTreeSort(TreeSorted);
                FSortSettings->SetColumn(SortColumn);
            } else if (Sorting && QUnSort())
                FSortSettings->SetColumn(SortColumn);
            RestoreHiddenRowsAfterLoad(Hidden);
            throw;
        }
        Told = FRowCountTold = true;
        if (GroupsInOnePass())
            PlaceGroupRows(ColIndex, CaptionCol, Summary);
        else
            InsertGroupRowsOneByOne(ColIndex, CaptionCol, Summary);
        KeepGroupedColumnCells(ColIndex);
        ParkGroupColumnSettings();
        RemoveCols(ColIndex, 1);
        FGroupCaptionColumn = CaptionCol < ColIndex ? CaptionCol : CaptionCol - 1;
        for (Integer c = FixedRows(); c < RowCount(); ++c) {
            if (IsGroupingNode(NodeObject(c)) && FGrouping->MergeHeader())
                MergeGroupRow(c, FGroupCaptionColumn, true); // the merge shows the captions
            else if (IsSummary(c) && Summary && FGrouping->MergeSummary())
                MergeGroupRow(c, 1, false);
        }
        // Contracting the other nodes is a change of its own.
        FRowCountTold = false;
        if (FCellNode->ExpandOne())
            for (Integer c = FixedRows(); c < RowCount(); ++c)
                if (IsNode(c)) {
                    ExpandNode(RealRowIndex(c));
                    break;
                }
        if (Col() >= ColCount() || Row() >= RowCount()) FocusCell(FixedCols(), FixedRows());
        if (FixedRows() < RowCount()) SetRowKeepingRowSelection(FixedRows());
    } catch (...) {
        if (!Told) FGroupColumn = -1;
        FRowCountTold = false;
        FIsGrouping = false;
        EndUpdate();
        throw;
    }
    FRowCountTold = false;
    FIsGrouping = false;
    EndUpdate();
    ShownColumns.End();
    HiddenByUser.HideAgain();
    FilterAgainAfterRegrouping(Hidden);
}

bool TZirOvararIzazCore::GroupsInOnePass() {
    return true;
}

void TZirOvararIzazCore::InsertGroupRowsOneByOne(Integer ColIndex, Integer CaptionCol, bool Summary) {
    auto InsertSummary = [&](Integer At) {
        InsertRows(At, 1);
        MarkSummaryRow(RealRowIndex(At));
        if (!FGrouping->MergeSummary()) ApplyGroupColors(At, false);
    };
    String Prev = GroupSentinel;
    Integer H = -1;
    Integer b = FixedRows();
    while (b <= FooterRowsStart() - 1) {
        const String v = GroupedText(ColIndex, b);
        if (!OneGroup(v, Prev, FSortSettings->IgnoreCase())) {
            if (H >= 0) {
                // The summary row of the group before H goes in before H.
                if (H > FixedRows() && Summary) {
                    InsertSummary(H);
                    ++H, ++b;
                }
                MakeGroupHeaderNode(H, RealRowsBetween(H, b));
            }
            InsertRows(b, 1);
            SetGridCells(CaptionCol, b, v);
            if (!FGrouping->MergeHeader()) ApplyGroupColors(b, true);
            H = b++;
        }
        Prev = GroupedText(ColIndex, b);
        ++b;
    }
    if (H >= 0) {
        if (H > FixedRows() && Summary) {
            InsertSummary(H);
            ++H, ++b;
        }
        MakeGroupHeaderNode(H, RealRowsBetween(H, b));
    }
    if (Summary) InsertSummary(b);
}

void TZirOvararIzazCore::PlaceGroupRows(Integer ColIndex, Integer CaptionCol, bool Summary) {
    // The runs of equal values, as first row and length; each becomes a
    // header row, its rows and, with summaries, a summary row.
    struct TRun {
        Integer First, Length;
    };
    std::vector<TRun> Runs;
    const Integer BodyEnd = FooterRowsStart();
    for (Integer r = FixedRows(); r < BodyEnd; ++r)
        if (Runs.empty() ||
            !OneGroup(GroupedText(ColIndex, r), GroupedText(ColIndex, r - 1), FSortSettings->IgnoreCase()))
            Runs.push_back({r, 1});
        else
            ++Runs.back().Length;
    if (Runs.empty()) return;
    // Where each new row stands once every one is in.
    std::vector<Integer> Headers, Summaries, Places;
    Integer At = FixedRows();
    for (const TRun& Run : Runs) {
        Headers.push_back(At);
        Places.push_back(At);
        At += 1 + Run.Length;
        if (Summary) {
            Summaries.push_back(At);
            Places.push_back(At++);
        }
    }
    std::vector<String> Captions;
    Captions.reserve(Runs.size());
    for (const TRun& Run : Runs)
        Captions.push_back(GroupedText(ColIndex, Run.First));
    InsertRowSet(Places);
    for (size_t g = 0; g < Runs.size(); ++g) {
        SetGridCells(CaptionCol, Headers[g], Captions[g]);
        if (!FGrouping->MergeHeader()) ApplyGroupColors(Headers[g], true);
        MakeGroupHeaderNode(Headers[g], RealRowsBetween(Headers[g], Headers[g] + 1 + Runs[g].Length));
    }
    for (const Integer S : Summaries) {
        MarkSummaryRow(RealRowIndex(S));
        if (!FGrouping->MergeSummary()) ApplyGroupColors(S, false);
    }
}

void TZirOvararIzazCore::ShowHiddenGroupRows() {
    std::vector<Integer> Reals;
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TGridItem* Entry = HiddenItem(i);
        TStrings* Items = Entry->Items();
        const auto* Props = Items->Count() > 0 ? dynamic_cast<TCellProperties*>(Items->Objects(0)) : nullptr;
        const auto* Mark = Props ? dynamic_cast<TCellGraphic*>(Props->GraphicObject()) : nullptr;
        if (IsGroupingNode(NodeObjectOfReal(Entry->Idx())) || (Mark && Mark->CellType() == ctSummary))
            Reals.push_back(Entry->Idx());
    }
    for (const Integer Real : Reals)
        UnHideRows(Real, Real);
}

void TZirOvararIzazCore::UnGroup() {
    if (FGroupColumn < 0) return;
    HideInplaceEdit();
    TShownColumnsEdit ShownColumns(*this);
    const bool ExpandOne = FCellNode->ExpandOne();
    FCellNode->SetExpandOne(false);
    // A refused ungrouping contracts the nodes it opened and hides the rows
    // it showed again.
    const THiddenRowsLayout Hidden = HiddenRowsLayout();
    THideRowsKeeper HiddenByUser(*this);
    try {
        try {
            ShowEveryRowUnfiltered();
            ShowHiddenGroupRows();
            // OnRowCountChange hears of the whole change once, before any
            // row goes: the header, sub-group header and summary rows. The
            // user's own nodes are records, and stay.
            Integer Leaving = 0;
            for (Integer r = FixedRows(); r < FooterRowsStart(); ++r)
                if (IsGroupingRow(r)) ++Leaving;
            BeforeRowCountBlock(RowCount() - Leaving);
        } catch (...) {
            const TFlagScope Putting(FRowCountTold, true);
            RestoreHiddenRowsAfterLoad(Hidden);
            throw;
        }
        FRowCountTold = true;
        // Sub-groups go first, so that their columns get their values back.
        std::set<Integer> SubColumns;
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (TCellGraphic* N = NodeObject(r); N && N->CellVar() >= 0) SubColumns.insert(N->CellVar());
        for (Integer c : SubColumns)
            SubUnGroup(c);

        // It comes back to its own place, also among right fixed columns.
        const Integer Place = FGroupColumn;
        FGroupColumnReturning = true;
        InsertCols(Place, 1);
        FGroupColumnReturning = false;
        FGroupAcrossMerges.clear();
        FGroupColumn = Place;
        RestoreGroupColumnSettings();
        // It comes in shown: its width, or the one it is suppressed with;
        // hidden again once its cells are back.
        if (FGroupSuppressedWidth > 0) {
            SetColWidths(DisplColIndex(FGroupColumn), FGroupSuppressedWidth);
            SuppressColumn(DisplColIndex(FGroupColumn));
        } else
            SetColWidths(DisplColIndex(FGroupColumn), FGroupWidth);
        GiveGroupedFixedTextsBack();
        FIsGrouping = true;
        // The header and summary rows go together after the walk: removed
        // one by one, each would move every row below it.
        std::vector<Integer> Going;
        String t;
        // The hidden rows before each displayed row, in real order beside it.
        Integer Hidden = 0;
        const auto GiveHiddenBefore = [&](Integer Real) {
            for (; Hidden < NumHiddenRows() && HiddenItem(Hidden)->Idx() < Real; ++Hidden)
                GiveHiddenGroupedColumnCellBack(HiddenItem(Hidden), t);
        };
        for (Integer r = FixedRows(); r <= FooterRowsStart() - 1; ++r) {
            GiveHiddenBefore(RealRowIndex(r));
            if (!IsGroupingNode(NodeObject(r))) {
                if (!IsSummary(r)) {
                    if (FGroupedCells.Find(RealRowIndex(r)))
                        GiveGroupedColumnCellBack(r);
                    else
                        SetGridCells(FGroupColumn, r, t);
                    continue;
                }
                if (FGrouping->MergeSummary()) SplitCells(1, r);
                Going.push_back(r);
                continue;
            }
            t = GroupHeaderCaption(r);
            RemoveNode(RealRowIndex(r));
            if (FGrouping->MergeHeader()) SplitCells(1, r);
            Going.push_back(r);
        }
        GiveHiddenBefore(TotalRowCount());
        RemoveRowList(std::move(Going));
        FIsGrouping = false;
        // With the header and summary rows gone, the merges they split
        // stand together again.
        LayTornMergesAgain(true);
    } catch (...) {
        FRowCountTold = false;
        FIsGrouping = false;
        FGroupColumnReturning = false;
        FCellNode->SetExpandOne(ExpandOne);
        throw;
    }
    FRowCountTold = false;
    FIsGrouping = false;
    FGroupedCells.Clear();
    FGroupTornMerges.clear();
    const Integer Returned = std::exchange(FGroupColumn, -1);
    // It goes back hidden, in whatever place it had.
    if (FGroupHidden) HideRealColumns({Returned});
    FCellNode->SetExpandOne(ExpandOne);
    Invalidate();
    ShownColumns.End();
    HiddenByUser.HideAgain();
    FilterAgainAfterRegrouping(Hidden);
}

void TZirOvararIzazCore::SubGroup(Integer ColIndex) {
    // The caption goes into the next column, which must exist.
    if (ColIndex < FixedCols() || ColIndex >= ColCount() - 1) return;
    HideInplaceEdit();
    BeginUpdate();
    // With ExpandOne every row going into a group would contract every other
    // node, the sub-groups made so far among them, under the walk: it is off
    // while the rows go in, as when ungrouping.
    const bool ExpandOne = FCellNode->ExpandOne();
    FCellNode->SetExpandOne(false);
    // Every row is sub-grouped, as every row is grouped: the rows HideRows
    // hid, a filter took out or a contracted node holds come back first, so
    // that each lands in the sub-group of its own value. The rows HideRows
    // hid hide again in their sub-groups and an active filter applies again
    // once the sub-groups stand; a refused sub-grouping hides them again as
    // they were.
    const THiddenRowsLayout Hidden = HiddenRowsLayout();
    std::optional<THideRowsKeeper> HiddenByUser;
    try {
        HiddenByUser.emplace(*this);
        if (NumHiddenRows() > 0 || FFilterActive || AnyNodeContracted()) ShowEveryRowUnfiltered();
    } catch (...) {
        const TFlagScope Putting(FRowCountTold, true);
        RestoreHiddenRowsAfterLoad(Hidden);
        FCellNode->SetExpandOne(ExpandOne);
        EndUpdate();
        throw;
    }
    // The own texts are kept from the column's first sub-grouping on; the
    // rows still hidden keep their cells.
    if (!HasSubGroup(ColIndex)) FSubGroupedCells.Forget(ColIndex);
    for (Integer p = 0; p < NumHiddenRows(); ++p)
        FSubGroupedCells.Keep(ColIndex, HiddenItem(p)->Idx(), std::nullopt);
    // The sub-group header rows split the merges they come into, as the
    // group header rows do.
    const bool WasGrouping = std::exchange(FIsGrouping, true);
    try {
        if (GroupsInOnePass())
            PlaceSubGroupRows(ColIndex);
        else
            InsertSubGroupRowsOneByOne(ColIndex);
        FIsGrouping = WasGrouping;
        FCellNode->SetExpandOne(ExpandOne);
        // The column's values are in the captions now: its changes in the
        // undo history wait for them to come back, as the grouped column's do.
        if (UndoRedo()) UndoRedo()->HoldColumn(ColIndex);
        // One that found no rows to sub-group made no header row: it ends.
        EndGroupingsLeftWithoutHeaders();
        if (FixedRows() < RowCount()) SetRowKeepingRowSelection(FixedRows());
        HiddenByUser->HideAgain();
    } catch (...) {
        FIsGrouping = WasGrouping;
        FCellNode->SetExpandOne(ExpandOne);
        // Refused before any row went in: the rows it showed hide again.
        {
            const TFlagScope Putting(FRowCountTold, true);
            RestoreHiddenRowsAfterLoad(Hidden);
        }
        HiddenByUser->HideAgain();
        EndUpdate();
        throw;
    }
    EndUpdate();
    FilterAgainAfterRegrouping(Hidden);
}

void TZirOvararIzazCore::MakeGroupHeaderNode(Integer ARow, Integer Span) {
    PlaceNode(RealRowIndex(ARow), Span);
    if (TCellGraphic* N = NodeObject(ARow)) N->SetGroupHeader(true);
}

void TZirOvararIzazCore::MakeSubGroupNode(Integer ColIndex, Integer ARow, Integer Span) {
    PlaceNode(RealRowIndex(ARow), Span);
    if (TCellGraphic* N = NodeObject(ARow)) {
        N->SetCellVar(ColIndex);
        N->SetCaptionColumn(ColIndex + 1);
        N->SetMadeWithCaption(Cells(ColIndex + 1, ARow));
    }
}

void TZirOvararIzazCore::ShowSubGroupHeader(Integer ColIndex, Integer ARow, const String& Caption) {
    SetCells(ColIndex + 1, ARow, Caption);
    if (FGrouping->MergeHeader())
        MergeGroupRow(ARow, ColIndex + 1, true);
    else
        ApplyGroupColors(ARow, true);
}

void TZirOvararIzazCore::InsertSubGroupRowsOneByOne(Integer ColIndex) {
    auto Special = [this](Integer r) { return IsNode(r) || IsSummary(r); };
    String Prev = GroupSentinel;
    Integer S = -1;
    Integer r = FixedRows() + 1;
    // The column's own cells give the sub-groups and are emptied: a merge
    // over the column keeps its cells and width, and its text stays in its
    // first cell (a merge from another column is no value of this one).
    while (r < FooterRowsStart()) {
        const String v = OwnTextUnderMerge(ColIndex, r);
        if (!OneGroup(v, Prev, FSortSettings->IgnoreCase()) || Special(r)) {
            // The sub-group before ends where the new header goes in.
            const Integer Place = Special(r) ? RealRowIndex(r) : SubGroupHeaderPlace(ColIndex, r, Prev);
            if (S >= 0 && !Special(S)) MakeSubGroupNode(ColIndex, S, Place - RealRowIndex(S));
            if (!Special(r)) {
                InsertSubGroupHeaderRow(r, Place);
                ShowSubGroupHeader(ColIndex, r, v);
            }
            S = r++;
        }
        if (r >= FooterRowsStart() || Special(r - 1)) {
            Prev = GroupSentinel;
        } else {
            Prev = OwnTextUnderMerge(ColIndex, r);
            FSubGroupedCells.Keep(ColIndex, RealRowIndex(r), Prev);
            SetOwnTextUnderMerge(ColIndex, r, String());
            ++r;
        }
    }
    if (S >= 0 && !Special(S)) MakeSubGroupNode(ColIndex, S, RealRowsBetween(S, r));
}

Integer TZirOvararIzazCore::SubGroupHeaderPlace(Integer ColIndex, Integer ARow, const String& Prev) {
    const Integer Next = RealRowIndex(ARow);
    const Integer Above = RealRowIndex(ARow - 1);
    if (const TCellGraphic* Node = NodeObject(ARow - 1)) {
        // A node whose span ends before ARow keeps the rows it holds; one
        // reaching over ARow holds the new header too.
        const Int64 SpanEnd = Int64(Above) + Node->CellIndex();
        return SpanEnd > Next ? Above + 1 : Integer(std::max<Int64>(SpanEnd, Above + 1));
    }
    Integer Place = Above + 1;
    if (!IsSummary(ARow - 1))
        for (Integer q = Above + 1; q < Next; ++q)
            if (OneGroup(AllCells(ColIndex, q), Prev, FSortSettings->IgnoreCase())) Place = q + 1;
    return Place;
}

void TZirOvararIzazCore::InsertSubGroupHeaderRow(Integer ARow, Integer Real) {
    if (Real == RealRowIndex(ARow)) {
        InsertChildRow(Real, 0);
        return;
    }
    // Before hidden rows: put in at its real place, under the nodes around
    // the row, as InsertChildRow puts a row in under them.
    const Integer P = GetParentRow(ARow);
    const auto [Around, Level] = OpenNodesForNewRow(P);
    const Integer At = DisplRowIndex(Real);
    InsertRowSet({At}, {Real});
    GrowNodeSpansOverNewRow(Around, Real);
    if (P >= 0 && FCellNode->NodeColumn() < TotalColCount())
        CellProperties(FCellNode->NodeColumn(), At)->SetNodeLevel(Level);
}

TZirOvararIzazCore::TSubGroupPlan TZirOvararIzazCore::PlanSubGroup(Integer ColIndex) {
    // The walk of InsertSubGroupRowsOneByOne over the rows as they stand,
    // each header row counted where it would go in.
    TSubGroupPlan Plan;
    auto Special = [this](Integer r) { return IsNode(r) || IsSummary(r); };
    const Integer End = FooterRowsStart();
    TEnclosingNodes Around;
    Integer Reached = FixedRows();
    auto Reach = [&](Integer Row) {
        for (; Reached <= Row && Reached < End; ++Reached) {
            Around.Reach(Reached);
            if (NodeObject(Reached)) Around.Push({Reached, NodeSpanEnd(Reached), GetNodeLevel(Reached)});
        }
        Around.Reach(Row);
    };
    String Prev = GroupSentinel;
    bool Open = false; // the last header's group still takes rows
    for (Integer o = FixedRows() + 1; o < End;) {
        bool HeaderBefore = false;
        const String v = OwnTextUnderMerge(ColIndex, o);
        if (!OneGroup(v, Prev, FSortSettings->IgnoreCase()) || Special(o)) {
            if (Open) Plan.Headers.back().Rows = o - Plan.Headers.back().Before + 1;
            Open = !Special(o);
            if (Open) {
                Reach(o);
                TSubGroupPlan::THeader Header{o, SubGroupHeaderPlace(ColIndex, o, Prev), v, 0, {}};
                for (const TEnclosingNodes::TNode& Node : Around.Parents())
                    Header.Parents.push_back(Node.Row);
                Plan.Headers.push_back(std::move(Header));
                HeaderBefore = true;
            } else {
                ++o;
            }
        }
        if (o >= End || (!HeaderBefore && Special(o - 1))) {
            Prev = GroupSentinel;
        } else {
            Prev = OwnTextUnderMerge(ColIndex, o);
            Plan.Emptied.emplace_back(o, Prev);
            ++o;
        }
    }
    if (Open) Plan.Headers.back().Rows = End - Plan.Headers.back().Before + 1;
    return Plan;
}

void TZirOvararIzazCore::PlaceSubGroupRows(Integer ColIndex) {
    // A row going into a contracted group opens it and the nodes around it
    // (under a suppressing filter its rows are displayed, suppressed): they
    // open before any row goes in. Rows that come back from under a hiding
    // node are walked anew.
    // OnRowCountChange hears of the header rows before any cell is emptied:
    // a handler that raises leaves the column as it was, and the nodes
    // opened for them contracted again.
    const THiddenRowsLayout Hidden = HiddenRowsLayout();
    TSubGroupPlan Plan;
    try {
        for (bool Opened = true; Opened;) {
            Plan = PlanSubGroup(ColIndex);
            Opened = false;
            const Integer Rows = RowCount();
            for (const TSubGroupPlan::THeader& Header : Plan.Headers) {
                for (const Integer Node : Header.Parents)
                    if (GetNodeState(Node)) ExpandNodeRows(RealRowIndex(Node));
                if ((Opened = RowCount() != Rows)) break;
            }
        }
        BeforeRowCountBlock(RowCount() + Integer(Plan.Headers.size()));
    } catch (...) {
        const TFlagScope Putting(FRowCountTold, true);
        RestoreHiddenRowsAfterLoad(Hidden);
        throw;
    }
    const bool Told = std::exchange(FRowCountTold, true);
    try {
        PlaceSubGroupHeaders(ColIndex, Plan);
    } catch (...) {
        FRowCountTold = Told;
        throw;
    }
    FRowCountTold = Told;
}

void TZirOvararIzazCore::PlaceSubGroupHeaders(Integer ColIndex, const TSubGroupPlan& Plan) {
    for (const auto& [Row, Own] : Plan.Emptied) {
        FSubGroupedCells.Keep(ColIndex, RealRowIndex(Row), Own);
        SetOwnTextUnderMerge(ColIndex, Row, String());
    }
    // The nodes around each header row count it among their sub-nodes and
    // cover it; their objects stay theirs while the rows move.
    std::map<TCellGraphic*, Integer> Grown;
    std::vector<Integer> Places, Reals, Levels;
    for (size_t k = 0; k < Plan.Headers.size(); ++k) {
        const TSubGroupPlan::THeader& Header = Plan.Headers[k];
        Places.push_back(Header.Before + Integer(k));
        Reals.push_back(Header.BeforeReal);
        Levels.push_back(Header.Parents.empty() ? -1 : GetNodeLevel(Header.Parents.front()));
        for (const Integer Node : Header.Parents) {
            UpdateSubNodeCount(Node, 1);
            ++Grown[NodeObject(Node)];
        }
    }
    InsertRowSet(Places, Reals);
    for (const auto& [Node, By] : Grown) {
        Node->SetCellIndex(Integer(std::clamp<Int64>(Int64(Node->CellIndex()) + By, 0, TotalRowCount())));
        WidenNodeSpanCeiling(Node->CellIndex());
    }
    const Integer NodeCol = FCellNode->NodeColumn();
    for (size_t k = 0; k < Plan.Headers.size(); ++k) {
        const Integer At = Places[k];
        if (Levels[k] >= 0 && NodeCol >= 0 && NodeCol < TotalColCount())
            CellProperties(NodeCol, At)->SetNodeLevel(Levels[k]);
        ShowSubGroupHeader(ColIndex, At, Plan.Headers[k].Caption);
        MakeSubGroupNode(ColIndex, At, RealRowsBetween(At, At + Plan.Headers[k].Rows));
    }
}

bool TZirOvararIzazCore::HasSubGroup(Integer ColIndex) const {
    if (FNodeCount <= 0) return false;
    for (Integer r = 0; r < TotalRowCount(); ++r)
        if (const TCellGraphic* Node = NodeObjectOfReal(r); Node && Node->CellVar() == ColIndex) return true;
    return false;
}

void TZirOvararIzazCore::EndGroupingsLeftWithoutHeaders() {
    // Group, UnGroup, SubGroup and SubUnGroup take their own header rows
    // out and in.
    if (FIsGrouping || FNodesGoing) return;
    TKelGridUndoRedo* Undo = UndoRedo();
    const std::vector<Integer> Held = Undo ? Undo->HeldColumns() : std::vector<Integer>();
    if (FGroupColumn < 0 && Held.empty() && FSubGroupedCells.Empty()) return;
    // The header rows left, shown or hidden: a walk ends once one of each
    // kind looked for is found. The node index finds them fast; what it
    // misses is looked for over every row before anything ends.
    std::set<Integer> Wanted(Held.begin(), Held.end()), SubColumns;
    for (const Integer c : FSubGroupedCells.Columns())
        Wanted.insert(c);
    bool Headers = FGroupColumn < 0;
    const auto Found = [&] { return Headers && SubColumns.size() == Wanted.size(); };
    const auto Look = [&](Integer Real) {
        if (const TCellGraphic* Node = NodeObjectOfReal(Real)) {
            Headers = Headers || Node->GroupHeader();
            if (Wanted.count(Node->CellVar())) SubColumns.insert(Node->CellVar());
        }
    };
    if (FNodeCount > 0) {
        for (const Integer r : NodeRows().Rows())
            if (Look(r); Found()) break;
        for (Integer r = 0; !Found() && r < TotalRowCount(); ++r)
            Look(r);
    }
    for (const Integer c : Held)
        if (!SubColumns.count(c)) Undo->ReleaseColumn(c);
    for (const Integer c : FSubGroupedCells.Columns())
        if (!SubColumns.count(c)) FSubGroupedCells.Forget(c);
    if (FGroupColumn < 0 || Headers) return;
    if (Undo) Undo->DropParked();
    // The merges the header rows split stand together again where their
    // cells do; the others' cells stand alone for good.
    LayTornMergesAgain(true);
    FGroupedCells.Clear();
    FGroupFilter.clear();
    FGroupSorted = false;
    FGroupColumnMerges.clear();
    FGroupAcrossMerges.clear();
    FGroupListed = {};
    FGroupColumn = -1;
    Invalidate();
}

void TZirOvararIzazCore::SetHiddenOwnText(TGridItem* Entry, Integer ACol, const String& Value) {
    TStrings* Items = Entry->Items();
    while (Items->Count() <= ACol)
        Items->Add(String());
    // A cell standing in for its merge's first one shows the merge's text
    // and holds its own aside.
    auto* P = dynamic_cast<TCellProperties*>(Items->Objects(ACol));
    if (P && P->HoldsOwnText()) {
        P->HoldOwnText(Value);
        return;
    }
    Items->SetStrings(ACol, Value);
    if (!P || !P->MergeFirst() || P->MergeTag() == 0) return;
    // The first cell's text is its merge's: while its row is hidden the
    // merge's next displayed cell in the column shows it, holding its own
    // aside, and hands it back when the row comes back.
    for (Integer r = 0; r < RowCount(); ++r)
        if (const TCellProperties* Q = RecordOf(ACol, r); Q && Q->MergeTag() == P->MergeTag()) {
            if (Q->HoldsOwnText()) TStringGrid::SetCells(ACol, r, Value);
            return;
        }
}

void TZirOvararIzazCore::SubUnGroup(Integer ColIndex) {
    // OnRowCountChange hears of the header rows going before any cell gets
    // its text back: a handler that raises leaves the sub-groups whole, and
    // the nodes opened for them contracted again.
    const THiddenRowsLayout Hidden = HiddenRowsLayout();
    THideRowsKeeper HiddenByUser(*this);
    try {
        ShowEveryRowUnfiltered();
        Integer Headers = 0;
        for (Integer r = FixedRows(); r < FooterRowsStart(); ++r)
            if (const TCellGraphic* N = NodeObject(r); N && N->CellVar() == ColIndex) ++Headers;
        BeforeRowCountBlock(RowCount() - Headers);
    } catch (...) {
        const TFlagScope Putting(FRowCountTold, true);
        RestoreHiddenRowsAfterLoad(Hidden);
        throw;
    }
    const bool Told = std::exchange(FRowCountTold, true);
    FIsGrouping = true;
    try {
        // Every row whose cell the sub-grouping emptied gets its own text
        // back, also one hidden meanwhile; the rows that came in since under
        // one of its nodes get the value of its caption. The rows under none
        // (a group's header comes first, or the column has no sub-group, or
        // it was taken apart already) and the rows hidden at the
        // sub-grouping keep their own.
        // A row whose own text the header's caption was made with takes the
        // caption as it stands (edited meanwhile or not), as a group's rows
        // take their group's caption.
        String t, MadeWith;
        // The rows before UnderEnd lie in the span of the last header met.
        Integer UnderEnd = -1;
        // The header rows go together after the walk: removed one by one,
        // each would move every row below it.
        const bool Together = GroupsInOnePass();
        std::vector<Integer> Going;
        TEnclosingNodes Around;
        // A header row going leaves its parent node one sub-node fewer, and
        // the parents above it down to the first level, as RemoveChildRow
        // counts them.
        const auto CountSubNodeGone = [this](const std::vector<TEnclosingNodes::TNode>& Parents) {
            for (size_t i = 0; i < Parents.size(); ++i) {
                if (i > 0 && (Parents[i - 1].Level <= 1 || Parents[i].Level >= Parents.front().Level)) break;
                if (GetNodeSpan(Parents[i].Row) > 1) UpdateSubNodeCount(Parents[i].Row, -1);
            }
        };
        for (Integer r = FixedRows(); r < FooterRowsStart();) {
            Around.Reach(r);
            TCellGraphic* N = NodeObject(r);
            if (N && N->CellVar() < 0) UnderEnd = -1;
            if (N && N->CellVar() == ColIndex) {
                UnderEnd = NodeSpanEnd(r);
                // Columns inserted since may stand between the column and
                // its captions.
                const Integer CaptionCol = SubGroupCaptionColumn(r);
                t = Cells(CaptionCol, r);
                MadeWith = N->MadeWithCaption();
                RemoveNode(RealRowIndex(r));
                if (FGrouping->MergeHeader())
                    SplitCells(CaptionCol, r);
                else
                    ResetGroupColors(r, true);
                if (!Together) {
                    RemoveChildRow(RealRowIndex(r));
                    --UnderEnd;
                    continue;
                }
                CountSubNodeGone(Around.Parents());
                Going.push_back(r++);
                continue;
            }
            if (N) Around.Push({r, NodeSpanEnd(r), GetNodeLevel(r)});
            // A node of the user's is a record: its emptied cell comes back.
            if (!IsGroupingNode(N) && !IsSummary(r)) {
                if (const std::optional<String>* Kept = FSubGroupedCells.Find(ColIndex, RealRowIndex(r))) {
                    if (*Kept)
                        SetOwnTextUnderMerge(ColIndex, r, r < UnderEnd && **Kept == MadeWith ? t : **Kept);
                } else if (r < UnderEnd && !N)
                    SetOwnTextUnderMerge(ColIndex, r, t);
            }
            ++r;
        }
        RemoveRowList(std::move(Going));
        for (Integer p = 0; p < NumHiddenRows(); ++p)
            if (const std::optional<String>* Kept = FSubGroupedCells.Find(ColIndex, HiddenItem(p)->Idx());
                Kept && *Kept)
                SetHiddenOwnText(HiddenItem(p), ColIndex, **Kept);
        FSubGroupedCells.Forget(ColIndex);
        if (UndoRedo()) UndoRedo()->ReleaseColumn(ColIndex);
        // The merges the sub-group header rows split stand together again.
        LayTornMergesAgain(false);
    } catch (...) {
        FIsGrouping = false;
        FRowCountTold = Told;
        throw;
    }
    FIsGrouping = false;
    FRowCountTold = Told;
    HiddenByUser.HideAgain();
    FilterAgainAfterRegrouping(Hidden);
}

// ---- Group calculations ----

std::vector<Double> TZirOvararIzazCore::GroupValues(Integer ACol, Integer FromRow, Integer ToRow) {
    // A row counts when its cell is no covered part of a merged area, it
    // is no header or summary row of a grouped grid and no filter suppresses
    // it; texts that are no number are left out.
    std::vector<Double> Values;
    const bool Grouped = FGroupColumn != -1;
    for (Integer r = FromRow; r <= ToRow; ++r) {
        if (!IsBaseCell(ACol, r) || IsRowOutOfView(r)) continue;
        if (Grouped && (IsNode(r) || IsSummary(r))) continue;
        try {
            Values.push_back(Floats(ACol, r));
        } catch (const EKelGridError&) {
        }
    }
    return Values;
}

void TZirOvararIzazCore::GroupCalc(Integer ColIndex, Integer Method) {
    for (Integer r = FixedRows(); r < RowCount();) {
        TCellGraphic* N = NodeObject(r);
        if (!N || N->CellBoolean()) {
            ++r;
            continue;
        }
        // The displayed rows of the group; its summary row follows them, and
        // a record there is never taken for it (no summary row: no result).
        const Integer End = std::max(NodeSpanEnd(r), r + 1);
        const Integer From = r + 1, To = End - 1, Rows = To - From + 1 - RowsOutOfView(From, To);
        const Integer Target = !FGrouping->Summary() ? r : IsSummary(End) ? End : RowCount();
        // A header's caption is all that is left of the grouped column's
        // values (UnGroup refills the column from it): no result replaces it,
        // nor goes into a cell of the merged header row that shows it.
        const Integer Caption =
            SubGroupCaptionColumn(r) >= 0 ? SubGroupCaptionColumn(r) : FGroupCaptionColumn;
        const bool OverCaption = Target == r && BaseCell(RealColIndex(ColIndex), r) == BaseCell(Caption, r);
        if (Target < RowCount() && !OverCaption) {
            const std::vector<Double> V = Method >= 1 && Method <= 4 ? GroupValues(ColIndex, From, To)
                                                                       : std::vector<Double>();
            Double Sum = 0;
            for (Double x : V) Sum += x;
            switch (Method) {
            case 1:
                SetFloats(ColIndex, Target, Sum);
                break;
            case 2:
                SetFloats(ColIndex, Target, Rows > 0 ? Sum / Rows : 0);
                break;
            case 3:
                SetFloats(ColIndex, Target, V.empty() ? 0 : *std::min_element(V.begin(), V.end()));
                break;
            case 4:
                SetFloats(ColIndex, Target, V.empty() ? 0 : *std::max_element(V.begin(), V.end()));
                break;
            case 5:
                SetInts(ColIndex, Target, Rows);
                break;
            case 6:
                SetFloats(ColIndex, Target, GroupCustomCalc(ColIndex, From, To));
                break;
            case 7: {
                std::set<String> Distinct;
                for (Integer i = From; i <= To; ++i)
                    if (!IsRowOutOfView(i))
                        Distinct.insert(AnsiUpperCase(GetFormattedCell(ColIndex, i)));
                SetFloats(ColIndex, Target, Double(Distinct.size()));
                break;
            }
            case 8: {
                const std::vector<Double> W = GroupValues(ColIndex, From, To);
                Double Mean = 0, Squares = 0;
                for (Double x : W) Mean += x;
                if (Rows > 0) Mean /= Rows;
                for (Double x : W) Squares += (x - Mean) * (x - Mean);
                SetFloats(ColIndex, Target, Rows > 0 ? std::sqrt(Squares / Rows) : 0);
                break;
            }
            default:
                break;
            }
        }
        r = End;
    }
}

void TZirOvararIzazCore::SetFooterCalc(Integer ACol, TColumnCalcType Calc) {
    // The footer's calculation kind lives in the record of its cell.
    if (!FFloatingFooter->Visible() || RowCount() < 1) return;
    if (TCellProperties* P = CellProperties(ACol, RowCount() - 1)) P->SetCalcType(Calc);
}

void TZirOvararIzazCore::GroupSum(Integer ColIndex) {
    GroupCalc(ColIndex, 1);
    SetFooterCalc(ColIndex, acSUM);
}

void TZirOvararIzazCore::GroupAvg(Integer ColIndex) {
    GroupCalc(ColIndex, 2);
    SetFooterCalc(ColIndex, acAVG);
}

void TZirOvararIzazCore::GroupMin(Integer ColIndex) {
    GroupCalc(ColIndex, 3);
    SetFooterCalc(ColIndex, acMIN);
}

void TZirOvararIzazCore::GroupMax(Integer ColIndex) {
    GroupCalc(ColIndex, 4);
    SetFooterCalc(ColIndex, acMAX);
}

void TZirOvararIzazCore::GroupCount(Integer ColIndex) {
    GroupCalc(ColIndex, 5);
    SetFooterCalc(ColIndex, acCOUNT);
}

Double TZirOvararIzazCore::GroupCustomCalc(Integer ACol, Integer FromRow, Integer ToRow) {
    Double Res = 0;
    if (OnGroupCalc) OnGroupCalc(this, ACol, FromRow, ToRow, Res);
    return Res;
}
