// The operations over the shown rows (searching, replacing, going to a found
// cell, numbering, checking, clearing, selecting, counting, adding up) leave
// the rows a filter or a contracted node takes out of view alone, whether
// they are hidden (ftHide: out of the grid) or suppressed (ftSuppress: in the
// grid with height 0).

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class FilteredOutRowsTest : public CoreTest {
protected:
    static constexpr Integer Records = 10;
    // Columns: 0 fixed, 1 the record's name, 2 "o" for the rows the filter
    // keeps, 3 a text to search, 4 a check box, 5 a number. Out of the
    // filter: r1, r3, r6, r8, r10; "apple" in r1, r3, r4, r8, r9, r10, so
    // the first and the last apple of the grid are ones the filter takes out.
    TTestCore* Make() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetColCount(6);
        Grid->SetRowCount(Records + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        const std::string Kept = "xoxooxoxox";
        const std::vector<Integer> Apple{1, 3, 4, 8, 9, 10};
        for (Integer r = 1; r <= Records; ++r) {
            Grid->SetCells(1, r, u"r" + IntToStr(r));
            Grid->SetCells(2, r, Kept[size_t(r - 1)] == 'o' ? u"o" : u"x");
            Grid->SetCells(3, r, std::find(Apple.begin(), Apple.end(), r) != Apple.end() ? u"apple" : u"pear");
            Grid->AddCheckBox(4, r, false, false);
            Grid->SetCells(5, r, IntToStr(r * 10));
        }
        return Grid;
    }
    // How rows go out of view: by the filter, or under contracted nodes
    // (r2 over r3, r5 over r6, r7 over r8, r9 over r10).
    enum class TWay { Filter, Nodes };
    static constexpr Integer NodeRows[] = {2, 5, 7, 9};
    TWay Way = TWay::Filter;
    // Takes the rows out of view, or brings them back.
    void OutOfView(TTestCore* G, bool Out) const {
        if (Way == TWay::Filter) {
            G->SetFilterActive(Out);
            return;
        }
        if (!Out) {
            G->ExpandAll();
            return;
        }
        for (const Integer r : NodeRows)
            G->ContractNode(r); // real rows: no row moves here
    }
    void TakeOut(TTestCore* G, TGridFilterType Type) const {
        G->SetFilterType(Type);
        if (Way == TWay::Filter)
            G->Filter()->Add(2, u"o", foNONE);
        else
            for (const Integer r : NodeRows)
                G->AddNode(r, 2);
        OutOfView(G, true);
    }
    // The displayed row that shows record Name.
    static Integer RowOf(TTestCore* G, const String& Name) {
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->Cells(1, r) == Name) return r;
        return -1;
    }
    // Every record with the filter off: its cells, check box and row
    // selection, in the grid's order.
    static std::string Snapshot(TTestCore* G) {
        std::string Out;
        for (Integer r = 1; r < G->RowCount(); ++r) {
            for (Integer c = 1; c <= 5; ++c)
                if (c != 4) Out += Utf8(G->Cells(c, r)) + "|";
            Out += G->IsChecked(4, r) ? "X" : "_";
            Out += G->MouseActions()->DisjunctRowSelect() && G->RowSelect(r) ? "S" : "";
            Out += "\n";
        }
        return Out;
    }
    struct TOperation {
        const char* Name;
        // What the operation answers (a found record, a count, the current
        // record); the records themselves are compared afterwards.
        std::function<std::string(TTestCore*)> Run;
        // Whether the answer or the records differ from those of the same
        // operation without a filter: the case can tell the rows apart.
        bool FilterMatters = true;
    };
    // The operation on a fresh grid (filtered with Type, or not at all),
    // with the current cell on record r5: its answer, then the records.
    std::string Outcome(const TOperation& Op, const TGridFilterType* Type) {
        TTestCore* G = Make();
        if (Type) TakeOut(G, *Type);
        G->SetRow(RowOf(G, u"r5"));
        G->SetCol(1);
        std::string Out = Op.Run(G) + "\n";
        OutOfView(G, false);
        return Out + Snapshot(G);
    }
};

std::string Found(TTestCore* G, TPoint At, bool RealRows) {
    if (At.X < 0) return "none";
    return Utf8(RealRows ? G->AllCells(1, At.Y) : G->Cells(1, At.Y)) + " col " + std::to_string(At.X);
}

std::string Current(TTestCore* G) { return "current " + Utf8(G->Cells(1, G->Row())); }

TEST_F(FilteredOutRowsTest, OperationsOverShownRowsTreatSuppressedRowsAsHidden) {
    const TFindParams Hidden{fnIncludeHiddenRows};
    const std::vector<TOperation> Operations{
        {"Find", [](TTestCore* G) { return Found(G, G->Find(TPoint{-1, -1}, u"apple", {}), false); }},
        {"Find backward",
         [](TTestCore* G) { return Found(G, G->Find(TPoint{-1, -1}, u"apple", TFindParams{fnBackward}), false); }},
        {"Find with hidden rows",
         [&](TTestCore* G) { return Found(G, G->Find(TPoint{-1, -1}, u"apple", Hidden), true); }, false},
        {"FindFirst, FindNext",
         [](TTestCore* G) {
             std::string Out = Found(G, G->FindFirst(u"apple", {}), false);
             return Out + ", " + Found(G, G->FindNext(), false);
         }},
        {"FindAll",
         [](TTestCore* G) {
             Integer N = 0;
             const TPoint First = G->FindAll(u"apple", {}, N);
             return Found(G, First, false) + " of " + std::to_string(N);
         }},
        {"FindAll with hidden rows",
         [&](TTestCore* G) {
             Integer N = 0;
             const TPoint First = G->FindAll(u"apple", Hidden, N);
             return Found(G, First, true) + " of " + std::to_string(N);
         },
         false},
        {"Replace",
         [](TTestCore* G) { return std::to_string(G->Replace(u"apple", u"plum", {})) + " replaced"; }},
        {"Replace with hidden rows",
         [&](TTestCore* G) { return std::to_string(G->Replace(u"apple", u"plum", Hidden)) + " replaced"; },
         false},
        {"Find going to the cell",
         [](TTestCore* G) {
             G->Find(TPoint{-1, -1}, u"apple", TFindParams{fnAutoGoto});
             return Current(G);
         }},
        {"Find with hidden rows going to the cell",
         [](TTestCore* G) {
             G->Find(TPoint{-1, -1}, u"apple", TFindParams{fnAutoGoto, fnIncludeHiddenRows});
             return Current(G);
         }},
        {"FindAll going to the first cell",
         [](TTestCore* G) {
             Integer N = 0;
             G->FindAll(u"apple", TFindParams{fnAutoGoto}, N);
             return Current(G);
         }},
        {"FindMulti",
         [](TTestCore* G) {
             const Integer First = G->FindMulti({u"apple"}, {3}, {stEqual}, {false}, false, true);
             std::string Out = (First < 0 ? std::string("none") : Utf8(G->Cells(1, First))) + ", " + Current(G);
             const Integer Next = G->FindMultiNext();
             return Out + ", " + (Next < 0 ? std::string("none") : Utf8(G->Cells(1, Next)));
         }},
        {"AutoNumberCol",
         [](TTestCore* G) {
             G->AutoNumberCol(5);
             return std::string();
         }},
        {"AutoNumberCol downwards from the second row on",
         [](TTestCore* G) {
             G->SetAutoNumberStart(1);
             G->SetAutoNumberOffset(100);
             G->SetAutoNumberDirection(sdDescending);
             G->AutoNumberCol(5);
             return std::string();
         }},
        {"CheckAll",
         [](TTestCore* G) {
             G->CheckAll(4);
             return std::string();
         }},
        {"UnCheckAll",
         [this](TTestCore* G) {
             OutOfView(G, false);
             G->CheckAll(4);
             OutOfView(G, true);
             G->UnCheckAll(4);
             return std::string();
         }},
        {"ClearNormalCells",
         [](TTestCore* G) {
             G->ClearNormalCells();
             return std::string();
         }},
        {"ClearNormalCols",
         [](TTestCore* G) {
             G->ClearNormalCols(3, 1);
             return std::string();
         }},
        {"ClearNormalRows over every row from the first in view",
         [](TTestCore* G) {
             // A row named first is taken even when out of view: start
             // where the hiding filter's first displayed row stands.
             Integer First = 1;
             while (First < G->RowCount() && G->IsRowOutOfView(First)) ++First;
             G->ClearNormalRows(First, G->RowCount() - First);
             return std::string();
         }},
        {"ClearCols",
         [](TTestCore* G) {
             G->ClearCols(5, 1);
             return std::string();
         }},
        {"SelectAll, ClearSelection",
         [](TTestCore* G) {
             G->SelectAll();
             G->ClearSelection();
             return std::string();
         }},
        {"SelectAll, ClearSelection with the disjunct row selection",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->SelectAll();
             const std::string Out = std::to_string(G->SelectedRowCount()) + " selected";
             G->ClearSelection();
             return Out;
         }},
        {"SelectAll with the disjunct row selection kept",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->SelectAll();
             return std::to_string(G->SelectedRowCount()) + " selected";
         }},
        {"ColumnSum", [](TTestCore* G) { return Utf8(FloatToStr(G->ColumnSum(5, 1, G->RowCount() - 1))); }},
        {"SelectedCellsCount over a range",
         [](TTestCore* G) {
             G->SetSelection(TGridRect{1, 1, 3, G->RowCount() - 1});
             return std::to_string(G->SelectedCellsCount()) + " cells";
         }},
    };
    for (const TWay W : {TWay::Filter, TWay::Nodes}) {
        Way = W;
        Integer Told = 0;
        for (const TOperation& Op : Operations) {
            SCOPED_TRACE(std::string(Op.Name) + (W == TWay::Filter ? ", by the filter" : ", by nodes"));
            const TGridFilterType Hide = ftHide, Suppress = ftSuppress;
            const std::string Hiding = Outcome(Op, &Hide);
            EXPECT_EQ(Outcome(Op, &Suppress), Hiding) << "as with the rows hidden";
            const bool Differs = Outcome(Op, nullptr) != Hiding;
            Told += Differs;
            if (Op.FilterMatters && W == TWay::Filter) {
                EXPECT_TRUE(Differs) << "the case tells the rows apart";
            }
        }
        // Row r1 before the nodes stays in view: a few answers (the first
        // apple) are the same without them; most tell the rows apart.
        EXPECT_GE(Told, 15) << (W == TWay::Filter ? "by the filter" : "by nodes");
    }
}

// The operations over the whole grid give the same records, once every row
// is back in view, whichever way rows went out of it: a filter hiding or
// suppressing them, a node contracted hiding or suppressing its children.
// Clearing the grid keeps the cells of the rows a filter keeps out of view.
TEST_F(FilteredOutRowsTest, WholeGridOperationsTreatSuppressedRowsAsHidden) {
    const auto Done = [](const std::function<void(TTestCore*)>& Edit) {
        return [Edit](TTestCore* G) {
            Edit(G);
            return std::string();
        };
    };
    const std::vector<TOperation> Operations{
        {"Clear", Done([](TTestCore* G) { G->Clear(); })},
        {"ClearAll", Done([](TTestCore* G) { G->ClearAll(); }), false},
        {"ClearRows over every row", Done([](TTestCore* G) { G->ClearRows(0, G->RowCount()); })},
        {"MergeCols", Done([](TTestCore* G) { G->MergeCols(3, 5, u"-"); }), false},
    };
    for (const TWay W : {TWay::Filter, TWay::Nodes}) {
        Way = W;
        for (const TOperation& Op : Operations) {
            SCOPED_TRACE(std::string(Op.Name) + (W == TWay::Filter ? ", by the filter" : ", by nodes"));
            const TGridFilterType Hide = ftHide, Suppress = ftSuppress;
            const std::string Hiding = Outcome(Op, &Hide);
            EXPECT_EQ(Outcome(Op, &Suppress), Hiding) << "as with the rows hidden";
            if (Op.FilterMatters && W == TWay::Filter) {
                EXPECT_NE(Outcome(Op, nullptr), Hiding) << "the rows out of view keep their cells";
            }
        }
    }
}

} // namespace

namespace {

// The count of the selected cells follows the rows going out of view and
// coming back while the selection stays, as it follows rows hidden.
TEST_F(FilteredOutRowsTest, SelectedCellsCountFollowsAContractionUnderTheSelection) {
    for (const TGridFilterType Type : {ftHide, ftSuppress}) {
        SCOPED_TRACE(Type == ftHide ? "hiding" : "suppressing");
        TTestCore* G = Make();
        G->SetFilterType(Type);
        G->AddNode(2, 3);
        G->SetSelection(TGridRect{1, 1, 2, 6});
        EXPECT_EQ(G->SelectedCellsCount(), 12);
        G->ContractNode(2);
        G->SetSelection(TGridRect{1, 1, 2, Type == ftHide ? 4 : 6}); // the same rows r1 … r6
        EXPECT_EQ(G->SelectedCellsCount(), 8);
        G->ExpandNode(2);
        G->SetSelection(TGridRect{1, 1, 2, 6});
        EXPECT_EQ(G->SelectedCellsCount(), 12);
    }
}

} // namespace
