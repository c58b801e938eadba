// Every reader of the row selection answers about the same records while
// rows are hidden (HideRows, a filter, a contracted node), hidden before or
// after the rows were selected, with and without a persistent selection; a
// search in the selected cells that takes the hidden rows in searches the
// selection's own records. Answers are named by the records' texts, never by
// row indexes.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Named: a unity build joins the unnamed namespaces of several files.
namespace selection_readers {

class TReadersCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TZirOvararIzazCore::DisplayedRowSelect;
};

using SelectionReadersTest = GridFormTest<TReadersCore>;

// Columns: 0 the row check box, 1 the record's name, 2 a sort key that
// turns the rows upside down, 3 the filter's key, 4 the node column.
enum : Integer { ColName = 1, ColSortKey = 2, ColFilterKey = 3, ColNode = 4, Cols = 5 };
// Records r1 .. r9 at real rows 1 .. 9; every kind of hiding hides r2 and
// r3 (the node at r1 holds them).
constexpr Integer Records = 9;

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

String Rec(Integer Real) {
    return u"r" + IntToStr(Real);
}

void Build(TReadersCore* G, THide Hide) {
    G->SetColCount(Cols);
    G->SetRowCount(Records + 1);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    for (Integer r = 1; r <= Records; ++r) {
        G->SetCells(ColName, r, Rec(r));
        G->SetCells(ColSortKey, r, IntToStr(100 - r));
        G->SetCells(ColFilterKey, r, r == 2 || r == 3 ? u"drop" : u"keep");
    }
    G->CellNode()->SetNodeColumn(ColNode);
    if (Hide == THide::Node) G->AddNode(1, 3);
}

void HideThem(TReadersCore* G, THide Hide) {
    switch (Hide) {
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
    ASSERT_TRUE(G->IsHiddenRow(2) && G->IsHiddenRow(3));
    ASSERT_EQ(G->NumHiddenRows(), 2);
}

// The names, sorted and joined.
String Join(std::vector<String> Names) {
    std::sort(Names.begin(), Names.end());
    String S;
    for (const String& N : Names)
        S += (S.empty() ? u"" : u",") + N;
    return S;
}

// The records on view, and every record (hidden ones too).
std::vector<String> Shown(TReadersCore* G) {
    std::vector<String> Names;
    for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
        Names.push_back(G->Cells(ColName, d));
    return Names;
}
std::vector<String> All(TReadersCore* G) {
    std::vector<String> Names;
    for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r)
        Names.push_back(G->AllCells(ColName, r));
    return Names;
}
std::vector<String> Minus(std::vector<String> A, const std::vector<String>& B) {
    A.erase(std::remove_if(A.begin(), A.end(),
                           [&](const String& N) { return std::find(B.begin(), B.end(), N) != B.end(); }),
            A.end());
    return A;
}

// The record a row index names as RowSelect names rows.
String RecOfIndex(TReadersCore* G, Integer Index) {
    return G->MouseActions()->Settings().RowSelectPersistent ? G->AllCells(ColName, Index)
                                                             : G->Cells(ColName, Index);
}

struct TReader {
    const char* Name;
    std::function<String(TReadersCore*)> Read;
    // The answer when r5 and r8 are selected on view and, with a persistent
    // selection, the hidden r2 too.
    std::function<String(bool Persistent)> Expected;
};

const String ShownSelection = u"r5,r8";
String AllSelection(bool Persistent) {
    return Persistent ? u"r2,r5,r8" : ShownSelection;
}

std::vector<TReader> Readers() {
    const auto Shown_ = [](bool) { return ShownSelection; };
    return {
        {"IsSelected of the rows on view",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
                 if (G->IsSelected(ColName, d)) Names.push_back(G->Cells(ColName, d));
             return Join(Names);
         },
         Shown_},
        {"the selection of a row on view (clicks, keys, paint, print)",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
                 if (G->DisplayedRowSelect(d)) Names.push_back(G->Cells(ColName, d));
             return Join(Names);
         },
         Shown_},
        {"RowSelect of every record, named as RowSelect names it",
         [](TReadersCore* G) {
             const bool Persistent = G->MouseActions()->Settings().RowSelectPersistent;
             std::vector<String> Names;
             for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r) {
                 if (!Persistent && G->IsHiddenRow(r)) continue;
                 if (G->RowSelect(Persistent ? r : G->DisplRowIndex(r)))
                     Names.push_back(G->AllCells(ColName, r));
             }
             return Join(Names);
         },
         AllSelection},
        {"SelectedRow and SelectedRowCount",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer i = 0; i < G->SelectedRowCount(); ++i)
                 Names.push_back(RecOfIndex(G, G->SelectedRow(i)));
             return Join(Names);
         },
         AllSelection},
        {"RowSelectCount", [](TReadersCore* G) { return IntToStr(G->RowSelectCount()); },
         [](bool Persistent) { return String(Persistent ? u"3" : u"2"); }},
        {"SelectedText",
         [](TReadersCore* G) {
             std::vector<String> Names;
             const String Text = G->SelectedText();
             for (size_t At = 0; At < Text.size();) {
                 const size_t End = Text.find(u"\r\n", At);
                 const String Line = Text.substr(At, End - At);
                 Names.push_back(Line.substr(0, Line.find(u'\t')));
                 At = End == String::npos ? Text.size() : End + 2;
             }
             return Join(Names);
         },
         Shown_},
        {"the row check box of the rows on view",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
                 if (G->GetCellGraphic(0, d)->CellBoolean()) Names.push_back(G->Cells(ColName, d));
             return Join(Names);
         },
         Shown_},
        {"the row check box's state by real row",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r) {
                 bool State = false;
                 if (G->GetCheckBoxState(0, r, State) && State) Names.push_back(G->AllCells(ColName, r));
             }
             return Join(Names);
         },
         AllSelection},
        {"HideSelectedRows hides",
         [](TReadersCore* G) {
             const std::vector<String> Before = Shown(G);
             G->HideSelectedRows();
             return Join(Minus(Before, Shown(G)));
         },
         Shown_},
        {"HideUnSelectedRows leaves on view",
         [](TReadersCore* G) {
             G->HideUnSelectedRows();
             return Join(Shown(G));
         },
         Shown_},
        {"RemoveSelectedRows removes",
         [](TReadersCore* G) {
             const std::vector<String> Before = All(G);
             G->RemoveSelectedRows();
             return Join(Minus(Before, All(G)));
         },
         Shown_},
        {"RemoveUnSelectedRows leaves on view",
         [](TReadersCore* G) {
             G->RemoveUnSelectedRows();
             return Join(Shown(G));
         },
         Shown_},
        {"ClearSelection empties",
         [](TReadersCore* G) {
             G->ClearSelection();
             // Nothing moved: real row r still holds record r, emptied or not.
             std::vector<String> Names;
             for (Integer r = 1; r <= Records; ++r)
                 if (G->AllCells(ColName, r).empty()) Names.push_back(Rec(r));
             return Join(Names);
         },
         Shown_},
        {"ClearRowSelect reports",
         [](TReadersCore* G) {
             std::vector<String> Names;
             G->OnRowDisjunctSelected = [&](TObject*, Integer Index) {
                 Names.push_back(RecOfIndex(G, Index));
             };
             G->ClearRowSelect();
             G->OnRowDisjunctSelected = nullptr;
             return Join(Names);
         },
         AllSelection},
        {"UnSelectRows of every row on view reports",
         [](TReadersCore* G) {
             std::vector<String> Names;
             G->OnRowDisjunctSelect = [&](TObject*, Integer Index, bool State, bool&) {
                 if (!State) Names.push_back(RecOfIndex(G, Index));
             };
             G->UnSelectRows(G->FixedRows(), G->RowCount() - G->FixedRows());
             G->OnRowDisjunctSelect = nullptr;
             return Join(Names);
         },
         Shown_},
        {"a sort that turns the rows over keeps the selected records",
         [](TReadersCore* G) {
             G->SortByColumn(ColSortKey);
             std::vector<String> Names;
             for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
                 if (G->IsSelected(ColName, d)) Names.push_back(G->Cells(ColName, d));
             return Join(Names);
         },
         Shown_},
        {"a search that goes to r6 selects r6",
         [](TReadersCore* G) {
             G->Find(TPoint{-1, -1}, u"r6", {fnAutoGoto, fnMatchFull});
             std::vector<String> Names;
             for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
                 if (G->DisplayedRowSelect(d)) Names.push_back(G->Cells(ColName, d));
             return Join(Names);
         },
         [](bool) { return String(u"r6"); }},
    };
}

TEST_F(SelectionReadersTest, EveryReaderOfTheRowSelectionNamesTheSelectedRecordsWhileRowsAreHidden) {
    for (const TReader& Reader : Readers())
        for (const THide Hide : {THide::HideRows, THide::Filter, THide::Node})
            for (const bool Persistent : {false, true})
                for (const bool SelectFirst : {true, false}) {
                    SCOPED_TRACE(std::string(Reader.Name) + ", " + HideName(Hide) +
                                 (Persistent ? ", persistent" : "") +
                                 (SelectFirst ? ", selected then hidden" : ", hidden then selected"));
                    auto* G = Create<TReadersCore>(Form);
                    G->SetParent(Form);
                    Build(G, Hide);
                    G->MouseActions()->SetDisjunctRowSelect(true);
                    G->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
                    G->MouseActions()->SetHotmailRowSelect(true);
                    G->Navigation()->PlainSettings().MoveRowOnSort = true;
                    // r2 can be selected while hidden only by a persistent
                    // selection; without one it leaves the selection as it
                    // leaves the view.
                    const auto Select = [&] {
                        for (const Integer Real : {2, 5, 8}) {
                            if (!G->IsHiddenRow(Real))
                                G->SetRowSelect(Persistent ? Real : G->DisplRowIndex(Real), true);
                            else if (Persistent)
                                G->SetRowSelect(Real, true);
                        }
                    };
                    if (SelectFirst) Select();
                    HideThem(G, Hide);
                    if (!SelectFirst) Select();
                    EXPECT_EQ(Utf8(Reader.Read(G)), Utf8(Reader.Expected(Persistent)));
                    Free(G);
                }
}

// Without the disjunct row selection the selection rectangle names rows on
// view, also while RowSelect names real rows (RowSelectPersistent): every
// reader of it answers about the records it covers.
TEST_F(SelectionReadersTest, EveryReaderOfTheSelectionRectangleNamesTheRecordsOnViewWhileRowsAreHidden) {
    const auto OnView = [](TReadersCore* G, const std::function<bool(Integer)>& Test) {
        std::vector<String> Names;
        for (Integer d = G->FixedRows(); d < G->RowCount(); ++d)
            if (Test(d)) Names.push_back(G->Cells(ColName, d));
        return Join(Names);
    };
    const struct {
        const char* Name;
        std::function<String(TReadersCore*)> Read;
    } Cases[] = {
        {"IsSelected",
         [&](TReadersCore* G) { return OnView(G, [G](Integer d) { return G->IsSelected(ColName, d); }); }},
        {"the selection of a row on view",
         [&](TReadersCore* G) { return OnView(G, [G](Integer d) { return G->DisplayedRowSelect(d); }); }},
        {"SelectedRow and SelectedRowCount",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer i = 0; i < G->SelectedRowCount(); ++i)
                 Names.push_back(G->Cells(ColName, G->SelectedRow(i)));
             return Join(Names);
         }},
        {"SelectedCell of the name column",
         [](TReadersCore* G) {
             std::vector<String> Names;
             for (Integer i = 0; i < G->SelectedCellsCount(); ++i)
                 if (const TGridCoord C = G->SelectedCell(i); C.X == ColName)
                     Names.push_back(G->Cells(ColName, C.Y));
             return Join(Names);
         }},
        {"SelectedText",
         [](TReadersCore* G) {
             std::vector<String> Names;
             const String Text = G->SelectedText();
             for (size_t At = 0; At < Text.size();) {
                 const size_t End = Text.find(u"\r\n", At);
                 const String Line = Text.substr(At, End - At);
                 Names.push_back(Line.substr(0, Line.find(u'\t')));
                 At = End == String::npos ? Text.size() : End + 2;
             }
             return Join(Names);
         }},
        {"HideSelectedRows hides",
         [](TReadersCore* G) {
             const std::vector<String> Before = Shown(G);
             G->HideSelectedRows();
             return Join(Minus(Before, Shown(G)));
         }},
        {"HideUnSelectedRows leaves on view",
         [](TReadersCore* G) {
             G->HideUnSelectedRows();
             return Join(Shown(G));
         }},
        {"RemoveSelectedRows removes",
         [](TReadersCore* G) {
             const std::vector<String> Before = All(G);
             G->RemoveSelectedRows();
             return Join(Minus(Before, All(G)));
         }},
    };
    for (const auto& Case : Cases)
        for (const THide Hide : {THide::HideRows, THide::Filter, THide::Node})
            for (const bool Persistent : {false, true}) {
                SCOPED_TRACE(std::string(Case.Name) + ", " + HideName(Hide) +
                             (Persistent ? ", persistent" : ""));
                auto* G = Create<TReadersCore>(Form);
                G->SetParent(Form);
                Build(G, Hide);
                G->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
                HideThem(G, Hide);
                // Displayed rows 3 and 4 are r5 and r6.
                G->SetSelection(TGridRect{ColName, 3, ColName, 4});
                EXPECT_EQ(Utf8(Case.Read(G)), "r5,r6");
                Free(G);
            }
}

// fnSelectedCells with fnIncludeHiddenRows searches the selection's records:
// those of its rows on view and the hidden ones between and below them (the
// rows of a contracted node go with the node row).
TEST_F(SelectionReadersTest, ASearchInTheSelectedCellsWithHiddenRowsSearchesTheSelectedRecords) {
    const struct {
        const char* Name;
        Integer Top, Bottom; // displayed rows of the selection
        TFindParams Params;
        const char16_t* Found;
    } Cases[] = {
        // Displayed rows 1 and 2 are r1 and r4, with r2 and r3 hidden between.
        {"over the hidden rows", 1, 2, {fnIncludeHiddenRows}, u"r1,r2,r3,r4"},
        {"over the hidden rows, backward", 1, 2, {fnIncludeHiddenRows, fnBackward}, u"r1,r2,r3,r4"},
        {"over the hidden rows, row by row",
         1,
         2,
         {fnIncludeHiddenRows, fnDirectionLeftRight},
         u"r1,r2,r3,r4"},
        {"the row above the hidden ones", 1, 1, {fnIncludeHiddenRows}, u"r1,r2,r3"},
        {"rows below the hidden ones", 3, 4, {fnIncludeHiddenRows}, u"r5,r6"},
        {"the last rows", 5, 7, {fnIncludeHiddenRows}, u"r7,r8,r9"},
        {"without the hidden rows", 1, 2, {}, u"r1,r4"},
        {"without the hidden rows, rows below them", 3, 4, {}, u"r5,r6"},
    };
    for (const auto& Case : Cases)
        for (const THide Hide : {THide::HideRows, THide::Filter, THide::Node}) {
            SCOPED_TRACE(std::string(Case.Name) + ", " + HideName(Hide));
            auto* G = Create<TReadersCore>(Form);
            G->SetParent(Form);
            Build(G, Hide);
            HideThem(G, Hide);
            G->SetSelection(TGridRect{ColName, Case.Top, ColName, Case.Bottom});
            TFindParams Params = Case.Params;
            Params.Include(fnSelectedCells);
            const bool RealRows = Params.Contains(fnIncludeHiddenRows);
            std::vector<String> Names;
            for (TPoint P = G->FindFirst(u"r", Params); P.X != -1 && Names.size() < 20; P = G->FindNext()) {
                EXPECT_EQ(P.X, ColName);
                Names.push_back(RealRows ? G->AllCells(ColName, P.Y) : G->Cells(ColName, P.Y));
            }
            EXPECT_EQ(Utf8(Join(Names)), Utf8(String(Case.Found)));
            Free(G);
        }
}

// A selection rectangle covers the same cells while a line inside it is
// hidden and shown again, by every route: it shrinks over the hidden line,
// takes it back when it shows, and never covers a cell that comes into its
// displayed places. Every kind of rectangle (cells, whole columns, whole
// rows) and every reader of it (the rectangle itself, IsSelected, the copied
// text) name the same cells, by their real columns and records.
TEST_F(SelectionReadersTest, ASelectionRectangleCoversTheSameCellsWhileALineInsideItIsHiddenAndShown) {
    struct TRoute {
        const char* Name;
        THide Build;
        std::function<void(TReadersCore*)> Hide, Show;
        bool Column; // the hidden line: column 2, else the rows of r2 and r3
    };
    const TRoute Routes[] = {
        {"HideColumns", THide::HideRows, [](TReadersCore* G) { G->HideColumns(ColSortKey, ColSortKey); },
         [](TReadersCore* G) { G->UnHideColumns(ColSortKey, ColSortKey); }, true},
        {"HideRows", THide::HideRows, [](TReadersCore* G) { G->HideRows(2, 3); },
         [](TReadersCore* G) { G->UnHideRows(2, 3); }, false},
        {"a filter", THide::Filter,
         [](TReadersCore* G) {
             G->Filter()->Add(ColFilterKey, u"keep", foNONE);
             G->SetFilterActive(true);
         },
         [](TReadersCore* G) { G->SetFilterActive(false); }, false},
        {"a node", THide::Node, [](TReadersCore* G) { G->ContractNode(1); },
         [](TReadersCore* G) { G->ExpandNode(1); }, false},
    };
    struct TKind {
        const char* Name;
        TGridCoord Anchor, Current; // before anything is hidden
        bool RowSelect;
    };
    const TKind Kinds[] = {
        {"cells", {ColName, 1}, {ColFilterKey, 5}, false},
        {"cells, current cell at the top left", {ColFilterKey, 5}, {ColName, 1}, false},
        {"whole columns", {ColName, 1}, {ColFilterKey, Records}, false},
        {"whole rows", {1, 1}, {Cols - 1, 5}, true},
    };
    // Row 0 names the columns.
    const auto Make = [&](THide Hide, bool RowSelect) {
        auto* G = Create<TReadersCore>(Form);
        G->SetParent(Form);
        Build(G, Hide);
        for (Integer c = 0; c < Cols; ++c)
            G->SetCells(c, 0, u"k" + IntToStr(c));
        if (RowSelect) {
            TGridOptions Options = G->Options();
            Options.Include(goRowSelect);
            G->SetOptions(Options);
        }
        return G;
    };
    // A cell named by its column and record.
    const auto Name = [](TReadersCore* G, Integer D, Integer Row) {
        return Utf8(G->Cells(G->RealColIndex(D), 0) + G->Cells(ColName, Row));
    };
    const auto Sorted = [](std::vector<std::string> Names) {
        std::sort(Names.begin(), Names.end());
        std::string S;
        for (const std::string& N : Names)
            S += N + " ";
        return S;
    };
    const struct {
        const char* Name;
        std::function<std::string(TReadersCore*)> Read;
    } Readers[] = {
        {"the rectangle",
         [&](TReadersCore* G) {
             const TGridRect S = G->Selection();
             std::vector<std::string> Names;
             for (Integer d = S.Left; d <= S.Right; ++d)
                 for (Integer r = S.Top; r <= S.Bottom; ++r)
                     Names.push_back(Name(G, d, r));
             return Sorted(Names);
         }},
        {"IsSelected",
         [&](TReadersCore* G) {
             std::vector<std::string> Names;
             for (Integer d = G->FixedCols(); d < G->ColCount(); ++d)
                 for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
                     if (G->IsSelected(d, r)) Names.push_back(Name(G, d, r));
             return Sorted(Names);
         }},
        {"the copied text",
         [&](TReadersCore* G) {
             const String Text = G->SelectedText();
             std::string Lines;
             for (size_t At = 0; At < Text.size();) {
                 const size_t End = Text.find(u"\r\n", At);
                 Lines += Utf8(Text.substr(At, End - At)) + "|";
                 At = End == String::npos ? Text.size() : End + 2;
             }
             return Lines;
         }},
        {"the current cell", [&](TReadersCore* G) { return Name(G, G->Col(), G->Row()); }},
    };
    for (const TRoute& Route : Routes)
        for (const TKind& Kind : Kinds)
            for (const auto& Reader : Readers) {
                SCOPED_TRACE(std::string(Route.Name) + ", " + Kind.Name + ", " + Reader.Name);
                auto* G = Make(Route.Build, Kind.RowSelect);
                G->PlaceSelection(Kind.Anchor, Kind.Current);
                const std::string Whole = Reader.Read(G);
                // The cells on view after the hide, read on a grid where the
                // hidden lines were never there: the same texts and names.
                auto* Shown = Make(THide::HideRows, Kind.RowSelect);
                if (Route.Column)
                    Shown->RemoveCols(ColSortKey, 1);
                else
                    Shown->RemoveRows(2, 2);
                TGridCoord Anchor = Kind.Anchor, Current = Kind.Current;
                for (TGridCoord* Corner : {&Anchor, &Current}) {
                    if (Route.Column && Corner->X > ColSortKey) Corner->X -= 1;
                    if (!Route.Column && Corner->Y > 3) Corner->Y -= 2;
                }
                Shown->PlaceSelection(Anchor, Current);
                std::string Partial = Reader.Read(Shown);
                Free(Shown);

                Route.Hide(G);
                std::string Read = Reader.Read(G);
                EXPECT_EQ(Read, Partial) << "hidden";
                Route.Show(G);
                EXPECT_EQ(Reader.Read(G), Whole) << "shown again";
                Free(G);
            }
}

} // namespace selection_readers

namespace selection_readers {

// A disjunct selection (of rows, columns or cells) keeps its lines while
// one of them is hidden and shown again, by every route: while hidden the
// line is simply not on view (no other line takes its selection) and every
// reader answers as the grid built without it; shown again, it is selected
// as before and every reader answers as before.
TEST_F(SelectionReadersTest, ADisjunctSelectionKeepsItsLinesWhileOneIsHiddenAndShown) {
    struct TRoute {
        const char* Name;
        THide Build;
        std::function<void(TReadersCore*)> Hide, Show;
        bool Column; // the hidden line: column 2, else the rows of r2 and r3
    };
    const TRoute Routes[] = {
        {"HideColumns", THide::HideRows, [](TReadersCore* G) { G->HideColumns(ColSortKey, ColSortKey); },
         [](TReadersCore* G) { G->UnHideColumnsAll(); }, true},
        {"HideColumnSet", THide::HideRows, [](TReadersCore* G) { G->HideColumnSet({ColSortKey}); },
         [](TReadersCore* G) { G->UnHideColumns(ColSortKey, ColSortKey); }, true},
        {"HideRows", THide::HideRows, [](TReadersCore* G) { G->HideRows(2, 3); },
         [](TReadersCore* G) { G->UnHideRowsAll(); }, false},
        {"a filter", THide::Filter,
         [](TReadersCore* G) {
             G->Filter()->Add(ColFilterKey, u"keep", foNONE);
             G->SetFilterActive(true);
         },
         [](TReadersCore* G) { G->SetFilterActive(false); }, false},
        {"a node", THide::Node, [](TReadersCore* G) { G->ContractNode(1); },
         [](TReadersCore* G) { G->ExpandNode(1); }, false},
    };
    enum class TKind { Rows, Cols, Cells };
    const struct {
        const char* Name;
        TKind Kind;
    } Kinds[] = {{"rows", TKind::Rows}, {"columns", TKind::Cols}, {"cells", TKind::Cells}};
    // What is selected, by real column and record, in selecting order: the
    // hidden lines among them and around them.
    const std::vector<Integer> SelectedRecords = {8, 2, 5, 3};
    // Not the node column: removing it would open the node.
    const std::vector<Integer> SelectedCols = {ColFilterKey, ColSortKey, ColName};
    const std::vector<TGridCoord> SelectedCellsOf = {{ColNode, 8},    {ColSortKey, 2},   {ColName, 5},
                                                     {ColSortKey, 6}, {ColFilterKey, 3}, {ColNode, 1}};
    // Row 0 names the columns; column 2 holds numbers for the sums.
    const auto Make = [&](THide Hide, TKind Kind) {
        auto* G = Create<TReadersCore>(Form);
        G->SetParent(Form);
        Build(G, Hide);
        for (Integer c = 0; c < Cols; ++c)
            G->SetCells(c, 0, u"k" + IntToStr(c));
        G->MouseActions()->SetDisjunctRowSelect(Kind == TKind::Rows);
        G->MouseActions()->SetDisjunctColSelect(Kind == TKind::Cols);
        G->MouseActions()->SetDisjunctCellSelect(Kind == TKind::Cells);
        return G;
    };
    // Selects on a grid where real column C and record R stand at
    // displayed Col(C) and Row(R) (-1: not there).
    const auto Select = [&](TReadersCore* G, TKind Kind, const std::function<Integer(Integer)>& Col,
                            const std::function<Integer(Integer)>& Row) {
        switch (Kind) {
        case TKind::Rows:
            for (const Integer R : SelectedRecords)
                if (Row(R) >= 0) G->SetRowSelect(Row(R), true);
            break;
        case TKind::Cols:
            for (const Integer C : SelectedCols)
                if (Col(C) >= 0) G->SetColSelect(Col(C), true);
            break;
        case TKind::Cells:
            for (const TGridCoord C : SelectedCellsOf)
                if (Col(C.X) >= 0 && Row(C.Y) >= 0) G->SetSelectedCells(Col(C.X), Row(C.Y), true);
            break;
        }
    };
    // A cell named by its column's key and its record.
    const auto Name = [](TReadersCore* G, Integer D, Integer Row) {
        return Utf8(G->Cells(G->RealColIndex(D), 0) + G->Cells(ColName, Row));
    };
    const auto Names = [&](TReadersCore* G, const std::function<bool(Integer, Integer)>& Test) {
        std::string S;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            for (Integer d = G->FixedCols(); d < G->ColCount(); ++d)
                if (Test(d, r)) S += Name(G, d, r) + " ";
        return S;
    };
    const auto Keys = [](TReadersCore* G) {
        std::string S;
        for (Integer d = 0; d < G->ColCount(); ++d)
            S += Utf8(G->Cells(G->RealColIndex(d), 0)) + " ";
        return S;
    };
    const auto Lines = [](const String& Text) {
        std::string S;
        for (size_t At = 0; At < Text.size();) {
            const size_t End = Text.find(u"\r\n", At);
            S += Utf8(Text.substr(At, End - At)) + "|";
            At = End == String::npos ? Text.size() : End + 2;
        }
        return S;
    };
    const struct {
        const char* Name;
        std::function<std::string(TReadersCore*)> Read;
    } Readers[] = {
        {"IsSelected",
         [&](TReadersCore* G) {
             return Names(G, [G](Integer d, Integer r) { return G->IsSelected(d, r); });
         }},
        {"ColSelect, RowSelect and SelectedCells",
         [&](TReadersCore* G) {
             return Names(G, [G](Integer d, Integer r) {
                 return (G->MouseActions()->DisjunctColSelect() && G->ColSelect(d)) ||
                        (G->MouseActions()->DisjunctRowSelect() && G->RowSelect(r)) ||
                        (G->MouseActions()->DisjunctCellSelect() && G->SelectedCells(d, r));
             });
         }},
        {"the counts",
         [](TReadersCore* G) {
             return std::to_string(G->ColSelectCount()) + " " + std::to_string(G->SelectedColCount()) + " " +
                    std::to_string(G->RowSelectCount()) + " " + std::to_string(G->SelectedRowCount()) + " " +
                    std::to_string(G->SelectedCellsCount());
         }},
        // A row coming back joins the order of the selected rows at its end.
        {"SelectedRow",
         [&](TReadersCore* G) {
             std::vector<String> Rows;
             for (Integer i = 0; i < G->SelectedRowCount(); ++i)
                 Rows.push_back(G->Cells(ColName, G->SelectedRow(i)));
             return Utf8(Join(Rows));
         }},
        {"SelectedCell in order",
         [&](TReadersCore* G) {
             std::string S;
             for (Integer i = 0; i < G->SelectedCellsCount(); ++i) {
                 const TGridCoord C = G->SelectedCell(i);
                 S += Name(G, C.X, C.Y) + " ";
             }
             return S;
         }},
        {"the copied text", [&](TReadersCore* G) { return Lines(G->SelectedText()); }},
        {"the selection's sum", [](TReadersCore* G) { return Utf8(FloatToStr(G->SelectionSum())); }},
        {"ClearColSelect and ClearRowSelect report",
         [&](TReadersCore* G) {
             std::string S;
             G->OnColDisjunctSelected = [&](TObject*, Integer D) {
                 S += Utf8(G->Cells(G->RealColIndex(D), 0)) + " ";
             };
             G->OnRowDisjunctSelected = [&](TObject*, Integer R) { S += Utf8(G->Cells(ColName, R)) + " "; };
             G->ClearColSelect();
             G->ClearRowSelect();
             G->OnColDisjunctSelected = nullptr;
             G->OnRowDisjunctSelected = nullptr;
             return S + Names(G, [G](Integer d, Integer r) { return G->IsSelected(d, r); });
         }},
        // The columns left are named by their keys: a hidden column may
        // come into the place of a removed one.
        {"RemoveSelectedCols leaves",
         [&](TReadersCore* G) {
             G->RemoveSelectedCols();
             return Keys(G);
         }},
        {"RemoveUnSelectedCols leaves",
         [&](TReadersCore* G) {
             G->RemoveUnSelectedCols();
             return Keys(G);
         }},
        {"RemoveSelectedRows leaves",
         [&](TReadersCore* G) {
             G->RemoveSelectedRows();
             return Utf8(Join(Shown(G)));
         }},
    };
    for (const TRoute& Route : Routes)
        for (const auto& Kind : Kinds)
            for (const auto& Reader : Readers) {
                SCOPED_TRACE(std::string(Route.Name) + ", " + Kind.Name + ", " + Reader.Name);
                // The shown grid as it is before anything is hidden, and the
                // grid built without the hidden lines.
                const auto Same = [](Integer I) { return I; };
                auto* Whole = Make(Route.Build, Kind.Kind);
                Select(Whole, Kind.Kind, Same, Same);
                const std::string WholeRead = Reader.Read(Whole);
                Free(Whole);
                auto* Without = Make(THide::HideRows, Kind.Kind);
                if (Route.Column)
                    Without->RemoveCols(ColSortKey, 1);
                else
                    Without->RemoveRows(2, 2);
                Select(
                    Without, Kind.Kind,
                    [&](Integer C) {
                        return !Route.Column ? C : C == ColSortKey ? -1 : C > ColSortKey ? C - 1 : C;
                    },
                    [&](Integer R) {
                        return Route.Column ? R : R == 2 || R == 3 ? -1 : R > 3 ? R - 2 : R;
                    });
                const std::string WithoutRead = Reader.Read(Without);
                Free(Without);

                // Selected before the lines are hidden.
                auto* G = Make(Route.Build, Kind.Kind);
                Select(G, Kind.Kind, Same, Same);
                Route.Hide(G);
                EXPECT_EQ(Reader.Read(G), WithoutRead) << "hidden";
                Free(G);
                G = Make(Route.Build, Kind.Kind);
                Select(G, Kind.Kind, Same, Same);
                Route.Hide(G);
                Route.Show(G);
                EXPECT_EQ(Reader.Read(G), WholeRead) << "shown again";
                Free(G);
            }
}

} // namespace selection_readers
