// Column widths and positions in an INI file or the registry, and the
// column-state string.

#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "graphics/DeviceContext.h"
#include "rtl/IniFile.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"
#include "vcl/StdCtrls.h"
#include "windowing/EndSignals.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The widths, order and visibility of a grid, to see that nothing changed.
struct TSnapshot {
    Integer Count;
    std::vector<Integer> Widths;
    std::vector<String> Row0;
    String States;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot Snap(TZirOvararIzaz* G) {
    TSnapshot S{G->ColCount(), {}, {}, G->ColumnStatesToString()};
    for (Integer c = 0; c < G->ColCount(); ++c) {
        S.Widths.push_back(G->ColWidths(c));
        S.Row0.push_back(G->Cells(c, 0));
    }
    return S;
}

} // namespace

class ColumnStatesTest : public ColumnGridTest {
protected:
    void SetUp() override {
        ColumnGridTest::SetUp();
        Grid->SetColCount(3);
        Grid->SetDefaultColWidth(64);
        Grid->SetColWidths(0, 64);
        Grid->SetColWidths(1, 80);
        Grid->SetColWidths(2, 100);
        for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, 0, String(1, Char(u'A' + c)));
    }
    void UseIni() {
        Grid->ColumnSize()->SetLocation(clIniFile);
        Grid->ColumnSize()->SetKey(Folder / u"grid.ini");
        Grid->ColumnSize()->SetSection(u"Columns");
    }
    TTempFolder Folder;
};

TEST_F(ColumnStatesTest, StateStringsOfShownAndHiddenColumns) {
    EXPECT_EQ(Grid->ColumnStatesToString(), u"3#64,80,100#0,1,2#1,1,1");
    Grid->HideColumn(1);
    EXPECT_EQ(Grid->ColumnStatesToString(), u"3#64,100,64#0,1,2#1,0,1");
}

TEST_F(ColumnStatesTest, ApplyingAStateString) {
    Grid->SetColCount(5);
    Grid->StringToColumnStates(u"3#64,80,100#0,1,2#1,1,1");
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->Columns()->Count(), 3);
    EXPECT_EQ(Grid->ColWidths(1), 80);
    EXPECT_EQ(Grid->ColWidths(2), 100);

    // Order and visibility: position k holds column P[k].
    Grid->StringToColumnStates(u"3#64,70,90#2,0,1#1,1,1");
    EXPECT_EQ(Grid->Cells(0, 0), u"C");
    EXPECT_EQ(Grid->Cells(1, 0), u"A");
    EXPECT_EQ(Grid->Cells(2, 0), u"B");
    EXPECT_EQ(Grid->ColWidths(2), 90);
    Grid->StringToColumnStates(u"3#64,100,64#0,1,2#1,0,1");
    EXPECT_EQ(Grid->ColCount(), 2);
    EXPECT_TRUE(Grid->IsHiddenColumn(1));
    EXPECT_EQ(Grid->Columns()->Count(), 3);

    // A width of 0 suppresses the column.
    Grid->StringToColumnStates(u"3#64,0,100##1,1,1");
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_TRUE(Grid->IsSuppressedColumn(1));
    // No "#": nothing.
    const TSnapshot Before = Snap(Grid);
    Grid->StringToColumnStates(u"garbage");
    EXPECT_EQ(Snap(Grid), Before);
}

TEST_F(ColumnStatesTest, ABadStateStringLeavesTheGridAsItWas) {
    Grid->HideColumn(1);
    const TSnapshot Before = Snap(Grid);
    struct Case {
        String Text, Message;
    };
    // Each refusal names the string it was found in.
    const auto In = [](const String& Text) { return u" (in the column state '" + Text + u"')"; };
    const Case Cases[] = {
        {u"x#64,80,100#0,1,2#1,1,1", u"'x' is not a valid integer value"},
        {u"3#64,8o,100#0,1,2#1,1,1", u"'8o' is not a valid integer value"},
        {u"3#64,80,100#0,1#1,1,1", u"List index out of bounds (2)"},
        {u"3#64,80,100#0,1,2#1,1", u"List index out of bounds (2)"},
        {u"3#64,80#0,1,2#1,1,1", u"List index out of bounds (2)"},
        {u"3#64,80,100#0,1,1#1,1,1", u"The column order names the column of place 1 twice"},
        {u"3#64,80,100#0,1,7#1,1,1", u"List index out of bounds (7)"},
        {u"100000000#64#0#1", u"'100000000' is not a valid column count: it must lie between 2 and 100000"},
        {u"0###", u"'0' is not a valid column count: it must lie between 2 and 100000"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(MessageOf([&] { Grid->StringToColumnStates(C.Text); }), C.Message + In(C.Text))
            << Utf8(C.Text);
        EXPECT_EQ(Snap(Grid), Before) << Utf8(C.Text);
    }
}

TEST_F(ColumnStatesTest, SizesAreStoredAtNinetySixDotsPerInch) {
    SetScreenPixelsPerInch(144);
    Show();
    SetScreenPixelsPerInch(96);
    UseIni();
    Grid->SetColWidths(1, 96);
    Grid->SaveColSizes();
    TMemIniFile Ini(Folder / u"grid.ini");
    EXPECT_EQ(Ini.ReadInteger(u"Columns", u"Col1", 0), 64);
    Grid->SetColWidths(1, 10);
    Grid->LoadColSizes();
    EXPECT_EQ(Grid->ColWidths(1), 96);
}

TEST_F(ColumnStatesTest, AGridThatSavesItsSizesRestoresThemWhenShownAgain) {
    UseIni();
    Grid->ColumnSize()->SetSave(true);
    Grid->SetColWidths(2, 123);
    Free(Grid);
    Grid = nullptr;
    TMemIniFile Ini(Folder / u"grid.ini");
    EXPECT_EQ(Ini.ReadInteger(u"Columns", u"Col2", 0), 123);

    auto* Again = Create<TTestColumnGrid>(Form);
    Again->SetColCount(3);
    Again->ColumnSize()->SetLocation(clIniFile);
    Again->ColumnSize()->SetKey(Folder / u"grid.ini");
    Again->ColumnSize()->SetSection(u"Columns");
    Again->ColumnSize()->SetSave(true);
    Again->SetParent(Form);
    Show();
    EXPECT_EQ(Again->ColWidths(2), 123);
}

// A grid of tens of thousands of columns freed with saving on writes every
// width into the file it had, whose other lines stay where they stood; in a
// child whose time limit only catches a hang.
TEST_F(ColumnStatesTest, AGridOfManyColumnsFreedWithSavingOnSavesEveryWidth) {
    constexpr Integer N = 60000;
    UseIni();
    WriteFileBytes(Folder / u"grid.ini", "; kept\r\n[Columns]\r\nOther=1\r\nCol5=1\r\n; note\r\n");
    const TChildRun Run = RunInChild(
        [&] {
            Grid->ColumnSize()->SetSave(true);
            Grid->SetColCount(N);
            {
                TCustomGrid::TColWidthsBatch Batch(*Grid);
                for (Integer c = 0; c < N; ++c) Grid->SetColWidths(c, 10 + c % 90);
            }
            Free(Grid);
            Grid = nullptr;
            TMemIniFile Ini(Folder / u"grid.ini");
            for (Integer c = 0; c < N; ++c)
                if (Ini.ReadInteger(u"Columns", u"Col" + IntToStr(c), -1) != 10 + c % 90) return 1;
            TStringList Lines;
            Ini.GetStrings(Lines);
            if (Lines.Count() != N + 6) return 2;
            const bool Kept = Lines.Strings(0) == u"; kept" && Lines.Strings(3) == u"Other=1" &&
                              Lines.Strings(4) == u"Col5=15" && Lines.Strings(5) == u"; note" &&
                              Lines.Strings(6) == u"Col0=10";
            return Kept ? 0 : 3;
        },
        120);
    EXPECT_EQ(Run.ExitCode, 0);
}

// A program that ends at once (a logout, its display lost) frees no grid:
// each grid still living that saves its widths writes them as its freeing
// would, once; a grid freed before has saved then and writes nothing more;
// a store that cannot be written is told on standard error, once however
// many values it should have kept (the widths, and the positions a form
// keeps there), and the other grids are still written.
TEST_F(ColumnStatesTest, AnEndAtOnceSavesTheWidthsOfTheLivingGridsAsFreeingThem) {
    struct TCase {
        String Name;
        bool Save, FreedBefore, Unwritable;
    };
    const TCase Cases[] = {
        {u"first", true, false, false},     {u"freed", true, true, false}, {u"unsaving", false, false, false},
        {u"unwritable", true, false, true}, {u"last", true, false, false},
    };
    const auto FileOf = [&](const TCase& C) {
        return C.Unwritable ? Folder / u"missing/" + C.Name + u".ini" : Folder / C.Name + u".ini";
    };
    // A grid of its own widths, saving into its own file.
    const auto Make = [&](const TCase& C, Integer Index, const String& File) {
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetColCount(3);
        for (Integer c = 0; c < 3; ++c)
            G->SetColWidths(c, 40 + 9 * Index + 5 * c);
        G->ColumnSize()->SetLocation(clIniFile);
        G->ColumnSize()->SetKey(File);
        G->ColumnSize()->SetSection(u"Columns");
        G->ColumnSize()->SetSave(C.Save);
        return G;
    };
    const auto EndAtOnce = [&] {
        WatchEndSignals();
        for (Integer i = 0; i < Integer(std::size(Cases)); ++i) {
            auto* G = Make(Cases[i], i, FileOf(Cases[i]));
            // Lives until the abrupt end.
            if (Cases[i].Unwritable) new TEndKeep([G] { G->SaveColPositions(); });
            if (!Cases[i].FreedBefore) continue;
            Free(G);
            std::remove(Folder.Native(Cases[i].Name + u".ini").c_str());
        }
        EndForTheSession(0);
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(EndAtOnce(), ::testing::ExitedWithCode(0),
                "^Not kept at the end: Cannot create file \"[^\"]*/missing/unwritable\\.ini\"\\. "
                "No such file or directory\n$");
    for (Integer i = 0; i < Integer(std::size(Cases)); ++i) {
        const TCase& C = Cases[i];
        SCOPED_TRACE(Utf8(C.Name));
        const bool Written = C.Save && !C.FreedBefore && !C.Unwritable;
        ASSERT_EQ(std::filesystem::exists(Utf8(FileOf(C))), Written);
        if (!Written) continue;
        const String Reference = Folder / u"reference.ini";
        Free(Make(C, i, Reference));
        EXPECT_EQ(ReadFileBytes(FileOf(C)), ReadFileBytes(Reference));
        std::remove(Utf8(Reference).c_str());
    }
}

TEST_F(ColumnStatesTest, LoadingFromAMissingFileChangesAndWritesNothing) {
    UseIni();
    const TSnapshot Before = Snap(Grid);
    Grid->LoadColSizes();
    Grid->LoadColPositions();
    EXPECT_EQ(Snap(Grid), Before);
    EXPECT_EQ(Folder.FileCount(), 0u);
    // Without a section nothing is stored.
    Grid->ColumnSize()->SetSection(u"");
    Grid->SaveColSizes();
    EXPECT_EQ(Folder.FileCount(), 0u);
}

// The string grid's own "Pos" keys (the column grid itself diverts an INI
// file to its "CP" keys).
TEST_F(ColumnStatesTest, PositionsRoundTripAndBadSectionsChangeNothing) {
    UseIni();
    Grid->ArrangeColumn(0, 2);
    ASSERT_EQ(Grid->Cells(2, 0), u"A");
    Grid->TZirOvararIzaz::SaveColPositions();
    Grid->ResetColumnOrder();
    ASSERT_EQ(Grid->Cells(0, 0), u"A");
    Grid->TZirOvararIzaz::LoadColPositions();
    EXPECT_EQ(Grid->Cells(0, 0), u"B");
    EXPECT_EQ(Grid->Cells(2, 0), u"A");
    EXPECT_EQ(Grid->ColumnOrder()->Items(2), 0);

    const TSnapshot Before = Snap(Grid);
    struct Case {
        String Lines, Message;
    };
    const Case Cases[] = {
        {u"Pos0=1\nPos1=x\nPos2=0\n", u"'x' is not a valid integer value"},
        {u"Pos0=1\nPos1=2\n", u"List index out of bounds (2)"},
        {u"Pos1=2\nPos2=0\n", u""}, // no saved order,
        {u"Pos0=1\nPos1=2\nPos2=2\nPos3=0\n", u"The column order names the column of place 2 twice"},
        {u"Pos0=1\nPos1=1\nPos2=0\n", u"The column order names the column of place 1 twice"},
        {u"Pos0=1\nPos1=2\nPos2=100000000\n", u"List index out of bounds (100000000)"},
        {u"Pos0=1\nPos1=" + String(5000, u'7') + u"x\nPos2=0\n",
         u"'" + String(40, u'7') + u"...' is not a valid integer value"},
    };
    for (const Case& C : Cases) {
        WriteFileBytes(Folder / u"grid.ini", Utf8(u"[Columns]\n" + C.Lines));
        // A refused section is named with its file.
        const String Where = u" (in " + String(Folder / u"grid.ini") + u" [Columns])";
        EXPECT_EQ(MessageOf([&] { Grid->TZirOvararIzaz::LoadColPositions(); }),
                  C.Message.empty() ? String(u"(no exception)") : C.Message + Where)
            << Utf8(C.Lines);
        EXPECT_EQ(Snap(Grid), Before) << Utf8(C.Lines);
    }
}

TEST_F(ColumnStatesTest, SizesInTheRegistry) {
    const char* Old = std::getenv("VANDREL_REGISTRY_DIR");
    const std::string Saved = Old ? Old : "";
    setenv("VANDREL_REGISTRY_DIR", Folder.Native().c_str(), 1);
    Grid->ColumnSize()->SetKey(u"Software\\Vandrel\\Test");
    Grid->ColumnSize()->SetSection(u"Grid");
    Grid->SaveColSizes();
    Grid->SetColWidths(2, 5);
    Grid->LoadColSizes();
    EXPECT_EQ(Grid->ColWidths(2), 100);
    if (Old)
        setenv("VANDREL_REGISTRY_DIR", Saved.c_str(), 1);
    else
        unsetenv("VANDREL_REGISTRY_DIR");
}


namespace {

// One random step of a user arranging columns: a move, hiding or showing a
// column, or a new width. Returns what it did, for the failure message.
std::string ArrangeStep(TZirOvararIzaz* G, std::mt19937& Random) {
    const Integer Fixed = G->FixedCols();
    const Integer Shown = G->ColCount() - Fixed;
    switch (Random() % 4) {
    case 0: {
        const Integer From = Fixed + Integer(Random() % Shown), To = Fixed + Integer(Random() % Shown);
        G->MoveColumn(From, To);
        return "move " + std::to_string(From) + " " + std::to_string(To) + "; ";
    }
    case 1: {
        const Integer Column = Fixed + Integer(Random() % (G->AllColCount() - Fixed));
        if (Shown < 2) return "";
        G->HideColumn(Column);
        return "hide " + std::to_string(Column) + "; ";
    }
    case 2: {
        const Integer Column = Integer(Random() % G->AllColCount());
        G->UnHideColumn(Column);
        return "show " + std::to_string(Column) + "; ";
    }
    default: {
        const Integer Column = Integer(Random() % G->ColCount()), Width = 10 + Integer(Random() % 100);
        G->SetColWidths(Column, Width);
        return "width " + std::to_string(Column) + " " + std::to_string(Width) + "; ";
    }
    }
}

// Every column's header from left to right, the hidden ones in brackets.
std::string Arrangement(TZirOvararIzaz* G) {
    std::string Text;
    for (Integer c = 0; c < G->AllColCount(); ++c) {
        const std::string Header = Utf8(G->AllCells(c, 0));
        Text += G->IsHiddenColumn(c) ? "[" + Header + "] " : Header + " ";
    }
    return Text;
}

std::string Unbracketed(std::string Text) {
    std::erase_if(Text, [](char C) { return C == '[' || C == ']'; });
    return Text;
}

} // namespace

// A saved column state or order brings back the layout it was saved from,
// whatever the user moved, hid or showed since: seeded random arrangements,
// each saved, changed and loaded again. The saved order names the columns
// by their first places, so a load that started from where the columns
// stand now would scramble them, and the grid's column-order list would no
// longer say where each column is.
TEST_F(ColumnStatesTest, SavedLayoutsComeBackWhateverTheUserArrangedSince) {
    UseIni();
    for (int Seed = 0; Seed < 60; ++Seed) {
        std::mt19937 Random(Seed);
        Grid->ResetColumnOrder();
        Grid->ColumnOrder()->Clear();
        std::remove(Utf8(Folder / u"grid.ini").c_str());
        Grid->SetFixedCols(0);
        Grid->SetColCount(6);
        Grid->SetFixedCols(Seed % 2);
        for (Integer c = 0; c < 6; ++c) {
            Grid->SetCells(c, 0, String(1, Char(u'A' + c)));
            Grid->SetColWidths(c, 64);
        }
        std::string Steps;
        for (int i = 0; i < 8; ++i) Steps += ArrangeStep(Grid, Random);
        const TSnapshot Saved = Snap(Grid);
        const std::string SavedOrder = Arrangement(Grid);
        const bool Ordered = Grid->ColumnOrder()->Count() > 0; // else no order is stored
        Grid->TZirOvararIzaz::SaveColPositions();

        std::string Later;
        for (int i = 0; i < 8; ++i) Later += ArrangeStep(Grid, Random);
        Grid->StringToColumnStates(Saved.States);
        EXPECT_TRUE(Snap(Grid) == Saved) << "seed " << Seed << ": " << Steps << "saved (" << SavedOrder << "); "
                                         << Later << "state loaded: " << Arrangement(Grid);

        for (int i = 0; i < 8; ++i) Later += ArrangeStep(Grid, Random);
        const std::string Before = Arrangement(Grid);
        Grid->TZirOvararIzaz::LoadColPositions();
        const std::string After = Arrangement(Grid);
        if (Ordered) {
            EXPECT_EQ(Unbracketed(After), Unbracketed(SavedOrder))
                << "seed " << Seed << ": " << Steps << "saved; " << Later << "order loaded";
        }
        // Loading an order hides and shows no column.
        std::string HiddenBefore, HiddenAfter;
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            if (Grid->IsHiddenColumn(c)) HiddenAfter += Utf8(Grid->AllCells(c, 0));
        for (size_t i = 0; i + 1 < Before.size(); ++i)
            if (Before[i] == '[') HiddenBefore += Before[i + 1];
        std::sort(HiddenBefore.begin(), HiddenBefore.end());
        std::sort(HiddenAfter.begin(), HiddenAfter.end());
        EXPECT_EQ(HiddenAfter, HiddenBefore) << "seed " << Seed << ": " << Before << "-> " << After;
    }
}

// A column-order list a program filled itself may name no order of the
// columns at all: loading a state or an order then starts from where the
// columns stand, and ends.
TEST_F(ColumnStatesTest, LoadsEndWhateverTheColumnOrderListHolds) {
    UseIni();
    WriteFileBytes(Folder / u"grid.ini", "[Columns]\nPos0=2\nPos1=1\nPos2=0\n");
    const std::vector<std::vector<Integer>> Lists = {{0, 0, 0}, {5, 7, 9}, {-1, 0, 1}, {1}, {2, 2, 1, 0}};
    for (const auto& List : Lists)
        for (const bool State : {true, false}) {
            const TChildRun Run = RunInChild(
                [&] {
                    for (Integer Entry : List) Grid->ColumnOrder()->Add(Entry);
                    if (State)
                        Grid->StringToColumnStates(u"3#64,80,100#2,1,0#1,1,1");
                    else
                        Grid->TZirOvararIzaz::LoadColPositions();
                    return Grid->Cells(0, 0) == u"C" && Grid->Cells(2, 0) == u"A" ? 0 : 1;
                },
                60);
            EXPECT_EQ(Run.ExitCode, 0) << List.size() << " entries, " << (State ? "state" : "order");
        }
}

// A column-order list a program edited into no order (an entry named twice,
// a negative one) is refused by every route that would put the columns back
// or write it out, with the message the loaders give, nothing changed;
// putting the columns back used to move such an entry for ever. Lists of
// distinct entries, even ones naming no column, are taken and end, and so
// are entries past the columns, which no route reads. Each
// case runs in a child whose time limit only catches a hang.
TEST_F(ColumnStatesTest, AnOrderListThatTellsNoOrderIsRefusedByEveryRouteThatReadsIt) {
    UseIni();
    const String Stored = u"[Columns]\nPos0=2\nPos1=1\nPos2=0\n";
    const struct {
        std::vector<Integer> List;
        String Message; // empty: the list is taken
    } Cases[] = {
        {{0, 0, 2}, u"List index out of bounds (0)"},
        {{1, 0, 1}, u"List index out of bounds (1)"},
        {{0, 1, -1}, u"List index out of bounds (-1)"},
        {{-7}, u"List index out of bounds (-7)"},
        {{1, 2, -1, 1}, u"List index out of bounds (-1)"},
        {{2, 1, 0}, u""},
        {{2, 1, 0, 2, -1}, u""}, // entries past the columns are not read
        {{5, 7, 9}, u""},
        {{1}, u""},
        {{3, 0, 1, 2}, u""},
    };
    // The cells of row 0 left to right, the hidden ones in brackets, and the
    // order list.
    const auto State = [this] {
        String S;
        for (Integer c = 0; c < Grid->AllColCount(); ++c)
            S += Grid->IsHiddenColumn(c) ? u"[" + Grid->AllCells(c, 0) + u"]" : Grid->AllCells(c, 0);
        return S + u" " + Grid->ColumnOrder()->StrValue();
    };
    for (const auto& C : Cases) {
        std::string Name = "list";
        for (Integer Entry : C.List)
            Name += " " + std::to_string(Entry);
        Grid->ColumnOrder()->Clear();
        Grid->UnHideColumnsAll();
        Grid->HideColumn(1);
        for (Integer Entry : C.List)
            Grid->ColumnOrder()->Add(Entry);
        const String Before = State();
        const TChildRun Run = RunInChild(
            [&] {
                if (MessageOf([&] { Grid->ResetColumnOrder(); }) !=
                    (C.Message.empty() ? u"(no exception)" : C.Message))
                    return 1;
                return C.Message.empty() || State() == Before ? 0 : 2;
            },
            60);
        EXPECT_EQ(Run.ExitCode, 0) << Name;
        WriteFileBytes(Folder / u"grid.ini", Utf8(Stored));
        if (C.Message.empty()) {
            EXPECT_NO_THROW(Grid->TZirOvararIzaz::SaveColPositions()) << Name;
            EXPECT_NO_THROW(Grid->ColumnStatesToString()) << Name;
            continue;
        }
        EXPECT_EQ(MessageOf([&] { Grid->TZirOvararIzaz::SaveColPositions(); }), C.Message) << Name;
        EXPECT_EQ(ReadFileBytes(Folder / u"grid.ini"), Utf8(Stored)) << Name;
        EXPECT_EQ(MessageOf([&] { Grid->ColumnStatesToString(); }), C.Message) << Name;
        EXPECT_EQ(State(), Before) << Name;
    }
}

// State strings over tens of thousands of columns hiding every other one,
// or all but two, load whole: each case in a child whose time limit only
// catches a hang.
TEST_F(ColumnStatesTest, StatesHidingManyOfManyColumnsLoadWhole) {
    constexpr Integer N = 30000;
    const std::vector<std::pair<const char*, std::function<bool(Integer)>>> Cases = {
        {"every other", [](Integer c) { return c % 2 == 0; }},
        {"all but the first and the last", [](Integer c) { return c != 0 && c != N - 1; }},
        {"the first half", [](Integer c) { return c < N / 2; }},
    };
    for (const auto& [Name, Hidden] : Cases) {
        std::u16string Widths, Visible;
        Integer Shown = 0;
        for (Integer c = 0; c < N; ++c) {
            const std::u16string Sep = c ? u"," : u"";
            Widths += Sep + u"50";
            Visible += Sep + (Hidden(c) ? u"0" : u"1");
            Shown += !Hidden(c);
        }
        const String Text = IntToStr(N) + u"#" + Widths + u"##" + Visible;
        const TChildRun Run = RunInChild(
            [&] {
                Grid->StringToColumnStates(Text);
                if (Grid->ColCount() != Shown || Grid->NumHiddenColumns() != N - Shown) return 1;
                for (Integer c = 0; c < N; ++c)
                    if (Grid->IsHiddenColumn(c) != Hidden(c)) return 2;
                for (Integer d = 0; d < Grid->ColCount(); ++d)
                    if (Grid->ColWidths(d) != 50) return 3;
                const String Saved = Grid->ColumnStatesToString();
                return Saved.substr(Saved.rfind(u'#') + 1) == Visible ? 0 : 4;
            },
            120);
        EXPECT_EQ(Run.ExitCode, 0) << Name;
    }
}

// Seeded chains of the routines that set many widths at once (state
// strings, INI sizes, fitting, stretching) among single widths and scrolls:
// after each step the widths are the ones a plain model of the step gives,
// every column item holds its column's width, each shown column starts
// where the widths before it end, and a stretched last column fills the
// client.
TEST_F(ColumnGridTest, RoutinesSettingManyWidthsLeaveWhatAPlainModelGives) {
    constexpr Integer Cols = 40;
    TTempFolder Folder;
    const String Ini = Folder / u"sizes.ini";
    Form->SetBounds(0, 0, 800, 300);
    Grid->SetAlign(alClient);
    Grid->SetRowCount(10);
    Grid->SetColCount(Cols);
    Grid->ColumnSize()->SetLocation(clIniFile);
    Grid->ColumnSize()->SetKey(Ini);
    Grid->ColumnSize()->SetSection(u"Sizes");
    Show();
    for (unsigned Seed = 1; Seed <= 6; ++Seed) {
        std::srand(Seed);
        const auto Random = [](Integer N) { return Integer(std::rand() % N); };
        std::vector<Integer> Model(static_cast<size_t>(Cols));
        for (Integer c = 0; c < Cols; ++c)
            Model[size_t(c)] = Grid->ColWidths(c);
        bool Known = true;
        for (Integer Step = 0; Step < 25; ++Step) {
            const Integer Kind = Random(6);
            std::string Name;
            switch (Kind) {
            case 0: { // single widths, as a program sets them
                Name = "single widths";
                for (Integer k = 0; k < 5; ++k) {
                    const Integer c = Random(Cols), W = Random(150);
                    Grid->SetColWidths(c, W);
                    Model[size_t(c)] = W;
                }
                break;
            }
            case 1: { // a state string with every column shown
                Name = "state string";
                String Widths, Order, Shown;
                for (Integer c = 0; c < Cols; ++c) {
                    Model[size_t(c)] = 1 + Random(150);
                    Widths += (c ? u"," : u"") + IntToStr(Model[size_t(c)]);
                    Order += (c ? u"," : u"") + IntToStr(c);
                    Shown += c ? u",1" : u"1";
                }
                Grid->StringToColumnStates(IntToStr(Cols) + u"#" + Widths + u"#" + Order + u"#" + Shown);
                break;
            }
            case 2: { // sizes from the INI file, some columns left out
                Name = "INI sizes";
                TMemIniFile Store(Ini);
                Store.EraseSection(u"Sizes");
                for (Integer c = 0; c < Cols; ++c)
                    if (Random(3) != 0) {
                        Model[size_t(c)] = Random(150);
                        Store.WriteInteger(u"Sizes", u"Col" + IntToStr(c), Model[size_t(c)]);
                    }
                Store.UpdateFile();
                Grid->LoadColSizes();
                break;
            }
            case 3:
                Name = "fit";
                Grid->AutoFitColumns(false);
                Known = false;
                break;
            case 4:
                Name = "stretch toggled";
                Grid->ColumnSize()->SetStretch(!Grid->ColumnSize()->Stretch());
                Known = false;
                break;
            default:
                Name = "scrolled";
                Grid->SetLeftCol(Grid->FixedCols() + Random(Cols - 1));
                break;
            }
            Pump();
            const std::string Where =
                "seed " + std::to_string(Seed) + ", step " + std::to_string(Step) + ": " + Name;
            const bool Stretched = Grid->ColumnSize()->Stretch();
            Int64 Others = 0;
            for (Integer c = 0; c < Cols; ++c) {
                if (Known && !(Stretched && c == Cols - 1)) {
                    ASSERT_EQ(Grid->ColWidths(c), Model[size_t(c)]) << Where << ", column " << c;
                }
                ASSERT_EQ(Grid->Columns()->Items(c)->StoredWidth(), Grid->ColWidths(c))
                    << Where << ", column " << c;
                if (c != Cols - 1) Others += Grid->ColWidths(c);
            }
            if (Stretched && Others <= Grid->ClientWidth()) {
                EXPECT_EQ(Grid->ColWidths(Cols - 1), Grid->ClientWidth() - Others) << Where;
            }
            // Each shown column starts where the one before it ends (a cell's
            // rectangle takes in its line).
            Integer X = Grid->CellRect(Grid->LeftCol(), 1).Left;
            for (Integer c = Grid->LeftCol(); c < Cols && X + Grid->ColWidths(c) < Grid->ClientWidth(); ++c) {
                if (Grid->ColWidths(c) > 0) {
                    ASSERT_EQ(Grid->CellRect(c, 1).Left, X) << Where << ", column " << c;
                }
                X += Grid->ColWidths(c);
            }
            // The model follows the grid again after a step it does not model.
            for (Integer c = 0; c < Cols; ++c)
                Model[size_t(c)] = Grid->ColWidths(c);
            Known = true;
        }
    }
}

// A width past any screen, given by a program through any route (a column's
// width, a column item's, a hidden column's, the default width), is kept as
// the largest the grid takes: the grid paints and scrolls to it, and the
// layout it saves reads back into another grid alike (each case in a child,
// so that a sanitizer's report fails the case alone).
TEST_F(ColumnGridTest, ALayoutWithAWidthPastAnyScreenReadsBack) {
    const struct {
        const char* Route;
        std::function<void(TTestColumnGrid*, Integer)> Set;
    } Routes[] = {
        {"SetColWidths", [](TTestColumnGrid* G, Integer W) { G->SetColWidths(2, W); }},
        {"a column item's width", [](TTestColumnGrid* G, Integer W) { G->Columns()->Items(3)->SetWidth(W); }},
        {"a hidden column's width",
         [](TTestColumnGrid* G, Integer W) {
             G->HideColumn(1);
             G->SetAllColWidths(1, W);
             G->UnHideColumnsAll();
         }},
        {"the default width", [](TTestColumnGrid* G, Integer W) { G->SetDefaultColWidth(W); }},
    };
    for (const auto& R : Routes)
        for (Integer Width : {40000, 1 << 30, std::numeric_limits<Integer>::max()}) {
            const TChildRun Run = RunInChild(
                [&] {
                    Grid->SetColCount(5);
                    Grid->SetRowCount(4);
                    Grid->SetCells(4, 3, u"last");
                    Show();
                    R.Set(Grid, Width);
                    Grid->Repaint();
                    Pump();
                    Grid->FocusCell(4, 3);
                    Grid->Repaint();
                    Pump();
                    const String Saved = Grid->ColumnStatesToString();
                    auto* Other = Create<TTestColumnGrid>(Form);
                    Other->SetParent(Form);
                    Other->StringToColumnStates(Saved);
                    return Other->ColumnStatesToString() == Saved ? 0 : 10;
                },
                60);
            EXPECT_EQ(Run.ExitCode, 0) << R.Route << " " << Width;
        }
}

namespace {

// Parts of a form that count how many of them still live.
template <class TBase>
struct TCounted : TBase {
    template <class... TArgs>
    explicit TCounted(Integer* ALive, TArgs&&... Args) : TBase(std::forward<TArgs>(Args)...), Live(ALive) {
        ++*Live;
    }
    ~TCounted() override { --*Live; }
    Integer* Live;
};

} // namespace

// A form freed with grids that save their widths into stores that cannot be
// written, however it goes (freed, closed by the user with caFree, freed
// with the component that owns it): the first such store's error reaches
// the caller (or the program's exception handler), but the form and
// everything it owns go whole (controls and components before, between and
// after the grids), the form leaves the screen's list, and the grids whose
// store can be written still write it.
TEST_F(ColumnStatesTest, AFormWhoseGridCannotSaveItsWidthsStillGoesWhole) {
    const struct {
        const char* Name;
        std::vector<bool> Unwritable; // per grid, in the order of creation
    } Cases[] = {
        {"one grid, unwritable", {true}},   {"the first of two", {true, false}},
        {"the last of two", {false, true}}, {"both", {true, true}},
        {"none", {false, false}},
    };
    enum class TEnd { Freed, ClosedByTheUser, FreedWithItsOwner };
    String Handled;
    Application->OnException = [&](TObject* Sender, Exception* E) {
        EXPECT_EQ(Sender, nullptr);
        Handled = E->Message();
    };
    for (TEnd End : {TEnd::Freed, TEnd::ClosedByTheUser, TEnd::FreedWithItsOwner})
        for (const auto& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + ", end " + std::to_string(int(End)));
            const auto FileOf = [&](size_t i) {
                return Case.Unwritable[i] ? Folder / (u"missing/g" + IntToStr(Integer(i)) + u".ini")
                                          : Folder / (u"g" + IntToStr(Integer(i)) + u".ini");
            };
            Integer Live = 0;
            const Integer FormsBefore = Screen->FormCount();
            auto* Owner = Create<TComponent>(nullptr);
            auto* F = Create<TCounted<TForm>>(&Live, End == TEnd::FreedWithItsOwner ? Owner : nullptr);
            F->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
            F->SetBounds(50, 50, 500, 300);
            Create<TCounted<TEdit>>(&Live, F)->SetParent(F);
            std::vector<TTestColumnGrid*> Grids;
            for (size_t i = 0; i < Case.Unwritable.size(); ++i) {
                auto* G = Create<TCounted<TTestColumnGrid>>(&Live, F);
                Grids.push_back(G);
                G->SetParent(F);
                G->SetColCount(3);
                G->ColumnSize()->SetLocation(clIniFile);
                G->ColumnSize()->SetKey(FileOf(i));
                G->ColumnSize()->SetSection(u"Columns");
                G->ColumnSize()->SetSave(true);
                Create<TCounted<TComponent>>(&Live, F);
            }
            F->Show();
            Pump();
            for (size_t i = 0; i < Grids.size(); ++i)
                Grids[i]->SetColWidths(1, 111 + Integer(i));
            ASSERT_EQ(Live, 2 + 2 * Integer(Case.Unwritable.size()));
            // The grids go last-created first: the error is the last unwritable one's.
            String Expected = u"(no exception)";
            for (size_t i = 0; i < Case.Unwritable.size(); ++i)
                if (Case.Unwritable[i])
                    Expected = u"Cannot create file \"" + FileOf(i) + u"\". No such file or directory";
            Handled = u"(no exception)";
            if (End == TEnd::Freed) {
                EXPECT_EQ(Utf8(MessageOf([&] { Free(F); })), Utf8(Expected));
            }
            if (End == TEnd::FreedWithItsOwner) {
                EXPECT_EQ(Utf8(MessageOf([&] { Free(Owner); })), Utf8(Expected));
            }
            if (End == TEnd::ClosedByTheUser) {
                winapi::PostMessage(F->Handle(), winapi::WM_CLOSE, 0, 0);
                Pump();
                EXPECT_EQ(Utf8(Handled), Utf8(Expected));
            }
            if (End != TEnd::FreedWithItsOwner) Free(Owner);
            EXPECT_EQ(Live, 0) << "a part of the form was never freed";
            EXPECT_EQ(Screen->FormCount(), FormsBefore);
            for (size_t i = 0; i < Case.Unwritable.size(); ++i) {
                EXPECT_EQ(std::filesystem::exists(Utf8(FileOf(i))), !Case.Unwritable[i]) << i;
                if (Case.Unwritable[i]) continue;
                EXPECT_EQ(TMemIniFile(FileOf(i)).ReadInteger(u"Columns", u"Col1", 0), 111 + Integer(i)) << i;
                std::remove(Utf8(FileOf(i)).c_str());
            }
            Pump();
        }
}
