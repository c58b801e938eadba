// A grid whose column 1 edits with one kind of editor, opened on one cell,
// for tests of where an editor control of its own stands over its cell.
#pragma once

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "rtl/Convert.h"
#include "windowing/HeadlessBackend.h"

#include <memory>
#include <string>

namespace editor_over_cell {

using namespace winapi;

constexpr Integer EditCol = 1, EditRow = 2;

// A value every kind opens on: a date, a time or a number.
inline String StartOf(TEditorType Kind) {
    switch (Kind) {
    case edDateEdit:
    case edDateEditUpDown:
    case edDateSpinEdit:
        return u"02/01/2020";
    case edTimeEdit:
    case edTimeSpinEdit:
    case edTimePickerDropDown:
        return u"10:20:30";
    case edDateTimeEdit:
        return u"02/01/2020 10:20";
    default:
        return u"5";
    }
}

inline std::string Text(const TRect& R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom);
}

class EditorOverCellTest : public InputTest {
protected:
    // Opens the cell (EditCol, EditRow) with Kind, its row RowHeight high
    // (0: the default of 24), the editor shown on demand or always; false
    // when the kind shows no control of its own over the cell.
    bool Open(TEditorType Kind, bool AlwaysShown, Integer RowHeight = 0) {
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Grid->SetBounds(0, 0, 560, 300);
        Grid->SetColCount(4);
        Grid->SetRowCount(8);
        Grid->SetDefaultRowHeight(24);
        if (RowHeight > 0) Grid->SetRowHeights(EditRow, RowHeight);
        for (Integer R = 1; R < 8; ++R)
            for (Integer C = 1; C < 4; ++C)
                Grid->SetCells(C, R, C == EditCol ? StartOf(Kind) : IntToStr(C * 100 + R));
        Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == EditCol) K = Kind;
        };
        Grid->OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            Grid->ClearComboString();
            Grid->AddComboString(u"5");
            Grid->AddComboString(u"6");
        };
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        O.Include(goRowSizing);
        if (AlwaysShown) O.Include(goAlwaysShowEditor);
        Grid->SetOptions(O);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Drive->Pump();
        Grid->FocusCell(EditCol, EditRow);
        Drive->Pump();
        if (!Grid->EditMode()) Drive->Key(VK_F2);
        TWinControl* E = Grid->EditCtrl();
        return Grid->EditMode() && E && E->Parent() == Grid && E->Visible();
    }

    // The editor's distances from its cell's four sides.
    TRect Insets() {
        const TRect Rc = Grid->CellRect(EditCol, EditRow);
        const TRect B = Grid->EditCtrl()->BoundsRect();
        return TRect(B.Left - Rc.Left, B.Top - Rc.Top, Rc.Right - B.Right, Rc.Bottom - B.Bottom);
    }

    std::unique_ptr<TEditingDriver> Drive;
};

} // namespace editor_over_cell
