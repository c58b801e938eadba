// Filtering: the row test against the conditions of Filter, the filter
// levels that applications stack and remove, and the narrow-down search.
//
// An application prepares every condition once (accents stripped, case
// folded, expressions split, literal alternatives listed) and then only
// reads each row's value; the failing rows leave the grid in one step.

#include "grid/ZirOvararIzazCore.h"
#include "FilterFileText.h"
#include "grid/GridError.h"
#include "grid/GridIniEncoding.h"
#include "grid/GridSettingsFile.h"
#include "grid/PersistedInteger.h"
#include "rtl/FlagScope.h"
#include "gridbase/FilterExpression.h"
#include "gridbase/MarkupText.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/IniFile.h"
#include "rtl/MathUtils.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <vector>

// ---- Prepared conditions ----

struct TZirOvararIzazCore::TPreparedFilter {
    struct TItem {
        const TFilterData* Data = nullptr;
        // The condition as matched: accents stripped with RemoveAccented,
        // upper-cased for a whole-row test.
        String Condition;
        // A literal list "a|b|c", or one literal.
        bool HasAlternatives = false;
        std::vector<String> Alternatives;
        std::optional<TFilterExpression> Expression;
    };
    std::vector<TItem> Items;

    explicit TPreparedFilter(const TFilter* Filter) {
        for (Integer i = 0; i < Filter->Count(); ++i) {
            const TFilterData* Data = Filter->Items(i);
            TItem Item;
            Item.Data = Data;
            if (!Data->Enabled()) {
                Items.push_back(std::move(Item));
                continue;
            }
            Item.Condition = Data->RemoveAccented() ? StripDiacritics(Data->Condition()) : Data->Condition();
            if (Data->Data() == fcRow) {
                Item.Condition = UpperCase(Item.Condition);
            } else if (!Item.Condition.empty()) {
                if (Data->Method() == fmLiteral) {
                    Item.HasAlternatives = Item.Condition.find(u'|') != String::npos;
                    if (Item.HasAlternatives) {
                        size_t From = 0;
                        for (;;) {
                            const size_t Bar = Item.Condition.find(u'|', From);
                            Item.Alternatives.push_back(Item.Condition.substr(From, Bar - From));
                            if (Bar == String::npos) break;
                            From = Bar + 1;
                        }
                    }
                } else {
                    Item.Expression.emplace(Item.Condition, Data->CaseSensitive());
                }
            }
            Items.push_back(std::move(Item));
        }
    }
};

namespace {

bool StartsWith(const String& S, const String& Head) {
    return S.size() >= Head.size() && S.compare(0, Head.size(), Head) == 0;
}

// A literal condition: one of the alternatives exactly, "" an empty value
// only, anything else the value exactly; case always counts.
bool MatchLiteral(const String& Condition, bool HasAlternatives, const std::vector<String>& Alternatives,
                  const String& Value) {
    if (HasAlternatives) {
        for (const String& A : Alternatives)
            if (A == Value) return true;
        return false;
    }
    if (Condition == u"\"\"") return Value.empty();
    return Condition == Value;
}

} // namespace

// ---- The row test ----

String TZirOvararIzazCore::FilterValue(const TFilterData* Item, Integer ARow, String& Prefix, String& Suffix,
                                       String& Separator) {
    const Integer C = Item->Column();
    // A cell a sub-grouping emptied has its value in its sub-group's caption:
    // the row is judged by the own text kept for it, so that a filter on the
    // column keeps the rows it kept before the sub-grouping.
    if (Item->Data() != fcRow && !FSubGroupedCells.Empty() && GridCells(C, ARow).empty())
        if (const std::optional<String>* Kept = FSubGroupedCells.Find(C, RealRowIndex(ARow)); Kept && *Kept)
            return **Kept;
    switch (Item->Data()) {
    case fcVirtual: {
        // A cell shown as stored is read without the formatting path.
        const String* Plain = PlainFormattedCell(C, ARow);
        String Value = Plain ? *Plain : GetFormattedCell(C, ARow);
        if (Value.find(u"</") != String::npos) Value = MarkupToPlainText(Value);
        if (Value.empty()) {
            // A column of images is filtered on the image index.
            TSortStyle Style = ssAutomatic;
            DoGetFormat(C, Style, Prefix, Suffix);
            if (Style == ssImages) {
                Integer Idx = -1;
                Value = GetImageIdx(C, ARow, Idx) ? IntToStr(Idx) : String(u"-1");
            }
        }
        return Value;
    }
    case fcNormal:
        return GridCells(C, ARow);
    case fcStripHTML:
        return GetStrippedCell(C, ARow);
    case fcCalculated:
        return GetRawCellText(C, ARow);
    case fcRow: {
        String Value;
        const Integer All = AllColCount();
        if (FIgnoreColumns->Count() == 0) {
            Separator = u"\n";
            for (Integer c = 0; c < All; ++c)
                if (VisibleCol(c)) Value += Cells(c, ARow) + u"\r\n";
        } else {
            Separator = u",";
            for (Integer c = 0; c < All; ++c)
                if (VisibleCol(c) && !IsIgnoredColumn(c)) Value += u"," + GridCells(c, ARow);
        }
        return Value;
    }
    }
    return String();
}

bool TZirOvararIzazCore::MatchFilter(Integer ARow) {
    // Outside an application the conditions are prepared for this row only.
    std::optional<TPreparedFilter> Local;
    const TPreparedFilter* Prepared = FPreparedFilter;
    if (!Prepared) Prepared = &Local.emplace(FFilter.get());

    bool Result = true;
    for (const TPreparedFilter::TItem& P : Prepared->Items) {
        const TFilterData* Item = P.Data;
        if (!Item->Enabled()) continue;
        bool Match;
        // A condition that cannot be evaluated fails the row: matching
        // never stops the filter.
        try {
            String Prefix = Item->Prefix(), Suffix = Item->Suffix(), Separator;
            // The value tested: a cell shown as stored is read in place, and
            // copied only when a step below changes it.
            String Owned;
            const String* Value = nullptr;
            if (Item->Data() == fcVirtual)
                if (const String* Plain = PlainFormattedCell(Item->Column(), ARow);
                    Plain && !Plain->empty() && Plain->find(u"</") == String::npos)
                    Value = Plain;
            if (!Value) {
                Owned = FilterValue(Item, ARow, Prefix, Suffix, Separator);
                Value = &Owned;
            }
            const auto Change = [&](String Changed) {
                Owned = std::move(Changed);
                Value = &Owned;
            };
            // Blanks and control characters at either end do not count.
            if (!Value->empty() && (Value->front() <= u' ' || Value->back() <= u' ')) Change(Trim(*Value));
            if (Item->RemoveAccented()) Change(StripDiacritics(*Value));
            if (Value->find(u"|\\") != String::npos) Change(DecodeWideCellText(*Value));
            if (Item->Data() == fcRow) {
                const String Upper = UpperCase(*Value);
                if (FNarrowDownFromStart)
                    Match = StartsWith(Upper, P.Condition) || Upper.find(Separator + P.Condition) != String::npos;
                else
                    Match = Upper.find(P.Condition) != String::npos;
            } else {
                if (!Prefix.empty() && StartsWith(*Value, Prefix)) Change(Value->substr(Item->Prefix().size()));
                if (!Suffix.empty()) {
                    const size_t At = Value->find(Suffix);
                    if (At != String::npos && At + Suffix.size() == Value->size()) Change(Value->substr(0, At));
                }
                Match = true;
                if (!P.Condition.empty()) {
                    if (Item->Method() == fmLiteral)
                        Match = MatchLiteral(P.Condition, P.HasAlternatives, P.Alternatives, *Value);
                    else
                        Match = P.Expression->Matches(*Value);
                }
            }
        } catch (const std::exception&) {
            Match = false;
        }
        switch (Item->Operation()) {
        case foSHORT:
            Result = Match;
            break;
        case foNONE:
            Result = Match;
            break;
        case foAND:
            Result = Result && Match;
            break;
        case foXOR:
            Result = Result != Match;
            break;
        case foOR:
            Result = Result || Match;
            break;
        }
        if (Item->Operation() == foSHORT && !Match) break;
    }
    if (OnCustomFilter) {
        bool AcceptRow = Result;
        OnCustomFilter(this, ARow, AcceptRow);
        Result = AcceptRow;
    }
    return Result;
}

bool TZirOvararIzazCore::FilterRow(Integer ARow) {
    if (MatchFilter(ARow)) return false;
    if (FFilterType == ftSuppress)
        SuppressFilteredRow(ARow);
    else
        HideRow(RealRowIndex(ARow));
    return true;
}

// ---- Applying and removing levels ----

TZirOvararIzazCore::TFilterJudgement TZirOvararIzazCore::JudgeDisplayedRows() {
    TFilterJudgement Judgement;
    Judgement.Body = FooterRowsStart() - FMinFixedRows;
    const TPreparedFilter Prepared(FFilter.get());
    FPreparedFilter = &Prepared;
    // The rows' cells lie scattered in memory: the tested cells of the rows
    // ahead are fetched while the current one is tested.
    std::vector<Integer> TestedColumns;
    for (const TPreparedFilter::TItem& P : Prepared.Items)
        if (P.Data->Enabled() && P.Data->Data() != fcRow && P.Data->Column() >= 0 &&
            std::find(TestedColumns.begin(), TestedColumns.end(), P.Data->Column()) == TestedColumns.end())
            TestedColumns.push_back(P.Data->Column());
    try {
        const Integer Last = FooterRowsStart();
        for (Integer r = FixedRows(); r < Last; ++r) {
            for (Integer c : TestedColumns) PrefetchAhead(c, r, 1);
            if (FilterSkipsRow(r)) continue;
            if (!MatchFilter(r)) Judgement.Failing.push_back(r);
            ++Judgement.Tested;
            if (OnFilterProgress)
                OnFilterProgress(this, int16_t(Round(Judgement.Tested * 100.0 / Judgement.Body)));
        }
    } catch (...) {
        FPreparedFilter = nullptr;
        throw;
    }
    FPreparedFilter = nullptr;
    return Judgement;
}

bool TZirOvararIzazCore::FilterSkipsRow(Integer ARow) {
    // Node and summary rows carry records; without any, no row is one.
    return FFilterNormalCellsOnly && HasCellProps() && ((FNodeCount > 0 && IsNode(ARow)) || IsSummary(ARow));
}

void TZirOvararIzazCore::FilterRowsShownAgain(const std::vector<Integer>& Reals) {
    // A row that fails goes out the way the newest level's rows went.
    const TOutOfViewWay Way = NewestFilterLevelWay();
    if (!FFilterActive || Reals.empty() || Way == TOutOfViewWay::None) return;
    const bool Hiding = Way == TOutOfViewWay::Hidden;
    // Rows under contracted nodes are judged as the filter judges them, as
    // if their nodes were open.
    std::vector<Integer> Failing, FailingUnderNodes;
    const auto Judge = [&](std::vector<Integer>& UnderNodes) {
        const TPreparedFilter Prepared(FFilter.get());
        FPreparedFilter = &Prepared;
        const auto StillHidden = [this](Integer Real) {
            const Integer p = FHiddenRows->LowerBound(Real);
            return p < NumHiddenRows() && HiddenItem(p)->Idx() == Real;
        };
        try {
            for (const Integer Real : Reals) {
                if (StillHidden(Real)) continue;
                const Integer r = DisplRowIndex(Real);
                if (r < FixedRows() || r >= FooterRowsStart() || FilterSkipsRow(r) || MatchFilter(r)) continue;
                (std::binary_search(UnderNodes.begin(), UnderNodes.end(), Real) ? FailingUnderNodes : Failing)
                    .push_back(Real);
            }
        } catch (...) {
            FPreparedFilter = nullptr;
            throw;
        }
        FPreparedFilter = nullptr;
    };
    // A row that went back under a contracted node is brought in alone to
    // be judged; the other rows under nodes stay where they are.
    const auto UnderANode = [this](Integer Real) {
        const TGridItem* Entry = HiddenEntryOf(Real);
        return Entry && Entry->Level() == HiddenByNode;
    };
    if (Hiding && std::any_of(Reals.begin(), Reals.end(), UnderANode)) {
        WithRowsUnderNodesShown(Reals, Judge);
    } else {
        std::vector<Integer> None;
        Judge(None);
    }
    const Integer Level = FFilterLevel - 1;
    if (Hiding) SetHiddenLevel(FailingUnderNodes, Level);
    if (Failing.empty()) return;
    std::vector<Integer> Rows;
    Rows.reserve(Failing.size());
    for (const Integer Real : Failing)
        Rows.push_back(DisplRowIndex(Real));
    if (!Hiding) {
        const Integer Record = KeepRowPlaces();
        for (const Integer r : Rows)
            SuppressFilteredRow(r);
        FollowRowPlaces(Record);
        CellControlsUpdate(false);
        return;
    }
    BeforeRowCountBlock(RowCount() - Integer(Rows.size()));
    HideDisplayedRowsAtLevel(Rows, Level);
}

TZirOvararIzazCore::TFilterJudgement
TZirOvararIzazCore::JudgeRowsWithThoseUnderNodes(std::vector<Integer>& FailingUnderNodes) {
    // The rows hidden under contracted nodes are rows of the grid all the
    // same: the filter judges them as if their nodes were open, so that they
    // stay hidden when their node opens. (A suppressing filter's contracted
    // children stay displayed, 0 high, and are judged with the others.)
    if (FFilterType == ftSuppress || FNodeCount <= 0) return JudgeDisplayedRows();
    TFilterJudgement Judgement;
    WithRowsUnderNodesShown([&](std::vector<Integer>& UnderNodes) {
        const TFilterJudgement Judged = JudgeDisplayedRows();
        Judgement.Tested = Judged.Tested;
        Judgement.Body = Judged.Body;
        for (const Integer Real : RealRowsOf(Judged.Failing))
            (std::binary_search(UnderNodes.begin(), UnderNodes.end(), Real) ? FailingUnderNodes
                                                                            : Judgement.Failing)
                .push_back(Real);
    });
    for (Integer& Failing : Judgement.Failing)
        Failing = DisplRowIndex(Failing);
    return Judgement;
}

void TZirOvararIzazCore::WithRowsUnderNodesShown(const std::function<void(std::vector<Integer>&)>& Work) {
    std::vector<Integer> Positions;
    for (Integer p = 0; p < NumHiddenRows(); ++p)
        if (HiddenItem(p)->Level() == HiddenByNode) Positions.push_back(p);
    ShowEntriesUnderNodesFor(Positions, Work);
}

void TZirOvararIzazCore::WithRowsUnderNodesShown(const std::vector<Integer>& Only,
                                                 const std::function<void(std::vector<Integer>&)>& Work) {
    std::vector<Integer> Positions;
    for (const Integer Real : Only) {
        const Integer p = FHiddenRows->LowerBound(Real);
        if (p < NumHiddenRows() && HiddenItem(p)->Idx() == Real && HiddenItem(p)->Level() == HiddenByNode &&
            (Positions.empty() || p > Positions.back()))
            Positions.push_back(p);
    }
    ShowEntriesUnderNodesFor(Positions, Work);
}

void TZirOvararIzazCore::ShowEntriesUnderNodesFor(const std::vector<Integer>& Positions,
                                                  const std::function<void(std::vector<Integer>&)>& Work) {
    std::vector<Integer> UnderNodes; // real indexes, ascending
    std::set<const TCellProperties*> Merged;
    for (const Integer p : Positions) {
        UnderNodes.push_back(HiddenItem(p)->Idx());
        const TGridItemCells* Items = HiddenItem(p)->Items();
        for (Integer c = 0; c < Items->Count(); ++c)
            if (const auto* P = static_cast<const TCellProperties*>(Items->Objects(c)); P && P->MergeTag() != 0)
                Merged.insert(P);
    }
    if (UnderNodes.empty()) {
        Work(UnderNodes);
        return;
    }
    // They come into the grid and then go back under their nodes: no
    // row-count change is reported for that, the current and top rows stay
    // where they were among the displayed rows.
    const Integer OldRow = Row(), OldTop = TopRow();
    const bool Told = FRowCountTold;
    FRowCountTold = true;
    FCellsGoingBackUnderNodes = std::move(Merged);
    const TFlagScope Held(FCurrentRowHeld, true);
    try {
        RestoreEntries(Positions);
        try {
            Work(UnderNodes);
        } catch (...) {
            HideUnderNodesAgain(UnderNodes);
            throw;
        }
        HideUnderNodesAgain(UnderNodes);
    } catch (...) {
        FCellsGoingBackUnderNodes.clear();
        FRowCountTold = Told;
        throw;
    }
    FCellsGoingBackUnderNodes.clear();
    FRowCountTold = Told;
    if (OldRow < RowCount() && OldRow != Row()) TBaseGrid::SetRow(OldRow);
    if (OldTop < RowCount() && OldTop != TopRow()) SetTopRow(OldTop);
}

void TZirOvararIzazCore::HideUnderNodesAgain(const std::vector<Integer>& Reals) {
    std::vector<Integer> Rows;
    Rows.reserve(Reals.size());
    for (const Integer Real : Reals)
        Rows.push_back(DisplRowIndex(Real));
    ParkRowsWhole(Rows, Reals, HiddenByNode);
    CloseUpRows(Rows, false);
    RowsLeaveDisplay(Reals, false);
    // Their controls leave the view again.
    for (Integer i = 0; i < ControlList()->Count(); ++i) {
        TControlItem* Item = ControlList()->GetControl(i);
        if (Item->Control() && std::binary_search(Reals.begin(), Reals.end(), Item->Y))
            Item->Control()->SetVisible(false);
    }
    CellControlsUpdate(false);
}

void TZirOvararIzazCore::SetHiddenLevel(const std::vector<Integer>& Reals, Integer Level) {
    for (const Integer Real : Reals)
        if (TGridItem* Entry = HiddenEntryOf(Real)) Entry->SetLevel(Level);
}

void TZirOvararIzazCore::ApplyFilter() {
    const Integer N = FooterRowsStart() - FMinFixedRows;
    if (N <= 0) {
        // Every application is a level, also one that has no row to hide:
        // removing the newest level then removes this one.
        HideListedRows({});
        return;
    }
    std::vector<Integer> FailingUnderNodes;
    const TFilterJudgement Judgement = JudgeRowsWithThoseUnderNodes(FailingUnderNodes);
    // The failing rows under contracted nodes belong to the new level (ftHide
    // only): opening their node leaves them hidden, taking the level off
    // gives them back to their node.
    const Integer Level = FFilterLevel;
    SetHiddenLevel(FailingUnderNodes, Level);
    try {
        // ftSuppress suppresses the rows instead, as a level of its own.
        HideListedRows(Judgement.Failing);
    } catch (...) {
        if (FFilterLevel == Level) SetHiddenLevel(FailingUnderNodes, HiddenByNode);
        throw;
    }
    if (OnFilterProgress) OnFilterProgress(this, int16_t(Round(Judgement.Tested * 100.0 / Judgement.Body)));
}

void TZirOvararIzazCore::SetFilterActive(bool Value) {
    if (IsLoading()) return;
    if (!Value) FFilterWaitsForGroupColumn = false;
    // Without an enabled condition (or a custom filter) there is no filter
    // to be active: the grid does not report one.
    bool AnyCondition = bool(OnCustomFilter);
    for (Integer i = 0; i < FFilter->Count() && !AnyCondition; ++i) AnyCondition = FFilter->Items(i)->Enabled();
    if (!AnyCondition) Value = false;
    if (Value != FFilterActive) {
        const Integer LevelBefore = FFilterLevel;
        const bool SuppressedBefore = FRowsSuppressed;
        FFilterActive = Value;
        try {
            if (Value) {
                if (Row() >= RowCount() || Col() >= ColCount()) FocusCell(FixedCols(), FixedRows());
                BeginUpdate();
                try {
                    ApplyFilter();
                } catch (...) {
                    EndUpdate();
                    throw;
                }
                EndUpdate();
                FSelHidden = false;
            } else {
                // The rows go back the way the filter took them out of view,
                // whatever the filter type has become since.
                if (FilterLevelSuppressed()) UnSuppressFilteredRows();
                if (FFilterLevel > 0) {
                    UnHideRowList();
                    DropFilterLevelsTo(FFilterLevel - 1);
                }
                RestoreFixedRows();
                if (IsSelectionHidden()) UnHideSelection();
            }
        } catch (...) {
            // A handler that raised before any row was hidden, suppressed or
            // shown leaves the filter as it was, so that it says what the
            // rows show and switching it again applies (removes) it.
            if (FFilterLevel == LevelBefore && FRowsSuppressed == SuppressedBefore) FFilterActive = !Value;
            throw;
        }
        if (FixedRows() < RowCount()) SetTopRow(FixedRows());
    }
    CalcFooter(-1);
}

void TZirOvararIzazCore::FilterAgainAfterRegrouping(const THiddenRowsLayout& Before) {
    // The rows came back so that each one took part in the new layout; the
    // conditions follow their columns through it. (A suppressing filter left
    // its rows suppressed in place and is still active.) The conditions on
    // the grouped column wait with it while it is out of the grid: a filter
    // of only those is on again once the column is back.
    //
    // A narrow-down keeps only its newest condition, which every row its
    // earlier levels passed passes too: it comes back as one level.
    //
    // The rows go out again the way they went: a filter whose levels hid
    // rows hides them, whatever the filter type now is. Beside a suppressed
    // level (which stayed in place), the hiding levels come back as one,
    // in their place among the levels.
    const bool NarrowDownShown = Before.NarrowDownLevels > 0 && FFilterLevel < Before.FilterLevel;
    const TValueScope<TGridFilterType> Way(FFilterType, Before.FilterLevel > 0 ? ftHide : FFilterType);
    bool Wanted = Before.FilterActive;
    if (FFilterWaitsForGroupColumn && FGroupColumn < 0) {
        FFilterWaitsForGroupColumn = false;
        Wanted = true;
    }
    if (Wanted && FilterLevelSuppressed() && Before.FilterLevel > 0 && FFilterLevel == 0 &&
        !NarrowDownShown) {
        ApplyFilter();
        // A suppressed level made after the hiding ones stays after them.
        const std::vector<Integer>& At = Before.SuppressedLevelsAt;
        for (Integer i = 0; i < FSuppressedLevels.Count() && i < Integer(At.size()); ++i)
            if (At[size_t(i)] >= Before.FilterLevel) FSuppressedLevels.SetLevelAt(i, FFilterLevel);
        return;
    }
    if (Wanted && !FFilterActive) {
        SetFilterActive(true);
        FFilterWaitsForGroupColumn = !FFilterActive && FGroupColumn >= 0 && !FGroupFilter.empty();
        // The narrow-down's condition took the place of the filter's, so the
        // level just applied is the narrow-down's.
        if (NarrowDownShown && FFilterActive) {
            FNarrowDownBase = std::max<Integer>(0, FFilterLevel - 1);
            return;
        }
    }
    if (!NarrowDownShown || !FNarrowDownActive) return;
    FNarrowDownBase = FFilterLevel;
    ApplyFilter();
}

void TZirOvararIzazCore::UnSuppressFilteredRows() {
    // The children of a contracted node (shown or hidden) stay suppressed
    // with their heights remembered: the node still says it is contracted.
    if (AnyNodeContracted())
        UnSuppressAllOpenRows();
    else
        UnSuppressAllRows();
}

void TZirOvararIzazCore::GiveBackNewestSuppressedLevel() {
    if (FSuppressedLevels.Count() <= 1) {
        UnSuppressFilteredRows();
        return;
    }
    // Rows an older level still holds out belong to that level, not this one.
    std::vector<Integer> Displayed;
    for (const Integer Real : FSuppressedLevels.NewestRows()) {
        if (!FRowFlags.Get(TRowFlags::rfFiltered, Real)) continue;
        // A hidden row comes back at its own height once shown.
        if (IsHiddenRow(Real))
            FRowFlags.Set(TRowFlags::rfFiltered, Real, false);
        else
            Displayed.push_back(Real);
    }
    FSuppressedLevels.PopNewest();
    const std::vector<bool> Under = UnderContractedNodes(Displayed);
    TRowHeightsBatch Batch(*this);
    for (size_t i = 0; i < Displayed.size(); ++i) {
        const Integer D = DisplRowIndex(Displayed[i]);
        FRowFlags.Set(TRowFlags::rfFiltered, Displayed[i], false);
        // Under a node contracted the suppressing way it stays suppressed.
        if (!Under[i] && RowHeights(D) == 0) SetRowHeights(D, RememberedRowHeight(D));
    }
}

TZirOvararIzazCore::TOutOfViewWay TZirOvararIzazCore::NewestFilterLevelWay() const {
    if (FilterLevelSuppressed() && FSuppressedLevels.NewestAt() >= FFilterLevel)
        return TOutOfViewWay::Suppressed;
    return FFilterLevel > 0 ? TOutOfViewWay::Hidden : TOutOfViewWay::None;
}

void TZirOvararIzazCore::DropFilterLevelsTo(Integer Level) {
    FFilterLevel = std::max<Integer>(Level, 0);
    FSuppressedLevels.ClampTo(FFilterLevel);
}

bool TZirOvararIzazCore::RemoveLastFilter() {
    bool Result = false;
    // The newest level goes, the way its rows went (levels made under
    // either filter type stand in the order they were made); an active
    // filter with no level out goes all the same.
    const TOutOfViewWay Newest = NewestFilterLevelWay();
    if (Newest != TOutOfViewWay::None || FFilterActive) {
        if (Newest == TOutOfViewWay::Suppressed)
            GiveBackNewestSuppressedLevel();
        else if (Newest == TOutOfViewWay::Hidden)
            UnHideRowList();
        RestoreFixedRows();
        if (IsSelectionHidden()) UnHideSelection();
        CalcFooter(-1);
        if (Newest == TOutOfViewWay::Hidden) DropFilterLevelsTo(FFilterLevel - 1);
        if (FFilter->Count() > 0) FFilter->Delete(FFilter->Count() - 1);
        // With no level left nothing is filtered: switching the filter on
        // applies it again.
        if (NewestFilterLevelWay() == TOutOfViewWay::None) FFilterActive = false;
        Result = FFilterLevel + FSuppressedLevels.Count() > 1;
    }
    FNarrowDownActive = false;
    return Result;
}

void TZirOvararIzazCore::RemoveAllFilters() {
    // The suppressed levels' rows come back here, the hidden ones below.
    if (FilterLevelSuppressed()) UnSuppressFilteredRows();
    if (FFilterLevel > 0)
        RemoveFilterLevelsFrom(0);
    else
        FFilter->Clear();
    // Nothing is filtered any more: switching the filter on applies again.
    FFilterActive = false;
    FNarrowDownActive = false;
    FLastNarrowDown.clear();
    FNarrowDownBase = 0;
    FNarrowDownSuppressedBase = 0;
}

// ---- Narrowing down ----

void TZirOvararIzazCore::RemoveFilterLevelsFrom(Integer Base) {
    // The rows of all those levels come back in one showing, as they would
    // had they been hidden by one level: rows of a newer level back first
    // would stand between the rows of an older one coming back around them
    // and tear the merges those reach over. Each level then goes as the last
    // one does, with no row left to show.
    if (FFilterLevel > Base) UnHideRowListsFrom(Base);
    while (FFilterLevel > Base)
        RemoveLastFilter();
}

void TZirOvararIzazCore::RemoveNarrowDownLevels() {
    FNarrowDownBase = std::min(FNarrowDownBase, FFilterLevel);
    RemoveFilterLevelsFrom(FNarrowDownBase);
}

void TZirOvararIzazCore::NarrowDown(const String& ACondition, bool DoRemoveAccented, Integer AColumn) {
    NarrowDown(ACondition, DoRemoveAccented ? TNarrowDownOptions{ndRemoveAccented} : TNarrowDownOptions{}, AColumn);
}

void TZirOvararIzazCore::NarrowDown(const String& ACondition, TNarrowDownOptions AOptions, Integer AColumn) {
    const String Last = FLastNarrowDown;
    // Narrowing begins on top of whatever levels are in force; only the
    // levels it adds are ever taken off again.
    if (Last.empty()) {
        FNarrowDownBase = FFilterLevel;
        FNarrowDownSuppressedBase = FSuppressedLevels.Count();
    }
    FNarrowDownActive = !ACondition.empty();
    if (FixedRows() > 0) SetFixedRowAlways(true);

    const auto NewItem = [&] {
        FFilter->Clear();
        TFilterData* Item = FFilter->Add();
        String Condition = ACondition;
        if (AColumn != -1) {
            // A text with a blank is quoted to keep its blanks; a leading "="
            // stays outside the quotes so that it still anchors the match.
            const String Pattern = FNarrowDownFromStart ? ACondition + u"*" : u"*" + ACondition + u"*";
            const String Quoted = ACondition.find(u' ') != String::npos ? u"\"" + Pattern + u"\"" : Pattern;
            Condition = FNarrowDownFromStart ? u"=" + Quoted : Quoted;
            Item->SetData(fcNormal);
        } else {
            Item->SetData(fcRow);
        }
        Item->SetCondition(Condition);
        Item->SetRemoveAccented(AOptions.Contains(ndRemoveAccented));
        Item->SetCaseSensitive(AOptions.Contains(ndCaseSensitive));
        Item->SetColumn(AColumn);
        Item->SetOperation(foNONE);
        Item->SetMethod(fmExpression);
    };

    const Integer Added = FFilterLevel - FNarrowDownBase;
    if (!ACondition.empty() && Length(ACondition) == Length(Last) + 1 && StartsWith(ACondition, Last)) {
        // One more character: narrow the rows the earlier levels left.
        NewItem();
        ApplyFilter();
    } else if (!ACondition.empty() && Length(ACondition) + 1 == Length(Last) && StartsWith(Last, ACondition) &&
               NewestFilterLevelWay() == TOutOfViewWay::Hidden && Added > 1) {
        // One character less: the level before is the answer.
        RemoveLastFilter();
    } else {
        // The narrow-down's own rows come back the way they went: its
        // suppressed levels and its hiding levels, and its condition goes
        // with them (a row shown again later is not judged by it).
        const bool Narrowed =
            FSuppressedLevels.Count() > FNarrowDownSuppressedBase || FFilterLevel > FNarrowDownBase;
        while (FSuppressedLevels.Count() > FNarrowDownSuppressedBase)
            GiveBackNewestSuppressedLevel();
        RemoveNarrowDownLevels();
        if (Narrowed) FFilter->Clear();
        if (!ACondition.empty()) {
            NewItem();
            ApplyFilter();
        }
    }
    FLastNarrowDown = ACondition;
    FNarrowDownActive = !ACondition.empty();
}

// ---- The filter file ----

namespace {

// A filter file is read whole. The conditions of every value of a column of
// a million rows, a condition per value, take some 150 MB as the grid saves
// them; a file past this bound is no filter a grid saved and is refused
// unread. Read, it takes some four times its size at its peak.
constexpr Int64 MaxFilterFileBytes = Int64(256) << 20;

// The filter file in memory, decoded as every settings file of the grid is
// (a byte-order mark names the encoding; without one, valid UTF-8 is UTF-8
// and other bytes Windows-1252).
std::unique_ptr<TMemIniFile> ReadFilterFile(const String& FileName) {
    return ReadGridIniFile(FileName, MaxFilterFileBytes, u"a filter");
}

// Puts Ini in place of its file: in Windows-1252 as older programs read it
// where that reads back the same, else in UTF-8 behind its mark; the older
// file stays whole until the new one is.
void WriteFilterFile(const TMemIniFile& Ini, const String& FileName) {
    ReplaceFileContents(FileName, EncodeSettingsText(Ini.Text()));
}

// The columns a condition of the filter file may name: one of the grid's
// AllCols columns, hidden ones counted, or -1, the whole row's. The reader
// refuses a file naming another; the writer keeps only the conditions it
// names, so that a saved file reads back.
struct TFilterFileColumns {
    Integer First, Last;
    bool Holds(Integer Col) const { return Col >= First && Col <= Last; }
};

TFilterFileColumns FilterFileColumns(Integer AllCols) { return {-1, AllCols - 1}; }

} // namespace

void TZirOvararIzazCore::SaveFilter(const String& FileName) {
    // A filter file is a convenience: a file that cannot be opened or
    // written costs the user nothing but the file, so that failure is not
    // passed on (the older file stays whole). Every text can be written, so
    // nothing else is caught. A condition on a column the grid does not
    // have tests no cell of it and is left out.
    const TFilterFileColumns Columns = FilterFileColumns(AllColCount());
    std::vector<const TFilterData*> Kept;
    for (Integer i = 0; i < FFilter->Count(); ++i)
        if (Columns.Holds(FFilter->Items(i)->Column())) Kept.push_back(FFilter->Items(i));
    std::vector<String> Texts;
    for (const TFilterData* Item : Kept)
        Texts.insert(Texts.end(), {Item->Condition(), Item->Prefix(), Item->Suffix(), Item->FriendlyName()});
    const bool Escaped = filterfile::NeedsEscapes(Texts);
    auto Text = [Escaped](const String& T) { return Escaped ? filterfile::Escape(T) : T; };
    try {
        const std::unique_ptr<TMemIniFile> File = ReadFilterFile(FileName);
        TMemIniFile& Ini = *File;
        Ini.WriteInteger(u"FILTER", u"COUNT", Integer(Kept.size()));
        if (Escaped)
            Ini.WriteBool(u"FILTER", filterfile::EscapedKey, true);
        else
            Ini.DeleteKey(u"FILTER", filterfile::EscapedKey);
        for (size_t i = 0; i < Kept.size(); ++i) {
            const TFilterData* Item = Kept[i];
            const String Section = u"ITEM" + IntToStr(Integer(i));
            Ini.WriteString(Section, u"CONDITION", Text(Item->Condition()));
            Ini.WriteInteger(Section, u"COLUMN", Item->Column());
            Ini.WriteInteger(Section, u"OPERATION", Integer(Item->Operation()));
            Ini.WriteInteger(Section, u"METHOD", Integer(Item->Method()));
            Ini.WriteBool(Section, u"CASE", Item->CaseSensitive());
            Ini.WriteBool(Section, u"ENABLED", Item->Enabled());
            Ini.WriteBool(Section, u"REMOVEACCENTED", Item->RemoveAccented());
            Ini.WriteString(Section, u"PREFIX", Text(Item->Prefix()));
            Ini.WriteString(Section, u"SUFFIX", Text(Item->Suffix()));
            Ini.WriteString(Section, u"FRIENDLYNAME", Text(Item->FriendlyName()));
            Ini.WriteInteger(Section, u"TYPE", Integer(Item->FilterType()));
        }
        WriteFilterFile(Ini, FileName);
    } catch (const EStreamError&) {
    } catch (const EKelGridError&) {
        // An older file too large to be read is left as it is.
    }
}

namespace {

// An integer of the filter file within Min..Max (Default when the key is
// missing); any other value, a text that is no number among them, is
// damage, which refuses the whole file.
Integer ReadBoundedInteger(const TCustomIniFile& Ini, const String& Section, const String& Key, Integer Default,
                           Integer Min, Integer Max) {
    const String Text = Ini.ValueExists(Section, Key) ? Ini.ReadString(Section, Key, String()) : IntToStr(Default);
    return persisted::BoundedInteger(Text, {Min, Max}, Section + u"." + Key);
}

// A switch written as 1 or 0, Default when the key is missing.
bool ReadSwitch(const TCustomIniFile& Ini, const String& Section, const String& Key, bool Default) {
    return ReadBoundedInteger(Ini, Section, Key, Default ? 1 : 0, 0, 1) != 0;
}

// An enumeration read as its ordinal, 0 when the key is missing.
template <typename T>
T ReadOrdinal(const TCustomIniFile& Ini, const String& Section, const String& Key, T Last) {
    return T(ReadBoundedInteger(Ini, Section, Key, 0, 0, Integer(Last)));
}

} // namespace

namespace {

// One condition as the filter file holds it, read before the filter is touched.
struct TStoredFilterItem {
    String Condition, Prefix, Suffix, FriendlyName;
    Integer Column = 0;
    TFilterOperation Operation = foOR;
    TFilterMethod Method = fmLiteral;
    TFilterType FilterType = ftNone;
    bool CaseSensitive = false, Enabled = true, RemoveAccented = false;
};

} // namespace

void TZirOvararIzazCore::LoadFilter(const String& FileName) {
    // As for saving, a bad file is not an error of the program: nothing is
    // raised, and the filter stays as it was. The conditions are read aside
    // and put in place only when the whole file has been read; a damaged
    // one (a condition missing, a column the grid does not have, a number
    // out of its range) is refused whole.
    std::vector<TStoredFilterItem> Items;
    try {
        const std::unique_ptr<TMemIniFile> File = ReadFilterFile(FileName);
        const TMemIniFile& Ini = *File;
        const TFilterFileColumns Columns = FilterFileColumns(AllColCount());
        // Each condition has its own section: a count beyond the sections
        // the file holds is damage, refused before anything is read. A file
        // without a count holds no filter.
        TStringList Sections;
        Ini.ReadSections(Sections);
        const Integer Count = ReadBoundedInteger(Ini, u"FILTER", u"COUNT", 0, 0, std::max(Sections.Count() - 1, 0));
        if (Count == 0) return;
        Items.reserve(size_t(Count));
        const bool Escaped = ReadSwitch(Ini, u"FILTER", filterfile::EscapedKey, false);
        auto Text = [&](const String& Section, const String& Key) {
            const String Value = Ini.ReadString(Section, Key, String());
            return Escaped ? filterfile::Unescape(Value) : Value;
        };
        for (Integer i = 0; i < Count; ++i) {
            const String Section = u"ITEM" + IntToStr(i);
            if (!Ini.SectionExists(Section)) throw EKelGridError(u"The filter file misses its section " + Section);
            TStoredFilterItem& Item = Items.emplace_back();
            Item.Condition = Text(Section, u"CONDITION");
            Item.Column = ReadBoundedInteger(Ini, Section, u"COLUMN", 0, Columns.First, Columns.Last);
            Item.Operation = ReadOrdinal(Ini, Section, u"OPERATION", foOR);
            Item.Method = ReadOrdinal(Ini, Section, u"METHOD", fmLiteral);
            Item.CaseSensitive = ReadSwitch(Ini, Section, u"CASE", false);
            Item.Enabled = ReadSwitch(Ini, Section, u"ENABLED", true);
            Item.RemoveAccented = ReadSwitch(Ini, Section, u"REMOVEACCENTED", false);
            Item.Prefix = Text(Section, u"PREFIX");
            Item.Suffix = Text(Section, u"SUFFIX");
            Item.FriendlyName = Text(Section, u"FRIENDLYNAME");
            Item.FilterType = ReadOrdinal(Ini, Section, u"TYPE", ftNone);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return;
    }
    if (Items.empty()) return;
    FFilter->Clear();
    const bool EditRow = FFilterEdit->Enabled();
    for (const TStoredFilterItem& Stored : Items) {
        TFilterData* Item = FFilter->Add();
        Item->SetCondition(Stored.Condition);
        Item->SetColumn(Stored.Column);
        Item->SetOperation(Stored.Operation);
        Item->SetMethod(Stored.Method);
        Item->SetCaseSensitive(Stored.CaseSensitive);
        Item->SetEnabled(Stored.Enabled);
        Item->SetRemoveAccented(Stored.RemoveAccented);
        Item->SetPrefix(Stored.Prefix);
        Item->SetSuffix(Stored.Suffix);
        Item->SetFriendlyName(Stored.FriendlyName);
        Item->SetFilterType(Stored.FilterType);
        if (EditRow && Item->Column() >= 0) SetCells(Item->Column(), FFilterEdit->Row(), Item->Condition());
    }
}
