// Merged cells follow their cells through every edit of the cell store: an
// edit of rows or of real columns is seen as a window of lines whose old
// lines take new places (or leave, or new lines come in). Each merge the
// window touches is read before the edit and laid again after it: a merge
// whose remaining lines stay together and in order keeps them (also growing
// over new lines that come in among them, and handing its text to its new
// first cell when the first one left); a merge whose lines were torn apart
// or reordered, or that another line (or a grouping's header row) came
// into, is split, each cell keeping its own text. The cells of a merge the
// grouping split (or whose column it took out) keep the merge's tag meanwhile
// and no edit lays them: when the grouping goes and they stand together
// again, the merge is laid again. A merge never reaches past the grid.
//
// Every cell of a merge carries the merge's tag, also while its row is out
// of the display, so a row coming back next to its merge's rows takes its
// place in it again (above them when it was the first row), and rows that
// all come back together find their merge again. A cell that becomes the
// first cell in place of another holds its own text while it shows the
// merge's, and shows it again when it leaves that place or the merge.

#include "grid/ZirOvararIzazCore.h"
#include "gridbase/UndoRedo.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace {

// Whether the lines a merge keeps after an edit (new lines, ascending in
// their old order) stand together: every line between them is one of its
// old lines OldFirst .. OldLast, or a new line that Joins it.
bool StandTogether(const TLineMap& Map, const std::vector<Integer>& Kept, Integer OldFirst, Integer OldLast,
                   const std::function<bool(Integer)>& Joins) {
    for (Integer New = Kept.front(); New <= Kept.back(); ++New) {
        const Integer Old = Map.OldOf(New);
        if (!(Old == -1 ? Joins(New) : Old >= OldFirst && Old <= OldLast)) return false;
    }
    return true;
}

bool IsMergedRecord(const TCellProperties* P) {
    return P && (P->CellSpanX() > 0 || P->CellSpanY() > 0);
}

// A cell of a merge, also one shown alone while the merge's other cells are
// out of the display.
bool InAMerge(const TCellProperties* P) {
    return P && (IsMergedRecord(P) || P->MergeTag() != 0);
}

// A hidden cell leaves its merge: no merge's, its own text shown (what it
// held aside as a first cell that came in place of another).
void LeaveMergeInHiddenRow(TGridItemCells* Items, Integer c) {
    auto* P = static_cast<TCellProperties*>(Items->Objects(c));
    if (P->HoldsOwnText()) Items->SetStrings(c, P->ReleaseOwnText());
    P->SetIsBaseCell(true);
    P->SetCellSpanX(-1);
    P->SetCellSpanY(-1);
    P->SetMergeTag(0);
    P->SetMergeFirst(false);
}

} // namespace

std::vector<TZirOvararIzazCore::TMergeArea> TZirOvararIzazCore::MergesTouching(const TLineEdit& Edit) {
    std::vector<TMergeArea> Found;
    if (!HasCellProps() || FMergesHeld) return Found;
    if (!Edit.Rows) UnfoldNodeMerges();
    const Integer Lines = Edit.Rows ? RowCount() : TotalColCount();
    const Integer Across = Edit.Rows ? TotalColCount() : RowCount();
    auto At = [&](Integer Line, Integer A) { return Edit.Rows ? TPoint{A, Line} : TPoint{Line, A}; };
    auto BaseOf = [&](TPoint P) {
        const TCellProperties* R = RecordOf(P.X, P.Y);
        return R ? R->BaseCellOf(P.X, P.Y) : P;
    };
    // Merges by first cell: their place in Found, or -1 when they are not
    // laid again (a contracted node's).
    std::map<std::pair<Integer, Integer>, Integer> Seen;
    for (const Integer Line : Edit.LinesTouched(Lines))
        for (Integer A = 0; A < Across; ++A) {
            const TPoint P = At(Line, A);
            const TCellProperties* R = RecordOf(P.X, P.Y);
            if (!InAMerge(R) || TornByGrouping(R)) continue;
            const TPoint B = R->BaseCellOf(P.X, P.Y);
            // A cell naming a first cell outside the grid belongs to no merge
            // that can be laid again.
            if (B.X < 0 || B.Y < 0 || B.X >= TotalColCount() || B.Y >= RowCount()) continue;
            const TCellProperties* BR = RecordOf(B.X, B.Y);
            const bool Whole = BR && BR->IsBaseCell() && IsMergedRecord(BR);
            auto [It, New] = Seen.try_emplace({B.X, B.Y}, Integer(Found.size()));
            if (New) {
                // A contracted node row's merge keeps its rows through a
                // row edit, hidden with the node and back when it opens
                // (shown one row high meanwhile). A column edit meets it
                // unfolded (UnfoldNodeMerges), or lying in the node row
                // alone: it follows the edit as any other.
                if (BR && BR->MergeCollaps() && Edit.Rows) {
                    It->second = -1;
                    continue;
                }
                // A row parked whole took its text along, and handed it on
                // already (HandMergeTextsOn).
                Found.push_back({B.X, B.Y, 0, 0, TStringGrid::Cells(B.X, B.Y), StoredColCount(B.Y) > B.X,
                                 BR ? BR->MergeTag() : R->MergeTag()});
                if (Whole) {
                    Found.back().SpanX = std::max(BR->CellSpanX(), 0);
                    Found.back().SpanY = std::max(BR->CellSpanY(), 0);
                }
            }
            if (It->second < 0 || Whole) continue;
            // The first cell's record went before the edit (a removal frees
            // the records of the lines it takes, a hide parks them): the
            // merge reaches as far as the cells that still name it, each
            // cell found in the window and those after it in its row and
            // column.
            Integer X = P.X, Y = P.Y;
            while (X + 1 < TotalColCount() && BaseOf({X + 1, P.Y}) == B)
                ++X;
            while (Y + 1 < RowCount() && BaseOf({P.X, Y + 1}) == B)
                ++Y;
            TMergeArea& M = Found[size_t(It->second)];
            M.SpanX = std::max(M.SpanX, X - B.X);
            M.SpanY = std::max(M.SpanY, Y - B.Y);
        }
    return Found;
}

void TZirOvararIzazCore::FollowMerges(const TLineEdit& Edit, const std::vector<TMergeArea>& Merges,
                                      const std::map<Integer, String>& Written,
                                      const std::map<Integer, String>& HiddenFirstsGone) {
    LayMergesAfterEdit(Edit, Merges, Written, HiddenFirstsGone);
    // A row edit may move the footer rows' start into a merge.
    if (Edit.Rows) CutMergesAtFooterRows();
}

void TZirOvararIzazCore::LayMergesAfterEdit(const TLineEdit& Edit, const std::vector<TMergeArea>& Merges,
                                            const std::map<Integer, String>& Written,
                                            const std::map<Integer, String>& HiddenFirstsGone) {
    const Integer NewEnd = Edit.NewEnd();
    const bool LinesCameBack = Edit.LinesComeIn();
    if (!HasCellProps() || FMergesHeld) return;
    const TLineMap Map(Edit);
    // The hidden rows' cells took the columns' new places too.
    if (!Edit.Rows) FollowMergesInHiddenRows(Map, HiddenFirstsGone);
    if (!Edit.Rows) TearGroupSplitMergesApartByColumns(Map);
    if (Merges.empty() && !LinesCameBack) return;
    const Integer Lines = Edit.Rows ? RowCount() : TotalColCount();
    const Integer Across = Edit.Rows ? TotalColCount() : RowCount();
    auto Existing = [&](Integer Line, Integer A) {
        return Edit.Rows ? RecordOf(A, Line) : RecordOf(Line, A);
    };
    auto Unmerge = [&](Integer Line, Integer A) {
        if (TCellProperties* P = Existing(Line, A))
            Edit.Rows ? UnmergeCell(A, Line, P) : UnmergeCell(Line, A, P);
    };
    // Whether every cell of a line across the merge's extent carries its tag.
    auto Tagged = [&](Integer Line, Integer AcrossFirst, Integer AcrossLast, Integer Tag) {
        if (Tag == 0 || Line < 0 || Line >= Lines) return false;
        for (Integer A = AcrossFirst; A <= AcrossLast; ++A) {
            const TCellProperties* P = Existing(Line, A);
            if (!P || P->MergeTag() != Tag) return false;
        }
        return true;
    };
    // Lays a merge over lines First .. First + LineSpan.
    auto Lay = [&](Integer First, Integer LineSpan, Integer AcrossFirst, Integer AcrossSpan, Integer Tag,
                   const String* Text) {
        if (Edit.Rows)
            LayMerge(AcrossFirst, First, AcrossSpan, LineSpan, Tag, Text);
        else
            LayMerge(First, AcrossFirst, LineSpan, AcrossSpan, Tag, Text);
    };
    // The merges laid, by tag: their first and last lines.
    std::map<Integer, std::pair<Integer, Integer>> Laid;
    // A merge whose cells stood in went (torn apart, or its lines left).
    bool StoodInGone = false;
    for (const TMergeArea& M : Merges) {
        const Integer Start = Edit.Rows ? M.Row : M.Col, Span = Edit.Rows ? M.SpanY : M.SpanX;
        const Integer AcrossFirst = Edit.Rows ? M.Col : M.Row;
        const Integer AcrossLast = std::min((Edit.Rows ? M.Col + M.SpanX : M.Row + M.SpanY), Across - 1);
        std::vector<Integer> Kept; // the new lines of the lines that stay, in their old order
        for (Integer Line = Start; Line <= Start + Span; ++Line)
            if (const Integer New = Map.NewOf(Line); New >= 0 && New < Lines) Kept.push_back(New);
        if (Kept.empty() || AcrossLast < AcrossFirst) {
            StoodInGone = StoodInGone || FStoodInMerges.count(M.Tag) > 0;
            // Its displayed cells went; rows of it hidden stay in it.
            if (Kept.empty() && M.Tag != 0 && M.TextHere) GiveMergeToHiddenCells(M.Tag, M.Text);
            continue;
        }
        bool Together = std::is_sorted(Kept.begin(), Kept.end());
        // The header and summary rows of a grouping are no rows of the
        // merge: one that comes in among its rows splits it. So does the
        // grouped column coming back among the columns of a merge that did
        // not have it.
        const bool Grouping =
            FIsGrouping || (FGroupColumnReturning && (M.Tag == 0 || !FGroupAcrossMerges.count(M.Tag)));
        // A line coming in among its lines joins it only with its cells
        // there free: one holding another merge there (a row coming back
        // with its own merge) keeps that merge, and this one is torn.
        auto Joins = [&](Integer Line) {
            for (Integer A = AcrossFirst; A <= AcrossLast; ++A)
                if (const TCellProperties* P = Existing(Line, A);
                    InAMerge(P) && (M.Tag == 0 || P->MergeTag() != M.Tag))
                    return false;
            return true;
        };
        Together = Together && StandTogether(Map, Kept, Start, Start + Span,
                                             [&](Integer New) { return !Grouping && Joins(New); });
        if (!Together) {
            // Torn by a grouping's header rows (or the grouped column), its
            // cells stand alone with the merge's tag until they stand
            // together again.
            const bool ByGrouping = Grouping && M.Tag != 0;
            if (ByGrouping) FGroupTornMerges.insert(M.Tag);
            // Cells standing in for a hidden first cell show the merge's
            // text over their own: the text goes back to that first cell.
            if (const Integer Lead = Map.NewOf(Start);
                !ByGrouping && Lead >= 0 && FStoodInMerges.count(M.Tag) > 0)
                if (const TCellProperties* P = Existing(Lead, AcrossFirst); P && P->StandsIn())
                    GiveMergeTextToHiddenFirstCell(M.Tag, M.Text);
            StoodInGone = StoodInGone || FStoodInMerges.count(M.Tag) > 0;
            // The cells of rows shown for a while from under a contracted
            // node go back hidden and keep the merge as a hide would have
            // left them: its rows that stay together there form it again
            // when the node opens.
            for (const Integer Line : Kept)
                for (Integer A = AcrossFirst; A <= AcrossLast; ++A)
                    if (TCellProperties* P = Existing(Line, A);
                        ByGrouping || (P && FCellsGoingBackUnderNodes.count(P) > 0))
                        StandAloneInMerge(P);
                    else
                        Unmerge(Line, A);
            // A line that came in among them may have been laid into the
            // merge by a step of the edit (a column count grown first).
            for (Integer Line = Kept.front(); M.Tag != 0 && Line < Kept.back(); ++Line)
                if (std::find(Kept.begin(), Kept.end(), Line) == Kept.end())
                    for (Integer A = AcrossFirst; A <= AcrossLast; ++A)
                        if (const TCellProperties* P = Existing(Line, A); P && P->MergeTag() == M.Tag)
                            Unmerge(Line, A);
            continue;
        }
        // Lines of the merge coming back next to its lines take their places
        // in it again, also before its first line.
        // Lines that came back with them holding no merge, between them
        // and its lines, come in among them and join it (while not grouped).
        // A row of the merge takes its place only on its own side of them: one
        // from the other side comes back away from its place.
        auto RankOf = [&](Integer Line) {
            for (Integer A = AcrossFirst; Edit.Rows && A <= AcrossLast; ++A)
                if (const TCellProperties* P = Existing(Line, A);
                    P && P->MergeTag() == M.Tag && P->MergeRank() != 0)
                    return P->MergeRank();
            return 0.0;
        };
        auto Reach = [&](Integer From, Integer Step) {
            Integer Reached = From;
            double Bound = RankOf(From);
            for (Integer Line = From + Step; Line >= 0 && Line < Lines && Map.OldOf(Line) == -1;
                 Line += Step) {
                if (Tagged(Line, AcrossFirst, AcrossLast, M.Tag)) {
                    const double Rank = RankOf(Line);
                    if (Rank != 0 && Bound != 0 && (Step < 0 ? Rank >= Bound : Rank <= Bound)) break;
                    if (Rank != 0) Bound = Rank;
                    Reached = Line;
                    continue;
                }
                bool Free = FGroupColumn < 0;
                for (Integer A = AcrossFirst; Free && A <= AcrossLast; ++A)
                    Free = !InAMerge(Existing(Line, A));
                if (!Free) break;
            }
            return Reached;
        };
        const Integer First = Reach(Kept.front(), -1), Last = Reach(Kept.back(), 1);
        // A merge laid without a tag (as a stream lays them) gets one.
        const Integer Tag = M.Tag != 0 ? M.Tag : NewMergeTag();
        Laid[Tag] = {First, Last};
        // Its first cell left the display (hidden, or gone) while these
        // cells stay: they stand in for it.
        if (Map.NewOf(Start) < 0) FStoodInMerges.insert(Tag);
        // The merge's text goes to its first cell when that is another one
        // or when it was written meanwhile; not from a first cell that
        // stays, below lines come back above it, and shows its own text
        // (left alone of the merge meanwhile): the merge's text came back.
        const Integer OldFirst = Map.NewOf(Start);
        const TCellProperties* Stays = OldFirst >= 0 ? Existing(OldFirst, AcrossFirst) : nullptr;
        const bool Moved = OldFirst != First && !(Stays && !Stays->HoldsOwnText());
        const auto Rewritten = M.Tag != 0 ? Written.find(M.Tag) : Written.end();
        const String* Text = Rewritten != Written.end() ? &Rewritten->second
                             : Moved && M.TextHere      ? &M.Text
                                                        : nullptr;
        // Lines of it left and one cell stays, no other cell carrying the
        // merge (hidden, or waiting for the grouping to go): it is no merge
        // any more.
        const TPoint Cell = Edit.Rows ? TPoint{AcrossFirst, First} : TPoint{First, AcrossFirst};
        if (First == Last && AcrossFirst == AcrossLast && Integer(Kept.size()) <= Span &&
            !MergeCarriedElsewhere(Tag, Cell)) {
            StoodInGone = StoodInGone || FStoodInMerges.count(Tag) > 0;
            Laid.erase(Tag);
            EndMergeInCell(Cell, Text);
            continue;
        }
        Lay(First, Last - First, AcrossFirst, AcrossLast - AcrossFirst, Tag, Text);
    }
    if (StoodInGone) ForgetStoodInMergesGone();
    if (!LinesCameBack) return;
    // Lines that came back with cells of merges not laid above, or (while
    // not grouped) away from their laid merge: cells of one merge standing as
    // a whole block, its old first cell among them, are laid as that merge
    // again (the cells that stood in for that first cell meanwhile give the
    // merge up); the others stand alone. While grouped, a header row or the
    // grouped column may stand between them and their merge's other cells:
    // they stand alone with the merge's tag, the merge taken apart by the
    // grouping, to be laid again when the grouping goes.
    std::set<Integer> LeftBehind; // merges whose cells came back away from them
    auto StandAside = [&](Integer Line, Integer A, Integer Tag) {
        if (FGroupColumn < 0) {
            LeftBehind.insert(Tag);
            return Unmerge(Line, A);
        }
        FGroupTornMerges.insert(Tag);
        if (TCellProperties* P = Existing(Line, A)) StandAloneInMerge(P);
    };
    // Whether the first row from Row on (stepping by Step) that is no header
    // or summary row holds a cell of merge Tag in column A: a grouping's rows
    // stand between the cells of one merge.
    auto BesideAcrossGroupRows = [&](Integer Row, Integer Step, Integer A, Integer Tag) {
        if (FGroupColumn < 0) return false;
        for (; Row >= 0 && Row < RowCount() && (IsNode(Row) || IsSummary(Row)); Row += Step) {
        }
        const TCellProperties* P = Row >= 0 && Row < RowCount() ? RecordOf(A, Row) : nullptr;
        return P && P->MergeTag() == Tag;
    };
    using TLineCells = std::vector<std::pair<Integer, Integer>>; // (line, across)
    // The text of merge Tag's first cell when that is hidden: the merge's
    // text (the cells that stood in gave it back as they hid; also where
    // one of them stands hidden with it).
    auto HiddenFirstText = [&](Integer Tag) -> std::optional<String> {
        std::optional<String> StoodIn;
        for (const TGridItem* Entry : HiddenEntriesOfMerges({Tag})) {
            const TGridCellRow* Row = Entry->StoredCells();
            for (size_t c = 0; Row && c < Row->size(); ++c)
                if (const auto* P = static_cast<const TCellProperties*>((*Row)[c].Object);
                    P && P->MergeTag() == Tag && P->MergeFirst()) {
                    if (!P->StandsIn()) return (*Row)[c].Text;
                    if (!StoodIn) StoodIn = (*Row)[c].Text;
                }
        }
        return StoodIn;
    };
    // The displayed cells of each merge, noted once when first asked: cells
    // only leave merges from then on (each is looked at again when asked).
    std::optional<std::unordered_map<Integer, TLineCells>> DisplayedOfMerge;
    // Whether a displayed cell other than Cells carries merge Tag.
    auto DisplayedBeyond = [&](Integer Tag, const TLineCells& Cells) {
        if (!DisplayedOfMerge) {
            DisplayedOfMerge.emplace();
            for (Integer L = 0; L < Lines; ++L)
                for (Integer A = 0; A < Across; ++A)
                    if (const TCellProperties* P = Existing(L, A); P && P->MergeTag() != 0)
                        (*DisplayedOfMerge)[P->MergeTag()].emplace_back(L, A);
        }
        const auto Noted = DisplayedOfMerge->find(Tag);
        if (Noted == DisplayedOfMerge->end()) return false;
        const std::set<std::pair<Integer, Integer>> Own(Cells.begin(), Cells.end());
        for (const auto& [L, A] : Noted->second)
            if (const TCellProperties* P = Existing(L, A); P && P->MergeTag() == Tag && !Own.count({L, A}))
                return true;
        return false;
    };
    std::map<Integer, TLineCells> Orphans; // tag -> its cells that came back
    for (Integer New = Edit.First; New < NewEnd && New < Lines; ++New) {
        if (Map.OldOf(New) != -1) continue;
        for (Integer A = 0, Stored = Edit.Rows ? std::min(Across, StoredColCount(New)) : Across; A < Stored;
             ++A) {
            const TCellProperties* P = Existing(New, A);
            // Cells that came back merged (a contracted node's) lay themselves.
            if (!P || P->MergeTag() == 0 || IsMergedRecord(P) || TornByGrouping(P)) continue;
            const auto It = Laid.find(P->MergeTag());
            const bool AwayFromIt = It != Laid.end() && (New < It->second.first || New > It->second.second);
            if (It == Laid.end() || (AwayFromIt && FGroupColumn < 0))
                Orphans[P->MergeTag()].emplace_back(New, A);
            else if (AwayFromIt)
                StandAside(New, A, P->MergeTag());
        }
    }
    // The merge's own first cell back with cells that stood in for it on
    // lines before its own: those come back before its first line, away from
    // it, and give the merge up.
    for (auto& [Tag, Cells] : Orphans) {
        Integer OwnFirstLine = -1;
        for (const auto& [L, A] : Cells)
            if (const TCellProperties* P = Existing(L, A); P->MergeFirst() && !P->StandsIn())
                OwnFirstLine = L;
        if (OwnFirstLine < 0) continue;
        std::erase_if(Cells, [&](const std::pair<Integer, Integer>& Cell) {
            if (Cell.first >= OwnFirstLine) return false;
            Unmerge(Cell.first, Cell.second);
            return true;
        });
    }
    // The last line of the run from line L0 that merge Tag's cells coming
    // back form: lines across the whole block in the merge's order, and
    // lines that came back holding no merge between them.
    auto LeadingRunEnd = [&](Integer Tag, Integer L0, Integer L1, Integer A0, Integer A1,
                             const std::map<Integer, Integer>& CellsOnLine) {
        Integer End = L0;
        std::vector<std::pair<Integer, double>> Ranks;
        for (Integer L = L0; L <= L1; ++L) {
            const auto It = CellsOnLine.find(L);
            if (It == CellsOnLine.end()) {
                bool Free = Map.OldOf(L) == -1;
                for (Integer A = A0; Free && A <= A1; ++A)
                    Free = !InAMerge(Existing(L, A));
                if (!Free) break;
                continue;
            }
            if (It->second != A1 - A0 + 1) break;
            std::vector<std::pair<Integer, double>> Next = Ranks;
            for (Integer A = A0; A <= A1; ++A)
                if (const TCellProperties* P = Existing(L, A); P && P->MergeTag() == Tag)
                    Next.emplace_back(L, P->MergeRank());
            if (!InMergeOrder(Next)) break;
            Ranks = std::move(Next);
            End = L;
        }
        return End;
    };
    // The blocks to lay, and the areas taken back from the cells that stood
    // in (looked for in one pass).
    std::vector<std::pair<Integer, TRect>> Blocks; // tag, lines as left and right, across as top and bottom
    std::map<Integer, TRect> Reclaimed;            // tag -> the block, in cells
    std::map<Integer, String> StandInTexts;        // tag -> the hidden first cell's text they show
    for (auto& [Tag, Cells] : Orphans) {
        Integer L0 = Lines, L1 = -1, A0 = Across, A1 = -1;
        for (const auto& [L, A] : Cells) {
            L0 = std::min(L0, L), L1 = std::max(L1, L), A0 = std::min(A0, A), A1 = std::max(A1, A);
        }
        const TCellProperties* Lead = Existing(L0, A0);
        std::map<Integer, Integer> CellsOnLine;
        for (const auto& [L, A] : Cells)
            ++CellsOnLine[L];
        // Rows of a merge that all come back with its own first row, apart
        // (another merge's row or a row of no merge that stays between
        // them, or out of the merge's order): the merge takes the rows from
        // its first one up to the first that cannot join it, and the rows
        // beyond stand aside, as rows that come back away from it do.
        if (Edit.Rows && FGroupColumn < 0 && Lead && Lead->MergeFirst() && !Lead->StandsIn()) {
            const Integer End = LeadingRunEnd(Tag, L0, L1, A0, A1, CellsOnLine);
            if (End < L1) {
                std::erase_if(Cells, [&](const std::pair<Integer, Integer>& Cell) {
                    if (Cell.first <= End) return false;
                    StandAside(Cell.first, Cell.second, Tag);
                    return true;
                });
                for (Integer L = End + 1; L <= L1; ++L)
                    CellsOnLine.erase(L);
                L1 = End;
            }
        }
        // Each line across the whole block, or (while not grouped) a line
        // that came back with them holding no merge: it came in among the
        // merge's lines and joins it.
        // A block without the merge's first cell, which is hidden, and no
        // other displayed cell of the merge: it stands in for that first
        // cell, showing the merge's text over its own (as the rows left
        // displayed do when the first row hides).
        const std::optional<String> StandInText =
            Lead && (!Lead->MergeFirst() || Lead->StandsIn()) && Laid.count(Tag) == 0 ? HiddenFirstText(Tag)
                                                                                      : std::nullopt;
        const bool StandsIn = StandInText && !DisplayedBeyond(Tag, Cells);
        bool Block = Lead && ((Lead->MergeFirst() && !Lead->StandsIn()) || StandsIn);
        for (Integer L = L0; Block && L <= L1; ++L) {
            if (const auto It = CellsOnLine.find(L); It != CellsOnLine.end()) {
                Block = It->second == A1 - A0 + 1;
                continue;
            }
            Block = FGroupColumn < 0 && Map.OldOf(L) == -1;
            for (Integer A = A0; Block && A <= A1; ++A)
                Block = !InAMerge(Existing(L, A));
        }
        // Rows that came back out of the merge's order do not form it.
        if (Block) {
            std::vector<std::pair<Integer, double>> Ranks;
            for (const auto& [L, A] : Cells)
                Ranks.emplace_back(Edit.Rows ? L : A, Existing(L, A)->MergeRank());
            Block = InMergeOrder(std::move(Ranks));
        }
        if (!Block || (Edit.Rows && (BesideAcrossGroupRows(L0 - 1, -1, A0, Tag) ||
                                     BesideAcrossGroupRows(L1 + 1, 1, A0, Tag)))) {
            for (const auto& [L, A] : Cells)
                StandAside(L, A, Tag);
            continue;
        }
        if (StandsIn) {
            FStoodInMerges.insert(Tag);
            StandInTexts[Tag] = *StandInText;
        }
        Blocks.push_back({Tag, TRect{L0, A0, L1, A1}});
        if (Laid.count(Tag) > 0 || FStoodInMerges.count(Tag) > 0)
            Reclaimed[Tag] = Edit.Rows ? TRect{A0, L0, A1, L1} : TRect{L0, A0, L1, A1};
    }
    std::map<Integer, String> Texts = TakeMergesBackFromStandIns(Reclaimed);
    Texts.merge(StandInTexts);
    bool Ended = false;
    for (const auto& [Tag, B] : Blocks) {
        const auto Text = Texts.find(Tag);
        const String* Shows = Text != Texts.end() ? &Text->second : nullptr;
        // One cell back, the cells that stood in given up and no other cell
        // carrying the merge: it is no merge any more.
        const TPoint Cell = Edit.Rows ? TPoint{B.Top, B.Left} : TPoint{B.Left, B.Top};
        if (B.Left == B.Right && B.Top == B.Bottom && !MergeCarriedElsewhere(Tag, Cell)) {
            Ended = true;
            EndMergeInCell(Cell, Shows);
            continue;
        }
        Lay(B.Left, B.Right - B.Left, B.Top, B.Bottom - B.Top, Tag, Shows);
    }
    if (Ended) ForgetStoodInMergesGone();
    // A merge whose rows came back away from it, left in one cell and
    // carried nowhere else, is no merge any more.
    EndSplitMergesLeftInOneCell(LeftBehind);
}

std::map<Integer, String>
TZirOvararIzazCore::TakeMergesBackFromStandIns(const std::map<Integer, TRect>& Keep) {
    std::map<Integer, String> Texts;
    if (Keep.empty()) return Texts;
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c) {
            TCellProperties* P = RecordOf(c, r);
            const auto It = P ? Keep.find(P->MergeTag()) : Keep.end();
            if (It == Keep.end()) continue;
            const TRect& K = It->second;
            const bool Kept = c >= K.Left && c <= K.Right && r >= K.Top && r <= K.Bottom;
            // The merge's text where a first cell stood in for the old one,
            // holding its own text aside (also one that came back with the
            // old one): it goes with the merge. A first cell holding none
            // shows its own text, which stays with it.
            const bool StandIn =
                P->MergeFirst() && P->HoldsOwnText() && (Kept || (IsMergedRecord(P) && P->IsBaseCell()));
            if (StandIn && (c != K.Left || r != K.Top))
                Texts.try_emplace(It->first, TStringGrid::Cells(c, r));
            if (Kept) continue;
            UnmergeCell(c, r, P);
            RepaintCell(c, r);
        }
    // A first cell that stood in and was hidden since holds the merge's text
    // (when it did not stand shown) and its own aside: it hands the text on
    // and is a cell of the merge again, no longer its first, so that its row
    // takes its place in the merge when it comes back beside its rows (a
    // hide tears nothing) and stands alone anywhere else. The merge's own
    // first cell, hidden, keeps its place (it holds its own text aside as well
    // when it came in place of one that went for good).
    std::vector<Integer> Kept;
    for (const auto& Entry : Keep)
        Kept.push_back(Entry.first);
    for (const TGridItem* Entry : HiddenEntriesOfMerges(Kept)) {
        TGridItemCells* Items = Entry->Items();
        for (Integer c = 0; c < Items->Count(); ++c) {
            auto* P = static_cast<TCellProperties*>(Items->Objects(c));
            if (!P || !P->StandsIn() || !Keep.count(P->MergeTag()) || !P->HoldsOwnText()) continue;
            Texts.try_emplace(P->MergeTag(), Items->Strings(c));
            Items->SetStrings(c, P->ReleaseOwnText());
            P->SetMergeFirst(false);
        }
    }
    return Texts;
}

void TZirOvararIzazCore::HandStandInTextsBack(const std::vector<Integer>& Leaving) {
    if (FStoodInMerges.empty() || !HasCellProps()) return;
    for (const Integer r : Leaving)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c) {
            const TCellProperties* P = RecordOf(c, r);
            if (!P || !P->StandsIn()) continue;
            // Rows of the merge that stay keep its text (HandMergeTextsOn).
            bool Stays = false;
            for (Integer y = r + 1; !Stays && y <= r + CellSpan(c, r).Y && y < RowCount(); ++y)
                Stays = !std::binary_search(Leaving.begin(), Leaving.end(), y);
            if (!Stays) GiveMergeTextToHiddenFirstCell(P->MergeTag(), TStringGrid::Cells(c, r));
        }
}

void TZirOvararIzazCore::ShowKeptMergeTextsOfLeavingRows(const std::vector<Integer>& Leaving) {
    if (FSubGroupedCells.Empty() || !HasCellProps()) return;
    for (const Integer d : Leaving)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(d)); c < Stored; ++c)
            if (const TCellProperties* P = RecordOf(c, d); IsMergedRecord(P) && P->IsBaseCell())
                TStringGrid::SetCells(c, d, MergeTextOfFirstCell(c, d));
}

void TZirOvararIzazCore::HandMergesOnToHiddenRows(const std::vector<Integer>& Leaving) {
    if (!HasCellProps() || NumHiddenRows() == 0) return;
    for (const Integer d : Leaving)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(d)); c < Stored; ++c) {
            const TCellProperties* P = RecordOf(c, d);
            if (!P || P->MergeTag() == 0 || !P->MergeFirst() || !P->IsBaseCell() || TornByGrouping(P))
                continue;
            // Rows of it that stay displayed take the text (FollowMerges),
            // unless one of its hidden rows comes before them.
            Integer Stay = -1;
            for (Integer y = d + 1; Stay < 0 && y <= d + std::max(P->CellSpanY(), 0) && y < RowCount(); ++y)
                if (!std::binary_search(Leaving.begin(), Leaving.end(), y)) Stay = y;
            if (Stay < 0)
                GiveMergeToHiddenCells(P->MergeTag(), MergeTextOfFirstCell(c, d));
            else
                HandFirstPlaceToHiddenRowBefore(P->MergeTag(), c, Stay, MergeTextOfFirstCell(c, d));
        }
}

bool TZirOvararIzazCore::HandFirstPlaceToHiddenRowBefore(Integer Tag, Integer Col, Integer Stay,
                                                         const String& Text) {
    const TCellProperties* S = RecordOf(Col, Stay);
    const double StayRank = S && S->MergeTag() == Tag ? S->MergeRank() : 0;
    const Integer StayReal = RealRowIndex(Stay);
    // The merge's place of a row: its rank where both rows have one, else
    // its real index.
    TGridItemCells* Items = nullptr;
    double Rank = 0;
    Integer Real = 0;
    for (const TGridItem* Entry : HiddenEntriesOfMerges({Tag})) {
        TGridItemCells* Here = Entry->Items();
        const auto* P =
            Col < Here->Count() ? static_cast<const TCellProperties*>(Here->Objects(Col)) : nullptr;
        if (!P || P->MergeTag() != Tag) continue;
        // Its own first cell is hidden: it keeps the place.
        if (P->MergeFirst()) return false;
        const Integer Idx = Entry->Idx();
        const bool ByRank = StayRank != 0 && P->MergeRank() != 0;
        if (ByRank ? P->MergeRank() >= StayRank : Idx >= StayReal) continue;
        if (Items && (ByRank && Rank != 0 ? P->MergeRank() >= Rank : Idx >= Real)) continue;
        Items = Here, Rank = P->MergeRank(), Real = Idx;
    }
    if (!Items) return false;
    auto* P = static_cast<TCellProperties*>(Items->Objects(Col));
    if (!P->HoldsOwnText()) P->HoldOwnText(Items->Strings(Col));
    P->SetMergeFirst(true);
    Items->SetStrings(Col, Text);
    return true;
}

void TZirOvararIzazCore::FollowMergesInHiddenRows(const TLineMap& Map,
                                                  const std::map<Integer, String>& FirstsGone) {
    // UnGroup lays the merges over the returning column itself (a column
    // edit while grouped reaches hidden rows as on a plain grid, and so does
    // the grouped column leaving: a hidden row's merge whose first cell goes
    // with it hands the first place on, as a displayed row's does); a series
    // of column moves is followed once, as a whole, at its end. The count
    // InsertCols grows reads as columns added at the end: the hidden rows'
    // cells, which took the new columns' places already, follow the insert
    // itself.
    if (FGroupColumnReturning || FColumnSeries || FInsertingCols) return;
    const auto Leave = LeaveMergeInHiddenRow;
    // New columns coming in among the columns of a merge in a row a
    // contracted node hid join it there, as they join it in the node's
    // displayed rows: the node opens to its rows as they would stand had it
    // been open. A row hidden any other way has no cells in them: it leaves,
    // and so does a row under a contracted group, which a grouped grid
    // takes as hidden.
    auto JoinNewColumns = [&](TGridItem* Entry, std::vector<Integer>& Cols, Integer Tag) {
        if (Entry->Level() != HiddenByNode || FGroupColumn >= 0) return;
        TGridItemCells* Items = Entry->Items();
        std::vector<Integer> Joined;
        for (size_t k = 0; k < Cols.size(); ++k) {
            Joined.push_back(Cols[k]);
            for (Integer x = Cols[k] + 1; k + 1 < Cols.size() && x < Cols[k + 1]; ++x) {
                if (Map.OldOf(x) != -1 || InAMerge(static_cast<const TCellProperties*>(Items->Objects(x))))
                    return;
                Joined.push_back(x);
            }
        }
        const double Rank = static_cast<const TCellProperties*>(Items->Objects(Cols.front()))->MergeRank();
        for (const Integer x : Joined) {
            auto* P = static_cast<TCellProperties*>(Items->Objects(x));
            if (P && P->MergeTag() == Tag) continue;
            if (!P) {
                P = Create<TCellProperties>(this, x, Entry->Idx());
                P->SetAlignment(DefaultCellAlignment());
                Items->SetObjects(x, P);
            }
            StandAloneInMerge(P);
            P->SetMergeTag(Tag);
            P->SetMergeFirst(false);
            P->SetMergeRank(Rank);
        }
        Cols = std::move(Joined);
    };
    std::map<Integer, std::vector<std::pair<TGridItemCells*, Integer>>> Staying; // tag -> its hidden cells
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TGridItemCells* Items = HiddenItem(i)->Items();
        std::map<Integer, std::vector<Integer>> ColsOf; // tag -> its columns here, ascending
        for (Integer c = 0; c < Items->Count(); ++c)
            if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
                P && P->MergeTag() != 0)
                ColsOf[P->MergeTag()].push_back(c);
        for (auto& [Tag, Cols] : ColsOf) {
            JoinNewColumns(HiddenItem(i), Cols, Tag);
            // Side by side, the old columns among them in their order.
            bool Apart = false;
            for (size_t k = 1; !Apart && k < Cols.size(); ++k)
                Apart = Cols[k] != Cols[k - 1] + 1;
            for (Integer k = 0, Last = -1; !Apart && k < Integer(Cols.size()); ++k)
                if (const Integer Old = Map.OldOf(Cols[size_t(k)]); Old != -1) {
                    Apart = Old < Last;
                    Last = Old;
                }
            for (const Integer c : Cols)
                if (Apart)
                    Leave(Items, c);
                else
                    Staying[Tag].emplace_back(Items, c);
        }
    }
    // A merge whose first cell left with its column: its next hidden cell
    // (in real order) takes the first place, showing the merge's text over
    // its own.
    for (const auto& [Tag, Text] : FirstsGone) {
        const auto It = Staying.find(Tag);
        if (It == Staying.end()) continue;
        auto [Items, c] = It->second.front();
        auto* P = static_cast<TCellProperties*>(Items->Objects(c));
        if (P->MergeFirst()) continue;
        if (!P->HoldsOwnText()) P->HoldOwnText(Items->Strings(c));
        P->SetMergeFirst(true);
        Items->SetStrings(c, Text);
    }
    // A merge narrowed for good to one hidden cell is no merge any more: the
    // cell keeps the merge's text it holds as its own.
    for (const auto& [Tag, Cells] : Staying) {
        if (Cells.size() != 1 || FGroupedCells.Carries(Tag)) continue;
        bool Displayed = false;
        for (Integer r = 0; !Displayed && r < RowCount(); ++r)
            for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r));
                 !Displayed && c < Stored; ++c)
                if (const TCellProperties* P = RecordOf(c, r)) Displayed = P->MergeTag() == Tag;
        if (Displayed) continue;
        auto [Items, c] = Cells.front();
        if (auto* P = static_cast<TCellProperties*>(Items->Objects(c)); P->HoldsOwnText()) {
            (void)P->ReleaseOwnText();
        }
        Leave(Items, c);
    }
}

void TZirOvararIzazCore::TearGroupSplitMergesApartByColumns(const TLineMap& Map) {
    // The displayed cells of a merge the grouping took apart stand alone and
    // no edit lays them, but a column edit takes the merge as on a grid never
    // grouped (StandTogether, as FollowMerges does): a new column coming in
    // among its columns joins it, its cells there standing alone with the
    // merge's tag (each keeping its own text); its columns reordered, or
    // another column come in among them, its cells leave it for good (each
    // showing its own text), so that they do not form it again when the rows
    // between them go.
    if (FGroupTornMerges.empty() || FGroupColumnReturning || FColumnSeries || FIsGrouping) return;
    std::map<Integer, std::vector<TPoint>> Cells; // by tag, row by row in column order
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            if (const TCellProperties* P = RecordOf(c, r); P && TornByGrouping(P))
                Cells[P->MergeTag()].push_back({c, r});
    for (const auto& [Tag, Found] : Cells) {
        bool Apart = false;
        std::vector<TPoint> Joining; // the new cells that come in among its cells
        for (size_t k = 0; !Apart && k < Found.size();) {
            // The row's cells of the merge: their new and old columns.
            const Integer Row = Found[k].Y;
            std::vector<Integer> Kept, Olds;
            for (; k < Found.size() && Found[k].Y == Row; ++k) {
                Kept.push_back(Found[k].X);
                Olds.push_back(Map.OldOf(Found[k].X));
            }
            const auto [OldFirst, OldLast] = std::minmax_element(Olds.begin(), Olds.end());
            Apart = !std::is_sorted(Olds.begin(), Olds.end()) ||
                    !StandTogether(Map, Kept, *OldFirst, *OldLast, [&](Integer New) {
                        if (InAMerge(RecordOf(New, Row))) return false;
                        Joining.push_back({New, Row});
                        return true;
                    });
        }
        if (Apart) {
            for (const TPoint& At : Found) {
                UnmergeCell(At.X, At.Y, CellProperties(At.X, At.Y));
                RepaintCell(At.X, At.Y);
            }
            continue;
        }
        for (const TPoint& At : Joining) {
            const TCellProperties* Beside = RecordOf(At.X - 1, At.Y);
            TCellProperties* P = CellProperties(At.X, At.Y);
            StandAloneInMerge(P);
            P->SetMergeTag(Tag);
            P->SetMergeFirst(false);
            P->SetMergeRank(Beside ? Beside->MergeRank() : 0);
        }
    }
}

std::vector<const TGridItem*>
TZirOvararIzazCore::HiddenEntriesOfMerges(const std::vector<Integer>& Tags) const {
    std::vector<const TGridItem*> Entries;
    if (NumHiddenRows() == 0) return Entries;
    for (const Integer Tag : Tags) {
        const std::vector<const TGridItem*> Of = FHiddenRows->Merges().EntriesOf(Tag);
        Entries.insert(Entries.end(), Of.begin(), Of.end());
    }
    std::sort(Entries.begin(), Entries.end(),
              [](const TGridItem* A, const TGridItem* B) { return A->Idx() < B->Idx(); });
    Entries.erase(std::unique(Entries.begin(), Entries.end()), Entries.end());
    return Entries;
}

void TZirOvararIzazCore::GiveMergeToHiddenCells(Integer Tag, const String& Text) {
    struct THiddenCell {
        TGridItemCells* Items;
        Integer Col, Real;
    };
    std::vector<THiddenCell> Cells; // in real order
    bool FirstHidden = false;
    for (const TGridItem* Entry : HiddenEntriesOfMerges({Tag})) {
        TGridItemCells* Items = Entry->Items();
        for (Integer c = 0; c < Items->Count(); ++c)
            if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
                P && P->MergeTag() == Tag) {
                FirstHidden = FirstHidden || P->MergeFirst();
                Cells.push_back({Items, c, Entry->Idx()});
            }
    }
    if (Cells.empty()) return;
    // Its first cell is hidden too (the rows hid): it keeps the text, and
    // keeps the merge while other cells carry it. Left alone, it is narrowed
    // for good as any other cell would be, unless a grouping holds pieces of
    // the merge elsewhere.
    if (FirstHidden && (Cells.size() > 1 || FGroupedCells.Carries(Tag) || FGroupTornMerges.count(Tag) > 0))
        return;
    auto [Items, c, Real] = Cells.front();
    auto* P = static_cast<TCellProperties*>(Items->Objects(c));
    if (Cells.size() == 1) {
        // Narrowed for good to this cell: no merge any more, the merge's
        // text its own. A sub-group keeps the own texts of its column's cells
        // and shows them emptied, as EndMergeInCell leaves a displayed one.
        if (P->HoldsOwnText()) (void)P->ReleaseOwnText();
        P->SetMergeTag(0);
        P->SetMergeFirst(false);
        if (KeptBySubGroup(c, Real, Text)) {
            Items->SetStrings(c, String());
            return;
        }
    } else {
        // The first hidden cell takes the first place, holding its own text
        // aside.
        if (!P->HoldsOwnText()) P->HoldOwnText(Items->Strings(c));
        P->SetMergeFirst(true);
    }
    Items->SetStrings(c, Text);
}

void TZirOvararIzazCore::GiveMergeTextToHiddenFirstCell(Integer Tag, const String& Text) {
    for (const TGridItem* Entry : HiddenEntriesOfMerges({Tag})) {
        TGridItemCells* Items = Entry->Items();
        for (Integer c = 0; c < Items->Count(); ++c) {
            const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
            // Not a hidden cell that stood in for it.
            if (!P || P->MergeTag() != Tag || !P->MergeFirst() || P->StandsIn()) continue;
            Items->SetStrings(c, Text);
            return;
        }
    }
}

String TZirOvararIzazCore::OwnTextUnderMerge(Integer ACol, Integer ARow) {
    if (TCellProperties* P = RecordOf(ACol, ARow); P && P->HoldsOwnText()) {
        String Own = P->ReleaseOwnText();
        P->HoldOwnText(Own);
        return Own;
    }
    return GridCells(ACol, ARow);
}

void TZirOvararIzazCore::SetOwnTextUnderMerge(Integer ACol, Integer ARow, const String& Value) {
    if (TCellProperties* P = RecordOf(ACol, ARow); P && P->HoldsOwnText())
        P->HoldOwnText(Value);
    else
        SetGridCells(ACol, ARow, Value);
}

bool TZirOvararIzazCore::TornByGrouping(const TCellProperties* P) const {
    return !FGroupTornMerges.empty() && !IsMergedRecord(P) && FGroupTornMerges.count(P->MergeTag()) > 0;
}

void TZirOvararIzazCore::StandAloneInMerge(TCellProperties* P) {
    // The first cell keeps showing the merge's text, and its own aside.
    P->SetIsBaseCell(true);
    P->SetCellSpanX(-1);
    P->SetCellSpanY(-1);
}

std::vector<double> TZirOvararIzazCore::RanksOfLaidRows(Integer Col, Integer Row, Integer SpanX,
                                                        Integer SpanY, Integer Tag) const {
    const size_t N = size_t(SpanY + 1);
    std::vector<double> Rank(N, 0);
    for (size_t i = 0; i < N; ++i) {
        const Integer r = Row + Integer(i);
        for (Integer c = Col; Rank[i] == 0 && c <= Col + SpanX && c < TotalColCount() && r < RowCount(); ++c)
            if (const TCellProperties* P = RecordOf(c, r); P && P->MergeTag() == Tag)
                Rank[i] = P->MergeRank();
    }
    // The longest run of known places in order stays known.
    std::vector<size_t> Length(N, 0), Before(N, N);
    size_t Best = N;
    for (size_t i = 0; i < N; ++i) {
        if (Rank[i] == 0) continue;
        Length[i] = 1;
        for (size_t j = 0; j < i; ++j)
            if (Rank[j] != 0 && Rank[j] < Rank[i] && Length[j] + 1 > Length[i]) {
                Length[i] = Length[j] + 1;
                Before[i] = j;
            }
        if (Best == N || Length[i] > Length[Best]) Best = i;
    }
    std::vector<bool> Known(N, false);
    for (size_t i = Best; i < N; i = Before[i])
        Known[i] = true;
    std::vector<double> Hidden; // the places of the merge's hidden rows
    AnyHiddenCellOfMerge(Tag, [&Hidden](const TCellProperties& P, Integer) {
        if (P.MergeRank() != 0) Hidden.push_back(P.MergeRank());
        return false;
    });
    std::sort(Hidden.begin(), Hidden.end());
    for (size_t i = 0; i < N;) {
        if (Known[i]) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < N && !Known[j])
            ++j;
        double Lo, Hi;
        if (j < N) {
            // Just before the next known row, after the hidden rows before it.
            Hi = Rank[j];
            const auto Below = std::lower_bound(Hidden.begin(), Hidden.end(), Hi);
            Lo = Below != Hidden.begin() ? *std::prev(Below) : Hi - 1;
            if (i > 0) Lo = std::max(Lo, Rank[i - 1]);
        } else {
            // Just after the last known row (after every hidden row with none).
            Lo = i > 0 ? Rank[i - 1] : Hidden.empty() ? 0 : Hidden.back();
            const auto Above = std::upper_bound(Hidden.begin(), Hidden.end(), Lo);
            Hi = Above != Hidden.end() ? *Above : Lo + 1;
        }
        for (size_t k = i; k < j; ++k)
            Rank[k] = Lo + (Hi - Lo) * double(k - i + 1) / double(j - i + 1);
        i = j;
    }
    return Rank;
}

bool TZirOvararIzazCore::InMergeOrder(std::vector<std::pair<Integer, double>> RowRanks) {
    std::erase_if(RowRanks, [](const auto& Cell) { return Cell.second == 0; });
    std::sort(RowRanks.begin(), RowRanks.end());
    double Above = 0, Here = 0; // the highest place on the rows above, and up to this row
    for (size_t k = 0; k < RowRanks.size(); ++k) {
        if (k > 0 && RowRanks[k].first != RowRanks[k - 1].first) Above = Here;
        Here = std::max(Here, RowRanks[k].second);
        if (Above != 0 && RowRanks[k].second <= Above) return false;
    }
    return true;
}

void TZirOvararIzazCore::LayMerge(Integer Col, Integer Row, Integer SpanX, Integer SpanY, Integer Tag,
                                  const String* Text) {
    const bool Single = SpanX == 0 && SpanY == 0;
    const std::vector<double> Ranks = RanksOfLaidRows(Col, Row, SpanX, SpanY, Tag);
    for (Integer r = Row; r <= Row + SpanY; ++r)
        for (Integer c = Col; c <= Col + SpanX; ++c) {
            TCellProperties* P = CellProperties(c, r);
            if (!P) continue;
            const bool Base = r == Row && c == Col;
            if (Base) {
                // A cell moving into the first place holds its own text; one
                // that was first when it left holds it still, or owns the
                // merge's text.
                if (Text && !P->MergeFirst() && !P->HoldsOwnText()) P->HoldOwnText(TStringGrid::Cells(c, r));
                if (Text) TStringGrid::SetCells(c, r, *Text);
            } else if (P->HoldsOwnText())
                TStringGrid::SetCells(c, r, P->ReleaseOwnText());
            P->SetIsBaseCell(Base || Single);
            P->SetMergeFirst(Base);
            P->SetMergeTag(Tag);
            P->SetMergeRank(Ranks[size_t(r - Row)]);
            if (Base) P->SetStandsIn(OwnFirstHidden(Tag));
            P->SetCellSpanX(Single ? -1 : Base ? SpanX : c - Col);
            P->SetCellSpanY(Single ? -1 : Base ? SpanY : r - Row);
        }
}

bool TZirOvararIzazCore::OwnFirstHidden(Integer Tag) const {
    if (Tag == 0 || !FStoodInMerges.count(Tag)) return false;
    return AnyHiddenCellOfMerge(
        Tag, [](const TCellProperties& P, Integer) { return P.MergeFirst() && !P.StandsIn(); });
}

bool TZirOvararIzazCore::MergeCarriedElsewhere(Integer Tag, TPoint Cell) const {
    if (Tag == 0) return false;
    if (FGroupedCells.Carries(Tag)) return true;
    if (AnyHiddenCellOfMerge(Tag, [](const TCellProperties&, Integer) { return true; })) return true;
    auto Carries = [Tag](const TObject* Object) {
        const auto* P = static_cast<const TCellProperties*>(Object);
        return P && P->MergeTag() == Tag;
    };
    // Displayed cells carry the tag outside the merge's area only as pieces
    // the grouping took apart.
    if (!FGroupTornMerges.count(Tag)) return false;
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            if (TPoint{c, r} != Cell && Carries(RecordOf(c, r))) return true;
    return false;
}

void TZirOvararIzazCore::EndMergeInCell(TPoint Cell, const String* Text) {
    TCellProperties* P = RecordOf(Cell.X, Cell.Y);
    if (!P) return;
    // Given the merge's text, or holding its own aside, it shows the merge's
    // text, and that is its own now: what it held aside is gone for good.
    const bool ShowsMergeText = Text || P->HoldsOwnText();
    if (Text) TStringGrid::SetCells(Cell.X, Cell.Y, *Text);
    if (P->HoldsOwnText()) (void)P->ReleaseOwnText();
    // A sub-group keeps the own texts of its column's cells, emptied.
    if (ShowsMergeText && KeptBySubGroup(Cell.X, RealRowIndex(Cell.Y), TStringGrid::Cells(Cell.X, Cell.Y)))
        TStringGrid::SetCells(Cell.X, Cell.Y, String());
    UnmergeCell(Cell.X, Cell.Y, P);
    RepaintCell(Cell.X, Cell.Y);
}

bool TZirOvararIzazCore::KeptBySubGroup(Integer Col, Integer Real, const String& Own) {
    const std::optional<String>* Kept = FSubGroupedCells.Find(Col, Real);
    if (!Kept || !*Kept) return false;
    FSubGroupedCells.Replace(Col, Real, Own);
    return true;
}

void TZirOvararIzazCore::EndSplitMergesLeftInOneCell(const std::set<Integer>& Tags) {
    if (Tags.empty() || !HasCellProps()) return;
    std::map<Integer, std::vector<TPoint>> Left; // by tag, the displayed cells carrying it
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            if (const TCellProperties* P = RecordOf(c, r); P && Tags.count(P->MergeTag()))
                Left[P->MergeTag()].push_back({c, r});
    bool StoodInGone = false;
    for (const auto& [Tag, Cells] : Left) {
        if (Cells.size() != 1 || MergeCarriedElsewhere(Tag, Cells.front())) continue;
        StoodInGone = StoodInGone || FStoodInMerges.count(Tag) > 0;
        EndMergeInCell(Cells.front(), nullptr);
    }
    if (StoodInGone) ForgetStoodInMergesGone();
    // While grouped, the displayed cells of a merge the grouping split that
    // stand together again, the rows between them gone or hidden, form it
    // again over those rows, as on a grid never grouped.
    if (FGroupColumn >= 0 && !FIsGrouping) LayTornMergesAgain(false);
}

void TZirOvararIzazCore::PermuteColumnCells(Integer C, Integer First, const std::vector<Integer>& Order) {
    const Integer N = Integer(Order.size());
    if (C < 0 || C >= TotalColCount() || N == 0) return;
    // The cells of one column take the rows' new order: a row edit seen by
    // that column alone. Its merges follow it as merges follow rows; a merge
    // reaching into other columns whose rows move is torn apart.
    TLineEdit Edit{true, First, First + N, {}};
    for (const Integer k : Order)
        Edit.OldOf.push_back(First + k);
    std::vector<TMergeArea> Follow;
    for (const TMergeArea& M : MergesTouching(Edit)) {
        if (M.Col > C || M.Col + M.SpanX < C) continue;
        if (M.SpanX == 0) {
            Follow.push_back(M);
            continue;
        }
        bool Moves = false;
        for (Integer r = std::max(M.Row, First); r <= std::min(M.Row + M.SpanY, First + N - 1); ++r)
            Moves = Moves || Order[size_t(r - First)] != r - First;
        if (Moves) SplitCells(M.Col, M.Row);
    }
    std::vector<std::pair<String, TObject*>> Old;
    Old.reserve(size_t(N));
    for (Integer i = 0; i < N; ++i)
        Old.emplace_back(TStringGrid::Cells(C, First + i), TStringGrid::Objects(C, First + i));
    for (Integer i = 0; i < N; ++i) {
        const auto& Cell = Old[size_t(Order[size_t(i)])];
        TStringGrid::SetObjects(C, First + i, Cell.second);
        TStringGrid::SetCells(C, First + i, Cell.first);
        if (auto* Props = static_cast<TCellProperties*>(Cell.second)) {
            Props->SetOwnerCol(C);
            Props->SetOwnerRow(First + i);
        }
    }
    FollowMerges(Edit, Follow);
    if (UndoRedo()) {
        // The column's changes go with its cells, by real row; hidden rows
        // and the rows outside the span keep theirs.
        std::vector<Integer> NewPos(size_t(N), 0);
        for (Integer i = 0; i < N; ++i)
            NewPos[size_t(Order[size_t(i)])] = i;
        UndoRedo()->FollowColumnCells(C, [&](Integer Real) {
            if (IsHiddenRow(Real)) return Real;
            const Integer D = DisplRowIndex(Real);
            if (D < First || D >= First + N) return Real;
            return RealRowIndex(First + NewPos[size_t(D - First)]);
        });
    }
}

TZirOvararIzazCore::TLineEdit TZirOvararIzazCore::LinesInPlace(Integer First, Integer End) {
    TLineEdit Edit{true, First, std::max(First, End), {}};
    for (Integer l = Edit.First; l < Edit.OldEnd; ++l)
        Edit.OldOf.push_back(l);
    return Edit;
}

void TZirOvararIzazCore::LeaveMerges(Integer D) {
    if (!HasCellProps()) return;
    for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(D)); c < Stored; ++c) {
        TCellProperties* P = RecordOf(c, D);
        if (!IsMergedRecord(P)) continue;
        const TPoint B = P->BaseCellOf(c, D);
        const TCellProperties* BR = RecordOf(B.X, B.Y);
        if (BR && BR->MergeCollaps()) continue;
        // It keeps the merge's tag, to take its place again when it comes back
        // (a merge laid without one, as a stream lays them, gets one now).
        if (P->MergeTag() == 0 && BR) {
            const Integer Tag = NewMergeTag();
            for (Integer y = B.Y; y <= std::min(B.Y + std::max(BR->CellSpanY(), 0), RowCount() - 1); ++y)
                for (Integer x = B.X; x <= std::min(B.X + std::max(BR->CellSpanX(), 0), TotalColCount() - 1);
                     ++x)
                    if (TCellProperties* Q = RecordOf(x, y)) {
                        Q->SetMergeTag(Tag);
                        Q->SetMergeRank(y - B.Y + 1);
                        Q->SetMergeFirst(x == B.X && y == B.Y);
                    }
        }
        P->SetIsBaseCell(true);
        P->SetCellSpanX(-1);
        P->SetCellSpanY(-1);
    }
}

void TZirOvararIzazCore::UnfoldNodeMerges() {
    if (!HasCellProps() || NumHiddenRows() == 0) return;
    for (Integer d = 0; d < RowCount(); ++d)
        UnfoldNodeRowMerges(d);
}

void TZirOvararIzazCore::UnfoldNodeRowMerges(Integer d) {
    if (!HasCellProps() || NumHiddenRows() == 0 || d < 0 || d >= RowCount()) return;
    for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(d)); c < Stored; ++c) {
        TCellProperties* B = RecordOf(c, d);
        if (!B || !B->MergeCollaps() || !B->IsBaseCell()) continue;
        // Folded, it reads one row high.
        B->SetMergeCollaps(false);
        const Integer SpanX = std::max(B->CellSpanX(), 0), SpanY = B->CellSpanY();
        if (SpanY <= 0) {
            B->SetMergeCollaps(true);
            continue;
        }
        const Integer OldTag = B->MergeTag();
        const Integer Tag = OldTag != 0 ? OldTag : NewMergeTag();
        // Each cell takes the tag and its row's place in the merge, as
        // LeaveMerges gives them; the hidden ones stand alone. The merge's
        // rows are the hidden rows up to the next displayed one whose cell
        // in its first column is still a part of it, at the row it names
        // (rows hidden before it folded left it already).
        auto Unfold = [&](TStrings* Items, Integer y) {
            for (Integer x = c; x <= c + SpanX && x < TotalColCount(); ++x) {
                auto* P = y == 0               ? RecordOf(x, d)
                          : x < Items->Count() ? static_cast<TCellProperties*>(Items->Objects(x))
                                               : nullptr;
                if (!P) continue;
                // A merge laid with a tag keeps the places it gave its rows.
                if (P->MergeTag() != Tag || P->MergeRank() == 0) P->SetMergeRank(double(y + 1));
                P->SetMergeTag(Tag);
                P->SetMergeFirst(x == c && y == 0);
                if (y > 0) StandAloneInMerge(P);
            }
        };
        Unfold(nullptr, 0);
        const Integer Next = d + 1 < RowCount() ? RealRowIndex(d + 1) : TotalRowCount();
        for (Integer Real = RealRowIndex(d) + 1; Real < Next; ++Real) {
            TGridItem* Entry = HiddenEntryOf(Real);
            TStrings* Items = Entry ? Entry->Items() : nullptr;
            const auto* P = Items && c < Items->Count() ? static_cast<const TCellProperties*>(Items->Objects(c))
                                                        : nullptr;
            if (P && !P->IsBaseCell() && P->MergeTag() == OldTag && P->CellSpanX() == 0 && P->CellSpanY() > 0 &&
                P->CellSpanY() <= SpanY)
                Unfold(Items, P->CellSpanY());
        }
        LayMerge(c, d, SpanX, 0, Tag, nullptr);
    }
}

bool TZirOvararIzazCore::FoldsWithNode(Integer ARow, Integer Col, const TCellProperties& P, Integer End) const {
    if (const Integer SpanY = P.CellSpanY(); SpanY > 0) {
        const Integer Last = ARow + SpanY;
        if (Last >= RowCount() || RealRowIndex(Last) >= End) return false;
    }
    // A merge laid without a tag has no cell hidden (a hide tags them). One
    // with a row hidden anywhere, above the node row too (which then stands
    // in for its hidden first row), stays unfolded: that row takes its place
    // in it again when it comes back, the node open or not.
    return !AnyHiddenCellOfMerge(P.MergeTag(), [Col](const TCellProperties&, Integer At) { return At == Col; });
}

String TZirOvararIzazCore::MergeTextOfFirstCell(Integer c, Integer d) const {
    // A first cell owning the merge's text shows it; a sub-group emptied it
    // meanwhile and keeps it (a first cell holding its own text aside shows
    // the merge's, which the sub-group left as it was).
    if (const TCellProperties* P = RecordOf(c, d); P && !P->HoldsOwnText())
        if (const std::optional<String>* Kept = FSubGroupedCells.Find(c, RealRowIndex(d)); Kept && *Kept)
            return **Kept;
    return TStringGrid::Cells(c, d);
}

void TZirOvararIzazCore::HandMergeTextsOn(const std::vector<Integer>& Leaving) {
    if (!HasCellProps()) return;
    for (const Integer d : Leaving)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(d)); c < Stored; ++c) {
            const TCellProperties* P = RecordOf(c, d);
            if (!IsMergedRecord(P) || !P->IsBaseCell()) continue;
            for (Integer y = d + 1; y <= d + std::max(P->CellSpanY(), 0) && y < RowCount(); ++y)
                if (!std::binary_search(Leaving.begin(), Leaving.end(), y)) {
                    // The new first cell holds its own text meanwhile.
                    if (TCellProperties* To = CellProperties(c, y); !To->HoldsOwnText())
                        To->HoldOwnText(TStringGrid::Cells(c, y));
                    TStringGrid::SetCells(c, y, MergeTextOfFirstCell(c, d));
                    break;
                }
        }
}

std::set<Integer> TZirOvararIzazCore::HandSplitMergeTextsOn(const std::vector<Integer>& Leaving) {
    std::set<Integer> Split;
    if (FGroupTornMerges.empty() || !HasCellProps()) return Split;
    for (const Integer d : Leaving)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(d)); c < Stored; ++c) {
            const TCellProperties* P = RecordOf(c, d);
            if (!P || !TornByGrouping(P)) continue;
            Split.insert(P->MergeTag());
            if (!P->MergeFirst()) continue;
            // Its next cell stands below it, past header rows and rows that
            // came in meanwhile; with none displayed, its rows hidden keep it.
            bool Handed = false;
            for (Integer y = d + 1; !Handed && y < RowCount(); ++y) {
                TCellProperties* To = RecordOf(c, y);
                if (!To || To->MergeTag() != P->MergeTag() ||
                    std::binary_search(Leaving.begin(), Leaving.end(), y))
                    continue;
                const String Text = MergeTextOfFirstCell(c, d);
                // A hidden row of the merge before it takes the first place.
                const bool HiddenBefore = HandFirstPlaceToHiddenRowBefore(P->MergeTag(), c, y, Text);
                if (!To->HoldsOwnText()) To->HoldOwnText(TStringGrid::Cells(c, y));
                TStringGrid::SetCells(c, y, Text);
                To->SetMergeFirst(true);
                // Standing in for a hidden first cell, it hands that place on:
                // the merge's own first cell still comes back first.
                To->SetStandsIn(P->StandsIn() || HiddenBefore);
                if (HiddenBefore) FStoodInMerges.insert(P->MergeTag());
                Handed = true;
            }
            if (!Handed) GiveMergeToHiddenCells(P->MergeTag(), MergeTextOfFirstCell(c, d));
        }
    return Split;
}

std::vector<TZirOvararIzazCore::TSplitFirstGone> TZirOvararIzazCore::SplitMergeFirstsIn(Integer First,
                                                                                        Integer End) const {
    std::vector<TSplitFirstGone> Found;
    if (FGroupTornMerges.empty() || !HasCellProps()) return Found;
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = First, Stored = std::min(End, StoredColCount(r)); c < Stored; ++c)
            if (const TCellProperties* P = RecordOf(c, r); P && TornByGrouping(P) && P->MergeFirst())
                Found.push_back({r, P->MergeTag(), MergeTextOfFirstCell(c, r), P->StandsIn()});
    return Found;
}

void TZirOvararIzazCore::HandSplitMergeFirstsOn(const std::vector<TSplitFirstGone>& Gone, Integer From) {
    for (const TSplitFirstGone& F : Gone)
        for (Integer c = From, Stored = std::min(TotalColCount(), StoredColCount(F.Row)); c < Stored; ++c) {
            TCellProperties* To = RecordOf(c, F.Row);
            if (!To || To->MergeTag() != F.Tag) continue;
            // The new first cell holds its own text meanwhile.
            if (!To->HoldsOwnText()) To->HoldOwnText(TStringGrid::Cells(c, F.Row));
            TStringGrid::SetCells(c, F.Row, F.Text);
            To->SetMergeFirst(true);
            To->SetStandsIn(F.StandsIn);
            RepaintCell(c, F.Row);
            break;
        }
}

// ---- Merges edited during a series of column moves ----

void TZirOvararIzazCore::MergeCells(Integer c, Integer r, Integer spanx, Integer spany) {
    // The footer rows take part in no merge over other rows: such an area
    // is refused as one outside the grid is, and nothing changes.
    if (const Integer Footers = FooterRowsStart(); r < Footers && Int64(r) + std::max<Integer>(spany, 1) - 1 >= Footers &&
                                                   Footers < RowCount() && c >= 0 && r >= 0 && c < TotalColCount())
        return;
    if (FColumnSeries) NoteMergesEditedInSeries(c, r, spanx - 1, spany - 1);
    SplitMergesUnder(c, r, spanx, spany);
    TBaseGrid::MergeCells(c, r, spanx, spany);
}

void TZirOvararIzazCore::SplitMergesUnder(Integer c, Integer r, Integer spanx, Integer spany) {
    if (!HasCellProps() || FMergesHeld) return;
    const Integer LastCol = Integer(std::min(Int64(c) + spanx, Int64(TotalColCount())) - 1);
    const Integer LastRow = Integer(std::min(Int64(r) + spany, Int64(RowCount())) - 1);
    for (Integer x = std::max(c, 0); x <= LastCol; ++x)
        for (Integer y = std::max(r, 0); y <= LastRow; ++y)
            if (const TCellProperties* P = RecordOf(x, y); InAMerge(P) && !TornByGrouping(P))
                SplitWholeMerge(x, y);
}

void TZirOvararIzazCore::SplitWholeMerge(Integer c, Integer r) {
    const Integer Tag = RecordOf(c, r)->MergeTag();
    // Its displayed part; cells standing in for a hidden first cell give
    // the merge's text back to it.
    SplitCells(c, r);
    if (Tag == 0) return;
    // A cell shown alone while the merge's other rows are out of view.
    if (TCellProperties* Alone = RecordOf(c, r); Alone && Alone->MergeTag() == Tag) {
        if (Alone->StandsIn()) GiveMergeTextToHiddenFirstCell(Tag, TStringGrid::Cells(c, r));
        UnmergeCell(c, r, Alone);
        RepaintCell(c, r);
    }
    // Its cells out of view leave it too: they come back as cells of their
    // own, the first one with the merge's text.
    for (const TGridItem* Entry : HiddenEntriesOfMerges({Tag})) {
        TGridItemCells* Items = Entry->Items();
        for (Integer x = 0; x < Items->Count(); ++x)
            if (const auto* H = static_cast<const TCellProperties*>(Items->Objects(x)); H && H->MergeTag() == Tag)
                LeaveMergeInHiddenRow(Items, x);
    }
    ForgetStoodInMergesGone();
}

void TZirOvararIzazCore::CutMergesAtFooterRows() {
    const Integer Footers = FooterRowsStart();
    if (!HasCellProps() || FMergesHeld || Footers <= 0 || Footers >= RowCount()) return;
    // Each merge crossing into the footer rows has a cell in the first one.
    for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(Footers)); c < Stored; ++c) {
        const TCellProperties* P = RecordOf(c, Footers);
        if (!IsMergedRecord(P)) continue;
        const TPoint B = P->BaseCellOf(c, Footers);
        const TCellProperties* BR = B.Y < Footers && B.X >= 0 && B.Y >= 0 ? RecordOf(B.X, B.Y) : nullptr;
        if (!BR) continue;
        const Integer SpanX = std::max(BR->CellSpanX(), 0);
        const Integer Last = std::min(B.Y + std::max(BR->CellSpanY(), 0), RowCount() - 1);
        const Integer Tag = BR->MergeTag() != 0 ? BR->MergeTag() : NewMergeTag();
        for (Integer y = Footers; y <= Last; ++y)
            for (Integer x = B.X; x <= std::min(B.X + SpanX, TotalColCount() - 1); ++x)
                if (TCellProperties* Q = RecordOf(x, y)) {
                    UnmergeCell(x, y, Q);
                    RepaintCell(x, y);
                }
        if (SpanX == 0 && B.Y == Footers - 1 && !MergeCarriedElsewhere(Tag, B))
            EndMergeInCell(B, nullptr);
        else
            LayMerge(B.X, B.Y, SpanX, Footers - 1 - B.Y, Tag, nullptr);
    }
    ForgetStoodInMergesGone();
}

void TZirOvararIzazCore::SplitAllCells() {
    // A contracted node row's merge reads one row high: it opens first.
    UnfoldNodeMerges();
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < ColCount(); ++c)
            if (IsMergedCell(c, r)) SplitCells(c, r);
    if (!HasCellProps()) return;
    // The cells still carrying a merge stand apart from its laid cells:
    // displayed ones shown alone while its other rows are out of view, and
    // the hidden rows' cells (its first cell among them, holding the
    // merge's text as its own).
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            if (TCellProperties* P = RecordOf(c, r); InAMerge(P) && !FGroupedCells.Carries(P->MergeTag())) {
                UnmergeCell(c, r, P);
                RepaintCell(c, r);
            }
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        const TGridCellRow* Stored = HiddenItem(i)->StoredCells();
        bool Carries = false;
        for (size_t c = 0; Stored && !Carries && c < Stored->size(); ++c)
            Carries = InAMerge(static_cast<const TCellProperties*>((*Stored)[c].Object));
        if (!Carries) continue;
        TGridItemCells* Items = HiddenItem(i)->Items();
        for (Integer c = 0; c < Items->Count(); ++c)
            if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c));
                InAMerge(P) && !FGroupedCells.Carries(P->MergeTag()))
                LeaveMergeInHiddenRow(Items, c);
    }
    ForgetStoodInMergesGone();
}

void TZirOvararIzazCore::SplitCells(Integer c, Integer r) {
    if (FColumnSeries) NoteMergesEditedInSeries(c, r, 0, 0);
    // Cells standing in for a hidden first cell show the merge's text over
    // their own: split, they give it back to that first cell.
    if (const TCellProperties* P = RecordOf(c, r); P && FStoodInMerges.count(P->MergeTag()) > 0) {
        const TPoint B = P->BaseCellOf(c, r);
        if (const TCellProperties* Lead = RecordOf(B.X, B.Y); Lead && Lead->StandsIn())
            GiveMergeTextToHiddenFirstCell(Lead->MergeTag(), TStringGrid::Cells(B.X, B.Y));
    }
    TBaseGrid::SplitCells(c, r);
    ForgetStoodInMergesGone();
}

void TZirOvararIzazCore::ForgetStoodInMergesGone() {
    if (FStoodInMerges.empty()) return;
    std::set<Integer> Carried;
    auto Note = [&](const TObject* Object) {
        if (const auto* P = static_cast<const TCellProperties*>(Object);
            P && FStoodInMerges.count(P->MergeTag()))
            Carried.insert(P->MergeTag());
    };
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0, Stored = std::min(TotalColCount(), StoredColCount(r)); c < Stored; ++c)
            Note(RecordOf(c, r));
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        const TGridItemCells* Items = HiddenItem(i)->Items();
        for (Integer c = 0; c < Items->Count(); ++c)
            Note(Items->Objects(c));
    }
    FStoodInMerges = std::move(Carried);
}

std::pair<Integer, Integer> TZirOvararIzazCore::PlaceBeforeSeries(Integer ACol, Integer ARow) const {
    return {FColumnSeries ? FColumnSeries->Before(ACol) : ACol, ARow};
}

void TZirOvararIzazCore::NoteMergesEditedInSeries(Integer c, Integer r, Integer SpanX, Integer SpanY) {
    const Integer LastCol = std::min(c + std::max(SpanX, 0), TotalColCount() - 1);
    const Integer LastRow = std::min(r + std::max(SpanY, 0), RowCount() - 1);
    for (Integer x = std::max(c, 0); x <= LastCol; ++x)
        for (Integer y = std::max(r, 0); y <= LastRow; ++y) {
            FSeriesEdits.LeftAsMade.insert(PlaceBeforeSeries(x, y));
            const TCellProperties* P = RecordOf(x, y);
            if (!IsMergedRecord(P)) continue;
            const TPoint B = P->BaseCellOf(x, y);
            const TCellProperties* BR = RecordOf(B.X, B.Y);
            if (!BR || !IsMergedRecord(BR)) continue;
            const Integer BX = std::min(B.X + std::max(BR->CellSpanX(), 0), TotalColCount() - 1);
            const Integer BY = std::min(B.Y + std::max(BR->CellSpanY(), 0), RowCount() - 1);
            for (Integer i = std::max(B.X, 0); i <= BX; ++i)
                for (Integer j = std::max(B.Y, 0); j <= BY; ++j)
                    FSeriesEdits.LeftAsMade.insert(PlaceBeforeSeries(i, j));
        }
}
