// Edits and memos: typing, caret and selection, the clipboard, the edit
// messages, change notifications, lines, word wrap and scrolling.

#include "VclTestSupport.h"
#include "vcl/StdCtrls.h"
#include "windowing/Clipboard.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"
#include "windowing/ScrollBar.h"
#include "windowing/ToolTips.h"

#include <cstdint>
#include <cstring>
#include <functional>

using namespace winapi;

namespace {

// Drives a single-line edit, and later a memo, through simulated keys and mouse, window messages
// and direct calls, then reads back text, selection, scroll position or pixels. SetUp leaves a
// shown form with its edit focused, and the input helpers pump the queue so that an assertion sees
// the finished result. Input made straight through the headless functions, and focus changes, need
// a Pump of their own. Changes counts the edit's OnChange calls and is zeroed where a test wants
// to ignore earlier ones. The memo fixture builds on this one, so its form also holds the edit.
class EditTest : public VclTest {
protected:
    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    Integer Changes = 0;

    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm();
        // The form is the edit's owner and frees it, so no test deletes it; SetParent is what puts
        // it on the form.
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 150, 21);
        Edit->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
        // Keys go to the focused control, so this has to follow Show and come before any typing.
        Edit->SetFocus();
        Pump();
    }
    void Type(const String& Text) {
        headless::TypeText(Text);
        Pump();
    }
    // Types a key with Shift and Ctrl held as asked.
    void Key(Integer VirtualKey, bool Shift = false, bool Ctrl = false) {
        headless::TypeKeyWith(VirtualKey, Shift, Ctrl);
        Pump();
    }
    // Gives "<busy>" if the clipboard can't be opened, so that failure is not mistaken for an
    // empty clipboard, which gives an empty string. The text is read while the block is locked and
    // the clipboard still open.
    static String ClipboardText() {
        String Text;
        if (!OpenClipboard(nullptr)) return u"<busy>";
        if (HGLOBAL Block = GetClipboardData(CF_UNICODETEXT)) {
            Text = static_cast<const Char*>(GlobalLock(Block));
            GlobalUnlock(Block);
        }
        CloseClipboard();
        return Text;
    }
    // Puts a zero-terminated copy of Text on the clipboard. The size is one Char more than size(),
    // as with "XYZ", which needs four, because a reader gets a pointer without a length. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    static void SetClipboardText(const String& Text) {
        HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(Char));
        std::memcpy(GlobalLock(Block), Text.c_str(), (Text.size() + 1) * sizeof(Char));
        GlobalUnlock(Block);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // From here the clipboard owns the block, so it is not freed, and it had to be unlocked
        // before this call.
        SetClipboardData(CF_UNICODETEXT, Block);
        CloseClipboard();
    }
    TPoint Screen(TControl* Control, TPoint Client) const { return Control->ClientToScreen(Client); }
};

} // namespace

// ---- Typing and selection ----

TEST_F(EditTest, TypingInsertsAtTheCaretAndMarksTheEditModified) {
    Type(u"Hello");
    EXPECT_EQ(Edit->Text(), u"Hello");
    EXPECT_EQ(Edit->SelStart(), 5);
    // One notification for each of the five characters.
    EXPECT_EQ(Changes, 5);
    EXPECT_TRUE(Edit->Modified());
    // The caret goes from 5 back to 3, which selects "lo"; the typed "p" then replaces the
    // selection and makes "Help".
    Key(VK_LEFT, true);
    Key(VK_LEFT, true);
    EXPECT_EQ(Edit->SelText(), u"lo");
    Type(u"p");
    EXPECT_EQ(Edit->Text(), u"Help");
    // Backspace takes the "p" and leaves "Hel"; Home then Delete takes the "H" and leaves "el"
    // with the caret still at 0.
    Key(VK_BACK);
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Edit->Text(), u"el");
    EXPECT_EQ(Edit->SelStart(), 0);
}

TEST_F(EditTest, CaretKeysMoveAndExtendTheSelection) {
    struct TCase {
        const char* Name;
        Integer Key;
        bool Shift;
        bool Ctrl;
        Integer SelStart;
        Integer SelLength;
    };
    // "one two three" with the caret after "two" (position 7).
    const TCase Cases[] = {
        {"left", VK_LEFT, false, false, 6, 0},       {"right", VK_RIGHT, false, false, 8, 0},
        {"shift left", VK_LEFT, true, false, 6, 1},  {"ctrl left", VK_LEFT, false, true, 4, 0},
        {"ctrl right", VK_RIGHT, false, true, 8, 0}, {"home", VK_HOME, false, false, 0, 0},
        {"shift end", VK_END, true, false, 7, 6},    {"shift home", VK_HOME, true, false, 0, 7},
    };
    // Text and caret are set afresh for each case, so no case depends on the one before. SelStart
    // is the lower end of the selection whichever way it grew: Shift+Left from 7 gives start 6 and
    // length 1, while Shift+End keeps start 7 with length 6.
    for (const TCase& Case : Cases) {
        Edit->SetText(u"one two three");
        Edit->SetSelStart(7);
        Key(Case.Key, Case.Shift, Case.Ctrl);
        EXPECT_EQ(Edit->SelStart(), Case.SelStart) << Case.Name;
        EXPECT_EQ(Edit->SelLength(), Case.SelLength) << Case.Name;
    }
}

TEST_F(EditTest, SettingTheTextResetsCaretAndModifiedAndNotifiesOnce) {
    Type(u"ab");
    // Drops the two notifications from typing "ab", so the count below belongs to SetText alone.
    Changes = 0;
    Edit->SetText(u"new text");
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Edit->Modified());
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    // The text is the same as before, so no change is reported and the count stays at 1.
    Edit->SetText(u"new text");
    EXPECT_EQ(Changes, 1);
    // Selects "text" at 4 to 8. Replacing it from the program counts as a change but does not mark
    // the edit as modified, unlike typing.
    Edit->SetSelStart(4);
    Edit->SetSelLength(4);
    Edit->SetSelText(u"words");
    EXPECT_EQ(Edit->Text(), u"new words");
    EXPECT_EQ(Changes, 2);
    EXPECT_FALSE(Edit->Modified());
}

TEST_F(EditTest, MaxLengthLimitsTheUserNotTheProgram) {
    Edit->SetMaxLength(4);
    Type(u"abcdef");
    EXPECT_EQ(Edit->Text(), u"abcd");
    SetClipboardText(u"XYZ");
    // Moves the caret to 3 with nothing selected, so the paste can only insert; the edit already
    // holds its four characters and takes none of "XYZ".
    Key(VK_LEFT);
    SendMessage(Edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), u"abcd");
    Edit->SetText(u"a longer text");
    EXPECT_EQ(Edit->Text(), u"a longer text");
}

TEST_F(EditTest, ReadOnlyEditRefusesEditingButCopies) {
    Edit->SetText(u"fixed");
    Edit->SetReadOnly(true);
    // With everything selected, the key, Delete and cut that follow would each have something to
    // remove if the edit let them.
    Edit->SelectAll();
    Type(u"x");
    Key(VK_DELETE);
    SendMessage(Edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), u"fixed");
    SendMessage(Edit->Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), u"fixed");
}

TEST_F(EditTest, ClipboardRoundTripThroughKeysAndMessages) {
    Edit->SetText(u"Hello World");
    Edit->SetSelStart(6);
    Edit->SetSelLength(5);
    Key('C', false, true);
    EXPECT_EQ(ClipboardText(), u"World");
    // Home clears the selection and puts the caret at 0, so the paste goes in front of the old
    // text instead of replacing "World".
    Key(VK_HOME);
    Key('V', false, true);
    EXPECT_EQ(Edit->Text(), u"WorldHello World");
    Edit->SelectAll();
    SendMessage(Edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), u"");
    EXPECT_EQ(ClipboardText(), u"WorldHello World");
    // A single-line edit pastes the first line only.
    SetClipboardText(u"first\r\nsecond");
    SendMessage(Edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), u"first");
}

TEST_F(EditTest, PasswordNeverReachesTheClipboard) {
    // A marker: if either the copy or the cut reached the clipboard, "before" would be gone. The
    // cut must also leave the text in place.
    SetClipboardText(u"before");
    Edit->SetPasswordChar(u'*');
    Edit->SetText(u"secret");
    Edit->SelectAll();
    Edit->CopyToClipboard();
    Edit->CutToClipboard();
    EXPECT_EQ(ClipboardText(), u"before");
    EXPECT_EQ(Edit->Text(), u"secret");
}

// ---- Edit messages ----

TEST_F(EditTest, SelectionMessages) {
    Edit->SetText(u"abcdef");
    struct TCase {
        Integer Start, End;
        DWORD WantStart, WantEnd;
    };
    // A reversed pair is put in order (4,2 gives 2,4), an end of -1 means the end of the text, and
    // 99 is cut back to the length, 6. A start of -1 removes the selection and leaves the caret at
    // 6, which is also where the previous case's selection ended, so keep that in mind when
    // reordering the cases.
    const TCase Cases[] = {{1, 3, 1, 3}, {4, 2, 2, 4}, {0, -1, 0, 6}, {2, 99, 2, 6}, {-1, 0, 6, 6}};
    for (const TCase& Case : Cases) {
        SendMessage(Edit->Handle(), EM_SETSEL, WPARAM(Case.Start), LPARAM(Case.End));
        DWORD Start = 0, End = 0;
        LRESULT Packed = SendMessage(Edit->Handle(), EM_GETSEL, WPARAM(&Start), LPARAM(&End));
        EXPECT_EQ(Start, Case.WantStart) << Case.Start << "," << Case.End;
        EXPECT_EQ(End, Case.WantEnd) << Case.Start << "," << Case.End;
        // The return value carries the same two positions in its low and high words, so it has
        // only 16 bits for each.
        EXPECT_EQ(Packed, LRESULT(MAKELONG(Word(Start), Word(End))));
    }
}

TEST_F(EditTest, FormattingRectangleMovesTheTextAndCharacterPositions) {
    Edit->SetText(u"WWWW");
    TRect Default;
    SendMessage(Edit->Handle(), EM_GETRECT, 0, LPARAM(&Default));
    EXPECT_EQ(Default.Left, 1);
    LRESULT Before = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 2, 0);
    TRect Rect{3, 2, 100, 15};
    SendMessage(Edit->Handle(), EM_SETRECTNP, 0, LPARAM(&Rect));
    TRect Now;
    SendMessage(Edit->Handle(), EM_GETRECT, 0, LPARAM(&Now));
    EXPECT_EQ(Now, Rect);
    LRESULT After = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 2, 0);
    // The left edge moves from 1 to 3, so each character moves right by 2; its vertical position
    // becomes the rectangle's top, also 2.
    EXPECT_EQ(Integer(LOWORD(After)) - Integer(LOWORD(Before)), 2);
    EXPECT_EQ(Integer(HIWORD(After)), 2);
    // One pixel right of where character 2 starts is still inside that wide "W", so the hit is
    // index 2.
    LRESULT Hit = SendMessage(Edit->Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(After) + 1, 5));
    EXPECT_EQ(LOWORD(Hit), 2);
}

TEST_F(EditTest, ChangeNotificationCanBeSwallowedByTheControl) {
    class TQuietEdit : public TEdit {
    public:
        using TEdit::TEdit;
        void WndProc(TMessage& Message) override {
            // The edit's own EN_CHANGE comes back to it as CN_COMMAND. Returning before the
            // inherited WndProc keeps OnChange from firing, while the text itself still changes.
            if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == EN_CHANGE) return;
            TEdit::WndProc(Message);
        }
    };
    auto* Quiet = new TQuietEdit(Form);
    Quiet->SetParent(Form);
    Quiet->OnChange = [this](TObject*) { ++Changes; };
    Quiet->SetText(u"x");
    Quiet->SetFocus(); // selects all
    Type(u"y");
    EXPECT_EQ(Quiet->Text(), u"y");
    EXPECT_EQ(Changes, 0);
}

// ---- Focus and mouse ----

TEST_F(EditTest, TabSelectsAllButAClickPlacesTheCaret) {
    auto* Second = new TEdit(Form);
    Second->SetParent(Form);
    Second->SetBounds(10, 50, 150, 21);
    Second->SetText(u"second text");
    Key(VK_TAB);
    ASSERT_TRUE(Second->Focused());
    EXPECT_EQ(Second->SelLength(), 11);
    // Focus goes back to the first edit so that the click has to bring it to the second one. The
    // point (1, 8) is at the left edge of the text, hence a caret at 0 and no selection.
    Edit->SetFocus();
    Pump();
    TPoint P = Screen(Second, {1, 8});
    headless::Click(P.X, P.Y);
    Pump();
    ASSERT_TRUE(Second->Focused());
    EXPECT_EQ(Second->SelStart(), 0);
    EXPECT_EQ(Second->SelLength(), 0);
}

TEST_F(EditTest, DraggingTheMouseSelectsAndDoubleClickSelectsAWord) {
    Edit->SetText(u"alpha beta");
    // Index 5 is the space after "alpha", so its x is where a drag over exactly that word ends.
    LRESULT End = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 5, 0);
    TPoint From = Screen(Edit, {1, 8});
    TPoint To = Screen(Edit, {Integer(LOWORD(End)), 8});
    headless::MoveMouse(From.X, From.Y);
    headless::Press();
    headless::MoveMouse(To.X, To.Y);
    headless::Release();
    Pump();
    EXPECT_EQ(Edit->SelText(), u"alpha");
    // Index 7 is the "e" of "beta", well inside the word. The double click is sent as a message,
    // so no Pump is needed after it.
    LRESULT Beta = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 7, 0);
    SendMessage(Edit->Handle(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(LOWORD(Beta), 8));
    EXPECT_EQ(Edit->SelText(), u"beta");
}

TEST_F(EditTest, SelectionIsPaintedInTheHighlightColourWhileFocused) {
    Edit->SetText(u"WWWWWW");
    Edit->SelectAll();
    Pump();
    LRESULT Third = SendMessage(Edit->Handle(), EM_POSFROMCHAR, 3, 0);
    TPoint Inside = Edit->ClientToScreen({Integer(LOWORD(Third)), 1});
    TRect Window;
    GetWindowRect(Form->Handle(), Window);
    // Turns the screen point into one relative to the form's window and reads the pixel anew at
    // each call, so the same spot can be compared before and after the focus moves. The point must
    // lie on background, not on a glyph, since the colours are compared exactly.
    auto Pixel = [&] { return WindowPixel(Form->Handle(), Inside.X - Window.Left, Inside.Y - Window.Top); };
    EXPECT_EQ(Pixel(), ColorToRGB(clHighlight));
    auto* Other = new TEdit(Form);
    Other->SetParent(Form);
    // Keeps the new edit clear of the first one, which covers 10 to 31, so that only the loss of
    // focus changes the sampled pixel.
    Other->SetTop(100);
    Other->SetFocus();
    Pump();
    EXPECT_EQ(Pixel(), ColorToRGB(clWindow));
}

// ---- Memo ----

namespace {

// Adds a memo below the edit and gives it the focus, so Key and Type now reach the memo. The base
// SetUp has to run first because it creates the form. Changes still counts only the edit's
// notifications.
class MemoTest : public EditTest {
protected:
    TMemo* Memo = nullptr;
    void SetUp() override {
        EditTest::SetUp();
        Memo = new TMemo(Form);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 50, 200, 100);
        Memo->SetFocus();
        Pump();
    }
};

} // namespace

TEST_F(MemoTest, LinesAndTypedLineBreaksAreOneText) {
    Memo->Lines()->Add(u"first");
    Memo->Lines()->Add(u"second");
    EXPECT_EQ(Memo->Text(), u"first\r\nsecond");
    Key(VK_END, false, true);
    Key(VK_RETURN);
    Type(u"third");
    ASSERT_EQ(Memo->Lines()->Count(), 3);
    EXPECT_EQ(Memo->Lines()->Strings(2), u"third");
    EXPECT_EQ(Memo->CaretPos(), TPoint(5, 2));
    // Backspace leaves "thir". After Home, the second one removes the whole "\r\n" pair, not just
    // one of its characters.
    Key(VK_BACK);
    Key(VK_HOME);
    Key(VK_BACK); // joins the line with the one above
    EXPECT_EQ(Memo->Text(), u"first\r\nsecondthir");
    Memo->Lines()->Delete(0);
    EXPECT_EQ(Memo->Text(), u"secondthir");
}

TEST_F(MemoTest, UpAndDownKeepTheColumn) {
    // Without wrapping, the display rows are the text's own lines, so the expected rows do not
    // depend on the font.
    Memo->SetWordWrap(false);
    Memo->SetText(u"abcdef\r\nab\r\nabcdef");
    Memo->SetCaretPos({5, 0});
    // "ab" has no column 5, so the caret stops at 2, but the wanted column is remembered and the
    // next Down returns to 5. Shift+Up then lands after "ab", which selects the line break and
    // "abcde".
    Key(VK_DOWN);
    EXPECT_EQ(Memo->CaretPos(), TPoint(2, 1));
    Key(VK_DOWN);
    EXPECT_EQ(Memo->CaretPos(), TPoint(5, 2));
    Key(VK_UP, true);
    EXPECT_EQ(Memo->SelText(), u"\r\nabcde");
}

TEST_F(MemoTest, WordWrapBreaksAfterTheLastSpaceThatFits) {
    Memo->SetWidth(80);
    Memo->SetText(u"aaaa bbbb cccc dddd eeee");
    LRESULT Wrapped = SendMessage(Memo->Handle(), EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(Wrapped, 1);
    // Lines counts the lines of the text, whereas EM_GETLINECOUNT counts the rows after wrapping.
    EXPECT_EQ(Memo->Lines()->Count(), 1);
    // The index of the second row's first character; the one before it must be the space at which
    // the row was broken.
    LRESULT Second = SendMessage(Memo->Handle(), EM_LINEINDEX, 1, 0);
    EXPECT_EQ(Memo->Text()[size_t(Second - 1)], u' ');
    Memo->SetWordWrap(false);
    EXPECT_EQ(SendMessage(Memo->Handle(), EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(MemoTest, VerticalScrollBarFollowsTheCaret) {
    Memo->SetScrollBars(ssVertical);
    for (int I = 0; I < 30; ++I)
        Memo->Lines()->Add(u"line " + FromUtf8(std::to_string(I)));
    // Ctrl+End puts the caret on the last of 30 lines, too many for a memo 100 high, so it has to
    // scroll to show it.
    Key(VK_END, false, true);
    EXPECT_GT(GetScrollPos(Memo->Handle(), SB_VERT), 0);
    SendMessage(Memo->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(GetScrollPos(Memo->Handle(), SB_VERT), 0);
    LRESULT Top = SendMessage(Memo->Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(HIWORD(Top), 0);
}

TEST_F(MemoTest, WithoutWantReturnsEnterGoesToTheForm) {
    Memo->SetWantReturns(false);
    Memo->SetText(u"x");
    Key(VK_RETURN);
    EXPECT_EQ(Memo->Text(), u"x");
    Memo->SetWantTabs(true);
    // SetText left the caret at 0, so the tab goes in front of the "x" and the focus stays in the
    // memo.
    Key(VK_TAB);
    EXPECT_EQ(Memo->Text(), u"\tx");
    EXPECT_TRUE(Memo->Focused());
}

// ---- Undo, character case and alignment ----

TEST_F(EditTest, UndoTakesBackARunOfTypingAndASecondUndoRedoes) {
    Edit->SetText(u"one");
    EXPECT_FALSE(Edit->CanUndo());
    Key(VK_END);
    Type(u" two");
    EXPECT_TRUE(SendMessage(Edit->Handle(), EM_CANUNDO, 0, 0));
    // The four characters typed in one run go in a single step and the caret returns to 3. The
    // next undo takes back the undo itself, which restores " two".
    Key('Z', false, true);
    EXPECT_EQ(Edit->Text(), u"one");
    EXPECT_EQ(Edit->SelStart(), 3);
    SendMessage(Edit->Handle(), WM_UNDO, 0, 0);
    EXPECT_EQ(Edit->Text(), u"one two");
    // A deletion is one step of its own; undoing it selects what came back.
    Edit->SetSelStart(0);
    Edit->SetSelLength(4);
    Key(VK_DELETE);
    EXPECT_EQ(Edit->Text(), u"two");
    SendMessage(Edit->Handle(), EM_UNDO, 0, 0);
    EXPECT_EQ(Edit->Text(), u"one two");
    EXPECT_EQ(Edit->SelText(), u"one ");
    SendMessage(Edit->Handle(), EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(Edit->CanUndo());
    // With the buffer emptied there is no step left, so Ctrl+Z changes nothing.
    Key('Z', false, true);
    EXPECT_EQ(Edit->Text(), u"one two");
}

TEST_F(EditTest, TypingAfterMovingTheCaretStartsANewUndoStep) {
    Type(u"ab");
    // Moving the caret ends the run, so the undo takes back only the "X" and keeps "ab".
    Key(VK_HOME);
    Type(u"X");
    Edit->Undo();
    EXPECT_EQ(Edit->Text(), u"ab");
    Edit->SetText(u"fresh");
    EXPECT_FALSE(Edit->CanUndo());
}

TEST_F(EditTest, CharCaseConvertsTypedPastedAndExistingText) {
    Edit->SetText(u"Mixed");
    Edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(Edit->Text(), u"MIXED");
    EXPECT_TRUE(GetWindowLong(Edit->Handle(), GWL_STYLE) & ES_UPPERCASE);
    Key(VK_END);
    Type(u"äb");
    SetClipboardText(u"cd");
    SendMessage(Edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(Edit->Text(), u"MIXEDÄBCD");
    // Changing the case converts all the text already there, including what was typed and pasted
    // in upper case.
    Edit->SetCharCase(ecLowerCase);
    EXPECT_EQ(Edit->Text(), u"mixedäbcd");
}

// Whatever order a program sets the width, the text and the selection in,
// the caret stays inside the box, a text that fits shows from its first
// character, and a longer one is scrolled no further than shows its end.
TEST_F(EditTest, ScrollFitsTheCurrentWidthWhateverTheOrderOfSizeAndText) {
    const String Short = u"wk2";
    const String Long = u"The quick brown fox jumps over the lazy dog";
    auto Width = [this](Integer Value) { Edit->SetBounds(10, 10, Value, 21); };
    auto Text = [this](const String& Value) { Edit->SetText(Value); };
    auto All = [this] { Edit->SelectAll(); };
    auto Start = [this] { Edit->SetSelStart(0); };
    enum TShows { ShowsStart, ShowsEnd };
    struct TCase {
        const char* Name;
        std::function<void()> Steps;
        // Index of the character position to check. It equals the text's length (3 for "wk2", 43
        // for the long text) where SelectAll leaves the caret at the end, and 0 after Start.
        Integer Caret;
        TShows Shows;
    };
    const TCase Cases[] = {
        {"text then size", [&] { Text(Short); All(); Width(150); }, 3, ShowsStart},
        {"size then text", [&] { Width(150); Text(Short); All(); }, 3, ShowsStart},
        {"size 0, text, real size", [&] { Width(0); Text(Short); All(); Width(150); }, 3, ShowsStart},
        {"caret at end, size 0, real size", [&] { Text(Short); All(); Width(0); Width(150); }, 3, ShowsStart},
        {"shrink then grow", [&] { Width(400); Text(Long); All(); Width(40); Width(400); }, 43, ShowsStart},
        {"long text, caret at end, narrow", [&] { Width(40); Text(Long); All(); }, 43, ShowsEnd},
        {"long text, caret at end, narrowed", [&] { Text(Long); All(); Width(40); }, 43, ShowsEnd},
        {"long text, caret at start, narrow", [&] { Text(Long); All(); Width(40); Start(); }, 0, ShowsStart},
    };
    // Characters scrolled off to the left have a negative x. Without the cast to 16 signed bits,
    // -5 would be read as 65531 and the comparisons with the box would fail.
    auto X = [this](Integer Index) {
        return Integer(std::int16_t(LOWORD(SendMessage(Edit->Handle(), EM_POSFROMCHAR, WPARAM(Index), 0))));
    };
    for (const TCase& Case : Cases) {
        // The cases share one edit, so each begins with an empty text and a width of 150, which
        // clears the scroll the previous one left.
        Text(String());
        Width(150);
        Case.Steps();
        TRect Box;
        SendMessage(Edit->Handle(), EM_GETRECT, 0, LPARAM(&Box));
        const Integer Caret = X(Case.Caret);
        EXPECT_GE(Caret, Box.Left) << Case.Name;
        EXPECT_LT(Caret, Box.Right) << Case.Name;
        // Text that fits must start exactly at the box's left edge. Otherwise the position after
        // the last character is the last pixel column inside the box, Right - 1, since Right
        // itself is already outside.
        if (Case.Shows == ShowsStart)
            EXPECT_EQ(X(0), Box.Left) << Case.Name;
        else
            EXPECT_EQ(X(Integer(Edit->Text().size())), Box.Right - 1) << Case.Name;
    }
}

TEST_F(EditTest, AlignmentPlacesShortTextAndMapsClicksToCharacters) {
    Edit->SetText(u"abc");
    // Where left-aligned text starts, as the base for comparing the other two alignments.
    Integer LeftX = LOWORD(SendMessage(Edit->Handle(), EM_POSFROMCHAR, 0, 0));
    struct TCase {
        TAlignment Alignment;
        DWORD Style;
    };
    for (TCase Case : {TCase{taRightJustify, ES_RIGHT}, TCase{taCenter, ES_CENTER}}) {
        Edit->SetAlignment(Case.Alignment);
        EXPECT_TRUE(GetWindowLong(Edit->Handle(), GWL_STYLE) & Case.Style);
        Integer X = LOWORD(SendMessage(Edit->Handle(), EM_POSFROMCHAR, 0, 0));
        Integer EndX = LOWORD(SendMessage(Edit->Handle(), EM_POSFROMCHAR, 3, 0));
        EXPECT_GT(X, LeftX + 20);
        if (Case.Alignment == taRightJustify) {
            EXPECT_GE(EndX, Edit->ClientWidth() - 4);
        }
        // A click just right of the first character's start lands on it.
        LRESULT Hit = SendMessage(Edit->Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(X + 1, 5));
        EXPECT_EQ(LOWORD(Hit), 0);
    }
}

TEST_F(EditTest, BalloonTipShowsBelowTheCaretUntilTypingOrLeaving) {
    // The message carries only a pointer to this structure, which is also used for the second
    // showing, so it has to live through both.
    EDITBALLOONTIP Tip;
    Tip.pszTitle = u"Wrong value";
    Tip.pszText = u"Type a number";
    Tip.ttiIcon = TTI_ERROR;
    EXPECT_NE(SendMessage(Edit->Handle(), EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&Tip)), 0);
    HWND Balloon = Edit->BalloonTip();
    ASSERT_NE(Balloon, nullptr);
    EXPECT_TRUE(IsWindowVisible(Balloon));
    TRect Where;
    GetWindowRect(Balloon, Where);
    EXPECT_GE(Where.Top, Edit->ClientOrigin().Y + 10);
    Type(u"1");
    EXPECT_FALSE(IsWindowVisible(Balloon));
    SendMessage(Edit->Handle(), EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&Tip));
    // The handle is the one from the first showing, so the edit is expected to show the same
    // window again and not to create another.
    EXPECT_TRUE(IsWindowVisible(Balloon));
    EXPECT_NE(SendMessage(Edit->Handle(), EM_HIDEBALLOONTIP, 0, 0), 0);
    EXPECT_FALSE(IsWindowVisible(Balloon));
}
