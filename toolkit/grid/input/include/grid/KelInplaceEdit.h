#pragma once
// TKelInplaceEdit: the text editor the string grid shows over a cell for
// the normal editor kinds (edNormal, edNumeric, edPositiveNumeric, edFloat,
// edCapital, edMixedCase, edPassword, edLowerCase, edUpperCase,
// edValidChars, edPositiveFloat). It is the platform grid's in-place edit
// (a masked edit) with per-kind character filters, a length limit, the keys
// that validate and leave the cell, lookup completion, placement over the
// cell and the clipboard rules. The grid makes it once, on its first edit.
//
// Also the events of the editing cycle that the grid and the editor fire.

#include "grid/GridEvents.h"
#include "gridbase/GridTypes.h"
#include "vcl/Grids.h"

#include <functional>

class TZirOvararIzazInput;

// ---- Events of the editing cycle ----
using TCellValidateEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value, bool& Valid)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow)>;
using TEditChangeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TGetEditMaskEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TGetEditorPropEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TObject* AEditLink)>;
// The column comes in the first parameter, the row in the second.
using TGetEditorPropIntEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol)>;
using TCellsChangedEvent = std::function<void(TObject* Sender, TRect R)>;
using TClipboardPasteCellEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value, bool& Allow)>;
using TClipboardAfterPasteCellEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;
using TClipboardPasteDoneEvent = std::function<void(TObject* Sender, TRect CellRect)>;

class TKelInplaceEdit : public TInplaceEdit {
    RTL_CLASS(TKelInplaceEdit)
public:
    explicit TKelInplaceEdit(TComponent* AOwner);

    // The most characters the text may hold; below 1: no limit. Taken from
    // the grid's edit limit when the window is made and on each focus gain.
    SmallInt LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(SmallInt Value) { FLengthLimit = Value; }
    // Right-aligned text; a change makes the window again.
    bool VAlign() const { return FValign; }
    void SetVAlign(bool Value);
    // No horizontal auto-scroll while set; a change makes the window again.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // Lookup completion: the text up to the caret completed from the
    // grid's lookup items, the completed part selected.
    void DoChange();

    // The cell the editor was loaded for (displayed column and row, and the
    // real column).
    Integer EditCol() const { return FColE; }
    Integer EditRow() const { return FRowE; }

    // Validates the text as a move out of the cell does (a click on another
    // cell): accepted, true; refused, false with the refused text shown all
    // selected and the cell keeping its value.
    bool ValidateBeforeMove();

    // Whether the user changed the text since the editor was loaded for its
    // cell (also when the change was undone or cancelled since).
    bool ChangedByUser() const { return FChangedByUser; }
    // Whether the edit has anything to write to its cell: the user changed
    // the text, or it differs from the one loaded. An edit holding no change
    // writes nothing on any way out: the program may have written the cell
    // since it was loaded.
    bool HoldsChange() const { return FChangedByUser || HoldsEdit(); }

    // An editor emptied of every typed position holds an empty cell, not a
    // half-typed value: it leaves without the mask's error, and the grid's
    // owner decides whether the cell may stay empty.
    void ValidateEdit() override;

    void UpdateContents() override;
    void Move(const TRect& Loc) override;
    void WndProc(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void FollowCell(TGridCoord Cell) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void Change() override;
    void DblClick() override;

private:
    TZirOvararIzazInput* Grid() const { return FGrid; }
    // The cell's look (colour, font, alignment) and the edited cell.
    void ApplyCellLook();
    void PlaceOverCell();
    // Character filter of the editor kind; false drops the character.
    bool FilterChar(Char& Ch, bool KeypadDecimal);
    // The key-down message handler; true when the key was taken.
    bool HandleKeyDownMessage(TMessage& Message);
    void HandleFocusGain();
    void HandleFocusLoss(winapi::HWND NewFocus);
    void HandlePaste();
    // After a refused validation: the refused (or corrected) text, all of
    // it selected or the caret at CaretAt (-1: the end).
    void ShowRefusedText(const String& Saved, Integer CaretAt);
    // A key that leaves the cell shows the changed text in the cell while
    // the program validates it; an unchanged edit writes nothing.
    void ShowChangeForValidation(const String& Current);
    // Put a value in without reporting an edit change: in Text form (as the
    // cell holds it, literals as the mask saves them) or in EditText form
    // (as the editor shows it).
    void SetTextQuietly(const String& Value);
    void SetEditTextQuietly(const String& Value);
    // The text is complete: Enter as if the user pressed it.
    void PressEnter();
    // Whether Value is a text the editor kind takes as a whole.
    bool KindTakes(String& Value) const;

    TZirOvararIzazInput* FGrid = nullptr;
    SmallInt FLengthLimit = 0;
    bool FValign = false;
    bool FWordWrap = false;
    Integer FColE = -1;
    Integer FRowE = -1;
    Integer FColR = -1;
    bool FGotFocus = false;
    // The focus went with the form's activation: the edit goes on as it was
    // (text, caret and selection) when the focus comes back.
    bool FKeptWhileInactive = false;
    bool FChangedByUser = false;
    bool FAltBack = false;
    bool FArrDown = false;
    bool FEditProp = false;
    bool Workmode = true;
    bool GotKey = false;
    Integer FSelKeyDown = 0;
    Word FKeyDownKey = 0;
    Integer FOldSelStart = 0;
    Integer FOldSelLength = 0;
    // The last Enter key-down validated: 1 accepted, -1 refused, 0 not.
    Integer FEnterValidated = 0;
};
