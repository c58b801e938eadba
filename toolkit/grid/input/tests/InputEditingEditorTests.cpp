// The normal in-place editor: the character filters of the eleven normal
// kinds with the beep, the length limit, edMixedCase's caret, paste rules,
// the edit mask "90-LLL-0000" with AdvanceAuto, and focus loss with a
// refused value.

#include "InputEditingSupport.h"

#include "grid/GridUnit.h"
#include "gridbase/SpinEdit.h"
#include "vcl/Clipbrd.h"
#include "vcl/StdCtrls.h"

using namespace winapi;

namespace {

// Checks what the in-place text editor lets into a cell: typed characters, pastes, masked input
// and looked-up words, and what is stored or put back when the edit ends. Open sets the kind for
// every cell, fills cell (1, 1), starts the edit and places the selection. Char sends a bare
// WM_CHAR to the editor, while TypeKeys goes through key-down and key-up. Grid settings such as
// the valid characters, the length limit or the lookup are made before Open. Tests that open the
// editor repeatedly end each edit first, by Close or a key.
class EditorTest : public EditingTest {
protected:
    // Opens the editor on cell (1, 1) holding Text with the given kind, and
    // selects Length characters from Start.
    void Open(TEditorType Kind, const String& Text, Integer Start, Integer Length) {
        // Kind is captured by value because the handler stays on the grid after Open returns.
        Grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& E) { E = Kind; };
        Grid->SetCells(1, 1, Text);
        Edit();
        // The start goes first: setting it collapses the selection in a VCL edit, so a length set
        // earlier would be lost.
        Editor()->SetSelStart(Start);
        Editor()->SetSelLength(Length);
    }
    // One character as the window system delivers it, Ctrl held or not.
    void Char(char16_t Ch, bool Ctrl = false) {
        // WM_CHAR carries no modifier state, so Ctrl is held in the simulated input around the
        // message and released after it.
        if (Ctrl) {
            Input().PressKey(VK_CONTROL);
            Pump();
        }
        SendMessage(Editor()->Handle(), WM_CHAR, WPARAM(Ch), 0);
        if (Ctrl) {
            Input().ReleaseKey(VK_CONTROL);
            Pump();
        }
        Pump();
    }
    // Typed with key-down and key-up, as the lookup completion needs.
    void TypeKeys(const String& Text) {
        for (char16_t Ch : Text) {
            // Virtual-key codes of letters are their capitals: 'b' becomes 'B'. Other characters
            // pass their own code, which fits digits and capitals. The text given to PressKey
            // keeps the typed case.
            const Integer Vk = Ch >= u'a' && Ch <= u'z' ? Integer(Ch - u'a' + u'A') : Integer(Ch);
            Input().PressKey(Vk, String(1, Ch));
            Input().ReleaseKey(Vk);
            Pump();
        }
    }
    void Close() {
        if (Grid->EditMode()) Key(VK_ESCAPE);
    }
};

TEST_F(EditorTest, CharacterFiltersOfTheNormalKinds) {
    // The float rows below use '.' as the decimal point and ',' as the thousands separator, so
    // other settings would make their results meaningless.
    ASSERT_EQ(GridDecimalSeparator(), u'.');
    ASSERT_EQ(GridThousandSeparator(), u',');
    struct Case {
        TEditorType Kind;
        const char16_t* Text;
        // Selected text counts as already replaced: '.' is refused in "1.5" with the caret at the
        // end, but accepted when all three characters are selected, leaving ".".
        Integer SelStart, SelLength;
        char16_t Ch;
        bool Ctrl;
        const char16_t* Result;
        // A refusal need not beep. edFloat drops a letter or a second point silently but beeps at
        // a minus inside the number; edNumeric beeps at both a letter and a misplaced minus.
        bool Beeps;
    } Cases[] = {
        {edNormal, u"ab", 2, 0, u'x', false, u"abx", false},
        {edPassword, u"ab", 2, 0, u'x', false, u"abx", false},
        {edNumeric, u"12", 2, 0, u'5', false, u"125", false},
        {edNumeric, u"12", 2, 0, u'a', false, u"12", true},
        {edNumeric, u"12", 0, 0, u'-', false, u"-12", false},
        {edNumeric, u"12", 1, 0, u'-', false, u"12", true},
        {edNumeric, u"-12", 0, 0, u'-', false, u"-12", true},
        {edNumeric, u"12", 2, 0, u'\b', false, u"1", false},
        {edPositiveNumeric, u"12", 0, 0, u'-', false, u"12", true},
        {edPositiveNumeric, u"12", 2, 0, u'x', false, u"12", true},
        {edFloat, u"1.5", 3, 0, u'.', false, u"1.5", false},
        {edFloat, u"1.5", 0, 3, u'.', false, u".", false},
        {edFloat, u"15", 2, 0, u',', false, u"15", false},
        {edFloat, u"15", 0, 0, u'-', false, u"-15", false},
        {edFloat, u"15", 1, 0, u'-', false, u"15", true},
        {edFloat, u"-15", 0, 3, u'-', false, u"-", false},
        {edFloat, u"1", 1, 0, u'a', false, u"1", false},
        {edFloat, u"1", 1, 0, u'2', false, u"12", false},
        {edPositiveFloat, u"1", 0, 0, u'-', false, u"1", false},
        {edPositiveFloat, u"1", 1, 0, u'.', false, u"1.", false},
        {edCapital, u"ab", 2, 0, u'c', false, u"abC", false},
        {edUpperCase, u"ab", 2, 0, u'c', false, u"abC", false},
        {edLowerCase, u"AB", 2, 0, u'C', false, u"ABc", false},
        {edValidChars, u"A", 1, 0, u'a', false, u"A", true},
        {edValidChars, u"A", 1, 0, u'B', false, u"AB", false},
        {edValidChars, u"AB", 2, 0, u'\b', false, u"A", false},
    };
    // Serves the edValidChars rows. The match is case-sensitive, so 'a' is refused although 'A' is
    // listed, and Backspace works without being listed.
    Grid->SetValidChars(u"ABC");
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << int(C.Kind) << " \"" << Utf8(C.Text) << "\" + " << int(C.Ch));
        Open(C.Kind, C.Text, C.SelStart, C.SelLength);
        // The beep counter runs on from case to case, so only the difference around one character
        // counts.
        const Integer Beeps = EditorBeepCount();
        Char(C.Ch, C.Ctrl);
        EXPECT_EQ(Editor()->Text(), C.Result);
        EXPECT_EQ(EditorBeepCount() - Beeps, C.Beeps ? 1 : 0);
        Close();
    }
}

TEST_F(EditorTest, ValidCharsSetServesWhenValidCharsIsEmpty) {
    // ValidChars is left empty here, so this set alone decides: x gets in and z does not.
    Grid->ValidCharSet() = {u'x', u'y'};
    Open(edValidChars, u"", 0, 0);
    Char(u'x');
    Char(u'z');
    EXPECT_EQ(Editor()->Text(), u"x");
}

TEST_F(EditorTest, LengthLimitOfThree) {
    Grid->SetMaxEditLength(3);
    Open(edNormal, u"abc", 3, 0);
    Char(u'd');
    EXPECT_EQ(Editor()->Text(), u"abc");
    // The limit holds back only growth: Backspace works at full length, and a character typed over
    // the full selection fits, since 3 - 3 + 1 = 1.
    Char(u'\b');
    EXPECT_EQ(Editor()->Text(), u"ab");
    Editor()->SelectAll();
    Char(u'z');
    EXPECT_EQ(Editor()->Text(), u"z");
}

TEST_F(EditorTest, MixedCaseCapitalizesAndKeepsTheCaretAfterTheTypedCharacter) {
    Open(edMixedCase, u"hello world", 5, 0);
    Char(u'x');
    EXPECT_EQ(Editor()->Text(), u"Hellox World");
    // The whole text is recased, not just the typed letter, yet the caret moves only from 5 to 6
    // instead of jumping to the end at 12.
    EXPECT_EQ(Editor()->SelStart(), 6);
    EXPECT_EQ(Editor()->SelLength(), 0);
}

TEST_F(EditorTest, PasteRules) {
    // Each clip is pasted into an empty editor, so an empty Result means that nothing of it was
    // taken.
    struct Case {
        TEditorType Kind;
        const char16_t* Clip;
        const char16_t* Result;
    } Cases[] = {
        {edNumeric, u"123\r\n", u"123"},      // one trailing line break goes
        {edNumeric, u"1.5", u""},             // not an integer: refused
        {edFloat, u"1.5", u"1.5"},
        {edPositiveFloat, u"-1.5", u""},
        {edValidChars, u"AB", u"AB"},
        {edValidChars, u"AxB", u""},          // refused as a whole
        {edUpperCase, u"ab", u"AB"},
        {edMixedCase, u"big tree", u"Big Tree"},
    };
    Grid->SetValidChars(u"ABC");
    for (const Case& C : Cases) {
        SCOPED_TRACE(Utf8(C.Clip));
        Clipboard()->SetAsText(C.Clip);
        Open(C.Kind, u"", 0, 0);
        SendMessage(Editor()->Handle(), WM_PASTE, 0, 0);
        Pump();
        EXPECT_EQ(Editor()->Text(), C.Result);
        Close();
    }
    // The length limit refuses a longer paste, and the paste events can veto.
    Grid->SetMaxEditLength(3);
    // Four characters against a limit of three: the paste is dropped whole, not cut to "abc".
    Clipboard()->SetAsText(u"abcd");
    Open(edNormal, u"", 0, 0);
    SendMessage(Editor()->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(Editor()->Text(), u"");
    Close();
    // The limit goes back to 0 so that the refusal below comes from the event alone; the clipboard
    // still holds "abcd".
    Grid->SetMaxEditLength(0);
    Grid->OnClipboardPaste = [](TObject*, bool& Allow) { Allow = false; };
    Open(edNormal, u"", 0, 0);
    SendMessage(Editor()->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(Editor()->Text(), u"");
}

TEST_F(EditorTest, EditMaskFillsItsLiteralsAndAFullMaskAdvancesWithAdvanceAuto) {
    // Only column 2 gets a mask; for other columns Value stays as the grid passed it in.
    Grid->OnGetEditMask = [](TObject*, Integer ACol, Integer, String& Value) {
        if (ACol == 2) Value = u"90-LLL-0000";
    };
    Grid->FocusCell(2, 1);
    Pump();
    Grid->SetCells(2, 1, u"");
    Edit();
    Editor()->SetSelStart(0);
    // Nine typed characters fill the eleven places, since the mask supplies both dashes.
    Type(u"12JAN2020");
    EXPECT_EQ(Editor()->EditText(), u"12-JAN-2020");
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(2, 1), u"12-JAN-2020");
    // With AdvanceAuto the character that fills the mask ends the edit.
    Grid->Navigation()->SetAdvanceAuto(true);
    Grid->SetCells(2, 1, u"");
    Edit();
    Editor()->SetSelStart(0);
    // Eight characters leave one place blank, so the edit must still be open. The ninth stores the
    // cell and ends the edit without Enter.
    Type(u"01FEB202");
    EXPECT_TRUE(Grid->EditMode());
    Type(u"1");
    EXPECT_EQ(Grid->Cells(2, 1), u"01-FEB-2021");
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(EditorTest, FocusLossToAnotherWindowValidatesAndARefusedFloatGivesWay) {
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 320, 100, 24);
    Grid->SetCells(1, 1, u"1.5");
    Integer Calls = 0;
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool& Valid) {
        ++Calls;
        // Accepts values up to 10, so 12.5 is refused and 2.5 passes.
        Valid = StrToFloat(Value) <= 10;
    };
    // A refused value: the cell keeps its last accepted text, the edit ends
    // and the focus stays where the user put it.
    Open(edFloat, u"1.5", 0, 3);
    Type(u"12.5");
    // The typed text is already in the cell while the edit is open, before any validation. Leaving
    // with a refused value therefore has to put 1.5 back, not merely skip storing.
    EXPECT_EQ(Grid->Cells(1, 1), u"12.5");
    Other->SetFocus();
    Pump();
    // One call in all: typing the four characters validated nothing, and leaving the editor did so
    // once.
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Grid->Cells(1, 1), u"1.5");
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_TRUE(Other->Focused());
    // An accepted value stays.
    Grid->SetFocus();
    Pump();
    Open(edFloat, u"1.5", 0, 3);
    Type(u"2.5");
    Other->SetFocus();
    Pump();
    // The count runs on from the first half, so 2 means one more validation.
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Grid->Cells(1, 1), u"2.5");
    EXPECT_TRUE(Other->Focused());
}

TEST_F(EditorTest, LookupCompletesFromTheLookupItems) {
    Grid->SetLookup(true);
    Grid->LookupItems()->Add(u"Apple");
    Grid->LookupItems()->Add(u"Abacus");
    Open(edNormal, u"", 0, 0);
    TypeKeys(u"a");
    // Both items start with "a", and Apple, added first, is the one offered. The typed "a" keeps
    // its case and "pple" is added as a selection of 4 from position 1.
    EXPECT_EQ(Editor()->Text(), u"apple");
    EXPECT_EQ(Editor()->SelStart(), 1);
    EXPECT_EQ(Editor()->SelLength(), 4);
    // The "b" replaces the selected "pple", giving "ab", which only Abacus matches; its last four
    // letters are then selected.
    TypeKeys(u"b");
    EXPECT_EQ(Editor()->Text(), u"abacus");
    EXPECT_EQ(Editor()->SelLength(), 4);
    // Backspace does not complete again.
    Key(VK_BACK);
    EXPECT_EQ(Editor()->Text(), u"ab");
    // Case-sensitive: "a" is no start of "Apple".
    Close();
    // Lookup is still on and the items are the same, so only the case rule can stop the
    // completion.
    Grid->SetLookupCaseSensitive(true);
    Open(edNormal, u"", 0, 0);
    TypeKeys(u"a");
    EXPECT_EQ(Editor()->Text(), u"a");
}

TEST_F(EditorTest, LookupHistoryKeepsNewTextsWhenTheEditorIsLeft) {
    Grid->SetLookupHistory(true);
    Grid->LookupItems()->Add(u"old");
    Open(edNormal, u"", 0, 0);
    Type(u"old");
    Key(VK_RETURN);
    Open(edNormal, u"", 0, 0);
    Type(u"new");
    Key(VK_RETURN);
    // Two entries, not three: "old" was listed already and is not added again, while "new" goes in
    // after it.
    EXPECT_EQ(Grid->LookupItems()->Count(), 2);
    EXPECT_EQ(Grid->LookupItems()->Strings(1), u"new");
}

} // namespace

// A kind that shows no editor grants no edit: the grid is not left in edit
// mode with nothing on screen, typing and the next move change no cell, and
// the cell edited next opens its own editor as usual.
TEST_F(EditorTest, AKindThatShowsNoEditorLeavesNoEditModeBehind) {
    const struct {
        const char* Name;
        TEditorType Kind;
    } Cases[] = {
        {"data check box", edDataCheckBox},
        {"custom without a link", edCustom},
        {"kel grid without a maker", edKelGridDropDown},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Only column 1 gets the kind under test. Column 2 keeps the kind the grid passed in, so
        // the normal editor can open there at the end of the round.
        Grid->OnGetEditorType = [&Case](TObject*, Integer ACol, Integer, TEditorType& E) {
            if (ACol == 1) E = Case.Kind;
        };
        Grid->FocusCell(1, 1);
        Pump();
        Grid->SetCells(1, 1, u"Y");
        Key(VK_F2);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->EditCtrl(), nullptr);
        EXPECT_EQ(Grid->CellEditor(), nullptr);
        // Typing can start an edit without F2, so this second way in must be refused as well.
        Type(u"7");
        EXPECT_FALSE(Grid->EditMode());
        Key(VK_RIGHT);
        EXPECT_EQ(Grid->Col(), 2);
        EXPECT_EQ(Grid->Cells(1, 1), u"Y");
        // The 7 must not turn up in the cell moved to either, which still has its first text.
        EXPECT_EQ(Grid->Cells(2, 1), u"c2r1");
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        ASSERT_NE(Editor(), nullptr);
        EXPECT_TRUE(Editor()->Visible());
        EXPECT_EQ(Editor()->Text(), u"c2r1");
        // Ends the edit so that the next kind starts with the grid out of edit mode.
        Key(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
    }
}
