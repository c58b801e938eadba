#pragma once
// TEditLink: any control as the in-place editor of the string grid's
// edCustom cells. The grid drives the link through its virtual operations
// (create, place, fill, focus, read back, hide); a descendant makes its
// control in CreateEditor, answers it in GetEditControl and moves values in
// GetEditorValue and SetEditorValue. The linked control's key-down handler
// calls EditKeyDown, which makes Tab, Enter, Esc and the navigation keys end
// the edit, validate and move on as with the grid's own editors. The control
// shows in the cell (esInplace) or on a borderless pop-up form the link owns
// (esPopup).

#include "vcl/Controls.h"
#include "vcl/Forms.h"

class TZirOvararIzazInput;

RTL_ENUM(TEditStyle, esInplace, esPopup)

class TEditLink : public TComponent {
    RTL_CLASS(TEditLink)
public:
    explicit TEditLink(TComponent* AOwner);
    void BeforeDestruction() override;

    // ---- The protocol ----
    // The linked control's key-down: the grid keys (Tab, Enter, Esc, Page
    // Up and Down, End and the arrows, less the ones the Want* settings
    // keep) end the edit; a refused value puts the text from before the edit
    // back into the cell and the editor and keeps the editor open.
    virtual void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    virtual TWinControl* GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl* AParent) { (void)AParent; }
    virtual void DestroyEditor() {}
    // Stores the editor's value into the cell, hides the grid's editor and
    // puts the control's window procedure back.
    virtual void HideEditor();
    // With Value the control is shown, enabled and focused (in place, once
    // per edit, its window procedure becomes the grid's); else the grid
    // takes the focus.
    virtual void SetFocus(bool Value);
    // The control over R, less the grid line width.
    virtual void SetRect(TRect R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties() {}
    virtual void SetCellProps(TColor AColor, TFont* AFont) { (void)AColor, (void)AFont; }
    virtual String GetEditorValue() { return String(); }
    virtual void SetEditorValue(const String& Value) { (void)Value; }

    // Ends the edit: a pop-up hides its form, an in-place control hides.
    void EditExit();
    // The pop-up form lost the activation.
    void FormExit(TObject* Sender);
    // The current cell's text, and a text stored into it through the grid's
    // editor-value store (both on the real column).
    String GetCellValue();
    void SetCellValue(const String& Value);
    // The pop-up form for esPopup, else the grid.
    TWinControl* GetParent();
    // Puts the control's own window procedure back and hides its window.
    void RestoreWinProc();

    // ---- Settings ----
    TEditStyle EditStyle() const { return FEditStyle; }
    void SetEditStyle(TEditStyle Value) { FEditStyle = Value; }
    bool DropDown() const { return FDropDown; }
    void SetDropDown(bool Value) { FDropDown = Value; }
    // -1: the pop-up opens at the cell.
    Integer PopupLeft() const { return FPopupLeft; }
    void SetPopupLeft(Integer Value) { FPopupLeft = Value; }
    Integer PopupTop() const { return FPopupTop; }
    void SetPopupTop(Integer Value) { FPopupTop = Value; }
    Integer PopupWidth() const { return FPopupWidth; }
    void SetPopupWidth(Integer Value) { FPopupWidth = Value; }
    Integer PopupHeight() const { return FPopupHeight; }
    void SetPopupHeight(Integer Value) { FPopupHeight = Value; }
    // The pop-up takes the cell's width.
    bool AutoPopupWidth() const { return FAutoPopupWidth; }
    void SetAutoPopupWidth(bool Value) { FAutoPopupWidth = Value; }
    bool WantKeyLeftRight() const { return FWantKeyLeftRight; }
    void SetWantKeyLeftRight(bool Value) { FWantKeyLeftRight = Value; }
    bool WantKeyUpDown() const { return FWantKeyUpDown; }
    void SetWantKeyUpDown(bool Value) { FWantKeyUpDown = Value; }
    bool WantKeyHomeEnd() const { return FWantKeyHomeEnd; }
    void SetWantKeyHomeEnd(bool Value) { FWantKeyHomeEnd = Value; }
    bool WantKeyPriorNext() const { return FWantKeyPriorNext; }
    void SetWantKeyPriorNext(bool Value) { FWantKeyPriorNext = Value; }
    bool WantKeyReturn() const { return FWantKeyReturn; }
    void SetWantKeyReturn(bool Value) { FWantKeyReturn = Value; }
    bool WantKeyEscape() const { return FWantKeyEscape; }
    void SetWantKeyEscape(bool Value) { FWantKeyEscape = Value; }

    // The grid of the edit (set by the grid before each edit) and its cell.
    TZirOvararIzazInput* Grid() const { return FGrid; }
    void SetGrid(TZirOvararIzazInput* Value) { FGrid = Value; }
    TPoint EditCell() const { return FEditCell; }
    void SetEditCell(TPoint Value) { FEditCell = Value; }
    bool KeepFocus() const { return FKeepFocus; }
    void SetKeepFocus(bool Value) { FKeepFocus = Value; }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    bool WantHTML() const { return FWantHTML; }
    void SetWantHTML(bool Value) { FWantHTML = Value; }

    // The pop-up form, made by the grid on the first pop-up edit and owned
    // by the link (null before).
    TForm* PopupForm() const { return FPopupForm; }
    // Whether Key is one the grid handles for this link.
    bool IsGridKey(Word Key) const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TZirOvararIzazInput;
    // Makes the pop-up form when missing: owned by the link, named
    // "gridform" followed by the link's name.
    TForm* EnsurePopupForm();
    // The grid takes the focus with the forced-exit flag set.
    void FocusGridForced();

    TZirOvararIzazInput* FGrid = nullptr;
    TPoint FEditCell{-1, -1};
    TEditStyle FEditStyle = esInplace;
    bool FDropDown = false;
    Integer FPopupLeft = -1;
    Integer FPopupTop = -1;
    Integer FPopupWidth = 0;
    Integer FPopupHeight = 0;
    bool FAutoPopupWidth = false;
    bool FWantKeyLeftRight = false;
    bool FWantKeyUpDown = false;
    bool FWantKeyHomeEnd = false;
    bool FWantKeyPriorNext = false;
    bool FWantKeyReturn = false;
    bool FWantKeyEscape = false;
    bool FKeepFocus = false;
    bool FWantReturns = false;
    bool FWantTabs = false;
    bool FWantHTML = false;
    TForm* FPopupForm = nullptr;
    bool FForcedExit = false;
    bool FWinProcReplaced = false;
    TWndMethod FSavedWndProc;
};
