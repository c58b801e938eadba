#pragma once
// Where the lines a series of single moves reached stood before it: kept
// for the window of lines the moves reached, every other line standing
// where it stood, so that a series costs the lines its moves pass.

#include "grid/LineEdit.h"
#include "rtl/Types.h"

#include <algorithm>
#include <numeric>
#include <vector>

class TSeriesPlaces {
public:
    // The line that stood at Line before the series.
    Integer Before(Integer Line) const {
        const Integer k = Line - FFirst;
        return k >= 0 && k < Integer(FStood.size()) ? FStood[size_t(k)] : Line;
    }
    // Line From moves to To, the lines between closing up.
    void Move(Integer From, Integer To) {
        if (From < 0 || To < 0 || From == To) return;
        Reach(std::min(From, To), std::max(From, To));
        const auto At = [this](Integer Line) { return FStood.begin() + (Line - FFirst); };
        if (From < To)
            std::rotate(At(From), At(From) + 1, At(To) + 1);
        else
            std::rotate(At(To), At(From), At(From) + 1);
    }
    // The series as one edit of the window it reached.
    TLineEdit Edit(bool Rows) const {
        return TLineEdit{Rows, FFirst, FFirst + Integer(FStood.size()), FStood};
    }

private:
    // The window grows to hold lines Lo .. Hi.
    void Reach(Integer Lo, Integer Hi) {
        if (FStood.empty()) FFirst = Lo;
        const Integer End = FFirst + Integer(FStood.size());
        if (Lo < FFirst) {
            std::vector<Integer> Before(size_t(FFirst - Lo));
            std::iota(Before.begin(), Before.end(), Lo);
            FStood.insert(FStood.begin(), Before.begin(), Before.end());
            FFirst = Lo;
        }
        for (Integer Line = std::max(End, FFirst + Integer(FStood.size())); Line <= Hi; ++Line)
            FStood.push_back(Line);
    }

    Integer FFirst = 0;
    std::vector<Integer> FStood;
};
