// The grid's rich-text control: sub- and superscript of the selection, the
// edRichEdit editor growing its row while typing, and the vertical arrows
// as grid keys unless the grid wraps words.

#include "InputEditingSupport.h"

#include "grid/KelRichEdit.h"

using namespace winapi;

namespace {

// Drives the grid's rich-text editor with keys and reads back the editor, the cell and the row
// height. SetUp makes edRichEdit the kind of the grid's cells and empties cell 1,1; Open starts
// the edit with F2 and hands the test the control to work on. Sized gathers the rows reported by
// OnEndRowSize, so a test can tell a row that grew from one left alone.
class RichEditTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        Grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& E) { E = edRichEdit; };
        Grid->OnEndRowSize = [this](TObject*, Integer ARow) { Sized.push_back(ARow); };
        Grid->SetCells(1, 1, u"");
    }
    TKelRichEdit* Open() {
        Key(VK_F2);
        EXPECT_TRUE(Grid->EditMode());
        TKelRichEdit* E = Grid->InplaceRichEdit();
        EXPECT_EQ(Grid->EditCtrl(), E);
        EXPECT_TRUE(E->Focused());
        return E;
    }
    std::vector<Integer> Sized;
};

TEST_F(RichEditTest, TheEditorsSelectionChangesAreReportedWithTheEditorKind) {
    Integer Changes = 0;
    Grid->OnRichEditSelectionChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Grid);
        ++Changes;
    };
    TKelRichEdit* E = Open();
    EXPECT_EQ(Grid->CurrentEditor(), edRichEdit);
    E->SetText(u"abc");
    E->SetSelStart(3);
    // Setting the text and the caret may report changes of their own, so the count is taken after
    // them and the rise must come from the Left key.
    const Integer Before = Changes;
    Key(VK_LEFT);
    EXPECT_GT(Changes, Before);
}

} // namespace

TEST_F(RichEditTest, TheSelectionTakesTheOffsetItIsAskedFor) {
    auto* E = Create<TKelRichEdit>(Grid);
    E->SetParent(Grid);
    E->SetText(u"H2O and x2");
    struct Case {
        void (TKelRichEdit::*Set)();
        bool Normal, Sub, Super;
    };
    for (const Case& C : {Case{&TKelRichEdit::SelSuperscript, false, false, true},
                          Case{&TKelRichEdit::SelSubscript, false, true, false},
                          Case{&TKelRichEdit::SelNormal, true, false, false}}) {
        // Selects the "2" of "H2O and x2" again in each pass. The offset of the pass before is
        // still on it, so the last pass also shows SelNormal taking a subscript away.
        E->SetSelStart(1);
        E->SetSelLength(1);
        (E->*C.Set)();
        EXPECT_EQ(E->IsSelNormal(), C.Normal);
        EXPECT_EQ(E->IsSelSubscript(), C.Sub);
        EXPECT_EQ(E->IsSelSuperscript(), C.Super);
    }
    // The rest of the text keeps its offset.
    E->SetSelStart(1);
    E->SetSelLength(1);
    E->SelSuperscript();
    // Offset 9 is the last character, the "2" of "x2", which no call has touched.
    E->SetSelStart(9);
    E->SetSelLength(1);
    EXPECT_TRUE(E->IsSelNormal());
}

TEST_F(RichEditTest, TheEditorWritesItsRichTextBack) {
    TKelRichEdit* E = Open();
    Type(u"wet");
    // Giving the focus back to the grid is what ends the edit and stores the text; no Enter is
    // sent.
    Grid->SetFocus();
    Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(E->Visible());
    // A search from the end limited to position 0 can match just at the start, so this checks a
    // prefix: the cell holds RTF source, not plain "wet".
    EXPECT_EQ(Grid->Cells(1, 1).rfind(u"{\\rtf", 0), 0u);
    Grid->CellToRich(1, 1, E);
    EXPECT_EQ(E->Text(), u"wet");
}

TEST_F(RichEditTest, AThirdLineGrowsTheRowToTheRequestedHeightPlusTen) {
    Grid->SizeWhileTyping()->SetHeight(true);
    const Integer OneLine = Grid->RowHeights(1);
    TKelRichEdit* E = Open();
    Type(u"one\rtwo\rthree");
    ASSERT_EQ(E->Lines()->Count(), 3);
    ASSERT_FALSE(Sized.empty());
    // The row may be reported several times while the text grows, so the last entry is what
    // counts.
    EXPECT_EQ(Sized.back(), 1);
    EXPECT_GT(Grid->RowHeights(1), OneLine);
    // For a content height of 45 the row must be 55 and the editor 54, one pixel less than its
    // row.
    EXPECT_EQ(Grid->RowHeights(1), E->ContentSize().cy + 10);
    EXPECT_EQ(E->Height(), E->ContentSize().cy + 9);
}

TEST_F(RichEditTest, TheRowDoesNotGrowPastTheGridsBottom) {
    Grid->SizeWhileTyping()->SetHeight(true);
    Grid->SetBounds(0, 0, 500, 50);
    Pump();
    const Integer OneLine = Grid->RowHeights(1);
    TKelRichEdit* E = Open();
    Type(u"one\rtwo\rthree");
    // The text still gets its third line, so the unchanged row is due to the grid's height and not
    // to lost keys.
    ASSERT_EQ(E->Lines()->Count(), 3);
    EXPECT_TRUE(Sized.empty());
    EXPECT_EQ(Grid->RowHeights(1), OneLine);
}

TEST_F(RichEditTest, UpAndDownStayInTheEditorOnlyWhenTheGridWrapsWords) {
    struct Case {
        bool WordWrap;
        Integer RowAfterDown;
        bool EditingAfterDown;
    };
    for (const Case& C : {Case{true, 1, true}, Case{false, 2, false}}) {
        SCOPED_TRACE(C.WordWrap);
        Grid->SetWordWrap(C.WordWrap);
        Grid->FocusCell(1, 1);
        Pump();
        Open();
        Key(VK_DOWN);
        EXPECT_EQ(Grid->Row(), C.RowAfterDown);
        EXPECT_EQ(Grid->EditMode(), C.EditingAfterDown);
        // In the wrapping case the editor is still open here and has to be closed before the next
        // case starts.
        if (Grid->EditMode()) Key(VK_ESCAPE);
        Grid->SetFocus();
        Pump();
    }
}

// A cell of plain text opens as that text; leaving it unchanged, or with
// Escape after a change, keeps the cell as it was.
TEST_F(RichEditTest, APlainTextCellOpensAsItsTextAndIsKeptUnlessChanged) {
    Grid->SetWordWrap(false);
    for (const char16_t* Start : {u"5", u"", u"plain words"}) {
        SCOPED_TRACE(String(Start).size());
        Grid->SetCells(1, 1, Start);
        TKelRichEdit* E = Open();
        EXPECT_TRUE(E->Visible());
        EXPECT_EQ(E->Text(), String(Start));
        Key(VK_RIGHT);
        Key(VK_DOWN);
        EXPECT_EQ(Grid->Row(), 2);
        EXPECT_FALSE(E->Visible());
        // An edit without a change must not turn the plain string into RTF, the form in which
        // typed text is stored.
        EXPECT_EQ(Grid->Cells(1, 1), String(Start));
        Grid->FocusCell(1, 1);
        Pump();
        Open();
        Type(u"x");
        Key(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), String(Start));
        Grid->FocusCell(1, 1);
        Pump();
    }
}
