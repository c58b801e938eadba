#pragma once
// TKelRichEdit: the string grid's rich-text control. As the in-place editor
// of edRichEdit cells it formats the selection as normal, subscript or
// superscript text, keeps Tab and the vertical arrows working as grid
// navigation, hides the grid's editor when the focus goes back to the grid
// and grows the edited row while typing. Any other one records the size its
// content asks for.

#include "vcl/RichEdit.h"

class TZirOvararIzazInput;

class TKelRichEdit : public TRichEdit {
    RTL_CLASS(TKelRichEdit)
public:
    // The owner is the grid (a grid of another kind leaves the grid steps out).
    explicit TKelRichEdit(TComponent* AOwner);

    TZirOvararIzazInput* Grid() const { return FGrid; }

    // The selection's vertical offset: 0, -40 or +40 twips.
    void SelNormal() { SelFormat(0); }
    void SelSubscript() { SelFormat(-SubscriptOffset); }
    void SelSuperscript() { SelFormat(SubscriptOffset); }
    bool IsSelNormal() { return SelOffset() == 0; }
    bool IsSelSubscript() { return SelOffset() == -SubscriptOffset; }
    bool IsSelSuperscript() { return SelOffset() == SubscriptOffset; }

    void ReCreate() { RecreateWnd(); }

    // The size the content last asked for, in pixels.
    Integer ReqWidth() const { return FReqWidth; }
    Integer ReqHeight() const { return FReqHeight; }

    // While locked the edited row does not grow (the grid fills the editor).
    void LockSize() { FLocked = true; }
    void UnlockSize() { FLocked = false; }
    bool SizeLocked() const { return FLocked; }

    void WndProc(TMessage& Message) override;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoExit() override;

private:
    static constexpr Integer SubscriptOffset = 40;
    void SelFormat(Integer Offset);
    Integer SelOffset();
    void ResizeRequested(const TRect& Requested);

    TZirOvararIzazInput* FGrid = nullptr;
    Integer FReqWidth = 0;
    Integer FReqHeight = 0;
    bool FLocked = false;
};
