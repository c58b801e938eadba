#pragma once
// A core grid on a headless form with a manual clock, and a grid subclass
// that opens the protected hooks to the tests and counts what is painted.

#include "grid/GridUnit.h"
#include "grid_testing/GridFormTest.h"
#include "grid/ZirOvararIzazCore.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

class TTestCore : public TZirOvararIzazCore {
public:
    using TZirOvararIzazCore::DeleteRows;
    using TZirOvararIzazCore::DoAutoDeleteRow;
    using TZirOvararIzazCore::DoBeforeEdit;
    using TZirOvararIzazCore::DoCanEdit;
    using TZirOvararIzazCore::DoGetAlignment;
    using TZirOvararIzazCore::DoGetCellBorder;
    using TZirOvararIzazCore::DoGetCellColor;
    using TZirOvararIzazCore::DoGetCellHint;
    using TZirOvararIzazCore::DoGetEditorType;
    using TZirOvararIzazCore::DoGetFloatFormat;
    using TZirOvararIzazCore::DoGetFormat;
    using TZirOvararIzazCore::DoHasComboBox;
    using TZirOvararIzazCore::DoHasEditBtn;
    using TZirOvararIzazCore::DoHasFilterEdit;
    using TZirOvararIzazCore::DoHasSpinEdit;
    using TZirOvararIzazCore::DoIsFixedCell;
    using TZirOvararIzazCore::DoIsNoEditorCell;
    using TZirOvararIzazCore::DoSearchFooterSearch;
    using TZirOvararIzazCore::InitOrigColSizes;
    using TZirOvararIzazCore::InitWheelScroll;
    using TZirOvararIzazCore::PasteCell;
    using TZirOvararIzazCore::SetCurrentEditText;
    using TZirOvararIzazCore::StoredColCount;
    using TZirOvararIzazCore::TZirOvararIzazCore;
    // Up to which longest span the nodes around a row are looked for over
    // the rows before it rather than in the node index.
    void SetShortNodeSpans(Integer Value) { FShortNodeSpans = Value; }
    using TZirOvararIzazCore::RowSelectIndex;
    using TZirOvararIzazCore::RemoveRowsCore;
    using TZirOvararIzazCore::CalcPrintGraphicSize;
    using TZirOvararIzazCore::CalcCellGraphicSize;
    // How many rows each per-row flag list holds entries for, summed.
    size_t FlagEntriesHeld() const {
        size_t Held = 0;
        for (Integer K = 0; K < TRowFlags::KindCount; ++K)
            Held += FRowFlags.Held(TRowFlags::TKind(K));
        return Held;
    }

    void WndProc(TMessage& Message) override {
        if (Message.Msg == winapi::WM_PAINT) ++Paints;
        TZirOvararIzazCore::WndProc(Message);
    }
    void DrawCellContent(TCanvas* ACanvas, Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) override {
        ++Drawn[{ACol, ARow}];
        TZirOvararIzazCore::DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
    }

    Integer Paints = 0;
    std::map<std::pair<Integer, Integer>, Integer> Drawn;
};

using CoreTest = GridFormTest<TTestCore>;
