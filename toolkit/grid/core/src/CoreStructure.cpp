// Structure edits: inserting, removing and moving rows and columns, with the
// hidden rows, the parked cells of hidden rows, hidden columns, the row
// lists and the cell records kept in order.

#include "SizeSum.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/UndoRedo.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

namespace {

// A parked record goes as the grid's own records go: with the graphic the
// grid owns.
void FreeParkedRecord(TObject* Object) {
    auto* Props = static_cast<TCellProperties*>(Object);
    if (!Props) return;
    if (Props->GraphicOwned()) {
        TObject* Graphic = Props->GraphicObject();
        Props->SetGraphicObject(nullptr);
        Free(Graphic);
    }
    Free(Props);
}

// The last index of Count indexes from First, saturated at the largest
// index instead of wrapping round.
Integer LastOf(Integer First, Integer Count) {
    return SizeSum({First, Count, -1});
}

} // namespace

// ---- Rows ----

void TZirOvararIzazCore::InsertRows(Integer RowIndex, Integer RCount, bool UpdateCellControls) {
    if (RCount <= 0 || RowIndex < 0) return;
    // More rows than a grid holds are refused before anything changes.
    CheckCount(Int64(TotalRowCount()) + RCount);
    // The new rows go among the normal rows, whatever inserts (AddRow, a
    // paste, a program): at an index among the header rows they go in at
    // the first normal row, among or after the footer rows just above them.
    const Integer FirstNormal = std::min(FixedRows(), RowCount());
    RowIndex = std::clamp(RowIndex, FirstNormal, std::max(FooterRowsStart(), FirstNormal));
    // Told before anything changes: a handler that raises leaves every row
    // as it was.
    BeforeRowCountBlock(RowCount() + RCount);
    const Integer From = RealRowIndex(RowIndex);
    const TNodesOverInsertion Over = NodesOverInsertion(From);
    FRowFlags.Insert(From, RCount);
    // Hidden rows at or after the insertion keep their place after it.
    FHiddenRows->ShiftFrom(From, RCount);
    InsertRowsCore(RowIndex, RCount, UpdateCellControls);
    TakeInsertedRowsIntoNodes(Over, RowIndex, RCount);
}

void TZirOvararIzazCore::InsertRowSet(const std::vector<Integer>& Places) {
    // Each new row goes in before the real row that stands at its place
    // counted without the new rows, after the hidden rows before that one,
    // as InsertRows puts a row in.
    std::vector<Integer> Before;
    Before.reserve(Places.size());
    for (size_t k = 0; k < Places.size(); ++k)
        Before.push_back(RealRowIndex(Places[k] - Integer(k)));
    InsertRowSet(Places, Before);
}

void TZirOvararIzazCore::InsertRowSet(const std::vector<Integer>& Places,
                                      const std::vector<Integer>& Before) {
    if (Places.empty()) return;
    const Integer K = Integer(Places.size());
    CheckCount(Int64(TotalRowCount()) + K);
    BeforeRowCountBlock(RowCount() + K);
    FRowFlags.InsertBefore(Before);
    FHiddenRows->OpenUp(Before);
    // The displayed rows: one block goes in before the first place, and one
    // permutation carries each new row to its place.
    const Integer First = Places.front();
    InsertRowsCore(First, K, false);
    PermuteRows(First, OrderPlacingNewRows(Places));
    if (ControlList()->Count() > 0) CellControlsUpdate(false);
    ReownRows(First, RowCount() - 1);
    CellsChanged(Rect(0, First, ColCount() - 1, Places.back()));
    Invalidate();
}

void TZirOvararIzazCore::AddRow() {
    // The new row goes above the footer rows, which stay the last rows.
    InsertRows(RowCount(), 1);
}

bool TZirOvararIzazCore::NarrowToNormalRows(Integer& First, Integer& Last) const {
    First = std::max(First, FixedRows());
    Last = std::min(Last, FooterRowsStart() - 1);
    return First <= Last;
}

bool TZirOvararIzazCore::NarrowToNormalRealRows(Integer& First, Integer& Last) const {
    const auto [From, To] = NormalRealRows();
    First = std::max(First, From);
    Last = std::min(Last, To - 1);
    return First <= Last;
}

bool TZirOvararIzazCore::ClipToNormalRows(Integer& RowIndex, Integer& RCount) const {
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return false;
    Integer Last = LastOf(RowIndex, RCount);
    if (!NarrowToNormalRows(RowIndex, Last)) return false;
    RCount = Last - RowIndex + 1;
    return true;
}

TZirOvararIzazCore::TRowRuns TZirOvararIzazCore::CountedRowRuns(Integer First, Integer Count) const {
    TRowRuns Runs;
    if (Count <= 0 || First >= RowCount()) return Runs;
    if (!RowsMayBeOutOfView()) {
        Runs.emplace_back(First, std::min(LastOf(First, Count), RowCount() - 1));
        return Runs;
    }
    // The rows before row 0 count as rows in view.
    Integer Taken = Integer(std::clamp(-Int64(First), Int64(0), Int64(Count)));
    if (Taken > 0) Runs.emplace_back(First, First + Taken - 1);
    for (Integer r = std::max(First, 0); r < RowCount() && Taken < Count; ++r) {
        if (r != First && IsRowOutOfView(r)) continue;
        ++Taken;
        if (!Runs.empty() && Runs.back().second == r - 1)
            Runs.back().second = r;
        else
            Runs.emplace_back(r, r);
    }
    return Runs;
}

void TZirOvararIzazCore::RemoveRowRuns(const TRowRuns& Runs, const std::function<void(Integer, Integer)>& Remove) {
    for (auto Run = Runs.rbegin(); Run != Runs.rend(); ++Run) Remove(Run->first, Run->second - Run->first + 1);
}

void TZirOvararIzazCore::RemoveCountedRows(Integer RowIndex, Integer Count,
                                           const std::function<void(Integer, Integer)>& Remove) {
    if (RowIndex >= 0) RemoveRowRuns(CountedRowRuns(RowIndex, Count), Remove);
}

void TZirOvararIzazCore::ClearCountedRows(Integer ACol1, Integer RowIndex, Integer ACol2, Integer Count) {
    // The runs are those found before any row is cleared: a node cleared
    // away takes no row of its span into them.
    for (const auto& [First, Last] : CountedRowRuns(RowIndex, Count)) ClearRect(ACol1, RangeStart(First), ACol2, Last);
}

void TZirOvararIzazCore::RemoveRows(Integer RowIndex, Integer RCount) {
    RemoveCountedRows(RowIndex, RCount, [this](Integer First, Integer Count) {
        RemoveNormalRows(First, Count, THiddenChildren::OfContraction);
    });
}

void TZirOvararIzazCore::RemoveNormalRows(Integer RowIndex, Integer RCount, THiddenChildren Which) {
    // Displayed rows are removed as they are: each maps to its own real row,
    // and the hidden (also filtered-out) rows between them stay. The fixed
    // and footer rows stay fixed: only normal rows go.
    if (!ClipToNormalRows(RowIndex, RCount)) return;
    if (!RemoveRowsCore(RowIndex, RCount, true, true, Which)) return;
    FMaxRowCount = std::max(FMaxRowCount - RCount, RowCount());
    if (Row() >= RowCount() - FFixedFooters && FixedRows() < RowCount() - FFixedFooters) {
        // The current row steps above the footer rows.
        SetRowKeepingRowSelection(RowCount() - FFixedFooters - 1);
    }
}

Integer TZirOvararIzazCore::SuppressedBlockEnd(Integer From, Integer Count) {
    if (!FNodesMaySuppress) return From + Count;
    return NodeBlockEnd(From, Count, false);
}

Integer TZirOvararIzazCore::NodeBlockEnd(Integer From, Integer Count, bool OpenToo) {
    Integer End = From + Count;
    if (FNodeCount <= 0) return End;
    // A node's children end before the footer rows, which no node takes.
    for (Integer r = From; r < End; ++r) {
        // A node on a row out of view (under a node contracted the
        // suppressing way) fares as a hidden one: its span does not widen
        // the block.
        if (OpenToo ? NodeObject(r) != nullptr && (r == From || !IsRowOutOfView(r))
                    : ContractedTheWay(r, true)) {
            Integer SpanEnd = std::min(NodeSpanEnd(r), std::max(FooterRowsStart(), r + 1));
            // A moved group takes its summary row along.
            if (OpenToo && SpanEnd < FooterRowsStart())
                SpanEnd += ClosingSummaryRows(RealRowIndex(r), RealRowIndex(SpanEnd), TotalRowCount());
            End = std::max(End, SpanEnd);
        }
        // A node row hidden by HideRows between two rows of the block moves
        // with it, and so with the rows of its span.
        if (OpenToo && r > From) End = std::max(End, HiddenNodeSpanEnd(r, -1));
    }
    return End;
}

bool TZirOvararIzazCore::UnderSuppressingContraction(Integer D) const {
    if (FNodeCount <= 0 || !FNodesMaySuppress) return false;
    // The node index answers, as for the node holding a row: no walk over
    // the rows before D. A node row hidden by HideRows keeps the rows it
    // suppressed out of view all the same.
    return ContractedNodeOver(RealRowIndex(D), -1, true) >= 0;
}

bool TZirOvararIzazCore::MovesOnlyWithItsNode(Integer D) {
    // A summary row's one place is right after its group's rows, as a
    // child's is among its node's rows: it goes where its group goes, and
    // asked to move on its own it stays, as a child asked out of its node
    // stays inside it.
    return UnderSuppressingContraction(D) || (D >= 0 && D < RowCount() && ClosesAGroup(RealRowIndex(D)));
}

Integer TZirOvararIzazCore::ContractedChildrenEnd(Integer D) {
    if (FNodeCount <= 0 || !FNodesMaySuppress) return -1;
    return OutermostSpanEndHolding(D, -1, [this](Integer Real) {
        return !HiddenEntryOf(Real) && ContractionWay(NodeObjectOfReal(Real)) == TOutOfViewWay::Suppressed;
    });
}

Integer TZirOvararIzazCore::SpanEndOfNode(Integer Real) {
    if (HiddenEntryOf(Real)) return std::min(DisplRowIndex(NodeReach(Real) + 1), FooterRowsStart());
    const Integer Row = DisplRowIndex(Real);
    return std::min(NodeSpanEnd(Row), std::max(FooterRowsStart(), Row + 1));
}

Integer TZirOvararIzazCore::OutermostSpanEndHolding(Integer D, Integer After,
                                                    const std::function<bool(Integer)>& Counts) {
    const Integer Node = OutermostNodeHolding(D, After, Counts);
    return Node < 0 ? -1 : SpanEndOfNode(Node);
}

Integer TZirOvararIzazCore::OutermostNodeHolding(Integer D, Integer After,
                                                 const std::function<bool(Integer)>& Counts) {
    if (FNodeCount <= 0 || D < FixedRows() || D >= RowCount()) return -1;
    const Integer Real = RealRowIndex(D);
    // The nodes whose spans cover D's real row come from the node index,
    // nearest first, so the last one counted is the outermost; no row
    // without a node is looked at.
    Integer Holder = -1;
    TNodeRowIndex& Nodes = NodeRows();
    Nodes.ForEachEnclosing(
        Real, [this](Integer R) { return NodeReach(R); },
        [&](Integer R) {
            if (R <= After) return false;
            if (NodeObjectOfReal(R) && Counts(R) && SpanEndOfNode(R) > D) Holder = R;
            return true;
        });
    if (Holder >= 0) return Holder;
    // A shown node with a span of 0 reaches to the next node row: only the
    // nearest node before D may hold it so.
    const auto Next = std::lower_bound(Nodes.Rows().begin(), Nodes.Rows().end(), Real);
    if (Next == Nodes.Rows().begin()) return -1;
    const Integer R = *std::prev(Next);
    const TCellGraphic* G = NodeObjectOfReal(R);
    if (R <= After || R < RealRowIndex(FixedRows()) || !G || G->CellIndex() > 0 || HiddenEntryOf(R) || !Counts(R))
        return -1;
    return SpanEndOfNode(R) > D ? R : -1;
}

Integer TZirOvararIzazCore::NodeHolding(Integer D) {
    if (FNodeCount <= 0) return -1;
    const Integer Real = RealRowIndex(std::min(D, RowCount()));
    // Going up, the first node reaching past D is the innermost. A node row
    // hidden by HideRows still holds its span. While no node index is kept,
    // a few rows before D are looked at directly (nothing made for them);
    // further the node index answers, made once and kept while sibling
    // blocks change places, so that a row far from its node costs no walk
    // over every row before it. A kept index answers for the near rows too:
    // each of the moves that ask here several times would otherwise look at
    // every row of that walk.
    const bool Indexed = FNodeRows.Known() && FNodeRows.Column() == FCellNode->NodeColumn();
    const Integer Nearest = std::max(FixedRows(), Indexed ? Real : Real - ShortNodeWalk);
    for (Integer R = Real - 1; R >= Nearest; --R)
        if (NodeObjectOfReal(R))
            if (HiddenEntryOf(R) ? NodeReach(R) >= Real : NodeSpanEnd(DisplRowIndex(R)) > D) return R;
    if (Nearest == FixedRows()) return -1;
    TNodeRowIndex& Nodes = NodeRows();
    // A shown node with a span of 0 reaches to the next shown node row: only
    // the nearest shown node before D may hold it so; a node row hidden
    // nearer than it holds D by its own span.
    for (auto It = std::lower_bound(Nodes.Rows().begin(), Nodes.Rows().end(), Real);
         It != Nodes.Rows().begin();) {
        const Integer R = *--It;
        const TCellGraphic* G = NodeObjectOfReal(R);
        if (!G) continue;
        if (HiddenEntryOf(R)) {
            if (NodeReach(R) >= Real) return R >= FixedRows() ? R : -1;
            continue;
        }
        if (G->CellIndex() <= 0) return R >= FixedRows() ? R : -1;
        break;
    }
    // Otherwise the innermost node whose span reaches D.
    Integer Holder = -1;
    Nodes.ForEachEnclosing(
        Real, [this](Integer R) { return NodeReach(R); },
        [&](Integer R) {
            Holder = R;
            return false;
        });
    return Holder >= FixedRows() ? Holder : -1;
}

Integer TZirOvararIzazCore::HiddenNodeSpanEnd(Integer D, Integer After) {
    if (FNodeCount <= 0 || NumHiddenRows() == 0 || D < FixedRows() || D >= FooterRowsStart()) return -1;
    const Integer Real = RealRowIndex(D);
    const Integer From = std::max(D > 0 ? RealRowIndex(D - 1) + 1 : 0, After + 1);
    // The first node reaching D is the outermost of the hidden ones.
    for (Integer p = HiddenInsertPos(From), End = HiddenInsertPos(Real); p < End; ++p)
        if (const Integer R = HiddenItem(p)->Idx(); NodeObjectOfReal(R) && NodeReach(R) >= Real)
            return std::min(DisplRowIndex(NodeReach(R) + 1), FooterRowsStart());
    return -1;
}

TZirOvararIzazCore::TSiblingRows TZirOvararIzazCore::SiblingRowsOf(Integer From) {
    TSiblingRows Rows{-1, FixedRows(), FooterRowsStart()};
    if (const Integer P = NodeHolding(From); P >= 0) {
        const Integer End = HiddenEntryOf(P) ? DisplRowIndex(NodeReach(P) + 1) : NodeSpanEnd(DisplRowIndex(P));
        Rows = {P, DisplRowIndex(P + 1), std::min(End, Rows.End)};
    }
    return Rows;
}

Integer TZirOvararIzazCore::RowInViewFrom(Integer Row, Integer End) const {
    while (Row < End && IsRowOutOfView(Row)) ++Row;
    return Row;
}

Integer TZirOvararIzazCore::RowsInViewPast(Integer Row, Integer Count, Integer End) const {
    for (Row = RowInViewFrom(Row, End); Count > 0 && Row < End; --Count)
        Row = RowInViewFrom(Row + 1, End);
    return Row;
}

Integer TZirOvararIzazCore::RowsInViewBetween(Integer From, Integer To) const {
    Integer Count = 0;
    for (Integer r = From; r < To; ++r) Count += !IsRowOutOfView(r);
    return Count;
}

Integer TZirOvararIzazCore::MovingBlockEnd(Integer From, Integer Count, Integer SiblingsEnd) {
    // From and the next Count - 1 rows in view, with the rows out of view
    // among and after them and every row of their nodes' spans, up to the
    // next row in view among the siblings.
    Integer End = From + 1;
    for (Integer InView = 1; InView < Count; ++InView) {
        const Integer Next = RowInViewFrom(End, SiblingsEnd);
        if (Next >= SiblingsEnd) break;
        End = Next + 1;
    }
    End = std::min(NodeBlockEnd(From, End - From, !FSwappingRows), SiblingsEnd);
    return RowsAlongEnd(End, SiblingsEnd);
}

Integer TZirOvararIzazCore::MovingRowsEnd(Integer First, Integer Last) {
    const Integer SiblingsEnd = FSwappingRows ? FooterRowsStart() : SiblingRowsOf(First).End;
    return MovingBlockEnd(First, RowsInViewBetween(First, Last + 1), SiblingsEnd);
}

Integer TZirOvararIzazCore::RowsAlongEnd(Integer Row, Integer End) {
    // A node row out of view, hidden or kept 0 high, holds the rows after
    // it, whichever way they are out of view: they stay with it, as it stays.
    // Without nodes: every row out of view up to the next one in view.
    if (FNodeCount <= 0) return RowInViewFrom(Row, End);
    while (Row < End && IsRowOutOfView(Row) && !NodeObject(Row) && !HiddenNodeRowBefore(Row)) ++Row;
    return Row;
}

bool TZirOvararIzazCore::HiddenNodeRowBefore(Integer D) {
    if (FNodeCount <= 0 || NumHiddenRows() == 0 || D <= 0) return false;
    for (Integer p = HiddenInsertPos(RealRowIndex(D - 1) + 1), End = HiddenInsertPos(RealRowIndex(D)); p < End; ++p)
        if (NodeObjectOfReal(HiddenItem(p)->Idx())) return true;
    return false;
}

Integer TZirOvararIzazCore::LandingAmongSiblings(Integer From, Integer Count, Integer Before) {
    // A record entering another node's span would become that node's child
    // (a group's record would take that group's value), and one leaving its
    // node's span would leave the node: a block moves among the rows of the
    // node holding it.
    const TSiblingRows Siblings = FSwappingRows ? TSiblingRows{-1, FixedRows(), FooterRowsStart()}
                                                : SiblingRowsOf(From);
    Before = std::clamp(Before, Siblings.First, Siblings.End);
    // The rows out of view before a row in view are the row's above them:
    // the block lands before a row in view. Landing inside a sibling's span,
    // it goes after it: after the outermost node among the siblings (shown,
    // or its row hidden by HideRows) whose span holds the row at Before. A
    // node row hidden just after that span holds the rows after it, so
    // this is asked again. While rows swap places only the suppressed
    // children of contracted nodes are stepped over.
    while (Before < Siblings.End) {
        const Integer InView = RowInViewFrom(Before, Siblings.End);
        Integer End = InView >= Siblings.End ? -1
                      : FSwappingRows
                          ? ContractedChildrenEnd(InView)
                          : OutermostSpanEndHolding(InView, Siblings.Parent, [](Integer) { return true; });
        // Nothing lands between a group's rows and its summary row.
        if (InView < Siblings.End && IsSummary(InView)) End = std::max(End, InView + 1);
        if (InView == Before && End <= Before) break;
        Before = std::max(InView, std::min(End, Siblings.End));
    }
    // A block that would pass over rows out of view alone stays where it
    // is, as one passing over hidden rows does.
    if (Before > From && RowInViewFrom(From + Count, Before) >= Before) Before = From;
    return Before <= From ? Before : Before - Count;
}

std::vector<Integer> TZirOvararIzazCore::HiddenChildrenOf(const std::vector<Integer>& Rows,
                                                          THiddenChildren Which) {
    std::vector<Integer> Reals;
    const bool InSpan = Which != THiddenChildren::OfContraction;
    if (FNodeCount <= 0 || NumHiddenRows() == 0) return Reals;
    for (const Integer d : Rows) {
        TCellGraphic* G = NodeObject(d);
        if (!G) continue;
        // A node that suppressed its rows goes with its whole span (those
        // rows are displayed, and removed with it), so every hidden row the
        // span covers goes too, as under a node that hid them.
        const TOutOfViewWay Way = ContractionWay(G);
        const bool WholeSpan = InSpan || Way == TOutOfViewWay::Suppressed;
        if (Way != TOutOfViewWay::Hidden && !WholeSpan) continue;
        // Every row between a contracted node and the next displayed row is
        // hidden; those the span reaches are the node's. Cut with the whole
        // span, the node takes every hidden row the span covers.
        const Integer Real = RealRowIndex(d);
        Integer Last = G->CellBoolean() ? RealRowIndex(d + 1) - 1 : Real;
        if (G->CellIndex() > 0) Last = WholeSpan ? NodeReach(Real) : std::min(Last, NodeReach(Real));
        if (Which == THiddenChildren::InUnit) Last += ClosingSummaryRows(Real, Last + 1, TotalRowCount());
        for (Integer p = HiddenInsertPos(Real + 1), End = HiddenInsertPos(RowAfter(Last)); p < End; ++p)
            Reals.push_back(HiddenItem(p)->Idx());
    }
    // Nested spans name a row more than once.
    std::sort(Reals.begin(), Reals.end());
    Reals.erase(std::unique(Reals.begin(), Reals.end()), Reals.end());
    return Reals;
}

void TZirOvararIzazCore::RemoveHiddenChildren(const std::vector<Integer>& Rows, THiddenChildren Which) {
    const std::vector<Integer> Reals = HiddenChildrenOf(Rows, Which);
    if (Reals.empty()) return;
    std::vector<Integer> Positions;
    Positions.reserve(Reals.size());
    for (const Integer r : Reals) Positions.push_back(HiddenInsertPos(r));
    RowsLeaveDisplay(Reals, true);
    const Integer NodeCol = FCellNode->NodeColumn();
    for (const Integer p : Positions) {
        TStrings* Items = HiddenItem(p)->Items();
        // A nested node goes with its row.
        if (NodeCol >= 0 && NodeCol < Items->Count())
            if (auto* Props = static_cast<TCellProperties*>(Items->Objects(NodeCol)))
                if (auto* G = dynamic_cast<TCellGraphic*>(Props->GraphicObject()); G && G->CellType() == ctNode)
                    FNodeCount = std::max<Integer>(FNodeCount - 1, 0);
        for (Integer c = 0; c < Items->Count(); ++c) {
            FreeParkedRecord(Items->Objects(c));
            Items->SetObjects(c, nullptr);
        }
    }
    FHiddenRows->DeleteItems(Positions);
    FHiddenRows->CloseUp(Reals);
}

void TZirOvararIzazCore::RemoveRowsEx(Integer RowIndex, Integer RCount) {
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
    // The heights go with their rows, as with every other removal: a row
    // below keeps its own height (a suppressed row its zero height). Rows
    // being hidden are the displayed rows given.
    if (FHidingRows) {
        RemoveRowsCore(RowIndex, RCount, false, false);
        return;
    }
    RemoveCountedRows(RowIndex, RCount, [this](Integer First, Integer Count) {
        if (ClipToNormalRows(First, Count) && RemoveRowsCore(First, Count, true, true))
            FMaxRowCount = std::max(FMaxRowCount - Count, RowCount());
    });
}

void TZirOvararIzazCore::DeleteRows(Integer ARow, Integer ACount) {
    // Every real column's records go, hidden columns included; the fixed
    // and footer rows stay, as with RemoveRows.
    RemoveCountedRows(ARow, ACount, [this](Integer First, Integer Count) {
        if (ClipToNormalRows(First, Count)) RemoveRowsCore(First, Count, true, true);
    });
}

void TZirOvararIzazCore::RemoveRowList(TIntList* RowList) {
    if (!RowList) return;
    std::vector<Integer> Rows;
    for (Integer i = 0; i < RowList->Count(); ++i) Rows.push_back(RowList->Items(i));
    RemoveRowList(std::move(Rows));
}

void TZirOvararIzazCore::RemoveRowList(std::vector<Integer> Rows) {
    // Only normal rows that follow the ones before them count: the fixed
    // rows and the footer rows stay whatever list is given (a check, a
    // selection, a program).
    size_t Kept = 0;
    const Integer First = FixedRows(), Past = FooterRowsStart();
    for (const Integer d : Rows)
        if (d >= First && d < Past && (Kept == 0 || d > Rows[Kept - 1])) Rows[Kept++] = d;
    Rows.resize(Kept);
    if (Rows.empty()) return;
    // The children a contracted node suppressed are rows of the grid: they
    // go with their node, as with RemoveRows.
    if (FNodeCount > 0 && FNodesMaySuppress) {
        std::vector<Integer> Whole;
        for (const Integer d : Rows)
            for (Integer r = std::max(d, Whole.empty() ? d : Whole.back() + 1); r < SuppressedBlockEnd(d, 1);
                 ++r)
                Whole.push_back(r);
        Rows.swap(Whole);
    }
    // Told before anything changes: a handler that raises leaves every row
    // as it was.
    const bool EveryRow = Integer(Rows.size()) >= RowCount();
    BeforeRowCountBlock(RowCount() - Integer(Rows.size()) + (EveryRow ? 1 : 0));
    // A contracted node takes the rows hidden under it along.
    ShrinkSpansForRemoval(Rows);
    RemoveHiddenChildren(Rows);
    const std::set<Integer> Split = HandSplitMergeTextsOn(Rows);
    ShowKeptMergeTextsOfLeavingRows(Rows);
    HandStandInTextsBack(Rows);
    HandMergesOnToHiddenRows(Rows);
    // The grid keeps one row: given every row, the first is emptied instead.
    if (EveryRow) {
        ClearCellPropsRange(0, Rows.front(), TotalColCount() - 1, Rows.front());
        for (Integer c = 0; c < TotalColCount(); ++c) TStringGrid::SetCells(c, Rows.front(), String());
        ResetRowFlags(RealRowIndex(Rows.front()));
        DropCellControls({RealRowIndex(Rows.front())});
        Rows.erase(Rows.begin());
        if (Rows.empty()) {
            EndGroupingsLeftWithoutHeaders();
            return;
        }
    }
    // The node objects of the removed rows go with their records.
    if (FNodeCount > 0) {
        for (Integer d : Rows)
            if (IsNode(d)) --FNodeCount;
        FNodeCount = std::max<Integer>(FNodeCount, 0);
    }
    for (Integer d : Rows) ClearCellPropsRange(0, d, TotalColCount() - 1, d);
    CloseUpRows(Rows, true);
    EndSplitMergesLeftInOneCell(Split);
    FMaxRowCount = std::max(FMaxRowCount - Integer(Rows.size()), RowCount());
    if (Row() >= RowCount()) SetRowKeepingRowSelection(RowCount() - 1);
    CellControlsUpdate(false);
    CellsChanged(Rect(0, Rows.front(), ColCount() - 1, RowCount()));
    Invalidate();
    EndGroupingsLeftWithoutHeaders();
}

void TZirOvararIzazCore::RemoveDuplicates(Integer ACol, bool DoCase) {
    const Integer C = RealColIndex(ACol);
    std::set<String> Seen;
    TIntList Rows(0, 0);
    BeginUpdate();
    try {
        // Only the rows in view: rows out of view are passed over, as rows a
        // filter or a contraction hides.
        for (Integer r = FixedRows(); r < FooterRowsStart(); ++r) {
            if (IsRowOutOfView(r)) continue;
            const String Text = Cells(C, r);
            if (!Seen.insert(DoCase ? Text : UpperCase(Text)).second) Rows.Add(r);
        }
        RemoveRowList(&Rows);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

Integer TZirOvararIzazCore::MoveRows(Integer FromIndex, Integer ToIndex, Integer Count) {
    // A target outside the grid or among the fixed rows changes nothing, as
    // with MoveRow; RowCount() stands for "after the last row". Only rows
    // between the fixed and the footer rows move, and they stay there.
    const Integer BodyEnd = FooterRowsStart();
    if (FromIndex == ToIndex || Count <= 0 || !IsMovableRow(FromIndex) || ToIndex < FixedRows() ||
        ToIndex > RowCount())
        return FromIndex;
    ToIndex = std::min(ToIndex, BodyEnd);
    // Nodes stay whole: a suppressed child moves only with its node, a
    // group's summary row only with its group, and a node row with every
    // row of its span. The block ends with the rows of
    // the node holding it. Rows out of view count as hidden rows do: Count
    // counts the rows in view, and those out of view after them go along.
    if (MovesOnlyWithItsNode(FromIndex)) return FromIndex;
    const Integer SiblingsEnd = FSwappingRows ? BodyEnd : SiblingRowsOf(FromIndex).End;
    const Integer End = MovingBlockEnd(FromIndex, Count, SiblingsEnd);
    // The block lands just before the row that stood at ToIndex when a row
    // in view lies between them; otherwise at ToIndex counted without the
    // block: past as many rows in view after it as lie from FromIndex to
    // ToIndex.
    Integer Before = ToIndex;
    if (ToIndex > FromIndex && RowInViewFrom(End, ToIndex) >= ToIndex)
        Before = RowsInViewPast(End, RowsInViewBetween(FromIndex, ToIndex), BodyEnd);
    const Integer Current = Row(), D = LandingAmongSiblings(FromIndex, End - FromIndex, Before);
    RelocateRows(FromIndex, End - FromIndex, D);
    CurrentRowFollowsMove(Current, FromIndex, End - FromIndex, D);
    return D;
}

void TZirOvararIzazCore::RelocateRows(Integer From, Integer Count, Integer D, Integer RealStart) {
    if (Count <= 0 || (D == From && (RealStart < 0 || RealStart == RealRowIndex(From)))) return;
    TNodeRowIndex Nodes = RenumberForMove(From, Count, D, RealStart);
    MoveRowBlock(From, Count, D);
    FNodeRows = std::move(Nodes);
    ReownRows(std::min(From, D), std::max(From, D) + Count - 1);
    if (ControlList()->Count() > 0) CellControlsUpdate(false);
    CellsChanged(Rect(0, std::min(From, D), ColCount() - 1, std::max(From, D) + Count));
    Invalidate();
}

// ---- Columns ----

void TZirOvararIzazCore::EmptyParkedCellsPast(Integer Cols) {
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TStrings* Items = HiddenItem(i)->Items();
        for (Integer c = Items->Count() - 1; c >= Cols; --c) {
            FreeParkedRecord(Items->Objects(c));
            Items->Delete(c);
        }
    }
}

void TZirOvararIzazCore::OpenNodesOfLeavingColumns(Integer First, Integer End) {
    // The nodes live in the node column: were it to go with them, the rows
    // their contraction hid could never be shown again.
    const Integer NodeCol = FCellNode->NodeColumn();
    if (FNodeCount <= 0 || NodeCol < First || NodeCol >= End) return;
    // The rows HideRows hid stay hidden.
    THideRowsKeeper HiddenByUser(*this);
    ShowEveryRowUnfiltered();
    RemoveAllNodes();
    HiddenByUser.HideAgain();
}

void TZirOvararIzazCore::TakeApartSubGroupsOfLeavingColumns(Integer First, Integer End) {
    // A sub-group's values live only in its captions: taken apart, they are
    // back in their column before it or the captions' column goes.
    if (FNodeCount <= 0) return;
    const auto Leaving = [First, End](Integer c) { return c >= First && c < End; };
    std::set<Integer> Columns;
    for (Integer r = 0; r < TotalRowCount(); ++r)
        if (TCellGraphic* Node = NodeObjectOfReal(r); Node && Node->CellVar() >= 0)
            if (Leaving(Node->CellVar()) || Leaving(Node->CaptionColumn()) ||
                (Node->CaptionColumn() < 0 && Leaving(Node->CellVar() + 1)))
                Columns.insert(Node->CellVar());
    for (const Integer c : Columns)
        SubUnGroup(c);
}

void TZirOvararIzazCore::KeepGroupCaptionsOutOf(Integer First, Integer End) {
    if (FGroupColumn < 0 || FIsGrouping || FGroupCaptionColumn < First || FGroupCaptionColumn >= End) return;
    // The captions are the grouped column's only copy of its values: the
    // column that takes their column's place takes them (the one before when
    // none follows).
    const Integer To = End < TotalColCount() ? End : First - 1;
    if (To <= FCellNode->NodeColumn()) return;
    // Merged header rows start at the captions: they are handed over on the
    // raw cells and merged again from their new column, which stays.
    const bool Merged = FGrouping->MergeHeader() || FGrouping->MergeSummary();
    if (Merged) SplitGroupRows();
    HandGroupCaptionsTo(To);
    FGroupCaptionColumn = To;
    if (Merged) MergeGroupRows();
}

Integer TZirOvararIzazCore::FirstDisplayedNormalColumn(Integer Skip) const {
    for (Integer c = FCellNode->NodeColumn() + 1; c < TotalColCount() - FFixedRightCols; ++c)
        if (c != Skip && c >= FixedCols() && !IsHiddenColumn(c)) return c;
    return -1;
}

Integer TZirOvararIzazCore::GroupCaptionColumnFor(Integer ColIndex) const {
    if (const Integer Shown = FirstDisplayedNormalColumn(ColIndex); Shown >= 0) return Shown;
    for (Integer c = std::max(FCellNode->NodeColumn() + 1, FixedCols());
         c < TotalColCount() - FFixedRightCols; ++c)
        if (c != ColIndex) return c;
    return -1;
}

void TZirOvararIzazCore::KeepGroupCaptionsShown(const std::vector<bool>& JustShown) {
    if (FGroupColumn < 0 || FIsGrouping) return;
    const Integer To = FirstDisplayedNormalColumn(-1);
    if (To < 0 || To == FGroupCaptionColumn) return;
    const bool CameBefore =
        To < FGroupCaptionColumn && To < Integer(JustShown.size()) && JustShown[size_t(To)];
    if (!IsHiddenColumn(FGroupCaptionColumn) && !CameBefore) return;
    const bool Merged = FGrouping->MergeHeader() || FGrouping->MergeSummary();
    if (Merged) SplitGroupRows();
    HandGroupCaptionsTo(To);
    FGroupCaptionColumn = To;
    if (Merged) MergeGroupRows();
}

void TZirOvararIzazCore::FollowListedColumns(TIntList& List, const TColumnFollow& Follow) {
    // Without the list's change event: what the entries name has followed
    // already (the merged-column list's event would split and merge every
    // column again).
    for (Integer i = List.Count() - 1; i >= 0; --i) {
        const Integer Old = List.Items(i);
        const Integer New = Follow(Old);
        if (New == Old) continue;
        List.TList::Delete(i);
        if (New >= 0) List.Insert(i, New);
    }
}

void TZirOvararIzazCore::FollowSubGroupColumns(const TColumnFollow& Follow) {
    FSubGroupedCells.FollowColumns(Follow);
    if (FNodeCount <= 0) return;
    // A sub-group's node names the column its values came from and the
    // column of its captions.
    for (Integer r = 0; r < TotalRowCount(); ++r)
        if (TCellGraphic* Node = NodeObjectOfReal(r); Node && Node->CellVar() >= 0) {
            if (const Integer c = Follow(Node->CellVar()); c >= 0) Node->SetCellVar(c);
            if (Node->CaptionColumn() >= 0)
                if (const Integer c = Follow(Node->CaptionColumn()); c >= 0) Node->SetCaptionColumn(c);
        }
}

void TZirOvararIzazCore::FollowSortAndFilterColumns(const TColumnFollow& Follow) {
    for (Integer i = FFilter->Count() - 1; i >= 0; --i) {
        TFilterData* Data = FFilter->Items(i);
        // A condition over every column (column -1) follows none.
        if (Data->Column() < 0) continue;
        if (const Integer c = Follow(Data->Column()); c >= 0)
            Data->SetColumn(c);
        else
            Free(Data);
    }
    if (FSortSettings->Column() >= 0) FSortSettings->SetColumn(Follow(FSortSettings->Column()));
    for (Integer i = FSortIndexes->Count() - 1; i >= 0; --i) {
        if (const Integer c = Follow(FSortIndexes->SortColumns(i)); c >= 0)
            FSortIndexes->SetSortColumns(i, c);
        else
            FSortIndexes->Delete(i);
    }
}

void TZirOvararIzazCore::FollowColumnLists(const TColumnFollow& Follow) {
    // The nodes live in their column's cells and go where it goes (moved,
    // swapped, arranged or shifted by an insert; it goes away only after
    // they opened and went). Without nodes the node column is the setting
    // for nodes to come and stays as set.
    if (FNodeCount > 0)
        if (const Integer c = Follow(FCellNode->NodeColumn()); c >= 0) FCellNode->FollowNodeColumn(c);
    FollowSortAndFilterColumns(Follow);
    FollowListedColumns(*FIgnoreColumns, Follow);
    FollowListedColumns(*FMergedColumns, Follow);
    FollowFindColumns(Follow);
    FollowSubGroupColumns(Follow);
    FollowShownColumnNames(Follow);
    FollowCellControls(Follow);
    if (UndoRedo()) UndoRedo()->FollowCols(Follow);
}

void TZirOvararIzazCore::FollowColumnHeaderLines(const TColumnFollow& Follow, Integer First, Integer End) {
    const Integer Lines = FColumnHeaders->Count();
    First = std::max(First, 0);
    End = std::min(End, Lines);
    if (First >= End) return;
    std::vector<std::optional<String>> Followed(static_cast<size_t>(End - First));
    bool WithinLines = true;
    for (Integer i = First; i < End; ++i) {
        const Integer To = Follow(i);
        if (To < First || To >= End) {
            WithinLines = false;
            break;
        }
        Followed[size_t(To - First)] = FColumnHeaders->Strings(i);
    }
    // The lines say what row 0 already shows: nothing to tell or show again.
    TNotifyEvent Handler = std::exchange(FColumnHeaders->OnChange, nullptr);
    try {
        if (WithinLines) {
            // The lines change places among themselves: only those are put.
            for (Integer i = First; i < End; ++i)
                if (Followed[size_t(i - First)] && *Followed[size_t(i - First)] != FColumnHeaders->Strings(i))
                    FColumnHeaders->Put(i, *Followed[size_t(i - First)]);
        } else {
            std::vector<std::optional<String>> All(static_cast<size_t>(Lines));
            for (Integer i = 0; i < Lines; ++i) {
                const Integer To = i >= First && i < End ? Follow(i) : i;
                if (To < 0) continue;
                if (To >= Integer(All.size())) All.resize(size_t(To) + 1);
                All[size_t(To)] = FColumnHeaders->Strings(i);
            }
            TStringList Result;
            for (Integer i = 0; i < Integer(All.size()); ++i)
                Result.Add(All[size_t(i)] ? *All[size_t(i)] : AllCells(i, 0));
            FColumnHeaders->Assign(&Result);
        }
    } catch (...) {
        FColumnHeaders->OnChange = std::move(Handler);
        throw;
    }
    FColumnHeaders->OnChange = std::move(Handler);
}

void TZirOvararIzazCore::FollowCellControls(const TColumnFollow& Follow) {
    // Placed over their cells when the outermost column edit ends.
    for (Integer i = FControlList->Count() - 1; i >= 0; --i) {
        TControlItem* Item = FControlList->GetControl(i);
        if (const Integer c = Follow(Item->X); c >= 0) {
            Item->X = c;
            continue;
        }
        if (TControl* Control = Item->Control()) {
            Control->SetVisible(false);
            FNumCellControls = std::max(0, FNumCellControls - 1);
        }
        FControlList->RemoveControl(i);
    }
}

void TZirOvararIzazCore::FollowColumnEdit(Integer First, Integer Count) {
    if (Count == 0) return;
    // Where a column at real index c before the edit stands after it; -1
    // for a column that goes.
    const TColumnFollow Follow = [First, Count](Integer c) {
        if (c < First) return c;
        if (Count > 0) return c + Count;
        return c < First - Count ? -1 : c + Count;
    };
    FollowColumnLists(Follow);
    // Columns that come after the last or go from the end take no line
    // along: lines set before the columns are made wait for them.
    const Integer OldTotal = TotalColCount() - Count;
    if (Count > 0 ? First < OldTotal : First - Count < OldTotal)
        FollowColumnHeaderLines(Follow, First, std::max(FColumnHeaders->Count(), OldTotal));
    FollowColumnOrderList(First, Count);
    // The group captions go only with their column (the grouped column's
    // place follows in InsertCols, RemoveCols and SetColCount).
    if (FGroupColumn < 0) return;
    if (const Integer c = Follow(FGroupCaptionColumn); c >= 0) FGroupCaptionColumn = c;
    KeepGroupCaptionsShown({});
}

void TZirOvararIzazCore::FollowColumnOrderList(Integer First, Integer Count) {
    // Entry p names the first place of the column at p. The list keeps
    // telling an order of all columns: an inserted column's first place is
    // where it came in (the columns first placed there or after move up),
    // and the first places of removed columns close up. An empty list, or
    // one that does not reach the edit (a program's), stays as it is.
    const Integer Listed = FColumnOrder->Count();
    if (Listed == 0 || First > Listed) return;
    // A list naming each place once (as the grid keeps it) costs what the
    // edit touches; a program's other list is rewritten whole.
    if (FColumnPositions.FollowEdit(*FColumnOrder, First, Count)) return;
    std::vector<Integer> Entries(static_cast<size_t>(Listed));
    for (Integer p = 0; p < Listed; ++p)
        Entries[size_t(p)] = FColumnOrder->Items(p);
    if (Count > 0) {
        for (Integer& Entry : Entries)
            if (Entry >= First) Entry += Count;
        std::vector<Integer> Inserted(static_cast<size_t>(Count));
        std::iota(Inserted.begin(), Inserted.end(), First);
        Entries.insert(Entries.begin() + First, Inserted.begin(), Inserted.end());
    } else {
        const auto From = Entries.begin() + First, To = Entries.begin() + std::min(First - Count, Listed);
        std::vector<Integer> Gone(From, To);
        std::sort(Gone.begin(), Gone.end());
        Entries.erase(From, To);
        for (Integer& Entry : Entries)
            Entry -= Integer(std::lower_bound(Gone.begin(), Gone.end(), Entry) - Gone.begin());
    }
    FColumnOrder->SetCount(Integer(Entries.size()));
    for (Integer p = 0; p < Integer(Entries.size()); ++p)
        FColumnOrder->SetItems(p, Entries[size_t(p)]);
}

Integer TZirOvararIzazCore::FixedRightSpan() const {
    if (FFixedRightCols <= 0) return 0;
    const Integer FirstRight = std::max(ColCount() - FFixedRightCols, std::min(FixedCols(), ColCount()));
    return FirstRight < ColCount() ? ColCount() + FNumHidden - RealColIndex(FirstRight) : 0;
}

void TZirOvararIzazCore::InsertCols(Integer ColIndex, Integer CCount) {
    if (CCount <= 0 || ColIndex < 0) return;
    TShownColumnsEdit ShownColumns(*this);
    const Integer All = ColCount() + FNumHidden;
    CheckCount(Int64(All) + CCount);
    // Columns inserted among or after the right fixed columns go before
    // them, whatever inserts (AddColumn, a program); the grouped column
    // comes back to its own place, among them when it was one of them.
    if (!FGroupColumnReturning) ColIndex = std::min(ColIndex, All - FixedRightSpan());
    const Integer D = ColIndex >= All ? ColCount() : DisplColIndex(ColIndex);
    HideInplaceEdit();
    // The merges are laid again once the grid has its new columns.
    const TLineEdit Inserted{false, ColIndex, ColIndex, std::vector<Integer>(size_t(CCount), -1)};
    const std::vector<TMergeArea> Merges = MergesTouching(Inserted);
    // The grouped column comes back among the same neighbours.
    if (FGroupColumn > ColIndex) FGroupColumn += CCount;
    TStringGrid::InsertCellColumns(ColIndex, CCount);
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TStrings* Items = HiddenItem(i)->Items();
        for (Integer k = 0; k < CCount && ColIndex <= Items->Count(); ++k) Items->InsertObject(ColIndex, String(), nullptr);
    }
    FVisibleCol.Insert(ColIndex, CCount);
    FAllColWidths.insert(FAllColWidths.begin() + std::min<size_t>(size_t(ColIndex), FAllColWidths.size()), size_t(CCount), 0);
    FHiddenSuppressedWidths.insert(FHiddenSuppressedWidths.begin() +
                                       std::min<size_t>(size_t(ColIndex), FHiddenSuppressedWidths.size()),
                                   size_t(CCount), 0);
    // The displayed places of the columns that come in.
    std::vector<Integer> Places(static_cast<size_t>(CCount));
    std::iota(Places.begin(), Places.end(), D);
    InsertSuppressedSizes(TSizesOf::Cols, Places, std::vector<Integer>(Places.size(), DefaultColWidth()));
    ColumnSelectionInsert(ColIndex, CCount);
    {
        // The new columns come in at ColIndex, followed below, not at the end.
        const bool WasInserting = FInsertingCols;
        FInsertingCols = true;
        try {
            SetColCount(ColCount() + CCount);
        } catch (...) {
            FInsertingCols = WasInserting;
            throw;
        }
        FInsertingCols = WasInserting;
    }
    FollowMerges(Inserted, Merges);
    {
        // The widths from the insert on move up.
        TColWidthsBatch Batch(*this);
        InsertColWidths(Places);
    }
    FollowColumnEdit(ColIndex, CCount);
    ReownRows(0, RowCount() - 1);
    CellsChanged(Rect(D, 0, ColCount() - 1, RowCount() - 1));
    Invalidate();
    ShownColumns.End();
}

void TZirOvararIzazCore::RemoveCols(Integer ColIndex, Integer CCount) {
    Integer All = ColCount() + FNumHidden;
    if (ColIndex < 0 || ColIndex >= All || CCount <= 0) return;
    TShownColumnsEdit ShownColumns(*this);
    CCount = std::min(CCount, All - ColIndex);
    auto ShownIn = [&](Integer N) {
        Integer Shown = 0;
        for (Integer c = ColIndex; c < ColIndex + N; ++c)
            if (VisibleCol(c)) ++Shown;
        return Shown;
    };
    // One displayed column stays; on a grouped grid one normal column stays
    // too, to hold the group captions (the grouped column's only copy of its
    // values).
    const auto NormalLeftWithout = [&](Integer N) {
        return All - std::max(FixedCols(), std::min(ColIndex + N, All)) +
               std::max(std::min(ColIndex, All) - FixedCols(), 0);
    };
    const bool KeepCaptionsColumn = FGroupColumn >= 0 && !FIsGrouping;
    while (CCount > 0 &&
           (ShownIn(CCount) >= ColCount() || (KeepCaptionsColumn && NormalLeftWithout(CCount) < 1)))
        --CCount;
    if (CCount == 0) {
        ShownColumns.End();
        return;
    }
    // The hidden rows' cells lose the columns before the merges are read.
    UnfoldNodeMerges();
    TakeApartSubGroupsOfLeavingColumns(ColIndex, ColIndex + CCount);
    OpenNodesOfLeavingColumns(ColIndex, ColIndex + CCount);
    KeepGroupCaptionsOutOf(ColIndex, ColIndex + CCount);
    HideInplaceEdit();
    // The grouped column comes back among the columns that stay around it.
    if (FGroupColumn > ColIndex) FGroupColumn -= std::min(FGroupColumn, ColIndex + CCount) - ColIndex;
    const Integer Shown = ShownIn(CCount);
    const Integer D = DisplColIndex(ColIndex);
    // The displayed columns that leave.
    std::vector<Integer> Leaving(static_cast<size_t>(Shown));
    std::iota(Leaving.begin(), Leaving.end(), D);
    DeleteSuppressedSizes(TSizesOf::Cols, Leaving);
    ColumnSelectionRemove(ColIndex, CCount);
    // A merge the grouping split whose first cell leaves: its next cell in
    // that row takes the first place (below), as a merge standing whole
    // hands its text on.
    const std::vector<TSplitFirstGone> SplitFirstsGone = SplitMergeFirstsIn(ColIndex, ColIndex + CCount);
    ClearCellPropsRange(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
    // The parked cells of hidden rows lose the same columns; a merge's first
    // cell among them hands the merge's text on (FollowMerges).
    std::map<Integer, String> HiddenFirstsGone;
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TStrings* Items = HiddenItem(i)->Items();
        for (Integer c = std::min(ColIndex + CCount, Items->Count()) - 1; c >= ColIndex; --c) {
            if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
                P && P->MergeTag() != 0 && P->MergeFirst())
                HiddenFirstsGone[P->MergeTag()] = Items->Strings(c);
            FreeParkedRecord(Items->Objects(c));
            Items->Delete(c);
        }
    }
    const TLineEdit Removed{false, ColIndex, ColIndex + CCount, {}};
    const std::vector<TMergeArea> Merges = MergesTouching(Removed);
    TStringGrid::DeleteCellColumns(ColIndex, CCount);
    FNumHidden -= CCount - Shown;
    FVisibleCol.Erase(ColIndex, CCount);
    FAllColWidths.erase(FAllColWidths.begin() + ColIndex, FAllColWidths.begin() + ColIndex + CCount);
    if (Integer(FHiddenSuppressedWidths.size()) >= ColIndex + CCount)
        FHiddenSuppressedWidths.erase(FHiddenSuppressedWidths.begin() + ColIndex,
                                      FHiddenSuppressedWidths.begin() + ColIndex + CCount);
    {
        // The widths after the removed columns move down.
        TColWidthsBatch Batch(*this);
        DeleteColWidths(Leaving);
        TBaseGrid::SetColCount(ColCount() - Shown);
        FollowMerges(Removed, Merges, {}, HiddenFirstsGone);
    }
    HandSplitMergeFirstsOn(SplitFirstsGone, ColIndex);
    All = ColCount() + FNumHidden;
    FVisibleCol.Resize(All);
    FAllColWidths.resize(size_t(All), 0);
    FHiddenSuppressedWidths.resize(size_t(All), 0);
    FollowColumnEdit(ColIndex, -CCount);
    ReownRows(0, RowCount() - 1);
    CellsChanged(Rect(D, 0, ColCount() - 1, RowCount() - 1));
    Invalidate();
    ShownColumns.End();
}

void TZirOvararIzazCore::RemoveCheckedRows(Integer CheckBoxColumn, bool RemoveChecked) {
    // A row without a check box in the column has no state and is never
    // removed. The rows go in one close-up: removed one by one, each would
    // move every row below it. Rows out of view stay, as hidden rows do.
    std::vector<Integer> Rows;
    for (Integer r = FixedRows(); r < FooterRowsStart(); ++r) {
        if (IsRowOutOfView(r)) continue;
        bool State = false;
        if (GetCheckBoxState(CheckBoxColumn, RealRowIndex(r), State) && State == RemoveChecked)
            Rows.push_back(r);
    }
    BeginUpdate();
    try {
        RemoveRowList(std::move(Rows));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- Clearing, trimming, colouring ----

void TZirOvararIzazCore::ClearRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2) {
    // A rectangle starting before the grid starts at the first normal row
    // and column: a fixed cell is cleared only when the rectangle names it.
    ACol1 = RectColumnStart(ACol1);
    ARow1 = RangeStart(ARow1);
    const bool Destroying = IsDestroying();
    if (const std::vector<Integer> Nodes =
            Destroying ? std::vector<Integer>() : NodesCleared(ACol1, ARow1, ACol2, ARow2);
        !Nodes.empty()) {
        // A node whose cell is cleared goes as RemoveNode takes it: it opens
        // first, so the rows its contraction kept out of view come back at
        // once (they are not cleared: the rows cleared are those displayed
        // now), and it leaves the levels of its rows and the node count.
        const Integer First = std::max(ARow1, 0), Last = std::min(ARow2, RowCount() - 1);
        const std::vector<Integer> Reals = RealRowsOf(First, Last - First + 1);
        for (auto It = Nodes.rbegin(); It != Nodes.rend(); ++It)
            RemoveNode(*It);
        // The rows are cleared where they now stand, run by run.
        for (size_t i = 0; i < Reals.size();) {
            const Integer From = DisplRowIndex(Reals[i]);
            size_t j = i + 1;
            while (j < Reals.size() && DisplRowIndex(Reals[j]) == From + Integer(j - i)) ++j;
            ClearRectRows(ACol1, From, ACol2, From + Integer(j - i) - 1, false);
            i = j;
        }
        CellsChanged(Rect(RealColIndex(ACol1), ARow1, RealColIndex(ACol2), RowCount() - 1));
        return;
    }
    ClearRectRows(ACol1, ARow1, ACol2, ARow2, Destroying);
    if (!FSaveHiddenCells && FNumHidden > 0) Invalidate();
    // The store holds no record any more only when every real column of
    // every row was cleared (a hidden column beyond the displayed ones keeps
    // its records, which must still be freed later).
    const bool AllColumns = FSaveHiddenCells ? FNumHidden == 0 && ACol2 >= ColCount() - 1 : ACol2 >= TotalColCount() - 1;
    if (ACol1 <= 0 && ARow1 <= 0 && AllColumns && ARow2 >= RowCount() - 1 && !FClearTextOnly && !FNilObjects)
        SetHasCellProps(false);
    if (!Destroying) CellsChanged(Rect(RealColIndex(ACol1), ARow1, RealColIndex(ACol2), ARow2));
}

void TZirOvararIzazCore::ClearRectRows(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2, bool Destroying) {
    // Only the rows and cells the store holds: a cell never written has no
    // text, object or record, so clearing a large, sparsely filled grid (and
    // freeing it) costs what it holds, not its column and row counts.
    const Integer LastRow = std::min({ARow2, RowCount() - 1, StoredRowCount() - 1});
    for (Integer r = std::max(ARow1, 0); r <= LastRow; ++r) {
        const Integer StoredCols = StoredColCount(r);
        if (StoredCols == 0) continue;
        for (Integer i = std::max(ACol1, 0); i <= ACol2; ++i) {
            const Integer c = FSaveHiddenCells ? RealColIndex(i) : i;
            if (c >= TotalColCount()) break;
            if (c >= StoredCols) break; // real indexes grow with the displayed ones
            if (FOwnsObjects && HasCellProperties(c, r))
                if (TObject* Object = Objects(c, r)) {
                    SetObjects(c, r, nullptr);
                    Free(Object);
                }
            if (!FClearTextOnly && HasCellProperties(c, r)) {
                if (FNilObjects)
                    ClearCell(c, r);
                else
                    ClearCellProps(c, r);
            }
            if (!Destroying && !GridCells(c, r).empty()) {
                SetGridCells(c, r, String());
                if (c != i) RepaintCell(i, r);
            }
        }
    }
}

void TZirOvararIzazCore::ClearRect(const TGridRect& ARect) {
    ClearRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

void TZirOvararIzazCore::ClearRectInView(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2) {
    ForEachRowRunInView(ARow1, ARow2, [&](Integer First, Integer Last) { ClearRect(ACol1, First, ACol2, Last); });
}

void TZirOvararIzazCore::ClearRows(Integer RowIndex, Integer RCount) {
    if (RowCount() > 0 && ColCount() > 0 && RCount >= 1) ClearCountedRows(0, RowIndex, AllColCount() - 1, RCount);
}

void TZirOvararIzazCore::ClearCols(Integer ColIndex, Integer CCount) {
    if (RowCount() > 0 && ColCount() > 0 && CCount >= 1)
        ClearRectInView(ColIndex, 0, LastOf(ColIndex, CCount), RowCount() - 1);
}

void TZirOvararIzazCore::ClearNormalRows(Integer RowIndex, Integer RCount) {
    if (RowCount() > 0 && ColCount() > 0 && RCount >= 1)
        ClearCountedRows(FixedCols(), RowIndex, AllColCount() - FFixedRightCols - 1, RCount);
}

void TZirOvararIzazCore::ClearNormalCols(Integer ColIndex, Integer CCount) {
    if (RowCount() > 0 && ColCount() > 0 && CCount >= 1)
        ClearRectInView(ColIndex, FixedRows(), LastOf(ColIndex, CCount), FooterRowsStart() - 1);
}

void TZirOvararIzazCore::ClearNormalCells() {
    if (FixedCols() == 0 && FNodeCount > 0) RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRectInView(FixedCols(), FixedRows(), AllColCount() - FFixedRightCols - 1, FooterRowsStart() - 1);
}

void TZirOvararIzazCore::Clear() {
    // The rows in view are cleared; those out of view keep their cells,
    // whether a filter hid or suppressed them. With nodes every row is shown
    // first, the filtered ones too (a suppressing filter's stay in the grid
    // at height 0 and are cleared as the shown ones), but the rows HideRows
    // hid: they keep their cells and stay hidden, as in a grid without nodes.
    const bool Nodes = FNodeCount > 0;
    if (Nodes) {
        THideRowsKeeper HiddenByUser(*this);
        ShowEveryRowUnfiltered();
        if (!IsDestroying()) {
            RemoveAllNodes();
            HiddenByUser.HideAgain();
        }
    }
    if (RowCount() > 0 && ColCount() > 0) {
        if (Nodes)
            ClearRect(0, 0, AllColCount() - 1, RowCount() - 1);
        else
            ClearRectInView(0, 0, AllColCount() - 1, RowCount() - 1);
    }
    ForgetStoodInMergesGone();
    if (FNumHidden > 0) Invalidate();
}

void TZirOvararIzazCore::ClearAll() {
    if (IsDestroying()) return;
    if (FNodeCount > 0) {
        ShowEveryRowUnfiltered();
        RemoveAllNodes();
    }
    UnHideColumnsAll();
    RestoreEveryEntry();
    if (RowCount() > 0 && ColCount() > 0)
        ClearRect(0, 0, std::max(FMaxColCount, AllColCount()) - 1, std::max(FMaxRowCount, RowCount()) - 1);
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TStrings* Items = HiddenItem(i)->Items();
        for (Integer c = 0; c < Items->Count(); ++c) FreeParkedRecord(Items->Objects(c));
        Items->Clear();
    }
    ForgetStoodInMergesGone();
    if (FNumHidden > 0) Invalidate();
}

void TZirOvararIzazCore::TrimRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2) {
    for (Integer r = RangeStart(ARow1); r <= ARow2 && r < RowCount(); ++r)
        for (Integer i = RectColumnStart(ACol1); i <= ACol2; ++i) {
            const Integer c = FSaveHiddenCells ? RealColIndex(i) : i;
            if (c >= TotalColCount()) break;
            // Blanks and control characters go at both ends.
            const String Text = Cells(c, r);
            size_t First = 0, Last = Text.size();
            while (First < Last && Text[First] <= u' ') ++First;
            while (Last > First && Text[Last - 1] <= u' ') --Last;
            if (First > 0 || Last < Text.size()) SetCells(c, r, Text.substr(First, Last - First));
        }
}

void TZirOvararIzazCore::ColorRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2, TColor AColor) {
    for (Integer r = RangeStart(ARow1); r <= ARow2 && r < RowCount(); ++r)
        for (Integer i = RectColumnStart(ACol1); i <= ACol2; ++i) {
            const Integer c = FSaveHiddenCells ? RealColIndex(i) : i;
            if (c >= TotalColCount()) break;
            CellProperties(c, r)->SetBrushColor(AColor);
            if (!IsUpdating()) RepaintCell(DisplColIndex(c), r);
        }
}

// ---- Joining, merging and splitting ----

void TZirOvararIzazCore::MergeCols(Integer ColIndex1, Integer ColIndex2, const String& Separator) {
    if (ColIndex1 == ColIndex2) return;
    // Hidden rows too: the second column leaves them as well.
    const Integer Fixed = std::min(FixedRows(), RowCount());
    const Integer FirstRow = Fixed > 0 ? RealRowIndex(Fixed - 1) + 1 : 0;
    for (Integer r = FirstRow; r < TotalRowCount(); ++r) {
        const String Joined = AllCells(ColIndex1, r) + Separator + AllCells(ColIndex2, r);
        size_t First = 0, Last = Joined.size();
        while (First < Last && Joined[First] <= u' ') ++First;
        while (Last > First && Joined[Last - 1] <= u' ') --Last;
        SetAllCells(ColIndex1, r, Joined.substr(First, Last - First));
    }
    RemoveCols(ColIndex2, 1);
}

void TZirOvararIzazCore::MergeColumnCells(Integer ColIndex, bool MainMerge) {
    const Integer Last = FooterRowsStart() - 1;
    Integer A = FixedRows(), N = 1;
    for (Integer r = FixedRows() + 1; r <= Last; ++r) {
        if (Cells(ColIndex, r) == Cells(ColIndex, r - 1) && (MainMerge || RowSpanIdentical(r, r - 1))) {
            ++N;
            continue;
        }
        if (N > 1) MergeCells(ColIndex, A, 1, N);
        A = r;
        N = 1;
    }
    if (N > 1) MergeCells(ColIndex, A, 1, N);
}

void TZirOvararIzazCore::MergeRowCells(Integer RowIndex, bool MainMerge) {
    const Integer Last = ColCount() - FFixedRightCols - 1;
    Integer A = FixedCols(), N = 1;
    for (Integer c = FixedCols() + 1; c <= Last; ++c) {
        if (Cells(c, RowIndex) == Cells(c - 1, RowIndex) && (MainMerge || ColSpanIdentical(c, c - 1))) {
            ++N;
            continue;
        }
        if (N > 1) MergeCells(A, RowIndex, N, 1);
        A = c;
        N = 1;
    }
    if (N > 1) MergeCells(A, RowIndex, N, 1);
}

void TZirOvararIzazCore::SplitColumnCells(Integer ColIndex) {
    // The last normal row is walked too: a merge that starts there and
    // reaches into the footer rows is split like any other.
    for (Integer r = 0; r < FooterRowsStart();) {
        if (IsYMergedCell(ColIndex, r)) {
            const Integer Span = CellSpan(ColIndex, r).Y;
            SplitCells(ColIndex, r);
            r += std::max(Span, 0) + 1;
        } else
            ++r;
    }
}

void TZirOvararIzazCore::SplitRowCells(Integer RowIndex) {
    // Real columns, hidden ones among them, up to the right fixed columns.
    const Integer End = FFixedRightCols > 0 ? RealColIndex(ColCount() - FFixedRightCols) : TotalColCount();
    for (Integer c = 0; c < End;) {
        if (IsMergedCell(c, RowIndex) && CellSpan(c, RowIndex).X >= 0) {
            const Integer Span = CellSpan(c, RowIndex).X;
            SplitCells(c, RowIndex);
            c += Span + 1;
        } else
            ++c;
    }
}

// ---- Queries ----

bool TZirOvararIzazCore::IsWideCell(Integer ACol, Integer ARow) {
    return Cells(ACol, ARow).starts_with(u"|\\");
}

bool TZirOvararIzazCore::IsCell(const String& SubStr, Integer& ACol, Integer& ARow) {
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < ColCount(); ++c)
            if (GridCells(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}
