// The Enter advance and the character step (Escape, Enter, typing-to-find),
// with the navigation helpers the keyboard shares: which cell the cursor
// may enter, the first and last such cell of a row, steps past rows and
// columns without a size, and appending a row.

#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/StringUtils.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <algorithm>

using namespace winapi;

// ---- Cells the keyboard may enter ----

bool TZirOvararIzazInput::IsNavigableCell(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return false;
    bool CanEnter;
    // IsEditable takes the real column, IsFixed the displayed one. Outside editing, any cell that
    // is not fixed will do.
    if (Options().Contains(goEditing) || FEditDisable)
        CanEnter = IsEditable(RealColIndex(ACol), ARow);
    else
        CanEnter = !IsFixed(ACol, ARow);
    if (ColWidths(ACol) == 0) CanEnter = false;
    // The handler has the last word and may also allow a cell that was ruled out above, such as
    // one in a column of width 0.
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, CanEnter);
    return CanEnter;
}

// Tries the columns from the left, fixed ones included, and gives -1 when none can be entered.
// OnSelectCell runs for each cell tried, not only for the one found.
Integer TZirOvararIzazInput::FirstCellInRow(Integer ARow) {
    for (Integer c = 0; c < ColCount(); ++c)
        if (IsNavigableCell(c, ARow)) return c;
    return -1;
}

Integer TZirOvararIzazInput::LastCellInRow(Integer ARow) {
    for (Integer c = ColCount() - 1; c >= 0; --c)
        if (IsNavigableCell(c, ARow)) return c;
    return -1;
}

Integer TZirOvararIzazInput::FirstEditColumn() {
    // With nodes and no fixed column, column 0 is skipped and editing starts at column 1.
    return FixedCols() == 0 && HasNodes() ? 1 : FixedCols();
}

Integer TZirOvararIzazInput::VisibleFixedRightCols() {
    if (NumHiddenColumns() == 0) return FixedRightCols();
    Integer Shown = 0;
    const Integer All = AllColCount();
    // The fixed right columns are the last ones in real numbering. With 10 columns, 2 of them
    // fixed at the right and column 9 hidden, columns 8 and 9 are checked and the result is 1.
    for (Integer c = std::max(All - FixedRightCols(), 0); c < All; ++c)
        if (!IsHiddenColumn(c)) ++Shown;
    return Shown;
}

TPoint TZirOvararIzazInput::FindNextNavigableCell(Integer ACol, Integer ARow) {
    // Steps from the given cell in the advance direction and returns the first cell that can be
    // entered, or (-1, -1). The given cell is not tested before the first step.
    const TAdvanceDirection Dir = Navigation()->AdvanceDirection();
    const Integer LastRow = RowCount() - FixedFooters() - 1;
    const Integer LastCol = ColCount() - FixedRightCols() - 1;
    // One pass over the grid at most.
    const Integer MaxSteps = ColCount() * RowCount() + 1;
    for (Integer Step = 0; Step < MaxSteps; ++Step) {
        if (Dir == adTopBottom || Dir == adTopBottomInCol) {
            if (ARow < LastRow) {
                ++ARow;
            } else {
                if (Dir == adTopBottomInCol) break;
                ARow = FixedRows();
                // Below the last row the search goes on at the top of the next column, and after
                // the last column at the first one that is not fixed.
                ACol = ACol == LastCol ? FixedCols() : ACol + 1;
            }
        } else {
            if (ACol < LastCol) {
                ++ACol;
            } else {
                if (Dir == adLeftRightInRow) break;
                ACol = FixedCols();
                ARow = ARow == LastRow ? FixedRows() : ARow + 1;
            }
        }
        if (IsNavigableCell(ACol, ARow)) return TPoint(ACol, ARow);
        // The search ends at the last cell and does not go on to the cells before the start. Only
        // a search that starts on the last cell wraps to the first.
        if (ACol == LastCol && ARow == LastRow) break;
    }
    return TPoint(-1, -1);
}

// ---- Rows and columns with a size ----

Integer TZirOvararIzazInput::NextVisibleRow(Integer ARow) {
    ARow = std::clamp(ARow, FixedRows(), RowCount() - 1);
    // The direction comes from the current row, not from a parameter: a target below it searches
    // down, and a target equal to it or above it searches up.
    const bool Down = Row() < ARow;
    Integer R = ARow;
    if (Col() >= 0 && Col() < ColCount() && IsMergedCell(RealColIndex(Col()), ARow)) {
        const Integer Span = std::max(CellSpan(RealColIndex(Col()), ARow).Y, 0);
        // Steps over the merged cell. Going down to row 4 with a span of 2 starts the search at
        // row 6, going up at row 2.
        R = Down ? ARow + Span : ARow - Span;
    }
    const Integer Found = NormalRowInView(R, Down ? 1 : -1);
    // With nothing found in that direction, the clamped row itself serves if it has a height;
    // otherwise the result is -1.
    if (Found < 0) return RowHeights(ARow) > 0 ? ARow : -1;
    return Found;
}

Integer TZirOvararIzazInput::RowStepTarget(bool Down) {
    const Integer From = Row();
    const Integer Target = NextVisibleRow(Down ? From + 1 : From - 1);
    // Returns -1 for a step that would not move or would enter the fixed rows or the footer, so a
    // caller can tell that there is nowhere to go.
    return Target == From || Target < FixedRows() || Target >= FooterRowsStart() ? -1 : Target;
}

Integer TZirOvararIzazInput::NextVisibleCol(Integer ACol, bool Right) {
    Integer Zero = 0;
    if (Right)
        for (Integer c = FixedCols(); c < ColCount(); ++c)
            if (ColWidths(c) == 0) ++Zero;
    ACol = std::min(ACol, ColCount() - Zero - 1);
    ACol = std::max(ACol, FixedCols());
    Integer C = ACol;
    if (Row() >= 0 && Row() < RowCount() && IsMergedCell(RealColIndex(ACol), Row())) {
        // DisplayedCellSpan takes the displayed column, while IsMergedCell above needs the real
        // one.
        const Integer Span = std::max(DisplayedCellSpan(ACol, Row()).X, 0);
        C = Right ? ACol + Span : ACol - Span;
    }
    const Integer End = ColCount() - FixedRightCols();
    if (Right) {
        while (C < End && ColWidths(C) == 0) ++C;
        // When only columns of width 0 are left before the fixed right ones, the clamped start
        // column is returned, so the result may itself have no width.
        if (C >= End) return ACol;
    } else {
        while (C >= FixedCols() && C < ColCount() && ColWidths(C) == 0) --C;
        if (C < FixedCols()) return ACol;
    }
    return std::clamp(C, 0, ColCount() - 1);
}

Integer TZirOvararIzazInput::ClampVisibleCol(Integer ACol) {
    ACol = std::clamp(ACol, FixedCols(), ColCount() - 1);
    // As with rows, the direction follows from the current column: a target to its right searches
    // right, any other searches left.
    return NextVisibleCol(ACol, Col() < ACol);
}

Integer TZirOvararIzazInput::FirstVisibleRow() {
    if (RowHeights(FixedRows()) > 0) return FixedRows();
    // Moves the cursor as a side effect, and the search depends on it: NextVisibleRow looks down
    // only when the current row is above the row it is given.
    SetRow(FixedRows());
    return NextVisibleRow(FixedRows() + 1);
}

Integer TZirOvararIzazInput::LastVisibleRow() {
    const Integer L = RowCount() - FixedFooters() - 1;
    if (RowHeights(L) > 0) return L;
    // The mirror case: with the cursor on the last row, the target L - 1 lies above it and the
    // search goes up.
    SetRow(L);
    return NextVisibleRow(L - 1);
}

Integer TZirOvararIzazInput::FirstVisibleCol() {
    if (ColWidths(FixedCols()) > 0) return FixedCols();
    // The cursor goes to the first column that is not fixed so that ClampVisibleCol, given the
    // next column, searches to the right.
    SetCol(FixedCols());
    return ClampVisibleCol(FixedCols() + 1);
}

Integer TZirOvararIzazInput::LastVisibleCol() {
    const Integer L = ColCount() - FixedRightCols() - 1;
    if (ColWidths(L) > 0) return L;
    // The cursor goes to L first, so that L - 1 lies to its left and the search runs left.
    SetCol(L);
    return ClampVisibleCol(L - 1);
}

bool TZirOvararIzazInput::IsAtLastRow() {
    // With 10 rows and no fixed footers the last row is 9. A visible floating footer takes row 9
    // itself, so row 8 counts as last too.
    return Row() + 1 == RowCount() - FixedFooters() || (Row() + 2 == RowCount() && FloatingFooter()->Visible());
}

// ---- Appending, form controls, edits ----

void TZirOvararIzazInput::AutoAppendRow() {
    bool CanAdd = true;
    DoCanAddRow(CanAdd);
    if (!CanAdd) return;
    auto EmptyRow = [this](Integer ARow) {
        // Runs over AllColCount so that hidden columns are emptied as well, objects included.
        for (Integer c = 0; c < AllColCount(); ++c) {
            SetGridCells(c, ARow, String());
            SetObjects(c, ARow, nullptr);
        }
    };
    if (!FloatingFooter()->Visible()) {
        // The new row goes just above the fixed footer rows.
        AppendRow();
        // With 10 rows and 1 fixed footer, the count becomes 11 and row 9 is emptied, leaving the
        // footer in row 10.
        EmptyRow(RowCount() - FixedFooters() - 1);
    } else {
        // The empty row goes just above the footer row.
        std::vector<String> Footer;
        // The footer's texts are saved before the append because their row becomes the new empty
        // one. From 10 rows, row 9 is read, then emptied, and its texts go to row 10.
        for (Integer c = 0; c < AllColCount(); ++c) Footer.push_back(GridCells(c, RowCount() - 1));
        AppendRow();
        EmptyRow(RowCount() - 2);
        for (Integer c = 0; c < AllColCount(); ++c) SetGridCells(c, RowCount() - 1, Footer[size_t(c)]);
    }
    if (FloatingFooter()->Visible() || FixedFooters() > 0) SetRow(Row() + 1);
    // Runs after the footer texts are back in the last row.
    if (FloatingFooter()->Visible()) CalcFooter(-1);
    if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - FixedFooters() - 1);
}

void TZirOvararIzazInput::NextEdit(Integer ACol, Integer ARow, bool AForward) {
    // In the filter-edit row the next (previous) column's filter edit opens.
    if (FilterEdit()->Enabled() && ARow == FilterEdit()->Row() && ACol < ColCount() - 1) {
        // Taking the focus to the grid first makes an open fixed-cell editor exit, which stores
        // its text before the next one opens.
        if (CanFocus()) SetFocus();
        // Backwards from column 0 wraps to the last column: in a grid of 5 columns, 0 leads to 4
        // and 3 leads to 2.
        StartFixedCellEdit(AForward ? ACol + 1 : (ACol <= 0 ? ColCount() - 1 : ACol - 1), ARow, true);
        return;
    }
    // Force is passed as true, so the step is taken even when AdvanceOnEnter is off.
    AdvanceCell(ACol, ARow, true, false, AForward, false, false);
}

void TZirOvararIzazInput::LaunchEdit(Integer ACol, Integer ARow) {
    FocusCell(ACol, ARow);
    // Posted rather than sent, so the editor opens only after the message now being handled is
    // finished.
    if (HandleAllocated()) PostMessage(Handle(), WM_GRIDEDITSHOW(), 0, 0);
}

// ---- The Enter advance ----

void TZirOvararIzazInput::AdvanceCell(Integer ACol, Integer ARow, bool Force, bool AutoEdit, bool Forward,
                                      bool Repeat, bool ContinueEdit) {
    const TNavigationSettings& Nav = Navigation()->Settings();
    if (!Nav.AdvanceOnEnter && !Force) return;
    // This switches goEditing on in the grid's options, and it stays on after the advance.
    if (MouseActions()->Settings().RangeSelectAndEdit && !Options().Contains(goEditing))
        SetOptions(WithOption(Options(), goEditing, true));
    // A first call records its cell as the origin of the run. A repeated call keeps that origin
    // and ends once it is back on it.
    if (!Repeat) {
        FAutoEditCol = ACol;
        FAutoEditRow = ARow;
    } else if (ACol == FAutoEditCol && ARow == FAutoEditRow) {
        return;
    }
    // StartCol and StartRow are the cell of this call, RunCol and RunRow the origin of the run.
    // They differ only in repeated calls.
    const Integer StartCol = ACol, StartRow = ARow;
    const Integer RunCol = FAutoEditCol, RunRow = FAutoEditRow;
    const TAdvanceDirection Dir = Nav.AdvanceDirection;
    // At most one row or column is added per advance, and skipping cells
    // ends after one pass over the grid.
    bool Added = false;
    const Integer MaxSteps = ColCount() * RowCount() + 1;
    FStartEditChar = 0;
    // Each pass works out a target and tries to enter it. Only a read-only cell that is to be
    // skipped leads to another pass; all other paths return.
    for (Integer Step = 0;; ++Step) {
        if (Step > MaxSteps) return;
        // Coming back to the origin after skipping means that no cell could be entered, so the
        // cursor stays where it is.
        if (Step > 0 && ACol == RunCol && ARow == RunRow) return;
        // Worked out anew in each pass because a row may have been added in the one before.
        const Integer LastRow = RowCount() - 1 - FixedFooters();
        // The span counts the extra cells, so the step is Span + 1: from column 2, a cell three
        // columns wide has X = 2 and leads to column 5. Negative spans count as 0.
        const TPoint Span(std::max(DisplayedCellSpan(ACol, ARow).X, 0),
                          std::max(DisplayedCellSpan(ACol, ARow).Y, 0));
        auto CanAddRow = [this, &Added]() {
            if (Added) return false;
            bool CanAdd = true;
            DoCanAddRow(CanAdd);
            return CanAdd;
        };
        auto AddOneRow = [this, &Added, &ARow]() {
            AddRow();
            Added = true;
            ++ARow;
            if (OnAutoAddRow) OnAutoAddRow(this, RowCount() - 1 - FixedFooters());
        };
        if (Forward) {
            if (Dir == adLeftRight || Dir == adLeftRightInRow) {
                const Integer LastCol = ColCount() - 1 - VisibleFixedRightCols();
                // With LastCol 5, column 3 with a span of 1 moves on to 5, but column 4 with a
                // span of 1 already reaches the end of the row.
                if (ACol + Span.X < LastCol) {
                    ACol += Span.X + 1;
                } else if (Dir == adLeftRightInRow) {
                    if (!Nav.AdvanceOnEnterLoop) return;
                    ACol = FirstEditColumn();
                } else if (ARow < LastRow) {
                    ++ARow;
                    ACol = FirstEditColumn();
                } else if (Nav.AdvanceInsert && !Added) {
                    const bool CanAdd = CanAddRow();
                    ACol = FirstEditColumn();
                    if (CanAdd) {
                        AddOneRow();
                        bool AnyEditable = false;
                        for (Integer c = FixedCols(); c < ColCount() && !AnyEditable; ++c)
                            AnyEditable = IsEditable(RealColIndex(c), ARow);
                        // A new row without an editable cell ends the advance with the row added
                        // and the cursor not moved.
                        if (!AnyEditable) return;
                    }
                } else if (Nav.AdvanceOnEnterLoop) {
                    ARow = FixedRows();
                    ACol = FirstEditColumn();
                } else {
                    return;
                }
            } else {
                const Integer LastCol = ColCount() - 1 - FixedRightCols();
                if (ARow < LastRow) {
                    ++ARow;
                } else if (Dir == adTopBottomInCol) {
                    if (Nav.AdvanceInsert && !Added) {
                        if (CanAddRow()) AddOneRow();
                    } else if (Nav.AdvanceOnEnterLoop) {
                        ARow = FixedRows();
                    } else {
                        return;
                    }
                } else {
                    if (ACol == LastCol) {
                        if (Nav.AdvanceInsert && !Added) {
                            bool CanAdd = true;
                            DoCanAddCol(CanAdd);
                            if (CanAdd) {
                                SetColCount(ColCount() + 1);
                                Added = true;
                                // The target is the added column at its first row that is not
                                // fixed, and Added blocks a second insertion while read-only cells
                                // are skipped.
                                ACol += Span.X + 1;
                                ARow = FixedRows();
                                if (OnAutoInsertCol) OnAutoInsertCol(this, ColCount() - 1 - FixedRightCols());
                            }
                        } else if (Nav.AdvanceOnEnterLoop) {
                            ARow = FixedRows();
                            ACol = FirstEditColumn();
                        } else {
                            return;
                        }
                    } else {
                        ARow = FixedRows();
                        ++ACol;
                        if (ACol >= ColCount()) ACol = FirstEditColumn();
                    }
                    Invalidate();
                }
            }
        } else {
            if (Dir == adLeftRight) {
                if (FirstEditColumn() < ACol) {
                    --ACol;
                } else {
                    // From the first edit column the step goes to the last column before the fixed
                    // right ones, one row up, or to the last row when already on the first.
                    ACol = ColCount() - 1 - FixedRightCols();
                    ARow = ARow <= FixedRows() ? LastRow : ARow - 1;
                }
            } else if (Dir == adTopBottom) {
                if (FixedRows() < ARow) {
                    --ARow;
                } else {
                    ARow = LastRow;
                    // Past the top the step goes to the bottom of the column to the left, and from
                    // the first edit column to the last one.
                    ACol = FirstEditColumn() < ACol ? ACol - 1 : ColCount() - 1 - FixedRightCols();
                }
            } else {
                // Along one row or column only, backwards stays put.
                return;
            }
        }
        if (Forward) ACol = NextVisibleCol(ACol, Dir == adLeftRight);

        Integer RealCol = RealColIndex(ACol);
        // DoCanEdit gets this as its starting value and may change it either way. It takes the
        // real column.
        bool CanEnter = !IsFixed(ACol, ARow);
        DoCanEdit(RealCol, ARow, CanEnter);
        if (CanEnter) {
            bool Allow = true;
            Integer NewRow = ARow, NewCol = ACol;
            // The handler may send the cursor to another cell, so the real column is looked up
            // again after it. The row comes before the column in its arguments.
            if (OnAutoAdvance) OnAutoAdvance(this, RunRow, RunCol, NewRow, NewCol, Allow);
            ACol = NewCol;
            ARow = NewRow;
            RealCol = RealColIndex(ACol);
            const bool OldDisable = FDisableChange;
            try {
                if (Allow) {
                    // Runs before FDisableChange is set, and a refusal here puts the cursor back
                    // on the origin of the run.
                    if (OnCellChanging) OnCellChanging(this, RunRow, RunCol, ARow, ACol, Allow);
                    FDisableChange = true;
                    if (Allow) {
                        SetCol(ACol);
                        SetRow(ARow);
                    } else {
                        AllowSelectCell(RunCol, RunRow);
                    }
                } else {
                    AllowSelectCell(RunCol, RunRow);
                }
            } catch (...) {
                // Restored on an exception as well, since a handler that throws would otherwise
                // leave the flag set for good.
                FDisableChange = OldDisable;
                throw;
            }
            FDisableChange = OldDisable;
        } else {
            if (!Nav.AdvanceOnEnterLoop) {
                const TPoint Next = FindNextNavigableCell(ACol, ARow);
                if (Next.X < 0) return;
                // The cell found is checked again, because IsNavigableCell applies other tests
                // than DoCanEdit does. If it fails, the blocked cell stays the target.
                CanEnter = !IsFixed(Next.X, Next.Y);
                DoCanEdit(RealColIndex(Next.X), Next.Y, CanEnter);
                if (CanEnter) {
                    ACol = Next.X;
                    ARow = Next.Y;
                }
            }
            // The next pass steps on from the blocked cell. Without the skip setting the cursor
            // goes onto that cell although it can't be edited.
            if (Nav.AdvanceSkipReadOnlyCells && !CanEnter) continue;
            SetCol(ACol);
            SetRow(ARow);
            FocusCell(ACol, ARow);
        }
        RealCol = RealColIndex(ACol);

        if (ContinueEdit) {
            if (TControl* Control = CellControls(RealCol, ARow)) {
                bool CanEdit = true;
                DoCanEdit(RealCol, ARow, CanEdit);
                if (CanEdit) {
                    if (auto* Windowed = dynamic_cast<TWinControl*>(Control)) {
                        if (Windowed->CanFocus()) Windowed->SetFocus();
                        // The control in the cell now has the focus, while the grid's cursor goes
                        // back to the cell this call started from.
                        SetCol(StartCol);
                        SetRow(StartRow);
                        return;
                    }
                }
            }
            const bool ControlCell = IsControlCell(RealCol, ARow);
            // A control cell goes through this branch even when automatic editing is off, but its
            // editor is not opened.
            if ((AutoEdit && Nav.AdvanceAutoEdit) || ControlCell) {
                if (!IsEditable(RealCol, ARow)) return;
                if (!ControlCell) {
                    SetEditorMode(true);
                } else {
                    // Moving onto a check box or radio button does not
                    // change it: the user toggles it with Space or a click.
                    if (Dir != adLeftRight) SetEditorMode(false);
                    bool Allow = true;
                    if (OnCellChanging) OnCellChanging(this, StartRow, StartCol, Row(), Col(), Allow);
                    // DoGetEditorType may replace the default kind for the cell that was left;
                    // when that cell had a special editor, editor mode ends here.
                    TEditorType StartKind = DefaultEditor();
                    DoGetEditorType(RealColIndex(StartCol), StartRow, StartKind);
                    if (!IsNormalKind(StartKind)) SetEditorMode(false);
                }
            }
            if (MouseActions()->DisjunctRowSelect()) {
                // The earlier row selection is dropped so that only the row the cursor reached is
                // selected.
                ClearRowSelect();
                SetDisplayedRowSelect(Row(), true);
            }
        }
        return;
    }
}

// ---- The character step ----

void TZirOvararIzazInput::HandleKeyPress(Char& Key) {
    const TNavigationSettings& Nav = Navigation()->Settings();
    if (Key == VK_ESCAPE) {
        // The old text is restored before OnKeyPress runs, so the handler already sees the cell as
        // it was. Escape is not passed to the base class.
        if (Options().Contains(goEditing) && FEditing) RestoreEditCell();
        if (OnKeyPress) OnKeyPress(this, Key);
        return;
    }
    const Integer RealCol = RealColIndex(Col());
    // Enter has nothing to do on such a cell, so it is reported to the handler and then consumed.
    if (Key == VK_RETURN && !EditMode() && !Nav.AdvanceOnEnter && !IsEditable(RealCol, Row())) {
        if (OnKeyPress) OnKeyPress(this, Key);
        Key = 0;
        return;
    }
    // False while a child window such as the in-place editor holds the focus.
    const bool Focused = HandleAllocated() && GetFocus() == Handle();
    if (Key == VK_RETURN && RowCount() <= FixedRows() && Nav.AdvanceOnEnter) {
        if (OnKeyPress) OnKeyPress(this, Key);
        // With no row below the fixed ones there is nowhere to advance to, so Enter creates the
        // first row, or is merely consumed when inserting is off.
        if (Nav.AdvanceInsert) {
            SetRowCount(RowCount() + 1);
            ClearRows(RowCount() - 1, 1);
        }
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && (!Focused || IsControlCell(RealCol, Row()))) {
        if (!Focused && CanFocus()) SetFocus();
        // GetKeyState sets the high bit for a key that is down, which makes the value negative;
        // Shift+Enter goes backwards.
        const bool Backward = GetKeyState(VK_SHIFT) < 0;
        const Integer OldCol = Col();
        AdvanceCell(Col(), Row(), false, false, !Backward, false, EditMode());
        // The key is consumed here only if the column changed or looping is on. A move straight
        // down in one column goes on to the tests below.
        if (Nav.AdvanceOnEnter && !Nav.AdvanceAutoEdit && (Nav.AdvanceOnEnterLoop || Col() != OldCol)) {
            if (OnKeyPress) OnKeyPress(this, Key);
            Key = 0;
            return;
        }
        if (IsControlCell(RealColIndex(Col()), Row())) {
            if (OnKeyPress) OnKeyPress(this, Key);
            if (Nav.AdvanceOnEnter) ShowInplaceEdit();
            Key = 0;
            return;
        }
    }
    if (!Options().Contains(goEditing) && Nav.AutoGotoWhenSorted) {
        if (Nav.AutoGotoIncremental) {
            if (Key == VK_BACK) {
                // Backspace shortens the search text by one character, and on an empty text it
                // does nothing.
                if (!SearchInc.empty()) SearchInc.pop_back();
            } else {
                SearchInc += Key;
            }
            SearchTics = 0;
        } else {
            // Without the incremental mode each key starts a new search of one character.
            SearchInc = String(1, Key);
        }
        // Typing a and then b searches for AB. When nothing matches, the text is cleared, so the
        // next key starts a new word.
        const Integer Found = SearchInc.empty() ? -1 : Search(UpperCase(SearchInc));
        if (Found >= 0)
            SetRow(Found);
        else
            SearchInc.clear();
    }
    // Reached by search keys and by an Enter that was not consumed above, so the base class still
    // handles them.
    TZirOvararIzazCore::KeyPress(Key);
}
