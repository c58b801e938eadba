// The selection's answers that count or list rows (the rows of the
// rectangle, its cells, the rows of goRowSelect, the disjunct row and cell
// selections) leave out the rows a suppressing filter or contraction keeps
// out of view exactly as they leave out the same rows hidden: read as
// records, the answers are the same whichever way the rows went.

#include "OutOfViewRecordsTest.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Whether the row of a real row is selected, as the row check boxes read it.
struct TRowCheck : TTestCore {
    using TZirOvararIzazCore::RowCheckSelectedOfReal;
};
bool RowChecked(TTestCore* G, Integer Real) {
    constexpr auto Read = &TRowCheck::RowCheckSelectedOfReal;
    return (G->*Read)(Real);
}

class SelectionOutOfViewRowsTest : public OutOfViewRecordsTest {
protected:
    struct TKind {
        const char* Name;
        // Made while every row is in view; then, once the rows are out, the
        // selection the case reads.
        std::function<void(TTestCore*)> Before, After;
        // A selection by real row keeps its rows out of view, hidden or not.
        bool KeepsRowsOutOfView = false;
    };

    // Columns: 0 fixed, 1 the record's name, 2 "o" for the rows the filter
    // keeps, 3 a number. Nodes r1 over r2, r4 over r5 and r6, r8 over r9.
    TTestCore* Make(TWay Way, const TKind& Kind) {
        MakeRecords(Suppressing(Way) ? ftSuppress : ftHide,
                    [](Integer Col, Integer r) { return Col == 1 ? u"r" + IntToStr(r) : IntToStr(r); });
        if (ByNodes(Way)) AddNodes(Grid);
        if (Kind.Before) Kind.Before(Grid);
        PutOutOfView(Grid, Way);
        if (Kind.After) Kind.After(Grid);
        return Grid;
    }

    static std::string RecordOfRow(TTestCore* G, Integer Row) {
        if (Row < 0) return "-1";
        return G->MouseActions()->Settings().RowSelectPersistent ? Utf8(G->AllCells(1, Row)) : Utf8(G->Cells(1, Row));
    }

    // Every answer, by record.
    static std::string Answers(TTestCore* G) {
        std::string Out = "rows";
        const Integer Rows = G->SelectedRowCount();
        for (Integer i = 0; i < Rows; ++i)
            Out += " " + RecordOfRow(G, G->SelectedRow(i));
        Out += " | past them " + std::to_string(G->SelectedRow(Rows));
        Out += " | row select count " + std::to_string(G->RowSelectCount());
        const Integer Cells = G->SelectedCellsCount();
        Out += " | cells";
        for (Integer i = 0; i < Cells; ++i) {
            const TGridCoord C = G->SelectedCell(i);
            Out += " " + Utf8(G->Cells(1, C.Y)) + "@" + std::to_string(C.X);
        }
        // Each record: whether its row is selected (by its real row) and
        // whether its cell in column 1 is; a row out of view holds none
        // (hidden, it has no displayed place to ask at).
        Out += " | by record ";
        for (Integer r = 1; r <= Records; ++r) {
            Out += RowChecked(G, r) ? "S" : "_";
            const bool Shown = !G->IsHiddenRow(r) && !G->IsRowOutOfView(G->DisplRowIndex(r));
            Out += Shown ? G->SelectedCells(1, G->DisplRowIndex(r)) ? "c" : "_" : "-";
            Out += " ";
        }
        return Out;
    }
};

void IncludeOption(TTestCore* G, TGridOption O) {
    TGridOptions Options = G->Options();
    Options.Include(O);
    G->SetOptions(Options);
}

void SelectRowsOfRecords(TTestCore* G, std::initializer_list<Integer> Recs) {
    for (const Integer r : Recs)
        G->SetRowSelect(r, true); // every row displayed at its real row yet
}

// Rows out of view are not selected rows, cells, or rows of goRowSelect,
// whether they lie at the selection's ends or inside it, and whichever
// selection holds them.
TEST_F(SelectionOutOfViewRowsTest, SuppressedRowsAreOutOfEverySelectionAsHiddenRows) {
    const TKind Kinds[] = {
        {"range over every row", nullptr,
         [](TTestCore* G) { G->SetSelection(TGridRect{1, 1, 3, G->RowCount() - 1}); }},
        {"range whose ends are out of view", nullptr, [](TTestCore* G) { SelectRecords(G, 2, 9); }},
        {"range with rows out of view in its middle", nullptr, [](TTestCore* G) { SelectRecords(G, 4, 7); }},
        {"range ending on a row out of view, current cell at its top", nullptr,
         [](TTestCore* G) { G->SelectRange(1, 2, RowFrom(G, 9, -1), RowFrom(G, 3, 1)); }},
        {"merged cell over rows out of view",
         [](TTestCore* G) { G->MergeCells(1, 4, 1, 4); },
         [](TTestCore* G) { G->SelectRange(1, 1, RowFrom(G, 4, 1), RowFrom(G, 4, 1)); }},
        {"range ending on a merged cell over rows out of view",
         [](TTestCore* G) { G->MergeCells(1, 4, 1, 4); },
         [](TTestCore* G) { G->SelectRange(1, 1, RowFrom(G, 1, 1), RowFrom(G, 4, 1)); }},
        {"goRowSelect over rows out of view",
         [](TTestCore* G) { IncludeOption(G, goRowSelect); }, [](TTestCore* G) { SelectRecords(G, 2, 9); }},
        {"disjunct rows selected before they went out",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             SelectRowsOfRecords(G, {1, 2, 5, 7, 9, 12});
         },
         nullptr},
        {"disjunct rows by real row selected before they went out",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->MouseActions()->PlainSettings().RowSelectPersistent = true;
             SelectRowsOfRecords(G, {1, 2, 5, 7, 9, 12});
         },
         nullptr, true},
        {"disjunct rows selected all after",
         [](TTestCore* G) { G->MouseActions()->SetDisjunctRowSelect(true); }, [](TTestCore* G) { G->SelectAll(); }},
        {"disjunct cells selected before they went out",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctCellSelect(true);
             for (const Integer r : {1, 2, 5, 7, 9})
                 for (const Integer c : {1, 3})
                     G->SetSelectedCells(c, r, true);
         },
         nullptr},
    };
    for (const TKind& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        const std::string Hidden = Answers(Make(TWay::FilterHiding, Kind));
        // The reference leaves the records out of view out, and selects some.
        for (const char* Out : {" r2", " r5", " r6", " r9"})
            for (const char* After : {" ", "@"})
                if (!Kind.KeepsRowsOutOfView) {
                    EXPECT_EQ(Hidden.find(Out + std::string(After)), std::string::npos) << Hidden;
                }
        EXPECT_EQ(Hidden.find("rows |"), std::string::npos) << Hidden;
        for (const TWay Way : {TWay::HideRows, TWay::NodesHiding, TWay::FilterSuppressing, TWay::NodesSuppressing})
            EXPECT_EQ(Answers(Make(Way, Kind)), Hidden) << Name(Way);
    }
}

// The operations over the selected rows leave the rows out of view as they
// leave hidden ones: cleared or hidden are the same records either way. (No
// node row is cleared: that is not a question of the selection.)
TEST_F(SelectionOutOfViewRowsTest, OperationsOverSelectedRowsLeaveRowsOutOfViewAlone) {
    const TKind Kinds[] = {
        {"ClearSelection of disjunct rows by real row",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->MouseActions()->PlainSettings().RowSelectPersistent = true;
             SelectRowsOfRecords(G, {2, 3, 5, 7, 9, 12});
         },
         [](TTestCore* G) { G->ClearSelection(); }},
        {"ClearSelection of disjunct rows",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             SelectRowsOfRecords(G, {2, 3, 5, 7, 9, 12});
         },
         [](TTestCore* G) { G->ClearSelection(); }},
        {"HideRowsBySelection of the unselected rows",
         nullptr,
         [](TTestCore* G) {
             SelectRecords(G, 2, 9);
             G->HideUnSelectedRows();
         }},
        {"HideRowsBySelection of the selected rows",
         nullptr,
         [](TTestCore* G) {
             SelectRecords(G, 2, 9);
             G->HideSelectedRows();
         }},
    };
    // Each record: in view or not, and its number (cleared or kept).
    const auto State = [](TTestCore* G) {
        std::string Out;
        for (Integer r = 1; r <= Records; ++r) {
            const bool Shown = !G->IsHiddenRow(r) && !G->IsRowOutOfView(G->DisplRowIndex(r));
            Out += (Shown ? "" : "-") + Utf8(G->AllCells(3, r)) + " ";
        }
        return Out;
    };
    for (const TKind& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        const std::string Hidden = State(Make(TWay::FilterHiding, Kind));
        for (const TWay Way : {TWay::HideRows, TWay::NodesHiding, TWay::FilterSuppressing, TWay::NodesSuppressing})
            EXPECT_EQ(State(Make(Way, Kind)), Hidden) << Name(Way);
    }
}

// The row count and the rows listed agree at every size of the rectangle
// over rows in and out of view.
TEST_F(SelectionOutOfViewRowsTest, SelectedRowListsTheRowsItCounts) {
    for (const TWay Way : {TWay::FilterSuppressing, TWay::NodesSuppressing}) {
        SCOPED_TRACE(Name(Way));
        TTestCore* G = Make(Way, {"none", nullptr, nullptr});
        for (Integer Top = 1; Top <= Records; ++Top)
            for (Integer Bottom = Top; Bottom <= Records; ++Bottom) {
                G->SetSelection(TGridRect{1, Top, 3, Bottom});
                std::vector<Integer> Expected;
                for (Integer r = Top; r <= Bottom; ++r)
                    if (!GoesOut(r)) Expected.push_back(r);
                std::vector<Integer> Listed;
                for (Integer i = 0; i < G->SelectedRowCount(); ++i) Listed.push_back(G->SelectedRow(i));
                EXPECT_EQ(Listed, Expected) << Top << " .. " << Bottom;
                EXPECT_EQ(G->SelectedRow(Integer(Expected.size())), -1);
                EXPECT_EQ(G->SelectedCellsCount(), 3 * Integer(Expected.size()));
            }
    }
}

// The selected cells read while rows were out of view are read again once
// the rows are back: the count follows the rows, not a list made before.
TEST_F(SelectionOutOfViewRowsTest, SelectedCellsComeBackWithTheirRows) {
    for (const TWay Way : {TWay::HideRows, TWay::FilterHiding, TWay::FilterSuppressing, TWay::NodesHiding,
                           TWay::NodesSuppressing}) {
        SCOPED_TRACE(Name(Way));
        TTestCore* G = Make(Way, {"disjunct cells",
                                  [](TTestCore* G) {
                                      G->MouseActions()->SetDisjunctCellSelect(true);
                                      for (Integer r = 1; r <= Records; ++r) G->SetSelectedCells(2, r, true);
                                  },
                                  nullptr});
        Integer InView = 0;
        for (Integer r = 1; r <= Records; ++r) InView += GoesOut(r) ? 0 : 1;
        EXPECT_EQ(G->SelectedCellsCount(), InView);
        G->SetFilterActive(false);
        G->ExpandAll();
        G->UnHideRowsAll();
        EXPECT_EQ(G->SelectedCellsCount(), Records);
    }
}

} // namespace
