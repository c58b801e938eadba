// A cell that became its merge's first cell in place of another shows the
// merge's text and holds its own aside; every column edit, undone, leaves it
// so, whether or not the two texts are alike: a text written through another
// cell of the merge is the merge's, and taking the merge apart gives the cell
// its own text back.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>

namespace {

class HeldOwnTextTest : public CoreTest {
protected:
    // Rows r1..r5 named in column 4, column 3 a value per row; the merge
    // over columns 1 and 2 and rows r1 and r2, r1's cell reading MergeText
    // and r2's OwnText.
    TTestCore* MergedGrid(const String& MergeText, const String& OwnText) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(6);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        // Grouping keeps the rows' order, for a grid to compare row by row.
        G->SortSettings()->SetAutoSortForGrouping(false);
        for (Integer r = 1; r < 6; ++r) {
            G->SetCells(0, r, u"#" + IntToStr(r));
            G->SetCells(1, r, u"a" + IntToStr(r));
            G->SetCells(2, r, u"b" + IntToStr(r));
            G->SetCells(3, r, r % 2 ? u"odd" : u"even");
            G->SetCells(4, r, u"r" + IntToStr(r));
            G->SetCells(5, r, IntToStr(r));
        }
        G->SetCells(1, 1, MergeText);
        G->SetCells(1, 2, OwnText);
        G->MergeCells(1, 1, 2, 2);
        return G;
    }

    static Integer RowNamed(TTestCore* G, const String& Id) {
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            if (G->Cells(4, r) == Id) return r;
        return -1;
    }

    static std::string HeldText(TTestCore* G, Integer c, Integer r) {
        if (!G->HasCellProperties(c, r) || !G->CellProperties(c, r)->HoldsOwnText()) return "(none)";
        TCellProperties* P = G->CellProperties(c, r);
        const String Own = P->ReleaseOwnText();
        P->HoldOwnText(Own);
        return Utf8(Own);
    }
};

TEST_F(HeldOwnTextTest, AFirstCellInPlaceOfAnotherKeepsItsOwnTextThroughEveryColumnEdit) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Apply;
    } WaysIn[] = {
        {"its first row removed", [](TTestCore* G) { G->RemoveRows(1, 1); }},
        {"its first row hidden", [](TTestCore* G) { G->HideRows(1, 1); }},
        {"its first row filtered out",
         [](TTestCore* G) {
             G->Filter()->Add(4, u"!r1", foNONE);
             G->SetFilterActive(true);
         }},
        {"its first row removed with the selected rows",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->SelectRows(1, 1);
             G->RemoveSelectedRows();
         }},
        {"its first row deleted", [](TTestCore* G) { G->DeleteRows(1, 1); }},
    };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Apply; // undone within
    } ColumnEdits[] = {
        {"grouped on its column and ungrouped",
         [](TTestCore* G) {
             G->Group(1);
             G->UnGroup();
         }},
        {"grouped on the merge's other column and ungrouped",
         [](TTestCore* G) {
             G->Group(2);
             G->UnGroup();
         }},
        {"sub-grouped on its column and back",
         [](TTestCore* G) {
             G->Group(3);
             G->SubGroup(1);
             G->SubUnGroup(1);
             G->UnGroup();
         }},
        {"a column moved before it and back",
         [](TTestCore* G) {
             G->MoveColumn(4, 1);
             G->MoveColumn(1, 4);
         }},
        {"a column inserted before it and removed",
         [](TTestCore* G) {
             G->InsertCols(1, 1);
             G->RemoveCols(1, 1);
         }},
        {"a column inserted inside the merge and removed",
         [](TTestCore* G) {
             G->InsertCols(2, 1);
             G->RemoveCols(2, 1);
         }},
        {"its column hidden and shown", [](TTestCore* G) {
             G->HideColumns(1, 1);
             G->UnHideColumnsAll();
         }},
        {"the merge's other column hidden and shown", [](TTestCore* G) {
             G->HideColumns(2, 2);
             G->UnHideColumnsAll();
         }},
    };
    const struct {
        const char* Name;
        String Merge, Own;
    } Texts[] = {{"both empty", u"", u""}, {"alike", u"m", u"m"}, {"different", u"m", u"own"}};
    for (const auto& Way : WaysIn)
        for (const auto& Text : Texts) {
            SCOPED_TRACE(std::string(Way.Name) + ", texts " + Text.Name);
            // The grid without the column edit: the cell holds its own text
            // aside, and a text written through the other cell is the merge's.
            const auto Run = [&](const std::function<void(TTestCore*)>& Edit) {
                TTestCore* G = MergedGrid(Text.Merge, Text.Own);
                Way.Apply(G);
                Integer r = RowNamed(G, u"r2");
                EXPECT_EQ(HeldText(G, 1, r), Utf8(Text.Own));
                Edit(G);
                r = RowNamed(G, u"r2");
                G->SetCells(2, r, u"green");
                std::string Out = MergeSnapshot(G, true) + "held " + HeldText(G, 1, r) + "\n";
                G->SplitCells(1, r);
                Out += "split: " + Utf8(G->Cells(1, r)) + "|" + Utf8(G->Cells(2, r)) + "\n";
                Free(G);
                return Out;
            };
            const std::string Plain = Run([](TTestCore*) {});
            EXPECT_NE(Plain.find("held " + Utf8(Text.Own) + "\nsplit: " + Utf8(Text.Own) + "|"), std::string::npos)
                << Plain;
            for (const auto& ColumnEdit : ColumnEdits) {
                SCOPED_TRACE(ColumnEdit.Name);
                EXPECT_EQ(Run(ColumnEdit.Apply), Plain);
            }
        }
}

} // namespace
