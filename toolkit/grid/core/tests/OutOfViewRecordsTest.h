// Twelve records of which r2, r5, r6 and r9 go out of view, by each way a
// row can go: HideRows, a hiding or suppressing filter, a hiding or
// suppressing contraction. The fixture of the tests that hold the ways
// against one another.
#pragma once

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>

class OutOfViewRecordsTest : public CoreTest {
public:
    enum class TWay { None, HideRows, FilterHiding, FilterSuppressing, NodesHiding, NodesSuppressing };
    static constexpr Integer Records = 12;

    static bool GoesOut(Integer r) { return r == 2 || r == 5 || r == 6 || r == 9; }
    static const char* Name(TWay Way) {
        switch (Way) {
        case TWay::None: return "every row in view";
        case TWay::HideRows: return "HideRows";
        case TWay::FilterHiding: return "hiding filter";
        case TWay::FilterSuppressing: return "suppressing filter";
        case TWay::NodesHiding: return "nodes contracted hiding";
        case TWay::NodesSuppressing: return "nodes contracted suppressing";
        }
        return "";
    }
    static bool Suppressing(TWay Way) { return Way == TWay::FilterSuppressing || Way == TWay::NodesSuppressing; }
    static bool ByNodes(TWay Way) { return Way == TWay::NodesHiding || Way == TWay::NodesSuppressing; }

protected:
    // A new grid of the records under one header row and fixed column 0.
    // Column 2 holds "x" on the records that go out and "o" on the others
    // (the filter's column); Text(column, record) gives columns 1 and 3.
    TTestCore* MakeRecords(TGridFilterType Type, const std::function<String(Integer, Integer)>& Text) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetColCount(4);
        Grid->SetRowCount(Records + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        for (Integer r = 1; r <= Records; ++r) {
            Grid->SetCells(1, r, Text(1, r));
            Grid->SetCells(2, r, GoesOut(r) ? u"x" : u"o");
            Grid->SetCells(3, r, Text(3, r));
        }
        Grid->SetFilterType(Type);
        return Grid;
    }

    // Nodes r1 over r2, r4 over r5 and r6, r8 over r9: each record that
    // goes out is a child.
    static void AddNodes(TTestCore* G) {
        for (const auto& [Row, Span] : {std::pair{1, 2}, {4, 3}, {8, 2}})
            G->AddNode(Row, Span);
    }

    // The record of the node a record that goes out is under.
    static Integer NodeOver(Integer r) { return r == 2 ? 1 : r == 9 ? 8 : 4; }

    // Takes the records that go out out of view the way asked; the node
    // ways need the nodes added first.
    static void PutOutOfView(TTestCore* G, TWay Way) {
        switch (Way) {
        case TWay::None: break;
        case TWay::HideRows:
            for (const auto& [From, To] : {std::pair{9, 9}, {5, 6}, {2, 2}})
                G->HideRows(From, To);
            break;
        case TWay::FilterHiding:
        case TWay::FilterSuppressing:
            G->Filter()->Add(2, u"o", foNONE);
            G->SetFilterActive(true);
            break;
        case TWay::NodesHiding:
        case TWay::NodesSuppressing:
            for (const Integer r : {8, 4, 1})
                G->ContractNode(r);
            break;
        }
    }

    // The displayed row of record Rec (real row r holds record r until a
    // row is removed), or, when it is hidden, of the nearest record in view
    // from it by Step; -1 when there is none.
    static Integer RowFrom(TTestCore* G, Integer Rec, Integer Step) {
        for (Integer r = Rec; r >= 1 && r <= Records; r += Step)
            if (!G->IsHiddenRow(r)) return G->DisplRowIndex(r);
        return -1;
    }
    // Selects columns 1 .. 3 from record From to record To: the selection
    // hidden rows leave where rows kept out of view stand in it.
    static void SelectRecords(TTestCore* G, Integer From, Integer To) {
        G->SetSelection(TGridRect{1, RowFrom(G, From, 1), 3, RowFrom(G, To, -1)});
    }
};
