// A merged area with some of its columns or rows hidden shows as the same
// grid built without them: the area over its shown columns and rows, its
// text in its first shown cell, the cells beside it their own. The oracle is
// that grid: every displayed cell paints alike pixel for pixel, every reader
// answers alike, and every route (a click at each cell, the arrows from each
// side, Tab and Shift+Tab, Home and End, FocusCell, the editor opening) ends
// on the same displayed cell.

#include "ViewTestSupport.h"
#include "grid/KelInplaceEdit.h"
#include "rtl/Convert.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Clipbrd.h"
#include "windowing/Input.h"
#include "windowing/Messages.h"
#include "windowing/ToolTips.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Named: a unity build joins the unnamed namespaces of several files.
namespace merge_over_hidden_lines {

constexpr Integer Cols = 8, Rows = 7;
const String MergeText = u"MERGED";

struct TCase {
    const char* Name;
    TRect Merge;                     // real columns and rows, inclusive
    std::vector<Integer> HiddenCols; // real
    std::vector<Integer> HiddenRows; // real
};

std::vector<TCase> Cases() {
    const TRect Across{2, 2, 5, 2}, Block{2, 2, 5, 3}, Down{2, 2, 2, 5};
    return {
        {"across, first column hidden", Across, {2}, {}},
        {"across, a middle column hidden", Across, {3}, {}},
        {"across, last column hidden", Across, {5}, {}},
        {"across, all but the last column hidden", Across, {2, 3, 4}, {}},
        {"across, all but the first column hidden", Across, {3, 4, 5}, {}},
        {"across, first and last columns hidden", Across, {2, 5}, {}},
        {"a block, first column hidden", Block, {2}, {}},
        {"a block, a middle column hidden", Block, {4}, {}},
        {"a block, first column and first row hidden", Block, {2}, {2}},
        {"down, first row hidden", Down, {}, {2}},
        {"down, a middle row hidden", Down, {}, {3}},
        {"down, last row hidden", Down, {}, {5}},
        {"down, all but the last row hidden", Down, {}, {2, 3, 4}},
        {"across, a column before it and its first column hidden", Across, {1, 2}, {}},
        {"a block, a column before it and a middle row hidden", Block, {1}, {3}},
    };
}

bool Contains(const std::vector<Integer>& List, Integer V) {
    return std::find(List.begin(), List.end(), V) != List.end();
}

// The real lines left shown of 0 .. Count - 1.
std::vector<Integer> ShownOf(Integer Count, const std::vector<Integer>& Hidden) {
    std::vector<Integer> Shown;
    for (Integer i = 0; i < Count; ++i)
        if (!Contains(Hidden, i)) Shown.push_back(i);
    return Shown;
}

// The merge as shown: displayed columns and rows of its shown lines.
TRect ShownArea(const TCase& C) {
    const std::vector<Integer> SC = ShownOf(Cols, C.HiddenCols), SR = ShownOf(Rows, C.HiddenRows);
    TRect A{Cols, Rows, -1, -1};
    for (Integer d = 0; d < Integer(SC.size()); ++d)
        if (SC[size_t(d)] >= C.Merge.Left && SC[size_t(d)] <= C.Merge.Right) {
            A.Left = std::min(A.Left, d);
            A.Right = std::max(A.Right, d);
        }
    for (Integer d = 0; d < Integer(SR.size()); ++d)
        if (SR[size_t(d)] >= C.Merge.Top && SR[size_t(d)] <= C.Merge.Bottom) {
            A.Top = std::min(A.Top, d);
            A.Bottom = std::max(A.Bottom, d);
        }
    return A;
}

// Every cell carries the text of its real column and row. Got: the whole
// grid, merged, then its lines hidden. Want: the grid built without them,
// the area merged over what is shown of it.
// The ways columns come to be hidden: directly, by a state string, and by
// saved positions loaded (which show every column, then hide again the
// ones hidden before).
enum class THideRoute { Directly, StateString, SavedPositions };
struct TRoute {
    const char* Name;
    THideRoute Route;
};
const TRoute HideRoutes[] = {{"hidden directly", THideRoute::Directly},
                             {"hidden by a state string", THideRoute::StateString},
                             {"hidden, then saved positions loaded", THideRoute::SavedPositions}};

void HideColumns(TTestGrid* G, const std::vector<Integer>& Hidden, THideRoute Route) {
    switch (Route) {
    case THideRoute::Directly:
        G->HideColumnSet(Hidden);
        break;
    case THideRoute::StateString: {
        // Every column in its own place, the shown ones as wide as now.
        String Widths, Order, Visible;
        for (Integer c = 0; c < Cols; ++c) {
            const String Sep = c > 0 ? u"," : u"";
            if (!Contains(Hidden, c)) Widths += (Widths.empty() ? u"" : u",") + IntToStr(G->AllColWidths(c));
            Order += Sep + IntToStr(c);
            Visible += Sep + (Contains(Hidden, c) ? u"0" : u"1");
        }
        G->StringToColumnStates(IntToStr(Cols) + u"#" + Widths + u"#" + Order + u"#" + Visible);
        break;
    }
    case THideRoute::SavedPositions: {
        G->HideColumnSet(Hidden);
        static const TTempFolder Folder;
        const String File = Folder / u"positions.ini";
        {
            TMemIniFile Ini(File);
            for (Integer k = 0; k < Cols; ++k)
                Ini.WriteInteger(u"Cols", u"Pos" + IntToStr(k), k);
            Ini.UpdateFile();
        }
        G->ColumnSize()->SetLocation(clIniFile);
        G->ColumnSize()->SetKey(File);
        G->ColumnSize()->SetSection(u"Cols");
        G->LoadColPositions();
        G->ColumnSize()->SetKey(u"");
        break;
    }
    }
}

// Decorate dresses the merge's base cell before any line is hidden.
using TDecorate = std::function<void(TTestGrid*, Integer, Integer)>;
void Build(TTestGrid* G, TWinControl* Parent, const TCase& C, bool Oracle,
           const TDecorate& Decorate = nullptr, THideRoute Route = THideRoute::Directly) {
    G->SetParent(Parent);
    G->SetBounds(0, 0, 640, 260);
    G->SetDefaultColWidth(70);
    G->SetDefaultRowHeight(24);
    G->SetColor(clWhite);
    G->Font()->SetColor(clBlack);
    G->SetOptions(G->Options() + TGridOptions{goEditing, goTabs});
    const std::vector<Integer> SC = Oracle ? ShownOf(Cols, C.HiddenCols) : ShownOf(Cols, {});
    const std::vector<Integer> SR = Oracle ? ShownOf(Rows, C.HiddenRows) : ShownOf(Rows, {});
    G->SetColCount(Integer(SC.size()));
    G->SetRowCount(Integer(SR.size()));
    for (Integer c = 1; c < G->ColCount(); ++c)
        for (Integer r = 1; r < G->RowCount(); ++r)
            G->SetCells(c, r, IntToStr(SC[size_t(c)]) + u":" + IntToStr(SR[size_t(r)]));
    if (Oracle) {
        const TRect A = ShownArea(C);
        G->SetCells(A.Left, A.Top, MergeText);
        G->MergeCells(A.Left, A.Top, A.Right - A.Left + 1, A.Bottom - A.Top + 1);
        if (Decorate) Decorate(G, A.Left, A.Top);
    } else {
        G->SetCells(C.Merge.Left, C.Merge.Top, MergeText);
        G->MergeCells(C.Merge.Left, C.Merge.Top, C.Merge.Right - C.Merge.Left + 1,
                      C.Merge.Bottom - C.Merge.Top + 1);
        if (Decorate) Decorate(G, C.Merge.Left, C.Merge.Top);
        if (!C.HiddenCols.empty()) HideColumns(G, C.HiddenCols, Route);
        for (auto It = C.HiddenRows.rbegin(); It != C.HiddenRows.rend(); ++It)
            G->HideRow(*It);
    }
    G->FocusCell(1, 1);
}

Integer DifferingPixels(TBitmap* Got, TBitmap* Want, TPoint& First) {
    Integer Differ = 0;
    for (Integer y = 0; y < Want->Height(); ++y)
        for (Integer x = 0; x < Want->Width(); ++x)
            if (Got->Canvas()->Pixels(x, y) != Want->Canvas()->Pixels(x, y) && Differ++ == 0)
                First = TPoint(x, y);
    return Differ;
}

TBitmap* Screenshot(TTestGrid* G) {
    TBitmap* Shot = WhiteCanvasBitmap(G->Width(), G->Height());
    G->PaintTo(Shot->Canvas()->Handle(), 0, 0);
    return Shot;
}

// The inplace editor's rectangle in the grid's client coordinates (empty
// when no editor shows).
TRect EditorRect(TTestGrid* G) {
    auto* E = G->NormalEdit();
    if (!G->EditMode() || !E || !E->HandleAllocated() || !winapi::IsWindowVisible(E->Handle()))
        return TRect();
    TRect R;
    winapi::GetWindowRect(E->Handle(), R);
    const TPoint P = G->ScreenToClient(TPoint(R.Left, R.Top));
    return TRect(P.X, P.Y, P.X + R.Width(), P.Y + R.Height());
}

std::string Where(TTestGrid* G) {
    return "(" + std::to_string(G->Col()) + ", " + std::to_string(G->Row()) + ")";
}

class MergeOverHiddenLinesTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Form->SetBounds(0, 0, 700, 320);
        Show();
    }
    // Runs Route on both grids from displayed cell From and compares where
    // each ends.
    // Clicks both grids at the middle of displayed cell (d, r) as Want places it.
    static void ClickAt(TTestGrid* G, TTestGrid* Want, Integer d, Integer r) {
        // The column's and row's own places, from unmerged cells.
        const TRect Column = Want->CellRect(d, Want->RowCount() - 1);
        const TRect Line = Want->CellRect(0, r);
        const Integer X = (Column.Left + Column.Right) / 2, Y = (Line.Top + Line.Bottom) / 2;
        const auto L = winapi::LPARAM((Y << 16) | (X & 0xFFFF));
        G->Perform(winapi::WM_LBUTTONDOWN, winapi::MK_LBUTTON, L);
        G->Perform(winapi::WM_LBUTTONUP, 0, L);
    }
    void SameEnd(TTestGrid* Got, TTestGrid* Want, const std::string& Name, TPoint From,
                 const std::function<void(TTestGrid*)>& Route) {
        std::string Ends[2];
        TTestGrid* Grids[2] = {Got, Want};
        for (int i = 0; i < 2; ++i) {
            TTestGrid* G = Grids[i];
            G->BringToFront();
            G->SetFocus();
            G->HideInplaceEdit();
            G->FocusCell(From.X, From.Y);
            Pump();
            Route(G);
            Pump();
            Ends[i] = Where(G);
            G->HideInplaceEdit();
        }
        EXPECT_EQ(Ends[0], Ends[1]) << Name << " from (" << From.X << ", " << From.Y << ")";
    }
};

TEST_F(MergeOverHiddenLinesTest, AMergeWithHiddenLinesActsAsTheSameGridBuiltWithoutThem) {
    auto* Keys = static_cast<THeadlessBackend*>(&::Backend());
    for (const TRoute& Route : HideRoutes)
        for (const TCase& C : Cases()) {
            if (C.HiddenCols.empty() && Route.Route != THideRoute::Directly) continue;
            SCOPED_TRACE(std::string(C.Name) + ", " + Route.Name);
            auto* Got = Create<TTestGrid>(Form);
            auto* Want = Create<TTestGrid>(Form);
            Build(Got, Form, C, false, nullptr, Route.Route);
            Build(Want, Form, C, true);
            Pump();
            ASSERT_EQ(Got->ColCount(), Want->ColCount());
            ASSERT_EQ(Got->RowCount(), Want->RowCount());
            const TRect A = ShownArea(C);

            // Readers, cell by displayed cell.
            for (Integer d = 0; d < Want->ColCount(); ++d)
                for (Integer r = 0; r < Want->RowCount(); ++r) {
                    const Integer Real = Got->RealColIndex(d);
                    const std::string At = "cell (" + std::to_string(d) + ", " + std::to_string(r) + ")";
                    EXPECT_EQ(Got->CellRect(d, r), Want->CellRect(d, r)) << At;
                    EXPECT_EQ(Got->DisplayedCellSpan(d, r), Want->DisplayedCellSpan(d, r)) << At;
                    EXPECT_EQ(Got->ShownBaseCell(d, r), Want->ShownBaseCell(d, r)) << At;
                    EXPECT_EQ(Got->Cells(Real, r), Want->Cells(d, r)) << At;
                    // A merge shown in one cell is still merged with its hidden
                    // columns (IsMergedCell takes the real column).
                    const bool OneShownCell = A.Left == A.Right && A.Top == A.Bottom && !C.HiddenCols.empty();
                    EXPECT_EQ(Got->IsMergedCell(Real, r),
                              Want->IsMergedCell(d, r) || (OneShownCell && d == A.Left && r == A.Top))
                        << At;
                }
            EXPECT_EQ(Got->ShownBaseCell(A.Right, A.Bottom), TPoint(A.Left, A.Top));

            // Painted pixels, the grid lines around the area included.
            {
                TBitmap* GotShot = Screenshot(Got);
                TBitmap* WantShot = Screenshot(Want);
                TPoint First(-1, -1);
                EXPECT_EQ(DifferingPixels(GotShot, WantShot, First), 0)
                    << "first at (" << First.X << ", " << First.Y << ")";
                Free(GotShot);
                Free(WantShot);
            }

            // Routes into, across and out of the area.
            const Integer Mid = (A.Top + A.Bottom) / 2;
            for (Integer r = A.Top; r <= A.Bottom; ++r)
                for (Integer d = A.Left - 1; d <= A.Right + 1; ++d) {
                    SameEnd(Got, Want, "FocusCell", TPoint(1, 1), [&](TTestGrid* G) { G->FocusCell(d, r); });
                    SameEnd(Got, Want,
                            "a click at column " + std::to_string(d) + ", row " + std::to_string(r),
                            TPoint(1, 1), [&](TTestGrid* G) { ClickAt(G, Want, d, r); });
                }
            struct TKey {
                const char* Name;
                Integer Key;
                bool Shift;
            };
            const TKey KeyRoutes[] = {{"Right", winapi::VK_RIGHT, false}, {"Left", winapi::VK_LEFT, false},
                                      {"Up", winapi::VK_UP, false},       {"Down", winapi::VK_DOWN, false},
                                      {"Tab", winapi::VK_TAB, false},     {"Shift+Tab", winapi::VK_TAB, true},
                                      {"Home", winapi::VK_HOME, false},   {"End", winapi::VK_END, false}};
            std::vector<TPoint> Starts = {{A.Left - 1, Mid}, {A.Right + 1, Mid}, {A.Left, A.Top}};
            if (A.Top > 1) Starts.push_back({A.Left, A.Top - 1});
            if (A.Bottom + 1 < Want->RowCount()) Starts.push_back({A.Left, A.Bottom + 1});
            for (const TPoint& From : Starts)
                for (const TKey& K : KeyRoutes)
                    SameEnd(Got, Want, K.Name, From, [&](TTestGrid*) {
                        if (K.Shift) Keys->PressKey(winapi::VK_SHIFT);
                        Keys->TypeKey(K.Key);
                        if (K.Shift) Keys->ReleaseKey(winapi::VK_SHIFT);
                    });

            // The editor opens on the area with its text, over the area.
            TRect Editors[2];
            String Texts[2];
            TTestGrid* Grids[2] = {Got, Want};
            for (int i = 0; i < 2; ++i) {
                Grids[i]->BringToFront();
                Grids[i]->SetFocus();
                Grids[i]->FocusCell(A.Right, A.Bottom);
                Grids[i]->ShowInplaceEdit();
                Pump();
                Editors[i] = EditorRect(Grids[i]);
                Texts[i] = Grids[i]->NormalEdit() ? Grids[i]->NormalEdit()->Text() : String(u"<none>");
                Grids[i]->HideInplaceEdit();
            }
            EXPECT_EQ(Texts[0], MergeText);
            EXPECT_EQ(Texts[0], Texts[1]);
            EXPECT_FALSE(Editors[1].IsEmpty());
            EXPECT_EQ(Editors[0], Editors[1]);
            Free(Got);
            Free(Want);
        }
}

// The cell right of a merge whose columns are hidden reads, paints and edits
// as its own (Cells take the real column).
TEST_F(MergeOverHiddenLinesTest, TheCellRightOfAMergeWithAHiddenColumnIsItsOwn) {
    for (const Integer Hidden : {2, 3, 5}) {
        SCOPED_TRACE("real column " + std::to_string(Hidden) + " hidden");
        auto* G = Create<TTestGrid>(Form);
        Build(G, Form, TCase{"", TRect{2, 2, 5, 2}, {Hidden}, {}}, false);
        G->SetCells(6, 2, u"NEXT");
        Pump();
        EXPECT_EQ(G->Cells(6, 2), u"NEXT");
        EXPECT_FALSE(G->IsMergedCell(6, 2));
        EXPECT_EQ(G->CellSpan(6, 2), TPoint(0, 0));
        EXPECT_EQ(G->Cells(5, 2), MergeText);
        const Integer Next = G->DisplColIndex(6);
        EXPECT_EQ(G->ShownBaseCell(Next, 2), TPoint(Next, 2));
        G->SetFocus();
        G->FocusCell(Next, 2);
        G->ShowInplaceEdit();
        Pump();
        EXPECT_EQ(G->Col(), Next);
        ASSERT_NE(G->NormalEdit(), nullptr);
        EXPECT_EQ(G->NormalEdit()->Text(), u"NEXT");
        G->HideInplaceEdit();
        Free(G);
    }
}

std::string Text(const String& S) {
    std::string Out;
    for (char16_t Ch : S)
        Out += Ch < 128 ? char(Ch) : '?';
    return Out;
}

std::string Describe(const TGridRect& R) {
    return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ")-(" + std::to_string(R.Right) +
           ", " + std::to_string(R.Bottom) + ")";
}

// The readers beyond the grid's own geometry: the clipboard's range, Space
// in a cell-by-cell selection, a click on a radio list in the area and the
// floating footer. Each answers on the grid with hidden lines as on the grid
// built without them.
TEST_F(MergeOverHiddenLinesTest, EveryOtherReaderOfTheAreaAnswersAsTheGridBuiltWithoutTheHiddenLines) {
    auto* Keys = static_cast<THeadlessBackend*>(&::Backend());
    for (const TCase& C : Cases()) {
        SCOPED_TRACE(C.Name);
        auto* Got = Create<TTestGrid>(Form);
        auto* Want = Create<TTestGrid>(Form);
        Build(Got, Form, C, false);
        Build(Want, Form, C, true);
        TTestGrid* Grids[2] = {Got, Want};
        Pump();
        const TRect A = ShownArea(C);
        const Integer L = std::max<Integer>(A.Left - 1, 1), R = std::min(A.Right + 1, Want->ColCount() - 1);
        const Integer T = std::max<Integer>(A.Top - 1, 1), B = std::min(A.Bottom + 1, Want->RowCount() - 1);

        // Copy: a selection touching the area grows to all of it and copies
        // the same text.
        for (Integer x0 = L; x0 <= R; ++x0)
            for (Integer y0 = T; y0 <= B; ++y0)
                for (Integer x1 = x0; x1 <= R; ++x1)
                    for (Integer y1 = y0; y1 <= B; ++y1) {
                        std::string Ends[2];
                        for (int i = 0; i < 2; ++i) {
                            Grids[i]->SetSelection(TGridRect{x0, y0, x1, y1});
                            Clipboard()->Clear();
                            Grids[i]->CopySelectionToClipboard();
                            Ends[i] = Describe(Grids[i]->Selection()) + " " + Text(Clipboard()->AsText());
                        }
                        EXPECT_EQ(Ends[0], Ends[1]) << "copy of " << Describe(TGridRect{x0, y0, x1, y1});
                    }

        // Space in a cell-by-cell selection selects the area's cell.
        for (TTestGrid* G : Grids) {
            G->SetOptions(G->Options() - TGridOptions{goEditing});
            G->MouseActions()->SetDisjunctCellSelect(true);
        }
        for (Integer r = A.Top; r <= A.Bottom; ++r)
            for (Integer d = A.Left; d <= A.Right; ++d) {
                std::string Ends[2];
                for (int i = 0; i < 2; ++i) {
                    TTestGrid* G = Grids[i];
                    G->BringToFront();
                    G->SetFocus();
                    G->ClearSelectedCells();
                    G->FocusCell(d, r);
                    Pump();
                    Keys->TypeKey(winapi::VK_SPACE);
                    Pump();
                    for (Integer k = 0; k < G->SelectedCellsCount(); ++k) {
                        const TGridCoord S = G->SelectedCell(k);
                        Ends[i] += "(" + std::to_string(S.X) + ", " + std::to_string(S.Y) + ")";
                    }
                }
                EXPECT_EQ(Ends[0], Ends[1]) << "Space at (" << d << ", " << r << ")";
            }
        Free(Got);
        Free(Want);

        // A click on a radio list over the area focuses the area and picks
        // the item under the mouse.
        auto* Items = Create<TStringList>();
        for (const char16_t* Item : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"})
            Items->Add(Item);
        const TDecorate Radio = [Items](TTestGrid* G, Integer c, Integer r) {
            G->AddRadio(c, r, 0, 0, Items);
        };
        Got = Create<TTestGrid>(Form);
        Want = Create<TTestGrid>(Form);
        Build(Got, Form, C, false, Radio);
        Build(Want, Form, C, true, Radio);
        Grids[0] = Got;
        Grids[1] = Want;
        Pump();
        for (Integer r = A.Top; r <= A.Bottom; ++r)
            for (Integer d = A.Left; d <= A.Right; ++d) {
                std::string Ends[2];
                for (int i = 0; i < 2; ++i) {
                    TTestGrid* G = Grids[i];
                    G->BringToFront();
                    G->SetFocus();
                    G->FocusCell(1, 1);
                    Pump();
                    ClickAt(G, Want, d, r);
                    Pump();
                    // The picked item shows as the area's text.
                    Ends[i] = Where(G) + " " + Text(G->Cells(G->RealColIndex(A.Left), A.Top));
                }
                EXPECT_EQ(Ends[0], Ends[1]) << "a radio click at (" << d << ", " << r << ")";
            }
        Free(Got);
        Free(Want);
        Free(Items);
    }

    // The floating footer shows the last row: a merge there paints in the
    // bar as on the grid built without its hidden columns.
    for (TCase C : Cases()) {
        if (!C.HiddenRows.empty()) continue;
        C.Merge.Top = C.Merge.Bottom = Rows - 1;
        SCOPED_TRACE(std::string("in the footer, ") + C.Name);
        auto* Got = Create<TTestGrid>(Form);
        auto* Want = Create<TTestGrid>(Form);
        Build(Got, Form, C, false);
        Build(Want, Form, C, true);
        TBitmap* Shots[2] = {};
        TTestGrid* Grids[2] = {Got, Want};
        const TRect A = ShownArea(C);
        std::string Balloons[2];
        for (int i = 0; i < 2; ++i) {
            Grids[i]->Balloon()->SetEnable(true);
            Grids[i]->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
            Grids[i]->FloatingFooter()->SetVisible(true);
            Pump();
            TFloatingFooterPanel* Panel = Grids[i]->FloatingFooterPanel();
            ASSERT_NE(Panel, nullptr);
            Shots[i] = WhiteCanvasBitmap(Panel->Width(), Panel->Height());
            Panel->PaintTo(Shots[i]->Canvas()->Handle(), 0, 0);
            // The balloon over each column of the area tells the area's text.
            Grids[i]->BringToFront();
            for (Integer d = A.Left - 1; d <= A.Right + 1; ++d) {
                const TRect Column = Want->CellRect(d, 0);
                const TPoint At = Panel->ClientToScreen(TPoint((Column.Left + Column.Right) / 2, 4));
                winapi::SetCursorPos(At.X, At.Y);
                Pump();
                winapi::NMTTDISPINFOW Info{};
                Info.hdr.hwndFrom = Panel->BalloonWindow();
                Info.hdr.code = winapi::TTN_GETDISPINFOW;
                Panel->Perform(winapi::WM_NOTIFY, 0, reinterpret_cast<winapi::LPARAM>(&Info));
                const TPoint Cell = Panel->LastBalloonCell();
                Balloons[i] += "(" + std::to_string(Cell.X) + ", " + std::to_string(Cell.Y) + ") " +
                               (Info.lpszText ? Text(String(Info.lpszText)) : std::string("<none>")) + "; ";
            }
        }
        EXPECT_EQ(Balloons[0], Balloons[1]);
        TPoint First(-1, -1);
        EXPECT_EQ(DifferingPixels(Shots[0], Shots[1], First), 0)
            << "first at (" << First.X << ", " << First.Y << ")";
        Free(Shots[0]);
        Free(Shots[1]);
        Free(Got);
        Free(Want);
    }
}

// A disjunct column or cell selection keeps a column hidden by every route
// (directly, by a state string, by saved positions loaded): while hidden the
// column is not on view and no other column takes its selection; shown
// again, it is selected as before.
TEST_F(MergeOverHiddenLinesTest, ADisjunctSelectionKeepsAColumnHiddenByEveryRoute) {
    const std::vector<Integer> Hidden = {2, 5};
    // Selected, by real column and row: columns 2, 4 and 5, or cells in and
    // around the hidden columns.
    const std::vector<Integer> SelectedCols = {4, 2, 5};
    const std::vector<TPoint> SelectedCells = {{2, 2}, {4, 3}, {5, 1}, {3, 2}, {6, 4}};
    for (const bool Cells : {false, true})
        for (const TRoute& Route : HideRoutes) {
            SCOPED_TRACE(std::string(Cells ? "cells, " : "columns, ") + Route.Name);
            // The cells selected, named by their texts ("column:row").
            const auto Read = [&](TTestGrid* G) {
                std::string S;
                for (Integer r = 1; r < G->RowCount(); ++r)
                    for (Integer d = 1; d < G->ColCount(); ++d)
                        if (G->IsSelected(d, r)) S += Text(G->Cells(G->RealColIndex(d), r)) + " ";
                S += "| " + std::to_string(Cells ? G->SelectedCellsCount() : G->ColSelectCount());
                for (Integer i = 0; Cells && i < G->SelectedCellsCount(); ++i) {
                    const TGridCoord C = G->SelectedCell(i);
                    S += " " + Text(G->Cells(G->RealColIndex(C.X), C.Y));
                }
                return S;
            };
            const auto Make = [&](bool Without) {
                auto* G = Create<TTestGrid>(Form);
                G->SetParent(Form);
                const std::vector<Integer> SC = ShownOf(Cols, Without ? Hidden : std::vector<Integer>{});
                G->SetColCount(Integer(SC.size()));
                G->SetRowCount(Rows);
                for (Integer c = 1; c < G->ColCount(); ++c)
                    for (Integer r = 1; r < Rows; ++r)
                        G->SetCells(c, r, IntToStr(SC[size_t(c)]) + u":" + IntToStr(r));
                G->MouseActions()->SetDisjunctColSelect(!Cells);
                G->MouseActions()->SetDisjunctCellSelect(Cells);
                const auto Place = [&](Integer C) {
                    const auto It = std::find(SC.begin(), SC.end(), C);
                    return It == SC.end() ? -1 : Integer(It - SC.begin());
                };
                for (const Integer C : SelectedCols)
                    if (!Cells && Place(C) >= 0) G->SetColSelect(Place(C), true);
                for (const TPoint C : SelectedCells)
                    if (Cells && Place(C.X) >= 0) G->SetSelectedCells(Place(C.X), C.Y, true);
                return G;
            };
            auto* Want = Make(true);
            const std::string WithoutRead = Read(Want);
            Free(Want);
            auto* G = Make(false);
            const std::string WholeRead = Read(G);
            HideColumns(G, Hidden, Route.Route);
            ASSERT_EQ(G->NumHiddenColumns(), Integer(Hidden.size()));
            EXPECT_EQ(Read(G), WithoutRead) << "hidden";
            G->UnHideColumnsAll();
            EXPECT_EQ(Read(G), WholeRead) << "shown again";
            Free(G);
        }
}

// A cell object on a merge whose first row is hidden (by HideRows, a filter
// or a contracted node) shows and acts at the merge's first shown row, as on
// the grid built without the hidden row: every kind of object, read by the
// paint, a click, Space and the copy. When the row comes back the object and
// the text are where they were, with what the clicks changed.
TEST_F(MergeOverHiddenLinesTest, AnObjectOnAMergeWhoseFirstRowIsHiddenActsAtItsFirstShownRow) {
    auto* Keys = static_cast<THeadlessBackend*>(&::Backend());
    auto* Items = Create<TStringList>();
    for (const char16_t* Item : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"})
        Items->Add(Item);
    const struct {
        const char* Name;
        TDecorate Decorate;
    } Kinds[] = {
        {"a radio list", [Items](TTestGrid* G, Integer c, Integer r) { G->AddRadio(c, r, 0, 0, Items); }},
        {"a check box", [](TTestGrid* G, Integer c, Integer r) { G->AddCheckBox(c, r, false, false); }},
        {"a button",
         [](TTestGrid* G, Integer c, Integer r) { G->AddButton(c, r, 60, 20, u"Go", haLeft, vaTop); }},
        {"a progress bar",
         [](TTestGrid* G, Integer c, Integer r) {
             G->SetCells(c, r, u"40");
             G->AddProgress(c, r, clRed, clWhite);
         }},
        {"a comment", [](TTestGrid* G, Integer c, Integer r) { G->AddComment(c, r, u"note"); }},
    };
    enum class THide { HideRows, Filter, Node };
    const struct {
        const char* Name;
        THide Hide;
    } Hides[] = {
        {"HideRows", THide::HideRows}, {"a filter", THide::Filter}, {"a contracted node", THide::Node}};
    const TCase C{"down, first row hidden", TRect{2, 2, 2, 5}, {}, {2}};
    const TRect A = ShownArea(C);
    // The state of the area: where the current cell is, the area's text and
    // the object's kind and state at each of its cells.
    const auto State = [&](TTestGrid* G) {
        std::string S = Where(G) + " " + Text(G->Cells(A.Left, A.Top));
        for (Integer r = A.Top; r <= A.Bottom; ++r) {
            const TPoint B = G->BaseCell(A.Left, r);
            const TCellGraphic* O = G->GetCellGraphic(B.X, B.Y);
            S += O ? " " + std::to_string(Integer(O->CellType())) + "/" + std::to_string(O->CellBoolean()) +
                         "/" + std::to_string(O->CellIndex()) + "/" + Text(O->CellComment())
                   : " none";
        }
        return S;
    };
    for (const auto& Kind : Kinds)
        for (const auto& Hide : Hides) {
            SCOPED_TRACE(std::string(Kind.Name) + ", " + Hide.Name);
            auto* Got = Create<TTestGrid>(Form);
            auto* Want = Create<TTestGrid>(Form);
            TCase Whole = C;
            Whole.HiddenRows.clear();
            Build(Got, Form, Whole, false, Kind.Decorate);
            Build(Want, Form, C, true, Kind.Decorate);
            switch (Hide.Hide) {
            case THide::HideRows:
                Got->HideRows(2, 2);
                break;
            case THide::Filter:
                for (Integer r = 1; r < Got->RowCount(); ++r)
                    Got->SetCells(Cols - 1, r, r == 2 ? u"drop" : u"keep");
                Got->Filter()->Add(Cols - 1, u"keep", foNONE);
                Got->SetFilterActive(true);
                break;
            case THide::Node:
                Got->CellNode()->SetNodeColumn(1);
                Got->AddNode(1, 2);
                Got->ContractNode(1);
                break;
            }
            ASSERT_TRUE(Got->IsHiddenRow(2));
            ASSERT_EQ(Got->RowCount(), Want->RowCount());
            TTestGrid* Grids[2] = {Got, Want};
            Pump();
            EXPECT_EQ(State(Got), State(Want)) << "hidden";

            // The area paints alike.
            TBitmap* Shots[2] = {Screenshot(Got), Screenshot(Want)};
            const TRect R = Want->CellRect(A.Left, A.Top);
            Integer Differ = 0;
            for (Integer y = R.Top; y < R.Bottom; ++y)
                for (Integer x = R.Left; x < R.Right; ++x)
                    if (Shots[0]->Canvas()->Pixels(x, y) != Shots[1]->Canvas()->Pixels(x, y)) ++Differ;
            EXPECT_EQ(Differ, 0) << "pixels of the area";
            Free(Shots[0]);
            Free(Shots[1]);

            // The copy of the area.
            std::string Copies[2];
            for (int i = 0; i < 2; ++i) {
                Grids[i]->SetSelection(TGridRect{A.Left, A.Top, A.Right, A.Bottom});
                Clipboard()->Clear();
                Grids[i]->CopySelectionToClipboard();
                Copies[i] = Text(Clipboard()->AsText());
            }
            EXPECT_EQ(Copies[0], Copies[1]) << "copy";

            // Clicks at each row of the area, then Space in it.
            Integer Buttons[2] = {0, 0};
            for (int i = 0; i < 2; ++i)
                Grids[i]->OnButtonClick = [&Buttons, i](TObject*, Integer, Integer) { ++Buttons[i]; };
            for (Integer r = A.Top; r <= A.Bottom; ++r) {
                std::string Ends[2];
                for (int i = 0; i < 2; ++i) {
                    TTestGrid* G = Grids[i];
                    G->BringToFront();
                    G->SetFocus();
                    G->FocusCell(1, 1);
                    Pump();
                    const TRect Cell = Want->CellRect(A.Left, r);
                    const Integer X = Cell.Left + 6, Y = (Cell.Top + Cell.Bottom) / 2;
                    const auto L = winapi::LPARAM((Y << 16) | (X & 0xFFFF));
                    G->Perform(winapi::WM_LBUTTONDOWN, winapi::MK_LBUTTON, L);
                    G->Perform(winapi::WM_LBUTTONUP, 0, L);
                    Pump();
                    Ends[i] = State(G) + " buttons " + std::to_string(Buttons[i]);
                }
                EXPECT_EQ(Ends[0], Ends[1]) << "a click at row " << r;
            }
            std::string Spaces[2];
            for (int i = 0; i < 2; ++i) {
                TTestGrid* G = Grids[i];
                G->BringToFront();
                G->SetFocus();
                G->FocusCell(A.Left, A.Top);
                Pump();
                Keys->TypeKey(winapi::VK_SPACE);
                Pump();
                Spaces[i] = State(G) + " buttons " + std::to_string(Buttons[i]);
                G->HideInplaceEdit();
                G->OnButtonClick = nullptr;
            }
            EXPECT_EQ(Spaces[0], Spaces[1]) << "Space";

            // The row comes back: the object is where it was, and the
            // merge's text, the clicks' changes with it, is its first cell's.
            switch (Hide.Hide) {
            case THide::HideRows:
                Got->UnHideRowsAll();
                break;
            case THide::Filter:
                Got->SetFilterActive(false);
                break;
            case THide::Node:
                Got->ExpandNode(1);
                break;
            }
            Got->FocusCell(A.Left, A.Top);
            Want->FocusCell(A.Left, A.Top);
            const TPoint Base = Got->BaseCell(C.Merge.Left, C.Merge.Top + 1);
            EXPECT_EQ(Base.Y, C.Merge.Top) << "the merge's first row";
            EXPECT_EQ(Text(Got->Cells(C.Merge.Left, C.Merge.Top)), Text(Want->Cells(A.Left, A.Top)))
                << "shown again: the text";
            const TCellGraphic* O = Got->GetCellGraphic(C.Merge.Left, C.Merge.Top);
            const TCellGraphic* W = Want->GetCellGraphic(A.Left, A.Top);
            EXPECT_EQ(O ? Integer(O->CellType()) : -1, W ? Integer(W->CellType()) : -1)
                << "shown again: the object";
            if (O && W) {
                EXPECT_EQ(O->CellBoolean(), W->CellBoolean());
                EXPECT_EQ(O->CellIndex(), W->CellIndex());
            }
            Free(Got);
            Free(Want);
        }
    Free(Items);
}

} // namespace merge_over_hidden_lines
