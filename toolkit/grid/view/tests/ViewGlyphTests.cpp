// Check boxes and radio buttons of the string grid in its control styles.

#include "ViewTestSupport.h"

#include "graphics/Graphic.h"
#include "grid/GridUnit.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace ZirOvararIzaz;

namespace {

// A copy of a canvas, stored row by row: (X, Y) is at Y * W + X. At does not check its arguments,
// so they must lie within W and H. Comparing the sizes as well keeps pictures of different shapes
// from counting as equal.
struct TPixels {
    Integer W = 0, H = 0;
    std::vector<TColor> P;
    TColor At(Integer X, Integer Y) const { return P[Y * W + X]; }
    bool operator==(const TPixels& O) const { return W == O.W && H == O.H && P == O.P; }
};

// What a drawing leaves on a magenta 48 x 48 canvas (a colour no glyph
// uses).
constexpr TColor Back = clFuchsia;

// Runs the drawing on a fresh canvas filled with Back and copies all its pixels, so two results
// differ only by what the callbacks drew. What falls outside W x H is lost; a larger drawing has
// to pass its own size.
TPixels Render(const std::function<void(TCanvas*)>& Draw, Integer W = 48, Integer H = 48) {
    TBitmap Bmp;
    Bmp.SetSize(W, H);
    Bmp.Canvas()->Brush()->SetColor(Back);
    Bmp.Canvas()->FillRect(TRect(0, 0, W, H));
    Draw(Bmp.Canvas());
    TPixels Out{W, H, {}};
    for (Integer y = 0; y < H; ++y)
        for (Integer x = 0; x < W; ++x) Out.P.push_back(Bmp.Canvas()->Pixels(x, y));
    return Out;
}

// The smallest rectangle holding every pixel drawn.
TRect Extent(const TPixels& Px) {
    // Starts inside out, so that the first drawn pixel sets all four edges. An empty drawing
    // leaves it that way, with Right and Bottom at -1.
    TRect R(Px.W, Px.H, -1, -1);
    for (Integer y = 0; y < Px.H; ++y)
        for (Integer x = 0; x < Px.W; ++x)
            if (Px.At(x, y) != Back) {
                // Right and Bottom lie one past the last drawn pixel, so Width and Height are
                // pixel counts: ink from x = 9 to x = 30 gives 9 and 31, a width of 22.
                R.Left = std::min(R.Left, x), R.Top = std::min(R.Top, y);
                R.Right = std::max(R.Right, x + 1), R.Bottom = std::max(R.Bottom, y + 1);
            }
    return R;
}

} // namespace

TEST_F(ViewTest, EveryCheckAndRadioPictureIsASixteenPixelSquare) {
    for (const char16_t* Kind : {u"ZOICHK0", u"ZOIRAD0"})
        for (char16_t i = u'1'; i <= u'8'; ++i) {
            // The digit is appended as a character, giving names from ZOICHK01 to ZOICHK08 and
            // likewise for ZOIRAD. The failure messages print its character code, so 49 means
            // picture 1.
            const String Name = String(Kind) + i;
            const TResourceEntry* Entry = GridResourceInstance()->Find(Name.c_str());
            ASSERT_NE(Entry, nullptr) << int(i);
            TBitmap Bmp;
            TBytesStream Data(TBytes(Entry->Data.begin(), Entry->Data.end()));
            Bmp.LoadFromStream(&Data);
            EXPECT_EQ(Bmp.Width(), 16) << int(i);
            EXPECT_EQ(Bmp.Height(), 16) << int(i);
        }
}

TEST_F(ViewTest, AGrayedBoxShowsMixedOnlyInTheFrameControlStyles) {
    struct TCase {
        ZirOvararIzaz::TControlStyle Style;
        bool MixedShown;
    };
    for (TCase C : {TCase{csClassic, true}, TCase{csFlat, true}, TCase{csTheme, true}, TCase{csWinXP, false},
                    TCase{csDOV, false}}) {
        auto Box = [&](TCheckBoxState State) {
            // The plain checked argument stays false for all three states, so any difference
            // between the pictures comes from State.
            return Render([&](TCanvas* Cv) { Grid->DrawCheck(Cv, TRect(4, 4, 24, 24), false, true, false, C.Style, true, State); });
        };
        const TPixels Grayed = Box(cbGrayed), Unchecked = Box(cbUnchecked), Checked = Box(cbChecked);
        EXPECT_NE(Unchecked, Checked) << C.Style;
        // Where the mixed state is not shown, a grayed box has to match the unchecked one pixel
        // for pixel; where it is shown, the two must differ.
        EXPECT_EQ(Grayed == Unchecked, !C.MixedShown) << C.Style;
        EXPECT_NE(Grayed, Checked) << C.Style;
    }
}

TEST_F(ViewTest, TheThemedStyleDrawsTheClassicGlyphs) {
    for (bool Checked : {false, true}) {
        auto Box = [&](ZirOvararIzaz::TControlStyle S) {
            return Render([&](TCanvas* Cv) {
                Grid->DrawCheck(Cv, TRect(0, 0, 20, 20), Checked, true, false, S, false, cbUnchecked);
                // The unchecked button is asked for with -2, because -1 has a meaning of its own:
                // it picks the item by the cell's text. The radio button lies below the check box,
                // so one picture compares both.
                Grid->DrawRadio(Cv, TRect(0, 24, 48, 44), 1, Checked ? 0 : -2, true, false, nullptr, false, 1, 1, S, 1, false);
            });
        };
        EXPECT_EQ(Box(csTheme), Box(csClassic));
    }
}

TEST_F(ViewTest, AClassicBoxAtScaleOneAndAHalfWithSizeFifteenIsTwentyTwoPixels) {
    Grid->ControlLook()->SetCheckSize(15);
    // 15 * 1.5 is 22.5, and the box is expected to come out at 22 pixels, not 23.
    Grid->SetDPIScaleValue(1.5f);
    const TRect E = Extent(Render([&](TCanvas* Cv) {
        Grid->DrawCheck(Cv, TRect(0, 0, 40, 40), true, true, false, csClassic, false, cbUnchecked);
    }));
    EXPECT_EQ(E.Width(), 22);
    EXPECT_EQ(E.Height(), 22);
    EXPECT_EQ(E.Left, 9); // centred: (40 - 22) / 2
}

TEST_F(ViewTest, ReadOnlyBoxesKeepTheirEnabledLookOnRequest) {
    for (ZirOvararIzaz::TControlStyle S : {csClassic, csWinXP, csDOV, csBorland}) {
        auto Draw = [&](bool Enabled) {
            return Render([&](TCanvas* Cv) {
                Grid->DrawCheck(Cv, TRect(2, 2, 18, 18), true, Enabled, false, S, false, cbUnchecked);
                // The box takes an enabled flag but the radio button a read-only one, hence the
                // negation.
                Grid->DrawRadio(Cv, TRect(0, 20, 48, 40), 1, 0, true, !Enabled, nullptr, false, 1, 1, S, 1, false);
            });
        };
        // The setting is first off, which proves that these styles have a disabled look at all;
        // only then does the equality with the setting on say something.
        Grid->ControlLook()->SetNoDisabledCheckRadioLook(false);
        EXPECT_NE(Draw(false), Draw(true)) << S;
        Grid->ControlLook()->SetNoDisabledCheckRadioLook(true);
        EXPECT_EQ(Draw(false), Draw(true)) << S;
    }
}

TEST_F(ViewTest, ARadioGroupChecksTheItemWhoseTextIsTheCellText) {
    auto Items = std::make_unique<TStringList>();
    Items->Add(u"A");
    Items->Add(u"B");
    Items->Add(u"C");
    for (ZirOvararIzaz::TControlStyle S : {csClassic, csWinXP, csBorland})
        for (bool Horizontal : {false, true}) {
            // An index of -1 makes the grid look up the text of cell (1, 1) among the items. With
            // "B" in the cell this must equal asking for index 1. With "Z" no item matches, and
            // the result equals index 7, which is past the three items.
            auto Group = [&](Integer CheckedIndex) {
                return Render(
                    [&](TCanvas* Cv) {
                        Grid->DrawRadio(Cv, TRect(0, 0, 120, 60), 3, CheckedIndex, Horizontal, false, Items.get(),
                                        false, 1, 1, S, 1, false);
                    },
                    120, 60);
            };
            Grid->SetCells(1, 1, u"B");
            EXPECT_EQ(Group(-1), Group(1)) << S << Horizontal;
            EXPECT_NE(Group(-1), Group(0)) << S << Horizontal;
            Grid->SetCells(1, 1, u"Z");
            EXPECT_EQ(Group(-1), Group(7)) << S << Horizontal; // none checked
        }
}

TEST_F(ViewTest, RadioItemsStackAtTheRowStepAndNoCountDrawsNothing) {
    // Unlabelled vertical items are centred and one row step (16 for the
    // pictures, more than the text height here) apart.
    const Integer Step = std::max(16, Grid->Canvas()->TextHeight(u"gh"));
    const TPixels Two = Render([&](TCanvas* Cv) {
        Grid->DrawRadio(Cv, TRect(0, 0, 48, 48), 2, 0, false, false, nullptr, false, 1, 1, csWinXP, 1, false);
    });
    const TPixels One = Render([&](TCanvas* Cv) {
        // A single unchecked button drawn one step lower stands in for the second item of the pair
        // above, whose first item is the checked one.
        Grid->DrawRadio(Cv, TRect(0, Step, 48, 48), 1, -2, false, false, nullptr, false, 1, 1, csWinXP, 1, false);
    });
    // The pictures leave their first row and column to the background.
    EXPECT_EQ(Extent(Two).Left, (48 - 16) / 2 + 1);
    EXPECT_EQ(Extent(Two).Bottom, Extent(One).Bottom);
    // The picture starts 2 pixels below the top of its rectangle and its own first row is blank;
    // with a step of 16 the first ink is on row 19.
    EXPECT_EQ(Extent(One).Top, Step + 2 + 1);
    // A count of zero has to leave the canvas exactly as an empty callback does, even though an
    // item index is given.
    EXPECT_EQ(Render([&](TCanvas* Cv) {
                  Grid->DrawRadio(Cv, TRect(0, 0, 48, 48), 0, 0, true, false, nullptr, false, 1, 1, csClassic, 1, false);
              }),
              Render([](TCanvas*) {}));
}

// A header offering a filter shows the grid's own funnel at its right edge
// when the program gave no filter glyph, on the fixed colour.
TEST_F(ViewTest, AFilterButtonWithoutAGlyphOfItsOwnShowsTheGridsFunnel) {
    Show();
    Grid->SetBounds(0, 0, 300, 120);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetDefaultColWidth(60);
    ASSERT_TRUE(Grid->FilterDropDown()->Glyph() == nullptr || Grid->FilterDropDown()->Glyph()->Empty());
    bool Offered = false;
    // The handler reads Offered by reference, so the same handler first offers nothing and later
    // one value for column 2. That keeps the two pictures alike in everything but the offer.
    Grid->OnGetColumnFilter = [&](TObject*, Integer Column, TStrings* Values) {
        if (Offered && Column == 2) Values->Add(u"odd");
    };
    // Paints the whole grid into a bitmap and keeps the rightmost 16 pixels of the header cell of
    // column 2, the part where the funnel is expected.
    auto Header = [&] {
        TBitmap Bmp;
        Bmp.SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(Bmp.Canvas()->Handle(), 0, 0);
        const TRect R = Grid->CellRect(2, 0);
        std::vector<TColor> Strip;
        for (Integer y = R.Top; y < R.Bottom; ++y)
            for (Integer x = R.Right - 16; x < R.Right; ++x) Strip.push_back(Bmp.Canvas()->Pixels(x, y));
        return Strip;
    };
    const std::vector<TColor> Plain = Header();
    Offered = true;
    // Offered is a local variable of the test, so the grid gets no notice of its change and is
    // told to redraw.
    Grid->Invalidate();
    const std::vector<TColor> WithFilter = Header();
    EXPECT_NE(WithFilter, Plain);
    EXPECT_NE(std::count(WithFilter.begin(), WithFilter.end(), clBlack), 0);
    // The bitmap's white around the funnel is transparent: the header's own
    // colour shows there.
    EXPECT_EQ(std::count(WithFilter.begin(), WithFilter.end(), clWhite), std::count(Plain.begin(), Plain.end(), clWhite));
}
