#pragma once
// TZirOvararIzazInput: the string grid's input layer on the core. It edits a
// cell in place with the editor the cell's kind asks for, validates, commits
// and cancels the edit, passes every move of the current cell through one
// query with the changing events, and handles Enter, Tab and the keys.
//
// It fills in bodies of the core's virtual operations; it adds no new
// virtual slots of the grid's own (the view layer relies on the core's).

#include "grid/KelDataBinder.h"
#include "grid/KelInplaceEdit.h"
#include "grid/ZirOvararIzazCore.h"
#include "rtl/FlagScope.h"

#include <deque>
#include <optional>
#include <set>
#include <vector>

// What a press over the grid selects, as the mouse cursor shows it.
RTL_ENUM(TMouseSelectMode, msNormal, msColumn, msRow, msAll, msURL, msResize)

// The directions a drag held near the grid's edges scrolls in.
RTL_ENUM(TDragScrollDirectionItem, dsdUp, dsdDown, dsdLeft, dsdRight)
using TDragScrollDirection = TSet<TDragScrollDirectionItem>;

class TArrowWindow;
struct TGridMouseTrack;
class TCustomHintWindow;
class TPopupMenu;
class THTMLHintWindow;
class TCustomListBox;
class TForm;
class TScrollBar;
class TTimer;

class TEditLink;
class TKelRichEdit;
class TControlEdit;
class TControlCombo;

class TZirOvararIzazInput : public TZirOvararIzazCore, public IKelDataBinderGrid {
    RTL_CLASS(TZirOvararIzazInput)
public:
    explicit TZirOvararIzazInput(TComponent* AOwner);
    ~TZirOvararIzazInput() override;

    // ---- Editing cycle, normal editor and event glue ----
    // The editing state: an edit granted and its editor (being) shown, the
    // kind of that edit, the special editor showing (null for the normal
    // editor), and the cell's raw text when the edit was granted (what a
    // cancel restores).
    bool EditMode() const { return FEditMode; }
    // Switching the editor off ends an edit of any kind: a special editor's
    // value is written back and the editor hidden.
    void SetEditorMode(bool Value) override;
    TEditorType EditControl() const { return FEditControl; }
    // The kind of the editor in use.
    TEditorType CurrentEditor() const { return FEditControl; }
    // Whether the application's hints show the grid's markup (a process-wide
    // switch: the application's hint window class follows the last write by
    // any grid).
    static bool UseHTMLHints();
    static void SetUseHTMLHints(bool Value);
    TWinControl* EditCtrl() const { return FEditCtrl; }
    bool EditActive() const { return FEditActive; }
    const String& OriginalCellValue() const { return FCellCache; }
    void SetOriginalCellValue(const String& Value) { FCellCache = Value; }
    // Validate also when the text did not change.
    bool AlwaysValidate() const { return FAlwaysValidate; }
    void SetAlwaysValidate(bool Value) { FAlwaysValidate = Value; }
    // The edit mask of the normal editor (OnGetEditMask may change it per cell).
    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& Value) { FEditMask = Value; }
    // A '.' typed into a number is the decimal separator.
    bool ForceDecimalSeparator() const { return FForceDecimalSeparator; }
    void SetForceDecimalSeparator(bool Value) { FForceDecimalSeparator = Value; }
    // The characters edValidChars takes when ValidChars is empty.
    std::set<Char>& ValidCharSet() { return FValidCharSet; }
    // The normal editor, once made (null before the first edit).
    TKelInplaceEdit* NormalEdit() const;

    // Scrolls the current cell into view and asks the platform grid to show
    // its editor (nothing for a control cell).
    void ShowInplaceEdit() override;
    // Ends the running edit: the editor's text to the cell, the special
    // editor written back, the current cell asked again.
    void HideInplaceEdit() override;
    // Escape in a special editor: the edit ends, and the cell keeps the text
    // it had when the editor opened.
    void CancelSpecialEdit();
    // The editing-done step: OnEditingDone, the editor hidden, and
    // "GridEditDone" (ACol, ARow) posted to the grid.
    void FinishEditing(Integer ACol, Integer ARow);
    // Whether an edit ending as the current cell leaves its cell starts the
    // new cell's edit (the editor always shown: goAlwaysShowEditor or
    // Navigation.AlwaysEdit).
    bool EditorFollowsCurrentCell() const override;
    // Whether the grid is set to show its editor always, also while a step
    // has Navigation.AlwaysEdit switched off for its length.
    bool EditorShownAlways() const;
    // Navigation.AlwaysEdit switched off for the length of a step that must
    // not open an editor by itself (a click's standard handling, the grid
    // taking the focus back from an editor), and back after it.
    class TAlwaysEditPause {
    public:
        explicit TAlwaysEditPause(TZirOvararIzazInput& Grid);

    private:
        TFlagScope FPaused;
        TFlagScope FOff;
    };
    // Whether the text editor that always shows stands open on a cell the
    // user has not changed: it opened by itself, and ending it reports no
    // edit done.
    bool ShownEditorUnedited() const;
    // A running text edit ends where it stands: its text stays in the cell
    // it edits, and it is done once, for that cell (its editor may be out of
    // sight, or have kept the focus, with no focus loss to report it).
    void FinishTextEdit();
    // After the edit of the cell left ended: no editor, no edit mode.
    // Answers false (no editor shows).
    bool LeaveEditMode();
    // A special editor hands a key back: the edit ends and the grid acts on
    // Tab, the arrows and Enter.
    void DoneInplaceEdit(Word Key, TShiftState Shift);
    // A left press (and release) at the cell's top left + (2, 2), without the
    // application's mouse handlers.
    void SimulateCellClick(Integer ACol, Integer ARow, bool WithRelease);
    // True when the value of the running edit is accepted; a refused value
    // stays in the editor for correction.
    bool ValidateCell(const String& NewValue) override;
    bool ValidateCellWide(const String& NewValue) override;
    bool IsEditable(Integer ACol, Integer ARow) override;
    bool IsFixed(Integer ACol, Integer ARow) override;
    // The special editor written back into its cell; F2 asks for an edit.
    void HideCellEdit();
    void ShowCellEdit();
    // Whether the editors take Tab themselves (goTabs, or a validation
    // handler that must see the value before the grid moves on).
    bool EditorWantsTab();
    bool QueryPasswordCell(Integer ACol, Integer ARow);
    // The form that holds a control (the control itself for a form).
    static TCustomForm* LookupParentForm(TControl* Control);
    // Recalculates the floating footer for every column.
    void RecalcFooter(Integer ACol) override;
    // Colours of an active visual style, or the default colours with ResetCells.
    void ApplyStyleServicesColors(bool ResetCells);
    // Forgets the fixed cell highlighted under the mouse.
    void ResetFixedCellHighlight();

    TCellValidateEvent OnCellValidate;
    TCellValidateEvent OnCellValidateWide;
    TEditCellDoneEvent OnEditCellDone;
    TEditChangeEvent OnEditChange;
    TGetEditMaskEvent OnGetEditMask;
    TGetEditorPropEvent OnGetEditorProp;
    TGetEditorPropIntEvent OnGetEditorPropInt;
    TEllipsClickEvent OnEllipsClick;
    TCellsChangedEvent OnCellsChanged;
    TClickCellEvent OnClickCell;
    TClickSortEvent OnClickSort;
    TCheckBoxClickEvent OnCheckBoxClick;
    TDblClickCellEvent OnDblClickCell;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;
    TClipboardPasteCellEvent OnClipboardBeforePasteCell;
    TClipboardAfterPasteCellEvent OnClipboardAfterPasteCell;

    // ---- Current cell, Enter and Tab advance, keys ----
    // The one query every move of the current cell passes (displayed
    // indexes): the platform grid makes a cell current only on True. It
    // switches edit permission for the target cell, validates an edit that
    // runs outside the normal editor, fires the changing events and tells
    // the listeners.
    bool AllowSelectCell(Integer ACol, Integer ARow);
    // Whether the cell can be current as the grid stands: its row and column
    // are on screen (a partly shown one too) and a floating footer leaves it
    // uncovered. The only cells the current cell follows the pointer onto.
    bool CellShowsWithoutScroll(Integer ACol, Integer ARow);
    // The client line a visible floating footer starts at.
    Integer FloatingFooterTop();
    // Tab (Backward: Shift+Tab) from the current cell to the next cell the
    // keyboard may enter; False when the Tab went on to the parent window.
    bool NavigateByKey(bool Backward);
    // The Enter advance forced from a cell (the filter-edit row opens the
    // next fixed-cell editor instead).
    void NextEdit(Integer ACol, Integer ARow, bool AForward);
    void NextEdit() override { NextEdit(Col(), Row(), true); }
    // Makes the cell current and opens its editor once the posted
    // "GridEditShow" is handled.
    void LaunchEdit(Integer ACol, Integer ARow);
    // The first (last) column of a row the keyboard may enter, -1 for none.
    Integer FirstCellInRow(Integer ARow);
    Integer LastCellInRow(Integer ARow);
    // Whether the keyboard may put the cursor on the cell.
    bool IsNavigableCell(Integer ACol, Integer ARow);
    TColChangingEvent OnColChanging;
    TCellChangingEvent OnCellChanging;
    TScrollCellEvent OnScrollCell;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;
    TAutoAdvanceEvent OnAutoAdvance;
    TAutoAddRowEvent OnAutoAddRow;
    TAutoInsertColEvent OnAutoInsertCol;
    TAutoInsertRowEvent OnAutoInsertRow;
    TCanDeleteRowEvent OnCanDeleteRow;
    TClipboardDoneEvent OnClipboardCutDone;
    TClipboardDoneEvent OnClipboardCopyDone;
    TRadioClickEvent OnRadioClick;
    TRadioButtonClickEvent OnRadioButtonClick;

    // ---- Special editors: combo, check box and button ----
    // What the combo editor tells while its selected item changes: the
    // real column, the row, the item's index and text (and its object).
    using TComboChangeEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AItemIndex, const String& ASelection)>;
    using TComboObjectChangeEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AItemIndex,
                                                       const String& ASelection, TObject* AObject)>;
    // The editors made with the grid (after the core's own objects).
    void AfterConstruction() override;
    void BeforeDestruction() override;
    // The combo editor of edComboList and edComboEdit (null in a designer).
    class TGridCombo* Combobox() const { return FEditCombo; }
    class TGridCombo* UniCombo() const { return FEditCombo; }
    // The control of the running edit: null unless an edit runs, else the
    // special editor showing, else the normal editor.
    TWinControl* CellEditor() const;
    // The combo editor's items, for OnGetEditorProp and for code outside an
    // edit. The list's own search is exact and case-insensitive.
    void ClearComboString();
    void AddComboString(const String& S);
    void AddComboStringObject(const String& S, TObject* AObject);
    // False when S is not in the list.
    bool RemoveComboString(const String& S);
    // The item the next combo edit selects when the cell's text names none;
    // False (and no change) when S is not in the list.
    bool SetComboSelectionString(const String& S);
    // The item the next combo edit selects, whatever the cell's text names.
    void SetComboSelection(Integer Index);
    // The cell's list (through DoGetEditorProp), then the cell := item Index.
    void SetComboIndex(Integer ACol, Integer ARow, Integer Index);
    // The index of the cell's text in the cell's list; -1 when absent.
    Integer GetComboIndex(Integer ACol, Integer ARow);
    Integer GetComboCount();
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;

    // ---- Special editors: drop-down editors ----
    // The drop-down editors, each made on first use (owner and parent the
    // grid, hidden) and freed with the grid. KelGridDropDown is made by the
    // maker its library registers (RegisterKelGridDropDownFactory); null
    // without one. The classes are in grid/GridDropDownEditors.h.
    class TGridTrackbarDropDown* TrackbarDropDown();
    class TGridMemoDropDown* MemoDropDown();
    class TGridCalculatorDropDown* CalculatorDropDown();
    class TGridTimepickerDropDown* TimePickerDropDown();
    class TGridDetailPickerDropDown* DetailPickerDropDown();
    class TGridGridDropDown* GridDropDown();
    class TGridColorDropDown* ColorPickerDropDown();
    class TGridImageDropDown* ImagePickerDropDown();
    class TKelCustomDropDown* KelGridDropDown();
    class TGridControlDropDown* ControlDropDown();
    // A header or footer button of a drop-down editor's pop-up was clicked
    // (Sender the editor, the current cell, the button's index).
    using TDropDownButtonClickEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer ButtonIndex)>;
    // The colour picker's value on its way into cell (ACol, ARow): the
    // handler may change the colour and the text.
    using TColorSelectedEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, TColor& Color, String& Text)>;
    // The image picker's index on its way into cell (ACol, ARow).
    using TImageSelectedEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer& Index)>;
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    TColorSelectedEvent OnColorSelected;
    TImageSelectedEvent OnImageSelected;
    // The unit editor's unit changed by the user: the current cell and the
    // new unit.
    using TUnitChangedEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& NewUnit)>;
    TUnitChangedEvent OnUnitChanged;
    // A hover button clicked: the row the buttons stand on and the button's
    // settings item.
    using THoverButtonClickEvent =
        std::function<void(TObject* Sender, Integer ARow, class THoverButtonsCollectionItem* AButton)>;
    THoverButtonClickEvent OnHoverButtonClick;

    // ---- Special editors: spin, date-time and edit-with-button ----
    // The editors of the typed kinds, made (owned by the grid, invisible) on
    // the first call; the date pickers' handlers are bound to the grid.
    class TGridSpin* SpinEdit();
    // The spin editor once made; null before its first use (nothing is made).
    class TGridSpin* MadeSpinEdit() const { return FEditSpin; }
    class TGridDatePicker* DateTimePicker();
    // The date picker once made; null before its first use.
    class TGridDatePicker* MadeDatePicker() const { return FEditDate; }
    class TGridDateTimePicker* DateAndTimePicker();
    class TGridEditBtn* BtnEdit();
    // The edit-with-button editor once made; null before its first use.
    class TGridEditBtn* MadeBtnEdit() const { return FEditBtn; }
    class TGridUnitEditBtn* BtnUnitEdit();
    using TFloatSpinClickEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, Double AValue, bool UpDown)>;
    using TDateTimeSpinClickEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, TDateTime AValue, bool UpDown)>;
    using TDateTimeChangeEvent =
        std::function<void(TObject* Sender, Integer ACol, Integer ARow, TDateTime ADateTime)>;
    using TDatePickerEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol)>;
    using TCustomStrToDateEvent = std::function<void(TObject* Sender, const String& Value, TDateTime& ADate)>;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    // The drop-down editors made so far (null: not made).
    struct TMadeDropDowns {
        TGridTrackbarDropDown* TrackBar;
        TGridMemoDropDown* Memo;
        TGridCalculatorDropDown* Calculator;
        TGridTimepickerDropDown* TimePicker;
        TGridDetailPickerDropDown* DetailPicker;
        TGridGridDropDown* GridPicker;
        TGridColorDropDown* ColorPicker;
        TGridImageDropDown* ImagePicker;
        TKelCustomDropDown* GridDropDown;
    };
    TMadeDropDowns MadeDropDowns() const {
        return {FEditTrackBar,   FEditMemo,        FEditCalculator,  FEditTimePicker,   FEditDetailPicker,
                FEditGridPicker, FEditColorPicker, FEditImagePicker, FEditKelGridPicker};
    }
    TDateTimeSpinClickEvent OnTimeSpinClick;
    TDateTimeChangeEvent OnDateTimeChange;
    TDatePickerEvent OnDatePickerDropDown;
    TDatePickerEvent OnDatePickerCloseUp;
    TCustomStrToDateEvent OnCustomStrToDate;

    // ---- Scroll bars and notifications ----
    // The look of the bars. ssFlat and ssEncarta keep the normal bars (the
    // flat scroll-bar functions are not available); ssMetro makes the thin
    // painted controls for the bars ScrollBars includes and turns the
    // normal bars off, leaving it frees them and turns both bars on.
    void SetScrollType(TScrollType Value);
    // A change to a hint kind makes the scroll hint window once the grid has
    // its window.
    void SetScrollHints(TScrollHintType Value);
    // On: the thumbs take the size of the visible share at once.
    void SetScrollProportional(bool Value);
    // True only once the flat scroll bars were set up (never here).
    bool FlatScrollBarsActive() const { return FFlatScrollActive; }
    // The thumb sizes on the platform grid's 0 to 127 scale.
    void UpdateProportionalVScroll();
    void UpdateProportionalHScroll();
    // The hint window of thumb drags (null until made), and whether it shows.
    TCustomHintWindow* ScrollHintWindow() const { return FScrollHint; }
    bool ScrollHintShowing() const { return FScrollHintShowing; }
    // The scroll bar that cell scroll bars use, made on first use, and the
    // cell it serves.
    TScrollBar* CellScrollBar();
    // The cell scroll bar's mouse-leave event: the bar hides.
    void ScrollBarMouseLeave(TObject* Sender);
    Integer ScrollCellCol() const { return FScrollCol; }
    Integer ScrollCellRow() const { return FScrollRow; }
    void SetScrollCell(Integer ACol, Integer ARow);
    // A drag over the grid: held within a margin of an edge it scrolls
    // towards that edge, first after the initial delay, then at the repeat
    // delay; whether the grid accepts it is the control's answer (OnDragOver).
    void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
    TTimer* DragScrollTimer() const { return FDragScrollTimer; }
    TDragScrollDirection DragScrollDirection() const { return FDragScrollDir; }
    // The short scroll after a flick: Steps ticks of 10 ms, each moving the
    // top row (Rows) or the left column by Step (+1 or -1), never past the
    // first normal or the last full view.
    void StartSmoothScroll(Integer Steps, Integer Step, bool Rows);
    TTimer* SmoothScrollTimer() const { return FSmoothTimer; }
    bool SmoothScrollEnded() const { return FScrollEnd; }
    using TScrollHintEvent = std::function<void(TObject* Sender, Integer ARow, String& hintstr)>;
    using TDragScrollEvent = std::function<void(TObject* Sender, Integer TopRow, Integer LeftCol,
                                                TDragScrollDirection& DragScrollDir, bool& CanScroll)>;
    using TGridBalloonEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& ATitle,
                                                 String& AText, Integer& AIcon)>;
    TScrollHintEvent OnScrollHint;
    TDragScrollEvent OnDragScroll;
    TGridBalloonEvent OnCellBalloon;
    // The displayed column and row of the last balloon text given out.
    TPoint LastBalloonCell() const { return FLastBalloonCell; }

    // ---- Window procedure, keys, wheel, panning and fixed-cell editors ----
    // The grid's window procedure: clean-up at destruction, the registered
    // messages, cancel mode during a move, the border, the editors' live
    // text, the combo editor's notifications, then the dedicated handlers;
    // a synchronised grid follows a row change.
    void HandleWindowMessage(TMessage& Message);
    // Runs the current-cell query for the current cell again.
    bool Select();
    // The cell's text read as a date and time; 0 for an empty cell or a
    // text that is no date.
    TDateTime GetDateTimes(Integer ACol, Integer ARow);
    // The client rectangle, its bottom at the search panel while it shows.
    TRect GetClientRect();
    // The search panel while it shows: rows scroll above it.
    Integer CoveredClientBottom() const override;
    // The floating footer's panel while it shows.
    Integer LastRowBarHeight() const override;
    virtual Integer NullHook() { return 0; }
    // Places the controls put into cells: those in visible cells or in
    // fixed rows and columns on their cells, the others hidden.
    void CellControlsUpdate(bool RebuildList) override;
    // The floating button that shows the dragged header during enhanced
    // row and column moves (made on first use, owned by the grid).
    class THeaderDragButton* MoveButton();
    // The window procedure the grid puts on an edit link's control: with
    // goTabs it wants arrows, Tab and characters; the rest goes to Saved.
    void EditLinkControlWndProc(TMessage& Message, const TWndMethod& Saved);
    // The pan cursors 8000 (no move) to 8008 (the eight directions).
    static winapi::HCURSOR PanCursor(Integer Id);
    // Wheel-button panning is on, and the cursor it shows now.
    bool WheelPanning() const { return FWheelPan; }
    Integer PanCursorId() const { return FPanCursorId; }
    // The pan timer on the grid's window.
    static constexpr NativeUInt PanTimerID = 999;
    // The borderless editors of fixed cells and of the filter-edit row
    // (made hidden on first use, owned by the grid); their changes go to
    // FixedEditChanged and FixedComboChanged.
    class TGridTransEdit* EditTrans();
    class TGridTransCombo* ComboTrans();
    // OnEditChange with the fixed-cell edit's cell and text.
    void FixedEditChanged(TObject* Sender);
    // OnComboChange with the fixed-cell combo's cell, its selected item's
    // index and text (empty when none).
    void FixedComboChanged(TObject* Sender);
    // Places the borderless edit or combo (by MouseActions' fixed-cell
    // editor kinds and OnFixedEdit) over the fixed cell (ACol, ARow), fills
    // it with the cell's text and gives it the focus, after OnCanEditCell
    // consents; FilterRow makes it the filter-edit cell of its column.
    void StartFixedCellEdit(Integer ACol, Integer ARow, bool FilterRow) override;
    // Ends a running fixed-cell edit (the edit first; the combo only when
    // the edit did not refuse its text).
    void StopFixedCellEdit();
    // The cell of the last fixed-cell edit started; -1 before any.
    Integer FixedColEdit() const { return FFixedColEdit; }
    Integer FixedRowEdit() const { return FFixedRowEdit; }
    // Opens the column filter list of the displayed column ACol under its
    // cell in FilterDropDownRow, with the column's distinct values.
    void ShowFilterDropDown(Integer ACol);
    // Fills, sizes and places the filter list under cell (ACol, ARow) and
    // shows it unless OnFilterShow refuses.
    void BuildFilterDropDown(Integer ACol, Integer ARow);

    // ---- Mouse press, release, double click and right button ----
    // What a press, release or double click on the grid fires itself.
    using TCanClickCellEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, bool& Allow)>;
    using TControlClickEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& CtrlID,
                                                  const String& CtrlType, const String& CtrlVal)>;
    using TFixedCellClickEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow)>;
    using TSelectionResizeEvent =
        std::function<void(TObject* Sender, const TGridRect& OrigSelection, const TGridRect& NewSelection)>;
    using TRadioMouseUpEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Integer AIdx)>;
    // The grid's handlers of the button messages; the point is the message's
    // LParam as two signed 16-bit client coordinates. The press tests its
    // targets in a fixed order, and only a press that none takes goes on to
    // the platform grid's own handling.
    void HandleWMLButtonDown(TMessage& Message);
    void HandleWMLButtonUp(TMessage& Message);
    void HandleWMLButtonDblClk(TMessage& Message);
    void HandleWMRButtonDown(TMessage& Message);
    void HandleWMRButtonUp(TMessage& Message);
    // A press on a radio list: ACol the stored column, (X, Y) relative to the
    // cell's top-left corner. The item whose span holds the point strictly
    // inside is chosen; a point on a boundary chooses nothing.
    void SelectRadioItemAt(Integer ACol, Integer ARow, Integer X, Integer Y);
    // What the mouse-move handling found under the pointer (the press reads it).
    TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
    void SetMouseSelectMode(TMouseSelectMode Value) { FMouseSelectMode = Value; }
    // Milliseconds the last sort started by a click took.
    Cardinal ClickSortTime() const { return FClickSortTime; }
    // The selection's texts kept by a press on its resize handle, for the
    // smart fill of the release (the system clipboard is not touched).
    const std::vector<std::vector<String>>& SmartFillCopy() const { return FSmartFillCopy; }
    using TNodeAllowEvent = std::function<void(TObject* Sender, Integer ARow, Integer ARowReal, bool& Allow)>;
    using TNodeEvent = std::function<void(TObject* Sender, Integer ARow, Integer ARowReal)>;
    TCanClickCellEvent OnCanClickCell;
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TNodeEvent OnExpandNode;
    TNodeEvent OnContractNode;
    TControlClickEvent OnControlClick;
    TAnchorClickEvent OnAnchorClick;
    TFixedCellClickEvent OnFixedCellClick;
    TClickCellEvent OnRightClickCell;
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TRadioMouseUpEvent OnRadioMouseUp;
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;

    // ---- Mouse press, release and movement of the grid ----
    // The menu of a fixed cell's drop-down part: the handler may give
    // another menu (or none) and keep the cell highlighted after it closed.
    using TFixedDropDownEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TPopupMenu*& AMenu,
                                                   bool& KeepFixedCellHighlighted)>;
    // Whether item AIndex of the filter-type menu shows for column ACol.
    using TShowFilterEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer AIndex, bool& DoShow)>;
    TPopupMenu* FixedDropDownMenu() const { return FFixedDropDownMenu; }
    void SetFixedDropDownMenu(TPopupMenu* Value);
    TFixedDropDownEvent OnFixedDropDownClick;
    TShowFilterEditEvent OnShowFilterEdit;
    // A column (row) dragged by its header may move (Allow), and the column
    // (row) an enhanced move would drop it at may take it.
    using TMoveAllowEvent = std::function<void(TObject* Sender, Integer AIndex, bool& Allow)>;
    TMoveAllowEvent OnColumnMove;
    TMoveAllowEvent OnRowMove;
    TMoveAllowEvent OnColumnMoving;
    TMoveAllowEvent OnRowMoving;
    // The filter-type menu of the filter-edit row (null until first used).
    TPopupMenu* FilterTypeMenu() const;
    // The real column whose filter list is open; -1 when none is.
    Integer FilterListColumn() const;
    // What the pointer is over: the highlighted fixed cell, the cell whose
    // button lights up, the row of the hover buttons ((-1, -1) or -1: none).
    TPoint HoverFixedCell() const { return TPoint(FHoverFixedX, FHoverFixedY); }
    TPoint HoverButtonCell() const;
    Integer HoverButtonRow() const;
    // The form of the hover buttons (null until first shown).
    TForm* HoverButtonForm() const;
    // Shown hover buttons go back over their row when the grid has moved
    // on the screen or scrolled, or hide when the row is out of view.
    void FollowHoverButtons() override;
    // Whether the grid shows on the desktop: it and the form it sits in have
    // windows, shown and not minimised. Pop-ups over its cells (hover
    // buttons, the focus window) stay only while it does.
    bool ShowsOnDesktop();
    // Whether the keyboard focus has just left the grid because its form
    // lost activation (the desktop made it an icon, another program's window
    // or another form of the program was activated; a window the form owns,
    // such as a drop-down or a dialog, is part of the form): an open edit
    // stays as it is then, and the form gives the focus back to the editor
    // when it is activated again.
    bool FocusLeftWithTheForm();
    // The picture of the moved column or row (null while none shows) and
    // the drop arrows of an enhanced move by direction (TArrowDirection;
    // null until first used).
    TForm* MoveForm() const;
    TArrowWindow* MoveArrow(Integer Direction) const;
    // The column and row an enhanced move would drop on (-1 after a press).
    Integer MoveColumnTarget() const { return FMoveColInd; }
    Integer MoveRowTarget() const { return FMoveRowInd; }
    // Whether a press now would size a fixed column (row).
    bool FixedColSizingPossible() const { return FSizeFixed; }
    bool FixedRowSizingPossible() const { return FSizeFixedR; }

    // ---- Mouse move, hints and balloon tool tips ----
    // The balloon tool tip: made once while BalloonSettings.Enable is set
    // (at once at run time, after loading otherwise), gone when it is
    // cleared or the window goes. Its delays and transparency are applied
    // when it is made; each tip's text, title and colours come per cell.
    void BalloonInit();
    void BalloonDone();
    void BalloonInitSettings(winapi::HWND HToolTip);
    void BalloonCreateWindow();
    void BalloonDestroyWindow();
    // Icon 0..3 (others count as 0); Name is not used; Title is cut to 255.
    void BalloonAddTool(Integer Icon, const String& Name, const String& Title);
    // The window becomes layered with the constant Alpha.
    static void SetWindowTransparency(winapi::HWND Wnd, Integer ColorKey, Byte Alpha, const TRect& R);
    void BalloonSettingsChanged(TObject* Sender);
    winapi::HWND BalloonWindow() const { return FHToolTip; }
    // A translucent, unshown, input-less pop-up picture of the range (owned
    // by the grid); the caller moves, shows and frees it.
    TForm* SelectionToForm(const TGridRect& ARect);
    // Remembers a column dragged out of a list box for its drop.
    void OleColumnDragStart(Integer ACol, Integer AIndex, TCustomListBox* AList);
    Integer OleDragCol() const { return FOleDragCol; }
    Integer OleDragIndex() const { return FOleDragIndex; }
    TCustomListBox* OleDragList() const { return FOleDragList; }
    // The hint for the cell under Info.CursorPos: its text, position (on the
    // screen), colour, width limit and window class.
    void BuildCellHint(String& HintStr, THintInfo& Info);
    // The (merged base) cell of the last hint; (-1, -1) before any.
    TPoint LastHintCell() const { return FLastHintCell; }
    const String& LastAnchorHint() const { return FLastAnchorHint; }
    using TAnchorHintEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, String& AAnchor)>;
    TAnchorHintEvent OnAnchorHint;
    using TAnchorEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& Anchor)>;
    // The pointer entered or left an anchor of a rich cell.
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    const String& LastAnchor() const { return FLastAnchor; }
    // The window the sizing hint shows in (null before the first sizing).
    THTMLHintWindow* SizingHintWindow() const { return FSizingHint; }
    // The data binder's side (data rows and columns).
    void BinderBeginUpdate() override { BeginUpdate(); }
    void BinderEndUpdate() override { EndUpdate(); }
    void BinderSetColumnCount(Integer Count) override;
    void BinderSetRowCount(Integer Count) override;
    void BinderClear() override;
    Integer BinderGetRowCount() override;
    void BinderSetCell(Integer ACol, Integer ARow, const String& Value) override;
    void BinderSetHeader(Integer ACol, const String& Value) override;
    void Loaded() override;

    // ---- Editor link, change notifier, rich-text and cell-control editors ----
    // The link that edits edCustom cells (not owned; forgotten when it goes).
    TEditLink* EditLink() const { return FEditLink; }
    void SetEditLink(TEditLink* Value);
    // The in-place editor of edRichEdit cells, made on first use.
    TKelRichEdit* InplaceRichEdit();
    // Form controls in markup cells: EDIT, PASSWORD and MASK are edited in
    // the control edit, COMBO in the control combo, over the control's
    // rectangle R (from the markup hit test) of the cell (RealCol, ARow);
    // ACol goes to OnControlComboList.
    void StartControlEdit(const String& Text, const String& CtrlType, Integer ARow, Integer RealCol, Integer ACol,
                          TRect R, const String& Value, const String& ID);
    // Takes the editor's text back as the VALUE of the edited control only,
    // hides the editor and fires OnControlEditDone.
    void ControlEditDone(TObject* Sender);
    // The control combo's selection: OnControlComboSelect.
    void ControlComboSelect(TObject* Sender);
    // The two editors, made hidden on first use.
    TControlEdit* ControlEdit();
    TControlCombo* ControlCombo();
    bool ControlEditing() const { return FControlEditing; }
    using TCellControlEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& CtrlID,
                                                 const String& CtrlType, const String& CtrlVal)>;
    using TCellComboControlEvent =
        std::function<void(TObject* Sender, Integer ARow, Integer ACol, const String& CtrlID, const String& CtrlType,
                           const String& CtrlVal, TStrings* Values, bool& Edit, Integer& DropCount)>;
    using TCellComboControlSelectEvent = std::function<void(TObject* Sender, Integer ARow, Integer ACol,
                                                            Integer ItemIndex, const String& CtrlID,
                                                            const String& CtrlValue)>;
    TCellControlEvent OnControlEditDone;
    TCellComboControlEvent OnControlComboList;
    TCellComboControlSelectEvent OnControlComboSelect;

protected:
    // ---- Editing cycle, normal editor and event glue: protected part ----
    friend class TKelInplaceEdit;
    // The platform grid's editor protocol.
    bool CanEditShow() override { return CanShowEditor(); }
    bool EditRunsOutsideInplaceEditor() const override { return FEditMode && FSpecialEditor; }
    // The program moving the current cell validates a text edit as a key
    // that leaves the cell does (a special editor's value is validated by
    // the current-cell query).
    bool EditMayLeaveCell() override { return FSpecialEditor || ValidateEditBeforeMove(); }
    TInplaceEdit* CreateEditor() override;
    String GetEditMask(Integer ACol, Integer ARow) override { return ResolveEditMask(ACol, ARow); }
    Integer GetEditLimit() override { return ResolveEditLimit(); }
    // Grants (or refuses) an edit of the current cell; a special kind is set
    // up here and the platform grid's editor stays hidden.
    virtual bool CanShowEditor();
    void DoHoverButtonClick(Integer ACol, Integer ARow, Integer AButton) override;
    virtual void DoUnitChanged(TObject* Sender, const String& NewUnit);
    virtual String ResolveEditMask(Integer ACol, Integer ARow);
    virtual Integer ResolveEditLimit() { return MaxEditLength(); }
    // The frame of a special editor's set-up and write-back.
    virtual void ShowSpecialEditor(Integer ACol, Integer ARow);
    // Before a click or the program moves the current cell away from an open
    // edit: the editor's value is validated as a key that leaves the cell would; a
    // refusal keeps the editor on its cell with the refused value (false).
    bool ValidateEditBeforeMove();
    // Gives the character that started the edit to the editor just shown, once.
    void PostStartEditChar(TWinControl* Editor);
    virtual void EndSpecialEdit(Integer ACol, Integer ARow);
    // Whether the set-up of the current special kind shows an editor.
    bool SpecialEditorShows() const;
    // Ends a special edit whose set-up showed no editor: nothing to write back.
    void DropSpecialEdit();
    // Where a special editor goes and how it looks: the cell rectangle R,
    // the editor's width W and height H (one pixel less than R's), the
    // cell's colour and font as the painter draws the cell, the real column
    // C and the row of the edited cell.
    struct TSpecialEditorPlace {
        TRect R;
        Integer W = 0;
        Integer H = 0;
        TColor Colour = clWindow;
        const TFont* Font = nullptr;
        Integer C = 0;
        Integer Row = 0;
    };
    // The place's geometry for the cell (ACol, ARow) as it lies now: the
    // cell rectangle, W, H, C and Row (not its look).
    TSpecialEditorPlace SpecialEditorCellPlace(Integer ACol, Integer ARow);
    // Where the current kind puts its control Editor over the cell of Place:
    // the set-up puts it there, and a change of the cell puts it there again,
    // from the cell alone, never from the editor's last size (which its own
    // minimum may have kept from following a shrink).
    TRect SpecialEditorBounds(const TControl* Editor, const TSpecialEditorPlace& Place);
    virtual void StoreEditValue(Integer ACol, Integer ARow, const String& Value);
    void StoreEditValue(const String& Value) override { StoreEditValue(RealColIndex(Col()), Row(), Value); }
    // Gives the current cell its text from before the edit (FCellCache)
    // back, where the running edit wrote the cell (WriteEditToCell) and the
    // cell still holds that: a value the program wrote since stays.
    void RestoreEditCell() override;
    // Sizes set (a line suppressed, or sized to nothing, by any call): an
    // edit whose line has no size left ends as one whose line is hidden.
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    // The running edit writes Value to the current cell before the edit
    // ends (shown for validation, pasted, committed): recorded, so that a
    // cancel takes back this and nothing else.
    void WriteEditToCell(const String& Value);
    // The same for the editor's text (a paste into it), set as the edit's.
    void WriteEditTextToCell(const String& Text);
    // Whether the cell (ACol real, ARow) holds what the running edit wrote.
    bool EditWroteCell(Integer ACol, Integer ARow);
    // Remembers a displayed cell as the edited one, with its text.
    virtual void SaveOldCellText(Integer ACol, Integer ARow);
    void SaveOldCellText() override { SaveOldCellText(Col(), Row()); }
    bool IsCellEditable(Integer ACol, Integer ARow);
    String DoEllipsClick(const String& Value) override;
    void DoClickSort(Integer ACol) override;
    void DoClickCell(Integer ARow, Integer ACol) override;
    void DoGetEditorProp(Integer ACol, Integer ARow, TObject* AEditLink) override;
    void DoCheckBoxClick(Integer ACol, Integer ARow, bool State) override;
    void CellsChanged(TRect R) override;
    void UpdateFooterCell(Integer ACol, Integer ARow) override;
    // The grid's dedicated message handlers (character, focus, cursor and
    // the component messages), run last by the window procedure.
    void DispatchGridMessage(TMessage& Message);
    void Click() override;
    void DoEnter() override;
    void DoExit() override;

    // ---- Current cell, Enter and Tab advance, keys: protected part ----
    // The platform grid's select-cell query is AllowSelectCell.
    bool SelectCell(Integer ACol, Integer ARow) override { return AllowSelectCell(ACol, ARow); }
    // OnColChanging, OnRowChanging and OnCellChanging with one shared Allow,
    // each only for the axis that changes; nothing while blocked.
    void DoCellChanging(Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow) override;
    // The vertical-scroll handling reports an in-cell scroll bar's move (the
    // core's two-argument slot stays visible beside it).
    using TZirOvararIzazCore::DoScrollCell;
    void DoScrollCell(Integer ACol, Integer ARow, Integer ScrollPosition, Integer ScrollMin, Integer ScrollMax);
    bool DoCanShowFixedDropDown(Integer ACol, Integer ARow) override;
    void DoStartBlockFocus() override;
    void DoEndBlockFocus() override;
    bool IsSelectionVisible() override;
    // The Enter advance from a cell, by Navigation's advance settings. One
    // call moves at most once and adds at most one row or column; skipping
    // cells that may not be edited ends after one pass over the grid.
    void AdvanceCell(Integer ACol, Integer ARow, bool Force, bool AutoEdit, bool Forward, bool Repeat,
                     bool ContinueEdit);
    // The next navigable cell after the given one in the advance direction;
    // (-1, -1) when none.
    TPoint FindNextNavigableCell(Integer ACol, Integer ARow);
    // FixedCols, or 1 past the node column of a grid with nodes.
    Integer FirstEditColumn();
    // The fixed right columns that are not hidden.
    Integer VisibleFixedRightCols();
    // Steps to rows and columns that have a size (past merged areas).
    Integer NextVisibleRow(Integer ARow);
    // The normal row in view that Up (Down) goes to from the current row;
    // -1 when there is none that way: the key then moves nothing and
    // leaves the selection as it is, at either end alike.
    Integer RowStepTarget(bool Down);
    Integer NextVisibleCol(Integer ACol, bool Right);
    Integer ClampVisibleCol(Integer ACol);
    Integer FirstVisibleRow();
    Integer LastVisibleRow();
    Integer FirstVisibleCol();
    Integer LastVisibleCol();
    bool IsAtLastRow();
    // Appends an empty row (above a visible floating footer) and reports it.
    void AutoAppendRow();
    void EditNextFormControl(Integer ACol, Integer ARow, const String& ControlID);
    void GotoFirstRow() override { SetRow(FixedRows()); }
    // The character step: Escape, Enter and typing-to-find.
    void KeyPress(Char& Key) override { HandleKeyPress(Key); }
    void HandleKeyPress(Char& Key);
    // The key-down message before the platform sees the key, and the
    // key-down step the platform then runs (arrows, pages, Home, End).
    void HandleWMKeyDown(TMessage& Message) override;
    void HandleWMKeyUp(TMessage& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override { HandleKeyDown(Key, Shift); }
    // Tells SelectionChanged of a selection that moved since the key began.
    void CheckSelectionMoved();
    // The marker that locks moves while a refused value waits to be shown
    // again by "GridEditInvalid".
    bool InvalidSelection() const { return FInvalidSel; }
    void SetInvalidSelection(bool Value) { FInvalidSel = Value; }

    // ---- Special editors: combo, check box and button: protected part ----
    // Set-up and write-back of the combo, check box and button kinds inside the
    // special-editor frame; each answers False for a kind it does not serve.
    bool SetUpComboFamilyEditor(const TSpecialEditorPlace& Place);
    bool WriteBackComboFamilyEditor(Integer C, Integer ARow);
    // The editors reach the editing state through the one link of the family.
    friend class TGridEditorLink;
    friend class TGridCombo;
    friend class TGridCheckBox;
    friend class TGridButton;
    // Fires OnComboChange and OnComboObjectChange for the combo's selection.
    void ComboSelectionChanged();
    // The combo's selection and edit changes reach the grid as WM_COMMAND.
    void HandleComboCommand(const TMessage& Message);

    // ---- Special editors: drop-down editors: protected part ----
    // Set-up and write-back of the drop-down kinds (edTrackbarDropDown to edControlDropDown) inside the
    // special-editor frame; each answers False for a kind it does not serve.
    bool SetUpDropDownEditor(const TSpecialEditorPlace& Place);
    bool WriteBackDropDownEditor(Integer C, Integer ARow);
    friend class TGridDropDownKeys;
    // The pop-up buttons' clicks, for the current cell.
    void DropDownHeaderButtonClicked(TObject* Sender, Integer ButtonIndex);
    void DropDownFooterButtonClicked(TObject* Sender, Integer ButtonIndex);
    // The memo editor's change: its text becomes the current cell's edit text.
    void MemoEditorChanged(TObject* Sender);

    // ---- Special editors: spin, date-time and edit-with-button: protected part ----
    // Set-up and write-back of the spin, date, time, edit-with-button and value-with-unit kinds inside the
    // special-editor frame; each answers False for a kind it does not serve.
    bool SetUpPickerEditor(const TSpecialEditorPlace& Place);
    bool WriteBackPickerEditor(Integer C, Integer ARow);
    friend class TGridSpin;
    friend class TGridDatePicker;
    friend class TGridDateTimePicker;
    friend class TGridEditBtn;
    friend class TGridUnitEditBtn;
    // The handlers bound to the date pickers.
    void DatePickerChange(TObject* Sender);
    void DatePickerDropDown(TObject* Sender);
    void DatePickerCloseUp(TObject* Sender);
    void DateTimePickerTimeChange(TObject* Sender);

    // ---- Scroll bars and notifications: protected part ----
    void CreateWnd() override;
    void TopLeftChanged() override;
    // The platform grid puts its own scale on the bars as the grid changes
    // size; proportional thumbs are set again after it.
    void Resize() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    // A special editor counts as showing while its control shows.
    bool EditorShows() const override;
    // A change of the grid's size or layout that scrolls (to keep the edited
    // cell in view, or as the client grows), of the sizes of rows and
    // columns, or of the lines around the edited cell takes an open special
    // editor along with its cell: it stays open with what was typed and the
    // keyboard, like the text editor. A cell left out of view ends its edit
    // with EndOutOfView (a change of the client in steps waits for the
    // last).
    void FollowSpecialEditor(bool EndOutOfView);
    // After any other change the platform's scale marks the proportional
    // thumbs stale, and the next paint sets them again: once per paint
    // however many changes came before it (each setting walks every row and
    // column).
    void ScrollBarsUpdated() override;
    void HandleWMPaint(TMessage& Message) override;
    // The screen rectangle of the hover-button form over row HRow by the
    // buttons' position, and placing and showing it there.
    TRect HoverButtonFormPlace(Integer HRow);
    void PlaceHoverButtonForm(Integer HRow);
    // The hover buttons over row HRow, the pointer at X, Y over cell (HCol,
    // HRow): made once per button collection on a non-activating form,
    // placed by HoverButtonFormPlace and shown; hidden when
    // OnHoverButtonsShow refuses. With Follow (a move of the pointer with no
    // button held) the current cell comes along (MoveActiveRow).
    void ShowHoverButtons(Integer X, Integer Y, Integer HCol, Integer HRow, bool Follow);
    // As a move of the pointer would where it rests now, when it rests on a
    // cell of the grid: an edit that hid the buttons over its cell ended.
    void ShowHoverButtonsUnderPointer();
    // After a scroll: the hover buttons go to the row now under the resting
    // pointer (back into view with their column too), or hide when it rests
    // on none; the current cell stays.
    void HoverButtonsToRowUnderPointer();
    // Another cell lies under the resting pointer (the grid scrolled or
    // moved under it): a cell hint shown gives way to that cell's at once.
    void HintToCellUnderPointer();
    // The cell under the resting pointer, in (ACol, ARow) with the client
    // point in Client, when the pointer is over the grid (or, with
    // OverButtons, over the hover buttons standing on it); else false.
    bool CellUnderPointer(bool OverButtons, TPoint& Client, Integer& ACol, Integer& ARow);
    // The pointer left the hover buttons: they go unless it is back on the
    // grid (which places them by its row) or still on them.
    void HoverButtonsLeft();
    // Forgets a removed image list, container, cell checker or the grid
    // this one follows.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The hint window of thumb drags.
    TCustomHintWindow* CreateScrollHintWindow();
    void HandleWMHScroll(TMessage& Message);
    void HandleWMVScroll(TMessage& Message);
    void HandleWMNotify(TMessage& Message);
    void HandleWMGetDlgCode(TMessage& Message);

    // ---- Window procedure, keys, wheel, panning and fixed-cell editors: protected part ----
    void WndProc(TMessage& Message) override { HandleWindowMessage(Message); }
    // The key release: the search text, the always-edit editor, the
    // disjunct cell selection.
    void KeyUp(Word& Key, TShiftState Shift) override { HandleKeyUp(Key, Shift); }
    void HandleKeyUp(Word& Key, TShiftState Shift);
    // After every scroll: background, editors, cell controls, the
    // synchronised grid, the thin scroll bars, MoveRowOnScroll.
    void HandleTopLeftChanged();
    // The key-down step after the grid's key-down message: Home and End by
    // HomeEndKey, arrows past hidden columns and rows (mirrored right to
    // left), Ctrl+Up/Down row moves, wrap-around, disabled rows, and the
    // synchronised grid.
    void HandleKeyDown(Word& Key, TShiftState Shift);
    // Ctrl+Up/Down with CursorMoveRows: the selected rows move one place
    // among the rows in view.
    void MoveSelectedRowsOnePlace(bool Down);
    // Moves the rows in view of a landing (RowsLandingOnto); the selection
    // goes with them when they are the selected rows.
    void MoveRowsWithSelection(const TRowsLanding& Landing);
    // A row dragged by its fixed cell and dropped on displayed row Target
    // (the enhanced move's or the platform grid's drop): the selected rows
    // move when it is one of them, else the row alone.
    void RowDropped(Integer FromIndex, Integer Target) override;
    // Where that drop would put the rows; the drop marks show it.
    TRowsLanding DroppedRowsLanding(Integer FromIndex, Integer Target);
    // Asked after every wheel move; Allow starts True.
    using TZirOvararIzazCore::CanWheelSelect;
    virtual void CanWheelSelect(Integer Delta, bool& Allow);
    // The control's own wheel notifications (the platform's wheel routing).
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    // The current cell as the last key-down found it.
    TPoint LastKeyCell() const { return FLastKeyCell; }
    // A mouse press is being handled (the editor's text then does not go
    // to the cell).
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

    // ---- Mouse move, hints and balloon tool tips: protected part ----
    void HandleCMHintShow(TMessage& Message);
    void DestroyWnd() override;
    // Follows the pointer: anchors of rich cells, the hint and balloon of
    // the cell left, the sizing hint; then the platform grid's own move.
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

    // ---- Mouse press, release, double click and right button: protected part ----
    // The grid's side of the control's mouse path: after the button
    // messages' own handling, a press, release or move decides editing,
    // fixed-cell actions, filter pop-ups, hover feedback, moves and drags.
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void HandleMouseMove(TShiftState Shift, Integer X, Integer Y);
    void HandleMouseEnter();
    void HandleMouseLeave();
    void HandleStyleChanged();
    // The cell scroll bar bound to the cell under the pointer and placed
    // over its right edge while the cell has more than a page to scroll;
    // hidden over any other cell.
    void FollowCellScrollBar(Integer ACol, Integer ARow);
    // One pointer move of an enhanced column (row) move: the picture of
    // the moved column (row) or the move button follows the pointer, the
    // drop arrows mark the target of the previous move, OnColumnMoving
    // (OnRowMoving) decides the new target, the view scrolls at its edges
    // and the screen cursor tells whether a drop is allowed.
    void FollowEnhancedMove(Integer X, Integer Y, Integer ACol, Integer ARow);
    // The end of an enhanced move: the move button disabled and hidden,
    // the picture freed, the arrows hidden, the move timer stopped.
    void HideMoveVisuals();
    // The drop arrows made so far, for their colour.
    TWinControl* DropArrow(Integer Direction) override;
    // After the platform grid moved a column (row): the column order, the
    // sort column and sort indexes follow the moved data, and so does the
    // current column; a synchronised grid moves along.
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override { HandleColumnMoved(FromIndex, ToIndex); }
    void RowMoved(Integer FromIndex, Integer ToIndex) override { HandleRowMoved(FromIndex, ToIndex); }
    void HandleColumnMoved(Integer FromIndex, Integer ToIndex);
    // The same for every column arranged at once; a grid synchronised for
    // column moves takes the moves one by one instead.
    void ColumnsArranged(const std::vector<Integer>& Order) override;
    bool CanArrangeColumnsAtOnce() const override;
    void HandleRowMoved(Integer FromIndex, Integer ToIndex);
    // The press, release and double click that reach the platform grid's
    // own mouse handling.
    void StandardMouseHandling(TMessage& Message) { TZirOvararIzazCore::WndProc(Message); }
    // The press state the release reads.
    bool FDoOnClick = false;
    bool FMouseKeepDown = false;
    bool FMouseDownMove = false;
    bool FAnchorClick = false;
    TGridRect FOrigSelection{-1, -1, -1, -1};
    TGridRect FDropSelection{-1, -1, -1, -1};
    bool FMouseResize = false;
    bool FScrollStart = false;
    Integer FScrollSteps = 0;
    TPoint FPtDown{-1, -1};
    Integer FTopDown = 0;
    Integer FLeftRight = 0;
    Cardinal FTimeStart = 0;
    Integer FScrollDelta = 0;
    Integer FMoveColInd = -1;
    Integer FMoveRowInd = -1;
    bool FSelectionClick = false;
    TPoint FPushedCellButton{-1, -1};
    TRect FPushedFixedCell;
    bool FFixedCellPushed = false;
    Integer FPressTopRow = 0;
    Integer FPressLeftCol = 0;
    Integer FColClicked = -1;
    Integer FRowClicked = -1;
    Integer FColClickedSize = 0;
    Integer FRowClickedSize = 0;
    TPoint FClickPos{-1, -1};
    TPoint FClickPosD{0, 0};
    TPoint FMoveOfs{0, 0};
    Integer FMoveCell = -1;
    Integer FSizingFixedCol = -1;
    Integer FSizingFixedRow = -1;
    Integer FSizeFixedX = 0;
    Integer FSizeFixedY = 0;
    bool FLButFlg = false;
    bool FDeselectState = false;
    bool FMouseDownFlag = false;
    Integer FMouseSelectStart = -1;
    String FCtrlDownId;
    TPoint FMouseDownPt{-1, -1};
    // The release state.
    bool FColMoveFlg = false;
    bool FColSizeFlg = false;
    bool FDblClk = false;
    TGridRect FDisSelection{-1, -1, -1, -1};

    // ---- Editor link, change notifier, rich-text and cell-control editors: protected part ----
    // Set-up and write-back of edCustom through the editor link inside the
    // special-editor frame; each answers False for another kind.
    bool SetUpEditLinkEditor(const TSpecialEditorPlace& Place);
    bool WriteBackEditLink(Integer C, Integer ARow);
    // The same for edRichEdit through the in-place rich editor.
    bool SetUpRichEditor(const TSpecialEditorPlace& Place);
    bool WriteBackRichEditor(Integer C, Integer ARow);
    friend class TEditLink;
    friend class TKelRichEdit;
    friend class TControlEdit;
    friend class TControlCombo;
    // The rectangle of the control with ID in the cell, as the markup
    // renderer lays the cell out (empty when the cell has no such control),
    // and its TYPE.
    TRect MarkupControlRect(Integer ACol, Integer ARow, const String& ID, String& CtrlType);
    // Tab left a control editor: on to the next cell with AdvanceAuto, else
    // to the cell's next editable control.
    void ControlTabbed();

private:
    // ---- Editing cycle, normal editor and event glue: state ----
    static winapi::HCURSOR SelectionCursor(Integer Id);
    // The eleven kinds the normal in-place editor serves.
    static bool IsNormalKind(TEditorType Kind);
    bool IsNormalEditorKind() const { return IsNormalKind(FEditControl); }
    void HandleGridEditDone(Integer ACol, Integer ARow);
    void HandleGridEditInvalid(Integer ACol, Integer ARow);
    // ---- The running edit and its done reports through structure edits ----
    // (InputEditFollowing.cpp) The edit stays with its cell wherever rows
    // and columns put in, taken out or reordered take it, and so does each
    // done report on its way: it names the cell where it stands when it
    // arrives, and no cell at all once that cell went or left the view.
    std::vector<TFollowedCell*> FollowedCells() override;
    void FollowedCellsMoved() override;
    bool EditHoldsCurrentCell() const override;
    bool EditedCellMoving() const override;
    // The edit's cell went: the edit ends storing nothing and telling no
    // done event.
    void DropEditOfGoneCell();
    void EndEditOfCollapsedLine();
    // Rows or columns changed size: an open special editor follows its cell.
    void SpecialEditorToResizedCell();
    // Posts the done report of the edit of cell (ACol, a real column, ARow).
    void PostEditDone(Integer ACol, Integer ARow);
    // The cell the running edit stands on, taken as a structure edit starts,
    // and where it stood then.
    TFollowedCell FEditedCell;
    TPoint FEditedFrom{-1, -1};
    bool FEditFollowed = false;
    bool FEditedCellGone = false;
    struct TPendingDone {
        Integer PostedCol, PostedRow; // as posted: real column, row
        TFollowedCell Posted;         // the cell then, by displayed column
        TFollowedCell Cell;           // where it stands now
    };
    std::deque<TPendingDone> FPendingDone;
    void HandleSetFocus(TMessage& Message);
    void HandleKillFocus(TMessage& Message);
    void HandleSetCursor(TMessage& Message);
    void HandleDialogChar(TMessage& Message);
    // The refusal of a validation: the cell gets Shown, the current cell
    // goes back to the edited one and the editor shows again.
    void RefuseValidation(Integer C, Integer R, const String& Shown, bool Wide);
    // The balloon tip of a refused value (InvalidEntryTitle, -Text, -Icon).
    void ShowInvalidEntryTip();
    // The user's EditOnDblClickOnly comes back once a refused edit is over.
    void GiveBackDblClickOnly();
    bool FEditMode = false;
    TEditorType FEditControl = edNormal;
    TWinControl* FEditCtrl = nullptr;
    bool FValidating = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;
    String FCellCache;
    String FOldCellText;
    String FOldCellTextWide;
    String FNewCellText;
    Integer FOldCol = -1;
    Integer FOldRow = -1;
    bool FOldModifiedValue = false;
    bool FGridModified = false;
    bool FAlwaysValidate = false;
    bool FLastValidation = true;
    // EditOnDblClickOnly as a refusal found it, and whether one is kept.
    bool FValidateDblClick = false;
    bool FDblClickSaved = false;
    bool FShowEditProcess = false;
    bool FGetEditTextAlign = false;
    bool FNoEditChange = false;
    bool FBlockKill = false;
    bool FBlockFocus = false;
    bool FInvokedFocusChange = false;
    bool FHidingEditor = false;
    bool FDoneEditing = false;
    bool FFinishing = false;
    // The cell the running edit was granted for.
    Integer FGrantCol = -1;
    Integer FGrantRow = -1;
    // Set while a validation runs where the editor cannot stay open (the
    // editor lost the focus to another window): a refusal does not show it.
    bool FQuietRefusal = false;
    // The cell a special editor was opened on, which it writes back into.
    Integer FSpecialCol = -1;
    Integer FSpecialRow = -1;
    // Where that cell was when its special editor was last placed over it.
    TRect FSpecialCellRect;
    // Set while the grid's size or layout changes: a scroll then moves an
    // open special editor rather than closing it (FollowSpecialEditor).
    bool FFollowingLayout = false;
    // A refused text kept for "GridEditInvalid", and the marker that locks
    // moves until that message is handled (set by the current-cell query).
    String FInvalidCache;
    bool FInvalidSel = false;
    // Editing was switched off for the current cell only (read-only cell).
    bool FEditDisable = false;
    String FEditMask;
    // The left button started the edit (the caret goes under the mouse).
    bool FLeftClickEdit = false;
    bool FUseScrollStyles = false;
    bool FUseStyleServices = false;
    Integer FHoverFixedX = -1;
    Integer FHoverFixedY = -1;
    bool FSizeFixed = false;
    bool FSizeFixedR = false;
    bool FSizingFixed = false;
    bool FSizingFixedR = false;
    bool FNoMouseLeave = false;
    bool FCtrlDown = false;
    TPoint FCtrlXY;
    TMouseSelectMode FMouseSelectMode = msNormal;
    bool FInvokedChange = false;
    bool FCellSelectorMode = false;
    bool FForceDecimalSeparator = false;
    std::set<Char> FValidCharSet;

    // ---- Current cell, Enter and Tab advance, keys: state ----
protected:
    // Internal moves: the query answers True at once (no events).
    bool FForceSel = false;
    // The Enter advance fires OnCellChanging itself.
    bool FDisableChange = false;
    // The target cell's text at the start of the query.
    String FEditText;
    bool FEditChange = false;
    // The cell the Tab in progress started from.
    Integer FLastTabCol = -1;
    Integer FLastTabRow = -1;
    // The selection when the key began.
    TGridRect FMoveSelection{0, 0, 0, 0};

private:
    // One Tab step from the current cell; Repeat is set when the step
    // landed on a cell the next step must leave again.
    bool TabStep(bool Backward, bool& Repeat);
    // Space (and Enter for cell buttons) on a check box, radio cell or
    // button; Home and End by HomeEndKey (True when the key was used);
    // the Insert and Delete keys' rows (False when refused).
    void ToggleControlCell(Word Key);
    bool HandleHomeEnd(Word& Key, TShiftState Shift);
    bool InsertRowByKey();
    bool DeleteRowByKey();
    // After a move into the last row, the view scrolls until that row lies
    // above the search footer.
    void KeepRowAboveSearchFooter();
    // The options with one option switched on or off.
    static TGridOptions WithOption(TGridOptions Options, TGridOption Option, bool On) {
        if (On)
            Options.Include(Option);
        else
            Options.Exclude(Option);
        return Options;
    }

    // ---- Special editors: combo, check box and button: state ----
    void SetUpComboList(const TSpecialEditorPlace& Place, const String& StartText);
    void SetUpComboEdit(const TSpecialEditorPlace& Place, const String& StartText);
    void PlaceCombo(const TSpecialEditorPlace& Place);
    class TGridCombo* FEditCombo = nullptr;
    class TGridCheckBox* FEditCheck = nullptr;
    class TGridButton* FGridButton = nullptr;
    // The item the next combo edit selects (-1: none), and whether it wins
    // over the item the cell's text names. One edit uses them.
    Integer FComboIdx = -1;
    bool FForceComboSel = false;
    // A refused commit holds the Enter advance back until the next key-up.
    bool FNoAutoAdvance = false;

    // ---- Special editors: drop-down editors: state ----
    // The editor of a drop-down kind (made on first use), null for the other kinds.
    class TKelCustomDropDown* DropDownEditorOf(TEditorType Kind);
    // What the set-up of every drop-down kind does around the kind's own start.
    void StartDropDownEditor(TKelCustomDropDown* Editor, const TSpecialEditorPlace& Place);
    class TGridTrackbarDropDown* FEditTrackBar = nullptr;
    class TGridMemoDropDown* FEditMemo = nullptr;
    class TGridCalculatorDropDown* FEditCalculator = nullptr;
    class TGridTimepickerDropDown* FEditTimePicker = nullptr;
    class TGridDetailPickerDropDown* FEditDetailPicker = nullptr;
    class TGridGridDropDown* FEditGridPicker = nullptr;
    class TGridColorDropDown* FEditColorPicker = nullptr;
    class TGridImageDropDown* FEditImagePicker = nullptr;
    class TKelCustomDropDown* FEditKelGridPicker = nullptr;
    class TGridControlDropDown* FEditControlPicker = nullptr;

    // ---- Special editors: spin, date-time and edit-with-button: state ----
    TGridSpin* FEditSpin = nullptr;
    TGridDatePicker* FEditDate = nullptr;
    TGridDateTimePicker* FEditDateTime = nullptr;
    TGridEditBtn* FEditBtn = nullptr;
    TGridUnitEditBtn* FUnitEditBtn = nullptr;
    // Set by the mouse when a click on a cell's spin button started the edit.
    bool FSpinUpClick = false;
    bool FSpinDnClick = false;
    // The date and time the cell held when the date-and-time editor opened.
    TDateTime FOriginalDateTime = 0;
    // The date-and-time editor's own height, as it was made: over a lower
    // cell it is never lower than that. Taken once, since each edit leaves it
    // at its last cell's height.
    Integer FDateTimeOwnHeight = 0;
    // The picker's value as set up, and whether the cell was empty then: an
    // empty cell left without a change stays empty.
    TDateTime FPickerStartValue = 0;
    bool FPickerStartEmpty = false;
    // Escape in a typed editor: the cell keeps its text from before the edit.
    bool FPickerCancelled = false;

    // ---- Scroll bars and notifications: state ----
    void ShowScrollHint(bool Vertical, Integer Index);
    void HideScrollHint();
    // The fixed background picture's corner cells, for its repaint.
    bool FixedBackGround() const;
    TRect BackGroundCells() const;
    void DragScrollTick(TObject* Sender);
    void SmoothScrollTick(TObject* Sender);
    void StopDragScroll();
    String BalloonCellText(Integer ACol, Integer ARow);
    bool FFlatScrollActive = false;
    bool FProportionalThumbsStale = false;
    TCustomHintWindow* FScrollHint = nullptr;
    bool FScrollHintShowing = false;
    TScrollBar* FCellScrollBar = nullptr;
    Integer FScrollCol = -1;
    Integer FScrollRow = -1;
    TTimer* FDragScrollTimer = nullptr;
    TDragScrollDirection FDragScrollDir;
    TTimer* FSmoothTimer = nullptr;
    Integer FSmoothSteps = 0;
    Integer FSmoothStep = 0;
    bool FSmoothRows = true;
    bool FScrollEnd = false;
    TPoint FLastBalloonCell{-1, -1};
    // The balloon text while the tool tip shows it.
    std::u16string FToolTipBuffer;

    // ---- Window procedure, keys, wheel, panning and fixed-cell editors: state ----
    // The combo editor's notifications (WM_COMMAND from the combo).
    void HandleComboNotification(TMessage& Message);
    // The live write-back of an open editor's text (EN_CHANGE).
    void WriteBackEditorText(const TMessage& Message);
    // The selection as the window procedure found it.
    TGridRect FWindowSelection{0, 0, 0, 0};
    bool FEditStart = false;
    // True while an editor is loaded with its cell's text: the changes it
    // reports then are the load's, never the user's.
    bool FLoadingEditor = false;
    // What the special editor showed when its edit started, and whether it
    // still shows that as the edit ends: an editor the user did not change
    // writes nothing back, so the cell keeps its text byte for byte.
    String FSpecialStartState;
    bool FSpecialUntouched = false;
    // The cell's text when the special editor opened, and whether the edit
    // ends with Escape: it then writes nothing and the cell gets that text
    // back, whatever the editor wrote into it while it was open.
    String FSpecialStartCell;
    // What the running edit last wrote to its cell (WriteEditToCell); none
    // before it writes.
    std::optional<String> FEditWrote;
    // The text a cancel of the special edit puts back into its own cell (the
    // edit's text from before, kept over a refusal). Not FCellCache: that
    // follows the current cell, which a click may have moved before the
    // edit is written back.
    String FSpecialCancelText;
    bool FSpecialCancelled = false;
    // AlwaysEdit is on, switched off for a step (TAlwaysEditPause).
    bool FAlwaysEditPaused = false;
    // Set when a key committed the editor as it opened: the cell kept its
    // text, and the editor's showing of it must not be written back.
    bool FSpecialKeptAsOpened = false;
    // Counts the special edits ended: a key whose key-down ended one can
    // tell that its character belongs to that edit, not the next.
    unsigned FSpecialEditsEnded = 0;
    bool SpecialEditorUntouched();
    String SpecialEditorState();
    TPoint FLastKeyCell{-1, -1};
    // The wheel and panning: True when the message was used up.
    bool HandleWheelAndPan(TMessage& Message);
    bool WheelStep(TMessage& Message);
    bool HandleMouseWheelStep(bool Down, TShiftState Shift, TPoint MousePos);
    void StartPan(TPoint At);
    void EndPan();
    void PanStep();
    bool FWheelPan = false;
    TPoint FWheelPanPos;
    winapi::HCURSOR FPrevCursor = nullptr;
    bool FPanHintKept = true;
    Integer FPanCursorId = 8000;
    class TGridTransEdit* FEditTrans = nullptr;
    class TGridTransCombo* FComboTrans = nullptr;
    bool FComboChangeReported = false;
    Integer FFixedColEdit = -1;
    Integer FFixedRowEdit = -1;
    Integer FOldTopRow = -1;
    class THeaderDragButton* FMoveButton = nullptr;

    // ---- Mouse press, release, double click and right button: state ----
    // The modifiers held now (every one of Ctrl, Shift and Alt that is down).
    static TShiftState HeldModifiers();
    // The press on the selection's resize handle (or in resize mode): the
    // selection's texts kept for the smart fill, the platform's selecting
    // started unless Standard is false, the selection and current cell put back.
    void StartSelectionResize(TMessage& Message, Integer X, Integer Y, bool Standard);
    // The tail of a press, from the select-all on (it ends every press that
    // no earlier target took).
    void PressOnCell(TMessage& Message, Integer ACol, Integer ARow, Integer X, Integer Y, TShiftState Shift,
                     const TGridRect& OldSelection, bool FixedByEvent, bool DirectAllowed, bool RangeEditOff);
    void PressOnAnchor(Integer ACol, Integer ARow, Integer RealCol, const String& Anchor, const String& CtrlID,
                       const String& CtrlType, const String& CtrlValue);
    // The disjunct row and column bookkeeping of a press; False when the
    // press ended in it (Shift with a row selection).
    bool DisjunctPressBookkeeping(TMessage& Message, Integer ACol, Integer ARow, const TGridRect& OldSelection,
                                  bool FirstPass);
    // The anchor under the press in the cell's text, with the form control there.
    bool AnchorAt(Integer ACol, Integer ARow, Integer X, Integer Y, String& Anchor, String& CtrlID, String& CtrlType,
                  String& CtrlValue, String* Title = nullptr);
    void FireMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
        if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    }
    void TapAction(Integer ACol, Integer ARow);
    // Ends a press without a release: the press state is cleared, the
    // platform's selecting stops and the mouse is released.
    void EndPressState();
    void EndTouchScroll(Integer X, Integer Y);
    void SmartFill();
    void SortByClick(Integer RealCol);
    void AutoSizeColumnByDblClick(Integer C);
    bool FSyncedMove = false;
    Cardinal FClickSortTime = 0;
    std::vector<std::vector<String>> FSmartFillCopy;

    // ---- Mouse move, hints and balloon tool tips: state ----
    winapi::HWND FHToolTip = nullptr;
    Integer FOleDragCol = -1;
    Integer FOleDragIndex = -1;
    TCustomListBox* FOleDragList = nullptr;
    TPoint FLastHintCell{-1, -1};
    String FLastAnchorHint;
    String FLastAnchor;
    TPoint FPressPoint{0, 0};
    THTMLHintWindow* FSizingHint = nullptr;
    void ShowSizingHint(const String& Text, TPoint At);
    // The filter-type menu under the filter-edit cell (ACol, ARow).
    void PopupFilterTypeMenu(Integer ACol, Integer ARow);
    // What the mouse handling keeps between its calls (hover, move, filter
    // pop-ups), made with the grid.
    std::unique_ptr<TGridMouseTrack> FMouseTrack;
    TPopupMenu* FFixedDropDownMenu = nullptr;

    // ---- Editor link, change notifier, rich-text and cell-control editors: state ----
    TEditLink* FEditLink = nullptr;
    TKelRichEdit* FInplaceRichEdit = nullptr; // owned as a component
    TControlEdit* FControlEdit = nullptr;   // owned as a component
    TControlCombo* FControlCombo = nullptr; // owned as a component
    TPoint FControlCell{-1, -1};            // real column and row
    String FControlID;
    String FControlType;
    bool FControlEditing = false;
};
