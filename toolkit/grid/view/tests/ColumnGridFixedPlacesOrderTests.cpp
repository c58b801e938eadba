// A saved column order that takes columns into or out of the fixed places,
// at the left or the right, is one the grid's own layout moves make
// (ArrangeColumn, a column item given another index, the items put back at
// their default places): every reader applies it as those moves make it,
// and what the grid then saves reads back by every route. A user's move or
// MoveColumn still leaves the fixed places alone.

#include "ColumnGridTestSupport.h"
#include "os/RegistryIniFile.h"
#include "rtl/Exception.h"
#include "rtltesting/TestFiles.h"

#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

// Named, not anonymous: a unity build puts this file beside others with
// helpers of the same names.
namespace fixed_places {

constexpr Integer Columns = 6;
const char16_t* const RegistryKey = u"Software\\Vandrel\\FixedPlaces";

// A grid of six columns named A to F in row 1 (and headed a to f), each of
// its own width, with the given fixed columns at the left and the right.
TZirOvararIzaz* MakeGrid(bool ColumnGrid, TComponent* Owner, TWinControl* Parent, Integer Fixed,
                         Integer FixedRight) {
    TZirOvararIzaz* G = ColumnGrid ? static_cast<TZirOvararIzaz*>(Create<TTestColumnGrid>(Owner))
                                   : Create<TZirOvararIzaz>(Owner);
    G->SetParent(Parent);
    G->SetRowCount(4);
    G->SetColCount(Columns);
    G->SetFixedCols(Fixed);
    G->SetFixedRightCols(FixedRight);
    for (Integer c = 0; c < Columns; ++c) {
        if (TVarErozidOvur* V = dynamic_cast<TVarErozidOvur*>(G))
            V->Columns()->Items(c)->SetHeader(String(1, Char(u'a' + c)));
        else
            G->SetCells(c, 0, String(1, Char(u'a' + c)));
        G->SetCells(c, 1, String(1, Char(u'A' + c)));
        G->SetColWidths(c, 40 + 5 * c);
    }
    // Each item's default place, as when the grid ends loading.
    if (TVarErozidOvur* V = dynamic_cast<TVarErozidOvur*>(G)) V->Columns()->SetOrganization();
    return G;
}

TVarErozidOvur* AsColumnGrid(TZirOvararIzaz* G) {
    return dynamic_cast<TVarErozidOvur*>(G);
}

// Everything of the arrangement a reader may change: every column by its
// name and width (a hidden one's width only with HiddenWidths), hidden ones
// in parentheses, those in the fixed places in brackets; for the column
// grid, each item's header beside its column's. And the state the grid
// saves.
std::string Layout(TZirOvararIzaz* G, bool HiddenWidths = true) {
    std::string Text;
    for (Integer c = 0; c < G->AllColCount(); ++c) {
        std::string Column = Utf8(G->AllCells(c, 1));
        if (HiddenWidths || !G->IsHiddenColumn(c)) Column += std::to_string(G->AllColWidths(c));
        if (TVarErozidOvur* V = AsColumnGrid(G); V && c < V->Columns()->Count())
            Column += "/" + Utf8(V->Columns()->Items(c)->Header()) + Utf8(G->AllCells(c, 0));
        if (G->IsHiddenColumn(c))
            Column = "(" + Column + ")";
        else if (const Integer Shown = G->DisplColIndex(c);
                 Shown < G->FixedCols() || Shown >= G->ColCount() - G->FixedRightCols())
            Column = "[" + Column + "]";
        Text += Column + " ";
    }
    return Text + "saved " + Utf8(G->ColumnStatesToString());
}

// Whether the current cell stands on a normal column (or there is none).
bool CurrentOnANormalColumn(TZirOvararIzaz* G) {
    if (G->ColCount() - G->FixedCols() - G->FixedRightCols() <= 0) return true;
    return G->Col() >= G->FixedCols() && G->Col() < G->ColCount() - G->FixedRightCols();
}

// Hides the columns of the given ids on a grid in its first order, as a
// program does before it restores an order: a fixed column does not hide, so
// the fixed counts step aside while they hide.
void HideAsAProgram(TZirOvararIzaz* G, const std::vector<Integer>& Ids) {
    const Integer Fixed = G->FixedCols(), FixedRight = G->FixedRightCols();
    G->SetFixedCols(0);
    G->SetFixedRightCols(0);
    G->HideColumnSet(Ids);
    G->SetFixedCols(Fixed);
    G->SetFixedRightCols(FixedRight);
}

// A new grid with the widths the columns of G have and the same ones
// hidden, as a program makes it before it restores the order.
TZirOvararIzaz* LikeColumnsOf(TZirOvararIzaz* G, TComponent* Owner, TWinControl* Parent) {
    TZirOvararIzaz* Fresh =
        MakeGrid(AsColumnGrid(G) != nullptr, Owner, Parent, G->FixedCols(), G->FixedRightCols());
    std::vector<Integer> Hidden;
    for (Integer c = 0; c < G->AllColCount(); ++c) {
        const Integer Id = Integer(G->AllCells(c, 1)[0] - u'A');
        Fresh->SetColWidths(Id, G->AllColWidths(c));
        if (G->IsHiddenColumn(c)) Hidden.push_back(Id);
    }
    HideAsAProgram(Fresh, Hidden);
    return Fresh;
}

std::string Joined(const std::vector<Integer>& Order) {
    std::string Text;
    for (size_t k = 0; k < Order.size(); ++k)
        Text += (k ? "," : "") + std::to_string(Order[k]);
    return Text;
}

// One route a layout takes to its store and back; Write puts an order
// there by hand (with the widths of the state string), as the grid writes it.
struct TRoute {
    const char* Name;
    bool ColumnGridOnly;
    std::function<void(TZirOvararIzaz*)> Save, Load;
    std::function<void(const std::vector<Integer>& Order, const std::string& Widths, bool ColumnGrid)> Write;
};

void UseStore(TZirOvararIzaz* G, TColumnSizeLocation Location, const String& Key) {
    G->ColumnSize()->SetLocation(Location);
    G->ColumnSize()->SetKey(Key);
    G->ColumnSize()->SetSection(u"Cols");
}

std::string IniOf(const char* Prefix, const std::vector<Integer>& Order) {
    std::string Text = "[Cols]\r\n";
    for (size_t k = 0; k < Order.size(); ++k)
        Text += Prefix + std::to_string(k) + "=" + std::to_string(Order[k]) + "\r\n";
    return Text;
}

std::vector<TRoute> Routes(const TTempFolder& Folder, String& State) {
    const String Ini = Folder / u"cols.ini";
    return {
        {"state string", false, [&State](TZirOvararIzaz* G) { State = G->ColumnStatesToString(); },
         [&State](TZirOvararIzaz* G) { G->StringToColumnStates(State); },
         [&State](const std::vector<Integer>& Order, const std::string& Widths, bool) {
             State =
                 FromUtf8(std::to_string(Order.size()) + "#" + Widths + "#" + Joined(Order) + "#1,1,1,1,1,1");
         }},
        {"column items' positions", true,
         [Ini](TZirOvararIzaz* G) { AsColumnGrid(G)->SaveColumnPositions(Ini, u"Cols"); },
         [Ini](TZirOvararIzaz* G) { AsColumnGrid(G)->LoadColumnPositions(Ini, u"Cols"); },
         [Ini](const std::vector<Integer>& Order, const std::string&, bool) {
             WriteFileBytes(Ini, IniOf("CP", Order));
         }},
        {"positions in an INI file", false,
         [Ini](TZirOvararIzaz* G) {
             UseStore(G, clIniFile, Ini);
             G->SaveColPositions();
         },
         [Ini](TZirOvararIzaz* G) {
             UseStore(G, clIniFile, Ini);
             G->LoadColPositions();
         },
         [Ini](const std::vector<Integer>& Order, const std::string&, bool ColumnGrid) {
             WriteFileBytes(Ini, IniOf(ColumnGrid ? "CP" : "Pos", Order));
         }},
        {"positions in the registry", false,
         [](TZirOvararIzaz* G) {
             UseStore(G, clRegistry, RegistryKey);
             G->SaveColPositions();
         },
         [](TZirOvararIzaz* G) {
             UseStore(G, clRegistry, RegistryKey);
             G->LoadColPositions();
         },
         [](const std::vector<Integer>& Order, const std::string&, bool) {
             TRegistryIniFile Store(RegistryKey);
             Store.EraseSection(u"Cols");
             for (size_t k = 0; k < Order.size(); ++k)
                 Store.WriteInteger(u"Cols", u"Pos" + IntToStr(Integer(k)), Order[k]);
         }},
    };
}

// One of the grid's own column edits, picked at random (moves only when
// Moves: those change neither widths nor what is hidden); returns what it
// did. Moves of the user's and MoveColumn keep the fixed places; the layout
// moves (ArrangeColumn, an item's index, the items' default places) may take
// a column into or out of them.
std::string Step(TZirOvararIzaz* G, std::mt19937& Random, bool Moves = false) {
    const auto Pick = [&Random](Integer Count) { return Integer(Random() % unsigned(std::max(Count, 1))); };
    TVarErozidOvur* V = AsColumnGrid(G);
    switch (Random() % (Moves ? 5 : 9)) {
    case 0:
    case 1: {
        const Integer From = Pick(G->ColCount()), To = Pick(G->ColCount());
        G->MoveColumn(From, To);
        return "move " + std::to_string(From) + ">" + std::to_string(To) + "; ";
    }
    case 2:
    case 3: {
        const Integer From = Pick(G->ColCount()), To = Pick(G->ColCount());
        G->ArrangeColumn(From, To);
        return "arrange " + std::to_string(From) + ">" + std::to_string(To) + "; ";
    }
    case 4: {
        const Integer From = Pick(G->AllColCount()), To = Pick(G->AllColCount());
        if (V)
            V->Columns()->Items(From)->SetIndex(To);
        else
            G->ArrangeRealColumn(From, To);
        return "item " + std::to_string(From) + ">" + std::to_string(To) + "; ";
    }
    case 5:
        // Back to the first order: the items to their default places.
        if (V)
            V->Columns()->ResetOrganization();
        else
            G->ResetColumnOrder();
        return "reset; ";
    case 6: {
        // Any normal column (a fixed one does not hide), one kept shown
        // besides the fixed ones.
        const Integer Normal = G->ColCount() - G->FixedCols() - G->FixedRightCols();
        if (Normal < 2) return "";
        const Integer Real = G->RealColIndex(G->FixedCols() + Pick(Normal));
        G->HideColumn(Real);
        return "hide " + std::to_string(Real) + "; ";
    }
    case 7: {
        const Integer Real = Pick(G->AllColCount());
        G->UnHideColumn(Real);
        return "show " + std::to_string(Real) + "; ";
    }
    default: {
        // The current cell goes to a normal column, whose width changes.
        const Integer Normal = G->ColCount() - G->FixedCols() - G->FixedRightCols();
        if (Normal <= 0) return "";
        const Integer Col = G->FixedCols() + Pick(Normal);
        G->SetCol(Col);
        const Integer Width = 20 + Pick(100);
        G->SetColWidths(Col, Width);
        return "width " + std::to_string(Col) + "=" + std::to_string(Width) + "; ";
    }
    }
}

} // namespace fixed_places

using namespace fixed_places;

// Seeded chains of the grid's own edits, the layout moves among them, on
// both grids with none to two fixed columns at the left and none or one at
// the right. After each chain the layout goes out by every route and back:
// onto the same grid after more moves, and onto a new grid, and through a
// form's close. It reads back exactly as it was saved, fixed places
// included, the current cell on a normal column.
TEST_F(ColumnGridTest, EveryLayoutTheGridsOwnMovesMakeReadsBackByEveryRoute) {
    TTempFolder Folder;
    const TRegistryFolder Registry(Folder);
    String State;
    const std::vector<TRoute> All = Routes(Folder, State);
    int Seeds = 0, FixedPlacesMoved = 0;
    for (int Seed = 0; Seed < 96 && !HasFailure(); ++Seed) {
        std::mt19937 Random{unsigned(Seed)};
        const bool ColumnGrid = Seed % 2 == 0;
        const Integer Fixed = Seed / 2 % 3, FixedRight = Seed / 6 % 2;
        TForm* Own = Create<TForm>(nullptr);
        Own->SetBounds(0, 0, 900, 200);
        TZirOvararIzaz* G = MakeGrid(ColumnGrid, Own, Own, Fixed, FixedRight);
        std::string Chain;
        try {
            for (int i = 0; i < 8; ++i)
                Chain += Step(G, Random);
        } catch (const Exception& E) {
            ADD_FAILURE() << "seed " << Seed << ": " << Chain << "then " << Utf8(E.Message());
            Free(Own);
            continue;
        }
        const std::string Saved = Layout(G);
        for (Integer p = 0; p < G->ColCount(); ++p)
            if ((p < Fixed && G->Cells(p, 1) != String(1, Char(u'A' + p))) ||
                (p >= G->ColCount() - FixedRight && G->Cells(p, 1) != u"F")) {
                ++FixedPlacesMoved;
                break;
            }
        for (const TRoute& Route : All) {
            if (Route.ColumnGridOnly && !ColumnGrid) continue;
            const std::string Case = "seed " + std::to_string(Seed) +
                                     (ColumnGrid ? " column grid" : " grid") + ", fixed " +
                                     std::to_string(Fixed) + "+" + std::to_string(FixedRight) + ", " +
                                     Route.Name + "\n chain: " + Chain;
            try {
                Route.Save(G);
                // The same grid after more edits of the grid's own.
                std::string More;
                for (int i = 0; i < 4; ++i)
                    More += Step(G, Random, true);
                TZirOvararIzaz* Fresh = LikeColumnsOf(G, Form, Form);
                Route.Load(G);
                EXPECT_EQ(Layout(G), Saved) << Case << "\n then: " << More;
                EXPECT_TRUE(CurrentOnANormalColumn(G)) << Case << ": current " << G->Col();
                // A new grid.
                Route.Load(Fresh);
                EXPECT_EQ(Layout(Fresh), Saved) << Case << "\n onto a new grid";
                EXPECT_TRUE(CurrentOnANormalColumn(Fresh)) << Case << ": current " << Fresh->Col();
                Free(Fresh);
            } catch (const Exception& E) {
                ADD_FAILURE() << Case << ": " << Utf8(E.Message());
            }
        }
        // The form's close: the program saved the order, the close the widths
        // of the shown columns. A new form's grid takes the widths back as its
        // window is made, the program hides the same columns and loads the
        // order. (A hidden column keeps the width it is made with.)
        const std::string Case = "seed " + std::to_string(Seed) + (ColumnGrid ? " column grid" : " grid") +
                                 ", fixed " + std::to_string(Fixed) + "+" + std::to_string(FixedRight) +
                                 ", the form's close\n chain: " + Chain;
        TRegistryIniFile(RegistryKey).EraseSection(u"Cols");
        UseStore(G, clRegistry, RegistryKey);
        G->SaveColPositions();
        G->ColumnSize()->SetSave(true);
        std::vector<Integer> HiddenIds;
        for (Integer c = 0; c < G->AllColCount(); ++c)
            if (G->IsHiddenColumn(c)) HiddenIds.push_back(Integer(G->AllCells(c, 1)[0] - u'A'));
        const std::string SavedShown = Layout(G, false);
        Free(Own);
        TForm* Next = Create<TForm>(nullptr);
        Next->SetBounds(0, 0, 900, 200);
        TZirOvararIzaz* Reopened = MakeGrid(ColumnGrid, Next, Next, Fixed, FixedRight);
        UseStore(Reopened, clRegistry, RegistryKey);
        Reopened->ColumnSize()->SetSave(true);
        try {
            Next->Show();
            Pump();
            HideAsAProgram(Reopened, HiddenIds);
            Reopened->LoadColPositions();
            EXPECT_EQ(Layout(Reopened, false), SavedShown) << Case;
            EXPECT_TRUE(CurrentOnANormalColumn(Reopened)) << Case << ": current " << Reopened->Col();
        } catch (const Exception& E) {
            ADD_FAILURE() << Case << ": " << Utf8(E.Message());
        }
        Reopened->ColumnSize()->SetSave(false);
        Free(Next);
        ++Seeds;
    }
    EXPECT_EQ(Seeds, 96);
    // The chains take columns into and out of the fixed places often.
    EXPECT_GE(FixedPlacesMoved, 48);
}

// Orders that swap fixed and normal places (a normal column into the
// row-header place, the row-header column among the normal ones, the left
// and right fixed columns swapped, a right fixed column into the middle),
// written by hand for every route and brought to a new grid: the grid takes
// the layout its own layout moves make, whole; that grid saves the same
// order.
TEST_F(ColumnGridTest, AnOrderMovingFixedColumnsIsTakenAsTheGridsLayoutMovesMakeIt) {
    TTempFolder Folder;
    const TRegistryFolder Registry(Folder);
    String State;
    const std::vector<TRoute> All = Routes(Folder, State);
    const std::vector<std::vector<Integer>> Orders = {
        {2, 0, 1, 3, 4, 5}, // a normal column into the row-header place
        {1, 2, 0, 3, 4, 5}, // the row-header column among the normal ones
        {1, 0, 2, 3, 4, 5}, // the first two swapped
        {5, 1, 2, 3, 4, 0}, // the first and the last swapped
        {0, 1, 5, 2, 3, 4}, // the last column into the middle
        {0, 1, 2, 3, 5, 4}, // the last two swapped
        {5, 4, 3, 2, 1, 0}, // reversed
    };
    for (const bool ColumnGrid : {true, false})
        for (Integer Fixed = 0; Fixed <= 2; ++Fixed)
            for (Integer FixedRight = 0; FixedRight <= 1; ++FixedRight)
                for (const std::vector<Integer>& Order : Orders) {
                    // The grid's own layout moves bring each column to its place.
                    TZirOvararIzaz* Made = MakeGrid(ColumnGrid, Form, Form, Fixed, FixedRight);
                    for (Integer k = 0; k < Columns; ++k)
                        for (Integer From = k; From < Columns; ++From)
                            if (Made->Cells(From, 1) == String(1, Char(u'A' + Order[size_t(k)])))
                                Made->ArrangeColumn(From, k);
                    const std::string Expected = Layout(Made);
                    std::string Widths;
                    for (Integer c = 0; c < Columns; ++c)
                        Widths += (c ? "," : "") + std::to_string(Made->ColWidths(c));
                    // What the grid saves is the order as written by hand.
                    EXPECT_EQ(Utf8(Made->ColumnStatesToString()),
                              "6#" + Widths + "#" + Joined(Order) + "#1,1,1,1,1,1");
                    for (const TRoute& Route : All) {
                        if (Route.ColumnGridOnly && !ColumnGrid) continue;
                        const std::string Case = std::string(ColumnGrid ? "column grid" : "grid") +
                                                 ", fixed " + std::to_string(Fixed) + "+" +
                                                 std::to_string(FixedRight) + ", order " + Joined(Order) +
                                                 ", " + Route.Name;
                        try {
                            Route.Write(Order, Widths, ColumnGrid);
                            TZirOvararIzaz* G = MakeGrid(ColumnGrid, Form, Form, Fixed, FixedRight);
                            Route.Load(G);
                            EXPECT_EQ(Layout(G), Expected) << Case;
                            EXPECT_TRUE(CurrentOnANormalColumn(G)) << Case << ": current " << G->Col();
                            Free(G);
                        } catch (const Exception& E) {
                            ADD_FAILURE() << Case << ": " << Utf8(E.Message());
                        }
                    }
                    Free(Made);
                }
}
