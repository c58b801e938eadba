// The grid's rich-text control and the edRichEdit in-place editor built on it.

#include "grid/KelRichEdit.h"

#include "grid/GridEditorFamily.h"
#include "grid/ZirOvararIzazInput.h"

#include "rtl/ClassBuilder.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

const TClassInfo& TKelRichEdit::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelRichEdit, TRichEdit>().Build();
    return Info;
}

TKelRichEdit::TKelRichEdit(TComponent* AOwner) : TRichEdit(AOwner) {
    FGrid = dynamic_cast<TZirOvararIzazInput*>(AOwner);
}

void TKelRichEdit::SelFormat(Integer Offset) {
    CHARFORMAT2W Format;
    Format.dwMask = CFM_OFFSET;
    Format.yOffset = Offset;
    Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
}

Integer TKelRichEdit::SelOffset() {
    CHARFORMAT2W Format;
    Format.dwMask = CFM_OFFSET;
    Perform(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
    return Format.yOffset;
}

void TKelRichEdit::ResizeRequested(const TRect& Requested) {
    if (ComponentState().Contains(csDesigning)) return;
    TZirOvararIzazInput* G = FGrid;
    if (!G || G->FInplaceRichEdit != this) {
        FReqWidth = Requested.Width();
        FReqHeight = Requested.Height();
        return;
    }
    if (!G->SizeWhileTyping()->Height() || FLocked) return;
    const Integer H = Requested.Height();
    const Integer R = G->Row();
    if (G->RowHeights(R) < H + 5 && G->CellRect(G->Col(), R).Top + H + 5 < G->Height()) {
        // The row first: the grid's editor follows its cell's height, and
        // this editor's own height is the one asked for, not the row's
        // growth added to it.
        G->SetRowHeights(R, H + 10);
        SetHeight(H + 9);
        if (G->OnEndRowSize) G->OnEndRowSize(G, R);
    }
}

void TKelRichEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        TRichEdit::WndProc(Message);
        Message.Result |= DLGC_WANTTAB;
        return;
    case WM_KILLFOCUS:
        if (FGrid && FGrid->FInvokedFocusChange) return;
        if (FGrid && FGrid->HandleAllocated() && reinterpret_cast<HWND>(Message.WParam) == FGrid->Handle())
            FGrid->HideInplaceEdit();
        break;
    case CN_NOTIFY: {
        const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
        if (Header && Header->code == EN_REQUESTRESIZE)
            ResizeRequested(reinterpret_cast<const REQRESIZE*>(Message.LParam)->rc);
        break;
    }
    default: break;
    }
    TRichEdit::WndProc(Message);
}

void TKelRichEdit::KeyDown(Word& Key, TShiftState Shift) {
    TRichEdit::KeyDown(Key, Shift);
    TZirOvararIzazInput* G = FGrid;
    if (!G) return;
    if (Key == VK_ESCAPE) {
        G->CancelSpecialEdit();
        if (G->CanFocus()) G->SetFocus();
        Key = 0;
        return;
    }
    if (Key == VK_TAB && G->Options().Contains(goTabs)) {
        // The grid taking the keys ends the edit (see DoExit); Tab goes on
        // as from a cell not being edited, as from every other editor.
        if (G->CanFocus()) G->SetFocus();
        TGridEditorLink(G).TabAway();
        Key = 0;
        return;
    }
    // One line of text has no use for the vertical and page keys: they
    // leave the cell as they leave every other editor.
    if (IGridKeyEditor::LeavesUpOrDown(Key) && !G->WordWrap() && !G->Multilinecells()) {
        G->DoneInplaceEdit(Key, Shift);
        Key = 0;
    }
}

void TKelRichEdit::DoExit() {
    // The focus going to another control of the form ends the edit (the
    // grid's own window ends it on the focus loss), unless the grid itself
    // is moving the focus.
    if (FGrid && FGrid->FInplaceRichEdit == this && !FGrid->FInvokedFocusChange)
        TGridEditorLink(FGrid).Leave();
    TRichEdit::DoExit();
}

// ---- The grid's side ---------------------------------------------------------------

TKelRichEdit* TZirOvararIzazInput::InplaceRichEdit() {
    if (!FInplaceRichEdit) {
        FInplaceRichEdit = Create<TKelRichEdit>(this);
        FInplaceRichEdit->SetVisible(false);
        FInplaceRichEdit->OnSelectionChange = [this](TObject*) {
            if (OnRichEditSelectionChange) OnRichEditSelectionChange(this);
        };
    }
    return FInplaceRichEdit;
}

bool TZirOvararIzazInput::SetUpRichEditor(const TSpecialEditorPlace& Place) {
    if (FEditControl != edRichEdit) return false;
    FEditMode = true;
    TKelRichEdit* E = InplaceRichEdit();
    E->ReCreate();
    E->SetParent(this);
    E->SetBorderStyle(bsNone);
    E->SetHideSelection(false);
    E->SetBoundsRect(SpecialEditorBounds(E, Place));
    E->SetColor(Place.Colour);
    DoGetEditorProp(Place.C, Place.Row, nullptr);
    E->LockSize();
    CellToRich(Place.C, Place.Row, E);
    if (Navigation()->Settings().EditSelectAll) E->SelectAll();
    E->SetVisible(true);
    E->SetEnabled(true);
    // A grid not shown yet (AlwaysEdit set before its form shows) opens
    // the editor without the keyboard.
    if (E->CanFocus()) E->SetFocus();
    PostStartEditChar(E);
    E->UnlockSize();
    FEditCtrl = E;
    return true;
}

bool TZirOvararIzazInput::WriteBackRichEditor(Integer C, Integer ARow) {
    if (FEditControl != edRichEdit) return false;
    if (TKelRichEdit* E = FInplaceRichEdit) {
        if (!FSpecialUntouched) StoreEditValue(C, ARow, RichToString(E));
        E->SetEnabled(false);
        E->SetVisible(false);
    }
    FEditMode = false;
    return true;
}
