// Undo and redo of single changes and sequences, the linear history,
// trimming by MaxLevel and the check-box path.

#include "BaseGridTestSupport.h"
#include "gridbase/UndoRedo.h"

#include <functional>

namespace {

// Exercises a grid's undo and redo history by making changes through a history object attached to
// the grid and comparing cell texts, check-box states and the history's level. SetUp attaches the
// history to the grid of the base fixture, and Edit registers a change before writing the cell, so
// that a step back finds the earlier text. The level counts the items in effect, sequence markers
// included, and undo and redo move it over one change or one whole sequence. Later tests renumber
// the recorded rows and columns and compare the history as a string built by Shape.
class UndoRedoTest : public BaseGridTest {
protected:
    // The base SetUp has to run first, because Form and Grid are used right after it.
    void SetUp() override {
        BaseGridTest::SetUp();
        Undo = Create<TKelGridUndoRedo>(Form);
        Grid->SetUndoRedo(Undo);
    }
    // Writes a cell and registers the change, as the string grid does.
    void Edit(Integer Col, Integer Row, const String& Value) {
        // The old text is read from the cell here, so this must come before SetCells; the other
        // way round both texts would be the new one and an undo would change nothing.
        Undo->RegisterChange(Col, Row, Grid->Cells(Col, Row), Value);
        Grid->SetCells(Col, Row, Value);
    }
    TKelGridUndoRedo* Undo = nullptr;
};

TEST_F(UndoRedoTest, SingleChangesFollowedByTheCurrentCell) {
    Edit(1, 1, u"a");
    Edit(2, 3, u"b");
    std::vector<std::string> Events;
    // On an undo Orig is the text being replaced and New the text put back, so taking back "b"
    // from a cell that was empty logs "2,3:b>". OnRedo stays unset, which is why the redo below
    // adds no event.
    Undo->OnUndo = [&](TObject*, TBaseGrid*, Integer Col, Integer Row, const String& Orig, const String& New) {
        Events.push_back(std::to_string(Col) + "," + std::to_string(Row) + ":" + Utf8(Orig) + ">" + Utf8(New));
    };
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(2, 3), u"");
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_TRUE(Undo->CanRedo());
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(2, 3), u"b");
    Undo->Undo();
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"");
    EXPECT_FALSE(Undo->CanUndo());
    Undo->Undo(); // nothing left
    EXPECT_EQ(Events, (std::vector<std::string>{"2,3:b>", "2,3:b>", "1,1:a>"}));
}

TEST_F(UndoRedoTest, SequencesUndoAndRedoAsOneStep) {
    Undo->StartSequence();
    Edit(1, 1, u"x");
    Edit(2, 1, u"y");
    Undo->StopSequence();
    Edit(3, 1, u"z");
    // Start marker, two changes, stop marker and the single change make 5 items.
    EXPECT_EQ(Undo->Level(), 5);
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(3, 1), u"");
    EXPECT_EQ(Undo->Level(), 4);
    // The step begins at the stop marker and runs back to the start marker, taking the level from
    // 4 to 0.
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"");
    EXPECT_EQ(Grid->Cells(2, 1), u"");
    EXPECT_EQ(Undo->Level(), 0);
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(1, 1), u"x");
    EXPECT_EQ(Grid->Cells(2, 1), u"y");
    EXPECT_EQ(Grid->Cells(3, 1), u"");
    EXPECT_EQ(Undo->Level(), 4);
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(3, 1), u"z");
    EXPECT_FALSE(Undo->CanRedo());
}

TEST_F(UndoRedoTest, AChangeAfterAnUndoDropsTheUndoneItems) {
    Edit(1, 1, u"a");
    Edit(1, 1, u"b");
    Undo->Undo();
    // Registering at level 1 of 2 cuts off the undone "b" item before "c" is added, so the count
    // stays 2. Edit reads "a" as the old text, which the next undo brings back.
    Edit(1, 1, u"c");
    EXPECT_EQ(Undo->Items()->Count(), 2);
    EXPECT_FALSE(Undo->CanRedo());
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"a");
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"");
}

TEST_F(UndoRedoTest, MaxLevelTrimsWholeSteps) {
    Undo->SetMaxLevel(3);
    for (const Char* Text : {u"1", u"2", u"3", u"4"})
        Edit(1, 1, Text);
    // The oldest change, from empty to "1", was dropped, so the three that are left lead back to
    // "1" and no further.
    EXPECT_EQ(Undo->Items()->Count(), 3);
    Undo->Undo();
    Undo->Undo();
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"1");
    EXPECT_FALSE(Undo->CanUndo());

    // A sequence goes as a whole: no orphan stop marker is left behind.
    Undo->Reset();
    Undo->SetMaxLevel(4);
    Undo->StartSequence();
    Edit(2, 2, u"s1");
    Edit(3, 2, u"s2");
    Undo->StopSequence();
    // This is a fifth item under a limit of 4. Dropping the start marker alone would satisfy the
    // limit, yet all four items of the sequence go.
    Edit(4, 2, u"t");
    EXPECT_EQ(Undo->Items()->Count(), 1);
    EXPECT_FALSE(Undo->Items()->Items(0)->SequenceStop());
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(4, 2), u"");
    EXPECT_EQ(Undo->Level(), 0);
}

TEST_F(UndoRedoTest, OpenOrOrphanMarkersStayInRange) {
    Edit(1, 1, u"a");
    Undo->StartSequence(); // never closed
    // One step passes the open start marker and also takes back the change before it, from level 2
    // to 0.
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"");
    EXPECT_EQ(Undo->Level(), 0);
    Undo->Redo();
    Undo->Redo();
    EXPECT_EQ(Undo->Level(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"a");
}

// A toggle sets the box back and forth, single or in a sequence, and leaves
// the cell's text alone; a text edit of a cell with a box writes its text.
TEST_F(UndoRedoTest, CheckBoxTogglesReplayTheirStateAndKeepTheText) {
    enum TStep { Undo1, Redo1 };
    const std::vector<std::vector<TStep>> Runs = {{Undo1}, {Undo1, Redo1}, {Undo1, Redo1, Undo1}};
    // Two groupings, two ways to hold the history and three runs make 12 passes over the same grid
    // and history, hence the clean-up at the top of the loop body.
    for (bool Sequence : {false, true})
        for (bool Restored : {false, true})
            for (const auto& Run : Runs) {
                SCOPED_TRACE(testing::Message() << "sequence " << Sequence << " restored history " << Restored
                                                << " steps " << Run.size());
                Undo->Reset();
                Grid->CheckStates.clear();
                Grid->CheckCells[{2, 2}] = Grid->CheckCells[{3, 4}] = true;
                Grid->SetCells(2, 2, u"keep");
                Grid->SetCells(3, 4, u"");
                if (Sequence) Undo->StartSequence();
                // Registering records the toggle without setting the box, as the empty CheckStates
                // further down shows. "N" and "Y" must not end up in the cell when the toggle is
                // replayed.
                Undo->RegisterCheckBoxChange(2, 2, cbUnchecked, cbChecked, u"N", u"Y");
                Undo->RegisterCheckBoxChange(3, 4, cbChecked, cbGrayed, u"Y", u"");
                if (Sequence) Undo->StopSequence();
                Edit(2, 2, u"edited"); // a text change on a cell with a box
                if (Restored) Undo->RestoreHistory(Undo->History());
                // Takes back just the text edit, which lies on top of the toggles. The level is
                // then 4 with sequence markers or 2 without.
                Undo->Undo();
                EXPECT_EQ(Grid->Cells(2, 2), u"keep");
                EXPECT_TRUE(Grid->CheckStates.empty());
                bool Done = true; // the toggles are in effect
                for (TStep Step : Run) {
                    if (Step == Undo1) {
                        Undo->Undo();
                        // Two single toggles need two steps, a sequence needs one.
                        if (!Sequence && Done) Undo->Undo();
                        Done = false;
                    } else {
                        Undo->Redo();
                        if (!Sequence) Undo->Redo();
                        Done = true;
                    }
                }
                // Undoing sets the first state passed to RegisterCheckBoxChange and redoing the
                // second.
                const auto Want =
                    Done ? std::map<std::pair<Integer, Integer>, TCheckBoxState>{{{2, 2}, cbChecked},
                                                                                 {{3, 4}, cbGrayed}}
                         : std::map<std::pair<Integer, Integer>, TCheckBoxState>{{{2, 2}, cbUnchecked},
                                                                                 {{3, 4}, cbChecked}};
                EXPECT_EQ(Grid->CheckStates, Want);
                EXPECT_EQ(Grid->Cells(2, 2), u"keep");
                EXPECT_EQ(Grid->Cells(3, 4), u"");
                EXPECT_EQ(Undo->Level(), Done ? (Sequence ? 4 : 2) : 0);
            }
}

TEST_F(UndoRedoTest, CheckBoxEventsNameTheStates) {
    Grid->SetCells(2, 2, u"keep");
    Undo->RegisterCheckBoxChange(2, 2, cbUnchecked, cbChecked, u"N", u"Y");
    std::vector<std::string> Events;
    const auto Log = [&](TObject*, TBaseGrid*, Integer Col, Integer Row, const String& Orig,
                         const String& New) {
        Events.push_back(std::to_string(Col) + "," + std::to_string(Row) + ":" + Utf8(Orig) + ">" +
                         Utf8(New));
    };
    Undo->OnUndo = Log;
    Undo->OnRedo = Log;
    Undo->Undo();
    Undo->Redo();
    // For a toggle the first text is what the cell shows, "keep", and the second names the state
    // reached: "N" after the undo, "Y" after the redo.
    EXPECT_EQ(Events, (std::vector<std::string>{"2,2:keep>N", "2,2:keep>Y"}));
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(UndoRedoTest, NothingHappensWithoutAGrid) {
    Edit(1, 1, u"a");
    Grid->SetUndoRedo(nullptr);
    EXPECT_EQ(Undo->Grid(), nullptr);
    // With no grid to write to, the step is not taken and the change still counts as in effect.
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 1);
}

// The history as (col,row) per change and "[" "]" for the markers, with the
// level as "|".
std::string Shape(const TKelGridUndoRedo* Undo) {
    std::string S;
    for (Integer I = 0; I <= Undo->Items()->Count(); ++I) {
        if (I == Undo->Level()) S += "|";
        if (I == Undo->Items()->Count()) break;
        const TUndoRedoItem* Item = Undo->Items()->Items(I);
        S += Item->SequenceStart()  ? "["
             : Item->SequenceStop() ? "]"
                                    : "(" + std::to_string(Item->Col()) + "," + std::to_string(Item->Row()) +
                                          (Item->Parked() ? "p" : "") + ")";
    }
    return S;
}

TEST_F(UndoRedoTest, ChangesFollowTheirRowsAndColumnsAndLeaveWithThem) {
    struct TCase {
        const char* Name;
        std::function<void(TKelGridUndoRedo*)> Edit;
        std::string Want;
    };
    // Row 2 goes, the rows after it close up.
    const auto RowGone = [](TKelGridUndoRedo* U) {
        // The mapping returns the new number, or -1 for a row that is gone: 1 stays 1, 2 gives -1,
        // 3 gives 2 and 4 gives 3.
        U->FollowRows([](Integer r) { return r == 2 ? -1 : r > 2 ? r - 1 : r; });
    };
    const std::vector<TCase> Cases = {
        {"rows renumbered", [](TKelGridUndoRedo* U) { U->FollowRows([](Integer r) { return 9 - r; }); },
         "(1,8)[(2,7)(3,6)](1,5)|(2,6)"},
        {"a row went", RowGone, "(1,1)[(3,2)](1,3)|(2,2)"},
        {"a column went",
         [](TKelGridUndoRedo* U) { U->FollowCols([](Integer c) { return c == 1 ? -1 : c; }); },
         "[(2,2)(3,3)]|(2,3)"},
        {"a sequence emptied",
         [](TKelGridUndoRedo* U) { U->FollowCols([](Integer c) { return c >= 2 ? -1 : c; }); },
         "(1,1)(1,4)|"},
        {"a parked column stays out of column edits",
         [](TKelGridUndoRedo* U) {
             // The parked (2,2) and (2,3) keep column 2 and get the "p", while (3,3) is moved to
             // column 2 by the mapping.
             U->ParkColumn(2);
             U->FollowCols([](Integer c) { return c > 2 ? c - 1 : c; });
         },
         "(1,1)[(2,2p)(2,3)](1,4)|(2,3p)"},
        {"a parked column comes back",
         [](TKelGridUndoRedo* U) {
             U->ParkColumn(2);
             U->FollowCols([](Integer c) { return c > 2 ? c + 1 : c; });
             // The mapping has turned column 3 into 4 and passed over the parked changes, which
             // take column 5 here and lose their mark.
             U->ReturnColumn(5);
         },
         "(1,1)[(5,2)(4,3)](1,4)|(5,3)"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Undo->Reset();
        Edit(1, 1, u"a");
        Undo->StartSequence();
        Edit(2, 2, u"b");
        Edit(3, 3, u"c");
        Undo->StopSequence();
        Edit(1, 4, u"d");
        Edit(2, 3, u"e");
        // Leaves (2,3) beyond the level, so the cases cover an undone item as well as those in
        // effect.
        Undo->Undo();
        ASSERT_EQ(Shape(Undo), "(1,1)[(2,2)(3,3)](1,4)|(2,3)");
        Case.Edit(Undo);
        EXPECT_EQ(Shape(Undo), Case.Want);
    }
}

TEST_F(UndoRedoTest, UndoAndRedoWaitForAParkedChange) {
    Edit(1, 1, u"a");
    Undo->StartSequence();
    Edit(2, 1, u"b");
    Edit(3, 1, u"c");
    Undo->StopSequence();
    Undo->ParkColumn(2);
    Undo->Undo();
    // One change of the sequence is parked, so none of it is undone, not even (3,1), and the level
    // stays at 5.
    EXPECT_EQ(Undo->Level(), 5);
    EXPECT_EQ(Grid->Cells(3, 1), u"c");
    Undo->ReturnColumn(2);
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_EQ(Grid->Cells(2, 1), u"");
    Undo->ParkColumn(3);
    // The same holds forwards: (3,1) is parked, so (2,1) is not redone either.
    Undo->Redo();
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_EQ(Grid->Cells(2, 1), u"");
    // The change at (1,1) lies outside the sequence and is not parked, so it can still be undone.
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 1), u"");
    EXPECT_EQ(Undo->Level(), 0);
    // The parked mark goes through a kept history.
    const TKelGridUndoRedo::THistory Kept = Undo->History();
    Undo->Reset();
    Undo->RestoreHistory(Kept);
    EXPECT_EQ(Shape(Undo), "|(1,1)[(2,1)(3,1p)]");
}

} // namespace
