// Set-up and write-back of the combo, check box and button editors, the
// combo's items, and the editors the grid makes with itself.

#include "grid/GridCombo.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/EveryStep.h"
#include "rtl/FlagScope.h"
#include "windowing/MessageQueue.h"

#include <utility>

using namespace winapi;

// ---- The editors made with the grid ------------------------------------------------

void TZirOvararIzazInput::AfterConstruction() {
    TZirOvararIzazCore::AfterConstruction();
    // At design time none of these editors is made, which is why the methods below test their
    // pointers before use.
    if (ComponentState().Contains(csDesigning)) return;
    FEditCombo = Create<TGridCombo>(this);
    FEditCombo->SetParent(this);
    // Each editor waits disabled and hidden until its set-up enables and shows it. For the check
    // box the enabled state also tells the write-back whether an edit is open.
    FEditCombo->SetEnabled(false);
    FEditCombo->SetVisible(false);
    FEditCombo->SetIsWinXP(FIsWinXP);
    FEditCombo->SetIsVista(true);
    FEditCheck = Create<TGridCheckBox>(this);
    FEditCheck->SetParent(this);
    FEditCheck->SetEnabled(false);
    FEditCheck->SetVisible(false);
    FGridButton = Create<TGridButton>(this);
    FGridButton->SetParent(this);
    FGridButton->SetEnabled(false);
    FGridButton->SetVisible(false);
    BtnEdit();
    BtnUnitEdit();
}

void TZirOvararIzazInput::BeforeDestruction() {
    // The editors go before the grid's owned components are torn down: the
    // combo first, the check box and the cell button after the editors made
    // on first use; each reference is cleared before its object goes.
    // One that fails to go whole (a close-up handler raises) lets the rest go.
    TEveryStep Steps;
    if (TGridCombo* Combo = std::exchange(FEditCombo, nullptr)) Steps.Run([Combo] { Free(Combo); });
    if (TGridCheckBox* Check = std::exchange(FEditCheck, nullptr)) Steps.Run([Check] { Free(Check); });
    if (TGridButton* Button = std::exchange(FGridButton, nullptr)) Steps.Run([Button] { Free(Button); });
    // The inherited teardown is itself a step, so it still runs when freeing an editor has failed;
    // the failure is raised only afterwards.
    Steps.Run([this] { TZirOvararIzazCore::BeforeDestruction(); });
    Steps.Rethrow();
}

TWinControl* TZirOvararIzazInput::CellEditor() const {
    if (!FEditMode) return nullptr;
    // A special editor takes precedence over the normal one. Outside edit mode the answer is null,
    // even if FEditCtrl still points at an editor.
    if (FEditCtrl) return FEditCtrl;
    return NormalEdit();
}

// ---- Combo items -------------------------------------------------------------------

void TZirOvararIzazInput::ClearComboString() {
    // The grid has one combo for all its cells, so these item methods change the list that the
    // next combo cell starts from. Without a combo they do nothing.
    if (FEditCombo) FEditCombo->Items()->Clear();
}

void TZirOvararIzazInput::AddComboString(const String& S) {
    if (FEditCombo) FEditCombo->Items()->Add(S);
}

void TZirOvararIzazInput::AddComboStringObject(const String& S, TObject* AObject) {
    if (FEditCombo) FEditCombo->Items()->AddObject(S, AObject);
}

bool TZirOvararIzazInput::RemoveComboString(const String& S) {
    if (!FEditCombo) return false;
    const Integer Index = FEditCombo->Items()->IndexOf(S);
    if (Index < 0) return false;
    FEditCombo->Items()->Delete(Index);
    return true;
}

// Looks the text up now and remembers only its index for the next set-up, so the list must already
// hold the item. An unknown text returns false and leaves an index asked for earlier in place.
bool TZirOvararIzazInput::SetComboSelectionString(const String& S) {
    if (!FEditCombo) return false;
    const Integer Index = FEditCombo->Items()->IndexOf(S);
    if (Index < 0) return false;
    FComboIdx = Index;
    return true;
}

// Only remembers the index, without a range check. The next combo set-up consumes it and puts
// FComboIdx back to -1, which stands for no request.
void TZirOvararIzazInput::SetComboSelection(Integer Index) {
    FComboIdx = Index;
    FForceComboSel = true;
}

void TZirOvararIzazInput::SetComboIndex(Integer ACol, Integer ARow, Integer Index) {
    if (!FEditCombo) return;
    // Must come before the list is read: the range test and the item have to see the list as this
    // call leaves it for the cell.
    DoGetEditorProp(ACol, ARow, nullptr);
    // An index outside the list leaves the cell as it is: with three items, 0 to 2 write and 3
    // does not.
    if (Index >= 0 && Index < FEditCombo->Items()->Count()) SetCells(ACol, ARow, FEditCombo->Items()->Get(Index));
}

Integer TZirOvararIzazInput::GetComboIndex(Integer ACol, Integer ARow) {
    if (!FEditCombo) return -1;
    DoGetEditorProp(ACol, ARow, nullptr);
    // The answer is -1 both when the cell's text names no item and when there is no combo.
    return FEditCombo->Items()->IndexOf(Cells(ACol, ARow));
}

Integer TZirOvararIzazInput::GetComboCount() {
    return FEditCombo ? FEditCombo->Items()->Count() : 0;
}

void TZirOvararIzazInput::ComboSelectionChanged() {
    if (!FEditCombo) return;
    const Integer Index = FEditCombo->ItemIndex();
    const String Selection = FEditCombo->Text();
    // The handlers get the real column, while Col() counts the columns as displayed.
    const Integer C = RealColIndex(Col());
    if (OnComboChange) OnComboChange(this, C, Row(), Index, Selection);
    if (OnComboObjectChange) {
        // Text typed into an editable combo may belong to no item; the index is then -1 and the
        // object is null.
        TObject* Object =
            Index >= 0 && Index < FEditCombo->Items()->Count() ? FEditCombo->Items()->Objects(Index) : nullptr;
        OnComboObjectChange(this, C, Row(), Index, Selection, Object);
    }
}

void TZirOvararIzazInput::HandleComboCommand(const TMessage& Message) {
    if (!FEditMode || !FEditCombo || !FEditCombo->HandleAllocated()) return;
    // The notification carries the sending control's handle in LParam and its code in the high
    // word of WParam. Those of other child controls are turned away here.
    if (reinterpret_cast<HWND>(Message.LParam) != FEditCombo->Handle()) return;
    const Word Code = HIWORD(Message.WParam);
    // A list-only combo changes its text only with its selection.
    if (Code != CBN_SELCHANGE && !(Code == CBN_EDITCHANGE && FEditCombo->Style() != csDropDownList)) return;
    // Counted before the handlers run, so code they call already sees this change in the count.
    ++FEditCombo->FSelChanges;
    ComboSelectionChanged();
}

// ---- Set-up ------------------------------------------------------------------------

void TZirOvararIzazInput::PlaceCombo(const TSpecialEditorPlace& Place) {
    // Last stage of both combo set-ups: it runs once style, items and selection are in place,
    // because it shows the combo and may drop its list at once.
    TGridCombo* Combo = FEditCombo;
    Combo->SetBoundsRect(SpecialEditorBounds(Combo, Place));
    Combo->SetVisible(true);
    switch (Look()) {
    case glSoft:
    case glDOV:
    case glXP:
    case glListView:
    case glVista:
    case glWin7:
    case glOffice2007:
        Combo->SetFlat(true);
        Combo->SetEtched(true);
        break;
    default:
        Combo->SetFlat(false);
        Combo->SetEtched(false);
    }
    Combo->WriteColor(Place.Colour);
    // Only the colour is taken from the cell's font; the combo keeps its own face and size.
    if (Place.Font) Combo->Font()->SetColor(Place.Font->Color());
    if (Navigation()->Settings().AutoComboDropSize)
        Combo->SizeDropDownWidth();
    else if (Combo->DropWidth() > 0)
        Combo->SetDroppedWidth(Combo->DropWidth());
    if (Combo->CanFocus()) Combo->SetFocus();
    const TMouseActionsSettings& Mouse = MouseActions()->Settings();
    // The list drops after the combo has been shown and focused.
    if (Mouse.DirectComboDrop || ControlLook()->DropDownAlwaysVisible()) Combo->SetDroppedDown(true);
    if (Mouse.DirectEdit && Mouse.DirectComboDrop) {
        const TGridRect S = Selection();
        SelectionChanged(S.Left, S.Top, S.Right, S.Bottom);
    }
}

void TZirOvararIzazInput::SetUpComboList(const TSpecialEditorPlace& Place, const String& StartText) {
    TGridCombo* Combo = FEditCombo;
    FForceComboSel = false;
    Combo->SetDropDownCount(ControlLook()->DropDownCount());
    Combo->SetBounds(Place.R.Left, Place.R.Top, 0, 0);
    Combo->SetDroppedDown(false);
    Combo->SetEnabled(true);
    Combo->SetStyle(csDropDownList);
    DoGetEditorProp(Place.C, Place.Row, nullptr);
    TStrings* Items = Combo->Items();
    // The cell's text names the item, case counting; then the list's own
    // search; then the index asked for. A text that names no item selects
    // none: the cell keeps its own text until the user picks one.
    const String Stored = Cells(Place.C, Place.Row);
    // With items Red and Green and a cell holding Green, Index becomes 1. The loop stops at the
    // first match, so the first of equal items wins.
    Integer Index = -1;
    for (Integer i = 0; i < Items->Count() && Index < 0; ++i)
        if (Items->Get(i) == Stored) Index = i;
    bool Searched = false;
    // Reached when no index was asked for and no item equals the cell's text. The search then uses
    // the editor's start text, which can differ from the stored text.
    if (FComboIdx == -1 && Index == -1) {
        Index = Items->IndexOf(StartText);
        Combo->SetItemIndex(Index);
        Combo->Change();
        Searched = Index >= 0;
    } else if (Index == -1 || FForceComboSel) {
        // If the cell's text names no item and index 2 was asked for, item 2 is selected.
        Index = FComboIdx;
    }
    // The index asked for serves this edit only.
    FComboIdx = -1;
    FForceComboSel = false;
    Combo->SetItemIndex(Index);
    PlaceCombo(Place);
    // Read again because placing the combo shows it, focuses it and may drop its list, and the
    // selection may have changed on the way.
    Index = Combo->ItemIndex();
    // Only a selection found by the list's own search is reported. An exact match is what the cell
    // already holds, so it raises no change here.
    if (Searched && Index >= 0) {
        const String Selection = Items->Get(Index);
        if (OnComboChange) OnComboChange(this, Place.C, Place.Row, Index, Selection);
        if (OnComboObjectChange) OnComboObjectChange(this, Place.C, Place.Row, Index, Selection, Items->Objects(Index));
    }
}

void TZirOvararIzazInput::SetUpComboEdit(const TSpecialEditorPlace& Place, const String& StartText) {
    TGridCombo* Combo = FEditCombo;
    Combo->SetDropDownCount(ControlLook()->DropDownCount());
    DoGetEditorProp(Place.C, Place.Row, nullptr);
    Combo->SetBounds(Place.R.Left, Place.R.Top, 0, 0);
    Combo->SetEnabled(true);
    Combo->SetDroppedDown(false);
    // Set after DoGetEditorProp, so the combo is editable whatever style that call left.
    Combo->SetStyle(csDropDown);
    Combo->SetText(StartText);
    // The index asked for counts only if the start text selected no item. It is dropped afterwards
    // either way, so it cannot leak into the next cell's edit.
    if (FComboIdx != -1 && Combo->ItemIndex() == -1) Combo->SetItemIndex(FComboIdx);
    FComboIdx = -1;
    FForceComboSel = false;
    Combo->SetMaxLength(MaxComboLength());
    PlaceCombo(Place);
}

// False means the editor kind belongs to another family and nothing was touched. True means the
// kind is dealt with here, even when no editor exists to show.
bool TZirOvararIzazInput::SetUpComboFamilyEditor(const TSpecialEditorPlace& Place) {
    const TEditorType Kind = FEditControl;
    if (Kind != edComboList && Kind != edComboEdit && Kind != edCheckBox && Kind != edButton) return false;
    // The combo stands for the whole family: combo, check box and button are made together, so
    // without it none of them can be used.
    if (!FEditCombo) return true;
    FEditMode = true;
    String StartText;
    {
        // The flag holds just while the start text is fetched; the inner block ends the scope
        // before any editor is set up.
        TFlagScope Align(FGetEditTextAlign, true);
        // Place.C is a real column, but GetEditText takes a displayed one.
        StartText = GetEditText(RealToDisplColumn(Place.C), Place.Row);
    }
    TWinControl* Editor = nullptr;
    switch (Kind) {
    case edComboList:
        SetUpComboList(Place, StartText);
        Editor = FEditCombo;
        break;
    case edComboEdit:
        SetUpComboEdit(Place, StartText);
        Editor = FEditCombo;
        break;
    case edCheckBox:
        FEditCheck->ReCreate();
        FEditCheck->SetBoundsRect(SpecialEditorBounds(FEditCheck, Place));
        FEditCheck->SetEnabled(true);
        // The comparison is exact: if CheckTrue() is "Y", a cell holding "y" or nothing starts
        // unchecked.
        FEditCheck->SetChecked(StartText == CheckTrue());
        FEditCheck->SetVisible(true);
        if (FEditCheck->CanFocus()) FEditCheck->SetFocus();
        // The check box takes no typed character and is no EditCtrl.
        return true;
    case edButton:
        FGridButton->ReCreate();
        FGridButton->SetBoundsRect(SpecialEditorBounds(FGridButton, Place));
        FGridButton->SetCaption(StartText);
        // Runs after the caption is set, so whatever it changes on the button stands.
        DoGetEditorProp(Place.C, Place.Row, nullptr);
        FGridButton->SetVisible(true);
        FGridButton->SetEnabled(true);
        if (FGridButton->CanFocus()) FGridButton->SetFocus();
        FEditCtrl = FGridButton;
        return true;
    default:
        return false;
    }
    PostStartEditChar(Editor);
    // From here on CellEditor() answers with the combo.
    FEditCtrl = Editor;
    return true;
}

// ---- Write-back --------------------------------------------------------------------

bool TZirOvararIzazInput::WriteBackComboFamilyEditor(Integer C, Integer ARow) {
    switch (FEditControl) {
    case edComboList:
    case edComboEdit:
        if (FEditCombo && FEditMode) {
            // Cleared before the value is stored and the combo hidden: either can call back into
            // the grid, and a second pass then finds no edit open and stores nothing.
            FEditMode = false;
            if (!FSpecialUntouched) StoreEditValue(C, ARow, FEditCombo->CellValue());
            FEditCombo->SetDroppedDown(false);
            FEditCombo->SetVisible(false);
            FEditCombo->SetEnabled(false);
        }
        return true;
    case edCheckBox:
        // Being enabled marks an open check box edit. Disabling it below makes a repeated call
        // skip the store.
        if (FEditCheck && FEditCheck->Enabled()) {
            if (!FSpecialUntouched) StoreEditValue(C, ARow, FEditCheck->Checked() ? CheckTrue() : CheckFalse());
            FEditCheck->SetEnabled(false);
            FEditCheck->SetVisible(false);
        }
        FEditMode = false;
        return true;
    case edDataCheckBox:
        // No editor was shown for the cell: the check box holds nothing of
        // it, and its state must not overwrite the cell.
        FEditMode = false;
        return true;
    case edButton:
        // A button holds no value, so it is only put away and the cell is not written.
        if (FGridButton) {
            FGridButton->SetEnabled(false);
            FGridButton->SetVisible(false);
        }
        FEditMode = false;
        return true;
    default:
        return false;
    }
}
