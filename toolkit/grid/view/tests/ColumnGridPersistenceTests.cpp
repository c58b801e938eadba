#include "ChildRun.h"
#include "ColumnGridTestSupport.h"
#include "ColumnSettingsText.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Filer.h"
#include "rtl/IniFile.h"
#include "rtl/Stream.h"
#include "rtl/TypeInfo.h"
#include "rtltesting/TestFiles.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

class ColumnPersistenceTest : public ColumnGridTest {
protected:
    void SetUp() override {
        ColumnGridTest::SetUp();
        Grid->SetColCount(3);
        for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, 0, String(1, Char(u'A' + c)));
    }
    // Row 0 and every item's DefIdx, position by position.
    static std::vector<String> Order(TVarErozidOvur* G) {
        std::vector<String> Out;
        for (Integer c = 0; c < G->Columns()->Count(); ++c)
            Out.push_back(G->Cells(c, 0) + u":" + IntToStr(G->Columns()->Items(c)->DefIdx()));
        return Out;
    }
    String Ini() const { return Folder / u"cols.ini"; }
    TTempFolder Folder;
};

TEST_F(ColumnPersistenceTest, PositionsRoundTripThroughCPKeys) {
    Grid->ArrangeColumn(0, 2);
    Grid->SaveColumnPositions(Ini(), u"Cols");
    EXPECT_EQ(ReadFileBytes(Ini()), "[Cols]\r\nCP0=1\r\nCP1=2\r\nCP2=0\r\n\r\n");
    Grid->ResetColumnOrder();
    ASSERT_EQ(Order(Grid), (std::vector<String>{u"A:0", u"B:1", u"C:2"}));
    Grid->LoadColumnPositions(Ini(), u"Cols");
    EXPECT_EQ(Order(Grid), (std::vector<String>{u"B:1", u"C:2", u"A:0"}));

    // With an INI file as the column-size location, the grid's own save and
    // load of positions use these keys.
    Grid->ResetColumnOrder();
    Grid->ColumnSize()->SetLocation(clIniFile);
    Grid->ColumnSize()->SetKey(Folder / u"grid.ini");
    Grid->ColumnSize()->SetSection(u"Grid");
    Grid->ArrangeColumn(2, 0);
    Grid->SaveColPositions();
    EXPECT_EQ(ReadFileBytes(Folder / u"grid.ini"), "[Grid]\r\nCP0=2\r\nCP1=0\r\nCP2=1\r\n\r\n");
    Grid->ResetColumnOrder();
    Grid->LoadColPositions();
    EXPECT_EQ(Order(Grid), (std::vector<String>{u"C:2", u"A:0", u"B:1"}));
}

// The fixed column stays put for edits of the data, but a layout (saved
// positions, put back through the column items) may still place it anywhere.
TEST_F(ColumnPersistenceTest, TheFixedColumnMovesWithALayoutButNotWithADataMove) {
    ASSERT_EQ(Grid->FixedCols(), 1);
    const std::vector<String> Start{u"A:0", u"B:1", u"C:2"};
    Grid->MoveColumn(0, 2);
    Grid->MoveColumn(2, 0);
    Grid->SwapColumns(0, 2);
    EXPECT_EQ(Order(Grid), Start);
    WriteFileBytes(Ini(), "[Cols]\nCP0=1\nCP1=2\nCP2=0\n");
    Grid->LoadColumnPositions(Ini(), u"Cols");
    EXPECT_EQ(Order(Grid), (std::vector<String>{u"B:1", u"C:2", u"A:0"}));
    Grid->ResetColumnOrder();
    EXPECT_EQ(Order(Grid), Start);
}

TEST_F(ColumnPersistenceTest, LoadingPositionsKeepsHiddenColumnsHidden) {
    Grid->ArrangeColumn(0, 2); // B C A
    Grid->SaveColumnPositions(Ini(), u"Cols");
    Grid->ResetColumnOrder(); // A B C
    Grid->HideColumn(1);
    ASSERT_EQ(Grid->ColCount(), 2);
    Grid->LoadColumnPositions(Ini(), u"Cols");
    EXPECT_EQ(Grid->ColCount(), 2);
    EXPECT_EQ(Grid->NumHiddenColumns(), 1);
    // B (first made as column 1) is the hidden one.
    for (Integer c = 0; c < 3; ++c)
        EXPECT_EQ(Grid->IsHiddenColumn(c), Grid->Columns()->Items(c)->DefIdx() == 1) << "column " << c;
    // The order was loaded all the same.
    std::vector<Integer> DefIdx;
    for (Integer c = 0; c < 3; ++c) DefIdx.push_back(Grid->Columns()->Items(c)->DefIdx());
    EXPECT_EQ(DefIdx, (std::vector<Integer>{1, 2, 0}));
}

// A section with positions names every item once, or is refused whole
// naming the file and section and what is wrong: a value that names no item
// or an item twice. A section without positions, or with the key of an item
// missing, unreadable or -1, holds no saved order. Keys past the items are
// not read. Either way nothing moves, unless the order is whole.
TEST_F(ColumnPersistenceTest, SectionsThatAreNoPermutationChangeNothing) {
    Grid->ArrangeColumn(0, 1);
    const std::vector<String> Before = Order(Grid);
    const struct {
        const char* Lines;
        const char16_t* Error; // null: no error
        bool Applied = false;
    } Sections[] = {
        {"Other=1\n", nullptr}, // no positions
        {"CP0=1\nCP1=2\n", nullptr},
        {"CP0=1\nCP1=-1\nCP2=0\n", nullptr},
        {"CP0=1\nCP1=x\nCP2=0\n", nullptr},
        {"CP0=1\nCP1=2\nCP2=100000000000\n", nullptr},
        {"CP0=1\nCP1=1\nCP2=0\n", u"The column order names the column of place 1 twice"},
        {"CP0=1\nCP1=2\nCP2=3\n", u"List index out of bounds (3)"},
        {"CP0=-5\nCP1=2\nCP2=0\n", u"List index out of bounds (-5)"},
        {"CP0=1\nCP1=2\nCP2=0\nCP3=3\n", nullptr, true}, // last: it moves the columns
    };
    for (const auto& S : Sections) {
        SCOPED_TRACE(S.Lines);
        WriteFileBytes(Ini(), std::string("[Cols]\n") + S.Lines);
        if (S.Error) {
            try {
                Grid->LoadColumnPositions(Ini(), u"Cols");
                ADD_FAILURE() << "no error";
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), String(S.Error) + u" (in " + Ini() + u" [Cols])");
            }
        } else {
            EXPECT_NO_THROW(Grid->LoadColumnPositions(Ini(), u"Cols"));
        }
        if (S.Applied)
            EXPECT_EQ(Order(Grid), (std::vector<String>{u"B:1", u"C:2", u"A:0"}));
        else
            EXPECT_EQ(Order(Grid), Before);
    }
}

// After a column stream of another number of items, the items are out of
// step with the columns until the grid next follows them. Saved positions
// loaded then (with a hidden column or none; written for as many columns as
// the grid has, or as items the stream brought) act as on the same grid
// brought in step first: applied whole, or refused with nothing changed.
TEST_F(ColumnGridTest, PositionsLoadedWhileTheItemsAreOutOfStepActAsOnAGridInStep) {
    TTempFolder Folder;
    // Headers, cells, hidden columns and the items' default places.
    auto View = [](TTestColumnGrid* G) {
        std::string S = "items " + std::to_string(G->Columns()->Count()) + " hidden";
        for (Integer c = 0; c < G->AllColCount(); ++c)
            if (G->IsHiddenColumn(c)) S += " " + std::to_string(c);
        for (Integer c = 0; c < G->AllColCount(); ++c)
            S += " | " + Utf8(G->AllCells(c, 0)) + "/" + Utf8(G->AllCells(c, 1));
        for (Integer i = 0; i < G->Columns()->Count(); ++i)
            S += " " + Utf8(G->Columns()->Items(i)->Header()) + ":" +
                 std::to_string(G->Columns()->Items(i)->DefIdx());
        return S;
    };
    auto Load = [&](TTestColumnGrid* G, const String& File) {
        try {
            G->LoadColumnPositions(File, u"S");
            return std::string("loaded");
        } catch (const Exception& E) {
            return "raised " + Utf8(E.Message());
        }
    };
    for (Integer Streamed : {3, 8})
        for (bool Hidden : {false, true})
            for (Integer Keys : {5, Streamed}) {
                const std::string Where = std::to_string(Streamed) + " items streamed, " +
                                          (Hidden ? "a hidden column, " : "") + std::to_string(Keys) +
                                          " positions";
                auto* Source = Create<TTestColumnGrid>(Form);
                Source->SetColCount(Streamed);
                for (Integer c = 0; c < Streamed; ++c)
                    Source->Columns()->Items(c)->SetHeader(u"S" + IntToStr(c));
                TMemoryStream Stream;
                Source->SaveColumnsToStream(Stream);
                Free(Source);
                std::string Ini = "[S]\r\n";
                for (Integer i = 0; i < Keys; ++i)
                    Ini += "CP" + std::to_string(i) + "=" + std::to_string(Keys - 1 - i) + "\r\n";
                WriteFileBytes(Folder / u"p.ini", Ini);
                TTestColumnGrid* Twins[2];
                for (TTestColumnGrid*& G : Twins) {
                    G = Create<TTestColumnGrid>(Form);
                    G->SetParent(Form);
                    G->SetColCount(5);
                    G->SetRowCount(3);
                    for (Integer c = 0; c < 5; ++c) {
                        G->SetCells(c, 0, u"H" + IntToStr(c));
                        G->SetCells(c, 1, u"v" + IntToStr(c));
                    }
                    if (Hidden) G->HideColumn(2);
                    Stream.SetPosition(0);
                    G->LoadColumnsFromStream(Stream);
                }
                TTestColumnGrid* OutOfStep = Twins[0];
                TTestColumnGrid* InStep = Twins[1];
                {
                    TNoRecursiveUpdate Guard(InStep->Columns());
                    InStep->SyncColumnCount();
                }
                const std::string Before = View(OutOfStep), InStepBefore = View(InStep);
                const std::string Loaded = Load(InStep, Folder / u"p.ini");
                EXPECT_EQ(Load(OutOfStep, Folder / u"p.ini"), Loaded) << Where;
                // A section of too few or too many keys is refused: nothing changes.
                if (Loaded == "loaded" && View(InStep) != InStepBefore)
                    EXPECT_EQ(View(OutOfStep), View(InStep)) << Where;
                else
                    EXPECT_EQ(View(OutOfStep), Before) << Where;
                Free(OutOfStep);
                Free(InStep);
            }
}

// A program that brings the items in step itself after loading a column
// stream of another count (shorter or longer, with a hidden column or not)
// keeps every column with its cells: the items follow the columns.
TEST_F(ColumnGridTest, ItemsBroughtInStepAfterAStreamOfAnotherCountKeepEveryColumn) {
    for (Integer Streamed : {3, 8})
        for (bool Hidden : {false, true}) {
            const std::string Where =
                std::to_string(Streamed) + " items streamed" + (Hidden ? ", a hidden column" : "");
            auto* Source = Create<TTestColumnGrid>(Form);
            Source->SetColCount(Streamed);
            for (Integer c = 0; c < Streamed; ++c)
                Source->Columns()->Items(c)->SetHeader(u"S" + IntToStr(c));
            TMemoryStream Stream;
            Source->SaveColumnsToStream(Stream);
            Free(Source);
            auto* G = Create<TTestColumnGrid>(Form);
            G->SetParent(Form);
            G->SetColCount(5);
            G->SetRowCount(3);
            for (Integer c = 0; c < 5; ++c) {
                G->SetCells(c, 0, u"H" + IntToStr(c));
                for (Integer r = 1; r < 3; ++r)
                    G->SetCells(c, r, u"v" + IntToStr(c) + u"." + IntToStr(r));
            }
            if (Hidden) G->HideColumn(2);
            Stream.SetPosition(0);
            G->LoadColumnsFromStream(Stream);
            auto Cells = [G] {
                std::vector<String> All;
                for (Integer c = 0; c < G->AllColCount(); ++c)
                    for (Integer r = 0; r < G->RowCount(); ++r)
                        All.push_back(G->AllCells(c, r));
                return All;
            };
            const std::vector<String> Before = Cells();
            const Integer Shown = G->ColCount();
            G->SyncColumnCount();
            EXPECT_EQ(G->ColCount(), Shown) << Where;
            EXPECT_EQ(G->AllColCount(), 5) << Where;
            EXPECT_EQ(G->Columns()->Count(), 5) << Where;
            EXPECT_EQ(Cells(), Before) << Where;
            for (Integer c = 0; c < std::min<Integer>(Streamed, 5); ++c)
                EXPECT_EQ(G->Columns()->Items(c)->Header(), u"S" + IntToStr(c)) << Where;
            Free(G);
        }
}

TEST_F(ColumnPersistenceTest, ColumnStreamLoadsIntoAnotherGrid) {
    Grid->SetColCount(2);
    Grid->Columns()->Items(0)->SetHeader(u"Name");
    Grid->Columns()->Items(0)->SetWidth(120);
    Grid->Columns()->Items(1)->SetHeader(u"Gr\u00f6\u00dfe");
    Grid->Columns()->Items(1)->SetAlignment(taRightJustify);
    TMemoryStream Stream;
    Grid->SaveColumnsToStream(Stream);
    const std::string Bytes(reinterpret_cast<const char*>(Stream.Memory()), size_t(Stream.Size()));
    EXPECT_EQ(Bytes.substr(0, 22), std::string("TPF0\x10TVarErozidOvurIO\x00", 22));
    // An ASCII header with tag 6, the other with tag 20 and UTF-8.
    EXPECT_NE(Bytes.find(std::string("\x06Header\x06\x04Name", 12)), std::string::npos);
    EXPECT_NE(Bytes.find(std::string("\x06Header\x14\x07\x00\x00\x00Gr\xC3\xB6\xC3\x9F" "e", 19)), std::string::npos);

    auto* Other = Create<TTestColumnGrid>(Form);
    Other->SetParent(Form);
    Other->SetColCount(2);
    Stream.SetPosition(0);
    Other->LoadColumnsFromStream(Stream);
    ASSERT_EQ(Other->Columns()->Count(), 2);
    EXPECT_EQ(Other->Columns()->Items(0)->Header(), u"Name");
    EXPECT_EQ(Other->Columns()->Items(0)->Width(), 120);
    EXPECT_EQ(Other->Columns()->Items(1)->Header(), u"Gr\u00f6\u00dfe");
    EXPECT_EQ(Other->Columns()->Items(1)->Alignment(), taRightJustify);
    EXPECT_FALSE(Other->Columns()->FNoRecursiveUpdate);
}

TEST_F(ColumnPersistenceTest, DamagedColumnStreamsChangeNothing) {
    Grid->Columns()->Items(0)->SetHeader(u"Kept");
    TMemoryStream Good;
    Grid->SaveColumnsToStream(Good);
    const std::string Bytes(reinterpret_cast<const char*>(Good.Memory()), size_t(Good.Size()));
    std::string Unknown = Bytes;
    const size_t At = Unknown.find("Header");
    ASSERT_NE(At, std::string::npos);
    Unknown.replace(At, 6, "Hxader");
    const std::string Cases[] = {Bytes.substr(0, Bytes.size() / 2), Unknown, "TPF1" + Bytes.substr(4),
                                 Bytes.substr(0, 30) + std::string("\x14\xFF\xFF\xFF\x7F", 5)};
    Grid->Columns()->Items(0)->SetHeader(u"Now");
    for (const std::string& Case : Cases) {
        TMemoryStream Stream;
        Stream.WriteBuffer(Case.data(), Int64(Case.size()));
        Stream.SetPosition(0);
        EXPECT_THROW(Grid->LoadColumnsFromStream(Stream), Exception);
        EXPECT_EQ(Grid->Columns()->Items(0)->Header(), u"Now");
        EXPECT_EQ(Grid->Columns()->Count(), 3);
        EXPECT_FALSE(Grid->Columns()->FNoRecursiveUpdate);
    }
}

TEST_F(ColumnPersistenceTest, AStreamWithAWidthBeyondAScreenIsRefusedWhole) {
    Grid->Columns()->Items(0)->SetHeader(u"Kept");
    Grid->SetColWidths(0, 1000);
    TMemoryStream Good;
    Grid->SaveColumnsToStream(Good);
    const std::string Bytes(reinterpret_cast<const char*>(Good.Memory()), size_t(Good.Size()));
    const std::string Width("\x05Width\x03\xE8\x03", 9); // 1000 as a 16-bit value
    const size_t At = Bytes.find(Width);
    ASSERT_NE(At, std::string::npos);
    Grid->SetColWidths(0, 70);
    Grid->Columns()->Items(0)->SetHeader(u"Now");
    for (const std::string& Huge : {std::string("\x05Width\x04\xFF\xFF\xFF\x7F", 11),
                                    std::string("\x05Width\x04\x00\x80\x00\x00", 11),
                                    std::string("\x05Width\x04\xFF\xFF\xFF\xFF", 11)}) {
        std::string Damaged = Bytes;
        Damaged.replace(At, Width.size(), Huge);
        TMemoryStream Stream;
        Stream.WriteBuffer(Damaged.data(), Int64(Damaged.size()));
        Stream.SetPosition(0);
        EXPECT_THROW(Grid->LoadColumnsFromStream(Stream), EConvertError);
        EXPECT_EQ(Grid->Columns()->Items(0)->Header(), u"Now");
        EXPECT_EQ(Grid->ColWidths(0), 70);
    }
}

// A stream holds one short record per column, so a few megabytes could name
// millions of columns: a count past what a column-state string may name is
// refused while it is read, quickly and in little memory, with the columns
// as they were.
TEST_F(ColumnPersistenceTest, AStreamOfMoreColumnsThanAGridMayHaveIsRefusedWhole) {
    Grid->Columns()->Items(0)->SetHeader(u"Kept");
    TMemoryStream Good;
    Grid->SaveColumnsToStream(Good);
    const std::string Bytes(reinterpret_cast<const char*>(Good.Memory()), size_t(Good.Size()));
    const size_t Items = Bytes.find("\x05Items\x0e");
    ASSERT_NE(Items, std::string::npos);
    // The collection's items, each an empty property list, then the ends of
    // the collection and of the component.
    auto StreamOf = [&](Integer Count) {
        std::string S = Bytes.substr(0, Items + 7);
        for (Integer i = 0; i < Count; ++i) S += std::string("\x01\x00", 2);
        return S + std::string("\x00\x00\x00", 3);
    };
    const std::pair<Integer, bool> Counts[] = {{5, true}, {100000 + 1, false}, {2000000, false}};
    const std::int64_t Resident = ResidentBytesNow();
    for (const auto& [Count, Loads] : Counts) {
        const std::string S = StreamOf(Count);
        const TChildRun Run = RunInChild(
            [&] {
                TMemoryStream Stream;
                Stream.WriteBuffer(S.data(), Int64(S.size()));
                Stream.SetPosition(0);
                try {
                    Grid->LoadColumnsFromStream(Stream);
                } catch (const EReadError&) {
                    if (Grid->Columns()->Count() != 3 || Grid->Columns()->Items(0)->Header() != u"Kept") return 1;
                    return Loads ? 2 : 0;
                }
                if (Grid->Columns()->Count() != Count) return 3;
                Grid->Repaint();
                Pump();
                return Loads ? 0 : 4;
            },
            120);
        EXPECT_EQ(Run.ExitCode, 0) << Count << " columns";
        EXPECT_LT(Run.PeakBytes - Resident, OneGiB) << Count << " columns";
    }
}

// The sizes and counts a column item keeps that a stream holds within
// bounds, each set through the item; Property is the name the stream gives
// it, Get reads it back in the units of its bounds.
struct TKeptSetting {
    const char* Name;
    const char* Property;
    TEditorType Editor;
    std::function<void(TGridColumnItem*, Integer)> Set;
    std::function<Integer(TGridColumnItem*)> Get;
    Integer Least, Most;
    bool KeepsNegative = true; // else the item ignores a negative value
};

std::vector<TKeptSetting> KeptSettings() {
    using I = TGridColumnItem;
    return {
        {"MinSize", "MinSize", edNormal, [](I* C, Integer V) { C->SetMinSize(V); },
         [](I* C) { return C->MinSize(); }, -32767, 32767},
        {"MaxSize", "MaxSize", edNormal, [](I* C, Integer V) { C->SetMaxSize(V); },
         [](I* C) { return C->MaxSize(); }, -32767, 32767},
        {"AutoMinSize", "AutoMinSize", edNormal, [](I* C, Integer V) { C->SetAutoMinSize(V); },
         [](I* C) { return C->AutoMinSize(); }, -32767, 32767},
        {"AutoMaxSize", "AutoMaxSize", edNormal, [](I* C, Integer V) { C->SetAutoMaxSize(V); },
         [](I* C) { return C->AutoMaxSize(); }, -32767, 32767},
        {"ButtonWidth", "ButtonWidth", edButton, [](I* C, Integer V) { C->SetButtonWidth(V); },
         [](I* C) { return C->ButtonWidth(); }, 0, 32767},
        {"ButtonHeight", "ButtonHeight", edButton, [](I* C, Integer V) { C->SetButtonHeight(V); },
         [](I* C) { return C->ButtonHeight(); }, 0, 32767},
        {"ButtonWidth of an edit button", "ButtonWidth", edEditBtn,
         [](I* C, Integer V) { C->SetButtonWidth(V); }, [](I* C) { return C->ButtonWidth(); }, 0, 32767},
        {"DropDownCount", "DropDownCount", edComboList, [](I* C, Integer V) { C->SetDropDownCount(V); },
         [](I* C) { return C->DropDownCount(); }, 0, 32767},
        {"Font.Height", "Font.Height", edNormal, [](I* C, Integer V) { C->Font()->SetHeight(V); },
         [](I* C) { return C->Font()->Size(); }, -1638, 1638},
        {"HeaderFont.Height", "HeaderFont.Height", edNormal,
         [](I* C, Integer V) { C->HeaderFont()->SetHeight(V); }, [](I* C) { return C->HeaderFont()->Size(); },
         -1638, 1638},
        {"PrintFont.Height", "PrintFont.Height", edNormal,
         [](I* C, Integer V) { C->PrintFont()->SetHeight(V); }, [](I* C) { return C->PrintFont()->Size(); },
         -1638, 1638},
        {"BorderPen.Width", "BorderPen.Width", edNormal,
         [](I* C, Integer V) {
             C->SetBorders(TCellBorders{cbLeft, cbTop, cbRight, cbBottom});
             C->BorderPen()->SetWidth(V);
         },
         [](I* C) { return C->BorderPen()->Width(); }, 0, 64, false},
        {"PrintBorderPen.Width", "PrintBorderPen.Width", edNormal,
         [](I* C, Integer V) { C->PrintBorderPen()->SetWidth(V); },
         [](I* C) { return C->PrintBorderPen()->Width(); }, 0, 64, false},
    };
}

// An integer as a stream holds it: its type, then its bytes, the shortest
// that hold it.
std::string StreamedInteger(Integer V) {
    std::string S;
    auto Bytes = [&](int N) {
        for (int i = 0; i < N; ++i)
            S += char((std::uint32_t(V) >> (8 * i)) & 0xFF);
    };
    if (V >= -128 && V <= 127) {
        S += char(vaInt8);
        Bytes(1);
    } else if (V >= -32768 && V <= 32767) {
        S += char(vaInt16);
        Bytes(2);
    } else {
        S += char(vaInt32);
        Bytes(4);
    }
    return S;
}

std::string StreamBytes(TMemoryStream& S) {
    return std::string(reinterpret_cast<const char*>(S.Memory()), size_t(S.Size()));
}

// Every size and count a column item keeps comes back from a stream a user
// may have damaged: within what a screen can show it loads, beyond it the
// whole stream is refused with the columns as they were; either way painting,
// resizing, sizing a column to its text and editing its cells then end.
TEST_F(ColumnPersistenceTest, ColumnStreamSizesBeyondAScreenAreRefusedWholeOrHarmless) {
    // A value a screen can show, then ones far beyond it.
    const std::pair<Integer, bool> Values[] = {
        {12, true}, {100000, false}, {2147483647, false}, {-2147483647, false}};

    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (Integer c = 0; c < 4; ++c)
        for (Integer r = 1; r < 6; ++r)
            Grid->SetCells(c, r, u"x" + IntToStr(c * 10 + r));
    Grid->SetOptions(TGridOptions{goEditing, goVertLine, goHorzLine, goFixedVertLine, goFixedHorzLine});
    Form->Show();
    Pump();
    TMemoryStream Kept;
    Grid->SaveColumnsToStream(Kept);
    const std::string Before = StreamBytes(Kept);

    for (const TKeptSetting& S : KeptSettings()) {
        // The grid writes no size out of bounds: the stream is written with
        // a value that marks the place, then damaged there.
        // (A font's height is in pixels, negative.)
        const Integer Marker = std::string(S.Property).ends_with(".Height") ? -61 : 61;
        auto* Source = Create<TTestColumnGrid>(Form);
        Source->SetColCount(4);
        Source->Columns()->Items(2)->SetEditor(S.Editor);
        Source->Columns()->Items(2)->ComboItems()->Add(u"one");
        S.Set(Source->Columns()->Items(2), Marker);
        TMemoryStream Written;
        Source->SaveColumnsToStream(Written);
        Free(Source);
        const std::string Good = StreamBytes(Written);
        const std::string Place =
            char(std::strlen(S.Property)) + std::string(S.Property) + StreamedInteger(Marker);
        const size_t At = Good.find(Place);
        ASSERT_NE(At, std::string::npos) << S.Name;
        ASSERT_EQ(Good.find(Place, At + 1), std::string::npos) << S.Name;
        for (auto [Value, Fits] : Values) {
            // A negative value the item ignores loads harmlessly.
            Fits = Fits || (Value < 0 && !S.KeepsNegative);
            std::string Damaged = Good;
            Damaged.replace(At + Place.size() - StreamedInteger(Marker).size(),
                            StreamedInteger(Marker).size(), StreamedInteger(Value));
            const TChildRun Run = RunInChild([&] {
                TMemoryStream Stream;
                Stream.WriteBuffer(Damaged.data(), Int64(Damaged.size()));
                Stream.SetPosition(0);
                try {
                    Grid->LoadColumnsFromStream(Stream);
                } catch (const EConvertError&) {
                    TMemoryStream After;
                    Grid->SaveColumnsToStream(After);
                    if (StreamBytes(After) != Before) return 1; // half applied
                    return Fits ? 2 : 0;
                }
                Grid->Repaint();
                Pump();
                Form->SetBounds(0, 0, 900, 500);
                Grid->AutoSizeCol(2, 0);
                Grid->Repaint();
                Pump();
                Grid->FocusCell(2, 2);
                Grid->ShowInplaceEdit();
                Pump();
                Grid->HideInplaceEdit();
                return Fits ? 0 : 3; // taken, though no screen shows it
            }, 60);
            EXPECT_EQ(Run.ExitCode, 0) << S.Name << "=" << Value;
        }
    }
}

// A program may set a size no screen shows; the stream the grid writes then
// holds the nearest size within bounds, so the grid always reads back what
// it wrote (the other settings of the column with it).
TEST_F(ColumnPersistenceTest, AColumnStreamTheGridWritesIsOneItReadsBack) {
    for (const TKeptSetting& S : KeptSettings())
        for (const Integer Value : {40000, -40000, 2147483647, -2147483647, 12}) {
            SCOPED_TRACE(std::string(S.Name) + "=" + std::to_string(Value));
            auto* Source = Create<TTestColumnGrid>(Form);
            Source->SetColCount(3);
            Source->Columns()->Items(1)->SetEditor(S.Editor);
            Source->Columns()->Items(1)->SetHeader(u"Kept");
            S.Set(Source->Columns()->Items(1), Value);
            const Integer Set = S.Get(Source->Columns()->Items(1));
            TMemoryStream Stream;
            Source->SaveColumnsToStream(Stream);
            // Writing changes nothing in the grid itself.
            EXPECT_EQ(S.Get(Source->Columns()->Items(1)), Set);
            Free(Source);
            Stream.SetPosition(0);
            ASSERT_NO_THROW(Grid->LoadColumnsFromStream(Stream));
            ASSERT_EQ(Grid->Columns()->Count(), 3);
            EXPECT_EQ(Grid->Columns()->Items(1)->Header(), u"Kept");
            EXPECT_EQ(Grid->Columns()->Items(1)->Editor(), S.Editor);
            const Integer Read = S.Get(Grid->Columns()->Items(1));
            if (Set >= S.Least && Set <= S.Most)
                EXPECT_EQ(Read, Set);
            else
                EXPECT_EQ(Read, Set > S.Most ? S.Most : S.Least);
        }
}

// Every count a column stream holds, damaged: the lines of a column's combo
// items and filter list, the items of the collection, and the length of a
// text, each far too large, negative or running past the stream's end. The
// stream loads whole or is refused whole with the columns as they were, in
// a child whose memory stays far below what the counts would take.
TEST_F(ColumnPersistenceTest, EveryCountOfADamagedColumnStreamLoadsWholeOrIsRefusedWhole) {
    auto Bytes = [](TMemoryStream& S) {
        return std::string(reinterpret_cast<const char*>(S.Memory()), size_t(S.Size()));
    };
    auto Le32 = [](std::uint32_t V) {
        std::string S(4, '\0');
        for (int i = 0; i < 4; ++i)
            S[size_t(i)] = char((V >> (8 * i)) & 0xFF);
        return S;
    };
    // A source column with one combo line "a", one filter line "f" and the
    // header "Hx", as the stream holds them.
    auto* Source = Create<TTestColumnGrid>(Form);
    Source->SetColCount(2);
    Source->Columns()->Items(1)->ComboItems()->Add(u"a");
    Source->Columns()->Items(1)->Filter()->Add(u"f");
    Source->Columns()->Items(1)->SetHeader(u"Hx");
    TMemoryStream SourceStream;
    Source->SaveColumnsToStream(SourceStream);
    Free(Source);
    const std::string Good = Bytes(SourceStream);
    const std::string Combo = std::string("\x12"
                                          "ComboItems.Strings\x01\x06\x01"
                                          "a",
                                          23);
    const std::string Filter = std::string("\x0e"
                                           "Filter.Strings\x01\x06\x01"
                                           "f",
                                           19);
    const std::string Header = std::string("\x06"
                                           "Header\x06\x02"
                                           "Hx",
                                           11);
    const size_t Items = Good.find("\x05Items\x0e");
    for (const std::string& Part : {Combo, Filter, Header})
        ASSERT_NE(Good.find(Part), std::string::npos);
    ASSERT_NE(Items, std::string::npos);
    auto Replaced = [&](const std::string& Part, const std::string& By) {
        std::string S = Good;
        return S.replace(S.find(Part), Part.size(), By);
    };
    // A list of Lines empty texts in place of the one line.
    auto Lines = [&](const std::string& List, Integer Count) {
        std::string By = List.substr(0, List.size() - 3);
        for (Integer i = 0; i < Count; ++i)
            By += std::string("\x06\x00", 2);
        return Replaced(List, By);
    };
    // The text "Hx" under a tag with a four-byte length.
    auto Text = [&](const std::string& Part, char Tag, std::uint32_t Length) {
        return Replaced(Part,
                        Part.substr(0, Part.size() - 4) + Tag + Le32(Length) + Part.substr(Part.size() - 2));
    };
    struct TCase {
        std::string Name, Stream;
        bool Loads;
        Integer ComboLines = 1;
    };
    std::vector<TCase> Cases = {
        {"combo items, 1000 lines", Lines(Combo, 1000), true, 1000},
        // With the filter's line, the most lines a stream may hold, then one more.
        {"combo items, 999999 lines", Lines(Combo, 999999), true, 999999},
        {"combo items, 1000000 lines", Lines(Combo, 1000000), false},
        {"combo items, 10000000 lines", Lines(Combo, 10000000), false},
        {"filter, 10000000 lines", Lines(Filter, 10000000), false},
        {"combo items cut inside the list", Lines(Combo, 100).substr(0, Good.find(Combo) + 60), false},
        {"items, 2000000",
         Good.substr(0, Items + 7) +
             [] {
                 std::string S;
                 for (Integer i = 0; i < 2000000; ++i)
                     S += std::string("\x01\x00", 2);
                 return S + std::string("\x00\x00\x00", 3);
             }(),
         false},
        {"items cut inside the collection", Good.substr(0, Items + 9), false},
        {"text, one-byte length past the end", Good.substr(0, Good.find(Header) + Header.size() - 1), false},
    };
    const std::pair<const char*, char> Tags[] = {
        {"long text", '\x0c'}, {"UTF-8 text", '\x14'}, {"wide text", '\x12'}};
    const std::pair<const char*, std::uint32_t> Lengths[] = {
        {"huge", 0x7FFFFFFF}, {"negative", 0xFFFFFFFF}, {"most negative", 0x80000000}, {"past the end", 0}};
    for (const auto& [TagName, Tag] : Tags)
        for (const auto& [LengthName, Length] : Lengths) {
            const Integer PastEnd = Integer(Good.size() - Good.find(Header) - Header.size()) + 3;
            Cases.push_back({std::string(TagName) + " of a header, " + LengthName,
                             Text(Header, Tag, Length ? Length : std::uint32_t(PastEnd)), false});
        }
    Grid->Columns()->Items(0)->SetHeader(u"Kept");
    Grid->Columns()->Items(0)->ComboItems()->Add(u"kept");
    TMemoryStream Kept;
    Grid->SaveColumnsToStream(Kept);
    const std::string Before = Bytes(Kept);
    const std::int64_t Resident = ResidentBytesNow();
    for (const TCase& Case : Cases) {
        const TChildRun Run = RunInChild(
            [&] {
                TMemoryStream Stream;
                Stream.WriteBuffer(Case.Stream.data(), Int64(Case.Stream.size()));
                Stream.SetPosition(0);
                try {
                    Grid->LoadColumnsFromStream(Stream);
                } catch (const EReadError&) {
                    TMemoryStream After;
                    Grid->SaveColumnsToStream(After);
                    if (Bytes(After) != Before) return 1; // half applied
                    return Case.Loads ? 2 : 0;
                }
                if (!Case.Loads) return 3;
                if (Grid->Columns()->Count() != 2 ||
                    Grid->Columns()->Items(1)->ComboItems()->Count() != Case.ComboLines ||
                    Grid->Columns()->Items(0)->ComboItems()->Count() != 0 ||
                    Grid->Columns()->Items(1)->Filter()->Count() != 1 || Grid->Cells(1, 0) != u"Hx")
                    return 4; // not whole
                return 0;
            },
            120);
        EXPECT_EQ(Run.ExitCode, 0) << Case.Name;
        EXPECT_LT(Run.PeakBytes - Resident, OneGiB / 4) << Case.Name;
    }
}

} // namespace

TEST_F(ColumnGridTest, AfterAStreamLoadRowZeroShowsTheLoadedHeaders) {
    auto* Source = Create<TVarErozidOvur>(Form);
    Source->SetParent(Form);
    Source->SetColCount(4);
    for (Integer c = 0; c < 4; ++c) Source->Columns()->Items(c)->SetHeader(u"S" + IntToStr(c));
    TMemoryStream S;
    Source->SaveColumnsToStream(S);
    Grid->SetColCount(4);
    for (Integer c = 0; c < 4; ++c)
        Grid->Columns()->Items(c)->SetHeader(u"X" + IntToStr(c));
    for (Integer c = 0; c < 4; ++c)
        Grid->SetCells(c, 0, u"c" + IntToStr(c));
    S.SetPosition(0);
    Grid->LoadColumnsFromStream(S);
    for (Integer c = 0; c < 4; ++c) {
        EXPECT_EQ(Grid->Columns()->Items(c)->Header(), u"S" + IntToStr(c));
        EXPECT_EQ(Grid->Cells(c, 0), u"S" + IntToStr(c));
        EXPECT_EQ(Grid->ColumnHeaders()->Strings(c), u"S" + IntToStr(c));
    }
}

namespace {

// Random column sets of random sizes, every setting of every item random,
// come back alike item by item from Assign (the width as the stored one),
// from the column stream (the width as the grid's), and from Assign of the
// loaded grid's items back.
TEST_F(ColumnPersistenceTest, RandomColumnSetsComeBackAlikeThroughAssignAndTheColumnStream) {
    for (int Seed = 0; Seed < 12; ++Seed) {
        SCOPED_TRACE(Seed);
        std::mt19937 Random(Seed);
        const Integer N = 2 + Integer(Random() % 14);
        auto* Source = Create<TTestColumnGrid>(Form);
        Source->SetParent(Form);
        Source->SetColCount(N);
        for (Integer c = 0; c < N; ++c) {
            TGridColumnItem* Item = Source->Columns()->Items(c);
            RandomSettings(Item, Random);
            Item->SetDefIdx(Integer(Random() % 50));
        }
        auto Expect = [&](TVarErozidOvur* Got, bool GridWidths, bool DefIdx, const char* Route) {
            SCOPED_TRACE(Route);
            ASSERT_EQ(Got->Columns()->Count(), N);
            for (Integer c = 0; c < N; ++c) {
                const TGridColumnItem* Want = Source->Columns()->Items(c);
                const TGridColumnItem* Item = Got->Columns()->Items(c);
                EXPECT_EQ(Utf8(SettingsText(Item)), Utf8(SettingsText(Want))) << "item " << c;
                EXPECT_EQ(GridWidths ? Item->Width() : Item->StoredWidth(), Want->Width()) << "item " << c;
                if (DefIdx) {
                    EXPECT_EQ(Item->DefIdx(), Want->DefIdx()) << "item " << c;
                }
            }
        };

        auto* Assigned = Create<TTestColumnGrid>(Form);
        Assigned->SetParent(Form);
        Assigned->Columns()->Assign(Source->Columns());
        Expect(Assigned, false, true, "Assign");

        TMemoryStream Stream;
        Source->SaveColumnsToStream(Stream);
        auto* Loaded = Create<TTestColumnGrid>(Form);
        Loaded->SetParent(Form);
        Loaded->SetColCount(N);
        Stream.SetPosition(0);
        Loaded->LoadColumnsFromStream(Stream);
        Expect(Loaded, true, false, "stream");

        auto* Back = Create<TTestColumnGrid>(Form);
        Back->SetParent(Form);
        Back->Columns()->Assign(Loaded->Columns());
        Expect(Back, false, false, "Assign of the loaded items");
        for (TComponent* Made : {static_cast<TComponent*>(Back), static_cast<TComponent*>(Loaded),
                                 static_cast<TComponent*>(Assigned), static_cast<TComponent*>(Source)})
            Free(Made);
    }
}

// Every text of a column item, its own and its fonts' (the check values
// start as "Y" and "N", the font names as the grid's), set to "" or to
// another item's initial text, and every setting with a declared default
// set to that default, over items whose other settings are random: the
// column stream gives each item back alike in every setting.
TEST_F(ColumnPersistenceTest, EveryTextOfAColumnItemComesBackFromTheColumnStreamEmptyOrNot) {
    // Visits the text settings of an object and of the objects it owns, by name.
    using TVisit = std::function<void(TObject*, const TPropInfo&, const String& Name)>;
    const std::function<void(TObject*, const String&, const TVisit&)> EachText =
        [&EachText](TObject* Object, const String& Prefix, const TVisit& Visit) {
            for (const TPropInfo* P : GetPropList(Object)) {
                if (P->Kind() == tkClass) {
                    TObject* Owned = GetObjectProp(Object, *P);
                    if (Owned && !dynamic_cast<TComponent*>(Owned) && !dynamic_cast<TStrings*>(Owned))
                        EachText(Owned, Prefix + P->Name + u".", Visit);
                } else if (IsTextKind(P->Kind()) && !P->IsReadOnly()) {
                    Visit(Object, *P, Prefix + P->Name);
                }
            }
        };
    std::vector<String> Names;
    {
        auto* Probe = Create<TTestColumnGrid>(Form);
        Probe->SetColCount(1);
        EachText(Probe->Columns()->Items(0), String(),
                 [&](TObject*, const TPropInfo&, const String& Name) { Names.push_back(Name); });
        Free(Probe);
    }
    ASSERT_GE(Names.size(), 10u);
    const String Values[] = {u"", u"Y", u"N", u"Tahoma", u"a"};
    std::mt19937 Random(7);
    for (const String& Name : Names)
        for (const String& Value : Values) {
            SCOPED_TRACE(Utf8(Name) + "=" + Utf8(Value));
            auto* Source = Create<TTestColumnGrid>(Form);
            Source->SetColCount(4);
            for (Integer c = 0; c < 4; ++c) {
                TGridColumnItem* Item = Source->Columns()->Items(c);
                if (c % 2) RandomSettings(Item, Random);
                // The settings with a declared default take it on the last item.
                if (c == 3)
                    for (const TPropInfo* P : GetPropList(Item))
                        if (P->HasDefault && !P->IsReadOnly()) SetOrdProp(Item, *P, P->Default);
                EachText(Item, String(), [&](TObject* Object, const TPropInfo& P, const String& Text) {
                    if (Text == Name) SetStrProp(Object, P, Value);
                });
            }
            TMemoryStream Stream;
            Source->SaveColumnsToStream(Stream);
            auto* Loaded = Create<TTestColumnGrid>(Form);
            Loaded->SetColCount(4);
            Stream.SetPosition(0);
            Loaded->LoadColumnsFromStream(Stream);
            ASSERT_EQ(Loaded->Columns()->Count(), 4);
            for (Integer c = 0; c < 4; ++c)
                EXPECT_EQ(Utf8(SettingsText(Loaded->Columns()->Items(c))),
                          Utf8(SettingsText(Source->Columns()->Items(c))))
                    << "item " << c;
            Free(Loaded);
            Free(Source);
        }
}

// Column items added one by one inside one collection update, assigned to
// another grid, and saved and loaded as a column stream: each in a child
// whose processor-time limit only a cost growing with the square of the
// items reaches (a walk over the items for each item added, copied or
// saved). Counts, ranks, headers and widths are checked at the end.
TEST_F(ColumnPersistenceTest, ManyColumnItemsAddedInOneUpdateAssignedSavedAndLoadedEnd) {
    constexpr Integer Added = 100000, Streamed = 70000;
    const TChildRun AddAndAssign = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Show();
            Grid->Columns()->BeginUpdate();
            while (Grid->Columns()->Count() < Added)
                Grid->Columns()->Add();
            Grid->Columns()->EndUpdate();
            if (Grid->ColCount() != Added || Grid->ColumnHeaders()->Count() != Added) return 1;
            for (Integer c = 0; c < Added; c += 97) {
                if (Grid->Columns()->Items(c)->DefIdx() != c) return 2;
                Grid->Columns()->Items(c)->SetAlignment(taCenter);
            }
            auto* Other = Create<TTestColumnGrid>(Form);
            Other->SetParent(Form);
            Other->Columns()->Assign(Grid->Columns());
            if (Other->Columns()->Count() != Added || Other->ColCount() != Added) return 3;
            for (Integer c = 0; c < Added; c += 97)
                if (Other->Columns()->Items(c)->Alignment() != taCenter) return 4;
            return 0;
        },
        600);
    EXPECT_EQ(AddAndAssign.ExitCode, 0);

    // The stream goes through a file from the child that saves to the one
    // that loads.
    const TChildRun Save = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Show();
            Grid->SetColCount(Streamed);
            for (Integer c = 0; c < Streamed; c += 97) {
                Grid->Columns()->Items(c)->StoreHeader(u"H" + IntToStr(c));
                Grid->SetColWidths(c, 20 + c % 40);
            }
            TMemoryStream Stream;
            Grid->SaveColumnsToStream(Stream);
            Stream.SaveToFile(Folder / u"columns.bin");
            return 0;
        },
        600);
    ASSERT_EQ(Save.ExitCode, 0);
    const TChildRun Load = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Show();
            Grid->SetColCount(Streamed);
            TMemoryStream Stream;
            Stream.LoadFromFile(Folder / u"columns.bin");
            Grid->LoadColumnsFromStream(Stream);
            for (Integer c = 0; c < Streamed; c += 97) {
                if (Grid->Columns()->Items(c)->Header() != u"H" + IntToStr(c)) return 1;
                if (Grid->ColWidths(c) != 20 + c % 40) return 2;
                if (Grid->Cells(c, 0) != u"H" + IntToStr(c)) return 3;
            }
            return Grid->ColumnHeaders()->Count() == Streamed ? 0 : 4;
        },
        600);
    EXPECT_EQ(Load.ExitCode, 0);
}

} // namespace

// A column stream tells the columns of the ungrouped grid: saved while the
// grid is grouped it holds the grouped column's settings at that column's
// place, and loaded into a grouped grid it gives the grouped column its
// settings, which come back with the column. Saved grouped or not, loaded
// into a grouped grid or not: each column takes its own header, width and
// settings, none twice, none lost.
TEST_F(ColumnGridTest, AColumnStreamTellsTheUngroupedColumnsWhicheverGridIsGrouped) {
    auto Make = [this](const String& Prefix, Integer Base) {
        auto* G = Create<TTestColumnGrid>(Form);
        G->SetParent(Form);
        G->SetColCount(5);
        G->SetRowCount(5);
        for (Integer c = 0; c < 5; ++c) {
            for (Integer r = 1; r < 5; ++r)
                G->SetCells(c, r,
                            c == 2 ? u"g" + IntToStr(r % 2) : Prefix + IntToStr(c) + u"r" + IntToStr(r));
            G->Columns()->Items(c)->SetHeader(Prefix + IntToStr(c));
            G->Columns()->Items(c)->SetTag(Base + c);
            G->Columns()->Items(c)->SetWidth(Base + 10 * c);
        }
        return G;
    };
    for (const bool SavedGrouped : {false, true})
        for (const bool LoadedGrouped : {false, true}) {
            const std::string Where = std::string(SavedGrouped ? "saved grouped" : "saved ungrouped") +
                                      (LoadedGrouped ? ", loaded grouped" : ", loaded ungrouped");
            TTestColumnGrid* Source = Make(u"S", 40);
            if (SavedGrouped) Source->Group(2);
            TMemoryStream Stream;
            Source->SaveColumnsToStream(Stream);
            TTestColumnGrid* Target = Make(u"X", 20);
            if (LoadedGrouped) Target->Group(2);
            Stream.SetPosition(0);
            Target->LoadColumnsFromStream(Stream);
            if (LoadedGrouped) {
                // Meanwhile the shown columns have the settings of theirs.
                ASSERT_EQ(Target->Columns()->Count(), 4) << Where;
                for (Integer c = 0; c < 4; ++c) {
                    const Integer Was = c < 2 ? c : c + 1;
                    EXPECT_EQ(Target->Cells(c, 0), u"S" + IntToStr(Was)) << Where << ", column " << c;
                    EXPECT_EQ(Target->Columns()->Items(c)->Tag(), 40 + Was) << Where << ", column " << c;
                }
                Target->UnGroup();
            }
            ASSERT_EQ(Target->Columns()->Count(), 5) << Where;
            ASSERT_EQ(Target->ColumnHeaders()->Count(), 5) << Where;
            for (Integer c = 0; c < 5; ++c) {
                const TGridColumnItem* Item = Target->Columns()->Items(c);
                EXPECT_EQ(Item->Header(), u"S" + IntToStr(c)) << Where << ", column " << c;
                EXPECT_EQ(Target->Cells(c, 0), u"S" + IntToStr(c)) << Where << ", column " << c;
                EXPECT_EQ(Target->ColumnHeaders()->Strings(c), u"S" + IntToStr(c))
                    << Where << ", column " << c;
                EXPECT_EQ(Item->Tag(), 40 + c) << Where << ", column " << c;
                EXPECT_EQ(Item->Width(), 40 + 10 * c) << Where << ", column " << c;
                // The cells stay with their columns.
                for (Integer r = 1; r < 5 && c != 2; ++r)
                    EXPECT_EQ(Target->Cells(c, r).substr(0, 3), u"X" + IntToStr(c) + u"r")
                        << Where << ", column " << c;
            }
            Free(Source);
            Free(Target);
        }
}
