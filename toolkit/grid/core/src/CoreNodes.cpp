// Tree nodes: node rows with their span, level and state, contracting
// (hiding or suppressing the children) and expanding, the tree queries and
// the row inserts and removals that keep spans in step.
//
// A node's span counts real rows: while a nested node is contracted its
// children are hidden but still inside the span of every node around it.
// So the rows a node covers are always the real rows RealRowIndex(node) ..
// RealRowIndex(node) + span - 1, whatever is hidden among them.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/FlagScope.h"

#include <algorithm>
#include <limits>

namespace {

// BeginUpdate now, EndUpdate when the scope ends (also by an exception).
class TUpdateScope {
public:
    explicit TUpdateScope(TZirOvararIzazCore* AGrid) : FGrid(AGrid) { FGrid->BeginUpdate(); }
    ~TUpdateScope() { FGrid->EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TZirOvararIzazCore* FGrid;
};

} // namespace

// ---- Node objects and levels ----

TCellGraphic* TZirOvararIzazCore::NodeObject(Integer ARow) const {
    const Integer c = FCellNode->NodeColumn();
    if (ARow < 0 || ARow >= RowCount() || c < 0 || c >= TotalColCount()) return nullptr;
    auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(c, ARow));
    return G && G->CellType() == ctNode ? G : nullptr;
}

TCellGraphic* TZirOvararIzazCore::NodeObjectOfReal(Integer RealRow) const {
    const TGridItem* Entry = HiddenEntryOf(RealRow);
    if (!Entry) return NodeObject(DisplRowIndex(RealRow));
    const Integer c = FCellNode->NodeColumn();
    TStrings* Items = Entry->Items();
    if (c < 0 || c >= Items->Count() || c >= TotalColCount()) return nullptr;
    const auto* Props = static_cast<TCellProperties*>(Items->Objects(c));
    auto* G = Props ? dynamic_cast<TCellGraphic*>(Props->GraphicObject()) : nullptr;
    return G && G->CellType() == ctNode ? G : nullptr;
}

bool TZirOvararIzazCore::IsNode(Integer ARow) {
    return NodeObject(ARow) != nullptr;
}

bool TZirOvararIzazCore::IsSummary(Integer ARow) {
    if (ARow < 0 || ARow >= RowCount() || TotalColCount() < 1) return false;
    auto* G = dynamic_cast<TCellGraphic*>(GraphicObjects(0, ARow));
    return G && G->CellType() == ctSummary;
}

bool TZirOvararIzazCore::IsSummaryOfReal(Integer RealRow) {
    const TGridItem* Entry = HiddenEntryOf(RealRow);
    if (!Entry) return IsSummary(DisplRowIndex(RealRow));
    TStrings* Items = Entry->Items();
    if (Items->Count() < 1 || TotalColCount() < 1) return false;
    const auto* Props = static_cast<TCellProperties*>(Items->Objects(0));
    auto* G = Props ? dynamic_cast<TCellGraphic*>(Props->GraphicObject()) : nullptr;
    return G && G->CellType() == ctSummary;
}

void TZirOvararIzazCore::ShiftNodeLevels(Integer FromRow, Integer ToRow, Integer Delta, bool Absolute) {
    const Integer c = FCellNode->NodeColumn();
    if (c < 0 || c >= TotalColCount()) return;
    const Integer Last = std::min(ToRow, TotalRowCount() - 1);
    for (Integer r = std::max(FromRow, 0); r <= Last; ++r) {
        TCellProperties* P = nullptr;
        const bool Make = Absolute || Delta > 0;
        if (TGridItem* Entry = HiddenEntryOf(r)) {
            // A hidden row's record is parked with it.
            TStrings* Items = Entry->Items();
            if (c >= Items->Count()) continue;
            P = static_cast<TCellProperties*>(Items->Objects(c));
            if (!P && Make) {
                P = Create<TCellProperties>(this, c, r);
                P->SetAlignment(DefaultCellAlignment());
                Items->SetObjects(c, P);
            }
        } else {
            const Integer d = DisplRowIndex(r);
            P = Make ? CellProperties(c, d) : GetRawObject(c, d);
        }
        if (P) P->SetNodeLevel(Absolute ? Delta : std::max(0, P->NodeLevel() + Delta));
    }
}

void TZirOvararIzazCore::SetNodeCollapsed(Integer ARow, bool Value) {
    TCellGraphic* G = NodeObject(ARow);
    if (!G) return;
    G->SetCellBoolean(Value);
    // The painter draws a contracted node row's merged cells one row high:
    // those of the merges whose first cell is on the row (a cell of a merge
    // from a row above still names its first cell by its offset). A merge
    // reaching past the node's rows is not folded, nor one with rows hidden
    // among them: the rows the node hides leave it, as hidden rows do, and
    // take their places again when it opens.
    Integer End = 0; // the real row after the node's rows
    if (Value) {
        const Integer SpanEnd = NodeSpanEnd(ARow);
        End = G->CellIndex() > 0       ? RealRowIndex(ARow) + G->CellIndex()
              : SpanEnd < RowCount() ? RealRowIndex(SpanEnd)
                                     : TotalRowCount();
    }
    // Opening with none of its rows back beside it (another level keeps
    // them out of view), a folded merge would read its span over whatever
    // rows are displayed below: its rows keep its tag and their places in
    // it, to take them again when they come back.
    if (!Value && (ARow + 1 >= RowCount() || RealRowIndex(ARow + 1) != RealRowIndex(ARow) + 1))
        UnfoldNodeRowMerges(ARow);
    for (Integer c = 0; c < ColCount(); ++c)
        if (TCellProperties* P = GetRawObject(RealColIndex(c), ARow);
            P && (!Value || (P->IsBaseCell() && FoldsWithNode(ARow, RealColIndex(c), *P, End))))
            P->SetMergeCollaps(Value);
}

Integer TZirOvararIzazCore::NodeSpanEnd(Integer ARow) {
    TCellGraphic* G = NodeObject(ARow);
    if (!G) return ARow + 1;
    if (G->CellIndex() > 0) {
        // The displayed row after the last real row of the span.
        const Integer LastReal = RealRowIndex(ARow) + G->CellIndex() - 1;
        return std::min(DisplRowIndex(LastReal + 1), RowCount());
    }
    Integer e = ARow + 1;
    while (e < RowCount() && !NodeObject(e)) ++e;
    return e;
}

// ---- Adding and removing nodes ----

void TZirOvararIzazCore::AddNode(Integer ARow, Integer Span) {
    if (SpanCutsContractedNode(ARow, Span)) return;
    PlaceNode(ARow, Span);
}

bool TZirOvararIzazCore::SpanCutsContractedNode(Integer ARow, Integer Span) const {
    if (Span <= 0 || ARow < 0 || ARow >= TotalRowCount()) return false;
    // A contracted node goes under the new one whole or not at all: a span
    // ending among the rows a contraction keeps out of view would part them
    // from their node (the node this one replaces opens first).
    // (Only a row out of view can be under a contracted node: a row in view
    // answers at once, so many nodes are added without a look.)
    const Integer After = ARow + std::min(Span, TotalRowCount() - ARow);
    return After < TotalRowCount() && (IsHiddenRow(After) || IsRowOutOfView(DisplRowIndex(After))) &&
           ContractedNodeOver(After, ARow) >= 0;
}

void TZirOvararIzazCore::PlaceNode(Integer ARow, Integer Span) {
    if (Span <= 0 || ARow < 0 || ARow >= TotalRowCount() || IsHiddenRow(ARow)) return;
    const Integer a = DisplRowIndex(ARow);
    // A row out of view is not made a node, whichever way it went out: the
    // user would not see the row that takes the rows after it under it.
    if (IsRowOutOfView(a)) return;
    // A span reaches no further than the last real row.
    Span = std::min(Span, TotalRowCount() - ARow);
    const Integer c = FCellNode->NodeColumn();
    if (a < 0 || a >= RowCount() || c < 0 || c >= TotalColCount()) return;
    // Making a node row a node again replaces the old node and its levels;
    // a header row grouping made stays one.
    bool Header = false;
    Integer SubColumn = -1, Captions = -1;
    if (const TCellGraphic* Old = NodeObject(a)) {
        Header = Old->GroupHeader(), SubColumn = Old->CellVar(), Captions = Old->CaptionColumn();
        RemoveNodeObject(ARow);
        Invalidate();
    }
    TCellGraphic* G = CreateCellGraphic(c, a);
    if (!G) return;
    G->SetCellType(ctNode);
    G->SetCellAngle(a);
    G->SetCellBoolean(false);
    G->SetCellIndex(Span);
    WidenNodeSpanCeiling(Span);
    G->SetCellHAlign(haBeforeText);
    G->SetCellVAlign(vaCenter);
    G->SetCellErrFrom(0);
    G->SetCellVar(SubColumn);
    G->SetGroupHeader(Header);
    G->SetCaptionColumn(Captions);
    ShiftNodeLevels(ARow, ARow + Span - 1, 1);
    if (FNodeCount == 0) RepaintCol(DisplColIndex(c));
    ++FNodeCount;
    if (Col() == 0 && ColCount() > 1) SetCol(1);
}

void TZirOvararIzazCore::WidenNodeSpanCeiling(Integer Span) {
    FNodeSpanCeiling = Span > 0 ? std::max(FNodeSpanCeiling, Span) : std::numeric_limits<Integer>::max();
    FNodeRows.Forget();
}

void TZirOvararIzazCore::GrowNodeSpansOverNewRow(const std::vector<Integer>& Reals, Integer NewReal) {
    bool Kept = true;
    for (const Integer Real : Reals)
        Kept = Kept && NodeReach(Real) >= NewReal - 1;
    for (const Integer Real : Reals)
        if (TCellGraphic* G = NodeObject(DisplRowIndex(Real))) {
            G->SetCellIndex(Integer(std::clamp<Int64>(Int64(G->CellIndex()) + 1, 0, TotalRowCount())));
            if (Kept && G->CellIndex() > 0)
                FNodeSpanCeiling = std::max(FNodeSpanCeiling, G->CellIndex());
            else
                WidenNodeSpanCeiling(G->CellIndex());
        }
}

TZirOvararIzazCore::TNodesOverInsertion TZirOvararIzazCore::NodesOverInsertion(Integer From) {
    TNodesOverInsertion Over;
    // Grouping places its header and summary rows by the groups, and a
    // child row goes in under its node, with the spans made by them.
    if (FIsGrouping || FPlacingTreeRow || FNodeCount <= 0) return Over;
    // Rows put in after a node's row up to its last row join it, open or
    // contracted, and every node around it; rows put in at a node's row or
    // after its last row stay outside. A span of 0 reaches to the next node
    // and takes the rows in by itself. Rows put in at a summary row go in
    // before it, as the last rows of the group it sums: a record is never
    // taken for the summary row.
    const Integer At = From > 0 && IsSummaryOfReal(From) ? From - 1 : From;
    NodeRows().ForEachEnclosing(
        At, [this](Integer R) { return NodeReach(R); },
        [&](Integer R) {
            Over.Around.push_back(R);
            return true;
        });
    // Among the rows a contraction suppressed, the new rows are suppressed
    // too; among those it hid (at a contracted group's summary row), hidden.
    Over.Suppressing = ContractedNodeOver(At, -1, true) >= 0;
    Over.Hiding = !Over.Suppressing && At != From && ContractedNodeOver(At, -1, false) >= 0;
    return Over;
}

void TZirOvararIzazCore::TakeInsertedRowsIntoNodes(const TNodesOverInsertion& Over, Integer RowIndex,
                                                    Integer RCount) {
    // The node rows lie before the new rows: their real indexes stand. Each
    // reached over the new rows, so it covers the same nodes as before and
    // the node index stays as it is.
    for (const Integer Real : Over.Around)
        if (TCellGraphic* G = NodeObjectOfReal(Real)) {
            G->SetCellIndex(Integer(std::clamp<Int64>(Int64(G->CellIndex()) + RCount, 0, TotalRowCount())));
            FNodeSpanCeiling = std::max(FNodeSpanCeiling, G->CellIndex());
        }
    if (!Over.Around.empty()) {
        // Each node around them adds a level to the new rows.
        const Integer From = RealRowIndex(RowIndex);
        ShiftNodeLevels(From, From + RCount - 1, Integer(Over.Around.size()), true);
    }
    if (Over.Suppressing) SuppressRows(RowIndex, RowIndex + RCount - 1);
    if (Over.Hiding) {
        const Integer From = RealRowIndex(RowIndex);
        HideRowsAtLevel(From, From + RCount - 1, HiddenByNode);
    }
}

TNodeRowIndex& TZirOvararIzazCore::NodeRows() const {
    const Integer Column = FCellNode->NodeColumn();
    if (FNodeRows.Known() && FNodeRows.Column() == Column) return FNodeRows;
    std::vector<Integer> Rows;
    for (Integer Real = 0; Real < TotalRowCount(); ++Real)
        if (NodeObjectOfReal(Real)) Rows.push_back(Real);
    FNodeRows.Make(std::move(Rows), Column);
    return FNodeRows;
}

Integer TZirOvararIzazCore::NodeReach(Integer Real) const {
    const TCellGraphic* G = NodeObjectOfReal(Real);
    if (!G || G->CellIndex() <= 1) return Real;
    return Integer(std::min<Int64>(Int64(Real) + G->CellIndex() - 1, std::numeric_limits<Integer>::max()));
}

Integer TZirOvararIzazCore::ClosingSummaryRows(Integer NodeReal, Integer SpanEnd, Integer Limit) {
    return SpanEnd < std::min(Limit, TotalRowCount()) && ClosesGroupOf(NodeReal, SpanEnd) ? 1 : 0;
}

bool TZirOvararIzazCore::ClosesGroupOf(Integer NodeReal, Integer Real) {
    // Summary rows close the groups grouping made, not their sub-groups nor
    // the user's own nodes.
    const TCellGraphic* G = NodeObjectOfReal(NodeReal);
    return G && G->GroupHeader() && Real == NodeReach(NodeReal) + 1 && Real < TotalRowCount() &&
           IsSummaryOfReal(Real);
}

bool TZirOvararIzazCore::ClosesAGroup(Integer Real) {
    if (FNodeCount <= 0 || Real <= 0 || Real >= TotalRowCount() || !IsSummaryOfReal(Real)) return false;
    // The group's node covers the row before it (or stands there).
    bool Closes = ClosesGroupOf(Real - 1, Real);
    if (!Closes)
        NodeRows().ForEachEnclosing(
            Real - 1, [this](Integer R) { return NodeReach(R); },
            [&](Integer R) {
                Closes = ClosesGroupOf(R, Real);
                return !Closes;
            });
    return Closes;
}

Integer TZirOvararIzazCore::ContractedNodeOver(Integer Real, Integer Opening, bool SuppressingOnly) const {
    if (FNodeCount <= 0) return -1;
    const auto Contracted = [&](const TCellGraphic* G) {
        const TOutOfViewWay Way = ContractionWay(G);
        return SuppressingOnly ? Way == TOutOfViewWay::Suppressed : Way != TOutOfViewWay::None;
    };
    const auto Covers = [&](Integer R) {
        const TCellGraphic* G = R == Opening ? nullptr : NodeObjectOfReal(R);
        return Contracted(G) && NodeReach(R) >= Real;
    };
    // A few rows before it are looked at directly; a longer look (a row
    // deep in a long group, asked about once per row shown or hidden) goes
    // through the node index, made once and kept while rows are hidden and
    // shown, so that the cost per row does not grow with the span.
    if (FNodeSpanCeiling <= FShortNodeSpans && std::min(Real, FNodeSpanCeiling) <= ShortNodeWalk) {
        // A node further back than the longest span does not reach the row.
        const Integer Nearest = Integer(std::max<Int64>(Int64(Real) - FNodeSpanCeiling + 1, 0));
        for (Integer R = Real - 1; R >= Nearest; --R)
            if (Covers(R)) return R;
        return -1;
    }
    Integer Found = -1;
    TNodeRowIndex& Nodes = NodeRows();
    Nodes.ForEachEnclosing(
        Real, [this](Integer R) { return NodeReach(R); },
        [&](Integer R) {
            if (!Covers(R)) return true;
            Found = R;
            return false;
        });
    if (Found >= 0) return Found;
    // A span of 0 reaches to the next node: only the nearest node before
    // the row may cover it so.
    const auto Next = std::lower_bound(Nodes.Rows().begin(), Nodes.Rows().end(), Real);
    if (Next == Nodes.Rows().begin()) return -1;
    const Integer R = *std::prev(Next);
    const TCellGraphic* G = R == Opening ? nullptr : NodeObjectOfReal(R);
    return Contracted(G) && G->CellIndex() <= 0 ? R : -1;
}

std::vector<bool> TZirOvararIzazCore::UnderContractedNodes(const std::vector<Integer>& Reals, Integer Opening,
                                                           bool SuppressingOnly) {
    std::vector<bool> Under(Reals.size(), false);
    if (FNodeCount <= 0 || Reals.empty()) return Under;
    // Row by row while that costs less than a pass over every node row: a
    // row looks at no more rows before it than the longest span.
    if (Reals.size() <= size_t(DirectRestoreLimit) ||
        Int64(Reals.size()) * std::min(FNodeSpanCeiling, FShortNodeSpans) <= TotalRowCount()) {
        for (size_t i = 0; i < Reals.size(); ++i)
            Under[i] = ContractedNodeOver(Reals[i], Opening, SuppressingOnly) >= 0;
        return Under;
    }
    // One pass over the node rows: the spans of the outermost contracted
    // nodes (the ones nested in them lie inside). A span of 0 reaches to
    // the next node.
    Integer CoveredTo = -1;
    const std::vector<Integer>& Nodes = NodeRows().Rows();
    for (size_t k = 0; k < Nodes.size(); ++k) {
        const Integer R = Nodes[k];
        if (R <= CoveredTo || R == Opening) continue;
        const TCellGraphic* G = NodeObjectOfReal(R);
        const TOutOfViewWay Way = ContractionWay(G);
        if (Way == TOutOfViewWay::None || (SuppressingOnly && Way != TOutOfViewWay::Suppressed)) continue;
        CoveredTo = G->CellIndex() > 0     ? NodeReach(R)
                    : k + 1 < Nodes.size() ? Nodes[k + 1] - 1
                                           : TotalRowCount() - 1;
        for (auto It = std::upper_bound(Reals.begin(), Reals.end(), R); It != Reals.end() && *It <= CoveredTo;
             ++It)
            Under[size_t(It - Reals.begin())] = true;
    }
    return Under;
}

bool TZirOvararIzazCore::AnyNodeContracted() {
    if (FNodeCount <= 0) return false;
    for (const Integer R : NodeRows().Rows())
        if (const TCellGraphic* G = NodeObjectOfReal(R); G && G->CellBoolean()) return true;
    return false;
}

void TZirOvararIzazCore::RemoveNode(Integer ARow) {
    if (IsHiddenRow(ARow)) return;
    if (!NodeObject(DisplRowIndex(ARow))) return;
    ExpandNodeRows(ARow);
    // A header row grouping made stays as a plain row: the rows it headed
    // keep their values (grouping's own removals read the captions).
    if (!FIsGrouping) KeepValuesUnderGroupingHeader(DisplRowIndex(ARow), {}, true);
    RemoveNodeObject(ARow);
    Invalidate();
    EndGroupingsLeftWithoutHeaders();
}

void TZirOvararIzazCore::RemoveNodeObject(Integer ARow) {
    if (IsHiddenRow(ARow) || !NodeObject(DisplRowIndex(ARow))) return;
    ExpandNodeRows(ARow);
    const Integer a = DisplRowIndex(ARow);
    DropNodeObject(ARow, GetRawObject(FCellNode->NodeColumn(), a));
}

void TZirOvararIzazCore::DropNodeObject(Integer Real, TCellProperties* P) {
    auto* G = static_cast<TCellGraphic*>(P->GraphicObject());
    if (G->CellIndex() > 0) ShiftNodeLevels(Real, Real + G->CellIndex() - 1, -1);
    const bool Owned = P->GraphicOwned();
    P->SetGraphicObject(nullptr);
    if (Owned) Free(G);
    if (FNodeCount > 0) --FNodeCount;
}

void TZirOvararIzazCore::RecountNodes() {
    FNodeCount = 0;
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (const TCellGraphic* G = NodeObject(r)) {
            ++FNodeCount;
            WidenNodeSpanCeiling(G->CellIndex());
        }
    // The spans of nodes among hidden rows are not looked at.
    if (NumHiddenRows() > 0) WidenNodeSpanCeiling(0);
    if (FNodeCount > 0) RepaintCol(0);
    EndGroupingsLeftWithoutHeaders();
}

void TZirOvararIzazCore::RemoveAllNodes() {
    // Every node opens first as ExpandAll opens them (a folded merge
    // unfolds before its rows come back). Then the rows under nodes hidden
    // contracted come back too, so that a row-count handler that raises
    // finds every node still in place. (Under either filter type: rows at
    // that level are only ever those a contraction hid.)
    ExpandAll();
    if (NumHiddenRows() > 0) {
        std::vector<Integer> Positions;
        for (Integer p = 0; p < NumHiddenRows(); ++p)
            if (HiddenItem(p)->Level() == HiddenByNode) Positions.push_back(p);
        RestoreEntries(Positions);
    }
    {
        const TValueScope<bool> Going(FNodesGoing, true);
        for (Integer r = 0; r < RowCount(); ++r)
            if (NodeObject(r)) RemoveNode(RealRowIndex(r));
        // The nodes on hidden rows go too (HideRows hid them): those that
        // kept their rows in view 0 high give them their heights back first.
        OpenHiddenSuppressingNodes();
        const Integer c = FCellNode->NodeColumn();
        for (Integer p = 0; p < NumHiddenRows(); ++p)
            if (TGridItem* Entry = HiddenItem(p); NodeObjectOfReal(Entry->Idx()))
                DropNodeObject(Entry->Idx(), static_cast<TCellProperties*>(Entry->Items()->Objects(c)));
    }
    FNodesMaySuppress = false;
    Invalidate();
    EndGroupingsLeftWithoutHeaders();
}

// ---- Queries ----

bool TZirOvararIzazCore::GetNodeState(Integer ARow) {
    TCellGraphic* G = NodeObject(ARow);
    return G && G->CellBoolean();
}

void TZirOvararIzazCore::SetNodeState(Integer ARow, bool Value) {
    TCellGraphic* G = NodeObject(ARow);
    if (!G || G->CellBoolean() == Value) return;
    if (Value)
        ContractNode(RealRowIndex(ARow));
    else
        ExpandNode(RealRowIndex(ARow));
}

Integer TZirOvararIzazCore::GetNodeLevel(Integer ARow) {
    if (!NodeObject(ARow)) return -1;
    const TCellProperties* P = GetRawObject(FCellNode->NodeColumn(), ARow);
    return P ? P->NodeLevel() : 0;
}

Integer TZirOvararIzazCore::GetNodeSpan(Integer ARow) {
    TCellGraphic* G = NodeObject(ARow);
    return G ? G->CellIndex() : -1;
}

void TZirOvararIzazCore::SetNodeSpan(Integer ARow, Integer Span) {
    if (!NodeObject(ARow)) return;
    ChangeNodeSpan(ARow, std::min(Span, TotalRowCount() - RealRowIndex(ARow)), true);
    RepaintCol(DisplColIndex(FCellNode->NodeColumn()));
}

void TZirOvararIzazCore::UpdateNodeSpan(Integer ARow, Integer Delta) {
    if (TCellGraphic* G = NodeObject(ARow))
        ChangeNodeSpan(ARow, Integer(std::clamp<Int64>(Int64(G->CellIndex()) + Delta, 0, TotalRowCount())), false);
}

void TZirOvararIzazCore::ChangeNodeSpan(Integer ARow, Integer Span, bool SetLevels) {
    TCellGraphic* G = NodeObject(ARow);
    if (!G) return;
    const Integer Real = RealRowIndex(ARow);
    const bool Contracted = G->CellBoolean() && G->CellIndex() != Span;
    if (Contracted) ExpandNodeRows(Real);
    G->SetCellIndex(Span);
    WidenNodeSpanCeiling(Span);
    if (SetLevels) ShiftNodeLevels(Real, Real + Span - 1, GetNodeLevel(ARow), true);
    if (Contracted) ContractNode(Real);
}

std::vector<Integer> TZirOvararIzazCore::NodesCleared(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2) {
    std::vector<Integer> Reals;
    if (FNodeCount <= 0 || FClearTextOnly) return Reals;
    // ClearRect reads the columns as real ones, or as displayed ones with
    // FSaveHiddenCells.
    const Integer NodeCol = FCellNode->NodeColumn();
    const Integer Col = FSaveHiddenCells ? DisplColIndex(NodeCol) : NodeCol;
    if (Col < std::max(ACol1, 0) || Col > ACol2 || (FSaveHiddenCells && RealColIndex(Col) != NodeCol)) return Reals;
    const Integer First = std::max(ARow1, 0), Last = std::min(ARow2, RowCount() - 1);
    if (First > Last) return Reals;
    // The node index holds every node row by real row, hidden ones too.
    const std::vector<Integer>& Nodes = NodeRows().Rows();
    const Integer RealLast = RealRowIndex(Last);
    for (auto It = std::lower_bound(Nodes.begin(), Nodes.end(), RealRowIndex(First));
         It != Nodes.end() && *It <= RealLast; ++It)
        if (!HiddenEntryOf(*It)) Reals.push_back(*It);
    return Reals;
}

void TZirOvararIzazCore::UpdateSubNodeCount(Integer ARow, Integer Delta) {
    if (TCellGraphic* G = NodeObject(ARow)) G->SetCellErrFrom(std::max(0, G->CellErrFrom() + Delta));
}

Integer TZirOvararIzazCore::GetSubNodeCount(Integer ARow) {
    TCellGraphic* G = NodeObject(ARow);
    return G ? G->CellErrFrom() : 0;
}

Integer TZirOvararIzazCore::GetParentRow(Integer ARow) {
    if (FNodeCount <= 0 || ARow < 0 || ARow >= RowCount()) return -1;
    // A node row's parent has a lower level; any node may hold another row.
    const Integer Level = NodeObject(ARow) ? GetNodeLevel(ARow) : 65535;
    const Integer Real = RealRowIndex(ARow);
    const auto IsParent = [&](Integer r) {
        return r >= FixedRows() && r < ARow && NodeObject(r) && GetNodeLevel(r) < Level &&
               NodeSpanEnd(r) > ARow && RealRowIndex(r) < Real;
    };
    if (FNodeSpanCeiling <= FShortNodeSpans || Real <= FShortNodeSpans ||
        FNodeSpanCeiling == std::numeric_limits<Integer>::max()) {
        // A node further back than the longest span does not reach the row.
        // (A node whose span reaches to the next node may hold the row
        // without covering the nodes between, hidden ones: with no bound
        // each row before it is looked at.) A row among the first ones
        // looks at the few rows before it rather than have the node index
        // made (a pass over every row) after an edit made it forget.
        const Integer Nearest =
            DisplRowIndex(Integer(std::max<Int64>(Int64(Real) - FNodeSpanCeiling + 1, 0)));
        for (Integer r = ARow - 1; r >= std::max(FixedRows(), Nearest); --r)
            if (IsParent(r)) return r;
        return -1;
    }
    // The parent's span covers the row: it is among the nodes enclosing it,
    // nearest first.
    Integer Parent = -1;
    NodeRows().ForEachEnclosing(
        Real, [this](Integer R) { return NodeReach(R); },
        [&](Integer R) {
            if (HiddenEntryOf(R) || !IsParent(DisplRowIndex(R))) return true;
            Parent = DisplRowIndex(R);
            return false;
        });
    return Parent;
}

Integer TZirOvararIzazCore::GetNodeSpanType(Integer ARow) {
    if (NodeObject(ARow)) return 0;
    const Integer c = FCellNode->NodeColumn();
    if (ARow >= 0 && ARow < RowCount() - FFixedFooters - 1 && c >= 0 && c < TotalColCount()) {
        const TCellProperties* Next = GetRawObject(c, ARow + 1);
        const TCellProperties* This = GetRawObject(c, ARow);
        if (Next && Next->NodeLevel() >= (This ? This->NodeLevel() : 0)) return 2;
    }
    return 1;
}

// ---- Expanding and contracting ----

void TZirOvararIzazCore::ExpandNodeRows(Integer ARow) {
    if (IsHiddenRow(ARow)) return;
    const Integer b = DisplRowIndex(ARow);
    TCellGraphic* G = NodeObject(b);
    if (!G || !G->CellBoolean()) return;
    const Integer Span = G->CellIndex();
    const Integer OldTop = TopRow(), Record = KeepRowPlaces();
    bool& Disjunct = FMouseActions->PlainSettings().DisjunctRowSelect;
    const bool OldDisjunct = Disjunct;
    Disjunct = false;
    const TGridOptions OldOptions = Options();
    const bool RowSelectOn = OldOptions.Contains(goRowSelect);
    if (RowSelectOn) {
        TGridOptions Opts = OldOptions;
        Opts.Exclude(goRowSelect);
        SetOptions(Opts);
    }
    const Integer Before = RowCount();
    // The rows go back the way they went, whatever the filter type now is.
    const bool Suppressed = ContractionWay(G) == TOutOfViewWay::Suppressed;
    try {
        TUpdateScope Update(this);
        if (Suppressed) {
            // A node inside that hid its rows (contracted before the filter
            // type changed) gives them back first, to open with this one.
            std::vector<Integer> HidingInside;
            for (Integer r = b + 1, e = NodeSpanEnd(b); r < e; ++r)
                if (ContractedTheWay(r, false)) HidingInside.push_back(RealRowIndex(r));
            for (auto It = HidingInside.rbegin(); It != HidingInside.rend(); ++It)
                ExpandNodeRows(*It);
            SetNodeCollapsed(b, false);
            // The shown nodes inside open with it, and the rows of their
            // spans come back with its own, also where a span reaches past
            // this node's (the footer rows are never among them); a node
            // hidden contracted keeps its children.
            Integer e = NodeSpanEnd(b);
            for (Integer r = b + 1; r < e; ++r) {
                SetNodeCollapsed(r, false);
                if (NodeObject(r)) e = std::max(e, std::min(NodeSpanEnd(r), std::max(FooterRowsStart(), b + 1)));
            }
            const std::vector<Integer> Reals = RealRowsOf(b + 1, e - b - 1);
            const std::vector<bool> Under = UnderContractedNodes(Reals);
            // Only suppressed rows get their remembered heights back (a row
            // moved or inserted into the span keeps its own); rows the
            // filter suppressed when it was applied stay suppressed.
            for (Integer r = b + 1; r < e; ++r)
                if (RowHeights(r) == 0 && !Under[size_t(r - b - 1)] &&
                    !FRowFlags.Get(TRowFlags::rfFiltered, Reals[size_t(r - b - 1)]))
                    UnSuppressRow(r);
        } else {
            // The hidden rows between the node and the next displayed row, as
            // far as the span reaches (rows a filter hid after it stay).
            Integer Last = RealRowIndex(b + 1) - 1;
            if (Span > 0) Last = std::min(Last, ARow + Span - 1);
            // Only the rows the contraction hid come back: the levels of an
            // active filter stay.
            // The node row's merged cells open after the rows are back in
            // them.
            if (Last > ARow) {
                // As ExpandAll: the folded merges unfold before the rows
                // come back.
                UnfoldNodeRowMerges(b);
                ShowRowsHiddenByNode(ARow, Last);
            }
            SetNodeCollapsed(b, false);
        }
    } catch (...) {
        // A handler that raised before the rows came back leaves the node
        // contracted, and the options as they were.
        Disjunct = OldDisjunct;
        if (RowSelectOn) SetOptions(OldOptions);
        if (!Suppressed) SetNodeCollapsed(b, RowCount() == Before);
        throw;
    }
    Disjunct = OldDisjunct;
    if (RowSelectOn) {
        SetOptions(OldOptions);
        FollowCurrentRecord(Record);
        if (OldTop < RowCount()) SetTopRow(OldTop);
    }
    GiveSelectionPlaces();
    CalcFooter(-1);
}

void TZirOvararIzazCore::ExpandNode(Integer ARow) {
    if (IsHiddenRow(ARow)) return;
    if (FCellNode->ExpandOne()) {
        for (Integer r = FixedRows(); r < RowCount(); ++r) {
            TCellGraphic* G = NodeObject(r);
            if (!G || G->CellBoolean()) continue;
            const Integer Real = RealRowIndex(r);
            // The node itself and the nodes around it stay open.
            if (Real == ARow || (Real < ARow && ARow < Real + std::max(G->CellIndex(), 1))) continue;
            ContractNode(Real);
        }
    }
    ExpandNodeRows(ARow);
}

void TZirOvararIzazCore::ContractNode(Integer ARow) {
    if (IsHiddenRow(ARow)) return;
    HideInplaceEdit();
    const Integer a = DisplRowIndex(ARow);
    TCellGraphic* G = NodeObject(a);
    if (!G || G->CellBoolean()) return;
    // A node inside that suppressed its rows (contracted before the filter
    // type changed) gives them back first: hidden with this node's rows,
    // they come back at their own heights.
    if (FFilterType != ftSuppress)
        for (Integer b = NodeSpanEnd(a) - 1; b > a; --b)
            if (ContractedTheWay(b, true)) ExpandNodeRows(RealRowIndex(b));
    // A span reaching into the footer rows ends before them.
    const auto SpanEnd = [this](Integer Node) { return std::min(NodeSpanEnd(Node), std::max(FooterRowsStart(), Node + 1)); };
    {
        // A contracted node inside whose rows reach past this node's span
        // opens first, whichever way it keeps them out: opening with this
        // node, it could not give them back, and they would stay out of view
        // beside a node that does not cover them.
        // (By real row: rows a contraction hid have no displayed place.)
        const auto RealRowAt = [this](Integer D) { return D < RowCount() ? RealRowIndex(D) : TotalRowCount(); };
        const auto RealEnd = [&](Integer Node) {
            const Integer Span = NodeObject(Node)->CellIndex();
            const Integer End = Span > 0 ? RealRowIndex(Node) + Span : RealRowAt(NodeSpanEnd(Node));
            return std::min(End, RealRowAt(FooterRowsStart()));
        };
        for (Integer b = SpanEnd(a) - 1; b > a; --b)
            if (GetNodeState(b) && RealEnd(b) > RealEnd(a)) ExpandNodeRows(RealRowIndex(b));
    }
    // Contracted only now: the nodes inside open with their merges laid
    // over rows this node's state does not fold.
    SetNodeCollapsed(a, true);
    G->SetContractedBySuppressing(FFilterType == ftSuppress);
    FNodesMaySuppress = FNodesMaySuppress || FFilterType == ftSuppress;
    const Integer E = SpanEnd(a);
    if (FFilterType == ftSuppress) {
        const Integer Record = KeepRowPlaces();
        SuppressRows(a + 1, E - 1);
        FollowRowPlaces(Record);
    } else if (E > a + 1) {
        // A nested contracted node goes with its children and opens again
        // with its parent.
        // Its merges over the rows it hid take the form merges over hidden
        // rows have, so that they meet those rows again whichever way they
        // come back (folded, their spans read the rows displayed then).
        std::vector<Integer> Nested;
        for (Integer b = a + 1; b < E; ++b)
            if (GetNodeState(b)) Nested.push_back(b);
        for (const Integer b : Nested) {
            UnfoldNodeRowMerges(b);
            SetNodeCollapsed(b, false);
        }
        // A handler that refused or raised kept the rows shown: the nodes
        // keep the states they had (a nested node's merges stay unfolded,
        // as a column edit leaves them).
        auto KeepStates = [&] {
            SetNodeCollapsed(a, false);
            for (const Integer b : Nested)
                if (TCellGraphic* N = NodeObject(b)) N->SetCellBoolean(true);
        };
        const Integer Before = RowCount();
        try {
            HideRowsAtLevel(ARow + 1, RealRowIndex(E - 1), HiddenByNode);
        } catch (...) {
            if (RowCount() == Before) KeepStates();
            throw;
        }
        if (RowCount() == Before) KeepStates();
    }
    CalcFooter(-1);
}

void TZirOvararIzazCore::ToggleNode(Integer ARow) {
    if (IsHiddenRow(ARow)) return;
    TCellGraphic* G = NodeObject(DisplRowIndex(ARow));
    if (!G) return;
    if (G->CellBoolean())
        ExpandNode(ARow);
    else
        ContractNode(ARow);
}

void TZirOvararIzazCore::ShowEveryRowUnfiltered() {
    // Whatever a filter hid is shown too, so the grid is no longer filtered
    // (its conditions stay). A suppressed filter level hides nothing in the
    // store: it keeps its rows so, and the filter stays active.
    RestoreEveryEntry();
    if (!FilterLevelSuppressed()) FFilterActive = false;
    DropFilterLevelsTo(0);
    ExpandAll();
}

TZirOvararIzazCore::TOutOfViewWay TZirOvararIzazCore::ContractionWay(const TCellGraphic* Node) {
    if (!Node || !Node->CellBoolean()) return TOutOfViewWay::None;
    return Node->ContractedBySuppressing() ? TOutOfViewWay::Suppressed : TOutOfViewWay::Hidden;
}

bool TZirOvararIzazCore::ContractedTheWay(Integer ARow, bool Suppressing) {
    return ContractionWay(NodeObject(ARow)) == (Suppressing ? TOutOfViewWay::Suppressed : TOutOfViewWay::Hidden);
}

void TZirOvararIzazCore::OpenHiddenSuppressingNodes() {
    if (FNodeCount <= 0 || NumHiddenRows() == 0) return;
    std::vector<Integer> Opened;
    for (Integer p = 0; p < NumHiddenRows(); ++p) {
        const Integer Real = HiddenItem(p)->Idx();
        if (TCellGraphic* G = NodeObjectOfReal(Real); ContractionWay(G) == TOutOfViewWay::Suppressed) {
            G->SetCellBoolean(false);
            Opened.push_back(Real);
        }
    }
    if (Opened.empty()) return;
    // The displayed rows of their spans, and of the spans of the nodes
    // inside them reaching further (as a displayed node opens them), never
    // the footer rows.
    const std::vector<Integer> Nodes = NodeRows().Rows();
    const auto Reach = [&](Integer Node) {
        if (const TCellGraphic* G = NodeObjectOfReal(Node); G && G->CellIndex() <= 0) {
            const auto Next = std::upper_bound(Nodes.begin(), Nodes.end(), Node);
            return Next == Nodes.end() ? TotalRowCount() - 1 : *Next - 1;
        }
        return NodeReach(Node);
    };
    const Integer FooterReal =
        FooterRowsStart() < RowCount() ? RealRowIndex(FooterRowsStart()) : TotalRowCount();
    std::vector<Integer> Reals;
    Integer CoveredTo = -1;
    for (const Integer Node : Opened) {
        Integer End = std::min(Reach(Node), FooterReal - 1);
        for (Integer r = std::max(Node + 1, CoveredTo + 1); r <= End; ++r) {
            if (std::binary_search(Nodes.begin(), Nodes.end(), r))
                End = std::max(End, std::min(Reach(r), FooterReal - 1));
            if (!HiddenEntryOf(r)) Reals.push_back(r);
        }
        CoveredTo = std::max(CoveredTo, End);
    }
    const std::vector<bool> Under = UnderContractedNodes(Reals);
    TRowHeightsBatch Batch(*this);
    for (size_t i = 0; i < Reals.size(); ++i)
        if (const Integer D = DisplRowIndex(Reals[i]);
            !Under[i] && RowHeights(D) == 0 && !FRowFlags.Get(TRowFlags::rfFiltered, Reals[i]))
            UnSuppressRow(D);
}

void TZirOvararIzazCore::ExpandAll() {
    // The nodes that suppressed their rows open one by one (each leaves the
    // row count as it is), those hidden with their rows kept in view too;
    // then those that hid theirs, in one step.
    bool AnyHiding = false;
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (ContractedTheWay(r, true))
            ExpandNodeRows(RealRowIndex(r));
        else
            AnyHiding = AnyHiding || ContractedTheWay(r, false);
    OpenHiddenSuppressingNodes();
    if (FFilterType == ftSuppress && !AnyHiding) return;
    // Every displayed node opens; only the rows the contractions hid come
    // back, in one step. Rows hidden by HideRows or a filter stay hidden and
    // the filter stays on; a node hidden contracted keeps its children.
    std::vector<Integer> Opened;
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (TCellGraphic* G = NodeObject(r); G && G->CellBoolean()) {
            Opened.push_back(RealRowIndex(r));
            // Open for the look-up below; the merged cells of the node row
            // open once the rows are back in them.
            G->SetCellBoolean(false);
        }
    std::vector<Integer> Positions, Reals;
    for (Integer p = 0; p < NumHiddenRows(); ++p)
        if (HiddenItem(p)->Level() == HiddenByNode) {
            Positions.push_back(p);
            Reals.push_back(HiddenItem(p)->Idx());
        }
    const std::vector<bool> Under = UnderContractedNodes(Reals);
    std::erase_if(Positions, [&, i = size_t(0)](Integer) mutable { return Under[i++]; });
    // A merge folded on a node row takes the form of a merge with hidden
    // rows before its rows come back: those a filter or HideRows hid
    // meanwhile stay out, and the others take their own places in it.
    for (const Integer Real : Opened)
        UnfoldNodeRowMerges(DisplRowIndex(Real));
    const Integer Before = RowCount();
    try {
        RestoreEntries(Positions);
    } catch (...) {
        // A handler that raised before the rows came back: the nodes stay
        // contracted.
        if (RowCount() == Before)
            for (const Integer Real : Opened)
                if (TCellGraphic* G = NodeObject(DisplRowIndex(Real))) G->SetCellBoolean(true);
        throw;
    }
    if (!Positions.empty()) Invalidate();
    {
        TUpdateScope Update(this);
        for (const Integer Real : Opened)
            SetNodeCollapsed(DisplRowIndex(Real), false);
    }
    if (FFloatingFooter->Visible()) CalcFooter(-1);
}

void TZirOvararIzazCore::OpenNodesOverShownRows() {
    if (FNodeCount <= 0) return;
    // A node that suppressed its rows keeps them, and stays contracted.
    TUpdateScope Update(this);
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (ContractedTheWay(r, false) && NodeSpanEnd(r) > r + 1) SetNodeCollapsed(r, false);
}

void TZirOvararIzazCore::ContractAll() {
    if (FFilterType == ftSuppress) {
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (NodeObject(r) && !GetNodeState(r)) ContractNode(RealRowIndex(r));
        return;
    }
    bool AnyOpen = false;
    for (Integer r = FixedRows(); r < RowCount() && !AnyOpen; ++r) AnyOpen = NodeObject(r) && !GetNodeState(r);
    if (!AnyOpen) return;
    {
        TUpdateScope Update(this);
        ExpandAll();
        // The outermost nodes close over every row of their spans, the nested
        // nodes among them open (to open with their parents), all in one
        // close-up: node by node, each would move every row below it.
        std::vector<Integer> Heads, Rows;
        for (Integer r = FixedRows(); r < RowCount();) {
            if (!NodeObject(r)) {
                ++r;
                continue;
            }
            const Integer End = std::max(NodeSpanEnd(r), r + 1);
            Heads.push_back(r);
            for (Integer b = r + 1; b < End; ++b)
                Rows.push_back(b);
            r = End;
        }
        for (const Integer h : Heads) {
            SetNodeCollapsed(h, true);
            NodeObject(h)->SetContractedBySuppressing(false);
        }
        if (!Rows.empty()) {
            const Integer Before = RowCount();
            try {
                BeforeRowCountBlock(RowCount() - Integer(Rows.size()));
                HideDisplayedRowsAtLevel(Rows, HiddenByNode);
            } catch (...) {
                // A handler that raised kept the rows shown: the nodes stay open.
                if (RowCount() == Before)
                    for (const Integer h : Heads)
                        SetNodeCollapsed(h, false);
                throw;
            }
        }
    }
    CellControlsUpdate(false);
    CalcFooter(-1);
}

void TZirOvararIzazCore::UnSuppressAllOpenRows() {
    FSuppressedLevels.Clear();
    // The filter's judgement goes: the children of a contracted node, shown
    // or hidden, come back with it.
    FRowFlags.Clear(TRowFlags::rfFiltered);
    const Integer First = std::min(FixedRows(), RowCount());
    const std::vector<Integer> Reals = RealRowsOf(First, RowCount() - First);
    const std::vector<bool> Under = UnderContractedNodes(Reals);
    for (Integer r = First; r < RowCount(); ++r)
        if (!Under[size_t(r - First)] && RowHeights(r) == 0) SetRowHeights(r, RememberedRowHeight(r));
}

// ---- Rows in the tree ----

void TZirOvararIzazCore::InsertNormalRow(Integer ARow) {
    // InsertRows keeps the hidden rows after the new one in step.
    InsertRows(DisplRowIndex(ARow), 1, true);
}

void TZirOvararIzazCore::RemoveNormalRow(Integer ARow) {
    RemoveRows(ARow, 1);
}

TZirOvararIzazCore::TNodesOpened TZirOvararIzazCore::OpenNodesForNewRow(Integer P) {
    TNodesOpened Opened;
    if (P < 0) return Opened;
    UpdateSubNodeCount(P, 1);
    ExpandNode(RealRowIndex(P));
    Opened.Level = GetNodeLevel(P);
    Opened.Around.push_back(RealRowIndex(P));
    for (Integer Q = GetParentRow(P); Q >= 0; Q = GetParentRow(Q)) {
        UpdateSubNodeCount(Q, 1);
        ExpandNodeRows(RealRowIndex(Q));
        Opened.Around.push_back(RealRowIndex(Q));
    }
    return Opened;
}

void TZirOvararIzazCore::InsertChildRow(Integer ARow, Integer InsertAt) {
    if (IsHiddenRow(ARow)) return;
    Integer a = DisplRowIndex(ARow);
    if (a < 0 || a >= RowCount()) return;
    // A place outside the grid is refused before any span grows.
    if (const Int64 Target = Int64(a) + InsertAt; Target < 0 || Target > RowCount()) return;
    const Integer P = NodeObject(a) ? a : GetParentRow(a);
    // The node and the nodes around it; their spans grow once the row is in
    // (a span reaches no further than the rows there are).
    const auto [Around, Level] = OpenNodesForNewRow(P);
    if (P >= 0) a = DisplRowIndex(ARow);
    Integer At = a + InsertAt;
    // With the node's texts moving down, a node column other than the first
    // would take the node along: the node rows are looked for again.
    bool NodeRowsStay = true;
    if (NodeObject(a) && InsertAt == 0) {
        NodeRowsStay = FCellNode->NodeColumn() == 0;
        // The node row's texts and user objects move into the new child row;
        // the node row keeps its node with empty texts.
        At = a + 1;
        const TFlagScope Placing(FPlacingTreeRow, true);
        InsertRows(At, 1, true);
        for (Integer c = 0; c < TotalColCount(); ++c) {
            TStringGrid::SetCells(c, At, TStringGrid::Cells(c, a));
            TStringGrid::SetCells(c, a, String());
            if (c > 0 && Objects(c, a)) {
                SetObjects(c, At, Objects(c, a));
                SetObjects(c, a, nullptr);
            }
        }
    } else {
        const TFlagScope Placing(FPlacingTreeRow, true);
        InsertRows(At, 1, true);
    }
    // The new row lies after every node around it, which keep their places.
    if (!NodeRowsStay) FNodeRows.Forget();
    GrowNodeSpansOverNewRow(Around, RealRowIndex(At));
    if (P >= 0 && At >= 0 && At < RowCount() && FCellNode->NodeColumn() < TotalColCount())
        CellProperties(FCellNode->NodeColumn(), At)->SetNodeLevel(Level);
}

void TZirOvararIzazCore::OpenNodesOver(Integer Real) {
    for (Integer N = ContractedNodeOver(Real, -1, false); N >= 0; N = ContractedNodeOver(Real, -1, false)) {
        // The outermost contracted node over it opens first: an inner one
        // has no place in view until then.
        for (Integer Outer = N; Outer >= 0; Outer = ContractedNodeOver(N, -1, false)) N = Outer;
        if (IsHiddenRow(N)) return; // hidden by a filter or HideRows
        ExpandNodeRows(N);
        if (ContractionWay(NodeObjectOfReal(N)) != TOutOfViewWay::None) return; // a handler kept it
    }
}

void TZirOvararIzazCore::RemoveChildRow(Integer ARow) {
    // A child of a contracted node is reached by its real row: the nodes
    // over it open, whichever way they took it out of view. A row a filter
    // keeps out of view, hidden or suppressed, stays.
    if (ARow < 0 || ARow >= TotalRowCount()) return;
    OpenNodesOver(ARow);
    if (IsHiddenRow(ARow)) return;
    const Integer a = DisplRowIndex(ARow);
    if (a < 0 || a >= RowCount() || IsRowOutOfView(a)) return;
    Integer P = GetParentRow(a);
    if (P >= 0) {
        const Integer Level = GetNodeLevel(P);
        if (GetNodeSpan(P) > 1) UpdateSubNodeCount(P, -1);
        for (;;) {
            ExpandNodeRows(RealRowIndex(P));
            if (GetNodeLevel(P) <= 1) break;
            const Integer Q = GetParentRow(P);
            if (Q < 0 || GetNodeLevel(Q) >= Level) break;
            if (GetNodeSpan(Q) > 1) UpdateSubNodeCount(Q, -1);
            P = Q;
        }
    }
    // RemoveRows shrinks the spans around the row and moves the controls,
    // flags and hidden rows after it.
    RemoveRows(DisplRowIndex(ARow), 1);
}

void TZirOvararIzazCore::MarkSummaryRow(Integer ARow) {
    if (TCellGraphic* G = CreateCellGraphic(0, DisplRowIndex(ARow))) G->SetCellType(ctSummary);
}

// ---- The node button ----

bool TZirOvararIzazCore::IsInNodeButton(Integer ARow, Integer X) {
    if (!FMouseActions->Settings().PreciseNodeClick) return true;
    using namespace ZirOvararIzaz;
    const Integer x0 = CellRect(DisplColIndex(FCellNode->NodeColumn()), 0).Left;
    const TCellProperties* P = GetRawObject(FCellNode->NodeColumn(), ARow);
    const Integer v = P ? P->NodeLevel() : 0;
    const Integer Indent = FCellNode->NodeIndent();
    const Integer GlyphW = FCellNode->ExpandGlyph()->Empty() ? 0 : FCellNode->ExpandGlyph()->Width();
    Integer w = 4, m = 4;
    switch (FCellNode->NodeType()) {
    case cn3D: w = 6, m = 0; break;
    case cnGlyph: w = GlyphW / 2, m = GlyphW > 0 ? 2 : 0; break;
    case cnLeaf: w = 8, m = 2; break;
    case cnFlat:
    case cnXP: w = 4, m = 4; break;
    }
    if (BiDiMode() == bdLeftToRight) {
        const Integer d = X - x0;
        return m + (v - 1) * Indent < d && d < w + v * Indent;
    }
    Integer d = X - x0;
    if (VisibleRowCount() < RowCount() - FixedRows()) d += FScrollWidth;
    const Integer W = Width();
    return W - v * Indent - w - 2 <= d && d < W - (v - 1) * Indent;
}
