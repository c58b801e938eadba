// What grouping takes out of view comes back whole: a record keeps its own
// group value whichever header row is removed meanwhile, and the grouped
// column's texts in the fixed and footer rows return with the column.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Columns: 0 fixed, 1 the record's id, 2 its group value, 3 a sub-group
// value, 4 a number; row 0 (and the other fixed rows) names them.
const char16_t* const RecordGroups[] = {u"A", u"B", u"A", u"C", u"B", u"A"};
const char16_t* const RecordSubs[] = {u"x", u"y", u"y", u"x", u"x", u"x"};
constexpr Integer RecordCount = 6;

std::string Text8(const String& S) {
    return Utf8(S);
}

class GroupedRecordValuesTest : public CoreTest {
public:
    void Fill(Integer FixedRows = 1, Integer Footers = 0) {
        Grid->SetColCount(5);
        Grid->SetRowCount(FixedRows + RecordCount + Footers);
        Grid->SetFixedRows(FixedRows);
        Grid->SetFixedCols(1);
        for (Integer r = 0; r < FixedRows; ++r)
            for (Integer c = 0; c < 5; ++c)
                Grid->SetCells(c, r, u"h" + IntToStr(r) + u"c" + IntToStr(c));
        const char16_t* Names[] = {u"Id", u"Grp", u"Sub", u"Num"};
        for (Integer c = 1; c < 5; ++c)
            Grid->SetCells(c, 0, Names[c - 1]);
        for (Integer i = 0; i < RecordCount; ++i) {
            const Integer r = FixedRows + i;
            Grid->SetCells(1, r, u"id" + IntToStr(i + 1));
            Grid->SetCells(2, r, RecordGroups[i]);
            Grid->SetCells(3, r, RecordSubs[i]);
            Grid->SetCells(4, r, IntToStr(i + 1));
        }
        for (Integer k = 0; k < Footers; ++k)
            for (Integer c = 0; c < 5; ++c)
                Grid->SetCells(c, FixedRows + RecordCount + k, u"f" + IntToStr(k) + u"c" + IntToStr(c));
        Grid->SetFixedFooters(Footers);
    }
    // Every row's texts over every column, by the row's id ("" for the fixed
    // and footer rows, which are listed by their place instead).
    std::map<std::string, std::vector<std::string>> RecordCells() {
        std::map<std::string, std::vector<std::string>> Cells;
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount() - Grid->FixedFooters(); ++r) {
            std::vector<std::string> Row;
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                Row.push_back(Text8(Grid->Cells(c, r)));
            Cells[Text8(Grid->Cells(1, r))] = Row;
        }
        return Cells;
    }
    std::vector<std::string> FixedAndFooterCells() {
        std::vector<std::string> Cells;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (r < Grid->FixedRows() || r >= Grid->RowCount() - Grid->FixedFooters())
                for (Integer c = 0; c < Grid->ColCount(); ++c)
                    Cells.push_back(Text8(IntToStr(r) + u":" + IntToStr(c) + u"=" + Grid->Cells(c, r)));
        return Cells;
    }
    // Hides a record unless it is out of view already.
    void HideRecord(const String& Id) {
        if (const Integer r = RecordRow(Id); r >= 0) Grid->HideRow(Grid->RealRowIndex(r));
    }
    // The displayed group header row with a caption (a sub-group header
    // shows its caption in column 3), -1 when none shows.
    Integer Header(const String& Caption) {
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r) && Grid->Cells(1, r) == Caption) return r;
        return -1;
    }
    Integer RecordRow(const String& Id) {
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
            if (Grid->Cells(1, r) == Id) return r;
        return -1;
    }
    // The ids a removal of displayed rows takes: those shown in them, and
    // those hidden under a contracted node among them.
    std::set<std::string> IdsOf(const std::vector<Integer>& Rows) {
        std::set<std::string> Ids;
        for (const Integer d : Rows) {
            const Integer Next = d + 1 < Grid->RowCount() ? Grid->RealRowIndex(d + 1) : Grid->TotalRowCount();
            const Integer Last = Grid->IsNode(d) && Grid->GetNodeState(d) ? Next : Grid->RealRowIndex(d) + 1;
            for (Integer Real = Grid->RealRowIndex(d); Real < Last; ++Real)
                if (const String Id = Grid->AllCells(1, Real); Id.starts_with(u"id")) Ids.insert(Text8(Id));
        }
        return Ids;
    }
};

struct TRemovalRoute {
    const char* Name;
    const char16_t* Target; // the group whose header goes
    // Before grouping (the selection of rows the user made).
    std::function<void(TTestCore*)> Before;
    // The displayed rows that go, read before the removal, and the removal.
    std::function<std::vector<Integer>(GroupedRecordValuesTest&, TTestCore*)> Rows;
    std::function<void(TTestCore*, const std::vector<Integer>&)> Remove;
    // Hidden records that go along: a group cut away whole takes its own.
    std::set<std::string> HiddenGone = {};
};

} // namespace

// The routes that remove a group header row, over grouped, sub-grouped,
// contracted and summarised grids: after UnGroup every record that was not
// removed holds all its own texts again, the group value among them.
TEST_F(GroupedRecordValuesTest, RemovingAGroupHeaderKeepsEveryRemainingRecordWhole) {
    using Self = GroupedRecordValuesTest;
    const auto Removing = [](TTestCore* G, const std::vector<Integer>& Rows) {
        G->RemoveRows(Rows.front(), Integer(Rows.size()));
    };
    const auto Selected = [](Self&, TTestCore* G) {
        std::vector<Integer> Rows;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            if (G->RowSelect(r)) Rows.push_back(r);
        return Rows;
    };
    const auto Disjunct = [](TTestCore* G) { G->MouseActions()->SetDisjunctRowSelect(true); };
    const TRemovalRoute Routes[] = {
        {"RemoveRows of a header", u"B", nullptr,
         [](Self& T, TTestCore*) { return std::vector{T.Header(u"B")}; }, Removing},
        {"RemoveRows of the first header", u"A", nullptr,
         [](Self& T, TTestCore*) { return std::vector{T.Header(u"A")}; }, Removing},
        {"RemoveRows of the last header", u"C", nullptr,
         [](Self& T, TTestCore*) { return std::vector{T.Header(u"C")}; }, Removing},
        {"RemoveRows of a header and the row under it", u"B", nullptr,
         [](Self& T, TTestCore*) {
             return std::vector{T.Header(u"B"), T.Header(u"B") + 1};
         },
         Removing},
        {"RemoveRows of the row above a header and the header", u"B", nullptr,
         [](Self& T, TTestCore*) {
             return std::vector{T.Header(u"B") - 1, T.Header(u"B")};
         },
         Removing},
        {"RemoveRows of the first header and the row under it", u"A", nullptr,
         [](Self& T, TTestCore*) {
             return std::vector{T.Header(u"A"), T.Header(u"A") + 1};
         },
         Removing},
        {"RemoveRows of a header with a record hidden", u"B", nullptr,
         [](Self& T, TTestCore*) {
             T.HideRecord(u"id5");
             return std::vector{T.Header(u"B")};
         },
         Removing},
        {"DeleteRows of a header", u"B", nullptr,
         [](Self& T, TTestCore*) { return std::vector{T.Header(u"B")}; },
         [](TTestCore* G, const std::vector<Integer>& Rows) { G->DeleteRows(Rows.front(), 1); }},
        {"RemoveSelectedRows over a header and the row under it", u"B", nullptr,
         [](Self& T, TTestCore* G) {
             const Integer H = T.Header(u"B");
             G->SetSelection(TGridRect{1, H, 3, H + 1});
             return std::vector{H, H + 1};
         },
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveSelectedRows(); }},
        {"RemoveSelectedRows of two headers selected disjunctly", u"B", Disjunct,
         [Selected](Self& T, TTestCore* G) {
             G->ClearRowSelect();
             G->SetRowSelect(T.Header(u"B"), true);
             G->SetRowSelect(T.Header(u"C"), true);
             return Selected(T, G);
         },
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveSelectedRows(); }},
        {"RemoveSelectedRows of a group's every record, selected disjunctly before grouping", u"A",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             for (const Integer r : {1, 3, 6}) G->SetRowSelect(r, true);
         },
         Selected, [](TTestCore* G, const std::vector<Integer>&) { G->RemoveSelectedRows(); }},
        {"RemoveRowList of a header", u"B", nullptr,
         [](Self& T, TTestCore*) { return std::vector{T.Header(u"B")}; },
         [](TTestCore* G, const std::vector<Integer>& Rows) { G->RemoveRowList(Rows); }},
        {"a RowCount shrink through a header with its record hidden", u"C", nullptr,
         [](Self& T, TTestCore* G) {
             T.HideRecord(u"id4");
             std::vector<Integer> Rows;
             for (Integer r = T.Header(u"C"); r < G->RowCount(); ++r)
                 Rows.push_back(r);
             return Rows;
         },
         [](TTestCore* G, const std::vector<Integer>& Rows) { G->SetRowCount(Rows.front()); },
         {"id4"}},
    };
    for (const TRemovalRoute& Route : Routes)
        for (int Shape = 0; Shape < 8; ++Shape) {
            const bool SubGrouped = Shape & 1, Contracted = Shape & 2, Summary = Shape & 4;
            SCOPED_TRACE(std::string(Route.Name) + (SubGrouped ? ", sub-grouped" : "") +
                         (Contracted ? ", other groups contracted" : "") +
                         (Summary ? ", with summaries" : ""));
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Fill();
            const auto Before = RecordCells();
            if (Route.Before) Route.Before(Grid);
            Grid->Grouping()->SetSummary(Summary);
            Grid->Group(2);
            if (SubGrouped) Grid->SubGroup(2);
            if (Contracted) {
                Grid->ContractAll();
                Grid->ExpandNode(Grid->RealRowIndex(Header(Route.Target)));
            }
            const std::vector<Integer> Rows = Route.Rows(*this, Grid);
            ASSERT_FALSE(Rows.empty());
            std::set<std::string> Gone = IdsOf(Rows);
            Gone.insert(Route.HiddenGone.begin(), Route.HiddenGone.end());
            Route.Remove(Grid, Rows);
            Grid->UnGroup();
            Grid->UnHideRowsAll();
            auto Expected = Before;
            for (const std::string& Id : Gone)
                Expected.erase(Id);
            const auto After = RecordCells();
            EXPECT_EQ(After.size(), Expected.size());
            for (const auto& [Id, Cells] : Expected) {
                const auto It = After.find(Id);
                if (It == After.end()) {
                    ADD_FAILURE() << Id << " is missing";
                    continue;
                }
                EXPECT_EQ(It->second, Cells) << Id;
            }
        }
}

// The records of a removed header stay where they stood, outside the group
// above them: its span, contraction and calculations leave them alone.
TEST_F(GroupedRecordValuesTest, RecordsOfARemovedHeaderStandOutsideTheGroupAbove) {
    Fill();
    Grid->Group(2); // A: id1 id3 id6 | B: id2 id5 | C: id4
    const Integer HA = Header(u"A"), HB = Header(u"B");
    ASSERT_EQ(Grid->GetNodeSpan(HA), 4);
    Grid->RemoveRows(HB, 1);
    EXPECT_EQ(Grid->GetNodeSpan(HA), 4);
    const std::set<std::string> OfB{"id2", "id5"};
    EXPECT_EQ((std::set{Text8(Grid->Cells(1, HB)), Text8(Grid->Cells(1, HB + 1))}), OfB);
    Grid->GroupSum(3);
    EXPECT_DOUBLE_EQ(Grid->Floats(3, HA), 10);
    Grid->ContractNode(Grid->RealRowIndex(HA));
    EXPECT_EQ((std::set{Text8(Grid->Cells(1, HA + 1)), Text8(Grid->Cells(1, HA + 2))}), OfB);
}

// Group and UnGroup, and SubGroup in between, give back every fixed and
// footer row's text of the grouped column (and of every other column).
TEST_F(GroupedRecordValuesTest, FixedAndFooterRowsKeepTheGroupedColumnsTexts) {
    for (Integer Fixed = 1; Fixed <= 3; ++Fixed)
        for (Integer Footers = 0; Footers <= 2; ++Footers)
            for (const bool SubGrouped : {false, true}) {
                SCOPED_TRACE(std::to_string(Fixed) + " fixed rows, " + std::to_string(Footers) +
                             " footer rows" + (SubGrouped ? ", sub-grouped" : ""));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill(Fixed, Footers);
                const auto Outer = FixedAndFooterCells();
                const auto Inner = RecordCells();
                Grid->Group(2);
                if (SubGrouped) Grid->SubGroup(2);
                Grid->UnGroup();
                EXPECT_EQ(FixedAndFooterCells(), Outer);
                EXPECT_EQ(RecordCells(), Inner);
            }
}

namespace {

// A way the header rows of a grouping lose their nodes but stay in the grid.
struct TNodeRoute {
    const char* Name;
    bool NeedsSubGroups;
    // The displayed node rows whose nodes go, read with every node open.
    std::function<std::vector<Integer>(TTestCore*)> Rows;
    // Takes the nodes off, given their real rows (ascending).
    std::function<void(TTestCore*, const std::vector<Integer>&)> Do;
};

std::vector<Integer> NodeRowsWhere(TTestCore* G, const std::function<bool(Integer)>& Take) {
    std::vector<Integer> Rows;
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (G->IsNode(r) && Take(r)) Rows.push_back(r);
    return Rows;
}

// A group header shows its caption in column 1, a sub-group header (made
// on column 2, the sub values, while column 2 is grouped away) in column 3.
bool IsGroupHeader(TTestCore* G, Integer r) {
    return G->GetParentRow(r) < 0;
}

void RemoveNodesOf(TTestCore* G, const std::vector<Integer>& Reals) {
    for (const Integer Real : Reals) {
        // A node under a contracted one is opened to the user first.
        if (G->IsHiddenRow(Real)) G->ExpandAll();
        ASSERT_TRUE(G->IsNode(G->DisplRowIndex(Real)));
        G->RemoveNode(Real);
    }
}

void OpenAndRemoveNodesOf(TTestCore* G, const std::vector<Integer>& Reals) {
    G->ExpandAll();
    RemoveNodesOf(G, Reals);
}

} // namespace

// A header row that loses its node another way than UnGroup (RemoveNode of
// it, RemoveAllNodes) stays as a plain row holding its caption, and the
// records under it keep their values: a group's records get theirs back
// at UnGroup, a sub-group's in their column at once. Checked over grouped,
// sub-grouped, contracted and summarised grids, after UnGroup when the
// grouping goes on (the grouped column is gone for good when it ended).
TEST_F(GroupedRecordValuesTest, HeadersLosingTheirNodesLeaveEveryRecordItsValues) {
    const auto Captioned = [](const String& Caption) {
        return [Caption](TTestCore* G) {
            return NodeRowsWhere(G, [&](Integer r) { return IsGroupHeader(G, r) && G->Cells(1, r) == Caption; });
        };
    };
    const auto SubHeaders = [](TTestCore* G) {
        return NodeRowsWhere(G, [G](Integer r) { return !IsGroupHeader(G, r); });
    };
    const TNodeRoute Routes[] = {
        {"RemoveNode of a group header", false, Captioned(u"B"), RemoveNodesOf},
        {"RemoveNode of the first group header", false, Captioned(u"A"), RemoveNodesOf},
        {"RemoveNode of the last group header", false, Captioned(u"C"), RemoveNodesOf},
        {"RemoveNode of a sub-group header", true,
         [SubHeaders](TTestCore* G) { return std::vector{SubHeaders(G)[1]}; }, RemoveNodesOf},
        {"RemoveNode of every sub-group header", true, SubHeaders, OpenAndRemoveNodesOf},
        {"RemoveNode of a group header and a sub-group header of another group", true,
         [Captioned, SubHeaders](TTestCore* G) {
             std::vector Rows = Captioned(u"B")(G);
             Rows.push_back(SubHeaders(G).back());
             return Rows;
         },
         RemoveNodesOf},
        {"RemoveNode of every node", false, [](TTestCore* G) { return NodeRowsWhere(G, [](Integer) { return true; }); },
         OpenAndRemoveNodesOf},
        {"RemoveAllNodes", false, [](TTestCore* G) { return NodeRowsWhere(G, [](Integer) { return true; }); },
         [](TTestCore* G, const std::vector<Integer>&) { G->RemoveAllNodes(); }},
    };
    const char16_t* const Heads[] = {u"", u"Id", u"Grp", u"Sub", u"Num"};
    // A row's texts by head, from the heads in row 0 ("" for a head gone).
    const auto RowByHead = [&](Integer r) {
        std::vector<std::string> Row;
        for (const char16_t* Head : Heads) {
            std::string Text;
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                if (Grid->Cells(c, 0) == Head) Text = Text8(Grid->Cells(c, r));
            Row.push_back(Text);
        }
        return Row;
    };
    for (const TNodeRoute& Route : Routes)
        for (int Shape = 0; Shape < 8; ++Shape) {
            const bool SubGrouped = Shape & 1, Contracted = Shape & 2, Summary = Shape & 4;
            if (Route.NeedsSubGroups && !SubGrouped) continue;
            SCOPED_TRACE(std::string(Route.Name) + (SubGrouped ? ", sub-grouped" : "") +
                         (Contracted ? ", contracted" : "") + (Summary ? ", with summaries" : ""));
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Fill();
            Grid->SetCells(0, 0, u"");
            std::multiset<std::vector<std::string>> Want;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                Want.insert(RowByHead(r));
            Grid->Grouping()->SetSummary(Summary);
            Grid->Group(2);
            if (SubGrouped) Grid->SubGroup(2);
            const std::vector<Integer> Rows = Route.Rows(Grid);
            ASSERT_FALSE(Rows.empty());
            // Every header row going stays with its caption; it is a record
            // of its group: its value is the caption, as are its group's.
            std::vector<Integer> Reals;
            Integer GroupHeadersLeft = 0;
            for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
                if (Grid->IsNode(r) && IsGroupHeader(Grid, r)) ++GroupHeadersLeft;
            std::vector<std::pair<String, String>> Stays; // group, sub-group caption
            for (const Integer r : Rows) {
                Reals.push_back(Grid->RealRowIndex(r));
                if (IsGroupHeader(Grid, r)) {
                    --GroupHeadersLeft;
                    Stays.emplace_back(Grid->Cells(1, r), u"");
                } else
                    Stays.emplace_back(Grid->Cells(1, Grid->GetParentRow(r)), Grid->Cells(3, r));
            }
            const bool Ends = GroupHeadersLeft == 0;
            for (const auto& [Group, Sub] : Stays)
                Want.insert(Sub.empty() ? std::vector<std::string>{"", Text8(Group), Ends ? "" : Text8(Group), "", ""}
                                        : std::vector<std::string>{"", "", Ends ? "" : Text8(Group), Text8(Sub),
                                                                   Text8(Sub)});
            // The summary rows stay when the grouping ends without UnGroup.
            if (Summary && Ends)
                for (int g = 0; g < 3; ++g)
                    Want.insert(std::vector<std::string>(5));
            if (Ends) {
                std::multiset<std::vector<std::string>> Without;
                for (std::vector<std::string> Row : Want) {
                    Row[2] = "";
                    Without.insert(Row);
                }
                Want = Without;
            }
            if (Contracted) Grid->ContractAll();
            Route.Do(Grid, Reals);
            EXPECT_EQ(Grid->GroupColumn() < 0, Ends) << "the grouping ended";
            if (Grid->GroupColumn() >= 0) Grid->UnGroup();
            Grid->ExpandAll();
            Grid->UnHideRowsAll();
            EXPECT_EQ(Grid->NumNodes(), 0);
            std::multiset<std::vector<std::string>> Got;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                Got.insert(RowByHead(r));
            EXPECT_EQ(Got, Want);
        }
}

// A load replaces the contents: no node, header, summary row or grouping of
// the old contents stands over the loaded rows, whatever shape the grid was
// in, and the loaded rows group and ungroup as any others.
TEST_F(GroupedRecordValuesTest, ALoadLeavesNothingOfTheOldTreeOrGrouping) {
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Shapes = {
        {"nodes of the user's", [](TTestCore* G) { G->AddNode(2, 3); G->AddNode(6, 2); }},
        {"nodes of the user's, contracted",
         [](TTestCore* G) {
             G->AddNode(2, 3);
             G->ContractNode(2);
         }},
        {"grouped", [](TTestCore* G) { G->Group(2); }},
        {"grouped with summaries",
         [](TTestCore* G) {
             G->Grouping()->SetSummary(true);
             G->Group(2);
         }},
        {"grouped and sub-grouped, contracted",
         [](TTestCore* G) {
             G->Group(2);
             G->SubGroup(2);
             G->ContractAll();
         }},
        {"sub-grouped alone",
         [](TTestCore* G) {
             G->SortSettings()->SetAutoSortForGrouping(false);
             G->SubGroup(3);
         }},
        {"grouped, a header's node removed",
         [](TTestCore* G) {
             G->Group(2);
             G->RemoveNode(G->FixedRows());
         }},
    };
    // Other contents: 4 columns, a head row and 8 rows in two groups.
    TMemoryStream Stream;
    {
        TTestCore* Other = Create<TTestCore>(Form);
        Other->SetColCount(4);
        Other->SetRowCount(9);
        for (Integer r = 0; r < 9; ++r)
            for (Integer c = 0; c < 4; ++c)
                Other->SetCells(c, r, c == 2 && r > 0 ? String(r % 2 ? u"P" : u"Q") : u"L" + IntToStr(r * 10 + c));
        Other->SaveToStream(&Stream);
        Free(Other);
    }
    const auto Texts = [this] {
        std::vector<std::string> All;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                All.push_back(Text8(Grid->AllCells(c, r)));
        return All;
    };
    for (const auto& [Name, Make] : Shapes) {
        SCOPED_TRACE(Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill();
        Make(Grid);
        ASSERT_GT(Grid->NumNodes() + (Grid->GroupColumn() >= 0 ? 1 : 0), 0);
        Stream.SetPosition(0);
        Grid->LoadFromStream(&Stream);
        EXPECT_EQ(Grid->NumNodes(), 0);
        EXPECT_EQ(Grid->GroupColumn(), -1);
        EXPECT_EQ(Grid->TotalRowCount(), 9);
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            EXPECT_FALSE(Grid->IsNode(r)) << r;
            EXPECT_FALSE(Grid->IsSummary(r)) << r;
        }
        const std::vector<std::string> Loaded = Texts();
        EXPECT_EQ(Loaded[size_t(1 * 4 + 2)], "P");
        EXPECT_EQ(Loaded[size_t(8 * 4 + 3)], "L83");
        // The loaded rows group on their own values and come back whole.
        Grid->Grouping()->SetSummary(true);
        Grid->SortSettings()->SetAutoSortForGrouping(true);
        Grid->Group(2);
        EXPECT_EQ(Grid->NumNodes(), 2);
        Grid->SubGroup(2);
        Grid->UnGroup();
        EXPECT_EQ(Grid->NumNodes(), 0);
        Grid->SortSettings()->SetColumn(1);
        Grid->QSort();
        EXPECT_EQ(Texts(), Loaded);
    }
}
