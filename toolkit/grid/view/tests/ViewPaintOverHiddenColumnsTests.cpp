// Cells right of a hidden column are painted and printed as their own:
// every kind of cell (plain text, markup, rich text, check boxes, images,
// progress bars, a disabled control) shows its own content in its own
// selection state, whether the hidden column lies before, inside or after
// the selection. The oracle is the same grid built without that column:
// both must paint every cell on view alike, pixel for pixel.

#include "ViewTestSupport.h"
#include "graphics/ImageList.h"
#include "rtl/Convert.h"

#include <string>
#include <vector>

// Named: a unity build joins the unnamed namespaces of several files.
namespace paint_hidden_columns {

// Each column carries an identity; its cells' contents and its edit
// permission derive from it, so a cell painted from another column differs.
class THiddenColumnsGrid : public TZirOvararIzaz {
public:
    using TZirOvararIzaz::TZirOvararIzaz;
    std::vector<Integer> Ids; // by real column
};

using PaintHiddenColumnsTest = GridFormTest<THiddenColumnsGrid>;

enum : Integer { RowPlain = 1, RowHTML, RowRich, RowCheck, RowDataCheck, RowImage, RowProgress, Rows };
const char* const RowKinds[] = {"",          "plain text",     "markup", "rich text",
                                "check box", "data check box", "image",  "progress bar"};

constexpr Integer Shown = 6; // columns on view, the fixed one included
constexpr Integer HiddenId = 7;
constexpr TColor Selected = clRed;
constexpr TColor SelectedText = clBlue;

// Distinct colours for the images of the image list, one per identity.
const TColor ImageColours[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clFuchsia};

String RichText(const String& Text) {
    return u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + Text + u"\\par}";
}

enum class TSelect { Rectangle, Columns };

struct TSetup {
    Integer Hidden; // the real column hidden; 0: none (the oracle)
    TSelect Select;
};

// Fills columns with identities Ids, hides real column S.Hidden and selects
// displayed columns 2 and 3 (a rectangle with the current cell in it, or
// the disjunct column selection).
void Prepare(THiddenColumnsGrid* G, TWinControl* Parent, TImageList* Images, const std::vector<Integer>& Ids,
             const TSetup& S) {
    G->Ids = Ids;
    G->SetParent(Parent);
    G->SetBounds(0, 0, 600, 300);
    G->SetColCount(Integer(Ids.size()));
    G->SetRowCount(Rows);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->SetDefaultColWidth(80);
    G->SetColor(clWhite);
    G->Font()->SetColor(clBlack);
    G->SetSelectionColor(Selected);
    G->SetSelectionColorTo(clNone);
    G->SetSelectionTextColor(SelectedText);
    G->SetGridImages(Images);
    G->SetEnableHTML(true);
    G->OnCanEditCell = [G](TObject*, Integer, Integer ACol, bool& CanEdit) {
        CanEdit = G->Ids.at(size_t(ACol)) % 3 != 0;
    };
    for (Integer c = 1; c < Integer(Ids.size()); ++c) {
        const Integer Id = Ids[size_t(c)];
        const String Name = String(size_t(Id + 1), u'M');
        G->SetCells(c, RowPlain, Name);
        G->SetCells(c, RowHTML, u"<b>" + Name + u"</b>");
        G->SetCells(c, RowRich, RichText(Name));
        G->AddCheckBox(c, RowCheck, Id % 2 == 1, false);
        G->AddCheckBox(c, RowDataCheck, Id % 2 == 0, true);
        G->AddImageIdx(c, RowImage, Id, haLeft, vaTop);
        G->SetCells(c, RowProgress, IntToStr(Id * 12));
        G->AddProgress(c, RowProgress, clBlue, clWhite);
    }
    if (S.Hidden > 0) G->HideColumn(S.Hidden);
    if (S.Select == TSelect::Rectangle) {
        G->SetOptions(G->Options() + TGridOptions{goRangeSelect});
        G->FocusCell(3, RowHTML);
        G->SetSelection(TGridRect{2, RowPlain, 3, Rows - 1});
    } else {
        G->MouseActions()->SetDisjunctColSelect(true);
        G->FocusCell(4, RowPlain);
        G->SetColSelect(2, true);
        G->SetColSelect(3, true);
    }
}

// Identities 0 .. Shown - 1 with the hidden column's inserted at Hidden.
std::vector<Integer> IdsWith(Integer Hidden) {
    std::vector<Integer> Ids;
    for (Integer i = 0; i < Shown; ++i)
        Ids.push_back(i);
    if (Hidden > 0) Ids.insert(Ids.begin() + Hidden, HiddenId);
    return Ids;
}

TImageList* MakeImages(TComponent* Owner) {
    auto* Images = Create<TImageList>(Owner);
    for (const TColor C : ImageColours) {
        auto* B = Create<TBitmap>();
        B->SetPixelFormat(pf24bit);
        B->SetSize(16, 16);
        B->Canvas()->Brush()->SetColor(C);
        B->Canvas()->FillRect(TRect(0, 0, 16, 16));
        Images->Add(B, nullptr);
        Free(B);
    }
    return Images;
}

std::string SetupName(const TSetup& S) {
    const std::string Place = S.Hidden == 1   ? "before the selection"
                              : S.Hidden == 3 ? "inside the selection"
                              : S.Hidden == 4 ? "right after the selection"
                                              : "far after the selection";
    return "real column " + std::to_string(S.Hidden) + " hidden " + Place +
           (S.Select == TSelect::Rectangle ? ", a selected rectangle" : ", selected columns");
}

std::vector<TSetup> Setups() {
    std::vector<TSetup> All;
    for (const TSelect Select : {TSelect::Rectangle, TSelect::Columns})
        for (const Integer Hidden : {1, 3, 4, 6})
            All.push_back({Hidden, Select});
    return All;
}

TBitmap* Screenshot(THiddenColumnsGrid* G) {
    auto* Shot = Create<TBitmap>();
    Shot->SetSize(G->Width(), G->Height());
    G->PaintTo(Shot->Canvas()->Handle(), 0, 0);
    return Shot;
}

// Whether the rectangle holds a pixel of the selection's text colour.
bool HasSelectionTextColour(TBitmap* Shot, const TRect& R) {
    for (Integer y = R.Top; y < R.Bottom; ++y)
        for (Integer x = R.Left; x < R.Right; ++x) {
            const TColor P = Shot->Canvas()->Pixels(x, y);
            if (GetBValue(P) >= 0xC0 && GetRValue(P) < 0x40 && GetGValue(P) < 0x40) return true;
        }
    return false;
}

TEST_F(PaintHiddenColumnsTest, EveryCellRightOfAHiddenColumnIsPaintedAsTheSameGridWithoutIt) {
    TImageList* Images = MakeImages(Form);
    Show();
    for (const TSetup& S : Setups()) {
        SCOPED_TRACE(SetupName(S));
        auto* Want = Create<THiddenColumnsGrid>(Form);
        auto* Got = Create<THiddenColumnsGrid>(Form);
        Prepare(Want, Form, Images, IdsWith(0), TSetup{0, S.Select});
        Prepare(Got, Form, Images, IdsWith(S.Hidden), S);
        ASSERT_EQ(Got->ColCount(), Shown);
        ASSERT_EQ(Got->NumHiddenColumns(), 1);
        ASSERT_EQ(Got->Selection(), Want->Selection());
        Got->SetFocus();
        TBitmap* GotShot = Screenshot(Got);
        Want->SetFocus();
        TBitmap* WantShot = Screenshot(Want);
        for (Integer r = RowPlain; r < Rows; ++r)
            for (Integer d = 1; d < Shown; ++d) {
                const TRect Cell = Want->CellRect(d, r);
                ASSERT_EQ(Got->CellRect(d, r), Cell) << "column " << d << ", " << RowKinds[r];
                Integer Differ = 0;
                TPoint First(-1, -1);
                for (Integer y = Cell.Top; y < Cell.Bottom; ++y)
                    for (Integer x = Cell.Left; x < Cell.Right; ++x)
                        if (GotShot->Canvas()->Pixels(x, y) != WantShot->Canvas()->Pixels(x, y)) {
                            if (Differ++ == 0) First = TPoint(x, y);
                        }
                EXPECT_EQ(Differ, 0) << RowKinds[r] << " in column " << d << " differs first at (" << First.X
                                     << ", " << First.Y << ")";
            }
        // The oracle itself paints the selection: background and rich text.
        for (Integer d = 1; d < Shown; ++d) {
            const bool InSelection = d == 2 || d == 3;
            const TRect Rich = Want->CellRect(d, RowRich);
            EXPECT_EQ(WantShot->Canvas()->Pixels(Rich.Right - 3, Rich.Bottom - 3) == Selected, InSelection)
                << "column " << d;
            EXPECT_EQ(HasSelectionTextColour(WantShot, Rich), InSelection) << "column " << d;
        }
        Free(GotShot);
        Free(WantShot);
        Free(Got);
        Free(Want);
    }
}

TEST_F(PaintHiddenColumnsTest, APrintedGridWithAHiddenColumnPrintsAsTheSameGridWithoutIt) {
    TImageList* Images = MakeImages(Form);
    for (const Integer Hidden : {1, 3, 6}) {
        SCOPED_TRACE("real column " + std::to_string(Hidden) + " hidden");
        auto* Want = Create<THiddenColumnsGrid>(Form);
        auto* Got = Create<THiddenColumnsGrid>(Form);
        Prepare(Want, Form, Images, IdsWith(0), TSetup{0, TSelect::Rectangle});
        Prepare(Got, Form, Images, IdsWith(Hidden), TSetup{Hidden, TSelect::Rectangle});
        TBitmap* WantPage = WhiteCanvasBitmap(794, 1123);
        TBitmap* GotPage = WhiteCanvasBitmap(794, 1123);
        Want->PrintPreview(WantPage->Canvas(), TRect(0, 0, 794, 1123));
        Got->PrintPreview(GotPage->Canvas(), TRect(0, 0, 794, 1123));
        Integer Differ = 0, Ink = 0;
        TPoint First(-1, -1);
        for (Integer y = 0; y < 1123; ++y)
            for (Integer x = 0; x < 794; ++x) {
                const TColor W = WantPage->Canvas()->Pixels(x, y);
                if (W != clWhite) ++Ink;
                if (GotPage->Canvas()->Pixels(x, y) != W && Differ++ == 0) First = TPoint(x, y);
            }
        EXPECT_GT(Ink, 0);
        EXPECT_EQ(Differ, 0) << "first at (" << First.X << ", " << First.Y << ")";
        Free(GotPage);
        Free(WantPage);
        Free(Got);
        Free(Want);
    }
}

} // namespace paint_hidden_columns
