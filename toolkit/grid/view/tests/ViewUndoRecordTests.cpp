// Undo and redo write into the record a change was made in while rows are
// hidden, whichever way the change came (a program's registered edit, a
// check box, the editor, a cut, a paste) and whichever way the rows were
// hidden (HideRows, a hiding or a suppressing filter, a contracted node),
// before the change, between it and its undo, or the record itself.

#include "ViewTestSupport.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "vcl/Clipbrd.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"

#include <functional>

namespace {

class UndoRecordTest : public ViewTest {
public:
    // Records "r1" .. "r8" in rows 1 .. 8: column 1 the id, 2 the text
    // "t" + number, 3 an unchecked box, 4 the filter key.
    void NewGrid() {
        if (Undo) Free(Undo);
        if (Grid) Free(Grid);
        Grid = Create<TTestGrid>(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 300);
        Grid->SetColCount(5);
        Grid->SetRowCount(9);
        Grid->SetOptions(Grid->Options() + TGridOptions{goEditing, goRangeSelect});
        Undo = Create<TKelGridUndoRedo>(Form);
        Grid->SetUndoRedo(Undo);
        for (Integer r = 1; r < 9; ++r) {
            Grid->SetCells(1, r, u"r" + IntToStr(r));
            Grid->SetCells(2, r, u"t" + IntToStr(r));
            Grid->AddCheckBox(3, r, false, false);
            Grid->SetCells(4, r, u"yes");
        }
    }
    void Select(Integer c, Integer r) { Grid->SetSelection(TGridRect{c, r, c, r}); }
    THeadlessBackend& Input() { return static_cast<THeadlessBackend&>(Backend()); }
    void Key(Integer VirtualKey) {
        Input().TypeKey(VirtualKey);
        Pump();
    }
    // The user edits cell (c, r): F2, types Text after what is there, Enter.
    void EditCell(Integer c, Integer r, const String& Text) {
        Show();
        Grid->SetFocus();
        Pump();
        Grid->FocusCell(c, r);
        Pump();
        Key(winapi::VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        Key(winapi::VK_END);
        Input().TypeText(Text);
        Pump();
        Key(winapi::VK_RETURN);
        ASSERT_FALSE(Grid->EditMode());
    }
    void ShowAll() {
        Grid->SetFilterActive(false);
        Grid->ExpandAll();
        Grid->UnHideRowsAll();
    }

    TKelGridUndoRedo* Undo = nullptr;
};

// A change to the record in real row Real (displayed now): what the record
// then holds in column Col (text column 2).
struct TChangeRoute {
    const char* Name;
    Integer Col;
    const char16_t* Result;
    std::function<void(UndoRecordTest&, TTestGrid*, Integer Shown)> Change;
};

// Hides the real rows From .. To.
struct THideRoute {
    const char* Name;
    std::function<void(TTestGrid*, Integer From, Integer To)> Hide;
};

TEST_F(UndoRecordTest, UndoAndRedoWriteIntoTheRecordWhateverIsHidden) {
    const TChangeRoute Changes[] = {
        {"a program's registered edit", 2, u"NEW",
         [](UndoRecordTest&, TTestGrid* G, Integer D) {
             G->UndoRedo()->RegisterChange(2, G->RealRowIndex(D), G->Cells(2, D), u"NEW");
             G->SetCells(2, D, u"NEW");
         }},
        // Undo unchecks the box again, redo checks it; its text stays.
        {"a check box toggle", 3, nullptr,
         [](UndoRecordTest&, TTestGrid* G, Integer D) { G->ToggleCheckBox(3, D); }},
        {"a paste onto a check box", 3, nullptr,
         [](UndoRecordTest& T, TTestGrid* G, Integer D) {
             Clipboard()->SetAsText(G->CheckTrue());
             T.Select(3, D);
             G->PasteSelectionFromClipboard();
         }},
        {"the editor", 2, u"t5X", [](UndoRecordTest& T, TTestGrid*, Integer D) { T.EditCell(2, D, u"X"); }},
        {"a cut", 2, u"",
         [](UndoRecordTest& T, TTestGrid* G, Integer D) {
             T.Select(2, D);
             G->CutSelectionToClipboard();
         }},
        {"a paste", 2, u"NEW",
         [](UndoRecordTest& T, TTestGrid* G, Integer D) {
             Clipboard()->SetAsText(u"NEW");
             T.Select(2, D);
             G->PasteSelectionFromClipboard();
         }},
    };
    const THideRoute Hidings[] = {
        {"HideRows", [](TTestGrid* G, Integer From, Integer To) { G->HideRows(From, To); }},
        {"a hiding filter",
         [](TTestGrid* G, Integer From, Integer To) {
             for (Integer r = From; r <= To; ++r)
                 G->SetAllCells(4, r, u"no");
             G->Filter()->Clear();
             G->Filter()->Add(4, u"yes", foNONE);
             G->SetFilterType(ftHide);
             G->SetFilterActive(true);
         }},
        {"a suppressing filter",
         [](TTestGrid* G, Integer From, Integer To) {
             for (Integer r = From; r <= To; ++r)
                 G->SetAllCells(4, r, u"no");
             G->Filter()->Clear();
             G->Filter()->Add(4, u"yes", foNONE);
             G->SetFilterType(ftSuppress);
             G->SetFilterActive(true);
         }},
        {"a contracted node",
         [](TTestGrid* G, Integer From, Integer To) {
             G->AddNode(From - 1, To - From + 2);
             G->ContractNode(From - 1);
         }},
    };
    // When the rows go out of view: 0 before the change (and back before
    // the undo when ShowFirst), 1 between the change and the undo; with
    // Itself the record's own row goes.
    const struct {
        const char* Name;
        bool Before, ShowFirst, Itself;
    } Moments[] = {
        {"rows above hidden throughout", true, false, false},
        {"rows above hidden for the change, shown for the undo", true, true, false},
        {"rows above hidden after the change", false, false, false},
        {"the record hidden after the change", false, false, true},
    };
    const Integer Real = 5;
    for (const bool Redone : {false, true})
        for (const auto& Change : Changes)
            for (const auto& Hiding : Hidings)
                for (const auto& Moment : Moments) {
                    SCOPED_TRACE(std::string(Change.Name) + ", " + Hiding.Name + ", " + Moment.Name +
                                 (Redone ? ", redone" : ", undone"));
                    NewGrid();
                    const auto Hide = [&] {
                        if (Moment.Itself)
                            Hiding.Hide(Grid, Real, Real);
                        else
                            Hiding.Hide(Grid, 2, 3);
                    };
                    if (Moment.Before) Hide();
                    Change.Change(*this, Grid, Grid->DisplRowIndex(Real));
                    if (Moment.ShowFirst) ShowAll();
                    if (!Moment.Before) Hide();
                    ASSERT_TRUE(Undo->CanUndo());
                    Undo->Undo();
                    if (Redone) Undo->Redo();
                    ShowAll();
                    ASSERT_EQ(Grid->RowCount(), 9);
                    for (Integer r = 1; r < 9; ++r) {
                        const bool Changed = Redone && r == Real;
                        ASSERT_EQ(Utf8(Grid->Cells(1, r)), "r" + std::to_string(r));
                        EXPECT_EQ(Utf8(Grid->Cells(2, r)),
                                  Changed && Change.Col == 2 ? Utf8(Change.Result) : "t" + std::to_string(r))
                            << "record " << r;
                        EXPECT_EQ(Grid->Cells(3, r), String()) << "record " << r;
                        EXPECT_EQ(Grid->IsChecked(3, r), Changed && Change.Col == 3) << "record " << r;
                    }
                }
}

// A cut clears the cells it copied (the shown columns), with a column
// hidden before them too, and its undo writes them back there.
TEST_F(UndoRecordTest, ACutWithAColumnHiddenClearsAndRestoresTheCellsItCopied) {
    for (const bool Whole : {false, true}) {
        SCOPED_TRACE(Whole ? "CutToClipboard" : "CutSelectionToClipboard");
        NewGrid();
        Grid->HideColumn(1); // the ids
        if (Whole) {
            Grid->CutToClipboard();
        } else {
            Select(1, 5); // the text of record 5
            Grid->CutSelectionToClipboard();
            EXPECT_EQ(Clipboard()->AsText(), u"t5");
        }
        Grid->UnHideColumnsAll();
        EXPECT_EQ(Grid->Cells(1, 5), u"r5");
        EXPECT_EQ(Grid->Cells(2, 5), u"");
        EXPECT_EQ(Grid->Cells(4, 5), Whole ? u"" : u"yes");
        if (!Whole) {
            Undo->Undo();
            EXPECT_EQ(Grid->Cells(2, 5), u"t5");
            EXPECT_EQ(Grid->Cells(1, 5), u"r5");
        }
    }
}

} // namespace
