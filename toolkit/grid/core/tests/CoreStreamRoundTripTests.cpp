// The grid's own stream holds every row and column, hidden ones included:
// seeded grids with hidden rows and columns, merges and contracted nodes are
// saved and loaded into a fresh grid, which then holds the same cells by
// real index (all shown) and saves the same bytes again.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> SavedGrid(TTestCore* Grid) {
    TMemoryStream Stream;
    Grid->SaveToStream(&Stream);
    const auto* P = static_cast<const uint8_t*>(Stream.Memory());
    return std::vector<uint8_t>(P, P + Stream.Size());
}

TEST_F(CoreTest, StreamRoundTripKeepsHiddenRowsAndColumns) {
    static const char16_t* Words[] = {u"a", u"", u"multi\nline", u"tab\there", u"bar|\"q\"", u"\u00fcber", u"42"};
    for (uint32_t Seed = 1; Seed <= 200; ++Seed) {
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Count) { return Integer(Random() % uint32_t(Count)); };
        auto* Source = Create<TTestCore>(Form);
        Source->SetParent(Form);
        const Integer Rows = 3 + Pick(8), Cols = 2 + Pick(5), Fixed = Pick(2);
        Source->SetColCount(Cols);
        Source->SetRowCount(Rows);
        std::vector<std::vector<String>> Model{size_t(Rows), std::vector<String>(size_t(Cols))};
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) {
                Model[size_t(r)][size_t(c)] = Words[Pick(7)] + IntToStr(r * 10 + c);
                Source->SetCells(c, r, Model[size_t(r)][size_t(c)]);
            }
        Source->SetFixedRows(Fixed);
        Source->SetFixedCols(Pick(2));
        std::string Log;
        // A merge over an empty cell next to a text (the merge reads its
        // first cell's text).
        Integer AcrossRow = -1;
        if (Pick(2)) {
            const Integer r = Fixed + Pick(Rows - Fixed), c = Pick(Cols - 1);
            AcrossRow = r;
            Model[size_t(r)][size_t(c + 1)] = String();
            Source->SetCells(c + 1, r, String());
            Source->MergeCells(c, r, 2, 1);
            Log += "merge " + std::to_string(c) + "," + std::to_string(r) + " ";
        }
        // A merge down two rows, each holding its own text, its first row
        // hidden (below) now and then: the cell standing in for the hidden
        // first cell shows the merge's text, and its own goes to the stream.
        Integer HideFirst = -1;
        if (Pick(2) && Rows - Fixed >= 3) {
            const Integer r = Fixed + Pick(Rows - Fixed - 1), c = Pick(Cols);
            if (r != AcrossRow && r + 1 != AcrossRow) {
                Source->MergeCells(c, r, 1, 2);
                if (Pick(2)) HideFirst = r;
                Log += "merge down " + std::to_string(c) + "," + std::to_string(r) + " ";
            }
        }
        // A node over the rows below it, contracted or not.
        if (Pick(2) && Rows - Fixed >= 3) {
            const Integer r = Fixed + Pick(Rows - Fixed - 2);
            Source->AddNode(r, 2 + Pick(Rows - r - 1));
            if (Pick(2)) Source->ContractNode(r);
            Log += "node " + std::to_string(r) + " ";
        }
        if (HideFirst >= 0 && !Source->IsHiddenRow(HideFirst)) {
            Source->HideRows(HideFirst, HideFirst);
            Log += "hide row " + std::to_string(HideFirst) + " ";
        }
        if (Pick(3) && Source->RowCount() - Fixed >= 2) {
            const Integer r = Fixed + Pick(Source->RowCount() - Fixed);
            Source->HideRows(Source->RealRowIndex(r), Source->RealRowIndex(r));
            Log += "hide row " + std::to_string(r) + " ";
        }
        if (Pick(3)) {
            const Integer c = Pick(Cols);
            Source->HideColumn(c);
            Log += "hide column " + std::to_string(c) + " ";
        }
        const std::string Case = "seed " + std::to_string(Seed) + ": " + Log;
        const std::vector<uint8_t> First = SavedGrid(Source);

        auto* Loaded = Create<TTestCore>(Form);
        Loaded->SetParent(Form);
        TMemoryStream Stream;
        Stream.WriteBuffer(First.data(), Int64(First.size()));
        Stream.SetPosition(0);
        Loaded->LoadFromStream(&Stream);
        EXPECT_EQ(Loaded->TotalRowCount(), Rows) << Case;
        EXPECT_EQ(Loaded->RowCount(), Rows) << Case;
        EXPECT_EQ(Loaded->AllColCount(), Cols) << Case;
        EXPECT_EQ(Loaded->ColCount(), Cols) << Case;
        for (Integer r = 0; r < std::min(Rows, Loaded->TotalRowCount()); ++r)
            for (Integer c = 0; c < std::min(Cols, Loaded->AllColCount()); ++c)
                EXPECT_EQ(Utf8(Loaded->AllCells(c, r)), Utf8(Model[size_t(r)][size_t(c)]))
                    << Case << " cell " << c << "," << r;
        for (Integer c = 0; c < std::min(Cols, Loaded->AllColCount()); ++c)
            EXPECT_EQ(Loaded->AllColWidths(c), Source->AllColWidths(c)) << Case << " column " << c;
        EXPECT_TRUE(SavedGrid(Loaded) == First) << Case;
        Free(Loaded);
        Free(Source);
    }
}

// Loading into a grid with hidden rows and columns of its own gives the
// stream's grid, every row and column shown.
TEST_F(CoreTest, StreamLoadsOverHiddenRowsAndColumns) {
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 3; ++c)
            Grid->SetCells(c, r, u"s" + IntToStr(r) + IntToStr(c));
    const std::vector<uint8_t> Bytes = SavedGrid(Grid);
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    Grid->HideColumn(1);
    Grid->HideRows(2, 3);
    TMemoryStream Stream;
    Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    Stream.SetPosition(0);
    Grid->LoadFromStream(&Stream);
    EXPECT_EQ(Grid->AllColCount(), 3);
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->TotalRowCount(), 4);
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 3; ++c)
            EXPECT_EQ(Grid->Cells(c, r), u"s" + IntToStr(r) + IntToStr(c)) << c << "," << r;
}

} // namespace
