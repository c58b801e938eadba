// The in-place editing cycle: whether a cell may be edited and with which
// editor, how an edit is granted, shown, validated (a refused value shown
// again), committed and cancelled, and the editor show and hide steps.

#include "grid/EditLink.h"
#include "grid/GridCombo.h"
#include "grid/GridDropDownEditors.h"
#include "grid/GridEditorFamily.h"
#include "grid/GridError.h"
#include "grid/GridPickerEditors.h"
#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Convert.h"
#include "rtl/EveryStep.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"

#include <algorithm>
#include <memory>

using namespace winapi;

// ---- The editor and its questions --------------------------------------------------

TKelInplaceEdit* TZirOvararIzazInput::NormalEdit() const {
    return dynamic_cast<TKelInplaceEdit*>(InplaceEditor());
}

TInplaceEdit* TZirOvararIzazInput::CreateEditor() {
    return Create<TKelInplaceEdit>(this);
}

String TZirOvararIzazInput::ResolveEditMask(Integer ACol, Integer ARow) {
    String Value = FEditMask;
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, Value);
    return Value;
}

bool TZirOvararIzazInput::CanShowEditor() {
    if (FValidating) return false;
    // No edit starts while rows or columns are put in, taken out or
    // reordered: an editor that follows the current cell would be loaded
    // for a cell moving under it. It opens with the next move.
    if (!FEditMode && StructureEditRuns()) return false;
    // The current cell following the pointer starts no edit (with the
    // editor always shown too): only a cell the user chose does.
    if (FollowingPointer() && !FEditMode) return false;
    bool Result = TBaseGrid::CanEditShow();
    if (ComponentState().Contains(csDesigning)) return Result;
    const TPoint Base = BaseCell(RealColIndex(Col()), Row());
    // Where the merged area shows (its first shown cell when its base
    // cell's column is hidden).
    const TPoint Shown = ShownBaseCell(Col(), Row());
    if (Result && FEditMode && FSpecialEditor) {
        // A special editor already shows its cell: the normal editor must
        // not come up over it (it would take the focus, and its focus loss
        // ends the special edit). The current cell moved away from it: that
        // edit ends with its value written back into its own cell (the new
        // cell's text is not validated in its place).
        if (Shown.X == FSpecialCol && Shown.Y == FSpecialRow) return false;
        FEditing = false;
        {
            TFlagScope Done(FDoneEditing, true);
            HideInplaceEdit();
        }
        // The grid's editor mode goes with it: else the cell reached would
        // open its own edit, one nobody asked for, done as the program
        // moves on again.
        if (!EditorFollowsCurrentCell()) return LeaveEditMode();
    }
    // An edit belongs to its cell: the current cell moved under a running
    // text edit (a key that leaves the cell, the wheel, a drag, the
    // program), whose text went back to its cell as the cell was left. That
    // edit is over, done once, for its own cell, as a special editor's is;
    // the cell reached opens no edit of its own unless the editor always
    // shows (Navigation.AlwaysEdit opens it after the move).
    if (Result && FEditMode && !FSpecialEditor && (Col() != FGrantCol || Row() != FGrantRow)) {
        {
            TFlagScope Done(FDoneEditing, true);
            FinishTextEdit();
        }
        if (!EditorFollowsCurrentCell()) return LeaveEditMode();
    }
    if (Result && !FEditMode) {
        // A cell that takes no edit leaves the grid out of edit mode, as if
        // F2 had never been pressed there: else the next move would open
        // an editor on the cell it reaches.
        const auto NoEdit = [this] {
            TZirOvararIzazCore::SetEditorMode(false);
            return false;
        };
        if (IsControlCell(Base.X, Base.Y)) return NoEdit();
        // No edit starts on a cell out of view: its editor would sit outside
        // it (showing an editor scrolls its cell into view first).
        if (TCustomGrid::CellRect(Col(), Row()).IsEmpty()) return NoEdit();
        if (EnableHTML() && UpperCase(GridCells(Base.X, Base.Y)).find(u"<CONTROL") != String::npos) return NoEdit();
        FNoEditChange = true;
        FCellCache = CurrentCell();
        FEditControl = DefaultEditor();
        DoGetEditorType(Base.X, Base.Y, FEditControl);
        if (FEditControl == edKelGridDropDown && !KelGridDropDownFactoryRegistered()) {
            // The program asked for an editor it never registered: say so
            // rather than leave a column that will not edit.
            FNoEditChange = false;
            throw EKelGridError(u"No editor is registered for the edKelGridDropDown kind: call "
                                u"RegisterGridKelGridDropDown() once before the grid edits such a cell");
        }
        if (FEditControl == edNone || !DoBeforeEdit(Base.X, Base.Y)) {
            // No edit: changes of the text report again.
            FNoEditChange = false;
            return NoEdit();
        }
        FEditMode = true;
        FGrantCol = Col();
        FGrantRow = Row();
        // Validation compares with the cell's text as the edit starts, also
        // when the program changed it since the cell was entered.
        SaveOldCellText(Col(), Row());
        if (IsNormalKind(FEditControl)) {
            FShowEditProcess = true;
        } else {
            // The text editor of the cell left may still show (its edit was
            // written back as the cell was left): it goes before the special
            // editor takes the focus, so its focus loss ends nothing.
            if (TKelInplaceEdit* Edit = NormalEdit(); Edit && Edit->Visible()) {
                TFlagScope Finishing(FFinishing, true);
                Edit->Hide();
            }
            ShowSpecialEditor(Shown.X, Shown.Y);
            if (FocusHelper()->Enabled()) UpdateFocusWindow();
            Result = false;
        }
    }
    if (Result) {
        if (Options().Contains(goAlwaysShowEditor)) {
            FOldCol = Col();
            FOldRow = Row();
        }
        FEditing = true;
        if (FocusHelper()->Enabled()) UpdateFocusWindow();
    }
    // Hover buttons shown over the cell now edited go.
    if (FEditMode) FollowHoverButtons();
    return Result;
}

bool TZirOvararIzazInput::EditorFollowsCurrentCell() const {
    return Options().Contains(goAlwaysShowEditor) || Navigation()->Settings().AlwaysEdit;
}

bool TZirOvararIzazInput::EditorShownAlways() const {
    return EditorFollowsCurrentCell() || FAlwaysEditPaused;
}

TZirOvararIzazInput::TAlwaysEditPause::TAlwaysEditPause(TZirOvararIzazInput& Grid)
    : FPaused(Grid.FAlwaysEditPaused, Grid.FAlwaysEditPaused || Grid.Navigation()->Settings().AlwaysEdit),
      FOff(Grid.Navigation()->PlainSettings().AlwaysEdit, false) {}

bool TZirOvararIzazInput::ShownEditorUnedited() const {
    // (Asked as the edit ends: its editor may be hidden already. A step
    // that switched AlwaysEdit off for its length, a click's standard
    // handling, ends an edit that opened by itself all the same.)
    if (!EditorShownAlways()) return false;
    if (!IsNormalKind(FEditControl)) return FSpecialUntouched;
    if (FSpecialEditor) return false;
    const TKelInplaceEdit* Edit = NormalEdit();
    return Edit && !Edit->HoldsChange();
}

void TZirOvararIzazInput::FinishTextEdit() {
    FEditing = false;
    FinishEditing(RealColIndex(FGrantCol), FGrantRow);
    FEditMode = false;
}

bool TZirOvararIzazInput::LeaveEditMode() {
    // The grid edits nothing until the user starts an edit.
    TZirOvararIzazCore::SetEditorMode(false);
    FEditMode = false;
    FEditing = false;
    return false;
}

// ---- Showing and hiding ------------------------------------------------------------

void TZirOvararIzazInput::ShowInplaceEdit() {
    if (IsControlCell(RealColIndex(Col()), Row())) return;
    if (Row() >= FixedRows() && Row() < TopRow()) SetTopRow(Row());
    if (Col() >= FixedCols() && Col() < LeftCol()) SetLeftCol(Col());
    if (!Options().Contains(goEditing) && MouseActions()->Settings().RangeSelectAndEdit) {
        TGridOptions Opts = Options();
        Opts.Include(goEditing);
        SetOptions(Opts);
    }
    ShowEditor();
}

void TZirOvararIzazInput::SetEditorMode(bool Value) {
    if (!Value && FEditMode && FSpecialEditor) HideInplaceEdit();
    TZirOvararIzazCore::SetEditorMode(Value);
}

void TZirOvararIzazInput::CancelSpecialEdit() {
    TFlagScope Cancelling(FSpecialCancelled, true);
    HideInplaceEdit();
}

void TZirOvararIzazInput::HideInplaceEdit() {
    if (!FEditMode) return;
    // The keyboard an editor of the grid had stays with the grid, unless
    // hiding it gave it to a control that shows.
    const HWND Had = GetFocus();
    const bool EditorHadKeys = Had && HandleAllocated() && Had != Handle() && IsChild(Handle(), Had);
    TFlagScope Hiding(FHidingEditor, true);
    // The edit ends whatever fails on the way; the first failure passes on
    // once it has.
    TEveryStep Steps;
    Steps.Run([this] { HideEditor(); });
    Steps.Run([this] {
        EndSpecialEdit(FSpecialCol >= 0 ? FSpecialCol : Col(), FSpecialCol >= 0 ? FSpecialRow : Row());
    });
    FEditMode = false;
    if (EditorHadKeys) {
        const HWND Now = GetFocus();
        TWinControl* Holder = FindControl(Now);
        const bool Lost = !Now || !IsWindowVisible(Now) || (Holder && Holder == GetParentForm(this));
        if (Lost && CanFocus()) SetFocus();
    }
    if (!FDoneEditing) SelectCell(Col(), Row());
    // The edit hid the hover buttons over its cell: they show at once, not
    // at the pointer's next move.
    ShowHoverButtonsUnderPointer();
    Steps.Rethrow();
}

void TZirOvararIzazInput::FinishEditing(Integer ACol, Integer ARow) {
    // An edit whose cell went is over without being done.
    if (FEditedCellGone) return;
    // Hiding the editor takes its focus, and its focus loss would finish
    // the same edit once more.
    TFlagScope Finishing(FFinishing, true);
    const bool Edited = !ShownEditorUnedited();
    if (Edited && OnEditingDone) OnEditingDone(this);
    if (FocusHelper()->Enabled()) UpdateFocusWindow();
    HideInplaceEdit();
    GiveBackDblClickOnly();
    if (Edited) PostEditDone(ACol, ARow);
}

void TZirOvararIzazInput::DoneInplaceEdit(Word Key, TShiftState Shift) {
    TFlagScope Block(FBlockFocus, true);
    FEditing = false;
    HideInplaceEdit();
    if (Navigation()->Settings().AppendOnArrowDown && Key == VK_DOWN && IsAtLastRow()) AutoAppendRow();
    // The keys that move the current cell move it on, as they do with no
    // edit running.
    if (Key == VK_TAB || Key == VK_PRIOR || Key == VK_NEXT || (Key >= VK_LEFT && Key <= VK_DOWN)) {
        Word K = Key;
        KeyDown(K, Shift);
    }
    const TAlwaysEditPause Paused(*this);
    // A special editor the move opened on the cell reached (the editor
    // always shows) keeps the focus it took: taken away, its focus loss
    // would end its edit at once.
    if (CanFocus() && !(FEditMode && FSpecialEditor)) SetFocus();
    if (OnEnter) OnEnter(this);
    if (Key == VK_RETURN) AdvanceCell(Col(), Row(), false, false, !Shift.Contains(ssShift), false, false);
}

void TZirOvararIzazInput::SimulateCellClick(Integer ACol, Integer ARow, bool WithRelease) {
    const TRect R = CellRect(ACol, ARow);
    const TMouseEvent Down = OnMouseDown;
    const TMouseEvent Up = OnMouseUp;
    OnMouseDown = nullptr;
    OnMouseUp = nullptr;
    try {
        MouseDown(mbLeft, TShiftState(), R.Left + 2, R.Top + 2);
        if (WithRelease) MouseUp(mbLeft, TShiftState(), R.Left + 2, R.Top + 2);
    } catch (...) {
        OnMouseDown = Down;
        OnMouseUp = Up;
        throw;
    }
    OnMouseDown = Down;
    OnMouseUp = Up;
}

void TZirOvararIzazInput::HideCellEdit() {
    EndSpecialEdit(Col(), Row());
}

void TZirOvararIzazInput::ShowCellEdit() {
    if (!Options().Contains(goEditing) && MouseActions()->Settings().RangeSelectAndEdit) {
        TGridOptions Opts = Options();
        Opts.Include(goEditing);
        SetOptions(Opts);
    }
    if (HandleAllocated()) SendMessage(Handle(), WM_KEYDOWN, VK_F2, 0);
}

// ---- Validation before a click moves away -----------------------------------------

bool TZirOvararIzazInput::ValidateEditBeforeMove() {
    if (!FEditMode || !FEditing || FValidating) return true;
    if (!FSpecialEditor) {
        TKelInplaceEdit* Edit = NormalEdit();
        // An editor out of sight with its scrolled-away cell holds the edit too.
        return !Edit || (!Edit->Visible() && !Edit->OutOfView()) || Edit->ValidateBeforeMove();
    }
    if (!FEditCtrl || SpecialEditorUntouched()) return true;
    // Only editors that hold typed text (the text editors with a button or
    // a unit, the spin and the edit combo); the others store what they show.
    if (!dynamic_cast<TCustomEdit*>(FEditCtrl) && FEditControl != edComboEdit) return true;
    // The value the editor would commit with Enter.
    String Value;
    if (auto* Keys = dynamic_cast<IGridKeyEditor*>(FEditCtrl))
        Value = Keys->CommitValue(VK_RETURN);
    else if (FEditCtrl == FUnitEditBtn)
        Value = FUnitEditBtn->TextAndUnit();
    else
        Value = FEditCtrl->Text();
    TGridEditorLink Link(this);
    Word Key = VK_RETURN;
    if (Link.CommitTab(Value, Key)) return true;
    // Refused: the editor keeps the refused value and the keyboard.
    const String Refused = Link.RefusedText();
    if (auto* Keys = dynamic_cast<IGridKeyEditor*>(FEditCtrl))
        Keys->ShowEditorText(Refused, true);
    else if (FEditCtrl == FUnitEditBtn)
        FUnitEditBtn->SetTextAndUnit(Refused);
    else
        FEditCtrl->SetText(Refused);
    if (FEditCtrl->CanFocus() && !FEditCtrl->Focused()) FEditCtrl->SetFocus();
    return false;
}

// ---- Special editors: the frame ----------------------------------------------------

void TZirOvararIzazInput::PostStartEditChar(TWinControl* Editor) {
    const Char Ch = FStartEditChar;
    FStartEditChar = 0;
    if (Ch != 0 && Editor && Editor->HandleAllocated()) PostMessage(Editor->Handle(), WM_CHAR, WPARAM(Ch), 0);
}

void TZirOvararIzazInput::ShowSpecialEditor(Integer ACol, Integer ARow) {
    FEditing = true;
    FSpecialEditor = true;
    FEditActive = true;
    FSpecialCol = ACol;
    FSpecialRow = ARow;

    TSpecialEditorPlace Place = SpecialEditorCellPlace(ACol, ARow);
    FSpecialCellRect = CellRect(ACol, ARow);

    // The editor takes the cell's look as the painter draws it.
    TGridDrawState State;
    TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = false;
    TCellGradientDirection GD = GradientVertical;
    auto Brush = std::make_unique<TBrush>();
    Brush->SetColor(Color());
    auto CellFont = std::make_unique<TFont>();
    CellFont->Assign(Font());
    GetVisualProperties(ACol, Row(), State, false, false, true, Brush.get(), ColorTo, Mirror, MirrorTo,
                        CellFont.get(), HA, VA, WW, GD);
    Place.Colour = Brush->Color();
    Place.Font = CellFont.get();

    SetGridState(gsNormal);
    FEditCtrl = nullptr;
    TFlagScope Loading(FLoadingEditor, true);
    FSpecialStartCell = Cells(RealColIndex(ACol), ARow);
    FEditWrote.reset();
    FSpecialCancelText = FCellCache;
    FSpecialKeptAsOpened = false;
    if (FEditControl != edCustom) FLastValidation = true;
    // Each group of special kinds sets up its own editor. The grid is in
    // edit mode only while an editor shows: a kind without a set-up
    // (edDataCheckBox), or whose editor is not there (edCustom without a
    // link, an editor whose maker no library registered), ends the edit at
    // once, as does a set-up that fails.
    try {
        if (!SetUpComboFamilyEditor(Place) && !SetUpDropDownEditor(Place) && !SetUpPickerEditor(Place))
            if (!SetUpEditLinkEditor(Place)) SetUpRichEditor(Place);
    } catch (...) {
        FStartEditChar = 0;
        DropSpecialEdit();
        throw;
    }
    FStartEditChar = 0;
    if (!SpecialEditorShows()) {
        DropSpecialEdit();
        return;
    }
    FSpecialStartState = SpecialEditorState();
}

TZirOvararIzazInput::TSpecialEditorPlace TZirOvararIzazInput::SpecialEditorCellPlace(Integer ACol, Integer ARow) {
    TSpecialEditorPlace Place;
    Place.R = CellRect(ACol, ARow);
    if (UseRightToLeftAlignment()) Place.R.Left += 1;
    Place.W = Place.R.Right - Place.R.Left - 1;
    Place.H = Place.R.Bottom - Place.R.Top - 1;
    Place.C = RealColIndex(ACol);
    Place.Row = ARow;
    return Place;
}

TRect TZirOvararIzazInput::SpecialEditorBounds(const TControl* Editor, const TSpecialEditorPlace& Place) {
    const TRect& R = Place.R;
    // The button covers the cell's lines too.
    if (FEditControl == edButton && Editor == FGridButton)
        return Bounds(R.Left - 1, R.Top - 1, Place.W + 2, Place.H + 2);
    // The date-and-time picker is at least its minimum width wide, kept
    // inside the grid's client width, and at least its own height high.
    if (FEditControl == edDateTimeEdit && Editor == FEditDateTime) {
        const Integer Min = FEditDateTime->MinimumWidth();
        Integer Left = R.Left, Width = Place.W;
        if (Min >= 0 && Place.W < Min) {
            Width = Min;
            if (Left + Width > ClientWidth()) Left = R.Left + Place.W - Min;
        }
        return Bounds(Left, R.Top, Width, std::max(FDateTimeOwnHeight, Place.H));
    }
    return Bounds(R.Left, R.Top, Place.W, Place.H);
}

bool TZirOvararIzazInput::SpecialEditorUntouched() {
    // Escape in a picker or a spin editor cancels too: it puts the cell's
    // raw text back into the editor, which need not read as the editor
    // showed it first.
    return FSpecialEditor && (FSpecialCancelled || FPickerCancelled || FSpecialKeptAsOpened ||
                              SpecialEditorState() == FSpecialStartState);
}

String TZirOvararIzazInput::SpecialEditorState() {
    // What the editor shows, as one text: the parts of its state a user can
    // change, whatever the kind stores of them.
    const auto Number = [](Double Value) { return FloatToStr(Value); };
    switch (FEditControl) {
    case edCheckBox:
        return FEditCheck && FEditCheck->Checked() ? u"checked" : u"unchecked";
    case edCustom:
        return FEditLink ? FEditLink->GetEditorValue() : String();
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
        return FUnitEditBtn ? FUnitEditBtn->Text() + u'\n' + FUnitEditBtn->UnitID() : String();
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
        return FEditDate ? Number(FEditDate->DateTime()) + (FEditDate->Checked() ? u"+" : u"-") : String();
    case edDateTimeEdit:
        return FEditDateTime ? Number(FEditDateTime->DateTime()) + (FEditDateTime->Checked() ? u"+" : u"-")
                             : String();
    case edColorPickerDropDown:
        return FEditColorPicker ? Number(FEditColorPicker->SelectedColor()) + u'\n' + FEditColorPicker->Text()
                                : String();
    case edImagePickerDropDown:
        return FEditImagePicker ? Number(FEditImagePicker->ImageIndex()) + u'\n' + FEditImagePicker->Text()
                                : String();
    case edMemoDropDown:
        return FEditMemo ? FEditMemo->MemoValue() : String();
    case edTrackbarDropDown:
        // Its text shows the position only once it is written (an empty
        // cell opens with none): the position is what the user changes.
        return FEditTrackBar ? Number(FEditTrackBar->Position()) : String();
    case edComboList:
    case edComboEdit:
        return FEditCombo ? Number(FEditCombo->ItemIndex()) + u'\n' + FEditCombo->Text() : String();
    default:
        return FEditCtrl ? FEditCtrl->Text() : String();
    }
}

bool TZirOvararIzazInput::SpecialEditorShows() const {
    // The check box is no EditCtrl: it takes no typed character.
    if (FEditControl == edCheckBox) return FEditCheck && FEditCheck->Visible();
    return FEditCtrl || (FEditControl == edCustom && FEditLink);
}

void TZirOvararIzazInput::DropSpecialEdit() {
    // The platform grid's editor mode goes too, or its next move of the
    // current cell would ask for an editor again.
    HideEditor();
    FEditMode = false;
    FEditing = false;
    FSpecialEditor = false;
    FEditActive = false;
    FSpecialCol = -1;
    FSpecialRow = -1;
    // No edit: changes of the text report again.
    FNoEditChange = false;
}

void TZirOvararIzazInput::EndSpecialEdit(Integer ACol, Integer ARow) {
    if (ComponentState().Contains(csDestroying)) return;
    TFlagScope Block(FBlockKill, true);
    // A special editor left as it opened, or cancelled, writes nothing back.
    FSpecialUntouched = SpecialEditorUntouched();
    FSpecialKeptAsOpened = false;
    ++FSpecialEditsEnded;
    FSpecialEditor = false;
    FEditCtrl = nullptr;
    // An edit that ends takes its frame along (not made anew around it).
    if (FocusHelper()->Enabled() && !FHidingEditor) UpdateFocusWindow();
    const Integer C = RealColIndex(ACol);
    FStartEditChar = 0;
    if (FEditControl == edPassword) {
        FEditControl = edNormal;
        if (TKelInplaceEdit* Edit = NormalEdit()) Edit->SetPasswordChar(0);
    } else if (!WriteBackComboFamilyEditor(C, ARow) && !WriteBackDropDownEditor(C, ARow) &&
               !WriteBackPickerEditor(C, ARow)) {
        if (!WriteBackEditLink(C, ARow)) WriteBackRichEditor(C, ARow);
    }
    // A change the editor wrote while it was open goes back too.
    if (FSpecialCancelled && !FEditedCellGone && Cells(C, ARow) != FSpecialStartCell && EditWroteCell(C, ARow))
        SetCells(C, ARow, FSpecialStartCell);
    // (Read as the edit finishes: an editor that always shows, left
    // unchanged, is done with nothing to report.)
    if (FEditControl != edNormal && FEditControl != edCapital && FEditControl != edValidChars && FEditActive) {
        FEditActive = false;
        FinishEditing(C, ARow);
    }
    FSpecialUntouched = false;
    FEditActive = false;
    FSpecialCol = -1;
    FSpecialRow = -1;
}

// ---- Values into the cell ----------------------------------------------------------

void TZirOvararIzazInput::StoreEditValue(Integer ACol, Integer ARow, const String& Value) {
    SetEditText(RealToDisplColumn(ACol), ARow, Value);
    SetCells(ACol, ARow, Value);
}

void TZirOvararIzazInput::WriteEditToCell(const String& Value) {
    SetCurrentCell(Value);
    FEditWrote = GetCurrentCellValue();
}

void TZirOvararIzazInput::WriteEditTextToCell(const String& Text) {
    SetCurrentEditText(Text);
    FEditWrote = GetCurrentCellValue();
}

bool TZirOvararIzazInput::EditWroteCell(Integer ACol, Integer ARow) {
    const TPoint Base = BaseCell(ACol, ARow);
    return FEditWrote && Cells(Base.X, Base.Y) == *FEditWrote;
}

void TZirOvararIzazInput::RestoreEditCell() {
    const Integer C = RealColIndex(Col());
    if (!EditWroteCell(C, Row())) return;
    SetCells(C, Row(), FCellCache);
    // Written back unchanged, so the cell store's change paths run for the
    // displayed cell too.
    SetCells(C, Row(), Cells(C, Row()));
}

void TZirOvararIzazInput::SaveOldCellText(Integer ACol, Integer ARow) {
    FOldCol = ACol;
    FOldRow = ARow;
    const Integer C = RealColIndex(ACol);
    FOldCellText = GetEditCellText(C, ARow);
    FOldCellTextWide = WideCells(C, ARow);
    FOldModifiedValue = Modified();
}

// ---- Validation --------------------------------------------------------------------

void TZirOvararIzazInput::GiveBackDblClickOnly() {
    if (!FDblClickSaved) return;
    FDblClickSaved = false;
    MouseActions()->PlainSettings().EditOnDblClickOnly = FValidateDblClick;
}

void TZirOvararIzazInput::RefuseValidation(Integer C, Integer R, const String& Shown, bool Wide) {
    if (FQuietRefusal) {
        // The editor cannot stay open: the cell keeps its last accepted text.
        if (Wide)
            SetWideCells(C, R, FOldCellTextWide);
        else
            SetCells(C, R, FOldCellText);
        SetModified(FOldModifiedValue);
        return;
    }
    // The edit goes on in the edited cell; the text from before the edit
    // stays what a cancel restores.
    const String Cache = FCellCache;
    {
        TFlagScope Quiet(FValidating, true);
        if (Wide)
            SetWideCells(C, R, Shown);
        else
            SetCells(C, R, Shown);
        FEditWrote = Cells(C, R);
        if (Col() != FOldCol || Row() != FOldRow) {
            const Integer OldCol = FOldCol, OldRow = FOldRow;
            HideEditor();
            FocusCell(OldCol, OldRow);
            FOldCol = OldCol;
            FOldRow = OldRow;
        }
    }
    FEditing = true;
    TKelInplaceEdit* Edit = NormalEdit();
    if (!FSpecialEditor && !(Edit && Edit->Visible())) ShowInplaceEdit();
    FCellCache = Cache;
    SetModified(FOldModifiedValue);
}

void TZirOvararIzazInput::ShowInvalidEntryTip() {
    if (InvalidEntryTitle().empty() && InvalidEntryText().empty()) return;
    EDITBALLOONTIP Tip;
    const String Title = InvalidEntryTitle(), Text = InvalidEntryText();
    Tip.pszTitle = Title.c_str();
    Tip.pszText = Text.c_str();
    Tip.ttiIcon = Integer(InvalidEntryIcon());
    TCustomForm* Form = GetParentForm(this);
    TKelInplaceEdit* Edit = NormalEdit();
    if (Edit && !FSpecialEditor && FEditMode && Edit->HandleAllocated() && (!Form || Form->Active()))
        SendMessage(Edit->Handle(), EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&Tip));
    else if (FEditCtrl && FEditCtrl->HandleAllocated())
        SendMessage(FEditCtrl->Handle(), EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&Tip));
}

bool TZirOvararIzazInput::ValidateCell(const String& NewValue) {
    if (!FEditing || FValidating) return true;
    FEditing = false;
    FValidating = true;
    bool Valid = true;
    const Integer C = RealColIndex(FOldCol);
    const Integer R = FOldRow;
    FNewCellText = NewValue;
    try {
        if (NewValue != FOldCellText || FAlwaysValidate) {
            const bool Changed = NewValue != FOldCellText;
            const bool Advance = Navigation()->AdvanceOnEnter();
            Navigation()->SetAdvanceOnEnter(false);
            String Value = NewValue;
            try {
                if (OnCellValidate) OnCellValidate(this, C, R, Value, Valid);
                if (Value != FOldCellText) {
                    FGridModified = true;
                    SetModified(true);
                    if (FixedCols() > 0) {
                        SetRowModified(RealRowIndex(Row()), true);
                        if (ShowModified()->Enabled()) RepaintCell(0, Row());
                    }
                }
                if (Valid) UpdateFooterCell(C, R);
                // Registered by record, like every other edit: the real row.
                if (Valid && UndoRedo()) UndoRedo()->RegisterChange(C, RealRowIndex(R), FOldCellText, Value);
                if (Valid && Changed) CellsChanged(TRect(C, R, C, R));
            } catch (...) {
                Navigation()->SetAdvanceOnEnter(Advance);
                throw;
            }
            Navigation()->SetAdvanceOnEnter(Advance);
            FNewCellText = Value;
            if (Valid) {
                SetCells(C, R, Value);
                if (IsMergedNonBaseCell(C, R)) {
                    const TPoint Base = BaseCell(C, R);
                    SetCells(Base.X, Base.Y, Value);
                }
            } else {
                FLastValidation = false;
                if (!FDblClickSaved) {
                    FValidateDblClick = MouseActions()->EditOnDblClickOnly();
                    FDblClickSaved = true;
                }
                MouseActions()->PlainSettings().EditOnDblClickOnly = false;
                RefuseValidation(C, R, Value != NewValue ? Value : FOldCellText, false);
                if (!FQuietRefusal) ShowInvalidEntryTip();
            }
            if (Valid || FQuietRefusal) GiveBackDblClickOnly();
            FOldCellText = GridCells(C, R);
        }
    } catch (...) {
        SaveOldCellText(Col(), Row());
        FValidating = false;
        throw;
    }
    SaveOldCellText(Col(), Row());
    FValidating = false;
    if (Valid && FocusHelper()->Enabled()) UpdateFocusWindow();
    return Valid;
}

bool TZirOvararIzazInput::ValidateCellWide(const String& NewValue) {
    if (!FEditing || FValidating) return true;
    FEditing = false;
    FValidating = true;
    bool Valid = true;
    const Integer C = RealColIndex(FOldCol);
    const Integer R = FOldRow;
    try {
        if (NewValue != FOldCellTextWide || FAlwaysValidate) {
            String Value = NewValue;
            UpdateFooterCell(C, R);
            if (OnCellValidateWide) OnCellValidateWide(this, C, R, Value, Valid);
            if (Value != FOldCellTextWide && ShowModified()->Enabled() && FixedCols() > 0)
                // The row the edit was in, as the row store knows it.
                SetRowModified(RealRowIndex(FOldRow), true);
            if (Valid)
                SetWideCells(C, R, Value);
            else
                RefuseValidation(C, R, Value != NewValue ? Value : FOldCellTextWide, true);
            FOldCellTextWide = WideCells(C, R);
        }
    } catch (...) {
        SaveOldCellText(Col(), Row());
        FValidating = false;
        throw;
    }
    SaveOldCellText(Col(), Row());
    FValidating = false;
    return Valid;
}

// ---- Edit permission ---------------------------------------------------------------

bool TZirOvararIzazInput::IsEditable(Integer ACol, Integer ARow) {
    if (!Options().Contains(goEditing) && !MouseActions()->Settings().RangeSelectAndEdit && !FEditDisable)
        return false;
    return IsCellEditable(ACol, ARow);
}

bool TZirOvararIzazInput::IsCellEditable(Integer ACol, Integer ARow) {
    Integer BC = ACol, BR = ARow;
    if (IsMergedNonBaseCell(ACol, ARow)) {
        const TPoint Base = BaseCell(ACol, ARow);
        BC = Base.X;
        BR = Base.Y;
    }
    bool CanEdit = true;
    DoCanEdit(BC, BR, CanEdit);
    bool Fixed = false;
    DoIsFixedCell(BC, BR, Fixed);
    return CanEdit && !Fixed;
}

bool TZirOvararIzazInput::IsFixed(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return false;
    const TPoint Base = ShownBaseCell(ACol, ARow);
    const Integer BC = Base.X;
    const Integer BR = Base.Y;
    if (BR >= RowCount() - FixedFooters()) return true;
    if (BC >= ColCount() - FixedRightCols() && BC < ColCount()) return true;
    bool Fixed = false;
    DoIsFixedCell(BC, BR, Fixed);
    return Fixed;
}

bool TZirOvararIzazInput::QueryPasswordCell(Integer ACol, Integer ARow) {
    bool IsPassword = false;
    DoIsPasswordCell(ACol, ARow, IsPassword);
    return IsPassword;
}

bool TZirOvararIzazInput::EditorWantsTab() {
    return Options().Contains(goTabs) || OnCellValidate || OnCellValidateWide;
}

TCustomForm* TZirOvararIzazInput::LookupParentForm(TControl* Control) {
    while (Control) {
        if (auto* Form = dynamic_cast<TCustomForm*>(Control)) return Form;
        Control = Control->Parent();
    }
    return nullptr;
}

// ---- Event-firing operations -------------------------------------------------------

String TZirOvararIzazInput::DoEllipsClick(const String& Value) {
    String S = Value;
    if (OnEllipsClick) OnEllipsClick(this, RealColIndex(Col()), Row(), S);
    return S;
}

void TZirOvararIzazInput::DoClickSort(Integer ACol) {
    if (OnClickSort) OnClickSort(this, ACol);
}

void TZirOvararIzazInput::DoClickCell(Integer ARow, Integer ACol) {
    if (OnClickCell) OnClickCell(this, ARow, ACol);
}

void TZirOvararIzazInput::DoGetEditorProp(Integer ACol, Integer ARow, TObject* AEditLink) {
    if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, AEditLink);
    // The column goes in the first parameter, the row in the second.
    if (OnGetEditorPropInt) OnGetEditorPropInt(this, ACol, ARow);
}

void TZirOvararIzazInput::DoCheckBoxClick(Integer ACol, Integer ARow, bool State) {
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
}
