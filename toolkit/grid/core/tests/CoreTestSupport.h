#pragma once
// A core grid on a headless form with a manual clock, and a grid subclass
// that opens the protected hooks to the tests and counts what is painted.

#include "grid/GridUnit.h"
#include "grid_testing/GridFormTest.h"
#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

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
    using TZirOvararIzazCore::NodeObjectOfReal;
    using TZirOvararIzazCore::IsSummaryOfReal;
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

// Every cell of the displayed rows, in every real column (the hidden columns
// named first): its text, its merge's first cell and span (and, with
// MarkMerged, whether it counts as merged), and the node rows with their
// states — for comparing two grids that should have come to the same.
inline std::string MergeSnapshot(TTestCore* G, bool MarkMerged) {
    const Integer Columns = G->ColCount() + G->NumHiddenColumns();
    std::string Out = std::to_string(G->ColCount()) + "x" + std::to_string(G->RowCount()) + "\n";
    for (Integer c = 0; c < Columns; ++c)
        if (!G->VisibleCol(c)) Out += "(h)" + std::to_string(c) + " ";
    for (Integer r = 0; r < G->RowCount(); ++r) {
        if (G->IsNode(r)) Out += G->GetNodeState(r) ? "[+] " : "[-] ";
        for (Integer c = 0; c < Columns; ++c) {
            const TPoint B = G->BaseCell(c, r), S = G->CellSpan(c, r);
            Out += Utf8(G->Cells(c, r));
            if (MarkMerged && G->IsMergedCell(c, r)) Out += "<m>";
            if (B != TPoint(c, r) || S != TPoint(0, 0))
                Out += "{" + std::to_string(B.X) + "," + std::to_string(B.Y) + " " + std::to_string(S.X) +
                       "," + std::to_string(S.Y) + "}";
            Out += " ";
        }
        Out += "\n";
    }
    return Out;
}

// A grid of rows r0 .. r8 (column 1), row r 20 + r high, whose rows r3 and
// r6 a suppressing filter on column 2 keeps out of view, 0 high.
inline TTestCore* GridSuppressingR3AndR6(TForm* Form) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(3);
    G->SetRowCount(9);
    for (Integer r = 0; r < 9; ++r) {
        G->SetRowHeights(r, 20 + r);
        G->SetCells(1, r, u"r" + IntToStr(r));
        G->SetCells(2, r, r == 3 || r == 6 ? u"x" : u"o");
    }
    G->SetFilterType(ftSuppress);
    G->Filter()->Add(2, u"o", foNONE);
    G->SetFilterActive(true);
    return G;
}
