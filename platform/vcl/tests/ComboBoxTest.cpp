// Combo boxes: dropping the list down and closing it with the notifications
// in order, choosing items by click, keys and letters, completion, owner
// drawing of the list.

#include "VclTestSupport.h"
#include "vcl/StdCtrls.h"
#include "windowing/Backend.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <algorithm>
#include <functional>

using namespace winapi;

namespace {

// Puts combo boxes through simulated input, window messages and changes to their surroundings, and
// compares text, item index, windows and events. NewCombo builds a shown, focused combo whose four
// events append their names to the shared Log, so an expected log checks the order of events as
// well as their number. Type and ClickButton pump after the input, so a test can read the result
// at once. Where only the events of a later step matter, the test clears Log just before it.
class ComboBoxTest : public VclTest {
protected:
    // A shown, focused combo of "Apple", "Banana", "Cherry", "Date", logging its events.
    TComboBox* NewCombo(TComboBoxStyle Style) {
        TForm* Form = NewForm();
        auto* Combo = new TComboBox(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 150, 21);
        Combo->SetStyle(Style);
        Combo->Items()->SetCommaText(u"Apple,Banana,Cherry,Date");
        Combo->OnChange = [this](TObject*) { Log.push_back("change"); };
        Combo->OnSelect = [this](TObject*) { Log.push_back("select"); };
        Combo->OnDropDown = [this](TObject*) { Log.push_back("dropdown"); };
        Combo->OnCloseUp = [this](TObject*) { Log.push_back("closeup"); };
        Form->Show();
        Combo->SetFocus();
        Pump();
        return Combo;
    }
    void Type(Integer Key) {
        headless::TypeKey(Key);
        Pump();
    }
    void ClickButton(TComboBox* Combo) {
        TPoint P = Combo->ClientToScreen({Combo->ClientWidth() - 5, Combo->ClientHeight() / 2});
        headless::Click(P.X, P.Y);
        Pump();
    }
};

} // namespace

TEST_F(ComboBoxTest, DropDownOpensAListBelowAndClickingAnItemChoosesItAndClosesIt) {
    TComboBox* Combo = NewCombo(csDropDown);
    // Fewer than the four items, so the list's height must come from this limit: three rows, not
    // four.
    Combo->SetDropDownCount(3);
    ClickButton(Combo);
    ASSERT_TRUE(Combo->DroppedDown());
    TCustomListBox* List = Combo->ListControl();
    ASSERT_NE(List, nullptr);
    EXPECT_TRUE(IsWindowVisible(List->Handle()));
    EXPECT_EQ(List->ClientHeight(), 3 * Combo->ItemHeight());
    TRect ComboRect, ListRect;
    GetWindowRect(Combo->Handle(), ComboRect);
    GetWindowRect(List->Handle(), ListRect);
    EXPECT_EQ(ListRect.Top, ComboRect.Bottom);
    EXPECT_TRUE(Combo->Focused()); // the keys stay with the combo
    // Two full rows down and three pixels into the next, which is row 2, "Cherry".
    TPoint P = List->ClientToScreen({10, Combo->ItemHeight() * 2 + 3});
    EXPECT_EQ(WindowFromPoint(P), List->Handle());
    headless::Click(P.X, P.Y);
    Pump();
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(IsWindowVisible(List->Handle()));
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->Text(), u"Cherry");
    // The choice is reported before the closing: a handler of OnCloseUp already finds the new item
    // in place.
    EXPECT_EQ(Log, TLog({"dropdown", "change", "select", "closeup"}));
}

TEST_F(ComboBoxTest, KeysOpenMoveChooseAndCancel) {
    TComboBox* Combo = NewCombo(csDropDownList);
    Type(VK_DOWN); // closed: chooses at once
    EXPECT_EQ(Combo->Text(), u"Apple");
    Type(VK_F4);
    ASSERT_TRUE(Combo->DroppedDown());
    // Two presses take the highlight from 0 to 2, while the combo's own index stays at 0 until the
    // choice is confirmed.
    Type(VK_DOWN); // open: only the highlight moves
    Type(VK_DOWN);
    EXPECT_EQ(Combo->ListControl()->ItemIndex(), 2);
    EXPECT_EQ(Combo->ItemIndex(), 0);
    Type(VK_ESCAPE);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 0);
    // With Alt held, Down opens the closed list. Without it the key would choose the next item, as
    // in the first step of this test.
    headless::PressKey(VK_MENU);
    Type(VK_DOWN);
    headless::ReleaseKey(VK_MENU);
    ASSERT_TRUE(Combo->DroppedDown());
    Type(VK_END);
    Type(VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->Text(), u"Date");
    // The current item is "Date", the last one, so the search has to go round to the start to find
    // "Banana".
    Type('B'); // the next item starting with the letter
    EXPECT_EQ(Combo->Text(), u"Banana");
    // The first closeup follows dropdown directly, because Escape chose nothing. The second comes
    // after change and select, from Return.
    EXPECT_EQ(Log, TLog({"change", "select", "dropdown", "closeup", "dropdown", "change", "select", "closeup",
                         "change", "select"}));
}

TEST_F(ComboBoxTest, TypingCompletesWithTheFirstMatchingItem) {
    TComboBox* Combo = NewCombo(csDropDown);
    Combo->SetCharCase(ecUpperCase);
    headless::TypeText(u"ch");
    Pump();
    // After "c" the completed rest is selected, so "h" replaces it and completion runs again,
    // leaving "ERRY" selected. The item's text appears in capitals because of the character case
    // set above.
    EXPECT_EQ(Combo->Text(), u"CHERRY");
    EXPECT_EQ(Combo->SelText(), u"ERRY");
    EXPECT_EQ(Combo->ItemIndex(), 2); // the text names an item (ignoring case)
    headless::TypeText(u"x");
    Pump();
    // The typed x replaces the selected "ERRY". No item starts with "CHX", so nothing is completed
    // and the index becomes -1.
    EXPECT_EQ(Combo->Text(), u"CHX");
    EXPECT_EQ(Combo->ItemIndex(), -1);
    // One change for each typed character: the text added by completion is not reported
    // separately.
    EXPECT_EQ(Log, TLog({"change", "change", "change"}));
}

// Completion writes the item's text, whatever the case typed: what the
// combo shows and keeps after Tab is the item, by every way to it.
TEST_F(ComboBoxTest, CompletionTakesTheItemsOwnTextWhateverTheCaseTyped) {
    struct TCase {
        const char* Name;
        std::function<void(TComboBox*)> Before;
        const Char* Typed;
        const Char* Text;
        const Char* Selected;
        Integer Index;
    };
    // Selected is the part of the item after the typed characters: "bA" leaves "nana", and "DATE"
    // leaves nothing, yet the text still becomes the item's "Date".
    const std::vector<TCase> Cases = {
        {"after Down", [this](TComboBox*) { Type(VK_DOWN); }, u"c", u"Cherry", u"herry", 2},
        {"from nothing", [](TComboBox*) {}, u"bA", u"Banana", u"nana", 1},
        {"all typed in capitals", [](TComboBox*) {}, u"DATE", u"Date", u"", 3},
        {"after a chosen item",
         [](TComboBox* C) {
             C->SetItemIndex(0);
             // Selecting everything lets the typed letter replace "Apple". Otherwise it would be
             // added to the text already there.
             C->SelectAll();
         },
         u"a", u"Apple", u"pple", 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComboBox* Combo = NewCombo(csDropDown);
        Case.Before(Combo);
        headless::TypeText(Case.Typed);
        Pump();
        EXPECT_EQ(Combo->Text(), Case.Text);
        EXPECT_EQ(Combo->SelText(), Case.Selected);
        EXPECT_EQ(Combo->ItemIndex(), Case.Index);
        Type(VK_TAB);
        EXPECT_EQ(Combo->Text(), Case.Text);
    }
}

TEST_F(ComboBoxTest, OwnerDrawListPaintsEachVisibleRowOnTheListsCanvas) {
    TComboBox* Combo = NewCombo(csOwnerDrawFixed);
    Combo->SetItemIndex(1);
    TLog Drawn;
    // One handler serves the combo's own field and the rows of the list. Control tells them apart:
    // it is the combo for the field and another control for a row.
    Combo->OnDrawItem = [&](TWinControl* Control, Integer Index, const TRect&, TOwnerDrawState State) {
        std::string Entry = std::string(Control == Combo ? "edit " : "list ") + std::to_string(Index);
        if (State.Contains(odSelected)) Entry += " selected";
        Drawn.push_back(Entry);
    };
    Combo->SetDroppedDown(true);
    Pump();
    // Sorted because the order of painting is not what is tested. The comparison still requires
    // each row, and the field, to be drawn exactly once.
    std::sort(Drawn.begin(), Drawn.end());
    EXPECT_EQ(Drawn, TLog({"edit 1", "list 0", "list 1 selected", "list 2", "list 3"}));
}

TEST_F(ComboBoxTest, InnerEditWindowAnswersEditMessagesForTheCombo) {
    TComboBox* Combo = NewCombo(csDropDown);
    std::vector<Word> Codes;
    TWinControl* Form = Combo->Parent();
    TWndMethod Inherited = Form->WindowProc;
    // Wraps the form's window procedure to collect the notification codes this combo sends, held
    // in the high word of WParam. Every message is still passed on, so the form behaves as before.
    Form->WindowProc = [&](TMessage& Message) {
        if (Message.Msg == WM_COMMAND && HWND(Message.LParam) == Combo->Handle())
            Codes.push_back(HIWORD(Message.WParam));
        Inherited(Message);
    };
    COMBOBOXINFO Info;
    ASSERT_TRUE(GetComboBoxInfo(Combo->Handle(), &Info));
    EXPECT_EQ(Info.hwndCombo, Combo->Handle());
    ASSERT_NE(Info.hwndItem, nullptr);
    EXPECT_NE(Info.hwndItem, Combo->Handle());
    EXPECT_EQ(Info.hwndItem, Combo->EditHandle());
    EXPECT_EQ(GetWindow(Combo->Handle(), GW_CHILD), Info.hwndItem); // the first child
    EXPECT_EQ(Info.hwndList, Combo->ListControl()->Handle());
    EXPECT_LE(Info.rcItem.Right, Info.rcButton.Left);
    EXPECT_EQ(Info.stateButton, 0u);
    // The mouse passes through the edit field to the combo.
    TPoint Inside = Combo->ClientToScreen({20, 8});
    EXPECT_EQ(WindowFromPoint(Inside), Combo->Handle());

    // Text, selection, character positions and balloon tips through the inner window.
    const String NewText = u"Banana split";
    // The LParam points to a String object, not to raw characters. CB_GETLBTEXT below likewise
    // fills a String.
    SendMessage(Info.hwndItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&NewText));
    EXPECT_EQ(Combo->Text(), u"Banana split");
    EXPECT_EQ(GetWindowText(Info.hwndItem), u"Banana split");
    // The end is exclusive: characters 2, 3 and 4 of "Banana split" are "nan".
    SendMessage(Info.hwndItem, EM_SETSEL, 2, 5);
    EXPECT_EQ(Combo->SelText(), u"nan");
    TRect Item;
    GetWindowRect(Info.hwndItem, Item);
    // The inner window's corner in the combo's client coordinates. Each window reports character
    // positions relative to itself, so the two x values must differ by exactly Origin.X.
    TPoint Origin = Combo->ScreenToClient({Item.Left, Item.Top});
    LRESULT Pos = SendMessage(Combo->Handle(), EM_POSFROMCHAR, 4, 0);
    LRESULT InnerPos = SendMessage(Info.hwndItem, EM_POSFROMCHAR, 4, 0);
    EXPECT_EQ(Integer(LOWORD(InnerPos)), Integer(LOWORD(Pos)) - Origin.X);
    // One pixel right of where character 4 begins must lead back to character 4, so the two
    // messages agree with each other.
    LRESULT Char = SendMessage(Info.hwndItem, EM_CHARFROMPOS, 0, MAKELPARAM(LOWORD(InnerPos) + 1, 2));
    EXPECT_EQ(LOWORD(Char), 4);
    EDITBALLOONTIP Tip;
    Tip.pszTitle = u"Check";
    Tip.pszText = u"Not a crop";
    EXPECT_NE(SendMessage(Info.hwndItem, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&Tip)), 0);
    EXPECT_NE(Combo->BalloonTip(), nullptr);
    SendMessage(Info.hwndItem, EM_HIDEBALLOONTIP, 0, 0);

    // Items and the edit selection through the combo's own messages.
    String Text;
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(&Text)), 6);
    EXPECT_EQ(Text, u"Banana");
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETLBTEXTLEN, 2, 0), 6);
    // Index 4 is one past the last item and -1 becomes a huge unsigned value. Both must be
    // answered with CB_ERR.
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(&Text)), CB_ERR);
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETLBTEXT, WPARAM(-1), reinterpret_cast<LPARAM>(&Text)), CB_ERR);
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETCOUNT, 0, 0), 4);
    // The low word is the start and the high word the end, where -1 means the end of the text. The
    // text is 12 characters long, so 7 to 12 selects "split".
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_SETEDITSEL, 0, MAKELPARAM(7, -1)), 1);
    EXPECT_EQ(Combo->SelText(), u"split");
    DWORD Start = 0, End = 0;
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start),
                          reinterpret_cast<LPARAM>(&End)),
              LRESULT(MAKELONG(7, 12)));
    EXPECT_EQ(Start, 7u);
    EXPECT_EQ(End, 12u);
    // A start of -1 removes the selection.
    SendMessage(Combo->Handle(), CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
    EXPECT_EQ(Combo->SelLength(), 0);

    // Typed text reaches the parent as an edit change of the combo.
    Log.clear();
    // The messages sent so far may have left codes and events, so both records are emptied before
    // the one key under test.
    Codes.clear();
    Type('X');
    EXPECT_EQ(Codes, std::vector<Word>({Word(CBN_EDITCHANGE)}));
    EXPECT_EQ(Log, TLog({"change"}));

    // A drop-down list has no edit: the combo is its own edit field.
    Combo->SetStyle(csDropDownList);
    EXPECT_EQ(Combo->EditHandle(), nullptr);
    // Info still holds the handle from before the style change, so this must come before the
    // structure is filled again.
    EXPECT_FALSE(IsWindow(Info.hwndItem));
    ASSERT_TRUE(GetComboBoxInfo(Combo->Handle(), &Info));
    EXPECT_EQ(Info.hwndItem, Combo->Handle());
    EXPECT_EQ(SendMessage(Combo->Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, 2)), CB_ERR);
    Combo->SetStyle(csSimple);
    ASSERT_TRUE(GetComboBoxInfo(Combo->Handle(), &Info));
    EXPECT_EQ(GetWindow(Combo->Handle(), GW_CHILD), Combo->EditHandle());
    // A simple combo has an edit field again but no drop-down button, which is reported as
    // invisible.
    EXPECT_EQ(Info.stateButton, DWORD(STATE_SYSTEM_INVISIBLE));
    // The replacement writes to the local Codes, which ends with this function while the form
    // lives on, so the old procedure has to be put back.
    Form->WindowProc = Inherited;
}

// Whatever happens to the combo or a window it sits in while its list is
// open (moved, sized, minimised, hidden, disabled, closed, freed), the list
// closes as a cancel: its window hidden or gone, OnCloseUp once, the item
// chosen before kept (the highlight the keys moved is dropped).
TEST_F(ComboBoxTest, TheOpenListClosesWhateverHappensToItsOwner) {
    const struct {
        const char* Name;
        std::function<void(TForm*, TComboBox*)> Change;
        // True where the change frees the combo. The pointer is dead after that, and the checks
        // that read the combo are skipped.
        bool ComboGoes;
    } Cases[] = {
        {"form moved", [](TForm* F, TComboBox*) { F->SetLeft(F->Left() + 40); }, false},
        {"form moved by the window system",
         [](TForm* F, TComboBox*) {
             // Moves the window by its handle and not through the form's properties. SWP_NOSIZE
             // makes the two zeros for width and height count for nothing.
             SetWindowPos(F->Handle(), nullptr, 260, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         },
         false},
        {"form sized", [](TForm* F, TComboBox*) { F->SetWidth(F->Width() + 30); }, false},
        {"form minimised", [](TForm* F, TComboBox*) { F->SetWindowState(wsMinimized); }, false},
        {"form hidden", [](TForm* F, TComboBox*) { F->Hide(); }, false},
        {"form disabled", [](TForm* F, TComboBox*) { F->SetEnabled(false); }, false},
        {"form closed", [](TForm* F, TComboBox*) { F->Close(); }, false},
        {"form freed", [](TForm* F, TComboBox*) { Free(F); }, true},
        {"combo hidden", [](TForm*, TComboBox* C) { C->Hide(); }, false},
        {"combo disabled", [](TForm*, TComboBox* C) { C->SetEnabled(false); }, false},
        {"combo moved", [](TForm*, TComboBox* C) { C->SetTop(C->Top() + 30); }, false},
        {"combo sized", [](TForm*, TComboBox* C) { C->SetWidth(C->Width() + 30); }, false},
        {"combo freed", [](TForm*, TComboBox* C) { Free(C); }, true},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each change runs four times: both ways of opening the list with both styles.
        for (const bool ByKeys : {true, false})
            for (TComboBoxStyle Style : {csDropDown, csDropDownList}) {
                SCOPED_TRACE(Style == csDropDown ? "editable" : "list only");
                // Opened by keys, or by the program with the focus on another
                // control (no focus change then closes it).
                SCOPED_TRACE(ByKeys ? "opened by keys" : "opened by the program");
                TComboBox* Combo = NewCombo(Style);
                auto* Form = static_cast<TForm*>(Combo->Parent());
                Combo->SetItemIndex(1);
                if (ByKeys) {
                    Type(VK_F4);
                    // The highlight is now on 2 while the chosen item is 1, so keeping "Banana"
                    // later shows that the highlight was dropped.
                    Type(VK_DOWN); // only the highlight moves
                } else {
                    auto* Other = new TEdit(Form);
                    Other->SetParent(Form);
                    Other->SetBounds(10, 200, 100, 21);
                    Other->SetFocus();
                    Combo->SetDroppedDown(true);
                    Pump();
                }
                ASSERT_TRUE(Combo->DroppedDown());
                // Fetched while the combo surely exists, as the change may free it together with
                // its list.
                HWND List = Combo->ListControl()->Handle();
                ASSERT_TRUE(IsWindowVisible(List));
                // Removes the entries from opening the list, so that the counts below concern the
                // change alone.
                Log.clear();
                Case.Change(Form, Combo);
                Pump();
                // Passes if the window is gone or merely hidden. IsWindow is asked first because
                // the handle may no longer name a window.
                EXPECT_FALSE(IsWindow(List) && IsWindowVisible(List)) << "the list stayed on the screen";
                EXPECT_EQ(std::count(Log.begin(), Log.end(), "closeup"), 1);
                EXPECT_EQ(std::count(Log.begin(), Log.end(), "select"), 0);
                if (!Case.ComboGoes) {
                    EXPECT_FALSE(Combo->DroppedDown());
                    EXPECT_EQ(Combo->ItemIndex(), 1);
                    EXPECT_EQ(Combo->Text(), u"Banana");
                    // A later change leaves the closed list alone.
                    Log.clear();
                    Form->SetLeft(Form->Left() + 10);
                    Pump();
                    EXPECT_TRUE(Log.empty());
                }
                // Takes the first form until none is left, as each one freed leaves the list. This
                // also works when the change itself has already freed the form.
                while (Screen->CustomFormCount() > 0)
                    Free(Screen->CustomForms(0));
                // Freeing the forms may log events too, and the next round should start with an
                // empty log.
                Log.clear();
            }
    }
}

// The desktop telling of a press outside every window of the program (with
// no window manager nothing else tells of it), or of another program taking
// the desktop, ends the modes: the open list closes as a cancel, OnCloseUp
// once, the item chosen before kept.
TEST_F(ComboBoxTest, TheOpenListClosesWhenTheProgramLosesThePointer) {
    const struct {
        const char* Name;
        TInputEvent::TKind Kind;
    } Cases[] = {{"a press outside the program", TInputEvent::TKind::PressElsewhere},
                 {"another program activated", TInputEvent::TKind::AppDeactivated}};
    for (const auto& Case : Cases)
        for (TComboBoxStyle Style : {csDropDown, csDropDownList}) {
            SCOPED_TRACE(std::string(Case.Name) + (Style == csDropDown ? ", editable" : ", list only"));
            TComboBox* Combo = NewCombo(Style);
            Combo->SetItemIndex(1);
            Type(VK_F4);
            Type(VK_DOWN); // only the highlight moves
            ASSERT_TRUE(Combo->DroppedDown());
            HWND List = Combo->ListControl()->Handle();
            Log.clear();
            // The event is put straight into the input queue, as it tells of something that
            // happened outside the program's own windows.
            TInputEvent Input;
            Input.Kind = Case.Kind;
            Input.Point = {1500, 900};
            QueueInput(Input);
            Pump();
            EXPECT_FALSE(Combo->DroppedDown());
            EXPECT_FALSE(IsWindowVisible(List));
            // The whole log is compared: a change or select here would mean that the highlighted
            // item had been taken.
            EXPECT_EQ(Log, std::vector<std::string>{"closeup"});
            EXPECT_EQ(Combo->ItemIndex(), 1);
            EXPECT_EQ(Combo->Text(), u"Banana");
            while (Screen->CustomFormCount() > 0)
                Free(Screen->CustomForms(0));
            TInputEvent Back;
            // Tells the program that it is active again, so that the next round does not start in
            // the deactivated state.
            Back.Kind = TInputEvent::TKind::AppActivated;
            QueueInput(Back);
            Pump();
        }
}
