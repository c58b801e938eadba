// A saved column layout reads back as it was saved, whatever the columns
// went through before: moves, count changes large and small, columns put in
// or taken out by the grid or through its items, hidden columns and column
// streams loaded in between.

#include "ColumnGridTestSupport.h"
#include "rtl/Stream.h"
#include "rtltesting/TestFiles.h"

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// A column is known by the name in its row-1 cell, given when it first
// shows up.
class TNamedColumns {
public:
    explicit TNamedColumns(TTestColumnGrid* G) : FGrid(G) {}
    void NameNewOnes() {
        for (Integer c = 0; c < FGrid->AllColCount(); ++c)
            if (FGrid->AllCells(c, 1).empty()) FGrid->SetAllCells(c, 1, u"c" + IntToStr(FNext++));
    }
    // Every column's name from left to right over all columns, the hidden
    // ones in brackets.
    std::string Arrangement() const {
        std::string Text;
        for (Integer c = 0; c < FGrid->AllColCount(); ++c) {
            const std::string Name = Utf8(FGrid->AllCells(c, 1));
            Text += FGrid->IsHiddenColumn(c) ? "[" + Name + "] " : Name + " ";
        }
        return Text;
    }

private:
    TTestColumnGrid* FGrid;
    Integer FNext = 0;
};

// The settings of every item that a column stream carries and that a test
// can see at once: header and width, position by position.
std::string ItemsText(TTestColumnGrid* G) {
    std::string Text;
    for (Integer i = 0; i < G->Columns()->Count(); ++i)
        Text += Utf8(G->Columns()->Items(i)->Header()) + ":" +
                std::to_string(G->Columns()->Items(i)->Width()) + " ";
    return Text;
}

} // namespace

class ColumnLayoutRoundTripTest : public ColumnGridTest {
protected:
    // One random step of a program or a user changing the columns; returns
    // what it did, for the failure message.
    std::string Step(TTestColumnGrid* G, std::mt19937& Random) {
        const Integer Fixed = G->FixedCols();
        auto Pick = [&Random](Integer Low, Integer High) {
            return High <= Low ? Low : Low + Integer(Random() % unsigned(High - Low + 1));
        };
        switch (Random() % 10) {
        case 0:
        case 1: {
            const Integer From = Pick(Fixed, G->ColCount() - 1), To = Pick(Fixed, G->ColCount() - 1);
            G->MoveColumn(From, To);
            return "move " + std::to_string(From) + " " + std::to_string(To) + "; ";
        }
        case 2: {
            // Far down or far up, now and then.
            const Integer Now = G->ColCount();
            const Integer Count =
                Random() % 3 == 0 ? Pick(Fixed + 1, Fixed + 2) : Pick(Fixed + 1, 2 * Now + 4);
            G->SetColCount(Count);
            return "count " + std::to_string(Count) + "; ";
        }
        case 3: {
            const Integer At = Pick(0, G->AllColCount()), Count = Pick(1, 3);
            G->InsertCols(At, Count);
            return "insert " + std::to_string(At) + " " + std::to_string(Count) + "; ";
        }
        case 4: {
            if (G->ColCount() <= Fixed + 2) return "";
            const Integer At = Pick(Fixed, G->AllColCount() - 1);
            G->RemoveCols(At, 1);
            return "remove " + std::to_string(At) + "; ";
        }
        case 5:
            G->Columns()->Add();
            return "add item; ";
        case 6: {
            if (G->ColCount() <= Fixed + 2) return "";
            const Integer At = Pick(Fixed, G->Columns()->Count() - 1);
            if (G->IsHiddenColumn(At)) return "";
            Free(G->Columns()->Items(At));
            return "free item " + std::to_string(At) + "; ";
        }
        case 7: {
            if (G->ColCount() <= Fixed + 2) return "";
            const Integer Column = Pick(Fixed, G->AllColCount() - 1);
            G->HideColumn(Column);
            return "hide " + std::to_string(Column) + "; ";
        }
        case 8: {
            const Integer Column = Pick(0, G->AllColCount() - 1);
            G->UnHideColumn(Column);
            return "show " + std::to_string(Column) + "; ";
        }
        default: {
            // The grid's own column settings stream, loaded back.
            TMemoryStream Stream;
            G->SaveColumnsToStream(Stream);
            Stream.SetPosition(0);
            G->LoadColumnsFromStream(Stream);
            return "stream; ";
        }
        }
    }
    // Some moves of the user's, after a layout was saved.
    static void Scramble(TTestColumnGrid* G, std::mt19937& Random) {
        const Integer Fixed = G->FixedCols();
        const Integer Movable = G->ColCount() - Fixed;
        for (int i = 0; i < 4 && Movable > 1; ++i)
            G->MoveColumn(Fixed + Integer(Random() % unsigned(Movable)),
                          Fixed + Integer(Random() % unsigned(Movable)));
    }
    TTempFolder Folder;
};

// Seeded chains of column edits; after each, the layout is saved in every
// form, the user moves columns, and the layout is read back: the columns
// stand as saved, the hidden ones still hidden. A column stream read back
// right away gives every item its settings again and moves no column.
TEST_F(ColumnLayoutRoundTripTest, ASavedLayoutReadsBackAsSavedWhateverTheColumnsWentThrough) {
    const TRegistryFolder Registry(Folder);
    const String Ini = Folder / u"cols.ini";
    struct TForm {
        const char* Name;
        std::function<void(TTestColumnGrid*)> Save, Load;
    };
    String State;
    const TForm Forms[] = {
        {"column items' INI positions", [&](TTestColumnGrid* G) { G->SaveColumnPositions(Ini, u"Cols"); },
         [&](TTestColumnGrid* G) { G->LoadColumnPositions(Ini, u"Cols"); }},
        {"registry positions",
         [](TTestColumnGrid* G) {
             G->ColumnSize()->SetLocation(clRegistry);
             G->SaveColPositions();
         },
         [](TTestColumnGrid* G) {
             G->ColumnSize()->SetLocation(clRegistry);
             G->LoadColPositions();
         }},
        {"state string", [&](TTestColumnGrid* G) { State = G->ColumnStatesToString(); },
         [&](TTestColumnGrid* G) { G->StringToColumnStates(State); }},
    };
    for (int Seed = 0; Seed < 24; ++Seed) {
        std::mt19937 Random(Seed);
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetRowCount(3);
        G->SetColCount(3 + Seed % 4);
        G->SetFixedCols(Seed % 2);
        G->ColumnSize()->SetKey(u"Software\\Vandrel\\RoundTrip");
        G->ColumnSize()->SetSection(u"Cols" + IntToStr(Seed));
        TNamedColumns Names(G);
        Names.NameNewOnes();
        std::string Steps;
        for (int i = 0; i < 24 && !HasFailure(); ++i) {
            Steps += Step(G, Random);
            Names.NameNewOnes();
            for (Integer c = 0; c < G->AllColCount(); ++c)
                ASSERT_FALSE(G->AllCells(c, 1).empty()) << "seed " << Seed << ": " << Steps << "column " << c;
            const std::string Items = ItemsText(G), Before = Names.Arrangement();
            {
                TMemoryStream Stream;
                G->SaveColumnsToStream(Stream);
                Stream.SetPosition(0);
                G->LoadColumnsFromStream(Stream);
            }
            ASSERT_EQ(ItemsText(G), Items) << "seed " << Seed << ": " << Steps << "column stream";
            ASSERT_EQ(Names.Arrangement(), Before) << "seed " << Seed << ": " << Steps << "column stream";
            for (const TForm& F : Forms) {
                const std::string Saved = Names.Arrangement();
                F.Save(G);
                Scramble(G, Random);
                try {
                    F.Load(G);
                } catch (const Exception& E) {
                    FAIL() << "seed " << Seed << ": " << Steps << F.Name << ": " << Utf8(E.Message());
                }
                ASSERT_EQ(Names.Arrangement(), Saved) << "seed " << Seed << ": " << Steps << F.Name;
            }
        }
        Free(G);
    }
}

// Thousands of columns, one moved, cut down to two and grown far past the
// first count: the new columns' default places follow the count, and the
// order saved through the column items reads back.
TEST_F(ColumnLayoutRoundTripTest, AnOrderSavedAfterTheCountFellAndGrewFarReadsBack) {
    const String Ini = Folder / u"cols.ini";
    Grid->SetRowCount(3);
    Grid->SetColCount(4000);
    Grid->MoveColumn(3999, 1);
    Grid->SetColCount(2);
    Grid->SetColCount(16000);
    Grid->MoveColumn(15999, 1);
    TNamedColumns Names(Grid);
    Names.NameNewOnes();
    const std::string Saved = Names.Arrangement();
    Grid->SaveColumnPositions(Ini, u"Cols");
    std::mt19937 Random(7);
    Scramble(Grid, Random);
    ASSERT_NE(Names.Arrangement(), Saved);
    Grid->LoadColumnPositions(Ini, u"Cols");
    EXPECT_EQ(Names.Arrangement(), Saved);
    for (Integer i = 0; i < Grid->Columns()->Count(); i += 1000)
        EXPECT_LT(Grid->Columns()->Items(i)->DefIdx(), 16000) << "item " << i;
}
