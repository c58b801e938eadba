// The grid's window procedure in its order: clean-up when the window goes,
// the registered editing messages, cancel mode during an enhanced move,
// the non-client border, the live write-back of an open editor's text, the
// combo editor's notifications, then the grid's dedicated handlers and the
// synchronised grid's row. Also the in-place editor as the window sees it:
// the key release, the scroll notification, the controls placed in cells
// and the small editor services.

#include "grid/EditLink.h"
#include "grid/GridCombo.h"
#include "grid/GridPickerEditors.h"
#include "grid/GridUnit.h"
#include "grid/HeaderDragButton.h"
#include "grid/SearchPanel.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/ClassBuilder.h"
#include "rtl/DateTime.h"
#include "rtl/FlagScope.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"
#include "windowing/Window.h"

#include <algorithm>

using namespace winapi;

namespace {

TGridRect Normalised(TGridRect R) {
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    return R;
}

bool IsSpinKind(TEditorType Kind) {
    return Kind == edSpinEdit || Kind == edFloatSpinEdit || Kind == edTimeSpinEdit || Kind == edDateSpinEdit;
}

bool IsEditButtonKind(TEditorType Kind) {
    return Kind == edEditBtn || Kind == edNumericEditBtn || Kind == edFloatEditBtn || Kind == edMaskEditBtn;
}

// The text editor's kinds that stay open while the grid scrolls.
bool StaysOpenOnScroll(TEditorType Kind) {
    return Kind == edNormal || Kind == edCapital || Kind == edLowerCase || Kind == edUpperCase ||
           Kind == edValidChars;
}

} // namespace

// ---- Window procedure --------------------------------------------------------------

void TZirOvararIzazInput::HandleWindowMessage(TMessage& Message) {
    const UINT Msg = Message.Msg;
    if ((Msg == WM_KEYDOWN || Msg == WM_CHAR) && FEditMode && !FSpecialEditor) {
        // A key while the edited cell is scrolled out of view: the cell
        // comes back into view with its editor, which takes the key.
        TKelInplaceEdit* Edit = NormalEdit();
        if (Edit && Edit->OutOfView()) {
            ShowEditor();
            if (Edit->Visible() && Edit->HandleAllocated()) {
                Message.Result = SendMessage(Edit->Handle(), Msg, Message.WParam, Message.LParam);
                return;
            }
        }
    }
    if (Msg == WM_DESTROY) {
        if (AutoThemeAdapt()) ThemeNotifierRegistration(false);
        RevokeDropTarget();
        if (FGridTimerID && HandleAllocated()) KillTimer(Handle(), GridTimerID);
        FGridTimerID = 0;
        if (FocusHelper()->Enabled()) HideFocusWindow();
        EndPan();
    }
    if (ComponentState().Contains(csDestroying)) {
        DispatchGridMessage(Message);
        return;
    }
    FWindowSelection = Selection();

    if (Msg != 0 && Msg == WM_GRIDEDITSHOW()) ShowInplaceEdit();
    if (Msg != 0 && Msg == WM_GRIDEDITDONE()) HandleGridEditDone(Integer(Message.WParam), Integer(Message.LParam));
    if (Msg != 0 && Msg == WM_GRIDEDITINVALID())
        HandleGridEditInvalid(Integer(Message.WParam), Integer(Message.LParam));
    if (Msg != 0 && Msg == WM_FILTEREDITUPDATE() && OnFilterEditDone)
        OnFilterEditDone(this, FilterEditCol(), FilterEditCondition(), FilterEditType());

    if (Msg == WM_CANCELMODE && (GridState() == gsRowMoving || GridState() == gsColMoving) && EnhRowColMove()) {
        Screen->SetCursor(crDefault);
        HideMoveVisuals();
        SetGridState(gsNormal);
    }

    if (Msg == WM_NCPAINT) {
        DispatchGridMessage(Message);
        if (FUpdateCount < 1) DrawNCBorder();
        Message.Result = 0;
        return;
    }

    if (HandleWheelAndPan(Message)) return;
    const Integer RowBefore = Row();
    if (Msg == WM_COMMAND) {
        // The notification reaches the control that sent it first.
        DispatchGridMessage(Message);
        if (HIWORD(Message.WParam) == EN_CHANGE) {
            WriteBackEditorText(Message);
        } else {
            HandleComboNotification(Message);
        }
    } else {
        DispatchGridMessage(Message);
    }
    if (Row() != RowBefore && SyncGrid()->SelectionRow()) SetRowEx(Row());
}

void TZirOvararIzazInput::WriteBackEditorText(const TMessage& Message) {
    // Loading an editor never writes a cell: the editor's own load step
    // (the previous cell's text cleared, the mask set, the cell's text put
    // in) reports changes too.
    if (!FShowEditProcess || !FEditMode || FLoadingEditor) return;
    TWinControl* Editor = nullptr;
    String Text;
    if (IsNormalEditorKind()) {
        if (TKelInplaceEdit* Edit = NormalEdit()) {
            Editor = Edit;
            Text = Edit->CellText();
        }
    } else if (IsSpinKind(FEditControl) && FEditSpin) {
        Editor = FEditSpin;
        Text = FEditSpin->Text();
    } else if (IsEditButtonKind(FEditControl) && FEditBtn) {
        Editor = FEditBtn;
        Text = FEditBtn->Text();
    }
    if (!Editor || !Editor->HandleAllocated()) return;
    // Only the open editor's own change is written back.
    const HWND From = reinterpret_cast<HWND>(Message.LParam);
    if (From != Editor->Handle() && !IsChild(Editor->Handle(), From)) return;
    SendMessage(Editor->Handle(), WM_SETREDRAW, 0, 0);
    // Recorded as the edit's own write, so that a cancel takes back this
    // and never a value the program wrote since.
    if (!FEditStart) WriteEditTextToCell(Text);
    SendMessage(Editor->Handle(), WM_SETREDRAW, 1, 0);
}

void TZirOvararIzazInput::HandleComboNotification(TMessage& Message) {
    const Word LinkCode = HIWORD(Message.WParam);
    // A combo box as the open edit link's control reports its changes as
    // the combo editor does.
    if ((LinkCode == CBN_SELCHANGE || LinkCode == CBN_EDITCHANGE) && OnComboChange && FEditMode &&
        FEditControl == edCustom && FEditLink) {
        TWinControl* Control = FEditLink->GetEditControl();
        if (Control && Control->HandleAllocated() && reinterpret_cast<HWND>(Message.LParam) == Control->Handle()) {
            const Integer Index = Integer(SendMessage(Control->Handle(), CB_GETCURSEL, 0, 0));
            String Text;
            if (Index >= 0) SendMessage(Control->Handle(), CB_GETLBTEXT, WPARAM(Index), reinterpret_cast<LPARAM>(&Text));
            OnComboChange(this, Col(), Row(), Index < 0 ? -1 : Index, Text);
            return;
        }
    }
    if (!FEditCombo || !FEditCombo->HandleAllocated()) return;
    if (reinterpret_cast<HWND>(Message.LParam) != FEditCombo->Handle()) return;
    const Word Code = HIWORD(Message.WParam);
    FComboChangeReported = false;
    if (FEditMode && (Code == CBN_SELCHANGE || Code == CBN_EDITCHANGE)) {
        const Integer Before = FEditCombo->FSelChanges;
        HandleComboCommand(Message);
        FComboChangeReported = FEditCombo->FSelChanges != Before && OnComboChange;
    }
    const Integer RealCol = RealColIndex(Col());
    if (Code == CBN_CLOSEUP) {
        if (FEditMode && MouseActions()->Settings().DirectComboClose) {
            const Integer Index = FEditCombo->ItemIndex();
            if (Index >= 0 && Index < FEditCombo->Items()->Count())
                FEditCombo->SetText(FEditCombo->Items()->Strings(Index));
            const String Selection = FEditCombo->Text();
            if (Selection != FCellCache && OnComboChange) {
                OnComboChange(this, RealCol, Row(), Index, Selection);
                FComboChangeReported = true;
            }
            if (OnComboObjectChange) {
                TObject* Object =
                    Index >= 0 && Index < FEditCombo->Items()->Count() ? FEditCombo->Items()->Objects(Index) : nullptr;
                OnComboObjectChange(this, RealCol, Row(), Index, Selection, Object);
            }
            FEditControl = edComboEdit;
            FEditMode = true;
            TFlagScope NoDirectEdit(MouseActions()->PlainSettings().DirectEdit, false);
            HideInplaceEdit();
            if (CanFocus()) SetFocus();
        }
        DoComboCloseUp(Row(), RealCol);
    }
    if (Code == CBN_DROPDOWN) DoComboDropDown(Row(), RealCol);
    // An edit change the open edit did not report (a list-only combo has
    // no text of its own to change).
    if (Code == CBN_EDITCHANGE && !FEditMode && !FComboChangeReported && OnComboChange &&
        FEditCombo->Style() != csDropDownList)
        OnComboChange(this, Col(), Row(), -1, FEditCombo->Text());
    FComboChangeReported = false;
}

// ---- The editor as the window sees it ----------------------------------------------

bool TZirOvararIzazInput::Select() {
    return AllowSelectCell(Col(), Row());
}

TDateTime TZirOvararIzazInput::GetDateTimes(Integer ACol, Integer ARow) {
    const String Text = Cells(ACol, ARow);
    TDateTime Value = 0;
    if (Text.empty() || !TryStrToDateTime(Text, Value)) return 0;
    return Value;
}

TRect TZirOvararIzazInput::GetClientRect() {
    TRect R = ClientRect();
    R.Bottom -= CoveredClientBottom();
    return R;
}

Integer TZirOvararIzazInput::CoveredClientBottom() const {
    // By its height: the panel stands at the bottom only once the grid has
    // placed it.
    TSearchPanel* Panel = SearchPanel();
    if (!SearchFooter()->Visible() || !Panel || !Panel->Visible()) return 0;
    return std::clamp(Panel->Height(), 0, ClientHeight());
}

Integer TZirOvararIzazInput::LastRowBarHeight() const {
    TFooterPanel* Panel = FooterPanel();
    if (!FloatingFooter()->Visible() || !Panel || !Panel->Visible()) return 0;
    return std::clamp(Panel->Height(), 0, ClientHeight());
}

void TZirOvararIzazInput::EditLinkControlWndProc(TMessage& Message, const TWndMethod& Saved) {
    if (Saved) Saved(Message);
    if (Message.Msg == WM_GETDLGCODE && Options().Contains(goTabs))
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

THeaderDragButton* TZirOvararIzazInput::MoveButton() {
    if (!FMoveButton) {
        FMoveButton = Create<THeaderDragButton>(this);
        FMoveButton->SetGrid(this);
        FMoveButton->SetVisible(false);
    }
    return FMoveButton;
}

// ---- Key release -------------------------------------------------------------------

void TZirOvararIzazInput::HandleKeyUp(Word& Key, TShiftState Shift) {
    const Word K = Key;
    const bool Arrow = K >= VK_LEFT && K <= VK_DOWN;
    if (Arrow || K == VK_PRIOR || K == VK_NEXT || K == VK_END || K == VK_INSERT || K == VK_DELETE) SearchInc.clear();
    const TGridRect Kept = Normalised(Selection());
    TZirOvararIzazCore::KeyUp(Key, Shift);

    const Integer RealCol = RealColIndex(Col());
    if (Navigation()->Settings().AlwaysEdit) {
        bool Allow = true;
        DoCanEdit(RealCol, Row(), Allow);
        if ((Arrow || (K == VK_TAB && Options().Contains(goTabs))) && Allow && !IsControlCell(RealCol, Row()))
            ShowInplaceEdit();
    }
    const TGridRect Sel = Normalised(Selection());
    if (!(Selection() == FMoveSelection) && (K == VK_TAB || Arrow))
        SelectionChanged(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);

    if (!MouseActions()->DisjunctCellSelect() || Options().Contains(goEditing)) return;
    auto AddRange = [&](const TGridRect& R, Integer SkipCol, Integer SkipRow) {
        for (Integer r = R.Top; r <= R.Bottom; ++r)
            for (Integer c = R.Left; c <= R.Right; ++c)
                if (c != SkipCol || r != SkipRow) SetSelectedCells(c, r, true);
    };
    if (Shift.Contains(ssShift)) {
        for (Integer r = Kept.Top; r <= Kept.Bottom; ++r)
            for (Integer c = Kept.Left; c <= Kept.Right; ++c) SetSelectedCells(c, r, false);
        AddRange(Sel, Col(), Row());
    }
    if (K != VK_SPACE) return;
    // Selected cells are displayed ones: the area's first shown cell stands
    // for a merge.
    const TPoint Base = ShownBaseCell(Col(), Row());
    if (!IsFixed(Base.X, Base.Y)) {
        bool CanSelect = true;
        if (OnSelectCell) OnSelectCell(this, Base.X, Base.Y, CanSelect);
        if (CanSelect) {
            if (Shift.Contains(ssCtrl)) {
                SetSelectedCells(Base.X, Base.Y, !SelectedCells(Base.X, Base.Y));
            } else {
                for (Integer i = 0; i < SelectedCellsCount(); ++i) {
                    const TGridCoord C = SelectedCell(i);
                    RepaintCell(C.X, C.Y);
                }
                ClearSelectedCells();
                SetSelectedCells(Base.X, Base.Y, true);
            }
            if (Sel.Left != Sel.Right || Sel.Top != Sel.Bottom) {
                AddRange(Sel, Base.X, Base.Y);
                InvalidateGridRect(Sel);
            }
        }
    }
    RepaintCell(Col(), Row());
}

// ---- Scrolling ---------------------------------------------------------------------

void TZirOvararIzazInput::HandleTopLeftChanged() {
    // A picture fixed in the window: the cells under it now, and the cells
    // that were under it before the scroll.
    TBackGround* Back = BackGround();
    const bool Picture = Back->Bitmap() && !Back->Bitmap()->Empty();
    auto CellsUnderPicture = [&] {
        const TGridCoord A = MouseCoord(Back->Left(), Back->Top());
        const TGridCoord B =
            MouseCoord(Back->Left() + Back->Bitmap()->Width(), Back->Top() + Back->Bitmap()->Height());
        // A picture reaching past the cells ends at the last one.
        return TRect(A.X, A.Y, B.X < 0 ? ColCount() - 1 : B.X, B.Y < 0 ? RowCount() - 1 : B.Y);
    };
    TRect Before(-1, -1, -1, -1);
    if (Picture && Back->Display() == bdFixed && FOldLeftCol >= 0 && FOldTopRow >= 0) {
        Before = CellsUnderPicture();
        const Integer DX = FOldLeftCol - LeftCol(), DY = FOldTopRow - TopRow();
        Before = TRect(Before.Left + DX, Before.Top + DY, Before.Right + DX, Before.Bottom + DY);
    }
    TZirOvararIzazCore::TopLeftChanged();
    const TGridRect Sel = Selection();
    if (SelectionRectangle() && Sel.Top != Sel.Bottom) Invalidate();
    if (Picture && Back->Display() == bdFixed) {
        RepaintRect(Before);
        RepaintRect(CellsUnderPicture());
    } else if ((Picture && Back->Display() == bdTile) ||
               ((Back->Display() == bdGradientHorz || Back->Display() == bdGradientVert) &&
                Back->ColorTo() != clNone)) {
        Invalidate();
    }
    // The editor goes with the scroll; the keyboard it had stays with the
    // grid.
    // A change of the grid's size moves every editor with its cell instead
    // (the text editor's own placing, FollowSpecialEditor).
    if (FEditMode && !StaysOpenOnScroll(FEditControl) && !FFollowingLayout) {
        // A special editor's end reports its edit done; a text editor the
        // scroll took out of sight lost no focus that would.
        if (FSpecialEditor)
            HideInplaceEdit();
        else
            FinishTextEdit();
    }
    UpdateFooter();
    CellControlsUpdate(false);
    FOldLeftCol = LeftCol();
    FOldTopRow = TopRow();
    if (TStringGrid* Other = SyncGrid()->Grid()) {
        if (SyncGrid()->ScrollVertical() && Other->TopRow() != TopRow()) Other->SetTopRow(TopRow());
        if (SyncGrid()->ScrollHorizontal() && Other->LeftCol() != LeftCol()) Other->SetLeftCol(LeftCol());
    }
    if (VScrollControl()) VScrollControl()->Invalidate();
    if (HScrollControl()) HScrollControl()->Invalidate();
    if (Navigation()->Settings().MoveRowOnScroll) {
        const Integer Last = std::min(TopRow() + VisibleRowCount() - 1, RowCount() - FixedFooters() - 1);
        const bool ShowsLast = TopRow() + VisibleRowCount() >= RowCount();
        Integer Target;
        if (Row() >= TopRow() || ShowsLast)
            Target = TopRow() == FixedRows() ? TopRow() : Last;
        else
            Target = TopRow();
        if (Target != Row() && Target >= FixedRows() && Target < RowCount()) SetRowEx(Target);
    }
}

// ---- Controls in cells -------------------------------------------------------------

void TZirOvararIzazInput::CellControlsUpdate(bool RebuildList) {
    (void)RebuildList;
    if (!HandleAllocated()) return;
    TKelControlList* List = ControlList();
    // The shown range is counted only for controls to place: counting walks
    // the columns, all of them when many are empty (suppressed one by one).
    if (List->Count() == 0) return;
    const Integer LastCol = LeftCol() + VisibleColCount();
    const Integer LastRow = TopRow() + VisibleRowCount();
    for (Integer i = 0; i < List->Count(); ++i) {
        TControlItem* Item = List->Control(i);
        TControl* Control = Item->Control();
        if (!Control) continue;
        // A control names its cell by real column and row: the control of a
        // hidden column or row waits, hidden, for it to show.
        const Integer C = DisplColIndex(Item->X), R = DisplRowIndex(Item->Y);
        if (IsHiddenColumn(Item->X) || IsHiddenRow(Item->Y) || C < 0 || C >= ColCount() || R < 0 ||
            R >= RowCount() || ColWidths(C) <= 0 || RowHeights(R) <= 0) {
            Control->SetVisible(false);
            continue;
        }
        const bool ColShown = C < FixedCols() || (C >= LeftCol() && C <= LastCol);
        const bool RowShown = R < FixedRows() || (R >= TopRow() && R <= LastRow);
        if (!ColShown || !RowShown) {
            Control->SetVisible(false);
            continue;
        }
        const TRect Rect = CellRect(C, R);
        if (Rect.Width() <= 0 || Rect.Height() <= 0) {
            Control->SetVisible(false);
            continue;
        }
        Control->SetBounds(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
        Control->SetVisible(true);
        if (C >= FixedCols() && R >= FixedRows()) Control->Invalidate();
    }
}

// ---- The move button ---------------------------------------------------------------

const TClassInfo& THeaderDragButton::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<THeaderDragButton, TCustomControl>().Build();
    return Info;
}

THeaderDragButton::THeaderDragButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetColor(clBtnFace);
}

void THeaderDragButton::SetCaption(const String& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Invalidate();
}

void THeaderDragButton::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.WindowClass.style |= CS_SAVEBITS;
}

void THeaderDragButton::Paint() {
    TRect R = ClientRect();
    if (FGrid) {
        FGrid->PaintCellExt(Canvas(), 0, 0, R, TGridDrawState{gdFixed});
    } else {
        Canvas()->Brush()->SetColor(clBtnFace);
        Canvas()->FillRect(R);
    }
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextRect(R, FCaption, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine, tfEndEllipsis});
}
