// Undo and redo write into the record a change was made in, whatever became
// of the rows and columns since: sorts, inserts, removals, moves, swaps,
// count changes, column edits, grouping and rows hidden or shown (HideRows,
// filters, contracted nodes). A change whose row or column went leaves the
// history; a change in the grouped column waits for it.

#include "CoreTestSupport.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

class UndoFollowTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Undo = Create<TKelGridUndoRedo>(Form);
        Grid->SetUndoRedo(Undo);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
    }

    // The displayed column whose row 0 names Head, -1 when none does.
    Integer ColOf(const String& Head) {
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            if (Grid->Cells(c, 0) == Head) return c;
        return -1;
    }
    // The displayed row of record Id (column "id"), -1 when it is gone.
    Integer RowOf(const String& Id) {
        const Integer C = ColOf(u"id");
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->Cells(C, r) == Id) return r;
        return -1;
    }

    TKelGridUndoRedo* Undo = nullptr;
};

// ---- A table of the routes a record takes ----

// Records b d a f e c, one per row from row 1; columns: fixed, "x" (every
// row "x"), "id", "box" (check boxes, unchecked), "t" ("t" + id), "u".
const char16_t* const Ids[] = {u"b", u"d", u"a", u"f", u"e", u"c"};

struct TRoute {
    const char* Name;
    std::function<void(TTestCore*)> Before; // runs before the changes
    std::function<void(TTestCore*)> Edit;
    bool RecordStays = true, BoxStays = true, TextStays = true;
    // Set when the text column's values are out of their cells after Edit
    // (grouped or sub-grouped on it): the text's undo waits until Out.
    std::function<void(TTestCore*)> Out = nullptr;
};

// The displayed column whose row 0 names Head.
Integer HeadCol(TTestCore* G, const String& Head) {
    for (Integer c = 0; c < G->ColCount(); ++c)
        if (G->Cells(c, 0) == Head) return c;
    return -1;
}

TEST_F(UndoFollowTest, ChangesFollowTheirRecordThroughEveryStructureEdit) {
    const auto None = [](TTestCore*) {};
    const std::vector<TRoute> Routes = {
        {"nothing", None, None},
        {"Sort ascending", None, [](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"Sort descending", None, [](TTestCore* G) { G->Sort(2, sdDescending); }},
        {"QSort on the text column", None,
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(4);
             G->SortSettings()->SetDirection(sdDescending);
             G->QSort();
         }},
        {"QUnSort after a sort",
         [](TTestCore* G) {
             G->InitSortXRef();
             G->Sort(2, sdAscending);
         },
         [](TTestCore* G) { G->QUnSort(); }},
        {"tree sort", [](TTestCore* G) { G->AddNode(3, 3); }, [](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"InsertRows above", None, [](TTestCore* G) { G->InsertRows(1, 2); }},
        {"RemoveRows above", None, [](TTestCore* G) { G->RemoveRows(1, 1); }},
        {"MoveRow down", None, [](TTestCore* G) { G->MoveRow(2, 5); }},
        {"MoveRows of a block", None, [](TTestCore* G) { G->MoveRows(1, 4, 2); }},
        {"SwapRows", None, [](TTestCore* G) { G->SwapRows(2, 6); }},
        {"RowCount shrink keeping the row", None, [](TTestCore* G) { G->SetRowCount(4); }},
        {"InsertCols before", None, [](TTestCore* G) { G->InsertCols(1, 2); }},
        {"RemoveCols before", None, [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"MoveColumn", None, [](TTestCore* G) { G->MoveColumn(4, 1); }},
        {"SwapColumns", None, [](TTestCore* G) { G->SwapColumns(3, 5); }},
        {"Group and UnGroup on another column", None,
         [](TTestCore* G) {
             G->Group(5);
             G->UnGroup();
         }},
        {"grouped on another column", None, [](TTestCore* G) { G->Group(1); }},
        {"Group, sort and UnGroup", None,
         [](TTestCore* G) {
             G->Group(1);
             G->Sort(1, sdDescending);
             G->UnGroup();
         }},
        {"RemoveRows of the record", None, [](TTestCore* G) { G->RemoveRows(2, 1); }, false, false, false},
        {"RowCount shrink past the record", None, [](TTestCore* G) { G->SetRowCount(2); }, false, false,
         false},
        {"RemoveCols of the text column", None, [](TTestCore* G) { G->RemoveCols(4, 1); }, true, true, false},
        {"RemoveCols of the box column", None, [](TTestCore* G) { G->RemoveCols(3, 1); }, true, false, true},
        {"ColCount shrink", None, [](TTestCore* G) { G->SetColCount(4); }, true, true, false},
        {"SubGroup and SubUnGroup on the text column", None,
         [](TTestCore* G) {
             G->Group(1);
             G->SubGroup(HeadCol(G, u"t"));
             G->SubUnGroup(HeadCol(G, u"t"));
             G->UnGroup();
         }},
        {"grouped on the text column", None, [](TTestCore* G) { G->Group(4); }, true, true, true,
         [](TTestCore* G) { G->UnGroup(); }},
        {"sub-grouped on the text column", None,
         [](TTestCore* G) {
             G->Group(1);
             G->SubGroup(HeadCol(G, u"t"));
         },
         true, true, true,
         [](TTestCore* G) {
             G->SubUnGroup(HeadCol(G, u"t"));
             G->UnGroup();
         }},
        {"sub-grouped on the text column, ungrouped whole", None,
         [](TTestCore* G) {
             G->Group(1);
             G->SubGroup(HeadCol(G, u"t"));
         },
         true, true, true, [](TTestCore* G) { G->UnGroup(); }},
        {"sub-grouped on the text column, a column put in before it", None,
         [](TTestCore* G) {
             G->Group(1);
             G->SubGroup(HeadCol(G, u"t"));
             G->InsertCols(1, 1);
         },
         true, true, true,
         [](TTestCore* G) {
             G->SubUnGroup(HeadCol(G, u"t"));
             G->UnGroup();
         }},
    };
    for (const TRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        // A fresh grid for each route.
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Undo->Reset();
        Grid->SetUndoRedo(Undo);
        Grid->SetColCount(6);
        Grid->SetRowCount(7);
        const char16_t* Heads[] = {u"", u"x", u"id", u"box", u"t", u"u"};
        for (Integer c = 0; c < 6; ++c)
            Grid->SetCells(c, 0, Heads[c]);
        for (Integer r = 1; r <= 6; ++r) {
            Grid->SetCells(1, r, u"x");
            Grid->SetCells(2, r, Ids[r - 1]);
            Grid->AddCheckBox(3, r, false, false);
            Grid->SetCells(4, r, u"t" + String(Ids[r - 1]));
            Grid->SetCells(5, r, u"u");
        }
        Route.Before(Grid);
        // Record "d": its box checked, then its text edited the way the
        // editor registers an edit (real column, row).
        const Integer D = RowOf(u"d");
        ASSERT_TRUE(Grid->ToggleCheckBox(3, D));
        Undo->RegisterChange(4, D, u"td", u"EDIT");
        Grid->SetCells(4, D, u"EDIT");
        Route.Edit(Grid);

        const Integer Steps = Route.RecordStays ? Integer(Route.BoxStays) + Integer(Route.TextStays) : 0;
        // Every record shows the text it had and an unchecked box, record
        // "d" its edit and its checked box until undone.
        const auto Expect = [&](const char* When, bool Edited, bool Checked) {
            SCOPED_TRACE(When);
            const Integer Box = ColOf(u"box"), Text = ColOf(u"t");
            Integer Found = 0;
            for (const char16_t* Id : Ids) {
                const Integer r = RowOf(Id);
                if (r < 0) continue;
                ++Found;
                if (Text >= 0) {
                    EXPECT_EQ(Utf8(Grid->Cells(Text, r)),
                              Edited && String(Id) == u"d" ? "EDIT" : "t" + Utf8(Id))
                        << Utf8(Id);
                }
                if (Box >= 0) {
                    EXPECT_EQ(Grid->IsChecked(Box, r), Checked && String(Id) == u"d") << Utf8(Id);
                }
            }
            EXPECT_EQ(Found > 0 && RowOf(u"d") >= 0, Route.RecordStays);
        };
        EXPECT_EQ(Undo->Level(), Steps);
        if (Route.Out) {
            // The text's change waits: its undo does nothing, and the text
            // comes back edited.
            Undo->Undo();
            EXPECT_EQ(Undo->Level(), Steps);
            Route.Out(Grid);
            Expect("back", true, true);
        }
        for (Integer i = 0; i < Steps; ++i)
            Undo->Undo();
        EXPECT_FALSE(Undo->CanUndo());
        Expect("undone", false, false);
        for (Integer i = 0; i < Steps; ++i)
            Undo->Redo();
        EXPECT_FALSE(Undo->CanRedo());
        Expect("redone", Route.TextStays && Route.RecordStays, Route.BoxStays && Route.RecordStays);
    }
}

// Toggles of "a" and "b", single or as one sequence, undone and redone
// whatever became of the rows since: the boxes go back and forth on their
// records and no cell's text changes but a data box's own state text.
TEST_F(UndoFollowTest, CheckBoxTogglesUndoAndRedoOnTheirRecords) {
    enum TKind { BoxWithText, BoxWithoutText, DataBox, TriStateBox };
    const char* const KindNames[] = {"box with text", "box without text", "data box", "three-state box"};
    struct TScene {
        const char* Name;
        std::function<void(TTestCore*)> Do, Undo;
    };
    const auto None = [](TTestCore*) {};
    const std::vector<TScene> Scenes = {
        {"plain", None, None},
        {"sorted", [](TTestCore* G) { G->Sort(1, sdDescending); }, None},
        {"filtered out",
         [](TTestCore* G) {
             G->Filter()->Add(1, u"<>b", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"filtered and sorted",
         [](TTestCore* G) {
             G->Filter()->Add(1, u"<>a", foNONE);
             G->SetFilterActive(true);
             G->Sort(1, sdAscending);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"hidden rows above", [](TTestCore* G) { G->HideRows(1, 2); },
         [](TTestCore* G) { G->UnHideRowsAll(); }},
    };
    enum TStep { U, R };
    const std::vector<std::vector<TStep>> Runs = {{U}, {U, R}, {U, R, U}};
    const char16_t* const Recs[] = {u"c", u"a", u"b", u"d"};
    for (TKind Kind : {BoxWithText, BoxWithoutText, DataBox, TriStateBox})
        for (bool Sequence : {false, true})
            for (const TScene& Scene : Scenes)
                for (const auto& Run : Runs) {
                    SCOPED_TRACE(testing::Message()
                                 << KindNames[Kind] << ", " << (Sequence ? "sequence" : "single") << ", "
                                 << Scene.Name << ", " << Run.size() << " steps");
                    Free(Grid);
                    Grid = Create<TTestCore>(Form);
                    Grid->SetParent(Form);
                    Undo->Reset();
                    Grid->SetUndoRedo(Undo);
                    Grid->SetColCount(4);
                    Grid->SetRowCount(5);
                    Grid->SetCells(1, 0, u"h");
                    const auto BoxText = [&](const String& Id, bool Checked) -> String {
                        if (Kind == DataBox) return Checked ? Grid->CheckTrue() : Grid->CheckFalse();
                        return Kind == BoxWithoutText ? String() : u"t" + Id;
                    };
                    for (Integer r = 1; r <= 4; ++r) {
                        Grid->SetCells(1, r, Recs[r - 1]);
                        Grid->SetCells(2, r, IntToStr(r));
                        Grid->SetCells(3, r, BoxText(Recs[r - 1], false));
                        if (Kind == TriStateBox)
                            Grid->AddCheckBox(3, r, cbUnchecked);
                        else
                            Grid->AddCheckBox(3, r, false, Kind == DataBox);
                    }
                    if (Sequence) Undo->StartSequence();
                    ASSERT_TRUE(Grid->ToggleCheckBox(3, 2)); // a
                    ASSERT_TRUE(Grid->ToggleCheckBox(3, 3)); // b
                    if (Sequence) Undo->StopSequence();
                    // A three-state box may go to grayed: each box's state after the toggles.
                    const auto State = [&](Integer r) {
                        TCheckBoxState S = cbUnchecked;
                        EXPECT_TRUE(Grid->GetCheckBoxState(3, r, S));
                        return S;
                    };
                    std::map<String, TCheckBoxState> Toggled;
                    for (Integer r = 1; r <= 4; ++r)
                        Toggled[Grid->Cells(1, r)] = State(r);
                    ASSERT_NE(Toggled[u"a"], cbUnchecked);
                    Scene.Do(Grid);
                    bool Done = true;
                    for (TStep Step : Run) {
                        for (Integer i = 0; i < (Sequence ? 1 : 2); ++i)
                            Step == U ? Undo->Undo() : Undo->Redo();
                        Done = Step == R;
                    }
                    Scene.Undo(Grid);
                    ASSERT_EQ(Grid->RowCount(), 5);
                    for (Integer r = 1; r <= 4; ++r) {
                        const String Id = Grid->Cells(1, r);
                        const bool On = Done && (Id == u"a" || Id == u"b");
                        SCOPED_TRACE(Utf8(Id));
                        EXPECT_EQ(State(r), Done ? Toggled[Id] : cbUnchecked);
                        EXPECT_EQ(Grid->Cells(2, r),
                                  IntToStr(Integer(std::find(Recs, Recs + 4, Id) - Recs) + 1));
                        EXPECT_EQ(Grid->Cells(3, r), BoxText(Id, On && Toggled[Id] == cbChecked));
                        EXPECT_TRUE(Grid->HasCheckBox(3, r));
                    }
                    EXPECT_EQ(Undo->CanRedo(), !Done);
                }
}

// A grid whose toggle a user's key or click takes.
class TToggleCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TZirOvararIzazCore::DoToggleCheckBox;
    using TZirOvararIzazCore::SetCheckBoxAlong;
    using TZirOvararIzazCore::TCheckStep;
};

// A fresh grid with the undo list, grouped on its key column with
// AutoCheckGroup and boxes (Data: data boxes) in column 1: header "x" at
// real row 1 over a, b; header "y" at real row 4 over c, d, e.
TToggleCore* GroupedCheckGrid(TTestCore*& Grid, TForm* Form, TKelGridUndoRedo* Undo, bool Data) {
    Free(Grid);
    auto* G = Create<TToggleCore>(Form);
    Grid = G;
    G->SetParent(Form);
    Undo->Reset();
    G->SetUndoRedo(Undo);
    TGridOptions Options = G->Options();
    Options.Include(goEditing); // the user may change the boxes
    G->SetOptions(Options);
    G->SetColCount(4);
    G->SetRowCount(6);
    const char16_t* const Ids[] = {u"a", u"b", u"c", u"d", u"e"};
    for (Integer r = 1; r <= 5; ++r) {
        G->SetCells(2, r, Ids[r - 1]);
        G->SetCells(3, r, r <= 2 ? u"x" : u"y");
    }
    G->Group(3);
    G->Grouping()->SetAutoCheckGroup(true);
    G->AddCheckBoxColumn(1, false, Data);
    EXPECT_EQ(G->TotalRowCount(), 8);
    EXPECT_TRUE(G->IsNode(1) && G->IsNode(4));
    return G;
}

// Every box's state of column 1 by real row from row 1: u, c, g.
std::string BoxStates(TZirOvararIzazCore* G) {
    std::string S;
    for (Integer r = 1; r < G->TotalRowCount(); ++r) {
        TCheckBoxState State = cbUnchecked;
        EXPECT_TRUE(G->GetCheckBoxState(1, r, State)) << r;
        S += State == cbChecked ? 'c' : State == cbGrayed ? 'g' : 'u';
    }
    return S;
}

// With AutoCheckGroup, a toggle sets other boxes along (a header its group,
// a group's row its header): the whole toggle is one undo step, which puts
// every box it changed back to its exact record (checked, unchecked,
// grayed) and redo sets them all again. The program's writes of many boxes
// (CheckAll, UnCheckAll) register no step.
TEST_F(UndoFollowTest, AGroupToggleUndoesAndRedoesAsOneStep) {
    // Rows after grouping on the key column: header "x" over a, b; header
    // "y" over c, d, e. States per real row 1..7: u, c, g.
    struct TCase {
        const char* Name;
        const char* Before;
        std::function<void(TToggleCore*)> Ready, Act;
        const char* After;
        bool Step = true;
    };
    const auto None = [](TToggleCore*) {};
    const auto Toggle = [](Integer Row, bool ByUser) {
        return [=](TToggleCore* G) {
            EXPECT_TRUE(ByUser ? G->DoToggleCheckBox(1, Row, true) : G->ToggleCheckBox(1, Row));
        };
    };
    const std::vector<TCase> Cases = {
        {"a header, by the program", "uuuuuuu", None, Toggle(1, false), "cccuuuu"},
        {"a header, by the user", "uuuuuuu", None, Toggle(4, true), "uuucccc"},
        {"a checked header", "cccuuuu", None, Toggle(1, false), "uuuuuuu"},
        {"a grayed header", "uuugcuu", None, Toggle(4, true), "uuucccc"},
        {"a row grays its header", "uuuuuuu", None, Toggle(5, false), "uuugcuu"},
        {"a row, by the user", "uuuuuuu", None, Toggle(2, true), "gcuuuuu"},
        {"the last row checks its header", "uuugccu", None, Toggle(7, true), "uuucccc"},
        {"a row unchecks its header", "uuucccc", None, Toggle(6, false), "uuugcuc"},
        {"a contracted header", "uuuuuuu", [](TToggleCore* G) { G->ContractNode(4); }, Toggle(4, true),
         "uuucccc"},
        {"a header with another group contracted", "uuuuuuu", [](TToggleCore* G) { G->ContractNode(1); },
         Toggle(2, false), "uuucccc"},
        {"CheckAll", "uuugcuu", None, [](TToggleCore* G) { G->CheckAll(1); }, "ccccccc", false},
        {"UnCheckAll", "cccgcuu", None, [](TToggleCore* G) { G->UnCheckAll(1); }, "uuuuuuu", false},
    };
    for (const bool Data : {false, true})
        for (const TCase& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (Data ? ", data boxes" : ", plain boxes"));
            TToggleCore* G = GroupedCheckGrid(Grid, Form, Undo, Data);
            const auto States = [&] { return BoxStates(G); };
            for (Integer r = 1; r < G->TotalRowCount(); ++r) {
                const char Want = Case.Before[r - 1];
                if (G->IsNode(r))
                    G->SetCheckBoxState(1, r, Want == 'c' ? cbChecked : Want == 'g' ? cbGrayed : cbUnchecked);
                else
                    G->SetCheckBoxState(1, r, Want == 'c');
            }
            ASSERT_EQ(States(), Case.Before);
            Case.Ready(G);
            Case.Act(G);
            EXPECT_EQ(States(), Case.After) << "the action";
            EXPECT_EQ(Undo->CanUndo(), Case.Step);
            Undo->Undo();
            EXPECT_EQ(States(), Case.Step ? Case.Before : Case.After) << "undone";
            EXPECT_FALSE(Undo->CanUndo()) << "one step";
            Undo->Redo();
            EXPECT_EQ(States(), Case.After) << "redone";
            EXPECT_FALSE(Undo->CanRedo()) << "one step";
            Undo->Undo();
            EXPECT_EQ(States(), Case.Step ? Case.Before : Case.After) << "undone again";
            // A data box's text is its state.
            for (Integer r = 1; r < G->TotalRowCount(); ++r) {
                if (!Data || r == 1 || r == 4 || G->IsHiddenRow(r)) continue; // 1, 4: the headers
                const bool Checked = (Case.Step ? Case.Before : Case.After)[r - 1] == 'c';
                EXPECT_EQ(G->Cells(1, G->DisplRowIndex(r)), Checked ? G->CheckTrue() : G->CheckFalse()) << r;
            }
        }
}

// A toggle whose change event fails registers nothing, neither its own
// box nor the boxes it set along; a step around it still registers the
// changes it made itself, as one step.
TEST_F(UndoFollowTest, AToggleThatFailsLeavesNoPartOfItInTheStep) {
    for (const bool Around : {false, true}) {
        SCOPED_TRACE(Around ? "inside a step" : "alone");
        TToggleCore* G = GroupedCheckGrid(Grid, Form, Undo, false);
        G->OnCheckBoxChange = [](TObject*, Integer, Integer ARow, bool) {
            if (ARow == 1) throw std::runtime_error("refused");
        };
        if (Around) {
            const TToggleCore::TCheckStep Step(G);
            G->SetCheckBoxAlong(1, 5, true);
            EXPECT_THROW(G->DoToggleCheckBox(1, 1, true), std::runtime_error);
            G->SetCheckBoxAlong(1, 7, true);
        } else {
            EXPECT_THROW(G->DoToggleCheckBox(1, 1, true), std::runtime_error);
        }
        // The failed toggle's boxes stay as it left them.
        EXPECT_EQ(BoxStates(G), Around ? "cccucuc" : "cccuuuu");
        EXPECT_EQ(Undo->CanUndo(), Around);
        Undo->Undo();
        EXPECT_EQ(BoxStates(G), "cccuuuu") << "undone";
        EXPECT_FALSE(Undo->CanUndo()) << "one step";
        Undo->Redo();
        EXPECT_EQ(BoxStates(G), Around ? "cccucuc" : "cccuuuu") << "redone";
    }
}

TEST_F(UndoFollowTest, AChangeInTheGroupedColumnWaitsForTheColumn) {
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    Grid->SetCells(1, 0, u"id");
    for (Integer r = 1; r <= 4; ++r) {
        Grid->SetCells(1, r, u"k" + IntToStr(r));
        Grid->SetCells(2, r, u"g" + IntToStr(r % 2));
        Grid->SetCells(3, r, u"v" + IntToStr(r));
    }
    Undo->RegisterChange(2, 3, u"g1", u"g0");
    Grid->SetCells(2, 3, u"g0");
    Undo->RegisterChange(3, 2, u"v2", u"w2");
    Grid->SetCells(3, 2, u"w2");
    Grid->Group(2);
    // The edit of column 3 (now 2) undoes; the grouped column's waits.
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 1);
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_TRUE(Undo->CanUndo());
    Grid->UnGroup();
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 0);
    std::map<String, String> Rows;
    for (Integer r = 1; r < Grid->RowCount(); ++r)
        Rows[Grid->Cells(1, r)] = Grid->Cells(2, r) + u"/" + Grid->Cells(3, r);
    const std::map<String, String> Want = {
        {u"k1", u"g1/v1"}, {u"k2", u"g0/v2"}, {u"k3", u"g1/v3"}, {u"k4", u"g0/v4"}};
    EXPECT_EQ(Rows, Want);
    // Redo waits the same way while the column is out.
    Grid->Group(2);
    Undo->Redo();
    EXPECT_EQ(Undo->Level(), 0);
    Grid->UnGroup();
    Undo->Redo();
    Undo->Redo();
    EXPECT_EQ(Undo->Level(), 2);
    EXPECT_EQ(Grid->Cells(2, RowOf(u"k3")), u"g0");
}

// ---- A grouping ended another way than UnGroup ----

// The grid loads the texts it shows (a contracted group's rows are not
// among them).
void LoadOwnContents(TTestCore* G) {
    TMemoryStream Stream;
    G->SaveToStream(&Stream);
    Stream.SetPosition(0);
    G->LoadFromStream(&Stream);
}

// What became of a grouping's or sub-grouping's header rows when they went
// another way: the grouping ended with them, or the rows went too.
enum class TEnd {
    InPlace,     // the records stay on their rows, the cells cleared (Cleared) or not
    Moved,       // the records stay, found again by their ids and heads
    RecordsGone, // every record went
};

struct TEndRoute {
    const char* Name;
    std::function<void(TTestCore*)> Do;
    TEnd End;
    bool Cleared = false;
    // The grouped column came back (the grouping ended by UnGroup).
    bool ColumnBack = false;
};

// Records b d a f e c in rows 1 to 6; columns: fixed (the node column),
// "x" (every row "x"), "id", "box" (check boxes), "t" ("t" + id), "u"
// ("u" + id), "v" ("v" + id), "w" (every row "w"). An edit in the column
// grouped or sub-grouped (a text, a check box, the text of a merge over two
// records), one in "u" grouped while "t" is sub-grouped, and edits in "v",
// then the grouping's header rows go by a route: every change whose record
// and column stay undoes and redoes in order, touching its own cell alone;
// a change whose column or record went is gone from the history.
TEST_F(UndoFollowTest, AGroupingEndedAnotherWayEndsTheWaitOfItsChanges) {
    const std::vector<TEndRoute> Routes = {
        {"ClearAll", [](TTestCore* G) { G->ClearAll(); }, TEnd::InPlace, true},
        {"Clear", [](TTestCore* G) { G->Clear(); }, TEnd::InPlace, true},
        {"RemoveAllNodes", [](TTestCore* G) { G->RemoveAllNodes(); }, TEnd::InPlace},
        {"RemoveAllNodes with the groups contracted",
         [](TTestCore* G) {
             G->ContractAll();
             G->RemoveAllNodes();
         },
         TEnd::InPlace},
        {"RemoveNode of every node",
         [](TTestCore* G) {
             for (Integer r = 0; r < G->RowCount(); ++r)
                 if (G->IsNode(r)) G->RemoveNode(G->RealRowIndex(r));
         },
         TEnd::InPlace},
        {"LoadFromStream of what it shows", LoadOwnContents, TEnd::InPlace},
        {"RemoveCols of the node column", [](TTestCore* G) { G->RemoveCols(0, 1); }, TEnd::Moved},
        {"RowCount down to the fixed rows", [](TTestCore* G) { G->SetRowCount(1); }, TEnd::RecordsGone},
        {"RemoveRows over every row", [](TTestCore* G) { G->RemoveRows(1, G->RowCount() - 1); },
         TEnd::RecordsGone},
        {"Group on another column",
         [](TTestCore* G) {
             // Group takes its column as the grid stands ungrouped.
             const Integer W = HeadCol(G, u"w");
             G->Group(W + (G->GroupColumn() <= W ? 1 : 0));
             ASSERT_EQ(HeadCol(G, u"w"), -1);
         },
         TEnd::Moved, false, true},
    };
    enum TState { Grouped, SubGrouped, Both };
    const char* const StateNames[] = {"grouped", "sub-grouped", "grouped and sub-grouped"};
    enum TKind { Text, Box, Merge };
    const char* const KindNames[] = {"a cell text", "a check box", "a merged cell's text"};
    const char16_t* const Heads[] = {u"", u"x", u"id", u"box", u"t", u"u", u"v", u"w"};

    for (const TEndRoute& Route : Routes)
        for (const TState State : {Grouped, SubGrouped, Both})
            for (const TKind Kind : {Text, Box, Merge}) {
                SCOPED_TRACE(testing::Message()
                             << Route.Name << ", " << StateNames[State] << ", " << KindNames[Kind]);
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Grid->SortSettings()->SetAutoSortForGrouping(false);
                Undo->Reset();
                Grid->SetUndoRedo(Undo);
                Grid->SetColCount(8);
                Grid->SetRowCount(7);
                for (Integer c = 0; c < 8; ++c)
                    Grid->SetCells(c, 0, Heads[c]);
                for (Integer r = 1; r <= 6; ++r) {
                    const String Id = Ids[r - 1];
                    Grid->SetCells(1, r, u"x");
                    Grid->SetCells(2, r, Id);
                    Grid->AddCheckBox(3, r, false, false);
                    for (const char16_t* Head : {u"t", u"u", u"v"})
                        Grid->SetCells(HeadCol(Grid, Head), r, Head + Id);
                    Grid->SetCells(7, r, u"w");
                }
                const String Target = Kind == Box ? u"box" : u"t";
                if (Kind == Merge) Grid->MergeCells(HeadCol(Grid, u"t"), RowOf(u"d"), 1, 2);
                // The changes as the model keeps them: record, column, texts.
                struct TChange {
                    String Id, Head, Old, New;
                    bool IsBox = false;
                    Integer Col = -1, Row = -1; // displayed, just before the route
                };
                // Step 1 is a sequence, the others single changes.
                std::vector<std::vector<TChange>> Steps;
                const auto Edit = [&](const String& Id, const String& Head, const String& New) {
                    const Integer C = HeadCol(Grid, Head), R = RowOf(Id);
                    const String Old = Grid->Cells(C, R);
                    Undo->RegisterChange(Grid->RealColIndex(C), Grid->RealRowIndex(R), Old, New);
                    Grid->SetCells(C, R, New);
                    return TChange{Id, Head, Old, New};
                };
                Steps.push_back({Edit(u"b", u"v", u"V1")});
                Undo->StartSequence();
                std::vector<TChange> Sequence;
                if (Kind == Box) {
                    EXPECT_TRUE(Grid->ToggleCheckBox(3, RowOf(u"d")));
                    Sequence.push_back({u"d", u"box", u"", u"", true});
                } else
                    Sequence.push_back(Edit(u"d", u"t", u"EDIT"));
                Sequence.push_back(Edit(u"e", u"v", u"V2"));
                Undo->StopSequence();
                Steps.push_back(Sequence);
                if (State == Both) Steps.push_back({Edit(u"a", u"u", u"U1")});
                Steps.push_back({Edit(u"c", u"v", u"V3")});

                // The grouping: on the target column, or on "x" with the target
                // sub-grouped, or on "u" with the target sub-grouped.
                const String GroupedHead = State == Grouped ? Target : State == Both ? u"u" : u"x";
                Grid->Group(HeadCol(Grid, GroupedHead));
                ASSERT_GE(Grid->GroupColumn(), 0);
                if (State != Grouped) Grid->SubGroup(HeadCol(Grid, Target));
                ASSERT_GT(Grid->NumNodes(), 0);
                for (auto& Step : Steps)
                    for (TChange& C : Step)
                        C.Col = HeadCol(Grid, C.Head), C.Row = RowOf(C.Id);
                Route.Do(Grid);
                EXPECT_EQ(Grid->GroupColumn() >= 0, Route.ColumnBack) << "the grouping ended";

                // The model: the steps left, each change where it is now.
                std::vector<std::vector<TChange>> Kept;
                std::vector<bool> KeptSequence;
                for (size_t k = 0; k < Steps.size(); ++k) {
                    const std::vector<TChange>& Step = Steps[k];
                    std::vector<TChange> Left;
                    for (TChange C : Step) {
                        if (Route.End == TEnd::RecordsGone) continue;
                        // A column grouped away for good takes its changes along.
                        if (C.Head == GroupedHead && !Route.ColumnBack) continue;
                        if (Route.End == TEnd::Moved) C.Col = HeadCol(Grid, C.Head), C.Row = RowOf(C.Id);
                        ASSERT_GE(C.Col, 0) << Utf8(C.Head);
                        ASSERT_GE(C.Row, 0) << Utf8(C.Id);
                        Left.push_back(C);
                    }
                    if (Left.empty()) continue;
                    Kept.push_back(Left);
                    KeptSequence.push_back(k == 1);
                }
                // Every displayed cell's text and box, read whole; a cell a
                // merge covers shows its first cell's.
                const auto Read = [&] {
                    std::vector<String> All;
                    for (Integer r = 0; r < Grid->RowCount(); ++r)
                        for (Integer c = 0; c < Grid->ColCount(); ++c)
                            if (Grid->IsMergedNonBaseCell(c, r)) {
                                const TPoint B = Grid->BaseCell(c, r);
                                All.push_back(u"merged into " + IntToStr(B.X) + u"," + IntToStr(B.Y));
                            } else
                                All.push_back(Grid->Cells(c, r) +
                                              (Grid->HasCheckBox(c, r)
                                                   ? Grid->IsChecked(c, r) ? u"[x]" : u"[ ]"
                                                   : u""));
                    return All;
                };
                std::vector<String> Want = Read();
                const auto Put = [&](const TChange& C, bool Undone) {
                    String& Cell = Want[size_t(C.Row * Grid->ColCount() + C.Col)];
                    if (!C.IsBox)
                        Cell = Undone ? C.Old : C.New;
                    else if (Cell.ends_with(u"]"))
                        Cell = Cell.substr(0, Cell.size() - 3) + (Undone ? u"[ ]" : u"[x]");
                };
                const auto Expect = [&](const char* When, Integer Level) {
                    SCOPED_TRACE(When);
                    EXPECT_EQ(Undo->Level(), Level);
                    const std::vector<String> Got = Read();
                    ASSERT_EQ(Got.size(), Want.size());
                    for (size_t i = 0; i < Got.size(); ++i)
                        EXPECT_EQ(Utf8(Got[i]), Utf8(Want[i]))
                            << "cell " << i % size_t(Grid->ColCount()) << "," << i / size_t(Grid->ColCount());
                };
                // The history's length after each step: a sequence keeps its
                // markers while a change of it is left.
                std::vector<Integer> Ends = {0};
                for (size_t k = 0; k < Kept.size(); ++k)
                    Ends.push_back(Ends.back() + Integer(Kept[k].size()) + (KeptSequence[k] ? 2 : 0));
                const Integer Length = Ends.back();
                EXPECT_EQ(Undo->Items()->Count(), Length) << "the history's length";
                Expect("after the route", Length);
                for (size_t k = Kept.size(); k-- > 0;) {
                    Undo->Undo();
                    for (auto C = Kept[k].rbegin(); C != Kept[k].rend(); ++C)
                        Put(*C, true);
                    Expect("undone", Ends[k]);
                }
                EXPECT_FALSE(Undo->CanUndo());
                Undo->Undo();
                Expect("nothing more to undo", 0);
                for (size_t k = 0; k < Kept.size(); ++k) {
                    Undo->Redo();
                    for (const TChange& C : Kept[k])
                        Put(C, false);
                    Expect("redone", Ends[k + 1]);
                }
                EXPECT_FALSE(Undo->CanRedo());
                Undo->Redo();
                Expect("nothing more to redo", Length);
            }
}

// A freed grid takes its history's changes along: given to another grid,
// the history writes nothing into that grid's records, grouped or not.
TEST_F(UndoFollowTest, AFreedGridTakesItsChangesAlong) {
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> States = {
        {"plain", [](TTestCore*) {}},
        {"grouped", [](TTestCore* G) { G->Group(2); }},
        {"sub-grouped",
         [](TTestCore* G) {
             G->Group(1);
             G->SubGroup(1);
         }},
    };
    const auto Fill = [](TTestCore* G) {
        G->SetColCount(4);
        G->SetRowCount(5);
        for (Integer r = 1; r < 5; ++r) {
            G->SetCells(1, r, u"x");
            G->SetCells(2, r, u"t" + IntToStr(r));
            G->SetCells(3, r, u"u" + IntToStr(r));
        }
    };
    for (const auto& [Name, Make] : States) {
        SCOPED_TRACE(Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Undo->Reset();
        Grid->SetUndoRedo(Undo);
        Fill(Grid);
        Undo->RegisterChange(2, 2, u"t2", u"E");
        Grid->SetCells(2, 2, u"E");
        Undo->RegisterChange(3, 3, u"u3", u"F");
        Grid->SetCells(3, 3, u"F");
        Make(Grid);
        Free(Grid);
        EXPECT_EQ(Undo->Items()->Count(), 0);
        EXPECT_FALSE(Undo->CanUndo());
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Fill(Grid);
        Grid->SetUndoRedo(Undo);
        Make(Grid);
        Undo->Undo();
        if (Grid->GroupColumn() >= 0) Grid->UnGroup();
        Undo->Undo();
        for (Integer r = 1; r < 5; ++r) {
            EXPECT_EQ(Grid->Cells(2, r), u"t" + IntToStr(r));
            EXPECT_EQ(Grid->Cells(3, r), u"u" + IntToStr(r));
        }
    }
}

// A sort of one column alone moves that column's cells, not the rows: the
// changes in that column go with the cells, by every route such a sort
// takes, also with a row hidden above; the other columns' stay.
TEST_F(UndoFollowTest, ASortOfOneColumnAloneTakesTheColumnsChangesAlong) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Sort;
    } Routes[] = {
        {"Sort ascending", [](TTestCore* G) { G->Sort(2, sdAscending); }},
        {"Sort descending", [](TTestCore* G) { G->Sort(2, sdDescending); }},
        {"QSort",
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(2);
             G->QSort();
         }},
        {"QSortIndexed",
         [](TTestCore* G) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(2, true);
             G->QSortIndexed();
         }},
        {"QuickSort", [](TTestCore* G) { G->QuickSort(2, 1, G->RowCount() - 1); }},
        {"QuickSortIndexed",
         [](TTestCore* G) {
             G->SortIndexes()->Clear();
             G->SortIndexes()->AddIndex(2, true);
             G->QuickSortIndexed(1, G->RowCount() - 1);
         }},
        {"SortLine passes",
         [](TTestCore* G) {
             G->QuickSort(2, 1, 1);
             for (Integer Pass = 1; Pass < G->RowCount(); ++Pass)
                 for (Integer r = 1; r + 1 < G->RowCount(); ++r)
                     G->SortLine(2, r, r + 1);
         }},
        {"SortSwapRows",
         [](TTestCore* G) {
             G->SortSettings()->SetColumn(2);
             G->SortSwapRows(1, G->RowCount() - 1);
         }},
        {"QUnSort after a sort",
         [](TTestCore* G) {
             G->InitSortXRef();
             G->Sort(2, sdDescending);
             G->QUnSort();
         }},
    };
    const char16_t* const Texts[] = {u"d", u"b", u"f", u"a", u"e", u"c"};
    for (const bool HiddenAbove : {false, true})
        for (const auto& Route : Routes) {
            SCOPED_TRACE(std::string(Route.Name) + (HiddenAbove ? ", a row hidden above" : ""));
            Free(Grid);
            Grid = Create<TTestCore>(Form);
            Grid->SetParent(Form);
            Undo->Reset();
            Grid->SetUndoRedo(Undo);
            Grid->SetColCount(4);
            Grid->SetRowCount(8);
            Grid->SortSettings()->SetSingleColumn(true);
            Grid->SortSettings()->SetDirection(sdAscending);
            // Row 1 is hidden in the second round; the sort takes rows 2 on.
            Grid->SetCells(1, 1, u"k0");
            Grid->SetCells(2, 1, u"z");
            Grid->SetCells(3, 1, u"u0");
            for (Integer r = 2; r < 8; ++r) {
                Grid->SetCells(1, r, u"k" + IntToStr(r - 1));
                Grid->SetCells(2, r, Texts[r - 2]);
                Grid->SetCells(3, r, u"u" + IntToStr(r - 1));
            }
            if (HiddenAbove) Grid->HideRows(1, 1);
            // "b" becomes "B" and "u3" "U3", registered by real row.
            const Integer Real = 3, Shown = Grid->DisplRowIndex(Real);
            Undo->RegisterChange(2, Real, u"b", u"B");
            Grid->SetCells(2, Shown, u"B");
            Undo->RegisterChange(3, Real, u"u3", u"U3");
            Grid->SetCells(3, Shown, u"U3");
            Route.Sort(Grid);
            // Each column read over every record, hidden ones too.
            const auto Column = [&](Integer c) {
                std::multiset<String> Seen;
                for (Integer r = 1; r < Grid->TotalRowCount(); ++r)
                    Seen.insert(Grid->AllCells(c, r));
                return Seen;
            };
            const std::multiset<String> Sorted = {u"z", u"d", u"b", u"f", u"a", u"e", u"c"};
            Undo->Undo();
            Undo->Undo();
            EXPECT_EQ(Column(2), Sorted);
            EXPECT_EQ(Utf8(Grid->AllCells(3, Real)), "u3");
            Undo->Redo();
            Undo->Redo();
            std::multiset<String> Edited = Sorted;
            Edited.erase(Edited.find(u"b"));
            Edited.insert(u"B");
            EXPECT_EQ(Column(2), Edited);
            EXPECT_EQ(Utf8(Grid->AllCells(3, Real)), "U3");
            // A hidden row takes no part in a sort.
            if (HiddenAbove) {
                EXPECT_EQ(Utf8(Grid->AllCells(2, 1)), "z");
            }
        }
}

// ---- A seeded chain against a plain model ----

// Records keyed by their id (column 1, "r" + number) and columns by their
// heads (row 0, "T" + number): the model keeps each record's texts and the
// undo history of changes by record and column, and knows which changes
// leave with their record or column.
class TUndoChain {
public:
    TUndoChain(TTestCore* AGrid, TKelGridUndoRedo* AUndo, uint32_t Seed)
        : Grid(AGrid), Undo(AUndo), Random(Seed) {}

    std::string Run(Integer Rows, Integer Steps) {
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows + 1);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Grid->SetCells(1, 0, u"id");
        for (Integer c = 2; c < 4; ++c)
            Grid->SetCells(c, 0, NewHead());
        for (Integer r = 1; r <= Rows; ++r)
            NewRecord(r, true);
        for (Integer Step = 0; Step < Steps; ++Step) {
            DoStep();
            if (std::string Fault = Check(); !Fault.empty()) return Log.str() + " -> " + Fault;
        }
        if (!Grouped.empty()) {
            Log << " UnGroup";
            Grid->UnGroup();
            Grouped.clear();
        }
        Log << " undo all";
        while (Level > 0)
            UndoStep();
        if (Undo->CanUndo()) return Log.str() + " -> the grid can undo more";
        if (std::string Fault = Check(); !Fault.empty()) return Log.str() + " -> " + Fault;
        Log << " redo all";
        while (Level < Integer(History.size()))
            RedoStep();
        if (Undo->CanRedo()) return Log.str() + " -> the grid can redo more";
        if (std::string Fault = Check(); !Fault.empty()) return Log.str() + " -> " + Fault;
        // The hidden records come back with what undo and redo wrote there.
        Log << " show all";
        Grid->SetFilterActive(false);
        Grid->ExpandAll();
        Grid->UnHideRowsAll();
        if (Grid->NumHiddenRows() != 0) return Log.str() + " -> rows stay hidden";
        return Check().empty() ? std::string() : Log.str() + " -> " + Check();
    }

private:
    struct TChange {
        String Id, Head, Old, New;
    };
    using TStep = std::vector<TChange>;

    Integer Pick(Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); }
    String NewHead() { return u"T" + IntToStr(++Heads); }
    String Value() { return u"v" + IntToStr(Pick(0, 4)); }
    // Row r becomes a new record, with texts when Filled.
    void NewRecord(Integer r, bool Filled) {
        const String Id = u"r" + IntToStr(++Ids);
        Grid->SetCells(1, r, Id);
        auto& Texts = Model[Id];
        for (Integer c = 2; c < Grid->ColCount(); ++c) {
            const String V = Filled ? Value() : String();
            Grid->SetCells(c, r, V);
            Texts[Grid->Cells(c, 0)] = V;
        }
    }
    // The rows showing records, the columns showing texts.
    std::vector<Integer> DataRows() {
        std::vector<Integer> Rows;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Model.count(Grid->Cells(1, r))) Rows.push_back(r);
        return Rows;
    }
    template <class T>
    T Any(const std::vector<T>& List) {
        return List[size_t(Pick(0, Integer(List.size()) - 1))];
    }

    // Rows are hidden: by HideRows, a filter or a contracted node.
    bool Hiding() { return Grid->NumHiddenRows() > 0 || Grid->NumNodes() > 0 || Grid->FilterActive(); }

    void Register(std::vector<TChange>& Step) {
        if (DataRows().empty()) return;
        const Integer r = Any(DataRows()), c = Pick(2, Grid->ColCount() - 1);
        const String Id = Grid->Cells(1, r), Head = Grid->Cells(c, 0), Old = Grid->Cells(c, r), New = Value();
        Log << " edit(" << c << "," << r << ")";
        Undo->RegisterChange(Grid->RealColIndex(c), Grid->RealRowIndex(r), Old, New);
        Grid->SetCells(c, r, New);
        Model[Id][Head] = New;
        Step.push_back({Id, Head, Old, New});
    }
    void Registered(TStep Step) {
        History.resize(size_t(Level));
        History.push_back(std::move(Step));
        Level = Integer(History.size());
    }
    bool Waits(const TStep& Step) const {
        for (const TChange& C : Step)
            if (C.Head == Grouped) return true;
        return false;
    }
    void UndoStep() {
        Log << " undo";
        Undo->Undo();
        if (Level == 0 || Waits(History[size_t(Level - 1)])) return;
        const TStep& Step = History[size_t(--Level)];
        for (auto It = Step.rbegin(); It != Step.rend(); ++It)
            Model[It->Id][It->Head] = It->Old;
    }
    void RedoStep() {
        Log << " redo";
        Undo->Redo();
        if (Level == Integer(History.size()) || Waits(History[size_t(Level)])) return;
        for (const TChange& C : History[size_t(Level++)])
            Model[C.Id][C.Head] = C.New;
    }
    // The changes of records or columns that went leave the history, and
    // the steps left empty with them.
    void Forget(const std::function<bool(const TChange&)>& Gone) {
        TSteps Kept;
        Integer KeptLevel = 0;
        for (size_t i = 0; i < History.size(); ++i) {
            TStep Step;
            for (const TChange& C : History[i])
                if (!Gone(C)) Step.push_back(C);
            if (Step.empty()) continue;
            Kept.push_back(std::move(Step));
            if (Integer(i) < Level) ++KeptLevel;
        }
        History = std::move(Kept);
        Level = KeptLevel;
    }
    void RecordsLeft(const std::vector<String>& Ids) {
        for (const String& Id : Ids)
            Model.erase(Id);
        Forget([&](const TChange& C) { return !Model.count(C.Id); });
    }
    std::vector<String> IdsFrom(Integer r, Integer Count) {
        std::vector<String> Ids;
        for (Integer i = r; i < r + Count && i < Grid->RowCount(); ++i)
            Ids.push_back(Grid->Cells(1, i));
        return Ids;
    }

    // Hides or shows rows, the way a user or a program does.
    void HideOrShow() {
        const Integer Total = Grid->TotalRowCount();
        switch (Pick(0, 5)) {
        case 0: {
            const Integer From = Pick(1, Total - 1), To = std::min(From + Pick(0, 2), Total - 1);
            Log << " HideRows(" << From << "," << To << ")";
            Grid->HideRows(From, To);
            break;
        }
        case 1: {
            const Integer From = Pick(1, Total - 1), To = std::min(From + Pick(0, 3), Total - 1);
            Log << " UnHideRows(" << From << "," << To << ")";
            Grid->UnHideRows(From, To);
            break;
        }
        case 2:
            Log << " UnHideRowsAll";
            Grid->UnHideRowsAll();
            break;
        case 3:
            if (Grid->FilterActive()) {
                Log << " filter off";
                Grid->SetFilterActive(false);
            } else {
                const Integer c = Pick(2, Grid->ColCount() - 1);
                const bool Suppress = Pick(0, 1) == 1;
                const String Condition = Value();
                Log << " filter(" << c << "," << Utf8(Condition) << (Suppress ? ",suppress)" : ")");
                Grid->Filter()->Clear();
                Grid->Filter()->Add(c, Condition, foNONE);
                Grid->SetFilterType(Suppress ? ftSuppress : ftHide);
                Grid->SetFilterActive(true);
            }
            break;
        default:
            if (Grid->NumNodes() == 0) {
                if (Grid->FilterActive()) break;
                const Integer r = Pick(1, Total - 1), Span = Pick(2, 3);
                if (r + Span > Total) break;
                Log << " AddNode(" << r << "," << Span << ") contract";
                Grid->AddNode(r, Span);
                Grid->ContractNode(r);
            } else if (Pick(0, 2) == 0) {
                Log << " ExpandAll RemoveAllNodes";
                Grid->ExpandAll();
                Grid->RemoveAllNodes();
            } else {
                const bool Contract = Pick(0, 1) == 1;
                Log << (Contract ? " ContractAll" : " ExpandAll");
                if (Contract)
                    Grid->ContractAll();
                else
                    Grid->ExpandAll();
            }
            break;
        }
    }

    void DoStep() {
        const Integer Rows = Grid->RowCount();
        const bool IsGrouped = !Grouped.empty();
        // While rows are hidden the edits, undo and redo mix with hiding and
        // showing, sorts and the moves of displayed rows.
        if (!IsGrouped && Hiding() && Pick(0, 2) == 0) {
            HideOrShow();
            return;
        }
        if (Hiding() && Rows < 3) {
            HideOrShow();
            return;
        }
        const Integer Kind = Pick(0, IsGrouped ? 5 : 17);
        if (Kind >= 16 || (Hiding() && (Kind == 7 || Kind == 10 || Kind == 14))) {
            if (!IsGrouped) HideOrShow();
            return;
        }
        switch (Kind) {
        case 0:
        case 1: {
            TStep Step;
            Register(Step);
            Registered(std::move(Step));
            break;
        }
        case 2: {
            Log << " sequence";
            Undo->StartSequence();
            TStep Step;
            for (Integer n = Pick(1, 3); n > 0; --n)
                Register(Step);
            Undo->StopSequence();
            Registered(std::move(Step));
            break;
        }
        case 3:
            UndoStep();
            break;
        case 4:
            RedoStep();
            break;
        case 5: {
            const Integer c = Pick(1, Grid->ColCount() - 1);
            const TSortDirection Dir = Pick(0, 1) ? sdAscending : sdDescending;
            Log << " Sort(" << c << ")";
            if (IsGrouped) {
                Log << " UnGroup";
                Grid->UnGroup();
                Grouped.clear();
            } else
                Grid->Sort(c, Dir);
            break;
        }
        case 6: {
            const Integer r = Pick(1, Rows), n = Pick(1, 2);
            Log << " InsertRows(" << r << "," << n << ")";
            Grid->InsertRows(r, n);
            for (Integer i = r; i < r + n; ++i)
                NewRecord(i, false);
            break;
        }
        case 7: {
            if (DataRows().size() < 3) break;
            const Integer r = Pick(1, Rows - 1), n = std::min(Pick(1, 2), Rows - r);
            Log << " RemoveRows(" << r << "," << n << ")";
            const std::vector<String> Ids = IdsFrom(r, n);
            Grid->RemoveRows(r, n);
            RecordsLeft(Ids);
            break;
        }
        case 8: {
            const Integer From = Pick(1, Rows - 1), To = Pick(1, Rows - 1);
            Log << " MoveRow(" << From << "," << To << ")";
            Grid->MoveRow(From, To);
            break;
        }
        case 9: {
            const Integer A = Pick(1, Rows - 1), B = Pick(1, Rows - 1);
            Log << " SwapRows(" << A << "," << B << ")";
            Grid->SwapRows(A, B);
            break;
        }
        case 10: {
            const Integer Count = std::max<Integer>(Pick(Rows - 2, Rows + 2), 3);
            Log << " SetRowCount(" << Count << ")";
            const std::vector<String> Ids = IdsFrom(Count, Rows - Count);
            Grid->SetRowCount(Count);
            RecordsLeft(Ids);
            for (Integer r = Rows; r < Count; ++r)
                NewRecord(r, false);
            break;
        }
        case 11: {
            const Integer c = Pick(2, Grid->ColCount());
            Log << " InsertCols(" << c << ")";
            Grid->InsertCols(c, 1);
            const String Head = NewHead();
            Grid->SetCells(c, 0, Head);
            for (auto& [Id, Texts] : Model)
                Texts[Head] = String();
            break;
        }
        case 12: {
            if (Grid->ColCount() <= 3) break;
            const Integer c = Pick(2, Grid->ColCount() - 1);
            Log << " RemoveCols(" << c << ")";
            const String Head = Grid->Cells(c, 0);
            Grid->RemoveCols(c, 1);
            for (auto& [Id, Texts] : Model)
                Texts.erase(Head);
            Forget([&](const TChange& C) { return C.Head == Head; });
            break;
        }
        case 13: {
            const Integer From = Pick(2, Grid->ColCount() - 1), To = Pick(2, Grid->ColCount() - 1);
            Log << " MoveColumn(" << From << "," << To << ")";
            Grid->MoveColumn(From, To);
            break;
        }
        case 14: {
            if (Grid->ColCount() <= 3) break;
            const Integer c = Pick(2, Grid->ColCount() - 1);
            Log << " Group(" << c << ")";
            Grouped = Grid->Cells(c, 0);
            Grid->Group(c);
            break;
        }
        default: {
            const Integer c = Pick(1, Grid->ColCount() - 1);
            Log << " Sort(" << c << ")";
            Grid->Sort(c, Pick(0, 1) ? sdAscending : sdDescending);
            break;
        }
        }
    }

    // Every record, shown or hidden (read by real row).
    std::string Check() {
        std::ostringstream Fault;
        size_t Found = 0;
        for (Integer r = 1; r < Grid->TotalRowCount(); ++r) {
            const String Id = Grid->AllCells(1, r);
            if (!Model.count(Id)) continue;
            ++Found;
            for (Integer c = 2; c < Grid->ColCount(); ++c) {
                const String Head = Grid->Cells(c, 0), Got = Grid->AllCells(Grid->RealColIndex(c), r);
                const auto It = Model[Id].find(Head);
                if (It == Model[Id].end())
                    Fault << " " << Utf8(Id) << " has no column " << Utf8(Head);
                else if (It->second != Got)
                    Fault << " " << Utf8(Id) << "." << Utf8(Head) << " is " << Utf8(Got) << ", not "
                          << Utf8(It->second);
            }
        }
        if (Found != Model.size()) Fault << " " << Found << " records shown of " << Model.size();
        if (Undo->CanUndo() != (Level > 0)) Fault << " CanUndo differs";
        return Fault.str();
    }

    using TSteps = std::vector<TStep>;
    TTestCore* Grid;
    TKelGridUndoRedo* Undo;
    std::mt19937 Random;
    std::ostringstream Log;
    std::map<String, std::map<String, String>> Model;
    TSteps History;
    Integer Level = 0;
    // The head of the grouped column, empty when not grouped.
    String Grouped;
    Integer Ids = 0, Heads = 0;
};

// ---- Seeded chains of groupings ended every way ----

// Edits, undo and redo mixed with Group, SubGroup, UnGroup, SubUnGroup and
// the ways a grouping's header rows go besides (ClearAll, RemoveAllNodes,
// row counts and removals). Records carry ids (column 1, "r" + number) and
// columns heads (row 0); each change writes a text no cell had. Checked
// after every step: an undo or redo writes only into the cells its step's
// changes were made in (record and column), never throws, and on a grid
// neither grouped nor sub-grouped it is never kept waiting.
class TGroupingEndChain {
public:
    TGroupingEndChain(TTestCore* AGrid, TKelGridUndoRedo* AUndo, uint32_t Seed)
        : Grid(AGrid), Undo(AUndo), Random(Seed) {}

    std::string Run(Integer Steps) {
        Grid->SortSettings()->SetAutoSortForGrouping(Pick(0, 1) == 1);
        Grid->SetColCount(6);
        Grid->SetRowCount(9);
        Grid->SetCells(1, 0, u"id");
        for (Integer c = 2; c < 6; ++c)
            Grid->SetCells(c, 0, u"H" + IntToStr(c));
        for (Integer r = 1; r < 9; ++r)
            for (Integer c = 2; c < 6; ++c)
                Grid->SetCells(c, r, u"v" + IntToStr(Pick(0, 2)));
        Identify();
        for (Integer Step = 0; Step < Steps; ++Step) {
            try {
                DoStep();
            } catch (const std::exception& E) {
                return Log.str() + " -> throws " + E.what();
            }
            if (!Fault.empty()) return Log.str() + " -> " + Fault;
        }
        return std::string();
    }

private:
    using TCellKey = std::pair<String, String>; // record id, column head

    Integer Pick(Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, std::max(Lo, Hi))(Random);
    }
    Integer IdCol() { return HeadCol(Grid, u"id"); }
    bool Special(Integer r) { return Grid->IsNode(r) || Grid->IsSummary(r); }
    // Every record row gets an id (rows a header left, or new ones, a new
    // one), and every column a head: what a clear took is written back.
    void Identify() {
        for (Integer c = 1; c < Grid->ColCount(); ++c)
            if (Grid->Cells(c, 0).empty()) Grid->SetCells(c, 0, u"H" + IntToStr(++Heads + 100));
        const Integer C = IdCol();
        if (C < 0) return;
        std::set<String> Seen;
        for (Integer r = 1; r < Grid->RowCount(); ++r) {
            if (Special(r)) continue;
            const String Id = Grid->Cells(C, r);
            if (!Id.starts_with(u"r") || !Seen.insert(Id).second)
                Grid->SetCells(C, r, u"r" + IntToStr(++Ids));
            Seen.insert(Grid->Cells(C, r));
        }
    }
    std::map<TCellKey, String> Read() {
        std::map<TCellKey, String> Cells;
        const Integer C = IdCol();
        for (Integer r = 1; C >= 0 && r < Grid->RowCount(); ++r)
            if (!Special(r))
                for (Integer c = 1; c < Grid->ColCount(); ++c)
                    Cells[{Grid->Cells(C, r), Grid->Cells(c, 0)}] = Grid->Cells(c, r);
        return Cells;
    }
    bool Grouped() {
        if (Grid->GroupColumn() >= 0) return true;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) return true;
        return false;
    }
    // Runs an undo or redo, checking what it wrote.
    void Replay(bool Undoing) {
        Log << (Undoing ? " undo" : " redo");
        const Integer Level = Undo->Level();
        if (Undoing ? !Undo->CanUndo() : !Undo->CanRedo()) {
            Undoing ? Undo->Undo() : Undo->Redo();
            if (Undo->Level() != Level) Fault = "the level moved with nothing to replay";
            return;
        }
        // The cells the step's changes were made in, by the step's items.
        std::set<TCellKey> Own;
        const Integer First = Undoing ? Level - 1 : Level;
        for (Integer i = First; i >= 0 && i < Undo->Items()->Count();) {
            const TUndoRedoItem* Item = Undo->Items()->Items(i);
            if (!Item->IsMarker()) {
                const auto Where = Made.find(Item);
                if (Where != Made.end()) Own.insert(Where->second);
            }
            const bool Ends = Undoing ? Item->SequenceStart() || (!Item->IsMarker() && i == First)
                                      : Item->SequenceStop() || (!Item->IsMarker() && i == First);
            if (Ends) break;
            i += Undoing ? -1 : 1;
        }
        const bool Plain = !Grouped();
        const std::map<TCellKey, String> Before = Read();
        Undoing ? Undo->Undo() : Undo->Redo();
        const std::map<TCellKey, String> After = Read();
        for (const auto& [Key, Text] : After) {
            const auto Was = Before.find(Key);
            if (Was != Before.end() && Was->second != Text && !Own.count(Key)) {
                Fault = "wrote " + Utf8(Text) + " into " + Utf8(Key.first) + "." + Utf8(Key.second) +
                        ", a cell none of its changes was made in";
                return;
            }
        }
        if (Plain && Undo->Level() == Level) Fault = "kept waiting on a grid neither grouped nor sub-grouped";
    }
    void Edit() {
        const Integer C = IdCol();
        std::vector<Integer> Rows;
        for (Integer r = 1; C >= 0 && r < Grid->RowCount(); ++r)
            if (!Special(r) && Grid->Cells(C, r).starts_with(u"r")) Rows.push_back(r);
        if (Rows.empty() || Grid->ColCount() < 3) return;
        const Integer r = Rows[size_t(Pick(0, Integer(Rows.size()) - 1))];
        Integer c = Pick(1, Grid->ColCount() - 1);
        if (c == C) c = c + 1 < Grid->ColCount() ? c + 1 : c - 1;
        if (c < 1 || c == C) return;
        const String New = u"n" + IntToStr(++Texts);
        Log << " edit(" << c << "," << r << ")";
        Undo->RegisterChange(Grid->RealColIndex(c), Grid->RealRowIndex(r), Grid->Cells(c, r), New);
        Grid->SetCells(c, r, New);
        const TUndoRedoItem* Item = Undo->Items()->Items(Undo->Items()->Count() - 1);
        Made[Item] = {Grid->Cells(C, r), Grid->Cells(c, 0)};
    }
    void DoStep() {
        switch (Pick(0, 17)) {
        case 0:
        case 1:
            Edit();
            break;
        case 2:
            Log << " sequence";
            Undo->StartSequence();
            Edit();
            Edit();
            Undo->StopSequence();
            break;
        case 3:
        case 4:
            Replay(true);
            break;
        case 5:
            Replay(false);
            break;
        case 6: {
            const Integer c = Pick(2, Grid->ColCount() - 1);
            Log << " Group(" << c << ")";
            Grid->Group(c);
            break;
        }
        case 7: {
            const Integer c = Pick(1, Grid->ColCount() - 2);
            if (c == IdCol()) break;
            Log << " SubGroup(" << c << ")";
            Grid->SubGroup(c);
            break;
        }
        case 8:
            Log << " UnGroup";
            Grid->UnGroup();
            break;
        case 9: {
            const Integer c = Pick(1, Grid->ColCount() - 1);
            Log << " SubUnGroup(" << c << ")";
            Grid->SubUnGroup(c);
            break;
        }
        case 10:
            Log << " ClearAll";
            Grid->ClearAll();
            break;
        case 11:
            Log << " RemoveAllNodes";
            if (Pick(0, 1) == 1) Grid->ContractAll();
            Grid->RemoveAllNodes();
            break;
        case 12: {
            const Integer Count = Pick(1, Grid->RowCount() + 2);
            Log << " SetRowCount(" << Count << ")";
            Grid->SetRowCount(Count);
            break;
        }
        case 13: {
            if (Grid->RowCount() < 2) break;
            const Integer r = Pick(1, Grid->RowCount() - 1), n = Pick(1, Grid->RowCount() - r);
            Log << " RemoveRows(" << r << "," << n << ")";
            Grid->RemoveRows(r, n);
            break;
        }
        case 14: {
            const Integer r = Pick(1, Grid->RowCount()), n = Pick(1, 3);
            Log << " InsertRows(" << r << "," << n << ")";
            Grid->InsertRows(r, n);
            break;
        }
        case 15: {
            std::vector<Integer> Nodes;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                if (Grid->IsNode(r)) Nodes.push_back(r);
            if (Nodes.empty()) break;
            const Integer r = Nodes[size_t(Pick(0, Integer(Nodes.size()) - 1))];
            Log << " RemoveNode(" << r << ")";
            Grid->RemoveNode(Grid->RealRowIndex(r));
            break;
        }
        case 16: {
            // What it shows open is loaded back, maybe into contracted groups.
            Log << " LoadFromStream";
            TMemoryStream Stream;
            Grid->SaveToStream(&Stream);
            Stream.SetPosition(0);
            if (Pick(0, 1) == 1) Grid->ContractAll();
            Grid->LoadFromStream(&Stream);
            break;
        }
        default:
            if (Grid->NumNodes() > 0) {
                Log << " ExpandAll";
                Grid->ExpandAll();
            }
            break;
        }
        Grid->ExpandAll();
        Identify();
    }

    TTestCore* Grid;
    TKelGridUndoRedo* Undo;
    std::mt19937 Random;
    std::ostringstream Log;
    std::string Fault;
    // The record and column each change was made in, by its item.
    std::map<const TUndoRedoItem*, TCellKey> Made;
    Integer Ids = 0, Heads = 0, Texts = 0;
};

TEST_F(UndoFollowTest, SeededGroupingChainsNeverWriteIntoOtherRecordsNorWaitForever) {
    uint32_t First = 1, Seeds = 80;
    if (const char* S = std::getenv("UNDO_SEEDS")) Seeds = uint32_t(std::atoi(S));
    if (const char* S = std::getenv("UNDO_FIRST")) First = uint32_t(std::atoi(S));
    Integer Failed = 0;
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Undo->Reset();
        Grid->SetUndoRedo(Undo);
        const std::string Fault = TGroupingEndChain(Grid, Undo, Seed).Run(60);
        if (!Fault.empty() && ++Failed <= 3) ADD_FAILURE() << "seed " << Seed << ":" << Fault;
    }
    EXPECT_EQ(Failed, 0);
}

TEST_F(UndoFollowTest, SeededChainsUndoAndRedoIntoTheirRecords) {
    uint32_t First = 1, Seeds = 60;
    if (const char* S = std::getenv("UNDO_SEEDS")) Seeds = uint32_t(std::atoi(S));
    if (const char* S = std::getenv("UNDO_FIRST")) First = uint32_t(std::atoi(S));
    Integer Failed = 0;
    for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Undo->Reset();
        Grid->SetUndoRedo(Undo);
        const std::string Fault = TUndoChain(Grid, Undo, Seed).Run(8, 40);
        if (!Fault.empty() && ++Failed <= 3) ADD_FAILURE() << "seed " << Seed << ":" << Fault;
    }
    EXPECT_EQ(Failed, 0);
}

} // namespace
