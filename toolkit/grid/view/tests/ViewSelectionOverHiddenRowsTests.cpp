// The painted and printed row selection follows the records while rows are
// hidden (HideRows, a filter, a contracted node): each row on view takes the
// selection colour exactly when its own record is selected, and printing the
// selected rows prints those records, with and without a persistent
// selection, hidden before or after selecting, with disabled rows in use.

#include "ViewTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"

#include <string>
#include <vector>

// Named: a unity build joins the unnamed namespaces of several files.
namespace selection_view {

class TSelectionViewGrid : public TZirOvararIzaz {
public:
    using TZirOvararIzaz::TZirOvararIzaz;
    std::vector<Integer> PrintedRows;
    Integer PrintRow(Integer Y, Integer FromCol, Integer ToCol, Integer ARow) override {
        if (PrintEngine().Pass == ppsPreview) PrintedRows.push_back(ARow);
        return TZirOvararIzaz::PrintRow(Y, FromCol, ToCol, ARow);
    }
};

using SelectionViewTest = GridFormTest<TSelectionViewGrid>;

// Columns: 0 fixed, 1 the record's name, 2 the filter's key, 3 where the
// colours are read (text at its left, none at its right), 4 the node
// column, 5 rich text. Records r1 .. r9 at real rows 1 .. 9; every kind of
// hiding hides r2 and r3.
enum : Integer { ColName = 1, ColFilterKey = 2, ColPaint = 3, ColNode = 4, ColRich = 5, Cols = 6 };
constexpr Integer Records = 9;
constexpr TColor Selected = clRed;

constexpr TColor SelectedText = clBlue;

// The selection colour, as it is painted (a little darker away from the
// current row).
bool IsSelectionColour(TColor Pixel) {
    return GetRValue(Pixel) >= 0xC0 && GetGValue(Pixel) < 0x40 && GetBValue(Pixel) < 0x40;
}

// Whether the text of the rectangle is drawn in the selection's text colour
// (else in the grid's black).
bool HasSelectionTextColour(TBitmap& Shot, const TRect& R) {
    for (Integer y = R.Top; y < R.Bottom; ++y)
        for (Integer x = R.Left; x < R.Right; ++x) {
            const TColor P = Shot.Canvas()->Pixels(x, y);
            if (GetBValue(P) >= 0xC0 && GetRValue(P) < 0x40 && GetGValue(P) < 0x40) return true;
        }
    return false;
}

enum class THide { HideRows, Filter, Node };

const char* HideName(THide H) {
    switch (H) {
    case THide::HideRows:
        return "HideRows";
    case THide::Filter:
        return "a filter";
    case THide::Node:
        return "a contracted node";
    }
    return "?";
}

struct TSetup {
    THide Hide;
    bool Persistent, SelectFirst, DisabledRows;
    std::string Name() const {
        return std::string(HideName(Hide)) + (Persistent ? ", persistent" : "") +
               (SelectFirst ? ", selected then hidden" : ", hidden then selected") +
               (DisabledRows ? ", a disabled row" : "");
    }
};

std::vector<TSetup> Setups() {
    std::vector<TSetup> All;
    for (const THide Hide : {THide::HideRows, THide::Filter, THide::Node})
        for (const bool Persistent : {false, true})
            for (const bool SelectFirst : {true, false})
                for (const bool Disabled : {false, true})
                    All.push_back({Hide, Persistent, SelectFirst, Disabled});
    return All;
}

// Selects r2 (hidden later, or while hidden with a persistent selection),
// r5 and r8, hiding r2 and r3 before or after.
void Prepare(TSelectionViewGrid* G, const TSetup& S) {
    G->SetColCount(Cols);
    G->SetRowCount(Records + 1);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    for (Integer r = 1; r <= Records; ++r) {
        G->SetCells(ColName, r, u"r" + IntToStr(r));
        G->SetCells(ColFilterKey, r, r == 2 || r == 3 ? u"drop" : u"keep");
        G->SetCells(ColPaint, r, u"MMM");
        G->SetCells(ColRich, r, u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 MMM\\par}");
    }
    G->CellNode()->SetNodeColumn(ColNode);
    if (S.Hide == THide::Node) G->AddNode(1, 3);
    G->SetColor(clWhite);
    G->SetSelectionColor(Selected);
    G->SetSelectionColorTo(clNone);
    G->SetSelectionTextColor(SelectedText);
    G->Font()->SetColor(clBlack);
    G->MouseActions()->SetDisjunctRowSelect(true);
    G->MouseActions()->PlainSettings().RowSelectPersistent = S.Persistent;
    if (S.DisabledRows) G->SetRowEnabled(9, false);
    const auto Select = [&] {
        for (const Integer Real : {2, 5, 8}) {
            if (!G->IsHiddenRow(Real))
                G->SetRowSelect(S.Persistent ? Real : G->DisplRowIndex(Real), true);
            else if (S.Persistent)
                G->SetRowSelect(Real, true);
        }
    };
    if (S.SelectFirst) Select();
    switch (S.Hide) {
    case THide::HideRows:
        G->HideRows(2, 3);
        break;
    case THide::Filter:
        G->Filter()->Add(ColFilterKey, u"keep", foNONE);
        G->SetFilterActive(true);
        break;
    case THide::Node:
        G->ContractNode(1);
        break;
    }
    if (!S.SelectFirst) Select();
}

bool IsSelectedRecord(const String& Name) {
    return Name == u"r5" || Name == u"r8";
}

TEST_F(SelectionViewTest, EachRowOnViewIsPaintedByItsOwnRecordsSelection) {
    for (const TSetup& S : Setups()) {
        SCOPED_TRACE(S.Name());
        auto* G = Create<TSelectionViewGrid>(Form);
        G->SetParent(Form);
        G->SetBounds(0, 0, 560, 360);
        Prepare(G, S);
        ASSERT_TRUE(G->IsHiddenRow(2) && G->IsHiddenRow(3));
        Show();
        TBitmap Shot;
        Shot.SetSize(G->Width(), G->Height());
        G->PaintTo(Shot.Canvas()->Handle(), 0, 0);
        for (Integer d = G->FixedRows(); d < G->RowCount(); ++d) {
            const String Name = G->Cells(ColName, d);
            const TRect Cell = G->CellRect(ColPaint, d);
            ASSERT_FALSE(Cell.IsEmpty()) << "row " << d;
            const TColor Pixel = Shot.Canvas()->Pixels(Cell.Right - 4, (Cell.Top + Cell.Bottom) / 2);
            EXPECT_EQ(IsSelectionColour(Pixel), IsSelectedRecord(Name))
                << Utf8(Name) << " on row " << d << " painted " << std::hex << Pixel;
            EXPECT_EQ(HasSelectionTextColour(Shot, Cell), IsSelectedRecord(Name))
                << Utf8(Name) << " on row " << d << ": the text's colour";
            EXPECT_EQ(HasSelectionTextColour(Shot, G->CellRect(ColRich, d)), IsSelectedRecord(Name))
                << Utf8(Name) << " on row " << d << ": the rich text's colour";
        }
        Free(G);
    }
}

TEST_F(SelectionViewTest, PrintingTheSelectedRowsPrintsTheSelectedRecords) {
    for (const TSetup& S : Setups()) {
        SCOPED_TRACE(S.Name());
        auto* G = Create<TSelectionViewGrid>(Form);
        G->SetParent(Form);
        Prepare(G, S);
        G->PrintSettings()->SetBorders(pbNoborder);
        TBitmap* Page = WhiteCanvasBitmap(794, 1123);
        G->SetPreviewPage(1);
        G->PrintPreviewSelectedRows(Page->Canvas(), TRect(0, 0, 794, 1123));
        Free(Page);
        String Printed;
        for (const Integer d : G->PrintedRows)
            if (d >= G->FixedRows()) Printed += (Printed.empty() ? u"" : u",") + G->Cells(ColName, d);
        EXPECT_EQ(Utf8(Printed), "r5,r8");
        Free(G);
    }
}

} // namespace selection_view
