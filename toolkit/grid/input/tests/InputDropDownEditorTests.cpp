// The drop-down editors: each kind set up from its cell, changed and written
// back; Esc, the key protocol, the typed start character, the colour and
// image pickers, the editor getters and the maker of the kel-grid kind.

#include "InputEditingSupport.h"

#include "grid/GridDropDownEditors.h"
#include "graphics/ImageList.h"

#include <functional>

using namespace winapi;

namespace {

// The fixture for these tests. The grid's editor-type handler is installed once and looks up
// EditKind on each call, so a test switches kinds by assigning the field before an edit opens,
// with no need for a new handler.
class DropDownEditorTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // Column and row are ignored: whichever cell is edited gets the kind held in EditKind, so
        // an edit that moves on to a neighbour uses the same kind there.
        Grid->OnGetEditorType = [this](TObject*, Integer, Integer, TEditorType& Kind) { Kind = EditKind; };
    }
    // Opens the editor of the kind on cell (1, 1) holding Text.
    TKelCustomDropDown* Open(TEditorType Kind, const String& Text) {
        // Both the kind and the text go in before F2, because the handler reads EditKind and the
        // editor takes its start value while the edit opens. F2 acts on the current cell and Open
        // doesn't move it, so a caller that has left (1, 1) has to return there first.
        EditKind = Kind;
        Grid->SetCells(1, 1, Text);
        Key(VK_F2);
        EXPECT_TRUE(Grid->EditMode());
        // The cast gives null both when no editor opened and when one of another class did. A
        // function that returns a value can't use the ASSERT macros, so the failure is only
        // recorded here, and callers that use the pointer check it again with ASSERT_NE.
        auto* Editor = dynamic_cast<TKelCustomDropDown*>(Grid->EditCtrl());
        EXPECT_NE(Editor, nullptr);
        if (Editor) {
            EXPECT_TRUE(Editor->Visible());
            EXPECT_TRUE(Editor->Focused());
        }
        return Editor;
    }
    TEditorType EditKind = edNormal;
};

// One row of the table: Start is written to the cell, Shown reads the opened editor back as a
// string, Change alters the value through that kind's own setter, and Stored is the cell text
// expected after Enter.
struct TKindCase {
    const char* Name;
    TEditorType Kind;
    String Start;
    // What the editor shows for the start text.
    std::function<String(TTestInput*)> Shown;
    std::function<void(TTestInput*)> Change;
    // Not always the text given to Change: the memo takes "one\ntwo" and stores it with \r\n, and
    // the calculator takes "15" and stores "15.00".
    String Stored;
};

// The picker counts these from 0, so a cell holding "Two" shows as index 1, and choosing index 2
// stores "Three".
void AddDetailItems(TTestInput* G) {
    for (const char16_t* Caption : {u"One", u"Two", u"Three"})
        G->DetailPickerDropDown()->Items()->Add()->SetCaption(Caption);
}

// Each item carries a list of texts, and one is added to each. "Beta" is the second item and so
// shows as index 1.
void AddGridItems(TTestInput* G) {
    for (const char16_t* Text : {u"Alpha", u"Beta", u"Gamma"})
        G->GridDropDown()->Items()->Add()->Text()->Add(Text);
}

} // namespace

TEST_F(DropDownEditorTest, EachKindStartsFromTheCellAndWritesItsValueBack) {
    const TKindCase Cases[] = {
        {"trackbar", edTrackbarDropDown, u"3",
         [](TTestInput* G) { return IntToStr(G->TrackbarDropDown()->Position()); },
         [](TTestInput* G) { G->TrackbarDropDown()->SetPosition(7); }, u"7"},
        {"memo", edMemoDropDown, u"first",
         [](TTestInput* G) { return G->MemoDropDown()->MemoValue(); },
         [](TTestInput* G) { G->MemoDropDown()->SetMemoValue(u"one\ntwo"); }, u"one\r\ntwo"},
        {"calculator", edCalculatorDropDown, u"12",
         [](TTestInput* G) { return G->CalculatorDropDown()->Text(); },
         [](TTestInput* G) { G->CalculatorDropDown()->SetText(u"15"); }, u"15.00"},
        {"time picker", edTimePickerDropDown, u"10:30:15",
         [](TTestInput* G) { return G->TimePickerDropDown()->Text(); },
         [](TTestInput* G) { G->TimePickerDropDown()->SetText(u"11:45:00"); }, u"11:45:00"},
        {"detail", edDetailDropDown, u"Two",
         [](TTestInput* G) { return IntToStr(G->DetailPickerDropDown()->ItemIndex()); },
         [](TTestInput* G) { G->DetailPickerDropDown()->SetItemIndex(2); }, u"Three"},
        {"grid", edGridDropDown, u"Beta",
         [](TTestInput* G) { return IntToStr(G->GridDropDown()->ItemIndex()); },
         [](TTestInput* G) { G->GridDropDown()->SetText(u"Gamma"); }, u"Gamma"},
        {"control", edControlDropDown, u"plain",
         [](TTestInput* G) { return G->ControlDropDown()->Text(); },
         [](TTestInput* G) { G->ControlDropDown()->SetText(u"changed"); }, u"changed"},
    };
    // Matched to Cases by position: a case added or moved there needs its entry added or moved
    // here. The two entries of "1" are the indexes of "Two" and "Beta", not texts.
    const String Expected[] = {u"3", u"first", u"12", u"10:30:15", u"1", u"1", u"plain"};
    // The items have to exist before the detail and grid editors open, since those find their
    // start index by looking for the cell's text among them.
    AddDetailItems(Grid);
    AddGridItems(Grid);
    Integer i = 0;
    for (const TKindCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TKelCustomDropDown* Editor = Open(Case.Kind, Case.Start);
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(Case.Shown(Grid), Expected[i++]);
        // The change goes through the grid's getter for the kind, not through Editor, whose base
        // type lacks setters such as SetPosition and SetItemIndex.
        Case.Change(Grid);
        Key(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_FALSE(Editor->Visible());
        EXPECT_FALSE(Editor->Enabled());
        EXPECT_EQ(Grid->Cells(1, 1), Case.Stored);
        // Open edits the current cell, so (1, 1) is made current again before the next kind,
        // wherever Enter left it.
        Grid->FocusCell(1, 1);
        Pump();
    }
}

TEST_F(DropDownEditorTest, EscapePutsTheCellBack) {
    const TEditorType Kinds[] = {edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edControlDropDown};
    for (TEditorType Kind : Kinds) {
        SCOPED_TRACE(Integer(Kind));
        TKelCustomDropDown* Editor = Open(Kind, u"5");
        ASSERT_NE(Editor, nullptr);
        // The start text "5" suits the numeric kinds as well as the text ones. The typed 9 gives
        // Esc something to undo, and the memo also has its whole value replaced.
        Type(u"9");
        if (Kind == edMemoDropDown) Grid->MemoDropDown()->SetMemoValue(u"other");
        Key(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_FALSE(Editor->Visible());
        EXPECT_EQ(Grid->Cells(1, 1), u"5");
        EXPECT_TRUE(Grid->Focused());
    }
}

// Escape in an open pop-up cancels both: the pop-up closes with its value
// put back, and the edit ends with the cell as it was, whichever key moved
// the value before and whatever kind of drop-down edits the cell.
TEST_F(DropDownEditorTest, EscapeInAnOpenPopupClosesItAndCancelsTheEdit) {
    AddDetailItems(Grid);
    AddGridItems(Grid);
    const struct {
        const char* Name;
        TEditorType Kind;
        const char16_t* Start;
    } Kinds[] = {
        {"trackbar", edTrackbarDropDown, u"3"},    {"memo", edMemoDropDown, u"first"},
        {"calculator", edCalculatorDropDown, u"12"}, {"time picker", edTimePickerDropDown, u"10:30:15"},
        {"detail", edDetailDropDown, u"Two"},      {"grid", edGridDropDown, u"Beta"},
        {"colour", edColorPickerDropDown, u""},    {"image", edImagePickerDropDown, u""},
        {"control", edControlDropDown, u"plain"},
    };
    // Letter and digit keys have virtual key codes equal to their characters, so u'7' stands for
    // the 7 key. Three keys for nine kinds make 27 rounds, and the trace names the key by its
    // code, such as "memo key 40" for Down.
    const Word Changes[] = {VK_DOWN, VK_RIGHT, u'7'};
    for (const auto& Kind : Kinds)
        for (Word Change : Changes) {
            SCOPED_TRACE(std::string(Kind.Name) + " key " + std::to_string(Change));
            TKelCustomDropDown* Editor = Open(Kind.Kind, Kind.Start);
            ASSERT_NE(Editor, nullptr);
            Integer Closings = 0;
            bool Cancelled = false;
            // The handler counts as well as records the flag, so a pop-up that reported its
            // closing twice, once for itself and once for the end of the edit, would fail the
            // test.
            Editor->OnDropUp = [&](TObject*, bool C) {
                ++Closings;
                Cancelled = C;
            };
            Key(VK_F4);
            ASSERT_TRUE(Editor->DroppedDown());
            Key(Change);
            // A single Esc has to do both jobs; no second key is sent before the checks on the
            // pop-up and on the edit.
            Key(VK_ESCAPE);
            EXPECT_FALSE(Editor->DroppedDown());
            EXPECT_FALSE(Editor->DropDownForm()->Visible());
            EXPECT_EQ(Closings, 1);
            EXPECT_TRUE(Cancelled);
            EXPECT_FALSE(Grid->EditMode());
            EXPECT_FALSE(Editor->Visible());
            EXPECT_EQ(Grid->Cells(1, 1), Kind.Start);
            EXPECT_TRUE(Grid->Focused());
            // The handler refers to locals of this round, while the editor belongs to the grid and
            // outlives them, so it is taken off before they go out of scope.
            Editor->OnDropUp = nullptr;
            Grid->FocusCell(1, 1);
            Pump();
        }
}

TEST_F(DropDownEditorTest, ATypedCharacterStartsTheEditInTheDropDownEditor) {
    EditKind = edControlDropDown;
    Grid->SetCells(1, 1, u"old");
    // Open isn't used here because it presses F2, which starts from the cell's text. A typed start
    // replaces that text: the editor shows "x", not "oldx".
    Type(u"x");
    Pump();
    ASSERT_EQ(Grid->EditCtrl(), Grid->ControlDropDown());
    EXPECT_EQ(Grid->ControlDropDown()->Text(), u"x");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"x");
}

TEST_F(DropDownEditorTest, ARefusedValueKeepsTheEditorOpen) {
    Grid->OnCellValidate = [](TObject*, Integer, Integer, String& Value, bool& Valid) { Valid = Value != u"bad"; };
    TKelCustomDropDown* Editor = Open(edControlDropDown, u"good");
    ASSERT_NE(Editor, nullptr);
    Editor->SetText(u"bad");
    // Enter on the refused text must neither close the editor nor move the row. The second attempt
    // leaves with Down, so the accepted value can be seen both stored and followed by the move
    // from row 1 to row 2.
    Key(VK_RETURN);
    EXPECT_TRUE(Editor->Visible());
    EXPECT_EQ(Grid->Row(), 1);
    Editor->SetText(u"fine");
    Key(VK_DOWN);
    EXPECT_FALSE(Editor->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), u"fine");
    EXPECT_EQ(Grid->Row(), 2);
}

TEST_F(DropDownEditorTest, TabWithGoTabsWritesBackAndMovesOn) {
    TGridOptions Opts = Grid->Options();
    Opts.Include(goTabs);
    Grid->SetOptions(Opts);
    TKelCustomDropDown* Editor = Open(edCalculatorDropDown, u"1");
    ASSERT_NE(Editor, nullptr);
    Editor->SetText(u"2");
    Key(VK_TAB);
    // Tab is expected to store the calculator's text as it stands, "2", where Enter in the table
    // of kinds stores 15 as "15.00".
    EXPECT_EQ(Grid->Cells(1, 1), u"2");
    EXPECT_EQ(Grid->Col(), 2);
    // The next cell's edit, when one opens there, starts from that cell.
    if (Grid->EditMode()) {
        EXPECT_EQ(Editor->Text(), u"c2r1");
    }
}

TEST_F(DropDownEditorTest, TheColourPickerColoursTheCellOrItsShape) {
    // A plain cell: the colour's text and the cell's background colour.
    Grid->SetColors(1, 1, clBlue);
    Open(edColorPickerDropDown, u"");
    TGridColorDropDown* Picker = Grid->ColorPickerDropDown();
    EXPECT_EQ(Picker->SelectedColor(), clBlue);
    // The text form is chosen before RedText is read, and RedText is read before Enter ends the
    // edit, so the cell is compared with the picker's own wording of red instead of a spelled-out
    // string.
    Picker->SetColorValueText(cvtHex);
    Picker->SetSelectedColor(clRed);
    const String RedText = Picker->GetSelectedColorText();
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Colors(1, 1), clRed);
    EXPECT_EQ(Grid->Cells(1, 1), RedText);

    // A shape cell: the shape takes the colour, and no text is written.
    Grid->FocusCell(1, 1);
    Pump();
    Grid->AddShape(1, 1, csRectangle, clYellow, clBlack, haLeft, vaTop);
    Open(edColorPickerDropDown, u"");
    EXPECT_EQ(Picker->SelectedColor(), clYellow);
    Picker->SetSelectedColor(clGreen);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->GetShapeColor(1, 1), clGreen);
    // Open emptied the cell, which held the red text from the first part; it must still be empty
    // once the shape has turned green.
    EXPECT_EQ(Grid->Cells(1, 1), u"");

    // OnColorSelected may change the colour; Esc leaves the shape alone.
    Grid->OnColorSelected = [](TObject*, Integer, Integer, TColor& Colour, String&) { Colour = clMaroon; };
    Grid->FocusCell(1, 1);
    Pump();
    Open(edColorPickerDropDown, u"");
    // Navy is picked but the handler overwrites it, so the shape must end up maroon: the grid has
    // to use the colour as the event leaves it.
    Picker->SetSelectedColor(clNavy);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->GetShapeColor(1, 1), clMaroon);
    Grid->FocusCell(1, 1);
    Pump();
    Open(edColorPickerDropDown, u"");
    Picker->SetSelectedColor(clNavy);
    Key(VK_ESCAPE);
    EXPECT_EQ(Grid->GetShapeColor(1, 1), clMaroon);
}

TEST_F(DropDownEditorTest, TheImagePickerSetsTheImageOfBothImageCellTypes) {
    auto* Images = Create<TImageList>(Form);
    Images->SetWidth(8);
    Images->SetHeight(8);
    // Three blank 8 by 8 bitmaps give the picker the valid indexes 0 to 2; only the indexes matter
    // to the test.
    for (int I = 0; I < 3; ++I) {
        TBitmap Bitmap;
        Bitmap.SetSize(8, 8);
        Images->Add(&Bitmap, nullptr);
    }
    Grid->SetGridImages(Images);
    TGridImageDropDown* Picker = Grid->ImagePickerDropDown();

    // An image-list cell: the cell's image index.
    Grid->AddImageIdx(1, 1, 1, haLeft, vaTop);
    Open(edImagePickerDropDown, u"");
    EXPECT_EQ(Picker->Images(), Images);
    EXPECT_EQ(Picker->Items()->Count(), 3);
    EXPECT_EQ(Picker->ImageIndex(), 1);
    Picker->SetImageIndex(2);
    Key(VK_RETURN);
    // Starts at -1, which is no image, so an index that was never filled in can't pass for the
    // expected 2.
    Integer Index = -1;
    EXPECT_TRUE(Grid->GetImageIdx(1, 1, Index));
    EXPECT_EQ(Index, 2);

    // A data-image cell: the index as the cell's text, through OnImageSelected.
    Grid->OnImageSelected = [](TObject*, Integer, Integer, Integer& I) { I = 0; };
    // This part works on (1, 2), so the edit is opened by hand; Open writes to and checks (1, 1)
    // only.
    Grid->FocusCell(1, 2);
    Pump();
    Grid->SetCells(1, 2, u"1");
    Grid->AddDataImage(1, 2, 1, haLeft, vaTop);
    EditKind = edImagePickerDropDown;
    Key(VK_F2);
    EXPECT_EQ(Picker->ImageIndex(), 1);
    // The pick of 2 goes through OnImageSelected, which turns it into 0, and that is the text the
    // cell must hold.
    Picker->SetImageIndex(2);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 2), u"0");
}

TEST_F(DropDownEditorTest, GettersMakeEachEditorOnceOwnedByTheGridInItsStyle) {
    // The style is set before the first getter call, so the memo can only match it by taking the
    // grid's style as it is made.
    Grid->SetUIStyle(tsOffice2019Black);
    TGridMemoDropDown* Memo = Grid->MemoDropDown();
    EXPECT_EQ(Grid->MemoDropDown(), Memo);
    EXPECT_EQ(Memo->Owner(), Grid);
    EXPECT_EQ(Memo->Parent(), Grid);
    EXPECT_FALSE(Memo->Visible());
    EXPECT_EQ(Memo->GetComponentStyle(), tsOffice2019Black);
    EXPECT_TRUE(Grid->TrackbarDropDown()->EditorEnabled());
    EXPECT_GT(Grid->ColorPickerDropDown()->Colors()->Count(), 0);
    // Only the grid may own one.
    EXPECT_THROW(Create<TGridMemoDropDown>(Form), EInvalidCast);
}

TEST_F(DropDownEditorTest, PopUpButtonsReportTheCurrentCell) {
    std::vector<Integer> Seen;
    Grid->OnDropDownHeaderButtonClick = [&](TObject*, Integer C, Integer R, Integer B) { Seen = {C, R, B}; };
    // The footer's button number is negated so the two events can't be confused: header button 2
    // arrives as {1, 1, 2}, footer button 3 as {1, 1, -3}.
    Grid->OnDropDownFooterButtonClick = [&](TObject*, Integer C, Integer R, Integer B) { Seen = {C, R, -B}; };
    TKelCustomDropDown* Editor = Open(edDetailDropDown, u"");
    ASSERT_NE(Editor, nullptr);
    // The editor's event carries just the button number; the column and row in Seen are added by
    // the grid as it passes the event on.
    Editor->OnDropDownHeaderButtonClick(Editor, 2);
    EXPECT_EQ(Seen, (std::vector<Integer>{1, 1, 2}));
    Editor->OnDropDownFooterButtonClick(Editor, 3);
    EXPECT_EQ(Seen, (std::vector<Integer>{1, 1, -3}));
}

namespace {

// An editor of the kel-grid kind as the library above would make it.
class TTestKelGridEditor : public TGridDropDownEditor<TKelDropDown>, public IGridKelGridDropDown {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    void PrepareForCell(TColor Colour) override { Prepared = Colour; }
    // The brackets mark text that came through this call: a cell holding "k" opens as "[k]", while
    // a plain SetText would show "k".
    void StartWithText(const String& Text) override { SetText(u"[" + Text + u"]"); }
    // Stays clNone until PrepareForCell runs, which is how the test knows that the grid called it.
    TColor Prepared = clNone;
};

} // namespace

TEST_F(DropDownEditorTest, TheKelGridKindOpensOnlyWithARegisteredMaker) {
    EditKind = edKelGridDropDown;
    Key(VK_F2);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->EditCtrl(), nullptr);
    EXPECT_EQ(Grid->KelGridDropDown(), nullptr);

    RegisterKelGridDropDownFactory([](TZirOvararIzazInput* G) { return Create<TTestKelGridEditor>(G); });
    Grid->FocusCell(1, 1);
    Pump();
    TKelCustomDropDown* Editor = Open(edKelGridDropDown, u"k");
    // The maker is registered through a free function, not on this grid, so it is withdrawn as
    // soon as the editor exists and before the ASSERT, which could otherwise return with it still
    // in place.
    RegisterKelGridDropDownFactory(nullptr);
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor, Grid->KelGridDropDown());
    EXPECT_NE(static_cast<TTestKelGridEditor*>(Editor)->Prepared, clNone);
    EXPECT_EQ(Editor->Text(), u"[k]");
    // What the user types into the made editor is what the cell gets.
    Type(u"z");
    // The text is read back instead of spelled out, as where the z lands depends on the selection
    // the editor opened with. The check below makes sure that the key did change it.
    const String Typed = Editor->Text();
    EXPECT_NE(Typed, u"[k]");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), Typed);
}

TEST_F(DropDownEditorTest, TheColourEditorValidatesOnlyOnEnter) {
    Integer Validations = 0;
    // The handler only counts and leaves Valid as it came, so it can't hold an edit open itself.
    // The count isn't reset between the two edits: 0 after Down, then 1 after Enter.
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String&, bool&) { ++Validations; };
    Grid->SetAlwaysValidate(true);
    Open(edColorPickerDropDown, u"");
    Key(VK_DOWN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Validations, 0);
    Grid->FocusCell(1, 1);
    Pump();
    Open(edColorPickerDropDown, u"");
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Validations, 1);
}


// A time picker whose text is no time (a field left blank, an hour out of
// range) ends no edit: every key that would end it is refused, the editor
// stays open with the text selected, nothing is stored and no error is
// raised; a whole time typed over it then ends the edit as usual. Leaving
// it for another cell keeps the cell's text.
TEST_F(DropDownEditorTest, ATimePickerTextThatIsNoTimeIsRefusedAndNeverStored) {
    std::vector<String> Errors;
    Application->OnException = [&](TObject*, Exception* E) { Errors.push_back(E->Message()); };
    // Keys that leave no time: Delete on the minutes' second digit, or a 3
    // typed over the hour's first.
    auto BlankAMinuteDigit = [this](TKelCustomDropDown* Editor) {
        // Positions count from 0, so in "10:30:15" the caret at 4 stands before the 0 of the
        // minutes. Delete blanks that place without closing the gap, which gives "10:3 :15".
        Editor->SetSelStart(4);
        Editor->SetSelLength(0);
        Key(VK_DELETE);
    };
    auto MakeTheHour30 = [this](TKelCustomDropDown* Editor) {
        // With the caret at 0 and nothing selected, the 3 overwrites the 1 instead of pushing it
        // along, so "10:30:15" becomes "30:30:15".
        Editor->SetSelStart(0);
        Editor->SetSelLength(0);
        Type(u"3");
    };
    const struct {
        const char* Name;
        std::function<void(TKelCustomDropDown*)> Spoil;
        String Shown;
        Integer Key;
    } Cases[] = {
        {"blank minute digit, Enter", BlankAMinuteDigit, u"10:3 :15", VK_RETURN},
        {"hour out of range, Enter", MakeTheHour30, u"30:30:15", VK_RETURN},
        {"blank minute digit, Down", BlankAMinuteDigit, u"10:3 :15", VK_DOWN},
        {"blank minute digit, Page Down", BlankAMinuteDigit, u"10:3 :15", VK_NEXT},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->FocusCell(1, 1);
        Pump();
        TKelCustomDropDown* Editor = Open(edTimePickerDropDown, u"10:30:15");
        ASSERT_NE(Editor, nullptr);
        Case.Spoil(Editor);
        // Fatal on purpose: unless the text was spoiled as planned, the refusals checked below
        // would prove nothing.
        ASSERT_EQ(Editor->EditText(), Case.Shown);
        Key(Case.Key);
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_EQ(Grid->EditCtrl(), Editor);
        EXPECT_TRUE(Editor->Focused());
        EXPECT_EQ(Editor->EditText(), Case.Shown);
        // The whole text is selected, 8 characters in each case, so the next typing replaces it.
        EXPECT_EQ(Editor->SelLength(), Integer(Case.Shown.size()));
        EXPECT_EQ(Grid->Cells(1, 1), u"10:30:15");
        EXPECT_EQ(Grid->Row(), 1);
        Editor->SetText(u"11:45:00");
        // The same key that was just refused must now end the edit, which shows that the text was
        // the obstacle and not the key.
        Key(Case.Key);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Cells(1, 1), u"11:45:00");
    }
    // Left with a click on another cell.
    Grid->FocusCell(1, 1);
    Pump();
    TKelCustomDropDown* Editor = Open(edTimePickerDropDown, u"10:30:15");
    ASSERT_NE(Editor, nullptr);
    BlankAMinuteDigit(Editor);
    const TRect Cell = Grid->CellRect(2, 2);
    // CellRect is in the grid's client coordinates and the click takes screen ones. Five pixels in
    // from the corner lands inside the cell, clear of its border.
    const TPoint At = Grid->ClientToScreen({Cell.Left + 5, Cell.Top + 5});
    Input().Click(At.X, At.Y);
    Pump();
    // Unlike the keys, a click elsewhere does end the edit: the spoiled text is dropped and the
    // cell keeps "10:30:15".
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Editor->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), u"10:30:15");
    EXPECT_EQ(Grid->Col(), 2);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(Errors.empty()) << Utf8(Errors.front());
    // The handler refers to the local Errors, so it is removed before that vector goes away.
    Application->OnException = nullptr;
}
