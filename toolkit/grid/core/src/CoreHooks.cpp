// The event hooks: each computes the grid's own answer, then lets the bound
// handler change it. Descendants override them to answer from their column
// settings.

#include "grid/ZirOvararIzazCore.h"
#include "gridbase/BaseGrid.h"
#include "vcl/Forms.h"

#include <cmath>

namespace {

// The drop-down editors that DoHasComboBox answers for. edEditBtn is left out because DoHasEditBtn
// tests for it separately.
bool IsDropDownKind(TEditorType Kind) {
    return Kind == edComboEdit || Kind == edComboList || Kind == edDetailDropDown || Kind == edGridDropDown ||
           Kind == edKelGridDropDown;
}

// DoHasSpinEdit counts a cell as a spin cell only for these kinds, so a new spin editor has to be
// added here to be recognised.
bool IsSpinKind(TEditorType Kind) {
    return Kind == edSpinEdit || Kind == edFloatSpinEdit || Kind == edTimeSpinEdit || Kind == edDateSpinEdit;
}

// Kinds whose cell colour comes from the cell's own brush.
bool TakesCellBrush(TCellType Kind) {
    // Kinds that fall to the default keep the brush colour set so far. The font settings of the
    // cell's record still apply to them, as DoGetCellColor tests only the brush here.
    switch (Kind) {
    case ctIcon:
    case ctNone:
    case ctImageList:
    case ctCheckBox:
    case ctEmpty:
    case ctImages:
    case ctComment:
    case ctRadioButton:
        return true;
    default:
        return false;
    }
}

} // namespace

// The plain handler runs first and the wide one second, so a wide text wins over a plain one. The
// office hint handler comes last and can change what the earlier steps put into the shared
// FOfficeHint.
void TZirOvararIzazCore::DoGetCellHint(Integer ACol, Integer ARow, String& WideHint, String& Hint) {
    if (OnGridHint) {
        OnGridHint(this, ARow, ACol, Hint);
        FOfficeHint->Notes()->SetText(Hint);
    }
    if (OnGridWideHint) {
        OnGridWideHint(this, ARow, ACol, WideHint);
        // An empty wide text leaves Hint as the plain handler set it. Any other text goes into
        // Hint in encoded form, so a caller that reads only Hint still gets it.
        if (!WideHint.empty()) Hint = EncodeWideCellText(WideHint);
    }
    if (OnOfficeHint) OnOfficeHint(this, ACol, ARow, FOfficeHint.get());
}

// Colours are laid on in layers, each able to overwrite the one before: the active cell's header
// look, then the cell's own record, then the handler. Changing the order changes which of them
// wins.
void TZirOvararIzazCore::DoGetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                                        TFont* AFont) {
    if (FActiveCellShow) {
        // ACol is a real column while Col() and FixedCols() are compared as displayed ones, hence
        // the conversion. Only the innermost fixed column and row light up: with two fixed
        // columns, one fixed row and the active cell at displayed column 4, row 6, these are cells
        // (1, 6) and (4, 0).
        const Integer D = RealToDisplColumn(ACol);
        const Integer FC = FixedCols(), FR = FixedRows();
        if ((ARow == Row() && FC > 0 && D == FC - 1) || (D == Col() && FR > 0 && ARow == FR - 1)) {
            AFont->Assign(FActiveCellFont.get());
            ABrush->SetColor(FActiveCellColor);
        }
    }
    // Each property has a value that means "not set": clNone for colours, 0 for the size, an empty
    // style or name. Such a property leaves what the brush or font already had.
    if (const TCellProperties* Props = RecordOf(ACol, ARow)) {
        if (TakesCellBrush(GetCellType(ACol, ARow)) && Props->BrushColor() != clNone)
            ABrush->SetColor(Props->BrushColor());
        if (Props->FontColor() != clNone) AFont->SetColor(Props->FontColor());
        if (!Props->FontStyle().Empty()) AFont->SetStyle(Props->FontStyle());
        if (Props->FontSize() != 0) AFont->SetHeight(Props->FontSize());
        if (!Props->FontName().empty()) AFont->SetName(Props->FontName());
    } else {
        // The height is rounded to the nearest integer, with halves going away from zero: a height
        // of -11 at a scale of 1.5 gives -16.5 and so -17.
        AFont->SetHeight(Integer(std::lround(AFont->Height() * FDPIScale)));
    }
    if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

// Neither the active cell look nor the cell's record is applied here, so without a handler the
// brush and font stay as the caller passed them.
void TZirOvararIzazCore::DoGetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                                             TFont* AFont) {
    if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

// Borders is replaced, not added to, so a node row ends up with just its bottom line and a summary
// row with just its top line. Column 0 is left out of both. The handler sees the result and can
// still change the pen and the sides.
void TZirOvararIzazCore::DoGetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) {
    if (FGrouping->HeaderUnderline() && IsNode(ARow) && ACol > 0) {
        Borders = TCellBorders{cbBottom};
        APen->SetColor(FGrouping->HeaderLineColor());
        APen->SetWidth(FGrouping->HeaderLineWidth());
    }
    if (FGrouping->SummaryLine() && IsSummary(ARow) && ACol > 0) {
        Borders = TCellBorders{cbTop};
        APen->SetColor(FGrouping->SummaryLineColor());
        APen->SetWidth(FGrouping->SummaryLineWidth());
    }
    if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TZirOvararIzazCore::DoGetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) {
    if (OnGetCellPrintBorder) OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

// Only the horizontal alignment of column 0 is preset. Everything else reaches the handler as the
// caller gave it.
void TZirOvararIzazCore::DoGetAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign) {
    if (ACol == 0 && FMouseActions->HotmailRowSelect()) HAlign = taCenter;
    if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TZirOvararIzazCore::DoGetFormat(Integer ACol, TSortStyle& AStyle, String& Prefix, String& Suffix) {
    if (OnGetFormat) OnGetFormat(this, ACol, AStyle, Prefix, Suffix);
}

// Raises the same event as DoGetEditorType, but is a hook of its own: DoHasSpinEdit asks this one,
// while DoHasComboBox and DoHasEditBtn ask DoGetEditorType. An override of one does not affect the
// other.
void TZirOvararIzazCore::DoGetAlwaysVisibleEditor(Integer ACol, Integer ARow, TEditorType& AEditor) {
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TZirOvararIzazCore::DoGetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor) {
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

// AEditor is reset to edNormal before the event, so a handler that leaves it alone means the cell
// has an editor. The event is raised directly, so an override of DoGetEditorType is not consulted.
// Without a handler AEditor is not touched.
bool TZirOvararIzazCore::DoIsNoEditorCell(Integer ACol, Integer ARow, TEditorType& AEditor) {
    if (!OnGetEditorType) return false;
    AEditor = edNormal;
    OnGetEditorType(this, ACol, ARow, AEditor);
    return AEditor == edNone;
}

// IsFixed is both input and output, and a true value is never taken back. The handler is asked
// only about cells not yet fixed, so it can add fixed cells but cannot free one.
void TZirOvararIzazCore::DoIsFixedCell(Integer ACol, Integer ARow, bool& IsFixed) {
    IsFixed = IsFixed || (FFixedRowAlways && RowCount() == FMinFixedRows && ARow <= FMinFixedRows) ||
              (FFixedColAlways && ColCount() == FMinFixedCols && ACol < FMinFixedCols) || ACol < FixedCols() ||
              ARow < FixedRows();
    if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

bool TZirOvararIzazCore::IsFixed(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return false;
    // A merged cell is as fixed as its base cell; the footer rows and the
    // right fixed columns are fixed whatever the hook answers.
    const TPoint Base = ShownBaseCell(ACol, ARow);
    const Integer BC = Base.X, BR = Base.Y;
    // With 10 rows and 2 footers, rows 8 and 9 return here. DoIsFixedCell is not called for them,
    // so no handler can free them.
    if (BR >= RowCount() - FixedFooters()) return true;
    // The upper bound keeps a column index past the displayed ones from counting as a right fixed
    // column. With 6 columns and 1 fixed on the right, only column 5 matches.
    if (BC >= ColCount() - FixedRightCols() && BC < ColCount()) return true;
    bool Fixed = false;
    DoIsFixedCell(BC, BR, Fixed);
    return Fixed;
}

void TZirOvararIzazCore::DoCanEditCell(Integer ACol, Integer ARow, bool& CanEdit) {
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

// A merged cell is judged by its base cell, so all its parts get the same answer. For a cell
// inside the columns the handler comes last and can reverse what was worked out before it,
// including a false that the caller passed in.
void TZirOvararIzazCore::DoCanEdit(Integer ACol, Integer ARow, bool& CanEdit) {
    Integer BC = ACol, BR = ARow;
    if (InGrid(ACol, ARow)) {
        const TPoint Base = BaseCell(ACol, ARow);
        BC = Base.X;
        BR = Base.Y;
    }
    // Hidden columns still count as columns here: with 5 shown and 2 hidden, indexes 0 to 6 reach
    // the handler.
    const bool InColumns = BC < ColCount() + FNumHidden;
    if (HasCellProperties(BC, BR) && CanEdit) {
        CanEdit = !CellProperties(BC, BR)->ReadOnly();
        // Any one of the three is enough to keep editing possible: the goEditing option, FEditing,
        // or the mouse setting that combines range selection with editing.
        if (!Options().Contains(goEditing) && !FEditing && !FMouseActions->Settings().RangeSelectAndEdit)
            CanEdit = false;
        if (InColumns) DoCanEditCell(BC, BR, CanEdit);
    } else if (InColumns) {
        DoCanEditCell(BC, BR, CanEdit);
    } else {
        CanEdit = true;
    }
}

void TZirOvararIzazCore::DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword) {
    if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TZirOvararIzazCore::DoGetWordWrap(Integer ACol, Integer ARow, bool& WordWrap) {
    if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, WordWrap);
}

// A bound handler decides alone, starting from false, and neither the editor kind nor
// DropDownAlwaysVisible is then looked at.
bool TZirOvararIzazCore::DoHasComboBox(Integer ACol, Integer ARow, TEditorType AEditor) {
    if (OnHasComboBox) {
        bool Has = false;
        OnHasComboBox(this, ACol, ARow, Has);
        return Has;
    }
    if (!FControlLook->DropDownAlwaysVisible()) return false;
    TEditorType Kind = AEditor;
    // edNone means the caller has not worked out the editor. The default editor is then the
    // starting point, and DoGetEditorType may replace it.
    if (Kind == edNone) {
        Kind = FDefaultEditor;
        DoGetEditorType(ACol, ARow, Kind);
    }
    // An edCustom cell's edit link answers with the input layer.
    return IsDropDownKind(Kind);
}

// Follows the same steps as DoHasComboBox, with its own event and a test for the single kind
// edEditBtn.
bool TZirOvararIzazCore::DoHasEditBtn(Integer ACol, Integer ARow, TEditorType AEditor) {
    if (OnHasEditBtn) {
        bool Has = false;
        OnHasEditBtn(this, ACol, ARow, Has);
        return Has;
    }
    if (!FControlLook->DropDownAlwaysVisible()) return false;
    TEditorType Kind = AEditor;
    if (Kind == edNone) {
        Kind = FDefaultEditor;
        DoGetEditorType(ACol, ARow, Kind);
    }
    return Kind == edEditBtn;
}

bool TZirOvararIzazCore::DoHasSpinEdit(Integer ACol, Integer ARow, TEditorType AEditor) {
    // Fixed cells are turned away before the event, so a handler cannot give them a spin button,
    // unlike in DoHasComboBox and DoHasEditBtn.
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    if (OnHasSpinEdit) {
        bool Has = false;
        OnHasSpinEdit(this, ACol, ARow, Has);
        return Has;
    }
    if (!FControlLook->SpinButtonsAlwaysVisible()) return false;
    TEditorType Kind = AEditor;
    if (Kind == edNone) {
        Kind = FDefaultEditor;
        DoGetAlwaysVisibleEditor(ACol, ARow, Kind);
    }
    return IsSpinKind(Kind);
}

// The handler is asked only when the cell already qualifies, so it can take the filter edit away
// from a column but not add one elsewhere.
bool TZirOvararIzazCore::DoHasFilterEdit(Integer ACol, Integer ARow) {
    bool Has = FFilterEdit->Enabled() && ARow == FFilterEdit->Row();
    // With fdNormal the fixed columns on both sides are left out: for 8 columns in all, with 1
    // fixed left and 1 right, columns 1 to 6 qualify. Other settings accept every column of the
    // filter row.
    if (Has && FFilterEdit->Columns() == fdNormal)
        Has = ACol >= FixedCols() && ACol < AllColCount() - FFixedRightCols;
    if (Has && OnHasFilterEdit) OnHasFilterEdit(this, ACol, Has);
    return Has;
}

void TZirOvararIzazCore::DoFilterEditUpdate(Integer ACol, const String& Condition, TFilterType FilterType) {
    if (OnFilterEditUpdate) OnFilterEditUpdate(this, ACol, Condition, FilterType);
}

void TZirOvararIzazCore::DoGetCellCursor(Integer ACol, Integer ARow, Integer X, Integer Y) {
    if (!OnGetCellCursor) return;
    // Screen may be null. The handler is then offered crDefault, and its answer is dropped.
    TCursor ACursor = Screen ? Screen->Cursor() : TCursor(crDefault);
    OnGetCellCursor(this, ACol, ARow, X, Y, ACursor);
    if (ACursor != Cursor() && Screen) Screen->SetCursor(ACursor);
}

// The handler edits a copy, so the caller's text is unchanged and the text to search for is the
// returned one.
String TZirOvararIzazCore::DoSearchFooterSearch(const String& Value) {
    String Result = Value;
    if (OnSearchFooterSearch) OnSearchFooterSearch(this, Result);
    return Result;
}

void TZirOvararIzazCore::DoSearchFooterAction(const String& Value, Integer ACol, Integer ARow,
                                              Integer SearchAction) {
    if (OnSearchFooterAction) OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TZirOvararIzazCore::DoSearchFooterSearchEnd(bool& ContinueFromStart) {
    if (OnSearchFooterSearchEnd) OnSearchFooterSearchEnd(this, ContinueFromStart);
}

void TZirOvararIzazCore::DoButtonClick(Integer ACol, Integer ARow) {
    if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

void TZirOvararIzazCore::DoExpandClick(Integer ACol, Integer ARow, bool Expanded) {
    if (OnExpandClick) OnExpandClick(this, ACol, ARow, Expanded);
    // The row then takes the cell's expand height (cell decorations layer).
}

void TZirOvararIzazCore::DoComboCloseUp(Integer ARow, Integer ACol) {
    if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TZirOvararIzazCore::DoComboDropDown(Integer ARow, Integer ACol) {
    // The combo editor's field height follows the cell (input layer).
    if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

void TZirOvararIzazCore::DoCanSort(Integer ACol, bool& DoSort) {
    if (OnCanSort) OnCanSort(this, ACol, DoSort);
}

// The selection state is updated before the event, so a handler already finds FSelChange and
// FDisjunctSelection current. FDisjunctSelection comes from Selection(), not from the four bounds,
// which only go to the handler.
void TZirOvararIzazCore::SelectionChanged(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) {
    if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007) Invalidate();
    // The pointer passing is told, but leaves no selection to pick rows from.
    if (!FFollowingPointer) {
        FSelChange = true;
        FDisjunctSelection = Selection();
    }
    if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TZirOvararIzazCore::AutoInsertRow(Integer ARow) {
    // Nodes arrive with the tree layer; without them a plain row goes in.
    InsertRows(ARow, 1);
}

void TZirOvararIzazCore::DoAutoDeleteRow(Integer ARow) {
    // The last data row is emptied instead of removed, unless FFixedRowAlways is set. The event
    // follows in both cases, so after a removal ARow no longer refers to the deleted row.
    if (DataRowCount() != 1 || FFixedRowAlways)
        DeleteRows(ARow, 1);
    else
        for (Integer c = 0; c < TotalColCount(); ++c) SetCells(c, ARow, String());
    if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

// Editing is allowed unless a handler sets Allow to false.
bool TZirOvararIzazCore::DoBeforeEdit(Integer ACol, Integer ARow) {
    bool Allow = true;
    if (OnBeforeEdit) OnBeforeEdit(this, ARow, ACol, Allow);
    return Allow;
}

void TZirOvararIzazCore::DoBeforeFilter() {
    if (OnBeforeFilter) OnBeforeFilter(this);
}

void TZirOvararIzazCore::DoFilterShow(Integer ACol, bool& Allow) {
    if (OnFilterShow) OnFilterShow(this, ACol, Allow);
}

void TZirOvararIzazCore::DoFilterClose(Integer ACol) {
    if (OnFilterClose) OnFilterClose(this, ACol);
}

void TZirOvararIzazCore::DoFilterDone() {
    if (OnFilterDone) OnFilterDone(this);
}

void TZirOvararIzazCore::DoFixedEdit(Integer ACol, Integer ARow, TGridFixedCellEditor& AEditor, TStrings* Values) {
    if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TZirOvararIzazCore::DoHoverButtonsShow(Integer X, Integer Y, bool& Allow) {
    if (OnHoverButtonsShow) OnHoverButtonsShow(this, X, Y, Allow);
}

void TZirOvararIzazCore::DoIntelliZoom() {
    if (OnIntelliZoom) OnIntelliZoom(this);
}

String TZirOvararIzazCore::GetRawCellText(Integer ACol, Integer ARow) {
    return Cells(ACol, ARow);
}

// The handler may change Value before it is stored. As Value is a reference, the caller sees the
// changed text too.
void TZirOvararIzazCore::DoLoadCell(Integer ACol, Integer ARow, String& Value) {
    if (OnLoadCell) OnLoadCell(this, ACol, ARow, Value);
    SetGridCells(ACol, ARow, Value);
}

String TZirOvararIzazCore::ExportCell(Integer ACol, Integer ARow) {
    return Cells(ACol, ARow);
}

void TZirOvararIzazCore::GetCellLook(Integer ACol, Integer ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                     TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HAlign,
                                     TVAlignment& VAlign, bool& WordWrap, TCellGradientDirection& GradientDirection) {
    // The disabled font is switched off while the look is worked out. The old setting has to come
    // back on both the normal and the throwing path, or later drawing would lose it.
    const bool UseDisabled = FUseDisabledFont;
    FUseDisabledFont = false;
    TGridDrawState State;
    try {
        GetVisualProperties(ACol, ARow, State, false, false, true, ABrush, ColorTo, MirrorColor, MirrorColorTo,
                            AFont, HAlign, VAlign, WordWrap, GradientDirection);
    } catch (...) {
        FUseDisabledFont = UseDisabled;
        throw;
    }
    FUseDisabledFont = UseDisabled;
    // In these cases the cell gives no plain fill of its own, and both colours become clNone. The
    // mirror colours are left as they were returned.
    if (IsFixed(ACol, ARow) || FBands->Active() || FBackGround->Display() == bdGradientHorz ||
        FBackGround->Display() == bdGradientVert || ColorTo != clNone) {
        ABrush->SetColor(clNone);
        ColorTo = clNone;
    }
    AFont->SetHeight(Integer(std::lround(AFont->Height() * FDPIScale)));
}

// Unless the filter type is ftHide, rows of height 0 below the fixed rows are subtracted. With 10
// rows, 1 of them fixed and 3 data rows of height 0, the result is 7, which includes the fixed
// row.
Integer TZirOvararIzazCore::FilteredRows() {
    if (FFilterType == ftHide) return RowCount();
    Integer Suppressed = 0;
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if (RowHeights(r) == 0) ++Suppressed;
    return RowCount() - Suppressed;
}

// Without a record the grid's own font is returned, so changing it changes the grid. Otherwise the
// result is the shared FCellFont, which the grid owns and the next call for a cell with a record
// overwrites. Callers should copy what they want to keep.
TFont* TZirOvararIzazCore::GetCellFont(Integer ACol, Integer ARow) {
    const TCellProperties* Props = RecordOf(ACol, ARow);
    if (!Props) return Font();
    FCellFont->Assign(Font());
    if (!Props->FontName().empty()) FCellFont->SetName(Props->FontName());
    if (Props->FontSize() != 0) FCellFont->SetHeight(Props->FontSize());
    // The record's style is taken even when empty, so it clears a bold or italic of the grid font.
    // DoGetCellColor keeps the font's style in that case.
    FCellFont->SetStyle(Props->FontStyle());
    if (Props->FontColor() != clNone) FCellFont->SetColor(Props->FontColor());
    return FCellFont.get();
}

// Each notifier gets its own copy of the rectangle, in list order. The pointers are used
// unchecked, so FNotifiers must not hold a null or destroyed notifier.
void TZirOvararIzazCore::CellsChanged(TRect R) {
    for (TGridChangeNotifier* Notifier : FNotifiers) Notifier->CellsChanged(R);
}
