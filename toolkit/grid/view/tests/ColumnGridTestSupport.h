#pragma once
// A column grid on a headless form that counts its repaints.

#include "grid/VarErozidOvur.h"
#include "grid_testing/GridFormTest.h"
#include "rtl/Convert.h"
#include "rtltesting/TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

class TTestColumnGrid : public TVarErozidOvur {
public:
    using TVarErozidOvur::TVarErozidOvur;
    void Invalidate() override {
        ++Repaints;
        TVarErozidOvur::Invalidate();
    }
    Integer Repaints = 0;
    // The protected per-cell questions, for the tests.
    using TVarErozidOvur::ChangeScale;
    using TVarErozidOvur::MouseDown;
    using TVarErozidOvur::DoCanEdit;
    using TVarErozidOvur::DoGetAlignment;
    using TVarErozidOvur::DoGetCellBorder;
    using TVarErozidOvur::DoGetCellColor;
    using TVarErozidOvur::DoGetColumnFilter;
    using TVarErozidOvur::ResolveEditMask;
    using TVarErozidOvur::ResolveEditLimit;
    using TVarErozidOvur::DoFilterSelect;
    using TVarErozidOvur::DoGetEditorType;
    using TVarErozidOvur::DoGetFloatFormat;
    using TVarErozidOvur::DoGetFormat;
    using TVarErozidOvur::DoHasComboBox;
    using TVarErozidOvur::DoIsFixedCell;
    using TVarErozidOvur::DoIsPasswordCell;
    using TVarErozidOvur::DoUpdateAutoColumnSize;
    using TVarErozidOvur::DoUpdateColumnSize;
    using TVarErozidOvur::DoGetCheckTrue;
    using TVarErozidOvur::DoGetCheckFalse;
    using TVarErozidOvur::DoGetCellHint;
    using TVarErozidOvur::StoredColCount;
};

using ColumnGridTest = GridFormTest<TTestColumnGrid>;

// A random saved layout (state string) of N columns: an order of the normal
// columns, widths and the shown ones (the fixed ones and the last one always
// shown).
inline String RandomState(Integer N, Integer Fixed, std::mt19937& Random) {
    std::vector<Integer> Order(static_cast<size_t>(N));
    std::iota(Order.begin(), Order.end(), 0);
    std::shuffle(Order.begin() + Fixed, Order.end(), Random);
    String Widths, Positions, Shown;
    for (Integer c = 0; c < N; ++c) {
        const String Sep = c ? u"," : u"";
        Widths += Sep + IntToStr(20 + Integer(Random() % 60));
        Positions += Sep + IntToStr(Order[size_t(c)]);
        Shown += Sep + (c < Fixed || c == N - 1 || Random() % 3 ? u"1" : u"0");
    }
    return IntToStr(N) + u"#" + Widths + u"#" + Positions + u"#" + Shown;
}

// The saved layout (state string) of N shown columns 50 wide, the columns
// from First on in reversed order.
inline String ReversedState(Integer N, Integer First) {
    String Widths, Order, Shown;
    for (Integer c = 0; c < N; ++c) {
        const String Sep = c ? u"," : u"";
        Widths += Sep + u"50";
        Order += Sep + IntToStr(c < First ? c : First + N - 1 - c);
        Shown += Sep + u"1";
    }
    return IntToStr(N) + u"#" + Widths + u"#" + Order + u"#" + Shown;
}

// What a program can read of a grid's headers and widths: the item count
// and every item's header, the header list, the column counts, row 0 of
// every column, the grid's widths and the items' stored widths.
inline std::string HeaderView(TTestColumnGrid* G) {
    std::string View = "items " + std::to_string(G->Columns()->Count()) + " cols " +
                       std::to_string(G->ColCount()) + "+" + std::to_string(G->NumHiddenColumns()) + "\n";
    for (Integer i = 0; i < G->Columns()->Count(); ++i)
        View += " [" + Utf8(G->Columns()->Items(i)->Header()) + "]";
    View += "\nlist";
    for (Integer i = 0; i < G->ColumnHeaders()->Count(); ++i)
        View += " [" + Utf8(G->ColumnHeaders()->Strings(i)) + "]";
    View += "\nrow 0";
    for (Integer c = 0; c < G->AllColCount(); ++c)
        View += " [" + Utf8(G->Cells(c, 0)) + "]";
    View += "\nwidths";
    for (Integer c = 0; c < G->AllColCount(); ++c)
        View += " " + std::to_string(G->AllColWidths(c));
    View += "\nstored widths";
    for (Integer i = 0; i < G->Columns()->Count(); ++i)
        View += " " + std::to_string(G->Columns()->Items(i)->StoredWidth());
    return View;
}

// A grid that synchronises every item's header every time, and, after every
// report of changed widths, reports every shown column's width to its item
// again.
class TWholeWidthsGrid : public TTestColumnGrid {
public:
    using TTestColumnGrid::TTestColumnGrid;

protected:
    bool FollowsHeadersByParts() const override { return false; }
    void ColWidthsChanged() override {
        TTestColumnGrid::ColWidthsChanged();
        if (!Columns() || IsLoading() || IsDestroying()) return;
        for (Integer Real = 0, c = 0; Real < AllColCount() && c < ColCount(); ++Real) {
            if (!VisibleCol(Real)) continue;
            if (Real < Columns()->Count()) Columns()->Items(Real)->ColumnWidthReported(ColWidths(c));
            ++c;
        }
    }
};

// Points the registry at a folder of the test's for its lifetime.
class TRegistryFolder {
public:
    explicit TRegistryFolder(const TTempFolder& Folder) {
        if (const char* Old = std::getenv("VANDREL_REGISTRY_DIR")) FOld = Old, FHadOld = true;
        setenv("VANDREL_REGISTRY_DIR", Folder.Native().c_str(), 1);
    }
    ~TRegistryFolder() {
        if (FHadOld)
            setenv("VANDREL_REGISTRY_DIR", FOld.c_str(), 1);
        else
            unsetenv("VANDREL_REGISTRY_DIR");
    }
    TRegistryFolder(const TRegistryFolder&) = delete;
    TRegistryFolder& operator=(const TRegistryFolder&) = delete;

private:
    std::string FOld;
    bool FHadOld = false;
};
