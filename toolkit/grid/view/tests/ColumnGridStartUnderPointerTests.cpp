// A column grid whose form starts under a pointer already at rest: the
// pointer's reports at each moment of the start (before the form shows, as
// it maps, from its OnShow, while the grid is filled after it showed) over
// every kind of place (the fixed column, the header, the cells, the hover
// buttons' column, the grid's border and scroll bars, the form's frame),
// with the cell hint and the hover buttons on or off. Nothing may raise,
// and the first real move then behaves: the hint tells the cell under the
// pointer, the hover buttons stand on its row and the current cell follows
// only where a cell can be current.

#include "ColumnGridTestSupport.h"
#include "grid/HoverButtons.h"
#include "vcl/Forms.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/Window.h"

#include <functional>
#include <string>
#include <vector>

using namespace winapi;

namespace {

constexpr Integer Cols = 6, Rows = 9;

class ColumnGridStartTest : public ColumnGridTest {
protected:
    void SetUp() override {
        ColumnGridTest::SetUp();
        Application->OnException = [this](TObject*, Exception* E) { Raised.push_back(Utf8(E->Message())); };
        Application->SetHintHidePause(0);
    }

    // A fresh form and grid (as the program builds them); Fill false leaves
    // the grid at its first counts, to be filled later.
    void Build(bool Hints, bool Hover, bool Fill) {
        Free(Form);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 120, 420, 220);
        Grid = Create<TTestColumnGrid>(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        if (Hints) {
            Grid->SetShowHint(true);
            Grid->OnGridHint = [](TObject*, Integer ARow, Integer ACol, String& Hint) {
                Hint = u"C" + IntToStr(ACol) + u"R" + IntToStr(ARow);
            };
        }
        if (Hover) {
            THoverButtons* HB = Grid->HoverButtons();
            HB->SetEnabled(true);
            HB->SetRows(hrAll);
            HB->SetColumn(2);
            HB->SetPosition(hbRightFromColumnLeft);
            auto* Item = static_cast<THoverButtonsCollectionItem*>(HB->Buttons()->Add());
            Item->SetWidth(20);
            Item->SetCaption(u"+");
        }
        if (Fill) FillGrid({});
    }

    // The grid's counts, sizes, headers, editors and texts, each step
    // followed by Between (the pointer reporting itself meanwhile).
    void FillGrid(const std::function<void()>& Between) {
        const std::function<void()> Steps[] = {
            [&] { Grid->SetColCount(Cols); },
            [&] { Grid->SetRowCount(Rows); },
            [&] {
                Grid->SetColWidths(0, 30);
                for (Integer c = 1; c < Cols; ++c)
                    Grid->SetColWidths(c, 110);
            },
            [&] {
                for (Integer c = 1; c < Cols; ++c)
                    Grid->Columns()->Items(c)->SetHeader(u"H" + IntToStr(c));
                Grid->Columns()->Items(2)->SetEditor(edFloat);
                Grid->Columns()->Items(3)->SetEditor(edComboList);
                Grid->Columns()->Items(4)->SetEditor(edDateEdit);
                Grid->Columns()->Items(1)->Filter()->SetCommaText(u"apple,pear");
                Grid->SetFilterDropDownAuto(true);
            },
            [&] {
                for (Integer r = 1; r < Rows; ++r)
                    for (Integer c = 1; c < Cols; ++c)
                        Grid->SetCells(c, r, IntToStr(c * 10 + r));
            },
        };
        for (const auto& Step : Steps) {
            Step();
            if (Between) Between();
        }
    }

    THeadlessBackend& Desktop() { return static_cast<THeadlessBackend&>(Backend()); }
    void MovePointer(TPoint P) { Desktop().MoveMouse(P.X, P.Y); }

    std::vector<std::string> Raised;
};

struct TPlace {
    std::string Name;
    TPoint Screen;
};

// Every kind of place over the started form, by screen point.
std::vector<TPlace> PlacesOver(TForm* Form, TTestColumnGrid* Grid) {
    std::vector<TPlace> Places;
    auto CellCentre = [&](Integer C, Integer R) {
        const TRect Cell = Grid->CellRect(C, R);
        return Grid->ClientToScreen(TPoint((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2));
    };
    // Rows shown whole: making a partly shown row current scrolls it into
    // view, away from under the pointer.
    for (Integer r = 0; r < Rows; ++r) {
        const TRect Row = Grid->CellRect(0, r);
        if (Row.IsEmpty() || Row.Bottom > Grid->ClientHeight()) continue;
        Places.push_back({"the fixed column, row " + std::to_string(r), CellCentre(0, r)});
        Places.push_back({"column 1, row " + std::to_string(r), CellCentre(1, r)});
        Places.push_back({"the hover buttons' column, row " + std::to_string(r), CellCentre(2, r)});
    }
    for (Integer c = 3; c < Cols; ++c)
        if (!Grid->CellRect(c, 0).IsEmpty())
            Places.push_back({"the header of column " + std::to_string(c), CellCentre(c, 0)});
    TRect G, F;
    GetWindowRect(Grid->Handle(), G);
    GetWindowRect(Form->Handle(), F);
    const Integer MidX = (G.Left + G.Right) / 2, MidY = (G.Top + G.Bottom) / 2;
    Places.push_back({"the grid's left border", TPoint(G.Left, MidY)});
    Places.push_back({"the grid's top border", TPoint(MidX, G.Top)});
    Places.push_back({"the vertical scroll bar", TPoint(G.Right - 8, MidY)});
    Places.push_back({"the horizontal scroll bar", TPoint(MidX, G.Bottom - 8)});
    Places.push_back({"the scroll bars' corner", TPoint(G.Right - 8, G.Bottom - 8)});
    Places.push_back({"the form's frame", TPoint(F.Left + 1, MidY)});
    return Places;
}

TEST_F(ColumnGridStartTest, APointerAtRestAsTheFormStartsRaisesNothingAndTheFirstMoveBehaves) {
    // The places, from a form started once without a pointer over it.
    Build(false, false, true);
    Show();
    const std::vector<TPlace> Places = PlacesOver(Form, Grid);
    ASSERT_GT(Places.size(), 20u);
    {
        TRect G;
        GetWindowRect(Grid->Handle(), G);
        ASSERT_LT(Grid->ClientWidth(), G.Width() - 10) << "the grid shows its vertical scroll bar";
        ASSERT_LT(Grid->ClientHeight(), G.Height() - 10) << "the grid shows its horizontal scroll bar";
    }

    struct TMoment {
        const char* Name;
        bool FilledAfterShow;
        std::function<void(TPoint)> Start;
    };
    const TMoment Moments[] = {
        {"at rest before the form shows", false,
         [&](TPoint P) {
             MovePointer(P);
             Pump();
             Show();
         }},
        {"reported as the form maps", false,
         [&](TPoint P) {
             MovePointer(P);
             Show();
         }},
        {"reported from the form's OnShow", false,
         [&](TPoint P) {
             Form->OnShow = [&, P](TObject*) { MovePointer(P); };
             Show();
         }},
        {"reported while the grid is filled after the form showed", true,
         [&](TPoint P) {
             MovePointer(P);
             Show();
             FillGrid([&] {
                 MovePointer(P);
                 Pump();
             });
         }},
    };

    for (const bool Hints : {false, true})
        for (const bool Hover : {false, true})
            for (const TMoment& M : Moments)
                for (const TPlace& Place : Places) {
                    SCOPED_TRACE(std::string(M.Name) + " over " + Place.Name + (Hints ? ", hints" : "") +
                                 (Hover ? ", hover buttons" : ""));
                    // Away from the form first: each start begins with the pointer elsewhere.
                    MovePointer(TPoint(1500, 900));
                    Pump();
                    Build(Hints, Hover, !M.FilledAfterShow);
                    M.Start(Place.Screen);
                    Pump();
                    EXPECT_EQ(Raised, std::vector<std::string>{});
                    Raised.clear();
                    ASSERT_EQ(Grid->RowCount(), Rows);
                    ASSERT_EQ(Grid->ColCount(), Cols);

                    // The first real move, a pixel on, then the hint's delay.
                    const TPoint Was(Grid->Col(), Grid->Row());
                    MovePointer(TPoint(Place.Screen.X + 1, Place.Screen.Y));
                    Pump();
                    Tick(1);
                    EXPECT_EQ(Raised, std::vector<std::string>{});
                    Raised.clear();

                    Integer ACol = -1, ARow = -1;
                    const TPoint Client = Grid->ScreenToClient(TPoint(Place.Screen.X + 1, Place.Screen.Y));
                    const bool OnGrid =
                        WindowFromPoint(TPoint(Place.Screen.X + 1, Place.Screen.Y)) == Grid->Handle();
                    if (OnGrid) Grid->MouseToCell(Client.X, Client.Y, ACol, ARow);
                    const bool OverCell = OnGrid && ACol >= 0 && ARow >= 0;
                    if (Hints && OverCell) {
                        ASSERT_NE(Application->HintWindow(), nullptr);
                        EXPECT_EQ(Application->HintWindow()->Caption(),
                                  u"C" + IntToStr(ACol) + u"R" + IntToStr(ARow));
                    }
                    TForm* Buttons = Grid->HoverButtonForm();
                    const bool ButtonsShow =
                        Buttons && Buttons->HandleAllocated() && IsWindowVisible(Buttons->Handle());
                    EXPECT_EQ(ButtonsShow, Hover && OverCell);
                    if (ButtonsShow) {
                        EXPECT_EQ(Grid->HoverButtonRow(), ARow);
                    }
                    // The current cell follows the hover buttons' row and column
                    // where a cell can be current, and stays elsewhere.
                    const bool Follows = Hover && OverCell;
                    const Integer WantRow = Follows && ARow >= Grid->FixedRows() ? ARow : Was.Y;
                    const Integer WantCol = Follows && ACol >= Grid->FixedCols() ? ACol : Was.X;
                    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(WantCol, WantRow));
                    Application->CancelHint();
                }
}

} // namespace
