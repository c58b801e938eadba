/*
 * Gives grid tests a concrete grid whose overrides record what the base class calls, and a fixture
 * that rebuilds application, form and grid for each test. Tests act on the grid, then read the
 * recorded maps and counter. The form stays hidden until a test calls Show, so painting tests call
 * it first.
 */
#pragma once
// A bare base grid on a headless form: columns 50 wide and rows 20 high,
// 10 x 10 cells, one fixed row and column.

#include "gridbase/BaseGrid.h"
#include "gridbase/UndoRedo.h"
#include "rtl/Encoding.h"
#include "rtl/ClassBuilder.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

// The smallest concrete base grid: no nodes, no check boxes; it counts
// the content it is asked to draw per cell.
class TTestGrid : public TBaseGrid {
public:
    explicit TTestGrid(TComponent* AOwner) : TBaseGrid(AOwner) {}
    bool IsNode(Integer) override { return false; }
    bool IsSummary(Integer) override { return false; }
    // The key's presence decides, not its mapped value: an entry set to false still gives the cell
    // a check box.
    bool HasCellCheckBox(Integer ACol, Integer ARow) override { return CheckCells.count({ACol, ARow}) > 0; }
    void SetCellCheckState(Integer ACol, Integer ARow, TCheckBoxState State) override {
        CheckStates[{ACol, ARow}] = State;
    }
    void DrawCellContent(TCanvas*, Integer ACol, Integer ARow, TRect ARect, TGridDrawState) override {
        // Counts add up over paints, so a test clears the map before the cycle it measures.
        ++Drawn[{ACol, ARow}];
        LastContent[{ACol, ARow}] = ARect;
    }
    void HiddenRowChanged() override { ++HiddenRowChanges; }

    using TBaseGrid::DoMouseWheelDown;
    using TBaseGrid::DoMouseWheelUp;
    using TBaseGrid::KeyDown;

    std::map<std::pair<Integer, Integer>, Integer> Drawn;
    std::map<std::pair<Integer, Integer>, TRect> LastContent;
    std::map<std::pair<Integer, Integer>, bool> CheckCells;
    std::map<std::pair<Integer, Integer>, TCheckBoxState> CheckStates;
    Integer HiddenRowChanges = 0;
};

class BaseGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        // With no border or scroll bars, 200 x 100 fits 4 columns and 5 rows, so the 10 x 10 cells
        // can scroll.
        Grid->SetBounds(0, 0, 200, 100);
        Grid->SetColCount(10);
        Grid->SetRowCount(10);
    }
    void TearDown() override {
        // The form owns the grid and frees it too.
        Free(Form);
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    void Show() {
        Form->Show();
        Application->ProcessMessages();
    }

    TForm* Form = nullptr;
    TTestGrid* Grid = nullptr;
};
