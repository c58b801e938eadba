// Filter levels stack in the order they are applied, hiding or suppressing
// as the filter type says at the time: each application is a level of its
// own. Seeded chains of type switches, applications, removals, narrowing
// down, program hides and row edits are held against a plain model (a stack
// of levels, each the set of rows it took out and the way it took them):
// after every step each row is hidden, suppressed (0 high) or shown at its
// own height exactly as the model says.
#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace filter_level_chain {
using FilterLevelChain = CoreTest;

constexpr Integer DataRows = 14;
constexpr Integer TagColumns = 4; // columns 2..5 hold "a" or "b"
constexpr Integer WordColumn = 6;
// Row 1 passes every condition, so that no application takes every row.
const String AlwaysWord = u"abbab";

struct TModelRow {
    Integer Id;
    Integer Height;
    String Tags[TagColumns];
    String Word;
};

// A condition: a column's value equals "a", or (narrowing down) the word
// column holds Text anywhere.
struct TCondition {
    Integer Column;
    String Text;
    bool Passes(const TModelRow& Row) const {
        return Column == WordColumn ? Row.Word.find(Text) != String::npos : Row.Tags[Column - 2] == u"a";
    }
};

struct TLevel {
    bool Suppressing;
    std::set<Integer> Ids;
};

class TFilterModel {
public:
    std::vector<TModelRow> Rows; // in display order, hidden ones included
    std::vector<TLevel> Levels;
    std::optional<TCondition> Current;
    std::set<Integer> HiddenByProgram;
    bool Active = false;
    bool Suppressing = false;

    bool HiddenId(Integer Id) const {
        return HiddenByProgram.count(Id) || std::any_of(Levels.begin(), Levels.end(), [&](const TLevel& L) {
                   return !L.Suppressing && L.Ids.count(Id);
               });
    }
    bool SuppressedId(Integer Id) const {
        return !HiddenId(Id) && std::any_of(Levels.begin(), Levels.end(), [&](const TLevel& L) {
            return L.Suppressing && L.Ids.count(Id);
        });
    }
    void Apply(const TCondition& C) {
        TLevel Level{Suppressing, {}};
        for (const TModelRow& Row : Rows)
            if (!HiddenId(Row.Id) && !C.Passes(Row)) Level.Ids.insert(Row.Id);
        Levels.push_back(Level);
        Current = C;
        Active = true;
    }
    void PopNewest() {
        if (!Levels.empty()) Levels.pop_back();
    }
    bool NewestSuppressing() const { return !Levels.empty() && Levels.back().Suppressing; }
};

class TChain {
public:
    TChain(TTestCore* G, unsigned Seed) : G(G), Random(Seed) {
        G->SetColCount(WordColumn + 1);
        G->SetRowCount(DataRows + 1);
        for (Integer r = 1; r <= DataRows; ++r) {
            TModelRow Row{r, 18 + r % 9, {}, r == 1 ? AlwaysWord : RandomWord()};
            for (String& Tag : Row.Tags)
                Tag = r == 1 || Coin(2) ? u"a" : u"b";
            Write(r, Row);
            Model.Rows.push_back(Row);
        }
    }

    void Step(std::string& Log) {
        switch (Pick(9)) {
        case 0:
            Model.Suppressing = !Model.Suppressing;
            G->SetFilterType(Model.Suppressing ? ftSuppress : ftHide);
            Log += " type";
            break;
        case 1:
        case 2: {
            const TCondition C{2 + Pick(TagColumns), u"a"};
            G->Filter()->Clear();
            G->Filter()->Add(C.Column, C.Text, foNONE);
            if (G->FilterActive())
                G->ApplyFilter();
            else
                G->SetFilterActive(true);
            Model.Apply(C);
            Log += " apply" + std::to_string(C.Column);
            break;
        }
        case 3:
            if (!Model.Levels.empty() || Model.Active) {
                Model.PopNewest();
                if (Model.Current) Model.Current.reset();
                if (Model.Levels.empty()) Model.Active = false;
            }
            G->RemoveLastFilter();
            Log += " last";
            break;
        case 4:
            if (Coin(3)) {
                G->RemoveAllFilters();
                Model.Levels.clear();
                Model.Current.reset();
                Model.Active = false;
                Log += " all";
            } else {
                G->SetFilterActive(false);
                if (Model.Active) {
                    std::erase_if(Model.Levels, [](const TLevel& L) { return L.Suppressing; });
                    Model.PopNewest();
                    Model.Active = false;
                }
                Log += " off";
            }
            break;
        case 5:
            HideAndShowAgain(Log);
            break;
        case 6:
            NarrowDownAndBack(Log);
            break;
        case 7:
            InsertRow(Log);
            break;
        case 8:
            RemoveRow(Log);
            break;
        }
    }

    // Every row as the model says; empty when all agree.
    std::string Mismatches() const {
        std::string Bad;
        std::vector<Integer> Shown;
        for (Integer d = 1; d < G->RowCount(); ++d)
            Shown.push_back(StrToInt(G->Cells(1, d)));
        std::vector<Integer> Wanted;
        for (const TModelRow& Row : Model.Rows)
            if (!Model.HiddenId(Row.Id)) Wanted.push_back(Row.Id);
        if (Shown != Wanted) Bad += " displayed rows differ";
        for (const TModelRow& Row : Model.Rows) {
            const Integer d = DisplayedRowOf(Row.Id);
            if (d < 0) continue;
            const Integer Want = Model.SuppressedId(Row.Id) ? 0 : Row.Height;
            if (G->RowHeights(d) != Want)
                Bad += " id" + std::to_string(Row.Id) + " h" + std::to_string(G->RowHeights(d)) +
                       "!=" + std::to_string(Want);
            for (Integer c = 2; c < 2 + TagColumns; ++c)
                if (G->Cells(c, d) != Row.Tags[c - 2]) Bad += " id" + std::to_string(Row.Id) + " cells";
        }
        const Integer Hidden =
            Integer(std::count_if(Model.Rows.begin(), Model.Rows.end(),
                                  [&](const TModelRow& Row) { return Model.HiddenId(Row.Id); }));
        if (G->NumHiddenRows() != Hidden)
            Bad += " hidden " + std::to_string(G->NumHiddenRows()) + "!=" + std::to_string(Hidden);
        if (G->FilterActive() != Model.Active) Bad += " active";
        return Bad;
    }

private:
    TTestCore* G;
    std::mt19937 Random;
    TFilterModel Model;
    Integer NextId = DataRows + 1;

    Integer Pick(Integer N) { return Integer(Random() % unsigned(N)); }
    bool Coin(Integer N) { return Pick(N) == 0; }
    String RandomWord() {
        String W;
        for (int i = 0; i < 5; ++i)
            W += Coin(2) ? u"a" : u"b";
        return W;
    }
    void Write(Integer d, const TModelRow& Row) {
        G->SetCells(1, d, IntToStr(Row.Id));
        for (Integer c = 2; c < 2 + TagColumns; ++c)
            G->SetCells(c, d, Row.Tags[c - 2]);
        G->SetCells(WordColumn, d, Row.Word);
        G->SetRowHeights(d, Row.Height);
    }
    Integer DisplayedRowOf(Integer Id) const {
        for (Integer d = 1; d < G->RowCount(); ++d)
            if (G->Cells(1, d) == IntToStr(Id)) return d;
        return -1;
    }
    // A displayed data row, other than row 1 (-1 when there is none).
    Integer SomeDisplayedRow() {
        std::vector<Integer> Rows;
        for (Integer d = 1; d < G->RowCount(); ++d)
            if (G->Cells(1, d) != u"1") Rows.push_back(d);
        return Rows.empty() ? -1 : Rows[size_t(Pick(Integer(Rows.size())))];
    }
    TModelRow& ModelRow(Integer Id) {
        return *std::find_if(Model.Rows.begin(), Model.Rows.end(),
                             [&](const TModelRow& R) { return R.Id == Id; });
    }

    // The program hides a row and shows every hidden row again: a row that
    // fails the filter in force goes out again with the newest level.
    void HideAndShowAgain(std::string& Log) {
        const Integer d = SomeDisplayedRow();
        if (d < 0) return;
        const Integer Id = StrToInt(G->Cells(1, d));
        G->HideRows(G->RealRowIndex(d), G->RealRowIndex(d));
        Model.HiddenByProgram.insert(Id);
        ASSERT_EQ(Mismatches(), "") << Log << " hide" << Id;
        G->UnHideRowsAll();
        Model.HiddenByProgram.clear();
        // With the filter off, the rows its remaining hiding levels hid come
        // back as well (the rows they suppressed stay so).
        if (!Model.Active)
            for (TLevel& L : Model.Levels)
                if (!L.Suppressing) L.Ids.clear();
        if (Model.Active && !Model.Levels.empty() && Model.Current && !Model.Current->Passes(ModelRow(Id)))
            Model.Levels.back().Ids.insert(Id);
        Log += " hide" + std::to_string(Id) + ",unhideall";
    }

    // Narrowing down letter by letter adds a level per letter, the way
    // the filter type says; an empty text gives back just those levels.
    void NarrowDownAndBack(std::string& Log) {
        const size_t Before = Model.Levels.size();
        const bool WasActive = Model.Active;
        const Integer Letters = 1 + Pick(3);
        for (Integer n = 1; n <= Letters; ++n) {
            const TCondition C{WordColumn, AlwaysWord.substr(0, size_t(n))};
            G->NarrowDown(C.Text, WordColumn);
            Model.Apply(C);
            Model.Active = WasActive || G->FilterActive();
            Log += " narrow" + std::to_string(n);
            ASSERT_EQ(Mismatches(), "") << Log;
        }
        if (Letters > 1 && Coin(2)) {
            const TCondition C{WordColumn, AlwaysWord.substr(0, size_t(Letters - 1))};
            G->NarrowDown(C.Text, WordColumn);
            if (Model.NewestSuppressing() || Model.Levels.size() - Before < 2) {
                Model.Levels.resize(Before);
                Model.Apply(C);
            } else {
                Model.PopNewest();
            }
            Model.Active = WasActive || G->FilterActive();
            Log += " shorter";
            ASSERT_EQ(Mismatches(), "") << Log;
        }
        G->NarrowDown(u"", WordColumn);
        Model.Levels.resize(Before);
        // Taking the narrow-down's levels off deleted its condition.
        Model.Current.reset();
        if (Model.Levels.empty()) Model.Active = false;
        Model.Active = Model.Active && G->FilterActive();
        Log += " narrow0";
    }

    void InsertRow(std::string& Log) {
        const Integer d = 1 + Pick(G->RowCount() - 1);
        G->InsertRows(d, 1);
        TModelRow Row{NextId++, 18 + Pick(9), {}, RandomWord()};
        for (String& Tag : Row.Tags)
            Tag = Coin(2) ? u"a" : u"b";
        Write(d, Row);
        const Integer Before = StrToInt(G->Cells(1, d + 1));
        Model.Rows.insert(std::find_if(Model.Rows.begin(), Model.Rows.end(),
                                       [&](const TModelRow& R) { return R.Id == Before; }),
                          Row);
        Log += " insert" + std::to_string(Row.Id);
    }

    void RemoveRow(std::string& Log) {
        const Integer d = SomeDisplayedRow();
        if (d < 0) return;
        const Integer Id = StrToInt(G->Cells(1, d));
        G->RemoveRows(d, 1);
        std::erase_if(Model.Rows, [&](const TModelRow& R) { return R.Id == Id; });
        for (TLevel& L : Model.Levels)
            L.Ids.erase(Id);
        Log += " remove" + std::to_string(Id);
    }
};

// Suppress, hide, suppress: the newest suppressing level goes alone, and
// the rows the first one took out stay suppressed.
TEST_F(FilterLevelChain, EachSuppressingApplicationIsItsOwnLevel) {
    Grid->SetColCount(3);
    Grid->SetRowCount(7);
    const char16_t* Tags[] = {u"", u"x", u"a", u"b", u"ab", u"a", u"b"};
    for (Integer r = 1; r < 7; ++r) {
        Grid->SetCells(1, r, Tags[r]);
        Grid->SetRowHeights(r, 20 + r);
    }
    const auto Apply = [&](TGridFilterType Type, const String& Condition) {
        Grid->SetFilterType(Type);
        Grid->Filter()->Clear();
        Grid->Filter()->Add(1, Condition, foNONE);
        if (Grid->FilterActive())
            Grid->ApplyFilter();
        else
            Grid->SetFilterActive(true);
    };
    const auto Heights = [&] {
        String S;
        for (Integer d = 1; d < Grid->RowCount(); ++d)
            S += Grid->Cells(1, d) + u":" + IntToStr(Grid->RowHeights(d)) + u" ";
        return Utf8(S);
    };
    Apply(ftSuppress, u"!b*"); // rows 3, 6 out
    Apply(ftHide, u"!ab");     // row 4 hidden
    Apply(ftSuppress, u"!a*"); // row 2 out (3, 6 already out)
    EXPECT_EQ(Heights(), "x:21 a:0 b:0 a:0 b:0 ");
    EXPECT_TRUE(Grid->RemoveLastFilter());
    EXPECT_EQ(Heights(), "x:21 a:22 b:0 a:25 b:0 ");
    Grid->RemoveLastFilter();
    EXPECT_EQ(Heights(), "x:21 a:22 b:0 ab:24 a:25 b:0 ");
    EXPECT_TRUE(Grid->FilterActive());
    EXPECT_FALSE(Grid->RemoveLastFilter());
    EXPECT_EQ(Heights(), "x:21 a:22 b:23 ab:24 a:25 b:26 ");
    EXPECT_FALSE(Grid->FilterActive());
}

TEST_F(FilterLevelChain, SeededChainsAgreeWithTheModelOfLevels) {
    for (unsigned Seed = 1; Seed <= 60; ++Seed) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        TChain Chain(Grid, Seed);
        std::string Log = "seed " + std::to_string(Seed) + ":";
        for (int Step = 0; Step < 40; ++Step) {
            Chain.Step(Log);
            if (HasFatalFailure()) return;
            const std::string Bad = Chain.Mismatches();
            ASSERT_EQ(Bad, "") << Log;
        }
    }
}
} // namespace filter_level_chain
