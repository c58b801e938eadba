// The normal in-place editor: loading and placement over the cell, the
// character filters of the normal kinds, the keys that validate and leave
// the cell, cancel, lookup completion, focus and the clipboard rules.

#include "grid/GridEditorFamily.h"
#include "grid/GridUnit.h"
#include "grid/KelInplaceEdit.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "gridbase/SpinEdit.h"
#include "rtl/ClassBuilder.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <algorithm>

using namespace winapi;

namespace {

// The sign bit of GetKeyState marks a held key. The state belongs to the message being handled, so
// it matches the keystroke even when the queue lags behind the keyboard.
bool CtrlHeld() {
    return GetKeyState(VK_CONTROL) < 0;
}

// Plain 0 to 9 only; digits of other scripts count as letters and are refused by the whole-number
// kinds.
bool IsDigit(Char Ch) {
    return Ch >= u'0' && Ch <= u'9';
}

String Lower(const String& S) {
    return LowerCase(S);
}

String Upper(const String& S) {
    return UpperCase(S);
}

} // namespace

const TClassInfo& TKelInplaceEdit::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelInplaceEdit, TInplaceEdit>().Build();
    return Info;
}

// FGrid stays null when the owner is not this kind of grid, so methods test it before use;
// CreateParams binds it again from the parent.
TKelInplaceEdit::TKelInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner) {
    FGrid = dynamic_cast<TZirOvararIzazInput*>(AOwner);
}

// The alignment is a window style that CreateParams reads, so a live window has to be built again
// to show it; without a handle the stored value waits for the first creation.
void TKelInplaceEdit::SetVAlign(bool Value) {
    if (FValign == Value) return;
    FValign = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TKelInplaceEdit::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    if (HandleAllocated()) RecreateWnd();
}

// ---- Window ------------------------------------------------------------------------

void TKelInplaceEdit::CreateParams(TCreateParams& Params) {
    TInplaceEdit::CreateParams(Params);
    // The parent wins over the owner given to the constructor, and the old binding stays if the
    // parent is no such grid. From here on the grid's WordWrap replaces whatever SetWordWrap
    // stored.
    if (auto* G = dynamic_cast<TZirOvararIzazInput*>(Parent())) FGrid = G;
    if (FGrid) FWordWrap = FGrid->WordWrap();
    if (FValign) Params.Style |= ES_RIGHT;
    // Windows masks characters only in a single-line edit, so the multi-line style has to go with
    // the password style.
    if (FGrid && FGrid->EditControl() == edPassword) {
        Params.Style |= ES_PASSWORD;
        Params.Style &= ~DWORD(ES_MULTILINE);
    } else if (FWordWrap) {
        // A multi-line edit wraps at its right edge only while it may not scroll sideways.
        Params.Style &= ~DWORD(ES_AUTOHSCROLL);
    }
    Params.Style |= ES_WANTRETURN;
    GotKey = false;
    Workmode = true;
}

void TKelInplaceEdit::CreateWnd() {
    TInplaceEdit::CreateWnd();
    if (!FGrid) return;
    if (FGrid->EditControl() == edPassword) SetPasswordChar(FGrid->PasswordChar());
    // UpdateContents leaves this flag set. A message posted to an earlier window is lost with that
    // window, so a new one gets its look and place at once by a sent message.
    if (FEditProp) {
        FEditProp = false;
        SendMessage(Handle(), WM_GRIDEDITPROP(), 0, 0);
    }
    FLengthLimit = SmallInt(FGrid->ResolveEditLimit());
}

// ---- Loading and placement ---------------------------------------------------------

void TKelInplaceEdit::ApplyCellLook() {
    // The brush and font start from the grid's own, so the editor has a sound base for whatever
    // GetVisualProperties changes. Only colour, font and horizontal alignment are taken over; the
    // gradient, vertical alignment and wrap results are received and dropped.
    if (!FGrid) return;
    TGridDrawState State;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = false;
    TCellGradientDirection GD = GradientVertical;
    auto Brush = std::make_unique<TBrush>();
    Brush->SetColor(FGrid->Color());
    auto CellFont = std::make_unique<TFont>();
    CellFont->Assign(FGrid->Font());
    FGrid->GetVisualProperties(FGrid->Col(), FGrid->Row(), State, false, false, true, Brush.get(), ColorTo, Mirror,
                               MirrorTo, CellFont.get(), HA, VA, WW, GD);
    SetColor(Brush->Color());
    Font()->Assign(CellFont.get());
    SetAlignment(HA);
    // Remembers which cell the editor now stands for: UpdateContents compares against it to tell a
    // reload from a new edit, and the end of the edit reports FColR and FRowE. FColR is the real
    // column, which can differ from the displayed one.
    FColE = FGrid->Col();
    FColR = FGrid->RealColIndex(FColE);
    FRowE = FGrid->Row();
}

// Keeps the remembered cell in step when the edited cell takes another position, so that a later
// reload still counts as the same edit. A negative FColE means there is no remembered cell to
// move.
void TKelInplaceEdit::FollowCell(TGridCoord Cell) {
    TInplaceEdit::FollowCell(Cell);
    if (FColE < 0 || !FGrid) return;
    FColE = Cell.X;
    FColR = FGrid->RealColIndex(FColE);
    FRowE = Cell.Y;
}

void TKelInplaceEdit::UpdateContents() {
    if (!FGrid) {
        TInplaceEdit::UpdateContents();
        return;
    }
    // Loaded again for the cell it shows, or for its cell come back into
    // view after a scroll took it away (the edit goes on): the user's change
    // of it still counts.
    const bool SameEdit = (Visible() || OutOfView()) && FGrid->Col() == FColE && FGrid->Row() == FRowE;
    // Two flags are needed during the load: this one silences OnEditChange in Change, and
    // FLoadingEditor stops the grid from writing the loading text back to the cell. Both must be
    // lifted when the load throws, or later typing would go unreported.
    FGrid->FNoEditChange = true;
    try {
        TFlagScope Loading(FGrid->FLoadingEditor, true);
        TInplaceEdit::UpdateContents();
    } catch (...) {
        FGrid->FNoEditChange = false;
        throw;
    }
    FGrid->FNoEditChange = false;
    // A new edit starts with no user change and no record of a cell write. SameEdit had to be
    // worked out before ApplyCellLook, which overwrites the remembered cell it compares with.
    if (!SameEdit) {
        FChangedByUser = false;
        FGrid->FEditWrote.reset();
    }
    ApplyCellLook();
    // Posted, so the editor's properties are asked for once the current handling is over. The flag
    // covers the case where no window exists yet, or where it is rebuilt before the message
    // arrives.
    FEditProp = true;
    if (HandleAllocated()) PostMessage(Handle(), WM_GRIDEDITPROP(), 0, 0);
}

// The base places the editor first; PlaceOverCell then corrects the bounds for line width and
// vertical alignment, so the order matters.
void TKelInplaceEdit::Move(const TRect& Loc) {
    TInplaceEdit::Move(Loc);
    FGotFocus = false;
    PlaceOverCell();
    // Loaded for another cell while it kept the focus: the new edit starts
    // as one that takes the focus does.
    if (Focused()) HandleFocusGain();
}

// Leaves the editor where it is when the current cell is scrolled away or empty. The upper limits
// are inclusive to admit a partly shown cell: with LeftCol 3 and five visible columns, columns 3
// to 8 pass, 8 being the one after the five. Fixed columns and rows skip the test, as they do not
// scroll.
void TKelInplaceEdit::PlaceOverCell() {
    if (!FGrid) return;
    const Integer C = FGrid->Col(), R = FGrid->Row();
    if (C >= FGrid->FixedCols() &&
        (C < FGrid->LeftCol() || C > FGrid->LeftCol() + FGrid->VisibleColCount()))
        return;
    if (R >= FGrid->FixedRows() && (R < FGrid->TopRow() || R > FGrid->TopRow() + FGrid->VisibleRowCount()))
        return;
    const TRect Cell = FGrid->CellRect(C, R);
    if (Cell.IsEmpty()) return;
    // Room kept free for the grid line at the right and bottom: a line width of 1 gives 1, a width
    // of 3 gives 1 + 1 = 2, a width of 4 gives 1 + 2 = 3.
    Integer B = 1;
    if (FGrid->GridLineWidth() > 1) B += FGrid->GridLineWidth() / 2;
    SetBounds(Cell.Left, Cell.Top, Cell.Right - Cell.Left - B, Cell.Bottom - Cell.Top - B);
    // Top offset of the text. In a cell 40 high with text 16 high, centred gives (40 - 16 - 2) / 2
    // = 11 and bottom gives 40 - 20 = 20; the rectangle below adds 2 more. Wrapped text keeps 1,
    // since its height is not that of a single line.
    Integer T = 1;
    if (!FGrid->WordWrap() && FGrid->VAlignment() != vtaTop) {
        const Integer H = FGrid->Canvas()->TextHeight(u"gh");
        if (FGrid->VAlignment() == vtaCenter)
            T = (Cell.Bottom - Cell.Top - H - 2) / 2;
        else
            T = Cell.Bottom - Cell.Top - (H + 4);
    }
    if (HandleAllocated()) {
        TRect Fmt(3, T + 2, Width() - 4, Height());
        // Sets the text rectangle without a repaint. Only multi-line edits obey it, so a password
        // editor keeps its standard layout.
        SendMessage(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Fmt));
        SendMessage(Handle(), EM_SCROLLCARET, 0, 0);
    }
    if (FGrid->GridLineWidth() > 1) FGrid->Invalidate();
}

// ---- Messages ----------------------------------------------------------------------

void TKelInplaceEdit::WndProc(TMessage& Message) {
    // The test for zero keeps an identifier that was not registered from matching WM_NULL.
    if (FGrid && Message.Msg == WM_GRIDEDITPROP() && Message.Msg != 0) {
        ApplyCellLook();
        FGrid->DoGetEditorProp(FColR, FRowE, nullptr);
        PlaceOverCell();
        return;
    }
    switch (Message.Msg) {
    case WM_SYSKEYDOWN:
        // Marks Alt+Backspace, the edit control's undo key, as held; while it is, HandleFocusLoss
        // leaves the edit open.
        if (Message.WParam == VK_BACK) FAltBack = true;
        break;
    case WM_SYSKEYUP:
        if (Message.WParam == VK_BACK) FAltBack = false;
        break;
    case WM_KEYDOWN:
        // True means the key is used up: the base sees nothing more of it and KeyDown does not
        // run.
        if (FGrid && HandleKeyDownMessage(Message)) return;
        break;
    case WM_KEYUP:
        // The base goes first, so the lines after it read the text as the key left it.
        TInplaceEdit::WndProc(Message);
        if (FGrid) {
            if (SelStart() > 0) FGrid->EditorTextChanged(Text());
            FGrid->SetFormulaMode(!Text().empty() && Text()[0] == u'=');
            // The Down key pressed in the last row adds its row here, on release, after the editor
            // has closed on the old one. With AlwaysEdit no row is added here.
            if (FArrDown && !FGrid->Navigation()->Settings().AlwaysEdit) {
                FArrDown = false;
                FGrid->HideInplaceEdit();
                FGrid->AppendRow();
                FGrid->SetRow(FGrid->RowCount() - 1);
            }
        }
        return;
    case WM_CHAR: {
        if (!FGrid) break;
        Char Ch = Char(Message.WParam);
        // FilterChar may replace the character, so the message goes on with the new one. False
        // means either that it was refused or that FilterChar has already put it in itself;
        // passing it on would then insert it twice.
        if (!FilterChar(Ch, (Message.LParam & 0x400000) != 0)) {
            Message.Result = 0;
            return;
        }
        Message.WParam = Ch;
        break;
    }
    case WM_SETFOCUS:
        // The base handles the focus first; the selection and caret set in HandleFocusGain would
        // otherwise be open to change by it.
        TInplaceEdit::WndProc(Message);
        HandleFocusGain();
        return;
    case WM_KILLFOCUS:
        TInplaceEdit::WndProc(Message);
        HandleFocusLoss(reinterpret_cast<HWND>(Message.WParam));
        return;
    case WM_PASTE:
        if (FGrid) {
            HandlePaste();
            return;
        }
        break;
    case WM_COPY:
    case WM_CUT:
        if (FGrid) {
            bool Allow = true;
            // Both events can veto: a handler that clears Allow ends the message before the edit
            // touches the clipboard or its text.
            const TClipboardEvent& Event =
                Message.Msg == WM_COPY ? FGrid->OnClipboardCopy : FGrid->OnClipboardCut;
            if (Event) Event(this, Allow);
            if (!Allow) return;
        }
        break;
    case CM_WANTSPECIALKEY:
        TInplaceEdit::WndProc(Message);
        // Claims Tab as an ordinary key, so that it arrives in HandleKeyDownMessage and does not
        // move the focus within the form.
        if (FGrid && Message.WParam == VK_TAB && FGrid->EditorWantsTab()) Message.Result = 1;
        return;
    default:
        break;
    }
    TInplaceEdit::WndProc(Message);
    // Typed, deleted, cut or pasted: the user changed the text.
    if (Modified()) FChangedByUser = true;
}

// ---- Characters --------------------------------------------------------------------

bool TKelInplaceEdit::FilterChar(Char& Ch, bool KeypadDecimal) {
    // Decides whether a typed character reaches the edit, and may change it on the way. Needs
    // FGrid, which the WM_CHAR case has tested.
    TZirOvararIzazInput* G = FGrid;
    const TNavigationSettings& Nav = G->Navigation()->Settings();
    const Char Dec = GridDecimalSeparator();
    const Char Thousand = GridThousandSeparator();
    const bool Ctrl = CtrlHeld();
    // Done before every test below, so that a point turned into the grid's separator is judged as
    // that separator.
    if (Ch == u'.' && (G->ForceDecimalSeparator() || (G->ExcelStyleDecimalSeparator() && KeypadDecimal))) Ch = Dec;
    const bool MultiLines = G->WordWrap() || G->Multilinecells();
    // Character 1 is what Ctrl+A produces; HandleKeyDownMessage has already done the selecting.
    if (Ch == 1 && Ctrl) return false;
    // Character 10 comes from Ctrl+Enter and is a line break, wanted only where cells hold several
    // lines and the setting allows it.
    if (Ch == 10 && !(Nav.AllowCtrlEnter && MultiLines)) return false;
    const String Current = EditText();
    // A selection makes room, so the limit counts only without one: at limit 5, "12345" refuses a
    // 6, but with the 5 selected the 6 replaces it. Backspace, Escape and Enter add no text and
    // pass. A limit of zero or less means none.
    if (FLengthLimit > 0 && Integer(Current.size()) >= FLengthLimit && SelLength() == 0 && Ch != VK_BACK &&
        Ch != VK_ESCAPE && Ch != VK_RETURN)
        return false;
    const TEditorType Kind = G->EditControl();
    const bool TextKind = Kind == edNormal || Kind == edCapital || Kind == edMixedCase || Kind == edLowerCase ||
                          Kind == edUpperCase || Kind == edValidChars;
    if (Ch == VK_RETURN && TextKind && Nav.LineFeedOnEnter) return true;
    const bool Control = Ch == VK_BACK || Ch == VK_TAB || Ch == VK_RETURN || Ch == VK_ESCAPE;
    bool AdvanceCheck = true;
    switch (Kind) {
    case edNumeric:
    case edPositiveNumeric:
        if (!Ctrl && !IsDigit(Ch) && !Control) {
            // A minus is taken only at the very start and only once; leaving the switch here
            // accepts it.
            if (Kind == edNumeric && Ch == u'-' && Current.find(u'-') == String::npos && SelStart() == 0) break;
            EditorBeep();
            return false;
        }
        break;
    case edFloat:
    case edPositiveFloat: {
        const bool Accepted = IsNumericKey(Ch) && (Ch != u'-' || Kind == edFloat);
        if (!Accepted) {
            // With Ctrl held the character is a command such as copy or paste and goes through.
            if (Ctrl) break;
            return false;
        }
        const String Sel = SelText();
        // A second separator is allowed if the first lies in the selection about to be replaced:
        // in "1.5" with ".5" selected, typing the separator gives "1.".
        if (Ch == Dec && Current.find(Dec) != String::npos && Sel.find(Dec) == String::npos) return false;
        if (Ch == Thousand && Thousand != Dec) return false;
        // The same holds for the minus: it must go to the start of a text without one, unless the
        // selection being replaced contains the old one.
        if (Ch == u'-' && (SelStart() != 0 || Current.find(u'-') != String::npos) &&
            Sel.find(u'-') == String::npos) {
            EditorBeep();
            return false;
        }
        break;
    }
    case edCapital:
    case edUpperCase:
        Ch = Upper(String(1, Ch))[0];
        break;
    case edLowerCase:
        Ch = Lower(String(1, Ch))[0];
        break;
    case edMixedCase: {
        // Enter and Escape end the edit: they put nothing in to capitalize.
        if (Ch == VK_RETURN || Ch == VK_ESCAPE) break;
        // The character is put in at once, past this filter, because capitalizing needs the whole
        // new text. Setting that text can move the caret, so it is put one past its old place, say
        // from 6 to 7. A zero Ch makes the method return false, so the character is not inserted
        // again.
        const Integer Caret = SelStart();
        TMessage Insert{WM_CHAR, WPARAM(Ch), 0, 0};
        TInplaceEdit::WndProc(Insert);
        SetEditTextQuietly(CapitalizeWords(EditText()));
        SetSelStart(Caret + 1);
        AdvanceCheck = false;
        Ch = 0;
        break;
    }
    case edValidChars: {
        // The control characters of Ctrl+C, Ctrl+V and Ctrl+X, which no list of valid characters
        // would hold.
        if (Ctrl && (Ch == 3 || Ch == 22 || Ch == 24)) break;
        bool Ok = Ch == VK_BACK || Ch == 10 || Ch == VK_RETURN;
        if (!Ok) {
            const String Valid = G->ValidChars();
            // A non-empty ValidChars string decides alone; otherwise the set does, which is asked
            // only about characters below 256.
            Ok = Valid.empty() ? (Ch < 256 && G->ValidCharSet().count(Ch) > 0)
                               : Valid.find(Ch) != String::npos;
        }
        if (!Ok) {
            EditorBeep();
            return false;
        }
        break;
    }
    default:
        break;
    }
    // The character is inserted here so that the resulting length can be counted, hence the false
    // at the end. With a length of 4, typing 4 after "123" fills the text and presses Enter;
    // filling it with the caret in the middle does not move on.
    if (AdvanceCheck && Ch >= 32 && Nav.AdvanceAuto && Nav.AdvanceOnEnter && G->MaxEditLength() > 0) {
        // The character that fills the text to its length moves on.
        TMessage Insert{WM_CHAR, WPARAM(Ch), 0, 0};
        TInplaceEdit::WndProc(Insert);
        const String After = EditText();
        if (Integer(After.size()) == G->MaxEditLength() && SelLength() == 0 && SelStart() == Integer(After.size()))
            PressEnter();
        return false;
    }
    return Ch != 0;
}

// The keys are posted, not sent, so the character being handled is finished before the Enter
// begins.
void TKelInplaceEdit::PressEnter() {
    // Enter takes the editor's own road: validation, then the grid's Enter.
    if (!HandleAllocated()) return;
    // The message loop makes the Enter character of the key-down.
    PostMessage(Handle(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessage(Handle(), WM_KEYUP, VK_RETURN, 0);
}

// Changes the text without an OnEditChange. This does not stop the grid's write-back to the cell,
// which looks at FLoadingEditor; callers that must keep the cell untouched set that as well. The
// old value is put back so that calls can nest.
void TKelInplaceEdit::SetTextQuietly(const String& Value) {
    const bool Old = FGrid ? FGrid->FNoEditChange : false;
    if (FGrid) FGrid->FNoEditChange = true;
    SetText(Value);
    if (FGrid) FGrid->FNoEditChange = Old;
}

void TKelInplaceEdit::SetEditTextQuietly(const String& Value) {
    const bool Old = FGrid ? FGrid->FNoEditChange : false;
    if (FGrid) FGrid->FNoEditChange = true;
    SetEditText(Value);
    if (FGrid) FGrid->FNoEditChange = Old;
}

// ---- Keys --------------------------------------------------------------------------

void TKelInplaceEdit::ShowRefusedText(const String& Saved, Integer CaretAt) {
    {
        // Shown to be mended, not written to the cell: that keeps its value.
        TFlagScope Loading(FGrid->FLoadingEditor, true);
        // FNewCellText is the text validation left behind, which can differ from what was typed.
        SetText(FGrid->FNewCellText);
    }
    if (FGrid->Navigation()->Settings().EditSelectAll)
        SelectAll();
    else
        SetSelStart(CaretAt < 0 ? Integer(EditText().size()) : CaretAt);
    // Gives back the old text the caller saved before validating, so that the next attempt starts
    // from the same accepted value. A negative CaretAt has put the caret at the end.
    FGrid->FOldCellText = Saved;
}

// True lets the move go on, with the validated text shown. A refusal keeps the editor and selects
// the whole text, whatever EditSelectAll says.
bool TKelInplaceEdit::ValidateBeforeMove() {
    if (!FGrid) return true;
    const String Saved = FGrid->FOldCellText;
    if (!FGrid->ValidateCell(CellText())) {
        ShowRefusedText(Saved, -1);
        SelectAll();
        return false;
    }
    SetTextQuietly(FGrid->FNewCellText);
    return true;
}

void TKelInplaceEdit::ValidateEdit() {
    // A mask with nothing filled in is left unchecked, so an untouched cell can be left.
    if (IsMasked() && EditText() == Mask().EmptyText()) return;
    TInplaceEdit::ValidateEdit();
}

// Puts the pending change in the cell so that validation finds it there. FValidating is set
// meanwhile, which keeps a focus loss caused by the write from ending the edit. Does nothing when
// there is no change; needs FGrid.
void TKelInplaceEdit::ShowChangeForValidation(const String& Current) {
    if (!HoldsChange()) return;
    TFlagScope Quiet(FGrid->FValidating, true);
    FGrid->WriteEditToCell(Current);
}

// Handles the keys that end the edit, leave the cell or move within the text. True means the key
// is used up; false hands it to the base and so to KeyDown. The order of the tests matters, since
// earlier ones narrow the cases left for later ones.
bool TKelInplaceEdit::HandleKeyDownMessage(TMessage& Message) {
    TZirOvararIzazInput* G = FGrid;
    const TNavigationSettings& Nav = G->Navigation()->Settings();
    Word Key = Word(Message.WParam);
    const bool Ctrl = CtrlHeld();
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    TShiftState ShiftState;
    if (Shift) ShiftState.Include(ssShift);
    if (Ctrl) ShiftState.Include(ssCtrl);
    G->EditorWMKeyDown(Key, ShiftState);
    FOldSelStart = SelStart();
    FOldSelLength = SelLength();
    // Cleared on each key-down, so that only a Down pressed in the last row can add a row on
    // release.
    FArrDown = false;
    const bool MultiLines = G->WordWrap() || G->Multilinecells();
    if (Key == VK_ESCAPE) {
        // The cell gets its text from before the edit back only where the
        // edit wrote it (a change shown for validation, a paste): a value
        // the program wrote since stays.
        const bool WroteCell = G->EditWroteCell(G->RealColIndex(G->Col()), G->Row());
        {
            // The editor gets its opening text back as a load, not as a
            // change the cell follows.
            TFlagScope Loading(G->FLoadingEditor, true);
            SetTextQuietly(G->OriginalCellValue());
        }
        if (WroteCell) G->SetCurrentEditText(G->OriginalCellValue());
        TInplaceEdit::WndProc(Message);
        G->HideInplaceEdit();
        return true;
    }
    // AltGr reports itself as Ctrl with the right Alt, so a layout that types a character with
    // AltGr+A must not select the text instead.
    if (Key == u'A' && Ctrl && GetKeyState(VK_RMENU) >= 0) {
        SelectAll();
        return true;
    }
    // Where Ctrl+Enter makes no line break, only the grid's key event hears of it. The character
    // 10 that follows is stopped in FilterChar.
    if (Key == VK_RETURN && Ctrl && !(Nav.AllowCtrlEnter && MultiLines)) {
        Word K = VK_RETURN;
        if (G->OnKeyDown) G->OnKeyDown(G, K, TShiftState{ssCtrl});
        return true;
    }
    if (Key == VK_DOWN && G->Row() == G->RowCount() - 1 && Nav.AppendOnArrowDown) FArrDown = true;
    // Both texts are taken before any validation, which can change what the grid holds;
    // ShowRefusedText needs the old one.
    const String Current = CellText();
    const String Saved = G->FOldCellText;
    if (Key == VK_TAB && G->EditorWantsTab()) {
        if (G->ValidateCell(Current)) {
            SetTextQuietly(G->FNewCellText);
            G->HideInplaceEdit();
            // On as Tab goes from a cell not being edited, as from every
            // other editor: the reached cell's editor opens where it would.
            if (G->Options().Contains(goTabs)) {
                TGridEditorLink(G).TabAway();
            } else if (G->HandleAllocated()) {
                PostMessage(G->Handle(), WM_KEYDOWN, VK_TAB, 0);
            }
        } else {
            ShowRefusedText(Saved, -1);
            Word K = VK_TAB;
            if (G->OnKeyDown) G->OnKeyDown(G, K, Shift ? TShiftState{ssShift} : TShiftState());
        }
        return true;
    }
    const Integer Len = Integer(EditText().size());
    // Shift with an arrow leaves the editor at the text's edge: Left with the caret before the
    // first character, Right after the last. An accepted text closes the editor and returns the
    // keyboard to the grid; a refused one stays.
    if (Shift && Nav.CursorWalkEditor &&
        ((Key == VK_LEFT && SelStart() == 0) || (Key == VK_RIGHT && SelStart() == Len))) {
        ShowChangeForValidation(Current);
        if (G->ValidateCell(Current)) {
            SetTextQuietly(G->FNewCellText);
            G->HideInplaceEdit();
            if (G->CanFocus()) G->SetFocus();
        } else {
            ShowRefusedText(Saved, Integer(Current.size()));
            Invalidate();
        }
        return true;
    }
    const Integer Line = Integer(SendMessage(Handle(), EM_LINEFROMCHAR, WPARAM(-1), 0));
    const Integer LastLine = Integer(SendMessage(Handle(), EM_LINEFROMCHAR, WPARAM(Len), 0));
    // The keys that leave the cell up or down validate its text first.
    if (((Key == VK_UP || Key == VK_PRIOR) && Line == 0) || ((Key == VK_DOWN || Key == VK_NEXT) && Line == LastLine)) {
        ShowChangeForValidation(Current);
        if (!G->ValidateCell(Current)) {
            ShowRefusedText(Saved, Integer(Current.size()));
            Invalidate();
            return true;
        }
        // An accepted text does not return here: the key still has to reach the base and the grid,
        // which make the move.
        SetTextQuietly(G->FNewCellText);
    } else if (Key == VK_RETURN && !Ctrl && !Nav.LineFeedOnEnter) {
        // The Enter character that follows is not validated a second time.
        const bool Valid = G->ValidateCell(Current);
        // Tells KeyPress how the check went: 1 lets the Enter character through, -1 swallows it,
        // and 0 means it has not been validated yet.
        FEnterValidated = Valid ? 1 : -1;
        if (!Valid) {
            ShowRefusedText(Saved, -1);
            return true;
        }
        SetTextQuietly(G->FNewCellText);
    }
    if (!Ctrl && !Shift) {
        // Plain Home and End go to the ends of the whole text, not of the line, and are used up
        // here so that the grid does not move on them.
        if (Key == VK_HOME) {
            SetSelStart(0);
            return true;
        }
        if (Key == VK_END) {
            SetSelStart(Integer(EditText().size()));
            return true;
        }
    }
    if (Key == VK_RETURN && Ctrl && Nav.LineFeedOnEnter) {
        // Reached only where Ctrl+Enter is allowed in multi-line cells, as the earlier test
        // returned otherwise. The line break goes straight to the base, past FilterChar.
        TMessage Char{WM_CHAR, VK_RETURN, 0, 0};
        TInplaceEdit::WndProc(Char);
        return true;
    }
    return false;
}

void TKelInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    FSelKeyDown = SelStart();
    FKeyDownKey = Key;
    // Turns lookup completion off after a deletion; otherwise DoChange would put the deleted
    // ending straight back.
    Workmode = Key != VK_BACK && Key != VK_DELETE;
    if (FGrid) {
        const TNavigationSettings& Nav = FGrid->Navigation()->Settings();
        const bool MultiLines = FGrid->WordWrap() || FGrid->Multilinecells();
        if (Key == VK_RETURN && !Nav.AllowCtrlEnter && MultiLines) FGrid->FEditing = false;
        FGrid->EditorKeyDown(Key, Shift);
        // A zeroed key has been used by the grid, so the base must not act on it too.
        if (Key == 0) return;
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TKelInplaceEdit::KeyPress(Char& Key) {
    const Integer EnterValidated = FEnterValidated;
    // The result counts for one character only and is cleared before any return.
    FEnterValidated = 0;
    if (Key == VK_RETURN && EnterValidated < 0) {
        Key = 0;
        return;
    }
    // An Enter character that came without a validated key-down is checked here; on refusal the
    // cell's current text replaces the typed one.
    if (FGrid && Key == VK_RETURN && EnterValidated == 0 && !FGrid->Navigation()->Settings().LineFeedOnEnter) {
        if (!FGrid->ValidateCell(CellText())) {
            SetTextQuietly(FGrid->CurrentCell());
            Key = 0;
            return;
        }
    }
    // Kept because the base can set Key to zero, which below is the sign that the mask took the
    // character.
    const Char Typed = Key;
    TInplaceEdit::KeyPress(Key);
    if (!FGrid || Typed < 32 || !IsMasked() || !FGrid->Navigation()->Settings().AdvanceAuto) return;
    // The masked edit has taken the character; a completely filled mask
    // moves on.
    const String Shown = EditText();
    if (Key == 0 && Shown.find(Mask().Blank()) == String::npos && Shown.find(u' ') == String::npos &&
        SelStart() == Integer(Shown.size()))
        PressEnter();
}

void TKelInplaceEdit::KeyUp(Word& Key, TShiftState Shift) {
    TInplaceEdit::KeyUp(Key, Shift);
    // Left and Right only move the caret; completing after them would replace the text behind it.
    if (!FGrid || Key == VK_LEFT || Key == VK_RIGHT) return;
    DoChange();
    if (FGrid->SizeWhileTyping()->Width()) FGrid->SizeColumnToContent(FGrid->Col(), false);
}

void TKelInplaceEdit::DoChange() {
    // Completes the text before the caret from the first lookup item that begins with it. It stays
    // out of the way while something is selected, after a deletion, or with nothing before the
    // caret.
    if (!FGrid || !Workmode || SelLength() != 0) return;
    const bool Case = FGrid->LookupCaseSensitive();
    const String Current = EditText();
    String P = Current.substr(0, size_t(SelStart()));
    if (P.empty()) return;
    if (!Case) P = Upper(P);
    if (!FGrid->Lookup() || FGrid->LookupItems()->Count() == 0) return;
    for (Integer i = 0; i < FGrid->LookupItems()->Count(); ++i) {
        const String Item = FGrid->LookupItems()->Strings(i);
        const String Cmp = Case ? Item : Upper(Item);
        if (Cmp.compare(0, P.size(), P) != 0) continue;
        // With "lo" typed and the item "London", a search that ignores case gives "lo" + "ndon":
        // the typed letters keep their case. Positions 2 to 6 are then selected, so the next
        // letter typed replaces the suggestion. Any text that stood after the caret is dropped.
        String Completed = Current.substr(0, P.size()) + Item.substr(P.size(), 255);
        SetEditText(Completed);
        SetSelection(Integer(Completed.size()), Integer(P.size()));
        GotKey = false;
        return;
    }
}

// ---- Focus -------------------------------------------------------------------------

void TKelInplaceEdit::HandleFocusGain() {
    FGotFocus = true;
    if (!FGrid) return;
    // The focus returns to an edit that was kept while the form was inactive: caret, selection and
    // text stay as the user left them.
    if (FKeptWhileInactive) {
        FKeptWhileInactive = false;
        if (FGrid->EditMode()) return;
    }
    FGrid->FNoEditChange = false;
    FLengthLimit = SmallInt(FGrid->ResolveEditLimit());
    // A maximum of 0 means no limit, so negative limits are raised to it.
    SetMaxLength(std::max<Integer>(FLengthLimit, 0));
    const TNavigationSettings& Nav = FGrid->Navigation()->Settings();
    if (IsMasked()) {
        // However the edit is reached (F2, Enter or Tab into the cell, or a
        // move while the editor kept the focus), it starts alike: the whole
        // text selected, or its first character with ImproveMaskSel.
        if (FGrid->FLeftClickEdit) return;
        if (Nav.ImproveMaskSel)
            SetSelection(0, 1);
        else
            SelectAll();
        return;
    }
    if (FGrid->EditControl() == edPassword) SetPasswordChar(FGrid->PasswordChar());
    if (!Nav.EditSelectAll) SetSelStart(Integer(EditText().size()));
    // The click that opened the editor also places the caret: its position is turned into a
    // character index, held in the low word of the answer. The flag is cleared so that a later
    // focus gain by keyboard does not look at the mouse.
    if (FGrid->FLeftClickEdit) {
        TPoint P;
        GetCursorPos(P);
        P = ScreenToClient(P);
        if (P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height()) {
            const LRESULT At = SendMessage(Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(P.X, P.Y));
            SetSelStart(Integer(LOWORD(At)));
        }
        FGrid->FLeftClickEdit = false;
    }
}

// Ends the edit when the keyboard goes elsewhere, unless the whole form lost it or the grid itself
// is in the middle of validating, finishing or scrolling.
void TKelInplaceEdit::HandleFocusLoss(HWND NewFocus) {
    if (!FGrid) return;
    TZirOvararIzazInput* G = FGrid;
    if (G->EditMode() && G->FocusLeftWithTheForm()) {
        FKeptWhileInactive = true;
        return;
    }
    G->FStartEditChar = 0;
    // Adds the text to the lookup list once; an empty or already listed text is left out.
    if (G->LookupHistory() && !Text().empty() && G->LookupItems()->IndexOf(Text()) < 0)
        G->LookupItems()->Add(Text());
    G->SetFormulaMode(false);
    // A refusal that moves the editor back to its cell keeps the edit, and
    // so does a scroll that takes its cell out of view.
    if (FAltBack || OutOfView() || G->FValidating || G->FFinishing || !G->EditMode()) return;
    // False when the focus goes to no window, to the grid or to this editor; these cases skip the
    // validation below.
    const bool ToOther = NewFocus != nullptr && !(G->HandleAllocated() && NewFocus == G->Handle()) &&
                         !(HandleAllocated() && NewFocus == Handle());
    if (ToOther && G->FEditing) {
        // Leaving for another window validates; a refused value gives way to
        // the last accepted text, as the editor cannot stay open.
        const String Saved = G->FOldCellText;
        bool Valid;
        {
            const bool Old = G->FQuietRefusal;
            // Keeps the refusal quiet while the focus is changing. The old value is restored on an
            // exception too, or later refusals would stay quiet.
            G->FQuietRefusal = true;
            try {
                Valid = G->ValidateCell(CellText());
            } catch (...) {
                G->FQuietRefusal = Old;
                throw;
            }
            G->FQuietRefusal = Old;
        }
        SetTextQuietly(Valid ? G->FNewCellText : Saved);
    }
    // Names the cell the editor was loaded for, which holds even if the grid's current cell has
    // changed by now.
    G->FinishEditing(FColR, FRowE);
    if (ToOther) {
        G->FEditing = false;
        G->FEditMode = false;
    } else if (!G->MouseActions()->Settings().DirectEdit) {
        SetTextQuietly(G->CurrentCell());
    }
    G->EditorTextChanged(CellText());
    FGotFocus = false;
}

// ---- Change, clipboard, double click -----------------------------------------------

void TKelInplaceEdit::Change() {
    TInplaceEdit::Change();
    if (FGrid && !FGrid->FNoEditChange && FGrid->OnEditChange)
        FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

// Tells whether a whole text suits the editor's kind, and for the case kinds rewrites it in place.
// For example, "-5" passes as edNumeric but not as edPositiveNumeric. Needs FGrid.
bool TKelInplaceEdit::KindTakes(String& Value) const {
    const auto IntegerText = [](const String& S) { return DetectValueKind(S) == vkInteger; };
    switch (FGrid->EditControl()) {
    case edNumeric:
        return IntegerText(Value);
    case edPositiveNumeric:
        return IntegerText(Value) && Value.find(u'-') == String::npos;
    case edFloat:
        return IntegerText(Value) || DetectValueKind(Value) == vkFloat;
    case edPositiveFloat:
        return (IntegerText(Value) || DetectValueKind(Value) == vkFloat) && Value.find(u'-') == String::npos;
    case edMixedCase:
        Value = CapitalizeWords(Value);
        return true;
    case edLowerCase:
        Value = Lower(Value);
        return true;
    case edUpperCase:
        Value = Upper(Value);
        return true;
    case edValidChars: {
        const String Valid = FGrid->ValidChars();
        for (Char Ch : Value) {
            const bool Ok = Valid.empty() ? (Ch < 256 && FGrid->ValidCharSet().count(Ch) > 0)
                                          : Valid.find(Ch) != String::npos;
            if (!Ok) return false;
        }
        return true;
    }
    default:
        return true;
    }
}

void TKelInplaceEdit::HandlePaste() {
    String Value = ClipboardText();
    if (Value.empty()) return;
    bool Allow = true;
    if (FGrid->OnClipboardPaste) FGrid->OnClipboardPaste(this, Allow);
    // The handler gets the text itself as well as Allow, so the length is checked only after it
    // has run.
    if (Allow && FGrid->OnClipboardBeforePasteCell)
        FGrid->OnClipboardBeforePasteCell(this, FGrid->Col(), FGrid->Row(), Value, Allow);
    if (!Allow || (FLengthLimit >= 1 && Integer(Value.size()) > FLengthLimit)) return;
    // Drops line breaks only when nothing else follows them: "12\r\n" becomes "12", while "1\r\n2"
    // stays whole.
    const size_t Break = Value.find_first_of(u"\r\n");
    if (Break != String::npos && Value.find_first_not_of(u"\r\n", Break) == String::npos) Value.erase(Break);
    if (IsMasked()) {
        // The mask places what fits.
        TMessage Paste{WM_PASTE, 0, 0, 0};
        TInplaceEdit::WndProc(Paste);
        return;
    }
    const String Current = EditText();
    const Integer Start = SelStart(), Length = SelLength();
    // Builds the text as it would be after the paste: "abcdef" with 3 characters selected from
    // position 2 and "X" pasted gives "ab" + "X" + "f". The length is tested again because the
    // first test saw only the pasted part.
    String M = Current.substr(0, size_t(Start)) + Value + Current.substr(size_t(Start + Length));
    if (FLengthLimit >= 1 && Integer(M.size()) > FLengthLimit) return;
    if (KindTakes(M)) {
        // A paste over a selection leaves the pasted text as the range; without one both ends are
        // equal and the caret stands behind it.
        UserChangeText(M, Length > 0 ? Start : Start + Integer(Value.size()), Start + Integer(Value.size()));
        FGrid->WriteEditTextToCell(EditText());
    }
    // Runs even when the kind refused the text; EditText then still holds the old one.
    if (FGrid->OnClipboardAfterPasteCell)
        FGrid->OnClipboardAfterPasteCell(this, FGrid->Col(), FGrid->Row(), EditText());
}

void TKelInplaceEdit::DblClick() {
    TInplaceEdit::DblClick();
    // This event takes the row before the column, the other way round from OnEditChange.
    if (FGrid && FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}
