// RemoveAllNodes after a narrow-down over nodes whose spans nest or cross,
// open or contracted: only the rows the contractions hid come back (those
// the narrow-down hid stay out), and every merge stays on its records, out
// of the fixed rows.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <random>
#include <set>
#include <sstream>

namespace {

class RemoveAllNodesTest : public CoreTest {
protected:
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }
    // Records by real row: column 1 the name, column 2 a word the
    // narrow-down looks at, column 3 a text of the record's own.
    String Name(Integer d) { return Grid->GridCells(1, d); }
    std::set<String> Shown() {
        std::set<String> Out;
        for (Integer d = 1; d < Grid->RowCount(); ++d) Out.insert(Name(d));
        return Out;
    }
    // Each merge by the record of its first cell: "record col spanx spany".
    std::multiset<std::string> Merges() {
        std::multiset<std::string> Out;
        for (Integer d = 0; d < Grid->RowCount(); ++d)
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                if (Grid->BaseCell(c, d) == TPoint(c, d) && Grid->CellSpan(c, d) != TPoint(0, 0))
                    Out.insert(Utf8(Name(d)) + " " + std::to_string(c) + " " +
                               std::to_string(Grid->CellSpan(c, d).X) + " " + std::to_string(Grid->CellSpan(c, d).Y));
        return Out;
    }
};

TEST_F(RemoveAllNodesTest, GivesBackOnlyTheRowsContractionsHidAndKeepsMergesOnTheirRecords) {
    const char16_t* const Words[] = {u"red", u"blue"};
    for (uint32_t Seed = 1; Seed <= 400; ++Seed) {
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); };
        NewGrid();
        const Integer N = 12;
        Grid->SetColCount(5);
        Grid->SetRowCount(N + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        Grid->SetGridCells(1, 0, u"head");
        std::vector<String> Own(size_t(N + 1));
        for (Integer r = 1; r <= N; ++r) {
            Own[size_t(r)] = Words[Pick(0, 1)];
            Grid->SetGridCells(1, r, u"r" + IntToStr(r));
            Grid->SetGridCells(2, r, Own[size_t(r)]);
            Grid->SetGridCells(3, r, u"t" + IntToStr(r));
            Grid->SetGridCells(4, r, u"u" + IntToStr(r));
        }
        std::ostringstream Log;
        // A merge over rows of the nodes, maybe past them.
        const Integer MR = Pick(1, N - 1), MH = Pick(1, 3), MC = Pick(3, 4);
        const Integer MW = MC == 4 ? 1 : Pick(1, 2);
        if (MW > 1 || MH > 1) {
            Log << "MergeCells " << MC << " " << MR << " " << MW << " " << std::min(MH, N + 1 - MR) << "; ";
            Grid->MergeCells(MC, MR, MW, std::min(MH, N + 1 - MR));
        }
        const std::multiset<std::string> MergesBefore = Merges();
        // An outer node and one inside it whose span may reach past it.
        const Integer R = Pick(1, N - 3), K = Pick(3, std::min(7, N + 1 - R));
        const Integer I = R + Pick(1, K - 2), KI = Pick(2, N + 1 - I);
        Log << "AddNode " << R << " " << K << "; AddNode " << I << " " << KI << "; ";
        Grid->AddNode(R, K);
        Grid->AddNode(I, KI);
        std::set<String> NodeRows = {u"r" + IntToStr(R), u"r" + IntToStr(I)};
        if (Pick(0, 1)) {
            Log << "ContractNode " << I << "; ";
            Grid->ContractNode(I);
        }
        if (Pick(0, 1) && !Grid->IsHiddenRow(R)) {
            Log << "ContractNode " << R << "; ";
            Grid->ContractNode(R);
        }
        const String Word = Words[Pick(0, 1)];
        Log << "NarrowDown " << Utf8(Word) << " 2; RemoveAllNodes";
        Grid->NarrowDown(Word, 2);
        Grid->RemoveAllNodes();
        SCOPED_TRACE("seed " + std::to_string(Seed) + ": " + Log.str());

        // Shown: the records that pass and the former node rows (never tested).
        std::set<String> Expected;
        for (Integer r = 1; r <= N; ++r)
            if (Own[size_t(r)] == Word || NodeRows.count(u"r" + IntToStr(r)))
                Expected.insert(u"r" + IntToStr(r));
        EXPECT_EQ(Shown(), Expected);
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            EXPECT_EQ(Grid->CellSpan(c, 0), TPoint(0, 0)) << "a merge in the header row, column " << c;
        EXPECT_EQ(Grid->GridCells(1, 0), u"head");
        Grid->RemoveAllFilters();
        EXPECT_EQ(Grid->RowCount(), N + 1);
        for (Integer d = 1; d < Grid->RowCount(); ++d)
            EXPECT_EQ(Grid->GridCells(2, d), Own[size_t(StrToInt(Name(d).substr(1)))]) << Utf8(Name(d));
        EXPECT_EQ(Merges(), MergesBefore);
        if (HasFailure()) return;
    }
}

} // namespace
