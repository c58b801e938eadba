// Column items and the column collection: initial settings, change effects,
// copies, streaming defaults, the look a new column takes over, and the
// reorganisation by default positions.

#include "ColumnGridTestSupport.h"

#include "graphics/DeviceContext.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "rtltesting/ExceptionMessage.h"

namespace {

// The pointer belongs to the collection, so a test may keep it only while that item exists. An
// index past the end raises the list error checked in the first test.
TGridColumnItem* Item(TVarErozidOvur* G, Integer i) { return G->Columns()->Items(i); }

} // namespace

TEST_F(ColumnGridTest, ItemsStartWithTheirInitialSettings) {
    // One item per grid column is what lets these tests use the same number as item index and
    // column index.
    ASSERT_EQ(Grid->Columns()->Count(), Grid->ColCount());
    TGridColumnItem* I = Item(Grid, 1);
    EXPECT_EQ(I->CheckTrue(), u"Y");
    EXPECT_EQ(I->CheckFalse(), u"N");
    EXPECT_EQ(I->DropDownCount(), 8);
    EXPECT_EQ(I->SpinStep(), 1);
    EXPECT_EQ(I->ButtonWidth(), 24);
    EXPECT_EQ(I->ButtonHeight(), 18);
    EXPECT_EQ(I->BorderPen()->Color(), clSilver);
    EXPECT_EQ(I->PrintBorderPen()->Color(), clBlack);
    EXPECT_EQ(I->PrintBorders(), (TCellBorders{cbTop, cbLeft, cbRight, cbBottom}));
    EXPECT_TRUE(I->Borders().Empty());
    EXPECT_EQ(I->PrintColor(), clWhite);
    EXPECT_TRUE(I->PrintBorderCustom());
    EXPECT_TRUE(I->PrintFontCustom());
    EXPECT_EQ(I->StyleElements(), (TStyleElements{seFont, seClient, seBorder}));
    EXPECT_EQ(I->ColumnPopupType(), cpFixedCellsRClick);
    EXPECT_EQ(I->Color(), Grid->Color());
    EXPECT_EQ(I->Font()->Name(), Grid->Font()->Name());
    EXPECT_EQ(I->Width(), Grid->ColWidths(1));
    EXPECT_EQ(I->DisplayName(), u"Column 1");
    I->SetName(u"Depth");
    // Without a name the item shows "Column 1"; with one it shows the index and the name together.
    EXPECT_EQ(I->DisplayName(), u"Col 1: Depth");
    EXPECT_EQ(Grid->ColumnByName(u"Depth"), I);
    // The lookup is case-sensitive and answers a miss with null instead of an exception.
    EXPECT_EQ(Grid->ColumnByName(u"depth"), nullptr);
    EXPECT_EQ(Grid->GetVersionString(), u"3.2.0.3 Jun, 2021");
    EXPECT_EQ(&FindClass(u"TGridColumnItem"), &TGridColumnItem::StaticClassInfo());
    EXPECT_EQ(&FindClass(u"TVarErozidOvur"), &TVarErozidOvur::StaticClassInfo());
    EXPECT_EQ(MessageOf([&] { Grid->Columns()->Items(99); }), u"List index out of bounds (99)");
}

// Only a change into or out of edDataCheckBox has to repaint. Setting the same editor again must
// not, even when it is the check box.
TEST_F(ColumnGridTest, OnlyTheDataCheckBoxEditorRepaints) {
    struct Case {
        TEditorType From, To;
        bool Repaints;
    };
    const Case Cases[] = {{edNormal, edComboList, false},
                          {edNormal, edDataCheckBox, true},
                          {edDataCheckBox, edNormal, true},
                          {edDataCheckBox, edDataCheckBox, false}};
    for (const Case& C : Cases) {
        TGridColumnItem* I = Item(Grid, 2);
        I->SetEditor(C.From);
        // Moving to the starting editor can itself repaint, because the item keeps the editor from
        // the previous case. The counter is therefore cleared after that step, so just the tested
        // change is counted.
        Grid->Repaints = 0;
        I->SetEditor(C.To);
        // Whether a repaint happened is compared, not how many, so extra repaints in one change do
        // not fail the test.
        EXPECT_EQ(Grid->Repaints > 0, C.Repaints) << C.From << " -> " << C.To;
    }
}

TEST_F(ColumnGridTest, ANewColumnTakesThePredecessorsLookButTheGridsFont) {
    // With one fixed column the first added item copies the fixed column's.
    Grid->SetColCount(1);
    ASSERT_EQ(Grid->Columns()->Count(), 1);
    TGridColumnItem* Fixed = Item(Grid, 0);
    // Each setting below gets a value other than its initial one, so the checks can tell a copied
    // setting from an untouched one.
    Fixed->SetAlignment(taCenter);
    Fixed->SetEditor(edFloat);
    Fixed->SetReadOnly(true);
    Fixed->SetHeader(u"Name");
    Fixed->SetColor(clYellow);
    Fixed->Font()->SetHeight(-20);
    Fixed->ComboItems()->Add(u"a");
    Fixed->SetColumnPopupType(cpAllCellsLClick);
    // Growing from one column to three adds items 1 and 2 in one call, and both are checked, so
    // the look has to reach the second new item as well as the first.
    Grid->SetColCount(3);
    ASSERT_EQ(Grid->Columns()->Count(), 3);
    for (Integer i = 1; i < 3; ++i) {
        TGridColumnItem* I = Item(Grid, i);
        EXPECT_EQ(I->Alignment(), taCenter);
        EXPECT_EQ(I->Editor(), edFloat);
        EXPECT_TRUE(I->ReadOnly());
        // From here on the checks cover what is not taken over: the header, combo items and popup
        // type start fresh, while colour and font come from the grid, not from the yellow fixed
        // column.
        EXPECT_EQ(I->Header(), u"");
        EXPECT_EQ(I->Color(), Grid->Color());
        EXPECT_EQ(I->Font()->Height(), Grid->Font()->Height());
        EXPECT_EQ(I->ComboItems()->Count(), 0);
        EXPECT_EQ(I->ColumnPopupType(), cpFixedCellsRClick);
        // Default positions stay distinct.
        EXPECT_EQ(I->DefIdx(), i);
    }
}

TEST_F(ColumnGridTest, AssignCopiesEverythingAssignVisualsLeavesFourSettings) {
    TGridColumnItem* Source = Item(Grid, 1);
    Source->SetColumnPopupType(cpNormalCellsLClick);
    Source->SetPrintBorderCustom(false);
    Source->SetPrintFontCustom(false);
    Source->SetStyleElements(TStyleElements{seFont});
    Source->SetHeader(u"Depth");
    Source->SetEditMask(u"90-LLL-0000");
    Source->SetDefIdx(7);
    // The width is set on the grid column, not on the item, so Assign has to pick up the live 77
    // for the copy's stored width.
    Grid->SetColWidths(1, 77);

    TGridColumnItem* Copy = Item(Grid, 2);
    Copy->Assign(Source);
    EXPECT_EQ(Copy->ColumnPopupType(), cpNormalCellsLClick);
    EXPECT_FALSE(Copy->PrintBorderCustom());
    EXPECT_FALSE(Copy->PrintFontCustom());
    EXPECT_EQ(Copy->StyleElements(), TStyleElements{seFont});
    EXPECT_EQ(Copy->Header(), u"Depth");
    EXPECT_EQ(Copy->DefIdx(), 7);
    // The width is stored, no grid column changes.
    EXPECT_EQ(Copy->StoredWidth(), 77);
    EXPECT_NE(Grid->ColWidths(2), 77);

    TGridColumnItem* Visual = Item(Grid, 3);
    // The popup type, both print flags and the style elements keep their initial values, and the
    // header stays empty. The edit mask and the default position do come over.
    Visual->AssignVisuals(Source);
    EXPECT_EQ(Visual->ColumnPopupType(), cpFixedCellsRClick);
    EXPECT_TRUE(Visual->PrintBorderCustom());
    EXPECT_TRUE(Visual->PrintFontCustom());
    EXPECT_EQ(Visual->StyleElements(), (TStyleElements{seFont, seClient, seBorder}));
    EXPECT_EQ(Visual->Header(), u"");
    EXPECT_EQ(Visual->EditMask(), u"90-LLL-0000");
    EXPECT_EQ(Visual->DefIdx(), 7);

    // Another class of source is ignored.
    TFont Other;
    Visual->Assign(&Other);
    Visual->AssignVisuals(&Other);
    EXPECT_EQ(Visual->EditMask(), u"90-LLL-0000");
}

// The scale is 144 / 96 = 1.5, so a grid font height of -18 gives the new item -18 / 1.5 = -12.
// Taking over -18 unchanged would mix a scaled size into the item's unscaled settings.
TEST_F(ColumnGridTest, ANewColumnsFontIsBroughtBackToTheDesignedSizeOnALargerScale) {
    SetScreenPixelsPerInch(144);
    Show();
    // The grid keeps the scale it had when shown, even after the screen value goes back to 96; the
    // assertion below confirms this before the font is tested.
    SetScreenPixelsPerInch(96);
    ASSERT_FLOAT_EQ(Grid->DPIScale(), 1.5f);
    Grid->Font()->SetHeight(-18);
    Grid->SetColCount(Grid->ColCount() + 1);
    EXPECT_EQ(Item(Grid, Grid->ColCount() - 1)->Font()->Height(), -12);
}

TEST_F(ColumnGridTest, ButtonHeightIsStreamedOnlyWhenNotEighteen) {
    auto* Source = Create<TVarErozidOvur>(Form);
    auto Write = [&](TMemoryStream& Stream) {
        WriteComponent(Stream, Source);
        // Writing leaves the position at the end of the stream, so it is rewound for the
        // conversion to text to read from the start.
        Stream.SetPosition(0);
    };
    auto Text = [&] {
        TMemoryStream Stream;
        Write(Stream);
        return ObjectBinaryToText(Stream);
    };
    // The search covers the text of the whole component, so this holds only while every item still
    // has the height 18.
    EXPECT_EQ(Text().find(u"ButtonHeight"), String::npos);
    Source->Columns()->Items(2)->SetButtonHeight(16);
    EXPECT_NE(Text().find(u"ButtonHeight = 16"), String::npos);
    // Other ordinal settings are written whatever their value.
    EXPECT_NE(Text().find(u"DropDownCount = 8"), String::npos);
}

TEST_F(ColumnGridTest, TypedCellAccessAndTheSpareItem) {
    TGridColumnItem* I = Item(Grid, 2);
    I->SetFloats(1, 2.5);
    EXPECT_DOUBLE_EQ(Grid->Floats(2, 1), 2.5);
    I->SetInts(2, 42);
    // The typed setters write to the same cell that Rows reads as text, so the integer 42 comes
    // back as the string "42".
    EXPECT_EQ(I->Rows(2), u"42");
    I->SetRows(3, u"abc");
    EXPECT_EQ(MessageOf([&] { I->Ints(3); }), u"Cell does not contain integer value");
    // An item without a collection stores settings only.
    std::unique_ptr<TGridColumnItem> Spare(Create<TGridColumnItem>(static_cast<TCollection*>(nullptr)));
    // No collection owns this item, which is why the test holds it in a unique_ptr. It has no grid
    // column to pass a width on to either.
    Spare->SetWidth(99);
    EXPECT_EQ(Spare->Width(), 99); // kept with the item, as its other settings
    Spare->SetHeader(u"x");
    EXPECT_EQ(Spare->Header(), u"x");
}

// DefIdx[i] is the position wanted by the column now at i. In the first case B wants 3, C wants 1
// and D wants 2, which gives A, C, D, B, E. The call must also return when positions repeat or
// fall outside 0 to 4.
TEST_F(ColumnGridTest, ResetOrganizationEndsAndOrdersStably) {
    struct Case {
        std::vector<Integer> DefIdx;
        std::vector<String> Expected; // headers of columns 0..4 afterwards
    };
    const Case Cases[] = {
        {{0, 3, 1, 2, 4}, {u"A", u"C", u"D", u"B", u"E"}},
        // Duplicates keep their present order.
        {{0, 2, 1, 1, 3}, {u"A", u"C", u"D", u"B", u"E"}},
        // Out of range values go last, in their present order.
        {{0, 99, 1, -5, 2}, {u"A", u"C", u"E", u"B", u"D"}},
    };
    for (const Case& C : Cases) {
        Grid->SetColCount(5);
        const String Names[] = {u"A", u"B", u"C", u"D", u"E"};
        for (Integer i = 0; i < 5; ++i) {
            // Cells, names and positions are all rewritten for each case, because the previous
            // case left the columns reordered.
            Grid->SetCells(i, 0, Names[i]);
            Item(Grid, i)->SetName(Names[i]);
            Item(Grid, i)->SetDefIdx(C.DefIdx[size_t(i)]);
        }
        Grid->Columns()->ResetOrganization();
        for (Integer i = 0; i < 5; ++i) {
            // The cell text and the item name are checked separately, since the grid's contents
            // and the items must move together.
            EXPECT_EQ(Grid->Cells(i, 0), C.Expected[size_t(i)]) << i;
            EXPECT_EQ(Item(Grid, i)->Name(), C.Expected[size_t(i)]) << i;
        }
    }
}

// Seeded chains of every edit that changes the items' ranks (DefIdx set
// directly, copied by Assign, items deleted, inserted or added, the column
// count changed, columns inserted or removed, another collection assigned,
// the ranks reset): after each, a new item ranks one above the largest rank
// present, whatever the edits before left.
TEST_F(ColumnGridTest, ANewColumnItemRanksAfterEveryItemWhateverChangedTheRanks) {
    auto* Other = Create<TTestColumnGrid>(Form);
    for (int Seed = 0; Seed < 40; ++Seed) {
        // The seed fixes the random choices of a chain, but the grid is not rebuilt between seeds.
        // Items that survive SetColCount(4) keep their ranks, so a failure is best repeated by
        // running from seed 0.
        std::mt19937 Random(Seed);
        auto Pick = [&Random](Integer Low, Integer High) {
            // Both ends are included: Pick(-3, 8) draws from 12 values. High must not be below
            // Low, as a span of zero would divide by zero.
            return Low + Integer(Random() % Cardinal(High - Low + 1));
        };
        TGridColumnCollection* Items = Grid->Columns();
        Grid->SetColCount(4);
        for (int Step = 0; Step < 60; ++Step) {
            const Integer N = Items->Count();
            std::string What;
            switch (Pick(0, 8)) {
            case 0: {
                // The range takes in negative ranks, duplicates and ranks beyond the item count;
                // with 4 items it runs from -3 to 8.
                const Integer I = Pick(0, N - 1), V = Pick(-3, 2 * N);
                What = "SetDefIdx " + std::to_string(I) + " " + std::to_string(V);
                Items->Items(I)->SetDefIdx(V);
                break;
            }
            case 1:
                What = "Delete";
                // Small collections are left alone, so the picks from 0 to N - 1 in later steps
                // always have an item to choose.
                if (N > 3) Items->Delete(Pick(0, N - 1));
                break;
            case 2:
                What = "Insert";
                // N itself is a valid position here and inserts after the last item.
                Items->Insert(Pick(0, N));
                break;
            case 3:
                What = "Assign an item";
                Items->Items(Pick(0, N - 1))->Assign(Items->Items(Pick(0, N - 1)));
                break;
            case 4:
                What = "SetColCount";
                Grid->SetColCount(Pick(2, 12));
                break;
            case 5:
                What = "InsertCols";
                Grid->InsertCols(Pick(1, Grid->ColCount() - 1), Pick(1, 3));
                break;
            case 6:
                What = "RemoveCols";
                // The picked index leaves out the first and the last column.
                if (Grid->ColCount() > 4) Grid->RemoveCols(Pick(1, Grid->ColCount() - 2), 1);
                break;
            case 7: {
                What = "Assign another collection";
                Other->SetColCount(Pick(2, 8));
                for (Integer i = 0; i < Other->Columns()->Count(); ++i)
                    Other->Columns()->Items(i)->SetDefIdx(Pick(-2, 20));
                // The ranks arriving here were set on the other grid, so the largest one can jump
                // up or down in a single step.
                Items->Assign(Other->Columns());
                break;
            }
            default:
                What = "SetOrganization";
                Items->SetOrganization();
            }
            // Starting at -1 makes the expected rank 0 when every item has a negative rank: with
            // -3 and -2 present, the new item gets 0, not -1.
            Integer Largest = -1;
            for (Integer i = 0; i < Items->Count(); ++i)
                Largest = std::max(Largest, Items->Items(i)->DefIdx());
            // The check itself adds an item, once per step, so the next edit starts from a
            // collection that includes it.
            ASSERT_EQ(Items->Add()->DefIdx(), Largest + 1)
                << "seed " << Seed << " step " << Step << " after " << What;
            // This bounds the growth from the item added at every step. It also drops items,
            // possibly the one with the largest rank, so the next new item must be ranked by those
            // that remain.
            if (Items->Count() > 30) Grid->SetColCount(5);
        }
    }
}
