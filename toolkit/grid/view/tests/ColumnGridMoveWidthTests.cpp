// Column moves and widths: after any chain of moves, widths set and
// columns hidden or shown, every column has its width and its item, and
// each item stores the width its column shows.

#include "ColumnGridTestSupport.h"

#include <string>
#include <vector>

namespace {

// A column of the plain model: its item's ID, its width, and whether it is
// hidden.
struct TModelColumn {
    Integer Id = 0;
    Integer Width = 0;
    bool Hidden = false;
};

} // namespace

// Seeded chains of moves (both ways, to the first and the last movable
// place, over hidden columns; by the grid or by the program moving an item),
// widths set on the grid or on an item, hides and shows, with or without
// a handler of the moves (one sizing the moved column too), some inside
// BeginUpdate/EndUpdate: after each step, outside an update, every real
// column has the model's width and item, and every item's stored width is
// its column's.
TEST_F(ColumnGridTest, MovesWidthsAndHidesKeepEveryColumnsWidthAndItem) {
    for (unsigned Seed = 1; Seed <= 40; ++Seed) {
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, std::max(Lo, Hi))(Random);
        };
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 500, 200);
        const Integer N = Pick(3, 12), Fixed = Pick(0, 1);
        G->SetColCount(N);
        G->SetRowCount(3);
        G->SetFixedCols(Fixed);
        std::vector<TModelColumn> M(static_cast<size_t>(N));
        for (Integer c = 0; c < N; ++c) {
            G->SetColWidths(c, 20 + c);
            M[size_t(c)] = {G->Columns()->Items(c)->ID(), 20 + c, false};
        }
        const auto Shown = [&] {
            Integer Count = 0;
            for (const auto& K : M)
                Count += !K.Hidden;
            return Count;
        };
        // The handler of a move, when there is one, may size the column
        // moved, at its real place.
        int Handler = 0;
        const auto Handle = [&](TObject*, Integer, Integer To) {
            if (Handler != 2 || !G->VisibleCol(To)) return;
            const Integer W = 3 + To;
            G->SetColWidths(G->DisplColIndex(To), W);
            M[size_t(To)].Width = W;
        };
        int Updates = 0;
        std::string Trail;
        for (int Step = 0; Step < 80; ++Step) {
            const Integer Cols = G->ColCount();
            std::string What;
            switch (Pick(0, 11)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                // Movable shown columns, to or from either end now and then.
                const Integer Lo = Fixed, Hi = Cols - 1;
                Integer From = Pick(Lo, Hi), To = Pick(Lo, Hi);
                if (Pick(0, 2) == 0) To = Pick(0, 1) ? Lo : Hi;
                if (Pick(0, 3) == 0) From = Pick(0, 1) ? Lo : Hi;
                What = "move " + std::to_string(From) + " " + std::to_string(To);
                if (From < Lo || To < Lo || From == To) break;
                const Integer F = G->RealColIndex(From), T = G->RealColIndex(To);
                const TModelColumn K = M[size_t(F)];
                M.erase(M.begin() + F);
                M.insert(M.begin() + T, K);
                G->MoveColumn(From, To);
                break;
            }
            case 4:
            case 5: {
                const Integer C = Pick(0, Cols - 1), W = Pick(0, 90);
                What = "width " + std::to_string(C) + " " + std::to_string(W);
                M[size_t(G->RealColIndex(C))].Width = W;
                G->SetColWidths(C, W);
                break;
            }
            case 6: {
                const Integer R = Pick(Fixed, N - 1);
                What = "hide " + std::to_string(R);
                // The last shown column stays.
                if (M[size_t(R)].Hidden || Shown() <= Fixed + 1) break;
                G->HideColumn(R);
                M[size_t(R)].Hidden = true;
                break;
            }
            case 7: {
                const Integer R = Pick(0, N - 1);
                What = "show " + std::to_string(R);
                G->UnHideColumn(R);
                M[size_t(R)].Hidden = false;
                break;
            }
            case 8: {
                // The program moves an item: its column follows, shown or
                // hidden.
                const Integer From = Pick(Fixed, N - 1), To = Pick(Fixed, N - 1);
                What = "item " + std::to_string(From) + " to " + std::to_string(To);
                const TModelColumn K = M[size_t(From)];
                M.erase(M.begin() + From);
                M.insert(M.begin() + To, K);
                G->Columns()->Items(From)->SetIndex(To);
                break;
            }
            case 9: {
                const Integer R = Pick(0, N - 1), W = Pick(1, 90);
                What = "item width " + std::to_string(R) + " " + std::to_string(W);
                if (M[size_t(R)].Hidden) break;
                G->Columns()->Items(R)->SetWidth(W);
                M[size_t(R)].Width = W;
                break;
            }
            case 10:
                Handler = Pick(0, 2);
                What = "handler " + std::to_string(Handler);
                if (Handler)
                    G->OnColumnMoved = Handle;
                else
                    G->OnColumnMoved = nullptr;
                break;
            default:
                if (Updates < 2 && Pick(0, 1)) {
                    What = "BeginUpdate";
                    G->BeginUpdate();
                    ++Updates;
                } else if (Updates > 0) {
                    What = "EndUpdate";
                    G->EndUpdate();
                    --Updates;
                }
                break;
            }
            Trail += " " + What + ";";
            if (Updates > 0) continue;
            const std::string Where = "seed " + std::to_string(Seed) + ":" + Trail;
            ASSERT_EQ(G->AllColCount(), N) << Where;
            ASSERT_EQ(G->NumHiddenColumns(), N - Shown()) << Where;
            ASSERT_EQ(G->Columns()->Count(), N) << Where;
            for (Integer r = 0; r < N; ++r) {
                const TModelColumn& K = M[size_t(r)];
                const std::string At = Where + " real column " + std::to_string(r);
                ASSERT_EQ(G->VisibleCol(r), !K.Hidden) << At;
                ASSERT_EQ(G->Columns()->Items(r)->ID(), K.Id) << At;
                ASSERT_EQ(G->AllColWidths(r), K.Width) << At;
                if (!K.Hidden) {
                    ASSERT_EQ(G->ColWidths(G->DisplColIndex(r)), K.Width) << At;
                    ASSERT_EQ(G->Columns()->Items(r)->StoredWidth(), K.Width) << At;
                }
            }
        }
        while (Updates-- > 0)
            G->EndUpdate();
        Free(G);
    }
}
