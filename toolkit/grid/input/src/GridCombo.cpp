// The combo, check box and button editors of the string grid.

#include "grid/GridCombo.h"

#include "grid/GridUnit.h"
#include "rtl/ClassBuilder.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "vcl/ControlMessages.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <algorithm>

using namespace winapi;

// Puts a combo box, a check box and a button into grid cells as in-place editors. Each holds a
// link, FLink, that finds the grid from the owner and carries out the steps they share: commit,
// cancel, focus and tab moves. A key first goes to the editor, which either keeps it for the
// control or ends the edit, moves focus to the grid and lets the grid move on. Losing the focus
// also ends the edit, through FLink.Leave. The grid's own fields hold the state of the edit, so
// the order of commit, hide and move matters throughout.
const TClassInfo& TGridCombo::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridCombo, TVazComboBox>().Build();
    return Info;
}

const TClassInfo& TGridCheckBox::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridCheckBox, TCheckBox>().Build();
    return Info;
}

const TClassInfo& TGridButton::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridButton, TButton>().Build();
    return Info;
}

namespace {

bool IsOneOf(Word Key, std::initializer_list<Word> Keys) {
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
}

// The index of the first item equal to Value, case counting; -1 for none.
Integer ExactIndex(const TStrings* Items, const String& Value) {
    for (Integer i = 0; i < Items->Count(); ++i)
        if (Items->Get(i) == Value) return i;
    return -1;
}

} // namespace

// ---- The combo editor --------------------------------------------------------------

TGridCombo::TGridCombo(TComponent* AOwner) : TVazComboBox(AOwner), FLink(AOwner) {
    // The grid completes typed text itself, from the items and its lookup list.
    SetAutoComplete(false);
    SetButtonWidth(16);
}

// A list-style combo has no edit field, so it stops after picking the item; only the editable
// style has a selection or a caret to place.
void TGridCombo::ShowEditorText(const String& Value, bool SelectAll) {
    TakeCellText(Value);
    if (ListStyle()) return;
    if (SelectAll)
        TCustomEdit::SelectAll();
    else
        SetSelStart(Integer(Text().size()));
}

void TGridCombo::TakeCellText(const String& Value) {
    if (ListStyle()) {
        // An item equal to the value in every letter wins, so of "abc" and "ABC" the right one is
        // picked. IndexOf decides only when there is no such item.
        const Integer Index = ExactIndex(Items(), Value);
        SetItemIndex(Index >= 0 ? Index : Items()->IndexOf(Value));
    } else {
        SetText(Value);
    }
}

// A list-style combo cannot show a text that is not among its items. With the items "Red" and
// "Green" and the cell text "Blue", nothing is selected and the cell's own "Blue" is returned, so
// a commit does not replace it with what the combo shows.
String TGridCombo::CellValue() {
    TZirOvararIzazInput* G = Grid();
    if (ListStyle() && ItemIndex() < 0 && G->FSpecialCol >= 0)
        return G->Cells(G->RealColIndex(G->FSpecialCol), G->FSpecialRow);
    return Text();
}

// Asks the grid for the editor's properties again in the middle of an edit and keeps the value
// being edited. It does nothing unless this combo is the active editor, and FTakingList stops a
// second call from inside the first.
void TGridCombo::TakeCellList() {
    TZirOvararIzazInput* G = Grid();
    if (FTakingList || !G->FEditMode || G->FEditCtrl != this || G->FSpecialCol < 0) return;
    TFlagScope Taking(FTakingList, true);
    // Read before the request below, because new items may change the selection or the text;
    // TakeCellText puts the value back afterwards.
    const String Value = CellValue();
    // An index the properties ask for serves the start of an edit only.
    const Integer AskedIndex = G->FComboIdx;
    const bool AskedForce = G->FForceComboSel;
    G->DoGetEditorProp(G->RealColIndex(G->FSpecialCol), G->FSpecialRow, nullptr);
    G->FComboIdx = AskedIndex;
    G->FForceComboSel = AskedForce;
    TakeCellText(Value);
}

// Widens the dropped list to its longest item, measured in the grid's font. The width starts at
// the combo's own and only grows.
void SizeComboDropDownWidth(TCustomComboBox* Combo, TZirOvararIzazInput* Grid) {
    Integer W = Combo->Width();
    TCanvas* Canvas = Grid->Canvas();
    Canvas->Font()->Assign(Grid->Font());
    TStrings* Items = Combo->Items();
    const bool Scrolls = Items->Count() > Combo->DropDownCount();
    for (Integer i = 0; i < Items->Count(); ++i) {
        const Integer TextWidth = Canvas->TextWidth(Items->Get(i));
        if (Scrolls) {
            // A list that scrolls needs more spare room. With a width of 100 and a text of 90, 75
            // is less than 90 and the width becomes 115; without scrolling, 95 is enough and it
            // stays 100.
            if (W - 25 < TextWidth) W = TextWidth + 25;
        } else if (W - 5 < TextWidth) {
            W = TextWidth + 8;
        }
    }
    Combo->Perform(CB_SETDROPPEDWIDTH, WPARAM(W), 0);
}

void TGridCombo::SizeDropDownWidth() {
    SizeComboDropDownWidth(this, Grid());
}

// Sorts each key into three kinds: one the grid takes at once, one the combo keeps, and one that
// ends the edit by cancel, commit or move. Key is set to 0 wherever the key is used up, and later
// steps test Key again, so zeroing it earlier changes what runs after.
void TGridCombo::KeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = Grid();
    const TNavigationSettings& Nav = G->Navigation()->Settings();
    if (!IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) &&
        G->OnKeyDown)
        G->OnKeyDown(G, Key, Shift);
    const bool Open = DroppedDown();
    const bool ListOrOpen = ListStyle() || Open;
    // An open or list-style combo needs Up, Down and the page keys to move in its list, and gives
    // Left and Right to the grid. A closed editable one does the reverse, because Left and Right
    // move its caret.
    bool GridKey = ListOrOpen ? IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT})
                              : IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN});
    // Alt+Down is the combo's own key for dropping its list.
    if (Key == VK_DOWN && Shift.Contains(ssAlt)) GridKey = false;
    // AutoComplete reads this on key up. After Backspace or Delete it must stay out, or the
    // letters just removed would be completed back in.
    FWorkMode = Key != VK_BACK && Key != VK_DELETE;

    if ((Key == VK_UP || Key == VK_DOWN) && !Open && !Nav.ComboGetUpDown && !Shift.Contains(ssAlt)) {
        // The grid takes the key: the edit ends and the current cell moves.
        // The combo does nothing more with it (the cell it was opened on
        // has its value already).
        G->HideInplaceEdit();
        {
            // The pause covers only the focus change; it ends with the block, before the grid
            // handles the key.
            const TZirOvararIzazInput::TAlwaysEditPause Paused(*G);
            FLink.FocusGrid();
        }
        G->KeyDown(Key, Shift);
        Key = 0;
        return;
    }
    if (!GridKey) {
        BaseKeyDown(Key, Shift);
        return;
    }
    if (Open && (Key == VK_RETURN || (Key == VK_TAB && FLink.GridWantsTab()))) {
        // The item highlighted in the open list is the one chosen.
        Word Choose = VK_RETURN;
        BaseKeyDown(Choose, TShiftState());
    }
    // Taken after the highlighted item was chosen, so that it holds the new value. The
    // StoreEditValue calls further down write this field to the cell.
    G->FNewCellText = CellValue();

    if (Key == VK_ESCAPE) {
        // Read before Cancel ends the edit; RestoreCell needs it after that.
        const String Original = FLink.OriginalText();
        if (ListStyle()) {
            const Integer Index = ExactIndex(Items(), Original);
            SetItemIndex(Index >= 0 ? Index : Items()->IndexOf(Original));
        } else {
            SetText(Original);
            const Integer Index = Items()->IndexOf(Original);
            // Selecting index -1 in a Windows combo box clears its edit field, so a text outside
            // the list skips this and keeps what SetText wrote.
            if (Index >= 0) SetItemIndex(Index);
        }
        FLink.Cancel();
        // A text the list cannot show comes back as it was.
        FLink.RestoreCell(Original);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN) {
        // On a refusal Commit has already set Key to 0 and turned on the no-advance flag, which
        // KeyUp clears again.
        if (!FLink.Commit(CellValue(), Key)) {
            // The edit goes on in the same cell, without the Enter advance.
            ShowEditorText(FLink.RefusedText(), true);
            Repaint();
            return;
        }
        // Validation may have changed the value, so the combo takes the text the cell now has.
        TakeCellText(FLink.CellText());
    }
    if (Key == VK_TAB && FLink.GridWantsTab()) {
        if (Open) Perform(CB_SHOWDROPDOWN, 0, 0);
        // Unlike Commit, CommitTab leaves the no-advance flag alone on a refusal; the caret then
        // goes to the end of the text instead of all of it being selected.
        if (!FLink.CommitTab(CellValue(), Key)) {
            ShowEditorText(FLink.RefusedText(), false);
            Repaint();
            return;
        }
        const String Cell = FLink.CellText();
        if (Cell != Text()) TakeCellText(Cell);
        if (G->Options().Contains(goTabs)) {
            const bool Backward = GetKeyState(VK_SHIFT) < 0;
            // A list-style combo with nothing selected has no choice to store, so it goes straight
            // to the navigation.
            if (!(ListStyle() && ItemIndex() < 0)) {
                G->HideInplaceEdit();
                if (ListOrOpen) G->StoreEditValue(G->RealColIndex(G->Col()), G->Row(), G->FNewCellText);
                FLink.FocusGrid();
            }
            G->NavigateByKey(Backward);
            Key = 0;
            return;
        }
        // Without goTabs the Tab is posted to the grid, which gets it only after this key has been
        // dealt with. Key stays VK_TAB, and the edit is ended below.
        FLink.PostTab();
    }
    if (ListOrOpen) {
        const bool DirectClose = G->MouseActions()->Settings().DirectComboClose;
        // The setting is off while the editor is hidden and the value stored, and is put back on
        // both the normal and the exception path. Any new exit from this block must restore it
        // too.
        G->MouseActions()->PlainSettings().DirectComboClose = false;
        try {
            G->HideInplaceEdit();
            G->StoreEditValue(G->RealColIndex(G->Col()), G->Row(), G->FNewCellText);
        } catch (...) {
            G->MouseActions()->PlainSettings().DirectComboClose = DirectClose;
            throw;
        }
        G->MouseActions()->PlainSettings().DirectComboClose = DirectClose;
        if (Key == VK_LEFT || Key == VK_RIGHT) {
            if (Nav.SkipReadOnly) {
                G->AdvanceCell(G->Col(), G->Row(), true, false, !Shift.Contains(ssShift), false, false);
            } else {
                Word K = Key;
                G->KeyDown(K, Shift);
            }
        }
        // The list or the grid has dealt with these keys, so Done must not act on them a second
        // time.
        if (IsOneOf(Key, {VK_PRIOR, VK_NEXT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) Key = 0;
    } else if (Key == VK_END) {
        BaseKeyDown(Key, Shift);
        return;
    }
    // Done ends the edit, may open the editor of the cell reached, and hands the base class a key
    // of 0.
    FLink.Done(*this, Key, Shift);
}

void TGridCombo::KeyPress(Char& Key) {
    TZirOvararIzazInput* G = Grid();
    // Both are read before OnKeyPress runs, so a selection changed by the handler is noticed as
    // well as one made by the combo.
    const Integer Before = ItemIndex();
    const Integer Reported = FSelChanges;
    if (G->OnKeyPress) G->OnKeyPress(this, Key);
    if (Key == VK_ESCAPE) Key = 0;
    if (Key == VK_RETURN && OnReturnKey) OnReturnKey(this);
    if (Key == VK_RETURN || Key == VK_TAB) Key = 0;
    TVazComboBox::KeyPress(Key);
    // A change the grid has already reported is not told twice.
    if (ItemIndex() != Before && FSelChanges == Reported) G->ComboSelectionChanged();
}

// Completion waits for key up because by then the typed letter is in the text and the caret stands
// behind it.
void TGridCombo::KeyUp(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = Grid();
    if (!IsOneOf(Key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN}) && G->OnKeyUp)
        G->OnKeyUp(G, Key, Shift);
    // CursorWalk returns true when Left or Right at the end of the text was used to leave the
    // cell. This editor's work with the key is then over.
    if (!ListStyle() && Visible() && G->EditMode())
        if (FLink.CursorWalk(Key, Shift, Text(), SelStart(), SelLength())) return;
    // A refused commit keeps the grid from advancing until the key is released, which is here.
    FLink.SetNoAutoAdvance(false);
    if (Key != VK_RETURN) TVazComboBox::KeyUp(Key, Shift);
    AutoComplete();
}

// Completes the text before the caret from the combo's items, then from the grid's lookup list.
// Ignoring case, "be" finds "Berlin" and the text becomes "berlin" with characters 2 to 6
// selected, so the next typed letter replaces the added part. The first match wins, and without
// one the text is left alone.
void TGridCombo::AutoComplete() {
    TZirOvararIzazInput* G = Grid();
    if (!FWorkMode || !G->Lookup() || ListStyle()) return;
    const bool Case = G->LookupCaseSensitive();
    const String Current = Text();
    // The caret position is kept within 0 and the text length; at 0 there is nothing typed to look
    // up.
    const size_t Length = std::min<size_t>(size_t(std::max(SelStart(), 0)), Current.size());
    if (Length == 0) return;
    const auto Comparable = [Case](const String& S) { return Case ? S : UpperCase(S); };
    const String P = Comparable(Current.substr(0, Length));
    const auto Complete = [&](const String& Item) {
        const String Completed = Current.substr(0, Length) + Item.substr(Length, 255);
        SetText(Completed);
        Perform(CB_SETEDITSEL, 0, MAKELPARAM(Word(Length), Word(Completed.size())));
    };
    for (Integer i = 0; i < Items()->Count(); ++i) {
        const String Item = Items()->Get(i);
        if (Item.size() < Length || Comparable(Item.substr(0, Length)) != P) continue;
        // The item is the selected one; the text keeps the typed letters.
        SetItemIndex(i);
        Complete(Item);
        return;
    }
    // A match from the lookup list is not one of the combo's items, so only the text changes and
    // no index is set.
    TStrings* Lookup = G->LookupItems();
    for (Integer i = 0; i < Lookup->Count(); ++i) {
        const String Item = Lookup->Get(i);
        if (Item.size() < Length || Comparable(Item.substr(0, Length)) != P) continue;
        Complete(Item);
        return;
    }
}

void TGridCombo::Change() {
    TVazComboBox::Change();
    FLink.TextChanged(Text());
}

void TGridCombo::MouseWheel(TMessage& Message) {
    TZirOvararIzazInput* G = Grid();
    // The high word is a signed distance. A step down of -120 arrives as 65416 and would count as
    // a step up without the cast.
    const Integer Delta = std::int16_t(HIWORD(Message.WParam));
    if (Delta < 0) {
        if (ItemIndex() < Items()->Count() - 1) SetItemIndex(ItemIndex() + 1);
    } else if (ItemIndex() > 0) {
        SetItemIndex(ItemIndex() - 1);
    }
    if (G->OnEditChange) G->OnEditChange(G, G->RealColIndex(G->Col()), G->Row(), Text());
    G->ComboSelectionChanged();
    // The grid does not scroll while the combo has the wheel.
    Message.Result = 0;
}

// Places the caret at the end unless the settings ask for the whole text to be selected. A click
// that opened the editor then overrides either choice, with the caret at the clicked character and
// no selection.
void TGridCombo::HandleFocusGain() {
    TZirOvararIzazInput* G = Grid();
    if (ListStyle()) return;
    if (!G->Navigation()->Settings().EditSelectAll) SetSelStart(Integer(Text().size()));
    const Integer Caret = FLink.CaretAtClick(this, EditHandle());
    if (Caret >= 0) {
        SetSelStart(Caret);
        SetSelLength(0);
    }
}

void TGridCombo::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEWHEEL:
        MouseWheel(Message);
        return;
    case CM_WANTSPECIALKEY:
        TVazComboBox::WndProc(Message);
        // The base class answers first and is then overruled: a result of 1 keeps Enter, Esc and a
        // Tab the grid wants from being used by the form.
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE || FLink.ClaimsTab(Word(Message.WParam)))
            Message.Result = 1;
        return;
    case WM_SETFOCUS:
        TVazComboBox::WndProc(Message);
        HandleFocusGain();
        return;
    case WM_KILLFOCUS: {
        TZirOvararIzazInput* G = Grid();
        // The typed text joins the items before Leave, which may end the edit and hide the combo.
        // Empty texts and those already found are not added.
        if (G->LookupHistory() && !Text().empty() && Items()->IndexOf(Text()) < 0) Items()->Add(Text());
        FLink.Leave();
        TVazComboBox::WndProc(Message);
        return;
    }
    default:
        TVazComboBox::WndProc(Message);
    }
}

// ---- The check-box editor ----------------------------------------------------------

TGridCheckBox::TGridCheckBox(TComponent* AOwner) : TCheckBox(AOwner), FLink(AOwner) {}

// Cancels on Esc, leaves on a Tab the grid wants, and passes keys outside the list to the check
// box, among them Space. The listed keys end the edit; of these Enter advances, Up and Down move
// by the grid's own key handling, and the rest move nothing.
void TGridCheckBox::KeyDown(Word& Key, TShiftState Shift) {
    TZirOvararIzazInput* G = Grid();
    if (Key == VK_ESCAPE) {
        G->CancelSpecialEdit();
        FLink.FocusGrid();
        Key = 0;
        return;
    }
    // Tab where the grid takes it (goTabs) moves on as from any editor.
    if (Key == VK_TAB && FLink.GridWantsTab()) {
        FLink.TabAway();
        Key = 0;
        return;
    }
    if (!IsOneOf(Key, {VK_RETURN, VK_PRIOR, VK_NEXT, VK_END, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) {
        TCheckBox::KeyDown(Key, Shift);
        return;
    }
    // Kept from before the move, because OpensNextEditor opens an editor only if the current cell
    // has changed.
    const TPoint From = FLink.CurrentCell();
    // The edit ends while Col and Row still name the edited cell; moving first would leave the
    // open editor behind.
    G->HideInplaceEdit();
    FLink.FocusGrid();
    if (Key == VK_RETURN) {
        G->AdvanceCell(G->Col(), G->Row(), false, false, !Shift.Contains(ssShift), false, false);
    } else if (Key == VK_UP || Key == VK_DOWN) {
        Word K = Key;
        G->KeyDown(K, Shift);
    }
    // Under AlwaysEdit the cell reached opens its own editor, as after a
    // move from any other editor.
    const bool Moved = Key != VK_LEFT && Key != VK_RIGHT;
    if (Moved && (G->Navigation()->Settings().AlwaysEdit || FLink.OpensNextEditor(Key, From)))
        G->ShowInplaceEdit();
    Key = 0;
}

void TGridCheckBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
        TCheckBox::WndProc(Message);
        // The keys that end the edit are the editor's, not the form's.
        if (IsOneOf(Word(Message.WParam), {VK_RETURN, VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) ||
            FLink.ClaimsTab(Word(Message.WParam)))
            Message.Result = 1;
        return;
    case WM_KILLFOCUS:
        FLink.Leave();
        TCheckBox::WndProc(Message);
        return;
    default:
        TCheckBox::WndProc(Message);
    }
}

// ---- The button editor -------------------------------------------------------------

TGridButton::TGridButton(TComponent* AOwner) : TButton(AOwner), FLink(AOwner) {}

// Hands the caption to the grid's click handling, shows the text that comes back and writes it to
// the cell.
void TGridButton::ExchangeCaption() {
    TZirOvararIzazInput* G = Grid();
    SetCaption(G->DoEllipsClick(Caption()));
    G->WriteEditToCell(Caption());
}

void TGridButton::WndProc(TMessage& Message) {
    TZirOvararIzazInput* G = Grid();
    switch (Message.Msg) {
    case WM_LBUTTONUP: {
        const TPoint P{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        // This runs before the base class handles the release, while Pressed still tells that the
        // press began on the button. A release outside the button changes nothing.
        if (Pressed() && PtInRect(ClientRect(), P)) ExchangeCaption();
        TButton::WndProc(Message);
        return;
    }
    case WM_KEYUP:
        // Pressed is read before the base class sees the key up, which ends the press. The
        // exchange comes after that, and the focus is then taken back in case the click handling
        // moved it.
        if (Message.WParam == VK_SPACE && Pressed()) {
            TButton::WndProc(Message);
            ExchangeCaption();
            if (CanFocus()) SetFocus();
            Repaint();
            return;
        }
        break;
    case WM_KEYDOWN: {
        const Word Key = Word(Message.WParam);
        // The four arrow keys have consecutive codes in the order Left, Up, Right, Down, so one
        // range test covers them.
        if (Key >= VK_LEFT && Key <= VK_DOWN) {
            // SendMessage returns only after the grid has handled the arrow, so the edit is closed
            // after the grid's reaction, not before.
            if (G->HandleAllocated()) SendMessage(G->Handle(), WM_KEYDOWN, Message.WParam, Message.LParam);
            G->HideInplaceEdit();
            FLink.FocusGrid();
            if (G->HandleAllocated()) SendMessage(G->Handle(), WM_KEYUP, Message.WParam, Message.LParam);
            return;
        }
        if (Key == VK_ESCAPE) {
            // The original text has to be read while the edit is still open; RestoreCell uses it
            // once the editor is hidden.
            const String Original = FLink.OriginalText();
            G->HideInplaceEdit();
            FLink.FocusGrid();
            FLink.RestoreCell(Original);
            if (G->HandleAllocated()) SendMessage(G->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        break;
    }
    case CM_WANTSPECIALKEY:
        TButton::WndProc(Message);
        if (IsOneOf(Word(Message.WParam), {VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) Message.Result = 1;
        return;
    case WM_KILLFOCUS:
        FLink.Leave();
        break;
    default:
        break;
    }
    TButton::WndProc(Message);
}
