// A narrow-down through grouping, sub-grouping and their undoing: the rows
// it took out stay out, the grid still reports the narrow-down, and typing
// on or clearing it afterwards works on the rows as they now stand.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Columns: 0 fixed, 1 the group value, 2 a sub-group value, 3 the text
// narrowed down on, 4 the row's id. Row 0 holds the captions.
const std::vector<const char16_t*> Tags = {u"xa", u"xb", u"ya", u"xc", u"xa2", u"zz", u"Xab", u"bx"};
const std::vector<const char16_t*> Keys = {u"B", u"C", u"B", u"C", u"B", u"C", u"B", u"B"};
const std::vector<const char16_t*> Subs = {u"p", u"q", u"q", u"p", u"p", u"q", u"p", u"q"};

class GroupedNarrowDownTest : public CoreTest {
protected:
    void Fill() {
        Grid->SetColCount(5);
        Grid->SetRowCount(Integer(Tags.size()) + 1);
        const char16_t* Captions[] = {u"", u"Key", u"Sub", u"Tag", u"Id"};
        for (Integer c = 1; c < 5; ++c) Grid->SetGridCells(c, 0, Captions[c]);
        for (Integer i = 1; i <= Integer(Tags.size()); ++i) {
            Grid->SetGridCells(1, i, Keys[size_t(i - 1)]);
            Grid->SetGridCells(2, i, Subs[size_t(i - 1)]);
            Grid->SetGridCells(3, i, Tags[size_t(i - 1)]);
            Grid->SetGridCells(4, i, IntToStr(i));
        }
    }
    Integer ColumnOf(const String& Caption) {
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            if (Grid->GridCells(c, 0) == Caption) return c;
        return -1;
    }
    // The ids of the data rows a user sees.
    std::set<Integer> ShownIds() {
        std::set<Integer> Ids;
        const Integer IdCol = ColumnOf(u"Id");
        for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) {
            if (Grid->IsNode(r) || Grid->IsSummary(r) || Grid->IsSuppressedRow(r)) continue;
            Ids.insert(StrToIntDef(Grid->GridCells(IdCol, r), -1));
        }
        return Ids;
    }
    // The ids whose tag holds Text, whatever its case (no other column
    // holds an x).
    static std::set<Integer> IdsWhoseTagHolds(const String& Text) {
        std::set<Integer> Ids;
        for (Integer i = 1; i <= Integer(Tags.size()); ++i)
            if (UpperCase(Tags[size_t(i - 1)]).find(UpperCase(Text)) != String::npos) Ids.insert(i);
        return Ids;
    }
};

struct TNarrowing {
    const char* Name;
    std::vector<const char16_t*> Steps; // typed one after the other
    bool EveryColumn;
};

enum class TRegrouping { Group, UnGroup, SubGroup, SubUnGroup };

TEST_F(GroupedNarrowDownTest, NarrowDownComesBackAfterEveryRegrouping) {
    const TNarrowing Narrowings[] = {
        {"one level", {u"x"}, false},
        {"two levels", {u"x", u"xa"}, false},
        {"every column", {u"x", u"xa"}, true},
    };
    const struct {
        const char* Name;
        TRegrouping Operation;
    } Regroupings[] = {{"Group", TRegrouping::Group},
                       {"UnGroup", TRegrouping::UnGroup},
                       {"SubGroup", TRegrouping::SubGroup},
                       {"SubUnGroup", TRegrouping::SubUnGroup}};
    for (const TNarrowing& Narrowing : Narrowings)
        for (const TGridFilterType Type : {ftHide, ftSuppress})
            for (const auto& Regrouping : Regroupings) {
                SCOPED_TRACE(std::string(Narrowing.Name) + (Type == ftHide ? " hiding " : " suppressing ") +
                             Regrouping.Name);
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill();
                Grid->SetFilterType(Type);
                // The grouping in place before the narrow-down, if the
                // operation undoes or extends one.
                if (Regrouping.Operation != TRegrouping::Group) Grid->Group(1);
                if (Regrouping.Operation == TRegrouping::SubUnGroup) Grid->SubGroup(ColumnOf(u"Sub"));
                const auto Narrow = [&](const String& Text) {
                    Grid->NarrowDown(Text, Narrowing.EveryColumn ? -1 : ColumnOf(u"Tag"));
                };
                for (const char16_t* Step : Narrowing.Steps) Narrow(Step);
                const String Last = Narrowing.Steps.back();
                const std::set<Integer> Passing = IdsWhoseTagHolds(Last);
                ASSERT_EQ(ShownIds(), Passing) << "before regrouping";
                const Integer LevelBefore = Grid->FilterLevel();

                switch (Regrouping.Operation) {
                case TRegrouping::Group: Grid->Group(1); break;
                case TRegrouping::UnGroup: Grid->UnGroup(); break;
                case TRegrouping::SubGroup: Grid->SubGroup(ColumnOf(u"Sub")); break;
                case TRegrouping::SubUnGroup: Grid->SubUnGroup(ColumnOf(u"Sub")); break;
                }
                EXPECT_EQ(ShownIds(), Passing);
                if (Type == ftHide)
                    EXPECT_GE(Grid->FilterLevel(), 1);
                else
                    EXPECT_EQ(Grid->FilterLevel(), LevelBefore);
                EXPECT_EQ(Grid->LastNarrowDown(), Last);

                // Typing on narrows the rows further; one character less
                // widens them again; clearing gives every row back.
                Narrow(Last + u"2");
                EXPECT_EQ(ShownIds(), IdsWhoseTagHolds(Last + u"2"));
                Narrow(Last);
                EXPECT_EQ(ShownIds(), Passing);
                Narrow(u"");
                EXPECT_EQ(ShownIds(), IdsWhoseTagHolds(u""));
                EXPECT_EQ(Grid->FilterLevel(), 0);
                EXPECT_EQ(Grid->LastNarrowDown(), u"");
            }
}

// A row the user hid stays hidden when a narrow-down that came back through
// a regrouping is cleared.
TEST_F(GroupedNarrowDownTest, ClearingARegroupedNarrowDownKeepsRowsTheUserHid) {
    Fill();
    Grid->NarrowDown(u"x", 3); // 3, 6 out
    Grid->HideRows(4, 4);      // 4 hidden by the user
    Grid->Group(1);
    Grid->UnGroup();
    EXPECT_EQ(ShownIds(), (std::set<Integer>{1, 2, 5, 7, 8}));
    Grid->NarrowDown(u"", 3);
    EXPECT_EQ(ShownIds(), (std::set<Integer>{1, 2, 3, 5, 6, 7, 8}));
    Grid->UnHideRowsAll();
    EXPECT_EQ(ShownIds(), IdsWhoseTagHolds(u""));
}

} // namespace
