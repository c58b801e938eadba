#include "DifferentialMerges.h"

#include <algorithm>
#include <map>

namespace {

Integer IndexIn(const std::vector<Integer>& Ids, Integer Id) {
    return Integer(std::find(Ids.begin(), Ids.end(), Id) - Ids.begin());
}

std::map<Integer, Integer> PositionsOf(const std::vector<Integer>& Ids) {
    std::map<Integer, Integer> Pos;
    for (size_t i = 0; i < Ids.size(); ++i)
        Pos[Ids[i]] = Integer(i);
    return Pos;
}

} // namespace

TModelMerge* TModelMerges::Holding(Integer RowId, Integer ColId) {
    for (TModelMerge& M : Merges)
        if (std::count(M.Rows.begin(), M.Rows.end(), RowId) &&
            std::count(M.Cols.begin(), M.Cols.end(), ColId))
            return &M;
    return nullptr;
}

std::vector<TModelHandedText> TModelMerges::Settle(const TModelLines& Before, const TModelLines& After,
                                                   Integer FreshFrom) {
    std::vector<TModelHandedText> Handed;
    const std::vector<TModelMerge> Was = Merges;
    std::vector<TModelMerge> Stay;
    for (size_t i = 0; i < Merges.size(); ++i) {
        TModelMerge& M = Merges[i];
        // A row of another merge over one of its columns is held there.
        auto HeldElsewhere = [&](Integer RowId) {
            for (size_t j = 0; j < Was.size(); ++j)
                if (j != i && std::count(Was[j].Rows.begin(), Was[j].Rows.end(), RowId) &&
                    std::any_of(M.Cols.begin(), M.Cols.end(), [&](Integer ColId) {
                        return std::count(Was[j].Cols.begin(), Was[j].Cols.end(), ColId) > 0;
                    }))
                    return true;
            return false;
        };
        if (SettleCols(M, After, FreshFrom) && SettleRows(M, Before, After, FreshFrom, HeldElsewhere)) {
            Stay.push_back(std::move(M));
            continue;
        }
        if (!M.FirstHolds && M.Rows.size() == 1 && M.Cols.size() == 1)
            Handed.push_back({M.Rows.front(), M.Cols.front(), M.Text});
    }
    Merges = std::move(Stay);
    return Handed;
}

bool TModelMerges::SettleCols(TModelMerge& M, const TModelLines& After, Integer FreshFrom) {
    const auto Pos = PositionsOf(After.Cols);
    if (!Pos.count(M.Cols.front())) M.FirstHolds = false;
    std::erase_if(M.Cols, [&](Integer Id) { return !Pos.count(Id); });
    if (M.Cols.empty()) return false;
    // In order, and nothing but new columns among them, which join.
    std::vector<Integer> Joined;
    for (size_t k = 0; k < M.Cols.size(); ++k) {
        if (k > 0 && Pos.at(M.Cols[k]) < Pos.at(M.Cols[k - 1])) return false;
        Joined.push_back(M.Cols[k]);
        if (k + 1 == M.Cols.size()) break;
        for (Integer p = Pos.at(M.Cols[k]) + 1; p < Pos.at(M.Cols[k + 1]); ++p) {
            if (After.Cols[size_t(p)] < FreshFrom) return false;
            Joined.push_back(After.Cols[size_t(p)]);
        }
    }
    if (Joined.size() != M.Cols.size()) {
        // The merge's hidden rows have no cells in the new columns: they
        // stay out of it, and with none of its rows displayed (or hidden by
        // a contracted node, which takes them) it splits.
        const std::set<Integer> Shown(After.Shown.begin(), After.Shown.end());
        const auto Stays = [&](Integer Id) { return Shown.count(Id) > 0 || After.UnderNodes.count(Id) > 0; };
        if (std::none_of(M.Rows.begin(), M.Rows.end(), Stays)) return false;
        if (!Stays(M.Rows.front())) M.FirstHolds = false;
        std::erase_if(M.Rows, [&](Integer Id) { return !Stays(Id); });
        M.Cols = Joined;
    }
    return M.Rows.size() * M.Cols.size() >= 2;
}

bool TModelMerges::SettleRows(TModelMerge& M, const TModelLines& Before, const TModelLines& After,
                              Integer FreshFrom, const std::function<bool(Integer)>& HeldElsewhere) {
    const auto Pos = PositionsOf(After.Shown);
    const std::set<Integer> WasShown(Before.Shown.begin(), Before.Shown.end());
    auto Exists = [&](Integer Id) { return Pos.count(Id) > 0 || After.Hidden.count(Id) > 0; };
    if (!Exists(M.Rows.front())) M.FirstHolds = false;
    std::erase_if(M.Rows, [&](Integer Id) { return !Exists(Id); });
    if (M.Rows.empty()) return false;
    auto Displayed = [&] {
        std::vector<Integer> D;
        for (const Integer Id : M.Rows)
            if (Pos.count(Id)) D.push_back(Id);
        std::sort(D.begin(), D.end(), [&](Integer a, Integer b) { return Pos.at(a) < Pos.at(b); });
        return D;
    };
    // Rows that came into the display (new ones, or back from hiding)
    // between two of its displayed rows in order join the merge, unless one
    // of them holds another merge over its columns: that merge stays whole
    // and this one is torn.
    std::vector<Integer> D = Displayed();
    for (size_t k = 0; k + 1 < D.size(); ++k) {
        const Integer A = Pos.at(D[k]), B = Pos.at(D[k + 1]);
        if (B == A + 1 || IndexIn(M.Rows, D[k]) > IndexIn(M.Rows, D[k + 1])) continue;
        bool CameIn = true;
        for (Integer p = A + 1; CameIn && p < B; ++p) {
            const Integer Id = After.Shown[size_t(p)];
            CameIn = (Id >= FreshFrom || !WasShown.count(Id)) && !HeldElsewhere(Id);
        }
        if (!CameIn) continue;
        const auto At = M.Rows.begin() + IndexIn(M.Rows, D[k + 1]);
        M.Rows.insert(At, After.Shown.begin() + A + 1, After.Shown.begin() + B);
    }
    D = Displayed();
    // The displayed rows in pieces: runs of neighbouring rows in the
    // merge's order.
    std::vector<Integer> PieceOf(D.size(), 0);
    for (size_t k = 1; k < D.size(); ++k)
        PieceOf[k] = PieceOf[k - 1] + (Pos.at(D[k]) != Pos.at(D[k - 1]) + 1 ||
                                       IndexIn(M.Rows, D[k]) < IndexIn(M.Rows, D[k - 1]));
    if (!D.empty() && PieceOf.back() > 0) {
        std::set<Integer> StayedPieces;
        Integer FrontPiece = -1;
        for (size_t k = 0; k < D.size(); ++k) {
            if (WasShown.count(D[k])) StayedPieces.insert(PieceOf[k]);
            if (D[k] == M.Rows.front()) FrontPiece = PieceOf[k];
        }
        const bool FrontStayed = FrontPiece >= 0 && WasShown.count(M.Rows.front());
        // Its displayed rows torn apart: split.
        if (FrontStayed && StayedPieces.size() > 1) return false;
        const Integer Winner = FrontPiece >= 0            ? FrontPiece
                               : StayedPieces.size() == 1 ? *StayedPieces.begin()
                                                          : -1;
        std::set<Integer> Leaving;
        for (size_t k = 0; k < D.size(); ++k)
            if (PieceOf[k] != Winner) Leaving.insert(D[k]);
        std::erase_if(M.Rows, [&](Integer Id) { return Leaving.count(Id) > 0; });
    }
    return M.Rows.size() * M.Cols.size() >= 2;
}
