// An OnRowCountChange handler that raises stops a row edit before anything
// changed: every edit that changes the row count, on a grid with a node,
// rows hidden by HideRows and rows a filter keeps out of view either way,
// leaves every row, height, hidden row and the filter as they were.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The whole row state: the displayed cells with merges and nodes, which
// real rows are hidden, every displayed row's height, the filter's state.
std::string RowState(TTestCore* G) {
    std::string S = MergeSnapshot(G, false) + "total " + std::to_string(G->TotalRowCount()) + " hidden ";
    for (Integer r = 0; r < G->TotalRowCount(); ++r) S += G->IsHiddenRow(r) ? "h" : ".";
    S += " heights";
    for (Integer r = 0; r < G->RowCount(); ++r) S += " " + std::to_string(G->RowHeights(r));
    return S + " filter active " + std::to_string(G->FilterActive());
}

}  // namespace

using RaisingRowCountHandlerTest = CoreTest;

TEST_F(RaisingRowCountHandlerTest, EveryRowCountEditStopsBeforeAnythingChanges) {
    struct TEdit {
        const char* Name;
        std::function<void(TTestCore*)> Run;
    };
    const std::vector<TEdit> Edits = {
        {"InsertRows", [](TTestCore* G) { G->InsertRows(3, 2); }},
        {"AddRow", [](TTestCore* G) { G->AddRow(); }},
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(2, 3); }},
        {"DeleteRows", [](TTestCore* G) { G->DeleteRows(2, 3); }},
        {"SetRowCount down", [](TTestCore* G) { G->SetRowCount(4); }},
        {"SetRowCount up", [](TTestCore* G) { G->SetRowCount(14); }},
        {"Group", [](TTestCore* G) { G->Group(2); }},
        {"RemoveDuplicates", [](TTestCore* G) { G->RemoveDuplicates(2, true); }},
        {"HideRows", [](TTestCore* G) { G->HideRows(2, 4); }},
        {"RemoveSelectedRows", [](TTestCore* G) {
             G->SetSelection(TGridRect{1, 2, 2, 4});
             G->RemoveSelectedRows();
         }},
    };
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const TEdit& Edit : Edits) {
            SCOPED_TRACE(std::string(Edit.Name) + (Type == ftSuppress ? ", suppressing" : ", hiding"));
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Grid->SetColCount(4);
            Grid->SetRowCount(11);
            for (Integer r = 1; r <= 10; ++r) {
                Grid->SetCells(1, r, u"r" + IntToStr(r));
                Grid->SetCells(2, r, r % 3 ? u"A" : u"B");
                Grid->SetCells(3, r, r == 5 ? u"x" : u"o");
                Grid->SetRowHeights(r, 20 + r);
            }
            Grid->SetFilterType(Type);
            Grid->AddNode(7, 3);
            Grid->HideRows(9, 9);
            Grid->Filter()->Add(3, u"o", foNONE);
            Grid->SetFilterActive(true);
            const std::string Before = RowState(Grid);
            Grid->OnRowCountChange = [](TObject*, Integer, Integer) { throw Exception(u"refused"); };
            try {
                Edit.Run(Grid);
                ADD_FAILURE() << "the handler was not asked";
            } catch (const Exception& E) {
                EXPECT_EQ(Utf8(E.Message()), "refused");
            }
            Grid->OnRowCountChange = nullptr;
            EXPECT_EQ(RowState(Grid), Before);
        }
}
