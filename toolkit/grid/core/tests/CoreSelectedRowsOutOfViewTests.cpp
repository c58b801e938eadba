// The rows of the selection with rows out of view and merged cells: the
// rows it counts and lists, and the rows it removes or hides. A row a
// suppressing filter or contraction keeps out of view fares as a row hidden
// with HideRows: every answer and every operation over the selection comes
// to the same records whichever way the rows went, and once everything is
// shown again every record is there and in view.

#include "OutOfViewRecordsTest.h"
#include "rtl/Convert.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A vertical merge in column 1, the selection's left column.
struct TMerge {
    const char* Name;
    Integer First = 0, Rows = 0; // by record; no merge when Rows is 0
};
constexpr TMerge Merges[] = {
    {"no merge"},
    {"merge over r10 .. r11", 10, 2},
    {"merge over r3 .. r4", 3, 2},
    {"merge over r11 .. r12, the grid's last rows", 11, 2},
};

class SelectedRowsOutOfViewTest : public OutOfViewRecordsTest {
protected:
    static constexpr TWay Ways[] = {TWay::None,        TWay::HideRows,    TWay::FilterHiding, TWay::FilterSuppressing,
                                    TWay::NodesHiding, TWay::NodesSuppressing};
    // The ways compared with a hiding reference.
    static constexpr TWay OtherWays[] = {TWay::FilterHiding, TWay::FilterSuppressing, TWay::NodesHiding,
                                         TWay::NodesSuppressing};
    // Rows out of view fare as hidden rows: HideRows is the reference. A
    // contracted node removed takes its rows along, hidden or suppressed,
    // which rows hidden with HideRows are not: the ways by nodes are
    // compared with the hiding contraction.
    static TWay HidingReference(TWay Way) { return ByNodes(Way) ? TWay::NodesHiding : TWay::HideRows; }

    struct TKind {
        const char* Name;
        // Made while every row is in view; then, once the rows are out, the
        // selection the case reads or works on.
        std::function<void(TTestCore*)> Before, After;
    };

    // Columns: 0 fixed, 1 the merge column, 2 "o" for the rows the filter
    // keeps, 3 the record's name. Nodes r1 over r2, r4 over r5 and r6, r8
    // over r9.
    TTestCore* Make(TWay Way, const TMerge& Merge, const TKind& Kind) {
        MakeRecords(Suppressing(Way) ? ftSuppress : ftHide,
                    [](Integer Col, Integer r) { return (Col == 1 ? u"m" : u"r") + IntToStr(r); });
        if (ByNodes(Way)) AddNodes(Grid);
        if (Merge.Rows > 0) Grid->MergeCells(1, Merge.First, 1, Merge.Rows);
        if (Kind.Before) Kind.Before(Grid);
        PutOutOfView(Grid, Way);
        if (Kind.After) Kind.After(Grid);
        return Grid;
    }

    static void SelectRowsOfRecords(TTestCore* G, std::initializer_list<Integer> Recs) {
        for (const Integer r : Recs)
            G->SetRowSelect(r, true); // every row displayed at its real row yet
    }
    static void IncludeOption(TTestCore* G, TGridOption O) {
        TGridOptions Options = G->Options();
        Options.Include(O);
        G->SetOptions(Options);
    }
    static std::string RecordOf(TTestCore* G, Integer Row) {
        if (Row < 0 || Row >= G->RowCount()) return std::to_string(Row);
        return G->MouseActions()->Settings().RowSelectPersistent ? Utf8(G->AllCells(3, Row))
                                                                 : Utf8(G->Cells(3, Row));
    }
    static bool InView(TTestCore* G, Integer Real) {
        return !G->IsHiddenRow(Real) && !G->IsRowOutOfView(G->DisplRowIndex(Real));
    }

    // The selection's answers, by record.
    static std::string Answers(TTestCore* G) {
        std::string Out = "rows";
        const Integer Rows = G->SelectedRowCount();
        for (Integer i = 0; i < Rows; ++i)
            Out += " " + RecordOf(G, G->SelectedRow(i));
        Out += " | past them " + std::to_string(G->SelectedRow(Rows));
        Out += " | row select count " + std::to_string(G->RowSelectCount());
        const Integer Cells = G->SelectedCellsCount();
        Out += " | cells";
        for (Integer i = 0; i < Cells; ++i) {
            const TGridCoord C = G->SelectedCell(i);
            Out += " " + RecordOf(G, C.Y) + "@" + std::to_string(C.X);
        }
        return Out;
    }

    // Each record by real row: in view, or out of view ("-").
    static std::string State(TTestCore* G) {
        std::string Out;
        for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r)
            Out += (InView(G, r) ? "" : "-") + Utf8(G->AllCells(3, r)) + " ";
        return Out;
    }

    // Every row shown again: the rows the program hid, the filter's and
    // the contractions'. Answers the records left, and marks any still out
    // of view.
    static std::string ShownAgain(TTestCore* G) {
        G->UnHideRowsAll();
        G->SetFilterActive(false);
        G->ExpandAll();
        return State(G);
    }
};

// A rectangle's rows are the rows it covers: a merged cell at its bottom or
// top edge adds the rest of the merge and nothing after it, and the rows out
// of view are left out the same way whatever took them out.
TEST_F(SelectedRowsOutOfViewTest, TheRowsOfARectangleAreTheRowsItCovers) {
    struct TCase {
        const char* Name;
        Integer MergeIndex;
        // The selection from one record's row to another's (upwards when the
        // first lies below), and the rows listed in full view and with the
        // rows out of view.
        Integer From, To;
        const char* FullView;
        const char* OutOfView;
    };
    const TCase Cases[] = {
        {"bottom on the merge's lower row", 1, 3, 11, "r3 r4 r5 r6 r7 r8 r9 r10 r11", "r3 r4 r7 r8 r10 r11"},
        {"bottom on the merge's first row", 1, 7, 10, "r7 r8 r9 r10 r11", "r7 r8 r10 r11"},
        {"made upwards from the merge's lower row", 1, 11, 7, "r7 r8 r9 r10 r11", "r7 r8 r10 r11"},
        {"the merge's first row alone", 1, 10, 10, "r10 r11", "r10 r11"},
        {"the merge's lower row alone", 1, 11, 11, "r11", "r11"},
        {"top on the merge's first row", 2, 3, 8, "r3 r4 r5 r6 r7 r8", "r3 r4 r7 r8"},
        {"top on the merge's lower row", 2, 4, 8, "r4 r5 r6 r7 r8", "r4 r7 r8"},
        {"bottom on the grid's last row, the merge's lower row", 3, 8, 12, "r8 r9 r10 r11 r12",
         "r8 r10 r11 r12"},
        {"bottom on the merge's first row, at the grid's end", 3, 6, 11, "r6 r7 r8 r9 r10 r11 r12",
         "r7 r8 r10 r11 r12"},
    };
    for (const TCase& Case : Cases) {
        const TMerge& Merge = Merges[Case.MergeIndex];
        SCOPED_TRACE(std::string(Case.Name) + ", r" + std::to_string(Case.From) + " to r" +
                     std::to_string(Case.To) + ", " + Merge.Name);
        const Integer Step = Case.From <= Case.To ? 1 : -1;
        const TKind Kind{Case.Name, nullptr, [&](TTestCore* G) {
                             G->SetSelection(
                                 TGridRect{1, RowFrom(G, Case.From, Step), 3, RowFrom(G, Case.To, -Step)});
                         }};
        for (const TWay Way : Ways) {
            SCOPED_TRACE(Name(Way));
            TTestCore* G = Make(Way, Merge, Kind);
            const std::string Expected = Way == TWay::None ? Case.FullView : Case.OutOfView;
            std::string Listed;
            const Integer Count = G->SelectedRowCount();
            for (Integer i = 0; i < Count; ++i)
                Listed += (i ? " " : "") + RecordOf(G, G->SelectedRow(i));
            EXPECT_EQ(Listed, Expected);
            EXPECT_EQ(G->SelectedRow(Count), -1);
            EXPECT_EQ(G->SelectedRow(Count + 1), -1);
        }
    }
}

// Every answer of the selection, over every kind of selection and merge,
// is the one HideRows gives.
TEST_F(SelectedRowsOutOfViewTest, AnswersAreThoseOfHiddenRowsOverMerges) {
    const TKind Kinds[] = {
        {"range with rows out of view at its ends", nullptr, [](TTestCore* G) { SelectRecords(G, 2, 9); }},
        {"range r3 .. r11", nullptr, [](TTestCore* G) { SelectRecords(G, 3, 11); }},
        {"range r7 .. r10", nullptr, [](TTestCore* G) { SelectRecords(G, 7, 10); }},
        {"range r4 .. r8", nullptr, [](TTestCore* G) { SelectRecords(G, 4, 8); }},
        {"range r8 .. r12", nullptr, [](TTestCore* G) { SelectRecords(G, 8, 12); }},
        {"goRowSelect r3 .. r11", [](TTestCore* G) { IncludeOption(G, goRowSelect); },
         [](TTestCore* G) { SelectRecords(G, 3, 11); }},
        {"disjunct rows",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             SelectRowsOfRecords(G, {2, 3, 5, 10, 11, 12});
         },
         nullptr},
        {"disjunct cells",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctCellSelect(true);
             for (const Integer r : {2, 3, 5, 10, 11})
                 G->SetSelectedCells(3, r, true);
         },
         nullptr},
    };
    for (const TKind& Kind : Kinds)
        for (const TMerge& Merge : Merges) {
            SCOPED_TRACE(std::string(Kind.Name) + ", " + Merge.Name);
            const std::string Hidden = Answers(Make(TWay::HideRows, Merge, Kind));
            for (const TWay Way : OtherWays)
                EXPECT_EQ(Answers(Make(Way, Merge, Kind)), Hidden) << Name(Way);
        }
}

// A selection put on rows a suppressing filter or contraction keeps out of
// view, whatever puts it there, holds no cell and no row, as a selection
// holds no hidden row; its cells are back with their rows.
TEST_F(SelectedRowsOutOfViewTest, ASelectionOnRowsOutOfViewHoldsNoCellUntilTheyAreBack) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Select;
        Integer CellsBack;
    } Routes[] = {
        {"SetSelection of one cell", [](TTestCore* G) { G->SetSelection(TGridRect{2, 5, 2, 5}); }, 1},
        {"SetSelection of two rows", [](TTestCore* G) { G->SetSelection(TGridRect{1, 5, 3, 6}); }, 6},
        {"FocusCell", [](TTestCore* G) { G->FocusCell(2, 5); }, 1},
        {"SelectRange", [](TTestCore* G) { G->SelectRange(1, 3, 5, 6); }, 6},
        {"SelectCells", [](TTestCore* G) { G->SelectCells(2, 6, 2, 6); }, 1},
    };
    for (const auto& Route : Routes)
        for (const TWay Way : {TWay::FilterSuppressing, TWay::NodesSuppressing}) {
            SCOPED_TRACE(std::string(Route.Name) + ", " + Name(Way));
            // Records r5 and r6 stand at rows 5 and 6, out of view.
            TTestCore* G = Make(Way, Merges[0], {Route.Name, nullptr, Route.Select});
            ASSERT_TRUE(G->IsRowOutOfView(G->Selection().Top));
            ASSERT_TRUE(G->IsRowOutOfView(G->Selection().Bottom));
            EXPECT_EQ(G->SelectedCellsCount(), 0);
            EXPECT_EQ(G->SelectedRowCount(), 0);
            EXPECT_EQ(G->SelectedRow(0), -1);
            G->SetFilterActive(false);
            G->ExpandAll();
            EXPECT_EQ(G->SelectedCellsCount(), Route.CellsBack);
        }
}

// Removing or hiding the selected (or unselected) rows leaves the rows out
// of view alone, as it leaves hidden rows: the same records stay, in view or
// out, whatever took the rows out; the records hidden by the operation come
// back with UnHideRowsAll and the filter's with the filter; and once
// everything is shown again every record left is in view. A removal takes
// the rows the selection lists (a merged cell at a range's edge brings the
// rest of its rows), or keeps just those.
TEST_F(SelectedRowsOutOfViewTest, RowOperationsOverTheSelectionLeaveRowsOutOfViewAsHiddenOnes) {
    const TKind Selections[] = {
        {"range with rows out of view at its ends and inside", nullptr,
         [](TTestCore* G) { SelectRecords(G, 2, 9); }},
        {"range r3 .. r11", nullptr, [](TTestCore* G) { SelectRecords(G, 3, 11); }},
        {"range r4 .. r12", nullptr, [](TTestCore* G) { SelectRecords(G, 4, 12); }},
        // The merges over r3 .. r4, r10 .. r11 and r11 .. r12 reach past the
        // edges of these.
        {"range r1 .. r3", nullptr, [](TTestCore* G) { SelectRecords(G, 1, 3); }},
        {"range r4 .. r11", nullptr, [](TTestCore* G) { SelectRecords(G, 4, 11); }},
        {"range r7 .. r10", nullptr, [](TTestCore* G) { SelectRecords(G, 7, 10); }},
        {"range r10 .. r4, made upwards", nullptr,
         [](TTestCore* G) { G->SetSelection(TGridRect{1, RowFrom(G, 10, -1), 3, RowFrom(G, 4, 1)}); }},
        {"goRowSelect", [](TTestCore* G) { IncludeOption(G, goRowSelect); },
         [](TTestCore* G) { SelectRecords(G, 2, 9); }},
        {"goRowSelect r7 .. r10", [](TTestCore* G) { IncludeOption(G, goRowSelect); },
         [](TTestCore* G) { SelectRecords(G, 7, 10); }},
        {"disjunct rows",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             SelectRowsOfRecords(G, {1, 2, 5, 7, 9, 12});
         },
         nullptr},
        {"disjunct rows by real row",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->MouseActions()->PlainSettings().RowSelectPersistent = true;
             SelectRowsOfRecords(G, {1, 2, 5, 7, 9, 12});
         },
         nullptr},
        {"disjunct cells in a range",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctCellSelect(true);
             for (const Integer r : {2, 3, 5})
                 G->SetSelectedCells(3, r, true);
         },
         [](TTestCore* G) { SelectRecords(G, 2, 9); }},
    };
    // The records an operation leaves where they were: those it does not
    // list, or those it lists, with the records out of view. A removal
    // leaves them held, a hiding in view.
    enum class TLeft { NotListed, Listed };
    const struct {
        const char* Name;
        void (TTestCore::*Act)();
        TLeft Left;
        bool Hides;
    } Operations[] = {
        {"RemoveSelectedRows", &TTestCore::RemoveSelectedRows, TLeft::NotListed, false},
        {"RemoveUnSelectedRows", &TTestCore::RemoveUnSelectedRows, TLeft::Listed, false},
        {"HideSelectedRows", &TTestCore::HideSelectedRows, TLeft::NotListed, true},
        {"HideUnSelectedRows", &TTestCore::HideUnSelectedRows, TLeft::Listed, true},
    };
    // The records the selection lists, by the number of each; none is
    // read from a selection by real row (its list names real rows).
    const auto Listed = [](TTestCore* G) {
        std::vector<bool> Out;
        if (G->MouseActions()->Settings().RowSelectPersistent) return Out;
        Out.resize(Records + 1);
        for (Integer i = 0; i < G->SelectedRowCount(); ++i) {
            const std::string Record = RecordOf(G, G->SelectedRow(i));
            if (Record.size() < 2 || Record[0] != 'r') {
                ADD_FAILURE() << "listed row " << G->SelectedRow(i) << " holds no record: \"" << Record << "\"";
                continue;
            }
            Out[size_t(std::stoi(Record.substr(1)))] = true;
        }
        return Out;
    };
    // The records the grid holds, in view or out (or, after a hiding, the
    // records in view), by real row.
    const auto Held = [](TTestCore* G, bool InViewOnly) {
        std::string Out;
        for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r)
            if (!InViewOnly || InView(G, r)) Out += Utf8(G->AllCells(3, r)) + " ";
        return Out;
    };
    for (const auto& Operation : Operations)
        for (const TKind& Selection : Selections)
            for (const TMerge& Merge : Merges) {
                SCOPED_TRACE(std::string(Operation.Name) + ", " + Selection.Name + ", " + Merge.Name);
                std::vector<bool> ListedBefore;
                const TKind Kind{Selection.Name, Selection.Before, [&](TTestCore* G) {
                                     if (Selection.After) Selection.After(G);
                                     ListedBefore = Listed(G);
                                     (G->*Operation.Act)();
                                 }};
                // Each record the operation leaves, in its order. A removal
                // leaves a record out of view, unless a contracted node it is
                // under goes: the node takes its rows along. A hiding leaves
                // in view only records that were.
                const auto LeftBy = [&](TWay Way) {
                    const auto Stays = [&](Integer r) {
                        return Operation.Left == TLeft::NotListed ? !ListedBefore[size_t(r)] : ListedBefore[size_t(r)];
                    };
                    std::string Out;
                    for (Integer r = 1; r <= Records; ++r)
                        if (GoesOut(r) ? !Operation.Hides && (!ByNodes(Way) || Stays(NodeOver(r))) : Stays(r))
                            Out += "r" + std::to_string(r) + " ";
                    return Out;
                };
                std::map<TWay, std::pair<std::string, std::string>> Hidden;
                for (const TWay Way : {TWay::HideRows, TWay::NodesHiding}) {
                    TTestCore* G = Make(Way, Merge, Kind);
                    if (!ListedBefore.empty()) {
                        EXPECT_EQ(Held(G, Operation.Hides), LeftBy(Way)) << Name(Way);
                    }
                    const std::string Before = State(G), Shown = ShownAgain(G);
                    EXPECT_EQ(Shown.find('-'), std::string::npos) << Name(Way) << ": " << Shown;
                    Hidden[Way] = {Before, Shown};
                }
                for (const TWay Way : OtherWays) {
                    SCOPED_TRACE(Name(Way));
                    const auto& [HiddenState, HiddenShown] = Hidden[HidingReference(Way)];
                    TTestCore* G = Make(Way, Merge, Kind);
                    if (!ListedBefore.empty()) {
                        EXPECT_EQ(Held(G, Operation.Hides), LeftBy(Way));
                    }
                    if (Way != HidingReference(Way)) {
                        EXPECT_EQ(State(G), HiddenState);
                    }
                    // The rows the operation hid are the program's: back
                    // with UnHideRowsAll, while the filter keeps its own.
                    G->UnHideRowsAll();
                    for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r) {
                        const std::string Record = Utf8(G->AllCells(3, r));
                        if (!GoesOut(std::stoi(Record.substr(1)))) {
                            EXPECT_TRUE(InView(G, r)) << Record;
                        }
                    }
                    EXPECT_EQ(ShownAgain(G), HiddenShown);
                }
            }
}

// The rows hidden by the selection and the rows a filter keeps out of view
// stay apart: the filter going gives back its own rows alone, UnHideRowsAll
// the hidden ones alone, in either order.
TEST_F(SelectedRowsOutOfViewTest, RowsHiddenByTheSelectionAndTheFiltersRowsComeBackApart) {
    const struct {
        const char* Name;
        void (TTestCore::*Hide)();
        const char* HiddenRecords; // of r3 .. r8 selected
    } Hidings[] = {
        {"HideSelectedRows", &TTestCore::HideSelectedRows, "r3 r4 r7 r8 "},
        {"HideUnSelectedRows", &TTestCore::HideUnSelectedRows, "r1 r10 r11 r12 "},
    };
    // The records out of view, by real row.
    const auto Out = [](TTestCore* G) {
        std::string Records;
        for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r)
            if (!InView(G, r)) Records += Utf8(G->AllCells(3, r)) + " ";
        return Records;
    };
    for (const auto& Hiding : Hidings)
        for (const TWay Way : {TWay::FilterHiding, TWay::FilterSuppressing})
            for (const bool FilterFirst : {true, false}) {
                SCOPED_TRACE(std::string(Hiding.Name) + ", " + Name(Way) +
                             (FilterFirst ? ", the filter off first" : ", UnHideRowsAll first"));
                TTestCore* G = Make(Way, Merges[0], {Hiding.Name, nullptr, [&](TTestCore* G) {
                                                         SelectRecords(G, 3, 8);
                                                         (G->*Hiding.Hide)();
                                                     }});
                if (FilterFirst) {
                    G->SetFilterActive(false);
                    EXPECT_EQ(Out(G), Hiding.HiddenRecords);
                } else {
                    G->UnHideRowsAll();
                    EXPECT_EQ(Out(G), "r2 r5 r6 r9 ");
                }
                G->UnHideRowsAll();
                G->SetFilterActive(false);
                EXPECT_EQ(Out(G), "");
            }
}

} // namespace
