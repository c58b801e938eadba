// The report of changed column widths: a listener that reads only the
// columns a report lists keeps every column's width, whatever changed them
// and however the changes were batched.

#include "VclTestSupport.h"
#include "vcl/Grids.h"

#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Keeps a copy of the widths, read after each report: only the listed
// columns when the report lists them, else every column.
class TWidthCopyGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    std::vector<Integer> Copy;
    // The columns read by the last report, and whether it listed them.
    Integer ReadFrom = 0, ReadTo = -1;
    bool Listed = false;
    std::string Fault;

protected:
    // A new count is told apart: every column is read again.
    void SizeChanged(Integer OldColCount, Integer OldRowCount) override {
        TStringGrid::SizeChanged(OldColCount, OldRowCount);
        Copy.assign(size_t(ColCount()), 0);
        for (Integer c = 0; c < ColCount(); ++c)
            Copy[size_t(c)] = ColWidths(c);
    }
    void ColWidthsChanged() override {
        TStringGrid::ColWidthsChanged();
        Integer From = 0, To = -1;
        Listed = ChangedColWidths(From, To);
        if (Listed && Integer(Copy.size()) != ColCount())
            Fault = "a report listed columns while the count changed";
        if (!Listed) {
            Copy.assign(size_t(ColCount()), 0);
            From = 0;
            To = ColCount() - 1;
        }
        ReadFrom = From;
        ReadTo = To;
        for (Integer c = std::max(From, 0); c <= To && c < Integer(Copy.size()); ++c)
            Copy[size_t(c)] = ColWidths(c);
    }
};

class GridWidthReportTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm();
        Form->Show();
    }
    TForm* Form = nullptr;
};

// Seeded chains of column moves (both ways, to the first and the last
// place, from a handler of the move too), widths set, the default width
// and the count changed, arrangements and deletions, alone or in nested
// batches: after each step the copy holds every column's width.
TEST_F(GridWidthReportTest, AListenerReadingTheListedColumnsKeepsEveryWidth) {
    for (unsigned Seed = 1; Seed <= 80; ++Seed) {
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, std::max(Lo, Hi))(Random);
        };
        auto* G = new TWidthCopyGrid(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 300, 200);
        G->SetColCount(Pick(2, 12));
        G->SetRowCount(3);
        G->SetFixedCols(Pick(0, 1));
        // A handler of a move may size a column itself.
        bool SizeInHandler = false;
        G->OnColumnMoved = [&](TObject*, Integer, Integer To) {
            if (SizeInHandler) G->SetColWidths(To, 5 + To);
        };
        std::vector<std::unique_ptr<TCustomGrid::TColWidthsBatch>> Batches;
        std::string Trail;
        for (int Step = 0; Step < 120; ++Step) {
            const Integer N = G->ColCount();
            const Integer Before = Integer(Batches.size());
            std::string What;
            SizeInHandler = false;
            switch (Pick(0, 11)) {
            case 0:
            case 1:
            case 2: {
                // To or from either end now and then.
                Integer From = Pick(0, N - 1), To = Pick(0, N - 1);
                if (Pick(0, 3) == 0) To = Pick(0, 1) ? 0 : N - 1;
                if (Pick(0, 3) == 0) From = Pick(0, 1) ? 0 : N - 1;
                SizeInHandler = Pick(0, 3) == 0;
                What = "move " + std::to_string(From) + " " + std::to_string(To) +
                       (SizeInHandler ? " sized" : "");
                G->MoveColumn(From, To);
                break;
            }
            case 3:
            case 4:
            case 5: {
                const Integer C = Pick(0, N - 1), W = Pick(0, 90);
                What = "width " + std::to_string(C) + " " + std::to_string(W);
                G->SetColWidths(C, W);
                break;
            }
            case 6:
                What = "default";
                G->SetDefaultColWidth(Pick(10, 80));
                break;
            case 7: {
                const Integer Count = Pick(1, 12);
                What = "count " + std::to_string(Count);
                G->SetColCount(Count);
                break;
            }
            case 8: {
                std::vector<Integer> Order(static_cast<size_t>(N));
                std::iota(Order.begin(), Order.end(), 0);
                std::shuffle(Order.begin(), Order.end(), Random);
                What = "arrange";
                G->ArrangeColumns(Order);
                break;
            }
            case 9: {
                const Integer C = Pick(0, N - 1);
                What = "delete " + std::to_string(C);
                if (N > 1) G->DeleteColumn(C);
                break;
            }
            case 10:
                What = "open batch";
                if (Batches.size() < 3) Batches.push_back(std::make_unique<TCustomGrid::TColWidthsBatch>(*G));
                break;
            default:
                What = "close batch";
                if (!Batches.empty()) Batches.pop_back();
                break;
            }
            Trail += " " + What + ";";
            const std::string Where = "seed " + std::to_string(Seed) + ":" + Trail;
            ASSERT_EQ(G->Fault, "") << Where;
            if (!Batches.empty() || Before > 0) continue;
            ASSERT_EQ(Integer(G->Copy.size()), G->ColCount()) << Where;
            for (Integer c = 0; c < G->ColCount(); ++c)
                ASSERT_EQ(G->Copy[size_t(c)], G->ColWidths(c)) << Where << " column " << c;
        }
        Batches.clear();
        Free(G);
    }
}

// A move alone lists the columns between its two places, and only those:
// what a listener reads costs what the move moved.
TEST_F(GridWidthReportTest, AMoveListsTheColumnsBetweenItsPlaces) {
    auto* G = new TWidthCopyGrid(Form);
    G->SetParent(Form);
    G->SetColCount(40);
    for (Integer c = 0; c < 40; ++c)
        G->SetColWidths(c, 10 + c);
    const struct {
        Integer From, To;
    } Moves[] = {{38, 39}, {39, 38}, {0, 39}, {39, 0}, {5, 6}, {20, 3}, {0, 1}};
    for (const auto& M : Moves) {
        G->MoveColumn(M.From, M.To);
        EXPECT_TRUE(G->Listed) << M.From << " -> " << M.To;
        EXPECT_EQ(G->ReadFrom, std::min(M.From, M.To)) << M.From << " -> " << M.To;
        EXPECT_EQ(G->ReadTo, std::max(M.From, M.To)) << M.From << " -> " << M.To;
    }
    Free(G);
}

} // namespace
